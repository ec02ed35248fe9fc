// The races in the pre-level window and at home: the banner slides out and brings the strip in with its entrance, a
// claimed box gets its check mark, a won level springs the button's racer up once, and on a tall phone the panel
// stops above the advert banner.
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceBanner.h"
#include "game/events/cumulative_wins/CumulativeWinsPanel.h"
#include "game/events/cumulative_wins/CumulativeWinsWindows.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "tests/game/events/races/WonRace.h"

#include <gtest/gtest.h>

namespace {

class RacePanels : public testing::Test {
protected:
    void SetUp() override {
        driver.LaunchToHome(40);
        Script::Run(driver, "event open CumulativeWins; wait 2");
    }
    Ref<CumulativeWinsInfoNode> OpenPanel() {
        driver.Tap("startBtn");
        const Ref<BaseAlert> window = driver.WaitForWindow("GameStartAlert");
        driver.Wait(1.5f);
        return window->node->GetComponentInChildren<CumulativeWinsInfoNode>();
    }
    Driver driver;
};

}

TEST_F(RacePanels, JoiningSlidesTheBannerAwayAndBringsTheStripBackWithItsRacersPoppingIn) {
    const Ref<CumulativeWinsInfoNode> panel = OpenPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->m_swiftNode->node->ActiveSelf());
    driver.Tap(panel->m_swiftNode->m_sureBtn->node);
    EXPECT_TRUE(panel->IsAutoPagePaused()) << "the pages hold while the banner is away";
    EXPECT_TRUE(panel->m_swiftNode->node->ActiveSelf()) << "the banner changes only once it has left";
    driver.Wait(0.45f);
    ASSERT_TRUE(panel->m_rankNode->node->ActiveSelf()) << "the strip came back in its place";
    const float first = panel->m_rankNode->m_selfNode->node->LocalScale().x;
    EXPECT_LT(first, 1) << "the racers are on their way in";
    driver.Wait(1.5f);
    EXPECT_FALSE(panel->IsAutoPagePaused());
    for (const Ref<CumulativeWinsPlayerNode>& racer : panel->m_rankNode->m_robotNodes)
        EXPECT_FLOAT_EQ(racer->node->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel->m_rankNode->m_selfNode->node->LocalScale().x, 1);
}

TEST_F(RacePanels, AClaimsCheckMarkPopsAndARefreshPutsItAway) {
    const Ref<CumulativeWinsInfoNode> panel = OpenPanel();
    ASSERT_TRUE(panel);
    const Ref<CumulativeWinsSwiftNode> banner = panel->m_swiftNode;
    ASSERT_TRUE(banner->m_checkTrans);
    banner->PlayClaimCheckAnim();
    EXPECT_FLOAT_EQ(banner->m_checkTrans->LocalScale().x, 0.3f);
    driver.Wait(0.5f);
    EXPECT_NEAR(banner->m_checkTrans->LocalScale().x, 1, 0.01f);
    banner->Refresh();
    EXPECT_FLOAT_EQ(banner->m_checkTrans->LocalScale().x, 0);
    // The last round over: the panel leaves and hides, and the pages move on.
    bool hidden = false;
    banner->PlayClaimBannerAnim(false, {}, Unowned([&hidden] { hidden = true; }));
    driver.WaitUntil("the panel gone", [&] { return hidden; });
    EXPECT_FALSE(panel->IsAutoPagePaused());
}

