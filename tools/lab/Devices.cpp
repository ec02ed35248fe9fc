/*
 * Plays turns of the game for separate installs, each in a process of its own, and tells where the
 * holdings they end with part. Play runs the caller's steps on a Driver in another process, has
 * HoldingNow gather the result there, and passes it back through a text file that Write and Read
 * must agree on. The steps work the game's own windows and pass whatever pop-ups come between.
 * Differences then sets two holdings side by side. Values that may rightly vary between devices
 * are evened out in two places: records as they are gathered, events as they are compared.
 */
#include "lab/Devices.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScrollView.h"
#include "game/core/GameMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/player/IapData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/CoinStoreCards.h"
#include "game/shop/IapMgr.h"
#include "game/shop/SpinAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "services/Services.h"
#include "services/auth/Credential.h"

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace Devices {

namespace {

// The ids under which coins and lives stand among the counts. Both come from PlayerData's own
// getters, so HoldingNow skips the same ids in the item dictionary.
constexpr int kCoins = 2, kLives = 1;

// The saved records that hold periods paid, by their keys.
constexpr std::string_view kPaidRecords[] = {"kDailySignData", "kNewDailySignData", "kSpinData",
                                             "kTeamData",      "kPlayerCardData",   "kHelpRewardsData",
                                             "kSettledRuns",   "kDaysPlayed",       "kReturnsPaid"};

// The holding, a line a value, written by the turn's process and read by the caller's.
void Write(const Holding& holding, const std::string& file) {
    // The file closes as this function returns, so the text has left the process before Play may
    // kill it.
    std::ofstream out(file);
    out << "account " << holding.account << '\n'
        << "level " << holding.level << '\n'
        << "keys " << holding.keys << '\n';
    for (const auto& [id, count] : holding.counts) out << "count " << id << ' ' << count << '\n';
    // The count comes first, and the product is read back as one word, so its name may hold no
    // space.
    for (const auto& [product, times] : holding.purchases) out << "bought " << times << ' ' << product << '\n';
    for (const auto& [kind, text] : holding.events) out << "event " << int(kind) << ' ' << text << '\n';
    for (const auto& [key, text] : holding.paid) out << "paid " << key << ' ' << text << '\n';
    // A kept name has spaces of its own, as in "team PassLvCount", so the name and its value take
    // a line each. Neither may hold a line break.
    for (const auto& [name, text] : holding.kept) out << "kept " << name << '\n' << text << '\n';
}

// Takes a word at a time and lets it decide how the rest of its entry is read. A file that is not
// there gives a default Holding, and a word it does not know is passed over.
Holding Read(const std::string& file) {
    Holding holding;
    std::ifstream in(file);
    std::string word;
    while (in >> word) {
        if (word == "account") {
            in >> holding.account;
        } else if (word == "level") {
            in >> holding.level;
        } else if (word == "keys") {
            in >> holding.keys;
        } else if (word == "count") {
            int id = 0, count = 0;
            in >> id >> count;
            holding.counts[id] = count;
        } else if (word == "bought") {
            int times = 0;
            std::string product;
            in >> times >> product;
            holding.purchases[product] = times;
        } else if (word == "event") {
            int kind = 0;
            in >> kind;
            // Drops the one space after the number, which the extraction leaves behind; without
            // this the text would begin with it and no longer equal what was written.
            in.get();
            std::getline(in, holding.events[ActivityType{kind}]);
        } else if (word == "paid") {
            std::string key;
            in >> key;
            in.get();
            std::getline(in, holding.paid[key]);
        } else if (word == "kept") {
            // Steps over the end of the "kept" line, or the name would be read as empty and the
            // name itself taken for the value.
            in.get();
            std::string name;
            std::getline(in, name);
            std::getline(in, holding.kept[name]);
        }
    }
    return holding;
}

// The paid periods of a record's text, as one text: every {"spans":[...],"since":N} it holds, in order.
std::string PaidPeriodsOf(const std::string& text) {
    // Stays empty for a record without such periods, and HoldingNow then leaves the record out.
    std::string found;
    // Matched letter for letter, so a record counts only where "spans" is the first member and is
    // printed without spaces.
    constexpr std::string_view kSpans = "{\"spans\":[";
    for (size_t at = text.find(kSpans); at != std::string::npos; at = text.find(kSpans, at + 1)) {
        // The first closing brace ends the piece, which holds as long as the spans are plain
        // lists: {"spans":[[1,2]],"since":5} is taken whole. A piece that is never closed ends the
        // search.
        const size_t close = text.find('}', at);
        if (close == std::string::npos) break;
        found += (found.empty() ? "" : " ") + text.substr(at, close + 1 - at);
    }
    return found;
}

// The fields of the saved records that hold what the player earned or used up, by record.
struct KeptFields {
    // The key finds the record in Prefs, and the name is the short word put before each field in
    // Holding::kept.
    std::string_view key, name;
    std::vector<std::string_view> fields;
};
const KeptFields kKeptFields[] = {
    {"kTeamData",
     "team",
     {"PassLvCount", "ChatMsgCount", "SendLiveCount", "RequestLiveTimes", "SendCardCount", "RequestCardTimes",
      "TodayTeamActivityScore", "TeamActivityScore", "TreasureScore", "BattleScore", "TournamentScore",
      "JoinTreasureCount", "JoinBattleCount", "JoinTournamentCount", "FreeLives"}},
    {"kPlayerCardData",
     "cards",
     {"PeriodId", "CollectTimes", "CardDataMap", "StarCount", "TotalCompleteDeckCount", "TotalCompleteSetCount",
      "BadgeIdList", "RemainSendCardCount", "RemainRequestCardCount", "ReceiveCardDatas"}},
    {"kHelpRewardsData", "story gift", {"state", "EnterLvTimes", "rewardsIndex", "totalGetTimes"}},
    // What was spent in all, this week and last: next week's offers are drawn from the weeks' sums.
    {"KIapData", "purchases", {"totalPurchaseAmount", "weekPurchaseAmount", "lastWeekPurchaseAmount"}},
};

// A field's value as two roads may share it: a card's count without the marks of what was shown as new, and a sum of
// money to the cent, whether it was added up on one device or across two.
std::string KeptText(std::string_view field, const Value& value) {
    // Sums added in another order may differ in their last bits: 19.9 and 19.900000000000002 both
    // become "19.90".
    if (field.ends_with("PurchaseAmount") && value.IsNumber()) return Format("{0:F2}", value.AsDouble());
    // A card map that is missing or of another type is printed as it is, so it still shows up as a
    // difference.
    if (field != "CardDataMap" || !value.IsMap()) return Json::Print(value);
    std::string cards;
    // A card with id 12 held three times adds "12x3 "; its other members are left out.
    for (const auto& [id, card] : value.AsMap()) cards += id + "x" + Json::Print(card.Member("Count")) + " ";
    return cards;
}

// Passes by whatever home brings, as a player who takes nothing more.
void PassThePopups(Driver& driver) {
    // Counts how often each window has come to the top, so PassBy is given 0 at the first meeting,
    // 1 at the next, and can try something else.
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 90, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
}

}

std::string InstallOf(const Device& device) {
    // The credential is made at a path inside this folder, so the folder has to be there first.
    Files::CreateFolder(device.folder + "/services");
    return Sha256(InstallCredential(device.folder + "/services/credential"));
}

// Reads the game running in this process, so a Driver must have opened it and loaded the save.
// Numbers come from PlayerData, the records from their texts in Prefs.
Holding HoldingNow() {
    Holding holding;
    holding.account = PlayerServer::SocialAccountId();
    holding.level = PlayerData::MaxUnlockLevelId();
    holding.keys = PlayerData::GetLevelPassData().KeyCount;
    // Has to come before LifeCount is read below, so that the count taken is the refreshed one.
    PlayerData::RefreshLifeCount();
    holding.counts[kCoins] = PlayerData::GoldCoin();
    holding.counts[kLives] = PlayerData::LifeCount();
    // Coins and lives are left out here because an entry of the dictionary would overwrite the
    // counts just taken.
    for (const auto& [id, item] : PlayerData::GetItemData().itemInfoDic)
        if (id != kCoins && id != kLives) holding.counts[id] = item.itemCount;
    for (const auto& [product, record] : PlayerData::GetIapData().iapRecordDic)
        holding.purchases[product] = record.PurchaseCount;
    holding.events = EventLedger::States(EventLedger::Kept::Payments);
    // Only records with periods get an entry, so one that was never written and one that has paid
    // nothing compare as equal.
    for (const std::string_view key : kPaidRecords)
        if (const std::string paid = PaidPeriodsOf(Prefs::GetString(std::string(key), "")); !paid.empty())
            holding.paid[std::string(key)] = paid;
    // A record that is absent or is no JSON map adds none of its fields; Differences then reports
    // them as "none" if the other holding has them.
    for (const KeptFields& record : kKeptFields)
        if (const std::optional<Value> value = Json::Parse(Prefs::GetString(std::string(record.key), ""));
            value && value->IsMap())
            for (const std::string_view field : record.fields)
                holding.kept[Format("{0} {1}", record.name, field)] = KeptText(field, value->Member(field));
    // A count that was never written reads as 0 and so equals one that was written as 0.
    for (const auto& [name, key] : PlayerData::DailyCountKeys())
        holding.kept[Format("day {0}", name)] = std::to_string(Prefs::GetInt(std::string(key), 0));
    return holding;
}

// The turn runs in the other process, so what it changes in captured variables does not reach the
// caller. Only the holding's file and the exit value come back.
Holding Play(const Device& device, int64_t now, const std::function<void(Driver&)>& turn, End end) {
    const std::string file = device.folder + ".holding";
    // An earlier turn of the same device leaves its file here; with it gone, an old holding cannot
    // be taken for this turn's.
    std::filesystem::remove(file);
    const int exit = InAnotherProcess([&] {
        // Named before the Driver opens the game, since the Driver's constructor already consults
        // the services' settings.
        Services::UseServer(device.server);
        Driver driver({.dataFolder = device.folder, .now = now, .boardsByLevel = true});
        turn(driver);
        // The cloud copy that the turn's last change sent; or none, for a game killed where it stands.
        if (end == End::Closed) driver.Wait(3);
        // Has to stand before the kill, after which nothing more of this process runs.
        Write(HoldingNow(), file);
        // SIGKILL cannot be caught, so neither the commit below nor the Driver's destructor runs,
        // and the save stays as the game itself last committed it.
        if (end == End::Killed) kill(getpid(), SIGKILL);
        Prefs::Commit();
    });
    // A process ended by a signal is expected as the negative signal number, a closed one as 0. A
    // turn meant to be killed that ends with 0 therefore fails too.
    if (exit != (end == End::Killed ? -SIGKILL : 0)) Fail("{0}'s turn ended with {1}", device.name, exit);
    return Read(file);
}

void LaunchAndTakeTheDay(Driver& driver) {
    driver.Launch();
    TakeTheDay(driver);
}

void TakeTheDay(Driver& driver) {
    driver.WaitForHome();
    // Shared by the sign-in button below and PassBy, so a tap on the button counts as a try at
    // that window.
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 90, [&](const std::string& top) {
        if (top == "DailySignAlert" || top == "NewDailySignAlert") {
            const Ref<BaseAlert> window = driver.Window(top);
            // The count is touched only once the button is found and active. At the first meeting
            // it goes from 0 to 1 and the button is tapped; if the window is still on top later,
            // the test fails and PassBy takes over.
            if (const Ref<Node> get = window ? window->node->FindDescendant("GetBtn") : nullptr;
                get && get->ActiveInHierarchy() && tries[top]++ == 0) {
                driver.Tap(get);
                return false;
            }
        }
        PassBy(driver, top, tries[top]++);
        return false;
    });
    driver.Wait(1);
}

