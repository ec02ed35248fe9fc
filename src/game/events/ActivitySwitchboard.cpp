#include "game/events/ActivitySwitchboard.h"

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/events/switchboard/ActivityOpen_GM.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

namespace {

constexpr std::string_view kThemeKey = "kActivityTheme";
constexpr int kForcedHours = 48;

ActivityData& Data() { return PlayerData::GetActivityData(); }

bool IsKind(ActivityType type) { return int(type) >= kFirstActivityKind && int(type) <= kLastActivityKind; }

std::optional<ActivityType> ParseKind(std::string_view word) {
    if (const std::optional<int> number = Strings::ParseInt(word)) {
        if (IsKind(ActivityType{*number})) return ActivityType{*number};
        return std::nullopt;
    }
    const std::optional<ActivityType> named = ParseEnum<ActivityType>(word);
    return named && IsKind(*named) ? named : std::nullopt;
}

// A forced close holds an event shut from its next check on; one whose own rule keeps a running season to its end
// stays open until then, which the answer says, with the end and, for the battle pass, the console entry that ends
// the season at once.
std::string WhyStillOpen(ActivityType type) {
    if (Data().IsActivityClosed(type)) return Format("{0} did not close", type);
    // An event without an end time (the new player's tasks) runs until its own rule closes it.
    if (Data().GetActivityInfo(type).EndTime <= 0)
        return Format("{0} runs on until its own rule ends it, having no end time, and stays closed after it", type);
    const std::string end = DateTime::FromStamp(Data().GetActivityInfo(type).EndTime).ToString("yyyy-MM-dd HH:mm");
    std::string answer = Format("{0} runs on to the end of its season at {1} UTC and stays closed after it", type, end);
    if (type == ActivityType::BattlePass) answer += "; console 活动/BattlePass/重置数据 ends the season now";
    return answer;
}

// One command; an empty answer when it ran.
std::string RunOne(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    const std::string& verb = words[0];
    const bool knownVerb = verb == "open" || verb == "close" || verb == "normal" || verb == "fresh";
    if (!knownVerb) return Format("{0} is no switch: open, close, normal or fresh", verb);
    if (words.size() < 2) return Format("{0} needs an event", verb);
    const std::optional<ActivityType> type = ParseKind(words[1]);
    if (!type) return Format("{0} is no kind of event", words[1]);
    int theme = -1;
    if (verb == "open" && words.size() == 4 && words[2] == "theme") {
        const std::optional<ActivityTheme> named = ParseEnum<ActivityTheme>(words[3]);
        theme = named ? int(*named) : Strings::ParseInt(words[3]).value_or(-1);
        if (theme < 0 || theme >= int(ActivityTheme::Max)) return Format("{0} is no theme", words[3]);
    } else if (words.size() != 2) {
        return Format("usage: {0} KIND{1}", verb, verb == "open" ? " [theme N]" : "");
    }
    if (!DebugSetting::DisableActivityDic()) return "the switchboard acts in development builds only";
    if (!ActivityHookTable::IsBuilt(*type)) return Format("{0} is not built yet, so it stays closed", *type);
    if (verb == "open") return ActivitySwitchboard::Open(*type, theme) ? "" : Format("{0} did not open", *type);
    if (verb == "close") return ActivitySwitchboard::Close(*type) ? "" : WhyStillOpen(*type);
    if (verb == "normal") return ActivitySwitchboard::Release(*type) ? "" : Format("{0} was not released", *type);
    return ActivitySwitchboard::FreshStart(*type) ? "" : Format("{0} did not start afresh", *type);
}

}

int ActivitySwitchboard::SwitchOf(ActivityType type) {
    const auto* switches = DebugSetting::DisableActivityDic();
    if (!switches) return kNormal;
    const auto found = switches->find(type);
    return found == switches->end() ? kNormal : found->second;
}

bool ActivitySwitchboard::SetSwitch(ActivityType type, int value) {
    auto* switches = DebugSetting::DisableActivityDic();
    if (!switches || !IsKind(type) || (value < 0 && !ActivityHookTable::IsBuilt(type))) return false;
    (*switches)[type] = value;
    return true;
}

void ActivitySwitchboard::CheckNow(ActivityType type) {
    if (const ActivityHooks* hooks = ActivityHookTable::Of(type); hooks && hooks->check) return hooks->check();
    ActivityData& data = Data();
    if (ActivityMgr::CheckActivityOpen(type, data.IsActivityClosed(type))) return;
    data.SetActivityState(type, ActivityInfo::kClosed);
    data.SaveData();
}

void ActivitySwitchboard::NotifyEntry(ActivityType type) {
    // A board's gift chains have their buttons drawn with the board's.
    const EndlessChain::Generation* endless = EndlessChain::GenerationOf(type);
    const VerticalChain::Generation* vertical = VerticalChain::GenerationOf(type);
    if (endless && endless->chain == type) type = endless->board;
    if (vertical && vertical->chain == type) type = vertical->board;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(type));
}

