// A merge board's sale through the store's sheet while the board's run comes to its end: what a board sells (its
// gift pack, its out-of-boxes pack, its pass, a cell of its gift chain) goes into that board's run, so a sale answered
// once the board has closed, or has closed and opened again as a new run, is not delivered. The player is told so,
// nothing of it is granted or recorded, and the store gives the payment back; the same sale answered before the board
// closes is granted and finished once the save holds it.
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "lab/Driver.h"
#include "lab/Workers.h"
#include "services/Services.h"
#include "services/store/FreeStore.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct BoardOffer {
    const char* name;
    ActivityType board;
    const char* product;
    void (*closeAfterItsEnd)(bool isFinished);
    int chainCell = -1; // a gift chain's cell that the sale is for, the chain standing on it; none for a pack or pass
};

const BoardOffer kBoardSales[] = {
    {"FirstBoardsGiftPack", ActivityType::Merge, "Merge_1", &ActivityMgr::CheckMergeActivity},
    {"DigBoardsOutOfBoxesPack", ActivityType::Merge5, "MergeGift", &ActivityMgr::CheckMerge5Activity},
    {"OrderBoardsPass", ActivityType::Merge6, "MergePass", &ActivityMgr::CheckMerge6Activity},
    {"FirstBoardsChainCell", ActivityType::Merge, "EndLessMerge_1", &ActivityMgr::CheckMergeActivity, 1},
};

std::shared_ptr<FreeStore> TheStore() { return std::dynamic_pointer_cast<FreeStore>(Services::Get().store); }

ActivityInfo Board(ActivityType board) { return PlayerData::GetActivityData().GetActivityInfo(board); }

// A player of level 60 at the last hour of the board's run, its content on the device.
void AtTheBoardsLastHour(Driver& driver, const BoardOffer& s) {
    ReturnWithTheBoards(driver, {int(s.board)});
    MakeTheStoresProducts();
    PlayerData::GetActivityData().OpenActivity(s.board, TimeU::Now() + int64_t{3600} * 1000);
    if (s.chainCell >= 0) PlayerData::GetActivityData().MergeEndlessGiftCount = s.chainCell;
    PlayerData::GetActivityData().SaveData();
    driver.Step();
}

void ToTheSheet(Driver& driver, const BoardOffer& s) {
    SaleFor sale{.event = s.board};
    if (s.chainCell >= 0) sale.stage = s.chainCell;
    IapMgr::PurchaseProduct(IapMgr::GetProductByName(s.product), sale);
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
}

// The run ends and the player closes the ended board, which closes it.
void TheBoardCloses(Driver& driver, const BoardOffer& s) {
    driver.SetClock(Board(s.board).EndTime + 60 * 1000);
    s.closeAfterItsEnd(true);
    driver.Step();
    ASSERT_EQ(Board(s.board).State, ActivityInfo::kClosed);
}

// The player's whole record as the save holds it, a line a key, but for what differs between any two installs: the
// moment each write was stamped, the account's and the player's numbers, and the device's settings.
std::string WholeRecord() {
    Prefs::Commit();
    std::ostringstream out;
    for (const std::string& key : Prefs::Keys()) {
        if (!key.starts_with('k') || key == "kDataSaveTime" || key == "kShowPlayerId" || key == "kAccountId") continue;
        const std::optional<std::string> text = Prefs::GetText(key);
        out << key << '=' << (text ? *text : std::to_string(Prefs::GetBlob(key).size()) + " bytes") << '\n';
    }
    return out.str();
}

// The lines of `record` that `honest` does not hold, and the other way round.
std::string Differences(const std::string& honest, const std::string& record) {
    const auto lines = [](const std::string& text) {
        std::set<std::string> set;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) set.insert(line);
        return set;
    };
    const std::set<std::string> a = lines(honest), b = lines(record);
    std::string out;
    for (const std::string& line : b)
        if (!a.contains(line)) out += "+ " + line.substr(0, 400) + "\n";
    for (const std::string& line : a)
        if (!b.contains(line)) out += "- " + line.substr(0, 400) + "\n";
    return out;
}

// The board's run ends while the sheet is up: the board closes, and with `opensAgain` a new run of it opens, its
// gift chain on the cell that was sold.
void WhileTheSheetIsUp(Driver& driver, const BoardOffer& s, bool opensAgain) {
    TheBoardCloses(driver, s);
    if (!opensAgain) return;
    PlayerData::GetActivityData().OpenActivity(s.board, TimeU::Now() + int64_t{7} * 24 * 3600 * 1000);
    if (s.chainCell >= 0) PlayerData::GetActivityData().MergeEndlessGiftCount = s.chainCell;
    PlayerData::GetActivityData().SaveData();
    driver.Step();
}

// The sale is answered once the board's run is over: the player is told, the store gives the payment back, and the
// save is as when the player backed out of the sheet on the same road.
void NotDeliveredAsBackingOut(const BoardOffer& s, bool opensAgain) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver;
        AtTheBoardsLastHour(driver, s);
        ToTheSheet(driver, s);
        driver.PressBack();
        driver.Wait(1);
        WhileTheSheetIsUp(driver, s, opensAgain);
        std::ofstream(folder + "/honest.txt") << WholeRecord();
    });
    ASSERT_EQ(ended, 0);
    std::stringstream honest;
    honest << std::ifstream(folder + "/honest.txt").rdbuf();

    Driver driver;
    AtTheBoardsLastHour(driver, s);
    ToTheSheet(driver, s);
    WhileTheSheetIsUp(driver, s, opensAgain);
    driver.Tap("Row/confirmBtn");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("Purchase not delivered"));
    EXPECT_TRUE(driver.Shows("You will get your money back."));
    EXPECT_FALSE(driver.Window("PayResultAlert")) << "no success over nothing";
    ASSERT_EQ(TheStore()->Ledger().size(), 1u);
    EXPECT_EQ(TheStore()->Ledger()[0].settled, FreeStore::Settled::GivenBack);
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(s.product), 0);
    EXPECT_EQ(Differences(honest.str(), WholeRecord()), "") << "the refused sale leaves the save as backing out does";
}

class BoardSale : public testing::TestWithParam<BoardOffer> {};

}

TEST_P(BoardSale, ASaleAnsweredOnceItsBoardHasClosedIsGivenBackAndNothingOfItStays) {
    NotDeliveredAsBackingOut(GetParam(), false);
}

// A new run of the board is not the one that sold: what it sells of its own is still to be had.
TEST_P(BoardSale, ASaleAnsweredOnceItsBoardHasOpenedAgainIsGivenBackAndTheNewRunTakesNothing) {
    NotDeliveredAsBackingOut(GetParam(), true);
}

TEST_P(BoardSale, ASaleAnsweredBeforeItsBoardClosesIsGrantedAndFinishedOnceSaved) {
    const BoardOffer& s = GetParam();
    Driver driver;
    AtTheBoardsLastHour(driver, s);
    ToTheSheet(driver, s);
    driver.Tap("Row/confirmBtn");
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(s.product), 1) << "granted in the frame of the sale";
    driver.WaitForWindow("PayResultAlert");
    ASSERT_EQ(TheStore()->Ledger().size(), 1u);
    EXPECT_EQ(TheStore()->Ledger()[0].settled, FreeStore::Settled::Finished);
    EXPECT_FALSE(driver.Shows("Purchase not delivered"));
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardSale, testing::ValuesIn(kBoardSales),
                         [](const testing::TestParamInfo<BoardOffer>& info) { return std::string(info.param.name); });
