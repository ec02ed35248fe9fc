// The balloon dog in the live-event manager: a dog on balloons climbs a ladder of stages, one won level at a time. A
// lost level with progress in the stage pops a balloon; the last balloon sends the dog back to the stage's start with
// its balloons grown again. A passed stage's chest is claimed by hand; what is left unclaimed at the end is granted
// in one go.
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogRuns.h"
#include "game/events/merge/MergeU.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"

#include <algorithm>

// The road of the run let go last: a clock that stood ahead lets the running period's run go early (its chests left
// unclaimed granted then), and when the clock comes back inside that period the run opens again on this road, where
// a new run would start at the first stage. Kept among the openings' records, so the cloud copy has it too.
struct LetGoDog {
    int64_t EndTime = -1; // the end of the run whose road it is
    int Type = 0;
    int StageIdx = 0;
    int Progress = 0;
    int LifePoint = 0;
    int64_t RewardFlag = 0; // the chests given, by hand or at that early end: none is given twice
    bool Checked = false;
    // Where the road window last showed the dog, from which it moves it on.
    int ShownStageIdx = -1;
    int ShownProgress = -1;
    int ShownLifePoint = -1;
    RECORD(LetGoDog);
};

FIELDS(LetGoDog, FIELD(EndTime), FIELD(Type), FIELD(StageIdx), FIELD(Progress), FIELD(LifePoint), FIELD(RewardFlag),
       FIELD(Checked), FIELD(ShownStageIdx), FIELD(ShownProgress), FIELD(ShownLifePoint));

namespace {

constexpr ActivityType kDog = ActivityType::BalloonDog;
constexpr const char* kLetGoKeptAs = "BalloonDog";
constexpr int kGuide = 1014;
constexpr int kDownloadLookAhead = 5;

ActivityData& Data() { return PlayerData::GetActivityData(); }

const std::vector<const BalloonDogVo*> kNoStages;

const BalloonDogVo* StageRow(int type, int stageIdx) {
    const auto& list = ActivityMgr::GetBalloonDogStageList(type);
    if (stageIdx < 1 || stageIdx > int(list.size())) return nullptr;
    return list[size_t(stageIdx - 1)];
}

void ReportCoins(const RewardConfigSet& rewards) {
    const int coins = RewardU::PeekReward_TotalCoin(rewards);
    if (coins > 0) EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(kDog), coins));
}

void CloseRun() {
    Data().SetActivityState(kDog, ActivityInfo::kClosed);
    PlayerData::GetActivityFingerGuideData().ResetActivityGuideSuccess(kDog);
    Data().SetActivityEndTime(kDog, -1);
}

// A new ladder from its first stage, shown from there.
void StartLadder(int type) {
    ActivityData& data = Data();
    data.BalloonDogType = type;
    data.BalloonDogStageIdx = 1;
    data.BalloonDogProgress = 0;
    data.IsBalloonDogChecked = false;
    ActivityMgr::RestoreBalloonDogLifePoint();
    ActivityMgr::SetLastShownStageIdx(data.BalloonDogStageIdx, true);
    ActivityMgr::SetLastShownProgress(data.BalloonDogProgress, true);
    ActivityMgr::SetLastShownLifePoint(data.BalloonDogLifePoint, true);
}

// The passed stages' chests that are still to be claimed, each followed by "|"; with `claim`, they are claimed too.
// Each chest's payment noted with the run, by its stage, in the frame that pays it: a copy of the save on another
// device that opens the same chest apart is paid once when the copies meet.
void NoteChestPaid(int stage, const std::string& reward) {
    PlayerData::NoteRunPaid(ActivityType::BalloonDog, reward, stage);
}

