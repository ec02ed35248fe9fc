// The decoration hub of the rescue screen, its guide finger, and the mini levels as the screen sees them.
#include "game/rescue/ui/RescueSceneUI.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "game/config/StoryTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/follow/Followers.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueGoalItem.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HGSingleDecorationNew.h"
#include "game/story/HelpGameData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr std::string_view kRewardBoxPath = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox4";
constexpr std::string_view kRewardBoxPlace = "ProgressRoot/GiftBox/BoxSpineRoot";
// The finger hints of the new player's help that point at decoration buttons.
enum FingerGuideMask : int { HelpDecrateBtn = 1, HelpDecrateAllBtn = 2, TempHelp = 8 };
// Players below this level count as new, and are guided in every room.
constexpr int kUseSuccessOutAutoShowGameStartLv_Help = 4;

HelpGameData& DecorateStory() { return PlayerData::GetHelpGameData(); }

std::string Level() { return std::to_string(PlayerData::MaxUnlockLevelId()); }

// Fills the pattern with the given id first and the highest unlocked level second. With
// "Show_{0}_{1}", id "1001" and level 7, the event carries "Show_1001_7".
void GuideEvent(std::string_view key, std::string_view form, std::string_view id) {
    EventMgr::RuvEvent("New_Guide", key, Format(form, id, Level()));
}

}

// ---- Binding ----

void RescueSceneUI::BindDecorateManager(Ref<HGDecorateNewManager> manager) {
    // Stored before the call below, because InitDecorateModule tests this field and asks the
    // manager to bring in the decorations.
    decorateManager = manager;
    InitDecorateModule();
    // A rescue that the game offers picks its own row, and is told as its story over the room. The first launch and
    // the level editor name theirs, and play its levels from the room's tasks.
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (level && level->rescueLevelVo && GameMgr::lastSelectRescueId == 0 && !story) ShowStory(level->rescueSceneId());
}

void RescueSceneUI::ListenToDecorations(bool listening) {
    // Each listener is removed before it is added, so calling this again with true does not
    // register a second copy. With false only the removal happens. The listener is moved only
    // after the removal has used it.
    const auto listen = [listening](std::string_view key, ObserverMgr::Listener listener) {
        ObserverMgr::RemoveObserver(key, listener);
        if (listening) ObserverMgr::addObserver(key, std::move(listener));
    };
    listen("HelpGame_DecorateBtnClicked", {this, &RescueSceneUI::FlyStarToDecorateBtnPosition});
    listen("HelpGame_DecorateBtnShowEnd", {this, &RescueSceneUI::OnDecorateBtnShowEnd});
    listen("HelpGame_DecorateBtnClick", {this, &RescueSceneUI::OnDecorateBtnClick});
    listen("HelpGame_DecorateClose", {this, &RescueSceneUI::OnDecorateClose});
}

void RescueSceneUI::InitDecorateModule() {
    ListenToDecorations(true);
    if (giftBoxBtn) {
        giftBoxBtn->onClick.Remove({this, &RescueSceneUI::GiftBoxBtnCallback});
        giftBoxBtn->OnClick({this, &RescueSceneUI::GiftBoxBtnCallback});
    }
    EnsureRewardBoxSpine();
    if (starBar) starBar->Refresh();
    RefreshHelpProgress(false, -1);
    InitTalk();
    // Raised only when the room skips its first entrance. After a first entrance the guide waits
    // for UnblockFingerAfterIntro instead of the half second below.
    bool delayedGuide = false;
    if (IHGDecorateManagerEx::Exist(decorateManager)) {
        const int talk = PrefsU::GetInt(kTalkPrefsKey, -1);
        const int scene = DecorateStory().mCurrentHelpSceneId;
        const int done = DecorateStory().GetHadDecoratedCount();
        // The stored number is the last room whose entrance was played, or -1 if there was none.
        // In room 2 with 1 stored and nothing decorated, the entrance plays and 2 is stored, so
        // the next visit takes this short way. A single finished decoration also skips the
        // entrance.
        if (done > 0 || talk >= scene) {
            decorateManager->ShowNextDecorate(true, true);
            delayedGuide = true;
        } else {
            // The first entrance waits for task 1001's entrance and the talk; any other shows its tasks' entrances.
            bool scheduleUnblock = true;
            if (scene <= 1 && TryBeginOpeningTalkAfterFirstEntrance()) scheduleUnblock = false;
            if (scheduleUnblock) PrefsU::SetInt(kTalkPrefsKey, scene);
            // Set before the decorations are shown, because OnDecorateBtnShowEnd drops its event
            // while this is raised. Set later, a button that finishes appearing early could get
            // the finger in the middle of the entrance.
            _blockDecorateBtnFingerUntilStarFlyEnd = true;
            HideFinger();
            decorateManager->ShowNextDecorate(true, false);
            // Skipped when the opening talk has begun, so in that case nothing here lifts the
            // block on the finger.
            if (scheduleUnblock) ScheduleUnblockDecorateBtnFingerAfterFirstIntro();
        }
    }
    // The guide layer is loaded ahead only for players who will see it, whichever branch was taken
    // above.
    if (!CheckIsNeedShowGuideFinger()) return;
    UIMgr::Instance()->PreLoadUI(HGGuideLayerAlert::kKey);
    if (delayedGuide) DelayedCall(0.5f, {this, &RescueSceneUI::ShowGuideFinger});
}

