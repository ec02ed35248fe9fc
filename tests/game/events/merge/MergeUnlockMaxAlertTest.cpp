// The window that tells of the main chain's top item: however it is dismissed, the board's callback runs once, after
// the window's close has begun; without one it only closes.
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"
#include "game/events/merge/gen5/Merge5UnlockMaxAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The window opened through the window system from a bare template of its own: the dig has none.
template <class Window>
Ref<Window> Opened(Driver& driver) {
    static int opened = 0;
    const std::string key = Format("TopItemWindow{0}", ++opened);
    const Ref<Node> prototype = Node::CreatePrototype(key);
    prototype->AddComponent<Window>();
    Assets::Provide("Assets/Res/" + key, Template::Of(prototype).Data());
    UIMgr::Instance()->ShowAlert(key);
    return driver.WaitForWindow(key).template As<Window>();
}

const std::vector<std::pair<std::string, std::function<void(MergeUnlockMaxAlert&)>>> kDismissals = {
    {"close", [](MergeUnlockMaxAlert& window) { window.OnClose(); }},
    {"confirm", [](MergeUnlockMaxAlert& window) { window.OnSureBtnClick(); }},
    {"back key", [](MergeUnlockMaxAlert& window) { window.OnEscape(); }},
};

template <class Window>
void RunsItsCallbackOnceHoweverDismissed() {
    Driver driver;
    driver.OpenStage();
    for (const auto& [way, dismiss] : kDismissals) {
        const Ref<Window> window = Opened<Window>(driver);
        int calls = 0;
        bool closedFirst = false;
        window->Init(Unowned([&] {
            ++calls;
            closedFirst = window->IsClosed();
        }));
        dismiss(*window);
        for (const auto& [again, other] : kDismissals) other(*window);
        EXPECT_EQ(calls, 1) << way;
        EXPECT_TRUE(closedFirst) << way;
    }
    const Ref<Window> bare = Opened<Window>(driver);
    bare->OnSureBtnClick();
    EXPECT_TRUE(bare->IsClosed());
    driver.Step(2);
    EXPECT_TRUE(UIMgr::Instance()->AlertList().empty());
}

}

TEST(TopItemWindow, TheDigsRunsItsCallbackOnceAfterItsCloseHoweverDismissed) {
    RunsItsCallbackOnceHoweverDismissed<Merge5UnlockMaxAlert>();
}

TEST(TopItemWindow, TheFarmsRunsItsCallbackOnceAfterItsCloseHoweverDismissed) {
    RunsItsCallbackOnceHoweverDismissed<Merge3UnlockMaxAlert>();
}