std::string UnclaimedGifts(bool claim) {
    ActivityData& data = Data();
    const auto& list = ActivityMgr::GetBalloonDogStageList(data.BalloonDogType);
    std::string gifts;
    for (int stage = 1; stage < data.BalloonDogStageIdx && stage <= int(list.size()); ++stage) {
        const BalloonDogVo& row = *list[size_t(stage - 1)];
        if (data.IsBalloonDogRewardClaimed(stage) || row.Reward.empty()) continue;
        // Opened on the account's other device, whose copy brought what it paid: opened here for nothing more.
        if (PlayerData::IsRunPaid(ActivityType::BalloonDog, stage)) {
            if (claim) data.SetBalloonDogRewardClaimed(stage);
            continue;
        }
        gifts += row.Reward + "|";
        if (!claim) continue;
        data.SetBalloonDogRewardClaimed(stage);
        NoteChestPaid(stage, row.Reward);
    }
    return gifts;
}

std::optional<LetGoDog> KeptRoad() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kLetGoKeptAs);
    return kept ? Json::Read<LetGoDog>(kept->replaced) : std::nullopt;
}

// A run that opens to the end of the road let go is that run again: it goes on at its stage, with its balloons and
// the chests it gave. False when no such road is kept.
bool TakeBackLetGoRoad(int64_t end) {
    const std::optional<LetGoDog> kept = KeptRoad();
    if (end < 1 || !kept || kept->EndTime != end) return false;
    DebugEx::LogErrorFormat("The balloon dog opens its run to {0} again at stage {1}", TimeU::UtcStampText(end),
                            kept->StageIdx);
    ActivityData& data = Data();
    data.BalloonDogType = kept->Type;
    data.BalloonDogStageIdx = kept->StageIdx;
    data.BalloonDogProgress = kept->Progress;
    data.BalloonDogLifePoint = kept->LifePoint;
    data.BalloonDogRewardFlag = kept->RewardFlag;
    data.IsBalloonDogChecked = kept->Checked;
    ActivityMgr::SetLastShownStageIdx(kept->ShownStageIdx, true);
    ActivityMgr::SetLastShownProgress(kept->ShownProgress, true);
    ActivityMgr::SetLastShownLifePoint(kept->ShownLifePoint, true);
    return true;
}

void FreshStart() {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.kept.erase(kLetGoKeptAs)) PlayerData::SetOpeningsKept(openings);
    Data().ResetBalloonDogActivityData();
    Data().BalloonDogType = 0;
    for (const std::string_view key : {ActivityMgr::BDLastShownShownStageKey, ActivityMgr::BDLastShownProgressKey,
                                       ActivityMgr::BDLastShownLifePointKey})
        PrefsU::SetInt(key, -1);
    ActivityMgr::m_lastShownStageIdx = ActivityMgr::m_lastShownProgress = ActivityMgr::m_lastShownLifePoint = -1;
}

ACTIVITY_HOOKS(
    {.type = kDog, .check = &ActivityMgr::CheckBalloonDog, .freshStart = &FreshStart, .settlesRunsMetAgain = true});
// Its rewards have an entry of their own in the home queue.
ACTIVITY_NO_POPUP(kDog);

}

void ActivityMgr::InitBalloonDogConfig() {
    if (m_balloonDogGearLevel >= 0) return;
    const ActivityListVo* row = ActivityListCFG::getVo(kDog);
    m_balloonDogGearLevel = row ? Strings::ParseInt(row->Parameter).value_or(0) : 0;
    m_balloonDogConfigDict.clear();
    for (const BalloonDogVo& stage : BalloonDogCFG::Rows()) m_balloonDogConfigDict[stage.Type].push_back(&stage);
    for (auto& [type, list] : m_balloonDogConfigDict)
        std::ranges::stable_sort(list,
                                 [](const BalloonDogVo* a, const BalloonDogVo* b) { return a->Stage < b->Stage; });
}

const std::vector<const BalloonDogVo*>& ActivityMgr::GetBalloonDogStageList(int type) {
    InitBalloonDogConfig();
    const auto* list = m_balloonDogConfigDict.Find(type);
    return list ? *list : kNoStages;
}

int ActivityMgr::GetStageOriginLifePoint(int actType, int stageIdx) {
    const BalloonDogVo* row = StageRow(actType, stageIdx);
    return row ? row->LostLimit : DEFAULT_LIFE_POINT;
}

int ActivityMgr::GetLevelCountInStage(int actType, int stageIdx) {
    const BalloonDogVo* row = StageRow(actType, stageIdx);
    return row ? row->Level : 0;
}

