/*
 * Shows the chosen booster's icon, name and description over a level, and keeps its button raised
 * until the window closes. OnEnable and OnDisable swap the sorting orders of the level's two
 * canvases, while SetData fills the card, starts the fade and schedules the lift. CloseBaseAlert
 * undoes the button's part, and the tween and the delay are kept as members so that it can stop
 * them.
 */
#include "game/level/flow/ItemUseAlert.h"

#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/config/ShopTables.h"
#include "game/core/ScreenU.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ItemUseAlert, REQUIRED(toolIcon), REQUIRED(toolName), REQUIRED(toolDesc), REQUIRED(toolsPanel),
       REQUIRED(toolsPanel2), OPTIONAL(selectEffect), REQUIRED(TopArea));

namespace {

// While the overlay is up the level's own canvases go behind the board, which stays bright; its alert canvas,
// which holds the overlay, goes just above the level's screen.
constexpr int kScreenBehind = -10200, kAlertsBehind = -10100;
constexpr int kScreenOrder = 20000, kAlertsOrder = 22000;
// Above both of the orders that OnDisable puts back.
constexpr int kLiftedButtonOrder = 23100;
constexpr float kFadeIn = 0.25f;
constexpr float kLiftAfterLayout = 0.001f;
constexpr int kTallScreen = 2200;
constexpr float kTopAreaRise = 80;

// The manager or either canvas may be absent; whatever is missing is passed over.
void SetLevelCanvasOrders(int screen, int alerts) {
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (!windows) return;
    if (const Ref<Canvas> canvas = windows->GetCanvas(UIOrder::SceneLevelUI)) canvas->SetSortingOrder(screen);
    if (const Ref<Canvas> canvas = windows->GetCanvas(UIOrder::SceneLevelAlert)) canvas->SetSortingOrder(alerts);
}

} // namespace

void ItemUseAlert::PreLoad(ResQueue& queue, int itemId) {
    const ItemVo* item = ItemCFG::getVo(itemId);
    // An id without a table entry queues nothing.
    if (item) ResU::LoadItemSprite(item->Id, item->GetNum, false, queue.Counted());
}

void ItemUseAlert::OnEnable() {
    SetLevelCanvasOrders(kScreenBehind, kAlertsBehind);
    // A short screen has less room above the board: the card moves up, by 80 at most.
    const int height = ScreenU::ds_heightAfterDebug();
    if (height < kTallScreen) {
        // The rise grows with the missing height and is full from 160 below the limit: a height of
        // 2120 gives 80 / 160 = 0.5, so 40, and 2040 or less gives 80.
        const float rise = std::min(1.0f, float(kTallScreen - height) / 160) * kTopAreaRise;
        TopArea->SetLocalPosition(TopArea->LocalPosition() + Vec3(0, rise, 0));
    }
    toolsPanel->SetBlocksRaycasts(true);
}

void ItemUseAlert::OnDisable() { SetLevelCanvasOrders(kScreenOrder, kAlertsOrder); }

void ItemUseAlert::SetData(Ref<LevelBoosterButton> button) {
    boosterButton = button;
    const ItemVo* item = button ? ItemCFG::getVo(button->itemId) : nullptr;
    // Without a button or a table entry the card keeps its contents, and neither the fade nor the
    // lift starts.
    if (!item) return;
    AddNeedUnloadPath(ResU::SetItemSprite(toolIcon, item->Id, item->GetNum, false, false));
    FadeInInGameBoosterOverlay();
    liftDelay = Delay(node, kLiftAfterLayout, {this, [this] { LiftButton(true); }});
    for (const Ref<Node>& count : {button->NumObj(), button->ItemValueBg()}) {
        if (count) count->SetActive(false);
    }
    if (selectEffect) selectEffect->SetPosition(button->node->Position());
    toolName->SetTextId(item->Name);
    toolDesc->SetTextId(item->Description);
}

// The pressed button stands above the dimming, and cannot be pressed again while the overlay is up.
void ItemUseAlert::LiftButton(bool lifted) {
    if (!boosterButton) return;
    const Ref<Canvas> canvas = boosterButton->node->GetOrAddComponent<Canvas>();
    // Lowering turns the override off, so the button sorts with its parent canvas again.
    canvas->SetOverrideSorting(lifted);
    canvas->SetSortingOrder(lifted ? kLiftedButtonOrder : 0);
    boosterButton->node->GetOrAddComponent<CanvasGroup>()->SetInteractable(!lifted);
}

void ItemUseAlert::FadeInInGameBoosterOverlay() {
    // Cleared at once, so that the panels don't show at their old alpha before the first tween
    // step.
    for (const Ref<CanvasGroup>& panel : {toolsPanel, toolsPanel2}) panel->SetAlpha(0);
    tweenId = Tween::Float(0, 1, kFadeIn,
                           {this,
                            [this](float alpha) {
                                // Asked at every step: the panels stay invisible during a
                                // tutorial, though the tween runs on.
                                const float shown = GuideMgr::IsInGuide() ? 0 : alpha;
                                for (const Ref<CanvasGroup>& panel : {toolsPanel, toolsPanel2}) panel->SetAlpha(shown);
                            }})
                  .SetTarget(node);
}

void ItemUseAlert::FadeOutInGameBoosterOverlay() {
    tweenId.Kill();
    // A lift still pending must go before the button is lowered, or it would raise the button
    // again after the close.
    liftDelay.Cancel();
    LiftButton(false);
}

void ItemUseAlert::OnEscape() {
    if (GuideMgr::IsInGuide()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // With no booster in use, the key is left to the base window. Otherwise only the selection and
    // the flag are cleared here, and the window is not closed directly.
    if (!level || !level->IsUsingBooster) return BaseAlert::OnEscape();
    MapBoosterU::ClearExchangeSelection();
    level->SetIsUsingBooster(false);
}

void ItemUseAlert::CloseBaseAlert() {
    if (boosterButton) boosterButton->UpdateData();
    FadeOutInGameBoosterOverlay();
    BaseAlert::CloseBaseAlert();
}