namespace {

// Sets the switch and the look, then, before the event's own check, runs what the caller asks.
bool ForceThen(ActivityType type, int value, int theme, void (*beforeCheck)(ActivityType)) {
    if (!ActivitySwitchboard::SetSwitch(type, value)) return false;
    // A look that already holds keeps its scheduled window.
    const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(type);
    if (value < 0 && theme >= 0 && (!current || int(current->Theme) != theme))
        ActivitySwitchboard::ChangeActivityTheme(type, theme);
    if (beforeCheck) beforeCheck(type);
    ActivitySwitchboard::CheckNow(type);
    ActivityData& data = Data();
    if (value < 0 && theme >= 0 && !data.IsActivityClosed(type)) {
        data.SetActivityTheme(type, ActivityTheme{theme});
        data.SaveData();
    }
    return true;
}

}

bool ActivitySwitchboard::Force(ActivityType type, int value, int theme) {
    return ForceThen(type, value, theme, nullptr);
}

// An event's own check fetches its content only once the player nears its first level, so a forced event below that
// would wait for it for ever: the switchboard fetches it itself, and checks again once it is here.
namespace {

void FetchForced(ActivityType type) {
    if (GameMgr::IsActivityDownloaded(type)) return;
    const Ref<ResMgr> downloads = ResMgr::Instance();
    if (!downloads) return;
    downloads->DownloadActivityRemoteRes(type, Unowned([type](bool arrived) {
                                             if (!arrived || ActivitySwitchboard::SwitchOf(type) >= 0) return;
                                             ActivitySwitchboard::CheckNow(type);
                                             ActivitySwitchboard::NotifyEntry(type);
                                         }));
}

}

bool ActivitySwitchboard::Open(ActivityType type, int theme) {
    // A closed merge board starts a run of its own at once, as the console's panel starts it: left to its own check,
    // a player who never had a merge board would get the second board in its place, and then this one as well.
    const bool freshBoard = MergeU::IsMergeActivity(type) && Data().IsActivityClosed(type);
    // Its button waits for its content, as a closed event's does: fetched before its check asks for it without
    // telling anyone when it has come.
    if (freshBoard && DebugSetting::DisableActivityDic() && ActivityHookTable::IsBuilt(type)) FetchForced(type);
    if (!ForceThen(type, kForcedOpen, theme, freshBoard ? &ActivityOpen_GM::ResetMergeOnForceOpen : nullptr))
        return false;
    if (Data().IsActivityClosed(type)) FetchForced(type);
    NotifyEntry(type);
    return !Data().IsActivityClosed(type);
}

bool ActivitySwitchboard::Close(ActivityType type) {
    if (!Force(type, kForcedClosed)) return false;
    NotifyEntry(type);
    return Data().IsActivityClosed(type);
}

bool ActivitySwitchboard::Release(ActivityType type) {
    if (!SetSwitch(type, kNormal)) return false;
    CheckNow(type);
    NotifyEntry(type);
    return true;
}

bool ActivitySwitchboard::Wipe(ActivityType type) {
    if (!DebugSetting::DisableActivityDic() || !IsKind(type)) return false;
    ActivityData& data = Data();
    data.activityInfos[int(type)] = ActivityInfo{.Id = int(type), .EndTime = -1};
    // As if it never ran: what its runs paid is paid again.
    PlayerData::ForgetRunsPaid(type);
    if (const ActivityHooks* hooks = ActivityHookTable::Of(type); hooks && hooks->freshStart) hooks->freshStart();
    data.SaveData();
    return true;
}

bool ActivitySwitchboard::FreshStart(ActivityType type) {
    if (!Wipe(type)) return false;
    CheckNow(type);
    NotifyEntry(type);
    return true;
}

void ActivitySwitchboard::ChangeActivityTheme(ActivityType type, int theme) {
    const DateTime now = TimeU::DateTimeUtcNow();
    const std::string entry = Format("{0}^{1},{2},{3}", int(type), theme, now.ToString("yyyy-MM-dd HH:mm:ss"),
                                     now.AddDays(kThemeDays).ToString("yyyy-MM-dd HH:mm:ss"));
    const std::string saved = Prefs::GetString(std::string(kThemeKey), "");
    std::string themes;
    bool replaced = false;
    if (!saved.empty()) {
        for (const std::string& part : Strings::Split(saved, ';')) {
            const bool isType =
                !replaced && Strings::ParseInt(part.substr(0, part.find('^'))) == std::optional<int>(int(type));
            if (!themes.empty()) themes += ';';
            themes += isType ? entry : part;
            replaced = replaced || isType;
        }
    }
    if (!replaced) themes += (themes.empty() ? "" : ";") + entry;
    Prefs::SetString(std::string(kThemeKey), themes);
    GameMgr::CheckActivityTheme(themes);
}

int64_t ActivitySwitchboard::GetForceOpenEndTime() {
    return TimeU::GetTimestamp(TimeU::DateTimeUtcNow().AddHours(kForcedHours).Ticks());
}

std::string ActivitySwitchboard::Run(std::string_view commands) {
    for (const std::string& command : Strings::Split(commands, ';')) {
        if (std::string problem = RunOne(Strings::Words(command)); !problem.empty()) return problem;
    }
    return {};
}
