// The first name leads to the profile editor, where a new avatar shows on the home head as soon as it is saved.
#include "../home/HomeVisit.h"

#include "engine/render/Image.h"
#include "engine/ui/TextInput.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/profile/NameSettingAlert.h"
#include "game/profile/UserSettingAlert.h"
#include "game/ui/text/TextLabelEx.h"

namespace {

class ProfileEditor : public HomeVisit {};

TEST_F(ProfileEditor, TheFirstNameOpensTheEditorAndASavedAvatarShowsOnTheHomeHead) {
    SaveAtSecondRoom();
    PlayerData::SetEditNameCount(2);
    PlayerData::SetHeadIconId(1);
    Launch();
    driver.Tap("MainSceneUI/Head");
    const Ref<NameSettingAlert> naming = driver.WaitForWindow("NameSettingAlert").As<NameSettingAlert>();
    naming->inputName->SetText("Juniper");
    driver.Tap("NameSettingAlert/btnSave");
    const Ref<UserSettingAlert> editor = driver.WaitForWindow("UserSettingAlert").As<UserSettingAlert>();
    driver.Wait(0.5f);
    EXPECT_EQ(editor->playerName->TextStr(), "Juniper");
    EXPECT_FALSE(editor->btnSave->ActiveSelf()) << "nothing to save yet";

    driver.Tap("UserSettingAlert/Head5");
    EXPECT_TRUE(editor->btnSave->ActiveSelf());
    EXPECT_EQ(PlayerData::HeadIconId(), 1) << "nothing is applied before saving";
    driver.Tap("UserSettingAlert/btnSave");
    driver.WaitForWindowToClose("UserSettingAlert");
    driver.Wait(0.3f);
    EXPECT_EQ(PlayerData::HeadIconId(), 5);
    const Ref<Image> head = MainScene::Instance()->mainSceneUI->playerAvatar->headIconImg;
    EXPECT_TRUE(head->GetSprite().Name().ends_with("5")) << head->GetSprite().Name();
}

}
