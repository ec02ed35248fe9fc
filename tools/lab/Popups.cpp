#include "lab/Popups.h"

#include "engine/core/Fault.h"
#include "game/core/GameMgr.h"
#include "game/home/MainScene.h"
#include "game/ui/windows/BaseAlert.h"
#include "lab/Driver.h"

#include <vector>

void WalkThePopups(Driver& driver, float patience, const std::function<bool(const std::string& top)>& onTop) {
    constexpr float kQuiet = 2, kQuietWithoutTheWalksEnd = 20, kLook = 0.5f;
    const auto walkEnded = [] { return GameMgr::PopAlertOver || !MainScene::Instance(); };
    float quiet = 0, spent = 0;
    while (quiet < (walkEnded() ? kQuiet : kQuietWithoutTheWalksEnd)) {
        if (spent > patience) Fail("pop-ups were still coming after {0} s\n{1}", patience, driver.Describe());
        driver.Wait(kLook);
        spent += kLook;
        const std::vector<std::string> popups = driver.PopupNames();
        if (popups.empty()) {
            quiet += kLook;
            continue;
        }
        quiet = 0;
        if (onTop(popups.back())) return;
    }
}

void PassBy(Driver& driver, const std::string& top, size_t tried) {
    std::vector<Ref<Node>> controls;
    if (const Ref<BaseAlert> open = driver.Window(top))
        for (const Ref<Node>& control : driver.ReachableControls())
            if (control->IsChildOf(open->node)) controls.push_back(control);
    if (tried % 2 == 0 || controls.empty())
        driver.PressBack();
    else
        driver.Tap(controls.at(tried / 2 % controls.size()));
}
