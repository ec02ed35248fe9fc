/*
 * Runs a debug window that switches the download address, empties the local bundle cache and
 * fetches remote content on demand. A download button clears the failure list, then starts a
 * routine or hands ResMgr a callback; the outcome comes back through SetStatus and LogFailed. The
 * single activity and scene downloads wait for each answer before the next request, while the full
 * run starts its work together and counts the answers. The dropdowns only store a choice, which is
 * read when the activity button is clicked.
 */
#include "game/debug/MainDebugCdnAlert.h"

#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PerformanceMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/resources/RemotePathU.h"
#include "game/resources/ResMgr.h"
#include "game/resources/download/DownloadAgents.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Only the status label is required, which is why SetStatus writes to it untested while the other
// widgets are checked before use.
FIELDS(MainDebugCdnAlert, OPTIONAL(_cdnPathTxt), OPTIONAL(_remotePathTxt), OPTIONAL(_remoteDescTxt),
       OPTIONAL(_deviceDescTxt), REQUIRED(_statusTxt), OPTIONAL(_helpSceneStartIdTxt), OPTIONAL(_helpSceneEndIdTxt),
       OPTIONAL(_activityDropdown), OPTIONAL(_activityThemeDropdown), OPTIONAL(_clearCacheBtn),
       OPTIONAL(_changeCdnPathBtn), OPTIONAL(_changeRemotePathBtn), OPTIONAL(_changeDeviceBtn),
       OPTIONAL(_downloadActivityBtn), OPTIONAL(_downloadHelpSceneBtn), OPTIONAL(_downloadProfileResBtn),
       OPTIONAL(_downloadHelpRewardsBtn), OPTIONAL(_downloadCardResBtn), OPTIONAL(_downloadBadgeResBtn),
       OPTIONAL(_downloadAllBtn), OPTIONAL(_closeBtn), OPTIONAL(_failedListScrollRect), OPTIONAL(_failedListText));

namespace {

using enum ActivityType;

// The full run skips kinds that are not listed here; the single activity download does not consult
// this list.
constexpr ActivityType kHasRemoteRes[] = {
    BattlePass, NewbieGift1,   WeekendGift,      DreamAdventure, NewYearGift, Merge2,         LevelCup,
    LevelCup2,  SuperColor,    OneOnOne,         BalloonDog,     Merge,       CumulativeWins, BalloonRace,
    PiggyBank,  CoinChallenge, MysteriousPalace, ThreeRowGift,   Merge3,      MonthlyGift,    Mission1,
    Mission2,   Merge4,        LevelPass2,       Rescue24};
// Each kind here also stands in kHasRemoteRes. One added here alone would be passed over by the
// full run.
constexpr ActivityType kThemed[] = {BattlePass, WeekendGift, NewYearGift, Merge2, Merge, Merge3, MonthlyGift, Merge4};

// The name that the asset system goes by in the status line.
constexpr std::string_view kAssetSystemName = "Bundles";

// A missing field, an empty one and text that is no number all give 0, which SceneRangeOf takes as
// "not given".
int WholeNumberIn(const Ref<TextInput>& field) {
    return field ? Strings::ParseInt(Strings::Trim(field->Text())).value_or(0) : 0;
}

// What one download run counts: all three start at 0, and total and pending rise together before a task starts.
struct Counts {
    // Between answers, done plus pending equals total; total never falls, so the status can show
    // progress against it.
    int total = 0, pending = 0, done = 0;
};

}

bool MainDebugCdnAlert::IsActivityHasRemoteRes(ActivityType type) {
    return std::ranges::count(kHasRemoteRes, type) > 0;
}
bool MainDebugCdnAlert::HasActivityTheme(ActivityType type) { return std::ranges::count(kThemed, type) > 0; }

std::vector<ActivityTheme> MainDebugCdnAlert::GetActivityThemes(ActivityType type) {
    // A kind without themes still gives one entry, None, so a loop over the result downloads it
    // once instead of not at all.
    if (!HasActivityTheme(type)) return {ActivityTheme::None};
    std::vector<ActivityTheme> themes;
    for (int theme = int(ActivityTheme::Halloween); theme < int(ActivityTheme::Max); ++theme)
        themes.push_back(ActivityTheme{theme});
    return themes;
}