// Ends at home by one of two ways. A result window means the save was bound as it stands; a choice
// of saves means the account already has one in the cloud, which is then taken.
void SignIn(Driver& driver, std::string_view choice) {
    driver.Tap("MainSceneUI/Setting");
    driver.Tap("SettingAlert/btnSave");
    driver.Tap("SaveAccountLoginView/googleBtn");
    driver.Tap(choice);
    // Either window may answer, so the wait watches for both and the code below asks which one
    // came.
    driver.WaitUntil(
        "the sign-in's outcome",
        [&] { return driver.Window("SaveAccountLoginResultView") || driver.Window("SaveDBChoiceView"); }, 60);
    if (driver.Window("SaveAccountLoginResultView")) {
        driver.Tap("SaveAccountLoginResultView/continueBtn");
        driver.Tap("SettingAlert/Close");
        driver.WaitForWindowToClose("SettingAlert");
        return;
    }
    // Has to be read before the tap: the change away from this id is the sign that the cloud's
    // save is in place.
    const std::string guest = PlayerServer::SocialAccountId();
    driver.Tap("SaveDBChoiceView/useRemotBtn");
    // The game starts again on the cloud's save, from the launch.
    driver.WaitUntil("the account's save", [&] { return PlayerServer::SocialAccountId() != guest; }, 60);
    driver.Wait(1);
    driver.WaitForHome(60);
    // The restarted game comes up with home's pop-ups again, so they are walked a second time.
    TakeTheDay(driver);
}