void ActivityMgr::RestoreBalloonDogLifePoint() {
    ActivityData& data = Data();
    data.BalloonDogLifePoint = GetStageOriginLifePoint(data.BalloonDogType, data.BalloonDogStageIdx);
}

int ActivityMgr::CalcCurrentBalloonDogType() {
    InitBalloonDogConfig();
    return PlayerData::MaxUnlockLevelId() < m_balloonDogGearLevel ? 1 : 2;
}

bool ActivityMgr::CheckDownloadBalloonDogResource(int) {
    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kDog);
    const ActivityTheme theme = themed ? themed->Theme : ActivityTheme::None;
    if (GameMgr::IsActivityDownloaded(kDog, theme)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(kDog);
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - kDownloadLookAhead)
        if (const Ref<ResMgr> resources = ResMgr::Instance())
            resources->DownloadActivityRemoteRes(kDog, {}, int(theme));
    return false;
}

// ---- Opening and closing ----

// Keeps the road of the run about to be let go, unless the one kept is of a run whose end the clock has not reached:
// that is the period the clock stands in, let go while the clock stood ahead, and the run let go now opened ahead.
void BalloonDogRuns::LetGo() {
    const ActivityInfo run = Data().GetActivityInfo(kDog);
    const int64_t now = TimeU::Now();
    if (run.State == ActivityInfo::kClosed || run.EndTime < 1) return;
    // By its period's end, where a launch ended it as met ahead of its clock: the run the clock comes back inside.
    // Not one further ahead than any run lasts, which the clock reaches as the honest road does.
    const int64_t period = PlayerData::GetSettledRuns().PeriodEnd(run.Id, run.EndTime);
    const int64_t end = period <= now + kLongestEventRunMs ? period : run.EndTime;
    if (const std::optional<LetGoDog> kept = KeptRoad(); kept && kept->EndTime > now && kept->EndTime != end) return;
    const ActivityData& data = Data();
    const LetGoDog road{.EndTime = end,
                        .Type = data.BalloonDogType,
                        .StageIdx = data.BalloonDogStageIdx,
                        .Progress = data.BalloonDogProgress,
                        .LifePoint = data.BalloonDogLifePoint,
                        .RewardFlag = data.BalloonDogRewardFlag,
                        .Checked = data.IsBalloonDogChecked,
                        .ShownStageIdx = PrefsU::GetInt(ActivityMgr::BDLastShownShownStageKey, -1),
                        .ShownProgress = PrefsU::GetInt(ActivityMgr::BDLastShownProgressKey, -1),
                        .ShownLifePoint = PrefsU::GetInt(ActivityMgr::BDLastShownLifePointKey, -1)};
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kLetGoKeptAs, Json::Write(road), now);
    PlayerData::SetOpeningsKept(openings);
}

