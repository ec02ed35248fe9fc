// The GM panels of the merge boards: levels, boxes, a full board, a fresh start and the counters. The first two box
// boards share every handler; the farm's panel shares the level and box buttons and has its own board and reset.
#pragma once

#include "game/debug/panels/GMPanels.h"
#include "game/events/merge/MergeGenerations.h"

#include <string>
#include <string_view>

// What the buttons every merge board's panel has need of its board.
struct MergeGMBoard {
    ActivityType type;
    int ActivityData::* showLevel;
    int ActivityData::* itemNum;
    void (*addBoxes)(int);
    std::string_view boxesChanged; // tells an open board to redraw its box count
    int levelCap = 11;
};

class MergeBoardGM : public Base_GM {
public:
    void OnClick_AddLv1() { Merge_AddLevel(1); }
    void OnClick_AddLvN() { Merge_AddLevel(_editLv); }
    void OnClick_AddItem100() { Merge_AddBox(100); }
    void OnClick_AddItemN() { Merge_AddBox(_editItem); }
    void OnClick_ResetBoxNum();

    void Merge_AddLevel(int change);
    void Merge_AddBox(int num);

    int _editLv = 0;
    int _editItem = 0;

protected:
    virtual const MergeGMBoard& Panel() const = 0;

    COMPONENT(MergeBoardGM, Base_GM);
};

// The controls every merge board's panel shows, in the order they stand.
template <class P>
GMTable<P> MergeBoardTable(std::string title) {
    return GMTable<P>(std::move(title))
        .Button("AddLv1", &P::OnClick_AddLv1, "等级+1")
        .Button("AddLvN", &P::OnClick_AddLvN, "等级+N")
        .Button("AddItem100", &P::OnClick_AddItem100, "箱子+100")
        .Button("AddItemN", &P::OnClick_AddItemN, "箱子+N")
        .Button("Full", &P::OnClick_Full, "满棋盘")
        .Button("Reset", &P::OnClick_Reset, "重置")
        .Button("PopStart", &P::OnClick_PopStart, "开始弹窗")
        .Button("PopWillEnd", &P::OnClick_PopWillEnd, "倒计时弹窗")
        .Button("End", &P::OnClick_End, "结束")
        .Button("ResetBoxNum", &P::OnClick_ResetBoxNum, "箱子清零")
        .Number("Lv", &P::_editLv, "等级")
        .Number("Item", &P::_editItem, "箱子");
}

class BoxBoardGM : public MergeBoardGM {
public:
    void OnClick_Full();
    void OnClick_Reset();
    void OnClick_PopStart();
    void OnClick_PopWillEnd();
    void OnClick_End();

protected:
    virtual const MergeGen::Fields& Board() const = 0;

    COMPONENT(BoxBoardGM, MergeBoardGM);
};

class MergeView_GM final : public BoxBoardGM {
public:
    GM_TABLE();

protected:
    const MergeGen::Fields& Board() const override { return MergeGen::kGen1; }
    const MergeGMBoard& Panel() const override;
    COMPONENT(MergeView_GM, BoxBoardGM);
};

class MergeView2_GM final : public BoxBoardGM {
public:
    GM_TABLE();
    void OnClick_PopQuitTips();
    void OnClick_ResetGiftBuy();

protected:
    const MergeGen::Fields& Board() const override { return MergeGen::kGen2; }
    const MergeGMBoard& Panel() const override;
    COMPONENT(MergeView2_GM, BoxBoardGM);
};