// ---- The chest of the progress bar ----

void RescueSceneUI::EnsureRewardBoxSpine() {
    // There are three cases: a chest already made is just switched on, one being loaded is waited
    // for, and otherwise the load starts here. Repeated calls therefore never ask for a second
    // chest while the first is on its way.
    if (_rewardBoxSpineAni) {
        _rewardBoxSpineAni->node->SetActive(true);
        return;
    }
    if (_rewardBoxSpineLoading) return;
    // A root assigned beforehand is kept. Otherwise it is looked up under the top hub, and without
    // either one no load is started, so a later call can try again.
    if (!rewardBoxRoot && _decorateTopMoveHub) rewardBoxRoot = _decorateTopMoveHub->node->Find(kRewardBoxPlace);
    if (!rewardBoxRoot) return;
    AddNeedUnloadPath(kRewardBoxPath);
    _rewardBoxSpineLoading = true;
    ResU::Instantiate(kRewardBoxPath, rewardBoxRoot, {this, &RescueSceneUI::OnRewardBoxMade});
}

void RescueSceneUI::OnRewardBoxMade(const std::string& path, Ref<Node> made) {
    // Lowered before the result is examined, so that after a failed load EnsureRewardBoxSpine is
    // free to start another.
    _rewardBoxSpineLoading = false;
    if (!made) {
        ResU::UnloadAsset(path);
        return;
    }
    // If a chest has turned up in the meantime, the new one is dropped and the existing one stays
    // the only chest.
    if (_rewardBoxSpineAni) {
        Destroy(made);
        _rewardBoxSpineAni->node->SetActive(true);
        return;
    }
    AddNeedUnloadPath(path);
    made->SetLocalPosition(Vec3(0));
    made->SetLocalScale(0.3f);
    _rewardBoxSpineAni = made->GetComponent<Skeleton>();
    // The skeleton may sit on the root or below it. The search through the children includes
    // inactive ones, since the object is switched on only afterwards.
    if (!_rewardBoxSpineAni) _rewardBoxSpineAni = made->GetComponentInChildren<Skeleton>(true);
    made->SetActive(true);
}

void RescueSceneUI::GiftBoxBtnCallback() {
    if (!rewardBoxContentTip || !giftBoxBtn) return;
    // The chest jumps even when the room has no rewards to list; the test for an empty list comes
    // after it.
    if (_rewardBoxSpineAni) _rewardBoxSpineAni->Play("jump", false, 0);
    const RewardConfigSet rewards = DecorateStory().GetScenceRewardConfigSet(false);
    if (rewards.rewardConfigList.empty()) return;
    // The arrow is moved further for a long list: five rewards give -210, four give -160. It has
    // to be set before Init is called with the rewards.
    rewardBoxContentTip->ARROW_OFFSET_X = rewards.rewardConfigList.size() > 4 ? -210 : -160;
    rewardBoxContentTip->Init(rewards, false, DirectionType::RightDown, {}, {});
    // The tip is filled now but toggled 0.14 seconds later, while the jump is under way.
    // ShowBoxTips checks both objects again because they may be gone by then.
    DelayedCall(0.14f, {this, &RescueSceneUI::ShowBoxTips});
}

void RescueSceneUI::ShowBoxTips() {
    if (rewardBoxContentTip && giftBoxBtn) rewardBoxContentTip->ToggleShow(giftBoxBtn->node);
}

