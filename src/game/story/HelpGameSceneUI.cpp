/*
 * Runs the story screen's life from creation to destruction and switches its decoration mode on
 * and off. OnStart records the template positions, lays the screen out, connects buttons and
 * observers, then fills the view. HelpGameData::mHelpModule holds the mode: a change is announced
 * by "HelpGame_ModuleChange", which leads to OnChangeHelpSceneModule, and OnExit clears the flag
 * before announcing it again. _animState tracks whether the controls are hidden, shown or hiding,
 * and decides whether they must be brought in. Work on the decorations is guarded by a check that
 * decorateManager exists, because the room arrives separately from the screen.
 */
#include "game/story/HelpGameSceneUI.h"
#include "game/profile/SettingAlert.h"
#include "game/story/StoryU.h"

#include "engine/animation/Animator.h"
#include "engine/os/Display.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/follow/Followers.h"
#include "game/debug/GMMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/home/bars/ResourceBars.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HGSceneTalk.h"
#include "game/story/HelpGameData.h"
#include "game/story/ProcessGift.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// Members listed as OPTIONAL may be absent from the template, so the code here tests settingBtn,
// _getRewardsBtn and _helpRewardsProcess before using them. The REQUIRED ones are mostly used
// without a test.
FIELDS(HelpGameSceneUI, REQUIRED(topHub), REQUIRED(bottomHub), REQUIRED(storyMapBtn), REQUIRED(giftBoxBtn),
       REQUIRED(_decrateAllBtn), REQUIRED(_decrateAllTex), REQUIRED(starBar), OPTIONAL(settingBtn), REQUIRED(progress),
       REQUIRED(starFlyPosNode), REQUIRED(rewardBoxRoot), REQUIRED(forbidTouchObj), REQUIRED(exitBtn),
       REQUIRED(rewardBoxContentTip), OPTIONAL(rewardBoxTipList), REQUIRED(exitReviewOldBtn),
       REQUIRED(animator).Clips("show", "back"), REQUIRED(sceneRoot), REQUIRED(bgBtn),
       REQUIRED(photographAnim).Clips("Start", "Play"), REQUIRED(photographObj), REQUIRED(photographFocusObj),
       REQUIRED(photographBlur), REQUIRED(photographBgBtn), REQUIRED(photographBtn), REQUIRED(decorateBtnFinger),
       REQUIRED(_midRewardObj), REQUIRED(talkRoot), REQUIRED(talkAnim).Clips("show", "back"), REQUIRED(talkObj),
       REQUIRED(skipTalkBtn), REQUIRED(nextTalkBtn).Children("topBg"), REQUIRED(nextTalkObj), REQUIRED(roleImg),
       REQUIRED(roleNameTxt), REQUIRED(talkContent), REQUIRED(talkContentTemp), REQUIRED(skipTxt),
       OPTIONAL(_rewardsRoot), OPTIONAL(_rewardsTxt), OPTIONAL(_getRewardsBtn), OPTIONAL(_rewardsContent),
       OPTIONAL(_CompleteContent), OPTIONAL(_helpRewardsProcess));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

constexpr std::string_view kChestPath = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox4";
constexpr std::string_view kGuideLayerKey = "Prefabs/UI/HelpScene/UI/HGGuideLayerAlert";
constexpr std::string_view kSettingKey = "Prefabs/UI/MainScene/Setting/SettingAlert";
constexpr float kBannerLift = 130;
// Seconds between activating the controls' node and firing its "show" trigger. ShowDecorations
// also adds it to its later delays, so they count from the moment the controls start to appear.
constexpr float kShowLayerDelay = 0.4f;

// The instance is tested first, so a missing ad manager counts as no banner.
bool BannerShows() { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); }

}

// ---------------------------------------------------------------------------------------------------- lifecycle

