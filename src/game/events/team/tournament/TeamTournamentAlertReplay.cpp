// The tournament window's replay of what the player collected since the last visit: the bars fill box by box, each
// box opens and sends its shovel, the first scene's furnishing grows, and a stage's end hands over to the upgrade.
// The shown counts are saved as each box is reached, so a replay cut short resumes from the last box.
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentProgress.h"
#include "game/events/team/tournament/TeamTournamentScenes.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/lists/VariableRingList.h"

#include <memory>

namespace {

// The path serves both the unload list and the load in PlayRewardReachEffect.
constexpr std::string_view kReachEffect = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

// A flag that a callback sets and a routine waits on; shared, so that a late callback finds it alive.
using Flag = std::shared_ptr<bool>;
// Starts lowered. Each wait takes its own flag, so a late callback from an earlier segment cannot
// end a later wait.
Flag NewFlag() { return std::make_shared<bool>(false); }
// The callback carries the flag as its owner and again in the capture, so its life depends on
// neither the window nor the waiting routine's frame.
Callback<> Raise(const Flag& flag) {
    return {flag, [flag] { *flag = true; }};
}

}

// The stage counts are tested from the top down, so a count exactly on a boundary belongs to the
// later scene. The last scene has no steps and reports step 0. The step marks are compared with
// the whole count, not with the part collected inside the stage.
void TeamTournamentAlert::GetShownSceneStep(int score, int& sceneIdx, int& stepIdx) {
    const int s1 = ActivityMgr::TeamTournamentCollectStage1Count, s2 = ActivityMgr::TeamTournamentCollectStage2Count;
    if (score >= s2) {
        sceneIdx = 2;
        stepIdx = 0;
        return;
    }
    const bool second = score >= s1;
    sceneIdx = second ? 1 : 0;
    const int a = second ? ActivityMgr::TeamTournamentCollectStage2Step1Count
                         : ActivityMgr::TeamTournamentCollectStage1Step1Count;
    const int b = second ? ActivityMgr::TeamTournamentCollectStage2Step2Count
                         : ActivityMgr::TeamTournamentCollectStage1Step2Count;
    const int c = second ? ActivityMgr::TeamTournamentCollectStage2Step3Count
                         : ActivityMgr::TeamTournamentCollectStage1Step3Count;
    // Tests the highest mark first, so the marks must rise from a to c. With marks of, say, 10, 20
    // and 30, a count of 25 gives step 2 and a count of 30 gives step 3.
    stepIdx = score >= c ? 3 : score >= b ? 2 : score >= a ? 1 : 0;
}

// Decides between replay and rest: a count that grew starts the routine, while an equal or lower
// one goes straight to MarkProgressShown, which also lifts the click block.
void TeamTournamentAlert::OnPreSceneReady() {
    if (IsDestroyed() || !node->ActiveInHierarchy()) return;
    if (_preScore < _curScore) {
        StartRoutine(PlaySwitchAnimation());
        return;
    }
    MarkProgressShown();
}

Routine TeamTournamentAlert::PlaySwitchAnimation() {
    // The replay ends in the own row's slide, so it holds until the rank data has arrived and the
    // own row is in the list. Mine() is asked anew on each check because the list may be filled
    // meanwhile.
    co_await Until([this] { return !_isLoadingRankData && _hasData && Mine() && node->ActiveInHierarchy(); });
    if (!_isPlayerListShowed || !_playerList->node->ActiveInHierarchy()) ShowMemberRank(false);
    // Goes up before the first segment and comes down in MarkProgressShown. On the paths that end
    // in a stage upgrade, this routine leaves it up.
    SetProgressAnimClickBlock(true);
    co_await NextFrame();
    // The scene of the last shown count picks the branch, not the current one: a team that went
    // from scene 0 to scene 2 still begins with the first bar.
    if (_preSceneIdx < 1)
        co_await PlayFirstSceneSwitchAnimation();
    else if (_preSceneIdx == 1)
        co_await PlaySecondSceneSwitchAnimation();
    else
        co_await PlayThirdSceneSwitchAnimation();
}

