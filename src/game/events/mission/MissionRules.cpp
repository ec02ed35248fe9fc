// The two mission events in the live-event manager: when they open, which missions a run draws, the stage targets,
// what the rest of the game's progress does to them, and their rewards. Mission 1 and Mission 2 are one family; the
// table of their differences is `Family` below.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/story/HelpGameData.h"

#include <algorithm>
#include <utility>

namespace {

ActivityData& Events() { return PlayerData::GetActivityData(); }

int ParamsOf(int missionId) {
    const MissionVo* row = MissionCFG::getVo(missionId);
    return row ? Strings::ParseInt(row->Params).value_or(0) : 0;
}

std::vector<int> TargetsOf(const MissionVo& row) {
    std::vector<int> targets;
    for (const std::string& part : Strings::Split(row.StageTargetCount, '_'))
        if (const std::optional<int> target = Strings::ParseInt(part)) targets.push_back(*target);
    return targets;
}

// Asks for a mission event's content when the device lacks it and the player is at most five levels short of the
// event's opening level.
void FetchContent(ActivityType type) {
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    if (!GameMgr::IsActivityDownloaded(type, ActivityTheme::None) &&
        PlayerData::MaxUnlockLevelId() >= (row ? row->StartLevel : 0) - 5)
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(type, {}, 0);
}

// What tells one mission event from the other.
struct Family {
    ActivityType type;
    int firstId, lastId; // the ids of its mission kinds
    int missionCount;    // missions drawn
    std::string_view eventName, redPointKey, replaceError;
    OrderedMap<int, std::vector<int>>& targets;
    bool& targetsParsed;
    bool (*canAdd)(int missionId, const std::vector<int>& mutexList, bool needMutex);
    int (*initProgress)(int missionId);
    int (*countAddable)(bool needMutex);
    void (*fetchContent)();
};

const Family& One() {
    static const Family family{ActivityType::Mission1,
                               100,
                               199,
                               Mission1Data::kMissionCount,
                               "Task1",
                               ActivityMgr::kMission1RedPointKey,
                               "ReplaceMission1 无效任务id:",
                               ActivityMgr::_mission2StageTargetProgressList,
                               ActivityMgr::_isParseMission1TargetCount,
                               &ActivityMgr::CanAddToMission1,
                               &ActivityMgr::GetMission1InitProgress,
                               &ActivityMgr::GetCanAddMission1Count,
                               [] { ActivityMgr::CheckDownloadMission1Resource(int(ActivityType::Mission1)); }};
    return family;
}

const Family& Two() {
    static const Family family{ActivityType::Mission2,
                               200,
                               299,
                               Mission2Data::kMissionCount,
                               "Task2",
                               ActivityMgr::kMission2RedPointKey,
                               "ReplaceMission2 无效任务id:",
                               ActivityMgr::_mission2ToStageTargetProgressList,
                               ActivityMgr::_isParseMission2TargetCount,
                               &ActivityMgr::CanAddToMission2,
                               &ActivityMgr::GetMission2InitProgress,
                               &ActivityMgr::GetCanAddMission2Count,
                               [] { ActivityMgr::CheckDownloadMission2Resource(); }};
    return family;
}

bool IsOfFamily(const Family& family, int missionId) {
    return missionId >= family.firstId && missionId <= family.lastId;
}

// The ids of the family's rows, in table order.
std::vector<int> CandidateIds(const Family& family) {
    std::vector<int> ids;
    for (const MissionVo& row : MissionCFG::Rows())
        if (IsOfFamily(family, row.Id)) ids.push_back(row.Id);
    return ids;
}

int CountAddable(const Family& family, bool needMutex) {
    std::vector<int> groups;
    int count = 0;
    for (const int id : CandidateIds(family)) {
        if (!family.canAdd(id, groups, needMutex)) continue;
        ++count;
        groups.push_back(MissionCFG::at(id).MissionMutex);
    }
    return count;
}

// The first rules of every kind: its group when the draw is strict, and the event that feeds it.
bool PassesCommonRules(const MissionVo& row, const std::vector<int>& mutexList, bool needMutex) {
    if (needMutex && std::ranges::find(mutexList, row.MissionMutex) != mutexList.end()) return false;
    return row.ActivityId <= 0 || !Events().IsActivityClosed(ActivityType{row.ActivityId});
}

void AddTargets(const Family& family, int missionId) {
    if (family.targets.Find(missionId)) return;
    if (const MissionVo* row = MissionCFG::getVo(missionId)) family.targets[missionId] = TargetsOf(*row);
}

void ParseTargets(const Family& family, const std::vector<OneMissionData>& missions) {
    if (family.targetsParsed) return;
    family.targetsParsed = true;
    family.targets.clear();
    for (const OneMissionData& mission : missions) AddTargets(family, mission.MissionId);
}

int StageTarget(const Family& family, int stage, int missionId) {
    const std::vector<int>* targets = family.targets.Find(missionId);
    if (!targets || targets->empty()) return 0;
    return (*targets)[size_t(std::clamp(stage, 0, int(targets->size()) - 1))];
}

void SetRedPoint(const Family& family, bool isShow) {
    const int value = isShow ? 1 : 0;
    if (PrefsU::GetInt(family.redPointKey, 0) == value) return;
    PrefsU::SetInt(family.redPointKey, value);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(family.type));
}

