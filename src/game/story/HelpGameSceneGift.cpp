// The gift scene: a finished room shown again, where a character hands over the recurring gift, the gift bar fills,
// and the way back to the room in play appears.
#include "game/story/HelpGameSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/story/HGSceneTalk.h"
#include "game/story/HelpRewardsU.h"
#include "game/story/ProcessGift.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

constexpr int kGiftTalk = 3;

// The list must not be empty: at() throws when there is no entry to draw. The returned text id
// refers into the list, so the list has to outlive its use.
template <class List>
const std::string& DrawFrom(const List& ids) {
    return ids.at(VisualRandom::Range(0, int(ids.size())));
}

// A reward cell in the gift's frame, dressed as every reward cell is: coins by their number, a single item bare.
void FillGiftCell(Ref<Node> cell, const RewardConfig& reward, Ref<HelpGameSceneUI> screen) {
    ResU::Instantiate(RewardU::kSingleRewardPath, cell,
                      {screen.Get(), [screen, cell, reward](const std::string& path, Ref<Node> made) {
                           if (!made) return;
                           // Noted before the cell is checked, so the path is on the screen's
                           // unload list even when the cell went away during the load. In that
                           // case the new node has no place to go and is destroyed.
                           screen->AddNeedUnloadPath(path);
                           if (!cell) return Destroy(made);
                           made->SetLocalPosition(Vec3(0));
                           made->SetLocalScale(0.5f);
                           if (const Ref<SingleReward> shown = made->GetComponent<SingleReward>())
                               shown->SetData(reward, SingleRewardType::HelpRewards, {}, 0, false);
                       }});
}

}

void HelpGameSceneUI::RefreshToRewardScene(const Payload& data) {
    const int sceneId = data.Get<int>(0);
    ResQueuePtr queue = ResQueueU::GetQueue();
    // This entry stands for the background and is taken off in the action below. Entry and action
    // are both in place before UpdateBackground is called near the end, so a background that is
    // ready at once still finds them.
    queue->AddQueueLoad();
    waitBagroudLoadingAct.Add({this, [this, queue] {
                                   if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->ExitHelpModule();
                                   HideAllMidRewards();
                                   CancleHideRoot();
                                   queue->RemoveQueueLoad();
                               }});
    if (const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(sceneId);
        chapter && !chapter->EndCharacterImage.empty()) {
        // The character's picture gets its own queue entry, so the talk does not open before the
        // picture's load has ended. The entry is taken off on failure too; a missing picture
        // therefore can't keep the gift from appearing.
        queue->AddQueueLoad();
        ResU::LoadAssetByLocation<Sprite>(std::string(kRolePath) + chapter->EndCharacterImage,
                                          {this, [this, queue](const std::string& path, Sprite sprite) {
                                               if (sprite) AddNeedUnloadPath(path);
                                               queue->RemoveQueueLoad(path, bool(sprite));
                                           }});
    }
    queue->SetQueueEnd({this, [this, sceneId, queue] {
                            // The talk starts when the loading screen's time is over, and the gift
                            // bar follows 1.03 seconds later: with a wait of 0.5, the talk comes
                            // at 0.5 and the bar at 1.53. The bar's delay is tied to its own node,
                            // since the bar is optional.
                            const float wait = HelpRewardsU::ShowEnterLoading(false);
                            DelayedCall(wait, {this, [this, sceneId] { ShowRewardTalk(sceneId); }});
                            if (_helpRewardsProcess)
                                Delay(_helpRewardsProcess->node, wait + 1.03f,
                                      {this, [this] { _helpRewardsProcess->PlayShow(); }});
                            ResQueueU::Recycle(queue);
                        }});
    UpdateBackground(sceneId, true);
    SetNodeActive_IsReviewOldScene(true);
    // Set after the switch to review mode, so that this state is the one that stays.
    // ShowGiftSceneExit brings the button back once the gift has been taken.
    exitReviewOldBtn->node->SetActive(false);
    _talkType = kGiftTalk;
}