TEST_F(RacePanels, AWonLevelSpringsTheButtonsDogOnceAndThenTheButtonShowsItsState) {
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(true, true));
    driver.Wait(1);
    const Ref<MainSceneUI> home = MainScene::Instance()->mainSceneUI;
    const PresentGain present = ActivityEntries::PresentationOf("CumulativeWinsBtn");
    ASSERT_TRUE(present);
    EXPECT_EQ(present(*home, ActivityType::CumulativeWins), 0) << "nothing won, nothing shown";
    ActivityMgr::IsCumulativeWinsGottenProgress = true;
    const Ref<ActivityButton> button = home->ActivityBtn(ActivityType::CumulativeWins);
    ASSERT_TRUE(button && button->activityNode);
    const Ref<CumulativeWinsEnterNode> dog =
        button->activityNode->node->GetComponentInChildren<CumulativeWinsEnterNode>();
    ASSERT_TRUE(dog && dog->m_dogSpine);
    const float shown = present(*home, ActivityType::CumulativeWins);
    EXPECT_GT(shown, 0);
    // The dog springs up as the won level's step lands on its button, not before.
    EXPECT_NE(dog->m_dogSpine->CurrentName(), "active");
    driver.WaitUntil("the dog springing up as the step lands",
                     [&] { return dog->m_dogSpine->CurrentName() == std::string("active"); });
    EXPECT_FALSE(ActivityMgr::IsCumulativeWinsGottenProgress) << "the win is shown once";
    EXPECT_EQ(present(*home, ActivityType::CumulativeWins), 0);
}

// The strip of cumulative wins, as the balloon race's: no medal before the first win, and racers level with each
// other share one.
TEST_F(RacePanels, TheStripGivesNoMedalBeforeTheFirstWinAndOneMedalToRacersLevelWithEachOther) {
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
    const Ref<Node> panel =
        Instantiate(Template::Load("Assets/Res/Prefabs_remote/UI/CumulativeWins/CumulativeWinsInfo"));
    const Ref<CumulativeWinsRankNode> strip = panel->GetComponentInChildren<CumulativeWinsRankNode>(true);
    ASSERT_TRUE(strip);
    ActivityData& race = PlayerData::GetActivityData();
    const size_t self = size_t(ActivityMgr::GetCWPlayerIndex());
    const auto medals = [&] {
        std::vector<Ref<CumulativeWinsPlayerNode>> racers = strip->m_robotNodes;
        racers.push_back(strip->m_selfNode);
        std::vector<std::string> shown;
        for (const Ref<CumulativeWinsPlayerNode>& racer : racers)
            if (racer->m_rankImg->node->ActiveSelf()) shown.push_back(racer->m_rankImg->GetSprite().Name());
        std::ranges::sort(shown);
        return shown;
    };
    race.CWProgress = {0, 0, 0, 0, 0};
    strip->Refresh(false);
    driver.Wait(0.5f);
    EXPECT_TRUE(medals().empty()) << "nobody has a medal at 0";
    race.CWProgress = {2, 2, 2, 2, 2};
    race.CWProgress[self] = 1;
    race.CWProgress[(self + 1) % 5] = 0;
    strip->Refresh(false);
    driver.Wait(0.5f);
    EXPECT_EQ(medals(), (std::vector<std::string>{"rank1", "rank1", "rank1", "rank4"}));
}

// The finish marker stands inside the panel wherever the standings put it: after the leader while nobody is home,
// between the finished and the running racers once some are.
TEST_F(RacePanels, TheFinishMarkerStaysInsideThePanelWhereverItStands) {
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(true, true));
    const Ref<CumulativeWinsInfoNode> panel = OpenPanel();
    ASSERT_TRUE(panel);
    const Ref<CumulativeWinsRankNode> strip = panel->m_rankNode;
    ASSERT_TRUE(strip->node->ActiveSelf() && strip->m_endingTrans);
    ActivityData& race = PlayerData::GetActivityData();
    const int target = ActivityMgr::GetCumulativeWinsMaxProgress(race.CWRound);
    const std::vector<std::vector<int>> standings = {
        {0, 0, 0, 0, 0}, {1, 2, 0, 1, 2}, {target, 1, 0, 1, 2}, {target, target, 1, 0, 2}};
    for (const std::vector<int>& wins : standings) {
        race.CWProgress = wins;
        strip->Refresh(false);
        driver.Wait(0.5f);
        const Rect marker = strip->m_endingTrans->WorldRect(), inside = strip->node->WorldRect();
        EXPECT_GE(marker.x, inside.x) << wins[0] << "," << wins[1];
        EXPECT_LE(marker.x + marker.width, inside.x + inside.width) << wins[0] << "," << wins[1];
    }
}

