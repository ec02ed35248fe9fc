#include "lab/EventLedger.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/storage/Hash.h"
#include "engine/storage/Prefs.h"
#include "game/player/ActivityData.h"
#include "lab/EveryEvent.h"

#include <cctype>
#include <mutex>
#include <set>

namespace {

// Saved under a name that is not their event's.
constexpr std::pair<std::string_view, ActivityType> kNamedOtherwise[] = {
    {"LadderData", ActivityType::LadderTournament},
    {"BD_", ActivityType::BalloonDog},
    {"PiggyCoinChallengeTierData", ActivityType::PiggyBank},
    {"HolidayGiftTierData", ActivityType::NewYearGift},
    {"OpenEndlessTimes", ActivityType::EndlessGift},
    {"OpenVerticalEndlessTimes", ActivityType::VerticalEndlessGift},
};

// Members of the events' shared record whose names do not start with their event's, by how they start. A member may
// belong to two events, which then share it.
struct Members {
    std::string_view prefix;
    std::initializer_list<ActivityType> kinds;
};
const Members kMembersNamedOtherwise[] = {
    {"PreBattlePass", {ActivityType::BattlePass}},
    {"Vertical2EndlessGift", {ActivityType::VerticalEndlessGift2}},
    {"Vertical3EndlessGift", {ActivityType::VerticalEndlessGift3}},
    {"Vertical4EndlessGift", {ActivityType::VerticalEndlessGift4}},
    {"IsMerge3Auto", {ActivityType::Merge3}},
    {"IsTriggerCoinChallenge", {ActivityType::CoinChallenge}},
    {"CupRankId", {ActivityType::LevelCup}},
    {"LevelHamburger", {ActivityType::LevelCup2}},
    {"HamburgerCup", {ActivityType::LevelCup2}},
    {"MothlyGift", {ActivityType::MonthlyGift}},
    {"IsBalloonDog", {ActivityType::BalloonDog}},
    {"BR", {ActivityType::BalloonRace}},
    {"CW", {ActivityType::CumulativeWins}},
    {"MP", {ActivityType::MysteriousPalace}},
    {"PB", {ActivityType::PiggyBank}},
    {"IsTriggerPB", {ActivityType::PiggyBank}},
    {"CollectActivity", {ActivityType::CollectRed, ActivityType::CollectPlane}},
};

// Members of the shared record that hold what a reward grants for a time (double rewards, extra moves, a higher life
// cap): part of the wallet, not of any event.
constexpr std::string_view kWalletMembers[] = {"LevelDoubleRewardEndTime", "ActivityStep2_EndTime",
                                               "ActivityMaxHp3_EndTime"};
// The members that hold every event's entry and set-aside reward, by the event's number.
constexpr std::string_view kByNumber[] = {"activityInfos", "activityRewards"};

// What an event's entry in the shared record keeps of its pop-ups and its window, and the end that every check of
// an event forced open moves on: none of it is what a claim or purchase changes.
constexpr std::string_view kShownOnly[] = {"EndTime",       "PopupDailyTimes", "PopupTotalTimes",
                                           "PopupCurLevel", "GuideState",      "HasShowUI"};
constexpr std::string_view kEventsRecord = "kActivityData";
// Records whose entries count what play does towards a payment, by the member that counts it: each coin gained, card
// collected or level won moves a mission's progress, and no payment is made by it.
constexpr std::pair<std::string_view, std::string_view> kPlayCounts[] = {{"kMission1Data", "Progress"},
                                                                         {"kMission2Data", "Progress"}};
// Store keys that only say what a button shows.
constexpr std::string_view kRedDot = "RedPoint";
constexpr std::string_view kWalletKeys[] = {"kGoldCoin", "kStarCount", "kLifeCount",
                                            "kItemData", "KIapData",   "kProfileData"};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(uint8_t(text[i])) != std::tolower(uint8_t(prefix[i]))) return false;
    return true;
}

std::string Saved(const std::string& key) {
    const std::vector<uint8_t> blob = Prefs::GetBlob(key);
    return Format("{0}|{1}|{2}|{3}", Prefs::GetString(key), Prefs::GetInt(key), Prefs::GetFloat(key),
                  std::string(blob.begin(), blob.end()));
}

