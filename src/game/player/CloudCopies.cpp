#include "game/player/CloudCopies.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/events/card/PlayerCardData.h"
#include "game/shop/SpinData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/story/HelpRewardsData.h"

#include <algorithm>
#include <cmath>

namespace CloudCopies {

namespace {

constexpr char kCoinsKey[] = "kGoldCoin", kItemsKey[] = "kItemData", kBoughtKey[] = "KIapData",
               kLivesKey[] = "kLifeEndlessEndTime", kStampKey[] = "kDataSaveTime", kEventsKey[] = "kActivityData",
               kWeekGiftKey[] = "kWeekGiftData", kTeamKey[] = "kTeamData", kSpinKey[] = "kSpinData",
               kCardsKey[] = "kPlayerCardData", kStoryGiftKey[] = "kHelpRewardsData";
// The week gift's kind among the events.
constexpr char kWeekGiftKind[] = "74";
// Copies sent that the cloud has not yet been heard to take: an answer lost on its way still leaves the cloud holding
// one of them, which is this device's own.
constexpr size_t kKeptSending = 8;

Value Parsed(const Value& text) {
    std::optional<Value> value = text.IsText() ? Json::Parse(text.AsText()) : std::nullopt;
    return value && value->IsMap() ? *value : Value(ValueMap());
}

int64_t Whole(const Value& value) {
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsNumber()) return int64_t(value.AsDouble());
    if (value.IsText()) return Strings::ParseInt64(value.AsText()).value_or(0);
    return 0;
}

// A count as a copy holds it; none where the value says no number (a damaged value is no spend).
std::optional<int64_t> Counted(const Value& value) {
    if (value.IsInteger()) return value.AsInteger();
    if (value.IsNumber() && std::isfinite(value.AsDouble())) return int64_t(value.AsDouble());
    if (value.IsText()) return Strings::ParseInt64(value.AsText());
    return std::nullopt;
}

double Real(const Value& value) { return value.IsNumber() ? value.AsDouble() : 0.0; }

// The week gift that a purchase on the other copy activated, in a run of it that the kept copy holds open and has not
// activated: the gift is the purchase's, its days and its end with it (activation sets the run's end).
void TakeWeekGiftActivated(const ValueMap& kept, const ValueMap& other, ValueMap& changed) {
    const Value theirGift = Parsed(other.ValueOr(kWeekGiftKey, Value()));
    if (Whole(theirGift.Member("WeekGiftActivated")) != 1 ||
        Whole(Parsed(kept.ValueOr(kWeekGiftKey, Value())).Member("WeekGiftActivated")) == 1)
        return;
    const Value theirRun = Parsed(other.ValueOr(kEventsKey, Value())).Member("activityInfos").Member(kWeekGiftKind);
    Value events = Parsed(kept.ValueOr(kEventsKey, Value()));
    if (!events.Member("activityInfos").IsMap() || !theirRun.IsMap() || Whole(theirRun.Member("State")) == 0) return;
    Value* ourRun = events.AsMap()["activityInfos"].AsMap().Find(kWeekGiftKind);
    if (!ourRun || !ourRun->IsMap() || Whole(ourRun->Member("State")) == 0) return;
    ourRun->AsMap()["EndTime"] = Whole(theirRun.Member("EndTime"));
    changed[kEventsKey] = Json::Print(events);
    changed[kWeekGiftKey] = Json::Print(theirGift);
}

// The team's counts of a day, which its activity score counts.
constexpr int PlayerTeamData::* kDayCounts[] = {&PlayerTeamData::PassLvCount,   &PlayerTeamData::ChatMsgCount,
                                                &PlayerTeamData::SendLiveCount, &PlayerTeamData::RequestLiveTimes,
                                                &PlayerTeamData::SendCardCount, &PlayerTeamData::RequestCardTimes};

std::optional<PlayerTeamData> TeamOf(const Value& record) {
    return record.IsMap() ? Json::FromValue<PlayerTeamData>(record) : std::nullopt;
}

// The local day of the team's last counted activity; 0 for none.
int64_t DayOf(const PlayerTeamData& team) {
    return team.ActivityTime > 0 ? PeriodOf::LocalDay(ChatMessage::ToGameTime(team.ActivityTime)).first : 0;
}

// The Friday whose week holds the day, as the team's week turns.
int64_t WeekOf(int64_t day) {
    const DateTime date = DateTime::FromStamp(day).Date();
    return date.AddDays((5 - date.WeekDay() + 7) % 7 - 7).Stamp();
}

// What one copy of the team counted beyond the copy shared: the counts of the day it stands on (all of them, for a day
// the shared copy had not begun), that day's score, and the score of the earlier days of its week that it closed.
struct TeamGains {
    int64_t day = 0;
    PlayerTeamData counts; // the day's counts gained, and its score
    int week = 0;
};
TeamGains GainsOf(const PlayerTeamData& copy, const PlayerTeamData& common) {
    TeamGains gains{DayOf(copy)};
    const bool sameDay = gains.day == DayOf(common);
    for (const auto count : kDayCounts) gains.counts.*count = std::max(0, copy.*count - (sameDay ? common.*count : 0));
    gains.counts.TodayTeamActivityScore =
        std::max(0, copy.TodayTeamActivityScore - (sameDay ? common.TodayTeamActivityScore : 0));
    if (DayOf(common) == 0 || WeekOf(gains.day) != WeekOf(DayOf(common)))
        gains.week = copy.TeamActivityScore; // a week the shared copy had not begun
    else
        gains.week = std::max(0, copy.TeamActivityScore - common.TeamActivityScore -
                                     (sameDay ? 0 : common.TodayTeamActivityScore));
    return gains;
}

// The team's counts that the other copy made, in the same team, beyond the copy shared: each count is of a day, and
// the day's counts of both copies are the player's, as one device's would be; a day that one copy closed adds its
// score to the week the other goes on in. The lives that team mates sent, which the other copy took from the mailbox,
// come with them, and those it collected from the list are collected.
void TakeTeamCounts(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    std::optional<PlayerTeamData> ours = TeamOf(Parsed(kept.ValueOr(kTeamKey, Value())));
    const std::optional<PlayerTeamData> theirs = TeamOf(Parsed(other.ValueOr(kTeamKey, Value())));
    const std::optional<PlayerTeamData> shared = TeamOf(common.Member("team"));
    if (!ours || !theirs || !shared || ours->TeamId <= 0 || theirs->TeamId != ours->TeamId) return;
    const PlayerTeamData before = *ours;
    const TeamGains gained = GainsOf(*theirs, shared->TeamId == ours->TeamId ? *shared : PlayerTeamData{});
    const int64_t ourDay = DayOf(*ours);
    if (gained.day == ourDay) {
        for (const auto count : kDayCounts) (*ours).*count += gained.counts.*count;
        ours->TeamActivityScore += gained.week;
        ours->TodayTeamActivityScore = ours->GetTeamActivityScore(false);
    } else if (gained.day < ourDay) {
        if (WeekOf(gained.day) == WeekOf(ourDay))
            ours->TeamActivityScore += gained.week + gained.counts.TodayTeamActivityScore;
    } else {
        // The other copy went on to a later day: its day is the one the player stands on, and this copy's own gains
        // close into the week, where it is the same week.
        const TeamGains own = GainsOf(*ours, shared->TeamId == ours->TeamId ? *shared : PlayerTeamData{});
        for (const auto count : kDayCounts) (*ours).*count = (*theirs).*count;
        ours->TodayTeamActivityScore = theirs->TodayTeamActivityScore;
        ours->TeamActivityScore = theirs->TeamActivityScore;
        if (ourDay > 0 && WeekOf(ourDay) == WeekOf(gained.day))
            ours->TeamActivityScore += own.week + own.counts.TodayTeamActivityScore;
        ours->ActivityTime = theirs->ActivityTime;
    }
    if (WeekOf(gained.day) == WeekOf(ourDay)) {
        ours->JoinTreasureCount = std::max(ours->JoinTreasureCount, theirs->JoinTreasureCount);
        ours->JoinBattleCount = std::max(ours->JoinBattleCount, theirs->JoinBattleCount);
        ours->JoinTournamentCount = std::max(ours->JoinTournamentCount, theirs->JoinTournamentCount);
    }
    std::vector<std::string> lives = shared->FreeLives;
    for (const std::string& life : theirs->FreeLives)
        if (const auto known = std::ranges::find(lives, life); known != lives.end())
            lives.erase(known);
        else
            ours->FreeLives.push_back(life);
    // What is left of the shared list the other copy collected: it is collected here too.
    for (const std::string& collected : lives)
        if (const auto waiting = std::ranges::find(ours->FreeLives, collected); waiting != ours->FreeLives.end())
            ours->FreeLives.erase(waiting);
    if (Json::Write(*ours) == Json::Write(before)) return;
    // The days counted stay as the record holds them, the other copy's with them.
    Value record = Parsed(kept.ValueOr(kTeamKey, Value()));
    const Value counted = record.Member("CountedDays");
    record = Parsed(Value(Json::Write(*ours)));
    record.AsMap()["CountedDays"] = counted;
    changed[kTeamKey] = Json::Print(record);
}

// The wheel's spins of its period that the other copy had beyond the copy shared. Of one period, the spins of both
// copies are the player's, so that no period gives more than its own; a later period that the other copy began is the
// one the player stands in, with its spins as that copy had them (this copy's are of a period gone).
void TakeSpinCounts(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value ourRecord = Parsed(kept.ValueOr(kSpinKey, Value()));
    std::optional<SpinData> ours = Json::FromValue<SpinData>(ourRecord);
    const std::optional<SpinData> theirs = Json::FromValue<SpinData>(Parsed(other.ValueOr(kSpinKey, Value())));
    const std::optional<SpinData> shared =
        common.Member("spin").IsMap() ? Json::FromValue<SpinData>(common.Member("spin")) : std::nullopt;
    if (!ours || !theirs || !shared || theirs->lastDayRefreshTime <= 0) return;
    const int64_t ourPeriod = SpinData::PeriodStart(ours->lastDayRefreshTime);
    const int64_t theirPeriod = SpinData::PeriodStart(theirs->lastDayRefreshTime);
    const bool sharedPeriod = SpinData::PeriodStart(shared->lastDayRefreshTime) == theirPeriod;
    const auto gained = [&](int SpinData::* count) {
        return std::max(0, (*theirs).*count - (sharedPeriod ? (*shared).*count : 0));
    };
    if (theirPeriod > ourPeriod) {
        ours->lastDayRefreshTime = theirs->lastDayRefreshTime;
        ours->todayAdSpinCount = theirs->todayAdSpinCount;
        ours->todayOpenSpinCount = theirs->todayOpenSpinCount;
    } else if (theirPeriod == ourPeriod &&
               (gained(&SpinData::todayAdSpinCount) > 0 || gained(&SpinData::todayOpenSpinCount) > 0)) {
        ours->todayAdSpinCount += gained(&SpinData::todayAdSpinCount);
        ours->todayOpenSpinCount += gained(&SpinData::todayOpenSpinCount);
    } else {
        return;
    }
    // The periods begun stay as the record holds them, the other copy's with them.
    Value record = Parsed(Value(Json::Write(*ours)));
    record.AsMap()["periodsBegun"] = ourRecord.Member("periodsBegun");
    changed[kSpinKey] = Json::Print(record);
}

// The album's cards, stars and sets that the other copy gained in the same season beyond the copy shared (less the
// stars it spent), and the
// team mates' gifts it took from the mailbox that wait for the album: the player's, whichever copy stays. Of the day's
// cards to give, those the other copy gave the same day are given; the allowance of requests is the one last used.
void TakeAlbumGains(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value ourRecord = Parsed(kept.ValueOr(kCardsKey, Value()));
    std::optional<PlayerCardData> ours = Json::FromValue<PlayerCardData>(ourRecord);
    const std::optional<PlayerCardData> theirs =
        Json::FromValue<PlayerCardData>(Parsed(other.ValueOr(kCardsKey, Value())));
    const std::optional<PlayerCardData> shared =
        common.Member("cards").IsMap() ? Json::FromValue<PlayerCardData>(common.Member("cards")) : std::nullopt;
    if (!ours || !theirs || !shared || theirs->PeriodId <= 0 || theirs->PeriodId != ours->PeriodId) return;
    const bool sameSeason = shared->PeriodId == theirs->PeriodId;
    const auto gained = [&](int PlayerCardData::* count) {
        return std::max(0, (*theirs).*count - (sameSeason ? (*shared).*count : 0));
    };
    const PlayerCardData before = *ours;
    for (const auto& [id, card] : theirs->CardDataMap) {
        const CardData* had = sameSeason ? shared->CardDataMap.Find(id) : nullptr;
        const int more = std::max(0, card.Count - (had ? had->Count : 0));
        if (more == 0) continue;
        if (CardData* held = ours->CardDataMap.Find(id))
            held->Count += more;
        else
            ours->CardDataMap[id] = CardData{id, more, card.IsShowInOpen, card.IsShowInDeckAlert};
    }
    for (const auto count : {&PlayerCardData::CollectTimes, &PlayerCardData::TotalCompleteDeckCount,
                             &PlayerCardData::TotalCompleteSetCount})
        (*ours).*count += gained(count);
    // Stars are spent only on the star boxes, whose rewards come with the other copy's gains: the stars it spent are
    // spent here too.
    ours->StarCount = std::max(0, ours->StarCount + theirs->StarCount - (sameSeason ? shared->StarCount : 0));
    for (const int badge : theirs->BadgeIdList)
        if (std::ranges::find(ours->BadgeIdList, badge) == ours->BadgeIdList.end()) ours->BadgeIdList.push_back(badge);
    std::vector<ReceiveCardData> waiting = sameSeason ? shared->ReceiveCardDatas : std::vector<ReceiveCardData>{};
    for (const ReceiveCardData& gift : theirs->ReceiveCardDatas) {
        const auto same = [&gift](const ReceiveCardData& other) { return Json::Write(other) == Json::Write(gift); };
        if (const auto known = std::ranges::find_if(waiting, same); known != waiting.end())
            waiting.erase(known);
        else
            ours->ReceiveCardDatas.push_back(gift);
    }
    // The day's gifts: the game's day of each copy's last gift or refill.
    const auto dayOf = [](int64_t stamp) { return stamp > 0 ? PeriodOf::GameDay(stamp).first : 0; };
    const int64_t theirDay = dayOf(theirs->LastSendCardTimeStamp), ourDay = dayOf(ours->LastSendCardTimeStamp);
    if (theirDay > ourDay) {
        ours->RemainSendCardCount = theirs->RemainSendCardCount;
        ours->LastSendCardTimeStamp = theirs->LastSendCardTimeStamp;
    } else if (theirDay == ourDay && dayOf(shared->LastSendCardTimeStamp) == theirDay) {
        ours->RemainSendCardCount = std::max(
            0, ours->RemainSendCardCount - std::max(0, shared->RemainSendCardCount - theirs->RemainSendCardCount));
    }
    if (theirs->LastRequestCardTimeStamp > ours->LastRequestCardTimeStamp) {
        ours->RemainRequestCardCount = theirs->RemainRequestCardCount;
        ours->LastRequestCardTimeStamp = theirs->LastRequestCardTimeStamp;
    }
    if (Json::Write(*ours) == Json::Write(before)) return;
    // The days given out stay as the record holds them, the other copy's with them.
    Value record = Parsed(Value(Json::Write(*ours)));
    record.AsMap()["SendDays"] = ourRecord.Member("SendDays");
    changed[kCardsKey] = Json::Print(record);
}

// The story's gift that the other copy claimed, where the kept copy, which has claimed none since the copy shared,
// still holds it waiting: it was the player's once, and the gift goes on from the claim (its next wait, its next
// gift). The coins and boosters it paid come with the other copy's gains.
void TakeStoryGiftClaimed(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value ourRecord = Parsed(kept.ValueOr(kStoryGiftKey, Value()));
    const std::optional<HelpRewardsData> ours = Json::FromValue<HelpRewardsData>(ourRecord);
    const std::optional<HelpRewardsData> theirs =
        Json::FromValue<HelpRewardsData>(Parsed(other.ValueOr(kStoryGiftKey, Value())));
    const std::optional<HelpRewardsData> shared = common.Member("storyGift").IsMap()
                                                      ? Json::FromValue<HelpRewardsData>(common.Member("storyGift"))
                                                      : std::nullopt;
    if (!ours || !theirs || !shared || theirs->totalGetTimes <= shared->totalGetTimes ||
        ours->totalGetTimes != shared->totalGetTimes)
        return;
    // The days on which a gift fell due stay as the record holds them, the other copy's with them.
    Value record = Parsed(Value(Json::Write(*theirs)));
    record.AsMap()["giftDays"] = ourRecord.Member("giftDays");
    changed[kStoryGiftKey] = Json::Print(record);
}

// What a typed copy holds of what the player earns, as the record keeps it.
Value EarnedIn(const ValueMap& copy) {
    ValueMap items, bought;
    const Value itemData = Parsed(copy.ValueOr(kItemsKey, Value()));
    if (itemData.Member("itemInfoDic").IsMap())
        for (const auto& [id, item] : itemData.Member("itemInfoDic").AsMap())
            if (const std::optional<int64_t> count = Counted(item.Member("itemCount")))
                items[id] = ValueMap{{"count", *count}, {"endless", Whole(item.Member("endlessEndTime"))}};
    const Value iapData = Parsed(copy.ValueOr(kBoughtKey, Value()));
    if (iapData.Member("iapRecordDic").IsMap())
        for (const auto& [product, record] : iapData.Member("iapRecordDic").AsMap())
            bought[product] = Whole(record.Member("PurchaseCount"));
    const Value spent = iapData.Member("totalPurchaseAmount");
    return ValueMap{{"stamp", ToText(copy.ValueOr(kStampKey, ""))},
                    {"coins", Counted(copy.ValueOr(kCoinsKey, Value())).value_or(0)},
                    {"items", std::move(items)},
                    {"bought", std::move(bought)},
                    {"spent", Real(spent)},
                    {"lives", Whole(copy.ValueOr(kLivesKey, ""))},
                    {"team", Parsed(copy.ValueOr(kTeamKey, Value()))},
                    {"spin", Parsed(copy.ValueOr(kSpinKey, Value()))},
                    {"cards", Parsed(copy.ValueOr(kCardsKey, Value()))},
                    {"storyGift", Parsed(copy.ValueOr(kStoryGiftKey, Value()))}};
}

Value Record() {
    const Value record = Parsed(Value(PrefsU::GetString(kMetKey)));
    return record;
}

void Keep(const Value& record) { PrefsU::SetString(kMetKey, Json::Print(record)); }

// The record of the account's copies: a record of another account's is begun anew.
Value RecordOf(const std::string& account) {
    Value record = Record();
    if (record.Member("account") != Value(account)) record = ValueMap{{"account", account}};
    if (!record.Member("sending").IsList()) record.AsMap()["sending"] = ValueList();
    return record;
}

}