// Fills the bar box by box up to targetScore, then covers the remainder. With deferUpgradeRank the
// own row does not slide here; the target is kept in _deferredRankScore once an upgrade box is
// reached. Without a bar the filling is skipped, but the rank and scene parts still run.
Routine TeamTournamentAlert::PlayRewardSegments(Ref<TeamTournamentProgress> progress, int targetScore, bool playScene,
                                                bool deferUpgradeRank) {
    // Kept to tell at the end whether a shovel hit was recorded during this call.
    const float previousHit = _rankHitTime;
    _deferredRankScore = -1;
    // The shovels can lag behind the bar's saved count; this first sends those owed up to
    // _preScore, so the boxes below add only what is new.
    if (progress && _shovelCountFromScore < _preScore) QueueShovelAndRank(progress, _preScore, false);
    // The loop normally ends when no box is left or the next one lies above the target; 16 rounds
    // is the upper bound should the bar keep returning a reachable box.
    for (int round = 0; progress && round < 16; ++round) {
        const int next = progress->GetNextRewardScore();
        if (next < 0 || targetScore < next) break;
        const Flag filled = NewFlag();
        const int idx = progress->PlayAnimationToNext(-1, 0.3f, Raise(filled));
        // This wait comes before the check of idx, so the bar has to call back even when it
        // returns an index below 1, or the routine stays here.
        co_await Until([filled] { return *filled; });
        if (idx < 1) break;
        PlayRewardReachEffect(progress->GetRewardRect(idx - 1), -1);
        const int reached = next;
        // idx counts boxes from 1, while the reward lookups take idx - 1. Boxes 4 and 8 are
        // therefore rewards 3 and 7, the two gaps in ClaimableProgressRewardIdx.
        const bool upgrade = idx == 4 || idx == 8;
        const bool waitCardPack = ProgressRewardHasCardPack(idx - 1);
        // Shared because the wait below may give up after 5 seconds, and the box's callback can
        // still write to the pair afterwards.
        const auto opened = std::make_shared<std::pair<bool, bool>>(false, false); // done, pack closed
        progress->PlayRewardAni({opened, [opened](bool packClosed) { *opened = {true, packClosed}; }});
        // An upgrade box sends its shovels while it is still opening; an ordinary box waits for
        // the opening and passes on whether a card pack was closed.
        if (upgrade) {
            QueueShovelAndRank(progress, reached, true);
            if (deferUpgradeRank) _deferredRankScore = targetScore;
        }
        const float waitedFrom = Time::UnscaledNow();
        // A box without a card pack is given 5 seconds of unscaled time at most. With a pack there
        // is no limit, since the player decides when to close it.
        co_await Until([opened, waitCardPack, waitedFrom] {
            return opened->first || (!waitCardPack && Time::UnscaledNow() - waitedFrom >= 5);
        });
        if (!upgrade) QueueShovelAndRank(progress, reached, opened->second);
        co_await Seconds(1.2f);
        LogRankAnimMs("领奖段后固定等待 计划1200ms");
    }
    if (progress) {
        const float from = Time::UnscaledNow();
        const Flag filled = NewFlag();
        progress->PlayAnimationTo(targetScore, 0.3f, Raise(filled));
        co_await Until([filled] { return *filled; });
        // Tells a real fill from an empty one by the time it took. When the last box sat exactly
        // on the target there is nothing left to fill, and the half second's pause is dropped.
        if (Time::UnscaledNow() - from > 0.05f) {
            LogRankAnimMs("末段进度走完，再停500ms");
            co_await Seconds(0.5f);
            LogRankAnimMs("末段500ms结束");
        } else {
            LogRankAnimMs("末段进度几乎没走");
        }
    }
    if (!deferUpgradeRank) {
        // The slide has to follow the last shovel, as each queued flight also updates the own
        // row's shown count.
        if (_shovelRankFlow) co_await _shovelRankFlow;
        LogRankAnimMs("飞铲队列结束，进入滚榜流程");
        co_await UpdateMyRankByScore(targetScore);
    } else {
        LogRankAnimMs("升阶，滚榜延后到弹窗关闭");
    }
    bool playedDecoration = false;
    if (playScene && _firstScene) {
        // Once the team has left the first scene, _curStepIdx counts the second scene's steps, so
        // the first scene is taken to its last step, 3. From step 1 that makes a diff of 2 and
        // shows the decoration in one go; from step 2 the diff is 1 and the single upgrade
        // animation plays.
        const int stepIdx = _curSceneIdx < 1 ? _curStepIdx : 3;
        const int diff = stepIdx - _preStepIdx;
        const Flag shown = NewFlag();
        if (diff >= 2)
            _firstScene->ShowDecoration(stepIdx, Raise(shown));
        else if (diff == 1)
            _firstScene->PlayUpgradeAnimationsTo(stepIdx, Raise(shown));
        else
            *shown = true;
        // Read before the wait: it stays false when there was nothing to show or the scene called
        // back at once, so no time was spent on the decoration.
        playedDecoration = !*shown;
        co_await Until([shown] { return *shown; });
    }
    if (deferUpgradeRank && _shovelRankFlow) {
        co_await _shovelRankFlow;
        // With no decoration to fill the time, holds until about 0.42 seconds after the last hit,
        // so the upgrade does not start right on top of it. A hit at 10.0 lets it go on at about
        // 10.42.
        if (!playedDecoration && _rankHitTime > previousHit) {
            const float until = _rankHitTime + 0.41666666f;
            co_await Until([until] { return Time::Now() >= until; });
        }
    }
}