// Opens the wheel through UIMgr instead of a button at home, so it needs only a game with its
// windows up.
void SpinTheWheel(Driver& driver) {
    UIMgr::Instance()->ShowAlert(SpinAlert::kKey);
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    driver.Wait(1);
    // Without a free spin the button is hidden, and the wheel is closed unused.
    if (wheel->freeSpinBtn->node->ActiveInHierarchy()) {
        driver.Tap(wheel->freeSpinBtn->node);
        // The reward button's appearance marks the wheel's stop, and the close button's marks the
        // reward as taken; a tap before either would have nothing to reach.
        driver.WaitUntil("the wheel to stop", [&] { return wheel->getRewardBtn->node->ActiveInHierarchy(); }, 30);
        driver.Tap(wheel->getRewardBtn->node);
        driver.WaitUntil("the wheel's close", [&] { return wheel->closeBtn->node->ActiveInHierarchy(); }, 30);
    }
    driver.Tap(wheel->closeBtn->node);
    driver.WaitForWindowToClose("SpinAlert");
    PassThePopups(driver);
}

namespace {

// A finger drags the list that holds the node, a third of its view at a time, until a touch reaches the node: a card
// further down the shop than its first page comes up as a player scrolls to it.
void BringIntoReach(Driver& driver, const Ref<Node>& node) {
    // A node that is missing or stands in no list is left where it is.
    const Ref<ScrollView> list = node ? node->GetComponentInParent<ScrollView>() : nullptr;
    if (!list) return;
    // The index of the axis the list scrolls along: 1 for y, 0 for x.
    const int along = list->Vertical() ? 1 : 0;
    // Gives up quietly after 24 drags; a Tap on the node that follows then waits and reports it
    // out of reach.
    for (int drag = 0; drag < 24 && node && !driver.ReachablePoint(node); ++drag) {
        const Rect view = driver.ScreenRectOf(list->Viewport());
        // Screen points run from the bottom left: a node below the view's middle comes up with a drag upwards.
        const float sign = driver.ScreenPointOf(node)[along] < view.Center()[along] ? 1.f : -1.f;
        Vec2 from = view.Center(), to = view.Center();
        // The drag is centred on the view. With a view 900 high centred at 1000 and the node at
        // 300, sign is 1 and the finger goes from 850 to 1150, a third of the view.
        from[along] -= sign * view.Size()[along] / 6;
        to[along] += sign * view.Size()[along] / 6;
        driver.Drag(from, to);
        driver.Wait(0.5f);
    }
}

}

