// The farm's GM panel: the level and box buttons of every merge board, a full farm, a fresh start, the end of the
// event now, its windows, and the level of the wheat a harvest brings.
#pragma once

#include "game/events/merge/gen1/MergeViewGM.h"

class MergeView3_GM final : public MergeBoardGM {
public:
    GM_TABLE();
    void OnClick_Full();
    void OnClick_Reset();
    void OnClick_PopStart();
    void OnClick_PopWillEnd();
    void OnClick_End();
    void OnClick_PopQuitTips();
    void OnClick_ResetGiftBuy();
    std::string InitInput_ItemLevel() { return "0"; }
    void OnInputValue_ItemLevel(const std::string& text) { ItemLevel = IntParse(text); }

    // The item every wheat of a harvest is made as, while above 0; kept until a reset or the end of the process.
    static inline int ItemLevel = 0;
    // What a harvest is to make: the forced level in a development build, else nothing forced (0).
    static int HarvestItem();

protected:
    const MergeGMBoard& Panel() const override;
    COMPONENT(MergeView3_GM, MergeBoardGM);
};
