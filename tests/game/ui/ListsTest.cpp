/*
 * Puts several list and page components on one shared stage and checks which rows or pages stay
 * alive, where they sit and what they report. A test sets a list's fields, calls its Init,
 * SetDataCount or ReBuild, then moves the content by jump, glide, drag or direct placement and
 * steps frames before it looks. Callbacks write into one vector, so a test can check both the
 * values and their order. Expected positions follow from the view and row sizes of the fixture
 * plus the spacing each test sets.
 */
#include "engine/ui/Button.h"
#include "engine/ui/UiStage.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/lists/ScrollList.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/widgets/UIEventListener.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// A view of 600 by 1000 over rows of 200 by 100.
class ListViews : public UiStage {
protected:
    ListViews() {
        view->SetSize({600, 1000});
        view->AddComponent<HitArea>();
        row->SetSize({200, 100});
        scroll->SetContent(content);
    }

    // The view is switched off while the list is added, so that the movement is already chosen
    // when the list first becomes active.
    Ref<RingList> MakeRingList(ListMovement movement = ListMovement::Vertical) {
        view->SetActive(false);
        const Ref<RingList> list = view->AddComponent<RingList>();
        list->mMovement = movement;
        view->SetActive(true);
        return list;
    }

    // A larger y lifts the content and brings later rows into view. The frame step gives the list
    // its chance to follow before anything is checked.
    void ScrollTo(Vec2 position) {
        content->SetAnchoredPosition(position);
        Frame::Step();
    }

    Callback<int> Recorder() {
        return Unowned([this](int value) { heard.push_back(value); });
    }

    // The order of these fields matters: they are initialised from top to bottom, and each node
    // needs the parent declared before it.
    Ref<Node> view = Node::Create("View", canvas);
    Ref<Node> content = Node::Create("Content", view);
    Ref<Node> row = Node::Create("template", content);
    Ref<ScrollView> scroll = view->AddComponent<ScrollView>();
    std::vector<int> heard;
};

}

TEST_F(ListViews, AThousandRowsKeepOnlyTheVisibleOnesAlive) {
    const Ref<RingList> list = MakeRingList();
    list->cellSpace = 20;
    list->Init(1000);
    // Rows stand 120 apart, 100 of row and 20 of gap. At 700 the view spans 700 to 1700: row 5
    // ends exactly at 700 and still counts, and row 14, starting at 1680, is the last. 118,980 is
    // the very end: 1000 * 120 - 20 of content less the view's 1000.
    for (const float y : {0.f, 50.f, 110.f, 700.f, 60'010.f, 59'900.f, 3'000.f, 118'980.f}) {
        ScrollTo({0, y});
        EXPECT_EQ(list->StartIndex(), Math::CeilToInt((y - 100) / 120)) << y;
        EXPECT_EQ(list->EndIndex(), int(y + 999) / 120) << y;
        EXPECT_EQ(list->GetItemAt(list->EndIndex())->GetPointXY().y, -120 * list->EndIndex());
    }
    EXPECT_LE(content->ChildCount(), 12);

    // A jump centres its row in the view, while an index past the end stops at the last row.
    list->SkipToIndex(500);
    EXPECT_NEAR(list->GetItemAt(500)->node->WorldRect().Center().y, 0, 0.01);
    list->SkipToIndex(5000);
    EXPECT_EQ(list->EndIndex(), 999);
    list->Init(0);
    Frame::Step();
    EXPECT_EQ(list->GetShowCount(), 0);
}