void RescueSceneUI::RefreshHelpProgress(bool isAnimation, int finishCount) {
    if (!progress) return;
    if (!isAnimation) {
        // The wide layout applies from 11 decorations on; with 10 the sizes from the scene are
        // kept. Widths are set before InitSplits so that the splits are laid out on the final bar.
        // Animated refreshes skip this block and rely on an earlier call without animation.
        if (DecorateStory().GetScenceTotalDecorationCount(1) > 10) {
            if (const Ref<Node> frame = progress->node->Parent()) frame->SetWidth(840);
            progress->fillWidth = 705;
        }
        progress->InitSplits();
    }
    progress->refreshProgress(isAnimation, finishCount);
}

// ---- The guide finger ----

bool RescueSceneUI::CheckIsNeedShowGuideFinger() const {
    // FlyStarToDecorateBtnPosition moves mGuideStep to step 2 and saves it, which turns this false
    // for good unless the step is set back elsewhere.
    return PlayerData::StarCount() >= 1 && DecorateStory().mGuideStep < HelpGameGuideStep::HelpGameGuideStep_2;
}

void RescueSceneUI::ShowGuideFinger() {
    if (!CheckIsNeedShowGuideFinger()) return;
    // The chest and the star bar stay locked while the guide points at a button.
    // FlyStarToDecorateBtnPosition unlocks both when it advances the guide step.
    if (giftBoxBtn) giftBoxBtn->SetInteractable(false);
    if (starBar) starBar->SetForbidClick(true);
    if (!IHGDecorateManagerEx::Exist(decorateManager)) {
        DebugEx::LogError("存在需要引导时场景还没加载好");
        return;
    }
    const Ref<ButtonEx> button = decorateManager->GetGuideFingerBtn();
    if (!button) return;
    GuideEvent("K1", "Show_{0}_{1}", "1001");
    const Ref<Node> target = button->node;
    UIMgr::Instance()->ShowAlert<HGGuideLayerAlert>(
        HGGuideLayerAlert::kKey, Unowned([target](Ref<HGGuideLayerAlert> layer) {
            // The window may open some time after the request, so the button is tested again
            // before the layer is pointed at it.
            if (target) layer->SetGuideLayerData(target, HelpGameGuideStep::HelpGameGuideStep_2);
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
}

void RescueSceneUI::FlyStarToDecorateBtnPosition(const Payload& args) {
    // The finger goes first, then the manager handles the click, and then the star flies with the
    // same arguments.
    HideFinger();
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->OnDecoratonBtnClicked(args);
    StartRoutine(FlyStar(args));
    // Everything below belongs to the first guided click and runs once. Later clicks find the step
    // already at 2 and leave here.
    if (DecorateStory().mGuideStep == HelpGameGuideStep::HelpGameGuideStep_2) return;
    ObserverMgr::notifyObserver("HelpGame_HideGuideAlert");
    // Saved straight away, so leaving the screen while the star is flying does not bring the guide
    // back.
    DecorateStory().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    DecorateStory().SaveData();
    if (giftBoxBtn) giftBoxBtn->SetInteractable(true);
    if (starBar) starBar->SetForbidClick(false);
}

bool RescueSceneUI::FingerShows() const { return decorateBtnFinger && decorateBtnFinger->node->ActiveSelf(); }

void RescueSceneUI::HideFinger() {
    if (FingerShows()) decorateBtnFinger->node->SetActive(false);
}

void RescueSceneUI::ShowFingerAt(Ref<Node> button, const std::string& id) {
    if (story) return; // a story told over the room covers its tasks
    decorateBtnFinger->SetData(button);
    decorateBtnFinger->node->SetActive(true);
    // Remembered for OnDecorateClose, whose event has no id of its own to report.
    recordFingerDecorateOrderId = id;
    GuideEvent("K1", "Show_{0}_{1}", id);
}

void RescueSceneUI::OnDecorateBtnShowEnd(const Payload& args) {
    const bool guided = PlayerData::MaxUnlockLevelId() < kUseSuccessOutAutoShowGameStartLv_Help ||
                        NewFriendExperienceU::GetShowHelpBtnFingerType() != 0;
    // In the first room every player may get the finger. Later rooms show it only to players below
    // level 4 or to those with a finger type set: at level 10 in room 2 with type 0 nothing
    // appears. The block flag overrules all of this.
    if ((!guided && DecorateStory().mCurrentHelpSceneId > 1) || _blockDecorateBtnFingerUntilStarFlyEnd) return;
    const std::string id = args.Get<std::string>(1);
    // Task 1001 gets no finger here, because ShowGuideFinger reports that id for its own guide
    // layer.
    if (id == "1001") return;
    if (const Ref<Node> button = args.Get<Ref<Node>>(0)) ShowFingerAt(button, id);
}

void RescueSceneUI::TryShowDecorateBtnFingerByCurrentState() {
    if (_blockDecorateBtnFingerUntilStarFlyEnd || !IHGDecorateManagerEx::Exist(decorateManager)) return;
    const Ref<ButtonEx> button = decorateManager->GetGuideFingerBtn();
    if (!button) return;
    // The node's name is only a fallback for when no task is open. Otherwise the smallest open id
    // is reported, so open tasks 1004 and 1002 give "1002".
    std::string id = button->node->Name();
    const std::vector<const DecorationTaskVo*> open = DecorateStory().GetCurrentNeedDecorationConfigList();
    if (!open.empty()) {
        const auto smallest = std::ranges::min_element(open, {}, &DecorationTaskVo::DecorateId);
        id = std::to_string((*smallest)->DecorateId);
    }
    // Goes through the event handler rather than straight to ShowFingerAt, so the same level, room
    // and id rules apply as for a button that has just appeared.
    OnDecorateBtnShowEnd(Payload::Of(button->node, id));
}

void RescueSceneUI::OnDecorateBtnClick(const Payload& args) {
    const std::string id = args.Get<std::string>(0);
    bool guided = PlayerData::MaxUnlockLevelId() < kUseSuccessOutAutoShowGameStartLv_Help;
    // Read before anything else changes, since the finger counts only if it is still on screen
    // when the click arrives. FlyStarToDecorateBtnPosition hides it.
    const bool fingerShows = FingerShows();
    if (fingerShows) {
        const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
        // The types are compared as whole values, not tested as bits. A combined value such as 3
        // matches none of the three and falls to the branch below, which counts the click as
        // guided but does not mark the hint as used.
        if (type == HelpDecrateBtn || type == HelpDecrateAllBtn || type == TempHelp) {
            NewFriendExperienceU::FingerGuideUsed(type);
            guided = true;
        } else if (type != 0) {
            guided = true;
        }
    }
    // A click on 1001 is reported even without a finger. Any other id needs both a visible finger
    // and a guided player.
    if (id == "1001" || (guided && fingerShows)) GuideEvent("K2", "Click_{0}_{1}", id);
}

void RescueSceneUI::OnDecorateClose() {
    const bool isNew = PlayerData::MaxUnlockLevelId() < kUseSuccessOutAutoShowGameStartLv_Help;
    const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
    if (FingerShows() && type != 0) {
        // Experienced players lose the finger here, which also keeps them out of the event at the
        // end, because FingerShows is false by then. So only players below level 4 report a close,
        // and only while the finger is up.
        if (!isNew) HideFinger();
        if (type == TempHelp || type == HelpDecrateAllBtn || type == HelpDecrateBtn)
            NewFriendExperienceU::OutFingerGuide(type);
    } else if (!isNew) {
        return;
    }
    if (FingerShows()) GuideEvent("K2", "Close_{0}_{1}", recordFingerDecorateOrderId);
}

void RescueSceneUI::ScheduleUnblockDecorateBtnFingerAfterFirstIntro() {
    // The finger waits for the longest entrance clip plus half a second. Clips of 1.2 and 0.8
    // seconds give 1.7 seconds; with no manager or no matching clip the wait is 0.5.
    float longest = 0;
    if (IHGDecorateManagerEx::Exist(decorateManager)) {
        for (const DecorationTaskVo* task : DecorateStory().GetCurrentNeedDecorationConfigList()) {
            const Ref<HGSingleDecorationNew> decoration = decorateManager->GetNewDecoration(task->DecorateId);
            if (!decoration || !decoration->skeletonGraphic) continue;
            // A decoration without this clip adds nothing to the wait, and its duration is never
            // asked for.
            if (!decoration->skeletonGraphic->HasClip(decoration->preAnim)) continue;
            longest = std::max(longest, decoration->skeletonGraphic->Duration(decoration->preAnim));
        }
    }
    DelayedCall(longest + 0.5f, {this, &RescueSceneUI::UnblockFingerAfterIntro});
}

void RescueSceneUI::UnblockFingerAfterIntro() {
    // Must be lowered first, because the call below returns at once while the flag is raised.
    _blockDecorateBtnFingerUntilStarFlyEnd = false;
    TryShowDecorateBtnFingerByCurrentState();
    if (CheckIsNeedShowGuideFinger()) ShowGuideFinger();
}

// ---- The mini levels ----

void RescueSceneUI::OnEnterTempMiniLevel() {
    // Kept for the end of the level: a win decorates this task, and either outcome uses the id to
    // free the task's click lock.
    _lastMiniDecorateId = RescueTempDecorateU::CurrentMiniDecorateId();
    forbidTouchObj->SetActive(false);
    HideFinger();
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->HideAllDecorationBtnsForTempMini();
    if (_topMoveHub) _topMoveHub->ResetToStart();
    HideDecorateHubRoot(false);
}

void RescueSceneUI::OnTempMiniLevelFailedOrAbort() {
    // Undoes what entering did: the task can be tapped again, its buttons return, and the
    // decoration hub comes back.
    ResetCurrentMiniDecorateClickLock();
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->RestoreDecorationBtnsAfterTempMini();
    ShowDecorateHud();
}

void RescueSceneUI::OnTempMiniLevelSuccessAfterFly() {
    if (story) ReturnToStory(true);
    if (starBar) starBar->Refresh();
    ResetCurrentMiniDecorateClickLock();
    // Lifts the touch shield that StartTempMiniSuccessAutoDecorate raised, so each way out of that
    // routine has to lead here.
    forbidTouchObj->SetActive(false);
    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance()) level->PlayBGM();
}

// The story covers the room again, with its tasks back in place under it.
void RescueSceneUI::ReturnToStory(bool isWon) {
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->RestoreDecorationBtnsAfterTempMini();
    // The story must exist at this point; the callers test for it before they call.
    story->node->SetActive(true);
    story->OnFinishedLevel(isWon);
}

void RescueSceneUI::ResetCurrentMiniDecorateClickLock() {
    // The id is taken and cleared in one step, so a second call finds 0 and does nothing. Anything
    // that still needs the id has to read it earlier.
    const int id = std::exchange(_lastMiniDecorateId, 0);
    if (id < 1 || !IHGDecorateManagerEx::Exist(decorateManager)) return;
    if (const Ref<HGSingleDecorationNew> decoration = decorateManager->GetNewDecoration(id))
        decoration->ResetDecorateClickLock();
}

// Carries a won mini level back into the room: the hub and board leave, the stars are paid, a star
// flies to the button, the decoration plays, and the level is settled. Each early exit also calls
// SettleTempMini, since otherwise the screen would stay behind its touch shield.
Routine RescueSceneUI::StartTempMiniSuccessAutoDecorate() {
    co_await NextFrame();
    // Copied because ResetCurrentMiniDecorateClickLock clears the field, while this routine needs
    // the id across several waits.
    const int id = _lastMiniDecorateId;
    if (id < 1 || !IHGDecorateManagerEx::Exist(decorateManager)) {
        DebugEx::LogErrorFormat("StartTempMiniSuccessAutoDecorate invalid id:{0}", id);
        co_return SettleTempMini();
    }
    _blockDecorateBtnFingerUntilStarFlyEnd = true;
    HideFinger();
    forbidTouchObj->SetActive(true);
    // The flags outlive this routine, should it be stopped before they are raised.
    const auto markShown = std::make_shared<bool>(false);
    _uiGoalItem->WhenCompletedAppearFinished(Unowned([markShown] { *markShown = true; }));
    co_await Until([markShown] { return *markShown; });

    SyncTempMiniLevelHubMoveParams();
    const auto hubOut = std::make_shared<bool>(false), boardOut = std::make_shared<bool>(false);
    HideLevelPlayHub(false, Unowned([hubOut] { *hubOut = true; }));
    // The hub and the board leave at the same time and the routine waits for both. Without a level
    // there is no board to report back, so its flag is set by hand; otherwise the wait would never
    // end.
    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance())
        level->HideUIandChess(Unowned([boardOut] { *boardOut = true; }));
    else
        *boardOut = true;
    co_await Until([hubOut, boardOut] { return *hubOut && *boardOut; });

    // Tested again after the waits, during which the room may have been taken down.
    if (!IHGDecorateManagerEx::Exist(decorateManager)) co_return SettleTempMini();
    decorateManager->RestoreDecorationBtnsAfterTempMini();
    const Ref<HGSingleDecorationNew> decoration = decorateManager->GetNewDecoration(id);
    const Ref<ButtonEx> button = decoration ? decoration->DecorationBtn() : Ref<ButtonEx>();
    if (!button) {
        DebugEx::LogErrorFormat("StartTempMiniSuccessAutoDecorate no btn id:{0}", id);
        // No star will fly from here, so the flag is lowered by hand; left up, it would keep the
        // finger away from the other tasks.
        _blockDecorateBtnFingerUntilStarFlyEnd = false;
        co_return SettleTempMini();
    }
    button->node->SetActive(true);
    // The button is shown as the star's goal but cannot be tapped, because the task is about to be
    // completed without the player.
    button->SetInteractable(false);
    co_await Seconds(0.1f);

    // Stars and progress are booked before the flight, so the result does not depend on the
    // animation reaching its end.
    if (!TryApplyAutoDecorateData(id)) {
        // The task stays open; the player must be able to tap it again.
        if (button) button->SetInteractable(true);
        _blockDecorateBtnFingerUntilStarFlyEnd = false;
        co_return SettleTempMini();
    }
    // Both values are read after the task was recorded, so they include it.
    const bool allDone = DecorateStory().IsCurSceneHadDecoratedFinished(-1);
    const int finished = DecorateStory().GetHadDecoratedCount();
    decoration->PreloadBeforShow(nullptr);
    decorateManager->OnDecoratonBtnClicked(Payload::Of(decoration->GetDecorateBtnGlobalPos(), id, 1));
    const auto landed = std::make_shared<bool>(false);
    PlayObtainStarFlyToDecorateBtn(node, button->node, Unowned([landed] { *landed = true; }));
    co_await Until([landed] { return *landed; });

    _blockDecorateBtnFingerUntilStarFlyEnd = false;
    if (starBar) starBar->Refresh();
    if (!IHGDecorateManagerEx::Exist(decorateManager)) co_return SettleTempMini();
    decorateManager->HideCurDecorationBtn(2, id, allDone);
    co_await WaitForSecondsU::GetWaitByFrameCount(15);
    decorateManager->TryPreloadRoleChangeParticle(id);
    // The action returns its own length in seconds, and the routine waits exactly that long before
    // the room reacts and the progress bar moves.
    co_await Seconds(decorateManager->PlayDecorationAction(id));
    decorateManager->PlayOldRoleHappyAni();
    RefreshHelpProgress(true, finished);
    // After the last decoration of a room there is no next task to bring in. Task 1001 takes the
    // delayed call; every other task goes straight on.
    if (!allDone) {
        if (id == 1001)
            decorateManager->ShowNextDecorateDelay(2);
        else
            decorateManager->ShowNextDecorate(true, false);
    }
    co_await Seconds(0.2f);
    SettleTempMini();
}

void RescueSceneUI::SettleTempMini() {
    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance())
        level->OnTempMiniLevelSettle_AfterFlyCollect();
    else
        OnTempMiniLevelSuccessAfterFly();
    // Cleared last, as the sign that no end routine is running any more.
    _routine = {};
}

