/*
 * Draws the level pass button from the player's activity state and plays the keys that fly into
 * it. Refresh reads the activity, then RefreshView lays out the parts from that copy, so a
 * language change redraws without reading it again. PlayJumpItems starts a routine that spaces out
 * the keys and runs the caller's callbacks after fixed waits, while each key schedules its own
 * landing; the two run side by side and agree only through their timings. OnStart records the
 * resting label position and button scale that these animations return to.
 */
#include "game/events/level_pass/MainBtn_LevelPass.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Delay.h"
#include "engine/text/LabelStyle.h"
#include "game/config/language/LabelColorType.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

// Optional parts are tested for null before use below, while required ones are used unchecked, so
// moving one to OPTIONAL means adding a test wherever it is used.
FIELDS(MainBtn_LevelPass, OPTIONAL(_bgEff), OPTIONAL(_bgAni), REQUIRED(_cdObj), REQUIRED(_redPoint), REQUIRED(_cdTime),
       REQUIRED(_finishedObj), OPTIONAL(_descTxt), REQUIRED(_rankTxt), REQUIRED(_redPointText), REQUIRED(_hitRoot),
       OPTIONAL(_keyShowEff), OPTIONAL(doubleObj).Clips("LabelJumpLeftClip"), OPTIONAL(doubleHit), OPTIONAL(jumpNumTex),
       OPTIONAL(jumpAni).Clips("KeyCollectClip"));

namespace {

constexpr float kJumpStep = 0.1f;
// Seconds from a key's start to its landing. JumpItems depends on this number without naming it:
// the last key's step of 0.1 plus 0.65 of waiting gives the same 0.75.
constexpr float kKeyLands = 0.75f;
constexpr float kDoubleLands = 0.48333332f;
constexpr Vec2 kHitEffectAt{-135, 0};
constexpr float kHitEffectScale = 1.3f;
constexpr Color kCountTop{1, 1, 0.9411765f, 1}, kCountBottom{1, 0.98039216f, 0.8235294f, 1};
constexpr Color kDoubledTop{0.8235294f, 1, 0.05882353f, 1}, kDoubledBottom{0.6666667f, 1, 0, 1};

void Show(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}

void MainBtn_LevelPass::Init(bool) { Refresh(); }

void MainBtn_LevelPass::OnStart() {
    if (jumpNumTex) _jumpTxtPos = jumpNumTex->node->LocalPosition();
    _hitRootScale = _hitRoot->LocalScale();
}

void MainBtn_LevelPass::OnEnable() {
    FirebaseDbMgr::OnLevelPassRankLoaded().Add({this, &MainBtn_LevelPass::Refresh});
    ObserverMgr::addObserver("LanguageChange", {this, &MainBtn_LevelPass::OnLanguageChange});
}

void MainBtn_LevelPass::OnDisable() {
    FirebaseDbMgr::OnLevelPassRankLoaded().Remove({this, &MainBtn_LevelPass::Refresh});
    ObserverMgr::RemoveObserver("LanguageChange", {this, &MainBtn_LevelPass::OnLanguageChange});
    // Stopping a bounce halfway would leave the button squeezed, so the resting scale is put back
    // by hand.
    _hitSequence.Kill();
    _hitRoot->SetLocalScale(_hitRootScale);
}

void MainBtn_LevelPass::Refresh() {
    _activityInfo = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2);
    _curState = _activityInfo.State;
    RefreshView();
}

void MainBtn_LevelPass::RefreshView() {
    const bool early = _curState < 3;
    _cdObj->SetActive(!early);
    const LevelPassRankData* own = FirebaseDbMgr::GetMyLevelPassRankData();
    // A place once the group was read and holds someone else: before, or in the game alone a group nobody else joined,
    // the player would read first of no one.
    const bool placeKnown = own && FirebaseDbMgr::IsLevelPassPlaceDrawn();
    _rankTxt->node->SetActive(!early && placeKnown);
    if (_descTxt) _descTxt->node->SetActive(early);
    _redPoint->SetActive(false);
    if (!early) {
        const bool running = TimeU::Now() < _activityInfo.EndTime;
        _cdTime->node->Parent()->SetActive(running);
        _finishedObj->SetActive(!running);
        if (running) _cdTime->SetEndTime(_activityInfo.EndTime, {this, &MainBtn_LevelPass::OnCountdownFinishCD});
        // placeKnown implies that own is not null. rankIndex counts from 0, so index 0 reads as
        // place 1.
        if (placeKnown) _rankTxt->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004050", own->rankIndex + 1));
    }
    // Levels reached now less those at the stored key count: 5 against 3 shows 2, and equal levels
    // hide the point.
    const int reached = ActivityMgr::GetLevelPassCollectLv(-1) -
                        ActivityMgr::GetLevelPassCollectLv(PlayerData::GetLevelPassData().LastKeyCount);
    if (reached > 0) _redPointText->SetTextStr(NumberU::GetHumenReadStr(reached));
    _redPoint->SetActive(reached > 0);
    // A preference never written reads as -1, so the first-visit look stays on until a value of 1
    // or more is stored.
    ShowFirstAni(PrefsU::GetInt(LevelPassEnterScene::kEnterPref, -1) < 1);
}

