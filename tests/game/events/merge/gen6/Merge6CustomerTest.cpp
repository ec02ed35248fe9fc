// The customers behind the orders: one whose order the board holds enters cheering and is happy only once the cheer
// has ended; the others enter and idle; a served one leaves and hides only when its exit has ended.
#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "tests/game/events/merge/gen6/Merge6Fixture.h"

namespace {

// What a customer shows, frame by frame: the clip, when it began, and whether the figure is seen.
struct Shown {
    std::string clip;
    float at = 0;
    bool seen = false;
};

std::vector<Shown> Watch(Driver& driver, const Ref<Skeleton>& figure, float seconds) {
    std::vector<Shown> changes;
    for (float t = 0; t < seconds; t += Time::Delta()) {
        const Shown now{figure->CurrentName(), t, figure->node->ActiveInHierarchy()};
        if (changes.empty() || changes.back().clip != now.clip || changes.back().seen != now.seen)
            changes.push_back(now);
        driver.Step();
    }
    return changes;
}

std::vector<std::string> SeenClips(const std::vector<Shown>& changes) {
    std::vector<std::string> clips;
    for (const Shown& change : changes)
        if (change.seen && (clips.empty() || clips.back() != change.clip)) clips.push_back(change.clip);
    return clips;
}

}

TEST_F(OrderWindow, CustomersEnterCheerWhenReadyAndHideOnlyWhenTheyHaveLeft) {
    // The first order wants a 102, which the board holds; the second wants what it lacks.
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6View());
    driver.Step();
    const Ref<Merge6View> window = driver.Window("Merge6View").As<Merge6View>();
    ASSERT_TRUE(window);
    driver.Step();
    const Ref<Skeleton> ready = ShownOrder(window, 0)->_characterSkeleton;
    const Ref<Skeleton> waiting = ShownOrder(window, 1)->_characterSkeleton;
    const std::vector<Shown> cheer = Watch(driver, ready, 2.5f);
    EXPECT_EQ(SeenClips(cheer), (std::vector<std::string>{"complete", "happy"}));
    for (size_t i = 1; i < cheer.size(); ++i)
        if (cheer[i].clip == "happy")
            EXPECT_GE(cheer[i].at - cheer[i - 1].at, ready->Duration("complete") - 0.02f)
                << "happy waits for the end of the cheer";
    EXPECT_EQ(waiting->CurrentName(), "idle");

    driver.Tap("ServeBtn");
    const std::vector<Shown> leaving = Watch(driver, ready, 3);
    float left = -1, hidden = -1;
    for (const Shown& change : leaving) {
        if (change.clip == "disappear" && left < 0) left = change.at;
        if (left >= 0 && !change.seen && hidden < 0) hidden = change.at;
    }
    ASSERT_GE(left, 0) << "the served customer leaves";
    ASSERT_GE(hidden, 0);
    EXPECT_GE(hidden - left, ready->Duration("disappear") - 0.02f) << "hidden only at the end of its exit";
    EXPECT_TRUE(leaving.back().seen) << "the slot's next customer has come in";
}

// Each of the eight customers is a figure of its own, its art off its origin by its own amount: placed by the offset
// of its id, every one stands on the plate's edge, over the plate's middle, and shows its own picture.
TEST_F(OrderWindow, EachCustomerIsItsOwnFigureStandingOnThePlateByItsOffset) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const Ref<Merge6View> window = OpenBoard(driver);
    std::optional<float> feet;
    for (int id = 0; id < MergeOrder::kCharacterCount; ++id) {
        SCOPED_TRACE(Format("customer {0}", id));
        Orders().Merge6OrderData[0].CharacterId = id;
        window->RefreshOrders();
        driver.Wait(1); // the new customer's entrance
        const Ref<Merge6Order> order = ShownOrder(window, 0);
        ASSERT_TRUE(order);
        const Ref<Node> figure = order->_characterSkeleton->node;
        EXPECT_EQ(figure->LocalPosition().x, Merge6Order::_characterXPos[size_t(id)]);
        EXPECT_EQ(figure->LocalPosition().y, Merge6Order::_characterYPos[size_t(id)]);
        ASSERT_TRUE(figure->ActiveInHierarchy());
        const Ref<Node> body = figure->Find("body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->GetComponent<Image>()->GetSprite().Name(), Format("customer{0}", id + 1));
        // At rest, so that the clips' own bobbing does not count.
        order->_characterSkeleton->SetToSetupPose();
        const Rect drawn = driver.ScreenRectOf(body), plate = driver.ScreenRectOf(order->_plateRoot);
        EXPECT_NEAR(drawn.Center().x, plate.Center().x, 3) << "over the middle of the plate";
        if (!feet) feet = drawn.Min().y; // the screen counts up from the bottom
        EXPECT_NEAR(drawn.Min().y, *feet, 3) << "every figure's feet on the same line";
    }
}
