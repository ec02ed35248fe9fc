/*
 * Steps the game along in short looks until home falls quiet. Each look goes first to a standing
 * tutorial step, then to a check of the queue's order, and then to the top pop-up, which the
 * caller's callback handles. PassBy suits such a callback, which must keep the count of tries
 * itself.
 */
#include "lab/Popups.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/core/GameMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/ui/windows/BaseAlert.h"
#include "lab/Driver.h"
#include "lab/Guides.h"

#include <algorithm>
#include <vector>

void WalkThePopups(Driver& driver, float patience, const std::function<bool(const std::string& top)>& onTop,
                   const std::function<void(const std::string& step)>& onStep) {
    constexpr float kQuiet = 2, kQuietWithoutTheWalksEnd = 20, kLook = 0.5f;
    constexpr size_t kTriesAtAStep = 12;
    const auto walkEnded = [] { return GameMgr::PopAlertOver || !MainScene::Instance(); };
    float quiet = 0, spent = 0;
    std::string step; // the tutorial step last played, and how often
    size_t tries = 0;
    // The limit is worked out afresh at each look, so it drops from 40 empty looks in a row to 4
    // once the walk has ended.
    while (quiet < (walkEnded() ? kQuiet : kQuietWithoutTheWalksEnd)) {
        if (spent > patience) Fail("pop-ups were still coming after {0} s\n{1}", patience, driver.Describe());
        driver.Wait(kLook);
        // Counts only the waits made here, not time spent in a callback or in playing a step.
        spent += kLook;
        if (const std::string standing = Guides::Standing(driver); !standing.empty()) {
            quiet = 0;
            // A step that is not ready uses up patience but no try.
            if (!Guides::Ready(driver)) continue;
            if (standing != step) {
                step = standing;
                tries = 0;
                if (onStep) onStep(step);
            }
            if (tries == kTriesAtAStep)
                Fail("the tutorial step {0} still stands after the walk played what it waits for {1} times\n{2}", step,
                     tries, driver.Describe());
            if (Guides::PassStep(driver, tries)) ++tries;
            continue;
        }
        if (const std::string order = QueueOutOfOrder(); !order.empty())
            Fail("home's pop-ups are out of their display order: {0}\n{1}", order, driver.Describe());
        const std::vector<std::string> popups = driver.PopupNames();
        if (popups.empty()) {
            quiet += kLook;
            continue;
        }
        quiet = 0;
        if (onTop(popups.back())) return;
    }
}

std::string QueueOutOfOrder() {
    const Ref<MainScene> scene = MainScene::Instance();
    if (!scene) return {};
    const std::vector<PopupEntryPtr>& list = scene->DisplayList();
    std::string found;
    // Compares neighbours only, from the entry after the current one, an index below 0 being taken
    // as 0: orders 10, 30, 20 report the 20 after the 30, and equal orders pass.
    for (size_t i = size_t(std::max(0, scene->CurDisplayIndex())) + 1; i < list.size(); ++i)
        if (list[i]->displayOrder < list[i - 1]->displayOrder)
            found += Format("{0}{1} ({2}) after {3} ({4})", found.empty() ? "" : "; ", list[i]->Name(),
                            list[i]->displayOrder, list[i - 1]->Name(), list[i - 1]->displayOrder);
    return found;
}

void PassBy(Driver& driver, const std::string& top, size_t tried) {
    std::vector<Ref<Node>> controls;
    if (const Ref<BaseAlert> open = driver.Window(top))
        for (const Ref<Node>& control : driver.ReachableControls())
            if (control->IsChildOf(open->node)) controls.push_back(control);
    // With two controls, tries 1, 3 and 5 tap the first, the second and the first again, with Back
    // on the even tries between. If the window is not found or has no control in reach, Back is
    // pressed on odd tries too.
    if (tried % 2 == 0 || controls.empty())
        driver.PressBack();
    else
        driver.Tap(controls.at(tried / 2 % controls.size()));
}