void NoteSending(const std::string& account, const ValueMap& copy) {
    Value record = RecordOf(account);
    ValueList sending = record.Member("sending").AsList();
    sending.push_back(EarnedIn(copy));
    while (sending.size() > kKeptSending) sending.erase(sending.begin());
    record.AsMap()["sending"] = std::move(sending);
    Keep(record);
}

void NoteSent(const std::string& account, const std::string& stamp) {
    Value record = RecordOf(account);
    ValueList sending = record.Member("sending").AsList();
    const auto sent =
        std::ranges::find_if(sending, [&](const Value& copy) { return copy.Member("stamp") == Value(stamp); });
    if (sent == sending.end()) return;
    const Value met = *sent;
    // Those sent before it are behind what the cloud holds now.
    sending.erase(sending.begin(), sent + 1);
    record.AsMap()["met"] = met;
    record.AsMap()["sending"] = std::move(sending);
    Keep(record);
}

void NoteMet(const std::string& account, const ValueMap& copy) {
    Value record = RecordOf(account);
    record.AsMap()["met"] = EarnedIn(copy);
    Keep(record);
}

std::optional<Value> CommonCopy(const std::string& account, const ValueMap& fetched) {
    const Value record = Record();
    if (record.Member("account") != Value(account)) return std::nullopt;
    const Value stamp(ToText(fetched.ValueOr(kStampKey, "")));
    if (record.Member("sending").IsList())
        for (const Value& sent : record.Member("sending").AsList())
            if (sent.Member("stamp") == stamp) return sent;
    if (!record.Member("met").IsMap()) return std::nullopt;
    return record.Member("met");
}

