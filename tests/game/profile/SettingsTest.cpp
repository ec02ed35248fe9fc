// The settings window, reached by taps from the home screen: its switches act at once and are kept, the language
// window changes every shown text, and the support mail's values cannot change what the mail link does.
#include "../home/HomeVisit.h"

#include "engine/os/Os.h"
#include "engine/ui/Toggle.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/profile/SettingAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

namespace {

class Settings : public HomeVisit {
protected:
    Ref<SettingAlert> OpenSettings() {
        SaveAtSecondRoom();
        Launch();
        driver.Tap("MainSceneUI/Setting");
        return driver.WaitForWindow("SettingAlert").As<SettingAlert>();
    }

    // The text of the toast that comes up.
    std::string Toast() {
        const Ref<TextLabelEx> tip = driver.WaitForWindow("TipView")->node->GetComponentInChildren<TextLabelEx>();
        return tip ? tip->TextStr() : "";
    }
};

TEST_F(Settings, SoundGoesAfterItsClickAndMusicAtOnceAndBothAreKept) {
    OpenSettings();
    ASSERT_TRUE(AudioMgr::IsSoundEnabled());
    driver.Tap("SettingAlert/btnSound");
    EXPECT_FALSE(AudioMgr::IsSoundEnabled());
    EXPECT_EQ(PrefsU::GetInt("sound_enabled"), 1);

    driver.Tap("SettingAlert/btnMusic");
    EXPECT_FALSE(AudioMgr::IsMusicEnabled());
    EXPECT_EQ(PrefsU::GetInt("music_enabled"), 1);

    driver.Tap("SettingAlert/btnSound");
    EXPECT_TRUE(AudioMgr::IsSoundEnabled()) << "turning it on does not wait";

    driver.Tap("SettingAlert/Close");
    driver.WaitForWindowToClose("SettingAlert");
    driver.Tap("MainSceneUI/Setting");
    const Ref<SettingAlert> again = driver.WaitForWindow("SettingAlert").As<SettingAlert>();
    EXPECT_FALSE(again->btnSound->IsOn());
    EXPECT_TRUE(again->btnMusic->IsOn()) << "the music switch is on while the music is off";
}

TEST_F(Settings, ChoosingALanguageChangesTheShownTextsAndComesBackToTheSettings) {
    OpenSettings();
    driver.Tap("SettingAlert/btnLanguage");
    driver.WaitForWindow("LanguageAlert");
    driver.Tap("LanguageAlert/Language5");
    driver.WaitUntil("the new language", [] { return LanguageMgr::LanguageReady(); });
    EXPECT_EQ(LanguageMgr::GetLanguage(), Language::DE);
    // English and Deutsch both stayed ticked until the list was opened again.
    const auto ticked = [this](const char* language) {
        return driver.Find(std::string("LanguageAlert/") + language)->FindDescendant("Select")->ActiveSelf();
    };
    EXPECT_TRUE(ticked("Language5"));
    EXPECT_FALSE(ticked("Language1"));
    driver.Tap("LanguageAlert/Language5");
    EXPECT_TRUE(ticked("Language5")) << "a second tap keeps the choice";
    driver.Tap("LanguageAlert/Close");
    driver.WaitForWindow("SettingAlert");
    driver.Wait(0.5f);
    const Ref<SettingAlert> settings = driver.Window("SettingAlert").As<SettingAlert>();
    ASSERT_TRUE(settings && settings->txtTitle) << bool(settings);
    EXPECT_EQ(settings->txtTitle->TextStr(), "Einstellungen");
    EXPECT_EQ(settings->txtLanguage->TextStr(), "Sprache");

    driver.Tap("SettingAlert/btnLanguage");
    driver.WaitForWindow("LanguageAlert");
    driver.Tap("LanguageAlert/Language13");
    driver.WaitUntil("the new language", [] { return LanguageMgr::LanguageReady(); });
    EXPECT_EQ(LanguageMgr::GetLanguage(), Language::AR);
    EXPECT_EQ(PrefsU::GetInt("language"), int(Language::AR)) << "kept for the next launch";
    driver.Tap("LanguageAlert/Close");
    driver.WaitForWindow("SettingAlert");
    driver.Wait(0.5f);
    const Ref<SettingAlert> arabic = driver.Window("SettingAlert").As<SettingAlert>();
    EXPECT_EQ(arabic->txtTitle->TextStr(), LanguageMgr::GetText("2025001"));
    EXPECT_NE(arabic->txtTitle->TextStr(), "Einstellungen");
    EXPECT_EQ(arabic->txtUserID->TextStr(), "ID:" + PlayerData::ShowPlayerId()) << "a number is never turned round";
    // The rows are not mirrored, so each switch's name stays beside its icon on the left.
    for (const Ref<Toggle>& row : {arabic->btnSound, arabic->btnMusic, arabic->btnTip, arabic->btnVibrate}) {
        const Ref<TextLabelEx> name = row->node->Parent()->GetComponentInChildren<TextLabelEx>();
        ASSERT_TRUE(name);
        EXPECT_TRUE(name->TextComponent()->IsRightToLeft()) << name->TextStr();
        EXPECT_EQ(name->TextComponent()->Alignment(), TextAlignment::Left) << name->TextStr();
    }
}

// A window that the settings lead to hands the dimming back to them when it closes; the settings, left by way of the
// profile, must then take it away, or it stays over the home screen and nothing there can be touched.
TEST_F(Settings, LeavingThroughTheProfileAfterASideWindowLeavesTheHomeScreenInReach) {
    OpenSettings();
    for (const auto& [button, window] : {std::pair{"btnAbout", "AboutAlert"}, {"btnLanguage", "LanguageAlert"}}) {
        driver.Tap(Format("SettingAlert/{0}", button));
        driver.WaitForWindow(window);
        driver.Tap(Format("{0}/Close", window));
        driver.WaitForWindow("SettingAlert");
    }
    driver.Tap("SettingAlert/btnName");
    driver.WaitForWindow("PlayerProfileAlert");
    driver.Tap("PlayerProfileAlert/Close");
    driver.WaitForWindowToClose("PlayerProfileAlert");
    driver.Wait(1);
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("MainSceneUI/Setting"))) << driver.Describe();
}

