// One account on a phone and a tablet, each an install of its own against a server of its own, the two servers on one
// database: the tablet signs in to the account the phone made and takes its cloud save, and the two play by turns on
// the content's own dates, each coming back after the other. Beside them a control plays every turn on one device.
// After each return what the player holds (coins, lives, boosters, level, keys, purchases, every event's progress and
// every record of periods paid) must be the control's: a period paid on either device is paid once, and nothing
// earned on one is lost on the other.
#include "lab/Devices.h"
#include "lab/Driver.h"
#include "lab/EventLedger.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "game/config/CardTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/level/flow/start/ItemBuyAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/story/HelpRewardsData.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/Script.h"
#include "server/Handler.h"
#include "services/TestServer.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"
#include "services/rules/WireNames.h"

#include <gmock/gmock.h>

#include <set>
#include <span>

namespace two_servers {

using Devices::Device;
using Devices::Holding;

int64_t In2027(int month, int day, int hour) { return DateTime(2027, month, day, hour).Stamp(); }

// What a device does in its turn, after its launch.
struct Turn {
    const Device* device;
    int64_t now;
    bool spins = false;
    bool wins = false;
    const char* buys = nullptr;
    // Killed with the purchase's result window up, before the cloud copy has followed.
    bool killed = false;
    // How this turn's holding is held to the control's.
    // `EventsApart` holds all but the ended runs that the missions keep, which each copy closes on its own: a run
    // that the other copy settled closes unsettled there, and keeps no ended run's record. `EventsOwn` holds all but
    // the events' records (those of the sign-ins aside), which a copy kept at an equal level keeps as its own (a
    // period that each copy began at its own first launch in it). `PaidOnce` holds all but every event's record, the
    // sign-ins' too, whose moment of the day signed each device took at its own launch; the days paid are held still.
    enum Check { Whole, EventsApart, EventsOwn, PaidOnce, NothingLost, None } check = Whole;
    // The player asks the team for lives; with `givenALife`, a team mate then gives one, which the game takes in.
    bool asksForLives = false;
    bool givenALife = false;
    // Ann gives the player a card of the album, which the game takes in.
    bool givenACard = false;
    // The player opens the story's gift from its button at home, where it shows one, and claims it.
    bool claimsTheStoryGift = false;
    // The device has no network through the turn: its game reads no cloud copy and sends none.
    bool offline = false;
    // Then, with nineteen level starts counted towards the story's next gift (set so on both roads alike), starts a
    // level and gives it up, and claims the gift that the start makes due, where it is due.
    bool makesTheNextGiftDue = false;
    // Before the level's start the player buys, for coins, a booster that they hold none of, and plays nothing.
    bool buysABooster = false;
    // The player starts a level and gives it up.
    bool givesUpALevel = false;
};

class TwoDevicesOnTwoServers : public testing::Test {
protected:
    TestServer::Started one = TestServer::Start({}, RuleChecks);
    TestServer::Started two = [this] {
        ServerSettings sameDatabase;
        sameDatabase.database = one.server->GetStore().ConnectionText();
        return TestServer::Start(sameDatabase, RuleChecks);
    }();
    const std::string folder = Files::CreateTemporaryFolder();
    const Device phone{"the phone", folder + "/phone", one.address};
    const Device tablet{"the tablet", folder + "/tablet", two.address};
    const Device control{"the control", folder + "/control", one.address};