Routine TeamTournamentAlert::PlayFirstSceneSwitchAnimation() {
    if (_preSceneIdx > 0) co_return;
    co_await Seconds(0.1f);
    const bool willUpgrade = _preSceneIdx < _curSceneIdx;
    // With an upgrade ahead the bar stops at the stage's end, even if the count is far beyond it;
    // the rest is left to what follows StartStageUpgrade.
    co_await PlayRewardSegments(_progress1, willUpgrade ? ActivityMgr::TeamTournamentCollectStage1Count : _curScore,
                                true, willUpgrade);
    if (!willUpgrade) co_return MarkProgressShown();
    StartStageUpgrade(1);
}

Routine TeamTournamentAlert::PlaySecondSceneSwitchAnimation() {
    if (_preSceneIdx != 1) co_return;
    co_await Seconds(0.1f);
    const bool willUpgrade = _preSceneIdx < _curSceneIdx;
    // Passes false for playScene, because the decoration steps in PlayRewardSegments belong to the
    // first scene alone.
    co_await PlayRewardSegments(_progress2, willUpgrade ? ActivityMgr::TeamTournamentCollectStage2Count : _curScore,
                                false, willUpgrade);
    if (!willUpgrade) co_return MarkProgressShown();
    StartStageUpgrade(2);
}

Routine TeamTournamentAlert::PlayThirdSceneSwitchAnimation() {
    co_await Seconds(0.1f);
    if (_progress3 && _shovelCountFromScore < _preScore) QueueShovelAndRank(_progress3, _preScore, false);
    // The third bar runs in loops, and each filled loop queues its shovels through
    // OnProgress3LoopFilled. The rank slide waits for both the bar and that queue.
    co_await _progress3->PlayLoopSegments(_curScore, 0.3f, {this, &TeamTournamentAlert::OnProgress3LoopFilled});
    if (_shovelRankFlow) co_await _shovelRankFlow;
    LogRankAnimMs("第三场景飞铲结束，进入滚榜流程");
    co_await UpdateMyRankByScore(_curScore);
    MarkProgressShown();
}