template <class Data>
void Draw(const Family& family, Data& data) {
    if (data.IsInited) return;
    data.MissionList.clear();
    std::vector<int> candidates = CandidateIds(family);
    // A run's missions are drawn from its period and the player: the period met again draws what it drew before.
    const int64_t end = Events().GetActivityInfo(family.type).EndTime;
    const int64_t seed = (end * 31 + int(family.type)) ^ PlayerData::FirstLoginTime();
    SeededRandom generator =
        end >= 1 ? SeededRandom(int(seed ^ (seed >> 32))) : RandomU::MomentRandom(int(family.type));
    RandomU::Shuffle(candidates, generator);
    const bool needMutex = family.countAddable(true) > family.missionCount - 1;
    std::vector<int> groups;
    for (const int id : candidates) {
        if (int(data.MissionList.size()) >= family.missionCount) break;
        if (!family.canAdd(id, groups, needMutex)) continue;
        if (QVConst::kDebugMode < 1)
            Log::Info(Format("Extract Mission - needMutex:{0} missionId:{1}", needMutex ? "True" : "False", id));
        EventMgr::RuvEvent2(family.eventName, "Task_Extract", std::to_string(id));
        data.MissionList.push_back({.MissionId = id, .Progress = family.initProgress(id), .ClaimRewardFlag = 0});
        groups.push_back(MissionCFG::at(id).MissionMutex);
    }
    std::ranges::stable_sort(data.MissionList, [](const OneMissionData& a, const OneMissionData& b) {
        return MissionCFG::at(a.MissionId).MissionOrder < MissionCFG::at(b.MissionId).MissionOrder;
    });
}

// Counts one gain of a kind: the saved progress, and a tip for each stage target that the gain passes.
template <class Data>
void AddProgress(const Family& family, Data& data, int kind, int progress, void (*draw)()) {
    const ActivityInfo info = Events().GetActivityInfo(family.type);
    if (info.State != ActivityInfo::kOpen) return;
    if (info.EndTime < TimeU::Now() && !ActivityMgr::IsIgnoreMissionEndTime(kind)) return;
    if (!data.IsInited) draw();
    if (progress < 1) return;
    const int lastStage = family.missionCount - 1;
    for (OneMissionData& mission : data.MissionList) {
        if (mission.MissionId != kind) continue;
        const int old = mission.Progress;
        mission.Progress = SumOfCounts(old, progress);
        data.SaveData();
        const std::vector<int>* targets = family.targets.Find(kind);
        if (!targets) continue;
        const int count = int(targets->size());
        int first = 0;
        for (int i = 0; i < count; ++i)
            if (old >= (*targets)[size_t(i)]) first = i + 1;
        if (first > lastStage) continue;
        for (int stage = first; stage < count; ++stage) {
            const int target = (*targets)[size_t(stage)];
            const int start = stage == first ? old : (*targets)[size_t(std::min(stage - 1, lastStage))];
            if (mission.Progress < target) continue;
            EventMgr::RuvEvent2(family.eventName, "Task_Finished", Format("{0}_{1}", kind, stage + 1));
            ActivityMgr::AddAllNeedPopMissionTips(
                {.Stage = stage, .MissionId = kind, .StartProgress = start, .MaxProgress = target});
            SetRedPoint(family, true);
        }
    }
}

template <class Data>
void Replace(const Family& family, Data& data, int index, int newMissionId) {
    if (index < 0 || index >= int(data.MissionList.size())) return;
    if (!IsOfFamily(family, newMissionId) || !MissionCFG::getVo(newMissionId)) {
        DebugEx::LogError(std::string(family.replaceError) + std::to_string(newMissionId));
        return;
    }
    data.MissionList[size_t(index)] = {
        .MissionId = newMissionId, .Progress = family.initProgress(newMissionId), .ClaimRewardFlag = 0};
    AddTargets(family, newMissionId);
    data.SaveData();
}

// What tells one family's record from the other's in a run put aside.
void PutAside(const Mission1Data& data, EndedMissionRun& run) {
    run.ClaimFlag = data.StageRewardClaimFlag;
    run.IsClaimedBigReward = data.IsClaimedBigReward;
}

void PutAside(const Mission2Data& data, EndedMissionRun& run) {
    run.ClaimFlag = data.BoxRewardClaimFlag;
    run.TotalProgress = data.TotalProgress;
}

void TakeBack(Mission1Data& data, const EndedMissionRun& run) {
    data.StageRewardClaimFlag = run.ClaimFlag;
    data.IsClaimedBigReward = run.IsClaimedBigReward;
}

void TakeBack(Mission2Data& data, const EndedMissionRun& run) {
    data.BoxRewardClaimFlag = run.ClaimFlag;
    data.TotalProgress = run.TotalProgress;
}

