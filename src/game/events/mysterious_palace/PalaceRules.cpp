// The mysterious palace in the live-event manager: its stages and picks, the blocks dug and the gems they uncover,
// the stage rewards, the daily advert picks, and its opening, last visit and close. Every change is saved before
// the call returns, with whatever it grants.
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// The board of the run let go last: a clock that stood past the run's end lets it go (its last visit over), and when
// the clock comes back inside that run it opens again with this board, its blocks dug, its picks and the stage
// rewards claimed, where a new run would deal a fresh board. Kept among the openings' records, so the cloud copy has
// it too.
struct LetGoBoard {
    int64_t EndTime = -1; // the end of the run whose board it is
    int MPStage = 0;
    uint64_t MPStateFlag1 = 0, MPStateFlag2 = 0;
    int MPPickCount = 0;
    int MPDailyPickTimes = 0;
    int64_t MPLastDailyPickTime = 0;
    std::vector<int> MPItemsPosition;
    int64_t MPRewardFlag = 0;
    RECORD(LetGoBoard);
};

FIELDS(LetGoBoard, FIELD(EndTime), FIELD(MPStage), FIELD(MPStateFlag1), FIELD(MPStateFlag2), FIELD(MPPickCount),
       FIELD(MPDailyPickTimes), FIELD(MPLastDailyPickTime), FIELD(MPItemsPosition), FIELD(MPRewardFlag));

namespace {

constexpr ActivityType kPalace = ActivityType::MysteriousPalace;
constexpr int kDownloadLookAhead = 5;
constexpr uint64_t kAllOpen = ~uint64_t(0);

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info() { return Events().GetActivityInfo(kPalace); }

// Built once a run, from the tables.
struct PalaceConfig {
    std::optional<std::vector<MysteriousPalaceStageConfig>> m_mpStageList;
    int m_mpMaxStageCount = 0, m_mpInitialPickCount = 0, m_mpDailyPickNumPerTimes = 0, m_mpDailyPickMaxTimes = 0;
    std::optional<PackingSolver> m_mpPackingSolver;
};
PalaceConfig& Config() {
    static PalaceConfig config;
    return config;
}

void NotifyButton() { ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kPalace)); }
void NotifyPicks() { ObserverMgr::notifyObserver("MysteriousPalace_PickCountUpdate"); }

bool IsBlockOpen(int index) {
    const ActivityData& data = Events();
    return index < 64 ? ActivityMgr::GetMPBlockFlag(data.MPStateFlag1, index)
                      : ActivityMgr::GetMPBlockFlag(data.MPStateFlag2, index - 64);
}

uint64_t StageBit(int stage) { return uint64_t(1) << (unsigned(stage) % 64); }

constexpr const char* kLetGoKeptAs = "MysteriousPalace";

std::optional<LetGoBoard> KeptBoard() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kLetGoKeptAs);
    return kept ? Json::Read<LetGoBoard>(kept->replaced) : std::nullopt;
}

LetGoBoard BoardNow(int64_t end) {
    const ActivityData& data = Events();
    return {.EndTime = end,
            .MPStage = data.MPStage,
            .MPStateFlag1 = data.MPStateFlag1,
            .MPStateFlag2 = data.MPStateFlag2,
            .MPPickCount = data.MPPickCount,
            .MPDailyPickTimes = data.MPDailyPickTimes,
            .MPLastDailyPickTime = data.MPLastDailyPickTime,
            .MPItemsPosition = data.MPItemsPosition,
            .MPRewardFlag = data.MPRewardFlag};
}

void PutBoardBack(const LetGoBoard& board) {
    ActivityData& data = Events();
    data.MPStage = board.MPStage;
    data.MPStateFlag1 = board.MPStateFlag1;
    data.MPStateFlag2 = board.MPStateFlag2;
    data.MPPickCount = board.MPPickCount;
    data.MPDailyPickTimes = board.MPDailyPickTimes;
    data.MPLastDailyPickTime = board.MPLastDailyPickTime;
    data.MPItemsPosition = board.MPItemsPosition;
    data.MPRewardFlag = board.MPRewardFlag;
}