void MainDebugCdnAlert::OnCreate() {
    BaseAlert::OnCreate();
    BindButtons();
    PopulateDropdowns();
    UpdateRemotePathDisplay();
    UpdateDeviceDesc();
}

void MainDebugCdnAlert::BindButtons() {
    using W = MainDebugCdnAlert;
    // A new button needs a row here. Those that the prefab leaves out are skipped below.
    const std::pair<Ref<ButtonEx>, void (W::*)()> wired[] = {
        {_changeRemotePathBtn, &W::OnChangeRemoteClicked},
        {_changeCdnPathBtn, &W::OnChangeCdnClicked},
        {_clearCacheBtn, &W::OnClearCacheClicked},
        {_changeDeviceBtn, &W::OnChangeDeviceClicked},
        {_downloadActivityBtn, &W::OnDownloadActivityClicked},
        {_downloadHelpSceneBtn, &W::OnDownloadHelpSceneClicked},
        {_downloadProfileResBtn, &W::OnDownloadProfileClicked},
        {_downloadHelpRewardsBtn, &W::OnDownloadHelpRewardsClicked},
        {_downloadCardResBtn, &W::OnDownloadCardClicked},
        {_downloadBadgeResBtn, &W::OnDownloadBadgeClicked},
        {_downloadAllBtn, &W::OnDownloadAllClicked},
        {_closeBtn, &W::OnCloseBtn}};
    for (const auto& [button, handler] : wired)
        if (button) button->OnClick({this, handler});
    if (_activityDropdown) _activityDropdown->OnValueChanged({this, &W::OnActivityDropdownChanged});
    if (_activityThemeDropdown) _activityThemeDropdown->OnValueChanged({this, &W::OnThemeDropdownChanged});
}

// Each option list is filled in step with its names, so a dropdown's row is also the index into
// the list: row 0 is None and row 1 the first kind or theme. Adding, dropping or sorting on one
// side only would make the handlers pick the wrong entry.
void MainDebugCdnAlert::PopulateDropdowns() {
    _activityOptions = {None};
    std::vector<std::string> events{"None"};
    for (int type = kFirstActivityKind; type <= kLastActivityKind; ++type) {
        _activityOptions.push_back(ActivityType{type});
        events.push_back(EnumName(ActivityType{type}));
    }
    _themeOptions = {ActivityTheme::None};
    std::vector<std::string> themes{"None"};
    for (int theme = int(ActivityTheme::Halloween); theme < int(ActivityTheme::Max); ++theme) {
        _themeOptions.push_back(ActivityTheme{theme});
        themes.push_back(EnumName(ActivityTheme{theme}));
    }
    if (_activityDropdown) {
        _activityDropdown->SetOptions(events);
        // Set without notifying, so filling the window does not run the change handlers that
        // BindButtons has already attached.
        _activityDropdown->SetValueWithoutNotify(0);
    }
    if (_activityThemeDropdown) {
        _activityThemeDropdown->SetOptions(themes);
        _activityThemeDropdown->SetValueWithoutNotify(0);
    }
}

void MainDebugCdnAlert::OnActivityDropdownChanged(int index) {
    // A row outside the list leaves the earlier choice in place.
    if (index >= 0 && size_t(index) < _activityOptions.size()) _activityType = _activityOptions[size_t(index)];
}

void MainDebugCdnAlert::OnThemeDropdownChanged(int index) {
    if (index >= 0 && size_t(index) < _themeOptions.size()) _activityTheme = _themeOptions[size_t(index)];
}

// Closing turns both switches off again, whichever way the window goes.
void MainDebugCdnAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    RemotePathU::Instance()->ResetChangePath();
}

// ---- The labels

