/*
 * Asks the player for a star rating, after a short demonstration of how to drag across the stars.
 * Two delayed calls run the demonstration: the first starts the clip, the second ends it through
 * ShowBtns, which a touch can bring forward. From then on pointer events set selectIdx, and
 * UpdateStarBtns keeps the stars and the submit button in step with it. Submitting logs the score,
 * and a high one also opens the store review.
 */
#include "game/shop/StoreReviewAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/core/EventMgr.h"
#include "game/core/InAppReviewMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/UIEventListener.h"

#include <algorithm>

FIELDS(StoreReviewAlert, FIELD(star1), FIELD(star2), OPTIONAL(closeBtn), REQUIRED(submitBtn), OPTIONAL(submitGrayBtn),
       FIELD(starBtns), REQUIRED(area), OPTIONAL(animator).Clips("Review_starsClip"), OPTIONAL(mask), OPTIONAL(hand));

namespace {

constexpr float kFingerDelay = 0.25f;
constexpr float kFingerLength = 4.2f;

}

int StoreReviewAlert::StarsAt(float x, const std::vector<float>& starX, float starWidth) {
    // Goes from the right and takes the first star whose left edge lies before x, so starX must
    // ascend. With stars at 0, 100 and 200 and a width of 80, x = 170 gives 3 and x = 150 gives 2.
    // Anything further left still gives 1.
    for (int k = int(starX.size()); k >= 1; --k) {
        if (x > starX[size_t(k - 1)] - starWidth / 2) return k;
    }
    return 1;
}

void StoreReviewAlert::OnStart() {
    BaseAlert::OnStart();
    submitBtn->SetOnClick({this, &StoreReviewAlert::OnSubmitClick});
    if (mask) mask->SetActive(true);
    // Lights the stars for the demonstration. It also turns the submit button on, so the lines
    // that swap it for the grey one must come later.
    UpdateStarBtns(kStars);
    dragArea = UIEventListener::Get(area);
    dragArea->onDown = {this, &StoreReviewAlert::OnDown};
    dragArea->onDrag = {this, &StoreReviewAlert::OnMove};
    // Lifting the pointer counts as a last move, so the release position decides the rating.
    dragArea->onUp = {this, &StoreReviewAlert::OnMove};
    submitBtn->node->SetActive(false);
    if (submitGrayBtn) submitGrayBtn->node->SetActive(true);
    if (hand) hand->SetActive(true);
    fingerStart = DelayedCall(kFingerDelay, {this, &StoreReviewAlert::ShowFingerAnim});
    EventMgr::RuvEvent2("Rate", "Popup", std::to_string(PlayerData::MaxUnlockLevelId()));
}

void StoreReviewAlert::OnEnable() {
    BaseAlert::OnEnable();
    // -1 means nothing chosen yet, which keeps the submit button hidden once the demonstration
    // ends.
    selectIdx = -1;
}

void StoreReviewAlert::OnDisable() {
    // Both calls are cancelled, whichever is pending, so that neither acts on a disabled window.
    fingerStart.Cancel();
    fingerEnd.Cancel();
    BaseAlert::OnDisable();
}

void StoreReviewAlert::ShowFingerAnim() {
    showFinger = true;
    if (animator) {
        animator->SetEnabled(true);
        animator->Play("Review_starsClip");
    }
    fingerEnd = DelayedCall(kFingerLength, {this, &StoreReviewAlert::ShowBtns});
}

void StoreReviewAlert::ShowBtns() {
    showFinger = false;
    if (animator) animator->SetEnabled(false);
    if (mask) mask->SetActive(false);
    if (hand) hand->SetActive(false);
    // Replaces the demonstration's lit stars with the player's own choice, or with none lit at -1.
    UpdateStarBtns(selectIdx);
}

void StoreReviewAlert::UpdateStarBtns(int idx) {
    submitBtn->node->SetActive(idx >= 0);
    if (submitGrayBtn) submitGrayBtn->node->SetActive(idx < 0);
    for (size_t i = 0; i < starBtns.size(); ++i) {
        // The index is a count of stars: 3 lights positions 0, 1 and 2.
        if (starBtns[i]) starBtns[i]->SetSprite(int(i) < idx ? star1 : star2);
    }
}

void StoreReviewAlert::OnDown(Ref<Node>) {
    if (showFinger) {
        // Cancelled before ShowBtns is called directly, or the delayed call would run it a second
        // time.
        fingerEnd.Cancel();
        ShowBtns();
        for (const Ref<Image>& star : starBtns) {
            if (star) star->node->SetActive(true);
        }
    }
    UpdateStar();
}

void StoreReviewAlert::OnMove(Ref<Node>) { UpdateStar(); }

void StoreReviewAlert::UpdateStar() {
    const Vec2 screen = dragArea ? dragArea->CurrentPointerData().position : Input::PointerPosition();
    // A pointer outside the area leaves the last choice as it was.
    if (!ContainsScreenPoint(*area, screen)) return Log::Info("触摸不在范围");
    const Vec2 local = ScreenToLocal(*area, screen);
    std::vector<float> starX;
    for (const Ref<Image>& star : starBtns) starX.push_back(star ? star->node->AnchoredPosition().x : 0);
    // The last star's width stands for all of them; with no last star it is 0 and the centres
    // alone divide the area.
    const float width = starBtns.empty() || !starBtns.back() ? 0 : starBtns.back()->node->GetRect().width;
    selectIdx = StarsAt(local.x, starX, width);
    UpdateStarBtns(selectIdx);
}

void StoreReviewAlert::OnSubmitClick() {
    if (IsClosed()) return;
    // With nothing chosen, -1 is logged as 0.
    const int score = std::clamp(selectIdx, 0, kStars);
    EventMgr::RuvEvent2("Rate", "Score", std::to_string(score) + "_" + std::to_string(PlayerData::MaxUnlockLevelId()));
    // Only a choice above four stars leads to the store and is remembered in the preferences;
    // lower ones are just logged before the window closes.
    if (selectIdx > 4) {
        if (const Ref<InAppReviewMgr> review = InAppReviewMgr::Instance()) review->OpenStoreReview();
        PrefsU::SetInt("StoreReviewed", 1);
    }
    OnCloseBtn();
}

void StoreReviewAlert::OnCloseBtn() {
    if (IsClosed()) return;
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}