// Keeps the board of a run that is let go, unless the one kept is of a run whose end the clock has not reached: that
// is the run the clock stands in, let go while the clock stood past it, and the run let go now opened ahead.
void LetGo(const ActivityInfo& run) {
    const int64_t now = TimeU::Now();
    // By its period's end, where a launch ended it as met ahead of the clock: the run the clock comes back inside.
    const int64_t end = PlayerData::GetSettledRuns().PeriodEnd(run.Id, run.EndTime);
    if (end < 1) return;
    if (const std::optional<LetGoBoard> kept = KeptBoard(); kept && kept->EndTime > now && kept->EndTime != end) return;
    const LetGoBoard board = BoardNow(end);
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kLetGoKeptAs, Json::Write(board), now);
    PlayerData::SetOpeningsKept(openings);
}

// The stage rewards claimed on the closed palace's board (the pop-up after its close) are claimed on the board kept
// of its run too, in the same save.
void KeepClaimed() {
    std::optional<LetGoBoard> kept = KeptBoard();
    if (!kept || Info().State != ActivityInfo::kClosed) return;
    kept->MPRewardFlag |= Events().MPRewardFlag;
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.kept[kLetGoKeptAs].replaced = Json::Write(*kept);
    PlayerData::SetOpeningsKept(openings);
}

// A run that opens to the end of the board let go is that run again: it goes on with that board. False when no such
// board is kept.
bool TakeBackLetGoBoard(int64_t end) {
    const std::optional<LetGoBoard> kept = KeptBoard();
    if (end < 1 || !kept || kept->EndTime != end) return false;
    DebugEx::LogErrorFormat("The palace opens its run to {0} again at stage {1} with {2} picks",
                            TimeU::UtcStampText(end), kept->MPStage, kept->MPPickCount);
    PutBoardBack(*kept);
    return true;
}

}

std::string PalaceRunBoard::PutAside() { return Json::Write(BoardNow(Info().EndTime)); }

void PalaceRunBoard::TakeBack(const std::string& kept, const EndedAtLaunch& ended) {
    const std::optional<LetGoBoard> board = kept.empty() ? std::nullopt : Json::Read<LetGoBoard>(kept);
    if (!board) return;
    DebugEx::LogErrorFormat("The palace's run to {0} has its board back at stage {1} with {2} picks",
                            TimeU::UtcStampText(ended.end), board->MPStage, board->MPPickCount);
    PutBoardBack(*board);
    Events().SaveData();
}

void ActivityMgr::InitMysteriousPalaceConfig() {
    PalaceConfig& config = Config();
    if (config.m_mpStageList) return;
    if (const ActivityListVo* row = ActivityListCFG::getVo(kPalace)) {
        const std::vector<std::string> parts = Strings::Split(row->Parameter, '|');
        if (parts.size() == 3) {
            config.m_mpInitialPickCount = Strings::ParseInt(parts[0]).value_or(0);
            config.m_mpDailyPickNumPerTimes = Strings::ParseInt(parts[1]).value_or(0);
            config.m_mpDailyPickMaxTimes = Strings::ParseInt(parts[2]).value_or(0);
        } else {
            DebugEx::LogError("Mysterious Palace Error: Parameter length is not 3!!!");
        }
    }
    config.m_mpStageList.emplace();
    for (const MysteriousPalaceVo& row : MysteriousPalaceCFG::Rows()) config.m_mpStageList->emplace_back(row);
    std::ranges::stable_sort(*config.m_mpStageList, {}, &MysteriousPalaceStageConfig::Id);
    config.m_mpMaxStageCount = int(config.m_mpStageList->size());
}

int ActivityMgr::GetMPInitialPickCount() {
    InitMysteriousPalaceConfig();
    return Config().m_mpInitialPickCount;
}
int ActivityMgr::GetMPDailyPickCountPerTimes() {
    InitMysteriousPalaceConfig();
    return Config().m_mpDailyPickNumPerTimes;
}
int ActivityMgr::GetMPDailyPickMaxTimes() {
    InitMysteriousPalaceConfig();
    return Config().m_mpDailyPickMaxTimes;
}
int ActivityMgr::GetMPMaxStageCount() {
    InitMysteriousPalaceConfig();
    return Config().m_mpMaxStageCount;
}
const std::vector<MysteriousPalaceStageConfig>& ActivityMgr::GetMPStageConfigList() {
    InitMysteriousPalaceConfig();
    return *Config().m_mpStageList;
}

const MysteriousPalaceStageConfig* ActivityMgr::GetMPStageConfig(int stage) {
    const std::vector<MysteriousPalaceStageConfig>& stages = GetMPStageConfigList();
    return stage < 0 || stage >= int(stages.size()) ? nullptr : &stages[size_t(stage)];
}

