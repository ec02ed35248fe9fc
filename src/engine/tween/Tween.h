// Tweens: values that move over time, alone or in sequences.
//
//     Tween::Scale(icon, 1, 0.3f).SetEase(Ease::OutBack).OnComplete({this, &Badge::Settle});
//     co_await Tween::Sequence().Append(Tween::LocalMoveY(bar, 0, 0.2f)).Join(Tween::Fade(group, 1, 0.2f));
//
// A tween starts by itself, reads its start value when it first moves, and ends when its target is destroyed (hidden
// or pooled does not count). A missing target gives the absent tween.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

class CanvasGroup;
class Drawable;
class Node;
class Timeline;

// Incremental starts each turn where the last one ended. A sequence takes it as Restart.
ENUM(LoopType, Restart, Yoyo, Incremental);

// Fast takes the shortest way to the angles, and FastBeyond360 the way that their numbers say. The last two turn by
// them.
ENUM(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd);

struct Shake {
    Vec3 strength{1, 1, 0};
    int vibrato = 10;      // swings a second
    float randomness = 90; // how many degrees a swing may stray from straight back
    bool fadeOut = true;
    bool snapping = false; // to whole units
};

// A handle, to be copied freely. Every operation on an absent or ended tween does nothing.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;
    Tween(std::nullptr_t) {}

    // Nodes.
    static Tween Move(Ref<Node> node, Vec3 to, float seconds);
    static Tween MoveX(Ref<Node> node, float to, float seconds);
    static Tween MoveY(Ref<Node> node, float to, float seconds);
    static Tween LocalMove(Ref<Node> node, Vec3 to, float seconds);
    static Tween LocalMoveX(Ref<Node> node, float to, float seconds);
    static Tween LocalMoveY(Ref<Node> node, float to, float seconds);
    static Tween AnchoredMove(Ref<Node> node, Vec2 to, float seconds);
    static Tween AnchoredMoveX(Ref<Node> node, float to, float seconds);
    static Tween AnchoredMoveY(Ref<Node> node, float to, float seconds);
    static Tween Resize(Ref<Node> node, Vec2 sizeDelta, float seconds);
    static Tween Scale(Ref<Node> node, Vec3 to, float seconds);
    static Tween Scale(Ref<Node> node, float to, float seconds) { return Scale(node, Vec3(to), seconds); }
    static Tween ScaleX(Ref<Node> node, float to, float seconds);
    static Tween ScaleY(Ref<Node> node, float to, float seconds);
    static Tween Rotate(Ref<Node> node, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Ref<Node> node, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
    // Arcs of `height` above the straight way. Linear unless told otherwise, as shakes and sequences are.
    static Tween Jump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds);
    static Tween LocalJump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds);
    static Tween ShakePosition(Ref<Node> node, float seconds, const Shake& shake);
    static Tween ShakeScale(Ref<Node> node, float seconds, const Shake& shake);
    static Tween ShakeRotation(Ref<Node> node, float seconds, const Shake& shake);

    // Looks. Their target is the component, not its node.
    static Tween Fade(Ref<Drawable> drawable, float alpha, float seconds);
    static Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds);
    static Tween Tint(Ref<Drawable> drawable, Color to, float seconds);

    // Any value. These have no target until given one, so they outlive the owner of `set` unless they are endless.
    static Tween Float(float from, float to, float seconds, Callback<float> set);
    static Tween Int(int from, int to, float seconds, Callback<int> set);
    // For int, float, Vec2, Vec3 and Color.
    template <class T>
    static Tween Value(Query<T> get, Callback<T> set, T to, float seconds);
    // Red, green and blue keep following `get`.
    static Tween Alpha(Query<Color> get, Callback<Color> set, float alpha, float seconds);
    static Tween Rotation(Query<Quat> get, Callback<Quat> set, Vec3 degrees, float seconds, RotateMode mode);
    static Tween ShakeValue(Query<Vec3> get, Callback<Vec3> set, float seconds, const Shake& shake);
    // Types `text` over the present one. Tags of rich text take no time; random `scramble` letters fill the untyped
    // part.
    static Tween Text(Query<std::string> get, Callback<std::string> set, std::string text, float seconds,
                      bool richText = true, std::string scramble = {});

    // Sequences own the tweens put into them; set a tween's delay and loops before that.
    static Tween Sequence();
    Tween Append(Tween tween) const;
    // Starts together with what was appended last.
    Tween Join(Tween tween) const;
    Tween Insert(float at, Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween PrependInterval(float seconds) const;
    Tween AppendCallback(Callback<> call) const;
    Tween InsertCallback(float at, Callback<> call) const;

    // OutQuad by default.
    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    // A curve without keys leaves the ease as it is.
    Tween SetEase(const Curve& curve) const;
    Tween SetEase(float (*ease)(float progress)) const;
    Tween SetDelay(float seconds) const;
    // Each way of a yoyo counts as one.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    Tween SetUnscaled(bool unscaled = true) const;
    Tween SetSpeed(float factor) const;
    // Off, it stays when it has completed, ready for Restart: then give it a target or a link.
    Tween SetAutoKill(bool autoKill) const;
    // It ends with its target, and KillAll and CompleteAll find it by it.
    Tween SetTarget(Ref<Object> target) const;
    // It ends with this object too.
    Tween SetLink(Ref<Object> object) const;
    Tween SetId(std::string id) const;
    Tween SetId(Ref<Object> id) const;

    // Each replaces the callback set before.
    Tween OnStart(Callback<> callback) const; // after the delay
    Tween OnUpdate(Callback<> callback) const;
    Tween OnLoop(Callback<> callback) const; // at the end of each turn
    Tween OnComplete(Callback<> callback) const;
    Tween OnKill(Callback<> callback) const; // however it ends

    Tween Play() const;
    Tween Pause() const;
    void Restart() const;
    // Back to its start values, paused.
    void Rewind() const;
    // Moves it on by hand: for a paused tween.
    void Advance(float seconds) const;
    // Jumps to the end, unless it is endless. Completion callbacks always run, since logic waits on them; the calls
    // placed in a sequence and OnLoop run only `withCallbacks`.
    void Complete(bool withCallbacks = false) const;
    void Kill(bool complete = false) const;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    // Completed, killed or absent.
    bool IsDone() const;
    auto operator co_await() const {
        return Until([tween = *this] { return tween.IsDone(); });
    }
    // With its loops and without its delay.
    float Duration() const;
    float Elapsed() const;
    bool operator==(const Tween&) const = default;

    // These act on the tweens outside sequences, and return how many they found.
    static int KillAll(Ref<Object> targetOrId, bool complete = false);
    static int KillAll(std::string_view id, bool complete = false);
    static int KillEverything(bool complete = false);
    static int CompleteAll(Ref<Object> targetOrId, bool withCallbacks = false);
    static int CompleteAll(std::string_view id, bool withCallbacks = false);
    static int CompleteEverything(bool withCallbacks = false);
    static bool IsTweening(Ref<Object> targetOrId);
    static int ActiveCount();

private:
    friend class Timeline;
    Tween(Timeline* timeline, uint32_t generation) : timeline(timeline), generation(generation) {}

    Timeline* timeline = nullptr;
    uint32_t generation = 0;
};