// Asks again each frame until the shop is open and a card sells the product, then scrolls to it.
// The product must match the card's productName exactly, or the wait runs out and fails.
Ref<Node> CoinPackButton(Driver& driver, std::string_view product) {
    Ref<Node> buy;
    driver.WaitUntil("the coin pack's card", [&] {
        const Ref<CoinStoreAlert> shop = UIMgr::Instance()->GetAlert<CoinStoreAlert>(CoinStoreAlert::kMainKey);
        if (!shop) return false;
        for (const Ref<Node>& card : shop->Cards()) {
            const Ref<CoinStoreCardItem_Coin> coin =
                card ? card->GetComponentInChildren<CoinStoreCardItem_Coin>() : nullptr;
            // A card counts only once it has both its product and its price label, as the label's
            // node is what gets tapped.
            if (coin && coin->iapProduct && coin->iapProduct->productName == product && coin->txtPrice)
                buy = coin->txtPrice->node;
        }
        return bool(buy);
    });
    BringIntoReach(driver, buy);
    return buy;
}

// With closeTheResult false it returns with PayResultAlert still open over the shop, so a turn can
// end, or be killed, between the payment and the window's close.
void BuyCoins(Driver& driver, std::string_view product, bool closeTheResult) {
    driver.Tap("ShopTab/Hit");
    driver.Tap(CoinPackButton(driver, product));
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    if (!closeTheResult) return;
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.Tap("HomeTab/Hit");
    driver.Wait(2);
}

void WinALevel(Driver& driver) {
    Script::Run(driver, "tap startBtn; window GameStartAlert; tap playSmallButton; scene LevelScene; wait 2");
    // Asked once, after the script's two seconds in the level; the window has to be out of the way
    // before the board is won.
    if (driver.Window("UnlockElementAlert")) driver.Tap("UnlockElementAlert/closeBtn");
    Script::Run(driver, "win-board; tap tapToContinueButton; window LevelSucessAlert; leave-won; scene MainScene");
    PassThePopups(driver);
}

