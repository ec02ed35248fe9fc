// The flight of a collected thing to its goal's icon: a curve with a swell, a wobble and a shadow, each tuned by kind.
#pragma once

#include "game/level/board/ElementSprite.h"

// A component of a flying thing that brings its own shadow.
struct IOwnFlightShadow {
    virtual ~IOwnFlightShadow() = default;
    // A pooled node, which the flight hands back.
    virtual Ref<Node> TakeShadow() = 0;
    // The scale at which the shadow sets off.
    virtual float ShadowScale() const = 0;
};

struct GoalFlightPlan {
    Ref<Node> item;
    LevelCollectType type{};
    Vec3 goal{0};
    bool isLeft = false; // which way the curve bows
    bool needShadow = false;
    float stagger = 0;  // added to its time, so that those that set off together land one by one
    bool isOdd = false; // every other flight: loaves land on alternate sides
    float screenScale = 1;
};

// Ends when it has landed, with the item and all that flew with it back in their pools.
Routine FlyToGoal(GoalFlightPlan plan);
