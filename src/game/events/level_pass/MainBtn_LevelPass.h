// The home screen's button of the level pass, in place of the decoration button once every room is decorated: before
// the first stage it tells what the pass is; from then on the season's countdown and the player's place, with a red
// point counting the milestones reached since the player last looked. The keys a level won jump into it.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/player/ActivityData.h"
#include "game/resources/AutoUnloadRes.h"

#include <optional>

class TextLabelEx;
class Text_Time;
class TweenScale;

class MainBtn_LevelPass final : public UnLoadResComponent {
public:
    static constexpr std::string_view kHitEffectPath =
        "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
    static constexpr int kMaxJumpKeys = 10;

    Ref<Node> _bgEff;
    Ref<TweenScale> _bgAni;
    Ref<Node> _cdObj;
    Ref<Node> _redPoint;
    Ref<Text_Time> _cdTime;
    Ref<Node> _finishedObj;
    Ref<TextLabelEx> _descTxt;
    Ref<TextLabelEx> _rankTxt;
    Ref<TextLabelEx> _redPointText;
    Ref<Node> _hitRoot;    // bounces as each key lands
    Ref<Node> _keyShowEff; // shines while keys jump
    Ref<Node> doubleObj;   // the doubling mark over the count
    Ref<Node> doubleHit;   // its landing
    Ref<TextLabelEx> jumpNumTex;
    Ref<Node> jumpAni; // one jumping key

    // Made while keys jump.
    Ref<Node> jumpObjContent;
    Ref<Node> doubleObjCopy;
    Ref<Node> collectEff;

    int CurState() const { return _curState; }
    // The flag changes nothing: the button looks the same before the content has arrived.
    void Init(bool isLevelPassDownloaded);
    void Refresh();
    void RefreshView();
    void OnLanguageChange();
    void OnCountdownFinishCD();
    void ShowFirstAni(bool isShow);
    // Up to ten keys jump in, with the count over the button when more than one came or they were doubled.
    // `lastJumpHitCallback` runs as the last key lands, `lastJumpHitEndCallback` a quarter of a second later.
    void PlayJumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback, Callback<> lastJumpHitCallback);
    void PlayDouble(int count);
    // Where the key of that place in the run starts: the first in the middle, the later ones scattered wider.
    static Vec3 RandomPos(int index);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine JumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback, Callback<> lastJumpHitCallback);
    void _PlayJumpItemOnce(int index);
    void Bounce();

    ActivityInfo _activityInfo;
    int _curState = -1;
    std::optional<bool> _isAniShowed;
    Vec3 _jumpTxtPos{0};
    Vec3 _hitRootScale{1};
    Tween _hitSequence;
    COMPONENT(MainBtn_LevelPass, UnLoadResComponent);
};
