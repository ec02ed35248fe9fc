#include "game/events/merge/gen1/MergeViewGM.h"

#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(BoxBoardGM);
FIELDS(MergeView_GM);
FIELDS(MergeView2_GM);
GM_PANEL(MergeView_GM, "MergeView_GM");
GM_PANEL(MergeView2_GM, "Merge2View_GM");

namespace {

constexpr int kLevelCap = 11;
constexpr std::string_view kFull1 = "1|1|2|3|4|5|6|7|8|9|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
constexpr std::string_view kFull2 = "1|1|2|3|4|5|6|7|8|9|10|11|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

ActivityData& Record() { return PlayerData::GetActivityData(); }

template <class P>
GMTable<P> BoxBoardTable(std::string title) {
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
        .Input("Lv", &P::InitInput_Lv, &P::OnInputValue_Lv, nullptr, "等级")
        .Input("Item", &P::InitInput_Item, &P::OnInputValue_Item, nullptr, "箱子");
}

}

const GMHandlers& MergeView_GM::Table() {
    static const GMHandlers table = BoxBoardTable<MergeView_GM>("Merge");
    return table;
}

const GMHandlers& MergeView2_GM::Table() {
    using P = MergeView2_GM;
    static const GMHandlers table = BoxBoardTable<P>("Merge2")
                                        .Button("PopQuitTips", &P::OnClick_PopQuitTips, "退出提示")
                                        .Button("ResetGiftBuy", &P::OnClick_ResetGiftBuy, "礼包购买清零");
    return table;
}

void BoxBoardGM::Merge_AddLevel(int change) {
    const MergeGen::Fields& g = Board();
    ActivityData& data = Record();
    if (data.IsActivityOpening(g.type))
        data.*g.showLevel = std::max(1, std::min(data.*g.showLevel + change, kLevelCap));
    data.SaveData();
}

void BoxBoardGM::Merge_AddBox(int num) {
    const MergeGen::Fields& g = Board();
    if (Record().IsActivityOpening(g.type)) {
        if (g.type == ActivityType::Merge2)
            ActivityMgr::AddMerge2ActivityItems(num);
        else
            ActivityMgr::AddMergeActivityItems(num);
    }
    Record().SaveData();
}

void BoxBoardGM::OnClick_Full() {
    const MergeGen::Fields& g = Board();
    ActivityData& data = Record();
    if (data.IsActivityOpening(g.type)) data.*g.showScore = g.type == ActivityType::Merge2 ? kFull2 : kFull1;
    data.SaveData();
}

// The generation as if it had never run: its event and offers closed, its board, boxes and advert count cleared.
void BoxBoardGM::OnClick_Reset() {
    const MergeGen::Fields& g = Board();
    ActivityData& data = Record();
    for (const ActivityType type : {g.type, g.endless, g.gift, g.vertical}) data.SetActivityState(type, 0);
    data.SetActivityGuideState(g.type, 0);
    MergeGen::ResetBoard(data, g, 0);
    data.*g.multiple = -1;
    data.*g.giftClaimCount = 0;
    data.*g.giftCount = 0;
    if (g.type == ActivityType::Merge2)
        PlayerData::SetMerge2AdDailyTimes(0);
    else
        PlayerData::SetMergeAdDailyTimes(0);
    data.SaveData();
}

void BoxBoardGM::OnClick_PopStart() { DebugEx::LogError("未实现 OnClick_PopStart"); }
void BoxBoardGM::OnClick_PopWillEnd() { DebugEx::LogError("未实现 OnClick_PopWillEnd"); }
void BoxBoardGM::OnClick_End() { DebugEx::LogError("未实现 OnClick_End"); }

void BoxBoardGM::OnClick_ResetBoxNum() {
    const MergeGen::Fields& g = Board();
    Record().*g.itemNum = 0;
    Record().SaveData();
    ObserverMgr::notifyObserver(g.type == ActivityType::Merge2 ? "Merge2_RefreshBoxNum" : "Item_Change");
}

void MergeView2_GM::OnClick_PopQuitTips() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2QuitTips(), {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void MergeView2_GM::OnClick_ResetGiftBuy() {
    Record().Merge2GiftBuyTimes = 0;
    Record().SaveData();
}
