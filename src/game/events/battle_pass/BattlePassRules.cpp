// The battle pass in the live-event manager: a season of pass levels that won levels climb, each with a free reward
// and, for holders of the season's ticket, a paid one; past the last level a bonus bank turns points into coins for
// ticket holders. This file keeps the season's open, end and reset rules, the points, the claims, the season's end
// window and the grants of the ticket and of the last-chance offer. Every grant is saved in the frame that makes it,
// together with the record of what earned it.
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/LoomMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"
#include "game/social/TeamHelper.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

// The season let go last, as its end window left it: a clock that stood ahead ends the running season early (its end
// window pays the rewards of the levels it reached), and when the clock comes back inside that season it opens again
// at this level, where a new season would open at the first. Kept among the openings' records, so the cloud copy has
// it too.
struct LetGoSeason {
    int64_t EndTime = -1; // the end of the season
    int Lv = 1;
    int Num = 0;
    int ShowLv = 1;
    int ShowNum = 0;
    std::vector<int> GetRewards; // the rewards claimed, and those its end window paid: none is paid twice
    int BonusPaid = 0; // the coins of the bonus bank that its ticket's end paid, which its true end keeps back
    // The season before it, as its opening noted it (-1 where a save kept none), and whether it had the ticket: a
    // clock set back before its opening ended it as one met ahead, and it goes on with both when the clock is back.
    int64_t PreEndTime = -1;
    int PreLv = 0;
    bool Ticket = false;
    RECORD(LetGoSeason);
};

FIELDS(LetGoSeason, FIELD(EndTime), FIELD(Lv), FIELD(Num), FIELD(ShowLv), FIELD(ShowNum), FIELD(GetRewards),
       FIELD(BonusPaid), FIELD(PreEndTime), FIELD(PreLv), FIELD(Ticket));

