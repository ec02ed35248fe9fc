// What a player earns stays earned once, however the game is stopped along the way: each case plays the road that
// earns a grant, kills the game at moments between the tap (or the won level) and the end of what shows it, starts it
// again and looks at what the save holds, beside the same road played in one launch. A second tap on the way is
// pressed where one can reach.
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"
#include "tests/game/KilledGame.h"
#include "tests/game/events/level_pass/LevelPassAtHome.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Groups.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/follow/Followers.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/events/level_pass/LevelPassWindows.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamChatInfo.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "tests/game/shop/StoreProducts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// ---- The level pass's keys, flown home after a won level of the pass ----

// What the pass's road leaves in the save: the wallet, the season's keys and what its board last showed, its stage,
// and the week's ladder items.
struct PassLedger {
    int coins = 0;
    int keys = 0;
    int lastKeys = 0;
    int state = 0;
    int ladderItems = 0;
    bool operator==(const PassLedger&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PassLedger& l) {
    return out << "coins " << l.coins << ", keys " << l.keys << " (board showed " << l.lastKeys << "), stage state "
               << l.state << ", ladder items " << l.ladderItems;
}

PassLedger ReadPass() {
    const LevelPassData& pass = PlayerData::GetLevelPassData();
    return {.coins = PlayerData::GoldCoin(),
            .keys = pass.KeyCount,
            .lastKeys = pass.LastKeyCount,
            .state = ActivityMgr::GetLevelPassState(),
            .ladderItems = PlayerData::GetLadderData().LadderItemCount};
}

// That player with the ladder open too, two pass levels won since the seat (the keys climb from the seat as levels
// are won, as the server holds them to), back home. The third key reaches the first milestone, and here stage 2 too.
void PassPlayerAtHome(Driver& driver) {
    ASSERT_TRUE(LevelPassAtHome::Seated(driver, {"Ladder"}));
    PlayerData::GetLevelPassData().SetLevelPassLastKeyCount(0, true);
    ActivityMgr::LevelPassUpgradeKeyNum1 = 3;
    LevelPassAtHome::BackHome(driver);
    driver.WaitForHome();
    for (int level = 0; level < 2; ++level)
        Script::Run(driver, "tap startBtn; window GameStartAlert; play; win-board; tap-if advertCloseBtn 15; "
                            "leave-won; scene MainScene; dismiss");
    ASSERT_EQ(PlayerData::GetLevelPassData().KeyCount, 2);
}

// From home through the pass's next level, won, and back home; then `seconds` of the flight home.
void WinAPassLevel(Driver& driver, float seconds) {
    Script::Run(
        driver,
        "tap startBtn; window GameStartAlert; play; win-board; tap-if advertCloseBtn 15; leave-won; scene MainScene");
    driver.Wait(seconds);
}

// After a start, what a player meets: the pass's events open again (the switchboard keeps them in memory only),
// then the pass's board, which pays the milestones the keys passed since it last showed.
PassLedger SettlePass(Driver& driver) {
    ActivitySwitchboard::Run("open LevelPass2");
    ActivitySwitchboard::Run("open Ladder");
    driver.WaitForHome();
    if (!driver.Window("LevelPassMainAlert"))
        UIMgr::Instance()->ShowAlert(LevelPassMainAlert::kKey, {.showBlackBgType = kNoMask});
    driver.WaitForWindow("LevelPassMainAlert");
    driver.Wait(1);
    return ReadPass();
}

// The ledger of a game played in one launch, kept beside its save for the test to read.
void KeepLedger(const std::string& folder, const PassLedger& l) {
    Files::Write(folder + ".ledger",
                 Format("{0} {1} {2} {3} {4}", l.coins, l.keys, l.lastKeys, l.ladderItems, l.state));
}
PassLedger KeptLedger(const std::string& folder) {
    PassLedger l;
    std::istringstream in(Files::Read(folder + ".ledger").value_or(""));
    in >> l.coins >> l.keys >> l.lastKeys >> l.ladderItems >> l.state;
    return l;
}

class PassFlightKilled : public testing::TestWithParam<float> {};

// The third key lifts the pass to stage 2: the coins fly, 1.9 s later the key jumps into the pass's button, and the
// pass opens on its new stage. Killed during the 1.9 s, during the jump, before the pass opens or once it has, the
// next start finds the keys, the coins, the ladder's items and the pass's stage as the game played through in one
// launch and started again finds them, and the board pays the milestone once.
TEST_P(PassFlightKilled, KeepsTheKeysTheCoinsAndTheMilestonesOnce) {
    KilledGame once, killed;
    ASSERT_TRUE(once.Play([](Driver& driver) {
        PassPlayerAtHome(driver);
        WinAPassLevel(driver, 0);
        driver.WaitForWindow("LevelPassMainAlert", 20);
        driver.Wait(1);
    }));
    // Started again as the killed game is, it is met the same way.
    ASSERT_TRUE(once.Play([&once](Driver& driver) {
        driver.Launch();
        KeepLedger(once.folder, SettlePass(driver));
    }));
    const float at = GetParam();
    ASSERT_TRUE(killed.Play([at](Driver& driver) {
        PassPlayerAtHome(driver);
        WinAPassLevel(driver, at);
    }));
    const PassLedger whole = KeptLedger(once.folder);
    ASSERT_EQ(whole.keys, 3) << "the level's key";
    ASSERT_EQ(whole.lastKeys, 3) << "the board showed the first milestone passed";
    EXPECT_EQ(SettlePass(killed.Launch()), whole) << "killed " << at << " s after the return home";
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterTheReturnHome, PassFlightKilled,
                         testing::Values(0.5f, 1.5f, 2.6f, 3.0f, 3.5f, 5.0f));

// The new stage's window, closed by its button, by a second tap and by the back key in one frame, moves the home's
// scene on by one stage: the stage is the keys', once. (Three keys just won over the stage's own threshold, as a
// won level leaves them, without a level played: the server sees no keys.)
TEST(GrantKills, ThePassesUpgradeClosedThriceLiftsItOneStage) {
    Driver driver;
    ASSERT_TRUE(LevelPassAtHome::Seated(driver));
    const int stageTwo = ActivityMgr::LevelPassUpgradeKeyNum1;
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount(stageTwo + 1, false);
    pass.SetLevelPassLastKeyCount(stageTwo - 2, false);
    pass.SaveData();
    ActivityMgr::LevelPassCollectKeyNum = 3;
    GameMgr::isNeedFlyCoinOrStar = true;
    GameMgr::lastLevelHadGetCoinCount = 40;
    LevelPassAtHome::BackHome(driver);
    const Ref<LevelPassUpgradeAlert> upgrade =
        driver.WaitForWindow("LevelPassUpgradeAlert", 20).As<LevelPassUpgradeAlert>();
    driver.WaitUntil("its close", [&] { return upgrade->_closeBtn->node->ActiveInHierarchy(); });
    ASSERT_EQ(ActivityMgr::GetLevelPassState(), 3);
    upgrade->OnCloseBtn();
    upgrade->OnCloseBtn();
    driver.PressBack();
    driver.WaitForWindowToClose("LevelPassUpgradeAlert");
    driver.WaitUntil("stage 2", [] { return ActivityMgr::GetLevelPassState() == 4; }, 15);
    driver.Wait(5);
    EXPECT_EQ(ActivityMgr::GetLevelPassState(), 4);
}

ActivityData& Events() { return PlayerData::GetActivityData(); }

// ---- The big chest of the garden and the farmyard: the top item's merge, its page and the board's fade ----

struct ChestMoment {
    ActivityType board;
    float after; // seconds after the merge; below 0, after the page has closed and the board begun to fade
    std::string name;
};

class BigChestKilled : public testing::TestWithParam<ChestMoment> {};

std::string ChestMomentName(const testing::TestParamInfo<ChestMoment>& info) { return info.param.name; }

// The board open over home with its two items one level below the top side by side, its lessons behind the player.
Ref<MergeBoxBoard> TopMergeAhead(Driver& driver, ActivityType type) {
    driver.SaveAtSecondRoom();
    driver.Launch();
    ActivityData& data = Events();
    const bool second = type == ActivityType::Merge2;
    const std::string below = second ? "11" : "10";
    data.OpenActivity(type, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityGuideState(type, 3);
    (second ? data.Merge2ShowLevel : data.MergeShowLevel) = std::stoi(below);
    std::string cells = below + "|" + below;
    for (int cell = 2; cell < 25; ++cell) cells += "|0";
    (second ? data.Merge2ShowScore : data.MergeShowScore) = cells;
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(type));
    UIMgr::Instance()->ShowAlert(second ? AlertName::Alert_Merge2View() : AlertName::Alert_MergeView());
    return driver.WaitForWindow(second ? "Merge2View" : "MergeView").As<MergeBoxBoard>();
}

std::string ChestLedger(ActivityType type) {
    const ActivityData& data = Events();
    const bool second = type == ActivityType::Merge2;
    return Format("coins {0}, chest taken {1}, level {2}", PlayerData::GoldCoin(),
                  int(second ? data.Merge2GetBigReward : data.MergeGetBigReward),
                  second ? data.Merge2ShowLevel : data.MergeShowLevel);
}

// The chest is granted by the merge that makes the top item, with its mark, in one frame. Killed just after it, while
// its page shows, while the board fades or once the chest has opened at home, the next start holds the chest once,
// and the board opened again grants nothing more.
TEST_P(BigChestKilled, HoldsTheChestOnce) {
    const ChestMoment moment = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed, moment](Driver& driver) {
        const Ref<MergeBoxBoard> board = TopMergeAhead(driver, moment.board);
        const int coins = PlayerData::GoldCoin();
        board->ChangeTwoItem(0, 1);
        driver.Step();
        Files::Write(killed.folder + ".ledger", ChestLedger(moment.board));
        Files::Write(killed.folder + ".paid", std::to_string(PlayerData::GoldCoin() - coins));
        if (moment.after >= 0) return driver.Wait(moment.after);
        const std::string page = moment.board == ActivityType::Merge2 ? "Merge2NewItem" : "MergeNewItem";
        driver.WaitForWindow(page);
        driver.Wait(1.5f); // the page takes its close once it has shown the item
        driver.Window(page)->OnCloseBtn();
        driver.WaitUntil("the board's fade", [&] { return bool(board->rootObj->GetComponent<CanvasGroup>()); }, 15);
        driver.Wait(-moment.after);
    }));
    const std::string merged = Files::Read(killed.folder + ".ledger").value_or("");
    ASSERT_NE(merged.find("chest taken 1"), std::string::npos) << merged;
    EXPECT_GT(std::stoi(Files::Read(killed.folder + ".paid").value_or("0")), 0)
        << "the merge's own frame pays the chest";
    Driver& driver = killed.Launch();
    EXPECT_EQ(ChestLedger(moment.board), merged) << moment.name;
    const bool second = moment.board == ActivityType::Merge2;
    UIMgr::Instance()->ShowAlert(second ? AlertName::Alert_Merge2View() : AlertName::Alert_MergeView());
    driver.WaitForWindow(second ? "Merge2View" : "MergeView");
    driver.Wait(3);
    EXPECT_EQ(ChestLedger(moment.board), merged) << "the board opened again, " << moment.name;
}

