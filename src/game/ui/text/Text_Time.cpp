/*
 * Counts down to an end time in milliseconds and writes what is left on a label. Text_Time and
 * Text_TimeCountdown both compare the whole second of the clock with curTime on each update, so a
 * running countdown redraws once a second rather than each frame. Both show their text through
 * CountdownText, which settles on either a Label or a TextLabelEx. Text_Time adjusts size and
 * position by its style, while Text_TimeCountdown first picks a form by the time left and then its
 * text and scale.
 */
#include "game/ui/text/Text_Time.h"

#include "engine/core/Time.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/ui/text/TextEx.h"

FIELDS(CountdownText, FIELD(text), FIELD(label));
FIELDS(Text_Time, FIELD(AutoParentRect), FIELD(showTimeType), CLONED(oriFontSize), CLONED(fontScale));
FIELDS(Text_TimeCountdown, FIELD(shortMode), FIELD(overShowDay), FIELD(overShowHour), FIELD(ForceFixWidth),
       FIELD(ForceChangeLeftAlignment));

namespace {

constexpr int64_t kSecondMs = 1000;
constexpr int64_t kMinuteMs = 60 * kSecondMs;
constexpr int64_t kHourMs = 60 * kMinuteMs;
constexpr int64_t kDayMs = 24 * kHourMs;

int64_t WholeSecond(int64_t time) { return time - time % kSecondMs; }

}

Ref<Label> CountdownText::FindText() {
    // TextLabelEx is looked for first, since it sits beside a Label that would be found as well,
    // and writing to that Label would pass it by.
    if (!text && !label) label = node->GetComponent<TextLabelEx>();
    if (!text && !label) text = node->GetComponent<Label>();
    return text || !label ? text : label->TextComponent();
}

void CountdownText::Show(std::string_view time) {
    if (text) {
        text->SetText(time);
    } else if (label) {
        label->SetTextStr(time, false);
    }
}

Ref<Label> Text_Time::Prepare() {
    // Asked before FindText fills the fields in: only a label found here, not one assigned, stops
    // following the language's font.
    const bool assigned = text || label;
    const Ref<Label> shown = FindText();
    if (!assigned && label) label->SetFontUpdate(false);
    // Taken once, because ShrinkForLongTimes later sets the maximum to 0 and scales from this
    // value.
    if (shown && oriFontSize == 0) oriFontSize = shown->MaxFontSize();
    return shown;
}

void Text_Time::OnUpdate() {
    const int64_t now = TimeU::Now();
    if (now >= endTime) {
        // The end shows zero, as each second before it showed what was left: an end on a whole second, as the events'
        // ends are, kept its last second on the label.
        if (std::exchange(counting, false)) UpdateTime(0);
        // Taken first, so that a callback may start the next countdown.
        const Callback<> update = std::exchange(updateCallback, {});
        const Callback<> finish = std::exchange(countdownFinishCB, {});
        update();
        finish();
        return;
    }
    if (WholeSecond(now) == curTime) return;
    curTime = WholeSecond(now);
    // Both times are cut to whole seconds: with an end of 10500, 7200 and 7900 both leave 10000 -
    // 7000, so 3 seconds.
    UpdateTime(WholeSecond(endTime) - curTime);
    updateCallback();
}

bool Text_Time::Restart(int64_t end) {
    const int64_t now = TimeU::Now();
    UpdateTime(std::max<int64_t>(end - now, 0));
    if (now >= end) return false;
    endTime = end;
    curTime = WholeSecond(now);
    counting = true;
    return true;
}

void Text_Time::SetEndTime(int64_t end, Callback<> finishCB, Callback<> updateFunc) {
    // For an end already past, the callbacks are neither kept nor called; SetEndTime_AllowOverTime
    // calls them.
    if (!Restart(end)) return;
    countdownFinishCB = std::move(finishCB);
    updateCallback = std::move(updateFunc);
}

void Text_Time::UpdateEndTime(int64_t end) { Restart(end); }

void Text_Time::SetEndTime_AllowOverTime(int64_t end, Callback<> finishCB, Callback<> updateFunc) {
    if (TimeU::Now() < end) return SetEndTime(end, std::move(finishCB), std::move(updateFunc));
    // Past ends are answered once a frame, so a finish callback that sets a past end again does
    // not call itself without end.
    if (std::exchange(lastFrameCount, Time::FrameCount()) == Time::FrameCount()) return;
    UpdateTime(0);
    updateFunc();
    finishCB();
}

void Text_Time::UpdateTime(int64_t remain) {
    const Ref<Label> shown = Prepare();
    if (!shown) return;
    Show(TimeShowU::GetTime(remain / kSecondMs, showTimeType));
    if (showTimeType == ShowTimeStyle::Style1) ShrinkForLongTimes(*shown, remain);
    if (showTimeType == ShowTimeStyle::Style3 && AutoParentRect) {
        PlaceInParent(*shown, remain);
    } else {
        alignment = Placement::Unmanaged;
    }
}

