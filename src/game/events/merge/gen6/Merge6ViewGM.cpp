/*
 * Handlers of a debug panel that write straight into the player's order board and event records
 * and save them, so a change outlives the panel. The table ties each button or input to its
 * method. Some handlers then ask an open board to redraw from the saved data, or notify its
 * observers, while others leave the screen as it is. A few just open one of the event's windows.
 * The item level set here reaches the game through the generator tap, which asks for it each time.
 */
#include "game/events/merge/gen6/Merge6ViewGM.h"

#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen6/Merge6Board.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge6View_GM);
GM_PANEL(Merge6View_GM, "Merge6View_GM");

namespace {

constexpr ActivityType kOrderBoard = ActivityType::Merge6;
// The generators, the coins and the first five foods of each chain.
constexpr std::string_view kFullOrderBoard =
    "1|2|3|4|11|12|13|14|101|102|103|104|105|201|202|203|204|205|301|302|303|304|305|401|402|403|404|405";
// The start window's configured guide.
constexpr int kStartGuide = 1035;
// The pass guide's bit in the event's guide state.
constexpr int kPassGuideBit = 1 << int(MergeOrder::GuideType::MergePassGuide);

// Both accessors return references, so an assignment changes the live record at once. The two
// records are saved separately: a handler that touches both has to save both.
ActivityData& Events() { return PlayerData::GetActivityData(); }
Merge6Data& Orders() { return PlayerData::GetMerge6Data(); }
bool IsOpen() { return Events().IsActivityOpening(kOrderBoard); }

// An open board redraws what the panel changed.
template <class Action>
void TryRefreshOpenMerge6View(Action action) {
    // With no window manager or no open board the action is skipped, and the change to the record
    // still stands.
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (!ui) return;
    if (const Ref<Merge6View> view = ui->GetAlert<Merge6View>(AlertName::Alert_Merge6View())) action(*view);
}

}

const GMHandlers& Merge6View_GM::Table() {
    using P = Merge6View_GM;
    // Built once, on the first call, and shared by later calls. An input's first method supplies
    // its starting text and the second takes the text typed.
    static const GMHandlers table =
        GMTable<P>("Merge6")
            .Button("AddItem100", &P::OnClick_AddItem100, "体力+100")
            .Button("AddItemN", &P::OnClick_AddItemN, "体力+N")
            .Button("AddProgress", &P::OnClick_AddProgress, "笑脸+N")
            .Button("Full", &P::OnClick_Full, "满棋盘")
            .Button("TriggerDeadlock", &P::OnClick_TriggerDeadlock, "死局")
            .Button("ResetPassData", &P::OnClick_ResetPassData, "通行证清零")
            .Button("Reset", &P::OnClick_Reset, "重置")
            .Button("PopStart", &P::OnClick_PopStart, "开始弹窗")
            .Button("PopWillEnd", &P::OnClick_PopWillEnd, "倒计时弹窗")
            .Button("PopQuitTips", &P::OnClick_PopQuitTips, "退出提示")
            .Button("ResetPassGuide", &P::OnClick_ResetPassGuide, "通行证引导重置")
            .Button("ResetGiftBuy", &P::OnClick_ResetGiftBuy, "礼包购买清零")
            .Button("ResetBoxNum", &P::OnClick_ResetBoxNum, "体力清零")
            .Input("Progress", &P::InitInput_Progress, &P::OnInputValue_Progress, nullptr, "笑脸")
            .Input("Item", &P::InitInput_Item, &P::OnInputValue_Item, nullptr, "体力")
            .Input("ItemLevel", &P::InitInput_ItemLevel, &P::OnInputValue_ItemLevel, nullptr, "生成物品")
            .Input("StageLevel", &P::InitInput_StageLevel, &P::OnInputValue_StageLevel, nullptr, "阶段")
            .Input("CompleteOrderCount", &P::InitInput_CompleteOrderCount, &P::OnInputValue_CompleteOrderCount, nullptr,
                   "完成订单数");
    return table;
}