INSTANTIATE_TEST_SUITE_P(Boards, BigChestKilled,
                         testing::Values(ChestMoment{ActivityType::Merge, 0.05f, "GardenAtTheMerge"},
                                         ChestMoment{ActivityType::Merge, 1.5f, "GardenDuringThePage"},
                                         ChestMoment{ActivityType::Merge, -0.25f, "GardenDuringTheFade"},
                                         ChestMoment{ActivityType::Merge, -4.0f, "GardenChestOpenAtHome"},
                                         ChestMoment{ActivityType::Merge2, 0.05f, "FarmyardAtTheMerge"},
                                         ChestMoment{ActivityType::Merge2, 1.5f, "FarmyardDuringThePage"},
                                         ChestMoment{ActivityType::Merge2, -0.25f, "FarmyardDuringTheFade"},
                                         ChestMoment{ActivityType::Merge2, -4.0f, "FarmyardChestOpenAtHome"}),
                         ChestMomentName);

// ---- The garden's endless gift chain: a free cell claimed, with its hit effects on the way ----

// The garden open for three weeks with five boxes, and its chain on sale, on a bare stage (opened on a new save, or
// on the one a stage was opened on).
void GardenChainOnSale(Driver* fresh) {
    if (fresh) {
        fresh->SaveReturningPlayer(60);
        fresh->OpenStage();
    }
    MakeTheStoresProducts();
    ActivityMgr::Init();
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge)};
    if (Events().IsActivityClosed(ActivityType::Merge)) {
        Events().OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{21} * 24 * 3600 * 1000);
        Events().MergeItemNum = 5;
        Events().SaveData();
    }
    ActivityHookTable::Of(ActivityType::EndlessGift)->check();
}