    // The servers' clock and the device's stand at one moment, as a phone's stands at the server's.
    Holding Play(const Device& device, int64_t now, const std::function<void(Driver&)>& turn,
                 Devices::End end = Devices::End::Closed) {
        WallClock::Simulate(now);
        return Devices::Play(device, now, turn, end);
    }
    // The turn as `on` plays it: the device's own, or the control's.
    std::function<void(Driver&)> Playing(const Turn& turn, const Device& on) const {
        return [turn, mates = folder + "/mates", ann = AnnOf(on), server = on.server](Driver& driver) {
            DebugMgr::IsSpinDebug = true; // the wheel stops on its jackpot, the same on every device
            if (turn.offline) driver.SetOnline(false);
            Devices::LaunchAndTakeTheDay(driver);
            if (turn.spins) Devices::SpinTheWheel(driver);
            if (turn.asksForLives) AskForLives(driver);
            if (turn.givenALife) {
                AnnGivesALife(driver, Ann(server, mates, ann));
                bool taken = false;
                TeamHelper::AddFreeLives(Unowned([&taken](bool) { taken = true; }));
                driver.WaitUntil("the life taken in", [&] { return taken; });
            }
            if (turn.givenACard) {
                AnnGivesACard(driver, Ann(server, mates, ann));
                driver.Wait(3); // past the home's last look at the mailbox
                bool taken = false;
                TeamHelper::AddFreeCards(Unowned([&taken](bool) { taken = true; }));
                driver.WaitUntil("the card taken in", [&] { return taken; });
                Devices::TakeTheDay(driver); // the gift's window, which puts the card in the album
            }
            if (turn.claimsTheStoryGift) ClaimTheStoryGift(driver);
            if (turn.makesTheNextGiftDue) MakeTheNextGiftDue(driver);
            if (turn.buysABooster) BuyABooster(driver);
            if (turn.givesUpALevel) GiveUpALevel(driver);
            if (turn.buys) Devices::BuyCoins(driver, turn.buys, !turn.killed);
            if (turn.wins) Devices::WinALevel(driver);
        };
    }

    // Ann, the team mate (on the control's team an account of its own, also named Ann), as Ann's game plays against
    // the device's server.
    std::string AnnOf(const Device& device) const { return &device == &control ? "ann2" : "ann"; }
    struct Mate {
        std::shared_ptr<RealtimeDatabase> realtime;
        std::shared_ptr<DocumentDatabase> documents;
        std::string key;
    };
    static Mate Ann(const std::string& server, const std::string& credentials, const std::string& key) {
        const auto link = RemoteLink::Open(server, credentials + "/" + key);
        link->UseAccount(key);
        return {MakeRemoteRealtime(link), MakeRemoteDocuments(link), key};
    }
    static void Transact(Driver& driver, const Mate& mate, const std::string& path, auto change) {
        std::optional<bool> done;
        mate.realtime->RunTransaction(DbPath(path), Unowned(change),
                                      Unowned([&done](const Result<Value>& written) { done = written.Ok(); }));
        driver.WaitUntil(path, [&] { return done.has_value(); });
        if (!*done) Fail("Ann's write of {0} was refused", path);
    }

