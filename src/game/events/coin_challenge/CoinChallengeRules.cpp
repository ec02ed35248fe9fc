// The coin challenge in the live-event manager: a track of tiers reached by passing new levels, whose rewards are the
// player's once the challenge's pack is bought, during the run and after its end.
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/coin_challenge/CoinChallengeSale.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/shop/IapMgr.h"
#include "game/shop/PiggyCoinChallengeTierData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// The track of the run let go last: a clock that stood ahead lets the running period's run go early (settled as an
// ended one), and when the clock comes back inside that period the run opens again with this track, where a new run
// would open at 0. Kept among the openings' records, so the cloud copy has it too.
struct LetGoChallenge {
    int64_t EndTime = -1; // the end of the run whose track it is
    int Count = 0;        // the levels it had counted
    int64_t Mask = 0;     // the tiers paid: claimed, or paid out (or let go) at the end of a bought run
    bool Bought = false;
    int Seen = 1; // the count the window last showed
    RECORD(LetGoChallenge);
};

FIELDS(LetGoChallenge, FIELD(EndTime), FIELD(Count), FIELD(Mask), FIELD(Bought), FIELD(Seen));

namespace {

constexpr ActivityType kChallenge = ActivityType::CoinChallenge;
constexpr std::string_view kSeenKey = "kCoinChallengeOpenLv";
constexpr const char* kLetGoKeptAs = "CoinChallenge";

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info() { return Events().GetActivityInfo(kChallenge); }

uint64_t BitOf(int id) { return uint64_t(1) << (uint64_t(id) % 64); }

// A tier claimed on the account's other device, whose copy brought what it paid, counts as claimed here.
bool IsClaimed(int id) {
    return (uint64_t(Events().coinChallengeMask) & BitOf(id)) != 0 ||
           PlayerData::IsRunPaid(ActivityType::CoinChallenge, id);
}

void SendChallengeEvent(std::string_view format, int id) {
    EventMgr::RuvEventShopKind("CoinChallenge", "K1", Format(format, id), ActivityMgr::IsCoinChallengeDiscount());
}

// Each tier's payment noted with the run, by the tier, in the frame that pays it: a copy of the save on another device
// that claims the same tier apart is paid once when the copies meet.
void NoteTierPaid(int id, const std::string& reward) {
    PlayerData::NoteRunPaid(ActivityType::CoinChallenge, reward, id);
}

std::optional<LetGoChallenge> KeptTrack() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kLetGoKeptAs);
    return kept ? Json::Read<LetGoChallenge>(kept->replaced) : std::nullopt;
}

// Keeps the track of a run that is let go, unless the one kept is of a run whose end the clock has not reached: that
// is the period the clock stands in, let go while the clock stood ahead, and the run let go now opened ahead. The
// tiers of a bought run reached by then are paid, whether claimed or paid out at its end.
void LetGo(const ActivityData& data) {
    const ActivityInfo run = Info();
    const int64_t now = TimeU::Now();
    if (run.EndTime < 1) return;
    // By its period's end, where a launch ended it as met ahead of its clock: the run the clock comes back inside.
    // Not one further ahead than any run lasts, which the clock reaches as the honest road does.
    const int64_t period = PlayerData::GetSettledRuns().PeriodEnd(run.Id, run.EndTime);
    const int64_t end = period <= now + kLongestEventRunMs ? period : run.EndTime;
    if (const std::optional<LetGoChallenge> kept = KeptTrack(); kept && kept->EndTime > now && kept->EndTime != end)
        return;
    LetGoChallenge track{.EndTime = end,
                         .Count = data.coinChallengeCount,
                         .Mask = data.coinChallengeMask,
                         .Bought = data.coinChallengeState >= 2,
                         .Seen = PrefsU::GetInt(kSeenKey, 1)};
    if (track.Bought)
        for (const CoinChallengeVo* vo : ActivityMgr::coinChallengeVos)
            if (vo->TargetNum <= track.Count) track.Mask = int64_t(uint64_t(track.Mask) | BitOf(vo->Id));
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kLetGoKeptAs, Json::Write(track), now);
    PlayerData::SetOpeningsKept(openings);
}

