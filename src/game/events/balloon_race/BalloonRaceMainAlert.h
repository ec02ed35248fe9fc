// The balloon race window: five balloons on their roads, one step a won level, the round's box at the top for the
// first to arrive. It first shows what it showed last, then plays what happened since: balloons that popped fall,
// balloons rise, the winner crosses the line.
#pragma once

#include "game/events/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class BalloonRaceMainAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/BalloonRace/BalloonRaceMainAlert";

    static void PreLoad(ResQueue* queue);

    ActivityType activityType() const override { return ActivityType::BalloonRace; }

    COMPONENT(BalloonRaceMainAlert, BaseAlert);
};