    // The player makes an open team in the game, and Ann joins it as Ann's game does.
    static void MakeTheTeam(Driver& driver, const Mate& ann) {
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam("WiseOwls", 4, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        driver.WaitUntil("the team", [&] { return made.has_value(); });
        if (!*made) Fail("the team was not made");
        const int team = PlayerData::GetTeamData().TeamId;
        std::optional<Status> joined;
        ann.documents->RunTransaction(
            DbPath("/TeamData/Team/0/" + std::to_string(team)), Unowned([&ann](const Document& document) {
                ValueMap members = document.fields.ValueOr("members", ValueMap{}).AsMap();
                ValueMap datas = document.fields.ValueOr("memberDatas", ValueMap{}).AsMap();
                members[ann.key] = "0_2.1_1_80_0_0_Ann";
                datas[ann.key] = ChatMessage::GetTimeStr(-1) + "_0_2";
                return DocumentWrite::MergeFields(
                    {{"members", members}, {"memberDatas", datas}, {"memberNum", int(members.size())}});
            }),
            Unowned([&joined](const Status& status) { joined = status; }));
        driver.WaitUntil("Ann's join", [&] { return joined.has_value(); });
        if (!joined->Ok()) Fail("Ann did not join: {0}", joined->error);
        Transact(driver, ann, "UserData/" + ann.key + "/T",
                 [name = std::to_string(team) + "_WiseOwls_4"](const Value&) { return Value(name); });
    }

    // Ann gives the player's request for lives one of Ann's lives, as Ann's game does: the request's count, and the
    // life in the player's mailbox.
    static void AnnGivesALife(Driver& driver, const Mate& ann) {
        const std::string self = TeamBackend::OwnKey();
        const std::string team = "TeamData/" + std::to_string(PlayerData::GetTeamData().TeamId);
        Transact(driver, ann, team + "/LifeRequestOpCount",
                 [](const Value& old) { return Value(int(old.IsInteger() ? old.AsInteger() : 0) + 1); });
        Transact(driver, ann, team + "/LifeRequest/" + self, [](const Value& stored) {
            if (!stored.IsMap()) return stored;
            ValueMap entry = stored.AsMap();
            entry["C"] = entry.at("C").AsInteger() + 1;
            return Value(entry);
        });
        Transact(driver, ann, "UserData/" + self + "/E", [](const Value& stored) {
            ValueMap box = stored.IsMap() ? stored.AsMap() : ValueMap{{"T", 5}, {"C", 0}};
            const int64_t count = box.at("C").AsInteger() + 1;
            box["C"] = count;
            box[std::to_string(count)] = "Ann";
            return Value(box);
        });
    }

    // The first card of the running album that may be given, which Ann gives.
    static const CardVo* TheCardAnnGives() {
        const std::vector<const CardVo*> running = CardMgr::Instance()->GetCards();
        const auto card = std::ranges::find_if(running, [](const CardVo* vo) { return vo->CanExchange != 0; });
        if (card == running.end()) Fail("the album has no card to give");
        return *card;
    }

    // The album holds every card of the deck of the card Ann gives, but that card; with `wholeSet`, every card of the
    // set but that one, its other decks counted as completed.
    static void HoldTheDeckButTheCardAnnGives(bool wholeSet = false) {
        const CardVo* given = TheCardAnnGives();
        PlayerCardData& album = PlayerData::GetPlayerCardData();
        std::set<int> decks;
        for (const CardVo* card : CardMgr::Instance()->GetCards())
            if ((wholeSet || card->BelongDeckId == given->BelongDeckId) && card->Id != given->Id) {
                album.CardDataMap[card->Id] = CardData{.CardId = card->Id, .Count = 1};
                if (card->BelongDeckId != given->BelongDeckId) decks.insert(card->BelongDeckId);
            }
        album.TotalCompleteDeckCount += int(decks.size());
        album.SaveData();
    }

    // Ann gives the player the first card of the running album that may be given, as Ann's game does: into the player's
    // card mailbox, under the second it was given.
    static void AnnGivesACard(Driver& driver, const Mate& ann) {
        const CardVo* const given = TheCardAnnGives();
        const std::string gift =
            WireNames::Packed({{WireNames::CardGift::kHead, "1"},
                               {WireNames::CardGift::kBorder, "1"},
                               {WireNames::CardGift::kCard, std::to_string(given->Id)},
                               {WireNames::CardGift::kPeriod, std::to_string(PlayerData::GetPlayerCardData().PeriodId)},
                               {WireNames::CardGift::kName, "Ann"}});
        Transact(driver, ann, "UserData/" + TeamBackend::OwnKey() + "/C",
                 [gift, second = ChatMessage::GetTimeStr(-1)](const Value& stored) {
                     ValueMap box = stored.IsMap() ? stored.AsMap() : ValueMap{};
                     box[second] = gift;
                     return Value(box);
                 });
    }

    static void ClaimTheStoryGift(Driver& driver) {
        const Ref<Node> button = driver.Find("HelpRewardsBtn(Clone)");
        if (!button || !button->ActiveInHierarchy()) return;
        driver.Tap(button);
        driver.WaitUntil("the gift's claim", [&driver] {
            const Ref<Node> claim = driver.Find("_getRewardsBtn");
            return claim && claim->ActiveInHierarchy();
        });
        driver.Wait(1);
        driver.Tap("_getRewardsBtn");
        // The box's rewards are collected with a tap, and the talk then closes; where the gift was handed over in its
        // room, the way back leads home.
        const auto inReach = [&driver](const char* name) {
            const Ref<Node> found = driver.Find(name);
            return found && found->ActiveInHierarchy();
        };
        for (int i = 0; i < 10 && !inReach("exitReviewOldBtn") && !inReach("ShopTab/Hit"); ++i) {
            driver.Wait(2);
            driver.TapAt({0.5f, 0.5f});
        }
        if (inReach("exitReviewOldBtn")) driver.Tap("exitReviewOldBtn");
        Devices::TakeTheDay(driver);
    }

    static void GiveUpALevel(Driver& driver) {
        Script::Run(driver, "tap startBtn; window GameStartAlert; tap playSmallButton; scene LevelScene; wait 2; "
                            "lose-board; tap GameStartAlert/Close; scene MainScene");
        Devices::TakeTheDay(driver);
    }

    static void MakeTheNextGiftDue(Driver& driver) {
        HelpRewardsData& gift = PlayerData::GetHelpRewardsData();
        gift.EnterLvTimes = 19;
        gift.SaveData();
        GiveUpALevel(driver);
        ClaimTheStoryGift(driver);
    }

    // The colour bomb before a level, of which the player holds none (the stock is set to none at the turn's start, on
    // both roads alike, as by a player who used them up).
    static void BuyABooster(Driver& driver) {
        ItemData& items = PlayerData::GetItemData();
        items.GetItemInfo(ItemId::Item_StartColor).itemCount = 0;
        items.SaveData();
        Script::Run(driver, "tap startBtn; window GameStartAlert");
        driver.Tap("startItemContent3/toggle");
        driver.WaitForWindow("ItemBuyAlert").As<ItemBuyAlert>()->BuyItem();
        driver.WaitForWindow("GameStartAlert");
        driver.Wait(0.5f);
        Script::Run(driver, "tap GameStartAlert/Close; scene MainScene");
        Devices::TakeTheDay(driver);
    }

    // The player's request for lives, as the team chat's button sends it.
    static void AskForLives(Driver& driver) {
        bool asked = false;
        TeamHelper::RequestLives(Unowned([&asked](bool) { asked = true; }));
        driver.WaitUntil("the lives asked", [&] { return asked; });
        driver.Wait(1);
    }

    // A player at level 41 who binds the save to a new account; and, for the tablet, an install that played a few
    // levels as a guest, which signs in to the phone's account and takes its save.
    // With `team`, the player makes a team that a mate joins (the control another, alike); with `storyGift`, the
    // story's gift is due.
    void Begin(bool team = false, bool storyGift = false, bool deckButOne = false, bool setButOne = false) {
        const int64_t start = In2027(3, 10, 12);
        const auto bound = [this, team, storyGift, deckButOne, setButOne](const Device& device) {
            return [team, storyGift, deckButOne, setButOne, mates = folder + "/mates", ann = AnnOf(device),
                    server = device.server](Driver& driver) {
                if (storyGift)
                    driver.SaveStoryGiftIn(41, 4, 5);
                else
                    driver.SaveAtSecondRoom(41);
                Devices::LaunchAndTakeTheDay(driver);
                if (deckButOne || setButOne) HoldTheDeckButTheCardAnnGives(setButOne);
                Devices::SignIn(driver, "addBtn");
                if (team) MakeTheTeam(driver, Ann(server, mates, ann));
            };
        };
        account = Play(phone, start, bound(phone)).account;
        ASSERT_THAT(account, testing::StartsWith("Account_1_"));
        Play(control, start, bound(control));
        one.server->GetStore().Grant(account, Devices::InstallOf(tablet));
        const Holding adopted = Play(tablet, start + TimeU::kMsPerHour, [](Driver& driver) {
            driver.SaveAtSecondRoom(6);
            // It bound once before, to another account: taking this one's save pays no first binding.
            PlayerData::SetFirstBindAccount(true);
            Devices::LaunchAndTakeTheDay(driver);
            Devices::SignIn(driver, "account1");
        });
        ASSERT_EQ(adopted.account, account);
        ASSERT_EQ(adopted.level, 41) << "the tablet plays the phone's save";
        // The tablet's first launch on the account counted its day in the team; the control's launch at that moment
        // counts it too.
        if (team) Play(control, start + TimeU::kMsPerHour, Devices::LaunchAndTakeTheDay);
    }

    // Each turn played on its device, and on the control; at each return the device holds what the control holds.
    void PlayTurns(const std::vector<Turn>& turns) {
        for (const Turn& turn : turns) {
            const Devices::End end = turn.killed ? Devices::End::Killed : Devices::End::Closed;
            const Holding seen = Play(*turn.device, turn.now, Playing(turn, *turn.device), end);
            const Holding honest = Play(control, turn.now, Playing(turn, control), end);
            const std::string at = Format("{0} at {1}", turn.device->name, TimeU::UtcStampText(turn.now));
            const auto signIn = [](const std::string& line) {
                return line.starts_with("event DailySign") || line.starts_with("event NewDailySign");
            };
            if (turn.check == Turn::Whole || turn.check == Turn::EventsApart || turn.check == Turn::EventsOwn ||
                turn.check == Turn::PaidOnce)
                for (const std::string& line : Devices::Differences(Apart(seen, turn.check), Apart(honest, turn.check)))
                    if ((turn.check != Turn::EventsOwn || !line.starts_with("event ") || signIn(line)) &&
                        (turn.check != Turn::PaidOnce || !line.starts_with("event ")))
                        ADD_FAILURE() << at << ": " << line;
            if (turn.check != Turn::NothingLost) continue;
            // Every period paid once: the records of periods paid, and the sign-in's counts, as the control has them.
            for (const std::string& line : Devices::Differences(seen, honest))
                if (line.starts_with("paid periods of") || signIn(line)) ADD_FAILURE() << at << ": " << line;
            EXPECT_EQ(seen.level, honest.level) << at;
            EXPECT_EQ(seen.keys, honest.keys) << at;
            EXPECT_EQ(seen.purchases, honest.purchases) << at;
            for (const auto& [id, count] : honest.counts)
                EXPECT_GE(seen.counts.contains(id) ? seen.counts.at(id) : 0, count) << at << ": item " << id << " lost";
        }
    }

    // The holding as the check compares it: with `EventsApart`, the events without the missions' ended runs.
    static Holding Apart(Holding holding, Turn::Check check) {
        if (check == Turn::EventsApart)
            for (auto& [kind, text] : holding.events) text = EventLedger::WithoutMember(text, "EndedRun");
        return holding;
    }

    std::string account;
};

}

using namespace two_servers;

// A day and a half by turns: the phone signs in, spins, buys and wins; the tablet, the same day, signs in, spins and
// buys without winning, so that its copy stands at the phone's level; the phone comes back and wins again; the next
// day the tablet wins and buys, and each comes back once more.
TEST_F(TwoDevicesOnTwoServers, APeriodPaidOnEitherIsPaidOnceAndNothingEarnedIsLost) {
    Begin();
    if (HasFatalFailure()) return;
    PlayTurns({
        {&phone, In2027(3, 11, 12), true, true, "Coin_2"},
        {&tablet, In2027(3, 11, 14), true, false, "Coin_2"},
        {&phone, In2027(3, 11, 17), true, true},
        {&tablet, In2027(3, 12, 10), true, true, "Coin_2"},
        {&phone, In2027(3, 12, 12)},
        {&tablet, In2027(3, 12, 13)},
    });
}

// The tablet buys a pack and is killed with the result window up, before its cloud copy follows; the phone, on the
// other server, wins a level, so that its copy is further on; the tablet comes back and takes that copy, and keeps the
// pack it bought and its coins, as the phone does at its next return. Until the tablet is back only the tablet holds
// the pack, and the phone plays that turn as a player who bought nothing (its won window offers what it offers them),
// so from there the two roads are held to lose nothing of the control's, not to be the control.
TEST_F(TwoDevicesOnTwoServers, ACopyFurtherOnKeepsWhatTheSaveItReplacesEarned) {
    Begin();
    if (HasFatalFailure()) return;
    PlayTurns({
        {&tablet, In2027(3, 11, 12), false, false, "Coin_2", true},
        {&phone, In2027(3, 11, 14), true, true, nullptr, false, Turn::None},
        {&tablet, In2027(3, 11, 16), false, false, nullptr, false, Turn::NothingLost},
        {&phone, In2027(3, 11, 18), false, false, nullptr, false, Turn::NothingLost},
    });
}

// The tablet buys a booster for coins before a level and plays nothing, its copy not yet sent; the phone, on the other
// server, wins a level, so that its copy is further on; the tablet comes back and takes that copy, then the phone. The
// booster is the player's once, and paid for once: coins and items come out as on one device.
TEST_F(TwoDevicesOnTwoServers, ABoosterBoughtForCoinsOnOneDeviceIsPaidForOnBoth) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&tablet, In2027(3, 11, 12)},
        {&phone, In2027(3, 11, 14), false, true, nullptr, false, Turn::None},
        {&tablet, In2027(3, 11, 16), false, false, nullptr, false, Turn::EventsApart},
        {&phone, In2027(3, 11, 18), false, false, nullptr, false, Turn::EventsApart},
    };
    turns[0].buysABooster = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// A player in a team on both devices in one afternoon, by turns, a launch an hour: the phone asks the team for lives,
