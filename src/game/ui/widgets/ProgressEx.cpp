/*
 * Turns a value and its maximum into the width of a fill and a caption, at once or by a tween. The
 * SetProgress calls hold the value to the maximum and pass it to AnimateTo, which runs from
 * curValue and draws its steps through ShowFill; FillShareOf maps a value to a share of the track.
 * The maximum has to be in place first, by SetData or the template, since with zero the bar stays
 * empty.
 */
#include "game/ui/widgets/ProgressEx.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(ProgressEx, FIELD(fillBg), REQUIRED(progress), REQUIRED(rateText), FIELD(rateText2), FIELD(descText),
       FIELD(fillWidth), FIELD(maxValue), FIELD(curValue), FIELD(isFitFillHeight), FIELD(fillNormalMinWidth),
       FIELD(fillNormalHeight), FIELD(fillMinWidth), FIELD(fillMinHeight));

namespace {

constexpr float kCaptionLeadSeconds = 1.f / 12;

void PlayFillSound() { AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill"); }

}

void ProgressEx::SetData(int cur, int max) {
    // The maximum goes first, because SetProgress cuts the value to it and both fill and caption
    // read it.
    maxValue = max;
    SetProgress(cur, false);
}

float ProgressEx::SetProgress(int value, bool needAnimation, float duration, float minDuration,
                              Callback<> animEndCallback) {
    ShowNumbers(true);
    value = std::min(value, maxValue);
    if (needAnimation && curValue < value) {
        PlayFillSound();
        // A rise from 2 to 5 of 10 at 0.58 seconds comes to 0.174, which a least time of 0.5 then
        // replaces.
        duration = std::max(minDuration, ShareOf(float(value - curValue) * duration));
        AnimateTo(value, duration, true).OnComplete(std::move(animEndCallback));
    } else {
        ShowFill(float(value));
        ShowCaption(value);
    }
    // Only now, since AnimateTo reads curValue as its starting point. From here on it holds the
    // target, even while the fill is still moving.
    curValue = value;
    return duration;
}

float ProgressEx::SetProgress(int value, float duration, bool playSound) {
    ShowNumbers(true);
    value = Math::Clamp(value, 0, maxValue);
    if (value == curValue) return 0;
    if (playSound) PlayFillSound();
    AnimateTo(value, duration, true);
    return duration;
}

float ProgressEx::SetProgress(int value, float duration, float showNumDelay) {
    ShowNumbers(true);
    value = Math::Clamp(value, 0, maxValue);
    if (value == curValue) return 0;
    AnimateTo(value, duration, false);
    Delay(duration + showNumDelay - kCaptionLeadSeconds, {this, [this, value] { ShowCaption(value); }});
    return duration;
}

void ProgressEx::SetProgressTxt(std::string_view textId) {
    if (!descText) return;
    ShowNumbers(false);
    if (!textId.empty()) descText->SetTextLocalizeStr(LanguageMgr::GetText(std::string(textId)));
}

void ProgressEx::PlayProgressFillFullAnim(float duration) {
    PlayFillSound();
    const float height = progress->SizeDelta().y;
    progress->SetSizeDelta({0, height});
    Tween::Resize(progress, {fillWidth, height}, duration);
}

void ProgressEx::Kill() { Tween::KillAll(node); }

void ProgressEx::MeasureTrack() {
    if (fillBg) fillWidth = fillBg->Size().x;
}

void ProgressEx::ShowNumbers(bool numbers) {
    rateText->node->SetActive(numbers);
    if (descText) descText->node->SetActive(!numbers);
}

void ProgressEx::ShowFill(float value) {
    // A bar that is filled while it is hidden has not met its track yet.
    if (fillWidth <= 0) MeasureTrack();
    Vec2 size = progress->SizeDelta();
    const float width = fillWidth * FillShareOf(value);
    // A negative width leaves the bar as wide as it was, and zero stays zero so that an empty bar
    // shows no stub.
    if (width >= 0) size.x = width > 0 ? std::max(width, fillMinWidth) : 0;
    if (isFitFillHeight) {
        // Uses the width before its minimum is applied: between a least width of 20 and a normal
        // one of 40, a width of 30 gives half the growth in height.
        const float fullness =
            width >= fillNormalMinWidth ? 1 : Math::InverseLerp(fillMinWidth, fillNormalMinWidth, width);
        size.y = Math::Lerp(fillMinHeight, fillNormalHeight, fullness);
    }
    progress->SetSizeDelta(size);
}

float ProgressEx::FillShareOf(float value) const {
    if (maxValue <= 0) return 0;
    float fromValue = 0, fromShare = 0;
    for (const auto& [stopValue, stopShare] : fillStops) {
        // Skips stops that do not rise or that reach the maximum, which keeps both divisors below
        // above zero.
        if (stopValue <= fromValue || stopShare < fromShare || stopValue >= float(maxValue)) continue;
        if (value <= stopValue)
            return fromShare + (value - fromValue) / (stopValue - fromValue) * (stopShare - fromShare);
        fromValue = stopValue;
        fromShare = stopShare;
    }
    // With a maximum of 100 and one stop at 20 for half the track, 10 gives 0.25 and 60 gives 0.5
    // + 40 / 80 * 0.5 = 0.75.
    return fromShare + (value - fromValue) / (float(maxValue) - fromValue) * (1 - fromShare);
}

void ProgressEx::ShowCaption(int value) {
    const std::string caption = NumberU::FormatCounts("{0}/{1}", value, maxValue);
    rateText->SetTextStr(caption);
    if (rateText2) rateText2->SetTextStr(caption);
}

Tween ProgressEx::AnimateTo(int value, float duration, bool withCaption) {
    const auto show = [this, withCaption](float shown) {
        ShowFill(shown);
        // The caption rounds up while the callback's number is cut: at 3.2 they are 4 and 3.
        if (withCaption) ShowCaption(Math::CeilToInt(shown));
        _onAnimUpdateCallback(int(shown));
    };
    // The node is the id by which Kill finds this tween.
    return Tween::Float(float(curValue), float(value), duration, {this, show}).SetEase(Ease::OutCubic).SetId(node);
}