namespace {

constexpr ActivityType kPass = ActivityType::BattlePass;
constexpr int kPassId = int(kPass);
constexpr int kPaidKey = 1000;          // a paid reward's claim key is its row id + 1000
constexpr int kEndWindowHandled = 9999; // preBattlePassLv once the end window has been shown
constexpr int kPassBorder = 7;          // the ticket's head border
constexpr int kPassNameStyle = 1;       // the ticket's name style
constexpr int kBorderItem = 1007, kNameStyleItem = 2001;
constexpr int64_t kDayMs = 86'400'000;

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info() { return Events().GetActivityInfo(kPass); }
int N() { return ActivityMgr::bpNormalMaxLevel; }

void Send(std::string_view key, const std::string& value) { EventMgr::RuvEvent2("BattlePass", key, value); }

std::string UtcDate(int64_t ms) { return DateTime::FromStamp(ms).ToString("yyyy-MM-dd"); }

// Whole days left, counted in single precision as the season's analytics always were.
int DaysLeft(int64_t end, int64_t now) { return int(std::ceil(float(end - now) / float(kDayMs))); }

bool Claimed(const std::vector<int>& keys, int key) { return Lists::Contains(keys, key); }

// The season's claims with the rows noted paid with it among the settled runs: those the account's other device
// claimed, or its end window paid, taken in with its copy. Answers whether any was new to `keys`.
bool TakeRowsPaidElsewhere(std::vector<int>& keys, int64_t seasonEnd) {
    bool taken = false;
    for (const int key : PlayerData::GetSettledRuns().RowsPaid(int(kPass), seasonEnd))
        if (!Claimed(keys, key)) {
            keys.push_back(key);
            taken = true;
        }
    return taken;
}

// The ended season's rewards left unclaimed, by claim key: the free rewards of the levels reached, and the paid ones
// with its ticket.
std::vector<std::pair<int, std::string>> UnclaimedRows() {
    std::vector<std::pair<int, std::string>> left;
    for (int i = 0; i < ActivityMgr::preBattlePassLv; ++i) {
        const BattlePassVo* row = ActivityMgr::GetBattlePassVo(i);
        if (!row) continue;
        if (!Claimed(ActivityMgr::lastBattlePassGetRewards, i + 1) && !row->FreeReward.empty())
            left.emplace_back(i + 1, row->FreeReward);
        if (ActivityMgr::isPreBpTicketActivated && !Claimed(ActivityMgr::lastBattlePassGetRewards, i + 1 + kPaidKey) &&
            !row->PaidReward.empty())
            left.emplace_back(i + 1 + kPaidKey, row->PaidReward);
    }
    return left;
}

bool IsDownloaded(ActivityTheme theme) { return GameMgr::IsActivityDownloaded(kPass, theme); }

void RequestDownload(ActivityTheme theme) {
    if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(kPass, {}, int(theme));
}

// The bonus rule on any level and points: nothing below the bank, the full bank past it, whole batches inside it.
int BonusOf(int lv, int num) {
    if (lv < N()) return 0;
    if (lv >= N() + 1) return ActivityMgr::BP_BONUS_COIN_COUNT;
    if (ActivityMgr::bpLastTargetNum <= 0) return 0;
    return ActivityMgr::bpLastCoinNum * (num / ActivityMgr::bpLastTargetNum);
}

int CoinsIn(const RewardConfigSet& rewards) {
    int coins = 0;
    for (const RewardConfig& reward : rewards.rewardConfigList)
        if (reward.itemId == int(ItemId::GoldCoin)) coins = SumOfCounts(coins, reward.rewardCount);
    return coins;
}

void AddCoins(int coins) {
    PlayerData::GrantCoins(coins);
    EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", kPassId, coins));
    Send("K3", Format("Paid_Coin_{0}", coins));
}

void GrantJoined(const std::string& joined) {
    RewardConfigSet rewards = RewardConfigSet::ParseStr(joined);
    rewards.MergeDuplicate(true);
    RewardU::PickReward(rewards);
}

// Sends analytics one a frame, so that a long season's list does not crowd one frame.
void SendOverFrames(std::vector<std::pair<std::string, std::string>> events) {
    auto queue = std::make_shared<std::vector<std::pair<std::string, std::string>>>(std::move(events));
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [queue, weak = std::weak_ptr(next)](size_t at) {
        if (at >= queue->size()) return;
        Send((*queue)[at].first, (*queue)[at].second);
        if (const auto self = weak.lock())
            LoomMgr::QueueOnMainThread(Unowned([self, at] { (*self)(at + 1); }), 1.0f / 60);
    };
    LoomMgr::QueueOnMainThread(Unowned([next] { (*next)(0); }), 1.0f / 60);
}

void StartLastChanceEvents(int lv) {
    std::vector<std::pair<std::string, std::string>> events;
    for (int i = 0; i < lv; ++i) events.emplace_back("K3", Format("Paid_Reward_{0}", i));
    SendOverFrames(std::move(events));
}

void SendPurchaseEvents() {
    switch (IapMgr::battlePassState) {
    case 0: Send("K2", "Success_UI"); break;
    case 1: Send("K2", "Success_Shop"); break;
    case 2: Send("K2", "Success_Fail"); break;
    default: break;
    }
    Send("K2", Format("Success_{0}", Events().BattlePassLv));
    Send("K2", Format("IsNoAds_{0}", PlayerData::HasRemoveAds() ? "1" : "0"));
}

// The last-chance grants, at either price: the bonus coins and every paid reward up to the level of the season it was
// offered for. Bought once the next season had opened, it paid that season's first level, that is nothing, and
// unlocked the new season's premium track in its place.
void GrantLastChance() {
    ActivityData& data = Events();
    const std::optional<BattlePassShop::LastChanceSale> sale =
        std::exchange(BattlePassShop::lastChanceSale, std::nullopt);
    const int lv = sale ? sale->lv : data.BattlePassLv;
    if (const int bonus = sale ? sale->bonus : ActivityMgr::GetBattlePassBonus(); bonus > 0) AddCoins(bonus);
    if (const std::string paid = ActivityMgr::GetBattlePassPaidRewards(lv); !paid.empty()) {
        StartLastChanceEvents(lv);
        GrantJoined(paid);
    }
    PlayerData::SaveCoinAndItem();
    const ActivityInfo info = Info();
    if (sale && info.State != ActivityInfo::kClosed && info.EndTime != sale->end) {
        // The ended season's ticket: the season open now keeps its own.
        data.BattlePassTicketEndTime = sale->end;
        ActivityMgr::isPreBpTicketActivated = true;
    } else {
        data.BattlePassTicketEndTime = info.EndTime;
        if (info.State == ActivityInfo::kClosed) ActivityMgr::isPreBpTicketActivated = true;
        ActivityMgr::isBpTicketActivated = info.State != ActivityInfo::kClosed;
    }
    data.SaveData();
    SendPurchaseEvents();
}

constexpr const char* kPassKeptAs = "BattlePass";

// The pass's last season, as a new season opens: the season it follows, unless that one is no season the player
// truly had. The same season opened again (a clock that went past its end came back inside it) keeps its own last
// one; a season opened while the clock stood ahead of it is none: the last season stays the one before it, or,
// where the season opening is that one again, its own last season, as it stood before the clock met the other.
void TakeLastSeason(ActivityData& data, int64_t end) {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    // With the season it stood in, which a clock that met several seasons ahead comes back inside.
    const std::vector<int64_t> replaced{data.PreBattlePassEndTime, data.PreBattlePassLv, data.BattlePassEndTime};
    const std::optional<std::string> metAhead = openings.TakeMetAhead(kPassKeptAs);
    const std::optional<std::vector<int64_t>> before =
        metAhead ? Json::Read<std::vector<int64_t>>(*metAhead) : std::nullopt;
    if (end == data.BattlePassEndTime) {
        // Its last season stands.
    } else if (metAhead) {
        if (before && before->size() >= 2 &&
            (end == data.PreBattlePassEndTime || (before->size() >= 3 && end == (*before)[2]))) {
            data.PreBattlePassEndTime = (*before)[0];
            data.PreBattlePassLv = int((*before)[1]);
        }
    } else {
        data.PreBattlePassEndTime = data.BattlePassEndTime;
        data.PreBattlePassLv = data.BattlePassLv;
    }
    openings.Keep(kPassKeptAs, Json::Write(replaced), TimeU::Now());
    PlayerData::SetOpeningsKept(openings);
}

constexpr const char* kSeasonKeptAs = "BattlePassSeason";

// The seasons let go last, latest last: one a clock set back ended before its opening waits there for the clock's
// return while the clock meets others. A save that kept one season holds it alone.
constexpr size_t kSeasonsKept = 4;

std::vector<LetGoSeason> KeptSeasons() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kSeasonKeptAs);
    if (!kept) return {};
    if (std::optional<std::vector<LetGoSeason>> seasons = Json::Read<std::vector<LetGoSeason>>(kept->replaced))
        return std::move(*seasons);
    if (const std::optional<LetGoSeason> one = Json::Read<LetGoSeason>(kept->replaced)) return {*one};
    return {};
}

