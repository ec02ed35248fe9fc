// The avatar, its frames and the name widget, on real templates.
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/player/PlayerData.h"
#include "game/profile/BorderShow.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

template <class T>
Ref<T> Make(std::string_view path) {
    return Instantiate(Template::Load("Assets/Res/Prefabs/UI/" + std::string(path)),
                       UIMgr::Instance()->canvas_Alert1->node)
        ->GetComponent<T>();
}

std::string BorderName(const Ref<UserAvatar>& avatar) {
    if (!avatar->headBorderObj) return "";
    const std::string& name = avatar->headBorderObj->Name();
    return name.substr(0, name.find('('));
}

class AvatarWidgets : public testing::Test {
protected:
    void SetUp() override { driver.OpenStage(); }
    Driver driver;
};

}

TEST_F(AvatarWidgets, TheAvatarLoadsOnlyWhatChangedAndKeepsItsFrameWhenAnotherFails) {
    const Ref<UserAvatar> avatar = Make<UserAvatar>("MainScene/Setting/UserAvatar");
    avatar->Init(3, 5, 0, -99);
    driver.Wait(0.2f);
    EXPECT_EQ(avatar->headIcon->GetSprite().Name(), "3");
    const Ref<Node> frame = avatar->headBorderObj;
    ASSERT_TRUE(frame);
    EXPECT_EQ(BorderName(avatar), "Border5");
    EXPECT_FALSE(avatar->badgeTrans->ActiveSelf()) << "badge 0 is none";

    avatar->Init(3, 5, 0, -99);
    driver.Wait(0.2f);
    EXPECT_EQ(avatar->headBorderObj, frame) << "the same ids load nothing";

    // A frame of the pass that was never downloaded shows the plain one; one that fails keeps the frame on screen.
    GameMgr::isProfileItemDownloaded = false;
    avatar->RefreshBorder(7);
    driver.Wait(0.2f);
    EXPECT_EQ(BorderName(avatar), "Border0");
    EXPECT_FALSE(frame) << "the frame it replaced is gone";
    avatar->ForceLowBorder(true);
    avatar->RefreshBorder(8);
    driver.Wait(0.2f);
    EXPECT_EQ(BorderName(avatar), "Border8");
    EXPECT_TRUE(avatar->headBorderObj->GetComponent<BorderShow>()) << "the cheap twin of the lark frame";
    EXPECT_FALSE(avatar->headBorderObj->GetComponent<BorderWithParticle>());

    // A head beyond the packed ones shows the first until the profile items are downloaded.
    avatar->RefreshHead(40);
    driver.Wait(0.2f);
    EXPECT_EQ(avatar->headIcon->GetSprite().Name(), "0");
}

// A row of a list is given one player after another while it scrolls. What the next player shows may be in memory
// already, and what the earlier one asked for still on its way: the row shows the player it was given last.
TEST_F(AvatarWidgets, AWidgetShowsTheLastPlayerItWasGivenWhateverArrivesAfter) {
    const Ref<UserAvatar> avatar = Make<UserAvatar>("MainScene/Setting/UserAvatar");
    const Ref<UserName> name = Make<UserName>("MainScene/Setting/UserName");
    // The second player's head and frame are in memory; the first player's head, frame and style are not.
    ResU::LoadAsset<Sprite>(PathU::GetResPath(ResU::GetHeadIconPath(4)));
    const Ref<Node> warm = Node::Create("Warm", UIMgr::Instance()->canvas_Alert1->node);
    ResU::Instantiate(ResU::GetHeadBorderPath(6), warm, {});
    driver.Wait(0.2f);
    ASSERT_FALSE(ResU::IsCached(PathU::GetResPath(ResU::GetHeadIconPath(5))));
    ASSERT_FALSE(ResU::IsCached(PathU::GetResPath(ResU::GetNameStylePath(1))));

    avatar->Init(5, 3, 0, -99);
    name->Init(1, "Ann");
    avatar->Init(4, 6, 0, -99);
    name->Init(0, "Bob");
    driver.Wait(0.5f);
    EXPECT_EQ(avatar->headIcon->GetSprite().Name(), "4");
    EXPECT_EQ(BorderName(avatar), "Border6");
    EXPECT_EQ(avatar->borderTrans->ChildCount(), 1) << "one frame";
    EXPECT_TRUE(name->defaultTxt->node->ActiveSelf());
    EXPECT_EQ(name->defaultTxt->TextStr(), "Bob");
    EXPECT_FALSE(name->nameObj && name->nameObj->ActiveSelf()) << "no style of the first player's over the plain name";

    // Given the first player again, the row shows them, from what had arrived meanwhile.
    avatar->Init(5, 3, 0, -99);
    name->Init(1, "Ann");
    driver.Wait(0.5f);
    EXPECT_EQ(avatar->headIcon->GetSprite().Name(), "5");
    EXPECT_EQ(BorderName(avatar), "Border3");
    ASSERT_TRUE(name->nameObj);
    EXPECT_TRUE(name->nameObj->ActiveSelf());
    EXPECT_FALSE(name->defaultTxt->node->ActiveSelf());
    EXPECT_EQ(name->nameStyle->nameTxt->TextStr(), "Ann");
}

