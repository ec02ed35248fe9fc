// The game's progress bar: a fill whose width follows a value, under a caption "3/10". Show the starting
// state with SetData, then animate with a SetProgress; each answers how long its animation takes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <utility>
#include <vector>

class TextLabelEx;

class ProgressEx : public Component {
public:
    static constexpr float kFullBarSeconds = 0.58f;
    static constexpr float kLeastSeconds = 0.5f;

    void SetData(int cur, int max);
    // Only a rise is animated, in its share of `duration`; anything else shows at once, calls nobody back and
    // answers `duration`.
    float SetProgress(int value, bool needAnimation, float duration = kFullBarSeconds,
                      float minDuration = kLeastSeconds, Callback<> animEndCallback = {});
    // These two take exactly `duration`, up or down, and leave curValue as it was. The second is silent, and
    // changes the caption only once, about `showNumDelay` after the fill has arrived.
    float SetProgress(int value, float duration, bool playSound = true);
    float SetProgress(int value, float duration, float showNumDelay);
    // Shows the description in place of the numbers. An empty id keeps its text.
    void SetProgressTxt(std::string_view textId);
    // From empty to full, whatever the value. Kill does not stop it.
    void PlayProgressFillFullAnim(float duration);
    void SetOnAnimUpdateCallback(Callback<int> callback) { _onAnimUpdateCallback = std::move(callback); }
    // Stops the animation where it is, without its end callback.
    void Kill();

    float GetProgress() const { return ShareOf(float(curValue)); }
    int CurValue() const { return curValue; }
    int MaxValue() const { return maxValue; }

    Ref<Node> fillBg;
    Ref<Node> progress;
    Ref<TextLabelEx> rateText;
    Ref<TextLabelEx> rateText2;
    Ref<TextLabelEx> descText;
    float fillWidth = 0;    // of a full bar: the track's, when there is one
    float fillMinWidth = 0; // of a bar that is not empty
    // A short fill can also grow lower, so that its round ends keep their shape.
    bool isFitFillHeight = false;
    float fillNormalMinWidth = 0;
    float fillNormalHeight = 0;
    float fillMinHeight = 0;
    // Values at which the fill stands at a given share of its track, rising in both: the fill runs straight between
    // them, and from the last to the full track at the maximum. Without any it is the value's share of the maximum.
    std::vector<std::pair<float, float>> fillStops;

protected:
    void OnEnable() override { MeasureTrack(); }

private:
    float ShareOf(float value) const { return maxValue > 0 ? value / float(maxValue) : 0; }
    float FillShareOf(float value) const;
    void MeasureTrack();
    void ShowNumbers(bool numbers);
    void ShowFill(float value);
    void ShowCaption(int value);
    Tween AnimateTo(int value, float duration, bool withCaption);

    int maxValue = 0;
    int curValue = 0;
    Callback<int> _onAnimUpdateCallback;

    COMPONENT(ProgressEx, Component);
};