const MysteriousPalaceStageConfig* ActivityMgr::GetMPCurrentStageConfig() { return GetMPStageConfig(Events().MPStage); }

int ActivityMgr::GetMPCurrentStageWidth() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    return stage ? stage->Width() : 0;
}

// --- The check ---

bool ActivityMgr::CheckDownloadMysteriousPalaceResource(int) {
    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kPalace);
    const ActivityTheme theme = themed ? themed->Theme : ActivityTheme{0};
    if (GameMgr::IsActivityDownloaded(kPalace, theme)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(kPalace);
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - kDownloadLookAhead)
        if (const Ref<ResMgr> resources = ResMgr::Instance())
            resources->DownloadActivityRemoteRes(kPalace, {}, int(theme));
    return false;
}

namespace {

// Opens the run its rules give now, going on with the board kept of that run where one is, else with a fresh board.
void OpenDueRun() {
    ActivityData& data = Events();
    data.SetActivityState(kPalace, 0);
    data.SetActivityEndTime(kPalace, -1);
    int64_t end = -1;
    if (ActivityMgr::CheckActivityOpen(kPalace, true, end) && !TakeBackLetGoBoard(end)) {
        ActivityMgr::ClearMysteriousPalaceData();
        ActivityMgr::GenerateMPStage();
        data.MPPickCount = ActivityMgr::GetMPInitialPickCount();
    }
    data.SaveData();
}

// Whether the run held, whose end has passed, gives way at once to the run the clock stands in: it has no last
// visit, and that run opens in the same check, as it would have on the honest road. So it does where a launch gave it
// its end, as one opened while the clock stood ahead of it (no time of it has passed), and where a board is kept of a
// run whose end the clock has not reached (let go while the clock stood past it): the held run was opened since, by a
// clock set back before it, and the clock has come back inside or before the run let go.
bool GivesWayAtOnce(const ActivityInfo& run, int64_t now) {
    if (run.State == 0 || run.EndTime >= now) return false;
    const EndedAtLaunch* ended = PlayerData::GetSettledRuns().endedAtLaunch.Find(int(kPalace));
    if (ended && run.EndTime >= 1 && ended->given == run.EndTime) return true;
    const std::optional<LetGoBoard> kept = KeptBoard();
    return kept && kept->EndTime > now;
}

}

void ActivityMgr::CheckMysteriousPalaceActivity() {
    if (!CheckDownloadMysteriousPalaceResource(int(kPalace))) return;
    InitMysteriousPalaceConfig();
    ActivityData& data = Events();
    const ActivityInfo info = Info();
    const int64_t now = TimeU::Now();
    if (GivesWayAtOnce(info, now)) {
        LetGo(info);
        return OpenDueRun();
    }
    int next = info.State;
    switch (info.State) {
    case 0: return OpenDueRun();
    case 1:
        if (info.EndTime < now)
            next = data.MPPickCount < 1 || IsMPAllRewardClaimed() ? 0 : 3;
        else if (IsMPAllRewardClaimed())
            next = 2;
        else
            return;
        break;
    case 2:
        if (now <= info.EndTime) return;
        next = 0;
        break;
    case 3:
        if (now < info.EndTime && data.MPPickCount > 0) return;
        next = 0;
        break;
    default: return;
    }
    if (next == 0) LetGo(info);
    data.SetActivityState(kPalace, next);
    data.SaveData();
}

// --- The board ---

void ActivityMgr::GenerateMPStage() {
    ActivityData& data = Events();
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    std::optional<std::vector<int>> layout;
    if (stage) layout = CalcMPItemPosition(stage->Width(), stage->Height(), stage->Items());
    data.MPItemsPosition = layout.value_or(std::vector<int>{});
    data.SaveData();
}

std::optional<std::vector<int>>
ActivityMgr::CalcMPItemPosition(int width, int height, const std::vector<const MysteriousPalaceItemVo*>& items) {
    PalaceConfig& config = Config();
    if (!config.m_mpPackingSolver) config.m_mpPackingSolver.emplace();
    return config.m_mpPackingSolver->CalcMPItemPosition(width, height, items);
}

bool ActivityMgr::GetMPBlockUnlock(int x, int y) {
    return IsBlockOpen(GetMPBlockIndex(x, y, GetMPCurrentStageWidth()));
}

