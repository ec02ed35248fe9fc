// The two countdown labels. Times are milliseconds since 1970, as TimeU::Now gives them.
#pragma once

#include "game/core/TimeShowU.h"
#include "game/ui/text/TextLabelEx.h"

// Writes to the TextLabelEx on its node, or else to the bare Label; a template may name either elsewhere.
class CountdownText : public Component {
public:
    int64_t EndTime() const { return endTime; }

protected:
    static constexpr int64_t kLongAgo = 1'691'668'800'000;

    // Missing when there is no text to write to.
    Ref<Label> FindText();
    void Show(std::string_view time);

    int64_t endTime = kLongAgo;
    // The whole second of the last redraw.
    int64_t curTime = 0;
    Callback<> countdownFinishCB;
    Callback<> updateCallback;
    Ref<Label> text;
    Ref<TextLabelEx> label;

    COMPONENT(CountdownText, Component);
};

// The countdown of events and offers. It calls `updateFunc` after each redraw, and at the end both callbacks once.
class Text_Time final : public CountdownText {
public:
    // An end that has passed shows zero and changes nothing else.
    void SetEndTime(int64_t endTime, Callback<> finishCB = {}, Callback<> updateFunc = {});
    void UpdateEndTime(int64_t endTime);
    // An end that has passed calls both callbacks at once, though only once in a frame.
    void SetEndTime_AllowOverTime(int64_t endTime, Callback<> finishCB, Callback<> updateFunc = {});

    bool AutoParentRect = false;
    ShowTimeStyle showTimeType = ShowTimeStyle::Style1;

protected:
    void OnCreate() override { Prepare(); }
    void OnUpdate() override;

private:
    enum class Placement { Unmanaged, Centred, Shifted };

    Ref<Label> Prepare();
    bool Restart(int64_t end);
    void UpdateTime(int64_t remain);
    void ShrinkForLongTimes(Label& shown, int64_t remain);
    void PlaceInParent(Label& shown, int64_t remain);

    // Copied with the node, whose font may be shrunk by then.
    float oriFontSize = 0;
    float fontScale = 1;
    int lastFrameCount = -1;
    // A countdown runs, to be drawn at zero when it ends.
    bool counting = false;
    Placement alignment = Placement::Unmanaged;
    size_t len = 0;
    int64_t recordMinute = -1;

    COMPONENT(Text_Time, CountdownText);
};

// The countdown of lives, boosters and energy. After the end it calls `finishCB` on every frame, until it is given
// a new end or switched off.
class Text_TimeCountdown final : public CountdownText {
public:
    void SetEndTime(int64_t endTime, Callback<> finishCB = {}, Callback<> updateFunc = {});
    bool IsReachEndTime() const;
    void updateLabel(int64_t now);

    // Leaves out the hours below an hour.
    bool shortMode = true;
    // From this many whole days, or hours, on, only those are shown. 0 is off.
    int overShowDay = 0;
    int overShowHour = 0;
    bool ForceFixWidth = false;
    bool ForceChangeLeftAlignment = false;

protected:
    void OnUpdate() override;

private:
    enum class Form { None, Days, Hours, LongClock, ShortClock, PaddedClock };

    Form FormFor(int64_t remain) const;
    static std::string TextFor(Form form, int64_t remain);
    void FitWidth(Form form, int64_t remain, bool tooWide);

    Form state = Form::None;

    COMPONENT(Text_TimeCountdown, CountdownText);
};
