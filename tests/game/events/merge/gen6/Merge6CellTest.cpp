// The order board's cells: what a cell string loads as, how the cover is kept in it, and the icon's bubble
// count-down, run-out and stored-items text.
#include "game/events/merge/gen6/Merge6Cell.h"

#include "engine/core/Frame.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/config/CfgFiles.h"
#include "game/core/TimeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/ui/text/TextLabelEx.h"

#include <gtest/gtest.h>

namespace {

// A bubble string of an item whose bubble ends `seconds` and a half from now, so that the count-down's first
// second reads `seconds` however slowly the test runs up to it.
std::string Bubble(int id, int64_t seconds) {
    const DateTime end(TimeU::DateTimeUtcNow().AddSeconds(seconds).Ticks() + DateTime::kTicksPerSecond / 2);
    // Only two parts are written, the id and the encoded end; a test that also wants a cover
    // appends the third part itself, as with "_1".
    return std::to_string(id) + "_" + std::to_string(MergeCore::EncodeBubbleEnd(end));
}

// GoogleTest builds this fixture anew for each test, so a test starts with its own view, icon and
// cell, and bubble counts do not carry over from one test to the next.
class Merge6Cells : public testing::Test {
protected:
    Merge6Cells() {
        CfgFiles::LoadAll();
        // The bare window, never opened: the cells need only its bubble count.
        const Ref<Node> window = Node::Create("Merge6View");
        window->SetActive(false);
        view = window->AddComponent<Merge6View>();
        const Ref<Node> anchor = Node::Create("Anchor");
        const Ref<Node> piece = Node::Create("Piece");
        piece->SetParent(anchor, false);
        icon = piece->AddComponent<Merge6Icon>();
        icon->_bubbleObj = Node::Create("Bubble")->AddComponent<Image>();
        icon->_timeObj = Node::Create("Time");
        icon->_txtTime = Node::Create("Text")->AddComponent<TextLabelEx>();
        icon->_maxObj = Node::Create("Max");
        icon->_maxStarEff = Node::Create("MaxStar");
        icon->_upStarEff = Node::Create("UpStar");
        cell = Node::Create("Cell")->AddComponent<Merge6Item>();
        // The cell is handed only the anchor and the piece, not the icon component on the piece.
        // The tests load through the cell and then read `icon`, so both must hang together as they
        // do here.
        cell->parentTransform = anchor;
        cell->_childTransform = piece;
        cell->_icon = Node::Create("Icon")->AddComponent<Image>();
        cell->Cover = Node::Create("Cover")->AddComponent<Merge6Cover>();
    }

    Ref<Merge6View> view;
    Ref<Merge6Icon> icon;
    Ref<Merge6Item> cell;
};

}

// The id is the first part of the string and the cover the third. The piece is seen only with a
// non-zero id and a cover below 2: "101_0_1" shows it, "101_0_2" and "0_0_2" do not. A third part
// that is no number, as in "101_0_x", counts as cover 0 but stays in the string, while an empty
// string is kept as "0".
TEST_F(Merge6Cells, LoadsEachFormOfItsStringWithTheCoverInMemory) {
    const struct {
        std::string text;
        int id, state;
        bool pieceShown;
        std::string kept;
    } cases[] = {
        {"5", 5, 0, true, "5"},
        {"101_0_2", 101, 2, false, "101_0_2"},
        {"101_0_1", 101, 1, true, "101_0_1"},
        {"101_0_x", 101, 0, true, "101_0_x"},
        {"", 0, 0, false, "0"},
        {"0_0_2", 0, 2, false, "0_0_2"},
    };
    for (const auto& c : cases) {
        // Emptying the cell first keeps a case from passing on what the one before it left, such
        // as the cover 1 of "101_0_1" just before "101_0_x", which must read 0.
        cell->Init(view, 7, "0");
        cell->Init(view, 7, c.text);
        EXPECT_EQ(cell->IconID, c.id) << c.text;
        EXPECT_EQ(cell->State(), c.state) << c.text;
        EXPECT_EQ(cell->Cover->State(), c.state) << c.text;
        EXPECT_EQ(cell->_childTransform->ActiveSelf(), c.pieceShown) << c.text;
        EXPECT_EQ(cell->IconIDAndTime, c.kept) << c.text;
        EXPECT_FALSE(cell->IsHaveAD()) << c.text;
    }
    cell->Init(view, 7, "101_0_1");
    EXPECT_FLOAT_EQ(cell->_icon->GetColor().r, 0.7f) << "a covered item is dimmed";
    // Taking the cover off must both restore the full colour and rewrite the third part, from
    // "101_0_1" to "101_0_0".
    cell->SetState(0);
    EXPECT_FLOAT_EQ(cell->_icon->GetColor().r, 1);
    EXPECT_EQ(cell->IconIDAndTime, "101_0_0");
}

