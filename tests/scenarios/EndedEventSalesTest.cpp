// An event that has ended sells nothing more: none of its board's controls, nor what they open, starts a purchase,
// an advert or a spending of coins. The walk finds the controls by itself, pressing every one in reach on the board
// and every one that a press brings into reach.
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/ads/ADMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeTraits.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/MergePlay.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/gallery/EventWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace {

// A level-60 player who met the board in March and opens it again in August, after its run's end; or, `ended`
// false, while it still runs.
void OpenBoard(Driver& driver, ActivityType board, bool ended) {
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0; // the switchboard acts as in a development build
    Script::Run(driver, Format("dismiss; event open {0}", EnumName(board)));
    driver.WaitUntil("the board's content", [board] { return PlayerData::GetActivityData().IsActivityOpening(board); });
    Script::Run(driver, "dismiss");
    // A player who has met automatic merging before: its button shows, and its one free activation is used.
    ActivityData& events = PlayerData::GetActivityData();
    events.IsMerge3AutoBtnUnlocked = events.IsMerge3AutoFreeConsumed = true;
    events.SaveData();
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.IsAutoMergeBtnUnlocked = dig.IsAutoMergeFreeConsumed = true;
    dig.SaveData();
    if (ended) {
        ActivitySwitchboard::Release(board);
        Script::Run(driver, "clock 2027-08-20T09:00:00Z; dismiss");
    } else {
        // A player past the board's lessons, which hold the board's buttons while they teach.
        PlayerData::GetActivityData().SetActivityGuideState(board, 0x3fffffff);
    }
    QVConst::kDebugMode = 2; // the board as a player meets it, without the developer's panel
    MergePlay::Open(driver, board);
    ASSERT_TRUE(MergePlay::BoardOpen(driver));
    driver.Wait(2);
    // What stands over the board first (a reward of the last visit, a new avatar frame) is passed by.
    for (size_t tries = 0; !MergePlay::OnABoard(driver) && !driver.PopupNames().empty() && tries < 8; driver.Wait(1))
        PassBy(driver, driver.PopupNames().back(), tries++);
}

// The controls in reach, as "name#place" among those of their name.
std::vector<std::string> InReach(const Driver& driver) {
    std::vector<std::string> keys;
    std::map<std::string, int> seen;
    for (const Ref<Node>& control : driver.ReachableControls())
        keys.push_back(Format("{0}#{1}", control->Name(), ++seen[control->Name()]));
    return keys;
}

// What leaves the board or the window that a press opened, rather than offering anything on it.
bool Leaves(const std::string& key) {
    const std::string name = key.substr(0, key.find('#'));
    for (const std::string_view out : Driver::GoOnControlNames())
        if (name == out) return true;
    return name == "helpBtn";
}

// What the press began, if it sells: a pay sheet, an advert, coins spent or the coin shop.
std::string SaleBegun(const Driver& driver, int coins) {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (IapMgr::IsPurchasing()) return "a purchase";
    if (ads && ads->IsAnotherAdvertInFront()) return "an advert";
    if (PlayerData::GoldCoin() < coins) return "coins spent";
    for (const std::string& window : driver.PopupNames())
        if (window.find("CoinStore") != std::string::npos) return "the coin shop";
    return "";
}

// Ends what a press began and closes what it opened, back to the board or the window walked.
void BackTo(Driver& driver, const std::string& walked, const std::function<bool()>& stillOpen) {
    if (IapMgr::IsPurchasing() && driver.Find("Row/cancelBtn")) driver.Tap("Row/cancelBtn");
    driver.WaitUntil("the pay sheet to go", [] { return !IapMgr::IsPurchasing(); });
    const Ref<ADMgr> ads = ADMgr::Instance();
    for (int tries = 0; ads && ads->IsAnotherAdvertInFront() && tries < 60; ++tries) {
        if (driver.Find("advertCloseBtn")) driver.Tap("advertCloseBtn");
        driver.Wait(1);
    }
    const auto over = [&] { return !driver.PopupNames().empty() && driver.PopupNames().back() != walked; };
    for (int tries = 0; stillOpen() && over() && tries < 8; ++tries) {
        const int open = driver.PopupCount();
        driver.PressBack();
        for (int frames = 0; driver.PopupCount() >= open && frames < 180; ++frames) driver.Step();
        driver.Wait(0.5f);
    }
    driver.Wait(0.5f);
}

void BackToBoard(Driver& driver, const std::string& boardWindow) {
    BackTo(driver, boardWindow, [&] { return MergePlay::BoardOpen(driver); });
}

// Every control on the board, and every one a press of it brings into reach, that begins a sale: "boxBtn#1" or
// "boxBtn#1 > adBtn#1", with what it began.
std::set<std::string> SalesOffered(ActivityType board, bool ended) {
    Driver driver({.now = DateTime(2027, 3, 10, 9).Stamp()});
    OpenBoard(driver, board, ended);
    std::set<std::string> sales;
    const std::string boardWindow = driver.PopupNames().back();
    const auto press = [&](const std::string& key, const std::string& as) {
        const int coins = PlayerData::GoldCoin();
        if (!driver.Find(key)) return false;
        driver.Tap(key);
        driver.Wait(1.5f);
        if (const std::string sale = SaleBegun(driver, coins); !sale.empty()) {
            sales.insert(as + ": " + sale);
            return true;
        }
        return false;
    };
    // A press that took the player off the board (a level to play, or the last of what was left spent) is followed
    // by the board opened again from home, while its run lets it open.
    const auto backOnBoard = [&] {
        if (MergePlay::BoardOpen(driver)) return true;
        Script::Run(driver, "dismiss");
        return MergePlay::Open(driver, board) && MergePlay::BoardOpen(driver);
    };
    std::vector<std::string> top = InReach(driver);
    // The board's own buttons first: a press on its cells spends what is left, and the last of it may end the visit.
    std::ranges::stable_partition(top, [](const std::string& key) { return !key.starts_with("Cell"); });
    for (const std::string& key : top) {
        if (Leaves(key) || !MergePlay::BoardOpen(driver)) continue;
        const std::vector<std::string> before = InReach(driver);
        if (press(key, key)) {
            BackToBoard(driver, boardWindow);
            continue;
        }
        std::vector<std::string> opened;
        for (const std::string& next : InReach(driver))
            if (std::ranges::find(before, next) == before.end() && !Leaves(next)) opened.push_back(next);
        for (const std::string& next : opened) {
            const bool sold = press(next, key + " > " + next);
            BackToBoard(driver, boardWindow);
            if (!sold && MergePlay::BoardOpen(driver)) continue;
            if (!backOnBoard() || !driver.Find(key)) break;
            driver.Tap(key);
            driver.Wait(1.5f);
        }
        BackToBoard(driver, boardWindow);
        if (backOnBoard()) continue;
        if (!key.starts_with("Cell")) ADD_FAILURE() << "the walk left the board at " << key;
        break;
    }
    return sales;
}

std::string Listed(const std::set<std::string>& sales) {
    std::string text;
    for (const std::string& sale : sales) text += "\n  " + sale;
    return text;
}

class EndedBoardSales : public testing::TestWithParam<ActivityType> {};

}

