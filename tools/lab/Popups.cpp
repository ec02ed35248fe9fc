#include "lab/Popups.h"

#include "engine/core/Fault.h"
#include "game/core/GameMgr.h"
#include "game/home/MainScene.h"
#include "lab/Driver.h"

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
