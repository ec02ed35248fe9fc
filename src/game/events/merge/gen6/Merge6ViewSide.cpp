// The order board's side windows: the paid refresh of a stuck order.
#include "game/events/merge/gen6/Merge6RefreshOrderAlert.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/home/bars/ResourceBars.h"
#include "game/launch/GameMgr.h"

void Merge6View::OpenRefreshOrderWindow(int slot) {
    Merge6RefreshOrderAlert::Open(Ref<Merge6View>(this), slot, MergeOrder::kDeadlockOrderRefreshGoldCost);
}

bool Merge6View::PayForOrderRefresh(int slot, MergeOrder::RefreshPayMode payMode) {
    if (!board || IsDestroyed()) return false;
    const bool refreshed =
        board->TryApplyDeadlockOrderRefreshPaymentAndExecute(slot, payMode, GameMgr::isMerge6Guide, random);
    coinBar->Refresh_Real();
    if (refreshed) RefreshOrders();
    return refreshed;
}
