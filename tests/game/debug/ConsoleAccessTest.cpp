// Who reaches the developer tools. A release build opens the console only for the access code typed as the player's
// name while the remote key "CanUseGM" is "true"; the launch after that is a development build, with the home screen's
// panel and the windows' GM buttons. Without both, nothing of the tools is reachable.
#include "../home/HomeVisit.h"

#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugMgr.h"
#include "game/debug/GMMgr.h"
#include "game/debug/MainDebugHub.h"
#include "game/debug/MainDebugNewAlert.h"
#include "game/debug/panels/GMPanels.h"
#include "game/profile/NameSettingAlert.h"

namespace {

class ConsoleAccess : public HomeVisit {
protected:
    void LaunchWithRemote(std::string_view remote) {
        if (!remote.empty()) Files::Write(Os::DataFolder() + "/remote_config.json", remote);
        SaveAtSecondRoom();
        PlayerData::SetEditNameCount(2);
        Launch();
    }

    // The code's answer, as the name field shows it.
    std::string TypeCode(std::string_view code = "-QZ vomp") {
        driver.Tap("MainSceneUI/Head");
        const auto window = driver.WaitForWindow("NameSettingAlert").As<NameSettingAlert>();
        window->inputName->SetText(code);
        driver.Tap("NameSettingAlert/btnSave");
        driver.Wait(0.3f);
        return window->inputName->Text();
    }

    static bool ToolsReachable() {
        const Ref<BaseAlert> home = UIMgr::Instance()->GetAlert(MainSceneUI::kKey);
        return GMMgr::gmObject || (home && home->node->GetComponentInChildren<Base_GM>(true));
    }
};

TEST_F(ConsoleAccess, TheCodeAndTheRemoteKeyTogetherOpenTheConsoleButNoPanelInThisRun) {
    LaunchWithRemote(R"({"CanUseGM": "true"})");
    ASSERT_TRUE(DebugMgr::IsReleaseMode());
    EXPECT_EQ(TypeCode(), "0");
    driver.Wait(0.5f);
    ASSERT_TRUE(GMMgr::gmObject);
    EXPECT_TRUE(GMMgr::gmObject->GetComponent<MainDebugHub>());
    EXPECT_EQ(Prefs::GetInt("GM_Open"), 1);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(MainSceneUI::kKey)->node->GetComponentInChildren<MainSceneUI_GM>(true));
    EXPECT_NE(PlayerData::NameStr(), "-QZ vomp");
}

TEST_F(ConsoleAccess, ARemoteKeyOtherThanTrueRefusesAndSoDoesASecondTryAtOnce) {
    LaunchWithRemote(R"({"CanUseGM": "True"})");
    EXPECT_EQ(TypeCode(), "-5");
    const auto window = driver.Window("NameSettingAlert").As<NameSettingAlert>();
    window->inputName->SetText("-QZ vomp");
    driver.Tap("NameSettingAlert/btnSave");
    EXPECT_EQ(window->inputName->Text(), "-2") << "within half a second of the last try";
    driver.Wait(1);
    EXPECT_FALSE(ToolsReachable());
    EXPECT_EQ(Prefs::GetInt("GM_Open"), 0);
}

TEST_F(ConsoleAccess, WithoutTheRemoteKeyTheCodeOpensNothing) {
    LaunchWithRemote(R"({"top50Threshold": 2.5})");
    EXPECT_EQ(TypeCode(), "-4");
    driver.Wait(1);
    EXPECT_FALSE(ToolsReachable());
}

// Nothing else leads there in a release build: no GM button, no panel, no menu browser.
TEST_F(ConsoleAccess, AReleaseBuildOffersNoToolWithoutTheConsole) {
    LaunchWithRemote({});
    const Ref<Node> home = UIMgr::Instance()->GetAlert(MainSceneUI::kKey)->node;
    GMMgr::OpenGMAlertByUI("MainSceneUI", home);
    GMMgr::OpenGMBtnByUI("MainSceneUI", home);
    GMMgr::OpenGM("ChangeTime_GM", home);
    UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey)->OnDebugOpen();
    driver.Wait(0.5f);
    EXPECT_FALSE(home->GetComponentInChildren<Base_GM>(true));
    EXPECT_FALSE(home->GetComponentInChildren<CommonBtn_GM>(true));
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(MainDebugNewAlert::kKey));
    EXPECT_FALSE(GMMgr::gmObject);
}

// The launch after the console was opened: a development build, with the console and the home screen's panel.
TEST_F(ConsoleAccess, OnceOpenedTheConsoleMakesEveryLaterLaunchADevelopmentBuild) {
    SaveAtSecondRoom();
    Prefs::SetInt("GM_Open", 1);
    Launch();
    driver.Wait(0.5f);
    EXPECT_TRUE(DebugMgr::IsDevMode());
    EXPECT_TRUE(GMMgr::gmObject);
    EXPECT_EQ(GMMgr::OpenGMObject(false), GMMgr::kRefusedDevBuild);
    const Ref<Node> home = UIMgr::Instance()->GetAlert(MainSceneUI::kKey)->node;
    EXPECT_TRUE(home->GetComponentInChildren<MainSceneUI_GM>(true));
    // The home screen's own opening of the menu browser lays it over the windows, at once and with no dimming.
    UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey)->OnDebugOpen();
    const Ref<BaseAlert> browser = driver.WaitForWindow("MainDebugNewAlert").As<BaseAlert>();
    EXPECT_EQ(browser->uiOrder, UIOrder::Alert2);
    EXPECT_EQ(browser->openedBlackBgType, kNoMask);
    EXPECT_FALSE(Tween::IsTweening(browser->GetStartAnimationRoot())) << "no open animation";
}

}
