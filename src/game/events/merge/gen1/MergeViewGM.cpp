/*
 * Carries out the debug buttons of the first two merge boards. Each concrete panel names its board
 * through a MergeGMBoard, whose member pointers and function pointer let one set of handlers work
 * on either board's fields in the shared activity record. A handler that changes the record does
 * so first and saves afterwards. The button tables are built on first use from the common
 * template, and the second panel chains two buttons of its own onto it.
 */
#include "game/events/merge/gen1/MergeViewGM.h"

#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(MergeBoardGM);
FIELDS(BoxBoardGM);
FIELDS(MergeView_GM);
FIELDS(MergeView2_GM);
GM_PANEL(MergeView_GM, "MergeView_GM");
GM_PANEL(MergeView2_GM, "Merge2View_GM");

namespace {

// levelCap is not given for either board, so its default of 11 bounds both.
const MergeGMBoard kPanel1{ActivityType::Merge, &ActivityData::MergeShowLevel, &ActivityData::MergeItemNum,
                           &ActivityMgr::AddMergeActivityItems, "Item_Change"};
const MergeGMBoard kPanel2{ActivityType::Merge2, &ActivityData::Merge2ShowLevel, &ActivityData::Merge2ItemNum,
                           &ActivityMgr::AddMerge2ActivityItems, "Merge2_RefreshBoxNum"};

ActivityData& Record() { return PlayerData::GetActivityData(); }

}

const GMHandlers& MergeView_GM::Table() {
    static const GMHandlers table = MergeBoardTable<MergeView_GM>("Merge");
    return table;
}

const GMHandlers& MergeView2_GM::Table() {
    using P = MergeView2_GM;
    static const GMHandlers table = MergeBoardTable<P>("Merge2")
                                        .Button("PopQuitTips", &P::OnClick_PopQuitTips, "退出提示")
                                        .Button("ResetGiftBuy", &P::OnClick_ResetGiftBuy, "礼包购买清零");
    return table;
}

const MergeGMBoard& MergeView_GM::Panel() const { return kPanel1; }
const MergeGMBoard& MergeView2_GM::Panel() const { return kPanel2; }

// Only a running event changes; the record is saved either way.
void MergeBoardGM::Merge_AddLevel(int change) {
    const MergeGMBoard& g = Panel();
    ActivityData& data = Record();
    // The clamp holds however large or negative the typed N is: a sum of 14 is stored as 11, one
    // of -3 as 1.
    if (data.IsActivityOpening(g.type))
        data.*g.showLevel = std::clamp(SumOfCounts(data.*g.showLevel, change), 1, g.levelCap);
    data.SaveData();
}

void MergeBoardGM::Merge_AddBox(int num) {
    const MergeGMBoard& g = Panel();
    if (Record().IsActivityOpening(g.type)) g.addBoxes(num);
    Record().SaveData();
}

// Works whether or not the event runs, unlike the two add handlers. The count is written straight
// into the record, so the observers are told by hand, after the zero is in place.
void MergeBoardGM::OnClick_ResetBoxNum() {
    const MergeGMBoard& g = Panel();
    Record().*g.itemNum = 0;
    Record().SaveData();
    ObserverMgr::notifyObserver(g.boxesChanged);
}

void BoxBoardGM::OnClick_Full() {
    MergeGen::FillWithEveryItem(Record(), Board());
    Record().SaveData();
}

// The run begun again pays again: the notes of what the board paid in it go too.
void BoxBoardGM::OnClick_Reset() {
    MergeGen::CloseAndClear(Record(), Board(), 0);
    PlayerData::ForgetRunsPaid(Board().type);
    Record().SaveData();
}

void BoxBoardGM::OnClick_PopStart() { DebugEx::LogError("未实现 OnClick_PopStart"); }
void BoxBoardGM::OnClick_PopWillEnd() { DebugEx::LogError("未实现 OnClick_PopWillEnd"); }
void BoxBoardGM::OnClick_End() { DebugEx::LogError("未实现 OnClick_End"); }

void MergeView2_GM::OnClick_PopQuitTips() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2QuitTips(), {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void MergeView2_GM::OnClick_ResetGiftBuy() {
    Record().Merge2GiftBuyTimes = 0;
    Record().SaveData();
}