TEST_P(EndedBoardSales, NothingIsOfferedOnceTheRunHasEnded) {
    const std::set<std::string> sales = SalesOffered(GetParam(), true);
    EXPECT_TRUE(sales.empty()) << "offered on the ended board:" << Listed(sales);
}

// The walk's own proof: the same board still running offers its sales to the same presses.
TEST_P(EndedBoardSales, TheRunningBoardStillSells) {
    if (GetParam() == ActivityType::Merge3) GTEST_SKIP() << "the farm sells only once its boxes are spent";
    const std::set<std::string> sales = SalesOffered(GetParam(), false);
    EXPECT_FALSE(sales.empty());
}

INSTANTIATE_TEST_SUITE_P(Every, EndedBoardSales, testing::ValuesIn(MergePlay::Boards()),
                         [](const testing::TestParamInfo<ActivityType>& board) {
                             return std::string(EnumName(board.param));
                         });

// Every window that a player opens from an event's button at home, left open as the event's period ends: none of its
// controls, nor what they open, sells once the end has passed. Each door's window is opened while the event runs, the
// clock moves a minute past the event's end, and the walk presses every control in reach and every one a press brings
// into reach; a press that closed the window is followed by the button again, while home still shows it.
namespace {

// Whether the event runs a period that began after `end`.
bool RunsAgain(ActivityType kind, int64_t end) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kind);
    return info.State != ActivityInfo::kClosed && info.EndTime > end && TimeU::Now() < info.EndTime;
}