void HelpGameSceneUI::ShowRewardTalk(int oldSceneId) {
    _talkType = kGiftTalk;
    // FinishRewardTalk returns at once while this is true, so it has to be reset for each gift
    // talk.
    _isFinished = false;
    _curTalkIdx = 0;
    talkObj->SetActive(true);
    const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(oldSceneId);
    LoadRole(chapter ? chapter->EndCharacterImage : std::string(), true);
    roleNameTxt->SetTextLocalizeStr(chapter ? LanguageMgr::GetText(chapter->EndCharacterName) : std::string());
    // The ordinary talk controls are put out of use, because this talk ends through OnGetRewards
    // and not by stepping through lines.
    skipTalkBtn->node->SetLocalScale(0);
    nextTalkBtn->SetInteractable(false);
    nextTalkObj->SetActive(false);
    talkContent->node->SetActive(false);
    talkContentTemp->node->SetActive(false);
    if (_rewardsRoot) _rewardsRoot->SetActive(true);
    if (const Ref<Node> top = nextTalkBtn->node->Find("topBg")) top->SetActive(false);
    // The state is 1 while the talk is shown, 2 while it goes back and 0 when it is gone. It is
    // set before the delay runs, so a second call within those 0.7 seconds does not start the
    // animation twice.
    if (talkAnim && _talkAnimState != 1) {
        _talkAnimState = 1;
        // The handle is kept so that FinishRewardTalk can cancel a zoom that has not begun.
        // Running tweens on the room are stopped first, as two scales on one node would work
        // against each other.
        talkShowDelay = DelayedCall(0.7f, {this, [this] {
                                               talkAnim->SetTrigger("show");
                                               Tween::KillAll(sceneRoot);
                                               Tween::Scale(sceneRoot, 1.2f, 0.6f);
                                           }});
    }
    ShowRewardsTalkContent();
}

void HelpGameSceneUI::ShowRewardsTalkContent() {
    std::string line;
    // The first gift has a fixed line and later ones a random line. The flag is stored when the
    // line is shown, not when the gift is taken, so leaving before taking it still uses up the
    // first line.
    if (PrefsU::GetInt("FirstHelpRewardsGeted", 0) == 0) {
        PrefsU::SetInt("FirstHelpRewardsGeted", 1);
        line = "3004936";
    } else {
        line = DrawFrom(uiRewardsTalks);
    }
    if (_rewardsTxt) {
        _rewardsTxt->SetTextLocalizeStr(LanguageMgr::GetText(line));
        _rewardsTxt->RefreshStyle();
    }
    if (_rewardsContent) {
        const Ref<Node> cellTemplate = _rewardsContent->Find("template");
        for (const Ref<Node>& child : _rewardsContent->Children()) {
            // The template stays, as the new cells are copied from it. It is inactive itself, so
            // each copy is switched on separately.
            if (child != cellTemplate) DestroyNow(child);
        }
        if (cellTemplate) {
            cellTemplate->SetActive(false);
            for (const RewardConfig& reward : HelpRewardsU::GetCurRewards().rewardConfigList) {
                const Ref<Node> cell = Instantiate(cellTemplate, _rewardsContent);
                // OnGetRewards finds the cells by this name and so passes over the template.
                cell->SetName("reward");
                cell->SetActive(true);
                FillGiftCell(cell, reward, this);
            }
        }
    }
    // Children 0 and 1 are the templates for the stamp and its effect. Whatever follows them was
    // added by an earlier gift and is removed, always at index 2 because the rest moves up.
    if (_CompleteContent) {
        while (_CompleteContent->ChildCount() > 2) DestroyNow(_CompleteContent->Child(2));
    }
    _helpRewardsPicked = false;
}