std::string MainDebugCdnAlert::GetRemotePath() const {
    // The two switches count in development builds only. With neither on, the game's own path is
    // shown; with the release switch alone, the release path of the usual host; with the other
    // host on, its base plus "/release" or "/dev", by the release switch.
    if (!DebugMgr::IsDevMode() || (!_isCdnChanged && !_isRemoteChanged)) return ResMgr::RemotePath();
    if (!_isCdnChanged) return ResMgr::GoogleCloudPath_Release();
    return BundleProvider::AlternateBase() + (_isRemoteChanged ? "/release" : "/dev");
}

void MainDebugCdnAlert::UpdateRemotePathDisplay() {
    if (_cdnPathTxt) _cdnPathTxt->SetText(_isCdnChanged ? "Alibaba" : "Google");
    if (_remotePathTxt) _remotePathTxt->SetText(GetRemotePath());
    if (_remoteDescTxt) _remoteDescTxt->SetText(_isRemoteChanged ? "Release:" : "Dev:");
}

void MainDebugCdnAlert::UpdateDeviceDesc() {
    if (_deviceDescTxt) _deviceDescTxt->SetText(DeviceU::IsLowDevice() ? "Low" : "High");
}

// Refreshes the device and path labels too, so each progress message also shows the settings then
// in force.
void MainDebugCdnAlert::SetStatus(const std::string& text) {
    UpdateDeviceDesc();
    UpdateRemotePathDisplay();
    _statusTxt->SetText(text);
}

void MainDebugCdnAlert::LogFailed(const std::string& entry) {
    if (entry.empty()) return;
    _failedResources.push_back(entry);
    UpdateFailedListUI();
}

void MainDebugCdnAlert::ClearFailed() {
    _failedResources.clear();
    UpdateFailedListUI();
}

void MainDebugCdnAlert::UpdateFailedListUI() {
    if (!_failedListText) return;
    _failedListText->SetText(Strings::Join(_failedResources, "\n"));
    if (!_failedListScrollRect) return;
    // The layout is rebuilt before scrolling, so that the position applies to the list at its new
    // height and not at the one before the text changed.
    Layout::Rebuild(*_failedListScrollRect->node);
    _failedListScrollRect->SetVerticalNormalizedPosition(0);
}

// ---- The switches

void MainDebugCdnAlert::OnChangeRemoteClicked() {
    // The new state is the one RemotePathU answers, not a flip of the local flag, so the label
    // follows the object that holds the switch.
    _isRemoteChanged = RemotePathU::Instance()->ChangeToReleasePath();
    UpdateRemotePathDisplay();
}

void MainDebugCdnAlert::OnChangeCdnClicked() {
    _isCdnChanged = RemotePathU::Instance()->ChangeToAlibabaPath();
    UpdateRemotePathDisplay();
}

void MainDebugCdnAlert::OnChangeDeviceClicked() {
    if (const Ref<PerformanceMgr> performance = PerformanceMgr::Instance())
        performance->level = DeviceU::IsLowDevice() ? 0 : 2;
    // Asks DeviceU again after the change instead of assuming its result; without a PerformanceMgr
    // the label is simply refreshed.
    UpdateDeviceDesc();
}

void MainDebugCdnAlert::OnClearCacheClicked() { StartRoutine(ClearLocalABsRoutine()); }

// ---- Single kinds

void MainDebugCdnAlert::OnDownloadActivityClicked() {
    ClearFailed();
    // Kind and theme are passed by value, so changing a dropdown during the download does not
    // affect it.
    StartRoutine(DownloadActivityRoutine(_activityType, _activityTheme));
}

// Fills in what was left blank: 5 and 0 give scene 5 alone, 0 and 0 give every scene from 1 to the
// highest playable one, and 3 and 8 stay as they are.
std::pair<int, int> MainDebugCdnAlert::SceneRangeOf(int start, int end) {
    if (start >= 1 && end <= 0) return {start, start};
    if (start <= 0 && end <= 0) return {1, GameMgr::helpGame_MaxCanPlaySceneId()};
    return {start, end};
}