// which Ann gives, and wins a level; the tablet takes that copy, and each wins once more by turns; at 17:00, when the
// team lets the player ask again, the tablet asks and Ann gives, Ann gives it a card too, and it buys a pack (whose
// result sends the copy) and wins nothing, so that its copy stands at the phone's level; the phone comes back, and the
// tablet. The team's counts
// of the day and the week, the lives that wait to be collected, the album's cards and the story gift's level starts
// come out as on one device.
TEST_F(TwoDevicesOnTwoServers, PlayOnBothInTheSameHoursCountsInTheTeamAsOnOneDevice) {
    Begin(true);
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 11, 12), false, true},  {&tablet, In2027(3, 11, 13), false, false},
        {&phone, In2027(3, 11, 14), false, true},  {&tablet, In2027(3, 11, 15), false, true},
        {&phone, In2027(3, 11, 16), false, false}, {&tablet, In2027(3, 11, 17), false, false, "Coin_2"},
        {&phone, In2027(3, 11, 18), false, false}, {&tablet, In2027(3, 11, 19), false, false},
    };
    for (Turn& turn : {std::ref(turns[0]), std::ref(turns[5])}) turn.asksForLives = turn.givenALife = true;
    turns[5].givenACard = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The story's gift is due on both devices' copies; the tablet launches in the morning without claiming it, then the