void ActivityMgr::CheckBalloonDog() {
    InitBalloonDogConfig();
    ActivityData& data = Data();
    const ActivityInfo info = data.GetActivityInfo(kDog);
    // An ended run waits for the home queue to pay its chests. One whose chests another road has paid meanwhile (its
    // road, open at the end, pays them as it closes) waits for nothing, and closes as a run ended with none left.
    const auto endRun = [&data] {
        BalloonDogRuns::LetGo();
        CloseRun();
        data.ResetBalloonDogActivityData();
    };
    if (info.State == 3 || info.State == 4) {
        if (info.EndTime < TimeU::Now() && !CheckNotGainedBalloonDogGifts()) return endRun();
        if (info.State == 3) data.SetActivityState(kDog, 4);
        return;
    }
    if (info.State == ActivityInfo::kClosed) {
        int64_t endMs = 0;
        bool completed = false;
        if (!IsActivityCanOpen(kDog, true, endMs, completed, 5)) return;
        if (!CheckDownloadBalloonDogResource(int(kDog))) return;
        CloseRun();
        if (CheckActivityOpen(kDog, true) && !TakeBackLetGoRoad(data.GetActivityInfo(kDog).EndTime)) {
            StartLadder(PlayerData::MaxUnlockLevelId() < m_balloonDogGearLevel ? 1 : 2);
            EventMgr::RuvEvent2("BalloonDog", "K1", Format("Start_{0}", PlayerData::MaxUnlockLevelId()));
        }
        data.SaveData();
        return;
    }
    if (info.State != 1 && info.State != 2) return;
    if (info.EndTime < TimeU::Now()) {
        if (CheckNotGainedBalloonDogGifts()) {
            data.SetActivityState(kDog, 3);
            return;
        }
        return endRun();
    }
    if (IsBalloonDogAllRewardClaimed()) {
        data.SetActivityState(kDog, 2);
        data.SaveData();
        return;
    }
    CheckDownloadBalloonDogResource(int(kDog));
    if (!NeedBalloonDogGuide()) {
        m_lastShownStageIdx = PrefsU::GetInt(BDLastShownShownStageKey, -1);
        m_lastShownProgress = PrefsU::GetInt(BDLastShownProgressKey, -1);
        m_lastShownLifePoint = PrefsU::GetInt(BDLastShownLifePointKey, -1);
        SetLastShownStageIdx(data.BalloonDogStageIdx, false);
        SetLastShownProgress(data.BalloonDogProgress, false);
        SetLastShownLifePoint(data.BalloonDogLifePoint, false);
    } else {
        // The guide shows the dog from the bottom of the road.
        SetLastShownStageIdx(1, true);
        SetLastShownProgress(0, true);
        SetLastShownLifePoint(data.BalloonDogLifePoint, true);
    }
}

// ---- Levels ----

void ActivityMgr::NotifyBalloonDogSuccess() {
    ActivityData& data = Data();
    const int level = GetLevelCountInStage(data.BalloonDogType, data.BalloonDogStageIdx);
    if (!StageRow(data.BalloonDogType, data.BalloonDogStageIdx)) return;
    ++data.BalloonDogProgress;
    IsBalloonDogGottenProgress = true;
    if (data.BalloonDogProgress < level) {
        BalloonDogHasNewReward = false;
    } else {
        EventMgr::RuvEvent2("BalloonDog", "K1",
                            Format("Finish_{0}_{1}", data.BalloonDogStageIdx, PlayerData::MaxUnlockLevelId()));
        AddMission2Progress(Mission2Type::BalloonDog, 1);
        ++data.BalloonDogStageIdx;
        data.BalloonDogProgress = 0;
        BalloonDogHasNewReward = true;
        RestoreBalloonDogLifePoint();
    }
    data.SaveData();
}

void ActivityMgr::NotifyBalloonDogFailed() {
    ActivityData& data = Data();
    if (data.BalloonDogProgress == 0) return;
    --data.BalloonDogLifePoint;
    IsBalloonDogFall = true;
    if (data.BalloonDogLifePoint <= 0) {
        data.BalloonDogProgress = 0;
        RestoreBalloonDogLifePoint();
    }
    data.SaveData();
}

// ---- Chests ----

bool ActivityMgr::ClaimBalloonDogReward(int id) {
    ActivityData& data = Data();
    if (data.GetActivityInfo(kDog).State != 1) return false;
    const auto& list = GetBalloonDogStageList(data.BalloonDogType);
    const auto found = std::ranges::find_if(list, [id](const BalloonDogVo* row) { return row->Id == id; });
    if (found == list.end()) return false;
    const BalloonDogVo& row = **found;
    // Only a passed stage's chest opens.
    if (row.Stage >= data.BalloonDogStageIdx || data.IsBalloonDogRewardClaimed(row.Stage)) return false;
    // The chest is marked opened and saved before anything is paid, in the same frame as the payment.
    data.SetBalloonDogRewardClaimed(row.Stage);
    data.SaveData();
    if (!row.Reward.empty() && !PlayerData::IsRunPaid(kDog, row.Stage)) {
        RewardConfigSet rewards = RewardConfigSet::ParseStr(row.Reward);
        MergeU::CheckReplaceMergeItem(rewards);
        RewardU::PickReward(rewards);
        NoteChestPaid(row.Stage, row.Reward);
        ReportCoins(rewards);
        PlayerData::SaveCoinAndItem();
        ObserverMgr::notifyObserver("Coin_ShowChange");
        ObserverMgr::notifyObserver("Life_ShowReward");
    }
    if (IsBalloonDogAllRewardClaimed()) data.SetActivityState(kDog, 2);
    data.SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kDog));
    ActivityFingerGuideData& guides = PlayerData::GetActivityFingerGuideData();
    if (guides.GetCurActivityGuide() == kDog) guides.SetActivityGuideSuccess(ActivityType::None);
    return true;
}

