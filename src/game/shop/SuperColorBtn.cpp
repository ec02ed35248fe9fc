/*
 * Draws the ring meters, the win-streak box and the effects around them. SetMeter moves both kinds
 * of ring, changing fill amount and rotation together. SuperColorBtn brings its SetProgress forms
 * down to one, which for a full ring can end in an effect and a callback. RefillSuperColorAnim is
 * a clock of four states: OnUpdate decides when to move on and Enter does what the new state
 * needs, driving SuperColorAnim and WinStreakAnim, whose CompleteEmpty methods cut a running
 * animation short. CyclePlayParticle stands apart as a one-shot timer.
 */
#include "game/shop/SuperColorBtn.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/particles/Particles.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"

#include <algorithm>
#include <cmath>

FIELDS(SuperColorBtn, OPTIONAL(_progressImage), FIELD(_totalAngle), OPTIONAL(_progressText), OPTIONAL(_fullObj),
       OPTIONAL(_nonFullObj), OPTIONAL(_lockObj), OPTIONAL(_lockAni), OPTIONAL(_txtTip), OPTIONAL(superColorObj));
FIELDS(SuperColorAnim, OPTIONAL(_progressImage), FIELD(_totalAngle), OPTIONAL(_progressText),
       OPTIONAL(_spine).Clips("Rotate", "Sweep", "idle"));
FIELDS(WinStreakAnim, OPTIONAL(_spine), OPTIONAL(_progress));
FIELDS(RefillSuperColorAnim, REQUIRED(_titleSpine).Clips("shake", "idle"), OPTIONAL(_superColorAnim),
       OPTIONAL(_winStreakAnim), OPTIONAL(_sparkleEffect1), OPTIONAL(_sparkleEffect2), OPTIONAL(_lightEffect1),
       OPTIONAL(_lightEffect2), OPTIONAL(_hitEffect1), OPTIONAL(_hitEffect2), OPTIONAL(_closeEffect2),
       FIELD(FirstActiveDelayFrames));
FIELDS(CyclePlayParticle, FIELD(roundTime), OPTIONAL(content), OPTIONAL(particle));

