// The rewards for reaching certain levels.
#pragma once

namespace MilestoneU {

void TryGrantOnLevelClear(int levelId);

}
