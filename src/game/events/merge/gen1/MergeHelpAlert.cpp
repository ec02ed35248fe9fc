/*
 * Lays out, reveals and closes the explanation window of the merge boards. OnStart places the
 * panel stack through the virtual SetUIPosition, whose overrides differ in which layout function
 * they feed with the screen's height and the banner. ShowNormal stores the way back to the board,
 * puts up the mask and starts the reveal. OnClose then uses that way back, which is either a view
 * to refresh or a callback to run.
 */
#include "game/events/merge/gen1/MergeHelpAlert.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/ui/windows/PanelReveal.h"

#include <algorithm>

FIELDS(MergeHelpAlert, OPTIONAL(normalRoot), REQUIRED(laytouGroup), REQUIRED(closeBtn), REQUIRED(mask),
       OPTIONAL(blackBg), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(aniObjs), HANDLER(OnClose));
FIELDS(Merge2HelpAlert);
FIELDS(Merge3HelpAlert);
FIELDS(Merge4HelpAlert);
FIELDS(Merge5HelpAlert);
FIELDS(Merge6HelpAlert);

namespace {

constexpr float kDesign = 1920, kBest = 2400;

}

void MergeHelpAlert::PreLoad() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false); }

MergeHelpAlert::Layout MergeHelpAlert::LayoutFor(int designHeight, bool banner) {
    const float h = float(designHeight);
    Layout layout;
    // Up to 1920 the gap is a flat 40, then it jumps to just over 60 and grows evenly to 120 at
    // 2400. At 2160 that is 60 + 60 * 240 / 480 = 90, or 80 with a banner.
    layout.spacing = h >= kBest ? 120.f : h > kDesign ? 60.f + 60.f * (h - kDesign) / (kBest - kDesign) : 40.f;
    if (banner && h < kBest) {
        layout.bottomRise = 120;
        layout.spacing -= 10;
    }
    return layout;
}

MergeHelpAlert::Layout MergeHelpAlert::FarmLayoutFor(int designHeight, bool banner) {
    const float h = float(designHeight);
    Layout layout;
    layout.spacing = h >= kBest ? 100.f : h > kDesign ? 100.f * (h - kDesign) / (kBest - kDesign) : 0.f;
    if (banner && h < kBest) {
        layout.bottomRise = 140;
        layout.spacing -= 10;
    }
    return layout;
}

MergeHelpAlert::Layout MergeHelpAlert::DoorsLayoutFor(int designHeight, bool banner) {
    const float h = float(designHeight);
    // The farm's gaps are asked for without a banner, or its own cut of 10 would come on top of
    // the one made here. At 2160 the farm's 50 loses half of 80 and leaves 10; the clamp holds the
    // cut at 80 on screens below 1920.
    Layout layout = FarmLayoutFor(designHeight, false);
    if (banner && h < kBest) {
        layout.bottomRise = 140;
        layout.spacing -= std::clamp((kBest - h) / (kBest - kDesign), 0.f, 1.f) * 80;
    }
    return layout;
}

MergeHelpAlert::Layout MergeHelpAlert::OrdersLayoutFor(int designHeight, bool banner, int notchHeight) {
    constexpr int kBannerScreen = 2080, kBannerRoom = 140;
    // Without a notch the banner's room starts at a height of 2220, since 2220 - 140 = 2080; a
    // notch of 80 moves that to 2300.
    return DoorsLayoutFor(designHeight, banner && designHeight - notchHeight - kBannerRoom >= kBannerScreen);
}

float MergeHelpAlert::PauseBefore(size_t index, size_t panels) {
    float pause = 0.1f;
    // Index 2 is tested first, so the last of three panels waits 0.3 and not 0.2. Four panels wait
    // 0.1, 0.1, 0.3 and 0.2.
    if (index == 2)
        pause += 0.2f;
    else if (index + 1 == panels)
        pause += 0.1f;
    return pause;
}

void MergeHelpAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
}

namespace {

void ApplyLayout(const Ref<Node>& group, const MergeHelpAlert::Layout& layout) {
    if (const Ref<LineLayout> line = group->GetComponent<LineLayout>()) line->SetSpacing(layout.spacing);
    // The rise is added to the offset the stack has now, so a second call on the same group would
    // lift it again.
    if (layout.bottomRise > 0) group->SetOffsetMin(group->OffsetMin() + Vec2(0, layout.bottomRise));
}

bool BannerMayShow() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->isCanShowBanner();
}

}

void MergeHelpAlert::SetUIPosition() { ApplyLayout(laytouGroup, LayoutFor(ScreenU::ds_height(), BannerMayShow())); }

void Merge3HelpAlert::SetUIPosition() {
    ApplyLayout(laytouGroup, FarmLayoutFor(ScreenU::ds_height(), BannerMayShow()));
}

void Merge4HelpAlert::SetUIPosition() {
    ApplyLayout(laytouGroup, DoorsLayoutFor(ScreenU::ds_height(), BannerMayShow()));
}

// The digging board makes the banner's room as the order board does.
void Merge5HelpAlert::SetUIPosition() {
    ApplyLayout(laytouGroup, OrdersLayoutFor(ScreenU::ds_height(), BannerMayShow(), ScreenU::GetNotchHeight()));
}

void Merge6HelpAlert::SetUIPosition() {
    ApplyLayout(laytouGroup, OrdersLayoutFor(ScreenU::ds_height(), BannerMayShow(), ScreenU::GetNotchHeight()));
}

void MergeHelpAlert::ShowNormal(Ref<MergeBoxBoard> view) {
    mergeView = std::move(view);
    mask->SetActive(true);
    Reveal();
}

void MergeHelpAlert::ShowNormal(Callback<> showBoardAgain) {
    onClosed = std::move(showBoardAgain);
    mask->SetActive(true);
    Reveal();
}

void MergeHelpAlert::Reveal() {
    std::vector<float> waits;
    for (size_t i = 0; i < aniObjs.size(); ++i) waits.push_back(PauseBefore(i, aniObjs.size()));
    StartRoutine(PanelReveal::PopIn(aniObjs, waits, tapToContinue, mask));
}

void MergeHelpAlert::OnClose() {
    if (IsClosed()) return;
    if (mergeView && !mergeView->IsDestroyed()) mergeView->RefreshView();
    // The callback is emptied before it runs, so it cannot run twice even if it leads back here.
    if (const Callback<> then = std::exchange(onClosed, {})) then();
    OnCloseBtn();
}

void MergeHelpAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

void MergeHelpAlert::OnDisable() {
    // Takes back PreLoad's notice here rather than in OnClose, so it is sent however the window
    // comes to be disabled.
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}
