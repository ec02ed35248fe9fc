/*
 * Drives the farm's own guides on the shared guide window. The seed, field and sheep guides start
 * with Begin, which takes a guide number and the board node to lift, and then set the tip. Later
 * steps check guideType, and for the seed guideSubStep too, so a call meant for another guide does
 * nothing. Closing goes through OnCloseBtn, which puts the lifted node back before the window
 * goes.
 */
#include "game/events/merge/gen3/Merge3GuideAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(Merge3GuideAlert);

namespace {

// The board window compares GetCurGuideType() with the bare numbers 5 and 7, so these values
// cannot change alone.
constexpr int kCloudGuide = 4, kLandGuide = 5, kFoodGuide = 6, kSheepGuide = 7, kTopWheatGuide = 8;

}

ActivityTheme Merge3GuideAlert::Theme() const {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge3);
}

std::string Merge3GuideAlert::RewardTapText() const { return MergeU::GetMerge3GuideText("2018193"); }

void Merge3GuideAlert::ShowFoodMaxLevelGuide(Ref<Node> target, int grid) {
    TopItemGuide(kFoodGuide, std::move(target), grid, MergeU::GetMerge3GuideText("2018207"));
}

void Merge3GuideAlert::ShowMainItemMaxLevelGuide(Ref<Node> target, int grid) {
    TopItemGuide(kTopWheatGuide, std::move(target), grid, "2018195");
}

// --- The seed under the first cloud: the tip, a tap that selects it, and a second that plants it. ---

void Merge3GuideAlert::ShowUnlockLevelGuide(Ref<Node> target, int grid) {
    Begin(kCloudGuide, std::move(target), grid);
    const Vec2 at = InGuideRoot(guideObj);
    PointAt(0);
    // The tip follows only the item's height: an item at y -300 gets its tip at x 0, y 100.
    Tip(MergeU::GetMerge3GuideText("2018204"), {0, at.y + 400});
}

void Merge3GuideAlert::ShowUnlockLevelGuideStep2() {
    if (guideType != kCloudGuide || guideSubStep != 1) return;
    // The board window sets isInGuide from this, which holds back the idle hint and stops a
    // running automatic merge.
    if (inGuide) inGuide(true);
    guideSubStep = 2;
    tipContent->SetTextId(MergeU::GetMerge3GuideText("2018205"));
    TapTarget();
}

void Merge3GuideAlert::ShowUnlockLevelGuideStep3() {
    if (guideType != kCloudGuide || guideSubStep != 2) return;
    EndWithTap();
}

// --- The new field, and the woolly sheep. ---

void Merge3GuideAlert::ShowUnlockLevelGuideEnd(Ref<Node> land) {
    // A field is no board cell, hence grid -1.
    Begin(kLandGuide, std::move(land), -1);
    hand->SetActive(false);
    Tip(MergeU::GetMerge3GuideText("2018206"), {0, InGuideRoot(guideObj).y + 400});
}

void Merge3GuideAlert::FinishUnlockLevelGuide() {
    if (guideType != kLandGuide || IsClosed()) return;
    // OnCloseBtn calls PutBack again, so PutBack has to bear a second call.
    PutBack();
    OnCloseBtn();
}

void Merge3GuideAlert::ShowFoodMaxLevelGuideEnd(Ref<Node> sheep) {
    Begin(kSheepGuide, std::move(sheep), -1);
    const Vec2 at = InGuideRoot(guideObj);
    PointAt(80);
    Tip(MergeU::GetMerge3GuideText("2018208"), {0, at.y + 700});
    KeepTipOnScreen();
}

void Merge3GuideAlert::FinishFoodGuide() {
    if (guideType != kSheepGuide || IsClosed()) return;
    PutBack();
    OnCloseBtn();
}

// --- The automatic merge's button: only its tap ends the guide. ---

void Merge3GuideAlert::ShowAutoMergeGuide(Ref<Node> autoMergeBtnTarget, std::string_view tipLangId) {
    guideSubStep = 1;
    targetGrid = -1;
    Merge2GuideAlert::ShowAutoMergeGuide(std::move(autoMergeBtnTarget), tipLangId);
}

// --- Taps. ---

void Merge3GuideAlert::OnBgClick() {
    if (IsClosed() || OnSharedGuideBgClick()) return;
    switch (guideType) {
    case kFoodGuide:
    case kTopWheatGuide: return EndWithTap();
    // Two background taps walk through both steps; step 3 ignores any sub-step but 2.
    case kCloudGuide: return guideSubStep == 1 ? ShowUnlockLevelGuideStep2() : ShowUnlockLevelGuideStep3();
    case kLandGuide: return FinishUnlockLevelGuide();
    case kSheepGuide: return FinishFoodGuide();
    default: return; // the automatic merge's guide ends only on its button
    }
}

void Merge3GuideAlert::OnCloseBtn() {
    if (IsClosed()) return;
    PutBack();
    MergeGuideAlert::OnCloseBtn();
}

void Merge3GuideAlert::PassGuide() {
    if (guideType != kAutoMergeGuide) OnCloseBtn();
}