// Puts the record of a run whose end has passed aside, before the reset clears it: unless the run kept already ends
// where the clock has not reached, which makes this one a run opened while the clock stood ahead. But one that a
// launch ended before its opening may be the run a clock set back left, the one kept being the run before it, which
// the clock stands in again: it waits beside it, by the end that launch gave it, for the clock's return past its
// opening.
template <class Data>
void PutAsideEndedRun(ActivityType type, Data& data, int64_t end) {
    if (!data.IsInited || data.MissionList.empty()) return;
    const bool keptRuns = data.EndedRun.EndTime > TimeU::Now();
    if (keptRuns && !PlayerData::GetSettledRuns().EndedBeforeItsOpening(int(type), end)) return;
    EndedMissionRun run{
        .EndTime = end, .MissionList = data.MissionList, .IsSortedByTextWidth = data.IsSortedByTextWidth};
    PutAside(data, run);
    // Its period and opening go with it: the launch's note of them gives way to the next run that a launch ends. Not
    // for one further ahead than any run lasts, which the clock reaches as the honest road does.
    if (const EndedAtLaunch* ended = PlayerData::GetSettledRuns().EndedBeforeItsOpening(int(type), end);
        ended && ended->end <= TimeU::Now() + kLongestEventRunMs) {
        run.PeriodEndTime = ended->end;
        run.OpenedAt = ended->opened;
    } else if (const std::vector<int64_t>* opened = PlayerData::GetOpeningsKept().opened.Find(int(type))) {
        // Run to its own end: its opening is the kind's latest before that end.
        for (const int64_t at : *opened)
            if (at < end) run.DrawnAt = std::max(run.DrawnAt, at);
    }
    if (keptRuns) {
        std::erase_if(data.EarlierEndedRuns, [&](const EndedMissionRun& kept) { return kept.EndTime == end; });
        data.EarlierEndedRuns.push_back(std::move(run));
        if (data.EarlierEndedRuns.size() > EndedMissionRun::kEarlierKept)
            data.EarlierEndedRuns.erase(data.EarlierEndedRuns.begin());
        return;
    }
    // The run kept may be the one the clock comes back inside, where this one was opened while the clock stood ahead.
    if (data.EndedRun.EndTime >= 1 && data.EndedRun.EndTime != end) {
        std::erase_if(data.EarlierEndedRuns, [&](const EndedMissionRun& kept) { return kept.EndTime == end; });
        data.EarlierEndedRuns.push_back(std::move(data.EndedRun));
        if (data.EarlierEndedRuns.size() > EndedMissionRun::kEarlierKept)
            data.EarlierEndedRuns.erase(data.EarlierEndedRuns.begin());
    }
    data.EndedRun = std::move(run);
}

// A run that opens with the end of the run put aside is that run again: it goes on with its missions, their progress
// and the claims they paid, and draws nothing. False when none such is kept.
template <class Data>
bool TakeBackEndedRun(const Family& family, Data& data, int64_t end) {
    if (end >= 1 && data.EndedRun.EndTime != end)
        if (const auto earlier = std::ranges::find(data.EarlierEndedRuns, end, &EndedMissionRun::EndTime);
            earlier != data.EarlierEndedRuns.end()) {
            // The run kept last waits in its place: the clock may come back inside it again.
            std::swap(data.EndedRun, *earlier);
            if (earlier->EndTime < 1 || earlier->MissionList.empty()) data.EarlierEndedRuns.erase(earlier);
        }
    EndedMissionRun& run = data.EndedRun;
    if (end < 1 || run.EndTime != end || run.MissionList.empty()) return false;
    // Opened at a moment the clock has not reached, inside the period: the clock stands short of that opening, set
    // back before a true one, or true after a launch ahead drew the run. The period draws a run of its own meanwhile,
    // and the run put aside waits: the launches after tell which of the two the player has (`LetGoRunsDrawnAhead`).
    if (run.DrawnAt > TimeU::Now() + TimeU::kMsPerHour) {
        DebugEx::LogErrorFormat("{0} put aside its run to {1}, opened at {2}, which the clock has not reached: it "
                                "draws afresh meanwhile",
                                int(family.type), TimeU::UtcStampText(end), TimeU::UtcStampText(run.DrawnAt));
        run.RedrawnBeforeItsOpening = true;
        data.SaveData();
        return false;
    }
    DebugEx::LogErrorFormat("{0} opens its run to {1} again: its missions go on where they were", int(family.type),
                            TimeU::UtcStampText(end));
    data.MissionList = run.MissionList;
    TakeBack(data, run);
    data.IsInited = true;
    data.IsUseLastEnterChance = false;
    data.IsSortedByTextWidth = run.IsSortedByTextWidth;
    data.SaveData();
    family.targetsParsed = false;
    ParseTargets(family, data.MissionList);
    return true;
}

// The end a launch gave the run of the period ending at `end`, which it ended as one met ahead of the clock and put
// aside by that end, where the clock has passed the run's opening since: that launch's clock was set back before a
// true opening, and the run is the one the clock stands in again. Where the clock has not passed that opening, the run
// was opened while the clock stood ahead, and the period opens afresh as on the honest road. Else -1.
int64_t EndedAt(const Family& family, int64_t end) {
    const EndedAtLaunch* ended = PlayerData::GetSettledRuns().endedAtLaunch.Find(int(family.type));
    return ended && end >= 1 && ended->end == end && ended->opened >= 1 &&
                   ended->opened <= TimeU::Now() + TimeU::kMsPerHour
               ? ended->given
               : -1;
}