ValueMap EarnedBeyond(const ValueMap& kept, const ValueMap& other, const Value& common) {
    const Value theirs = EarnedIn(other);
    const auto gained = [](int64_t now, int64_t before) { return std::max<int64_t>(0, now - before); };
    ValueMap changed;

    // The coins and the items are one wallet: what the other copy spent of them beyond the copy shared (on boosters,
    // lives, a continue) is spent here too, as what it gained is gained, and none goes below none. A copy whose coins
    // say no number spent nothing.
    if (const std::optional<int64_t> coins = Counted(other.ValueOr(kCoinsKey, Value()));
        coins && *coins != Whole(common.Member("coins")))
        changed[kCoinsKey] =
            std::max<int64_t>(0, Whole(kept.ValueOr(kCoinsKey, 0)) + *coins - Whole(common.Member("coins")));

    Value itemData = Parsed(kept.ValueOr(kItemsKey, Value()));
    bool itemsChanged = false;
    for (const auto& [id, item] : theirs.Member("items").AsMap()) {
        const Value& before = common.Member("items").Member(id);
        const int64_t count = Whole(item.Member("count")) - Whole(before.Member("count"));
        // A later end of unlimited use only where the other copy gained it: one it held already, the save has
        // settled as it stands (a clock that stood ahead, say).
        const int64_t endless =
            Whole(item.Member("endless")) > Whole(before.Member("endless")) ? Whole(item.Member("endless")) : 0;
        if (!itemData.Member("itemInfoDic").IsMap()) itemData.AsMap()["itemInfoDic"] = ValueMap();
        ValueMap& dictionary = itemData.AsMap()["itemInfoDic"].AsMap();
        Value* ours = dictionary.Find(id);
        const int64_t ourEndless = ours ? Whole(ours->Member("endlessEndTime")) : 0;
        if ((count == 0 || (count < 0 && !ours)) && endless <= ourEndless) continue;
        if (!ours || !ours->IsMap()) {
            dictionary[id] =
                ValueMap{{"itemId", Strings::ParseInt64(id).value_or(0)}, {"itemCount", 0}, {"endlessEndTime", 0}};
            ours = dictionary.Find(id);
        }
        ours->AsMap()["itemCount"] = std::max<int64_t>(0, Whole(ours->Member("itemCount")) + count);
        ours->AsMap()["endlessEndTime"] = std::max(ourEndless, endless);
        itemsChanged = true;
    }
    if (itemsChanged) changed[kItemsKey] = Json::Print(itemData);

    Value iapData = Parsed(kept.ValueOr(kBoughtKey, Value()));
    bool boughtChanged = false;
    for (const auto& [product, times] : theirs.Member("bought").AsMap()) {
        const int64_t more = gained(Whole(times), Whole(common.Member("bought").Member(product)));
        if (more == 0) continue;
        if (!iapData.Member("iapRecordDic").IsMap()) iapData.AsMap()["iapRecordDic"] = ValueMap();
        ValueMap& records = iapData.AsMap()["iapRecordDic"].AsMap();
        Value* ours = records.Find(product);
        if (!ours || !ours->IsMap()) {
            records[product] = ValueMap{{"productName", product}, {"PurchaseCount", 0}};
            ours = records.Find(product);
        }
        ours->AsMap()["PurchaseCount"] = Whole(ours->Member("PurchaseCount")) + more;
        boughtChanged = true;
    }
    if (boughtChanged) {
        const double spent = std::max(0.0, Real(theirs.Member("spent")) - Real(common.Member("spent")));
        iapData.AsMap()["totalPurchaseAmount"] = Real(iapData.Member("totalPurchaseAmount")) + spent;
        const Value otherIap = Parsed(other.ValueOr(kBoughtKey, Value()));
        iapData.AsMap()["lastPurchaseTime"] =
            std::max(Whole(iapData.Member("lastPurchaseTime")), Whole(otherIap.Member("lastPurchaseTime")));
        changed[kBoughtKey] = Json::Print(iapData);
        TakeWeekGiftActivated(kept, other, changed);
    }

    if (const int64_t endless = Whole(other.ValueOr(kLivesKey, ""));
        endless > Whole(common.Member("lives")) && endless > Whole(kept.ValueOr(kLivesKey, "")))
        changed[kLivesKey] = other.ValueOr(kLivesKey, "");
    TakeTeamCounts(kept, other, common, changed);
    TakeSpinCounts(kept, other, common, changed);
    TakeAlbumGains(kept, other, common, changed);
    TakeStoryGiftClaimed(kept, other, common, changed);
    return changed;
}

}
