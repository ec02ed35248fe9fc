// The board's idle hint on a pair to merge: after three seconds without a touch the two items lean towards each
// other, with no hand, and settle back where they were.
#include "tests/game/events/merge/gen6/Merge6Fixture.h"

TEST_F(OrderWindow, AfterThreeIdleSecondsAPairToMergeLeansTogether) {
    // No order wants the 201s, so they are the pair to point at.
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {14, "201"}, {16, "201"}}));
    const Ref<Node> left = window->CellAt(14)->mergeIcon->node, right = window->CellAt(16)->mergeIcon->node;
    driver.Wait(3.3f);
    EXPECT_FALSE(window->hand->ActiveSelf());
    EXPECT_GT(left->LocalScale().x, 1.0f);
    EXPECT_GT(right->LocalScale().x, 1.0f);
    EXPECT_GT(left->Position().x, window->CellAt(14)->node->Position().x) << "towards its partner on the right";
    EXPECT_LT(right->Position().x, window->CellAt(16)->node->Position().x);
    driver.Wait(2);
    EXPECT_EQ(left->LocalPosition(), Vec3(0));
    EXPECT_EQ(left->LocalScale(), Vec3(1));
}