// The saved key as a payment sees it: a record without the member that counts play, in every entry of its lists.
std::string AsPaid(const std::string& key) {
    const auto counted = std::ranges::find(kPlayCounts, key, &std::pair<std::string_view, std::string_view>::first);
    std::optional<Value> record = counted == std::end(kPlayCounts) ? std::nullopt : Json::Parse(Prefs::GetString(key));
    if (!record || !record->IsMap()) return Saved(key);
    for (auto& [name, value] : record->AsMap()) {
        if (!value.IsList()) continue;
        for (Value& entry : value.AsList())
            if (entry.IsMap()) entry.AsMap().erase(std::string(counted->second));
    }
    return Json::Print(*record);
}

std::map<ActivityType, std::string> StatesOf(bool progressOnly, bool paymentsOnly);

EventLedger::Claims* watching = nullptr;

// Before the store's own commit step, whose name sorts after this one.
void ClaimsSeen() {
    if (watching && Prefs::Uncommitted()) watching->Look();
}

FRAME_STEP(Commit, ClaimsSeen);

}

std::optional<ActivityType> EventLedger::KindOf(std::string_view name) {
    // The store's keys mostly begin with k or K.
    if (name.size() > 1 && (name[0] == 'k' || name[0] == 'K') && std::isupper(uint8_t(name[1]))) name.remove_prefix(1);
    for (const auto& [prefix, kind] : kNamedOtherwise)
        if (name.starts_with(prefix)) return kind;
    std::optional<ActivityType> found;
    size_t longest = 0;
    for (const ActivityType kind : EnumValues<ActivityType>()) {
        if (kind == ActivityType::None || kind == ActivityType::Max) continue;
        const std::string kindName = EnumName(kind);
        // Merge is not the start of Merge6Data, nor LevelCup of LevelCup2.
        if (kindName.size() <= longest || !StartsWithNoCase(name, kindName)) continue;
        if (name.size() > kindName.size() && std::isdigit(uint8_t(name[kindName.size()]))) continue;
        found = kind;
        longest = kindName.size();
    }
    return found;
}

EventLedger::Owner EventLedger::OwnerOf(std::string_view member) {
    if (std::ranges::find(kByNumber, member) != std::end(kByNumber)) return {.byNumber = true};
    if (std::ranges::find(kWalletMembers, member) != std::end(kWalletMembers)) return {.wallet = true};
    for (const auto& [prefix, kinds] : kMembersNamedOtherwise)
        if (member.starts_with(prefix)) return {.kinds = kinds};
    if (const std::optional<ActivityType> kind = KindOf(member)) return {.kinds = {*kind}};
    return {};
}

std::vector<std::string> EventLedger::RecordMembers() {
    std::vector<std::string> members;
    for (const Field& field : ActivityData::StaticClass().Entries())
        if (field.role == Field::Role::Value) members.emplace_back(field.name);
    return members;
}

std::map<ActivityType, std::string> EventLedger::States(bool progressOnly) { return StatesOf(progressOnly, false); }

std::map<ActivityType, std::string> EventLedger::States(Kept kept) { return StatesOf(true, kept == Kept::Payments); }

