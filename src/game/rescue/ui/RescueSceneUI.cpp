/*
 * Keeps the rescue screen alive between two states, playing a board and decorating the room, each
 * with a hub that slides in at the top. Init reads the level's target, sets up its goal or
 * countdown and picks the state; the outgoing hub then leaves before the incoming one enters. That
 * order rests on two pending callbacks, one per hub, which run when the hub is out and are dropped
 * if it is shown again. The opening talk can hold the decoration hub back and later bring it in
 * itself. Level events reach the screen only while it is enabled.
 */
#include "game/rescue/ui/RescueSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/follow/Followers.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/events/collect/CollectItemPanel.h"
#include "game/home/bars/ResourceBars.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/SettingAlert.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueGoalItem.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

// An optional field may be empty, so starBar, settingBtn and _closeBtn are tested at each use,
// while required ones such as _goalObj and _cdObj are used bare. Making a required field optional
// means adding those tests. The clip names listed for an animator are the ones its triggers count
// on.
FIELDS(RescueSceneUI, REQUIRED(_aspectRoot), REQUIRED(_goalObj), REQUIRED(_cdObj), OPTIONAL(_closeBtn),
       REQUIRED(_stepText), REQUIRED(_stepSmallEffect), REQUIRED(_stepBigEffect), REQUIRED(_uiGoalItem),
       REQUIRED(_stepAnimation).Clips("Idle", "DigitalBreathing", "AddMovesFontClip", "AddMovesFontBigClip"),
       REQUIRED(_topObj), REQUIRED(_topMoveHub), OPTIONAL(_decorateTopMoveHub), REQUIRED(_goalProgress),
       REQUIRED(_goalImg), REQUIRED(_cdTxt), REQUIRED(_collectItemPanel), REQUIRED(_oneOnOnecollectItemPanel),
       REQUIRED(_failObj), REQUIRED(_failAni).Clips("show", "Close"), REQUIRED(_redTipObj), REQUIRED(_cdImg),
       REQUIRED(_collectObj), REQUIRED(_collectEff), REQUIRED(_collectMaskImg), REQUIRED(_collectImg),
       REQUIRED(_headObj), REQUIRED(_headAnimObj), OPTIONAL(starBar), OPTIONAL(settingBtn), OPTIONAL(progress),
       REQUIRED(starFlyPosNode), OPTIONAL(starFlyParent), REQUIRED(forbidTouchObj), REQUIRED(decorateBtnFinger),
       OPTIONAL(giftBoxBtn),
       LEFT_OUT(rewardBoxRoot, "the chest's place in the decoration hub stands in when none is named"),
       OPTIONAL(rewardBoxContentTip), OPTIONAL(miniCollectFlyTarget1), OPTIONAL(miniCollectFlyTarget2),
       OPTIONAL(miniCollectFlyTarget3), REQUIRED(talkAnim).Clips("show", "back"), REQUIRED(talkObj),
       REQUIRED(skipTalkBtn), REQUIRED(nextTalkBtn), REQUIRED(nextTalkObj), REQUIRED(roleImg), REQUIRED(roleNameTxt),
       REQUIRED(talkContent), REQUIRED(talkContentTemp), REQUIRED(skipTxt), HANDLER(OnNextTalkBtnClick),
       HANDLER(OnSkipTalkBtnClick), HANDLER(GiftBoxBtnCallback), HANDLER(OnSettingButton));

namespace {

constexpr std::string_view kAvatarPath = "Assets/Res/Prefabs/UI/LevelScene/Main/LevelRoleSpine";

HelpGameData& HubStory() { return PlayerData::GetHelpGameData(); }

}

// ---- Life ----

void RescueSceneUI::OnCreate() {
    BaseAlert::OnCreate();
    instance = this;
}

void RescueSceneUI::OnStart() {
    BaseAlert::OnStart();
    if (settingBtn) settingBtn->OnClick({this, &RescueSceneUI::OnSettingButton});
    _isLowDevice = DeviceU::IsLowDevice();
    // A low device keeps the plain head and never loads the animated one.
    if (_isLowDevice) {
        _headAnimObj->SetActive(false);
        _headObj->SetActive(true);
        return;
    }
    // The plain head stands in while the animated one loads, and stays if that load fails.
    _headObj->SetActive(true);
    ResU::Instantiate(kAvatarPath, _headAnimObj, {this, &RescueSceneUI::OnAvatarMade});
}