std::optional<LetGoSeason> KeptSeason(int64_t end) {
    std::vector<LetGoSeason> seasons = KeptSeasons();
    const auto season = std::ranges::find(seasons, end, &LetGoSeason::EndTime);
    return end >= 1 && season != seasons.end() ? std::optional(std::move(*season)) : std::nullopt;
}

// The end of the season's own period, where a launch ended it at that launch's moment after the clock had been set back
// before its opening: an opening the clock passes again. One further ahead than any season lasts keeps the end given.
int64_t OwnEnd(int64_t end) {
    const EndedAtLaunch* ended = PlayerData::GetSettledRuns().endedAtLaunch.Find(kPassId);
    return ended && ended->given == end && ended->opened >= 1 ? ended->end : end;
}

// Keeps the season closing once its end window has paid, by its period's own end (a launch whose clock was set back
// before its opening gave it an end of that launch's moment), unless one kept is of a season whose end the clock has
// not reached: that is the season the clock stands in, let go while the clock stood ahead or before its opening, and
// the one closing now opened ahead. With its ticket, the paid rewards and the bonus bank that window paid are kept as
// paid too. A season the clock stands before is kept whatever else is: it comes back at its level.
void LetGoSeasonEnded(const ActivityInfo& info, int reached, bool ticket, bool windowPaid = true,
                      bool beforeItsOpening = false) {
    const int64_t now = TimeU::Now();
    if (info.EndTime < 1) return;
    const int64_t end = OwnEnd(info.EndTime);
    std::vector<LetGoSeason> seasons = KeptSeasons();
    if (!beforeItsOpening && std::ranges::any_of(seasons, [&](const LetGoSeason& kept) {
            return kept.EndTime > now && kept.EndTime != end;
        }))
        return;
    const std::optional<LetGoSeason> kept = KeptSeason(end);
    // Closed with no end window, it keeps what the season's earlier end paid of its bank.
    const int bankPaid = windowPaid ? (ticket ? BonusOf(Events().BattlePassLv, Events().BattlePassNum) : 0)
                         : kept     ? kept->BonusPaid
                                    : 0;
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    const ActivityData& data = Events();
    LetGoSeason season{.EndTime = end,
                       .Lv = data.BattlePassLv,
                       .Num = data.BattlePassNum,
                       .ShowLv = data.BattlePassShowLv,
                       .ShowNum = data.BattlePassShowNum,
                       .GetRewards = data.BattlePassGetRewards,
                       .BonusPaid = bankPaid,
                       .PreEndTime = data.PreBattlePassEndTime,
                       .PreLv = data.PreBattlePassLv,
                       .Ticket = ticket};
    for (int i = 0; i < reached; ++i) {
        if (!Claimed(season.GetRewards, i + 1)) season.GetRewards.push_back(i + 1);
        if (ticket && !Claimed(season.GetRewards, i + 1 + kPaidKey)) season.GetRewards.push_back(i + 1 + kPaidKey);
    }
    std::erase_if(seasons, [&](const LetGoSeason& other) { return other.EndTime == end; });
    seasons.push_back(std::move(season));
    if (seasons.size() > kSeasonsKept) seasons.erase(seasons.begin());
    openings.Keep(kSeasonKeptAs, Json::Write(seasons), now);
    PlayerData::SetOpeningsKept(openings);
}

