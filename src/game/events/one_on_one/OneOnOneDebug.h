// The console's side of the one-on-one race: the race window's panel, and the steps its entries and the debug menu
// share.
#pragma once

#include "game/debug/panels/Base_GM.h"

namespace OneOnOneDebug {

// Closes the race and clears its pop-up counts and streak, then checks it again, which may open a fresh race.
void Restart();
// The opponent's strength row, from 1; the streak starts again so that the next race keeps it.
void SetRobotCfg(int row);
void AddEnergy(int count);

}

class OneOnOneAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;
    void OnClick_AddItem100();
    void OnClick_AddItemN();
    void OnClick_Reset();
    int InitSelect_AI(Dropdown& list);
    void OnSelect_AI(int index);
    void OneOnOne_AddEnergy(int count);

    int _editCount = 0;
    COMPONENT(OneOnOneAlert_GM, Base_GM);
};