void RescueSceneUI::OnAvatarMade(const std::string& path, Ref<Node> made) {
    AddNeedUnloadPath(path);
    if (!made) return;
    _headAnimObj->SetActive(true);
    _headObj->SetActive(false);
    _headAnim = made->GetComponent<Skeleton>();
    // The skeleton may sit on the prefab's root or on a child of it; the root is asked first.
    if (!_headAnim) _headAnim = made->GetComponentInChildren<Skeleton>(true);
}

void RescueSceneUI::OnEnable() {
    BaseAlert::OnEnable();
    if (settingBtn) settingBtn->node->SetActive(ShowSettingButton());
    // This record belongs to the class and not to the screen, so goals collected on an earlier
    // board would otherwise still be in it.
    LevelSceneMgr::levelGoalAlreadyCollectDic.clear();
    if (_closeBtn) _closeBtn->node->SetActive(false);
    ListenToLevel(true);
    SetUiPosition();
    _collectItemPanel->Init();
    _oneOnOnecollectItemPanel->Init_OneOnOne();
}

void RescueSceneUI::OnDisable() {
    BaseAlert::OnDisable();
    if (_closeBtn) _closeBtn->onClick.Remove({this, &RescueSceneUI::OnCloseBtn});
    ListenToLevel(false);
    ListenToDecorations(false);
    if (giftBoxBtn) giftBoxBtn->onClick.Remove({this, &RescueSceneUI::GiftBoxBtnCallback});
}

void RescueSceneUI::OnDestroy() {
    if (settingBtn) settingBtn->onClick.Remove({this, &RescueSceneUI::OnSettingButton});
    // Cleared only if it still points here: a newer screen may have registered itself before this
    // one is destroyed, and its entry has to stay.
    if (instance == this) instance = {};
    _routine.Stop();
    _routine = {};
    if (_rewardBoxSpineAni) Destroy(_rewardBoxSpineAni->node);
    _rewardBoxSpineLoading = false;
    // The switches live outside the screen, so they are put back here lest the next one start as
    // if a mini level were being played.
    RescueTempDecorateU::SetTempMiniSwitches(false, 0);
    BaseAlert::OnDestroy();
}

void RescueSceneUI::ListenToLevel(bool listening) {
    // One table serves for both adding and removing, so an event added here is also dropped when
    // the screen is disabled.
    ObserverMgr::Listen(listening, {{"LevelUI_InitStep", {this, &RescueSceneUI::SetLimit}},
                                    {"LevelUI_InitTarget", {this, &RescueSceneUI::SetGoals}},
                                    {"LevelUI_RefreshTarget", {this, &RescueSceneUI::UpdateGoals}},
                                    {"GameOver", {this, &RescueSceneUI::GameOver}},
                                    {"LevelRewardCoin", {this, &RescueSceneUI::OnLevelRewardCoin}},
                                    {"LevelFinalRewardCoin", {this, &RescueSceneUI::OnLevelFinalRewardCoin}},
                                    {"CoinLvCoin", {this, &RescueSceneUI::OnCoinLvCoin}},
                                    {"Rescue_Element_Energy", {this, &RescueSceneUI::OnUpdateEnergy}},
                                    {"Rescue_Element_Repeat", {this, &RescueSceneUI::OnElementRepeat}},
                                    {"RescueGuideOver", {this, &RescueSceneUI::OnCdGuideOver}}});
}

void RescueSceneUI::SetUiPosition() {
    if (!_topObj) return;
    // The base is taken once, before the first shift. With a base of -50 and a notch of 80 each
    // enabling gives -130; measured anew, the second would give -210.
    if (!_topObjBasePosInited) {
        _topObjBaseAnchoredPos = _topObj->AnchoredPosition();
        _topObjBasePosInited = true;
    }
    _topObj->SetAnchoredPosition({0, _topObjBaseAnchoredPos.y - float(ScreenU::GetNotchHeight())});
}

// ---- Set-up for each board ----

