// The window of a tier reached: the tiers passed since the last show and what they paid.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class LadderTierUpgradeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LadderTournament/LadderTierUpgradeAlert";

    void SetData(int lastTierId, int curTierId, int lastRewardId);

    COMPONENT(LadderTierUpgradeAlert, BaseAlert);
};