// A run that opens to the end of the track let go is that run again: it goes on with its count, the tiers it paid and
// its purchase. False when no such track is kept.
bool TakeBackLetGoTrack(ActivityData& data, int64_t end) {
    const std::optional<LetGoChallenge> kept = KeptTrack();
    if (end < 1 || !kept || kept->EndTime != end) return false;
    DebugEx::LogErrorFormat("The coin challenge opens its run to {0} again at {1} levels", TimeU::UtcStampText(end),
                            kept->Count);
    data.coinChallengeCount = kept->Count;
    data.coinChallengeMask = kept->Mask;
    data.coinChallengeState = kept->Bought ? 2 : 0;
    PrefsU::SetInt(kSeenKey, kept->Seen);
    return true;
}

void CloseChallenge(ActivityData& data) {
    LetGo(data);
    data.SetActivityState(kChallenge, ActivityInfo::kClosed);
    data.SetActivityEndTime(kChallenge, -1);
    data.coinChallengeCount = 0;
    data.coinChallengeMask = 0;
    data.coinChallengeState = 0;
    data.SaveData();
}

void Check() { ActivityMgr::CheckCoinChallengeActivity(false); }

void FreshStart() {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.kept.erase(kLetGoKeptAs)) PlayerData::SetOpeningsKept(openings);
    ActivityData& data = Events();
    data.coinChallengeCount = 0;
    data.coinChallengeMask = 0;
    data.coinChallengeState = 0;
    data.SaveData();
}

}

// An unbought track whose end a clock set ahead passed was offered its last chance; back before that end, none is.
void RunsAgainBeforeItsEnd() {
    if (Events().coinChallengeState == 1) Events().coinChallengeState = 0;
}

ACTIVITY_HOOKS({.type = kChallenge,
                .check = &Check,
                .freshStart = &FreshStart,
                .settlesRunsMetAgain = true,
                .runsAgainBeforeItsEnd = &RunsAgainBeforeItsEnd});

void ActivityMgr::InitCoinChallengeCfg() {
    if (!coinChallengeVos.empty()) return;
    coinChallengeMaxCount = 0;
    for (const CoinChallengeVo& row : CoinChallengeCFG::Rows()) {
        coinChallengeVos.push_back(&row);
        coinChallengeMaxCount = std::max(coinChallengeMaxCount, row.TargetNum);
    }
    std::ranges::stable_sort(coinChallengeVos, {}, &CoinChallengeVo::Id);
}

void ActivityMgr::CheckCoinChallengeActivity(bool isFinished) {
    FillPiggyCoinChallengeTierFromOpening();
    InitCoinChallengeCfg();
    ActivityData& data = Events();
    ActivityInfo info = Info();
    const ActivityListVo* row = ActivityListCFG::getVo(kChallenge);
    if (info.State == 0) {
        int64_t end = -1;
        bool completed = false;
        if (!IsActivityCanOpen(kChallenge, true, end, completed, 5)) return;
    }
    if (!GameMgr::IsActivityDownloaded(kChallenge)) {
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
            if (const Ref<ResMgr> resources = ResMgr::Instance())
                resources->DownloadActivityRemoteRes(kChallenge, {}, -1);
        return;
    }
    if (info.State == 0) {
        int64_t end = -1;
        bool completed = false;
        if (!row || !IsActivityCanOpen(*row, true, end, completed, 0) ||
            !TryOpenPiggyCoinChallengePeriod(PiggyCoinChallengePeriodOwner::CoinChallenge, end))
            return;
        data.OpenActivity(kChallenge, end, completed);
        if (!TakeBackLetGoTrack(data, end)) {
            PrefsU::SetInt(kSeenKey, 1);
            data.coinChallengeCount = 0;
            data.coinChallengeMask = 0;
            data.coinChallengeState = 0;
        }
        data.SaveData();
    } else if (info.EndTime < TimeU::Now()) {
        const int reached = std::max(GetCoinChallengeUnlockId(), 0);
        if (isFinished) {
            SendChallengeEvent(data.coinChallengeState <= 1 ? "UnPay_{0}" : "Claim_{0}", reached);
            CloseChallenge(data);
        } else if (data.coinChallengeState >= 2) {
            data.SetActivityState(kChallenge, 2);
            if (!GetCoinChallengeRewardStr().empty()) {
                data.SaveData();
            } else {
                SendChallengeEvent("Claim_{0}", reached);
                CloseChallenge(data);
            }
        } else if (std::ranges::any_of(coinChallengeVos, [&data](const CoinChallengeVo* vo) {
                       return vo->TargetNum <= data.coinChallengeCount;
                   })) {
            data.SetActivityState(kChallenge, 2);
            data.coinChallengeState = 1;
            data.SaveData();
        } else {
            SendChallengeEvent("Claim_{0}", reached);
            CloseChallenge(data);
        }
    }
    info = Info();
    if (info.State != 0 && data.IsTriggerCoinChallengeDiscount) {
        data.IsTriggerCoinChallengeDiscount = false;
        data.SaveData();
    }
    if (info.State == 1 && !coinChallengeVos.empty() &&
        std::ranges::all_of(coinChallengeVos, [](const CoinChallengeVo* vo) { return IsClaimed(vo->Id); })) {
        data.coinChallengeState = 2;
        data.SetActivityState(kChallenge, 2);
        data.SaveData();
    }
}