void RescueSceneUI::Init() {
    // The order matters: the data has to name the target before the view decides whether this is a
    // countdown, and that decision is read when the level hub is shown.
    InitData();
    InitView();
    EnsureDecorateTopMoveHub();
    if (_topMoveHub) _topMoveHub->SetEnabled(true);
    if (_decorateTopMoveHub) _decorateTopMoveHub->SetEnabled(true);
    // A story's levels are played as a mini level is; the story steps aside for the board, and the room's tasks that
    // it covered take no tap until it comes back.
    if (story) {
        story->node->SetActive(false);
        if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->HideAllDecorationBtnsForTempMini();
    }
    if (RescueTempDecorateU::IsTempMiniPlaying() || story)
        ShowLevelPlayHud();
    else
        ShowDecorateHud();
}

void RescueSceneUI::InitData() {
    _goalsComplete = false;
    _totalEnergy = 0;
    _curEnergy = 0;
    _cdEndtime = 0;
    _isFinished = false;
    _isCd = false;
    _uiGoalItem->Reset();
    // Without a level, or with an empty list, the target stays at its default; otherwise the first
    // entry of the list is the one that counts.
    _levelTarget = {};
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (level && level->levelConfig && !level->levelConfig->levelTargetConfig.levelTargetList.empty())
        _levelTarget = level->levelConfig->levelTargetConfig.levelTargetList.at(0);
}

void RescueSceneUI::InitView() {
    ShowRedTip(false);
    // A countdown board shows a clock in place of the goal, and any other board shows the goal and
    // its steps. Both flags are set in each branch that uses them because the screen is reused
    // from board to board.
    if (_levelTarget.targetType == LevelTargetType::RescueCd) {
        _isCd = true;
        _goalObj->SetActive(false);
        _cdObj->SetActive(true);
        StartCountdown();
        if (GuideMgr::IsGuideFinished(GuideMgr::rescueGuideId4)) {
            _isCdGuide = false;
            _cdTxt->SetEnabled(true);
        } else {
            // While the guide is still to come, the clock's text is switched off and OnUpdate
            // leaves the ring alone, so the countdown doesn't appear to run behind the
            // explanation.
            _isCdGuide = true;
            _cdTxt->SetEnabled(false);
            DelayedCall(0.5f, Unowned([] { GuideMgr::ShowGuide(GuideMgr::rescueGuideId4); }));
        }
    } else {
        _isCd = false;
        _goalObj->SetActive(true);
        _cdObj->SetActive(false);
        _stepSmallEffect->SetActive(false);
        _stepBigEffect->SetActive(false);
        SetLimit(Payload());
    }
    SetGoals();
}

// The goal's count is the countdown in seconds.
void RescueSceneUI::StartCountdown() {
    // The count is widened before the multiplication, so a long countdown can't overflow an int. A
    // count of 60 ends 60000 milliseconds from now.
    _cdEndtime = TimeU::Now() + int64_t(_levelTarget.collectCount) * 1000;
    _cdImg->Properties().SetFloat(Progress, 1);
    _cdTxt->SetEndTime(_cdEndtime, {this, &RescueSceneUI::OnCountdownFinishCD},
                       {this, &RescueSceneUI::OnCountdownUpdate});
}

void RescueSceneUI::OnUpdate() {
    if (!_isCd || _isCdGuide) return;
    const int64_t left = _cdEndtime - TimeU::Now();
    const float total = float(_levelTarget.collectCount) * 1000;
    // The ring shows the share of time left: 15 of 60 seconds give 0.25. Past the end it stays at
    // 0, and a total of 0 is never divided by.
    _cdImg->Properties().SetFloat(Progress, left > 0 && total > 0 ? float(left) / total : 0);
}

// ---- The hubs ----

void RescueSceneUI::EnsureDecorateTopMoveHub() {
    // The hub may be left unnamed in the prefab; it is then looked up once under the top object
    // and kept. It can still be empty afterwards, so callers test it.
    if (_decorateTopMoveHub || !_topObj) return;
    if (const Ref<Node> hub = _topObj->Find("topHub")) _decorateTopMoveHub = hub->GetComponent<UIEnableMove>();
}