Ref<MergeEndlessGiftAlert> OpenChain(Driver& driver) {
    MergeEndlessGiftAlert::Open(ActivityType::Merge, "Click");
    const Ref<MergeEndlessGiftAlert> window = driver.WaitForWindow("MergeEndlessGiftAlert").As<MergeEndlessGiftAlert>();
    driver.Wait(0.5f);
    return window;
}

// The chain's place and the boxes and coins it has given.
struct ChainLedger {
    int claimed = 0;
    int boxes = 0;
    int coins = 0;
    bool operator==(const ChainLedger&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ChainLedger& l) {
    return out << "cells claimed " << l.claimed << ", boxes " << l.boxes << ", coins " << l.coins;
}

ChainLedger ReadChain() {
    return {.claimed = Events().MergeEndlessGiftCount, .boxes = Events().MergeItemNum, .coins = PlayerData::GoldCoin()};
}

// The first cell is free. Its claim, pressed again on every frame of its tick and hit until the chain has moved on
// (by touch where the window lets one through, and as a second listener of its button would run it), is granted once.
TEST(GrantKills, AFreeChainCellPressedAgainDuringItsHitIsGrantedOnce) {
    Driver driver;
    GardenChainOnSale(&driver);
    const ChainLedger before = ReadChain();
    const Ref<MergeEndlessGiftAlert> window = OpenChain(driver);
    const Ref<MergeEndlessGiftCell> first = window->cellList[0];
    const Vec2 button = driver.ScreenPointOf(first->buyBtn->node);
    driver.Tap(first->buyBtn->node);
    const ChainLedger once = ReadChain();
    EXPECT_EQ(once.claimed, before.claimed + 1);
    EXPECT_GT(once.boxes + once.coins, before.boxes + before.coins) << "the cell gives something";
    int frames = 0;
    while (!(window->curRewardIdx == 1 && !window->Mask->ActiveSelf()) && frames < 600) {
        driver.TapAt(button);
        first->OnBuyClick();
        driver.Step();
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the chain moves on";
    EXPECT_EQ(ReadChain(), once) << "pressed again on each of " << frames << " frames";
}

class ChainClaimKilled : public testing::TestWithParam<float> {};

// Killed in the frame after the claim, during its tick, during its hit's wait, or once the chain has moved on, the next
// start has the cell and what it gives together, once, as the claim's own frame saved them.
TEST_P(ChainClaimKilled, KeepsTheCellAndWhatItGaveTogether) {
    KilledGame killed;
    const float at = GetParam();
    ASSERT_TRUE(killed.Play([&killed, at](Driver& driver) {
        GardenChainOnSale(&driver);
        const int claimed = ReadChain().claimed;
        const Ref<MergeEndlessGiftAlert> window = OpenChain(driver);
        driver.Tap(window->cellList[0]->buyBtn->node);
        const ChainLedger taken = ReadChain();
        ASSERT_EQ(taken.claimed, claimed + 1);
        Files::Write(killed.folder + ".ledger", Format("{0} {1} {2}", taken.claimed, taken.boxes, taken.coins));
        driver.Wait(at);
    }));
    ChainLedger taken;
    std::istringstream(Files::Read(killed.folder + ".ledger").value_or("")) >> taken.claimed >> taken.boxes >>
        taken.coins;
    Driver& driver = killed.OpenStage();
    GardenChainOnSale(nullptr);
    EXPECT_EQ(ReadChain(), taken) << "killed " << at << " s after the claim";
    const Ref<MergeEndlessGiftAlert> window = OpenChain(driver);
    EXPECT_EQ(window->cellList[window->curRewardIdx]->curIdx, taken.claimed) << "the next cell is the one to take";
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterTheClaim, ChainClaimKilled, testing::Values(0.0f, 0.2f, 0.45f, 1.5f));

// ---- A team mate's request for lives, helped ----

// Where the kill finds the help: still on its way (the tap's frame saved, nothing taken yet), taken by the database
// with its answer not yet back (so its life not yet sent), its life taken into Bo's mailbox with that answer not yet
// back, or answered.
enum class HelpAt { OnItsWay, TakenUnanswered, LifeUnanswered, Answered };

class HelpKilled : public testing::TestWithParam<HelpAt> {};

// The helps Bo's request holds in the database.
int StoredHelps(Driver& driver) {
    const Value helps = TeamWorld::Read(driver, "TeamData/11/LifeRequest/bo").Member("C");
    return helps.IsInteger() ? int(helps.AsInteger()) : -1;
}

// The lives waiting in Bo's mailbox, and who sent the last of them.
std::pair<int, std::string> BoxedLives(Driver& driver) {
    const Value box = TeamWorld::Read(driver, "UserData/bo/E");
    const Value waiting = box.Member("C");
    const int count = waiting.IsInteger() ? int(waiting.AsInteger()) : 0;
    const Value last = box.Member(std::to_string(count));
    return {count, last.IsText() ? last.AsText() : ""};
}

// This game helps Bo's request (two helps of five) and is killed before it reads the list again: the next start
// shows the request with this help, once, and this game's help as given, with the five coins of the help once; and
// Bo's mailbox holds the help's life, once. A help the database never took is sent at that start; one it took is not
// sent again, and its life follows it however far it had come.
TEST_P(HelpKilled, AHelpIsShownAsGivenAtTheNextStartAndTakenOnce) {
    const HelpAt at = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed, at](Driver& driver) {
        const Ref<TeamChatInfo> chat = TeamWorld::OwlsChatWithTheRequest(driver);
        std::optional<HeldAnswers> held;
        if (at == HelpAt::TakenUnanswered) held.emplace("TeamData/11/LifeRequest", std::vector{DatabaseCall::Write});
        if (at == HelpAt::LifeUnanswered) held.emplace("UserData/bo/E", std::vector{DatabaseCall::Write});
        driver.Tap(chat->lifeObjList.front()->helpBtn->node);
        if (at != HelpAt::OnItsWay) driver.WaitUntil("the help taken", [&] { return StoredHelps(driver) == 3; });
        if (at == HelpAt::LifeUnanswered)
            driver.WaitUntil("the life taken", [&] { return BoxedLives(driver).first == 1; });
        if (at == HelpAt::Answered) driver.WaitUntil("the life taken", [&] { return BoxedLives(driver).first == 1; });
        if (held) ASSERT_EQ(held->Waiting(), 1) << "the answer waits";
        Files::Write(killed.folder + ".name", PlayerData::NameStr());
        Files::Write(killed.folder + ".ledger", std::to_string(PlayerData::GoldCoin()));
    }));
    const int coins = std::stoi(Files::Read(killed.folder + ".ledger").value_or("0"));
    Driver& driver = killed.Launch();
    TeamWorld::OpenTab(driver);
    const Ref<TeamChatInfo> chat = driver.WaitForWindow("TeamAlert").As<TeamAlert>()->chatInfo;
    driver.WaitUntil("the request", [&] { return !chat->lifeObjList.empty(); });
    driver.Wait(2);
    EXPECT_EQ(StoredHelps(driver), 3) << "taken once";
    const Ref<TeamLifeMsg> request = chat->lifeObjList.front();
    EXPECT_EQ(request->helperCount, 3) << "the help is on the request";
    EXPECT_FALSE(request->IsCanHelp()) << "shown as given";
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "its coins once";
    const std::string name = Files::Read(killed.folder + ".name").value_or("?");
    EXPECT_EQ(BoxedLives(driver), std::pair(1, name)) << "Bo's life, once";
}

