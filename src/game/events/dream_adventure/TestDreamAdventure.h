// A keyboard test component for the dream climb that a developer places in a scene; nothing in the game makes it.
// Each key sets the climb's saved fields to a situation and opens one of its windows in the matching mode:
//
//     H join   J join animation (a fresh climb)   K rules   L reward   M join on its cool-down page
//     N, B, P, O, I, U the climb window in StaticProcess, TimeOutLose, WinStepAnim, LoseAnim, StaticWin, StaticLose
//     1 2 3 a won step onto that platform   T wipe the climb   9 wipe every event   G re-arm guides   8 a reward flight
#pragma once

#include "engine/scene/Component.h"

class TestDreamAdventure final : public Component {
public:
    // The streak steps of the keys: 1, 2 ... 6 then 1; up to 7 then 1; and 7 folded to 1.
    static int Step7(int n) { return (n + 1) % 7 + (n + 1) / 7; }
    static int Step8(int n) { return (n + 1) % 8 + (n + 1) / 8; }
    static int Fold7(int n) { return n % 7 + n / 7; }

protected:
    void OnUpdate() override;

    COMPONENT(TestDreamAdventure, Component);
};