// The end a launch gave a run put aside of the period ending at `end`, which it ended before the run's opening, where
// the clock has passed that opening since, as `EndedAt` finds it while the launch's note of it stands. Else -1.
template <class Data>
int64_t PutAsideBeforeItsOpening(const Data& data, int64_t end) {
    if (end < 1) return -1;
    const auto of = [&](const EndedMissionRun& run) {
        return run.PeriodEndTime == end && run.OpenedAt >= 1 && run.OpenedAt <= TimeU::Now() + TimeU::kMsPerHour;
    };
    if (of(data.EndedRun)) return data.EndedRun.EndTime;
    const auto earlier = std::ranges::find_if(data.EarlierEndedRuns, of);
    return earlier == data.EarlierEndedRuns.end() ? -1 : earlier->EndTime;
}

// The run put aside of the period ending at `end` by a launch whose clock stood inside that period before the run's
// opening, which drew another run of the period in its place, where the clock has passed that opening since: that
// launch's clock was the wrong one, and the run drawn in its place is none the player had. The run put aside goes on
// where it was, and its period's end is no longer one that launch settled. False when none such is kept.
template <class Data>
bool TakeBackRunRedrawnInItsPeriod(const Family& family, Data& data, int64_t end) {
    if (end < 1) return false;
    const auto redrawn = [&](const EndedMissionRun& run) {
        return run.RedrawnInItsPeriod && run.PeriodEndTime == end && run.OpenedAt >= 1 &&
               run.OpenedAt <= TimeU::Now() + TimeU::kMsPerHour;
    };
    int64_t given = -1;
    if (redrawn(data.EndedRun)) {
        given = data.EndedRun.EndTime;
    } else if (const auto earlier = std::ranges::find_if(data.EarlierEndedRuns, redrawn);
               earlier != data.EarlierEndedRuns.end()) {
        given = earlier->EndTime;
    }
    if (given < 1 || !TakeBackEndedRun(family, data, given)) return false;
    data.EndedRun.RedrawnInItsPeriod = false;
    data.SaveData();
    SettledRuns& settled = PlayerData::GetSettledRuns();
    const int kind = int(family.type);
    if (std::vector<int64_t>* noted = settled.ends.Find(kind))
        if (const auto at = std::ranges::find(*noted, end); at != noted->end()) noted->erase(at);
    if (const EndedAtLaunch* ended = settled.endedAtLaunch.Find(kind); ended && ended->end == end)
        settled.endedAtLaunch.erase(kind);
    settled.takenBack[kind] = end;
    PlayerData::SetSettledRuns(settled);
    return true;
}

// The runs put aside whose opening a launch's clock has stood short of since: by their own end, opened at `DrawnAt`,
// or by a launch that ended them before their opening (`OpenedAt`). The first such launch is noted; a later one, an
// hour on or more and still short of it, goes on from that clock: the run was drawn while the clock stood ahead, none
// the player had, and is let go, so that its period opens afresh from the events open when the clock reaches it, as
// on the honest road. A clock that comes back past the opening first was the one set back: the run stands, and is
// taken back in its period.
template <class Data>
void LetGoRunsDrawnAhead(const Family& family, Data& data) {
    const int64_t now = TimeU::Now();
    bool changed = false;
    const auto drawnAhead = [&](EndedMissionRun& run) {
        const int64_t opened = run.DrawnAt >= 1 ? run.DrawnAt : run.OpenedAt;
        if (run.EndTime < 1 || opened < 1) return false;
        // A launch set back days before the moment the save had reached (a stretch of such launches stands) is short
        // of the runs the save opened before that moment: they are the save's own, and it notes nothing of them, so
        // that a second launch set back, nearer them but still short, lets none go; it is the first to note them.
        const OpeningsKept& openings = PlayerData::GetOpeningsKept();
        const bool savesOwn = openings.behindFrom >= 1 && opened < openings.behindUntil;
        if (opened <= now + TimeU::kMsPerHour || savesOwn) {
            changed |= std::exchange(run.ShortOfItAt, 0) != 0;
            return false;
        }
        // A launch further back than the one noted moves the note back with it: the launches that go on from there
        // are the ones that tell, not a clock that stood nearer the opening once.
        if (run.ShortOfItAt < 1 || now < run.ShortOfItAt) {
            run.ShortOfItAt = now;
            changed = true;
            return false;
        }
        if (now < run.ShortOfItAt + TimeU::kMsPerHour) return false;
        DebugEx::LogErrorFormat("{0} lets go its run to {1}, opened at {2} while the clock stood ahead",
                                int(family.type), TimeU::UtcStampText(run.EndTime), TimeU::UtcStampText(opened));
        changed = true;
        return true;
    };
    if (drawnAhead(data.EndedRun)) data.EndedRun = {};
    std::erase_if(data.EarlierEndedRuns, drawnAhead);
    if (changed) data.SaveData();
}

// The run put aside by its own end of the period ending at `end`, in whose place a launch short of its opening drew
// another, where the clock has come back past that opening: that launch's clock was set back before a true opening,
// and the run drawn in its place is none the player had. The run put aside goes on where it was. False when none such
// is kept.
template <class Data>
bool TakeBackRunRedrawnBeforeItsOpening(const Family& family, Data& data, int64_t end) {
    const auto redrawn = [&](const EndedMissionRun& run) {
        return run.RedrawnBeforeItsOpening && run.EndTime == end && run.DrawnAt <= TimeU::Now() + TimeU::kMsPerHour;
    };
    if (end < 1 || (!redrawn(data.EndedRun) && std::ranges::none_of(data.EarlierEndedRuns, redrawn))) return false;
    if (!TakeBackEndedRun(family, data, end)) return false;
    data.EndedRun.RedrawnBeforeItsOpening = false;
    data.SaveData();
    return true;
}