void TeamTournamentAlert::OnProgress3LoopFilled(int reached) { QueueShovelAndRank(_progress3, reached, false); }

void TeamTournamentAlert::PlayRewardReachEffect(Ref<Node> rewardRect, int siblingIdx) {
    if (IsDestroyed() || !rewardRect) return;
    // The place is taken now, since the box may have moved or gone by the time the effect is
    // loaded.
    const Vec3 at = rewardRect->Position();
    AddNeedUnloadPath(kReachEffect);
    const Ref<Node> parent = rootObj ? rootObj : node;
    // Unowned, so the callback can still clean up: if the window was destroyed during the load,
    // the new node is destroyed here instead of being left behind.
    ResU::Instantiate(
        std::string(kReachEffect), parent,
        Unowned([window = Ref<TeamTournamentAlert>(this), at, siblingIdx](const std::string&, Ref<Node> made) {
            if (!made) return;
            if (!window || window->IsDestroyed()) return Destroy(made);
            if (siblingIdx < 0)
                made->SetAsLastSibling();
            else
                made->SetSiblingIndex(siblingIdx);
            made->SetPosition(at);
            made->SetLocalScale(Vec3(1));
            window->DelayedCall(1.5f, {made, [made] { Destroy(made); }});
        }));
}

bool TeamTournamentAlert::ProgressRewardHasCardPack(int idx) {
    int points = 0;
    const std::string reward = ActivityMgr::GetTeamTournamentRewards(idx, points);
    // These values are turned away before parsing, so ParseStr sees only the remaining reward
    // strings.
    if (reward.empty() || reward == "1" || reward == "2") return false;
    return CardMgr::HaveCardPackReward(RewardConfigSet::ParseStr(reward));
}

void TeamTournamentAlert::MarkProgressShown() {
    // Comes before the early return, so clicks are freed even when there is nothing to save.
    SetProgressAnimClickBlock(false);
    PlayerTeamData& own = PlayerData::GetTeamData();
    // Both saved counts have to match, the bar's and the rank's; if only one lags, both are
    // written again.
    if (own.LastShowTeamTournamentScore == own.TournamentScore &&
        own.LastRankShowTeamTournamentScore == own.TournamentScore)
        return;
    own.LastShowTeamTournamentScore = own.LastRankShowTeamTournamentScore = own.TournamentScore;
    own.SaveData();
}

void TeamTournamentAlert::SetProgressAnimClickBlock(bool block) {
    if (!block) {
        if (_progressClickBlock) _progressClickBlock->SetActive(false);
        return;
    }
    if (!_progressClickBlock) {
        _progressClickBlock = Node::Create("ProgressClickBlock", node);
        _progressClickBlock->SetAnchors({0, 0}, {1, 1});
        _progressClickBlock->SetOffsets({0, 0}, {0, 0});
        // A fully transparent image draws nothing visible but still takes the raycasts, which
        // keeps clicks from the controls beneath it.
        const Ref<Image> catcher = _progressClickBlock->AddComponent<Image>();
        catcher->SetColor(Color(0, 0, 0, 0));
        catcher->SetRaycastTarget(true);
    }
    _progressClickBlock->SetActive(true);
    // Repeated on each call, because siblings added since the last one would otherwise lie above
    // the blocker.
    _progressClickBlock->SetAsLastSibling();
}

bool TeamTournamentAlert::IsProgressAnimBlockingClick() const {
    // Asks for the node's own state, so the answer stays true while a parent is hidden in the
    // middle of a replay.
    return _progressClickBlock && _progressClickBlock->ActiveSelf();
}

void TeamTournamentAlert::RefreshSceneGraphics(int sceneIdx) {
    const auto show = [](const std::vector<Ref<Graphic>>& graphics, bool shown) {
        for (const Ref<Graphic>& g : graphics)
            if (g) g->node->SetActive(shown);
    };
    show(_graphics1, sceneIdx == 0);
    show(_graphics2, sceneIdx == 1);
    show(_graphics3, sceneIdx > 1);
    if (_chefTitleBg1) _chefTitleBg1->SetActive(sceneIdx == 1);
    if (_chefTitleBg2) _chefTitleBg2->SetActive(sceneIdx > 1);
    HideChefTitleOnFinish();
}

