// The console panels of the two cup windows: cups added as a won level adds them, to a cup that runs and was joined.
#pragma once

#include "game/debug/panels/Base_GM.h"

class LevelCupAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_AddLv100();
    void OnClick_AddLvN();
    void OnClick_Reset();
    void Cup_AddMyCup(int cup);

    int _editLv = 0;
    COMPONENT(LevelCupAlert_GM, Base_GM);
};

class LevelHamburgerCupAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_AddLv100();
    void OnClick_AddLvN();
    void OnClick_Reset();
    void Cup_AddMyCup(int cup);

    int _editLv = 0;
    COMPONENT(LevelHamburgerCupAlert_GM, Base_GM);
};
