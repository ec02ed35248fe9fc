/*
 * Plays the furnishing changes of the first scene and the passage from it to the second. A change
 * loads the next set hidden, hangs its slots under those of the old set, reveals them while the
 * old pictures go, and then puts the new set in the old one's place. Sets and effects pass each
 * call on to their slots and pieces by list index, so these lists must agree in order. The steps
 * are tied together by fixed delays rather than by signals from the loads or tweens, so changing
 * one time means checking the others. Each scene's Init has to run before its animations.
 */
#include "game/events/team/tournament/TeamTournamentScenes.h"

#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/resources/ResU.h"

#include <algorithm>

// Here and in the lists below, required fields are used without a null test, while optional ones
// are tested before use.
FIELDS(TeamTournamentDecoration, REQUIRED(_decorationImg), OPTIONAL(_mask), OPTIONAL(_maskRect),
       LEFT_OUT(_maskImg, "the rectangle mask reveals the piece without a picture of its own"));
FIELDS(TeamTournamentDecorationSet, REQUIRED(_decorationList));
FIELDS(TeamTournamentDecorationEff,
       LEFT_OUT(_spine,
                "the burst over each piece is drawn by its particles and its shine, so no skeleton plays beside them"),
       OPTIONAL(_effList), OPTIONAL(_completedEff));
FIELDS(TeamTournamentDecorationAni, REQUIRED(_effList));
FIELDS(TeamTournamentFirstScene, REQUIRED(_root), REQUIRED(_bgRoot), REQUIRED(_tableRoot), OPTIONAL(_doorSpine1),
       OPTIONAL(_doorSpine2), LEFT_OUT(_rackObj, "no step of the scene uses the rack"), REQUIRED(_decorationObj),
       REQUIRED(_nextDecorationObj), REQUIRED(_nextDecorationAniObj), OPTIONAL(_lowRefreshEff), REQUIRED(_tableList));
FIELDS(TeamTournamentSecondScene, REQUIRED(_root), OPTIONAL(_bgRoot), OPTIONAL(_tableRoot), OPTIONAL(_roleSpine),
       OPTIONAL(_saltEff), OPTIONAL(_saltEff2));

namespace {

std::string SetPath(int n) { return std::string(TeamTournamentAlert::kDecorationSet) + std::to_string(n); }
std::string AniPath(int n) { return std::string(TeamTournamentFirstScene::kAniPath) + std::to_string(n); }

// Shifts a node relative to where it stands at the time of the call; an empty reference is
// ignored.
void MoveBy(const Ref<Node>& target, Vec2 by, float seconds) {
    if (target) Tween::LocalMove(target, target->LocalPosition() + Vec3(by, 0), seconds);
}

}

// ---- a slot ----

float TeamTournamentDecoration::GetChangeDuration(int idx) const {
    // The index is the slot's place in its set's list. The longest time, 0.98 seconds for slot 6
    // of set 2, must stay below the 1.5 seconds after which PlayAnimation removes the old set.
    switch (idx) {
    case 0:
    case 1:
    case 2: return 0.65f;
    case 3: return 0.75f;
    case 4: return 0.78333336f;
    case 5: return 0.73333335f;
    case 6: return _decorationIdx == 2 ? 0.98333335f : 0.95f;
    default: return 0.8666667f;
    }
}

// Puts the slot into its starting look: transparent and masked to zero height if it is to be
// revealed, fully visible with the mask off otherwise. A negative decorationIdx keeps the set
// number given earlier.
void TeamTournamentDecoration::Init(bool isNext, int decorationIdx) {
    if (decorationIdx >= 0) _decorationIdx = decorationIdx;
    // The full size is read only once, because this method later shrinks the rectangle itself: a
    // second reading after Init(true) would store a height of 0, and the reveal would have nothing
    // to grow to.
    if (_maskRect && !_isSizeInited) {
        _maskSize = _maskRect->Size();
        _isSizeInited = true;
    }
    _decorationImg->node->SetActive(true);
    _decorationImg->SetColor(Color(1, 1, 1, isNext ? 0.f : 1.f));
    if (_maskRect) _maskRect->SetSize(isNext ? Vec2(_maskSize.x, 0) : _maskSize);
    if (_mask)
        if (const Ref<RectMask> mask = _mask->GetComponent<RectMask>()) mask->SetEnabled(isNext);
    if (_maskImg) _maskImg->SetEnabled(isNext);
}

