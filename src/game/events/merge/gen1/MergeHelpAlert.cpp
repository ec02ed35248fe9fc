#include "game/events/merge/gen1/MergeHelpAlert.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/ui/windows/PanelReveal.h"

FIELDS(MergeHelpAlert, OPTIONAL(normalRoot), REQUIRED(laytouGroup), REQUIRED(closeBtn), REQUIRED(mask),
       OPTIONAL(blackBg), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(aniObjs), HANDLER(OnClose));
FIELDS(Merge2HelpAlert);

namespace {

constexpr float kDesign = 1920, kBest = 2400;

}

void MergeHelpAlert::PreLoad() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false); }

MergeHelpAlert::Layout MergeHelpAlert::LayoutFor(int designHeight, bool banner) {
    const float h = float(designHeight);
    Layout layout;
    layout.spacing = h >= kBest ? 120.f : h > kDesign ? 60.f + 60.f * (h - kDesign) / (kBest - kDesign) : 40.f;
    if (banner && h < kBest) {
        layout.bottomRise = 120;
        layout.spacing -= 10;
    }
    return layout;
}

float MergeHelpAlert::PauseBefore(size_t index, size_t panels) {
    float pause = 0.1f;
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

void MergeHelpAlert::SetUIPosition() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const Layout layout = LayoutFor(ScreenU::ds_height(), ads && ads->isCanShowBanner());
    if (const Ref<LineLayout> group = laytouGroup->GetComponent<LineLayout>()) group->SetSpacing(layout.spacing);
    if (layout.bottomRise > 0) laytouGroup->SetOffsetMin(laytouGroup->OffsetMin() + Vec2(0, layout.bottomRise));
}

void MergeHelpAlert::ShowNormal(Ref<MergeBoxBoard> view) {
    mergeView = std::move(view);
    mask->SetActive(true);
    std::vector<float> waits;
    for (size_t i = 0; i < aniObjs.size(); ++i) waits.push_back(PauseBefore(i, aniObjs.size()));
    StartRoutine(PanelReveal::PopIn(aniObjs, waits, tapToContinue, mask));
}

void MergeHelpAlert::OnClose() {
    if (IsClosed()) return;
    if (mergeView && !mergeView->IsDestroyed()) mergeView->RefreshView();
    OnCloseBtn();
}

void MergeHelpAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

void MergeHelpAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}