namespace {

constexpr std::string_view kCompleteEffect = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
// SuperColorBtn::SetProgress counts on this value: its 0.4 s wait for a negative time ends 0.1 s
// before the meter does, so change the two together.
constexpr float kDefaultMeterTime = 0.5f;

bool InBoxGroupB() { return GameMgr::IsInABTest(ABTestGroup::PropellerB); }

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

// ---- Meters

namespace SuperColorU {

float FillAngle(float p, int totalAngle) {
    p = std::min(p, 1.0f);
    // The part of the circle that the meter leaves free is split evenly between its two ends. For
    // 270 degrees, p = 0 gives -45, p = 0.5 gives -180 and p = 1 gives -315, which FillAmountOf
    // turns into 0.125, 0.5 and 0.875.
    return float(totalAngle - 360) * 0.5f - p * float(totalAngle);
}

// Shifts by one turn at most, so the input has to lie within -720 to 360: 315 becomes -45 and -400
// becomes -40, while 0 and -360 stay as they are.
float GetRangeAngle(float angle) { return angle > 0 ? angle - 360 : angle < -360 ? angle + 360 : angle; }

void SetMeter(const Ref<Image>& image, float p, int totalAngle, float seconds) {
    if (!image) return;
    const float angle = FillAngle(p, totalAngle);
    // The rotation tween belongs to the node and the fill tween to the image, so both are stopped.
    // Otherwise an earlier call would go on pulling against this one.
    Tween::KillAll(image->node);
    Tween::KillAll(image);
    if (seconds == 0) {
        image->SetFillAmount(FillAmountOf(angle));
        image->node->SetLocalAngle(angle);
        return;
    }
    const float time = seconds < 0 ? kDefaultMeterTime : seconds;
    Tween::Float(image->FillAmount(), FillAmountOf(angle), time, {image, [image](float f) { image->SetFillAmount(f); }})
        .SetTarget(image);
    // Both angles are brought into the same range first, since the node may report -45 as 315.
    // From -45 to -315 the turn is then -270, the long way round that the fill also takes, and not
    // 90 the other way.
    const float turn = GetRangeAngle(angle) - GetRangeAngle(image->node->LocalEulerAngles().z);
    Tween::LocalRotate(image->node, {0, 0, turn}, time, RotateMode::LocalAxisAdd);
}

// Limits the shown count, so 12 of 10 reads 10/10.
std::string CountText(int current, int total) { return Format("{0}/{1}", std::min(current, total), total); }

}

// ---- The pre-level ring

void SuperColorBtn::Init() {
    const bool closed = PlayerData::GetActivityData().IsActivityClosed(ActivityType::SuperColor);
    Show(_lockObj, closed);
    if (_txtTip) _txtTip->node->SetActive(closed);
    if (_progressText) _progressText->node->SetActive(!closed);
}

void SuperColorBtn::SetProgressTxt(int current, int total) {
    if (_progressText) _progressText->SetTextStr(SuperColorU::CountText(current, total));
}

void SuperColorBtn::SetProgress(int current, int total, float progressAnimTime, bool needComplete, Callback<> callback,
                                bool playCompleteEffect) {
    SetProgress(current, total, progressAnimTime, needComplete, std::move(callback), playCompleteEffect, true);
}

void SuperColorBtn::SetProgress(int current, int total, float progressAnimTime, bool needComplete, Callback<> callback,
                                bool playCompleteEffect, bool playProgressSound) {
    SetProgressTxt(current, total);
    // A total of zero or less leaves the ring empty instead of being divided by.
    const float p = total > 0 ? float(current) / float(total) : 0;
    SetProgress(p, progressAnimTime, needComplete, std::move(callback), playCompleteEffect, playProgressSound);
}

void SuperColorBtn::SetProgress(float p, float progressAnimTime, bool needComplete, Callback<> callback,
                                bool playCompleteEffect, bool playProgressSound) {
    isNeedComplete = needComplete;
    p = std::min(p, 1.0f);
    // The full and not-full pictures change at once, even while the ring is still moving.
    Show(_fullObj, p == 1);
    Show(_nonFullObj, p != 1);
    if (progressAnimTime != 0 && playProgressSound) AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    // Without a ring image the callback is not called, and the same holds below for a p under 1.
    if (!_progressImage) return;
    SuperColorU::SetMeter(_progressImage, p, _totalAngle, progressAnimTime);
    const uint64_t call = ++calls;
    if (p < 1) return;
    // An instant fill completes at once and never plays the effect.
    if (progressAnimTime == 0) {
        if (callback) callback();
        return;
    }
    // Completion comes 0.1 s before the ring is full: after 0.4 s for the default fill, after 0.9
    // s for a fill of 1 s. A fill shorter than 0.1 s waits for zero seconds.
    const float wait = progressAnimTime < 0 ? 0.4f : progressAnimTime - 0.1f;
    Delay(node, std::max(wait, 0.0f),
          {this, [this, callback, playCompleteEffect, call] { Complete(callback, playCompleteEffect, call); }});
}

void SuperColorBtn::Complete(Callback<> callback, bool playCompleteEffect, uint64_t call) {
    (void)call;
    if (playCompleteEffect) SetOpen(true);
    if (callback) callback();
}

void SuperColorBtn::SetOpen(bool open) {
    if (!open) return;
    if (const Ref<Node> root = node->Find("Root")) {
        // A tween may have left Root at another scale, so it is stopped before the scale is put
        // back to 1.
        Tween::KillAll(root);
        root->SetLocalScale(1);
    }
    // Noted before the load begins, so OnDestroy unloads the asset even if the effect has not
    // arrived by then.
    loadedPaths.emplace_back(kCompleteEffect);
    ResU::Instantiate(kCompleteEffect, node, {this, [this](const std::string& path, Ref<Node> made) {
                                                  if (!made) return;
                                                  // A new effect takes the place of the last one, so
                                                  // no more than one is kept.
                                                  if (_collectEff) Destroy(_collectEff);
                                                  _collectEff = made;
                                                  made->SetLocalScale(1.5f);
                                                  (void)path;
                                              }});
    AudioMgr::PlaySound("MainScene/Prop_Hit3");
}

void SuperColorBtn::OnDestroy() {
    // The effect goes first, then the asset it was made from.
    if (_collectEff) Destroy(_collectEff);
    for (const std::string& path : loadedPaths) ResU::UnloadAsset(path);
}

void SuperColorBtn::OnClickBtn(Ref<Node> btnGo) {
    if (_lockAni) _lockAni->SetTrigger("click");
    AudioMgr::PlaySound("MainScene/Lock_Swing");
    // The lock swings and sounds even where there is no tip to show.
    if (!_txtTip) return;
    _txtTip->Init("2021013", DirectionType::None, btnGo);
    _txtTip->ToggleShow(btnGo);
}

// ---- The attract loop's ring

int SuperColorAnim::ShownCount(float value) { return int(std::nearbyint(value)); }

void SuperColorAnim::SetProgress(float p, float time, bool playSound) {
    p = std::min(p, 1.0f);
    if (time != 0 && playSound) AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    SuperColorU::SetMeter(_progressImage, p, _totalAngle, time);
}

void SuperColorAnim::PlayCount(float from, float to) {
    // The earlier count has to stop first, or two tweens would write to the same text.
    _tween.Kill();
    if (_progressText) _progressText->SetTextStr(SuperColorU::CountText(int(from), fullCount));
    _tween = Tween::Float(from, to, animationDuration,
                          {this,
                           [this](float v) {
                               // A value of 2.5 still shows 2, while 3.5 already shows 4.
                               if (_progressText)
                                   _progressText->SetTextStr(SuperColorU::CountText(ShownCount(v), fullCount));
                           }})
                 .OnComplete({this,
                              [this, to] {
                                  // Writes the exact end value, whatever the last step showed, and
                                  // lets go of the finished tween.
                                  if (_progressText)
                                      _progressText->SetTextStr(SuperColorU::CountText(int(to), fullCount));
                                  _tween = {};
                              }})
                 .SetTarget(node);
}

void SuperColorAnim::PlayFill(bool playSound) {
    _tween.Kill();
    // The ring moves on from wherever it stands, but the count starts again at 0. Both take 1 s,
    // so they end together.
    SetProgress(1, animationDuration, playSound);
    PlayCount(0, float(fullCount));
    if (_spine) {
        _spine->Play("Rotate");
        _spine->Queue("Sweep");
        _spine->Queue("idle");
    }
}

void SuperColorAnim::PlayEmpty(bool playSound) {
    _tween.Kill();
    SetProgress(0, animationDuration, playSound);
    PlayCount(float(fullCount), 0);
}

void SuperColorAnim::CompleteEmpty() {
    _tween.Kill();
    _tween = {};
    // A time of 0 sets the ring without a tween and plays no sound, although playSound is true
    // here.
    SetProgress(0, 0, true);
    if (_progressText) _progressText->SetTextStr(SuperColorU::CountText(0, fullCount));
}

// ---- The attract loop's box

void WinStreakAnim::PlayProgress(int from, int to, bool playSound) {
    if (!_progress) return;
    // The running tween is stopped and the bar given its starting count before the new move, so a
    // replay does not go on from a half-finished value.
    _progress->Kill();
    _progress->SetData(from, fullCount);
    _progress->SetProgress(to, animationDuration, playSound);
}

void WinStreakAnim::PlayBox(std::string_view animation, std::string_view idle) {
    if (!_spine) return;
    _spine->Play(animation);
    _spine->Queue(idle);
}

void WinStreakAnim::PlayFill(bool playSound) {
    PlayProgress(0, fullCount, playSound);
    // The idle has to come from the same group as the hit. After emptying, both groups share
    // idle_Closed.
    if (InBoxGroupB())
        PlayBox("hit_Yellow_b", "idle_Yellow_b");
    else
        PlayBox("hit_Yellow_a", "idle_Yellow_a");
}

void WinStreakAnim::PlayEmpty(bool playSound) {
    PlayProgress(fullCount, 0, playSound);
    PlayBox(InBoxGroupB() ? "fail_Yellow_b" : "fail_Yellow_a", "idle_Closed");
}

void WinStreakAnim::CompleteEmpty() {
    if (_progress) {
        _progress->Kill();
        _progress->SetData(0, fullCount);
    }
    if (!_spine) return;
    // Clearing the track also drops a queued idle, and the setup pose undoes what a half-played
    // clip had changed, so the closed idle starts from a known pose.
    _spine->ClearTrack(0);
    _spine->SetToSetupPose();
    _spine->Play("idle_Closed");
}

// ---- The attract loop

void PlaySkeletonOnce(const Ref<Skeleton>& effect, std::string_view clip) {
    if (!effect) return;
    // The node is shown even when the clip is missing.
    effect->node->SetActive(true);
    if (effect->HasClip(clip)) effect->Play(clip);
}

void ReplayParticles(const Ref<Node>& effect) {
    if (!effect) return;
    effect->SetActive(true);
    for (const Ref<Particles>& particles : effect->GetComponentsInChildren<Particles>(true)) {
        particles->Stop();
        // Drops the particles that are still alive, so the replay starts from nothing.
        particles->Clear();
        particles->Play();
    }
}

void RefillSuperColorAnim::OnStart() {
    if (_winStreakAnim) _winStreakAnim->CompleteEmpty();
    Enter(State::DisActiveIdle);
    // Has to follow Enter, which sets the start time to now. With 54 frames the start lies 0.9 s
    // ahead, so OnUpdate sees a negative e and waits until it reaches 0.
    _stateStartTime += float(FirstActiveDelayFrames) / 60;
}

void RefillSuperColorAnim::OnUpdate() {
    // An ended loop stays in its state, as nothing else moves it on.
    if (_end) return;
    const float e = Time::Now() - _stateStartTime;
    switch (_state) {
    case State::DisActiveIdle:
        // Later rounds come here without the added delay, so the state then lasts just until the
        // next update.
        if (e >= 0) Enter(State::Active);
        break;
    case State::Active:
        if (e >= ActiveDuration) Enter(State::ActiveIdle);
        break;
    case State::ActiveIdle:
        if (e >= ActiveIdleDuration) Enter(State::DisActive);
        break;
    case State::DisActive:
        if (e >= DisActiveDuration) Enter(State::DisActiveIdle);
        break;
    }
}

void RefillSuperColorAnim::PlayLoopSound(std::string_view sound) const {
    // With no query set, the sound plays.
    if (CanPlaySound && !CanPlaySound()) return;
    AudioMgr::PlaySound(sound, false, true);
}

void RefillSuperColorAnim::Enter(State state) {
    _state = state;
    // Set before the switch, because StartHits takes this time as the mark of the activation.
    _stateStartTime = Time::Now();
    switch (state) {
    case State::Active:
        PlayLoopSound("MainScene/SuperBall_Electric2");
        // Both clips are needed; a title that lacks one of them is left as it is.
        if (_titleSpine && _titleSpine->HasClip("shake") && _titleSpine->HasClip("idle")) {
            _titleSpine->Play("shake");
            _titleSpine->Queue("idle", true);
        }
        PlaySkeletonOnce(_sparkleEffect1, "Sparkle");
        PlaySkeletonOnce(_sparkleEffect2, "Sparkle");
        PlaySkeletonOnce(_lightEffect1, "Horizontal");
        PlaySkeletonOnce(_lightEffect2, "Horizontal");
        StartHits();
        break;
    case State::ActiveIdle: break;
    case State::DisActive:
        PlayLoopSound("MainScene/SuperBall_back");
        // Both displays stay silent, as the loop has its own sound. Their emptying takes 1 s, the
        // length of this state.
        if (_superColorAnim) _superColorAnim->PlayEmpty(false);
        if (_winStreakAnim) _winStreakAnim->PlayEmpty(false);
        Show(_closeEffect2, true);
        break;
    case State::DisActiveIdle:
        for (const Ref<Skeleton>& effect : {_sparkleEffect1, _sparkleEffect2, _lightEffect1, _lightEffect2}) {
            if (effect) effect->node->SetActive(false);
        }
        Show(_hitEffect1, false);
        Show(_hitEffect2, false);
        Show(_closeEffect2, false);
        break;
    }
}

void RefillSuperColorAnim::StartHits() {
    const float startedAt = _stateStartTime;
    // The hit comes after 0.1 s and the displays start 0.3 s later, so their fill of 1 s ends
    // about 1.4 s after the activation, already in ActiveIdle.
    Delay(node, 0.1f, {this, [this, startedAt] { Hit(startedAt); }});
}

void RefillSuperColorAnim::Hit(float startedAt) {
    // A delayed hit from an earlier activation finds another start time and does nothing. _end is
    // not asked, so the activation that BuyCall starts still gets its hits and its fill.
    if (!IsActiveAndEnabled() || _state != State::Active || _stateStartTime != startedAt) return;
    ReplayParticles(_hitEffect1);
    ReplayParticles(_hitEffect2);
    Delay(node, 0.3f, {this, &RefillSuperColorAnim::FillDisplays});
}

void RefillSuperColorAnim::FillDisplays() {
    if (_superColorAnim) _superColorAnim->PlayFill(false);
    if (_winStreakAnim) _winStreakAnim->PlayFill(false);
}

void RefillSuperColorAnim::BuyCall(Callback<> callback) {
    // A second purchase, or one after BuyBannerCall, neither restarts the loop nor calls back.
    if (_end) return;
    // From here on OnUpdate no longer leaves Active, so the displays are not emptied again after
    // the purchase.
    _end = true;
    const auto later = [this, callback](float seconds) {
        if (!callback) return;
        if (seconds <= 0) return callback();
        Delay(node, seconds, callback);
    };
    switch (_state) {
    // Waits for the rest of the activation: 0.4 s into it, 1.067 - 0.4 leaves 0.667 s.
    case State::Active: return later(_stateStartTime - Time::Now() + ActiveDuration);
    case State::ActiveIdle: return later(0);
    case State::DisActive:
        // Cuts the emptying short, so that the new activation starts from an empty ring and box.
        if (_superColorAnim) _superColorAnim->CompleteEmpty();
        if (_winStreakAnim) _winStreakAnim->CompleteEmpty();
        [[fallthrough]];
    case State::DisActiveIdle: Enter(State::Active); return later(ActiveDuration);
    }
}

// ---- A particle on a timer

void CyclePlayParticle::ResetTime() {
    t = 0;
    roundPlayed = false;
}

void CyclePlayParticle::OnUpdate() {
    // A roundTime of 0 or less turns the timer off. Once it has played, it rests until ResetTime
    // arms it again.
    if (roundTime <= 0 || roundPlayed) return;
    t += Time::Delta();
    if (t <= roundTime) return;
    roundPlayed = true;
    if (content && !content->ActiveSelf()) content->SetActive(true);
    if (particle) particle->Play();
}
