/*
 * Gives testers buttons that change the rescue's saved run directly. Each panel's Table ties
 * control names to its methods, and the add buttons all end in Rescue24_AddCollectCount. Both
 * resets close their window first and then leave the run itself to Rescue24Debug::ResetRun.
 */
#include "game/events/rescue24/Rescue24Panels.h"

#include "game/config/RewardConfig.h"
#include "game/core/PrefsU.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Debug.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Rescue24Alert_GM);
FIELDS(Rescue24FinishRewardAlert_GM);
GM_PANEL(Rescue24Alert_GM, "Rescue24Alert_GM");
GM_PANEL(Rescue24FinishRewardAlert_GM, "Rescue24FinishRewardAlert_GM");

const GMHandlers& Rescue24Alert_GM::Table() {
    using P = Rescue24Alert_GM;
    // Built on the first call and shared by every later one. The number typed into Count lands in
    // _editLv, which the +N button then adds.
    static const GMHandlers table = GMTable<P>("24小时救援")
                                        .Number("Count", &P::_editLv, "数量", GMTakes::WhenDone)
                                        .Button("AddCount100", &P::OnClick_AddCount<100>, "+100")
                                        .Button("AddCount10", &P::OnClick_AddCount<10>, "+10")
                                        .Button("AddCount1", &P::OnClick_AddCount<1>, "+1")
                                        .Button("AddCountN", &P::OnClick_AddCountN, "+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置")
                                        .Button("OpenContinueUI", &P::OnClick_OpenContinueUI, "续时界面");
    return table;
}

const GMHandlers& Rescue24FinishRewardAlert_GM::Table() {
    using P = Rescue24FinishRewardAlert_GM;
    static const GMHandlers table = GMTable<P>("24小时救援结算").Button("Reset", &P::OnClick_Reset, "重置");
    return table;
}

// Changes only the saved count. Rescue24CollectNum is left alone, so items added here are not
// counted as a level's gain by the win window.
void Rescue24Alert_GM::Rescue24_AddCollectCount(int count) {
    const int state = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24).State;
    if (state != 1 && state != 2) return;
    Rescue24Data& run = PlayerData::GetRescue24Data();
    run.SetRescue24ItemCount(SumOfCounts(run.Rescue24ItemCount, count));
}

void Rescue24Alert_GM::OnClick_Reset() {
    UIMgr::Instance()->CloseAlert(Rescue24Alert::kKey);
    Rescue24Debug::ResetRun();
}

void Rescue24Alert_GM::OnClick_OpenContinueUI() {
    // The same queue does the preloading and is then passed to ShowAlert with the window.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Rescue24ContinueAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(Rescue24ContinueAlert::kKey,
                                 {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void Rescue24FinishRewardAlert_GM::OnClick_Reset() {
    // ResetRun is not relied on for this saved flag; it is put back to 0 here so that the window's
    // tip appears again.
    PrefsU::SetInt(Rescue24FinishRewardAlert::kFirstShowKey, 0);
    UIMgr::Instance()->CloseAlert(Rescue24FinishRewardAlert::kKey);
    Rescue24Debug::ResetRun();
}