// The open, finish and close check of either event. `finished`: the run's top reward is claimed.
template <class Data>
void Check(const Family& family, Data& data, bool finished, void (*draw)(), void (*reset)()) {
    const ActivityListVo* row = ActivityListCFG::getVo(int(family.type));
    const int startLevel = row ? row->StartLevel : 0;
    const int level = PlayerData::MaxUnlockLevelId();
    if (!GameMgr::IsActivityDownloaded(family.type, ActivityTheme::None)) return family.fetchContent();
    if (level < startLevel) return;
    LetGoRunsDrawnAhead(family, data);
    ActivityData& events = Events();
    const ActivityInfo info = events.GetActivityInfo(family.type);
    bool expiryTest = info.State == 2 || info.State == 3;
    if (info.State == ActivityInfo::kClosed) {
        // Closed with its missions still drawn: its period, met again, ran out again, and the run was let go for the
        // clock without its reset. Where it is the run put aside, taken back, what it holds now is put aside in its
        // place; then it is reset, so that the next run draws its own, or takes back its own. But not where a launch
        // drew another run of that period in the place of the one put aside: its draw, seeded by the period, holds
        // the same missions, and is that run, none the player had; the one put aside waits for the clock's return.
        if (data.IsInited) {
            const bool redrawn = data.EndedRun.RedrawnInItsPeriod || data.EndedRun.RedrawnBeforeItsOpening;
            if (!redrawn && std::ranges::equal(data.MissionList, data.EndedRun.MissionList, {},
                                               &OneMissionData::MissionId, &OneMissionData::MissionId)) {
                const int64_t kept = data.EndedRun.EndTime;
                data.EndedRun = {};
                PutAsideEndedRun(family.type, data, kept);
            }
            reset();
        }
        int64_t end = -1;
        bool completed = false;
        const bool canOpen = ActivityMgr::IsActivityCanOpen(family.type, true, end, completed, 0);
        const bool tooFew =
            family.countAddable(true) <= family.missionCount - 1 && family.countAddable(false) < family.missionCount;
        if (!canOpen || tooFew) {
            if (info.OpenTimes == 0) {
                events.SetActivityOpenTimes(family.type, 1);
                if (canOpen) events.SetActivityState(family.type, 3);
                events.SaveData();
            }
            return;
        }
        EventMgr::RuvEvent2(family.eventName, "Open");
        if (!ActivityMgr::CheckActivityOpen(family.type, true, end)) return;
        PrefsU::SetInt(family.redPointKey, 1);
        if (!data.IsInited && !TakeBackEndedRun(family, data, end) &&
            !TakeBackEndedRun(family, data, EndedAt(family, end)) &&
            !TakeBackEndedRun(family, data, PutAsideBeforeItsOpening(data, end))) {
            draw();
            // The run a launch just put aside, ended before its opening where the clock stands inside its period.
            if (data.EndedRun.PeriodEndTime == end && data.EndedRun.OpenedAt > TimeU::Now() + TimeU::kMsPerHour) {
                data.EndedRun.RedrawnInItsPeriod = true;
                data.SaveData();
            }
        }
        return;
    }
    if (info.State == ActivityInfo::kOpen) {
        if (info.EndTime >= TimeU::Now() && !TakeBackRunRedrawnBeforeItsOpening(family, data, info.EndTime))
            TakeBackRunRedrawnInItsPeriod(family, data, info.EndTime);
        // A run past its end waits for the window's last look only while that look has something to grant, which
        // the stage targets tell: unread, every mission would count as complete.
        ParseTargets(family, data.MissionList);
        const bool nothingLeft = info.EndTime > 0 && info.EndTime < TimeU::Now() && !data.HasLastLookRewards();
        if (!data.IsUseLastEnterChance && !nothingLeft) {
            if (finished) {
                events.SetActivityState(family.type, 2);
                events.SaveData();
            }
            ParseTargets(family, data.MissionList);
            return;
        }
        expiryTest = true;
    }
    if (!expiryTest || info.EndTime >= TimeU::Now()) return;
    PutAsideEndedRun(family.type, data, info.EndTime);
    reset();
    // The ended run is over once its last look has been had; the run of the period running now opens at once.
    Check(family, data, false, draw, reset);
}

void CloseRun(ActivityType type) {
    Events().SetActivityState(type, ActivityInfo::kClosed);
    Events().SetActivityEndTime(type, -1);
    Events().SaveData();
}

void FreshStartMission1() {
    PlayerData::GetMission1Data().EndedRun = {};
    PlayerData::GetMission1Data().EarlierEndedRuns.clear();
    ActivityMgr::ResetMission1Data();
    PrefsU::SetInt(ActivityMgr::kMission1RedPointKey, 0);
}

void FreshStartMission2() {
    PlayerData::GetMission2Data().EndedRun = {};
    PlayerData::GetMission2Data().EarlierEndedRuns.clear();
    ActivityMgr::ResetMission2Data();
    PrefsU::SetInt(ActivityMgr::kMission2RedPointKey, 0);
}