// phone claims it and buys a pack (whose result sends the copy), at the tablet's level; the tablet comes back to its
// own copy, then the phone. The gift is the player's once.
TEST_F(TwoDevicesOnTwoServers, AStoryGiftClaimedOnOneDeviceIsNotDueOnTheOther) {
    Begin(false, true);
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&tablet, In2027(3, 11, 11)},
        {&phone, In2027(3, 11, 12), false, false, "Coin_2"},
        {&tablet, In2027(3, 11, 13)},
        {&phone, In2027(3, 11, 14)},
    };
    for (Turn& turn : std::span(turns).subspan(1)) {
        turn.claimsTheStoryGift = true;
        turn.check = Turn::EventsApart;
    }
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The tablet asks the team for lives, takes in the life and the card that Ann gives, and is killed before its copy
// follows; the phone wins a level on the other server, so that its copy is further on; the tablet comes back to that
// copy and keeps what it took in, as the phone does at its next return.
TEST_F(TwoDevicesOnTwoServers, ACopyFurtherOnKeepsTheTeamsGiftsThatTheSaveItReplacesTookIn) {
    Begin(true);
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&tablet, In2027(3, 11, 12), false, false, nullptr, true},
        {&phone, In2027(3, 11, 14), false, true, nullptr, false, Turn::None},
        {&tablet, In2027(3, 11, 16), false, false, nullptr, false, Turn::EventsApart},
        {&phone, In2027(3, 11, 18), false, false, nullptr, false, Turn::EventsApart},
    };
    turns[0].asksForLives = turns[0].givenALife = turns[0].givenACard = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The player is away for more than two weeks and comes back on the phone, whose welcome back pays and which buys a