// Sends the level hub out and runs the callback when it is gone, or at once if there is nothing to
// move. A call during the exit only replaces the waiting callback, and one without a callback
// leaves the earlier one in place.
void RescueSceneUI::HideLevelPlayHub(bool instant, Callback<> onComplete) {
    if (onComplete) _pendingAfterLevelHidden = std::move(onComplete);
    if (_topMoveHub) {
        if (instant) {
            _levelHubExiting = false;
            _topMoveHub->StopMoveAndResetToStart();
        } else {
            if (_levelHubExiting) return;
            const Vec3 offset = _topMoveHub->node->LocalPosition() - _topMoveHub->startPos;
            // Compares the squared distance from the resting place outside with 1, so the hub
            // counts as out when it is less than one unit away. An offset of (0.6, 0.6) gives 0.72
            // and needs no slide.
            if (glm::dot(offset, offset) >= 1) {
                _levelHubExiting = true;
                _topMoveHub->MoveBack({this, &RescueSceneUI::OnLevelHubOut});
                return;
            }
            // Out already: an entrance that its enabling has queued must not bring it back.
            _topMoveHub->StopMoveAndResetToStart();
        }
    }
    FlushLevelHidden();
}

void RescueSceneUI::OnLevelHubOut() {
    _levelHubExiting = false;
    FlushLevelHidden();
}

void RescueSceneUI::FlushLevelHidden() {
    // The slot is emptied before the call, so the callback can start another hiding with a
    // callback of its own without having it wiped, and none runs twice.
    const Callback<> pending = std::exchange(_pendingAfterLevelHidden, {});
    if (pending) pending();
}

// Works like its counterpart for the level hub, but goes by whether the node is active and not by
// where it stands, and switches the node off once it is out.
void RescueSceneUI::HideDecorateHubRoot(bool instant, Callback<> onComplete) {
    EnsureDecorateTopMoveHub();
    if (onComplete) _pendingAfterDecorateHidden = std::move(onComplete);
    if (_decorateTopMoveHub) {
        if (!instant && _decorateTopMoveHub->node->ActiveInHierarchy()) {
            if (_decorateHubExiting) return;
            _decorateHubExiting = true;
            _decorateTopMoveHub->MoveBack({this, &RescueSceneUI::OnDecorateHubOut});
            return;
        }
        // An instant or already hidden exit also cancels a slide in progress, since its end would
        // otherwise be awaited for ever.
        _decorateHubExiting = false;
        _decorateTopMoveHub->StopMoveAndResetToStart();
        _decorateTopMoveHub->node->SetActive(false);
    }
    FlushDecorateHidden();
}

void RescueSceneUI::OnDecorateHubOut() {
    _decorateHubExiting = false;
    if (_decorateTopMoveHub) _decorateTopMoveHub->node->SetActive(false);
    FlushDecorateHidden();
}

void RescueSceneUI::FlushDecorateHidden() {
    const Callback<> pending = std::exchange(_pendingAfterDecorateHidden, {});
    if (pending) pending();
}

void RescueSceneUI::ShowDecorateHubRoot(bool playEnter, bool refreshStarBar) {
    if (ShouldHideDecorateHubForever()) return;
    EnsureDecorateTopMoveHub();
    if (!_decorateTopMoveHub) return;
    _decorateHubExiting = false;
    // Whatever waited for the hub to be gone is dropped, as the hub now stays; running it later
    // would bring the level hub in over this one.
    _pendingAfterDecorateHidden = {};
    _decorateTopMoveHub->node->SetActive(true);
    _decorateTopMoveHub->SetEnabled(true);
    EnsureRewardBoxSpine();
    if (refreshStarBar && starBar) starBar->Refresh();
    // Without an entrance the hub is put straight at its final place, because it may have been
    // left at its start by the last hiding.
    if (playEnter)
        _decorateTopMoveHub->PlayEnterFromStart();
    else
        _decorateTopMoveHub->ResetToEnd();
}

void RescueSceneUI::PlayLevelPlayHubEnter() {
    // Showing the hub calls off a hiding in progress together with the step that waited for it.
    _levelHubExiting = false;
    _pendingAfterLevelHidden = {};
    if (!_topMoveHub) return;
    _topMoveHub->SetEnabled(true);
    _topMoveHub->PlayEnterFromStart();
}