void MainDebugCdnAlert::OnDownloadHelpSceneClicked() {
    ClearFailed();
    const auto [start, end] = SceneRangeOf(WholeNumberIn(_helpSceneStartIdTxt), WholeNumberIn(_helpSceneEndIdTxt));
    // The empty callback marks the run as standalone, so the routine reports its own progress in
    // the status line.
    StartRoutine(DownloadHelpSceneRangeRoutine(start, end, {}));
}

namespace {

// The texts of one kind of download: the status at the start, on success and on failure, and the
// entry for the failure list.
struct SingleKind {
    const char* start;
    const char* succeeded;
    const char* failed;
    const char* entry;
};

constexpr SingleKind kProfileItems{"开始下载外观资源...", "外观资源下载成功", "外观资源下载失败",
                                   "下载失败：ProfileItems"};
constexpr SingleKind kHelpRewards{"开始下载装修馈赠...", "装修馈赠下载成功", "装修馈赠下载失败",
                                  "下载失败：HelpRewards"};
constexpr SingleKind kCards{"开始下载卡牌资源...", "卡牌资源下载成功", "卡牌资源下载失败", "下载失败：CardRes"};
constexpr SingleKind kBadges{"开始下载卡牌徽章资源...", "卡牌徽章资源下载成功", "卡牌徽章资源下载失败",
                             "下载失败：BadgeRes"};

// The status and, on failure, the entry of a single kind's download; nothing once the window has gone.
Callback<bool> AnswerOf(MainDebugCdnAlert* window, const SingleKind& kind) {
    // The kind is captured by reference and read when the answer comes, so it must outlive the
    // download. The constants above do; a local SingleKind would not.
    return Callback<bool>(window, [window, &kind](bool ok) {
        window->SetStatus(ok ? kind.succeeded : kind.failed);
        if (!ok) window->LogFailed(kind.entry);
    });
}

}

void MainDebugCdnAlert::OnDownloadProfileClicked() {
    ClearFailed();
    // Shown before the request, so that an answer given at once is not overwritten by the start
    // text.
    SetStatus(kProfileItems.start);
    if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadProfileItem(AnswerOf(this, kProfileItems));
}

void MainDebugCdnAlert::OnDownloadHelpRewardsClicked() {
    ClearFailed();
    SetStatus(kHelpRewards.start);
    if (const Ref<ResMgr> downloads = ResMgr::Instance()) downloads->DownloadHelpRewards(AnswerOf(this, kHelpRewards));
}

void MainDebugCdnAlert::OnDownloadCardClicked() {
    ClearFailed();
    SetStatus(kCards.start);
    if (const Ref<ResMgr> downloads = ResMgr::Instance())
        downloads->DownloadRemoteRes(std::make_shared<CardDownloadAgent>(), AnswerOf(this, kCards), false);
}

void MainDebugCdnAlert::OnDownloadBadgeClicked() {
    ClearFailed();
    SetStatus(kBadges.start);
    if (const Ref<ResMgr> downloads = ResMgr::Instance())
        downloads->DownloadRemoteRes(std::make_shared<BadgeDownloadAgent>(), AnswerOf(this, kBadges), false);
}

void MainDebugCdnAlert::OnDownloadAllClicked() {
    ClearFailed();
    StartRoutine(DownloadAllRoutine());
}

// ---- The routines

Routine MainDebugCdnAlert::DownloadOne(ActivityType type, int theme, std::shared_ptr<bool> ok) {
    // Turns the callback of a download into something a routine can await. The callback holds only
    // the two shared flags, so they stay valid for it even if the routine has ended first. The
    // outcome goes to `ok`, which must not be null.
    const auto answered = std::make_shared<bool>(false);
    const Ref<ResMgr> downloads = ResMgr::Instance();
    // Leaves `ok` as the caller set it; the callers here start it at false, so a missing ResMgr
    // counts as a failed download.
    if (!downloads) co_return;
    downloads->DownloadActivityRemoteRes(type, Unowned([answered, ok](bool succeeded) {
                                             *ok = succeeded;
                                             *answered = true;
                                         }),
                                         theme);
    co_await Until([answered] { return *answered; });
}