// Outside developer mode this is 0 whatever ItemLevel holds, so a level left over from testing
// can't affect a generator tap.
int Merge6View_GM::GeneratorItem() { return DebugMgr::IsDevMode() ? ItemLevel : 0; }

void Merge6View_GM::AddEnergy(int count) {
    // Nothing is added while the event is closed, though the save below still runs.
    if (IsOpen()) ActivityMgr::AddMerge6ActivityItems(count);
    Events().SaveData();
}

void Merge6View_GM::OnClick_AddProgress() {
    ActivityMgr::AddMerge6SmileProgress(_editProgress);
    // Saved before the refresh, which draws the stage progress from the record rather than from an
    // amount passed to it.
    Orders().SaveData();
    TryRefreshOpenMerge6View([](Merge6View& view) { view.RefreshStageProgressFromData(); });
}

void Merge6View_GM::OnClick_Full() {
    if (IsOpen()) Orders().Merge6ShowScore = std::string(kFullOrderBoard);
    Orders().SaveData();
}

// A full board of one top food and three orders for another: stuck the next time the board opens.
void Merge6View_GM::OnClick_TriggerDeadlock() {
    if (!IsOpen()) return;
    const int boardItem = ActivityMgr::GetMerge6ItemMaxId(Merge6ItemType::Food1);
    int orderItem = -1;
    // Takes the first of the three chains that yields an id of at least 1. If Food2 gives 0 and
    // Food3 gives 305, the order item is 305 and Food4 is not looked up.
    for (const Merge6ItemType food : {Merge6ItemType::Food2, Merge6ItemType::Food3, Merge6ItemType::Food4})
        if (orderItem < 1) orderItem = ActivityMgr::GetMerge6ItemMaxId(food);
    // The two ids must differ, or the board would already hold what the orders ask for. Leaving
    // here keeps the record untouched, since nothing has been written yet.
    if (boardItem == orderItem || boardItem < 1 || orderItem < 1) {
        DebugEx::LogError("Merge6View_GM.OnClick_TriggerDeadlock: 无法从配置解析棋盘/订单物品 Id");
        return;
    }
    Merge6Data& orders = Orders();
    std::string cells;
    // One entry for each cell, with the separator before every entry but the first: an id of 105
    // gives "105_0|105_0|105_0" and so on. No cell is left free and none holds a generator, so the
    // ordered food can't be produced.
    for (int i = 0; i < MergeOrder::kGridCount; ++i) cells += (i ? "|" : "") + std::to_string(boardItem) + "_0";
    orders.Merge6ShowScore = cells;
    orders.Merge6OrderData.clear();
    for (int i = 0; i < 3; ++i) {
        ::Merge6OrderData order;
        order.CharacterId = i;
        order.ExtraOrderNeedIds = std::to_string(orderItem);
        order.RemainTime = -1;
        order.IsExtraGenerated = true;
        orders.Merge6OrderData.push_back(order);
    }
    // Both flags are cleared so that this dead lock doesn't inherit the state of an earlier one.
    orders.Merge6DeadlockRefreshMode = false;
    orders.Merge6DeadlockRefreshFreePending = false;
    orders.SaveData();
}

void Merge6View_GM::OnClick_ResetPassData() {
    // The record of rewards paid is cleared apart from the claim flags below; the two must go
    // together for the pass to start over.
    MergeU::ForgetPassRewardsPaid(kOrderBoard);
    Merge6Data& orders = Orders();
    orders.OrderCompleteTimes = 0;
    orders.FreePassRewardClaimFlag = 0;
    orders.PaidPassRewardClaimFlag = 0;
    orders.IsUnlockPass = false;
    orders.SaveData();
}

