// The goals of a level.
#pragma once

#include <vector>

#include "game/core/kinds/ElementTypes.h"

class LevelConfig;

struct LevelTarget {
    LevelTargetType targetType{};
    LevelCollectType collectType{}; // None marks an empty slot
    int collectCount = 0;
    int collectAddCount = 0; // grows in play when the board makes more of the thing
    bool chenged = false;    // set with each such rise, until a goal display has shown it

    int RealCollectCount() const { return collectCount + collectAddCount; }
};

struct LevelTargetConfig {
    static constexpr int kSlots = 4;

    std::vector<LevelTarget> levelTargetList; // a loaded level has at least kSlots, the spare ones empty

    // Changes reach every goal of the type; questions are answered by the first.
    void setLevelCollectTypeCount(LevelCollectType type, int count);
    void addCollectTypeCount(LevelCollectType type, int addCount);
    int getLevelCollectTypeCount(LevelCollectType type) const;
    bool containLevelCollectType(LevelCollectType type) const;
    void ResetAllCollectTypeCount();

    // Recounts the goals that cover an area (glass, carpet, cotton candy...) from the board of `level`.
    void dynamicRefresh_glassOrCarpet_collectCount(const LevelConfig& level);
};