// On a tall phone the advert banner stays under the pre-level window: the race's panel ends its slide above the
// banner, and the pages' clip holds it whole, its title and its countdown.
TEST(RacePanelsAboveTheBanner, OnATallPhoneThePanelStopsAboveTheBannerUncut) {
    Driver driver({.size = {1080, 2340}});
    driver.LaunchToHome(60);
    Script::Run(driver, "event open CumulativeWins; wait 5");
    driver.Tap("startBtn");
    const Ref<BaseAlert> window = driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
    const Ref<CumulativeWinsInfoNode> panel = window->node->GetComponentInChildren<CumulativeWinsInfoNode>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->m_bottomLine->ActiveSelf()) << "the banner shows on a tall phone, and the panel knows it";
    EXPECT_FLOAT_EQ(panel->node->AnchoredPosition().y, 150) << "above the banner";
    const Rect shown = panel->node->WorldRect(), clip = driver.Find("GameStartAlert/pageView")->WorldRect();
    EXPECT_GE(shown.y, clip.y);
    EXPECT_LE(shown.y + shown.height, clip.y + clip.height) << "nothing of it is cut at the top";
}

// The climb's button, waiting for the player to join, names the climb on its plate rather than showing it empty.
TEST(DreamButton, WaitingForAJoinItsPlateNamesTheClimb) {
    Driver driver;
    driver.LaunchToHome(40);
    Script::Run(driver, "event open DreamAdventure; wait 2");
    const Ref<Node> button = driver.Find("DreamAdventureBtn");
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << driver.Describe();
    const Ref<Node> message = button->FindDescendant("Msg");
    ASSERT_TRUE(message && message->ActiveInHierarchy());
    EXPECT_EQ(driver.TextOf("DreamAdventureBtn/Msg"), "Dream Climb");
}

// The won box in the banner opens as it is claimed, as the balloon race's does.
TEST_F(RacePanels, TheClaimedBoxOpensInTheBanner) {
    ASSERT_TRUE(WonRace::Win(WonRace::kCumulativeWins));
    const Ref<CumulativeWinsInfoNode> panel = OpenPanel();
    ASSERT_TRUE(panel);
    const Ref<CumulativeWinsSwiftNode> banner = panel->m_swiftNode;
    ASSERT_TRUE(banner->m_claimBtn->node->ActiveInHierarchy());
    EXPECT_EQ(banner->m_claimBoxImg->GetSprite().Name(), "Icon_RewardBox10") << "first place's box";
    driver.Tap(banner->m_claimBtn->node);
    EXPECT_EQ(banner->m_claimBoxImg->GetSprite().Name(), "Icon_RewardBox10_2");
}

// A won box that the account's other device claimed, its note come with that device's copy: the banner's claim takes
// the round on for nothing and offers the next race at once, where its claim button stood doing nothing.
TEST_F(RacePanels, AClaimOfABoxTakenOnTheOtherDeviceOffersTheNextRace) {
    ASSERT_TRUE(WonRace::Win(WonRace::kCumulativeWins));
    PlayerData::NoteRunPaid(ActivityType::CumulativeWins, "2_100", 1,
                            PlayerData::GetActivityData().GetActivityInfo(ActivityType::CumulativeWins).EndTime);
    const Ref<CumulativeWinsInfoNode> panel = OpenPanel();
    ASSERT_TRUE(panel);
    const Ref<CumulativeWinsSwiftNode> banner = panel->m_swiftNode;
    const int coins = PlayerData::GoldCoin();
    driver.Tap(banner->m_claimBtn->node);
    driver.Wait(0.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(banner->m_claimBtn->node->ActiveInHierarchy()) << "no claim left to make";
    EXPECT_TRUE(banner->m_sureBtn->node->ActiveInHierarchy()) << "the next race to join";
}