std::string MomentName(const testing::TestParamInfo<HelpAt>& info) {
    switch (info.param) {
    case HelpAt::OnItsWay: return "OnItsWay";
    case HelpAt::TakenUnanswered: return "TakenUnanswered";
    case HelpAt::LifeUnanswered: return "LifeUnanswered";
    case HelpAt::Answered: return "Answered";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Moments, HelpKilled,
                         testing::Values(HelpAt::OnItsWay, HelpAt::TakenUnanswered, HelpAt::LifeUnanswered,
                                         HelpAt::Answered),
                         MomentName);

// What became of Bo's request while this game's help waited on the database's first answer and the game was killed:
// another mate helped it, Bo asked anew under a new number, or a last help closed it. The help kept in the save is
// finished at the next start and then let go: added to the request it was given to, which still stands under its
// number (with its life in Bo's mailbox: the player was paid and shown as having helped), and never added to a
// request that is no longer the one helped, nor a life sent for a help the database never took.
struct Meanwhile {
    const char* name;
    std::function<Value(const ValueMap&)> request; // Bo's request as it stands then, from the one helped
    int helps;                                     // the helps it holds after the next start; -1 when it is gone
    int lives;                                     // the lives in Bo's mailbox then
};

void PrintTo(const Meanwhile& meanwhile, std::ostream* out) { *out << meanwhile.name; }

class HelpKilledMeanwhile : public testing::TestWithParam<Meanwhile> {};

TEST_P(HelpKilledMeanwhile, FinishesThePendingHelpOnce) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        const Ref<TeamChatInfo> chat = TeamWorld::OwlsChatWithTheRequest(driver);
        HeldAnswers held("TeamData/11/LifeRequestOpCount", {DatabaseCall::Write});
        driver.Tap(chat->lifeObjList.front()->helpBtn->node);
        driver.WaitUntil("the help's first step", [&] { return held.Waiting() == 1; });
        const Value helped = TeamWorld::Read(driver, "TeamData/11/LifeRequest/bo");
        ASSERT_TRUE(helped.IsMap());
        TeamWorld::Put(driver, "TeamData/11/LifeRequest/bo", GetParam().request(helped.AsMap()));
        ASSERT_FALSE(PrefsU::GetString("kPendingLifeHelps").empty()) << "the help waits to be sent";
    }));
    Driver& driver = killed.Launch();
    TeamWorld::OpenTab(driver);
    driver.WaitForWindow("TeamAlert");
    driver.WaitUntil("the pending help let go", [] { return PrefsU::GetString("kPendingLifeHelps").empty(); });
    driver.Wait(2);
    EXPECT_EQ(StoredHelps(driver), GetParam().helps);
    EXPECT_EQ(BoxedLives(driver).first, GetParam().lives);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HelpKilledMeanwhile,
    testing::Values(Meanwhile{"HelpedByAnotherMate",
                              [](const ValueMap& helped) {
                                  ValueMap request = helped;
                                  request["C"] = 3;
                                  return Value(request);
                              },
                              4, 1},
                    Meanwhile{"AskedAnew",
                              [](const ValueMap&) { return Value(ValueMap{{"I", "77"}, {"T", 5}, {"C", 0}}); }, 0, 0},
                    Meanwhile{"ClosedByALastHelp", [](const ValueMap&) { return Value(); }, -1, 0}),
    [](const testing::TestParamInfo<Meanwhile>& info) { return std::string(info.param.name); });

// Two of Bo's requests helped while the first help's answer waits on a slow database: Bo asked anew meanwhile, and
// this game helped that one too before it was killed. A life names no request, so the database takes a life of this
// mate's for each help it counted: the next start sends both, and Bo's mailbox holds two lives, where the newer
// help's life used to take the older one's place and the older was refused.
TEST(HelpKilledTwice, EachHelpOfOneMatesTwoRequestsSendsItsLife) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        const Ref<TeamChatInfo> chat = TeamWorld::OwlsChatWithTheRequest(driver);
        HeldAnswers held("TeamData/11/LifeRequest", {DatabaseCall::Write});
        const std::string first = chat->lifeObjList.front()->msgId;
        driver.Tap(chat->lifeObjList.front()->helpBtn->node);
        driver.WaitUntil("the first help taken", [&] { return StoredHelps(driver) == 3; });
        TeamWorld::PutLifeRequest(driver, 11, "bo", 0);
        TeamWorld::Put(driver, "TeamData/11/LifeRequestOpCount", 500); // past this game's own raise
        Ref<TeamLifeMsg> asked;
        driver.WaitUntil("Bo's new request", [&] {
            for (const Ref<TeamLifeMsg>& entry : chat->lifeObjList)
                if (entry && entry->playerId == "bo" && entry->msgId != first && entry->IsCanHelp()) asked = entry;
            return bool(asked);
        });
        driver.Tap(asked->helpBtn->node);
        driver.WaitUntil("the second help taken", [&] { return StoredHelps(driver) == 1; });
        ASSERT_EQ(held.Waiting(), 2) << "both answers wait";
    }));
    Driver& driver = killed.Launch();
    TeamWorld::OpenTab(driver);
    driver.WaitForWindow("TeamAlert");
    driver.WaitUntil("the pending helps let go", [] { return PrefsU::GetString("kPendingLifeHelps").empty(); });
    driver.Wait(2);
    EXPECT_EQ(StoredHelps(driver), 1) << "the second help, once";
    EXPECT_EQ(BoxedLives(driver).first, 2) << "a life for each help";
}

// ---- A mate's card request, given ----