ACTIVITY_HOOKS({.type = ActivityType::Mission1,
                .check = &ActivityMgr::CheckMission1,
                .freshStart = &FreshStartMission1,
                .takesBackRunSetBack = true});
ACTIVITY_HOOKS({.type = ActivityType::Mission2,
                .check = &ActivityMgr::CheckMission2,
                .freshStart = &FreshStartMission2,
                .takesBackRunSetBack = true});
// Each mission's window has an entry of its own in the home queue.
ACTIVITY_NO_POPUP(ActivityType::Mission1);
ACTIVITY_NO_POPUP(ActivityType::Mission2);

}

// ---- Checks, draws and resets ----

void ActivityMgr::CheckMission1() {
    Mission1Data& data = PlayerData::GetMission1Data();
    Check(One(), data, data.IsClaimedBigReward, &InitMission1Data, &ResetMission1Data);
}

void ActivityMgr::CheckMission2() {
    Mission2Data& data = PlayerData::GetMission2Data();
    Check(Two(), data, data.IsClaimedAllBoxRewards(), &InitMission2Data, &ResetMission2Data);
}

bool ActivityMgr::CheckDownloadMission1Resource(int) {
    FetchContent(ActivityType::Mission1);
    return true;
}

bool ActivityMgr::CheckDownloadMission2Resource() {
    FetchContent(ActivityType::Mission2);
    return true;
}

void ActivityMgr::InitMission1Data() {
    Mission1Data& data = PlayerData::GetMission1Data();
    if (data.IsInited) return;
    Draw(One(), data);
    const int drawn = int(data.MissionList.size());
    if (drawn < Mission1Data::kMissionCount)
        FirebaseMgr::LogException("Mission1Type.InitMission1Data 任务1随机数量<4" + std::to_string(drawn));
    data.IsInited = true;
    data.StageRewardClaimFlag = 0;
    data.IsClaimedBigReward = data.IsUseLastEnterChance = data.IsSortedByTextWidth = false;
    data.SaveData();
    ParseMission1TargetCount();
    for (const OneMissionData& mission : data.MissionList) EnsureMission1TargetCount(mission.MissionId);
}

void ActivityMgr::InitMission2Data() {
    Mission2Data& data = PlayerData::GetMission2Data();
    if (data.IsInited) return;
    Draw(Two(), data);
    data.IsInited = true;
    data.BoxRewardClaimFlag = data.TotalProgress = 0;
    data.IsUseLastEnterChance = data.IsSortedByTextWidth = false;
    data.SaveData();
    ParseMission2TargetCount();
    for (const OneMissionData& mission : data.MissionList) EnsureMission2TargetCount(mission.MissionId);
}

bool ActivityMgr::IsInitMission1Data() { return PlayerData::GetMission1Data().IsInited; }
bool ActivityMgr::IsInitMission2Data() { return PlayerData::GetMission2Data().IsInited; }

void ActivityMgr::ResetMission1Data() {
    _isParseMission1TargetCount = false;
    Mission1Data& data = PlayerData::GetMission1Data();
    data.MissionList.clear();
    data.StageRewardClaimFlag = 0;
    data.IsClaimedBigReward = data.IsInited = data.IsUseLastEnterChance = data.IsSortedByTextWidth = false;
    data.SaveData();
    CloseRun(ActivityType::Mission1);
}

void ActivityMgr::ResetMission2Data() {
    _isParseMission2TargetCount = false;
    Mission2Data& data = PlayerData::GetMission2Data();
    data.MissionList.clear();
    data.BoxRewardClaimFlag = data.TotalProgress = 0;
    data.IsInited = data.IsUseLastEnterChance = data.IsSortedByTextWidth = false;
    data.SaveData();
    CloseRun(ActivityType::Mission2);
}

void ActivityMgr::ReplaceMission1(int index, int newMissionId) {
    Replace(One(), PlayerData::GetMission1Data(), index, newMissionId);
}

void ActivityMgr::ReplaceMission2(int index, int newMissionId) {
    Replace(Two(), PlayerData::GetMission2Data(), index, newMissionId);
}

// ---- Which missions may be drawn ----

int ActivityMgr::GetCanAddMission1Count(bool needMutex) { return CountAddable(One(), needMutex); }
int ActivityMgr::GetCanAddMission2Count(bool needMutex) { return CountAddable(Two(), needMutex); }

bool ActivityMgr::CanAddToMission1(int missionId, const std::vector<int>& mutexList, bool needMutex) {
    const MissionVo* row = MissionCFG::getVo(missionId);
    if (!row || !PassesCommonRules(*row, mutexList, needMutex)) return false;
    switch (Mission1Type{missionId}) {
    case Mission1Type::LevelCup: return CanAddLevelCupMission();
    case Mission1Type::MysteriousPalace: return CanAddMysteriousPalaceMission();
    case Mission1Type::CumulativeWins: return CanAddCumulativeWinsMission();
    case Mission1Type::CollectRed: return CanAddCollectRedMission();
    case Mission1Type::Coins:
    case Mission1Type::FirstTryPass:
    case Mission1Type::CreateColorBalls: return true;
    case Mission1Type::PassSuperHardLevels: return CanAddLevelPassHardestMission();
    case Mission1Type::CollectCards: return CanAddCardMission();
    case Mission1Type::Decoration: return CanAddHelpGameMission();
    case Mission1Type::Merge1:
    case Mission1Type::Merge2:
    case Mission1Type::Merge3:
    case Mission1Type::Merge4:
    case Mission1Type::Merge5:
    case Mission1Type::Merge6: return CanAddMergeMission(ActivityType::Mission1, row->ActivityId);
    }
    return false;
}