void HelpGameSceneUI::OnCreate() {
    // Makes the first OnEnable leave the controls hidden; later ones show them.
    isFirst = true;
    // Both loop bounds are included: this adds eleven ids, 3004935 to 3004945, and the next line
    // brings the list to thirteen. The last loop gives tipsRewardsTalks five.
    for (int id = 3004935; id <= 3004945; ++id) uiRewardsTalks.push_back(std::to_string(id));
    uiRewardsTalks.insert(uiRewardsTalks.end(), {"3005008", "3005009"});
    for (int id = 3005010; id <= 3005014; ++id) tipsRewardsTalks.push_back(std::to_string(id));
}

void HelpGameSceneUI::OnStart() {
    BaseAlert::OnStart();
    PlayerData::RefreshSpinData();
    // The template positions must be read before SetUIPosition moves anything. Each later layout
    // starts from these saved values, so repeated layouts don't add the notch or banner offset
    // twice.
    bottomPos = bottomHub->AnchoredPosition();
    exitReviewPos = exitReviewOldBtn->node->AnchoredPosition();
    topHubPos = topHub->LocalPosition();
    talkPos = talkRoot->LocalPosition();
    SetUIPosition();
    InitEvent();
    InitView();
    InitTalk();
}

// Can run many times: at start and again whenever the display size changes. It computes every
// position from the saved template place, never from the current one.
void HelpGameSceneUI::SetUIPosition() {
    const bool banner = BannerShows();
    // laidOutFor is still zero only on the first call, so the photograph button's height is taken
    // once, from the template. The next line ends that state, so the order of the two matters.
    if (laidOutFor == Vec2(0)) m_originPhotoBtnPositionY = photographBtn->node->LocalPosition().y;
    laidOutFor = Display::Size();
    // A notch of 60 with a template y of -20 puts the top hub at -80. Its x is set to 0 whatever
    // the template had.
    topHub->SetLocalPosition(Vec3(0, topHubPos.y - float(ScreenU::GetNotchHeight()), 0));
    // The banner's room, where a short screen's fitter shrinks the page under the banner's fixed height.
    const auto lift = [banner](const Node& part) {
        const Ref<Node> page = part.Parent();
        return !banner ? 0.0f : page ? ScreenU::BannerRoom(kBannerLift, *page) : kBannerLift;
    };
    // With a full lift of 130, a template y of 40 becomes 170; with no banner it stays 40. The
    // lift is worked out per part, because each may have a different parent page.
    bottomHub->SetAnchoredPosition({0, bottomPos.y + lift(*bottomHub)});
    exitReviewOldBtn->node->SetAnchoredPosition({exitReviewPos.x, exitReviewPos.y + lift(*exitReviewOldBtn->node)});
    talkRoot->SetLocalPosition(Vec3(talkPos.x, talkPos.y + lift(*talkRoot), 0));
    if (_helpRewardsProcess) _helpRewardsProcess->SetUIPosition();
}

// The banner's room follows the shape of the screen, which a window dragged by its corner changes.
void HelpGameSceneUI::OnUpdate() {
    // A zero laidOutFor means OnStart has not laid the screen out yet. Without that test a layout
    // could run from template positions that were never recorded.
    if (laidOutFor != Vec2(0) && laidOutFor != Display::Size()) SetUIPosition();
    CheckBoxTipsOutsidePress();
}

void HelpGameSceneUI::TopAjust() {
    BaseAlert::TopAjust();
    if (topAjust && sceneRoot) sceneRoot->SetOffsetMax({0, topOffsetY});
}