// pack (whose result sends the copy) at the tablet's level; the tablet comes back that afternoon to its own copy and
// wins, the phone takes that copy, and the tablet comes back the next morning. The welcome back and each day's
// sign-in are the player's once.
TEST_F(TwoDevicesOnTwoServers, AWelcomeBackPaidOnOneDeviceIsNotPaidOnTheOther) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 11, 12)},
        {&tablet, In2027(3, 11, 14), false, false, nullptr, false, Turn::EventsApart},
        {&phone, In2027(3, 28, 12), false, false, "Coin_2"},
        {&tablet, In2027(3, 28, 14), false, true},
        {&phone, In2027(3, 28, 16)},
        {&tablet, In2027(3, 29, 10)},
    };
    for (Turn& turn : std::span(turns).subspan(3)) turn.check = Turn::EventsOwn;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The story's gift is due on both devices' copies; the phone, without a network, claims it, the tablet claims it too,
// then makes the next gift due with a level it starts and gives up, claims that one and buys a pack (whose result sends
// the copy), at the phone's level; the phone comes back to its own copy, which claimed one gift where the other claimed
// two, then the tablet. Each gift is paid once, and the gift's record counts both and goes on from the second.
TEST_F(TwoDevicesOnTwoServers, AStoryGiftClaimedTwiceOnOneDeviceAndOnceOnTheOtherIsCountedTwice) {
    Begin(false, true);
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 10, 14)},
        {&tablet, In2027(3, 10, 15), false, false, "Coin_2"},
        {&phone, In2027(3, 10, 16)},
        {&tablet, In2027(3, 10, 17)},
    };
    for (Turn& turn : turns) {
        turn.claimsTheStoryGift = true;
        turn.check = Turn::EventsApart;
    }
    turns[0].offline = true;
    turns[1].makesTheNextGiftDue = true;
    // The phone keeps its own events' records, where the tablet's level given up broke the win streaks.
    turns[2].check = Turn::EventsOwn;
    PlayTurns({turns[0]});
    // The tablet's game, started again on the account's save, walked a visit home with the launch's first behind it,
    // which showed the offers that a launch's first visit holds back (the pass's ticket, the week's and the newbie's
    // gifts). The control walks such a visit too, once the phone without a network, which holds nothing of it, has
    // played: so the tablet's visit after its level given up has room for the same announcements (the wheel's among
    // them) on both roads.
    Play(control, In2027(3, 10, 14) + TimeU::kMsPerHour / 2, [](Driver& driver) {
        Devices::LaunchAndTakeTheDay(driver);
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        Devices::TakeTheDay(driver);
    });
    PlayTurns({std::begin(turns) + 1, std::end(turns)});
}

