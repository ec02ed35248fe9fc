// The developers' window of remote content, opened from the home screen's GM panel of a development build.
#include "../home/HomeVisit.h"

#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/debug/MainDebugCdnAlert.h"
#include "game/resources/RemotePathU.h"
#include "game/resources/ResMgr.h"
#include "game/ui/widgets/ButtonEx.h"

#include <gmock/gmock.h>

namespace {

// Opens the window the way a developer does, through the home screen's panel, then reads and
// drives its fields directly. Some handlers are called without a tap, so those steps do not depend
// on the button being in reach.
class CdnWindow : public HomeVisit {
protected:
    void SetUp() override {
        SaveAtSecondRoom();
        // Stored before Launch, because the launch reads it to decide whether this is a
        // development build with the panel.
        Prefs::SetInt("GM_Open", 1);
        Launch();
        driver.Wait(0.5f);
        driver.Tap("MainSceneUI_GM/CdnTest");
        window = driver.WaitForWindow("MainDebugCdnAlert", 5).As<MainDebugCdnAlert>();
        // A fatal failure in SetUp skips the test body, so the tests may use window without
        // checking it.
        ASSERT_TRUE(window);
    }

    std::string Status() const { return window->_statusTxt->Text(); }
    // The text is both the label of the wait and the exact status expected; a status that differs
    // in one character runs into the limit of 60.
    void WaitForStatus(const std::string& text) {
        driver.WaitUntil(text, [&] { return Status() == text; }, 60);
    }