// Rows of 100 with gaps of 20, in a view of 1080: a view that starts in a gap shows the row before it too, when it is
// reached by a jump into the gap or by a jump back to a row centred below the gap.
TEST_F(ListViews, AViewThatStartsInAGapShowsTheRowBeforeIt) {
    // 1080 is nine steps of 120, so a view that starts in a gap also ends in one.
    view->SetSize({600, 1080});
    const Ref<RingList> list = MakeRingList();
    list->cellSpace = 20;
    list->Init(1000);
    ScrollTo({0, 60'110}); // between row 500, ending at 60100, and row 501
    EXPECT_EQ(list->StartIndex(), 500);

    // Going far past row 500 first makes the next jump a backward one.
    ScrollTo({0, 100'000});
    list->SkipToIndex(500); // the view then starts at 59510, between rows 495 and 496
    EXPECT_EQ(list->StartIndex(), 495);
    // The view ends at 60,590, in the gap after row 504, which ends at 60,580. The row after that
    // gap is not counted, unlike the row before the first gap.
    EXPECT_EQ(list->EndIndex(), 504);
}

TEST_F(ListViews, GridRowsAreCentredAndFilledWhole) {
    const Ref<RingList> list = MakeRingList();
    list->cellItemCount = 3;
    list->cellItemSpace = 10;
    list->firstOffset = -330;
    list->lastOffset = 40;
    list->Init(100);
    // Three cells of 200 with gaps of 10 have their centres at -210, 0 and 210. The second line
    // starts one row height below the first offset: -330 - 100 = -430.
    EXPECT_EQ(list->GetItemCacheInfo(3)->Start(), Vec2(-210, -430));
    EXPECT_EQ(list->GetItemCacheInfo(5)->Start(), Vec2(210, -430));
    // A hundred items in threes need 34 lines, the last holding a single item.
    EXPECT_EQ(content->Size(), Vec2(600, 330 + 3400 + 40));
    list->SkipToIndex(49);
    EXPECT_EQ(list->StartIndex() % 3, 0);
    EXPECT_EQ(list->EndIndex() % 3, 2);
    // Half the view is 500 and the centre of row 0 lies 330 + 50 = 380 down, which leaves 120.
    EXPECT_EQ(list->GetContentPosOffset(0, 0), 120);
}

TEST_F(ListViews, AGlideReportsOnceAndDragsStepOrCancelIt) {
    const Ref<RingList> list = MakeRingList(ListMovement::Horizontal);
    list->Init(20);
    list->SetMoveCompleteCallback(Recorder());
    list->MoveToEnd();
    Frame::StepSeconds(3);
    // Twenty rows of 200 make 4000, and the view shows 600 of it, so the end lies at -3400.
    EXPECT_NEAR(content->AnchoredPosition().x, -3400, 2);

    list->MoveToIndex(5);
    list->OnBeginDrag({});
    Frame::StepSeconds(3);
    list->SkipToIndex(7);
    list->mDragEffect = RingList::DragEffect::OneByOne;
    list->OnBeginDrag({.delta = {-40, 0}});
    list->OnEndDrag({});
    Frame::StepSeconds(3);
    // MoveToEnd reports the count, 20, and not the last index. The glide to 5 is cancelled by the
    // drag and the skip to 7 is silent, so neither is heard; the short drag to the left then steps
    // from 7 to 8.
    EXPECT_THAT(heard, ElementsAre(20, 8));
    EXPECT_TRUE(scroll->Enabled());
}

TEST_F(ListViews, AFingerPullsTheListPastItsEnd) {
    const Ref<RingList> list = MakeRingList();
    list->Init(30);
    list->SetDragMoreCallback(Unowned([this] { heard.push_back(0); }));
    list->SkipToEnd();
    Drag({0, -300}, {0, 300});
    Up({0, 300});
    Frame::StepSeconds(2);
    EXPECT_EQ(heard.size(), 1u);
    // Once released, the content settles back at its end, 30 * 100 - 1000 = 2000.
    EXPECT_NEAR(content->AnchoredPosition().y, 2000, 1);
    EXPECT_NEAR(list->StartIndex(), 20, 1);
}

TEST_F(ListViews, SelectionCanBeVetoedAndArrowsLeadToIt) {
    const Ref<RingList> list = MakeRingList();
    const Ref<Node> up = Node::Create("Up", view);
    list->SetMinMaxScrollIcon(up, {});
    list->Init(100, {}, 2);
    list->SkipToIndex(30);
    // A false answer refuses the selection, so choosing 31 leaves 30 selected.
    list->SetToggleCallback([](int index) { return index != 31; });
    list->GetItemAt(30)->InvokeSelectCallback();
    list->GetItemAt(31)->InvokeSelectCallback();
    EXPECT_EQ(list->GetSelectIndex(), 30);
    EXPECT_FALSE(up->ActiveSelf());

    list->MoveToLast();
    Frame::StepSeconds(1.2);
    EXPECT_TRUE(up->ActiveSelf());
    list->SetMoveStartCallback(Recorder());
    up->GetComponent<UIEventListener>()->onDown(up);
    up->GetComponent<UIEventListener>()->onDown(up);
    // The first press leads to the selected row, 30; the second, with no frame between them, goes
    // on to the start.
    EXPECT_THAT(heard, ElementsAre(30, 0));
    list->MoveToIndex(50);
    Frame::StepSeconds(5);
    EXPECT_FALSE(up->ActiveSelf());
}

TEST_F(ListViews, VariableListPacksGroups) {
    const Ref<VariableRingList> list = view->AddComponent<VariableRingList>();
    list->cellItemCount = 2;
    list->itemSpacing = 10;
    list->groupSpacing = 20;
    // A width of 0 falls back on the template's 200, which is why item 3 starts at 200 + 10 = 210.
    // A group is as tall as its tallest item, so the second begins at 300 + 20 = 320.
    list->SetItemSizeProvider([](int index) { return Vec2(index == 0 ? 150 : 0, index == 1 ? 300 : 100); });
    list->SetDataCount(3);
    EXPECT_EQ(list->GetItemAt(1)->GetPointXY(), Vec2(160, 0));
    EXPECT_EQ(list->GetItemMainStart(2), 320);
    list->SetDataCount(4);
    EXPECT_EQ(list->GetItemAt(3)->GetPointXY(), Vec2(210, -320));
    list->SetDataCount(0);
    EXPECT_EQ(list->LastVisibleIndex(), -1);
    EXPECT_EQ(content->Size(), view->Size());
}

TEST_F(ListViews, VariableListGrowsAheadOfTheViewAndGlidesWhilePaused) {
    const Ref<VariableRingList> list = view->AddComponent<VariableRingList>();
    list->SetDataCount(1000);
    // The content starts at 3000, far short of the 100,000 that all rows would take, and grows as
    // the view moves on.
    EXPECT_EQ(content->Size().y, 3000);

    // With time scaled to zero, the glide can only arrive if it runs on unscaled time.
    Time::SetScale(0);
    list->ScrollToIndex(500, VariableRingList::ScrollAlign::Center, true);
    Frame::StepSeconds(2);
    EXPECT_NEAR(list->GetItemAt(500)->node->WorldRect().Center().y, 0, 0.01);
    EXPECT_LT(content->Size().y, 60'000);
    EXPECT_LE(content->ChildCount(), 16);

    // Row 520 belongs at 52,000, past the view's end at 50,550. The offset draws it up to 50,000,
    // so it must now be alive.
    list->SetItemVisualOffsetProvider([](int index) { return index == 520 ? -2000.f : 0; });
    EXPECT_EQ(list->GetItemAt(520)->GetPointXY().y, -50'000);
}

TEST_F(ListViews, PagesSnapTurnByThemselvesAndCanBeRemoved) {
    const Ref<PageView> pages = view->AddComponent<PageView>();
    pages->Init(1, 5);
    // A second Init replaces the pages of the first: three remain, not eight.
    pages->Init(1, 3, Recorder());
    ASSERT_EQ(content->ChildCount(), 3);
    EXPECT_NEAR(glm::distance(row->WorldRect().Max(), view->WorldRect().Max()), 0, 0.001);

    pages->SetSingleStepScrollEnabled(true);
    scroll->SetHorizontal(true);
    // The finger travels 1190, almost two pages of 600, yet single stepping turns just one: 0.5 is
    // the middle of three pages.
    Drag({290, 0}, {-900, 0});
    Up({-900, 0});
    Frame::StepSeconds(0.3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5, 0.0001);

    pages->SetAutoPageLoopMode(AutoPageLoopMode::PingPong);
    pages->SetAutoPageEnabled(true);
    Frame::StepSeconds(13.5);
    pages->PageTo(2, false);
    pages->RemovePage(2);
    // The drag gives 1, four turns back and forth give 2, 1, 0, 1, PageTo gives 2, and removing
    // that page falls back to 1.
    EXPECT_THAT(heard, ElementsAre(1, 2, 1, 0, 1, 2, 1));
    EXPECT_EQ(pages->AddPage(Node::Create("Banner")), 1);
}

TEST_F(ListViews, ADragOverASinglePageLeavesAutoPagingFreeOnceMorePagesCome) {
    const Ref<PageView> pages = view->AddComponent<PageView>();
    pages->Init(1, 1, Recorder());
    scroll->SetHorizontal(true);
    Drag({290, 0}, {-300, 0});
    Up({-300, 0});
    pages->AddPage(Node::Create("Banner"));
    pages->SetAutoPageEnabled(true);
    Frame::StepSeconds(3.5);
    // The drag had no other page to turn to and reports nothing; the 1 comes from the automatic
    // turn.
    EXPECT_THAT(heard, ElementsAre(1));
}

// Each page holds a button in its middle: a finger held on one keeps its page in view past the interval and taps
// it; one that comes down just as the pages turn by themselves taps neither, and finds the page it saw.
TEST_F(ListViews, PagesHoldStillUnderAFingerAndATapJoinsThePageThePlayerSaw) {
    const Ref<PageView> pages = view->AddComponent<PageView>();
    pages->Init(1, 2, Recorder());
    std::vector<int> tapped;
    row->AddComponent<HitArea>();
    row->AddComponent<Button>()->OnClick(Unowned([&tapped] { tapped.push_back(0); }));
    const Ref<Node> second = Node::Create("Second");
    pages->AddPage(second);
    const Ref<Button> secondButton = Add<Button>({200, 100}, second);
    secondButton->OnClick(Unowned([&tapped] { tapped.push_back(1); }));
    pages->SetAutoPageEnabled(true);

    // The finger is down from 2.5 to 4.5 seconds, across the moment when the pages would have
    // turned.
    Frame::StepSeconds(2.5);
    Down({0, 0});
    Frame::StepSeconds(2);
    Up({0, 0});
    EXPECT_THAT(heard, ElementsAre()) << "held still";
    EXPECT_THAT(tapped, ElementsAre(0));

    Frame::StepSeconds(3.05); // the pages have begun to turn
    ASSERT_THAT(heard, ElementsAre(1));
    Down({0, 0});
    Frame::StepSeconds(0.5);
    Up({0, 0});
    EXPECT_THAT(heard, ElementsAre(1, 0)) << "back to the page in view";
    EXPECT_THAT(tapped, ElementsAre(0)) << "neither page taken";
    // This lets the return to the first page finish, and is too short for another automatic turn.
    Frame::StepSeconds(0.5);
    Tap({0, 0});
    EXPECT_THAT(tapped, ElementsAre(0, 0));
}

TEST_F(ListViews, ScrollListReusesItsPoolLineByLine) {
    const Ref<ScrollList> list = view->AddComponent<ScrollList>();
    list->Child = row;
    list->itemSize = {200, 180};
    list->rowSpace = 20;
    list->MaxPerLine = 3;
    list->onItemRender = Unowned([this](int index, Ref<Node>) { heard.push_back(index); });
    list->SetChildCount(100);
    list->ReBuild(true);
    // Lines stand 200 apart, and the last of the 34 has no gap after it.
    EXPECT_EQ(content->Size().y, 34 * 200 - 20);
    // Five lines fill the view and a sixth is kept in reserve, so 6 * 3 items are rendered.
    EXPECT_EQ(heard.size(), 18u);

    heard.clear();
    ScrollTo({0, 210});
    EXPECT_THAT(heard, ElementsAre(18, 19, 20));
    EXPECT_EQ(content->ChildCount(), 18);
}