void Text_Time::ShrinkForLongTimes(Label& shown, int64_t remain) {
    const int64_t hours = remain / kHourMs;
    // 150 hours give 0.6, so a size of 30 becomes 18. Scaling from oriFontSize keeps repeated
    // changes from adding up.
    const float scale = hours >= 1000 ? 0.52f : hours >= 100 ? 0.6f : hours >= 1 ? 0.7f : 1;
    if (std::exchange(fontScale, scale) == scale) return;
    shown.SetFontSize(oriFontSize * scale);
    shown.SetMaxFontSize(0);
}

void Text_Time::PlaceInParent(Label& shown, int64_t remain) {
    Node& box = *shown.node;
    if (remain >= kDayMs) {
        if (std::exchange(alignment, Placement::Centred) == Placement::Centred) return;
        shown.SetAlignment(TextAlignment::Center);
        box.SetAnchoredPosition({0, 0});
        return;
    }
    if (alignment == Placement::Shifted && len == shown.Text().size() && recordMinute == remain / kMinuteMs) return;
    alignment = Placement::Shifted;
    len = shown.Text().size();
    recordMinute = remain / kMinuteMs;
    shown.SetAlignment(TextAlignment::Left);
    const float room = box.Parent() ? box.Parent()->GetRect().width : 0;
    // Left-aligned in a box moved by half the free width, the text keeps its left edge while the
    // seconds change: 120 in 200 moves 40.
    box.SetAnchoredPosition({std::max(room - shown.PreferredWidth(), 0.f) / 2, 0});
}

void Text_TimeCountdown::SetEndTime(int64_t end, Callback<> finishCB, Callback<> updateFunc) {
    const int64_t now = TimeU::Now();
    endTime = end;
    countdownFinishCB = std::move(finishCB);
    updateCallback = std::move(updateFunc);
    // 0 makes updateLabel draw at once, even within the second last shown.
    curTime = 0;
    updateLabel(now);
}

bool Text_TimeCountdown::IsReachEndTime() const { return endTime < TimeU::Now(); }

void Text_TimeCountdown::OnUpdate() {
    const int64_t now = TimeU::Now();
    if (now < endTime) return updateLabel(now);
    countdownFinishCB();
}

void Text_TimeCountdown::updateLabel(int64_t now) {
    const int64_t remain = endTime - now;
    if (remain < 1 || WholeSecond(now) == curTime) return;
    curTime = WholeSecond(now);

    if (const Ref<Label> shown = FindText()) {
        const bool tooWide = ForceFixWidth || shown->PreferredWidth() > shown->node->GetRect().width;
        const Form form = FormFor(remain);
        Show(TextFor(form, remain));
        FitWidth(form, remain, tooWide);
        if (std::exchange(state, form) != form && ForceChangeLeftAlignment) {
            if (const Ref<TextEx> plain = shown.As<TextEx>()) {
                plain->RecoverLeftAlignmentPosition();
            } else if (label) {
                label->RecoverLeftAlignmentPosition();
            }
        }
    }
    updateCallback();
}

Text_TimeCountdown::Form Text_TimeCountdown::FormFor(int64_t remain) const {
    // A limit below 1 turns its form off. With overShowDay at 2, 49 hours show as days, and 47
    // hours go on to the next tests.
    if (overShowDay >= 1 && remain / kDayMs >= overShowDay) return Form::Days;
    if (overShowHour >= 1 && remain / kHourMs >= overShowHour) return Form::Hours;
    if (remain >= kHourMs) return Form::LongClock;
    return shortMode ? Form::ShortClock : Form::PaddedClock;
}

std::string Text_TimeCountdown::TextFor(Form form, int64_t remain) {
    // Clocks round to the nearest second, 1500 ms to 2 and 1499 ms to 1, while days and hours
    // round down.
    const int64_t seconds = (remain + kSecondMs / 2) / kSecondMs;
    switch (form) {
    case Form::Days:
        return UnitTexts::SayCount(UnitTexts::kCountdownDays, remain / kDayMs, {Format("{0:D2}", remain / kDayMs)});
    case Form::Hours: return UnitTexts::Say(UnitTexts::kCountdownHours, {Format("{0:D2}", remain / kHourMs)});
    case Form::ShortClock: return TimeShowU::MinutesAndSeconds(seconds);
    default: return TimeShowU::HoursMinutesAndSeconds(seconds);
    }
}

void Text_TimeCountdown::FitWidth(Form form, int64_t remain, bool tooWide) {
    // The clocks below an hour get past this to put the scale back to 1 after a longer form had
    // shrunk it.
    if (!tooWide && form != Form::ShortClock && form != Form::PaddedClock) return;
    float scale = 1;
    if (form == Form::Days) scale = 0.9f;
    if (form == Form::LongClock) scale = remain >= 100 * kHourMs ? 0.6f : 0.8f;
    node->SetLocalScale(Vec3(scale));
}
