// The console's cup entries: cups added as a won level adds them, to each cup that is running and joined.
#include "engine/core/Strings.h"
#include "game/debug/DebugInterface.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

void AddMyCup(int cup) {
    const ActivityData& data = PlayerData::GetActivityData();
    if (!data.IsActivityClosed(ActivityType::LevelCup) && data.LevelCupStart > 0) LevelCupHelper::AddMyCup(cup);
    if (!data.IsActivityClosed(ActivityType::LevelCup2) && data.LevelHamburgerCupStart > 0)
        LevelHamburgerCupHelper::AddMyCup(cup);
}

}

void DebugInterface::Cup_Add10MyCup() { AddMyCup(10); }
void DebugInterface::Cup_Add100MyCup() { AddMyCup(100); }
void DebugInterface::Cup_AddMyCup(const std::string& text) {
    if (const std::optional<int> cup = Strings::ParseInt(Strings::Trim(text))) AddMyCup(*cup);
}
