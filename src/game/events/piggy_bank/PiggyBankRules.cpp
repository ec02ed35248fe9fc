// The piggy bank in the live-event manager: a bank that takes a share of the coins won in levels, can be bought
// ("broken") once it holds its open amount, and stops growing at its full amount. A bank that can still be broken
// when its run ends stays on sale until its time-out window has been shown.
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/piggy_bank/PiggyBankSale.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"
#include "game/shop/PiggyCoinChallengeTierData.h"

#include <algorithm>

// The bank of the run let go last: a clock that stood ahead lets the running period's run go early (settled as an
// ended one, its last chance offered), and when the clock comes back inside that period the run opens again with
// this bank, where a new run would open empty. Kept among the openings' records, so the cloud copy has it too.
struct LetGoBank {
    int64_t EndTime = -1; // the end of the run whose bank it is
    int Progress = 0;     // the coins in it
    int PopUps = 0;       // the automatic windows it had shown
    bool Bought = false;  // it was broken: the period opened again stays bought, and pays nothing twice
    RECORD(LetGoBank);
};

FIELDS(LetGoBank, FIELD(EndTime), FIELD(Progress), FIELD(PopUps), FIELD(Bought));

namespace {

constexpr ActivityType kPiggy = ActivityType::PiggyBank;
constexpr const char* kLetGoKeptAs = "PiggyBank";
constexpr std::string_view kPopUpKey = "PBAutoPopUpFlag";
constexpr int kDefaultOpen = 2000, kDefaultFull = 4000, kDefaultOff = 60;

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info() { return Events().GetActivityInfo(kPiggy); }

// Entry `tier` (from 1) of a "|" list, the last one for a tier beyond it.
std::string TierEntry(const std::string& list, int tier) {
    const std::vector<std::string> entries = Strings::Split(list, '|');
    if (entries.empty()) return {};
    return entries[std::clamp(tier, 1, int(entries.size())) - 1];
}

int Bit(PiggyBankAutoPopUpType type) { return 1 << int(type); }

std::optional<LetGoBank> KeptBank() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kLetGoKeptAs);
    return kept ? Json::Read<LetGoBank>(kept->replaced) : std::nullopt;
}

// Keeps the bank of a run that is let go, unless the one kept is of a run whose end the clock has not reached: that
// is the period the clock stands in, let go while the clock stood ahead, and the run let go now opened ahead.
void LetGo(const ActivityInfo& run) {
    const int64_t now = TimeU::Now();
    // By its period's end, where a launch ended it as met ahead of the clock: the run the clock comes back inside.
    const int64_t end = PlayerData::GetSettledRuns().PeriodEnd(run.Id, run.EndTime);
    if (end < 1) return;
    if (const std::optional<LetGoBank> kept = KeptBank(); kept && kept->EndTime > now && kept->EndTime != end) return;
    ActivityMgr::InitPBAutoPopUp();
    const LetGoBank bank{.EndTime = end,
                         .Progress = Events().PBProgress,
                         .PopUps = ActivityMgr::m_pbAutoPopUpFlag,
                         .Bought = run.State == 2};
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kLetGoKeptAs, Json::Write(bank), now);
    PlayerData::SetOpeningsKept(openings);
}

// A run that opens to the end of the bank let go is that run again: it goes on with its coins, the windows it had
// shown before its end and whether it was bought. The time-out window it showed at an end met early is the honest
// end's to show again. False when no such bank is kept.
bool TakeBackLetGoBank(int64_t end) {
    const std::optional<LetGoBank> kept = KeptBank();
    if (end < 1 || !kept || kept->EndTime != end) return false;
    DebugEx::LogErrorFormat("The piggy bank opens its run to {0} again with its {1} coins", TimeU::UtcStampText(end),
                            kept->Progress);
    ActivityData& data = Events();
    data.PBProgress = kept->Progress;
    ActivityMgr::PBLastGottenProgress = 0;
    ActivityMgr::ClearPBAutoPopUp();
    for (const PiggyBankAutoPopUpType type : EnumValues<PiggyBankAutoPopUpType>())
        if (type != PiggyBankAutoPopUpType::OpenWhenTimeOut && (kept->PopUps & Bit(type)) != 0)
            ActivityMgr::SetPBAutoPopUp(type, true);
    if (kept->Bought) data.SetActivityState(kPiggy, 2);
    data.SaveData();
    return true;
}