// Each observer added here has a RemoveObserver with the same name and method in RemoveEvent; add
// or rename them in pairs, or a notification may reach a screen that is gone.
void HelpGameSceneUI::InitEvent() {
    exitBtn->OnClick({this, &HelpGameSceneUI::ExitButtonCallback});
    storyMapBtn->OnClick({this, &HelpGameSceneUI::StoryMapBtnCallback});
    giftBoxBtn->OnClick({this, &HelpGameSceneUI::GiftBoxBtnCallback});
    exitReviewOldBtn->OnClick({this, &HelpGameSceneUI::ExitReviewOldBtnCallback});
    photographBtn->OnClick({this, &HelpGameSceneUI::OnPhotographBtnClick});
    photographBgBtn->OnClick({this, &HelpGameSceneUI::OnPhotographBtnClick});
    skipTalkBtn->OnClick({this, &HelpGameSceneUI::OnSkipTalkBtnClick});
    nextTalkBtn->OnClick({this, &HelpGameSceneUI::OnNextTalkBtnClick});
    bgBtn->OnClick({this, &HelpGameSceneUI::OnBgBtnClick});
    _decrateAllBtn->OnClick({this, &HelpGameSceneUI::OnDecrateAllClick});
    if (_getRewardsBtn) _getRewardsBtn->OnClick({this, &HelpGameSceneUI::OnGetRewards});
    if (starBar->buttonEx) starBar->buttonEx->OnClick({this, &HelpGameSceneUI::OnClickStar});
    if (settingBtn) settingBtn->OnClick({this, &HelpGameSceneUI::OnSettingButton});
    using ObserverMgr::addObserver;
    addObserver("HelpGame_ModuleChange", {this, &HelpGameSceneUI::OnChangeHelpModule});
    addObserver("HelpGame_DecorateBtnClicked", {this, &HelpGameSceneUI::FlyStarToDecorateBtnPosition});
    addObserver("HelpGame_UpdateSceneBg", {this, &HelpGameSceneUI::OnUpdateScene});
    addObserver("HelpGame_ShowOldScene", {this, &HelpGameSceneUI::RefreshToOldScene});
    addObserver("HelpGame_ShowRewardScene", {this, &HelpGameSceneUI::RefreshToRewardScene});
    addObserver("HelpGame_StopAllDecorationSound", {this, &HelpGameSceneUI::StopAllDecorationSound});
    addObserver("System_Escape", {this, &HelpGameSceneUI::OnSystemEscape});
    addObserver("Iap_PurchaseRemoveAds", {this, &HelpGameSceneUI::OnRemoveAds});
    addObserver("LanguageChange", {this, &HelpGameSceneUI::OnLanguageChange});
    addObserver("HelpGame_DecorateBtnShowEnd", {this, &HelpGameSceneUI::OnDecorateBtnShowEnd});
    addObserver("HelpGame_DecorateBtnClick", {this, &HelpGameSceneUI::OnDecorateBtnClick});
    addObserver("HelpGame_DecorateClose", {this, &HelpGameSceneUI::OnDecorateClose});
    addObserver("MainSceneUI_FlyToStarBar", {this, &HelpGameSceneUI::FlyToStarBarDone});
    addObserver("Coin_ShowChange", {this, &HelpGameSceneUI::OnStarChange});
}

void HelpGameSceneUI::RemoveEvent() {
    // The null test is needed because _getRewardsBtn is optional. settingBtn is not in this list:
    // OnDestroy clears its handler.
    for (const Ref<ButtonEx>& button :
         {exitBtn, storyMapBtn, giftBoxBtn, exitReviewOldBtn, photographBtn, photographBgBtn, skipTalkBtn, nextTalkBtn,
          bgBtn, _decrateAllBtn, _getRewardsBtn}) {
        if (button) button->SetOnClick({});
    }
    if (starBar && starBar->buttonEx) starBar->buttonEx->SetOnClick({});
    using ObserverMgr::RemoveObserver;
    RemoveObserver("HelpGame_ModuleChange", {this, &HelpGameSceneUI::OnChangeHelpModule});
    RemoveObserver("HelpGame_DecorateBtnClicked", {this, &HelpGameSceneUI::FlyStarToDecorateBtnPosition});
    RemoveObserver("HelpGame_UpdateSceneBg", {this, &HelpGameSceneUI::OnUpdateScene});
    RemoveObserver("HelpGame_ShowOldScene", {this, &HelpGameSceneUI::RefreshToOldScene});
    RemoveObserver("HelpGame_ShowRewardScene", {this, &HelpGameSceneUI::RefreshToRewardScene});
    RemoveObserver("HelpGame_StopAllDecorationSound", {this, &HelpGameSceneUI::StopAllDecorationSound});
    RemoveObserver("System_Escape", {this, &HelpGameSceneUI::OnSystemEscape});
    RemoveObserver("Iap_PurchaseRemoveAds", {this, &HelpGameSceneUI::OnRemoveAds});
    RemoveObserver("LanguageChange", {this, &HelpGameSceneUI::OnLanguageChange});
    RemoveObserver("HelpGame_DecorateBtnShowEnd", {this, &HelpGameSceneUI::OnDecorateBtnShowEnd});
    RemoveObserver("HelpGame_DecorateBtnClick", {this, &HelpGameSceneUI::OnDecorateBtnClick});
    RemoveObserver("HelpGame_DecorateClose", {this, &HelpGameSceneUI::OnDecorateClose});
    RemoveObserver("MainSceneUI_FlyToStarBar", {this, &HelpGameSceneUI::FlyToStarBarDone});
    RemoveObserver("Coin_ShowChange", {this, &HelpGameSceneUI::OnStarChange});
}