void MainBtn_LevelPass::OnLanguageChange() {
    RefreshView();
    // RefreshView only switches the description on or off, so its style has to be refreshed
    // separately.
    if (_descTxt) _descTxt->RefreshStyle(true);
}

// Makes the same switch as RefreshView does for an ended event, without rereading the activity.
void MainBtn_LevelPass::OnCountdownFinishCD() {
    _cdTime->node->Parent()->SetActive(false);
    _finishedObj->SetActive(true);
}

void MainBtn_LevelPass::ShowFirstAni(bool isShow) {
    // The optional starts empty and equals neither value, so the first call gets through even with
    // false and puts the parts in a known state.
    if (_isAniShowed == isShow) return;
    _isAniShowed = isShow;
    if (_bgEff) _bgEff->SetActive(isShow);
    if (!_bgAni) return;
    _bgAni->SetEnabled(isShow);
    // Disabling the tween can catch it at any size, so the background is returned to scale 1.
    if (!isShow) _bgAni->node->SetLocalScale(1.0f);
}

// --- Keys jumping in. ---

void MainBtn_LevelPass::PlayJumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback,
                                      Callback<> lastJumpHitCallback) {
    StartRoutine(JumpItems(count, isDouble, std::move(lastJumpHitEndCallback), std::move(lastJumpHitCallback)));
}

Routine MainBtn_LevelPass::JumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback,
                                     Callback<> lastJumpHitCallback) {
    Show(_keyShowEff, true);
    const bool showCount = (isDouble || count > 1) && jumpNumTex;
    if (showCount) {
        jumpNumTex->TextComponent()->SetGradient(TextGradient::Vertical(kCountTop, kCountBottom));
        jumpNumTex->SetOutlineColorType(LabelColorType::Outline3_DiscountDest1);
        // An earlier run leaves the label 20 higher and faded out, so position and alpha are set
        // anew before it fades in.
        jumpNumTex->node->SetLocalPosition(_jumpTxtPos);
        jumpNumTex->node->SetActive(true);
        jumpNumTex->TextComponent()->SetAlpha(0);
        Tween::Fade(jumpNumTex->TextComponent(), 1, 0.1f);
        jumpNumTex->SetTextStr(NumberU::FormatCounts("+{0}", count));
    }
    if (isDouble) {
        // The label already shows the plain count; it is multiplied only from here on. With a
        // factor of 2, +3 turns into +6 as the mark lands, and six keys jump.
        count *= ActivityMgr::DoubleFactor(true);
        PlayDouble(count);
        // Holds the first key back one step. It then lands at 0.85 seconds, after the mark has
        // changed the label at about 0.48.
        co_await Seconds(kJumpStep);
    }
    // The keys are capped but the label is not: a count of 25 shows +25 while ten keys jump. The
    // wait after the last key counts toward its landing.
    for (int i = 0; i < std::min(count, kMaxJumpKeys); ++i) {
        _PlayJumpItemOnce(i);
        co_await Seconds(kJumpStep);
    }
    if (showCount) {
        // With the loop's last 0.1, the waits of 0.5 and 0.15 reach 0.75, when the last key lands.
        // The next 0.25 covers its bounce. The label is hidden 0.45 after its fade of 0.3 began,
        // so the fade is not cut short.
        co_await Seconds(0.5f);
        Tween::Fade(jumpNumTex->TextComponent(), 0, 0.3f);
        Tween::LocalMoveY(jumpNumTex->node, _jumpTxtPos.y + 20, 0.3f);
        co_await Seconds(0.15f);
        lastJumpHitCallback();
        co_await Seconds(0.25f);
        lastJumpHitEndCallback();
        co_await Seconds(0.05f);
        jumpNumTex->node->SetActive(false);
    } else {
        // The same landing moment as above, 0.1 + 0.65, so the callbacks keep their timing when no
        // label is shown.
        co_await Seconds(0.65f);
        lastJumpHitCallback();
        co_await Seconds(0.25f);
        lastJumpHitEndCallback();
    }
    Show(_keyShowEff, false);
}