float TeamTournamentDecoration::PlayAnimationShow(int idx) {
    const float d = GetChangeDuration(idx);
    if (_maskRect) {
        // Ends a resize still running from an earlier call, which would otherwise work against the
        // new one.
        Tween::KillAll(_maskRect);
        // Slot 5 jumps to a height of 60 in the first thirtieth of a second and grows through the
        // rest of its time, so both parts together still last d.
        if (idx == 5) {
            Tween::Resize(_maskRect, {_maskSize.x, 60}, 0.033333335f).SetEase(Ease::Linear);
            Tween::Resize(_maskRect, _maskSize, d - 0.033333335f).SetDelay(0.033333335f).SetEase(Ease::Linear);
        } else {
            Tween::Resize(_maskRect, _maskSize, d).SetEase(Ease::Linear);
        }
    }
    Tween::Fade(_decorationImg, 1, d);
    return d;
}

float TeamTournamentDecoration::PlayAnimationHide(int idx) {
    const float d = GetChangeDuration(idx);
    // On better devices the old picture stays fully visible until its time is up and then vanishes
    // at once; elsewhere it fades out meanwhile.
    if (!DeviceU::IsHighDevice()) Tween::Fade(_decorationImg, 0, d);
    const Ref<Node> image = _decorationImg->node;
    // Switches off the picture's node at the end of the change; Init switches it on again.
    Delay(node, d, {image, [image] { image->SetActive(false); }});
    return d;
}

// ---- a set ----

void TeamTournamentDecorationSet::Init(bool isNext, int decorationIdx) {
    for (const Ref<TeamTournamentDecoration>& slot : _decorationList)
        if (slot) slot->Init(isNext, decorationIdx);
}

// Starts the slots together and returns the time of the slowest. An empty entry is passed over
// without shifting the indexes that choose the durations.
float TeamTournamentDecorationSet::PlayAnimationShow() {
    float longest = 0;
    for (size_t i = 0; i < _decorationList.size(); ++i)
        if (_decorationList.at(i)) longest = std::max(longest, _decorationList.at(i)->PlayAnimationShow(int(i)));
    return longest;
}

float TeamTournamentDecorationSet::PlayAnimationHide() {
    float longest = 0;
    for (size_t i = 0; i < _decorationList.size(); ++i)
        if (_decorationList.at(i)) longest = std::max(longest, _decorationList.at(i)->PlayAnimationHide(int(i)));
    return longest;
}

// Pairs the slots by index for the time of a change. A slot without a partner goes under this set,
// and so do all of them when no old set is given. That second call is needed before the old set is
// destroyed, as the slots would go with it.
void TeamTournamentDecorationSet::SetAnimationParent(Ref<TeamTournamentDecorationSet> oldDecorationSet) {
    for (size_t i = 0; i < _decorationList.size(); ++i) {
        const Ref<TeamTournamentDecoration>& slot = _decorationList.at(i);
        if (!slot) continue;
        const bool under =
            oldDecorationSet && i < oldDecorationSet->_decorationList.size() && oldDecorationSet->_decorationList.at(i);
        slot->node->SetParent(under ? oldDecorationSet->_decorationList.at(i)->node : node, true);
    }
}

// ---- the change effects ----

