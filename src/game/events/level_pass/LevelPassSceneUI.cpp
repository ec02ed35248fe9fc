/*
 * Builds the level pass background and runs the move from one look to the next. LevelPassSceneUI
 * loads a prefab for the entrance or a stage and keeps up to three references: current scene, next
 * scene and entrance. A move loads the next stage into the back root, starts the old look's zoom
 * and the new one's growth together, and hands over when the new scene's routine reports
 * completion. The entrance starts its move through the callback given to its Init, once a button
 * press has succeeded. The scene components own the timing, while the view owns loading, replacing
 * and telling MainScene.
 */
#include "game/events/level_pass/LevelPassSceneUI.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

// The code follows this split: required references are used without a check, while each optional
// one is tested for null before use, so a prefab may leave out its door or table.
FIELDS(LevelPassScene, REQUIRED(_root), OPTIONAL(_doorSpine), OPTIONAL(_tableSpine));
FIELDS(LevelPassEnterScene, REQUIRED(_root), OPTIONAL(_topObj), OPTIONAL(_bottomObj), OPTIONAL(_doorSpine),
       OPTIONAL(_doorEffSpine), REQUIRED(_enterBtn), REQUIRED(_loadingObj), OPTIONAL(_topAni), OPTIONAL(_bottomAni));
FIELDS(LevelPassSceneUI, REQUIRED(_backSceneRoot), REQUIRED(_frontSceneRoot));

namespace {

// States run one ahead of the scenes: 2 is the entrance, and 3, 4 and 5 are stage prefabs 1, 2 and
// 3, hence the `state - 2` when a path is built.
constexpr int kEntrance = 2;
constexpr int kLastStage = 5;
// Shared by the old scene's zoom and the new one's growth, so the two end together when they start
// together.
constexpr float kZoomTime = 2.1666667f;
constexpr float kZoomScale = 7;
// When the incoming scene starts to grow: after the entrance's slide and door, or after the old table went down.
constexpr float kAfterEntrance = 1.0666667f;
// Used twice on purpose: the old scene waits this long for its table, and the new scene gets it as
// its delay. Change one use alone and the zooms drift apart.
constexpr float kAfterTable = 0.8833333f;

void Tip(const std::string& id) { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(id), 0, 250, 0); }

// The days left in the season, rounded up; nothing once it has ended.
void SendStart() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    const int64_t now = TimeU::Now();
    if (now >= end) return;
    const double days = double(end - now) / 86400000.0;
    // Times are in milliseconds, so 36 hours left gives 1.5 and is sent as 2. The tiny subtraction
    // keeps floating-point noise from lifting an exact 3 to 4, yet it is smaller than one
    // millisecond in days, so the last moment still counts as 1.
    EventMgr::RuvEvent2("Quillpeak", "Start",
                        Format("{0}_{1}", PlayerData::MaxUnlockLevelId(), int(std::ceil(days - 1e-9))));
}

}

// ---- a stage scene ----

void LevelPassScene::Init(int state, bool isNew) {
    // Sets the animation names that ShowEnterAni plays later, so it has to run before
    // PlayEnterAni.
    if (state < 0) state = ActivityMgr::GetLevelPassState();
    _curState = state;
    if (state <= 3) {
        _tableUpAni = "Blue_Up", _tableDownAni = "Blue_Down", _tableIdleAni = "Blue_idle";
        _doorOpenAni = "active3", _doorIdleAni = "idle3";
    } else if (state == 4) {
        _tableUpAni = "Green_Up", _tableDownAni = "Green_Down", _tableIdleAni = "Green_idle";
        _doorOpenAni = "active2", _doorIdleAni = "idle2";
    } else if (state == 5) {
        // The last stage has no door to open.
        _tableUpAni = "Red_Up", _tableDownAni = "Red_Down", _tableIdleAni = "Red_idle";
        _doorOpenAni.clear(), _doorIdleAni.clear();
    }
    // A new scene starts at a fifth of its size, and ShowEnterAni(true) grows it from there.
    _root->SetLocalScale(Vec3(isNew ? 0.2f : 1.0f));
    if (!_tableSpine) return;
    // The table of a new scene stays hidden until its rise is played; an old scene goes straight
    // to the idle loop.
    _tableSpine->node->SetActive(!isNew);
    if (!isNew && !_tableIdleAni.empty()) _tableSpine->Play(_tableIdleAni);
}