Routine MainDebugCdnAlert::DownloadActivityRoutine(ActivityType type, ActivityTheme theme) {
    // None on a themed kind stands for all its themes, fetched one after another; a failed one is
    // logged and the next still tried. A chosen theme, or a kind without themes, takes the single
    // download below.
    if (theme == ActivityTheme::None && HasActivityTheme(type)) {
        for (const ActivityTheme look : GetActivityThemes(type)) {
            SetStatus(Format("开始下载活动 {0} 主题:{1}...", type, look));
            const auto ok = std::make_shared<bool>(false);
            co_await DownloadOne(type, int(look), ok);
            SetStatus(Format(*ok ? "活动 {0} 主题:{1} 下载成功" : "活动 {0} 主题:{1} 下载失败", type, look));
            if (!*ok) LogFailed(Format("下载失败： Activity:{0} Theme:{1}", type, look));
            // Keeps the result on screen for a frame; the next round would overwrite it at once.
            co_await NextFrame();
        }
        co_return;
    }
    SetStatus(Format("开始下载活动 {0} 主题:{1}...", type, theme));
    const auto ok = std::make_shared<bool>(false);
    co_await DownloadOne(type, int(theme), ok);
    SetStatus(Format(*ok ? "活动 {0} 下载成功" : "活动 {0} 下载失败", type));
    if (!*ok) LogFailed(Format("下载失败：Activity:{0} Theme:{1}", type, theme));
    co_await NextFrame();
}

Routine MainDebugCdnAlert::DownloadHelpSceneRangeRoutine(int startId, int endId, Callback<> onComplete) {
    // As part of the full run the routine leaves the status line alone, which then shows the
    // overall count; failures are still listed.
    const bool standalone = !onComplete;
    // An end below the start is raised to it: 9 and 4 fetch scene 9 alone.
    endId = std::max(endId, startId);
    if (standalone) SetStatus(Format("开始下载场景 {0} - {1}...", startId, endId));
    const int total = std::max(1, endId - startId + 1);
    int done = 0;
    for (int id = startId; id <= endId; ++id) {
        const auto answered = std::make_shared<bool>(false), ok = std::make_shared<bool>(false);
        if (const Ref<ResMgr> downloads = ResMgr::Instance())
            downloads->DownloadHelpScene(id, Unowned([answered, ok](bool succeeded) {
                                             *ok = succeeded;
                                             *answered = true;
                                         }),
                                         false, false);
        else
            *answered = true;
        // Polls frame by frame to keep the status current. `done` counts the scenes before this
        // one, so a run from 3 to 7 begins with "(0/5)" at scene 3.
        while (!*answered) {
            if (standalone) SetStatus(Format("下载场景 {0} ({1}/{2})...", id, done, total));
            co_await NextFrame();
        }
        ++done;
        if (!*ok) LogFailed(Format("下载失败：HelpScene_{0}", id));
        co_await NextFrame();
    }
    if (standalone)
        SetStatus("场景批量下载完成");
    else
        onComplete();
}

// The full run's form of the themed download: themes go one by one and failures are listed, but
// the status line is left alone.
Routine MainDebugCdnAlert::DownloadActivityThemes(ActivityType type, Callback<> onComplete) {
    for (const ActivityTheme look : GetActivityThemes(type)) {
        const auto ok = std::make_shared<bool>(false);
        co_await DownloadOne(type, int(look), ok);
        if (!*ok) LogFailed(Format("下载失败：Activity:{0} Theme:{1}", type, look));
        co_await NextFrame();
    }
    if (onComplete) onComplete();
}