// The row shows a styled name; its next two players wear one other style, which is still on its way when the second
// is given: the style comes with the second player's name.
TEST_F(AvatarWidgets, AStyleOnItsWayCarriesTheNameGivenLast) {
    GameMgr::isProfileItemDownloaded = true;
    const Ref<UserName> name = Make<UserName>("MainScene/Setting/UserName");
    name->Init(1, "Cat");
    driver.Wait(0.5f);
    ASSERT_TRUE(name->nameStyle);
    ASSERT_FALSE(ResU::IsCached(PathU::GetResPath(ResU::GetNameStylePath(2))));

    name->Init(2, "Ann");
    name->Init(2, "Bob");
    driver.Wait(0.5f);
    ASSERT_TRUE(name->nameObj);
    EXPECT_EQ(name->nameObj->Name().substr(0, name->nameObj->Name().find('(')), "nameStyle2");
    EXPECT_EQ(name->nameStyle->nameTxt->TextStr(), "Bob");
    EXPECT_EQ(name->node->ChildCount(), name->defaultTxt ? 2 : 1) << "one style";
}

TEST_F(AvatarWidgets, FramesPlayTheirIntroThenLoopAndBurstOnTheirEvents) {
    const Ref<BorderWithParticle> honey = Make<BorderWithParticle>("ProfileItems/HeadBorder/Border2");
    ASSERT_TRUE(honey->_skeleton);
    EXPECT_EQ(honey->_skeleton->CurrentName(), "Init");
    driver.Wait(1);
    EXPECT_EQ(honey->_skeleton->CurrentName(), "idle");
    const Ref<Particles> glint = honey->entries.at(0).UIEffects.at(0);
    EXPECT_FALSE(glint->IsAlive());
    // The loop's "buzz" comes one second into it.
    driver.WaitUntil("the glint", [&] { return glint->IsAlive(); }, 1);

    // A tip stops the party frame: no event bursts until it plays again.
    const Ref<AnniversaryPartyBorder> party = Make<AnniversaryPartyBorder>("ProfileItems/HeadBorder/Border5");
    party->StopAnim();
    driver.Wait(2);
    for (const Ref<Particles>& burst : party->_particles) EXPECT_FALSE(burst->IsAlive());
    party->PlayAnim();
    driver.Wait(0.25f); // "red" and "blue" of the intro
    EXPECT_TRUE(party->_particles.at(2)->IsAlive());
    EXPECT_TRUE(party->_particles.at(0)->IsAlive());

    // The daisy frame's petals wait for its delay; hidden before that, they never start.
    const Ref<VineBorder> daisy = Make<VineBorder>("ProfileItems/HeadBorder/Border1");
    daisy->node->SetActive(false);
    driver.Wait(1);
    daisy->node->SetActive(true);
    driver.Wait(0.1f);
    EXPECT_FALSE(daisy->_activeParticles.at(0)->IsAlive());
    driver.Wait(0.3f);
    EXPECT_TRUE(daisy->_activeParticles.at(0)->IsAlive());
}

TEST_F(AvatarWidgets, ANameShowsPlainOrInItsStyle) {
    const Ref<UserName> name = Make<UserName>("MainScene/Setting/UserName");
    name->Init(0, "");
    EXPECT_EQ(name->defaultTxt->TextStr(), "") << "only a style turns an empty name into Player";
    name->Init(1, "");
    driver.Wait(0.2f);
    const Ref<Node> styled = name->nameObj;
    ASSERT_TRUE(styled);
    EXPECT_FALSE(name->defaultTxt->node->ActiveSelf());
    EXPECT_EQ(name->nameStyle->nameTxt->TextStr(), "Player");
    name->Init(0, "Rowan");
    EXPECT_FALSE(styled->ActiveSelf());
    EXPECT_EQ(name->defaultTxt->TextStr(), "Rowan");
    name->Init(1, "Rowan");
    driver.Wait(0.2f);
    EXPECT_FALSE(styled) << "the old style object goes when the new one arrives";
    EXPECT_EQ(name->nameStyle->nameTxt->TextStr(), "Rowan");
}

TEST(BorderSizes, EffectsKeepTheirSizeUnderAnyParentScale) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> parent = Node::Create("Parent");
    parent->SetLocalScale(0.5f);
    const Ref<Node> holder = Node::Create("Frame", parent);
    const Ref<Particles> effect = Node::Create("Fx", holder)->AddComponent<Particles>();
    effect->SetStartSize(4);
    const Ref<BorderParticleSizeFix> fix = holder->AddComponent<BorderParticleSizeFix>();
    fix->_uiEffects = {effect};
    fix->Init();
    fix->UpdateScaleAndSize();
    EXPECT_FLOAT_EQ(effect->node->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(effect->StartSize(), 200);
    parent->SetLocalScale(0);
    fix->UpdateScaleAndSize();
    EXPECT_FLOAT_EQ(effect->node->LocalScale().x, 1) << "a scale of 0 counts as 1";
}
