// The door board's GM panel: levels, boxes, the preset boards (with a door, and every main item), a fresh start,
// the start, count-down and quit windows, the counters, and the switches that force what a box drops.
#pragma once

#include "game/debug/panels/GMPanels.h"

class Merge4View_GM final : public Base_GM {
public:
    GM_TABLE();
    // Read by the board's box in development builds: the item a box drops (0: as drawn), and whether it comes out
    // under one layer of cover.
    static inline int ItemLevel = 0;
    static inline bool ItemCovered = false;

    void OnClick_AddLv1() { Merge_AddLevel(1); }
    void OnClick_AddLvN() { Merge_AddLevel(_editLv); }
    void OnClick_AddItem100() { Merge_AddBox(100); }
    void OnClick_AddItemN() { Merge_AddBox(_editItem); }
    void OnClick_Full();
    void OnClick_FullWithDoor();
    void OnClick_ResetBigRewardAndShowAllItems();
    void OnClick_Reset();
    void OnClick_PopStart();
    void OnClick_PopWillEnd();
    void OnClick_PopQuitTips();
    void OnClick_ResetGiftBuy();
    void OnClick_ResetBoxNum();
    std::string InitInput_Lv() { return "0"; }
    void OnInputValue_Lv(const std::string& text) { _editLv = IntParse(text); }
    std::string InitInput_Item() { return "0"; }
    void OnInputValue_Item(const std::string& text) { _editItem = IntParse(text); }
    std::string InitInput_ItemLevel() { return "0"; }
    void OnInputValue_ItemLevel(const std::string& text) { ItemLevel = IntParse(text); }
    bool InitToogle_ItemCovered() { return ItemCovered; }
    void OnToggleValue_ItemCovered(bool on) { ItemCovered = on; }

    void Merge_AddLevel(int change);
    void Merge_AddBox(int num);

private:
    int _editLv = 0;
    int _editItem = 0;

    COMPONENT(Merge4View_GM, Base_GM);
};