bool RescueSceneUI::TryApplyAutoDecorateData(int decorationId) {
    // Both checks come before any change, so a false result means that neither stars nor progress
    // were touched.
    const DecorationTaskVo* row = DecorationTaskCFG::getVo(decorationId);
    if (!row) {
        DebugEx::LogErrorFormat("TryApplyAutoDecorateData no vo id:{0}", decorationId);
        return false;
    }
    const int stars = PlayerData::StarCount();
    // Having exactly the price is enough: 2 stars pay for a task costing 2 and leave 0, while 1
    // star is refused.
    if (stars < row->CostStarNumberNew) {
        DebugEx::LogErrorFormat("TryApplyAutoDecorateData star not enough id:{0} star:{1} price:{2}", decorationId,
                                stars, row->CostStarNumberNew);
        return false;
    }
    PlayerData::SetStarCount(stars - row->CostStarNumberNew);
    DecorateStory().RecordHadDecoratedId(decorationId);
    const int sceneId = DecorateStory().mCurrentHelpSceneId;
    EventMgr::RuvEvent("UI_funnel", "Decoration", "DecorScene_TaskComplete");
    // Sent after the task is recorded, so the count includes it. The third decoration of room 2 at
    // level 15 gives "2_3_15".
    EventMgr::RuvEvent("Decoration", "K2",
                       Format("{0}_{1}_{2}", sceneId, DecorateStory().GetHadDecoratedCount(), Level()));
    if (DecorateStory().IsCurSceneHadDecoratedFinished(-1))
        EventMgr::RuvEvent("Decoration", "K1", Format("{0}_{1}", sceneId, Level()));
    return true;
}
