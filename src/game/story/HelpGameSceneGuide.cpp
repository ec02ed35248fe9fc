// The fingers that show a new player where to tap, and the photograph that ends a finished room.
#include "game/story/HelpGameSceneUI.h"
#include "game/story/StoryU.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/StoryTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/follow/Followers.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/story/HelpGameData.h"
#include "game/story/StoryScrollMapAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// Below this level the weak finger is shown regardless of room and test; from it on,
// ShouldShowDecorateBtnWeakFinger decides by both.
constexpr int kFingerLevel = 4;
constexpr std::string_view kFingerPath = "Assets/Res/Prefabs/UI/HelpScene/UI/FingerSpine";

int Level() { return PlayerData::MaxUnlockLevelId(); }

// The finger types whose use or abandonment is passed on to NewFriendExperienceU; other types are
// left unreported there.
bool IsAbandonable(int type) { return type == 1 || type == 2 || type == 8; }

}

void HelpGameSceneUI::ShowGuideFinger() {
    if (!CheckIsNeedShowGuideFinger()) return;
    LockButtons();
    if (IHGDecorateManagerEx::Exist(decorateManager)) {
        if (const Ref<ButtonEx> button = decorateManager->GetGuideFingerBtn()) {
            // The callback below is not bound to this screen, so it captures the target node alone
            // and uses nothing of the screen.
            const Ref<Node> target = button->node;
            UIMgr::Instance()->ShowAlert<HGGuideLayerAlert>(
                HGGuideLayerAlert::kKey, Unowned([target](Ref<HGGuideLayerAlert> layer) {
                    layer->SetGuideLayerData(target, HelpGameGuideStep::HelpGameGuideStep_2);
                }),
                {.openAnimation = 0});
        }
    } else {
        DebugEx::LogError("存在需要引导时场景还没加载好");
    }
    EventMgr::RuvEvent("UI_funnel", "Decoration", "DecorScene_Scene_Open");
}

bool HelpGameSceneUI::IsFingerShowing() const { return decorateBtnFinger && decorateBtnFinger->node->ActiveSelf(); }

void HelpGameSceneUI::HideDecorateFinger() {
    if (IsFingerShowing()) decorateBtnFinger->node->SetActive(false);
}

// At level 6 outside the test, or in it with type 0, the finger shows in room 1 but not in room 2.
// At the same level in the test with another type, it shows in any room unless the button for
// decorating everything is there to be tapped. At level 3 neither check applies and the answer is
// true.
bool HelpGameSceneUI::ShouldShowDecorateBtnWeakFinger() const {
    const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
    const bool test = NewFriendExperienceU::IsInGameStartPopTest();
    if (Level() >= kFingerLevel && test && type != 0 && _decrateAllBtn->node->ActiveSelf() && _decrateAllBtn->Enabled())
        return false;
    if (Level() >= kFingerLevel && (!test || type == 0)) return Record().mCurrentHelpSceneId < 2;
    return true;
}

void HelpGameSceneUI::ApplyDecorateBtnFinger(Ref<Node> target, const std::string& orderId) {
    if (!decorateBtnFinger || !target) return;
    decorateBtnFinger->SetData(target);
    decorateBtnFinger->node->SetActive(true);
    // Kept for the close event, which is sent when the button that the finger pointed at is no
    // longer at hand.
    recordFingerDecorateOrderId = orderId;
    EventMgr::RuvEvent2("New_Guide", "K1", Format("Show_{0}_{1}", orderId, Level()));
}

void HelpGameSceneUI::OnDecorateBtnShowEnd(Ref<Node> button, const std::string& decorationId) {
    // Buttons can finish appearing while the stars are still flying. No finger is placed then;
    // ShowDecorateBtnsAfterLevelStarFly lifts the block and asks for the buttons again.
    if (_blockDecorateBtnFingerUntilStarFlyEnd || !ShouldShowDecorateBtnWeakFinger()) return;
    ApplyDecorateBtnFinger(button, decorationId);
}

void HelpGameSceneUI::SetBlockDecorateBtnFingerUntilStarFlyEnd(bool block) {
    _blockDecorateBtnFingerUntilStarFlyEnd = block;
    // Blocking also removes a finger that is already there. Lifting the block does not bring it
    // back by itself.
    if (block) HideDecorateFinger();
}

void HelpGameSceneUI::ShowDecorateBtnsAfterLevelStarFly() {
    // Cleared before the buttons are asked for, because OnDecorateBtnShowEnd places no finger
    // while the block is set.
    _blockDecorateBtnFingerUntilStarFlyEnd = false;
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->ShowNextDecorate(true, true);
}