void TeamTournamentAlert::RefreshBottomBg() {
    const std::array<std::pair<Ref<Node>, Ref<TeamTournamentProgress>>, 3> pairs{
        {{_bottomBg1, _progress1}, {_bottomBg2, _progress2}, {_bottomBg3, _progress3}}};
    // Each background copies its bar's own active state, so this has to be called after the bars
    // were switched, never before.
    for (const auto& [bg, bar] : pairs)
        if (bg && bar) bg->SetActive(bar->node->ActiveSelf());
}

// A switch without choreography, for a template that calls it when the first scene has played its part.
void TeamTournamentAlert::OnFirstSceneAnimDone() {
    if (_curSceneIdx > 0) SwitchToSecondScene(_curSceneIdx);
}

void TeamTournamentAlert::SwitchToSecondScene(int sceneIdx) {
    RefreshSceneGraphics(sceneIdx);
    if (_firstScene) _firstScene->node->SetActive(false);
    _progress1->node->SetActive(false);
    RefreshBottomBg();
    // A second scene that is already loaded is reused; otherwise the bar's progress starts only
    // from the load's callback, when the scene is there.
    if (_secondScene) {
        _secondScene->node->SetActive(true);
        _secondScene->Init(false);
        return PlaySecondSceneProgress(sceneIdx);
    }
    AddNeedUnloadPath(kSecondScene);
    ResU::Instantiate(std::string(kSecondScene), _roleRoot,
                      {this, [this, sceneIdx](const std::string&, Ref<Node> made) {
                           _secondScene = made ? made->GetComponent<TeamTournamentSecondScene>() : nullptr;
                           if (!_secondScene) return;
                           _secondScene->Init(false);
                           PlaySecondSceneProgress(sceneIdx);
                       }});
}

void TeamTournamentAlert::PlaySecondSceneProgress(int sceneIdx) {
    const TournamentTipCallback tip{this, &TeamTournamentAlert::ShowTxtTip};
    const TournamentRewardTipCallback rewardTip{this, &TeamTournamentAlert::ShowRewardTxtTip};
    // The last visit already ended in the third stage, so the second bar is skipped and the third
    // continues from the count shown then.
    if (_preSceneIdx == 2 && _curSceneIdx == 2) {
        _progress2->node->SetActive(false);
        _progress3->node->SetActive(true);
        _progress3->Init(3, tip, rewardTip, _preScore);
        _progress3->PlayAnimationTo(_curScore, 0.6f, {});
        return RefreshBottomBg();
    }
    _progress2->node->SetActive(true);
    _progress3->node->SetActive(false);
    // A team that was still in the first stage has seen nothing of this bar, so it starts at the
    // first stage's end rather than at the lower _preScore.
    _progress2->Init(2, tip, rewardTip, _preSceneIdx == 1 ? _preScore : ActivityMgr::TeamTournamentCollectStage1Count);
    RefreshBottomBg();
    if (sceneIdx == 1) return _progress2->PlayAnimationTo(_curScore, 0.6f, {});
    // Two fills in a row: the second bar runs to its end, and only then the third takes over from
    // that same count. The tips are captured by value because this function has returned by then.
    _progress2->PlayAnimationTo(ActivityMgr::TeamTournamentCollectStage2Count, 0.6f,
                                {this, [this, tip, rewardTip] {
                                     _progress2->node->SetActive(false);
                                     _progress3->node->SetActive(true);
                                     _progress3->Init(3, tip, rewardTip, ActivityMgr::TeamTournamentCollectStage2Count);
                                     _progress3->PlayAnimationTo(_curScore, 0.6f, {});
                                     RefreshBottomBg();
                                 }});
}