// A season that opens to the end of a season let go is that season again: it goes on at its level, with the rewards
// claimed and paid, its ticket and the season before it. False when no such season is kept.
bool TakeBackLetGoSeason(int64_t end) {
    const std::optional<LetGoSeason> kept = KeptSeason(end);
    if (!kept) return false;
    DebugEx::LogErrorFormat("The pass opens its season to {0} again at level {1}", TimeU::UtcStampText(end), kept->Lv);
    ActivityData& data = Events();
    data.BattlePassLv = kept->Lv;
    data.BattlePassNum = kept->Num;
    data.BattlePassShowLv = kept->ShowLv;
    data.BattlePassShowNum = kept->ShowNum;
    data.BattlePassGetRewards = kept->GetRewards;
    if (kept->PreEndTime >= 0) {
        data.PreBattlePassEndTime = kept->PreEndTime;
        data.PreBattlePassLv = kept->PreLv;
    }
    if (kept->Ticket) data.BattlePassTicketEndTime = end;
    ActivityMgr::lastBattlePassLv = kept->Lv;
    ActivityMgr::lastBattlePassNum = kept->Num;
    return true;
}

void OpenSeason(int64_t end) {
    ActivityData& data = Events();
    data.BattlePassPopState = 0;
    TakeLastSeason(data, end);
    data.BattlePassEndTime = end;
    data.BattlePassLv = 1;
    data.BattlePassNum = 0;
    data.BattlePassShowLv = 1;
    data.BattlePassShowNum = 0;
    data.BattlePassGetRewards.clear();
    ActivityMgr::lastBattlePassNum = 0;
    ActivityMgr::levelBpNum = 0;
    ActivityMgr::lastBattlePassLv = 1;
    TakeBackLetGoSeason(end);
    data.SaveData();
    Send("K3", Format("Free_Unlock_{0}", 0));
    Send("K3", Format("Free_Unlock_{0}_{1}", 0, UtcDate(end)));
    const int64_t now = TimeU::Now();
    if (end > now) {
        if (const int days = DaysLeft(end, now); days > 0) Send("K4", Format("Remain_{0}_{1}", 0, days));
    }
}

// The season closed: the event and the running figures of its level go back to none.
void CloseTheSeason(ActivityData& data) {
    data.SetActivityState(kPass, ActivityInfo::kClosed);
    data.SetActivityEndTime(kPass, -1);
    ActivityMgr::isBpTicketActivated = false;
    ActivityMgr::lastBattlePassNum = 0;
    ActivityMgr::levelBpNum = 0;
    ActivityMgr::lastBattlePassLv = 1;
    ActivityMgr::preBattlePassLv = -1;
    ActivityMgr::lastBattlePassGetRewards.clear();
}

// Closes the season with no end window: it is let go as it stands, to go on at its level when it opens again.
void CloseSeasonUnfinished(const ActivityInfo& info) {
    ActivityData& data = Events();
    LetGoSeasonEnded(info, 0, info.EndTime == data.BattlePassTicketEndTime, false, true);
    CloseTheSeason(data);
    data.SaveData();
}