void HelpGameSceneUI::OnGetRewards() {
    if (_helpRewardsPicked) return;
    // Set before anything is granted, so a second tap can't grant the gift again.
    // ShowRewardsTalkContent clears it for the next gift.
    _helpRewardsPicked = true;
    const RewardConfigSet set = HelpRewardsU::GetCurRewards();
    RewardU::PickReward(set);
    // True means that the gift bar hands out its box as well. The last tip and the way out are
    // then left to HelpRewardsBoxFlyEnd; without a gift bar the result is false and the timers
    // below show them.
    const bool box = _helpRewardsProcess && _helpRewardsProcess->PickReward();
    for (const RewardConfig& reward : set.rewardConfigList) {
        if (reward.itemId == 2) EventMgr::RuvEvent2("Coin_Acquire", "K6", std::to_string(reward.rewardCount));
    }
    HelpRewardsU::PickedRewards();
    std::vector<Vec3> from;
    // Both templates are needed for the stamps. Without them the list of start positions stays
    // empty, and the gift is still granted.
    if (_rewardsContent && _CompleteContent && _CompleteContent->ChildCount() >= 2) {
        for (const Ref<Node>& cell : _rewardsContent->Children()) {
            if (cell->Name() != "reward") continue;
            from.push_back(cell->Position());
            const Ref<Node> stamp = Instantiate(_CompleteContent->Child(0), _CompleteContent);
            stamp->SetPosition(cell->Position());
            stamp->SetAnchoredPosition(stamp->AnchoredPosition() + Vec2(35, -42));
            stamp->SetActive(true);
            // The stamp drops from scale 4 to 0.8 in a third of a second, and its effect starts
            // halfway, at a sixth.
            stamp->SetLocalScale(Vec3(4, 4, 0));
            Tween::Scale(stamp, Vec3(0.8f, 0.8f, 0), 1.0f / 3).SetEase(Ease::OutBack);
            const Ref<Node> effectTemplate = _CompleteContent->Child(1);
            // Rebuilding the content can destroy the stamp before the effect is due, so both nodes
            // are checked again when the delay ends.
            Delay(stamp, 1.0f / 6, Unowned([stamp, effectTemplate] {
                      if (!stamp || !effectTemplate) return;
                      const Ref<Node> effect = Instantiate(effectTemplate, stamp->Parent());
                      effect->SetPosition(stamp->Position());
                      effect->SetActive(true);
                  }));
        }
    }
    if (_helpRewardsProcess) _helpRewardsProcess->StartRoutine(_helpRewardsProcess->PlayGet(from));
    DelayedCall(0.8f, {this, &HelpGameSceneUI::FinishRewardTalk});
    // Without a box, the talk closes at 0.8 seconds, a character speaks at 1.1 and the exit button
    // comes at 2.1.
    if (box) return;
    DelayedCall(1.1f, {this, [this] { RandomRewardsTalk(DrawFrom(tipsRewardsTalks)); }});
    DelayedCall(2.1f, {this, &HelpGameSceneUI::ShowGiftSceneExit});
}

void HelpGameSceneUI::ShowGiftSceneExit() {
    exitReviewOldBtn->node->SetActive(true);
    exitReviewOldBtn->node->SetLocalScale(0);
    Tween::Scale(exitReviewOldBtn->node, 1, 0.1f);
}

void HelpGameSceneUI::FinishRewardTalk() {
    // Keeps a later call from sending the back trigger again and restarting the zoom.
    if (_isFinished) return;
    _isFinished = true;
    talkShowDelay.Cancel();
    talkContent->SetTextStr("");
    if (talkAnim && _talkAnimState != 2) {
        _talkAnimState = 2;
        talkAnim->SetTrigger("back");
        Tween::KillAll(sceneRoot);
        Tween::Scale(sceneRoot, 1, 0.6f);
    }
    // Waits out the 0.6 second zoom before the talk is hidden. The state returns to 0 only then,
    // which lets the next gift talk play its opening again.
    DelayedCall(0.75f, {this, [this] {
                            talkObj->SetActive(false);
                            _talkAnimState = 0;
                        }});
    _curTalks.clear();
    _curTalkIdx = -1;
}

// Closes the gift when a box was handed out, taking the place of the two timers that OnGetRewards
// skips in that case.
void HelpGameSceneUI::HelpRewardsBoxFlyEnd() {
    RandomRewardsTalk(DrawFrom(tipsRewardsTalks));
    if (_helpRewardsProcess) _helpRewardsProcess->PlayShow();
    ShowGiftSceneExit();
}

void HelpGameSceneUI::RandomRewardsTalk(const std::string& textId) {
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    std::vector<Ref<HGSceneTalk>> visible;
    for (const Ref<HGSceneTalk>& talk : decorateManager->TalkList()) {
        // A talk can be in the list while it or one of its parents is switched off; a line given
        // to it would not be seen.
        if (talk && talk->node->ActiveInHierarchy()) visible.push_back(talk);
    }
    if (visible.empty()) return DebugEx::LogError("对话都处于隐藏状态！");
    // The list has at least one entry here, so the drawn index has something to point at.
    visible.at(VisualRandom::Range(0, int(visible.size())))->OutsideTalkContent(textId);
}