TEST_F(Merge6Cells, ABubbleThatRanOutWhileAwayIsTheFirstCoinAndALiveOneIsCounted) {
    // With the half second added, this bubble ended about 59.5 seconds ago. Loading turns item 105
    // into 21 and drops the end time; a cover in the third part survives, with 0 written between,
    // giving "21_0_1". Neither load may raise the view's bubble count.
    cell->Init(view, 3, Bubble(105, -60));
    EXPECT_EQ(cell->IconIDAndTime, "21");
    EXPECT_FALSE(cell->IsHaveAD());
    cell->Init(view, 3, Bubble(105, -60) + "_1");
    EXPECT_EQ(cell->IconIDAndTime, "21_0_1");
    EXPECT_EQ(cell->State(), 1);
    EXPECT_EQ(view->HadBubbleNum, 0);

    cell->Init(view, 3, Bubble(105, 300));
    EXPECT_EQ(cell->IconID, 105);
    EXPECT_TRUE(cell->IsHaveAD());
    EXPECT_TRUE(icon->CountingDown());
    EXPECT_TRUE(icon->_bubbleObj->node->ActiveSelf());
    EXPECT_EQ(view->HadBubbleNum, 1);
}

// SetState writes to the string only when it has three parts: "5_0_0" becomes "5_0_1", but "5" and
// a two-part bubble string stay as loaded and the cover lives in the cell alone.
TEST_F(Merge6Cells, OnlyAMapTablesStringWritesTheCoverAndItNeverGoesBelowNothing) {
    cell->Init(view, 0, "5_0_0");
    cell->SetState(1);
    EXPECT_EQ(cell->IconIDAndTime, "5_0_1");
    cell->Init(view, 0, "5");
    cell->SetState(1);
    EXPECT_EQ(cell->IconIDAndTime, "5") << "a bare id keeps the cover in memory";
    EXPECT_EQ(cell->State(), 1);
    // Kept in a variable because Bubble reads the clock: a second call could encode another end
    // and the comparison below would fail.
    const std::string bubble = Bubble(105, 300);
    cell->Init(view, 0, bubble);
    cell->SetState(2);
    EXPECT_EQ(cell->IconIDAndTime, bubble);
    EXPECT_FALSE(cell->_childTransform->ActiveSelf()) << "a full cover hides the piece";
    cell->SetState(-3);
    EXPECT_EQ(cell->State(), 0);
    EXPECT_EQ(cell->Cover->State(), 0);

    // The data breaks a layer at once; the cover shows it later.
    cell->Init(view, 0, "5_0_2");
    cell->ClearCoverData(1);
    EXPECT_EQ(cell->IconIDAndTime, "5_0_1");
    EXPECT_EQ(cell->Cover->State(), 2);
    cell->RefreshCoverState();
    EXPECT_EQ(cell->Cover->State(), 1);
}