bool ActivityMgr::CheckNotGainedBalloonDogGifts() { return !UnclaimedGifts(false).empty(); }

bool ActivityMgr::GetNotGainedBalloonDogGifts(Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                              bool fromAutoPopupQueue) {
    const std::string gifts = UnclaimedGifts(true);
    if (gifts.empty()) return false;
    RewardConfigSet rewards = RewardConfigSet::ParseStr(gifts);
    rewards.MergeDuplicate(true);
    MergeU::CheckReplaceMergeItem(rewards);
    RewardU::PickReward(rewards);
    ReportCoins(rewards);
    Data().SaveData();
    MergeU::ShowFlyRewardMerge(rewards, 0, 1, "2004100", "2012026", std::move(loadFailed), usePopSkipBlack,
                               fromAutoPopupQueue);
    return true;
}

// A chest the account's other device opened, whose copy brought what it paid, waits for nothing: the button does not
// count it.
int ActivityMgr::GetBalloonDogUnclaimedRewardCount() {
    const ActivityData& data = Data();
    int count = 0;
    for (int stage = 1; stage < data.BalloonDogStageIdx; ++stage)
        if (!data.IsBalloonDogRewardClaimed(stage) && !PlayerData::IsRunPaid(kDog, stage)) ++count;
    return count;
}

bool ActivityMgr::IsBalloonDogAllRewardClaimed() {
    const ActivityData& data = Data();
    const auto& list = GetBalloonDogStageList(data.BalloonDogType);
    for (int stage = 1; stage <= int(list.size()); ++stage)
        if (!data.IsBalloonDogRewardClaimed(stage)) return false;
    return true;
}

bool ActivityMgr::NeedBalloonDogGuide() { return !PlayerData::IsConfigGuideCompleted(kGuide); }

// ---- What the road last showed ----

namespace {

void Remember(int& cached, std::string_view key, int value, bool force) {
    if (!force && cached != -1) return;
    cached = value;
    PrefsU::SetInt(key, value);
}

}

void ActivityMgr::SetLastShownStageIdx(int value, bool force) {
    Remember(m_lastShownStageIdx, BDLastShownShownStageKey, value, force);
}
void ActivityMgr::SetLastShownProgress(int value, bool force) {
    Remember(m_lastShownProgress, BDLastShownProgressKey, value, force);
}
void ActivityMgr::SetLastShownLifePoint(int value, bool force) {
    Remember(m_lastShownLifePoint, BDLastShownLifePointKey, value, force);
}

// ---- The debug tools ----

void ActivityMgr::ResetBalloonDogData() {
    ActivityData& data = Data();
    CloseRun();
    data.BalloonDogType = 0;
    data.BalloonDogStageIdx = 0;
    data.BalloonDogProgress = 0;
    data.IsBalloonDogChecked = false;
    data.BalloonDogRewardFlag = 0;
    RestoreBalloonDogLifePoint();
    data.SaveData();
    SetLastShownStageIdx(data.BalloonDogStageIdx, true);
    SetLastShownProgress(data.BalloonDogProgress, true);
    SetLastShownLifePoint(data.BalloonDogLifePoint, true);
}

// The chests open again, paid again: the notes of what they paid go too.
void ActivityMgr::DebugClearBalloonDogData() {
    ActivityData& data = Data();
    data.BalloonDogRewardFlag = 0;
    PlayerData::ForgetRunsPaid(kDog);
    StartLadder(CalcCurrentBalloonDogType());
    data.SaveData();
}

void ActivityMgr::DebugSimulateBalloonDogSuccess() { NotifyBalloonDogSuccess(); }
void ActivityMgr::DebugSimulateBalloonDogFail() { NotifyBalloonDogFailed(); }