    Ref<MainDebugCdnAlert> window;
};

TEST_F(CdnWindow, ItListsEveryEventAndLookAndSwitchesTheNetworkBackAndForth) {
    // None and every kind of event, in their order; no look and every look.
    EXPECT_EQ(window->_activityOptions.size(), size_t(ActivityType::Max));
    EXPECT_EQ(window->_activityOptions.back(), ActivityType{kLastActivityKind});
    EXPECT_EQ(window->_themeOptions.size(), size_t(ActivityTheme::Max));
    EXPECT_EQ(window->_activityDropdown->Value(), 0);
    EXPECT_EQ(window->_cdnPathTxt->Text(), "Google");
    EXPECT_EQ(window->_remoteDescTxt->Text(), "Dev:");
    EXPECT_EQ(window->_remotePathTxt->Text(), ResMgr::RemotePath());
    driver.Tap(window->_changeCdnPathBtn->node);
    EXPECT_EQ(window->_cdnPathTxt->Text(), "Alibaba");
    EXPECT_THAT(window->_remotePathTxt->Text(), testing::EndsWith("/dev"));
    driver.Tap(window->_changeRemotePathBtn->node);
    EXPECT_EQ(window->_remoteDescTxt->Text(), "Release:");
    EXPECT_THAT(window->_remotePathTxt->Text(), testing::EndsWith("/release"));
    // The two choices are independent: the release path picked under the other network is still in
    // force after switching back.
    driver.Tap(window->_changeCdnPathBtn->node);
    EXPECT_EQ(window->_cdnPathTxt->Text(), "Google");
    EXPECT_EQ(window->_remotePathTxt->Text(), ResMgr::GoogleCloudPath_Release());

    // Mode 2 stands for a build outside development. The click still runs, but GetRemotePath then
    // answers with the base path whatever was chosen.
    QVConst::kDebugMode = 2;
    window->OnChangeCdnClicked();
    EXPECT_EQ(window->GetRemotePath(), ResMgr::RemotePath()) << "outside development builds the base stays";
    QVConst::kDebugMode = 0;

    driver.Tap(window->_closeBtn->node);
    driver.WaitForWindowToClose("MainDebugCdnAlert");
    // Both choices are static and would outlive the window, so closing it has to put them back.
    EXPECT_FALSE(RemotePathU::toggleToRelease);
    EXPECT_FALSE(RemotePathU::isTestAlibabaCloud);
}

TEST_F(CdnWindow, TheSceneFieldsGiveTheirRange) {
    const int last = GameMgr::helpGame_MaxCanPlaySceneId();
    // A 0 stands for an empty field. Both empty give 1 to the last playable scene, a start of 5
    // alone gives just scene 5, and an end of 4 alone keeps the start at 0.
    EXPECT_EQ(MainDebugCdnAlert::SceneRangeOf(0, 0), std::make_pair(1, last));
    EXPECT_EQ(MainDebugCdnAlert::SceneRangeOf(5, 0), std::make_pair(5, 5));
    EXPECT_EQ(MainDebugCdnAlert::SceneRangeOf(0, 4), std::make_pair(0, 4));
    window->_helpSceneStartIdTxt->SetText("2");
    // An end that is no number must not block the download, which still has to finish with no
    // failures.
    window->_helpSceneEndIdTxt->SetText("x");
    driver.Tap(window->_downloadHelpSceneBtn->node);
    WaitForStatus("场景批量下载完成");
    EXPECT_TRUE(window->_failedResources.empty()) << window->_failedListText->Text();
}

// None has no content to fetch; a kind with looks and no look chosen tries all seventeen, one after another.
TEST_F(CdnWindow, AFailedEventDownloadIsListedAndALookedKindTriesEveryLook) {
    driver.Tap(window->_downloadActivityBtn->node);
    driver.Step(2);
    EXPECT_EQ(Status(), "活动 None 下载失败");
    EXPECT_EQ(window->_failedResources, std::vector<std::string>{"下载失败：Activity:None Theme:None"});

    // The option's index is the kind's enum value, and setting it updates _activityType through
    // the dropdown's change handler.
    window->_activityDropdown->SetValue(int(ActivityType::Merge4));
    EXPECT_EQ(window->_activityType, ActivityType::Merge4);
    window->OnDownloadActivityClicked();
    std::vector<std::string> looks;
    // The status holds one message at a time, so the condition doubles as a recorder: at each poll
    // it notes a start message that differs from the last one noted. It ends on the last look's
    // result, whether that look succeeded or failed.
    driver.WaitUntil(
        "the last look",
        [&] {
            const std::string status = Status();
            if (status.starts_with("开始下载活动") && (looks.empty() || looks.back() != status))
                looks.push_back(status);
            return status.starts_with("活动 Merge4 主题:Dessert 下载");
        },
        60);
    ASSERT_EQ(looks.size(), 17u);
    EXPECT_EQ(looks.front(), "开始下载活动 Merge4 主题:Halloween...");
    // The entry for None from the first download must be gone by now, so a new download starts
    // with an empty list. Failures are allowed here but not required.
    for (const std::string& failed : window->_failedResources)
        EXPECT_THAT(failed, testing::StartsWith("下载失败： Activity:Merge4 Theme:"));
}

TEST_F(CdnWindow, DownloadingEverythingEndsOnceEachTaskHasAnswered) {
    driver.Tap(window->_downloadAllBtn->node);
    WaitForStatus("一键下载任务已完成，具体结果请查看日志");
}

TEST_F(CdnWindow, ClearingTheCacheForgetsAllButThePackedScenesAndKeepsTheFailures) {
    window->LogFailed("下载失败：CardRes");
    // An empty message adds no line, so the list shown later is the first message alone.
    window->LogFailed("");
    driver.Tap(window->_clearCacheBtn->node);
    driver.Step(3);
    EXPECT_EQ(Status(), "Bundles 缓存已清理");
    EXPECT_EQ(window->_failedListText->Text(), "下载失败：CardRes");
    EXPECT_EQ(GameMgr::HadDownloadedSceneList, (std::vector<int>{1, 2, 3, 4}));
    // The fallback is 0, so reading -1 proves that the reset stored it.
    EXPECT_EQ(Prefs::GetInt("isHelpSceneLoadChecked", 0), -1);
}

}
