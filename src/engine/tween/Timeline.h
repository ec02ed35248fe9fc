// The running state behind a Tween handle. Private to this folder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

// Writes the value that a tween animates.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value. With `relative`, the end value is an offset from it.
    virtual void Begin(bool relative) = 0;
    // `progress` is eased, and passes 1 under an overshoot or incremental loops.
    virtual void Apply(float progress) = 0;
    // Whether its writes no longer reach anything.
    virtual bool Orphaned() const { return false; }
};

// Lands exactly on `to`, which the plain formula can miss by a rounding error.
template <class T>
T BlendForTween(const T& from, const T& to, float progress) {
    if (progress == 1) return to;
    if constexpr (std::is_integral_v<T>)
        return Math::RoundToInt(from + (static_cast<double>(to) - from) * progress);
    else
        return Math::LerpUnclamped(from, to, progress);
}

class Timeline {
public:
    static constexpr double kNotStarted = -1;

    // Which callbacks a seek fires.
    enum class Notify { None, Completions, All };

    // An entry of a sequence: a tween or a call.
    struct Item {
        double start = 0, end = 0;
        Tween tween;
        Callback<> call;
    };

    static Tween Create(std::unique_ptr<TweenDriver> driver, float duration);
    // Null when the tween is absent or has ended.
    static Timeline* Of(const Tween& tween);
    // The live tweens outside sequences, oldest first.
    static std::vector<Tween> Roots(const std::function<bool(const Timeline&)>& wanted);
    static void AdvanceAll();

    bool IsSequence() const { return !driver; }
    bool IsEndless() const { return loops < 0; }
    // Without the delay; one turn for an endless tween.
    double Length() const { return duration * std::max(loops, 1); }

    void Add(Item item);
    void AddCall(double at, Callback<> call);
    void Advance(double seconds);
    // Any negative position counts as kNotStarted.
    void Seek(double to, Notify notify);
    void Kill();

    // Read every frame.
    uint32_t generation = 0;
    bool alive = false, nested = false, paused = false, unscaled = false, begun = false, complete = false;
    bool autoKill = true, relative = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1, turn = 0;
    float overshoot = kDefaultOvershoot, speed = 1;
    double duration = 0, delay = 0, waited = 0, position = 0;
    Ref<Object> target, link;
    std::unique_ptr<TweenDriver> driver;
    std::function<float(float)> customEase;
    Callback<> onUpdate;

    Callback<> onStart, onLoop, onComplete, onKill;
    Ref<Object> idObject;
    std::string id;

    std::vector<Item> items; // by start time
    double lastAppend = 0;

private:
    static void Sweep();
    bool HasLostItsObject() const;
    void PassTurnsUpTo(int lastTurn, Notify notify);
    void Show(double timeInTurn, Notify notify);
    void PlayItemsTo(double time, Notify notify);
    void RewindItemsTo(double time);
    void Finish(Notify notify);

    double playhead = kNotStarted; // where the items stand
};
