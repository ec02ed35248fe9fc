/*
 * Screens of the game's start: home for a saved player, the launch bar and the loading covers,
 * which are raised over home once it is open.
 */
#include "lab/Gallery.h"

#include "game/launch/LaunchSceneUI.h"
#include "game/launch/Loading_New.h"
#include "game/ui/windows/SceneMgr.h"

#include "engine/scene/Scenes.h"

namespace {

void LaunchToHome(Driver& driver, int level) {
    driver.SaveReturningPlayer(level);
    driver.Launch();
    driver.Wait(1);
}

// Listed when the program starts; the constant's value is never read. The level comes as text, and
// std::stoi throws on text that does not begin with a number.
[[maybe_unused]] const bool homeFamilyIsListed = Gallery::AddFamily(
    "home", [](Driver& driver, const std::string& level) { LaunchToHome(driver, std::stoi(level)); });

}

SCREEN(home) { LaunchToHome(driver, Driver::kSampleLevel); }

SCREEN(LaunchScreen) {
    Application::Launch();
    driver.WaitUntil("the bar to fill", [] {
        const Ref<LaunchSceneUI> screen = Scenes::FindFirst<LaunchSceneUI>();
        return screen && screen->CurrentProgress() >= 70;
    });
}

SCREEN(Loading) {
    Gallery::Open(driver, "home");
    Loading_New::ShowLoading(SceneName::kLevel, true);
    driver.Wait(1.2f);
}

SCREEN(RescueLoading) {
    Gallery::Open(driver, "home");
    Loading_New::ShowEntryRescueLevelLoading(SceneName::kRescue, {});
    driver.Wait(1.2f);
}