// The album holds all of a deck but the card that Ann gives. Ann gives it to the tablet, which takes it in and so
// completes the deck (the copy follows); then again to the phone, which takes in the second as a card held, for its
// stars, and buys a pack (whose result sends the copy), at the tablet's level; the tablet comes back to its own copy,
// then the phone. The deck is completed and paid once, and the second card gives its stars, as on one device.
TEST_F(TwoDevicesOnTwoServers, TheDecksLastCardGivenOnEachDeviceCompletesTheDeckOnce) {
    Begin(true, false, true);
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&tablet, In2027(3, 11, 12)},
        {&phone, In2027(3, 11, 13), false, false, "Coin_2"},
        {&tablet, In2027(3, 11, 14)},
        {&phone, In2027(3, 11, 15)},
    };
    for (Turn& turn : turns) turn.check = Turn::EventsApart;
    turns[0].givenACard = turns[1].givenACard = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The next day's sign-in paid on each device apart: the phone wins a level, whose copy the tablet takes; the next day
// the phone, without a network, signs the day in, and the tablet signs it too and buys a pack (whose result sends the
// copy), at the phone's level; the phone comes back to its own copy, then the tablet. The day is paid once.
TEST_F(TwoDevicesOnTwoServers, ADaySignedOnEachDeviceApartIsPaidOnce) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 11, 12), false, true},
        {&tablet, In2027(3, 11, 13)},
        {&phone, In2027(3, 12, 12)},
        {&tablet, In2027(3, 12, 13), false, false, "Coin_2"},
        {&phone, In2027(3, 12, 14)},
        {&tablet, In2027(3, 12, 15)},
    };
    for (Turn& turn : std::span(turns).first(3)) turn.check = Turn::EventsApart;
    for (Turn& turn : std::span(turns).subspan(3)) turn.check = Turn::PaidOnce;
    turns[2].offline = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The wheel's free spin of the afternoon's period is taken on each device apart: the phone spins without a network, the
