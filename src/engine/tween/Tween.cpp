/*
 * Turns calls on a Tween handle into changes of the Timeline behind it. The handle is looked up
 * again through Timeline::Of at each call, so one that outlived its timeline finds null and the
 * call does nothing. Setters write one field and return the handle for chaining. Sequence builders
 * place tweens and calls by two marks of the sequence: `duration`, where the next Append starts,
 * and `lastAppend`, where the next Join starts. The bulk operations first collect matching handles
 * and then act on them one by one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Fault.h"
#include "engine/tween/Timeline.h"

namespace {

// T comes from the member pointer alone, since type_identity_t takes `value` out of deduction.
// That lets a float be given for a double field and nullptr or a lambda for a std::function.
template <class T>
Tween WithSetting(const Tween& tween, T Timeline::* setting, std::type_identity_t<T> value) {
    if (Timeline* timeline = Timeline::Of(tween)) timeline->*setting = std::move(value);
    return tween;
}

// Null means an absent or ended handle, which the builders pass over. A live tween that has a
// driver is a misuse and goes to Fail.
Timeline* SequenceOf(const Tween& tween) {
    Timeline* timeline = Timeline::Of(tween);
    if (timeline && !timeline->IsSequence()) Fail("Only a sequence can hold tweens, intervals and calls");
    return timeline;
}

// Where the next appended entry starts.
double BeginAppending(Timeline& sequence) { return sequence.lastAppend = sequence.duration; }

void Nest(Timeline& sequence, double at, const Tween& tween) {
    Timeline* child = Timeline::Of(tween);
    if (!child) return;
    if (child->nested || child == &sequence) Fail("A tween can lie in one sequence only");
    // Set only after the check above, which reads the same flag to refuse a second sequence.
    child->nested = true;
    const double start = std::max(at, 0.0) + child->delay;
    sequence.Add({.start = start, .end = start + child->Length(), .tween = tween});
}

// An unset reference returns early, because tweens without a target or an id object hold unset
// references too and could match it. A tween is found by either field, but listed once.
std::vector<Tween> TweensOfObject(const Ref<Object>& object) {
    if (!object.Id().IsSet()) return {};
    return Timeline::Roots([&](const Timeline& t) { return t.target == object || t.idObject == object; });
}

// Tweens without an id hold an empty string, so an empty `id` has to match none of them rather
// than all.
std::vector<Tween> TweensWithId(std::string_view id) {
    return Timeline::Roots([&](const Timeline& t) { return !id.empty() && t.id == id; });
}

std::vector<Tween> EveryTween() {
    return Timeline::Roots([](const Timeline&) { return true; });
}

// Works on a list of handles taken beforehand, so callbacks that kill or create tweens do not
// disturb the loop. A tween ended by an earlier callback is passed over by its own handle, yet
// still counts in the result, as does an endless one that Complete leaves alone.
int ActOnTweens(const std::vector<Tween>& tweens, void (Tween::*act)(bool) const, bool option) {
    for (const Tween& tween : tweens) (tween.*act)(option);
    return static_cast<int>(tweens.size());
}

}

// The null driver is what makes IsSequence true.
Tween Tween::Sequence() { return Timeline::Create(nullptr, 0); }

Tween Tween::Append(Tween tween) const {
    if (Timeline* sequence = SequenceOf(*this)) Nest(*sequence, BeginAppending(*sequence), tween);
    return *this;
}

// Leaves both marks to the appends before it, so several joins in a row share one starting point.
Tween Tween::Join(Tween tween) const {
    if (Timeline* sequence = SequenceOf(*this)) Nest(*sequence, sequence->lastAppend, tween);
    return *this;
}

Tween Tween::Insert(float at, Tween tween) const {
    if (Timeline* sequence = SequenceOf(*this)) Nest(*sequence, at, tween);
    return *this;
}

// Moves both marks. With a duration of 2, an interval of 0.5 leaves lastAppend at 2 and duration
// at 2.5, so a following Join starts with the pause and a following Append after it. A negative
// interval counts as 0.
Tween Tween::AppendInterval(float seconds) const {
    if (Timeline* sequence = SequenceOf(*this)) sequence->duration = BeginAppending(*sequence) + std::max(seconds, 0.f);
    return *this;
}

// Shifts every entry and both marks by the same amount, which keeps the entries ordered by start
// time and a later Join beside the same entry.
Tween Tween::PrependInterval(float seconds) const {
    Timeline* sequence = SequenceOf(*this);
    if (!sequence || seconds <= 0) return *this;
    for (Timeline::Item& item : sequence->items) {
        item.start += seconds;
        item.end += seconds;
    }
    sequence->duration += seconds;
    sequence->lastAppend += seconds;
    return *this;
}

// Advances lastAppend as well, so a Join after it starts at the moment of the call.
Tween Tween::AppendCallback(Callback<> call) const {
    if (Timeline* sequence = SequenceOf(*this)) sequence->AddCall(BeginAppending(*sequence), std::move(call));
    return *this;
}

Tween Tween::InsertCallback(float at, Callback<> call) const {
    if (Timeline* sequence = SequenceOf(*this)) sequence->AddCall(std::max(at, 0.f), std::move(call));
    return *this;
}

// Drops a curve or function set earlier, so that the last SetEase is the one that counts.
Tween Tween::SetEase(Ease ease, float overshoot) const {
    WithSetting(*this, &Timeline::customEase, nullptr);
    WithSetting(*this, &Timeline::overshoot, overshoot);
    return WithSetting(*this, &Timeline::ease, ease);
}

// Progress is stretched over the curve's own time: for a curve ending at 2, progress 0.5 reads it
// at 1. The lambda keeps a copy, so the caller's curve may go away.
Tween Tween::SetEase(const Curve& curve) const {
    if (curve.Empty()) return *this;
    return WithSetting(*this, &Timeline::customEase, [curve](float t) { return curve.Evaluate(t * curve.EndTime()); });
}

// A null function pointer makes an empty std::function, which clears the custom ease.
Tween Tween::SetEase(float (*ease)(float)) const { return WithSetting(*this, &Timeline::customEase, ease); }
Tween Tween::SetDelay(float seconds) const { return WithSetting(*this, &Timeline::delay, std::max(seconds, 0.f)); }

// Zero becomes one turn; any negative count means endless.
Tween Tween::SetLoops(int count, LoopType type) const {
    WithSetting(*this, &Timeline::loopType, type);
    return WithSetting(*this, &Timeline::loops, count == 0 ? 1 : count);
}

Tween Tween::SetRelative(bool relative) const { return WithSetting(*this, &Timeline::relative, relative); }
Tween Tween::SetUnscaled(bool unscaled) const { return WithSetting(*this, &Timeline::unscaled, unscaled); }
Tween Tween::SetSpeed(float factor) const { return WithSetting(*this, &Timeline::speed, std::max(factor, 0.f)); }
Tween Tween::SetAutoKill(bool autoKill) const { return WithSetting(*this, &Timeline::autoKill, autoKill); }
Tween Tween::SetTarget(Ref<Object> target) const { return WithSetting(*this, &Timeline::target, target); }
Tween Tween::SetLink(Ref<Object> object) const { return WithSetting(*this, &Timeline::link, object); }
Tween Tween::SetId(std::string id) const { return WithSetting(*this, &Timeline::id, std::move(id)); }
Tween Tween::SetId(Ref<Object> id) const { return WithSetting(*this, &Timeline::idObject, id); }

Tween Tween::OnStart(Callback<> callback) const { return WithSetting(*this, &Timeline::onStart, callback); }
Tween Tween::OnUpdate(Callback<> callback) const { return WithSetting(*this, &Timeline::onUpdate, callback); }
Tween Tween::OnLoop(Callback<> callback) const { return WithSetting(*this, &Timeline::onLoop, callback); }
Tween Tween::OnComplete(Callback<> callback) const { return WithSetting(*this, &Timeline::onComplete, callback); }
Tween Tween::OnKill(Callback<> callback) const { return WithSetting(*this, &Timeline::onKill, callback); }

Tween Tween::Play() const { return WithSetting(*this, &Timeline::paused, false); }
Tween Tween::Pause() const { return WithSetting(*this, &Timeline::paused, true); }

// Rewind has to come first, because it leaves the tween paused. The delay is waited for again,
// since Rewind clears `waited`.
void Tween::Restart() const {
    Rewind();
    Play();
}

void Tween::Rewind() const {
    Timeline* live = Timeline::Of(*this);
    if (!live) return;
    live->paused = true;
    live->waited = 0;
    live->Seek(Timeline::kNotStarted, Timeline::Notify::None);
}

// IsDone looks the handle up first, which is what allows the plain pointer to be used after it. A
// completed tween that was kept does not move until it is rewound.
void Tween::Advance(float seconds) const {
    if (!IsDone()) timeline->Advance(seconds);
}

void Tween::Complete(bool withCallbacks) const {
    if (IsDone() || timeline->IsEndless()) return;
    timeline->Seek(timeline->Length(), withCallbacks ? Timeline::Notify::All : Timeline::Notify::Completions);
}

// Complete may already have ended the tween, by itself or in a callback, so the handle is checked
// anew before the pointer is used. IsActive rather than IsDone lets a completed but kept tween be
// killed. An endless tween skips completion and is just killed.
void Tween::Kill(bool complete) const {
    if (complete) Complete();
    if (IsActive()) timeline->Kill();
}

bool Tween::IsActive() const { return Timeline::Of(*this) != nullptr; }
// A tween still waiting out its delay counts as playing.
bool Tween::IsPlaying() const { return !IsDone() && !timeline->paused; }
bool Tween::IsDone() const { return !IsActive() || timeline->complete; }
// Three loops of 0.5 seconds give 1.5; an endless tween gives one turn.
float Tween::Duration() const { return IsActive() ? static_cast<float>(timeline->Length()) : 0; }
float Tween::Elapsed() const { return IsActive() ? static_cast<float>(timeline->position) : 0; }

int Tween::KillAll(Ref<Object> targetOrId, bool complete) {
    return ActOnTweens(TweensOfObject(targetOrId), &Tween::Kill, complete);
}

int Tween::KillAll(std::string_view id, bool complete) { return ActOnTweens(TweensWithId(id), &Tween::Kill, complete); }
int Tween::KillEverything(bool complete) { return ActOnTweens(EveryTween(), &Tween::Kill, complete); }

int Tween::CompleteAll(Ref<Object> targetOrId, bool withCallbacks) {
    return ActOnTweens(TweensOfObject(targetOrId), &Tween::Complete, withCallbacks);
}

int Tween::CompleteAll(std::string_view id, bool withCallbacks) {
    return ActOnTweens(TweensWithId(id), &Tween::Complete, withCallbacks);
}

int Tween::CompleteEverything(bool withCallbacks) { return ActOnTweens(EveryTween(), &Tween::Complete, withCallbacks); }
// Paused and completed tweens do not count, unlike in KillAll and CompleteAll, which act on
// whatever the search finds.
bool Tween::IsTweening(Ref<Object> targetOrId) {
    return std::ranges::any_of(TweensOfObject(targetOrId), &Tween::IsPlaying);
}
int Tween::ActiveCount() { return static_cast<int>(EveryTween().size()); }
