/*
 * Finds a level's goals by scanning a short list, with the stated count and the rise gained in
 * play kept apart until a lookup adds them.
 */
#include "game/level/data/LevelTarget.h"

#include <algorithm>

#include "game/level/data/LevelGoalU.h"

void LevelTargetConfig::setLevelCollectTypeCount(LevelCollectType type, int count) {
    for (LevelTarget& goal : levelTargetList)
        if (goal.collectType == type) goal.collectCount = count;
}

void LevelTargetConfig::addCollectTypeCount(LevelCollectType type, int addCount) {
    for (LevelTarget& goal : levelTargetList) {
        if (goal.collectType != type) continue;
        goal.collectAddCount += addCount;
        goal.chenged = true;
    }
}

int LevelTargetConfig::getLevelCollectTypeCount(LevelCollectType type) const {
    const auto goal = std::ranges::find(levelTargetList, type, &LevelTarget::collectType);
    // An answer of 0 can also mean a goal whose count is 0; containLevelCollectType tells the two
    // apart.
    return goal == levelTargetList.end() ? 0 : goal->RealCollectCount();
}

bool LevelTargetConfig::containLevelCollectType(LevelCollectType type) const {
    return std::ranges::count(levelTargetList, type, &LevelTarget::collectType) > 0;
}

void LevelTargetConfig::ResetAllCollectTypeCount() {
    for (LevelTarget& goal : levelTargetList) goal.collectAddCount = 0;
}

void LevelTargetConfig::dynamicRefresh_glassOrCarpet_collectCount(const LevelConfig& level) {
    // Where CountArea gives nothing for a goal, value_or keeps the count it had. The rise in
    // collectAddCount is not touched.
    for (LevelTarget& goal : levelTargetList)
        goal.collectCount = LevelGoalU::CountArea(level, goal.collectType).value_or(goal.collectCount);
}
