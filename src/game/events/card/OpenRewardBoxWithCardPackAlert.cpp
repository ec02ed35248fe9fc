/*
 * Runs a reward box window in two taps. Init brings in the box and title with the background
 * button off, and the box view's callbacks turn it back on when a step is over. The first tap
 * opens the box. The second starts a routine that shrinks what is on screen, gathers the pack
 * levels and passes them to the pack window, or flies the rewards if there are no packs. Two flags
 * that are only ever set, never cleared, make sure each step runs once.
 */
#include "game/events/card/OpenRewardBoxWithCardPackAlert.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/RewardBoxOpenItem.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"

FIELDS(OpenRewardBoxWithCardPackAlert, REQUIRED(_bgBtn), OPTIONAL(_blackBg), REQUIRED(_titleText),
       REQUIRED(_rewardBoxOpenItem), REQUIRED(_tapAnimator).Clips("showtaptxt"));

namespace {

// Turns a count of frames at 60 a second into seconds, so Frames(35) is about 0.583. The cast to
// float matters: whole-number division would give 0 for anything under 60.
constexpr float Frames(int n) { return float(n) / 60; }

}

void OpenRewardBoxWithCardPackAlert::Preload() {
    ResU::LoadAsset<Template>("Assets/Res/" + CardMgr::GetOpenCardAlertPath(), {});
}

void OpenRewardBoxWithCardPackAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &OpenRewardBoxWithCardPackAlert::OnClickBgBtn});
}

void OpenRewardBoxWithCardPackAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &OpenRewardBoxWithCardPackAlert::OnClickBgBtn});
    BaseAlert::OnDisable();
}

void OpenRewardBoxWithCardPackAlert::Init(const RewardConfigSet& rewards, const std::string& rewardBoxName,
                                          Vec3 boxStartPos, bool needRewardBanner) {
    Preload();
    AudioMgr::PlaySound("MainScene/Cards_Card_complete_all");
    // Taps are ignored until the box view calls back; otherwise the first tap could open the box
    // while it is still on its way.
    _bgBtn->SetInteractable(false);
    _titleText->SetTextLocalizeStr(LanguageMgr::GetText("1002027"));
    _titleText->node->SetLocalScale(0);
    Tween::Scale(_titleText->node, 1, Frames(35)).SetEase(Ease::OutBack).SetTarget(node);
    _rewardBoxOpenItem->Init(rewardBoxName, rewards, {this, [this] { _bgBtn->SetInteractable(true); }}, boxStartPos,
                             needRewardBanner, {this, &OpenRewardBoxWithCardPackAlert::OnBoxMissing});
    TapLine::Show(*_tapAnimator);
}

// Without its box the rewards still pop where it would stand, and the next tap goes on to the packs.
void OpenRewardBoxWithCardPackAlert::OnBoxMissing() {
    // Set before the rewards pop, so that the next tap skips the opening branch of OnClickBgBtn
    // and goes straight to the packs.
    _isBoxOpen = true;
    _rewardBoxOpenItem->OpenRewardBox({this, [this] { _bgBtn->SetInteractable(true); }});
}

void OpenRewardBoxWithCardPackAlert::OnClickBgBtn() {
    if (!_isBoxOpen) {
        _isBoxOpen = true;
        _bgBtn->SetInteractable(false);
        _rewardBoxOpenItem->OpenRewardBox({this, [this] { _bgBtn->SetInteractable(true); }});
        return;
    }
    // The exchange returns the old value, so only the first tap to get here starts the routine and
    // later ones return. The button itself stays on.
    if (std::exchange(_isPlayingPackAnim, true)) return;
    StartRoutine(PlayOpenCardPackAnim());
}

// Each wait matches the tweens started before it: a swell to 1.15 takes 2 frames, then the shrink
// to 0 begins. The box may be null, so every use of it is guarded.
Routine OpenRewardBoxWithCardPackAlert::PlayOpenCardPackAnim() {
    ResU::LoadAsset<Template>("Assets/Res/" + CardMgr::GetOpenCardAlertPath(), {});
    std::vector<int> packs;
    Ref<SingleReward> firstPack;
    const Ref<RewardBoxOpenItem> view = _rewardBoxOpenItem;
    const Ref<Node> box = view->GetBoxNode();
    const Ref<Node> tap = _tapAnimator->node;
    view->GetBoxMask()->SetActive(false);
    if (box) Tween::Scale(box, 1.15f, Frames(2)).SetTarget(node);
    _tapAnimator->SetEnabled(false);
    Tween::Scale(tap, 1.15f, Frames(2)).SetTarget(node);
    const std::vector<Ref<SingleReward>> cells = view->GetSingleRewards();
    for (const Ref<SingleReward>& cell : cells) {
        if (!cell) continue;
        const bool isPack = CardMgr::IsCardPack(cell->itemId);
        // The first pack cell is left out of the swell and the shrink, because the pack window
        // starts from its position and hides it through a callback.
        if (isPack && !firstPack)
            firstPack = cell;
        else
            Tween::Scale(cell->node, 1.15f, Frames(2)).SetTarget(node);
        // A cell of two packs opens two: one level for each pack it holds.
        if (isPack) packs.insert(packs.end(), size_t(std::max(1, cell->itemNumValue)), cell->itemId % 10);
    }
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    for (const Ref<SingleReward>& cell : cells)
        if (cell && cell != firstPack) Tween::Scale(cell->node, 0, Frames(10)).SetTarget(node);
    Tween::Scale(tap, 0, Frames(10)).SetTarget(node);
    if (box) Tween::Scale(box, 0.78f, Frames(4)).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(4);
    if (box) Tween::Scale(box, 0, Frames(6)).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    Tween::Scale(_titleText->node, 1.1f, 0.1f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    Tween::Scale(_titleText->node, 0, Frames(10)).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    if (!firstPack) {
        // No pack cell came: the box's packs still open, from where the box stood.
        for (const RewardConfig& reward : view->GetRewardConfigSet().rewardConfigList)
            if (CardMgr::IsCardPack(reward.itemId))
                packs.insert(packs.end(), size_t(std::max(1, reward.rewardCount)), reward.itemId % 10);
    }
    if (!firstPack && !packs.empty()) {
        // There is no cell to hide here, so the callback is empty. With the box missing as well,
        // the packs start from the window's own position.
        view->OpenCardPack(box ? box->Position() : node->Position(), packs, {}, true);
        co_await WaitForSecondsU::GetWaitByFrameCount(8);
        OnCloseBtn_KeepBlackBg();
        co_return;
    }
    if (!firstPack) {
        // A box without packs has nothing to hand over: its rewards fly and the window goes with its backdrop.
        RewardFlyConfigSet flight;
        flight.Add(view->GetRewardConfigSet());
        RewardU::FlyReward(flight, {}, SingleRewardType::Normal);
        OnCloseBtn();
        co_return;
    }
    // The callback holds its own reference to the cell, as it may run after this routine has moved
    // on. The window closes 8 frames later and leaves the backdrop to the pack window.
    view->OpenCardPack(firstPack->node->Position(), packs,
                       {firstPack, [firstPack] { firstPack->node->SetActive(false); }}, true);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    OnCloseBtn_KeepBlackBg();
}
