#include "game/player/CloudCopies.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidNotes.h"
#include "game/core/PrefsU.h"
#include "game/core/TeamChatPays.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace CloudCopies {

namespace {

constexpr char kCoinsKey[] = "kGoldCoin", kItemsKey[] = "kItemData", kBoughtKey[] = "KIapData",
               kLivesKey[] = "kLifeEndlessEndTime", kLifeCountKey[] = "kLifeCount",
               kLifeRefillKey[] = "kLifeRecoverStartTime", kStampKey[] = "kDataSaveTime",
               kEventsKey[] = "kActivityData", kWeekGiftKey[] = "kWeekGiftData", kTeamKey[] = "kTeamData",
               kSpinKey[] = "kSpinData", kCardsKey[] = "kPlayerCardData", kStoryGiftKey[] = "kHelpRewardsData",
               kDailySignKey[] = "kDailySignData", kNewDailySignKey[] = "kNewDailySignData",
               kSettledRunsKey[] = "kSettledRuns", kDayCountsKey[] = "kDayCounts", kProfileKey[] = "kProfileData",
               kGoldShopKey[] = "kGoldShopData", kMailKey[] = "kMailStr";

// An event kind as the events' records key it.
std::string KindKey(ActivityType type) { return std::to_string(int(type)); }

// Where each merge board marks its gift pack bought, which sells once a run of the board: its kind, the record and the
// record's member.
struct GiftPackMark {
    ActivityType kind;
    const char *key, *member;
};
constexpr GiftPackMark kGiftPackMarks[] = {
    {ActivityType::Merge, "kMergeData", "MergeGiftBuyTimes"},
    {ActivityType::Merge2, "kActivityData", "Merge2GiftBuyTimes"},
    {ActivityType::Merge3, "kActivityData", "Merge3GiftBuyTimes"},
    {ActivityType::Merge4, "kActivityData", "Merge4GiftBuyTimes"},
    {ActivityType::Merge5, "kMerge5Data", "MergeGiftBuyTimes"},
    {ActivityType::Merge6, "kMerge6Data", "MergeGiftBuyTimes"},
};
// The climbing event's kind.
constexpr ActivityType kClimb = ActivityType::DreamAdventure;
// The collect events' kinds (plane and red): what each sets aside gathers the chests of the stages reached, each noted
// paid with its run as it is set aside.
constexpr ActivityType kCollectKinds[] = {ActivityType::CollectPlane, ActivityType::CollectRed};
// Copies sent that the cloud has not yet been heard to take: an answer lost on its way still leaves the cloud holding
// one of them, which is this device's own.
constexpr size_t kKeptSending = 8;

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

// The week of spending that a copy stands in: the start of the week in which its weekly report last turned the week's
// sum into last week's (weeks turn on Fridays at the day's turn), and none for a save that has not turned one yet.
// Two devices that turned the same week at different hours stand in one week.
// A copy without the rest of the save is the device's own, whose rest the store holds.
int64_t WeekTurnedIn(const ValueMap& copy) {
    const Value& rest = copy.ValueOr("kRestOfSave", Value());
    if (!rest.IsText() || Strings::Trim(rest.AsText()).empty()) return PrefsU::GetLong(kSpendingWeekKey);
    return Whole(Parsed(rest).Member(kSpendingWeekKey));
}

int64_t SpendingWeekOf(const ValueMap& copy) {
    constexpr int kTurnWeekDay = 5; // Friday
    const int64_t turned = WeekTurnedIn(copy);
    if (turned <= 0) return 0;
    const DateTime day = TimeU::Stamp2DataUtcTime(turned).Date().AddHours(TimeU::kTurnHour);
    int64_t start = day.AddDays(-((day.WeekDay() - kTurnWeekDay + 7) % 7)).Stamp();
    if (start > turned) start -= 7 * TimeU::kMsPerDay;
    return start;
}

// What the other copy spent beyond the copy shared (`spent`) counts in the week sums of the copy kept as one device
// would hold them: what it spent in the week the copy kept stands in adds to that week's sum, and what it spent in the
// week before, where both copies have turned that week since, adds to last week's. Next week's offers are drawn from
// them.
void TakeWeekSpending(ValueMap& ours, const ValueMap& kept, const ValueMap& other, const Value& common, double spent,
                      ValueMap& changed) {
    const Value theirs = Parsed(other.ValueOr(kBoughtKey, Value()));
    const int64_t ourWeek = SpendingWeekOf(kept), theirWeek = SpendingWeekOf(other);
    const int64_t sharedWeek = Whole(common.Member("spendingWeek"));
    const bool theyTurned = theirWeek != sharedWeek;
    const double sharedSum0 = Real(common.Member("weekSpent"));
    const double sharedSum = theyTurned ? 0.0 : sharedSum0;
    const Value& rest = kept.ValueOr("kRestOfSave", Value());
    const bool ownCopy = !rest.IsText() || Strings::Trim(rest.AsText()).empty();
    const double thisWeek = std::clamp(Real(theirs.Member("weekPurchaseAmount")) - sharedSum, 0.0, spent);
    const double weekBefore = spent - thisWeek;
    const auto add = [&ours](const char* sum, double amount) {
        if (amount > 0) ours[sum] = Real(ours.ValueOr(sum, Value())) + amount;
    };
    if (ourWeek == theirWeek) {
        add("weekPurchaseAmount", thisWeek);
        if (theyTurned) add("lastWeekPurchaseAmount", weekBefore);
    } else if (ourWeek == sharedWeek && theirWeek > ourWeek && ownCopy) {
        // The other copy turned a later week, which the device's own copy kept has not reached: its weeks are the
        // player's as they stand there, what this copy spent since the copy shared in the week it stood in among them,
        // and the week is turned, so that this copy's next launch turns it no more.
        const double ownSince = std::max(0.0, Real(ours.ValueOr("weekPurchaseAmount", Value())) - sharedSum0);
        const bool turnedOnce = theirWeek - ourWeek <= 7 * TimeU::kMsPerDay;
        ours["weekPurchaseAmount"] = Real(theirs.Member("weekPurchaseAmount"));
        ours["lastWeekPurchaseAmount"] =
            Real(theirs.Member("lastWeekPurchaseAmount")) + (turnedOnce || ourWeek == 0 ? ownSince : 0.0);
        changed[kSpendingWeekKey] = std::to_string(WeekTurnedIn(other));
    } else if (ourWeek == sharedWeek) {
        // The copy kept has not turned the week the other spent in before its own turn: it is this copy's week still.
        add("weekPurchaseAmount", weekBefore);
    } else if (ourWeek > theirWeek && (theirWeek == 0 || ourWeek - theirWeek <= 7 * TimeU::kMsPerDay)) {
        // The copy kept turned the week that the other spent in since (or its first week): it is last week's to the
        // copy kept. Where the other turned a week since the copy shared, what the copy shared had spent in its week
        // was turned out of the weeks there, and is none of last week's.
        const double turnedOut = theyTurned ? sharedSum0 : 0.0;
        if (thisWeek > 0 || turnedOut > 0)
            ours["lastWeekPurchaseAmount"] =
                std::max(0.0, Real(ours.ValueOr("lastWeekPurchaseAmount", Value())) - turnedOut) + thisWeek;
    }
}

// The week gift that a purchase on the other copy activated, in a run of it that the kept copy holds open and has not
// activated: the gift is the purchase's, its days and its end with it (activation sets the run's end).
void TakeWeekGiftActivated(const ValueMap& kept, const ValueMap& other, ValueMap& changed) {
    const Value theirGift = Parsed(other.ValueOr(kWeekGiftKey, Value()));
    if (Whole(theirGift.Member("WeekGiftActivated")) != 1 ||
        Whole(Parsed(kept.ValueOr(kWeekGiftKey, Value())).Member("WeekGiftActivated")) == 1)
        return;
    const Value theirRun =
        Parsed(other.ValueOr(kEventsKey, Value())).Member("activityInfos").Member(KindKey(ActivityType::WeekGift));
    Value events = Parsed(kept.ValueOr(kEventsKey, Value()));
    if (!events.Member("activityInfos").IsMap() || !theirRun.IsMap() || Whole(theirRun.Member("State")) == 0) return;
    Value* ourRun = events.AsMap()["activityInfos"].AsMap().Find(KindKey(ActivityType::WeekGift));
    if (!ourRun || !ourRun->IsMap() || Whole(ourRun->Member("State")) == 0) return;
    ourRun->AsMap()["EndTime"] = Whole(theirRun.Member("EndTime"));
    changed[kEventsKey] = Json::Print(events);
    changed[kWeekGiftKey] = Json::Print(theirGift);
}

// A feature's record that the other copy changed beyond the copy shared, as the feature's hook takes it: its key in
// the save, and its name in the copies noted.
using RecordTaken = Hook<std::optional<Value>(const Value& kept, const Value& other, const Value& common)>;
void TakeRecord(const char* key, const char* noted, const RecordTaken& taken, const ValueMap& kept,
                const ValueMap& other, const Value& common, ValueMap& changed) {
    if (const std::optional<Value> record =
            taken(Parsed(kept.ValueOr(key, Value())), Parsed(other.ValueOr(key, Value())), common.Member(noted)))
        changed[key] = Json::Print(*record);
}

// Rewards that both copies were paid for one thing the player earns once, which the copy kept holds already: they come
// off the coins and the boosters that the copy kept is to hold, and none goes below none.
void TakeOffPaidTwice(const std::string& rewards, const ValueMap& kept, ValueMap& changed) {
    if (rewards.empty()) return;
    const auto now = [&](const char* key) {
        return changed.contains(key) ? changed.at(key) : kept.ValueOr(key, Value());
    };
    Value itemData = Parsed(now(kItemsKey));
    bool itemsChanged = false;
    for (const RewardConfig& reward : RewardConfigSet::ParseStr(rewards).rewardConfigList) {
        if (reward.rewardCount <= 0) continue;
        if (reward.itemId == ItemId::GoldCoin) {
            changed[kCoinsKey] = std::max<int64_t>(0, Whole(now(kCoinsKey)) - reward.rewardCount);
            continue;
        }
        Value* item = itemData.Member("itemInfoDic").IsMap()
                          ? itemData.AsMap()["itemInfoDic"].AsMap().Find(std::to_string(reward.itemId))
                          : nullptr;
        if (!item || !item->IsMap()) continue;
        item->AsMap()["itemCount"] = std::max<int64_t>(0, Whole(item->Member("itemCount")) - reward.rewardCount);
        itemsChanged = true;
    }
    if (itemsChanged) changed[kItemsKey] = Json::Print(itemData);
}

// What settling a run paid, or one of its rewards on its way, by its kind, end and part, in a record of settled runs.
const Value* PaidFor(const Value& settled, const char* bucket, const std::string& kind, const Value& paid) {
    const Value& runs = settled.Member(bucket).Member(kind);
    if (!runs.IsList()) return nullptr;
    for (const Value& run : runs.AsList())
        if (run.Member("end") == paid.Member("end") && Whole(run.Member("part")) == Whole(paid.Member("part")))
            return &run;
    return nullptr;
}

// The runs that both copies settled apart since the copy in common, each paying what the run left, and the rows of a
// run that both paid apart: the other copy's payments, as one reward string. None where the copy in common was noted
// before its settled runs were, and no row where it was noted before their rows were.
std::string RunsPaidTwice(const Value& ours, const Value& theirs, const Value& shared) {
    if (!shared.IsMap()) return "";
    RewardConfigSet twice;
    for (const char* bucket : {"paid", "rows"}) {
        if (!theirs.Member(bucket).IsMap() || (bucket != std::string_view("paid") && !shared.Member(bucket).IsMap()))
            continue;
        for (const auto& [kind, runs] : theirs.Member(bucket).AsMap()) {
            // The rewards set aside and the mails are told apart by their moments, which two devices may share by
            // chance: only one the copy shared held is one reward (SetAsidePaidTwice, MailPaidTwice).
            if (!runs.IsList() || Strings::ParseInt(kind).value_or(0) >= PaidNotes::kServerMailKind) continue;
            for (const Value& run : runs.AsList())
                if (!PaidFor(shared, bucket, kind, run) && PaidFor(ours, bucket, kind, run) &&
                    run.Member("rewards").IsText())
                    twice.MeregeRewardConfigSet(RewardConfigSet::ParseStr(run.Member("rewards").AsText()));
        }
    }
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}

// The rewards that the copy shared held set aside, each granted on both copies apart (noted paid with its moment on
// both): the other copy's grants, as one reward string.
std::string SetAsidePaidTwice(const Value& ours, const Value& theirs, const Value& shared) {
    if (!shared.IsMap()) return "";
    RewardConfigSet twice;
    for (const auto& [kind, moment] : shared.AsMap()) {
        const std::string paidKind =
            std::to_string(PaidNotes::kSetAsidePaidKinds + Strings::ParseInt(kind).value_or(0));
        const Value& notes = theirs.Member("paid").Member(paidKind);
        if (!notes.IsList()) continue;
        for (const Value& note : notes.AsList())
            if (note.Member("end") == moment && PaidFor(ours, "paid", paidKind, note) &&
                note.Member("rewards").IsText())
                twice.MeregeRewardConfigSet(RewardConfigSet::ParseStr(note.Member("rewards").AsText()));
    }
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}

// Whether two moments fall on one game day (days turn at the game's hour).
bool OnOneGameDay(int64_t one, int64_t other) { return TimeU::isUTCSameDay(one, other); }

// The climbs' prizes that both copies took apart since the copy shared, of climbs run at the same time (their ends on
// one game day: one device's climbs that pay end on days of their own): the other copy's, as one reward string. The
// same climb's prize on both is a run settled on both (RunsPaidTwice).
std::string ClimbPrizesPaidTwice(const Value& ours, const Value& theirs, const Value& shared) {
    if (!shared.IsMap()) return "";
    const std::string climbKind = KindKey(kClimb);
    const auto prizesBeyond = [&shared, &climbKind](const Value& settled) {
        std::vector<int64_t> ends;
        const Value& notes = settled.Member("paid").Member(climbKind);
        if (notes.IsList())
            for (const Value& note : notes.AsList())
                if (Whole(note.Member("part")) == 0 && note.Member("rewards").IsText() &&
                    !PaidFor(shared, "paid", climbKind, note))
                    ends.push_back(Whole(note.Member("end")));
        return ends;
    };
    const std::vector<int64_t> here = prizesBeyond(ours);
    RewardConfigSet twice;
    for (const Value& note : theirs.Member("paid").Member(climbKind).IsList()
                                 ? theirs.Member("paid").Member(climbKind).AsList()
                                 : ValueList()) {
        const int64_t end = Whole(note.Member("end"));
        if (Whole(note.Member("part")) != 0 || !note.Member("rewards").IsText() ||
            PaidFor(shared, "paid", climbKind, note) || end < 1)
            continue;
        if (std::ranges::any_of(here, [end](int64_t ours) { return ours != end && OnOneGameDay(ours, end); }))
            twice.MeregeRewardConfigSet(RewardConfigSet::ParseStr(note.Member("rewards").AsText()));
    }
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}

// The notes of the server mail `mail` collected in a record of settled runs that the copy shared does not hold.
std::vector<const Value*> MailCollectedBeyond(const Value& settled, const std::string& mail, const Value& shared) {
    std::vector<const Value*> notes;
    const Value& collected = settled.Member("paid").Member(std::to_string(PaidNotes::kServerMailKind));
    if (mail.empty() || !collected.IsList()) return notes;
    const std::string kind = std::to_string(PaidNotes::kServerMailKind);
    for (const Value& note : collected.AsList())
        if (Whole(note.Member("part")) == PaidNotes::PartOf(mail) && !PaidFor(shared, "paid", kind, note))
            notes.push_back(&note);
    return notes;
}

// The mail that the copy shared held, collected on both copies apart since: the other copy's collection.
std::string MailPaidTwice(const Value& ours, const Value& theirs, const Value& common) {
    const std::string mail = common.Member("mail").IsText() ? common.Member("mail").AsText() : "";
    const std::vector<const Value*> there = MailCollectedBeyond(theirs, mail, common.Member("settledRuns"));
    if (there.empty() || MailCollectedBeyond(ours, mail, common.Member("settledRuns")).empty()) return "";
    return there.front()->Member("rewards").IsText() ? there.front()->Member("rewards").AsText() : "";
}

// What a copy's settled runs paid, and their rows, as the copy met notes them: always with rows, none where its
// record holds none yet.
Value SettledRunsPaidIn(const ValueMap& copy) {
    const Value settled = Parsed(copy.ValueOr(kSettledRunsKey, Value()));
    return ValueMap{{"paid", settled.Member("paid")},
                    {"rows", settled.Member("rows").IsMap() ? settled.Member("rows") : Value(ValueMap())}};
}

// The runs of the team's battle and treasure that a copy stands in, by their ends (none for a closed one): a score of
// either is of the run its copy stood in, as the event's record of that copy holds it.
Value TeamRunsOf(const ValueMap& copy) {
    const Value runs = Parsed(copy.ValueOr(kEventsKey, Value())).Member("activityInfos");
    const auto end = [&runs](ActivityType kind) {
        const Value& run = runs.Member(KindKey(kind));
        return Whole(run.Member("State")) != 0 ? std::max<int64_t>(0, Whole(run.Member("EndTime"))) : 0;
    };
    return ValueMap{{"battle", end(ActivityType::TeamBattle)}, {"treasure", end(ActivityType::TeamTreasure)}};
}

// A copy's team record with the runs it stands in, as the team's hook reads them.
Value TeamWithRuns(Value team, Value runs) {
    if (team.IsMap()) team.AsMap()["Runs"] = std::move(runs);
    return team;
}

// The day a copy's daily counts are of, and those of them that are values of their own, by name.
Value DayCountsOf(const ValueMap& copy) {
    ValueMap counts;
    for (const auto& [name, key] : PlayerData::DailyCountKeys())
        counts[std::string(name)] = Counted(copy.ValueOr(key, Value())).value_or(0);
    return ValueMap{{"day", Whole(Parsed(copy.ValueOr(kDayCountsKey, Value())).Member("day"))},
                    {"counts", std::move(counts)}};
}

// The daily counts (the day's adverts, levels won and lost) are the player's of the day, whichever copy counted them.
// A later day that only the other copy ran on is still new to the copy kept's own counts (its events' counts of the
// day are of an earlier one), and begins with those the other counted: they are kept with the day. Of one day on
// both, what the other counted beyond the copy shared counts here too. A copy shared noted before its counts were, or
// of another day, counted none of the day.
void TakeDayCounts(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value ours = DayCountsOf(kept), theirs = DayCountsOf(other);
    const int64_t ourDay = Whole(ours.Member("day")), theirDay = Whole(theirs.Member("day"));
    if (theirDay <= 0 || theirDay < ourDay) return;
    if (theirDay > ourDay) {
        Value record = Parsed(kept.ValueOr(kDayCountsKey, Value()));
        if (!record.Member("left").IsList()) record.AsMap()["left"] = ValueList();
        ValueList& left = record.AsMap()["left"].AsList();
        std::erase_if(left, [theirDay](const Value& day) { return Whole(day.Member("day")) == theirDay; });
        left.push_back(ValueMap{{"day", theirDay}, {"counts", theirs.Member("counts")}, {"otherCopy", true}});
        changed[kDayCountsKey] = Json::Print(record);
        return;
    }
    const Value& shared = common.Member("dayCounts");
    if (!shared.IsMap()) return;
    const bool sharedDay = Whole(shared.Member("day")) == theirDay;
    for (const auto& [name, key] : PlayerData::DailyCountKeys()) {
        const std::string counted(name);
        const int64_t own = Whole(ours.Member("counts").Member(counted));
        const int64_t gained = Whole(theirs.Member("counts").Member(counted)) -
                               (sharedDay ? Whole(shared.Member("counts").Member(counted)) : 0);
        if (gained > 0) changed[std::string(key)] = own + gained;
    }
}

// The rewards that a copy's events set aside to grant later, by the moment each was set aside, by event kind.
Value SetAsideIn(const ValueMap& copy) {
    ValueMap moments;
    const Value rewards = Parsed(copy.ValueOr(kEventsKey, Value())).Member("activityRewards");
    if (rewards.IsMap())
        for (const auto& [kind, reward] : rewards.AsMap()) moments[kind] = Whole(reward.Member("getTime"));
    return moments;
}

// A reward that an event of the other copy set aside since the copy shared, and that waits there still, waits here
// too where this copy's event holds none of its own: granted there it would have come with the wallet, and left
// behind it would be lost. One that the copy shared held already is this copy's to have granted or kept.
// The collect events' chests waiting on both copies, where the copy shared held none, wait here together: the other's
// stages came noted paid with its copy, so a stage both reached comes off the wallet as paid twice, and one only it
// reached pays nothing when reached here; its chest, left behind, would be lost.
void TakeSetAside(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value& shared = common.Member("setAside");
    const Value theirs = Parsed(other.ValueOr(kEventsKey, Value())).Member("activityRewards");
    if (!shared.IsMap() || !theirs.IsMap()) return;
    Value events = Parsed(changed.contains(kEventsKey) ? changed.at(kEventsKey) : kept.ValueOr(kEventsKey, Value()));
    if (!events.Member("activityRewards").IsMap()) events.AsMap()["activityRewards"] = ValueMap();
    ValueMap& ours = events.AsMap()["activityRewards"].AsMap();
    bool taken = false;
    for (const auto& [kind, reward] : theirs.AsMap()) {
        if (Whole(shared.Member(kind)) == Whole(reward.Member("getTime"))) continue;
        Value* own = ours.Find(kind);
        if (!own) {
            ours[kind] = reward;
            taken = true;
            continue;
        }
        const std::string theirChests = reward.Member("rewardStr").IsText() ? reward.Member("rewardStr").AsText() : "";
        const bool collects =
            std::ranges::any_of(kCollectKinds, [&kind](ActivityType collect) { return KindKey(collect) == kind; });
        if (!collects || shared.Member(kind).IsInteger() || theirChests.empty() || !own->IsMap()) continue;
        const std::string ourChests = own->Member("rewardStr").IsText() ? own->Member("rewardStr").AsText() : "";
        own->AsMap()["rewardStr"] = ourChests.empty() ? theirChests : ourChests + "|" + theirChests;
        taken = true;
    }
    if (taken) changed[kEventsKey] = Json::Print(events);
}

// A cup's seat: the place the other copy drew in the cup's group for the run that both copies stand in, where the copy
// kept has drawn none, is the account's seat here too, so that this device's join finds it and draws no second place
// in the group. A seat the copy kept drew itself stays.
struct CupSeat {
    const char *kind, *rankId, *start, *version;
};
constexpr CupSeat kCupSeats[] = {{"32", "CupRankId", "LevelCupStart", "LevelCupVersion"},
                                 {"33", "HamburgerCupRankId", "LevelHamburgerCupStart", "LevelHamburgerCupVersion"}};
void TakeCupSeats(const ValueMap& kept, const ValueMap& other, ValueMap& changed) {
    const Value theirs = Parsed(other.ValueOr(kEventsKey, Value()));
    Value events = Parsed(changed.contains(kEventsKey) ? changed.at(kEventsKey) : kept.ValueOr(kEventsKey, Value()));
    if (!theirs.IsMap() || !events.IsMap()) return;
    bool taken = false;
    for (const CupSeat& cup : kCupSeats) {
        const Value& seat = theirs.Member(cup.rankId);
        const int64_t run = Whole(theirs.Member("activityInfos").Member(cup.kind).Member("EndTime"));
        const Value& ours = events.Member(cup.rankId);
        if (!seat.IsText() || seat.AsText().empty() || (ours.IsText() && !ours.AsText().empty()) || run < 1 ||
            Whole(events.Member("activityInfos").Member(cup.kind).Member("EndTime")) != run)
            continue;
        ValueMap& record = events.AsMap();
        record[cup.rankId] = seat;
        record[cup.start] = std::max(Whole(record[cup.start]), Whole(theirs.Member(cup.start)));
        record[cup.version] = theirs.Member(cup.version);
        taken = true;
    }
    if (taken) changed[kEventsKey] = Json::Print(events);
}

// The avatars, borders and badges that the other copy came to own since the copy shared (a border won in a chest, a
// badge of a set) are owned here too; one it let go stays as this copy holds it.
void TakeProfileItems(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value& shared = common.Member("profile").Member("itemList");
    const Value theirs = Parsed(other.ValueOr(kProfileKey, Value())).Member("itemList");
    Value ours = Parsed(kept.ValueOr(kProfileKey, Value()));
    if (!shared.IsList() || !theirs.IsList() || !ours.Member("itemList").IsList()) return;
    ValueList& owned = ours.AsMap()["itemList"].AsList();
    bool taken = false;
    for (const Value& item : theirs.AsList())
        if (std::ranges::find(shared.AsList(), item) == shared.AsList().end() &&
            std::ranges::find(owned, item) == owned.end()) {
            owned.push_back(item);
            taken = true;
        }
    if (taken) changed[kProfileKey] = Json::Print(ours);
}

// A slot of the coin-priced shop that the other copy bought in the same period of the same offers is bought here too:
// what it paid and gave came with the wallet, and each slot sells once a period.
void TakeGoldShopBought(const ValueMap& kept, const ValueMap& other, ValueMap& changed) {
    Value ours = Parsed(kept.ValueOr(kGoldShopKey, Value()));
    const Value theirs = Parsed(other.ValueOr(kGoldShopKey, Value()));
    if (!ours.Member("StateFlag").IsInteger() || !theirs.Member("StateFlag").IsInteger() ||
        Whole(ours.Member("NextUpdateTime")) <= 0 || ours.Member("NextUpdateTime") != theirs.Member("NextUpdateTime") ||
        ours.Member("ProductList") != theirs.Member("ProductList"))
        return;
    const int64_t bought = ours.Member("StateFlag").AsInteger() | theirs.Member("StateFlag").AsInteger();
    if (bought == ours.Member("StateFlag").AsInteger()) return;
    ours.AsMap()["StateFlag"] = bought;
    changed[kGoldShopKey] = Json::Print(ours);
}

// A merge board's gift pack that the other copy bought in the run of the board the copy kept stands in (the same end
// in both copies' event records) is bought here too: it sells once a run, and its purchase and what it gave came with
// the wallet.
void TakeGiftPacksBought(const ValueMap& kept, const ValueMap& other, ValueMap& changed) {
    const auto now = [&](const char* key) {
        return Parsed(changed.contains(key) ? changed.at(key) : kept.ValueOr(key, Value()));
    };
    const auto runOf = [](const Value& events, ActivityType kind) {
        const Value& run = events.Member("activityInfos").Member(KindKey(kind));
        return Whole(run.Member("State")) != 0 ? Whole(run.Member("EndTime")) : 0;
    };
    const Value ourEvents = Parsed(kept.ValueOr(kEventsKey, Value()));
    const Value theirEvents = Parsed(other.ValueOr(kEventsKey, Value()));
    for (const GiftPackMark& mark : kGiftPackMarks) {
        const int64_t run = runOf(ourEvents, mark.kind);
        if (run <= 0 || runOf(theirEvents, mark.kind) != run) continue;
        if (Whole(Parsed(other.ValueOr(mark.key, Value())).Member(mark.member)) <= 0) continue;
        Value record = now(mark.key);
        if (Whole(record.Member(mark.member)) > 0) continue;
        record.AsMap()[mark.member] = 1;
        changed[mark.key] = Json::Print(record);
    }
}

// A mission event's claims that the other copy made in the run the copy kept stands in, of the same missions (drawn
// in a copy both came from): a drop or a mission's tickets collected, a box or the big reward claimed there is
// claimed here, whose rewards came with the wallet, and each mission's progress is the further of the two. Missions
// are matched by their id: the window puts them in the order of their words' width at its first look, which a copy
// that has not opened it yet still holds in the order of their draw. The second event's tickets of each claim taken
// are added to its total, as many as the claim added there (they follow the mission's place in the list).
struct MissionClaims {
    const char *key, *kind, *boxFlag;
    int (*tickets)(int place, int stage); // what a claim at that place of the list adds to the total, or none
};

int Mission2Tickets(int place, int stage) {
    const Mission2TaskRewardVo* row = Mission2TaskRewardCFG::getVo(place + 1);
    if (!row) return 0;
    const std::array<int, 5> stages{row->Stage1, row->Stage2, row->Stage3, row->Stage4, row->Stage5};
    return stage >= 0 && stage < int(stages.size()) ? std::max(0, stages[size_t(stage)]) : 0;
}

constexpr MissionClaims kMissionClaims[] = {
    {"kMission1Data", "59", "StageRewardClaimFlag", nullptr},
    {"kMission2Data", "60", "BoxRewardClaimFlag", &Mission2Tickets},
};

void TakeMissionClaims(const MissionClaims& event, const ValueMap& kept, const ValueMap& other, ValueMap& changed) {
    const auto runOf = [&event](const ValueMap& copy) {
        const Value events = Parsed(copy.ValueOr(kEventsKey, Value()));
        const Value& run = events.Member("activityInfos").Member(event.kind);
        return Whole(run.Member("State")) != 0 ? Whole(run.Member("EndTime")) : 0;
    };
    Value ours = Parsed(kept.ValueOr(event.key, Value()));
    const Value theirs = Parsed(other.ValueOr(event.key, Value()));
    const Value &ourList = ours.Member("MissionList"), &theirList = theirs.Member("MissionList");
    if (runOf(kept) <= 0 || runOf(kept) != runOf(other) || !ourList.IsList() || !theirList.IsList() ||
        ourList.AsList().size() != theirList.AsList().size())
        return;
    // The mission's place in the other's list, where its claims there were paid for.
    const auto placeThere = [&theirList](const Value& mission) -> std::optional<size_t> {
        for (size_t place = 0; place < theirList.AsList().size(); ++place)
            if (theirList.AsList()[place].Member("MissionId") == mission.Member("MissionId")) return place;
        return std::nullopt;
    };
    for (const Value& mission : ourList.AsList())
        if (!placeThere(mission)) return;
    const std::string before = Json::Print(ours);
    ValueList& missions = ours.AsMap()["MissionList"].AsList();
    int64_t tickets = 0;
    for (Value& entry : missions) {
        const size_t there = *placeThere(entry);
        const Value& their = theirList.AsList()[there];
        ValueMap& mission = entry.AsMap();
        const int64_t taken = Whole(their.Member("ClaimRewardFlag")) & ~Whole(mission["ClaimRewardFlag"]);
        for (int stage = 0; event.tickets && stage < 31; ++stage)
            if (taken & (int64_t(1) << stage)) tickets += event.tickets(int(there), stage);
        mission["ClaimRewardFlag"] = Whole(mission["ClaimRewardFlag"]) | taken;
        mission["Progress"] = std::max(Whole(mission["Progress"]), Whole(their.Member("Progress")));
    }
    ours.AsMap()[event.boxFlag] = Whole(ours.Member(event.boxFlag)) | Whole(theirs.Member(event.boxFlag));
    if (theirs.Member("IsClaimedBigReward") == Value(true)) ours.AsMap()["IsClaimedBigReward"] = true;
    if (tickets > 0) ours.AsMap()["TotalProgress"] = Whole(ours.Member("TotalProgress")) + tickets;
    if (const std::string after = Json::Print(ours); after != before) changed[event.key] = after;
}

constexpr char kHelpsMadeKey[] = "kHelpsMadeCount", kHelpsWeekKey[] = "kHelpsMadeWeeklyCount",
               kHelpsMadeAtKey[] = "kHelpsMadeTime";

// The week of the team's helps that a moment is of, as the helps' count turns it: by its day, from the Friday before
// it. None for no moment.
int64_t HelpsWeekOf(int64_t at) {
    if (at <= 0) return 0;
    const DateTime day = TimeU::Stamp2DataUtcTime(at).Date();
    return day.AddDays(-((day.WeekDay() + 1) % 7 + 1)).Stamp();
}

Value HelpsIn(const ValueMap& copy) {
    return ValueMap{{"made", Counted(copy.ValueOr(kHelpsMadeKey, Value())).value_or(0)},
                    {"week", Counted(copy.ValueOr(kHelpsWeekKey, Value())).value_or(0)},
                    {"at", Whole(copy.ValueOr(kHelpsMadeAtKey, Value()))}};
}

// The requests of team mates that the player helped on the other copy beyond the copy shared are the player's helps:
// in all, and in the week the player stands in (which team mates see), as one device counts them; a later week that
// the other copy helped in is the one the player stands in. A copy shared noted before the helps moves none.
void TakeHelps(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value& shared = common.Member("helps");
    if (!shared.IsMap()) return;
    const Value ours = HelpsIn(kept), theirs = HelpsIn(other);
    const auto count = [](const Value& helps, const char* member) { return Whole(helps.Member(member)); };
    if (const int64_t made = count(theirs, "made") - count(shared, "made"); made > 0)
        changed[kHelpsMadeKey] = count(ours, "made") + made;
    const int64_t ourWeek = HelpsWeekOf(count(ours, "at")), theirWeek = HelpsWeekOf(count(theirs, "at"));
    if (theirWeek == 0 || theirWeek < ourWeek) return;
    const bool sharedWeek = HelpsWeekOf(count(shared, "at")) == theirWeek;
    const int64_t week = count(theirs, "week") - (sharedWeek ? count(shared, "week") : 0);
    if (week <= 0) return;
    changed[kHelpsWeekKey] = (theirWeek == ourWeek ? count(ours, "week") : 0) + week;
    changed[kHelpsMadeAtKey] = std::to_string(std::max(count(ours, "at"), count(theirs, "at")));
}

std::vector<std::string> MarksIn(const Value& list) {
    std::vector<std::string> marks;
    if (!list.IsText()) return marks;
    for (std::string& mark : Strings::Split(list.AsText(), '_'))
        if (!mark.empty()) marks.push_back(std::move(mark));
    return marks;
}

Value TeamChatMarksIn(const ValueMap& copy) {
    ValueMap lists;
    for (const TeamChatPays::Pay& pay : TeamChatPays::kAll) {
        const Value marks = copy.ValueOr(pay.listKey, "");
        lists[pay.listKey] = marks.IsText() ? marks : Value("");
    }
    return lists;
}

// The team chat's gifts taken and requests helped on the other copy beyond the copy shared are taken on the copy kept
// too, which would otherwise offer them again and pay them a second time; one that both copies took apart was paid on
// both, and is paid once. A copy shared noted before the marks cannot tell those from ones taken before it: the marks
// meet and nothing comes off.
void TakeTeamChatMarks(const ValueMap& kept, const ValueMap& other, const Value& common, ValueMap& changed) {
    const Value& shared = common.Member("teamMarks");
    for (const TeamChatPays::Pay& pay : TeamChatPays::kAll) {
        const char* key = pay.listKey;
        std::vector<std::string> ours = MarksIn(kept.ValueOr(key, Value()));
        const std::vector<std::string> before = MarksIn(shared.Member(key));
        bool added = false;
        for (const std::string& mark : MarksIn(other.ValueOr(key, Value()))) {
            if (std::ranges::find(before, mark) != before.end()) continue;
            if (std::ranges::find(ours, mark) == ours.end()) {
                ours.push_back(mark);
                added = true;
            } else if (shared.IsMap()) {
                TakeOffPaidTwice(pay.Reward(), kept, changed);
            }
        }
        if (!added) continue;
        std::string joined;
        for (const std::string& mark : ours) joined += "_" + mark;
        changed[key] = joined;
    }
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
                    {"weekSpent", Real(iapData.Member("weekPurchaseAmount"))},
                    {"spendingWeek", SpendingWeekOf(copy)},
                    {"lives", Whole(copy.ValueOr(kLivesKey, ""))},
                    {"lifeCount", Counted(copy.ValueOr(kLifeCountKey, Value())).value_or(0)},
                    {"team", Parsed(copy.ValueOr(kTeamKey, Value()))},
                    {"teamRuns", TeamRunsOf(copy)},
                    {"dayCounts", DayCountsOf(copy)},
                    {"helps", HelpsIn(copy)},
                    {"teamMarks", TeamChatMarksIn(copy)},
                    {"setAside", SetAsideIn(copy)},
                    {"mail", ToText(copy.ValueOr(kMailKey, ""))},
                    {"profile", Parsed(copy.ValueOr(kProfileKey, Value()))},
                    {"spin", Parsed(copy.ValueOr(kSpinKey, Value()))},
                    {"cards", Parsed(copy.ValueOr(kCardsKey, Value()))},
                    {"storyGift", Parsed(copy.ValueOr(kStoryGiftKey, Value()))},
                    {"dailySign", Parsed(copy.ValueOr(kDailySignKey, Value()))},
                    {"newDailySign", Parsed(copy.ValueOr(kNewDailySignKey, Value()))},
                    {"settledRuns", SettledRunsPaidIn(copy)}};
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

Value Parsed(const Value& text) {
    std::optional<Value> value = text.IsText() ? Json::Parse(text.AsText()) : std::nullopt;
    return value && value->IsMap() ? *value : Value(ValueMap());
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

bool MailCollectedSince(const std::string& mail, const ValueMap& fetched, const Value& common) {
    const Value& shared = common.Member("mail");
    return !mail.empty() && shared.IsText() && shared.AsText() == mail &&
           !MailCollectedBeyond(Parsed(fetched.ValueOr(kSettledRunsKey, Value())), mail, common.Member("settledRuns"))
                .empty();
}

ValueMap EarnedBeyond(const ValueMap& kept, const ValueMap& other, const Value& common, const ValueMap* keptAsItStood) {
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
        // An item the other copy came to hold, none of it left, is held here too, as one device would hold it.
        if (ours && count == 0 && endless <= ourEndless) continue;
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
        if (common.Member("spendingWeek").IsInteger())
            TakeWeekSpending(iapData.AsMap(), kept, other, common, spent, changed);
        const Value otherIap = Parsed(other.ValueOr(kBoughtKey, Value()));
        iapData.AsMap()["lastPurchaseTime"] =
            std::max(Whole(iapData.Member("lastPurchaseTime")), Whole(otherIap.Member("lastPurchaseTime")));
        changed[kBoughtKey] = Json::Print(iapData);
        TakeWeekGiftActivated(kept, other, changed);
    }

    // Lives are spent and bought as the wallet is: the other copy's change beyond the copy shared counts here too.
    // Both copies refill by the clock, so the sum never goes above the fuller of the two copies: a refill is not had
    // twice, and a life bought or lost there is not lost or had again. A copy shared noted before lives were, or a
    // count that says no number, moves none.
    if (const std::optional<int64_t> lives = Counted(other.ValueOr(kLifeCountKey, Value()));
        lives && common.Member("lifeCount").IsInteger() && *lives != common.Member("lifeCount").AsInteger()) {
        const int64_t ours = Counted(kept.ValueOr(kLifeCountKey, Value())).value_or(0);
        const int64_t sum =
            std::clamp<int64_t>(ours + *lives - common.Member("lifeCount").AsInteger(), 0, std::max(ours, *lives));
        if (sum != ours) changed[kLifeCountKey] = sum;
        // A life lost there refills from its loss, as one device's would: the refill runs from the earlier of the two
        // copies' running refills, or from the other's where this copy's stood full.
        const int64_t full = GameMgr::LifeMaxCount(), theirStart = Whole(other.ValueOr(kLifeRefillKey, Value()));
        if (sum < full && *lives < full && theirStart > 0) {
            const int64_t ourStart = Whole(kept.ValueOr(kLifeRefillKey, Value()));
            const int64_t start = ours >= full || ourStart <= 0 ? theirStart : std::min(ourStart, theirStart);
            if (start != ourStart) changed[kLifeRefillKey] = std::to_string(start);
        }
    }

    if (const int64_t endless = Whole(other.ValueOr(kLivesKey, ""));
        endless > Whole(common.Member("lives")) && endless > Whole(kept.ValueOr(kLivesKey, "")))
        changed[kLivesKey] = other.ValueOr(kLivesKey, "");
    // The team's record with the runs each copy stands in; a copy shared noted before them stood in no run known.
    if (const std::optional<Value> team =
            CloudCopyHooks::teamCounts(TeamWithRuns(Parsed(kept.ValueOr(kTeamKey, Value())), TeamRunsOf(kept)),
                                       TeamWithRuns(Parsed(other.ValueOr(kTeamKey, Value())), TeamRunsOf(other)),
                                       TeamWithRuns(common.Member("team"), common.Member("teamRuns"))))
        changed[kTeamKey] = Json::Print(*team);
    TakeRecord(kSpinKey, "spin", CloudCopyHooks::spinCounts, kept, other, common, changed);
    TakeDayCounts(kept, other, common, changed);
    TakeHelps(kept, other, common, changed);
    TakeTeamChatMarks(kept, other, common, changed);
    TakeSetAside(kept, other, common, changed);
    TakeCupSeats(kept, other, changed);
    TakeProfileItems(kept, other, common, changed);
    TakeGoldShopBought(kept, other, changed);
    TakeGiftPacksBought(kept, other, changed);
    for (const MissionClaims& event : kMissionClaims) TakeMissionClaims(event, kept, other, changed);
    TakeRecord(kCardsKey, "cards", CloudCopyHooks::albumGains, kept, other, common, changed);
    TakeRecord(kStoryGiftKey, "storyGift", CloudCopyHooks::storyGiftClaimed, kept, other, common, changed);
    TakeOffPaidTwice(CloudCopyHooks::storyGiftPaidTwice(Parsed(kept.ValueOr(kStoryGiftKey, Value())),
                                                        Parsed(other.ValueOr(kStoryGiftKey, Value())),
                                                        common.Member("storyGift")),
                     kept, changed);
    TakeOffPaidTwice(CloudCopyHooks::albumPaidTwice(Parsed(kept.ValueOr(kCardsKey, Value())),
                                                    Parsed(other.ValueOr(kCardsKey, Value())), common.Member("cards")),
                     kept, changed);
    // The days signed and the runs settled are read from the copy kept as it stood: by now it may hold the other's
    // records of them.
    const ValueMap& asItStood = keptAsItStood ? *keptAsItStood : kept;
    TakeOffPaidTwice(RunsPaidTwice(Parsed(asItStood.ValueOr(kSettledRunsKey, Value())),
                                   Parsed(other.ValueOr(kSettledRunsKey, Value())), common.Member("settledRuns")),
                     kept, changed);
    TakeOffPaidTwice(SetAsidePaidTwice(Parsed(asItStood.ValueOr(kSettledRunsKey, Value())),
                                       Parsed(other.ValueOr(kSettledRunsKey, Value())), common.Member("setAside")),
                     kept, changed);
    TakeOffPaidTwice(ClimbPrizesPaidTwice(Parsed(asItStood.ValueOr(kSettledRunsKey, Value())),
                                          Parsed(other.ValueOr(kSettledRunsKey, Value())),
                                          common.Member("settledRuns")),
                     kept, changed);
    TakeOffPaidTwice(MailPaidTwice(Parsed(asItStood.ValueOr(kSettledRunsKey, Value())),
                                   Parsed(other.ValueOr(kSettledRunsKey, Value())), common),
                     kept, changed);
    for (const auto& [key, noted, paidTwice] :
         {std::tuple{kDailySignKey, "dailySign", &CloudCopyHooks::dailySignPaidTwice},
          std::tuple{kNewDailySignKey, "newDailySign", &CloudCopyHooks::newDailySignPaidTwice}})
        TakeOffPaidTwice((*paidTwice)(Parsed(asItStood.ValueOr(key, Value())), Parsed(other.ValueOr(key, Value())),
                                      common.Member(noted)),
                         kept, changed);
    return changed;
}

}
