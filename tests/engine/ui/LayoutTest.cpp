/*
 * Builds small trees of boxes, lets the engine lay them out, and compares the resulting sizes and
 * places with exact sums. The tests change a box and then run a frame or a direct rebuild before
 * they look at it, because sizes and places settle there. AddWish supplies row items whose
 * minimum, wish and flexibility are known.
 */
#include "engine/text/Label.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/UiStage.h"

namespace {

struct Layouts : UiStage {
    static Ref<LayoutElement> AddWish(Ref<Node> parent, float min, float preferred, float flexible) {
        const Ref<LayoutElement> element = Node::Create("Item", parent)->AddComponent<LayoutElement>();
        element->SetMinWidth(min);
        element->SetPreferredWidth(preferred);
        element->SetFlexibleWidth(flexible);
        return element;
    }
};

TEST_F(Layouts, ARowSharesItsWidthByMinimumThenWishThenFlexibility) {
    const Ref<RowLayout> row = AddBox({0, 100})->AddComponent<RowLayout>();
    row->SetControlWidth(true);
    row->SetSpacing(10);
    row->SetPadding({5, 0, 5, 0});
    const Ref<Node> first = AddWish(row->node, 50, 150, 1)->node;
    const Ref<Node> second = AddWish(row->node, 100, 200, 3)->node;

    // Spacing and padding take 20 of each width. At 100, the 80 left is below the minimums' 150,
    // so both keep their minimum and overflow. At 270, the 250 left covers half of what is wished
    // beyond the minimums: 50 + 50 and 100 + 50. At 770, the 400 beyond the wishes splits 1 to 3:
    // 150 + 100 and 200 + 300.
    for (const Vec3 widths : {Vec3(100, 50, 100), Vec3(270, 100, 150), Vec3(770, 250, 500)}) {
        row->node->SetWidth(widths[0]);
        Frame::Step();
        EXPECT_FLOAT_EQ(first->Size().x, widths[1]);
        EXPECT_FLOAT_EQ(second->Size().x, widths[2]);
    }
    // From the row's middle, -385 + 5 + 250 + 10 is the left edge, and half of 500 more is the
    // centre.
    EXPECT_FLOAT_EQ(second->LocalPosition().x, 130);
}

TEST_F(Layouts, AColumnFollowsItsChildrenAndRestsWhenNothingChanges) {
    const Ref<Node> column = AddBox({100, 100})->AddComponent<ColumnLayout>()->node;
    column->AddComponent<SizeFitter>()->SetVertical(SizeFit::Preferred);
    const Ref<Node> top = AddBox({40, 20}, column);
    const Ref<Node> bottom = AddBox({40, 60}, column);
    AddBox({999, 999}, column)->AddComponent<LayoutElement>()->SetIgnored(true);
    const auto settledHeight = [&] {
        Frame::Step();
        return column->Size().y;
    };
    EXPECT_EQ(settledHeight(), 80);
    EXPECT_EQ(top->LocalPosition(), Vec3(0, 30, 0));

    bottom->SetAsFirstSibling();
    top->SetHeight(40);
    EXPECT_EQ(settledHeight(), 100);
    // The first sibling stands on top, so from the upper edge at 50 go down bottom's 60 and half
    // of top's 40.
    EXPECT_EQ(top->LocalPosition().y, -30);
    bottom->SetActive(false);
    EXPECT_EQ(settledHeight(), 40);
    DestroyNow(top);
    EXPECT_EQ(settledHeight(), 0);

    const int rebuilds = Layout::RebuildCount();
    Frame::StepFrames(3);
    EXPECT_EQ(Layout::RebuildCount(), rebuilds);
}

TEST_F(Layouts, AFittedColumnSwitchedOffKeepsItsSizeAndItsChildrenWhereTheyStand) {
    const Ref<ColumnLayout> layout = AddBox({100, 100})->AddComponent<ColumnLayout>();
    const Ref<Node> column = layout->node;
    column->AddComponent<SizeFitter>()->SetVertical(SizeFit::Preferred);
    const Ref<Node> top = AddBox({40, 20}, column);
    AddBox({40, 60}, column);
    Frame::Step();
    ASSERT_EQ(column->Size().y, 80);
    const Vec3 placed = top->LocalPosition();
    layout->SetEnabled(false);
    top->SetHeight(30); // what a tween of its children may touch
    // The fitter is still enabled here, yet without its layout it must not resize the column; 30 +
    // 60 counts only once the layout is back.
    Frame::Step();
    EXPECT_EQ(column->Size().y, 80);
    EXPECT_EQ(top->LocalPosition(), placed);
    layout->SetEnabled(true);
    Frame::Step();
    EXPECT_EQ(column->Size().y, 90) << "switched on again, it follows its children";
}

TEST_F(Layouts, WrappedTextInAFittedRowReachesTheOuterColumnInOneRebuild) {
    const Ref<Node> chat = AddBox({300, 0})->AddComponent<ColumnLayout>()->node;
    chat->AddComponent<SizeFitter>()->SetVertical(SizeFit::Preferred);
    const Ref<ColumnLayout> bubble = AddBox({300, 0}, chat)->AddComponent<ColumnLayout>();
    bubble->SetControlWidth(true);
    bubble->SetControlHeight(true);
    bubble->node->AddComponent<SizeFitter>()->SetVertical(SizeFit::Preferred);
    const Ref<Label> label = AddBox({0, 0}, bubble->node)->AddComponent<Label>();
    label->SetWrap(true);
    label->SetText("Hello");
    Layout::Rebuild(*chat);
    const float oneLine = chat->Size().y;
    EXPECT_GT(oneLine, 0);

    label->SetText("Hello there, will you help me water the roses today?");
    // The label's height depends on the width the bubble gives it, and the chat's height on the
    // bubble's, so one step must settle widths first and then heights from the inside out.
    Frame::Step();
    EXPECT_EQ(label->node->Size().x, 300);
    EXPECT_GT(chat->Size().y, 2 * oneLine);

    label->node->AddComponent<LayoutElement>()->SetPreferredHeight(7);
    Layout::Rebuild(*chat);
    EXPECT_EQ(chat->Size().y, 7);
}

TEST_F(Layouts, AGridReflowsOrKeepsItsCount) {
    const Ref<GridLayout> grid = AddBox({320, 400})->AddComponent<GridLayout>();
    grid->SetAlignment(ChildAlignment::TopLeft);
    grid->SetSpacing({10, 20});
    for (int i = 0; i < 5; ++i) AddBox({1, 1}, grid->node);
    const Ref<Node> last = grid->node->Child(4);
    Frame::Step();
    // Three cells of 100 with two gaps of 10 fill the 320, so the fifth is second in row two: 100
    // + 10 + 50 across, 100 + 20 + 50 down.
    EXPECT_EQ(last->AnchoredPosition(), Vec2(160, -170));
    EXPECT_EQ(last->Size(), Vec2(100));

    grid->SetColumns(2);
    Frame::Step();
    EXPECT_EQ(last->AnchoredPosition(), Vec2(50, -290));
    grid->SetRows(1);
    // One row of five needs 5 * 100 + 4 * 10, and the answer comes without a frame in between.
    EXPECT_EQ(Layout::PreferredWidth(*grid->node), 540);
}

}