// A pack of coins, boosters and lives only, which serve every level whatever event sold them: a gift's pack still sells
// once its countdown shows zero. A product that grants anything else, or nothing of its own (what the event gives
// for it: a pass's track, a chain's cell), sells for the event's run.
bool AWalletPack(const IapProduct* product) {
    if (!product) return false;
    const IapProductConfig& config = product->productConfig;
    const bool wallet = config.rewardConfigSet1.Count() + config.rewardConfigSet2.Count() +
                            config.rewardConfigSet3.Count() + config.rewardConfigSet4.Count() >
                        0;
    return wallet && config.rewardConfigSet5.Count() == 0;
}

std::set<std::string> WindowSales(const EventWindows::Door& door, bool ended) {
    Driver driver({});
    EventWindows::HomeWithEvent(driver, door);
    EventWindows::OpenWindow(driver, door);
    QVConst::kDebugMode = 2; // the window as a player meets it, without the developer's panel
    const std::string window(door.window);
    const ActivityType kind = *ParseEnum<ActivityType>(door.kind);
    int64_t end = 0;
    if (ended) {
        // A board's gift chain sells for the board's run: the walk waits for that run's end too.
        const ActivityData& events = PlayerData::GetActivityData();
        end = events.GetActivityInfo(kind).EndTime;
        for (const MergeCore::MergeTraits& board : MergeCore::kMergeTraits)
            if (board.endlessGift == kind || board.verticalGift == kind)
                end = std::max(end, events.GetActivityInfo(board.type).EndTime);
        if (end <= 0) return {};
        driver.SetClock(end + 60'000);
        driver.Wait(2);
    }
    std::set<std::string> sales;
    const auto open = [&] { return bool(driver.Window(window)); };
    const auto reopen = [&] {
        if (open()) return true;
        Script::Run(driver, "dismiss");
        const Ref<Node> button = driver.Find("MainSceneUI/" + std::string(door.button));
        if (!button || !driver.ReachablePoint(button)) return false;
        try {
            EventWindows::OpenWindow(driver, door);
        } catch (const std::exception&) {
            return false;
        }
        return open();
    };
    const auto press = [&](const std::string& key, const std::string& as) {
        const int coins = PlayerData::GoldCoin();
        if (!driver.Find(key)) return false;
        driver.Tap(key);
        driver.Wait(1.5f);
        if (const std::string sale = SaleBegun(driver, coins); !sale.empty()) {
            // What sells for a period that has begun since (the walk's presses take their time) sells honestly, and
            // so does a pack of the wallet's goods.
            if (!ended || (!RunsAgain(kind, end) && !AWalletPack(IapMgr::ProductInPurchase())))
                sales.insert(as + ": " + sale);
            return true;
        }
        return false;
    };
    if (!open()) return sales;
    for (const std::string& key : InReach(driver)) {
        if (Leaves(key) || !reopen()) continue;
        const std::vector<std::string> before = InReach(driver);
        if (press(key, key)) {
            BackTo(driver, window, open);
            continue;
        }
        // A level's start is no offer of the event's: what its window offers is the level's.
        if (driver.Window("GameStartAlert")) {
            Script::Run(driver, "dismiss");
            continue;
        }
        std::vector<std::string> opened;
        for (const std::string& next : InReach(driver))
            if (std::ranges::find(before, next) == before.end() && !Leaves(next)) opened.push_back(next);
        for (const std::string& next : opened) {
            press(next, key + " > " + next);
            BackTo(driver, window, open);
            if (!reopen() || !driver.Find(key)) break;
            if (driver.Find(next)) continue;
            driver.Tap(key);
            driver.Wait(1.5f);
        }
        BackTo(driver, window, open);
    }
    return sales;
}

class EndedWindowSales : public testing::TestWithParam<EventWindows::Door> {};

}

