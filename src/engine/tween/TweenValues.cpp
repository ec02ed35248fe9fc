// The tweens of plain values: numbers, vectors, colours, rotations, shakes and typed text.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/tween/Timeline.h"

namespace {

// Base of the drivers that reach their value through callbacks rather than a scene object.
template <class T>
class CallbackDriver : public TweenDriver {
public:
    CallbackDriver(Query<T> get, Callback<T> set) : get(std::move(get)), set(std::move(set)) {}
    // An empty `set` has no owner to lose, so it does not count as orphaned.
    bool Orphaned() const override { return set && !set.IsAlive(); }

protected:
    Query<T> get;
    Callback<T> set;
};

template <class T>
class BlendDriver final : public CallbackDriver<T> {
public:
    // Without `get` it starts at `from`.
    BlendDriver(Query<T> get, Callback<T> set, T from, T to) : CallbackDriver<T>(get, set), from(from), to(to) {}

    // A start value read through `get` replaces the one from the constructor. A relative `to`
    // becomes absolute here: from 2 with an offset of 3 it ends at 5. That is why it must run only
    // once.
    void Begin(bool relative) override {
        if (this->get) from = this->get();
        if (relative) to = from + to;
    }
    // Progress is not clamped, so an overshoot shows: from 0 to 10, progress 1.1 sets 11. For int
    // the result is rounded, and 0.24 sets 2.
    void Apply(float progress) override { this->set(BlendForTween(from, to, progress)); }

private:
    T from, to;
};

class AlphaDriver final : public CallbackDriver<Color> {
public:
    AlphaDriver(Query<Color> get, Callback<Color> set, float to) : CallbackDriver(get, set), to(to) {}

    void Begin(bool relative) override {
        from = get().a;
        if (relative) to += from;
    }
    // Reads the colour again at each step and replaces its alpha only, so a tint that changes
    // meanwhile is kept.
    void Apply(float progress) override { set(get().WithAlpha(BlendForTween(from, to, progress))); }

private:
    float from = 0, to;
};

// Keeps a start and a turn in degrees and scales the turn by progress. Blending angles instead of
// quaternions is what lets a turn exceed a full round: 720 degrees make two rounds, though start
// and end are the same rotation.
class RotationDriver final : public CallbackDriver<Quat> {
public:
    RotationDriver(Query<Quat> get, Callback<Quat> set, Vec3 degrees, RotateMode mode)
        : CallbackDriver(get, set), turn(degrees), mode(mode) {}

    // Changes `turn` from the angles to reach into the angles to turn by. A relative tween and the
    // two axis modes have such an amount already and leave it as it is.
    void Begin(bool relative) override {
        start = get();
        startAngles = Math::ToEuler(start);
        if (relative) return;
        // Keeps the numbers as given: from 350 to 10 this turns by -340, the long way back.
        if (mode == RotateMode::FastBeyond360) turn -= startAngles;
        // Takes the short way on each axis by itself: from 350 to 10 this turns by 20.
        if (mode == RotateMode::Fast)
            for (int axis = 0; axis < 3; ++axis) turn[axis] = Math::DeltaAngle(startAngles[axis], turn[axis]);
    }

    void Apply(float progress) override {
        const Vec3 turned = turn * progress;
        switch (mode) {
        // The order of the product picks the axes: on the left the turn is made about the outer
        // axes, on the right, as below, about the object's own.
        case RotateMode::WorldAxisAdd: return set(Math::FromEuler(turned) * start);
        case RotateMode::LocalAxisAdd: return set(start * Math::FromEuler(turned));
        default: return set(Math::FromEuler(startAngles + turned));
        }
    }

private:
    Quat start{};
    Vec3 startAngles{0}, turn;
    RotateMode mode;
};

// Moves through a list of offsets around the rest value. They are drawn once in the constructor,
// so each loop repeats the same shake and a yoyo retraces it.
class ShakeDriver final : public CallbackDriver<Vec3> {
public:
    ShakeDriver(Query<Vec3> get, Callback<Vec3> set, float seconds, const Shake& shake)
        : CallbackDriver(get, set), snapping(shake.snapping) {
        // Counts the stretches between offsets, not the offsets. Half a second at 10 a second
        // gives 5 swings: four random offsets with a zero at either end. At least two are needed
        // to go out and come back.
        const int swings = std::max(Math::TruncateToInt(seconds * shake.vibrato), 2);
        float angle = VisualRandom::Range(0.f, 360.f);
        offsets.emplace_back(0);
        for (int i = 0; i + 1 < swings; ++i) {
            // Each swing goes roughly back across the centre, off by up to `randomness` degrees
            // either way.
            angle += 180 + VisualRandom::Range(-shake.randomness, shake.randomness);
            const Vec3 direction(Math::DirectionOf(angle), i % 2 == 0 ? 1 : -1);
            // With fadeOut, five swings scale their offsets by 1, 0.8, 0.6 and 0.4.
            offsets.push_back(direction * shake.strength * (shake.fadeOut ? 1 - float(i) / swings : 1));
        }
        // The closing zero brings the value back to rest.
        offsets.emplace_back(0);
    }

    // A shake has no end value, so `relative` has no meaning here.
    void Begin(bool) override { rest = get(); }