void HelpGameSceneUI::InitView() {
    // Keeps the template's font size as the reference before any talk is shown.
    _originFontSize = talkContent->FontSize();
    forbidTouchObj->SetActive(false);
    starBar->Refresh();
    InitScene();
    // Its active state also serves as a flag: OnSystemEscape takes a visible button to mean that
    // an old room is being viewed.
    exitReviewOldBtn->node->SetActive(false);
    AddNeedUnloadPath(kChestPath);
    // The chest is delivered through a callback, so rewardBoxSpineAni can still be null when the
    // mode changes; that is why its users test it. If no node was made, the path is unloaded
    // instead.
    ResU::Instantiate(kChestPath, rewardBoxRoot, {this, [this](const std::string& path, Ref<Node> made) {
                                                      if (!made) return ResU::UnloadAsset(path);
                                                      OnChestLoaded(made);
                                                  }});
    RefreshBottomShow();
    RefreshProgressRootShow();
    RefreshSettingBtnShow();
}

void HelpGameSceneUI::OnChestLoaded(Ref<Node> made) {
    made->SetLocalPosition(Vec3(0));
    made->SetLocalScale(0.3f);
    rewardBoxSpineAni = made;
}

void HelpGameSceneUI::RefreshBottomShow() { bottomHub->SetActive(Record().mCurrentHelpSceneId > 1); }

void HelpGameSceneUI::RefreshProgressRootShow() {
    if (progress->node->Parent()) progress->node->Parent()->SetActive(Record().mCurrentHelpSceneId > 1);
}

// The opposite of RefreshBottomShow: room 1 shows the settings button and hides the bottom hub and
// the progress bar, while room 2 and later do the reverse.
void HelpGameSceneUI::RefreshSettingBtnShow() {
    if (settingBtn) settingBtn->node->SetActive(Record().mCurrentHelpSceneId < 2);
}

void HelpGameSceneUI::OnEnable() {
    photographObj->SetActive(false);
    photographBlur->node->SetActive(false);
    photographBgBtn->node->SetActive(false);
    photographFocusObj->SetActive(false);
    photographAnim->SetEnabled(false);
    // Locks early while the guide is due, so that the player can't leave or open another screen
    // before the finger appears.
    if (CheckIsNeedShowGuideFinger()) LockButtons();
    if (isFirst) {
        SetAnimState(0);
    } else {
        SetAnimState(1);
        animator->SetTrigger("show");
    }
    isFirst = false;
}

void HelpGameSceneUI::OnDisable() {
    SetAnimState(0);
    ResetTalks();
    RemoveEvent();
    if (_showTalkRoutine) _showTalkRoutine.Stop();
}

