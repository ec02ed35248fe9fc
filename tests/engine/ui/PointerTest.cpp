/*
 * Feeds presses, moves and releases to spies, buttons and scroll views and checks who hears what,
 * and in which order. The spies append a word for each event, and Take hands the words over and
 * clears them, so each expectation covers only what came since the last Take. Scrolling is the
 * same fixture under a second name, for the tests of how a list moves and settles.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiStage.h"

#include "engine/render/Groups.h"

namespace {

struct PressSpy : Component, PressHandler {
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent& event) override { heard += event.dragging ? "dragged-click " : "click "; }
    std::string Take() { return std::exchange(heard, {}); }
    std::string heard;
};

struct DragSpy : PressSpy, DragHandler {
    void OnBeginDrag(const PointerEvent&) override { heard += "begin "; }
    void OnEndDrag(const PointerEvent& event) override {
        heard += "end ";
        droppedOn = event.hit;
    }
    Ref<Node> droppedOn;
};

struct PointerRouting : UiStage {
    // A view of 400 by 400 over content three times as long, showing its top left.
    Ref<ScrollView> AddList(bool horizontal, Ref<Node> parent = {}) const {
        const Ref<ScrollView> list = Add<ScrollView>({400, 400}, parent);
        list->SetHorizontal(horizontal);
        list->SetVertical(!horizontal);
        list->SetContent(AddBox(horizontal ? Vec2(1200, 400) : Vec2(400, 1200), list->node));
        list->SetNormalizedPosition({0, 1});
        return list;
    }
};

using Scrolling = PointerRouting;

TEST_F(PointerRouting, APressRisesToItsHandlersAndClicksOnlyWhereItBegan) {
    const Ref<PressSpy> spy = Add<PressSpy>({200, 200});
    const Ref<PressSpy> twin = spy->node->AddComponent<PressSpy>();
    AddBox({50, 50}, spy->node)->AddComponent<HitArea>();

    Down({0, 0});
    // The press landed on the inner box and the release lands beside it, but both rise to the
    // spy's node, so it still counts as a click. At 300 the release is outside the node and brings
    // only the up.
    Up({90, 0});
    EXPECT_EQ(spy->Take(), "down up click ");
    EXPECT_EQ(twin->Take(), "down up click ");
    Down({0, 0});
    Up({300, 0});
    EXPECT_EQ(spy->Take(), "down up ");
    EXPECT_FALSE(Pointer::IsOverUi());

    AddBox({500, 500})->AddComponent<HitArea>();
    Tap({0, 0});
    EXPECT_EQ(spy->Take(), "");
    const std::vector<Ref<Node>> hits = Pointer::HitsAt(Input::PointerPosition());
    ASSERT_EQ(hits.size(), 3u);
    // The three hits are the cover, the inner box and the spy's node. Sending straight to the last
    // one reaches the spy although the cover kept the tap from it.
    EXPECT_TRUE(Pointer::Send(hits[2], &PressHandler::OnPointerClick, {}));
    EXPECT_EQ(spy->Take(), "click ");
}

TEST_F(PointerRouting, ADragOnTheSameNodeKeepsItsPressAndKnowsWhereItWasDropped) {
    const Ref<DragSpy> spy = Add<DragSpy>({200, 200});
    const Ref<PressSpy> cell = Add<PressSpy>({200, 200}, {}, {300, 0});
    Drag({0, 0}, {60, 0});
    Up({60, 0});
    // With no other handler taking the drag, the press lives on until the release, and the click,
    // marked as dragged, comes before the end of the drag.
    EXPECT_EQ(spy->Take(), "down begin up dragged-click end ");
    Drag({0, 0}, {300, 0});
    Up({300, 0});
    EXPECT_EQ(spy->Take(), "down begin up end ");
    EXPECT_EQ(spy->droppedOn, cell->node);
}

TEST_F(PointerRouting, AListTakesADragFromItsButtonButNotASlip) {
    const Ref<PressSpy> row = Add<PressSpy>({400, 1200}, AddList(false)->Content());
    Drag({0, 0}, {0, 8});
    Up({0, 8});
    EXPECT_EQ(row->Take(), "down up click ");
    Drag({0, 0}, {0, 100});
    // The up arrives while the finger is still down: once the list takes the drag, the row's press
    // ends without a click, and the later release tells it nothing.
    EXPECT_EQ(row->Take(), "down up ");
    Up({0, 100});
    EXPECT_EQ(row->Take(), "");
}

TEST_F(PointerRouting, AButtonObeysItsGroupAndMayDestroyItself) {
    const Ref<CanvasGroup> group = AddBox({0, 0})->AddComponent<CanvasGroup>();
    const Ref<Button> button = Add<Button>({200, 200}, group->node);
    button->OnClick({button, [button] { DestroyNow(button->node); }});
    group->SetInteractable(false);
    Tap({0, 0});
    // Destroying itself is the button's only reaction to a click, so a live reference proves that
    // the disabled group let none through.
    ASSERT_TRUE(button);
    EXPECT_FALSE(Pointer::Selected());

    group->SetInteractable(true);
    Down({0, 0});
    EXPECT_TRUE(button->IsSelected());
    // Released outside the button, this press selects without clicking; a click here would destroy
    // the button too early.
    Up({400, 0});
    Tap({400, 0});
    EXPECT_FALSE(Pointer::Selected());
    Tap({0, 0});
    EXPECT_FALSE(button);
}

TEST_F(Scrolling, FollowsTheFingerCoastsAndComesToRest) {
    const Ref<ScrollView> list = AddList(false);
    int reports = 0;
    list->OnValueChanged({list, [&] { ++reports; }});
    Drag({0, -100}, {30, 100}, 10);
    // The finger rises 200 units and the content outruns the view by 1200 - 400 = 800, so the
    // position drops from 1 by 0.25. The 30 sideways must not move a vertical list.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.75f, 0.001f);
    EXPECT_EQ(list->Content()->AnchoredPosition().x, 0);
    Up({30, 100});
    Frame::StepSeconds(4);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.03f, 0.03f);
    EXPECT_EQ(list->Velocity(), Vec2(0));

    reports = 0;
    Frame::StepFrames(5);
    EXPECT_EQ(reports, 0);
}

TEST_F(Scrolling, SpringsBackFromItsEndEvenWhileTheGameIsPaused) {
    const Ref<ScrollView> list = AddList(false);
    Time::SetScale(0);
    Drag({0, 150}, {0, -150});
    // Turns the part above 1 back into units: 300 of finger travel past the end stretch the list
    // by only about 117.
    const float stretch = (list->VerticalNormalizedPosition() - 1) * 800;
    EXPECT_NEAR(stretch, 117, 2);
    Up({0, -150});
    Frame::StepSeconds(1);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 0.001f);

    list->SetLimit(ScrollLimit::Clamped);
    Drag({0, 150}, {0, -150});
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 0.001f);
}

TEST_F(Scrolling, APagerLeavesAnUpwardDragToTheListAroundIt) {
    const Ref<ScrollView> list = AddList(false);
    // Halfway down, the middle of the content lies under the middle of the view, so the pager
    // placed there receives the press at {0, 0}. The list also has room to move both ways.
    list->SetVerticalNormalizedPosition(0.5f);
    const Ref<ScrollView> pager = AddList(true, list->Content());
    Drag({0, 0}, {-80, 10});
    EXPECT_TRUE(pager->IsDragging());
    Up({-80, 10});
    Drag({0, 0}, {-10, 80});
    EXPECT_TRUE(list->IsDragging() && !pager->IsDragging());
}

}