// The hub and the board of a mini level come in together, on the same curve.
void RescueSceneUI::SyncTempMiniLevelHubMoveParams() {
    if (!_topMoveHub) return;
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (level && level->uiEnableMove()) _topMoveHub->duration = level->uiEnableMove()->duration;
    _topMoveHub->ease = Ease::InOutBack;
}

void RescueSceneUI::ShowLevelPlayHud() {
    _goalObj->SetActive(!_isCd);
    _stepText->node->SetActive(true);
    _cdObj->SetActive(_isCd);
    if (_closeBtn) _closeBtn->node->SetActive(false);
    // Parked outside first, so the level hub can't be seen while the decoration hub is still
    // sliding out.
    if (_topMoveHub) _topMoveHub->ResetToStart();
    EnsureDecorateTopMoveHub();
    const bool decorateHubShows = _decorateTopMoveHub && _decorateTopMoveHub->node->ActiveInHierarchy();
    // A hub already on its way out counts as showing: the call then only hands over the callback,
    // and the level hub enters when that exit ends.
    if (_decorateHubExiting || decorateHubShows)
        HideDecorateHubRoot(false, {this, &RescueSceneUI::EnterLevelPlayHub});
    else
        EnterLevelPlayHub();
}

void RescueSceneUI::EnterLevelPlayHub() {
    if (RescueTempDecorateU::IsTempMiniPlaying()) {
        // Has to come before the entrance, which would otherwise run with the former duration and
        // curve.
        SyncTempMiniLevelHubMoveParams();
        PlayLevelPlayHubEnter();
        if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance()) level->PlayBoardEnterMoveNow();
    } else {
        PlayLevelPlayHubEnter();
    }
    UpdateStepCount();
}

void RescueSceneUI::ShowDecorateHud() {
    forbidTouchObj->SetActive(false);
    _goalObj->SetActive(false);
    _cdObj->SetActive(false);
    _stepText->node->SetActive(false);
    if (_closeBtn) _closeBtn->node->SetActive(false);
    // Switched off before the level hub begins to leave, so the decoration hub doesn't show
    // through during that slide when it has no place here.
    if (ShouldHideDecorateHubForever() || ShouldDeferDecorateHubForIntro()) HideDecorateHubForIntro();
    HideLevelPlayHub(false, {this, &RescueSceneUI::AfterLevelHubHiddenForDecorate});
    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance()) level->PlayBGM();
}

// The answers are taken again here, a slide later; only the talk's end changes them meanwhile, and it brings the hub
// in itself.
void RescueSceneUI::AfterLevelHubHiddenForDecorate() {
    // The talk may have ended during the slide and brought the hub in; a second entrance would
    // make it jump back to its start.
    if (_decorateHubIntroEnterPlayed) return;
    if (ShouldDeferDecorateHubForIntro() || ShouldHideDecorateHubForever())
        HideDecorateHubForIntro();
    else
        ShowDecorateHubRoot(true, true);
}

void RescueSceneUI::HideDecorateHubForIntro() {
    EnsureDecorateTopMoveHub();
    if (_decorateTopMoveHub) _decorateTopMoveHub->node->SetActive(false);
}

// The hub serves the first room's first tasks. The record keeps only the current room's tasks, so a player who has
// moved on to a later room has done task 1002 even though the record no longer lists it.
bool RescueSceneUI::ShouldHideDecorateHubForever() const {
    return HubStory().IsDecorationFinished(1002) || HubStory().mCurrentHelpSceneId > 1;
}

bool RescueSceneUI::ShouldDeferDecorateHubForIntro() const {
    if (_decorateHubIntroEnterPlayed) return false;
    const int sceneId = HubStory().mCurrentHelpSceneId;
    if (sceneId > 1 || HubStory().GetHadDecoratedCount() > 0) return false;
    // The stored number is the last scene whose talk was begun, or -1 for none. For scene 1 that
    // means -1 < 1 and the hub waits; once the talk has started, 1 < 1 fails and the hub comes in
    // directly.
    return PrefsU::GetInt(kTalkPrefsKey, -1) < sceneId;
}

