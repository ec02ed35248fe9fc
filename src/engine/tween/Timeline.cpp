/*
 * Plays tweens and sequences from a shared pool. Once a frame AdvanceAll steps the live timelines
 * that no sequence contains: Advance uses up the delay, Seek settles position and turn, and Show
 * hands the eased progress to the driver or moves a sequence's playhead, which seeks its children
 * in turn. Callbacks may kill or move a timeline at almost any step, so `alive` is checked again
 * after them. Kill only marks a timeline dead; Sweep recycles it after the frame's walk.
 */
#include "engine/tween/Timeline.h"

#include <algorithm>
#include <deque>
#include <ranges>

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"

namespace {

// Summed frame times must not miss an end by a rounding error and cost a whole frame.
constexpr double kTimeTolerance = 1e-6;

// Timelines are reused but never freed, so a stale handle can always compare its generation.
struct TimelinePool {
    // A deque, since growing it at the end leaves the addresses held by handles and by the lists
    // below valid.
    std::deque<Timeline> storage;
    std::vector<Timeline*> live, spare;
};

TimelinePool& Timelines() {
    static TimelinePool& pool = *new TimelinePool; // handles in other statics may outlive it
    return pool;
}

void FireTweenCallback(const Callback<>& callback) {
    if (callback) Guard("tween callback", callback);
}

// A reference that was never set does not count as destroyed.
bool WasDestroyed(const Ref<Object>& object) { return object.Id().IsSet() && !object; }

void StepTweens() { Timeline::AdvanceAll(); }

} // namespace

FRAME_STEP(Tweens, StepTweens);

Tween Timeline::Create(std::unique_ptr<TweenDriver> driver, float duration) {
    TimelinePool& pool = Timelines();
    if (pool.spare.empty()) pool.spare.push_back(&pool.storage.emplace_back());
    Timeline* timeline = pool.spare.back();
    pool.spare.pop_back();
    pool.live.push_back(timeline);

    timeline->alive = true;
    timeline->driver = std::move(driver);
    timeline->duration = duration > 0 ? duration : 0;
    // Keeps a default ease from warping the time of the children.
    if (timeline->IsSequence()) timeline->ease = Ease::Linear;
    return {timeline, timeline->generation};
}

// Resolves a handle to its timeline, or to null once that was killed or its slot was reused.
Timeline* Timeline::Of(const Tween& tween) {
    Timeline* timeline = tween.timeline;
    return timeline && timeline->alive && timeline->generation == tween.generation ? timeline : nullptr;
}

std::vector<Tween> Timeline::Roots(const std::function<bool(const Timeline&)>& wanted) {
    std::vector<Tween> roots;
    for (Timeline* timeline : Timelines().live)
        if (timeline->alive && !timeline->nested && wanted(*timeline))
            roots.push_back({timeline, timeline->generation});
    return roots;
}

void Timeline::AdvanceAll() {
    const std::vector<Timeline*>& live = Timelines().live;
    const double scaledStep = Time::Delta(), unscaledStep = Time::UnscaledDelta();
    // Tweens that callbacks create wait for the next frame.
    for (size_t i = 0, count = live.size(); i < count; ++i) {
        // Indexed, because a callback that creates a tween appends to `live` and may move its
        // buffer. The dead stay listed until Sweep, so the indices hold.
        Timeline& timeline = *live[i];
        if (!timeline.alive || timeline.nested) continue;
        if (timeline.HasLostItsObject())
            timeline.Kill();
        else if (!timeline.paused && !timeline.complete)
            timeline.Advance(timeline.unscaled ? unscaledStep : scaledStep);
    }
    Sweep();
}

void Timeline::Sweep() {
    TimelinePool& pool = Timelines();
    const size_t firstFreed = pool.spare.size();
    std::erase_if(pool.live, [&](Timeline* timeline) {
        if (!timeline->alive) pool.spare.push_back(timeline);
        return !timeline->alive;
    });
    // Releasing what a callback captured can run destructors that start tweens, so that comes last.
    std::vector<Timeline> released;
    for (Timeline* timeline : pool.spare | std::views::drop(firstFreed)) {
        released.push_back(std::exchange(*timeline, {}));
        // The exchange reset the slot to a blank timeline, so the old count is carried over and
        // raised: a handle of generation 4 no longer matches the slot, now at 5.
        timeline->generation = released.back().generation + 1;
    }
}

bool Timeline::HasLostItsObject() const {
    if (WasDestroyed(target) || WasDestroyed(link)) return true;
    if (!IsEndless()) return false;
    // A finite tween plays on for the sake of its callbacks; an endless one would never go away.
    if (driver) return driver->Orphaned();
    // For an endless sequence one orphaned or dead child is enough; plain calls do not count.
    return std::ranges::any_of(items, [](const Item& item) {
        if (item.call) return false;
        const Timeline* child = Of(item.tween);
        return !child || (child->driver && child->driver->Orphaned());
    });
}

void Timeline::Add(Item item) {
    duration = std::max(duration, item.end);
    // Items stay sorted by start, which lets PlayItemsTo stop early. Those with equal starts keep
    // the order in which they were added.
    const auto place = std::ranges::upper_bound(items, item.start, {}, &Item::start);
    items.insert(place, std::move(item));
}

void Timeline::AddCall(double at, Callback<> call) {
    if (call) Add({.start = at, .end = at, .call = std::move(call)});
}

void Timeline::Advance(double seconds) {
    seconds *= speed;
    if (waited < delay) {
        waited += seconds;
        if (waited + kTimeTolerance < delay) return;
        // What exceeds the delay is played at once: with a delay of .5, .4 waited and a step of
        // .2, the tween moves by .1. Speed has already scaled the step, so it shortens the delay
        // too.
        seconds = std::max(waited - delay, 0.0);
        waited = delay;
    }
    Seek(position + seconds, Notify::All);
}