void HelpGameSceneUI::TryShowDecorateBtnFingerByCurrentState() {
    if (_blockDecorateBtnFingerUntilStarFlyEnd || !ShouldShowDecorateBtnWeakFinger()) return;
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    const Ref<ButtonEx> button = decorateManager->GetGuideFingerBtn();
    if (!button) return;
    // The id serves the events only; the finger goes to the button that the manager names. With
    // tasks 2003 and 2001 open it is "2001", and with no open task it stays the button's node
    // name.
    std::string orderId = button->node->Name();
    const DecorationTaskVo* smallest = nullptr;
    for (const DecorationTaskVo* task : Record().GetCurrentNeedDecorationConfigList()) {
        if (!smallest || task->DecorateId < smallest->DecorateId) smallest = task;
    }
    if (smallest) orderId = std::to_string(smallest->DecorateId);
    ApplyDecorateBtnFinger(button->node, orderId);
}

// A bought task leaves the room with buttons that may all cost more than the stars held, and a tap on such a task is
// the way to the next level (it opens the level's window). With no star to spend on any task, the finger points at
// the task that the room guides to, in every room: a player must always see the way on.
void HelpGameSceneUI::PointTheWayOn() {
    if (IsFingerShowing() || _blockDecorateBtnFingerUntilStarFlyEnd || !IHGDecorateManagerEx::Exist(decorateManager))
        return;
    // Where the weak finger is allowed, its own path places it and reports the smallest open task.
    // The lines below serve the players who no longer get that finger.
    if (ShouldShowDecorateBtnWeakFinger()) return TryShowDecorateBtnFingerByCurrentState();
    if (Record().GetRedPointCount() > 0) return; // the tasks that the stars pay for carry their red marks
    const Ref<ButtonEx> button = decorateManager->GetGuideFingerBtn();
    if (button && button->node->ActiveInHierarchy()) ApplyDecorateBtnFinger(button->node, button->node->Name());
}

// Reports a tap on a decorate button while the finger is up. At level 2 outside the test, a tap on
// task 2001 sends "Click_2001_2"; from level 4 on, a tap is reported only in the test and with a
// type other than 0.
void HelpGameSceneUI::OnDecorateBtnClick(const std::string& decorationId) {
    const bool test = NewFriendExperienceU::IsInGameStartPopTest();
    const bool shows = IsFingerShowing();
    if (test && shows) {
        const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
        if (type == 0 && Level() >= kFingerLevel) return;
        // The used finger is passed on before the event below. That event asks again whether the
        // finger is showing and does not rely on the earlier answer.
        if (IsAbandonable(type)) NewFriendExperienceU::FingerGuideUsed(type);
    } else if (Level() >= kFingerLevel) {
        return;
    }
    if (IsFingerShowing()) EventMgr::RuvEvent2("New_Guide", "K2", Format("Click_{0}_{1}", decorationId, Level()));
}

// The finger points at a decorate button, and those go with decoration mode: it never stays behind over the room.
void HelpGameSceneUI::OnDecorateClose() {
    // The report has to come first: it reads whether the finger is showing, and after hiding it
    // would find nothing to report.
    ReportDecorateClose();
    HideDecorateFinger();
}

void HelpGameSceneUI::ReportDecorateClose() {
    const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
    if (NewFriendExperienceU::IsInGameStartPopTest() && IsFingerShowing() && type != 0) {
        // From level 4 on the finger is hidden here, so the check at the end sends no close event;
        // abandoning the guide is still passed on. At level 2 with type 1, both the abandonment
        // and "Close_2001_2" are sent.
        if (Level() >= kFingerLevel) HideDecorateFinger();
        if (IsAbandonable(type)) NewFriendExperienceU::OutFingerGuide(type);
    } else if (Level() >= kFingerLevel) {
        return;
    }
    if (IsFingerShowing())
        EventMgr::RuvEvent2("New_Guide", "K2", Format("Close_{0}_{1}", recordFingerDecorateOrderId, Level()));
}

void HelpGameSceneUI::AbandonFingerGuide() {
    // Outside the test this does nothing, and the finger stays where it is.
    if (!IsFingerShowing() || !NewFriendExperienceU::IsInGameStartPopTest()) return;
    HideDecorateFinger();
    const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
    if (IsAbandonable(type)) NewFriendExperienceU::OutFingerGuide(type);
}

void HelpGameSceneUI::OnClickStar() {
    // In the first room the finger stays up when the star bar is tapped; from the second room on,
    // the tap counts as giving up the guide.
    if (Record().mCurrentHelpSceneId >= 2) AbandonFingerGuide();
    if (starBar) starBar->OnStarBarButton();
}

// ---------------------------------------------------------------------------------------------------- photograph

bool HelpGameSceneUI::ShouldShowPhotoFinger() const { return Record().mCurrentHelpSceneId <= 1; }

void HelpGameSceneUI::SetBlur(float size) { photographBlur->Properties().SetFloat("_Size", size); }