// The version stands apart from its word in every language, as the text's own space asks.
TEST_F(Settings, TheAboutWindowShowsTheVersionAfterItsWordAndASpace) {
    OpenSettings();
    driver.Tap("SettingAlert/btnAbout");
    driver.WaitForWindow("AboutAlert");
    EXPECT_EQ(driver.TextOf("AboutAlert/version"), "Version " + std::string(Os::AppVersion()));
}

// The pages' addresses are settings of the deployment, and a tap that cannot open them tells the player why.
TEST_F(Settings, ThePrivacyAndTermsPagesComeFromTheSettingsAndWithoutABrowserTheToastSaysSo) {
    OpenSettings();
    driver.Tap("SettingAlert/btnAbout");
    driver.WaitForWindow("AboutAlert");
    const auto keptOpener = Os::Hooks().openUrl;
    std::vector<std::string> opened;
    Os::Hooks().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Services::Get().settings.privacyUrl = "https://pages.example/privacy";
    driver.Tap("AboutAlert/privacyBtn");
    driver.Tap("AboutAlert/termsBtn");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://pages.example/privacy", "https://larkbloom.example/TermsOfUse.html"}));
    driver.Wait(0.2f);
    EXPECT_FALSE(driver.Find("TipView")) << "nothing to say when the page opened";

    Os::Hooks().openUrl = [](const std::string&) { return false; };
    driver.Tap("AboutAlert/termsBtn");
    EXPECT_EQ(Toast(), "No web browser could be opened on this device.");
    EXPECT_TRUE(driver.Find("AboutAlert")) << "the about window stays";
    Os::Hooks().openUrl = keptOpener;
}

// Without a mail app the support button says where to write, rather than take the tap and do nothing.
TEST_F(Settings, WithoutAMailAppTheSupportButtonGivesTheAddress) {
    OpenSettings();
    const auto keptOpener = Os::Hooks().openUrl;
    Os::Hooks().openUrl = [](const std::string&) { return false; };
    Services::Get().settings.supportMail = "help@pages.example";
    driver.Tap("SettingAlert/btnSupport");
    EXPECT_EQ(Toast(), "No mail app could be opened on this device. Write to us at help@pages.example.");
    EXPECT_TRUE(driver.Find("SettingAlert")) << "the settings stay";
    Os::Hooks().openUrl = keptOpener;
}