void LevelPassScene::PlayEnterAni(bool isNext, Callback<> callback, float delay) {
    // Kept as a member because the routine runs it many frames later. Only the isNext branch calls
    // it; an outgoing scene ends without reporting.
    _enterCompleteCallback = std::move(callback);
    StartRoutine(ShowEnterAni(isNext, delay));
}

Routine LevelPassScene::ShowEnterAni(bool isNext, float delay) {
    // The outgoing scene: table down, door open, then the zoom. Without a table there is no wait,
    // and the zoom starts at once.
    if (!isNext) {
        if (_tableSpine) {
            _tableSpine->node->SetActive(true);
            _tableSpine->Play(_tableDownAni);
            AudioMgr::PlaySound("MainScene/Victory_activitie_Stone_down");
            co_await Seconds(kAfterTable);
        }
        // An empty name means the stage has no door animation, and the zoom follows directly.
        if (_doorSpine && !_doorOpenAni.empty()) {
            _doorSpine->Play(_doorOpenAni);
            if (_curState == 4) AudioMgr::PlaySound("MainScene/Victory_activitie_Scene3");
            if (_curState == 3) AudioMgr::PlaySound("MainScene/Victory_activitie_Scene2");
        }
        Tween::Scale(_root, kZoomScale, kZoomTime).SetEase(Ease::InCubic);
        co_return;
    }
    // The incoming scene holds still while the old look plays its table or door part.
    if (delay > 0) co_await Seconds(delay);
    // Grows slightly past full size, to be settled back to 1 at the end. The tween is not awaited:
    // the two waits below, 1.1666666 and 1 second, add up to its 2.1666667.
    Tween::Scale(_root, 1.05f, kZoomTime).SetEase(Ease::InCubic);
    if (_tableSpine) {
        _tableSpine->node->SetActive(true);
        _tableSpine->Play(_tableUpAni);
        _tableSpine->Queue(_tableIdleAni);
    }
    co_await Seconds(1.1666666f);
    if (_tableSpine) AudioMgr::PlaySound("MainScene/Victory_activitie_Stone_up");
    co_await Seconds(1);
    Tween::Scale(_root, 1, 0.2f);
    // Runs as the 0.2 second settle begins, not after it. By now the old scene has finished its
    // zoom, so the view may destroy it.
    if (_enterCompleteCallback) _enterCompleteCallback();
}

// ---- the entrance ----

void LevelPassEnterScene::OnStart() {
    if (const int notch = ScreenU::GetNotchHeight(); notch > 0 && _topObj)
        _topObj->SetAnchoredPosition(Vec2(0, -float(notch)));
    if (!_bottomObj) return;
    const int h = ScreenU::ds_height();
    float y = -160;
    // The bottom part slides from -160 at a height of 1920 or less to 0 at 2400 or more. A height
    // of 2160 is halfway: 240 / 480 * 160 - 160 = -80.
    if (h >= 2400)
        y = 0;
    else if (h > 1920)
        y = float(h - 1920) / (2400 - 1920) * 160 - 160;
    _bottomObj->SetAnchoredPosition(Vec2(0, y));
}

void LevelPassEnterScene::OnEnable() {
    // Each enable puts the entrance back to its idle look, whatever an earlier press left behind.
    _loadingObj->SetActive(false);
    _enterBtn->node->SetActive(true);
    _enterBtn->OnClick({this, &LevelPassEnterScene::OnEnterBtnClick});
    PrefsU::SetInt(kEnterPref, 1);
}

void LevelPassEnterScene::OnDisable() { _enterBtn->onClick.Remove({this, &LevelPassEnterScene::OnEnterBtnClick}); }