bool ActivityMgr::CanAddToMission2(int missionId, const std::vector<int>& mutexList, bool needMutex) {
    const MissionVo* row = MissionCFG::getVo(missionId);
    if (!row || !PassesCommonRules(*row, mutexList, needMutex)) return false;
    switch (Mission2Type{missionId}) {
    case Mission2Type::LevelHamburgerCup: return CanAddLevelCup2Mission();
    case Mission2Type::BalloonDog: return CanAddBalloonDogMission();
    case Mission2Type::BalloonRace: return CanAddBalloonRaceMission();
    case Mission2Type::CollectPlane: return CanAddCollectPlaneMission();
    case Mission2Type::Coins:
    case Mission2Type::FirstTryPass:
    case Mission2Type::CreateColorBalls: return true;
    case Mission2Type::PassHardLevels: return CanAddLevelPassHardMission();
    case Mission2Type::CollectCards: return CanAddCardMission();
    case Mission2Type::Decoration: return CanAddHelpGameMission();
    case Mission2Type::Merge1:
    case Mission2Type::Merge2:
    case Mission2Type::Merge3:
    case Mission2Type::Merge4:
    case Mission2Type::Merge5:
    case Mission2Type::Merge6: return CanAddMergeMission(ActivityType::Mission2, row->ActivityId);
    }
    return false;
}

bool ActivityMgr::CanAddLevelCupMission() {
    return !DeviceU::IsNoInternet() && PrefsU::GetInt("IsJoinedLevelCup", 0) > 0;
}

bool ActivityMgr::CanAddMysteriousPalaceMission() { return Events().MPStage == 0 && GetItemUnlockFlag() == 0; }

bool ActivityMgr::CanAddCumulativeWinsMission() { return !DeviceU::IsNoInternet(); }

bool ActivityMgr::CanAddCollectRedMission() {
    return Events().CollectActivityLv < ParamsOf(int(Mission1Type::CollectRed)) - 1;
}

bool ActivityMgr::CanAddLevelPassHardestMission() {
    return GameMgr::maxLevelId() - PlayerData::MaxUnlockLevelId() >= ParamsOf(int(Mission1Type::PassSuperHardLevels));
}

bool ActivityMgr::CanAddCardMission() {
    CardMgr& cards = *CardMgr::Instance();
    return cards.CanShowCardMain() && !cards.IsSeasonEnd();
}

bool ActivityMgr::CanAddHelpGameMission() {
    return ParamsOf(int(Mission1Type::Decoration)) <
           GameMgr::helpGame_MaxCanPlaySceneId() - PlayerData::GetHelpGameData().mCurrentHelpSceneId;
}

bool ActivityMgr::CanAddMergeMission(ActivityType missionType, int mergeActivityId) {
    const int64_t mergeEnd = Events().GetActivityInfo(ActivityType{mergeActivityId}).EndTime;
    const int64_t missionEnd = Events().GetActivityInfo(missionType).EndTime;
    return mergeEnd >= 1 && missionEnd > 0 && mergeEnd >= missionEnd;
}

bool ActivityMgr::CanAddLevelCup2Mission() {
    return !DeviceU::IsNoInternet() && PrefsU::GetInt("IsJoinedHamburgerCup", 0) > 0;
}

bool ActivityMgr::CanAddBalloonDogMission() {
    return Events().BalloonDogStageIdx < ParamsOf(int(Mission2Type::BalloonDog));
}

bool ActivityMgr::CanAddBalloonRaceMission() { return !DeviceU::IsNoInternet(); }

bool ActivityMgr::CanAddCollectPlaneMission() {
    return Events().CollectActivityLv < ParamsOf(int(Mission2Type::CollectPlane)) - 1;
}

bool ActivityMgr::CanAddLevelPassHardMission() {
    return GameMgr::maxLevelId() - PlayerData::MaxUnlockLevelId() >= ParamsOf(int(Mission2Type::PassHardLevels));
}

int ActivityMgr::GetMission1InitProgress(int missionId) {
    return missionId == int(Mission1Type::CollectRed) ? Events().CollectActivityLv : 0;
}

int ActivityMgr::GetMission2InitProgress(int missionId) {
    if (missionId == int(Mission2Type::CollectPlane)) return Events().CollectActivityLv;
    if (missionId == int(Mission2Type::BalloonDog)) return std::max(0, Events().BalloonDogStageIdx - 1);
    return 0;
}

// ---- Stage targets ----

void ActivityMgr::ParseMission1TargetCount() { ParseTargets(One(), PlayerData::GetMission1Data().MissionList); }
void ActivityMgr::ParseMission2TargetCount() { ParseTargets(Two(), PlayerData::GetMission2Data().MissionList); }
void ActivityMgr::EnsureMission1TargetCount(int missionId) { AddTargets(One(), missionId); }
void ActivityMgr::EnsureMission2TargetCount(int missionId) { AddTargets(Two(), missionId); }

