// The level pass in the live-event manager. It fills the wait for the next release of levels: it opens once the player
// has unlocked levels beyond those of the last pass and ends when the next release opens. Its levels are drawn from the
// released levels 1001 and up, in pools by their last digit, shuffled alike for every player of one pass.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>

namespace {

constexpr ActivityType kPass = ActivityType::LevelPass2;
constexpr int kRankGroup1 = 1, kRankGroup2 = 2, kCollect = 3, kOldPassRow = 4;
constexpr int kFirstUpgradeRank = 6, kSecondUpgradeRank = 12;
constexpr int kFirstPassLevelId = 1001;
constexpr int kPoolCount = 10;
// Without a next release known, a pass lasts two weeks from the current one's opening.
constexpr int64_t kFallbackDurationMs = 14LL * 86'400'000;

// A pool in the order of one of its rounds. The first round this run asks for plays in the pass's start order; each
// round after it is that order shuffled again once, when it is first asked for.
struct PoolRound {
    int first = 0;
    int round = 0;
    std::vector<int> levels;
};

struct PassRun {
    bool isFirstCheck = true;
    bool isFirstStateWrite = true;
    bool arePoolsBuilt = false;
    OrderedMap<int, std::vector<int>> pools; // in the pass's start order
    OrderedMap<int, PoolRound> rounds;       // the round last asked for in this run, by pool
    bool isQuillpeakCached = false;
    std::vector<const QuillpeakVo*> quillpeak;
};

PassRun& Run() {
    static PassRun run;
    return run;
}

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info() { return Events().GetActivityInfo(kPass); }
int HighestUnlocked() { return PlayerData::MaxUnlockLevelId(); }

int PoolSeed() { return int(Info().EndTime / 1'000'000'000); }

bool IsElementLevel(int level) {
    return std::ranges::any_of(ElementalGuidanceCFG::Rows(),
                               [level](const ElementalGuidanceVo& row) { return row.LV == level; });
}

// The release's opening as UTC; none for an empty or unreadable date.
std::optional<int64_t> OpeningOf(const MaxLvData& release, const char* emptyLog) {
    if (release.OpenTime.empty()) {
        DebugEx::LogError(emptyLog);
        return std::nullopt;
    }
    const std::optional<DateTime> opening = DateTime::TryParse(release.OpenTime);
    if (!opening) return std::nullopt;
    return opening->Stamp();
}

// The pass ends when the next release opens, or two weeks after the current one did.
std::optional<int64_t> PassEnd() {
    if (GameMgr::nextMaxLvData)
        return OpeningOf(*GameMgr::nextMaxLvData, "CheckLevelPassActivity2: nextMaxLvData.OpenTime is null or empty");
    if (GameMgr::curMaxLvData) {
        const std::optional<int64_t> opening =
            OpeningOf(*GameMgr::curMaxLvData, "CheckLevelPassActivity2: curMaxLvData.OpenTime is null or empty");
        if (opening) return *opening + kFallbackDurationMs;
    }
    return std::nullopt;
}

void ClearSeason(LevelPassData& pass) {
    pass.LastKeyCount = -1;
    pass.RankId.clear();
    pass.GroupId = -1;
    pass.LevelCount = 0;
    pass.KeyCount = 0;
}

void ClosePass() {
    LevelPassData& pass = PlayerData::GetLevelPassData();
    const std::vector<std::string> parts = Strings::Split(pass.RankId, '/');
    const LevelPassRankData* own = FirebaseDbMgr::GetMyLevelPassRankData();
    EventMgr::RuvEvent2("Quillpeak", "Finish",
                        Format("{0}_{1}_{2}_{3}_{4}", HighestUnlocked(), pass.RankId,
                               parts.size() >= 4 ? parts[1] : std::string("0"), own ? own->rankIndex : -1,
                               pass.KeyCount));
    ActivityMgr::SetLevelPassState(0);
    Events().SetActivityEndTime(kPass, -1);
    FirebaseDbMgr::LevelPassEnd();
    FirebaseDbMgr::CleanLevelPassRankData();
    pass.TotalKeyCount += pass.KeyCount;
    ClearSeason(pass);
    pass.LastLevelId = HighestUnlocked();
    pass.SaveData();
    Events().SaveData();
}

void OpenPass() {
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassLastKeyCount(0, true);
    ActivityMgr::SetLevelPassState(1);
    // A release that opened more than two weeks ago with no next one known would end the pass before it starts, at
    // every check, and leave a player who has played every level without one: the event list's end stands then.
    if (const std::optional<int64_t> end = PassEnd(); end && *end > TimeU::Now()) {
        Events().SetActivityEndTime(kPass, *end);
        pass.LevelCount = 0;
        pass.KeyCount = 0;
        pass.SaveData();
    }
    if (Info().EndTime <= TimeU::Now()) {
        ActivityMgr::SetLevelPassState(0);
        Events().SetActivityEndTime(kPass, -1);
        ClearSeason(pass);
        pass.SaveData();
    }
    Events().SaveData();
    ActivityMgr::InitLevelPassData2(false);
}

}

int ActivityMgr::GetLevelPassState() { return Info().State; }

void ActivityMgr::SetLevelPassState(int state) {
    PassRun& run = Run();
    const bool isWritten = run.isFirstStateWrite || (state >= 0 && state <= 5 && state != Info().State);
    if (isWritten) {
        run.isFirstStateWrite = false;
        Events().SetActivityState(kPass, state);
        Events().SaveData();
    }
    GameMgr::IsInLevelPass = state > 1;
    GameMgr::IsEnterLevelPass = state > 2;
}

int ActivityMgr::LevelPassEnterScene() {
    const int state = GetLevelPassState() + 1;
    SetLevelPassState(state);
    return state;
}

void ActivityMgr::CheckLevelPassState() {
    const int state = GetLevelPassState();
    if (state < 3) return;
    const int staged = 3 + GetLevelPassLv(-1);
    if (staged != state) SetLevelPassState(staged);
}

void ActivityMgr::CheckLevelPassActivity2(bool isFinished) {
    InitLevelPassRewards();
    PassRun& run = Run();
    const ActivityInfo info = Info();
    SetLevelPassState(info.State);
    if (info.State != 0 && info.EndTime < TimeU::Now()) {
        if (isFinished) ClosePass();
        run.isFirstCheck = false;
        return;
    }
    if (!GameMgr::IsActivityDownloaded(kPass) && GameMgr::curMaxLvData &&
        HighestUnlocked() >= GameMgr::curMaxLvData->MaxLevel - 5)
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(kPass, {}, -1);
    LevelPassData& pass = PlayerData::GetLevelPassData();
    if (info.State != 0) {
        if (run.isFirstCheck) {
            InitLevelPassData2(false);
            if (pass.LastKeyCount < 0) pass.SetLevelPassLastKeyCount(pass.KeyCount, true);
        }
    } else {
        if (pass.LastLevelId >= HighestUnlocked() || isFinished || DeviceU::IsNoInternet()) return;
        int64_t end = -1;
        if (const ActivityListVo* row = ActivityListCFG::getVo(kPass); row && CheckActivityOpen(*row, true, end)) {
            OpenPass();
        } else {
            SetLevelPassState(0);
        }
    }
    run.isFirstCheck = false;
}

void ActivityMgr::InitLevelPassRewards() {
    if (!levelPassRankRewards1.empty() && !levelPassRankRewards2.empty() && !levelPassCollectRewards.empty()) return;
    levelPassRankRewards1.clear();
    levelPassRankRewards2.clear();
    levelPassCollectRewards.clear();
    for (const LevelPassRewardVo& row : LevelPassRewardCFG::Rows()) {
        if (row.Type == kRankGroup1) levelPassRankRewards1.push_back(&row);
        if (row.Type == kRankGroup2) levelPassRankRewards2.push_back(&row);
        if (row.Type == kOldPassRow) OldLevelPassReward = &row;
        if (row.Type != kCollect) continue;
        levelPassCollectRewards.push_back(&row);
        if (row.Rank == kFirstUpgradeRank) LevelPassUpgradeKeyNum1 = row.CollectNum;
        if (row.Rank == kSecondUpgradeRank) LevelPassUpgradeKeyNum2 = row.CollectNum;
    }
    for (auto* list : {&levelPassRankRewards1, &levelPassRankRewards2, &levelPassCollectRewards})
        std::ranges::stable_sort(*list, {}, &LevelPassRewardVo::Rank);
}

const std::vector<const LevelPassRewardVo*>& ActivityMgr::LevelPassRankRewards() {
    return PlayerData::GetLevelPassData().GroupId < 1 ? levelPassRankRewards1 : levelPassRankRewards2;
}

const std::vector<const LevelPassRewardVo*>& ActivityMgr::LevelPassCollectRewards() { return levelPassCollectRewards; }

int ActivityMgr::GetLevelPassLv(int count) {
    if (LevelPassUpgradeKeyNum1 < 1 || LevelPassUpgradeKeyNum2 < 1) InitLevelPassRewards();
    if (count < 0) count = PlayerData::GetLevelPassData().KeyCount;
    if (count >= LevelPassUpgradeKeyNum2) return 2;
    if (count >= LevelPassUpgradeKeyNum1) return 1;
    return 0;
}

int ActivityMgr::GetLevelPassCollectLv(int count) {
    if (count < 0) count = PlayerData::GetLevelPassData().KeyCount;
    for (int index = int(levelPassCollectRewards.size()) - 1; index >= 0; --index) {
        if (levelPassCollectRewards.at(size_t(index))->CollectNum <= count) return index;
    }
    return -1;
}

int ActivityMgr::GetLevelPassCollectNum(int level) {
    if (level < 1 || level > int(levelPassCollectRewards.size())) return 0;
    return levelPassCollectRewards.at(size_t(level - 1))->CollectNum;
}

void ActivityMgr::InitLevelPassData2(bool isForce) {
    PassRun& run = Run();
    if (run.arePoolsBuilt && !isForce) return;
    run.arePoolsBuilt = true;
    run.pools.clear();
    run.rounds.clear();
    for (int pool = 1; pool <= kPoolCount; ++pool) run.pools[pool] = {};
    std::vector<int> general;
    for (int level = kFirstPassLevelId; level < GameMgr::maxLevelId(); ++level) {
        if (level % 100 == 0) continue;
        const int digit = level % 10;
        if (digit == 9)
            run.pools[9].push_back(level);
        else if (digit == 5)
            run.pools[5].push_back(level);
        else if (digit == 0)
            run.pools[10].push_back(level);
        else
            general.push_back(level);
    }
    std::erase_if(general, [](int level) { return level >= kFirstPassLevelId && IsElementLevel(level); });
    const int seed = PoolSeed();
    for (int pool : {5, 9, 10}) RandomU::Shuffle(run.pools[pool], seed);
    RandomU::Shuffle(general, seed);
    const size_t q = general.size() / 7;
    constexpr int kShares[] = {1, 2, 3, 4, 6, 7};
    for (size_t index = 0; index < general.size(); ++index) {
        const size_t share = q == 0 ? 6 : std::min<size_t>(index / q, 6);
        run.pools[share < 6 ? kShares[share] : 8].push_back(general[index]);
    }
    for (const auto& [pool, levels] : run.pools) DebugEx::LogError(Format("list {0} count:{1}", pool, levels.size()));
    InitLevelPassRewards();
}

int ActivityMgr::GetLevelPassLevel2(int passLevel) {
    InitLevelPassData2(false);
    const int poolNumber = passLevel % 10 == 0 ? 10 : passLevel % 10;
    std::vector<int>* pool = Run().pools.Find(poolNumber);
    if (!pool || pool->empty()) return -1;
    // A pool gone through starts again in another order, shuffled with the number of the round that ended and the
    // pass's seed, once: home asks for a pass level more than once (the start button, the pre-level window, a retry),
    // and it stays one level. The order lives in memory only: after a restart the pools run in the start order again,
    // from whichever round the player has reached.
    const int draw = passLevel / 10;
    const int round = draw / int(pool->size());
    PoolRound* ordered = Run().rounds.Find(poolNumber);
    if (!ordered) ordered = &(Run().rounds[poolNumber] = {.first = round, .round = round, .levels = *pool});
    if (round < ordered->round) *ordered = {.first = ordered->first, .round = ordered->first, .levels = *pool};
    for (; ordered->round < round; ++ordered->round) RandomU::Shuffle(ordered->levels, ordered->round + PoolSeed());
    return ordered->levels.at(size_t(draw) % pool->size());
}

void ActivityMgr::LevelPassJoin(Callback<bool> callback) {
    LevelPassData& pass = PlayerData::GetLevelPassData();
    if (!pass.RankId.empty()) {
        FirebaseDbMgr::LoadLevelPassRankDatabase(false);
        return callback(true);
    }
    pass.SetLevelPassKeyCount(0, true);
    FirebaseDbMgr::FirstAddPlayerLevelPassToServer(PlayerData::NameStr(), pass.KeyCount,
                                                   TimeU::Stamp2DataUtcTime(Info().EndTime), std::move(callback));
}

const QuillpeakVo* ActivityMgr::GetQuillpeakVo(int index) {
    if (index > 2 || index < 0) return nullptr;
    PassRun& run = Run();
    if (!run.isQuillpeakCached) {
        run.isQuillpeakCached = true;
        for (int id = 1; id <= 3; ++id) run.quillpeak.push_back(QuillpeakCFG::getVo(id));
    }
    return run.quillpeak.at(size_t(index));
}

// ---- The earlier level pass: hard levels (ending in 5) and super-hard ones (ending in 9), in seeded orders ----

namespace {

constexpr ActivityType kOldPass = ActivityType::LevelPass;
constexpr int kSeedMax = 32'766;
constexpr int kStepsPerRound = 15;

// A list in the order of its running cycle, with the count of the step that began it and the level that ended the
// cycle before (0: none begun since the lists were built).
struct OldPassList {
    std::vector<int> base, levels;
    int begunAt = 0;
    int endedWith = -1;
};

struct OldPassLevels {
    bool isBuilt = false;
    OldPassList hard, superHard;
};

OldPassLevels& OldPass() {
    static OldPassLevels levels;
    return levels;
}

// Drawn beside play (a cycle can end as a pass level is looked up for its start), so by a generator of its own. The
// salt keeps apart the two seeds drawn at one moment, and a list's next cycle from the one it ends.
int NewSeed(int list, int previous) {
    return RandomU::MomentRandom(int64_t(previous) * 4 + list).Next(1, kSeedMax + 1);
}

// The list's `count`-th level. Position 0 of a list is its last entry, and starts its next cycle in a new order, once:
// the window asks for a step's level at each try and again for its box's analytics, and the step stays its level.
int TakeAt(OldPassList& list, int count, int& seed, int salt) {
    const int position = count % int(list.levels.size());
    if (position >= 1) return list.levels.at(size_t(position - 1));
    if (count == list.begunAt) return list.endedWith;
    list.endedWith = list.levels.back();
    list.begunAt = count;
    seed = NewSeed(salt, seed);
    list.levels = list.base;
    RandomU::Shuffle(list.levels, seed);
    return list.endedWith;
}

}

void ActivityMgr::SetLevelPassActivityData() {
    OldPassLevels& levels = OldPass();
    if (levels.isBuilt) return;
    ActivityData& data = Events();
    data.levelPassEndLevel = GameMgr::maxLevelId();
    if (data.levelPassEndLevel < 1) return;
    levels.isBuilt = true;
    const ActivityListVo* row = ActivityListCFG::getVo(kOldPass);
    const int first = row ? Strings::ParseInt(row->Parameter).value_or(1) : 1;
    for (int level = first; level <= data.levelPassEndLevel; ++level) {
        if (level % 10 == 9) levels.superHard.base.push_back(level);
        if (level % 10 == 5) levels.hard.base.push_back(level);
    }
    levels.hard.levels = levels.hard.base;
    levels.superHard.levels = levels.superHard.base;
    RandomU::Shuffle(levels.hard.levels, data.levelPassRandomSeed1);
    RandomU::Shuffle(levels.superHard.levels, data.levelPassRandomSeed2);
}

int ActivityMgr::GetLevelPassLevel(int index) {
    OldPassLevels& levels = OldPass();
    if (levels.hard.levels.empty() || levels.superHard.levels.empty()) return -1;
    ActivityData& data = Events();
    const int k = index + 1;
    if (k % 5 == 0) return TakeAt(levels.superHard, k / 5, data.levelPassRandomSeed2, 2);
    return TakeAt(levels.hard, k % 5 + 4 * (k / 5), data.levelPassRandomSeed1, 1);
}

int ActivityMgr::GetLevelPassLevel() { return Events().levelPassCurIdx + 1; }

int ActivityMgr::GetLevelPassProgress() {
    const int step = (Events().levelPassCurIdx + 1) % kStepsPerRound;
    return step == 0 ? kStepsPerRound : step;
}

void ActivityMgr::CheckLevelPassActivity() {
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(kOldPass);
    const bool isFirst = info.State == 0;
    int64_t end = -1;
    const bool isOpen = CheckActivityOpen(kOldPass, isFirst, end);
    bool isChanged = false;
    if (!isOpen) {
        const bool isOver = (info.State != 0 && info.EndTime < TimeU::Now()) || info.State == 0;
        if (isOver && data.levelPassCurIdx >= 1) {
            EventMgr::RuvEvent2("Quillpeak", "Finish", std::to_string(data.levelPassCurIdx));
            data.levelPassCurIdx = 0;
            isChanged = true;
        }
    } else if (isFirst || info.EndTime >= 1) {
        data.levelPassCurIdx = 0;
        data.levelPassRandomSeed1 = NewSeed(1, data.levelPassRandomSeed1);
        data.levelPassRandomSeed2 = NewSeed(2, data.levelPassRandomSeed2);
        if (!isFirst) data.SetActivityEndTime(kOldPass, end);
        isChanged = true;
    }
    if (isChanged) data.SaveData();
}
