// The order board's GM panel: energy, smiles toward the stages, a full board, a stuck board with its orders, a
// fresh start, the stage and the served-order count set by hand, the pass and gift counters, its windows, and the
// food a generator's tap is forced to make.
#pragma once

#include "game/debug/panels/GMPanels.h"

#include <string>

class Merge6View;

class Merge6View_GM final : public Base_GM {
public:
    GM_TABLE();
    void OnClick_AddItem100() { AddEnergy(100); }
    void OnClick_AddItemN() { AddEnergy(_editItem); }
    void OnClick_AddProgress();
    void OnClick_Full();
    void OnClick_TriggerDeadlock();
    void OnClick_ResetPassData();
    void OnClick_Reset();
    void OnClick_PopStart();
    void OnClick_PopWillEnd();
    void OnClick_PopQuitTips();
    void OnClick_ResetPassGuide();
    void OnClick_ResetGiftBuy();
    void OnClick_ResetBoxNum();
    std::string InitInput_Progress() { return "0"; }
    void OnInputValue_Progress(const std::string& text) { _editProgress = IntParse(text); }
    std::string InitInput_Item() { return "0"; }
    void OnInputValue_Item(const std::string& text) { _editItem = IntParse(text); }
    std::string InitInput_ItemLevel() { return "0"; }
    void OnInputValue_ItemLevel(const std::string& text) { ItemLevel = IntParse(text); }
    std::string InitInput_StageLevel();
    void OnInputValue_StageLevel(const std::string& text);
    std::string InitInput_CompleteOrderCount();
    void OnInputValue_CompleteOrderCount(const std::string& text);

    // The food every generator tap makes, while above 0; kept until a reset or the end of the process.
    static inline int ItemLevel = 0;
    // What a tap is forced to make: the forced food in a development build, else nothing forced (0).
    static int GeneratorItem();

private:
    void AddEnergy(int count);
    int _editProgress = 0;
    int _editItem = 0;
    COMPONENT(Merge6View_GM, Base_GM);
};
