// The console panels of the two race windows: a level result played without a level, and a wipe of the race.
#pragma once

#include "game/debug/panels/Base_GM.h"

class BalloonRaceMainAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_Success();
    void OnClick_Fail();
    void OnClick_Reset();
    void OnClick_SetFirst();
    COMPONENT(BalloonRaceMainAlert_GM, Base_GM);
};

class CumulativeWinsMainAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_Success();
    void OnClick_Fail();
    void OnClick_Reset();
    void OnClick_End();
    COMPONENT(CumulativeWinsMainAlert_GM, Base_GM);
};