void RescueSceneUI::HideUI() {
    _collectItemPanel->node->SetActive(false);
    // An exit under way is left alone, because a second MoveBack without a callback could take the
    // place of the one that reports its end.
    if (_topMoveHub && !_levelHubExiting) _topMoveHub->MoveBack();
}

void RescueSceneUI::ShowFinished() {
    if (rootObj) rootObj->SetActive(false);
}

void RescueSceneUI::ShowStory(int sceneId) {
    // The first scene has a path of its own, and anything below 1 falls back to it. Later ones are
    // built from the number, so scene 3 loads RescueHelpScene3 from the remote folder.
    const std::string path =
        sceneId <= 1 ? std::string("Assets/Res/Prefabs/UI/Rescue/Scene/RescueHelpScene1")
                     : "Assets/Res/Prefabs_remote/UI/Rescue/Scene/RescueHelpScene" + std::to_string(sceneId);
    AddNeedUnloadPath(path);
    ResU::Instantiate(path, rootObj, {this, [this, sceneId](const std::string& made, Ref<Node> scene) {
                                          OnStoryMade(sceneId, made, scene);
                                      }});
}

void RescueSceneUI::OnStoryMade(int sceneId, const std::string& path, Ref<Node> made) {
    if (!made) return ResU::UnloadAsset(path);
    made->SetAsFirstSibling(); // under the hubs and the talk
    made->SetLayer(rootObj->Layer(), true);
    story = made->GetComponent<RescueHelpScene>();
    // A prefab without the scene component leaves no story set, so Init goes on treating the
    // screen as having none.
    if (!story) return;
    HideFinger();
    story->Init(sceneId);
}

Ref<Node> RescueSceneUI::GetMiniCollectFlyTarget(int idx) const {
    if (story) return story->GetTargetPos(idx);
    const Ref<Node> targets[] = {miniCollectFlyTarget1, miniCollectFlyTarget2, miniCollectFlyTarget3};
    // Indexes count from 1. An index of 0 or 4, or one whose slot is empty, falls back to the
    // first target, which is optional too, so the result can be empty.
    if (idx >= 1 && idx <= 3 && targets[idx - 1]) return targets[idx - 1];
    return miniCollectFlyTarget1;
}

Ref<Node> RescueSceneUI::GoalItemNode() const { return _uiGoalItem->node; }

Ref<Node> RescueSceneUI::StepTextNode() const { return _stepText->node; }

// Reads x alone, which stands for the whole scale only while the root is scaled evenly.
float RescueSceneUI::AspectRootScale() const { return _aspectRoot->node->LocalScale().x; }

// ---- Buttons ----

void RescueSceneUI::OnSettingButton() {
    EventMgr::RuvEvent("UI_funnel", "Star", "Setting_Button_Click");
    SettingAlert::PreLoad();
    UIMgr::Instance()->ShowAlert(SettingAlert::kKey, {.showBlackBgType = kOwnMask});
}

// The rescue scene is left through its tasks, never through a close of its screen.
void RescueSceneUI::OnCloseBtn() { DebugEx::LogError("RescueSceneUI.OnCloseBtn ignored in temp decorate scene"); }

// ---- The collect pop-ups ----

void RescueSceneUI::ShowCollectItemAni(int elementIndex, int num) {
    _collectItemPanel->ShowCollectItemAni(elementIndex, num);
}

// The step form goes to the ordinary collect panel, unlike the other one-on-one calls, which go to
// the panel set up for them in OnEnable.
void RescueSceneUI::ShowOneOnOneCollectAni_Step(int elementIndex, int num) {
    _collectItemPanel->ShowOneOnOneCollectAni_Step(elementIndex, num);
}

void RescueSceneUI::ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num) {
    _oneOnOnecollectItemPanel->ShowOneOnOneCollectAni(element, num);
}

void RescueSceneUI::AddOneOnOneCollectAni(Ref<ElementSprite> element, int num) {
    _oneOnOnecollectItemPanel->AddOneOnOneCollectAni(element, num);
}

void RescueSceneUI::HideOneOnOneCollectAni(Ref<ElementSprite> element) {
    _oneOnOnecollectItemPanel->HideOneOnOneCollectAni(element);
}