void TeamTournamentDecorationEff::Init() {
    // Clears and hides everything, so a freshly loaded effect shows nothing until PlayAnimation.
    if (_completedEff) _completedEff->SetActive(false);
    for (const Ref<Particles>& p : _effList)
        if (p) {
            p->Clear();
            p->node->SetActive(false);
        }
}

void TeamTournamentDecorationEff::PlayAnimation() {
    if (_completedEff) _completedEff->SetActive(false);
    if (_spine) {
        const std::string start = _spine->CurrentName(0);
        _spine->ClearTracks();
        _spine->SetToSetupPose();
        if (!start.empty()) _spine->Play(start, false);
        _spine->Advance(0);
    }
    // The particles start a sixtieth of a second later. Their nodes are switched on first because
    // Init left them off.
    Delay(node, 0.016666668f, {this, [this] {
                                   for (const Ref<Particles>& p : _effList)
                                       if (p) {
                                           p->node->SetActive(true);
                                           p->Play();
                                       }
                               }});
}

// Shows the closing shine, which Init and PlayAnimation keep hidden until the change is nearly
// over.
void TeamTournamentDecorationEff::PlayRefreshEffect() {
    if (_completedEff) _completedEff->SetActive(true);
}

void TeamTournamentDecorationAni::Init() {
    for (const Ref<TeamTournamentDecorationEff>& e : _effList)
        if (e) e->Init();
}

void TeamTournamentDecorationAni::PlayAnimation(Ref<TeamTournamentDecorationSet>) {
    for (const Ref<TeamTournamentDecorationEff>& e : _effList)
        if (e) e->PlayAnimation();
}

void TeamTournamentDecorationAni::PlayRefreshEffect() {
    for (const Ref<TeamTournamentDecorationEff>& e : _effList)
        if (e) e->PlayRefreshEffect();
}

// Hangs each effect under the old slot it belongs to, or back under this node; an old set with
// fewer slots leaves the remaining effects here.
void TeamTournamentDecorationAni::SetAnimationParent(Ref<TeamTournamentDecorationSet> oldDecorationSet) {
    for (size_t i = 0; i < _effList.size(); ++i) {
        const Ref<TeamTournamentDecorationEff>& e = _effList.at(i);
        if (!e) continue;
        const bool under =
            oldDecorationSet && i < oldDecorationSet->_decorationList.size() && oldDecorationSet->_decorationList.at(i);
        e->node->SetParent(under ? oldDecorationSet->_decorationList.at(i)->node : node, true);
    }
}

// ---- the first scene ----

void TeamTournamentFirstScene::Init(int idx, bool isNeedUpgrade, Callback<> onComplete) {
    // Steps count from 0 and sets from 1, so step 2 loads set 3.
    _curDecorationIdx = idx + 1;
    _decorationSetName = SetPath(_curDecorationIdx);
    AddNeedUnloadPath(_decorationSetName);
    ResU::Instantiate(_decorationSetName, _decorationObj,
                      {this, [this, onComplete](const std::string&, Ref<Node> made) {
                           _decorationSet = made ? made->GetComponent<TeamTournamentDecorationSet>() : nullptr;
                           if (_decorationSet) _decorationSet->Init(false, _curDecorationIdx);
                           // Runs even if the set did not load, so the caller is not left waiting;
                           // _decorationSet is then null, which the later steps test for.
                           onComplete();
                       }});
    if (isNeedUpgrade) InitNextDecoration(-1);
}

