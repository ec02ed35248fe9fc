// Judges how well the player is doing, for the dynamic difficulty.
#pragma once

#include "game/core/Singleton.h"

class AbilityScoreMgr : public SingletonClass<AbilityScoreMgr> {
public:
    void Launch();
    void EnterLv(int levelId);
};