// Where the kill finds the card: its request closed by the database with the answer not yet back; the answer come,
// the copy and the day's gift set aside in that frame, and nothing yet in Bo's mailbox; the card taken into the
// mailbox with that answer not yet back, and Bo's game may have taken it out since; or answered.
enum class GiftAt { CloseUnanswered, SetAside, CardUnanswered, CardUnansweredTaken, Answered };

class GiftKilled : public testing::TestWithParam<GiftAt> {};

// The cards waiting in Bo's mailbox.
std::vector<std::string> BoxedCards(Driver& driver) {
    std::vector<std::string> gifts;
    const Value box = TeamWorld::Read(driver, "UserData/bo/C");
    if (box.IsMap())
        for (const auto& [second, gift] : box.AsMap()) gifts.push_back(gift.IsText() ? gift.AsText() : "?");
    return gifts;
}

// Whether the tip of a card given shows on any frame of the next `seconds`.
bool TipOfACardGivenShows(Driver& driver, float seconds) {
    const std::string tip = LanguageMgr::GetText("2004828");
    bool shown = false;
    for (float waited = 0; waited < seconds; waited += 0.1f) {
        driver.Wait(0.1f);
        shown = shown || driver.Shows(tip);
    }
    return shown;
}

// This game holds two copies of a card and gives one to Bo, who asked for it, pressing the give twice, and is killed
// at `at` on the way. Beside the save: the card and the gifts of the day before it. `first` plays in the chat before.
void GiveBoACard(Driver& driver, const KilledGame& killed, GiftAt at,
                 const std::function<void(TeamChatInfo&)>& first = {}) {
    TeamWorld::LaunchAt(driver, 60, 0);
    TeamWorld::JoinOwls(driver);
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    ASSERT_GT(cards.CalcSeasonId(), 0) << "an album's season runs all year";
    const int card = cards.GetCards().at(0)->Id;
    TeamWorld::OpenAlbum(driver, {card, card});
    TeamWorld::PutCardRequest(driver, 11, "bo", card);
    const int gifts = cards.GetDailyRemainSendTimes();
    ASSERT_GT(gifts, 0);
    Files::Write(killed.folder + ".ledger", Format("{0} {1}", card, gifts));
    TeamWorld::OpenTab(driver);
    const Ref<TeamChatInfo> chat = driver.WaitForWindow("TeamAlert").As<TeamAlert>()->chatInfo;
    if (first) first(*chat);
    Ref<TeamCardMsg> entry;
    driver.WaitUntil("Bo's card request", [&] {
        for (const Ref<TeamCardMsg>& shown : chat->cardObjList)
            if (shown && shown->PlayerId() == "bo" && shown->node->ActiveSelf()) entry = shown;
        return bool(entry);
    });
    std::optional<HeldAnswers> held;
    if (at == GiftAt::CloseUnanswered || at == GiftAt::SetAside)
        held.emplace("TeamData/11/CardRequest", std::vector{DatabaseCall::Write});
    const bool cardHeld = at == GiftAt::CardUnanswered || at == GiftAt::CardUnansweredTaken;
    if (cardHeld) held.emplace("UserData/bo/C", std::vector{DatabaseCall::Write});
    entry->OnHelpConfirm();
    entry->OnHelpConfirm(); // a second tap on its way
    if (at == GiftAt::CloseUnanswered || at == GiftAt::SetAside)
        driver.WaitUntil("the request closed",
                         [&] { return TeamWorld::Read(driver, "TeamData/11/CardRequest/bo").IsNull(); });
    if (cardHeld || at == GiftAt::Answered)
        driver.WaitUntil("the card in the mailbox", [&] { return BoxedCards(driver).size() == 1; });
    if (at == GiftAt::Answered) driver.WaitUntil("its answer", [&] { return cards.GetCollectCardCount(card) == 1; });
    if (held) ASSERT_EQ(held->Waiting(), 1) << "the answer waits";
    if (at == GiftAt::SetAside) {
        held->Release();
        driver.WaitUntil("the copy set aside", [&] { return cards.GetCollectCardCount(card) == 1; });
        ASSERT_TRUE(BoxedCards(driver).empty()) << "killed before the card is in the mailbox";
    }
    // Bo's game collects it, as it does whenever Bo is at home.
    if (at == GiftAt::CardUnansweredTaken) TeamWorld::Put(driver, "UserData/bo/C", Value());
}

// The next start, whose chat reads the requests again, leaves Bo's mailbox with the card once, the player with one
// copy and one gift fewer today, as the road played in one launch does; the card given before the start arrives
// without the tip of a card just given.
TEST_P(GiftKilled, ACardGivenToAMateReachesTheMailboxOnce) {
    const GiftAt at = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed, at](Driver& driver) { GiveBoACard(driver, killed, at); }));
    int card = 0, gifts = 0;
    std::istringstream(Files::Read(killed.folder + ".ledger").value_or("")) >> card >> gifts;
    Driver& driver = killed.Launch();
    driver.Tap("TeamTab");
    EXPECT_FALSE(TipOfACardGivenShows(driver, 4)) << "no tip at the next start";
    driver.WaitForWindow("TeamAlert");
    const std::vector<std::string> boxed = BoxedCards(driver);
    if (at == GiftAt::CardUnansweredTaken) {
        EXPECT_TRUE(boxed.empty()) << "taken by Bo, and not given again";
    } else {
        ASSERT_EQ(boxed.size(), 1u) << "Bo's card, once";
        EXPECT_NE(boxed.front().find(Format("_{0}_", card)), std::string::npos) << boxed.front();
    }
    EXPECT_TRUE(TeamWorld::Read(driver, "TeamData/11/CardRequest/bo").IsNull()) << "the request closed";
    CardMgr& cards = *CardMgr::Instance();
    EXPECT_EQ(cards.GetCollectCardCount(card), 1) << "one copy given";
    EXPECT_EQ(cards.GetDailyRemainSendTimes(), gifts - 1) << "one gift of the day";
    EXPECT_EQ(Prefs::GetString("kPendingCardGifts"), "") << "nothing left to send";
}