void LevelPassEnterScene::OnEnterBtnClick() {
    // Checked before anything changes, so an offline press shows the tip and leaves the button and
    // the press count as they were.
    if (DeviceU::IsNoInternet()) return Tip("2015004");
    // Cleared for each press; the first outcome to set it wins, and later ones return early.
    _isCallbacked = false;
    const int press = ++_pressCount;
    _loadingObj->SetActive(true);
    _enterBtn->node->SetActive(false);
    // Each answer and each time-out belongs to its press: an earlier press's can neither fail nor take this one.
    ActivityMgr::LevelPassJoin({this, [this, press](bool isSuccess) {
                                    if (press == _pressCount) EnterLevelPassSuccess(isSuccess);
                                }});
    // The timer is not cancelled when the answer arrives. If press 1 has failed and press 2 is
    // running, the timer of press 1 finds 1 against 2 and does nothing.
    TweenCallU::DelayCall(node, kEnterTimeout, {this, [this, press] {
                                                    if (press == _pressCount) Enter_Timeout();
                                                }});
}

void LevelPassEnterScene::EnterLevelPassSuccess(bool isSuccess) {
    // With the content present, the answer settles the press at once. A time-out after a
    // successful join finds the flag set and is dropped.
    if (GameMgr::IsActivityDownloaded(ActivityType::LevelPass2)) {
        if (std::exchange(_isCallbacked, true)) return;
        return isSuccess ? Succeed() : Fail();
    }
    // Without the content the door has to wait for the download, which carries the join's result
    // along to OnDownloaded.
    const int press = _pressCount;
    ResMgr::Instance()->DownloadActivityRemoteRes(ActivityType::LevelPass2,
                                                  {this,
                                                   [this, press, isSuccess](bool) {
                                                       if (press == _pressCount) OnDownloaded(isSuccess);
                                                   }},
                                                  -1);
    // A failed join is shown right away. Its download goes on and can still bring in the content
    // for a later press.
    if (!isSuccess) Fail();
}

void LevelPassEnterScene::OnDownloaded(bool pressSucceeded) {
    if (std::exchange(_isCallbacked, true)) return;
    // The failed join has already shown its tip and given the button back, so nothing is repeated
    // here.
    if (!pressSucceeded) return;
    // The download's own result is ignored by the callback; whether the content is now present
    // decides.
    if (!GameMgr::IsActivityDownloaded(ActivityType::LevelPass2)) return Fail();
    Succeed();
}

void LevelPassEnterScene::Succeed() {
    // This is EnterNewScene or its _NotDownloaded twin, which begins loading the next stage. The
    // start event is sent without waiting for that stage to arrive.
    if (_onEnterCallback) _onEnterCallback();
    SendStart();
}

// Also called by the view's MoveFailed when the press went through but the stage prefab could not
// be built.
void LevelPassEnterScene::Fail() {
    Tip("2020012");
    _loadingObj->SetActive(false);
    _enterBtn->node->SetActive(true);
}

Routine LevelPassEnterScene::ShowEnterAni() {
    _loadingObj->SetActive(false);
    if (_topAni) _topAni->SetEnabled(true);
    if (_bottomAni) _bottomAni->SetEnabled(true);
    // This wait and the one after the door opens add up to 0.6333333 + 0.4333333 = 1.0666667,
    // which is kAfterEntrance. The new scene therefore starts growing as the entrance starts
    // zooming; change them together.
    co_await Seconds(0.6333333f);
    if (_doorSpine) _doorSpine->Play("active1");
    if (_doorEffSpine) {
        _doorEffSpine->node->SetActive(true);
        _doorEffSpine->Play("active1");
    }
    AudioMgr::PlaySound("MainScene/Victory_activitie_Scene1");
    co_await Seconds(0.43333334f);
    Tween::Scale(_root, kZoomScale, kZoomTime).SetEase(Ease::InCubic);
}

// ---- the view ----

std::string LevelPassSceneUI::StagePath(int stage) {
    return std::string(LevelPassScene::kPathStem) + std::to_string(stage);
}