// The season ended: its end window is noted due, or, once shown, the season closes. A season a launch ended because
// the clock stands before its opening (within an event's longest run of its end) is not over: the true clock has not
// passed its end, and it closes unfinished, with no end window, to go on at its level when the clock is back inside it.
// One further ahead is settled as one met ahead.
void OnSeasonEnded(const ActivityInfo& info) {
    ActivityData& data = Events();
    const int64_t now = TimeU::Now();
    if (ActivityMgr::preBattlePassLv < 0) {
        if (const EndedAtLaunch* ended = PlayerData::GetSettledRuns().EndedBeforeItsOpening(kPassId, info.EndTime);
            ended && ended->opened > now && ended->end > now && ended->end <= now + kLongestEventRunMs) {
            DebugEx::LogErrorFormat("The pass's season to {0} waits: the clock stands before its opening",
                                    TimeU::UtcStampText(ended->end));
            return CloseSeasonUnfinished(info);
        }
    }
    if (!IsDownloaded(ActivityTheme{info.Theme})) RequestDownload(ActivityTheme{info.Theme});
    if (ActivityMgr::preBattlePassLv < kEndWindowHandled) {
        ActivityMgr::preBattlePassLv = data.BattlePassLv;
        ActivityMgr::preBattlePassNum = data.BattlePassNum;
        ActivityMgr::preBattlePassEndTime = info.EndTime;
        ActivityMgr::isPreBpTicketActivated = info.EndTime == data.BattlePassTicketEndTime;
        ActivityMgr::lastBattlePassGetRewards = data.BattlePassGetRewards;
        BattlePassShop::lastChanceSale.reset();
        TakeRowsPaidElsewhere(ActivityMgr::lastBattlePassGetRewards, info.EndTime);
    } else {
        // The level reached, as noted when the end window was handled.
        const int reached = ActivityMgr::finishedBattlePassLv;
        Send("K4", Format("Finish_{0}", reached));
        if (ActivityMgr::isPreBpTicketActivated) Send("K4", Format("FinishBP_{0}", reached));
        if (PlayerData::isRecharge()) Send("K4", Format("FinishPaid_{0}", reached));
        LetGoSeasonEnded(info, reached, ActivityMgr::isPreBpTicketActivated);
        ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
        guides.ResetActivityGuideSuccess(kPass);
        PlayerData::SetActivityFingerGuideData(guides);
        CloseTheSeason(data);
    }
    data.SaveData();
}

bool FeedBattlePass(const LevelWin& win) {
    ActivityMgr::AddBattlePassActivityItems(win.multiplier);
    return true;
}

void FreshStart() {
    ActivityData& data = Events();
    data.BattlePassTicketEndTime = 0;
    ActivityMgr::isBpTicketActivated = false;
    data.BattlePassGetRewards.clear();
    data.BattlePassLv = 1;
    data.BattlePassNum = 0;
    data.BattlePassShowLv = 1;
    data.BattlePassShowNum = 0;
    ActivityMgr::lastBattlePassLv = 1;
    ActivityMgr::lastBattlePassNum = 0;
    ActivityMgr::preBattlePassLv = -1;
    ActivityMgr::lastBattlePassGetRewards.clear();
    BattlePassShop::lastChanceSale.reset();
    data.SaveData();
}

}

// A season met again past its end (a clock set ahead ended it early, and it opened again at its level) ends as an
// honest season does, its end window paying what was reached since and no reward or bank coin twice; a launch with
// the clock ahead again closes it as it stands, to go on when the clock comes back.
void LetGoSeasonMetAgain(const ActivityInfo& run) {
    LetGoSeasonEnded(run, 0, run.EndTime == Events().BattlePassTicketEndTime, false);
}

ACTIVITY_HOOKS({.type = kPass,
                .check = &ActivityMgr::CheckBattlePassActivity,
                .feedLevel = &FeedBattlePass,
                .freshStart = &FreshStart,
                .settlesOwnRunsMetAgain = true,
                .letsGoRunMetAgain = &LetGoSeasonMetAgain,
                .takesBackRunSetBack = true});

// --- The ticket ---

BpTicketFlag& BpTicketFlag::operator=(bool activated) {
    value = activated;
    if (activated) return *this;
    bool changed = false;
    if (PlayerData::HeadBorderId() == kPassBorder) {
        PlayerData::SetHeadBorderId(0);
        changed = true;
    }
    if (PlayerData::NameStyleId() == kPassNameStyle) {
        PlayerData::SetNameStyleId(0);
        changed = true;
    }
    if (changed) ObserverMgr::notifyObserver("PlayerAvatar_Change");
    ProfileItemData& profile = PlayerData::GetProfileData();
    for (const int item : {kBorderItem, kNameStyleItem})
        if (profile.Contains(item)) profile.RemoveProfileItem(item);
    return *this;
}