// The third window alone deletes; when the cloud save cannot be deleted the local one stays and the game goes on.
TEST_F(Settings, DeletingTheAccountAsksThreeTimesAndKeepsEverythingWhenTheCloudRefuses) {
    OpenSettings();
    driver.Tap("SettingAlert/btnAbout");
    driver.WaitForWindow("AboutAlert");
    driver.Tap("AboutAlert/deleteAccountBtn");
    for (int step = 0; step < 2; ++step) {
        const auto window = driver.WaitForWindow("DeleteAccountAlert").As<DeleteAccountAlert>();
        driver.Wait(0.3f);
        EXPECT_EQ(window->curStep, step);
        EXPECT_FALSE(window->bigRedBtn->ActiveSelf());
        driver.Tap("DeleteAccountAlert/smallRedBtn");
        driver.Wait(0.3f);
    }
    const auto last = driver.WaitForWindow("DeleteAccountAlert").As<DeleteAccountAlert>();
    driver.Wait(0.3f);
    ASSERT_EQ(last->curStep, 2);
    EXPECT_FALSE(last->smallRedBtn->ActiveSelf());

    PrefsU::SetInt("sound_enabled", 1);
    // Refused online, the player is to try later; offline, to come back online.
    ServiceLink::Set(Service::Documents, {.failing = true});
    driver.Tap("DeleteAccountAlert/bigRedBtn");
    EXPECT_EQ(Toast(), "The account could not be deleted just now. Please try again later.");
    driver.WaitForWindowToClose("TipView");
    const auto keptReach = Os::Hooks().isReachable;
    Os::Hooks().isReachable = [] { return false; };
    driver.Tap("DeleteAccountAlert/bigRedBtn");
    EXPECT_EQ(Toast(), "The account could not be deleted. Please try again when you are online.");
    Os::Hooks().isReachable = keptReach;
    driver.Wait(1);
    EXPECT_FALSE(Os::IsQuitting());
    EXPECT_EQ(PrefsU::GetInt("sound_enabled"), 1) << "the local save stays";

    // A slow answer is still acted on after the player has closed the window.
    ServiceLink::Set(Service::Documents, {.delay = 1});
    driver.Tap("DeleteAccountAlert/bigRedBtn");
    driver.PressBack();
    driver.WaitForWindowToClose("DeleteAccountAlert");
    driver.WaitUntil("the game to quit", [] { return Os::IsQuitting(); });
    EXPECT_EQ(PrefsU::GetInt("sound_enabled"), 0);
}

TEST(SupportMail, TheBodyIsEscapedSoNoValueAddsAHeaderOrEndsTheLink) {
    const std::string url = SettingAlert::SupportMailUrl("2.3.0", 25, "Phone&cc=a@b.c", "Linux (x)\r\nBcc: d@e.f",
                                                         "id?subject=x&bcc=g@h.i");
    const size_t body = url.find("&body=");
    ASSERT_NE(body, std::string::npos);
    EXPECT_TRUE(url.starts_with("mailto:support@larkbloom.example?subject=Larkbloom&body="));
    const std::string escaped = url.substr(body + 6);
    for (const char c : {'&', '?', '=', '\r', '\n', '+', ' '}) EXPECT_EQ(escaped.find(c), std::string::npos) << c;
    EXPECT_NE(escaped.find("%20"), std::string::npos);
    EXPECT_EQ(escaped.find("Bcc"), std::string::npos) << "the system's description stops at its first bracket";
    EXPECT_TRUE(escaped.ends_with("User%20ID%3A%20id%3Fsubject%3Dx%26bcc%3Dg%40h.i"));

    const std::string noId = SettingAlert::SupportMailUrl("2.3.0", 25, "Phone", "Linux", "");
    EXPECT_TRUE(noId.ends_with("OS%20Version%3A%20Linux%0A")) << noId;

    // The address is a setting of the deployment.
    Services::Get().settings.supportMail = "help@pages.example";
    EXPECT_TRUE(
        SettingAlert::SupportMailUrl("2.3.0", 25, "Phone", "Linux", "").starts_with("mailto:help@pages.example?"));
}

}