// The board as if it had never run: its event and offers closed, its guides, board, stages, orders and pass
// cleared, and paid again; what it met, its energy clock and the dead-lock flags stay.
void Merge6View_GM::OnClick_Reset() {
    PlayerData::ForgetRunsPaid(kOrderBoard);
    ActivityData& events = Events();
    // The two gift offers are closed along with the board's own event.
    for (const ActivityType type : {kOrderBoard, ActivityType::EndlessGift6, ActivityType::VerticalEndlessGift6})
        events.SetActivityState(type, 0);
    events.SetActivityGuideState(kOrderBoard, 0);
    Merge6Data& orders = Orders();
    orders.Merge6SaveID = std::string();
    orders.Merge6ShowScore = std::string();
    orders.Merge6ItemNum = 5;
    orders.Merge6MaxBubbleNum = 0;
    orders.Merge6Stage = 1;
    orders.Merge6StageProgress = 0;
    orders.OrderCompleteTimes = 0;
    orders.FreePassRewardClaimFlag = 0;
    orders.PaidPassRewardClaimFlag = 0;
    orders.IsUnlockPass = false;
    orders.Merge6OrderData = {};
    orders.Merge6CompletedOnceOrderData = {};
    // Board, stage, orders and pass live in one record, event states and guides in the other.
    // Without both saves a reload could bring back half of the old run.
    orders.SaveData();
    events.SaveData();
    // The chosen item belongs to neither record, so it is cleared by itself.
    ItemLevel = 0;
}

void Merge6View_GM::OnClick_PopStart() {
    // Marked complete first, so the window opens with its configured guide already done.
    PlayerData::CompleteConfigGuide(kStartGuide);
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6Start(), {.showBlackBgType = kOwnMask});
}

void Merge6View_GM::OnClick_PopWillEnd() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6CountDown(), {.showBlackBgType = kOwnMask});
}

void Merge6View_GM::OnClick_PopQuitTips() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6QuitTips(), {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void Merge6View_GM::OnClick_ResetPassGuide() {
    ActivityData& events = Events();
    const int state = events.GetActivityInfo(kOrderBoard).GuideState;
    // With the bit already clear there is nothing to change or save.
    if (!(state & kPassGuideBit)) return;
    // Clears this guide's bit and keeps the others: if the bit were 4, a state of 7 would become
    // 3.
    events.SetActivityGuideState(kOrderBoard, state & ~kPassGuideBit);
    events.SaveData();
}

void Merge6View_GM::OnClick_ResetGiftBuy() {
    Orders().MergeGiftBuyTimes = 0;
    Orders().SaveData();
}

void Merge6View_GM::OnClick_ResetBoxNum() {
    Orders().Merge6ItemNum = 0;
    Orders().SaveData();
    // Sent after the energy is zeroed and saved, so a listener that reads the record finds the new
    // value.
    ObserverMgr::notifyObserver("Merge6_RefreshEnergy");
}

std::string Merge6View_GM::InitInput_StageLevel() { return std::to_string(Orders().Merge6Stage); }

void Merge6View_GM::OnInputValue_StageLevel(const std::string& text) {
    Orders().Merge6Stage = IntParse(text);
    // Progress counts within a stage, so it restarts when the stage is changed.
    Orders().Merge6StageProgress = 0;
    Orders().SaveData();
    TryRefreshOpenMerge6View([](Merge6View& view) { view.RefreshStageProgressFromData(); });
}

std::string Merge6View_GM::InitInput_CompleteOrderCount() { return std::to_string(Orders().OrderCompleteTimes); }

void Merge6View_GM::OnInputValue_CompleteOrderCount(const std::string& text) {
    // Only the order count changes; the claim flags stay, so a lower count doesn't make claimed
    // pass rewards unclaimed.
    Orders().OrderCompleteTimes = IntParse(text);
    Orders().SaveData();
    TryRefreshOpenMerge6View([](Merge6View& view) { view.RefreshPassEntryFromData(); });
}