std::string GiftMomentName(const testing::TestParamInfo<GiftAt>& info) {
    switch (info.param) {
    case GiftAt::CloseUnanswered: return "CloseUnanswered";
    case GiftAt::SetAside: return "SetAside";
    case GiftAt::CardUnanswered: return "CardUnanswered";
    case GiftAt::CardUnansweredTaken: return "CardUnansweredTaken";
    case GiftAt::Answered: return "Answered";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Moments, GiftKilled,
                         testing::Values(GiftAt::CloseUnanswered, GiftAt::SetAside, GiftAt::CardUnanswered,
                                         GiftAt::CardUnansweredTaken, GiftAt::Answered),
                         GiftMomentName);

// ---- Lives and cards that team mates send, taken from the mailbox ----

// Where the kill finds the taking: the gifts granted and saved with the mailbox not yet emptied, or the mailbox
// emptied by the database with its answer not yet back.
enum class TakenAt { Granted, EmptiedUnanswered };

class MailboxKilled : public testing::TestWithParam<TakenAt> {};

std::string OwnMail(std::string_view box) { return Format("UserData/{0}/{1}", PlayerData::GetAccountId_DB(), box); }

// The emptyings of the player's mailbox `box` that the database has counted.
int64_t Emptyings(Driver& driver, std::string_view box) {
    const Value count = TeamWorld::Read(driver, OwnMail(Format("M/{0}", box)));
    return count.IsInteger() ? count.AsInteger() : 0;
}

// A mate's life, put into the player's mailbox as the mate's game puts it: under the next number.
void MateSendsALife(Driver& driver, const std::string& name) {
    const Value box = TeamWorld::Read(driver, OwnMail("E"));
    ValueMap lives = box.IsMap() ? box.AsMap() : ValueMap{{"C", 0}, {"T", 5}};
    const Value waiting = lives.ValueOr("C", Value(0));
    const int64_t number = (waiting.IsInteger() ? waiting.AsInteger() : 0) + 1;
    lives["C"] = number;
    lives[std::to_string(number)] = name;
    TeamWorld::Put(driver, OwnMail("E"), Value(std::move(lives)));
}

// The game takes the mailbox `box` by `take` and is killed at `at`, once `granted` holds.
void KillWhileTaking(Driver& driver, TakenAt at, std::string_view box, const std::function<void()>& take,
                     const std::function<bool()>& granted) {
    if (at == TakenAt::Granted) {
        // Killed on the frame that saved the grant: the emptying waits for that save, and has not gone out.
        take();
        return driver.WaitUntil("the gifts granted", granted);
    }
    HeldAnswers held(OwnMail(""), {DatabaseCall::Write});
    take();
    driver.WaitUntil("the mailbox emptied", [&] { return TeamWorld::Read(driver, OwnMail(box)).IsNull(); });
    ASSERT_TRUE(granted());
    ASSERT_GE(held.Waiting(), 1) << "the answer waits";
}

// Two lives wait in the mailbox and the game is killed while it takes them. The next start holds them once, and a
// life a mate sends before its next look (under the number of one taken, when the mailbox was emptied) comes too,
// once, though the player taps twice.
TEST_P(MailboxKilled, LivesAreTakenOnceAndOneSentMeanwhileComesToo) {
    const TakenAt at = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed, at](Driver& driver) {
        TeamWorld::LaunchAt(driver, 60, 0);
        TeamWorld::JoinOwls(driver);
        TeamWorld::Put(driver, OwnMail("E"), Value(ValueMap{{"C", 2}, {"T", 5}, {"1", "Ann"}, {"2", "Cy"}}));
        const size_t held = PlayerData::GetTeamData().FreeLives.size();
        Files::Write(killed.folder + ".ledger", Format("{0} {1}", held, PlayerData::HelpsReceivedCount()));
        KillWhileTaking(
            driver, at, "E", [] { FirebaseDbMgr::AddMyFreeLives({}); },
            [held] { return PlayerData::GetTeamData().FreeLives.size() == held + 2; });
    }));
    size_t held = 0;
    int helps = 0;
    std::istringstream(Files::Read(killed.folder + ".ledger").value_or("")) >> held >> helps;
    Driver& driver = killed.Launch();
    driver.WaitUntil("the cloud services", [] { return FirebaseMgr::IsReady(); });
    ASSERT_EQ(TeamWorld::Read(driver, OwnMail("E")).IsNull(), at == TakenAt::EmptiedUnanswered) << "where it fell";
    EXPECT_EQ(PlayerData::GetTeamData().FreeLives.size(), held + 2) << "kept from before the kill";

    MateSendsALife(driver, "Dee");
    int answers = 0;
    for (int tap = 0; tap < 2; ++tap) FirebaseDbMgr::AddMyFreeLives(Unowned([&answers](bool) { ++answers; }));
    driver.WaitUntil("both answers", [&] { return answers == 2; });
    const std::vector<std::string>& lives = PlayerData::GetTeamData().FreeLives;
    ASSERT_EQ(lives.size(), held + 3);
    EXPECT_THAT(std::vector(lives.end() - 3, lives.end()), testing::ElementsAre("Ann", "Cy", "Dee"));
    EXPECT_EQ(PlayerData::HelpsReceivedCount(), helps + 3);
    EXPECT_TRUE(TeamWorld::Read(driver, OwnMail("E")).IsNull());
    EXPECT_EQ(Emptyings(driver, "E"), at == TakenAt::Granted ? 1 : 2);
}

// The copies of a card that the player holds, or has received and not yet been shown.
int CopiesOf(int card) {
    const std::vector<ReceiveCardData>& waiting = PlayerData::GetPlayerCardData().ReceiveCardDatas;
    return CardMgr::Instance()->GetCollectCardCount(card) +
           int(std::ranges::count_if(waiting, [card](const ReceiveCardData& gift) { return gift.CardId == card; }));
}

// A mate's card gift, as the mate's game packs it.
std::string CardGift(int card, const std::string& name) {
    return Format("3_1_{0}_{1}_{2}", card, PlayerData::GetPlayerCardData().PeriodId, name);
}