namespace {

// An event's progress as the two roads may share it: without the pieces that hold nothing (a value stored empty on one
// device, which the other never wrote), the device's own downloads, the places drawn in a shared board (each device
// draws its own, one after the other), without the spins of the wheel's periods that each device's clock left, and
// with each moment kept to its hour (an opening a second later).
std::string Comparable(const std::string& whole) {
    // The progress is a row of "name=value" pieces parted by semicolons, taken one by one below
    // and joined again in the same order.
    const std::string progress = EventLedger::WithoutMember(whole, "periodsLeft");
    std::string kept;
    size_t from = 0;
    // The equal sign lets a last piece without a semicolon through: for "a=1" the end is 3 and
    // from becomes 4, which ends the loop. After a closing semicolon one empty piece comes, and is
    // skipped.
    while (from <= progress.size()) {
        size_t end = progress.find(';', from);
        if (end == std::string::npos) end = progress.size();
        std::string piece = progress.substr(from, end - from);
        from = end + 1;
        const std::string name = piece.substr(0, piece.find('='));
        if (piece.empty() || piece.ends_with("=|0|0|") || name.find("Download") != std::string::npos) continue;
        // The piece itself stays, with "#" for its value, so a rank that only one side has still
        // shows.
        if (name.ends_with("RankId")) piece = name + "=#";
        std::string hours;
        for (size_t at = 0; at < piece.size();) {
            size_t digits = at;
            while (digits < piece.size() && std::isdigit(uint8_t(piece[digits]))) ++digits;
            // Thirteen digits are taken for a moment in milliseconds: 1700000000000 and
            // 1700000001000 both become "472222h".
            if (digits - at == 13) {
                hours += std::to_string(std::stoll(piece.substr(at, 13)) / 3'600'000) + "h";
                at = digits;
            } else if (digits > at) {
                // Other runs are copied whole, so the scan does not start again inside a longer
                // number and mistake its tail for a moment.
                hours += piece.substr(at, digits - at);
                at = digits;
            } else {
                hours += piece[at++];
            }
        }
        kept += hours + ";";
    }
    return kept;
}

}

// Seen is what a run ended with, control what it is measured against. The account id is not
// compared.
std::vector<std::string> Differences(const Holding& seen, const Holding& control) {
    std::vector<std::string> lines;
    if (seen.level != control.level)
        lines.push_back(Format("level {0}, where the control has {1}", seen.level, control.level));
    if (seen.keys != control.keys)
        lines.push_back(Format("keys {0}, where the control has {1}", seen.keys, control.keys));
    // Goes over both maps so that each key is reported once: first those of a that b lacks or
    // holds otherwise, then those found only in b. A count missing from b is printed as 0.
    const auto each = [&lines](const auto& a, const auto& b, std::string_view what, const auto& name) {
        for (const auto& [key, value] : a)
            if (const auto it = b.find(key); it == b.end() || it->second != value)
                lines.push_back(Format("{0} {1}: {2}, where the control has {3}", what, name(key), value,
                                       it == b.end() ? decltype(value){} : it->second));
        for (const auto& [key, value] : b)
            if (!a.contains(key))
                lines.push_back(Format("{0} {1}: none, where the control has {2}", what, name(key), value));
    };
    each(seen.counts, control.counts, "item", [](int id) { return std::to_string(id); });
    each(seen.purchases, control.purchases, "purchases of", [](const std::string& product) { return product; });
    // Both sides are evened out before the comparison, so the lines show the shortened text and
    // not the saved one.
    std::map<ActivityType, std::string> seenEvents, controlEvents;
    for (const auto& [kind, text] : seen.events) seenEvents[kind] = Comparable(text);
    for (const auto& [kind, text] : control.events) controlEvents[kind] = Comparable(text);
    each(seenEvents, controlEvents, "event", [](ActivityType kind) {
        // A kind without a name is reported by its number, so its line can still be told from
        // others.
        return EnumName(kind).empty() ? std::to_string(int(kind)) : std::string(EnumName(kind));
    });
    each(seen.paid, control.paid, "paid periods of", [](const std::string& key) { return key; });
    each(seen.kept, control.kept, "record", [](const std::string& name) { return name; });
    return lines;
}

}