void HelpGameSceneUI::ShowPhotograph() {
    // Puts back what an earlier photograph may have left behind, including the animator, which the
    // end of OnPhotographBtnClick disables.
    photographBlur->node->SetActive(false);
    SetBlur(0);
    photographBgBtn->node->SetActive(false);
    photographFocusObj->SetActive(false);
    photographObj->SetActive(true);
    photographAnim->SetEnabled(true);
    photographAnim->SetTrigger("Start");
    Vec3 at = photographBtn->node->LocalPosition();
    // Starts from the stored height and not the present one, so that showing the photograph again
    // does not raise the button a second time.
    at.y = m_originPhotoBtnPositionY;
    if (Record().mCurrentHelpSceneId <= 1 && ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner()) {
        // Makes room for the banner: the button rises by 200 but stays 20 below the focus frame.
        // The frame's lower edge is converted into the space of the button's parent so that the
        // heights can be compared. With a stored height of -400, an edge at -180 and a button 100
        // high, the result is the smaller of -200 and -230, so -230.
        const Vec3 below = photographFocusObj->TransformPoint(Vec3(0, -photographFocusObj->Size().y * 0.5f - 20, 0));
        const float edge = photographBtn->node->Parent()->InverseTransformPoint(below).y;
        at.y = std::min(m_originPhotoBtnPositionY + 200, edge - photographBtn->node->Size().y * 0.5f);
    }
    photographBtn->node->SetLocalPosition(at);
    if (ShouldShowPhotoFinger()) StartRoutine(ShowFingerOnFirstShowPhotograph());
}

Routine HelpGameSceneUI::ShowFingerOnFirstShowPhotograph() {
    // Waits 35 frames at 60 per second, about 0.58 seconds, so the finger does not appear at the
    // very start of the animation.
    co_await Seconds(35.0f / 60.0f);
    ResU::Instantiate(kFingerPath, photographBtn->node->Parent(),
                      {this, [this](const std::string& path, Ref<Node> made) {
                           // Without a node the path is released at once; otherwise it goes on the
                           // list that is unloaded with the screen.
                           if (!made) return ResU::UnloadAsset(path);
                           AddNeedUnloadPath(path);
                           fingerObj = made;
                           // The world position puts the finger on the button, and the offset is
                           // then added in the parent's space.
                           made->SetPosition(photographBtn->node->Position());
                           made->SetLocalPosition(made->LocalPosition() + Vec3(50, -64, 0));
                       }});
}

void HelpGameSceneUI::OnPhotographBtnClick() {
    RescueTempDecorateU::RuvEvent_BTest("GetPhoto", "");
    ResU::UnloadAsset(kFingerPath);
    // Rooms after the first have no finger here, and a fast tap can come before it is made.
    if (fingerObj) Destroy(fingerObj);
    fingerObj = {};
    photographBgBtn->node->SetActive(false);
    photographAnim->SetTrigger("Play");
    SetBlur(0);
    photographBlur->node->SetActive(true);
    DelayedCall(0.8333333f, Unowned([] { AudioMgr::PlaySound("MainScene/SFX_HelpGameCamera"); }));
    // The value runs evenly from 0 to 24 in 0.4 seconds, and the blur rises and falls with it: 1.2
    // at 6, its peak of 2.4 at 12, 1.2 again at 18 and 0 at 24. Both formulas give 2.4 at 12, so
    // there is no jump.
    Tween::Float(0, 24, 0.4f, {this, [this](float x) { SetBlur(x <= 12 ? 0.2f * x : (2 - x / 12) * 2.4f); }})
        .SetEase(Ease::Linear)
        .SetDelay(0.05f)
        .SetTarget(node);
    isOpenStroyMapByPhoto = true;
    // The story map's loading starts now and uses the 1.2 seconds of the camera animation. The
    // same queue is handed to the map when it opens.
    ResQueuePtr queue = ResQueueU::GetQueue();
    StoryScrollMapAlert::Preload(queue, true);
    UIMgr::Instance()->PreLoadUI(StoryScrollMapAlert::kKey);
    DelayedCall(1.2f, {this, [this, queue] {
                           UIMgr::Instance()->ShowAlert<StoryScrollMapAlert>(
                               StoryScrollMapAlert::kKey,
                               {this,
                                [this](Ref<StoryScrollMapAlert> map) {
                                    // Runs when the map is there, so the room is not closed ahead
                                    // of it. Closing the map calls CancleHideRoot, which undoes
                                    // this.
                                    CloseRoot(true);
                                    map->SetData(true);
                                    map->onCloseCall.Add({this, &HelpGameSceneUI::CancleHideRoot});
                                }},
                               {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
                       }});
    // Comes 0.2 seconds after the map is asked for, so the photograph is still up while it opens.
    // Observers are told last, when the photograph's parts are already hidden.
    DelayedCall(1.4f, {this, [this] {
                           photographAnim->SetEnabled(false);
                           photographObj->SetActive(false);
                           photographBlur->node->SetActive(false);
                           photographBgBtn->node->SetActive(false);
                           photographFocusObj->SetActive(false);
                           ObserverMgr::notifyObserver("HelpGame_PhotoOver");
                       }});
}