void ActivityMgr::SetMPBlockUnlock(int x, int y, bool isUnlock) {
    ActivityData& data = Events();
    const int index = GetMPBlockIndex(x, y, GetMPCurrentStageWidth());
    if (index < 64)
        SetMPBlockFlag(data.MPStateFlag1, index, isUnlock);
    else
        SetMPBlockFlag(data.MPStateFlag2, index - 64, isUnlock);
    data.SaveData();
}

int ActivityMgr::GetMPItemLockCount(int itemIndex) {
    const std::vector<int>& layout = Events().MPItemsPosition;
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    if (itemIndex < 0 || int(layout.size()) < 2 * itemIndex + 2 || !stage) return 0;
    if (itemIndex >= int(stage->Items().size())) return 0;
    const MysteriousPalaceItemVo& item = *stage->Items()[size_t(itemIndex)];
    if (item.Width <= 0) return 0;
    const int x0 = layout[size_t(2 * itemIndex)], y0 = layout[size_t(2 * itemIndex + 1)];
    int closed = 0;
    for (int i = 0; i < item.Width; ++i)
        for (int j = 0; j < item.Height; ++j)
            if (!IsBlockOpen(GetMPBlockIndex(x0 + i, y0 + j, stage->Width()))) ++closed;
    return closed;
}

int ActivityMgr::GetMPUnlockedItemCount() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    if (!stage) return 0;
    int count = 0;
    for (int k = 0; k < int(stage->Items().size()); ++k)
        if (IsMPItemUnlock(k)) ++count;
    return count;
}

int64_t ActivityMgr::GetItemUnlockFlag() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    if (!stage) return 0;
    uint64_t flag = 0;
    for (int k = 0; k < int(stage->Items().size()); ++k)
        if (IsMPItemUnlock(k)) flag |= StageBit(k);
    return int64_t(flag);
}

int ActivityMgr::GetMPLockBlockCount() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    if (!stage) return 0;
    int closed = 0;
    for (int i = 0; i < stage->Width() * stage->Height(); ++i)
        if (!IsBlockOpen(i)) ++closed;
    return closed;
}

int ActivityMgr::GetMPAllItemRequiredPickCount() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    if (!stage) return 0;
    int need = 0;
    for (int k = 0; k < int(stage->Items().size()); ++k) need += GetMPItemLockCount(k);
    return need;
}

bool ActivityMgr::IsMPPickAbsolutelyEnough() {
    int64_t need = GetMPLockBlockCount();
    for (int s = Events().MPStage + 1; s < GetMPMaxStageCount(); ++s) {
        const MysteriousPalaceStageConfig* stage = GetMPStageConfig(s);
        need += int64_t(stage->Width()) * stage->Height();
    }
    return Events().MPPickCount >= need;
}

bool ActivityMgr::IsMPStageBlockFull() { return Events().MPStateFlag1 == 0 && Events().MPStateFlag2 == 0; }

void ActivityMgr::SyncMysteriousPalaceMissionProgress(int progress) {
    if (progress > 0) AddMission1Progress(Mission1Type::MysteriousPalace, progress);
}

bool ActivityMgr::UnlockMPBlock(int x, int y) {
    ActivityData& data = Events();
    if (data.MPPickCount <= 0 || !GetMPCurrentStageConfig() || GetMPBlockUnlock(x, y)) return false;
    const int uncovered = GetMPUnlockedItemCount();
    const int index = GetMPBlockIndex(x, y, GetMPCurrentStageWidth());
    if (index < 64)
        SetMPBlockFlag(data.MPStateFlag1, index, true);
    else
        SetMPBlockFlag(data.MPStateFlag2, index - 64, true);
    data.MPPickCount -= 1;
    data.SaveData();
    SyncMysteriousPalaceMissionProgress(GetMPUnlockedItemCount() - uncovered);
    NotifyPicks();
    NotifyButton();
    return true;
}

bool ActivityMgr::UnlockMPAllBlock() {
    ActivityData& data = Events();
    const int closed = GetMPLockBlockCount();
    if (data.MPPickCount < closed || !GetMPCurrentStageConfig()) return false;
    const int uncovered = GetMPUnlockedItemCount();
    data.MPStateFlag1 = kAllOpen;
    data.MPStateFlag2 = kAllOpen;
    data.MPPickCount -= closed;
    data.SaveData();
    SyncMysteriousPalaceMissionProgress(GetMPUnlockedItemCount() - uncovered);
    NotifyButton();
    NotifyPicks();
    return true;
}

