// The GM panels of the first two box boards: levels, boxes, a full board, a fresh start and the counters.
#pragma once

#include "game/debug/panels/GMPanels.h"
#include "game/events/merge/MergeGenerations.h"

class BoxBoardGM : public Base_GM {
public:
    void OnClick_AddLv1() { Merge_AddLevel(1); }
    void OnClick_AddLvN() { Merge_AddLevel(_editLv); }
    void OnClick_AddItem100() { Merge_AddBox(100); }
    void OnClick_AddItemN() { Merge_AddBox(_editItem); }
    void OnClick_Full();
    void OnClick_Reset();
    void OnClick_PopStart();
    void OnClick_PopWillEnd();
    void OnClick_End();
    void OnClick_ResetBoxNum();
    std::string InitInput_Lv() { return "0"; }
    void OnInputValue_Lv(const std::string& text) { _editLv = IntParse(text); }
    std::string InitInput_Item() { return "0"; }
    void OnInputValue_Item(const std::string& text) { _editItem = IntParse(text); }

    void Merge_AddLevel(int change);
    void Merge_AddBox(int num);

protected:
    virtual const MergeGen::Fields& Board() const = 0;
    int _editLv = 0;
    int _editItem = 0;

    COMPONENT(BoxBoardGM, Base_GM);
};

class MergeView_GM final : public BoxBoardGM {
public:
    GM_TABLE();

protected:
    const MergeGen::Fields& Board() const override { return MergeGen::kGen1; }
    COMPONENT(MergeView_GM, BoxBoardGM);
};

class MergeView2_GM final : public BoxBoardGM {
public:
    GM_TABLE();
    void OnClick_PopQuitTips();
    void OnClick_ResetGiftBuy();

protected:
    const MergeGen::Fields& Board() const override { return MergeGen::kGen2; }
    COMPONENT(MergeView2_GM, BoxBoardGM);
};