void Timeline::Seek(double to, Notify notify) {
    if (HasLostItsObject()) return Kill();
    // A negative time means before the start, where a timeline that never began has nothing to
    // undo.
    if (to < 0 && !begun) return;
    if (!std::exchange(begun, true)) {
        if (notify != Notify::None) FireTweenCallback(onStart);
        if (!alive) return;
        // Begin comes after onStart, so it sees whatever that callback changed.
        if (driver && !Guard("tween", [this] { driver->Begin(relative); })) return Kill();
    }

    const bool atEnd = to >= 0 && !IsEndless() && to + kTimeTolerance >= Length();
    position = atEnd ? Length() : std::max(to, 0.0);
    if (!atEnd) complete = false;

    const bool severalTurns = loops != 1 && duration > 0;
    // The end belongs to the last turn, not to the start of one beyond it. With a duration of 2
    // and 3 loops, position 5 is turn 2 at time 1, and the end is turn 2 at time 2.
    if (severalTurns) PassTurnsUpTo(atEnd ? loops - 1 : static_cast<int>(position / duration), notify);
    if (alive) Show(to < 0 ? kNotStarted : atEnd ? duration : position - turn * duration, notify);
    if (alive && onUpdate && notify != Notify::None) FireTweenCallback(onUpdate);
    // onUpdate may have moved the timeline away from its end, in which case it is not finished.
    if (alive && atEnd && !complete && position == Length()) Finish(notify);
}

// Going back jumps straight to the turn after rewinding the items. Going forward plays a sequence
// through each turn it passes, so that a long frame skips no calls; a driver's passed turns are
// merely counted. The final turn's onLoop comes from Finish.
void Timeline::PassTurnsUpTo(int lastTurn, Notify notify) {
    if (lastTurn < turn) {
        RewindItemsTo(kNotStarted);
        turn = lastTurn;
    }
    while (alive && turn < lastTurn) {
        if (IsSequence()) {
            Show(duration, notify);
            // An even yoyo turn leaves the items at their end, where the way back begins, so they
            // are not rewound.
            const bool turnsBack = loopType == LoopType::Yoyo && turn % 2 == 0;
            if (alive && !turnsBack) RewindItemsTo(kNotStarted);
        }
        ++turn;
        if (alive && notify == Notify::All) FireTweenCallback(onLoop);
    }
}

void Timeline::Show(double timeInTurn, Notify notify) {
    // Without a duration the end is shown at once.
    double progress = timeInTurn < 0 ? 0 : duration > 0 ? timeInTurn / duration : 1;
    // A quarter into turn 1 shows progress .75.
    if (loopType == LoopType::Yoyo && turn % 2 == 1) progress = 1 - progress;
    if (customEase)
        progress = customEase(static_cast<float>(progress));
    else if (ease != Ease::Linear)
        progress = Eased(ease, static_cast<float>(progress), overshoot);

    if (driver) {
        // Added after easing: halfway through turn 2 a linear tween applies 2.5.
        if (loopType == LoopType::Incremental) progress += turn;
        if (!Guard("tween", [&] { driver->Apply(static_cast<float>(progress)); })) Kill();
        return;
    }
    // An ease may overshoot, but a sequence has no time outside its duration. kNotStarted skips
    // the clamp, because at time 0 the items that start there have already begun.
    const double time = timeInTurn < 0 ? kNotStarted : std::clamp(progress, 0.0, 1.0) * duration;
    if (time < playhead)
        RewindItemsTo(time);
    else
        PlayItemsTo(time, notify);
}

void Timeline::PlayItemsTo(double time, Notify notify) {
    // Calls fire when they lie after the old playhead and up to the new one. Moving from 1 to 1.5
    // fires a call at 1.5, and the next step, from 1.5, does not repeat it.
    const double from = std::exchange(playhead, time);
    // A callback may kill or move this sequence, which ends the walk.
    for (size_t i = 0; i < items.size() && alive && playhead == time; ++i) {
        const Item& item = items[i];
        if (item.start > time + kTimeTolerance) break;
        if (Timeline* child = Of(item.tween)) {
            if (!child->complete) child->Seek(std::max(time - item.start, 0.0), notify);
        } else if (item.start > from + kTimeTolerance && notify == Notify::All) {
            FireTweenCallback(item.call);
        }
    }
}

// Backwards, so that of two tweens on one value the earlier has the last word.
void Timeline::RewindItemsTo(double time) {
    const double from = std::exchange(playhead, time);
    for (size_t i = items.size(); i-- > 0;) {
        Timeline* child = Of(items[i].tween);
        // Children that had not started by the old playhead, or that end by the new one, keep
        // their state. The others are sought without callbacks, to a negative time if they now lie
        // ahead.
        const double start = items[i].start;
        if (child && start <= from + kTimeTolerance && (items[i].end > time || child->IsEndless()))
            child->Seek(time - start, Notify::None);
    }
}

void Timeline::Finish(Notify notify) {
    // Set before the callbacks, so that one which seeks back clears it and thereby prevents the
    // kill below. Nested timelines stay alive for their sequence to rewind and replay.
    complete = true;
    if (notify == Notify::All) FireTweenCallback(onLoop);
    if (alive && notify != Notify::None) FireTweenCallback(onComplete);
    if (complete && autoKill && !nested) Kill(); // unless the callback restarted it
}

void Timeline::Kill() {
    // Cleared first, so that a Kill from within onKill returns at once. Children die before this
    // timeline's onKill runs.
    if (!std::exchange(alive, false)) return;
    for (const Item& item : items)
        if (Timeline* child = Of(item.tween)) child->Kill();
    FireTweenCallback(onKill);
}