bool ActivityMgr::CheckStartMPNextStage() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    if (!stage) return false;
    for (int k = 0; k < int(stage->Items().size()); ++k)
        if (GetMPItemLockCount(k) > 0) return false;
    ActivityData& data = Events();
    data.MPStage += 1;
    data.MPStateFlag1 = 0;
    data.MPStateFlag2 = 0;
    data.SaveData();
    GenerateMPStage();
    NotifyButton();
    return true;
}

// --- Stage rewards ---

bool ActivityMgr::IsMPRewardClaimed(int rewardIndex) {
    return (uint64_t(Events().MPRewardFlag) & StageBit(rewardIndex)) != 0;
}

void ActivityMgr::SetMPRewardClaimed(int rewardIndex, bool isClaimed) {
    ActivityData& data = Events();
    const uint64_t flag = uint64_t(data.MPRewardFlag);
    data.MPRewardFlag = int64_t(isClaimed ? flag | StageBit(rewardIndex) : flag & ~StageBit(rewardIndex));
    data.SaveData();
}

bool ActivityMgr::CheckMPReward(int rewardIndex) {
    return rewardIndex < Events().MPStage && !IsMPRewardClaimed(rewardIndex) && GetMPStageConfig(rewardIndex);
}

bool ActivityMgr::ClaimMPReward(int rewardIndex, RewardConfigSet& rewardConfig) {
    rewardConfig = {};
    const MysteriousPalaceStageConfig* stage = GetMPStageConfig(rewardIndex);
    if (rewardIndex >= Events().MPStage || IsMPRewardClaimed(rewardIndex) || !stage) return false;
    EventMgr::RuvEvent2("Mine", "K1", Format("Reward_{0}", rewardIndex + 1));
    // The stage is marked claimed in the same save as the reward it pays, so a second tap or a restart finds it paid.
    SetMPRewardClaimed(rewardIndex, true);
    KeepClaimed();
    // Opened on the account's other device, whose copy brought what it paid: opened here for nothing more.
    if (PlayerData::IsRunPaid(kPalace, rewardIndex + 1)) {
        if (IsMPAllRewardClaimed()) Events().SetActivityState(kPalace, 2);
        Events().SaveData();
        NotifyButton();
        return false;
    }
    rewardConfig = stage->Reward();
    RewardU::PickReward(rewardConfig);
    // Noted with the run by its stage, in the same frame, for a copy of the save on another device that claims the
    // same stage apart.
    PlayerData::NoteRunPaid(kPalace, rewardConfig.ToStr(), rewardIndex + 1);
    if (const int coins = RewardU::PeekReward_TotalCoin(rewardConfig); coins > 0)
        EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(kPalace), coins));
    PlayerData::SaveCoinAndItem();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowReward");
    if (IsMPAllRewardClaimed()) {
        Events().SetActivityState(kPalace, 2);
        Events().SaveData();
    }
    NotifyButton();
    return true;
}

int64_t ActivityMgr::ClaimMPAllReward(RewardConfigSet& rewardConfigSet) {
    rewardConfigSet = {};
    uint64_t claimed = 0;
    for (int s = 0; s < Events().MPStage; ++s) {
        RewardConfigSet one;
        if (!ClaimMPReward(s, one)) continue;
        rewardConfigSet.MeregeRewardConfigSet(one, false);
        claimed |= StageBit(s);
    }
    return int64_t(claimed);
}

bool ActivityMgr::IsMPAllRewardClaimed() {
    const int count = GetMPMaxStageCount();
    for (int s = 0; s < count; ++s)
        if (!IsMPRewardClaimed(s)) return false;
    return true;
}

bool ActivityMgr::IsMPExistReward() {
    const int stage = Events().MPStage;
    if (stage < 1) return false;
    for (int s = 0; s < stage; ++s)
        if (!IsMPRewardClaimed(s)) return true;
    return false;
}

bool ActivityMgr::CheckMPAllReward() {
    for (int s = 0; s < Events().MPStage; ++s)
        if (CheckMPReward(s)) return true;
    return false;
}

// --- Daily advert picks ---

// The day's advert picks last until the next morning (a day's end met ahead of the clock is shortened at the launch
// back, with what else the clock has not reached).
void ActivityMgr::CheckMPDailyPick() {
    ActivityData& data = Events();
    const int64_t todayEnds = DateTime(TimeU::GetDayEndTime(TimeU::kTurnHour, -1)).Stamp();
    if (data.MPLastDailyPickTime >= TimeU::Now()) return;
    data.MPLastDailyPickTime = todayEnds;
    data.MPDailyPickTimes = GetMPDailyPickMaxTimes();
    data.SaveData();
}