// Loads the set to change to, a negative index meaning the one after the current. Only 2 to 4 can
// follow; with 5, for example, the next set is cleared and PlayAnimation then does nothing. The
// loads report back through callbacks, which is why callers wait before playing.
void TeamTournamentFirstScene::InitNextDecoration(int decorationIdx) {
    const int index = decorationIdx < 0 ? _curDecorationIdx + 1 : decorationIdx;
    if (index < 2 || index > 4) {
        _nextDecorationSet = nullptr;
        _nextDecorationAni = nullptr;
        return;
    }
    _nextDecorationSetName = SetPath(index);
    AddNeedUnloadPath(_nextDecorationSetName);
    ResU::Instantiate(_nextDecorationSetName, _nextDecorationObj,
                      {this, [this, index](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           _nextDecorationSet = made->GetComponent<TeamTournamentDecorationSet>();
                           if (_nextDecorationSet) _nextDecorationSet->Init(true, index);
                       }});
    // The extra effects are loaded on better devices only; PlayAnimation uses its simple refresh
    // effect on the others.
    if (!DeviceU::IsHighDevice()) return;
    _nextDecorationAniName = AniPath(index);
    AddNeedUnloadPath(_nextDecorationAniName);
    ResU::Instantiate(_nextDecorationAniName, _nextDecorationAniObj,
                      {this, [this](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           _nextDecorationAni = made->GetComponent<TeamTournamentDecorationAni>();
                           if (_nextDecorationAni) _nextDecorationAni->Init();
                       }});
}

// Plays one change with the set loaded by InitNextDecoration, and returns without any change if
// that set has not arrived. Times count from this call: the shine comes at 1.28 seconds and the
// swap of the sets at 1.5.
void TeamTournamentFirstScene::PlayAnimation(int targetDecorationIdx) {
    if (!_nextDecorationSet) return;
    // The new slots go under the old ones before either animation starts, so that they are
    // revealed in the old slots' places.
    if (_decorationSet) _nextDecorationSet->SetAnimationParent(_decorationSet);
    _nextDecorationSet->PlayAnimationShow();
    AudioMgr::PlaySound("MainScene/Team_Competition_New_Equipment");
    if (_nextDecorationAni) {
        if (_decorationSet) _nextDecorationAni->SetAnimationParent(_decorationSet);
        _nextDecorationAni->PlayAnimation(_decorationSet);
    }
    if (_decorationSet) _decorationSet->PlayAnimationHide();
    if (!DeviceU::IsHighDevice()) {
        if (_lowRefreshEff) _lowRefreshEff->SetActive(true);
        AudioMgr::PlaySound("MainScene/Team_Competition_New_Equipment_02");
    } else if (_nextDecorationAni) {
        Delay(node, 1.2833333f, {this, [this] {
                                     if (!_nextDecorationAni) return;
                                     // The effects are taken off the old slots here, before the
                                     // old set is destroyed at 1.5 seconds and would take them
                                     // with it.
                                     _nextDecorationAni->SetAnimationParent(nullptr);
                                     _nextDecorationAni->PlayRefreshEffect();
                                     AudioMgr::PlaySound("MainScene/Team_Competition_New_Equipment_02");
                                 }});
    }
    Delay(node, 1.5f, {this, [this, targetDecorationIdx] {
                           if (!_nextDecorationSet) return;
                           // Moves the new slots back under their own set first, so that
                           // destroying the old set does not remove them.
                           _nextDecorationSet->SetAnimationParent(nullptr);
                           if (!_decorationSet) return;
                           Destroy(_decorationSet->node);
                           ResU::UnloadAsset(_decorationSetName);
                           // The old path has just been unloaded, so the new set's path takes its
                           // place and the next change will unload the right asset.
                           _decorationSetName = std::exchange(_nextDecorationSetName, std::string());
                           // A target from ShowDecoration can skip sets, for example from 1
                           // straight to 4; -1 advances by one.
                           _curDecorationIdx = targetDecorationIdx >= 1 ? targetDecorationIdx : _curDecorationIdx + 1;
                           _decorationSet = std::exchange(_nextDecorationSet, nullptr);
                           // Turns the masks off and sets full opacity; the -1 keeps the set
                           // number the slots got while loading.
                           _decorationSet->Init(false, -1);
                           _decorationSet->node->SetParent(_decorationObj, false);
                       }});
    Delay(node, 2.5f, {this, [this] {
                           if (!_nextDecorationAni) return;
                           Destroy(_nextDecorationAni->node);
                           ResU::UnloadAsset(_nextDecorationAniName);
                           _nextDecorationAni = nullptr;
                       }});
}

