// What goes by the date: the events' seasonal looks, players who come back, and the release of levels.
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"

namespace GameMgr {
namespace {

constexpr int kThemedEventTypes = 80;
constexpr int kFirstReturnLevel = 30;
// A player who was away for more than so many days is in phase 1, 2 or 3.
constexpr std::array kReturnPhaseDays{14, 30, 60};

// "<theme>,<start>,<end>"
// Open at `at` (now, where none is given).
std::optional<ActivityThemeTime> ReadOpenWindow(int type, std::string_view window, int64_t at = 0) {
    const std::vector<std::string> parts = Strings::Split(window, ',');
    const int theme = Strings::ParseInt(parts[0]).value_or(-1);
    if (parts.size() < 3 || theme < 0 || theme >= int(ActivityTheme::Max)) return std::nullopt;
    if (!DateTime::TryParse(parts[1]) || !DateTime::TryParse(parts[2])) return std::nullopt;
    if (!TimeU::IsInTwoTimeIntervals(parts[1], parts[2], at)) return std::nullopt;
    return ActivityThemeTime{type, ActivityTheme{theme}, parts[1], parts[2]};
}

// Each kind's window of the calendar's looks open at `at`, the first of them where several are.
template <typename Each>
void ForEachOpenWindow(std::string_view themes, int64_t at, Each&& each) {
    const std::string text = themes.empty() ? Prefs::GetString("kActivityTheme") : std::string(themes);
    for (const std::string& entry : Strings::Split(text, ';')) {
        const std::vector<std::string> halves = Strings::Split(entry, '^');
        const int type = Strings::ParseInt(halves[0]).value_or(-1);
        if (halves.size() < 2 || type < 0 || type >= kThemedEventTypes) continue;
        for (const std::string& window : Strings::Split(halves[1], '|'))
            if (const auto open = ReadOpenWindow(type, window, at)) each(*open);
    }
}

}

void CheckActivityTheme(std::string_view themes) {
    activityThemeTimeDic.clear();
    ForEachOpenWindow(themes, 0,
                      [](const ActivityThemeTime& open) { activityThemeTimeDic.TryAdd(ActivityType{open.Id}, open); });
}

ActivityTheme ThemeAt(ActivityType type, int64_t at) {
    std::optional<ActivityTheme> theme;
    ForEachOpenWindow({}, at, [&](const ActivityThemeTime& open) {
        if (!theme && open.Id == int(type)) theme = open.Theme;
    });
    return theme.value_or(ActivityTheme::None);
}

void CheckReturnPlayer() {
    ReturnPhase = 0;
    if (TimeU::ServerTimeTicks <= 0 || DeviceU::IsNoInternet()) return;
    // The absence runs from the last day played, whichever way the clock was turned since; a day that a welcome back
    // paid on pays none again.
    const int64_t now = TimeU::Now();
    const std::optional<int64_t> lastVisit = PlayerData::LastVisitBefore(now);
    const int days = lastVisit ? TimeU::GetDateDays(now, *lastVisit) : 0;
    if (PlayerData::MaxUnlockLevelId() >= kFirstReturnLevel && !PlayerData::IsReturnPaid(now))
        ReturnPhase = int(std::ranges::count_if(kReturnPhaseDays, [&](int limit) { return days > limit; }));
    // A comeback keeps its absence saved until the welcome back pays it, which stamps the visit with the grant: a
    // game killed before the window showed finds the same absence at its next start.
    if (ReturnPhase == 0) return PlayerData::SetLastQuitTime(now);
    EventMgr::RuvEvent("Back_Player", "is_back_player");
    EventMgr::RuvEvent("Back_Player", "back_days", std::to_string(days));
}

void UpdateRemoteUnlockLv(std::optional<MaxLvJson> releases) {
    maxLvJson = std::move(releases);
    if (!maxLvJson) return;
    // Offline the date is the device's, which the player can set.
    if (DeviceU::IsNoInternet()) {
        if (!DebugMgr::IsDevMode()) return DebugEx::LogError("主动断网不解锁新关卡（防止恶意修改本地时间）");
        DebugEx::LogError("主动断网不解锁新关卡（防止恶意修改本地时间）测试环境运行");
    }
    std::optional<MaxLvData> open;
    nextMaxLvData.reset();
    for (const RemoteMaxLvCfg& release : maxLvJson->MaxLvArr) {
        const std::optional<DateTime> opens = DateTime::TryParse(release.T);
        if (!opens) continue;
        const MaxLvData limit{release.L, release.S, release.T};
        if (*opens <= TimeU::DateTimeNow()) {
            if (!open || release.L > open->MaxLevel) open = limit;
        } else if (!nextMaxLvData || release.L < nextMaxLvData->MaxLevel) {
            nextMaxLvData = limit;
        }
    }
    if (!open) return;
    PlayerData::SetMaxLvData(*open);
    curMaxLvData = open;
}

}