void MainBtn_LevelPass::_PlayJumpItemOnce(int index) {
    // Without the template no key appears, but JumpItems goes on and still runs its callbacks.
    if (!jumpAni) return DebugEx::LogError("活动播放收集动画对象 “ActivityItemJump” 不存在");
    // Made once and kept for later runs. It takes the template's position and rotation, so a key
    // at offset 0 starts where the template sits.
    if (!jumpObjContent) {
        jumpObjContent = Node::Create("JumpContent", jumpAni->Parent());
        jumpObjContent->SetLocalPosition(jumpAni->LocalPosition());
        jumpObjContent->SetLocalRotation(jumpAni->LocalRotation());
        jumpObjContent->SetSiblingIndex(jumpAni->SiblingIndex() + 1);
    }
    const Ref<Node> key = Instantiate(jumpAni, jumpObjContent);
    key->SetLocalScale(jumpAni->LocalScale());
    key->SetLocalPosition(RandomPos(index));
    key->SetActive(true);
    key->SetAsFirstSibling();
    // Asked once and captured below, so the landing effect is created only if its path was
    // registered and its load requested when the key started.
    const bool high = DeviceU::IsHighDevice();
    if (high) {
        AddNeedUnloadRes(kHitEffectPath);
        ResU::LoadAsset<Template>(kHitEffectPath, {});
    }
    if (const Ref<Animator> animator = key->GetComponentInChildren<Animator>(true)) animator->Play("KeyCollectClip");
    AudioMgr::PlaySound("MainScene/BP_Get_Prop");
    Delay(node, kKeyLands, {this, [this, high] {
                                Bounce();
                                if (high)
                                    ResU::Instantiate(kHitEffectPath, node,
                                                      {this, [this](const std::string&, Ref<Node> made) {
                                                           if (!made) return;
                                                           collectEff = made;
                                                           made->SetAnchoredPosition(kHitEffectAt);
                                                           made->SetLocalScale(Vec3(kHitEffectScale));
                                                       }});
                                AudioMgr::PlaySound("MainScene/BP_Prop_Hit");
                            }});
}

void MainBtn_LevelPass::Bounce() {
    // Keys land 0.1 apart but a bounce lasts 0.25, so bounces overlap. Each new one drops the old
    // and starts from rest: an x scale of 1 goes to 0.95 and back.
    _hitSequence.Kill();
    const Vec3 rest = _hitRootScale;
    _hitRoot->SetLocalScale(rest);
    _hitSequence = Tween::Sequence()
                       .Append(Tween::Scale(_hitRoot, Vec3(rest.x - 0.05f, rest.y, rest.z), 0.1f))
                       .Append(Tween::Scale(_hitRoot, rest, 0.15f))
                       .SetTarget(_hitRoot);
}

// Expects the count already multiplied. Without doubleObj it returns at once, and the label keeps
// the plain count and its first colours.
void MainBtn_LevelPass::PlayDouble(int count) {
    if (!doubleObj) return;
    AudioMgr::PlaySound("MainScene/Tag_Jump");
    doubleObjCopy = Instantiate(doubleObj, node);
    doubleObjCopy->SetActive(true);
    if (const Ref<Animator> animator = doubleObjCopy->GetComponentInChildren<Animator>(true))
        animator->Play("LabelJumpLeftClip");
    Delay(node, kDoubleLands,
          {this, [this, count] {
               if (DeviceU::IsHighDevice() && doubleHit) {
                   doubleHit->SetLocalPosition(_jumpTxtPos);
                   doubleHit->SetActive(true);
               }
               if (!jumpNumTex) return;
               jumpNumTex->SetTextStr(NumberU::FormatCounts("+{0}", count));
               jumpNumTex->TextComponent()->SetGradient(TextGradient::Vertical(kDoubledTop, kDoubledBottom));
               jumpNumTex->SetOutlineColorType(LabelColorType::Outline1_ButtonTextOutline_Green);
           }});
}

Vec3 MainBtn_LevelPass::RandomPos(int index) {
    if (index <= 0) return Vec3(0);
    // The reach on both axes grows with the index, 15, 20, 25, and stays at 30 from index 4 on.
    const int spread = index == 1 ? 15 : index == 2 ? 20 : index == 3 ? 25 : 30;
    return {float(VisualRandom::Range(-spread, spread + 1)), float(VisualRandom::Range(-spread, spread + 1)), 0};
}