int ActivityMgr::GetMission1StageCount(int stage, int missionId) { return StageTarget(One(), stage, missionId); }
int ActivityMgr::GetMission2StageTargetCount(int stage, int missionId) { return StageTarget(Two(), stage, missionId); }

int ActivityMgr::GetMission1CurStageCount(int missionId) {
    return GetMission1StageCount(PlayerData::GetMission1Data().GetCurStage(), missionId);
}

int ActivityMgr::GetMission2CurStageTargetCount(int missionId) {
    return GetMission2StageTargetCount(PlayerData::GetMission2Data().GetCurStage(), missionId);
}

bool ActivityMgr::IsIgnoreMissionEndTime(int missionId) {
    const MissionVo* row = MissionCFG::getVo(missionId);
    return row && row->IgnoreEndTime > 0;
}

// ---- Progress ----

void ActivityMgr::AddMission1Progress(Mission1Type type, int progress) {
    AddProgress(One(), PlayerData::GetMission1Data(), int(type), progress, &InitMission1Data);
}

void ActivityMgr::AddMission2Progress(Mission2Type type, int progress) {
    AddProgress(Two(), PlayerData::GetMission2Data(), int(type), progress, &InitMission2Data);
}

void ActivityMgr::SetMission1RedPoint(bool isShow) { SetRedPoint(One(), isShow); }
void ActivityMgr::SetMission2RedPoint(bool isShow) { SetRedPoint(Two(), isShow); }

// A race round counts once, when its reward first becomes claimable.
void ActivityMgr::CheckAddCumulativeMissionProgress() {
    ActivityData& data = Events();
    if (data.CWIsShowCanClaimReward || !HasCWReward()) return;
    const int index = GetCWPlayerIndex();
    if (index == -1) return;
    if (!GetCumulativeWinsVo(data.CWRound, GetCWRank(index, false))) return;
    data.CWIsShowCanClaimReward = true;
    data.SaveData();
    AddMission1Progress(Mission1Type::CumulativeWins, 1);
}

void ActivityMgr::CheckAddBalloonRaceMissionProgress() {
    ActivityData& data = Events();
    if (data.BRIsShowCanClaimReward || !HasBRReward()) return;
    const int index = GetBRPlayerIndex();
    if (index == -1) return;
    if (!GetBalloonRaceVo(data.BRRound, GetBRRank(index, false))) return;
    data.BRIsShowCanClaimReward = true;
    data.SaveData();
    AddMission2Progress(Mission2Type::BalloonRace, 1);
}

// ---- Rewards ----

namespace {

const MissionRewardBoxVo* BoxRow(int id) { return MissionRewardBoxCFG::getVo(id); }

RewardConfigSet BoxReward(int id) {
    const MissionRewardBoxVo* row = BoxRow(id);
    return row ? RewardConfigSet::ParseStr(row->Reward) : RewardConfigSet{};
}

std::string BoxDesc(int id) {
    const MissionRewardBoxVo* row = BoxRow(id);
    return row ? LanguageMgr::GetText(row->Desc) : std::string();
}

int StageBoxId(int stage) { return 100 + std::clamp(stage + 1, 1, 4); }
int ProgressBoxId(int index) { return 200 + std::clamp(index + 1, 1, 3); }

}

RewardConfigSet ActivityMgr::GetMission1RewardConfigSet(int stage) { return BoxReward(StageBoxId(stage)); }
std::string ActivityMgr::GetMission1StageRewardBoxDesc(int stage) { return BoxDesc(StageBoxId(stage)); }
RewardConfigSet ActivityMgr::GetMission1BigRewardConfigSet() { return BoxReward(105); }
std::string ActivityMgr::GetMission1BigRewardBoxDesc() { return BoxDesc(105); }
RewardConfigSet ActivityMgr::GetMission2RewardConfigSet(int rewardBoxIndex) {
    return BoxReward(ProgressBoxId(rewardBoxIndex));
}

int ActivityMgr::GetMission2BoxRewardNeedProgress(int boxIndex) {
    const MissionRewardBoxVo* row = BoxRow(201 + boxIndex);
    return row ? row->TargetProgress : 0;
}

std::string ActivityMgr::GetMission2RewardBoxDesc(int rewardBoxIndex) {
    const MissionRewardBoxVo* row = BoxRow(ProgressBoxId(rewardBoxIndex));
    if (!row) return {};
    const int missing =
        std::max(0, GetMission2BoxRewardNeedProgress(rewardBoxIndex) - PlayerData::GetMission2Data().TotalProgress);
    return LanguageMgr::GetCountText(row->Desc, missing);
}

int ActivityMgr::GetMission2RewardCount(int stage, int missionId) {
    const std::vector<OneMissionData>& list = PlayerData::GetMission2Data().MissionList;
    if (list.empty()) return 0;
    const auto found = std::ranges::find(list, missionId, &OneMissionData::MissionId);
    const int orderId = found == list.end() ? 1 : 1 + int(found - list.begin());
    const Mission2TaskRewardVo* row = Mission2TaskRewardCFG::getVo(orderId);
    if (!row) return 0;
    switch (stage) {
    case 0: return row->Stage1;
    case 1: return row->Stage2;
    case 2: return row->Stage3;
    case 3: return row->Stage4;
    case 4: return row->Stage5;
    default: return 0;
    }
}