void LevelPassSceneUI::ShowScene(int state, std::shared_ptr<ResQueue> queue) {
    if (state < 0) state = ActivityMgr::GetLevelPassState();
    if (state <= kEntrance) return ShowEnterScene(std::move(queue));
    // Counted before the load and taken off in the callback whether or not a node was made, so a
    // failed load does not keep the queue waiting.
    if (queue) queue->AddQueueLoad();
    // States above the last stay on the last stage: 7 becomes 5 and loads stage 3.
    state = std::min(state, kLastStage);
    const std::string path = StagePath(state - 2);
    AddNeedUnloadPath(path);
    ResU::Instantiate(path, _frontSceneRoot, {this, [this, queue, state](const std::string& loaded, Ref<Node> made) {
                                                  if (queue) queue->RemoveQueueLoad(loaded, bool(made));
                                                  if (!made) return;
                                                  _curScene = made->GetComponent<LevelPassScene>();
                                                  if (_curScene) _curScene->Init(state, false);
                                              }});
}

void LevelPassSceneUI::ShowEnterScene(std::shared_ptr<ResQueue> queue) { ShowEnter(std::move(queue), true); }

void LevelPassSceneUI::ShowEnterScene_NotDownloaded() { ShowEnter({}, false); }

// Both entrances use the same prefab; `downloaded` only picks which move the button's success
// starts.
void LevelPassSceneUI::ShowEnter(std::shared_ptr<ResQueue> queue, bool downloaded) {
    if (queue) queue->AddQueueLoad();
    AddNeedUnloadPath(LevelPassEnterScene::kPath);
    ResU::Instantiate(LevelPassEnterScene::kPath, _frontSceneRoot,
                      {this, [this, queue, downloaded](const std::string& loaded, Ref<Node> made) {
                           if (queue) queue->RemoveQueueLoad(loaded, bool(made));
                           // A node without the component counts as a failed load too.
                           _enterScene = made ? made->GetComponent<LevelPassEnterScene>() : nullptr;
                           if (!_enterScene) {
                               // The home layers were put away for the entrance: without one they come back.
                               if (made) Destroy(made);
                               if (const Ref<MainScene> home = MainScene::Instance()) home->LevelPassSceneMoveFailed();
                               return;
                           }
                           _enterScene->Init(downloaded
                                                 ? Callback<>{this, &LevelPassSceneUI::EnterNewScene}
                                                 : Callback<>{this, &LevelPassSceneUI::EnterNewScene_NotDownloaded});
                           // Hidden only now that the entrance exists, so a failed load leaves the
                           // current scene showing.
                           if (_curScene) _curScene->node->SetActive(false);
                       }});
}

// A scene that cannot be built moves nothing on: the entrance takes another press, and a stage scene stays with the
// home screen back in front of it, where the move had hidden it for good.
void LevelPassSceneUI::LoadNext(int stage, Callback<Ref<LevelPassScene>> arrived) {
    const std::string path = StagePath(stage);
    AddNeedUnloadPath(path);
    // The new scene is built under the back root, behind the look that is still playing in front.
    // `arrived` runs only with a usable component.
    ResU::Instantiate(path, _backSceneRoot, {this, [this, arrived](const std::string&, Ref<Node> made) {
                                                 const Ref<LevelPassScene> scene =
                                                     made ? made->GetComponent<LevelPassScene>() : nullptr;
                                                 if (scene) return arrived(scene);
                                                 if (made) Destroy(made);
                                                 MoveFailed();
                                             }});
}

void LevelPassSceneUI::MoveFailed() {
    // The entrance, if there is one, handles the failure itself, since its button is what the
    // player presses again.
    if (_enterScene) return _enterScene->Fail();
    if (const Ref<MainScene> home = MainScene::Instance()) home->LevelPassSceneMoveFailed();
}