// --- The season ---

void ActivityMgr::CheckBattlePassActivity() {
    ActivityData& data = Events();
    const ActivityInfo info = Info();
    const int64_t now = TimeU::Now();
    if (info.State != ActivityInfo::kClosed && info.EndTime < now) return OnSeasonEnded(info);

    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kPass);
    const ActivityTheme theme = themed ? themed->Theme : ActivityTheme{0};
    if (info.State != ActivityInfo::kClosed) {
        const bool taken = TakeRowsPaidElsewhere(data.BattlePassGetRewards, info.EndTime);
        if (ActivityTheme{info.Theme} != theme) data.SetActivityTheme(kPass, theme);
        if (taken || ActivityTheme{info.Theme} != theme) data.SaveData();
        if (info.EndTime >= now && data.BattlePassTicketEndTime > 0)
            isBpTicketActivated = now <= data.BattlePassTicketEndTime && data.BattlePassTicketEndTime <= info.EndTime;
    } else {
        int64_t end = -1;
        bool completed = false;
        if (!IsActivityCanOpen(kPassId, true, end, completed, 5)) return;
    }
    if (!IsDownloaded(theme)) {
        const ActivityListVo* row = ActivityListCFG::getVo(kPassId);
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5) RequestDownload(theme);
        return;
    }
    if (info.State != ActivityInfo::kClosed || CheckNetworkDisconnection(false)) return;
    isBpTicketActivated = false;
    levelBpNum = 0;
    int64_t end = -1;
    if (!CheckActivityOpen(kPassId, true, end)) return;
    OpenSeason(end);
    // The season wears the calendar's look of now, as a running one does, a season opened again too.
    if (ActivityTheme{Info().Theme} != theme) {
        data.SetActivityTheme(kPass, theme);
        data.SaveData();
    }
}

void ActivityMgr::ResetBattlePassActivity(bool isEnterLevel) {
    levelBpNum = 0;
    if (!isEnterLevel) return;
    lastBattlePassLv = Events().BattlePassLv;
    lastBattlePassNum = Events().BattlePassNum;
}

// --- Points ---

const BattlePassVo* ActivityMgr::GetBattlePassVo(int idx) {
    if (idx < 0 || idx >= int(battlePassRewards.size())) return nullptr;
    return battlePassRewards.at(size_t(idx));
}

int ActivityMgr::GetBattlePassLevel(const std::vector<const BattlePassVo*>& list, int startLv, int& num) {
    if (startLv >= int(list.size())) return startLv;
    int before = 0;
    for (int i = startLv; i < int(list.size()); ++i) {
        const int goal = list.at(size_t(i))->GoalNumber;
        if (before + goal > num || i == int(list.size()) - 1) {
            num -= before;
            return i;
        }
        before += goal;
    }
    return startLv;
}

void ActivityMgr::AddBattlePassActivityItems(int num) {
    ActivityData& data = Events();
    const ActivityInfo info = Info();
    if (!IsDownloaded(ActivityTheme{info.Theme}) || data.BattlePassLv >= N() + 1) return;
    levelBpNum = num;
    lastBattlePassLv = data.BattlePassLv;
    lastBattlePassNum = data.BattlePassNum;
    const int points = SumOfCounts(data.BattlePassNum, ProductOfCounts(num, DoubleFactor()));
    const int lv = data.BattlePassLv;
    if (lv == N()) {
        if (points < bpBonusTargetNum) {
            data.BattlePassNum = points;
        } else {
            data.BattlePassLv = N() + 1;
            data.BattlePassNum = 0;
            data.SetActivityState(kPass, ActivityInfo::kFinished);
        }
    } else if (const BattlePassVo* row = GetBattlePassVo(lv); row && points >= row->GoalNumber) {
        int rest = points - row->GoalNumber;
        int reached = N();
        if (lv + 1 != N()) {
            reached = GetBattlePassLevel(battlePassRewards, lv + 1, rest);
            const BattlePassVo* last = GetBattlePassVo(reached);
            if (reached == N() - 1 && last && rest >= last->GoalNumber) {
                rest -= last->GoalNumber;
                reached = N();
            }
        }
        const int64_t now = TimeU::Now();
        const int days = info.EndTime > now ? DaysLeft(info.EndTime, now) : -1;
        const std::string date = UtcDate(info.EndTime);
        for (int k = lv; k < reached; ++k) {
            Send("K3", Format("Free_Unlock_{0}", k));
            if (days > 0) Send("K4", Format("Remain_{0}_{1}", k, days));
            Send("K3", Format("Free_Unlock_{0}_{1}", k, date));
        }
        data.BattlePassLv = reached;
        data.BattlePassNum = rest;
    } else {
        data.BattlePassNum = points;
    }
    data.SaveData();
}