// Goes straight to the set of a step, with the number held to 1 to 4: step 7 gives set 4. If that
// set is already up, onComplete runs within this call; otherwise it comes after about 2 seconds,
// half a second for loading and 1.5 for the change.
void TeamTournamentFirstScene::ShowDecoration(int stepIdx, Callback<> onComplete) {
    const int n = std::clamp(stepIdx + 1, 1, 4);
    if (n == _curDecorationIdx && _decorationSet) return onComplete();
    InitNextDecoration(n);
    Delay(node, 0.5f, {this, [this, n, onComplete] {
                           PlayAnimation(n);
                           Delay(node, 1.5f, {this, [onComplete] { onComplete(); }});
                       }});
}

// Climbs one set at a time, unlike ShowDecoration. From set 1 to step 2, which is set 3, it takes
// two rounds of about 2 seconds each.
void TeamTournamentFirstScene::PlayUpgradeAnimationsTo(int targetStepIdx, Callback<> onComplete) {
    PlayUpgradeRecursive(targetStepIdx + 1, std::move(onComplete));
}

// A set that does not arrive stops the climb: the step made no progress, so the upgrade is complete rather than
// waiting on a set that never comes.
void TeamTournamentFirstScene::PlayUpgradeRecursive(int targetIdx, Callback<> onComplete) {
    if (_curDecorationIdx >= targetIdx) return onComplete();
    const int before = _curDecorationIdx;
    InitNextDecoration(-1);
    Delay(node, 0.5f, {this, [this, targetIdx, before, onComplete] {
                           PlayAnimation(-1);
                           Delay(node, 1.5f, {this, [this, targetIdx, before, onComplete] {
                                                  // Relies on the swap in PlayAnimation, started just
                                                  // before with the same 1.5 seconds, having raised
                                                  // _curDecorationIdx by now. A target above 4 also
                                                  // ends here, since no further set can be loaded.
                                                  if (_curDecorationIdx <= before) return onComplete();
                                                  PlayUpgradeRecursive(targetIdx, onComplete);
                                              }});
                       }});
}

void TeamTournamentFirstScene::PlayNextAnimation() {
    InitNextDecoration(-1);
    Delay(node, 0.5f, {this, [this] { PlayAnimation(-1); }});
}

void TeamTournamentFirstScene::PlayEnterAnimation() { StartRoutine(ShowEnterAni()); }

// Zooms into the room while the furniture moves aside, then hides the scene. The root goes off
// after about 1.08 seconds, so the 2.05 second zooms are cut short on purpose of the handover to
// the second scene.
Routine TeamTournamentFirstScene::ShowEnterAni() {
    Tween::Scale(_bgRoot, 4, 2.05f);
    Tween::Scale(_tableRoot, 2.8f, 2.05f);
    static constexpr Vec2 kTableMoves[] = {{-100, 0}, {100, 0}, {-50, -350}, {50, -350}};
    for (size_t i = 0; i < 4 && i < _tableList.size(); ++i)
        MoveBy(_tableList.at(i), kTableMoves[i], i < 2 ? 0.8333333f : 0.6666667f);
    if (_decorationSet) {
        static constexpr Vec2 kSlotMoves[] = {{-100, 0}, {100, 0}, {-50, -350}, {-50, -350}, {0, -350}};
        const auto& slots = _decorationSet->_decorationList;
        // Slots 0 and 1 get no move of their own. The table starts at slot 2, so slot 5 uses entry
        // 3 and moves by (-50, -350).
        for (size_t i = 2; i <= 6 && i < slots.size(); ++i)
            if (slots.at(i)) MoveBy(slots.at(i)->node, kSlotMoves[i - 2], i < 4 ? 0.8333333f : 0.6666667f);
    }
    co_await Seconds(0.3f);
    for (const Ref<Skeleton>& door : {_doorSpine1, _doorSpine2})
        if (door) door->Play("open", false, 0);
    AudioMgr::PlaySound("MainScene/Team_Competition_Update_Enter");
    co_await Seconds(0.78333336f);
    _root->SetActive(false);
}

