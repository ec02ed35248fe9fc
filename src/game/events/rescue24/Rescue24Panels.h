// The console panels of the 24-hour rescue's main and finish windows: items added, the run reset, the continue
// window opened, and the finish window's tip shown again.
#pragma once

#include "game/debug/panels/Base_GM.h"

#include <string>

class Rescue24Alert_GM final : public Base_GM {
public:
    int _editLv = 0;

    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    // Only while the run runs (State 1 or 2).
    static void Rescue24_AddCollectCount(int count);
    template <int N>
    void OnClick_AddCount() {
        Rescue24_AddCollectCount(N);
    }
    void OnClick_AddCountN() { Rescue24_AddCollectCount(_editLv); }
    void OnClick_Reset();
    void OnClick_OpenContinueUI();
    COMPONENT(Rescue24Alert_GM, Base_GM);
};

class Rescue24FinishRewardAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_Reset();
    COMPONENT(Rescue24FinishRewardAlert_GM, Base_GM);
};