TEST_P(EndedWindowSales, NothingIsOfferedOnceThePeriodHasEnded) {
    const std::set<std::string> sales = WindowSales(GetParam(), true);
    EXPECT_TRUE(sales.empty()) << "offered by " << GetParam().window << " after its event's end:" << Listed(sales);
}

// The walk's own proof: the same presses find the sales of a board's endless chain while the board runs, the cells
// that the board's end stops selling.
TEST_P(EndedWindowSales, AnEndlessChainSellsWhileItsBoardRuns) {
    const auto kind = ParseEnum<ActivityType>(GetParam().kind);
    if (std::ranges::none_of(MergeCore::kMergeTraits, [&](const auto& board) { return board.endlessGift == kind; }))
        GTEST_SKIP() << "no board's endless chain";
    EXPECT_FALSE(WindowSales(GetParam(), false).empty());
}

INSTANTIATE_TEST_SUITE_P(Every, EndedWindowSales, testing::ValuesIn(EventWindows::Doors()),
                         [](const testing::TestParamInfo<EventWindows::Door>& door) {
                             return std::string(door.param.window);
                         });

// The honest road: a pass paid on the sheet while the run went on is granted when the answer comes after its end.
class PaidBeforeTheEnd : public testing::TestWithParam<ActivityType> {};

TEST_P(PaidBeforeTheEnd, APassIsGrantedWhenTheAnswerComesAfterTheEnd) {
    const ActivityType board = GetParam();
    Driver driver({.now = DateTime(2027, 3, 10, 9).Stamp()});
    OpenBoard(driver, board, false);
    driver.Tap("passEntryBtn");
    driver.Wait(1.5f);
    driver.Tap("buyBtn");
    driver.WaitUntil("the pay sheet", [] { return IapMgr::IsPurchasing(); });
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(board).EndTime + 60'000);
    driver.Step();
    ASSERT_FALSE(MergeU::SalesOpen(board));
    driver.Tap("Row/confirmBtn");
    driver.WaitUntil("the sale", [] { return !IapMgr::IsPurchasing(); });
    driver.Wait(1);
    EXPECT_TRUE(MergePassTrack::For(board)->IsUnlockPass());
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount("MergePass"), 1);
}

INSTANTIATE_TEST_SUITE_P(Passes, PaidBeforeTheEnd, testing::Values(ActivityType::Merge5, ActivityType::Merge6),
                         [](const testing::TestParamInfo<ActivityType>& board) {
                             return std::string(EnumName(board.param));
                         });

// The same for a chain's paid cell, bought while its board ran and answered after the board's end.
TEST(PaidBeforeTheBoardsEnd, AChainCellIsGrantedWhenTheAnswerComesAfterIt) {
    const auto door = std::ranges::find(EventWindows::Doors(), std::string_view("MergeEndlessGiftAlert"),
                                        &EventWindows::Door::window);
    ASSERT_NE(door, EventWindows::Doors().end());
    Driver driver({});
    EventWindows::HomeWithEvent(driver, *door);
    EventWindows::OpenWindow(driver, *door);
    for (int cell = 1; cell <= 6 && !IapMgr::IsPurchasing(); ++cell) {
        const std::string buy = Format("buyBtn#{0}", cell);
        if (!driver.Find(buy)) continue;
        driver.Tap(buy);
        driver.Wait(1.5f);
    }
    ASSERT_TRUE(IapMgr::IsPurchasing()) << "a paid cell in reach";
    ActivityData& events = PlayerData::GetActivityData();
    const int counter = events.MergeEndlessGiftCount;
    driver.SetClock(events.GetActivityInfo(ActivityType::Merge).EndTime + 60'000);
    driver.Step();
    ASSERT_FALSE(MergeU::SalesOpen(ActivityType::Merge));
    driver.Tap("Row/confirmBtn");
    driver.WaitUntil("the sale", [] { return !IapMgr::IsPurchasing(); });
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GetActivityData().MergeEndlessGiftCount, counter + 1);
}
