/*
 * Runs one event's download in one theme on top of the base agent. The event's row gives the
 * addresses and the reporting, while GameMgr keeps the record of what is present by event and
 * theme. DownloadActivity only stores the callback and picks the addresses; fetching starts when
 * DownloadAssets is run. At the end the base class records the content and answers the caller, and
 * then the outcome goes to analytics.
 */
#include "game/resources/download/ActivityDownloadAgent.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"

namespace {

// A theme's word in a last-failure flag and in analytics values. The later themes have none.
struct ThemeWords {
    std::string inFlag;
    std::string inValue;
};

ThemeWords WordsOfTheme(ActivityTheme theme) {
    switch (theme) {
    case ActivityTheme::None: return {"Normal", "Normal"};
    case ActivityTheme::Halloween: return {"Halloween", "Halloween"};
    case ActivityTheme::ThanksgivingDay: return {"Thanksgiving", "ThanksGiving"};
    default: return {};
    }
}

void LogWeekGift(ActivityType type, std::string_view line) {
    if (type == ActivityType::WeekGift && DebugMgr::IsDevMode()) DebugEx::LogError(line);
}

} // namespace

// The row is held by reference, so it must outlive the agent. The first addresses are those of
// theme None, which is also what `activityTheme` starts as.
BaseActivityDownloadAgent::BaseActivityDownloadAgent(const ActivityContent& content)
    : BaseDownloadAgent(EnumName(content.type), content.Addresses(ActivityTheme::None)), content(content) {}

std::shared_ptr<BaseActivityDownloadAgent> BaseActivityDownloadAgent::Create(ActivityType type) {
    const ActivityContent* content = ActivityContent::Of(type);
    return content ? std::make_shared<BaseActivityDownloadAgent>(*content) : nullptr;
}

void BaseActivityDownloadAgent::DownloadActivity(Callback<bool> callback, ActivityTheme theme) {
    SetDownloadCallback(std::move(callback));
    if (DeviceU::IsNoInternet())
        downloadCallback(false);
    else
        SetActivityTheme(theme);
}

// Theme and paths change together because the record is looked up by theme while the fetch goes by
// paths. Call it before the download starts: the running loop reads `assetPaths` and compares its
// count with their number.
void BaseActivityDownloadAgent::SetActivityTheme(ActivityTheme theme) {
    activityTheme = theme;
    assetPaths = content.Addresses(theme);
}

ActivityTheme BaseActivityDownloadAgent::CurrentTheme(ActivityType type) {
    const auto& windows = GameMgr::activityThemeTimeDic;
    return windows.contains(type) ? windows.at(type).Theme : ActivityTheme::None;
}

bool BaseActivityDownloadAgent::HasDownloaded() const {
    return GameMgr::IsActivityDownloaded(content.type, activityTheme);
}

void BaseActivityDownloadAgent::SetDownloadedState() {
    GameMgr::SetDownloadActivity(content.type, int(activityTheme), false);
}

Routine BaseActivityDownloadAgent::DownloadAssets() {
    LogWeekGift(content.type, "WeekGift开始下载");
    // For content already recorded the base class only calls back and leaves `state` alone, so
    // Succeeded has to be set here.
    state = HasDownloaded() ? DownloadState::Succeeded : DownloadState::Downloading;
    co_await BaseDownloadAgent::DownloadAssets();
}

void BaseActivityDownloadAgent::DownloadCompleted(bool isAllCompleted) {
    BaseDownloadAgent::DownloadCompleted(isAllCompleted);
    if (isAllCompleted) LogWeekGift(content.type, "WeekGift下载完成");
    SendDowloadEvent(isAllCompleted);
}

void BaseActivityDownloadAgent::SendDowloadEvent(bool isAllCompleted) const {
    const DownloadReport& report = content.report;
    // Offline the flag of the last failure also stays as it was.
    if (!report.key || DeviceU::IsNoInternet()) return;

    const ThemeWords words = report.byTheme ? WordsOfTheme(activityTheme) : ThemeWords();
    const auto send = [&](const std::string& outcome) {
        // A failure in the Halloween theme sends "Halloween_Fail", then the row's prefix with
        // "Fail", then plain "Fail" under K6.
        if (!words.inValue.empty()) EventMgr::RuvEvent2("CDNDownload", report.key, words.inValue + "_" + outcome);
        EventMgr::RuvEvent2("CDNDownload", report.key, report.prefix + outcome);
        EventMgr::RuvEvent2("CDNDownload", "K6", outcome);
    };
    // The themes without a word share the flag under the empty key.
    const std::string flag = report.byTheme && words.inFlag.empty() ? "" : report.flag + words.inFlag;
    // The flag is read before it is overwritten below. With the flag at 1, a success sends
    // "FBeforeS" and "Success" and clears it; the next success sends "Success" alone.
    if (isAllCompleted && PrefsU::GetInt(flag) > 0) send("FBeforeS");
    send(isAllCompleted ? "Success" : "Fail");
    PrefsU::SetInt(flag, isAllCompleted ? 0 : 1);
}
