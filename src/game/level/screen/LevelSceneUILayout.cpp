// Where the screen's bars stand, how they leave, and where that leaves the board.
#include "game/level/screen/LevelSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/events/collect/CollectItemPanel.h"
#include "game/level/screen/LevelBoosterButton.h"

namespace {

constexpr float kBannerHeight = 170;
constexpr float kTopHiddenY = 173;
constexpr float kBottomHiddenY = -125;
// The gear's group, whose pivot is its bottom edge, wholly below the screen.
constexpr float kSettingHiddenY = -200;
constexpr float kSettingHideSeconds = 0.2f;

}

namespace {

// A bar that has slid out of view is put away once it is there: nothing of it is left drawn beneath the advert banner
// or lying as controls past the screen's edge under the windows that end the level.
Callback<> PutAwayOnceGone(const Ref<Node>& bar) {
    return {bar, [bar] { bar->SetActive(false); }};
}

}

float LevelSceneUI::BottomMargin(bool withBanner) const {
    return ScreenU::GetFloatByDSHeight(0, 0, 8) + float(ScreenU::GetIosBottomLineHeight()) +
           (withBanner ? kBannerHeight : 0);
}

void LevelSceneUI::PlaceBottomBar(float bottom) {
    bottomHub->SetAnchoredPosition({0, bottom + bottom_Pos.y});
    bottomHubPos->SetAnchoredPosition({0, bottom + bottomHub_Pos.y});
}

void LevelSceneUI::SetUiPosition() {
    const float notch = float(ScreenU::GetNotchHeight());
    const float top = ScreenU::GetFloatByDSHeight(0, 0, 5);
    const Ref<ADMgr> ads = ADMgr::Instance();
    const float bottom = BottomMargin(ads && ads->isCanShowBanner());
    for (const Ref<Node>& bar : {topHub, topHubPos})
        bar->SetAnchoredPosition({0, bar->AnchoredPosition().y - notch - top});
    PlaceBottomBar(bottom);
    placedBottom = 0;
    RaiseWithBottomBar(bottom);
    bottomHub->SetAsLastSibling();
    setting->SetAsLastSibling();
    forbidClickBtnLayer->SetAsLastSibling();
}

// The gear and the skip hint stand on the bottom bar's margin, and follow it when it changes.
void LevelSceneUI::RaiseWithBottomBar(float bottom) {
    const Vec2 rise(0, bottom - placedBottom);
    placedBottom = bottom;
    setting->SetAnchoredPosition(setting->AnchoredPosition() + rise);
    if (tapToContinueAnimator) {
        const Ref<Node> tap = tapToContinueAnimator->node;
        tap->SetAnchoredPosition(tap->AnchoredPosition() + rise);
    }
}

// Adverts bought away: the bar takes the banner's room, and what stands on it goes down with it.
void LevelSceneUI::OnRemoveAds() {
    if (bottomLine) bottomLine->SetActive(false);
    const float bottom = BottomMargin(false);
    PlaceBottomBar(bottom);
    RaiseWithBottomBar(bottom);
}

void LevelSceneUI::HideUI() {
    if (topMove) topMove->MoveBack(PutAwayOnceGone(topMove->node));
    if (bottomMove) bottomMove->MoveBack(PutAwayOnceGone(bottomMove->node));
    HideSetting();
    HideCollectPanel();
}

void LevelSceneUI::FailHideUI() {
    Tween::AnchoredMoveY(topHub, kTopHiddenY - topHubPos->AnchoredPosition().y + topHub->AnchoredPosition().y, 0.2f)
        .OnComplete(PutAwayOnceGone(topHub));
    Tween::AnchoredMoveY(bottomHub,
                         kBottomHiddenY - bottomHubPos->AnchoredPosition().y + bottomHub->AnchoredPosition().y, 1.f / 6)
        .OnComplete(PutAwayOnceGone(bottomHub));
    HideSetting();
    HideCollectPanel();
}

// The gear stands at the end of the bottom bar and leaves with it, rather than wait alone under the end windows.
void LevelSceneUI::HideSetting() {
    Tween::AnchoredMoveY(setting, kSettingHiddenY, kSettingHideSeconds).OnComplete(PutAwayOnceGone(setting));
}

void LevelSceneUI::ShowBottomUI(bool isShow, float delay) {
    CancelTween(bottomDelay);
    if (delay > 0) {
        bottomDelay = DelayedCall(delay, isShow ? Callback<>{this, &LevelSceneUI::SetBottomUIShow}
                                                : Callback<>{this, &LevelSceneUI::SetBottomUIHide});
        return;
    }
    isShow ? SetBottomUIShow() : SetBottomUIHide();
}

void LevelSceneUI::SetBottomUIShow() {
    if (bottomMove) bottomMove->MoveFront();
}

void LevelSceneUI::SetBottomUIHide() {
    if (bottomMove) bottomMove->MoveBack();
}

void LevelSceneUI::HideCollectPanel() {
    if (collectItemPanel) collectItemPanel->Hide();
}

// ---- The collect panels of live events ----

void LevelSceneUI::ShowCollectItemAni(int elementIndex, int num) {
    if (collectItemPanel) collectItemPanel->ShowCollectItemAni(elementIndex, num);
}

void LevelSceneUI::ShowOneOnOneCollectAni_Step(int elementIndex, int num) {
    if (collectItemPanel) collectItemPanel->ShowOneOnOneCollectAni_Step(elementIndex, num);
}

void LevelSceneUI::ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num) {
    if (oneOnOnecollectItemPanel) oneOnOnecollectItemPanel->ShowOneOnOneCollectAni(element, num);
}

void LevelSceneUI::AddOneOnOneCollectAni(Ref<ElementSprite> element, int num) {
    if (oneOnOnecollectItemPanel) oneOnOnecollectItemPanel->AddOneOnOneCollectAni(element, num);
}

void LevelSceneUI::HideOneOnOneCollectAni(Ref<ElementSprite> element) {
    if (oneOnOnecollectItemPanel) oneOnOnecollectItemPanel->HideOneOnOneCollectAni(element);
}

void LevelSceneUI::ForbidClickBottomAndLeftButton() { forbidClickBtnLayer->SetActive(true); }

void LevelSceneUI::HideAllGameStartItemTip() {
    for (const Ref<LevelBoosterButton>& button : levelBoosterList) button->ShowLockTip(false);
}

// The board stands midway between the bars.
float LevelSceneUI::GetOffsetY() {
    if (hasMapOffset) return mapOffsetY;
    const Vec3 top = topHubPos->Find("TopUIPos")->Position();
    const Vec3 bottom = bottomHubPos->Find("BottomUIPos")->Position();
    const Vec3 middle = (top + bottom) * 0.5f;
    mapOffsetY = (node->InverseTransformPoint(middle) - node->InverseTransformPoint(Vec3(0))).y;
    hasMapOffset = true;
    return mapOffsetY;
}

Vec3 LevelSceneUI::GetCenterPoint() {
    if (hasMapOffset) return centerPoint;
    const float y = GetOffsetY();
    centerPoint = node->TransformPoint({0, y, 0});
    return centerPoint;
}

float LevelSceneUI::ConvertScreenToWorld(float pixle) { return node->TransformPoint({0, pixle, 0}).y; }