// ---- the second scene ----

void TeamTournamentSecondScene::Init(bool isSwitch) {
    // Without a switch the scene is shown as it stands and only needs its listener. With one it is
    // made small, raised by 90 and hidden, ready for PlayEnterAnimation, which adds the listener
    // later.
    if (!isSwitch) {
        if (_roleSpine && !_isSpineEventInited) {
            _roleSpine->EventFired().Add({this, &TeamTournamentSecondScene::SpineEvent});
            _isSpineEventInited = true;
        }
        return;
    }
    _root->SetAnchoredPosition({0, 90});
    // With both parts present they are scaled separately, so that the table grows more than the
    // background; otherwise the root is scaled as a whole. ShowEnterAni must make the same choice.
    if (_bgRoot && _tableRoot) {
        _bgRoot->SetLocalScale(Vec3(0.72f));
        _tableRoot->SetLocalScale(Vec3(0.52f));
    } else {
        _root->SetLocalScale(Vec3(0.52f));
    }
    _root->SetActive(false);
}

void TeamTournamentSecondScene::PlayEnterAnimation(Callback<> callback) { StartRoutine(ShowEnterAni(callback)); }

Routine TeamTournamentSecondScene::ShowEnterAni(Callback<> callback) {
    const bool both = _bgRoot && _tableRoot;
    // The same 0.3 seconds as in the first scene's routine, so this scene appears behind the doors
    // just as they open.
    co_await Seconds(0.3f);
    _root->SetActive(true);
    Tween::AnchoredMove(_root, {0, 0}, 2.1666667f);
    if (both) {
        Tween::Scale(_bgRoot, 1.01f, 2.1666667f);
        Tween::Scale(_tableRoot, 1.01f, 2.1666667f);
    } else {
        Tween::Scale(_root, 1.01f, 2.1666667f);
    }
    // Jumps ahead in the character's animation. The listener is added only after the jump, so
    // events passed over do not start the effects unless Init had already added it.
    if (_roleSpine) _roleSpine->Advance(5.1666665f);
    co_await Seconds(0.16666667f);
    if (_roleSpine && !_isSpineEventInited) {
        _roleSpine->EventFired().Add({this, &TeamTournamentSecondScene::SpineEvent});
        _isSpineEventInited = true;
    }
    // Together with the wait before it this makes 2.17 seconds, the length of the tweens above, so
    // the settling from 1.01 to 1 starts when they end. The callback comes about 2.67 seconds
    // after the start.
    co_await Seconds(2.0f);
    if (both) {
        Tween::Scale(_bgRoot, 1, 0.2f);
        Tween::Scale(_tableRoot, 1, 0.2f);
    } else {
        Tween::Scale(_root, 1, 0.2f);
    }
    co_await Seconds(0.2f);
    if (callback) callback();
}

void TeamTournamentSecondScene::SpineEvent(TrackEntry&, const std::string& event) {
    if (event != "active" || !_saltEff) return;
    _saltEff->SetActive(true);
    if (_saltEff2) Delay(node, 3.5f, {_saltEff2, [eff = _saltEff2] { eff->SetActive(true); }});
}

// Takes the listener off so that the skeleton does not call into a destroyed scene; the base call
// must stay for the base class's own cleanup.
void TeamTournamentSecondScene::OnDestroy() {
    if (_roleSpine) _roleSpine->EventFired().Remove({this, &TeamTournamentSecondScene::SpineEvent});
    ResAutoUnloadComponent::OnDestroy();
}
