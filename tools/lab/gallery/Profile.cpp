// The player's profile: the card, the editor's four tabs, the name and the settings.
#include "lab/Gallery.h"

#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/ProfileItemData.h"
#include "game/profile/UserSettingAlert.h"
#include "game/story/HelpGameData.h"
#include "game/ui/lists/RingList.h"

namespace {

// A player some way into the story, with a name, a chosen avatar and frame, and a few numbers to show.
void LaunchAsJuniper(Driver& driver, const char* name = "Juniper") {
    driver.SaveReturningPlayer(34);
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = 3;
    story.SaveData();
    PlayerData::SetHelpSceneId(3);
    PlayerData::SetNameStr(name);
    PlayerData::SetEditNameCount(1);
    PlayerData::SetAutoProfileHeadCount(1);
    PlayerData::SetHeadIconId(3);
    PlayerData::SetHeadBorderId(2);
    PlayerData::SetFirstTryWinLevelCount(21);
    PlayerData::SetHelpsMadeCount(9);
    PlayerData::SetHelpsReceivedCount(14);
    PlayerData::SetMaxWinStreakCount(23);
    PlayerData::SetTotalLoginCount(12);
    ProfileItemData& owned = PlayerData::GetProfileData();
    owned.itemList = {1004, 1008};
    owned.SaveData();
    driver.Launch();
    driver.WaitUntil("the home screen", [&] { return driver.Find("MainSceneUI/Head") != nullptr; });
    driver.Wait(1);
}

void OpenCard(Driver& driver, const char* name = "Juniper") {
    LaunchAsJuniper(driver, name);
    driver.Tap("MainSceneUI/Head");
    driver.WaitForWindow("PlayerProfileAlert");
    driver.Wait(1.5f);
}

void OpenEditorTab(Driver& driver, const char* tab) {
    OpenCard(driver);
    driver.Tap("PlayerProfileAlert/editBtn");
    driver.WaitForWindow("UserSettingAlert");
    driver.Wait(0.5f);
    if (*tab) driver.Tap(tab);
    driver.Wait(1.2f);
}

// Signs in with a new account of the embedded sign-in; the outcome window is open then.
void OpenGalleryAccount(Driver& driver) {
    LaunchAsJuniper(driver);
    driver.Tap("MainSceneUI/Setting");
    driver.Tap("SettingAlert/btnSave");
    driver.Tap("SaveAccountLoginView/googleBtn");
    driver.Tap("addBtn");
}

}

SCREEN(PlayerProfile) { OpenCard(driver); }
// A name typed in Arabic starts from the right, on the side of the level's star.
SCREEN(PlayerProfileRightToLeftName) { OpenCard(driver, "مريم 7"); }

SCREEN(ProfileEditorAvatars) { OpenEditorTab(driver, ""); }
SCREEN(ProfileEditorFrames) { OpenEditorTab(driver, "UserSettingAlert/borderIcon"); }
SCREEN(ProfileEditorNames) { OpenEditorTab(driver, "UserSettingAlert/nameIcon"); }
SCREEN(ProfileEditorBadges) { OpenEditorTab(driver, "UserSettingAlert/badgeIcon"); }

// A story avatar of the chapter still being decorated: listed, locked, and telling how it is won.
SCREEN(ProfileEditorLockedTip) {
    OpenEditorTab(driver, "");
    const Ref<UserSettingAlert> editor = driver.WaitForWindow("UserSettingAlert").As<UserSettingAlert>();
    // The list makes its cells as it lays itself out, which may take a frame or two more than the window.
    driver.WaitUntil("the seventh avatar", [&] { return bool(editor->headList->GetItemAt(6)); });
    driver.Tap(editor->headList->GetItemAt(6)->node);
    driver.Wait(0.5f);
}

SCREEN(NameSetting) {
    LaunchAsJuniper(driver);
    PlayerData::SetEditNameCount(2);
    driver.Tap("MainSceneUI/Head");
    driver.WaitForWindow("NameSettingAlert");
    driver.Wait(0.5f);
}

SCREEN(Settings) {
    LaunchAsJuniper(driver);
    driver.Tap("MainSceneUI/Setting");
    driver.WaitForWindow("SettingAlert");
    driver.Wait(0.5f);
}

SCREEN(AccountSignIn) {
    LaunchAsJuniper(driver);
    driver.Tap("MainSceneUI/Setting");
    driver.Tap("SettingAlert/btnSave");
    driver.WaitForWindow("SaveAccountLoginView");
    driver.Wait(0.5f);
}

SCREEN(AccountSignInResult) {
    OpenGalleryAccount(driver);
    driver.WaitForWindow("SaveAccountLoginResultView");
    driver.Wait(0.5f);
}

// The choice between this phone's save and the cloud's, when the account already has one.
SCREEN(AccountSaveChoice) {
    OpenGalleryAccount(driver);
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    driver.Tap("SettingAlert/Close");
    PlayerData::ChangeAccountId(SocialAccountType::Local, "guest-of-this-phone");
    PlayerData::SetMaxUnlockLevelId(52);
    PlayerData::SetGoldCoin(7300);
    driver.Tap("MainSceneUI/Setting");
    driver.Tap("SettingAlert/btnSave");
    driver.Tap("SaveAccountLoginView/googleBtn");
    driver.Tap("account1");
    driver.WaitForWindow("SaveDBChoiceView");
    driver.Wait(0.5f);
}

SCREEN(AccountBound) {
    OpenGalleryAccount(driver);
    driver.Tap("SaveAccountLoginResultView/continueBtn");
    driver.Tap("SettingAlert/btnGoogle");
    driver.WaitForWindow("SaveAccountLogoutView");
    driver.Wait(0.5f);
}