// Everything at once: the events and the agents go through the one queue of downloads, the scenes beside it. The run
// ends when every task and step it started has answered.
Routine MainDebugCdnAlert::DownloadAllRoutine() {
    // Shared, because the callbacks hold the counters too and may still use them after this
    // routine has ended.
    const auto counts = std::make_shared<Counts>();
    const Ref<MainDebugCdnAlert> self(this);
    const auto finished = [self, counts](const std::string& failure, bool ok) {
        // An answer may come after the window is gone; it is then dropped before the list or a
        // label is touched.
        if (!self) return;
        if (!ok) self->LogFailed(failure);
        ++counts->done;
        --counts->pending;
        self->SetStatus(Format("并行下载 {0}/{1}", counts->done, counts->total));
    };
    // Makes the callback for one download and counts it at that moment, before the request is
    // sent. Each callback must answer exactly once: a missing answer keeps pending above 0, and a
    // second one would end the wait too early.
    const auto task = [counts, finished](std::string failure) {
        ++counts->total;
        ++counts->pending;
        return Unowned([finished, failure = std::move(failure)](bool ok) { finished(failure, ok); });
    };
    // For a routine that lists its own failures, so its end always reports as good. It counts as
    // one unit however much it fetches: a themed event adds 1 to the total, not one for each
    // theme.
    const auto step = [counts, finished] {
        ++counts->total;
        ++counts->pending;
        return Callback<>(Unowned([finished] { finished("", true); }));
    };
    const Ref<ResMgr> downloads = ResMgr::Instance();
    SetStatus("开始并行下载所有资源...");
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind && downloads; ++kind) {
        const ActivityType type{kind};
        if (!IsActivityHasRemoteRes(type)) continue;
        if (HasActivityTheme(type))
            StartRoutine(DownloadActivityThemes(type, step()));
        else
            downloads->DownloadActivityRemoteRes(type, task(Format("下载失败：Activity:{0}", type)), -1);
    }
    // Runs even without a ResMgr: each scene is then listed as failed and the step still answers.
    StartRoutine(DownloadHelpSceneRangeRoutine(1, GameMgr::helpGame_MaxCanPlaySceneId(), step()));
    if (downloads) {
        // Content that is here already is never answered for, and would keep the run open.
        if (!GameMgr::isProfileItemDownloaded) downloads->DownloadProfileItem(task("下载失败：ProfileItems"));
        if (!HelpRewardsU::isRemoteDownloaded) downloads->DownloadHelpRewards(task("下载失败：HelpRewards"));
        downloads->DownloadRemoteRes(std::make_shared<CardDownloadAgent>(), task("下载失败：CardRes"), false);
        downloads->DownloadRemoteRes(std::make_shared<BadgeDownloadAgent>(), task("下载失败：BadgeRes"), false);
    }
    // The wait begins only after the last request is made, so early answers that bring pending to
    // 0 in between do not end the run.
    co_await Until([counts] { return counts->pending < 1; });
    SetStatus("一键下载任务已完成，具体结果请查看日志");
}

// After it, everything but what is packed with the game counts as not downloaded, and is fetched again when needed.
Routine MainDebugCdnAlert::ClearLocalABsRoutine() {
    SetStatus("开始清除本地AB缓存...");
    Bundles::ClearCache();
    co_await NextFrame();
    SetStatus(std::string(kAssetSystemName) + " 缓存已清理");
    CardMgr::ResetResFlag();
    for (const char* list : {"HadDownloadedSceneList", "HadDownloadedActivityList", "kHadDownloadedRescueList"})
        PrefsU::SetString(list, "");
    PrefsU::SetInt("kHadDownloadedProfileItems", 0);
    PrefsU::SetInt("kHadDownloadedHelpRewardsSpine", 0);
    // The flag in memory must fall with the stored one: DownloadAllRoutine tests it and would
    // otherwise skip the help rewards.
    HelpRewardsU::isRemoteDownloaded = false;
    PrefsU::SetInt("kHadDownloadedMilestone", 0);
    PrefsU::SetInt("isHelpSceneLoadChecked", -1);
    GameMgr::InitDownloadProfileItems();
    GameMgr::InitDownloadScenes();
    GameMgr::InitDownloadActivities();
    GameMgr::InitDownloadRescue();
    if (NewFriendExperienceU::IsInGameStartPopTest()) HelpRewardsU::InitDownloadHelpRewards();
    co_await NextFrame();
}