// tablet spins too and buys a pack at the phone's level (whose result sends the copy), and the phone comes back to its
// own copy, then the tablet. The free spin is paid once, and the week's spending holds both packs.
TEST_F(TwoDevicesOnTwoServers, TheWheelsFreeSpinTakenOnEachDeviceApartIsPaidOnce) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 11, 17), true},
        {&tablet, In2027(3, 11, 18), true, false, "Coin_2"},
        {&phone, In2027(3, 11, 19)},
        {&tablet, In2027(3, 11, 20)},
    };
    for (Turn& turn : turns) turn.check = Turn::PaidOnce;
    turns[0].offline = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// A pack bought on each device on either side of the week's turn (Friday 19 March at the day's turn), the week each
// device's launch turns on its own: the phone buys on Thursday, the tablet on Friday morning at the phone's level,
// and each comes back on Friday. This week's spending and last week's are one device's on both.
TEST_F(TwoDevicesOnTwoServers, PacksBoughtOnEachDeviceAcrossTheWeeksTurnCountInTheirWeeks) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 18, 12), false, false, "Coin_2"},
        {&tablet, In2027(3, 19, 10), false, false, "Coin_2"},
        {&phone, In2027(3, 19, 12)},
        {&tablet, In2027(3, 19, 13)},
    };
    for (Turn& turn : turns) turn.check = Turn::PaidOnce;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The pass's season that ended on the morning of 11 March is settled on each device apart: the phone, without a
// network, meets its end window, which pays what the season left unclaimed; the tablet meets it too and buys a pack
// (whose result sends the copy), at the phone's level; the phone comes back to its own copy, then the tablet. The
// season's leftovers are paid once.
TEST_F(TwoDevicesOnTwoServers, ASeasonEndedOnEachDeviceApartIsSettledOnce) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 11, 12)},
        {&tablet, In2027(3, 11, 13), false, false, "Coin_2"},
        {&phone, In2027(3, 11, 14)},
        {&tablet, In2027(3, 11, 15)},
    };
    for (Turn& turn : turns) turn.check = Turn::PaidOnce;
    turns[0].offline = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// The album holds all of its set but the card that Ann gives. Ann gives it to the tablet, which takes it in and so
// completes the set, and is killed before its copy follows; then again to the phone, which takes it in too and buys a
// pack (whose result sends the copy); the tablet comes back to its own copy, at the phone's level, then the phone. The
// set is completed and paid once, as on one device.
TEST_F(TwoDevicesOnTwoServers, TheSetsLastCardGivenOnEachDeviceCompletesTheSetOnce) {
    Begin(true, false, false, true);
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&tablet, In2027(3, 11, 12), false, false, nullptr, true},
        {&phone, In2027(3, 11, 13), false, false, "Coin_2"},
        {&tablet, In2027(3, 11, 14)},
        {&phone, In2027(3, 11, 15)},
    };
    for (Turn& turn : turns) turn.check = Turn::EventsApart;
    turns[0].givenACard = turns[1].givenACard = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}

// A day that only the tablet ran on: the phone plays on 11 March; on the 12th the tablet gives up a level and buys a
// pack (whose result sends the copy), at the phone's level; the phone comes back that day to its own copy, of the day
// before, then the tablet. The day's counts (the level lost) and the story gift's level starts are the player's on the
// phone as on one device; the events' records are each copy's own (the tablet's second missions were drawn apart from
// the control's, and its level given up broke the win streaks that the phone's copy holds).
TEST_F(TwoDevicesOnTwoServers, ADayOnlyTheOtherDeviceRanKeepsItsCounts) {
    Begin();
    if (HasFatalFailure()) return;
    Turn turns[] = {
        {&phone, In2027(3, 11, 12)},
        {&tablet, In2027(3, 12, 10), false, false, "Coin_2"},
        {&phone, In2027(3, 12, 12)},
        {&tablet, In2027(3, 12, 13)},
    };
    for (Turn& turn : turns) turn.check = Turn::EventsOwn;
    turns[1].givesUpALevel = true;
    PlayTurns({std::begin(turns), std::end(turns)});
}