void HelpGameSceneUI::OnDestroy() {
    if (rewardBoxSpineAni) Destroy(rewardBoxSpineAni);
    rewardBoxSpineAni = {};
    UnloadAssets(true, false);
    if (settingBtn) settingBtn->SetOnClick({});
    BaseAlert::OnDestroy();
}

// ---------------------------------------------------------------------------------------------------- control layer

void HelpGameSceneUI::SetAnimState(int state) {
    _animState = state;
    if (state == 2) {
        animShow = DelayedCall(0.5f, {this, &HelpGameSceneUI::HideAnim});
    } else if (state == 1) {
        // Cancels a hide still pending from state 2. If the player leaves and comes back 0.3
        // seconds later, the old call would otherwise switch the controls off 0.2 seconds after
        // their return.
        animShow.Cancel();
        animShow = {};
        animator->node->SetActive(true);
    } else {
        animator->node->SetActive(false);
    }
    if (DebugMgr::IsDevMode()) {
        if (const Ref<Node> gm = node->Find("GM")) gm->SetActive(state == 1);
    }
}

// Leaves _animState at 2, which still differs from 1, so the next entry into the mode shows the
// controls again.
void HelpGameSceneUI::HideAnim() {
    animator->node->SetActive(false);
    animShow = {};
}

// True with at least one star while mGuideStep is below 2: one star at step 1 gives true, no stars
// or step 2 gives false. It locks the buttons, blocks the escape key and selects the guide path in
// ShowDecorations, so these change together.
bool HelpGameSceneUI::CheckIsNeedShowGuideFinger() const {
    return PlayerData::StarCount() >= 1 && int(Record().mGuideStep) < 2;
}

void HelpGameSceneUI::LockButtons() {
    // This also stops the escape key, since OnSystemEscape requires an interactable exit button.
    // OnExit disables the button too, and the next entry into the mode enables it again through
    // UnlockButtons unless the guide is due.
    exitBtn->SetInteractable(false);
    storyMapBtn->SetInteractable(false);
    giftBoxBtn->SetInteractable(false);
    starBar->SetForbidClick(true);
}

void HelpGameSceneUI::UnlockButtons() {
    exitBtn->SetInteractable(true);
    storyMapBtn->SetInteractable(true);
    giftBoxBtn->SetInteractable(true);
}

// ---------------------------------------------------------------------------------------------------- the mode

void HelpGameSceneUI::OnChangeHelpModule() {
    // While the room's background is loading, the change waits in waitBagroudLoadingAct, because
    // the switch needs the new room's decorateManager. The mode flag is read when the waiting call
    // runs, not now.
    if (isGroudLoading) return waitBagroudLoadingAct.Add({this, &HelpGameSceneUI::OnChangeHelpSceneModule});
    OnChangeHelpSceneModule();
}

// Runs on entering and on leaving the mode, since OnExit sends the same notification. On leaving,
// mHelpModule is already false and only the star bar is refreshed.
void HelpGameSceneUI::OnChangeHelpSceneModule() {
    HelpGameData& record = Record();
    if (record.mHelpModule) {
        ReleaseMidRes();
        StartRoutine(InitMidRewardsNextFrame());
        if (IHGDecorateManagerEx::Exist(decorateManager)) {
            // A room counts as newly entered when nothing is decorated and the stored id is below
            // its own. From the default -1, room 1 passes (-1 < 1), stores 1 and shows its
            // decorations without a talk; the next entry fails (1 < 1) and takes the ordinary
            // path. For later rooms nothing is stored here.
            if (record.GetHadDecoratedCount() < 1 &&
                PrefsU::GetInt("HadShowHelpSceneTalk", -1) < record.mCurrentHelpSceneId) {
                if (record.mCurrentHelpSceneId <= 1) {
                    PrefsU::SetInt("HadShowHelpSceneTalk", record.mCurrentHelpSceneId);
                    // Room 1 goes straight to its decorations. Later rooms try ShowTalk first and
                    // do the same only when it returns false, so that a room without a talk still
                    // gets its decorations.
                    ShowDecorations(true);
                } else if (!ShowTalk(record.mCurrentHelpSceneId)) {
                    ShowDecorations(true);
                }
            } else {
                ShowDecorations(false);
            }
        } else if (_animState != 1) {
            SetAnimState(1);
            DelayedCall(kShowLayerDelay, {this, [this] { animator->SetTrigger("show"); }});
        }
        if (rewardBoxSpineAni) rewardBoxSpineAni->SetActive(true);
        RefreshHelpProgress(false, -1);
        UpdateDecrateAllBtnShow();
        if (CheckIsNeedShowGuideFinger()) {
            LockButtons();
        } else {
            UnlockButtons();
        }
    }
    starBar->Refresh();
    // Shows the count from before the last win while its stars are still to fly: with 5 stars, 3
    // of them just won, the bar reads 2. It must follow the Refresh above, which deals with the
    // ordinary count.
    if (GameMgr::isNeedFlyCoinOrStar && record.mCurrentHelpSceneId <= 1)
        starBar->SetStarCountTextStr(PlayerData::StarCount() - record.mLastLevelWinStarCount);
}

