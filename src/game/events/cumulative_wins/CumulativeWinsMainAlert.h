// The cumulative-wins window: five dogs running along their roads, one step a won level, a box for each of the first
// three to reach the finish. It shows what it showed last, then runs the dogs on to where they are now.
#pragma once

#include "game/events/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class CumulativeWinsMainAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/CumulativeWins/CumulativeWinsMainAlert";

    static void PreLoad(ResQueue* queue);

    ActivityType activityType() const override { return ActivityType::CumulativeWins; }

    COMPONENT(CumulativeWinsMainAlert, BaseAlert);
};