int ActivityMgr::GetCoinChallengeUnlockId() {
    InitCoinChallengeCfg();
    if (coinChallengeVos.empty()) return 0;
    const int count = Events().coinChallengeCount;
    if (count >= coinChallengeVos.back()->TargetNum) return coinChallengeVos.back()->Id;
    int next = -1;
    for (int i = 0; i < int(coinChallengeVos.size()); ++i) {
        const int target = coinChallengeVos[i]->TargetNum;
        if (target > count && (next < 0 || target <= coinChallengeVos[next]->TargetNum)) next = i;
    }
    if (next <= 0) return 0;
    return coinChallengeVos[next - 1]->Id;
}

std::string ActivityMgr::GetCoinChallengeVoRewardByTier(const CoinChallengeVo* vo) {
    if (!vo) return {};
    const int tier = GetPiggyCoinChallengeOpenTier();
    const std::string& chosen = tier == 3 ? vo->Rewards3 : tier == 2 ? vo->Rewards2 : vo->Rewards;
    return chosen.empty() ? vo->Rewards : chosen;
}

std::string ActivityMgr::GetCoinChallengeRewardStr() {
    const ActivityData& data = Events();
    if (Info().State != 2 || data.coinChallengeState < 2) return {};
    InitCoinChallengeCfg();
    std::string text;
    for (const CoinChallengeVo* vo : coinChallengeVos)
        if (vo->TargetNum <= data.coinChallengeCount && !IsClaimed(vo->Id))
            text += GetCoinChallengeVoRewardByTier(vo) + "|";
    return text;
}

bool ActivityMgr::GetCoinChallengeRewards(Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                          bool fromAutoPopupQueue) {
    const std::string text = GetCoinChallengeRewardStr();
    if (text.empty()) return false;
    RewardConfigSet rewards = RewardConfigSet::ParseStr(text);
    rewards.MergeDuplicate(true);
    // Granted and the challenge closed in this frame: a kill before the window opens keeps both.
    RewardU::PickReward(rewards);
    for (const CoinChallengeVo* vo : coinChallengeVos)
        if (vo->TargetNum <= Events().coinChallengeCount && !IsClaimed(vo->Id))
            NoteTierPaid(vo->Id, GetCoinChallengeVoRewardByTier(vo));
    PlayerData::SaveCoinAndItem();
    CheckCoinChallengeActivity(true);
    const std::string key(FlyRewardMergeActivity::kKey);
    const MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(key, std::move(loadFailed), 10);
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
        key, Unowned([guard, rewards, fromAutoPopupQueue](Ref<FlyRewardMergeActivity> window) {
            guard.onOpened();
            if (!window) return;
            if (fromAutoPopupQueue) window->isFromAutoPopupQueue = true;
            window->ShowRewardLayer(rewards, LanguageMgr::GetText("2023001"), LanguageMgr::GetText("2012026"), true);
        }),
        {.showBlackBgType = 1, .loadFailed = guard.guardedFail, .usePopSkipBlack = usePopSkipBlack});
    return true;
}