// Brings the controls in if needed, then times the guide, the chest tip, the decorate buttons and
// the middle rewards around that. The controls are shown even when there is no decorate manager;
// the rest is skipped then.
void HelpGameSceneUI::ShowDecorations(bool isFirstEnterScene) {
    float showWait = 0;
    if (animator && _animState != 1) {
        SetAnimState(1);
        DelayedCall(kShowLayerDelay, {this, [this] { animator->SetTrigger("show"); }});
        showWait = kShowLayerDelay;
    }
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    const bool guideDue = CheckIsNeedShowGuideFinger();
    float extraWait = 0;
    if (guideDue) {
        UIMgr::Instance()->PreLoadUI(kGuideLayerKey);
    } else {
        // Comes to about 0.85 seconds when the controls are already up, or 1.25 when they first
        // have to appear. With the guide due, this automatic chest check is skipped.
        CheckAutoShowBoxRewards(showWait + 0.38333333f + 0.14f + 0.33f);
        extraWait = 0.38333333f;
    }
    // In room 1 with a star flight pending, the next decorate button is not brought up here; in
    // later rooms it always is.
    if (Record().mCurrentHelpSceneId > 1 || !GameMgr::isNeedFlyCoinOrStar) {
        decorateManager->ShowNextDecorate(true, !isFirstEnterScene);
        DebugEx::LogError("ShowNextDecorate delay");
    }
    const bool firstOfScene1 = isFirstEnterScene && Record().mCurrentHelpSceneId <= 1;
    // Fires after 0.4 seconds with the guide due and the controls just appearing, or about 0.78
    // without the guide. The finger then waits a further 3.167 seconds on the first entry to room
    // 1, or 0.5 otherwise. boxTipShowing is read when the call fires, so a tip opened in the
    // meantime holds the middle rewards back.
    DelayedCall(showWait + extraWait, {this, [this, guideDue, firstOfScene1] {
                                           if (guideDue)
                                               DelayedCall(firstOfScene1 ? 3.167f : 0.5f,
                                                           {this, &HelpGameSceneUI::ShowGuideFinger});
                                           if (!boxTipShowing) PlayShowMidRewards(0.5f);
                                       }});
}