// A card waits in the mailbox and the game is killed while it takes it; where the mailbox was emptied, another mate
// gives a card under the same second before the kill. Home's look at the mailbox at the next start takes each card
// once.
TEST_P(MailboxKilled, CardsAreTakenOnceAndOneGivenMeanwhileUnderTheSameSecondComesToo) {
    const TakenAt at = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed, at](Driver& driver) {
        TeamWorld::LaunchAt(driver, 60, 0);
        TeamWorld::JoinOwls(driver);
        TeamWorld::OpenAlbum(driver, {});
        const int card = CardMgr::Instance()->GetCards().at(0)->Id;
        Files::Write(killed.folder + ".ledger", std::to_string(card));
        driver.Wait(2.5f); // past home's own look at the mailbox
        const std::string second = std::to_string(ChatMessage::GetTime(-1));
        TeamWorld::Put(driver, OwnMail("C"), Value(ValueMap{{second, CardGift(card, "Ann")}}));
        KillWhileTaking(
            driver, at, "C", [] { FirebaseDbMgr::AddMyFreeCards({}); }, [card] { return CopiesOf(card) == 1; });
        if (at == TakenAt::EmptiedUnanswered)
            TeamWorld::Put(driver, OwnMail("C"), Value(ValueMap{{second, CardGift(card, "Bo_Ray")}}));
    }));
    const int card = std::stoi(Files::Read(killed.folder + ".ledger").value_or("0"));
    Driver& driver = killed.Launch();
    driver.WaitForHome();
    driver.WaitUntil("the mailbox emptied", [&] { return TeamWorld::Read(driver, OwnMail("C")).IsNull(); });
    driver.Wait(1);
    EXPECT_EQ(CopiesOf(card), at == TakenAt::Granted ? 1 : 2);
    EXPECT_EQ(Emptyings(driver, "C"), at == TakenAt::Granted ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Moments, MailboxKilled, testing::Values(TakenAt::Granted, TakenAt::EmptiedUnanswered),
                         [](const testing::TestParamInfo<TakenAt>& info) {
                             return info.param == TakenAt::Granted ? std::string("Granted")
                                                                   : std::string("EmptiedUnanswered");
                         });

// ---- The pass's gift to the team, shared by its purchase ----

// Where the kill finds the gift: its message's number drawn with the answer not yet back (nothing in the chat), or
// the message written with its answer not yet back.
enum class PassGiftAt { NumberUnanswered, MessageUnanswered };

class PassGiftKilled : public testing::TestWithParam<PassGiftAt> {};

// The pass gifts of this player that the team's chat holds.
int OwnPassGifts(Driver& driver) {
    const Value chat = TeamWorld::Read(driver, "TeamData/11/Msg");
    if (!chat.IsMap()) return 0;
    return int(std::ranges::count_if(chat.AsMap(), [](const auto& message) {
        return message.second.Member("T") == Value(6) &&
               message.second.Member("I") == Value(PlayerData::GetAccountId_DB());
    }));
}

// Buying the pass shares a gift with the team, kept in the save from the purchase's own frame: killed before the chat
// holds it, the next start sends it; killed once it is there, the next start's send is refused and let go. The
// team's chat holds the gift once, where a kill before it was written lost the mates' gift.
TEST_P(PassGiftKilled, ThePassesGiftReachesTheTeamsChatOnce) {
    const PassGiftAt at = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([at](Driver& driver) {
        TeamWorld::LaunchAt(driver, 60, 0);
        TeamWorld::JoinOwls(driver);
        ActivitySwitchboard::Run("open BattlePass");
        HeldAnswers held(at == PassGiftAt::NumberUnanswered ? "TeamData/11/MsgCount" : "TeamData/11/Msg",
                         {DatabaseCall::Write});
        ActivityMgr::BuyBattlePassActivitySale();
        driver.WaitUntil("the gift's write", [&] { return held.Waiting() == 1; });
        ASSERT_EQ(OwnPassGifts(driver), at == PassGiftAt::NumberUnanswered ? 0 : 1);
    }));
    Driver& driver = killed.Launch();
    driver.WaitForHome();
    driver.WaitUntil("the gift let go", [] { return PrefsU::GetString("kPendingPassGift").empty(); });
    EXPECT_EQ(OwnPassGifts(driver), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, PassGiftKilled,
                         testing::Values(PassGiftAt::NumberUnanswered, PassGiftAt::MessageUnanswered),
                         [](const testing::TestParamInfo<PassGiftAt>& info) {
                             return info.param == PassGiftAt::NumberUnanswered ? std::string("NumberUnanswered")
                                                                               : std::string("MessageUnanswered");
                         });

// Bo leaves the team before the next start, with the card on its way: set aside and not yet in Bo's mailbox, or in
// it with its answer never come. The database refuses the card sent again, and says whether it went in before: one
// that never did comes back, its copy and the day's gift with it; one that did stays given.
class GiftKilledMateGone : public testing::TestWithParam<GiftAt> {};

TEST_P(GiftKilledMateGone, ACardThatNeverWentInComesBack) {
    const GiftAt at = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed, at](Driver& driver) { GiveBoACard(driver, killed, at); }));
    int card = 0, gifts = 0;
    std::istringstream(Files::Read(killed.folder + ".ledger").value_or("")) >> card >> gifts;
    Driver& driver = killed.Launch();
    TeamWorld::Leaves(driver, 11, "bo");
    TeamWorld::OpenTab(driver);
    driver.WaitForWindow("TeamAlert");
    driver.WaitUntil("the card settled", [] { return Prefs::GetString("kPendingCardGifts").empty(); });
    const bool wentIn = at == GiftAt::CardUnanswered;
    EXPECT_EQ(BoxedCards(driver).size(), wentIn ? 1u : 0u);
    CardMgr& cards = *CardMgr::Instance();
    EXPECT_EQ(cards.GetCollectCardCount(card), wentIn ? 1 : 2);
    EXPECT_EQ(cards.GetDailyRemainSendTimes(), wentIn ? gifts - 1 : gifts);
}

INSTANTIATE_TEST_SUITE_P(Moments, GiftKilledMateGone, testing::Values(GiftAt::SetAside, GiftAt::CardUnanswered),
                         GiftMomentName);

// This player is taken out of the team before the next start, with a help for Bo's lives on its way (its first
// write's answer never come) and a card for Bo set aside and not yet in the mailbox. Neither can go any more: the
// help is let go, with its coins (paid at the tap, as for a help that fails), and the card comes back, once the game
// learns that the team is gone.
TEST(GiftKilledTeamGone, WhatWasKeptForATeamThePlayerLeftIsSettled) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&killed](Driver& driver) {
        std::optional<HeldAnswers> helpHeld;
        GiveBoACard(driver, killed, GiftAt::SetAside, [&](TeamChatInfo& chat) {
            driver.WaitUntil("the life request", [&] { return !chat.lifeObjList.empty(); });
            helpHeld.emplace("TeamData/11/LifeRequestOpCount", std::vector{DatabaseCall::Write});
            driver.Tap(chat.lifeObjList.front()->helpBtn->node);
            driver.WaitUntil("the help's first step", [&] { return helpHeld->Waiting() == 1; });
        });
        ASSERT_FALSE(PrefsU::GetString("kPendingLifeHelps").empty());
        Files::Write(killed.folder + ".coins", std::to_string(PlayerData::GoldCoin()));
    }));
    int card = 0, gifts = 0;
    std::istringstream(Files::Read(killed.folder + ".ledger").value_or("")) >> card >> gifts;
    // Taken out while the game was away: its leader's game writes it, before the next start.
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        driver.OpenStage();
        TeamWorld::Leaves(driver, 11, PlayerData::GetAccountId_DB());
    }));
    Driver& driver = killed.Launch();
    TeamWorld::OpenTab(driver);
    driver.WaitUntil("the team gone", [] { return PlayerData::GetTeamData().TeamId == 0; });
    driver.WaitUntil("what was kept settled", [] {
        return Prefs::GetString("kPendingCardGifts").empty() && Prefs::GetString("kPendingLifeHelps").empty();
    });
    CardMgr& cards = *CardMgr::Instance();
    EXPECT_EQ(cards.GetCollectCardCount(card), 2) << "the copy back";
    EXPECT_EQ(cards.GetDailyRemainSendTimes(), gifts) << "the day's gift back";
    EXPECT_EQ(PlayerData::GoldCoin(), std::stoi(Files::Read(killed.folder + ".coins").value_or("0")));
    EXPECT_TRUE(BoxedCards(driver).empty());
    EXPECT_EQ(StoredHelps(driver), 2) << "the help never taken";
}

}