// --- Bonus, leftovers and the badge ---

int ActivityMgr::GetBattlePassBonus() { return BonusOf(Events().BattlePassLv, Events().BattlePassNum); }

int ActivityMgr::GetBattlePassUnClaimBonus() {
    return isPreBpTicketActivated ? BonusOf(preBattlePassLv, preBattlePassNum) : 0;
}

std::string ActivityMgr::GetBattlePassUnClaimRewards(bool) {
    std::vector<std::string> parts;
    for (const auto& [key, reward] : UnclaimedRows()) parts.push_back(reward);
    return Strings::Join(parts, "|");
}

std::string ActivityMgr::GetBattlePassPaidRewards(int lv) {
    if (lv < 0) lv = Events().BattlePassLv;
    std::vector<std::string> parts;
    for (int i = 0; i < lv; ++i)
        if (const BattlePassVo* row = GetBattlePassVo(i); row && !row->PaidReward.empty())
            parts.push_back(row->PaidReward);
    return Strings::Join(parts, "|");
}

int ActivityMgr::GetBattlePassUnClaimRewardsCount(int lv) {
    if (lv < 0) return 0;
    const int rows = int(battlePassRewards.size());
    int count = 0;
    if (lv > rows) {
        lv = rows;
        count = isBpTicketActivated ? 1 : 0;
    }
    const std::vector<int>& claimed = Events().BattlePassGetRewards;
    for (int k = 1; k < lv; ++k) {
        if (!Claimed(claimed, k + 1)) ++count;
        if (isBpTicketActivated && !Claimed(claimed, k + 1 + kPaidKey)) ++count;
    }
    return count;
}

// --- Claims ---

bool ActivityMgr::ClaimBattlePassRewards(const BattlePassVo& bpVo, bool isPaid) {
    ActivityData& data = Events();
    const int key = bpVo.Id + (isPaid ? kPaidKey : 0);
    if (Claimed(data.BattlePassGetRewards, key)) return false;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(isPaid ? bpVo.PaidReward : bpVo.FreeReward);
    RewardU::PickReward(rewards);
    if (const int coins = CoinsIn(rewards); coins > 0)
        EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", kPassId, coins));
    data.BattlePassGetRewards.push_back(key);
    // A claim in a window left open over the season's end, once the end was noted, is among the claims its end window
    // goes by: it paid the row again.
    if (preBattlePassLv >= 0 && preBattlePassLv < kEndWindowHandled && preBattlePassEndTime == Info().EndTime &&
        !Claimed(lastBattlePassGetRewards, key))
        lastBattlePassGetRewards.push_back(key);
    // Noted with the season too, for a copy of the save on the account's other device that pays the row apart.
    PlayerData::NoteRowPaid(kPass, rewards.ToStr(), key, Info().EndTime);
    data.SaveData();
    PlayerData::SaveCoinAndItem();
    ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
    if (guides.GetCurActivityGuide() == kPass) {
        guides.SetActivityGuideSuccess();
        PlayerData::SetActivityFingerGuideData(guides);
    }
    return true;
}

// --- The season's end ---

