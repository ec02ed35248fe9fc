// Shows an idle player where the goals are: a marker pulses on every cell that holds something still needed.
#pragma once

#include "engine/core/OrderedMap.h"
#include "game/core/Singleton.h"

class EffectMgr final : public ComponentSingleton<EffectMgr> {
public:
    // False when there was nothing to mark.
    bool PlayAimTipEffect();
    void StopAllAimTipEffect();
    void PlayPlaneLockEffect(int tileIndex);

private:
    bool aimTiping = false;
    OrderedMap<int, Ref<Node>> lockEffectDic; // by cell

    COMPONENT(EffectMgr, Component);
};