namespace {

// ---- The story gift, opened from home's button and killed while its talk stands or after its claim ----

// What the gift leaves in the save: the wallet, its state, the gifts claimed and the next gift's place.
struct StoryGiftLedger {
    int coins = 0;
    int state = 0;
    int claims = 0;
    int next = 0;
    bool operator==(const StoryGiftLedger&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoryGiftLedger& l) {
    return out << "coins " << l.coins << ", state " << l.state << ", claims " << l.claims << ", next gift " << l.next;
}

StoryGiftLedger ReadStoryGift() {
    const HelpRewardsData& gift = PlayerData::GetHelpRewardsData();
    return {
        .coins = PlayerData::GoldCoin(), .state = gift.state, .claims = gift.totalGetTimes, .next = gift.rewardsIndex};
}

// A player past the first rooms with a gift due; home presents it with its button and the player opens it there.
void OpenTheStoryGift(Driver& driver) {
    driver.SaveStoryGiftIn(70, 4, 5);
    driver.Launch();
    driver.WaitForHome();
    driver.Wait(1);
    driver.Tap("HelpRewardsBtn(Clone)");
    driver.WaitUntil("the gift's claim", [&driver] {
        const Ref<Node> claim = driver.Find("_getRewardsBtn");
        return claim && claim->ActiveInHierarchy();
    });
    driver.Wait(1);
}

// The claim, pressed twice; what the save then holds, once the talk has closed.
void ClaimTheStoryGift(Driver& driver, float wait) {
    driver.Tap("_getRewardsBtn");
    driver.Tap("_getRewardsBtn");
    driver.Wait(wait);
}

// Home after a start: its finger over the gift's button when it shows one, and the button there while the gift waits.
void ExpectHomeFingerOverTheGift(Driver& driver) {
    const Ref<MainSceneUI> home = driver.WaitForWindow("MainSceneUI").As<MainSceneUI>();
    ASSERT_TRUE(home);
    const bool waiting = PlayerData::GetHelpRewardsData().state == 2;
    const Ref<Node> button = driver.Find("HelpRewardsBtn(Clone)");
    EXPECT_EQ(button && button->ActiveInHierarchy(), waiting) << "the gift's button stands while the gift waits";
    const Ref<Node> finger = home->startBtnFinger ? home->startBtnFinger->node : Ref<Node>();
    if (finger && finger->ActiveInHierarchy()) {
        EXPECT_TRUE(waiting) << "a finger with no gift waiting";
        EXPECT_EQ(home->startBtnFinger->followParent, home->helpRewardsPoint);
    }
    EXPECT_THAT(driver.FingerProblems(), testing::IsEmpty());
}

enum class StoryGiftAt { TalkOpen, JustClaimed, TalkClosed };

class StoryGiftKilled : public testing::TestWithParam<StoryGiftAt> {};

// Killed while the gift's talk stands, the next start finds the gift waiting at home with its button, the finger (if
// any) over it, and one claim there gives what a claim in one launch gives; killed after the claim, it finds the gift
// claimed once, with no button and no finger.
TEST_P(StoryGiftKilled, TheGiftWaitsAtHomeWithItsButtonAndIsClaimedOnce) {
    const StoryGiftAt at = GetParam();
    KilledGame once, killed;
    ASSERT_TRUE(once.Play([&once](Driver& driver) {
        OpenTheStoryGift(driver);
        ClaimTheStoryGift(driver, 3);
        const StoryGiftLedger l = ReadStoryGift();
        Files::Write(once.folder + ".ledger", Format("{0} {1} {2} {3}", l.coins, l.state, l.claims, l.next));
    }));
    StoryGiftLedger whole;
    std::istringstream(Files::Read(once.folder + ".ledger").value_or("")) >> whole.coins >> whole.state >>
        whole.claims >> whole.next;
    ASSERT_EQ(whole.state, 3);
    ASSERT_EQ(whole.claims, 6);
    ASSERT_TRUE(killed.Play([at](Driver& driver) {
        OpenTheStoryGift(driver);
        if (at != StoryGiftAt::TalkOpen) ClaimTheStoryGift(driver, at == StoryGiftAt::JustClaimed ? 0 : 3);
    }));
    Driver& driver = killed.Launch();
    driver.WaitForHome();
    driver.Wait(3); // the queue's end and the finger's moment
    ExpectHomeFingerOverTheGift(driver);
    if (PlayerData::GetHelpRewardsData().state == 2) {
        driver.Tap("HelpRewardsBtn(Clone)");
        driver.WaitUntil("the gift's claim", [&driver] {
            const Ref<Node> claim = driver.Find("_getRewardsBtn");
            return claim && claim->ActiveInHierarchy();
        });
        driver.Wait(1);
        ClaimTheStoryGift(driver, 3);
    }
    EXPECT_EQ(ReadStoryGift(), whole);
}

INSTANTIATE_TEST_SUITE_P(Moments, StoryGiftKilled,
                         testing::Values(StoryGiftAt::TalkOpen, StoryGiftAt::JustClaimed, StoryGiftAt::TalkClosed),
                         [](const auto& info) {
                             switch (info.param) {
                             case StoryGiftAt::TalkOpen: return std::string("TalkOpen");
                             case StoryGiftAt::JustClaimed: return std::string("JustClaimed");
                             case StoryGiftAt::TalkClosed: return std::string("TalkClosed");
                             }
                             return std::string();
                         });

}
