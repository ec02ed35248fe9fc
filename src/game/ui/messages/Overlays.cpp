/*
 * Covers the game with a pause alert, a network wait and a loading figure. The first two act only
 * as they are switched on or off: one raises its own canvas, the other holds one count of UIMgr's
 * lockAlertCount while enabled. Loading shows and hides through the same Move, and isHiding tells
 * the end of the fade whether to switch the node off.
 */
#include "game/ui/messages/Overlays.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(GamePauseAlert);
FIELDS(NetWaitingView);
FIELDS(Loading, REQUIRED(loadingTxt), REQUIRED(fishRoot), REQUIRED(paopao), REQUIRED(canvasGroup),
       REQUIRED(skeletonGraphic));

namespace {

constexpr int kPauseSortingOrder = 25000;
constexpr float kOverlayMoveTime = 0.2f;
constexpr float kOverlayFadeTime = 0.3f;
constexpr Vec2 kOverlayTextAway{14.5f, -100};
constexpr float kOverlayTextY = -77;
constexpr Vec2 kOverlayFigureAway{-20, 90.7f};
constexpr float kOverlayBubbleAway = 1.2f;

}

void GamePauseAlert::OnEnable() {
    node->SetLayer(node->Parent()->Layer());
    const Ref<Canvas> canvas = node->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kPauseSortingOrder);
}

void NetWaitingView::OnEnable() { ++UIMgr::Instance()->lockAlertCount; }

void NetWaitingView::OnDisable() {
    // The UIMgr may already be gone when this runs, and then there is no count to give back.
    if (UIMgr::Instance()) --UIMgr::Instance()->lockAlertCount;
}

void Loading::OnStart() {
    // Instance() is null until this has run, so the node has to begin active; it then switches
    // itself off.
    instance = this;
    node->SetActive(false);
}

void Loading::OnEnable() {
    isHiding = false;
    loadingTxt->SetTextId("1002012");
}

void Loading::ShowLoading() {
    node->SetActive(true);
    // A show that interrupts a hide finds the node still active, so OnEnable does not run and the
    // flag has to be cleared here.
    isHiding = false;
    if (fishRoot->ChildCount() > 0) Destroy(fishRoot->Child(0));
    loadingTxt->node->SetLocalPosition(kOverlayTextAway);
    paopao->SetLocalScale(kOverlayBubbleAway);
    fishRoot->SetLocalPosition(kOverlayFigureAway);
    canvasGroup->SetAlpha(0);
    skeletonGraphic->SetAlpha(0);
    Move(kOverlayTextY, 1, 0, 1);
}

void Loading::HideLoading() {
    // The figure crosses the screen: it enters from x -20, rests at 0 and leaves towards 20. A
    // second hide changes nothing.
    if (!std::exchange(isHiding, true)) Move(kOverlayTextAway.y, kOverlayBubbleAway, -kOverlayFigureAway.x, 0);
}

void Loading::Move(float textY, float bubbleScale, float figureX, float alpha) {
    Tween::LocalMoveY(loadingTxt->node, textY, kOverlayMoveTime);
    Tween::Scale(paopao, bubbleScale, kOverlayMoveTime);
    Tween::LocalMoveX(fishRoot, figureX, kOverlayMoveTime);
    Tween::Fade(skeletonGraphic, alpha, kOverlayMoveTime);
    // An older fade must not finish after a newer one has begun. The callback reads isHiding when
    // the fade ends, and at 0.3 seconds the fade outlasts the 0.2 second moves, so these are seen
    // to their end.
    Tween::KillAll(canvasGroup);
    Tween::Fade(canvasGroup, alpha, kOverlayFadeTime).OnComplete({this, [this] { node->SetActive(!isHiding); }});
}