bool ActivityMgr::CheckCoinChallengeRedPoint(int num) {
    if (num < 0) num = Events().coinChallengeCount;
    const int seen = PrefsU::GetInt(kSeenKey, 1);
    if (seen >= num) return false;
    InitCoinChallengeCfg();
    const auto reachedBy = [](int count) {
        return std::ranges::count_if(coinChallengeVos,
                                     [count](const CoinChallengeVo* vo) { return vo->TargetNum <= count; });
    };
    return reachedBy(num) > reachedBy(seen);
}

bool ActivityMgr::IsCoinChallengeDiscount() {
    if (GetPiggyCoinChallengeOpenTier() != 1) return false;
    if (PlayerData::GetIapData().totalPurchaseAmount <= 0 && Info().OpenTimes > 1) return true;
    return Events().IsTriggerCoinChallengeDiscount;
}

void ActivityMgr::PickCoinChallengeRewards(const IapProduct& product) {
    OnPiggyCoinChallengeBought();
    isCoinChallengeBuyInLevel = GameMgr::isInLevelScene;
    ActivityData& data = Events();
    data.coinChallengeState = 2;
    data.SaveData();
    EventMgr::RuvEventShopKind("CoinChallenge", "K1", Format("Buy_{0}", std::max(GetCoinChallengeUnlockId(), 0)),
                               product.isDiscount);
}

bool ActivityMgr::IsCoinChallengeTierClaimed(int id) { return IsClaimed(id); }

bool ActivityMgr::ClaimCoinChallengeTier(int id) {
    InitCoinChallengeCfg();
    ActivityData& data = Events();
    const auto found = std::ranges::find(coinChallengeVos, id, &CoinChallengeVo::Id);
    // A tier pays only once, only when reached, and only after the pack was bought.
    if (found == coinChallengeVos.end() || data.coinChallengeState < 2 || Info().State == 0 ||
        (*found)->TargetNum > data.coinChallengeCount || IsClaimed(id))
        return false;
    const std::string reward = GetCoinChallengeVoRewardByTier(*found);
    RewardU::PickReward(RewardConfigSet::ParseStr(reward));
    NoteTierPaid(id, reward);
    data.coinChallengeMask = int64_t(uint64_t(data.coinChallengeMask) | BitOf(id));
    data.SaveData();
    PlayerData::SaveCoinAndItem();
    return true;
}

// --- The sale as the store carries it ---

SaleFor CoinChallengeSale::Current() {
    ActivityMgr::InitCoinChallengeCfg();
    std::string reached;
    for (const CoinChallengeVo* vo : ActivityMgr::coinChallengeVos)
        if (vo->TargetNum <= Events().coinChallengeCount && !IsClaimed(vo->Id))
            reached += ActivityMgr::GetCoinChallengeVoRewardByTier(vo) + "|";
    return {.event = kChallenge, .stage = Info().OpenTimes, .rewards = std::move(reached)};
}

bool CoinChallengeSale::Late(const SaleFor& sale) {
    const ActivityInfo info = Info();
    return sale.event == kChallenge && (info.State == ActivityInfo::kClosed || info.OpenTimes != sale.stage);
}

// Past its end a challenge's pack unlocks only the tiers it reached: a sale for none of them would be paid for nothing.
bool CoinChallengeSale::Takes(const SaleFor& sale) {
    const ActivityInfo info = Info();
    const bool ended = sale.event == kChallenge && info.State != ActivityInfo::kClosed && info.EndTime < TimeU::Now();
    return (!Late(sale) && !ended) || !sale.rewards.empty();
}

RewardConfigSet CoinChallengeSale::GrantLate(const SaleFor& sale) {
    RewardConfigSet rewards = RewardConfigSet::ParseStr(sale.rewards);
    rewards.MergeDuplicate(true);
    if (rewards.Count() == 0) return rewards;
    ActivityMgr::OnPiggyCoinChallengeBought();
    RewardU::PickReward(rewards);
    PlayerData::SaveCoinAndItem();
    SendChallengeEvent("Claim_{0}", 0);
    return rewards;
}
