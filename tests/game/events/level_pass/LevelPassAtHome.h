// The level pass in the running game: a player past the campaign's last level with every room decorated, seated in a
// group of the pass, and home again with the pass's content on the device.
#pragma once

#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/Driver.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace LevelPassAtHome {

// Launched, with the pass (and the `alongside` events) open in its stage 1: whether the server gave it a seat in a
// group.
inline bool Seated(Driver& driver, std::initializer_list<std::string_view> alongside = {}) {
    driver.SavePlayerPastTheStory(1201);
    driver.Launch();
    ActivitySwitchboard::Run("open LevelPass2");
    for (const std::string_view event : alongside) ActivitySwitchboard::Run("open " + std::string(event));
    ActivityMgr::SetLevelPassState(3);
    std::optional<bool> joined;
    ActivityMgr::LevelPassJoin(Unowned([&joined](bool ok) { joined = ok; }));
    driver.WaitUntil("the seat", [&] { return joined.has_value(); });
    return *joined;
}

// Home again, the pass's content on the device and the launch's first pop-ups let by, as a won level comes back.
inline void BackHome(Driver& driver) {
    if (!GameMgr::IsActivityDownloaded(ActivityType::LevelPass2))
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelPass2));
    GameMgr::LaunchIgnoreFirstPop = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
}

}