bool ActivityMgr::SettleBattlePassFinished(Callback<const std::string&> loadFailed, bool usePopSkipBlack,
                                           bool fromAutoPopupQueue) {
    if (preBattlePassLv < 0 || preBattlePassLv >= kEndWindowHandled) return false;
    const int bonus = GetBattlePassBonus();
    // What an early end of this season paid of its bank is not paid again.
    const std::optional<LetGoSeason> early = KeptSeason(preBattlePassEndTime);
    const int unClaimedBonus = std::max(0, GetBattlePassUnClaimBonus() - (early ? early->BonusPaid : 0));
    const std::vector<std::pair<int, std::string>> rows = UnclaimedRows();
    const std::string unClaimed = GetBattlePassUnClaimRewards(true);
    if (unClaimedBonus > 0) AddCoins(unClaimedBonus);
    std::optional<RewardConfigSet> rewards;
    if (!unClaimed.empty()) {
        RuvUnClaimRewardsEvents();
        rewards = RewardConfigSet::ParseStr(unClaimed);
        rewards->MergeDuplicate(true);
        RewardU::PickReward(*rewards);
    }
    // What the window paid is noted with the season it settles, in the same frame, for a copy of the save on another
    // device that settles the same season apart or claims one of its rows: each row by its claim key, as a claim
    // notes it, and the bank's coins with the season itself.
    for (const auto& [key, reward] : rows) PlayerData::NoteRowPaid(kPass, reward, key, preBattlePassEndTime);
    if (unClaimedBonus > 0) {
        RewardConfigSet bank;
        bank.MeregeRewardConfig({.itemId = int(ItemId::GoldCoin), .rewardCount = unClaimedBonus});
        PlayerData::NoteRunPaid(kPass, bank.ToStr(), 0, preBattlePassEndTime);
    }
    PlayerData::SaveCoinAndItem();
    BattlePassShop::lastChanceSale =
        BattlePassShop::LastChanceSale{.lv = Events().BattlePassLv, .bonus = bonus, .end = preBattlePassEndTime};
    // The same frame marks the season as settled, so that a second tap or a restart pays nothing twice.
    ShowBattlePassFinished(bonus, unClaimedBonus, rewards ? &*rewards : nullptr, std::move(loadFailed), usePopSkipBlack,
                           fromAutoPopupQueue);
    ResetLastBattlePass();
    return true;
}

void ActivityMgr::ResetLastBattlePass() {
    if (preBattlePassLv >= 0 && preBattlePassLv < kEndWindowHandled) finishedBattlePassLv = preBattlePassLv;
    preBattlePassLv = kEndWindowHandled;
    preBattlePassNum = 0;
    lastBattlePassGetRewards.clear();
    CheckBattlePassActivity();
}

void ActivityMgr::RuvUnClaimRewardsEvents() {
    _preBattlePassLv = preBattlePassLv;
    Lists::Append(_lastBattlePassGetRewards, lastBattlePassGetRewards);
    const std::string date = UtcDate(preBattlePassEndTime);
    std::vector<std::pair<std::string, std::string>> events;
    for (int i = 0; i < _preBattlePassLv; ++i) {
        if (GetBattlePassVo(i) && !Claimed(_lastBattlePassGetRewards, i + 1)) {
            events.emplace_back("K3", Format("Free_Reward_{0}", i));
            events.emplace_back("K3", Format("Free_Reward_{0}_{1}", i, date));
        }
        if (isPreBpTicketActivated && !Claimed(_lastBattlePassGetRewards, i + 1 + kPaidKey))
            events.emplace_back("K3", Format("Paid_Reward_{0}", i));
    }
    SendOverFrames(std::move(events));
}

void ActivityMgr::RuvUnClaimRewardsEvents_LastChance() { StartLastChanceEvents(Events().BattlePassLv); }

// --- Purchases ---

void ActivityMgr::BuyBattlePassActivitySale() {
    ActivityData& data = Events();
    const ActivityInfo info = Info();
    data.BattlePassTicketEndTime = info.EndTime;
    if (info.State != ActivityInfo::kClosed) {
        isBpTicketActivated = true;
        // Bought in a window left open over the season's end, once the end was noted: the end window pays the ticket
        // the bank and the paid rows, as it does for one bought a moment before the end.
        if (preBattlePassLv >= 0 && preBattlePassLv < kEndWindowHandled && preBattlePassEndTime == info.EndTime)
            isPreBpTicketActivated = true;
        PlayerData::SetNameStyleId(kPassNameStyle);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
        if (!Claimed(data.BattlePassGetRewards, 1 + kPaidKey)) data.BattlePassGetRewards.push_back(1 + kPaidKey);
        data.SaveData();
        TeamHelper::SendBpGift();
    } else {
        isPreBpTicketActivated = true;
        isBpTicketActivated = false;
        data.SaveData();
    }
    SendPurchaseEvents();
}

void ActivityMgr::BuyBattlePassActivityDiscountSale() { GrantLastChance(); }

void ActivityMgr::BuyBattlePassLastOriginSale() { GrantLastChance(); }