void FreshStart() {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.kept.erase(kLetGoKeptAs)) PlayerData::SetOpeningsKept(openings);
    ActivityMgr::ResetPiggyBank();
}

}

ACTIVITY_HOOKS({.type = kPiggy,
                .check = &ActivityMgr::CheckPiggyBankActivity,
                .freshStart = &FreshStart,
                .settlesRunsMetAgain = true});

// --- Configuration ---

void ActivityMgr::InitPiggyBankConfig() {
    const int tier = GetPiggyCoinChallengeOpenTier();
    if (m_pbOpenProgress != -1 && m_pbConfigTier == tier) return;
    m_pbConfigTier = tier;
    m_pbOpenProgress = kDefaultOpen;
    m_pbFullProgress = kDefaultFull;
    m_pbOffPercent = kDefaultOff;
    m_pbProgressRatio = 1;
    const ActivityListVo* row = ActivityListCFG::getVo(kPiggy);
    if (row && !row->Parameter.empty()) {
        const std::string entry = TierEntry(row->Parameter, tier);
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() >= 3) {
            m_pbOpenProgress = Strings::ParseInt(parts[0]).value_or(0);
            m_pbFullProgress = Strings::ParseInt(parts[1]).value_or(0);
            m_pbOffPercent = Strings::ParseInt(parts[2]).value_or(0);
        } else {
            DebugEx::LogError("Piggy Bank Error: tier Parameter format invalid: " + entry);
        }
    }
    if (const ParameterVo* ratio = ParameterCFG::getVo("CoinMultiple"); ratio && !ratio->Value.empty())
        m_pbProgressRatio = Strings::ParseInt(TierEntry(ratio->Value, tier)).value_or(1);
}

void ActivityMgr::InvalidatePiggyBankConfigCache() {
    m_pbOpenProgress = m_pbFullProgress = m_pbProgressRatio = m_pbConfigTier = -1;
    m_pbIapProduct = nullptr;
}

bool ActivityMgr::IsPBOpen() { return Events().PBProgress >= GetPBOpenProgress(); }
bool ActivityMgr::IsPBFull() { return Events().PBProgress >= GetPBFullProgress(); }

int ActivityMgr::GetPBOpenProgress() {
    InitPiggyBankConfig();
    return m_pbOpenProgress;
}

int ActivityMgr::GetPBFullProgress() {
    InitPiggyBankConfig();
    return m_pbFullProgress;
}

int ActivityMgr::GetPBOffPercent() { return m_pbOffPercent; }

bool ActivityMgr::IsPBDiscount() {
    if (GetPiggyCoinChallengeOpenTier() != 1) return false;
    if (PlayerData::GetIapData().totalPurchaseAmount <= 0 && Info().OpenTimes > 1) return true;
    return Events().IsTriggerPBDiscount;
}

// --- The check ---

bool ActivityMgr::CheckDownloadPiggyBankResource(int) {
    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kPiggy);
    const ActivityTheme theme = themed ? themed->Theme : ActivityTheme{0};
    if (GameMgr::IsActivityDownloaded(kPiggy, theme)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(kPiggy);
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
        if (const Ref<ResMgr> resources = ResMgr::Instance())
            resources->DownloadActivityRemoteRes(kPiggy, {}, int(theme));
    return false;
}