void HelpGameSceneUI::OnExit(bool isAllDecorateOver) {
    exitBtn->SetInteractable(false);
    forbidTouchObj->SetActive(false);
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->ExitHelpModule();
    HideAllMidRewards();
    HelpGameData& record = Record();
    // Must be cleared before the notifications below: OnChangeHelpSceneModule reads it, and a flag
    // still set would bring the controls straight back.
    record.mHelpModule = false;
    if (animator && _animState != 2) {
        SetAnimState(2);
        animator->SetTrigger("back");
    }
    record.SaveData();
    // When the whole room is finished, only this one notification is sent. The mode change, the
    // home screen's checks and the click lock below belong to an ordinary exit.
    if (isAllDecorateOver) return ObserverMgr::notifyObserver("MainSceneUI_RefreshHelpBtn_NormalView");
    ObserverMgr::notifyObserver("HelpGame_ModuleChange");
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    ObserverMgr::notifyObserver("MainSceneUI_RefreshHelpBtn");
    ObserverMgr::notifyObserver("HelpGame_DecorateClose");
    const Ref<MainSceneUI> home = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey);
    if (home) home->SetForbidClick(true, 0);
    // The home screen stays locked for the half second of the closing animation and until the card
    // check calls back. The callback looks the home screen up again, since it may have closed by
    // then.
    DelayedCall(0.5f, {this, [] {
                           CardMgr::Instance()->CheckCompleteDeckNotify(Unowned([] {
                               if (const Ref<MainSceneUI> screen =
                                       UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey))
                                   screen->SetForbidClick(false, 0);
                           }));
                       }});
}

// Does what the visible exit would do. Viewing an old room comes first and returns from that view
// rather than from the mode. A touch block, an open talk, a hidden or disabled exit button or a
// due guide makes the key do nothing.
void HelpGameSceneUI::OnSystemEscape() {
    if (!Record().mHelpModule) return;
    if (exitReviewOldBtn->node->ActiveSelf()) return ExitReviewOldBtnCallback();
    if (forbidTouchObj->ActiveSelf() || talkObj->ActiveSelf()) return;
    if (!exitBtn->node->ActiveInHierarchy() || !exitBtn->Interactable() || CheckIsNeedShowGuideFinger()) return;
    OnExit(false);
}

// Puts both parts at their saved template places, the same result as SetUIPosition with a lift of
// zero.
void HelpGameSceneUI::OnRemoveAds() {
    bottomHub->SetAnchoredPosition({0, bottomPos.y});
    exitReviewOldBtn->node->SetAnchoredPosition(exitReviewPos);
}

void HelpGameSceneUI::OnBgBtnClick() { HideAllDialog(); }

void HelpGameSceneUI::OnLanguageChange() { HideAllDialog(); }

void HelpGameSceneUI::HideAllDialog() {
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    for (const Ref<HGSceneTalk>& talk : decorateManager->TalkList()) {
        // The list may hold empty entries, hence the test.
        if (talk) talk->HideDialog();
    }
}

void HelpGameSceneUI::StopAllDecorationSound() {
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->StopAllDecorationsSound();
}

void HelpGameSceneUI::OnSettingButton() {
    EventMgr::RuvEvent("UI_funnel", "Star", "Setting_Button_Click");
    SettingAlert::PreLoad();
    UIMgr::Instance()->ShowAlert(kSettingKey);
}

void HelpGameSceneUI::OpenGM() {
    const Ref<Node> gm = DebugMgr::IsDevMode() ? node->Find("GM") : nullptr;
    if (!gm) return;
    // Matches the state at the time of opening; SetAnimState keeps it in step afterwards.
    gm->SetActive(_animState == 1);
    GMMgr::OpenGMBtnByUI(node->Name(), gm);
}

void HelpGameSceneUI::OnStarChange() { starBar->Refresh(); }

// The call without animation sets the bar up again, including its splits; an animated call only
// moves the existing one, so a plain call has to come first.
void HelpGameSceneUI::RefreshHelpProgress(bool isAnimation, int finishCount) {
    if (!progress) return;
    if (!isAnimation) {
        // Ten decorations keep the current width and eleven widen the frame to 840 and the fill to
        // 705. The widths are set before InitSplits and refreshProgress, so both run with the
        // final size.
        if (Record().GetScenceTotalDecorationCount(-1) > 10) {
            if (const Ref<Node> frame = progress->node->Parent()) frame->SetSizeDelta({840, frame->SizeDelta().y});
            progress->fillWidth = 705;
        }
        progress->InitSplits();
    }
    progress->refreshProgress(isAnimation, finishCount);
}