// The string and the id are passed separately, and the piece stays hidden because the cover is
// still 2. Only SetState(0) brings it out, and it does so as item 2, writing "2_0_0".
TEST_F(Merge6Cells, TheStageRewardsGeneratorIsWrittenWithoutAnyVisualChange) {
    cell->Init(view, 9, "0_0_2");
    cell->SetIconIDAndTimes("2_0_2", 2);
    EXPECT_EQ(cell->IconID, 2);
    EXPECT_EQ(cell->IconIDAndTime, "2_0_2");
    EXPECT_FALSE(cell->_childTransform->ActiveSelf());
    cell->SetState(0);
    EXPECT_EQ(cell->IconIDAndTime, "2_0_0");
    EXPECT_TRUE(cell->_childTransform->ActiveSelf());
    EXPECT_TRUE(cell->IsGeneratorItem());
    EXPECT_FALSE(cell->CanMerge());
}

TEST_F(Merge6Cells, TheCountDownShowsMinutesAndSecondsAndWaitsForItsWindowBeforeItBreaks) {
    cell->Init(view, 4, Bubble(105, 4 * 60 + 7));
    EXPECT_EQ(icon->_txtTime->TextStr(), "04:07");
    // 62 minutes are 3720 seconds, one hour and two minutes, of which only the "02:00" is shown.
    cell->Init(view, 4, Bubble(105, 62 * 60));
    EXPECT_EQ(icon->_txtTime->TextStr(), "02:00") << "the hours are dropped";

    // Set by hand so that the checks below do not depend on what the two loads above left in the
    // count.
    view->HadBubbleNum = 1;
    cell->isShowTip = true;
    // The icon is started directly with an end already past. Going through the cell's Init would
    // turn the item into 21 at load, as tested above, and there would be no break to hold back.
    // The tip flag has to be up before this call.
    icon->Init(cell, true, TimeU::DateTimeUtcNow().AddSeconds(-1));
    Frame::StepSeconds(2);
    EXPECT_EQ(cell->IconID, 105) << "its window is open";
    EXPECT_EQ(view->HadBubbleNum, 1);
    cell->isShowTip = false;
    // Just over a second after the flag is cleared, the break must have happened: 105 is now 21
    // and the view's count has gone from 1 to 0.
    Frame::StepSeconds(1.1);
    EXPECT_EQ(cell->IconIDAndTime, "21");
    EXPECT_EQ(view->HadBubbleNum, 0);
    EXPECT_FALSE(icon->CountingDown());
    EXPECT_TRUE(icon->_bubbleObj->node->ActiveSelf()) << "it pops rather than vanishing";
    Frame::StepSeconds(0.5);
    EXPECT_FALSE(icon->_bubbleObj->node->ActiveSelf());
}

TEST_F(Merge6Cells, StoredItemsAreWrittenWithTheirCellAndTheTopMarksShowOnlyOnNonFoods) {
    cell->Init(view, 5, "24");
    EXPECT_EQ(cell->GetSaveItemStr(), "");
    EXPECT_TRUE(icon->_maxObj->ActiveSelf());
    EXPECT_TRUE(icon->_maxStarEff->ActiveSelf());
    icon->SetSaveItems("101,102");
    // The 5 in front is the cell's number given to Init, not an item; the stored ids follow the
    // underscore.
    EXPECT_EQ(cell->GetSaveItemStr(), "5_101,102");
    EXPECT_TRUE(cell->IsSaveItems);
    EXPECT_FALSE(icon->_maxStarEff->ActiveSelf()) << "the star hides while the cell stores items";
    // Items come out in the order they were stored, and -1 tells that none is left. Once emptied,
    // the cell drops its stored flag and the star returns.
    EXPECT_EQ(cell->PopOneSaveItem(), 101);
    EXPECT_EQ(cell->PopOneSaveItem(), 102);
    EXPECT_EQ(cell->PopOneSaveItem(), -1);
    EXPECT_FALSE(cell->IsSaveItems);
    EXPECT_TRUE(icon->_maxStarEff->ActiveSelf());

    cell->Init(view, 5, "110");
    EXPECT_FALSE(icon->_maxObj->ActiveSelf()) << "foods never wear the top marks";
    EXPECT_FALSE(icon->_maxStarEff->ActiveSelf());
}