void ActivityMgr::CheckPiggyBankActivity() {
    FillPiggyCoinChallengeTierFromOpening();
    InitPiggyBankConfig();
    ActivityData& data = Events();
    const ActivityInfo info = Info();
    if (!CheckDownloadPiggyBankResource(info.Id)) return;
    const int64_t now = TimeU::Now();
    const auto close = [&data, &info] {
        LetGo(info);
        data.SetActivityState(kPiggy, ActivityInfo::kClosed);
        data.SaveData();
    };
    const bool timeOutShown = [] {
        InitPBAutoPopUp();
        return GetPBAutoPopUp(PiggyBankAutoPopUpType::OpenWhenTimeOut);
    }();
    switch (info.State) {
    case 0: {
        data.SetActivityState(kPiggy, ActivityInfo::kClosed);
        data.SetActivityEndTime(kPiggy, -1);
        const ActivityListVo* row = ActivityListCFG::getVo(kPiggy);
        int64_t end = -1;
        bool completed = false;
        if (row && IsActivityCanOpen(*row, true, end, completed, 0) &&
            TryOpenPiggyCoinChallengePeriod(PiggyCoinChallengePeriodOwner::PiggyBank, end)) {
            data.OpenActivity(kPiggy, end, completed);
            InvalidatePiggyBankConfigCache();
            if (!TakeBackLetGoBank(end)) ResetPiggyBank();
        }
        data.SaveData();
        break;
    }
    case 1:
        if (info.EndTime >= now) break;
        if (!IsPBOpen() || timeOutShown) {
            close();
            SendTimeOutEvent();
        } else {
            data.SetActivityState(kPiggy, 3);
            data.SaveData();
        }
        break;
    case 2:
        if (info.EndTime < now) close();
        break;
    case 3:
        if (now >= info.EndTime && IsPBOpen() && !timeOutShown) break;
        if (now < info.EndTime) {
            // A clock turned back before the end of a bank on sale after it: its run is the running one, and fills.
            data.SetActivityState(kPiggy, ActivityInfo::kOpen);
            data.SaveData();
            break;
        }
        close();
        SendTimeOutEvent();
        break;
    default: break;
    }
}

void ActivityMgr::SendTimeOutEvent() {
    EventMgr::RuvEventShopKind("PiggyBank", "K2", IsPBFull() ? "Full" : "Unfull", IsPBDiscount());
    Events().IsTriggerPBDiscount = false;
    Events().SaveData();
}

void ActivityMgr::ResetPiggyBank() {
    ClearPBAutoPopUp();
    Events().PBProgress = 0;
    PBLastGottenProgress = 0;
    Events().SaveData();
}

// --- Filling ---

void ActivityMgr::NotifyPiggyBankSuccess(int coins) {
    InitPiggyBankConfig();
    ActivityData& data = Events();
    const int room = m_pbFullProgress - data.PBProgress;
    if (room <= 0 || coins <= 0) return;
    const int64_t share = int64_t(coins) * std::max(m_pbProgressRatio, 0);
    const int add = int(std::min<int64_t>(room, share));
    PBLastGottenProgress += add;
    data.PBProgress += add;
    data.SaveData();
}

// --- Automatic windows ---

bool ActivityMgr::GetPBCurPopUpType(PiggyBankAutoPopUpType& type) {
    type = PiggyBankAutoPopUpType::Start;
    const ActivityInfo info = Info();
    if (info.State == 0 || info.State == 2) return false;
    const int64_t now = TimeU::Now();
    if (now >= info.EndTime) {
        if (!IsPBOpen()) return false;
        type = PiggyBankAutoPopUpType::OpenWhenTimeOut;
    } else if (IsPBFull()) {
        type = info.EndTime - now < TimeU::kMsPerDay ? PiggyBankAutoPopUpType::FullWhenLastDay
                                                     : PiggyBankAutoPopUpType::Full;
    } else if (IsPBOpen()) {
        type = PiggyBankAutoPopUpType::Open;
    }
    return true;
}

bool ActivityMgr::ShouldPBPopUp() {
    PiggyBankAutoPopUpType type{};
    return GetPBCurPopUpType(type) && !GetPBAutoPopUp(type);
}

void ActivityMgr::NotifyPBPopUpComplete() {
    PiggyBankAutoPopUpType type{};
    if (GetPBCurPopUpType(type)) SetPBAutoPopUp(type, true);
}

void ActivityMgr::InitPBAutoPopUp() {
    if (m_pbAutoPopUpFlag == -1) m_pbAutoPopUpFlag = PrefsU::GetInt(kPopUpKey, 0);
}

