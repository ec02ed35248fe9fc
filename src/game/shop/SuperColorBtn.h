// The super colour ball's views: the ring of the pre-level window that counts wins towards it, and the attract loop of
// the refill window and banner, in which a ring fills and empties and the win-streak box opens and closes.
#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Animator;
class Particles;
class ProgressEx;
class Skeleton;
class TextLabelEx;
class TxtContentTip;

namespace SuperColorU {

inline constexpr int kFullCount = 10;
// The angle of a radial meter of `totalAngle` degrees filled to p, and the fill amount that goes with it.
float FillAngle(float p, int totalAngle);
inline float FillAmountOf(float angle) { return angle / -360; }
// Brings an angle into -360 .. 0.
float GetRangeAngle(float angle);
// Sets the meter to p: at once for a time of 0, in 0.5 s for a negative one, else in that time.
void SetMeter(const Ref<Image>& image, float p, int totalAngle, float seconds);
std::string CountText(int current, int total);

}

class SuperColorBtn final : public Component {
public:
    void Init();
    // A time of 0 sets it at once, a negative one animates it in 0.5 s.
    void SetProgress(int current, int total, float progressAnimTime, bool isNeedComplete, Callback<> callback,
                     bool playCompleteEffect);
    void SetProgress(int current, int total, float progressAnimTime, bool isNeedComplete, Callback<> callback,
                     bool playCompleteEffect, bool playProgressSound);
    void SetProgress(float p, float progressAnimTime, bool needComplete, Callback<> callback, bool playCompleteEffect,
                     bool playProgressSound);
    void SetProgressTxt(int current, int total);
    void OnClickBtn(Ref<Node> btnGo);

    Ref<Image> _progressImage;
    int _totalAngle = 270;
    Ref<TextLabelEx> _progressText;
    Ref<Node> _fullObj;
    Ref<Node> _nonFullObj;
    Ref<Node> _lockObj;
    Ref<Animator> _lockAni;
    Ref<TxtContentTip> _txtTip;
    // The ball.
    Ref<Node> superColorObj;

protected:
    void OnDestroy() override;

private:
    void Complete(Callback<> callback, bool playCompleteEffect, uint64_t call);
    void SetOpen(bool open);

    Ref<Node> _collectEff;
    bool isNeedComplete = false;
    uint64_t calls = 0;
    std::vector<std::string> loadedPaths;

    COMPONENT(SuperColorBtn, Component);
};

// The ring inside the attract loop.
class SuperColorAnim final : public Component {
public:
    static constexpr int fullCount = SuperColorU::kFullCount;
    static constexpr float animationDuration = 1.0f;

    void SetProgress(float p, float time, bool playSound);
    void PlayFill(bool playSound = true);
    void PlayEmpty(bool playSound = true);
    void CompleteEmpty();
    // The count shown at a moment of the count tween: halves round to even.
    static int ShownCount(float value);

    Ref<Image> _progressImage;
    int _totalAngle = 300;
    Ref<TextLabelEx> _progressText;
    Ref<Skeleton> _spine;

private:
    void PlayCount(float from, float to);

    Tween _tween;

    COMPONENT(SuperColorAnim, Component);
};

// The win-streak box inside the attract loop.
class WinStreakAnim final : public Component {
public:
    static constexpr int fullCount = 3;
    static constexpr float animationDuration = 1.0f;

    void PlayFill(bool playSound = true);
    void PlayEmpty(bool playSound = true);
    void CompleteEmpty();

    Ref<Skeleton> _spine;
    Ref<ProgressEx> _progress;

private:
    void PlayProgress(int from, int to, bool playSound);
    void PlayBox(std::string_view animation, std::string_view idle);

    COMPONENT(WinStreakAnim, Component);
};

// Fills the ring and the box with lightning, holds them full, empties them, and again; a purchase stops it.
class RefillSuperColorAnim final : public Component {
public:
    static constexpr float ActiveDuration = 1.067f;
    static constexpr float ActiveIdleDuration = 4.0f;
    static constexpr float DisActiveDuration = 1.0f;
    NESTED_ENUM(State, DisActiveIdle = 0, Active = 1, ActiveIdle = 2, DisActive = 3);

    // Stops the loop and calls back once its fill has finished; a stopped loop never calls back.
    void BuyCall(Callback<> callback);
    void BuyBannerCall() { _end = true; }
    State CurrentState() const { return _state; }
    bool IsEnded() const { return _end; }

    Ref<Skeleton> _titleSpine;
    Ref<SuperColorAnim> _superColorAnim;
    Ref<WinStreakAnim> _winStreakAnim;
    Ref<Skeleton> _sparkleEffect1, _sparkleEffect2, _lightEffect1, _lightEffect2;
    Ref<Node> _hitEffect1, _hitEffect2, _closeEffect2;
    // Frames of 1/60 s before the first activation.
    int FirstActiveDelayFrames = 54;
    // Asked before each sound; none means always.
    Query<bool> CanPlaySound;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Enter(State state);
    void PlayLoopSound(std::string_view sound) const;
    void StartHits();
    void Hit(float startedAt);
    void FillDisplays();

    State _state = State::DisActiveIdle;
    float _stateStartTime = 0;
    bool _end = false;

    COMPONENT(RefillSuperColorAnim, Component);
};

// A particle that plays once, a set time after it is armed.
class CyclePlayParticle final : public Component {
public:
    void ResetTime();

    float roundTime = 0;
    Ref<Node> content;
    Ref<Particles> particle;

protected:
    void OnEnable() override { ResetTime(); }
    void OnUpdate() override;

private:
    float t = 0;
    bool roundPlayed = false;

    COMPONENT(CyclePlayParticle, Component);
};

// Plays a skeletal effect once on its first track, when it has that clip.
void PlaySkeletonOnce(const Ref<Skeleton>& effect, std::string_view clip);
// Shows an effect and plays all its particles again from the start.
void ReplayParticles(const Ref<Node>& effect);