void LevelPassSceneUI::EnterNewScene() {
    const int state = ActivityMgr::GetLevelPassState();
    // Below the entrance state there is no scene to move to.
    if (state <= 1) return;
    if (state == kEntrance) {
        if (!_enterScene) return;
        if (PlayerData::StarCount() > 0) PlayerData::FixedAllStar();
        return LoadNext(1, {this, [this](Ref<LevelPassScene> scene) {
                                _nextScene = scene;
                                // Stopped on arrival rather than on request, so a load that fails
                                // leaves the music playing.
                                AudioMgr::StopMusic();
                                // The state read above is 2, but the scene being built belongs to
                                // the state after it, 3.
                                _nextScene->Init(3, true);
                                // Checked again because the load takes time and the entrance may
                                // be gone by then.
                                if (_enterScene) _enterScene->PlayEnterAni();
                                _nextScene->PlayEnterAni(true, {this, &LevelPassSceneUI::EnterSceneComplete},
                                                         kAfterEntrance);
                            }});
    }
    // The scene after the current one; past the third there is none.
    if (!_curScene || state >= kLastStage) return;
    // The target state is `state + 1`, so its prefab is `state + 1 - 2`. From state 3 this loads
    // stage 2 and sets it up as state 4.
    LoadNext(state - 1, {this, [this, state](Ref<LevelPassScene> scene) {
                             _nextScene = scene;
                             AudioMgr::StopMusic();
                             _nextScene->Init(state + 1, true);
                             // The old scene gets no callback; the new scene's completion ends the
                             // move for both.
                             if (_curScene) _curScene->PlayEnterAni(false, {}, 0);
                             _nextScene->PlayEnterAni(true, {this, &LevelPassSceneUI::EnterSceneComplete}, kAfterTable);
                         }});
}

void LevelPassSceneUI::EnterNewScene_NotDownloaded() {
    int state = ActivityMgr::GetLevelPassState();
    if (state <= 1 || !_enterScene) return;
    if (state == kEntrance) {
        // A player who already has a rank group moves the state on here, and the scene is set up
        // with the state returned. Otherwise it stays 2, which Init treats as blue like 3.
        if (!PlayerData::GetLevelPassData().RankId.empty()) state = ActivityMgr::LevelPassEnterScene();
        return LoadNext(1, {this, [this, state](Ref<LevelPassScene> scene) {
                                _nextScene = scene;
                                AudioMgr::StopMusic();
                                _nextScene->Init(state, true);
                                if (_enterScene) _enterScene->PlayEnterAni();
                                _nextScene->PlayEnterAni(
                                    true, {this, &LevelPassSceneUI::EnterSceneComplete_NotDownloaded}, kAfterEntrance);
                            }});
    }
    // Unlike EnterNewScene, this goes to the stage of the current state, not the one after: state
    // 4 loads stage 2 and is set up as 4.
    LoadNext(std::min(state, kLastStage) - 2,
             {this, [this, state](Ref<LevelPassScene> scene) {
                  _nextScene = scene;
                  AudioMgr::StopMusic();
                  if (!_enterScene) return;
                  _nextScene->Init(state, true);
                  _enterScene->PlayEnterAni();
                  _nextScene->PlayEnterAni(true, {this, &LevelPassSceneUI::EnterSceneComplete_NotDownloaded},
                                           kAfterEntrance);
              }});
}

void LevelPassSceneUI::EndTransition() {
    // The old look goes first, then the next scene takes its place as current and moves to the
    // front root, leaving the back root free for another move.
    if (_curScene) Destroy(_curScene->node);
    if (_enterScene) Destroy(_enterScene->node);
    _curScene = nullptr;
    _enterScene = nullptr;
    if (!_nextScene) return;
    _curScene = std::exchange(_nextScene, nullptr);
    _curScene->node->SetParent(_frontSceneRoot, false);
}

void LevelPassSceneUI::EnterSceneComplete() {
    // Comes before the call to MainScene, so that CurScene() already gives the new scene and
    // NextScene() is empty when the home screen reacts.
    EndTransition();
    if (const Ref<MainScene> home = MainScene::Instance()) home->EnterLevelPassSceneComplete();
}

void LevelPassSceneUI::EnterSceneComplete_NotDownloaded() {
    EndTransition();
    if (const Ref<MainScene> home = MainScene::Instance()) home->EnterLevelPassSceneComplete_NotDownloaded();
}