    void Apply(float progress) override {
        // Wrapping lets incremental loops, whose progress passes 1, run the shake again. At
        // progress 1 the offset is zero whichever end the wrap gives.
        const float place = Math::Repeat(progress, 1) * (offsets.size() - 1);
        // Keeps `swing + 1` inside the list if `place` reaches the last offset.
        const size_t swing = std::min(static_cast<size_t>(place), offsets.size() - 2);
        // With five swings, progress 0.5 gives place 2.5, halfway through swing 2, which OutQuad
        // turns into 0.75 of the way. Each swing thus starts fast and slows towards its end.
        const Vec3 value = rest + Math::Lerp(offsets[swing], offsets[swing + 1], Eased(Ease::OutQuad, place - swing));
        set(snapping ? glm::round(value) : value);
    }

private:
    Vec3 rest{0};
    std::vector<Vec3> offsets;
    bool snapping;
};

// Works on decoded characters, so a cut never falls inside a UTF-8 sequence. `letterPlaces` maps
// the count of typed letters to a place in `text`, which keeps tags out of the timing.
class TypingDriver final : public CallbackDriver<std::string> {
public:
    TypingDriver(Query<std::string> get, Callback<std::string> set, std::string_view text, bool richText,
                 std::string_view scramble)
        : CallbackDriver(get, set), text(Strings::DecodeUtf8(text)), scramble(Strings::DecodeUtf8(scramble)),
          richText(richText) {}

    // Only the letters of the present text are kept, so its tags vanish at the first step.
    // `oldLetters` is appended to, so this must run once.
    void Begin(bool) override {
        const std::u32string present = Strings::DecodeUtf8(get());
        for (size_t place : LetterPlaces(present)) oldLetters += present[place];
        letterPlaces = LetterPlaces(text);
    }

    void Apply(float progress) override {
        // Clamped because an overshooting ease would otherwise ask for letters that do not exist.
        const size_t typed = Math::RoundToInt(letterPlaces.size() * Math::Clamp01(progress));
        // Also sets tags after the last letter, covers an empty text, and keeps `typed` a valid
        // index below.
        if (typed == letterPlaces.size()) return set(Strings::EncodeUtf8(text));

        // Cuts just before the next untyped letter, so the tags ahead of it are in already: for
        // "a<b>c" with one letter typed this is "a<b>".
        std::u32string shown = text.substr(0, letterPlaces[typed]);
        // Old letters stay until typed over: "HELLO" with "ab" typed shows "abLLO". The min is
        // needed because substr throws when the start lies past the end.
        if (scramble.empty()) shown += oldLetters.substr(std::min(typed, oldLetters.size()));
        // One random letter stands for each untyped one, drawn anew at each step, so the text
        // flickers at its final count of letters.
        for (size_t i = typed; i < letterPlaces.size() && !scramble.empty(); ++i)
            shown += scramble[VisualRandom::Range(0, static_cast<int>(scramble.size()))];
        set(Strings::EncodeUtf8(shown));
    }

private:
    std::vector<size_t> LetterPlaces(std::u32string_view of) const {
        std::vector<size_t> places;
        for (size_t i = 0; i < of.size(); ++i) {
            // A '<' without a later '>' is no tag and counts as a letter.
            const size_t tagEnd = richText && of[i] == U'<' ? of.find(U'>', i) : of.npos;
            if (tagEnd == of.npos)
                places.push_back(i);
            else
                i = tagEnd;
        }
        return places;
    }

    std::u32string text, scramble, oldLetters;
    std::vector<size_t> letterPlaces;
    bool richText;
};

}

// Having no `get`, it keeps `from` as its start value.
Tween Tween::Float(float from, float to, float seconds, Callback<float> set) {
    return Timeline::Create(std::make_unique<BlendDriver<float>>(nullptr, set, from, to), seconds);
}

Tween Tween::Int(int from, int to, float seconds, Callback<int> set) {
    return Timeline::Create(std::make_unique<BlendDriver<int>>(nullptr, set, from, to), seconds);
}

// T{} only fills the place of the start value until `get` is read in Begin.
template <class T>
Tween Tween::Value(Query<T> get, Callback<T> set, T to, float seconds) {
    return Timeline::Create(std::make_unique<BlendDriver<T>>(get, set, T{}, to), seconds);
}

// The template's body is in this file alone, so a new value type needs its own line here to link.
template Tween Tween::Value(Query<int>, Callback<int>, int, float);
template Tween Tween::Value(Query<float>, Callback<float>, float, float);
template Tween Tween::Value(Query<Vec2>, Callback<Vec2>, Vec2, float);
template Tween Tween::Value(Query<Vec3>, Callback<Vec3>, Vec3, float);
template Tween Tween::Value(Query<Color>, Callback<Color>, Color, float);

Tween Tween::Alpha(Query<Color> get, Callback<Color> set, float alpha, float seconds) {
    return Timeline::Create(std::make_unique<AlphaDriver>(get, set, alpha), seconds);
}

Tween Tween::Rotation(Query<Quat> get, Callback<Quat> set, Vec3 degrees, float seconds, RotateMode mode) {
    return Timeline::Create(std::make_unique<RotationDriver>(get, set, degrees, mode), seconds);
}

// `seconds` goes to the driver for the number of swings and to the timeline for its length. Linear
// keeps the swings equally long, since the driver eases each one itself.
Tween Tween::ShakeValue(Query<Vec3> get, Callback<Vec3> set, float seconds, const Shake& shake) {
    return Timeline::Create(std::make_unique<ShakeDriver>(get, set, seconds, shake), seconds).SetEase(Ease::Linear);
}

// The default ease stays, so typing slows towards the end unless SetEase makes it linear.
Tween Tween::Text(Query<std::string> get, Callback<std::string> set, std::string text, float seconds, bool richText,
                  std::string scramble) {
    return Timeline::Create(std::make_unique<TypingDriver>(get, set, text, richText, scramble), seconds);
}