bool ActivityMgr::GetPBAutoPopUp(PiggyBankAutoPopUpType type) {
    InitPBAutoPopUp();
    return (m_pbAutoPopUpFlag & Bit(type)) != 0;
}

void ActivityMgr::SetPBAutoPopUp(PiggyBankAutoPopUpType type, bool value) {
    InitPBAutoPopUp();
    const int bits = value ? (m_pbAutoPopUpFlag | Bit(type)) : (m_pbAutoPopUpFlag & ~Bit(type));
    if (bits == m_pbAutoPopUpFlag) return;
    m_pbAutoPopUpFlag = bits;
    PrefsU::SetInt(kPopUpKey, bits);
}

void ActivityMgr::ClearPBAutoPopUp() {
    m_pbAutoPopUpFlag = 0;
    PrefsU::SetInt(kPopUpKey, 0);
}

// --- Products and the grant ---

std::string ActivityMgr::GetPBIapKeyByTier() {
    const int tier = GetPiggyCoinChallengeOpenTier();
    if (tier <= 1) return "Piggy_Bank";
    return tier == 2 ? "Piggy_Bank3" : "Piggy_Bank4";
}

IapProduct* ActivityMgr::GetPBIapProduct() {
    const std::string name = GetPBIapKeyByTier();
    if (!m_pbIapProduct || m_pbIapProduct->productName != name) m_pbIapProduct = IapMgr::GetProductByName(name);
    return m_pbIapProduct;
}

IapProduct* ActivityMgr::GetPBDiscountIapProduct() { return IapMgr::GetProductByName("Piggy_Bank2"); }

namespace {

// Breaks the bank for the coins it was sold with: the bought state, the grant and the record in one frame.
RewardConfigSet PayBank(int coins) {
    ActivityMgr::OnPiggyCoinChallengeBought();
    EventMgr::RuvEventShopKind("PiggyBank", "K1", ActivityMgr::IsPBFull() ? "Full" : "Unfull",
                               ActivityMgr::IsPBDiscount());
    ActivityData& data = Events();
    data.SetActivityState(kPiggy, 2);
    data.SaveData();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    RewardConfigSet rewards;
    rewards.rewardConfigList.push_back({.itemId = int(ItemId::GoldCoin), .rewardCount = coins});
    RewardU::PickReward(rewards);
    PlayerData::SaveCoinAndItem();
    GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kPiggy));
    EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(kPiggy), coins));
    return rewards;
}

bool OnSaleNow() {
    const int state = Info().State;
    return (state == 1 || state == 3) && ActivityMgr::IsPBOpen();
}

}

RewardConfigSet ActivityMgr::GetPBReward() {
    // Only a bank that can be broken now pays: a second delivery of the sale, or one for a bank already bought or
    // not yet at its open amount, grants nothing.
    if (!OnSaleNow()) {
        DebugEx::LogError(Format("Piggy Bank: a purchase arrived for a bank that is not on sale, state {0}, {1} coins",
                                 Info().State, Events().PBProgress));
        return {};
    }
    return PayBank(Events().PBProgress);
}

SaleFor PiggyBankSale::Current() { return {.event = kPiggy, .stage = Info().OpenTimes, .amount = Events().PBProgress}; }

// The store took the sale of this run of the bank: it is the player's though the bank may have left its sale since
// (its end passed while the sheet was up, a restart, the home check closing it), as long as that run was not bought
// and no other has opened. A sale that names no run is taken by a bank on sale only.
bool PiggyBankSale::Takes(const SaleFor& sale) {
    if (sale.event != kPiggy) return OnSaleNow();
    const ActivityInfo bank = Info();
    return bank.OpenTimes == sale.stage && bank.State != 2 && sale.amount > 0;
}

RewardConfigSet PiggyBankSale::Grant(const SaleFor& sale) {
    if (sale.event != kPiggy) return ActivityMgr::GetPBReward();
    if (!Takes(sale)) {
        DebugEx::LogError(Format("Piggy Bank: a purchase arrived for run {0}, bought or gone, state {1}",
                                 sale.stage.value_or(-1), Info().State));
        return {};
    }
    return PayBank(int(sale.amount));
}