namespace {

std::map<ActivityType, std::string> StatesOf(bool progressOnly, bool paymentsOnly) {
    using namespace EventLedger;
    std::map<ActivityType, std::string> states;
    for (const std::string& key : Prefs::Keys()) {
        if (key == kEventsRecord || (paymentsOnly && key.ends_with(kRedDot))) continue;
        if (const std::optional<ActivityType> kind = KindOf(key))
            states[*kind] += key + "=" + (paymentsOnly ? AsPaid(key) : Saved(key)) + ";";
    }
    const std::optional<Value> events = Json::Parse(Prefs::GetString(std::string(kEventsRecord)));
    if (!events || !events->IsMap()) return states;
    for (const auto& [member, value] : events->AsMap()) {
        const Owner owner = OwnerOf(member);
        if (owner.byNumber && value.IsMap()) {
            for (const auto& [number, entry] : value.AsMap()) {
                const std::optional<int> kind = Strings::ParseInt(number);
                if (!kind) continue;
                Value kept = entry;
                if (progressOnly && kept.IsMap()) {
                    for (const std::string_view shown : kShownOnly) kept.AsMap().erase(std::string(shown));
                }
                states[ActivityType{*kind}] += member + "/" + number + "=" + Json::Print(kept) + ";";
            }
        } else if (!owner.kinds.empty()) {
            for (const ActivityType kind : owner.kinds) states[kind] += member + "=" + Json::Print(value) + ";";
        } else if (!owner.wallet && !owner.byNumber) {
            // A member whose event nobody named would fall outside every event's check: told once a member.
            static std::mutex told;
            static std::set<std::string> members;
            const std::scoped_lock lock(told);
            if (members.insert(member).second)
                Fault("the events' record holds {0}, which belongs to no event: name its event in the ledger", member);
        }
    }
    return states;
}

}

std::string EventLedger::Digests(const std::map<ActivityType, std::string>& states) {
    std::string text;
    for (const auto& [kind, state] : states)
        text += Format("{0}{1}:{2}", text.empty() ? "" : " ", kind, Sha256(state).substr(0, 6));
    return text;
}

std::string EventLedger::WithoutMember(std::string text, std::string_view member) {
    const std::string named = Format("\"{0}\":", member);
    for (size_t at = text.find(named); at != std::string::npos; at = text.find(named, at)) {
        size_t end = at + named.size();
        if (end < text.size() && (text[end] == '{' || text[end] == '[')) {
            int depth = 0;
            do depth += text[end] == '{' || text[end] == '[' ? 1 : text[end] == '}' || text[end] == ']' ? -1 : 0;
            while (++end < text.size() && depth > 0);
        } else {
            while (end < text.size() && (std::isdigit(uint8_t(text[end])) || text[end] == '-')) ++end;
        }
        text.erase(at, end - at);
    }
    return text;
}

std::string EventLedger::Wallet() {
    std::string wallet;
    for (const std::string_view key : kWalletKeys) wallet += Saved(std::string(key)) + ";";
    const std::optional<Value> events = Json::Parse(Prefs::GetString(std::string(kEventsRecord)));
    for (const std::string_view member : kWalletMembers) {
        const Value* value = events && events->IsMap() ? events->AsMap().Find(std::string(member)) : nullptr;
        // Nothing saved yet grants nothing: the first save of the record is no claim.
        wallet += (value ? Json::Print(*value) : std::string("0")) + ";";
    }
    return wallet;
}

void EventLedger::Claims::Look(bool count) {
    std::string nowWallet = Wallet();
    std::map<ActivityType, std::string> nowStates = States(kept);
    if (count && wallet && *wallet != nowWallet) {
        for (const auto& [kind, state] : nowStates) {
            const auto before = states.find(kind);
            if (before == states.end() || before->second != state) ++counts[kind];
        }
    }
    wallet = std::move(nowWallet);
    states = std::move(nowStates);
}

void EventLedger::Claims::LookAtEveryCommit() { watching = this; }

EventLedger::Claims::~Claims() {
    if (watching == this) watching = nullptr;
}

std::string EventLedger::Claims::Describe(const std::map<ActivityType, int>& counts) {
    std::string text, none;
    for (const auto& [kind, count] : counts) text += Format("{0}{1}={2}", text.empty() ? "" : " ", kind, count);
    for (const ActivityType kind : EveryEvent::Kinds())
        if (!counts.contains(kind)) none += Format("{0}{1}", none.empty() ? "" : " ", kind);
    return text + (none.empty() ? "" : "; none in: " + none);
}

void EventLedger::Claims::Add(std::map<ActivityType, int>& counts, std::string_view described) {
    for (const std::string& word : Strings::Words(described.substr(0, described.find(';')))) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        const std::optional<ActivityType> kind = ParseEnum<ActivityType>(word.substr(0, equals));
        const std::optional<int> count = Strings::ParseInt(word.substr(equals + 1));
        if (kind && count) counts[*kind] += *count;
    }
}