int ActivityMgr::GetMPDailyPickTimes() {
    CheckMPDailyPick();
    return Events().MPDailyPickTimes;
}

bool ActivityMgr::ClaimMPDailyPick() {
    if (GetMPDailyPickTimes() <= 0) return false;
    ActivityData& data = Events();
    data.MPDailyPickTimes -= 1;
    data.MPPickCount += GetMPDailyPickCountPerTimes();
    data.SaveData();
    NotifyPicks();
    return true;
}

// --- Entering and leaving ---

void ActivityMgr::EnterMysteriousPalaceActivity() {
    const int state = Info().State;
    if (state == 0 || state == 2 || !CheckDownloadMysteriousPalaceResource(int(kPalace))) return;
    CheckStartMPNextStage();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    MysteriousPalaceMainAlert::Preload(queue.get());
    UIMgr::Instance()->ShowAlert(MysteriousPalaceMainAlert::kKey,
                                 {.openAnimation = 1, .showBlackBgType = kNoMask, .queue = queue});
}

bool ActivityMgr::ShouldMPLastConfirm(bool ignorePickCount) {
    if (IsMPAllRewardClaimed()) return false;
    if (!ignorePickCount && Events().MPPickCount < 1) return false;
    const ActivityInfo info = Info();
    return info.State == 3 || TimeU::Now() >= info.EndTime;
}

bool ActivityMgr::ConfirmMPQuit() {
    if (TimeU::Now() < Info().EndTime) return false;
    Events().SetActivityState(kPalace, 0);
    Events().SaveData();
    NotifyButton();
    return true;
}

// --- Clearing, and the console's tools ---

void ActivityMgr::ClearMysteriousPalaceData() {
    ActivityData& data = Events();
    data.MPStage = 0;
    data.MPStateFlag1 = 0;
    data.MPStateFlag2 = 0;
    data.MPPickCount = 0;
    data.MPDailyPickTimes = 0;
    data.MPLastDailyPickTime = 0;
    data.MPRewardFlag = 0;
    data.MPItemsPosition.clear();
    data.SaveData();
}

void ActivityMgr::ResetMysteriousPalaceData() {
    ClearMysteriousPalaceData();
    Events().SetActivityState(kPalace, 0);
    Events().SetActivityEndTime(kPalace, -1);
    Events().SaveData();
}

void ActivityMgr::DebugResetMPData() {
    MPGottenPickCount = 0;
    ClearMysteriousPalaceData();
    // The stage chests are paid again.
    PlayerData::ForgetRunsPaid(kPalace);
    GenerateMPStage();
    Events().SetActivityState(kPalace, 1);
    Events().SaveData();
}

void ActivityMgr::DebugRegenerateBoard() {
    ActivityData& data = Events();
    data.MPStateFlag1 = 0;
    data.MPStateFlag2 = 0;
    data.MPItemsPosition.clear();
    data.SaveData();
    GenerateMPStage();
}

void ActivityMgr::DebugPrintPositionData() {
    const MysteriousPalaceStageConfig* stage = GetMPCurrentStageConfig();
    const std::vector<int>& layout = Events().MPItemsPosition;
    if (!stage || layout.empty()) return DebugEx::LogError("stage is not generated!!!");
    const int width = stage->Width(), height = stage->Height();
    std::vector<int> grid(size_t(std::max(width * height, 0)), 0);
    const std::vector<const MysteriousPalaceItemVo*>& items = stage->Items();
    for (size_t k = 0; k < items.size() && 2 * k + 1 < layout.size(); ++k) {
        const int x0 = layout[2 * k], y0 = layout[2 * k + 1];
        for (int i = 0; i < items[k]->Width; ++i)
            for (int j = 0; j < items[k]->Height; ++j) {
                const int x = x0 + i, y = y0 + j;
                if (x < 0 || y < 0 || x >= width || y >= height) return DebugEx::LogError("item is out of bounds!!!");
                int& cell = grid[size_t(x + y * width)];
                if (cell != 0)
                    return DebugEx::LogError(Format("item is conflicted between {0} and {1}", int(k) + 1, cell));
                cell = int(k) + 1;
            }
    }
    std::string text;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) text += std::to_string(grid[size_t(x + y * width)]) + " ";
        text += "\n";
    }
    DebugEx::LogError(text);
}
