/*
 * Runs two alert windows that present rewards. In the first, Init checks the milestone row and
 * starts ShowAnim, which reveals the parts on a timed schedule and enables the continue button as
 * its last step; a press then leads to FlyRewardsAndClose, which sends the rewards off and closes.
 * Both routines share the vector of reward objects, and OnDestroy settles whatever is still
 * outstanding: music, tweens, reward nodes and the hold on the coin bar. The second window is a
 * coin counter that listens for two observer events while enabled and works out its final figure
 * from PlayerData.
 */
#include "game/level/flow/end/MilestoneAlert.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/bars/ResourceBars.h"
#include "game/level/flow/MilestoneU.h"
#include "game/level/flow/end/EndU.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MilestoneAlert, REQUIRED(_titleTrans), REQUIRED(_descTrans), REQUIRED(_medalTrans), REQUIRED(_descText),
       REQUIRED(_levelText), REQUIRED(_skeleton).Clips("active"), REQUIRED(_effectSpine).Clips("Effect"),
       REQUIRED(_rewardParentTrans), REQUIRED(_ribbonParticle), REQUIRED(_fireworkParticle), REQUIRED(_starParticle),
       REQUIRED(_backLightCanvasGroup), REQUIRED(_tapToContinueAnimator), REQUIRED(_continueBtn));
FIELDS(TempGetFlyCoinAlert, REQUIRED(topNode), REQUIRED(group), REQUIRED(coinBar));

namespace {

constexpr float kRewardGap = 220;
// Seconds between the starts of two reward flights. It also sizes the wait before the window
// closes, so both follow a change here.
constexpr float kSendInterval = 0.12f;

}

// ---- The milestone ----

void MilestoneAlert::OnEnable() {
    BaseAlert::OnEnable();
    _continueBtn->OnClick({this, &MilestoneAlert::OnContinueClick});
}

void MilestoneAlert::OnDisable() {
    // Must name the same object and method as OnEnable, or the handler stays registered and a
    // later enable adds a second one.
    _continueBtn->onClick.Remove({this, &MilestoneAlert::OnContinueClick});
    BaseAlert::OnDisable();
}

// A null row or a reward string that parses to nothing closes the window before the event is sent,
// the music fades or ShowAnim starts.
void MilestoneAlert::Init(const MilestoneVo* milestoneVo) {
    isNextAutoPop = true;
    _isClicked = false;
    // The button stays dead until ShowAnim has finished, so a press cannot start the closing
    // flight while rewards are still being created.
    _continueBtn->SetInteractable(false);
    _milestoneVo = milestoneVo;
    if (!milestoneVo) {
        DebugEx::LogError("MilestoneAlert Init 配置为空，关闭");
        return OnCloseBtn();
    }
    _configSet = RewardConfigSet::ParseStr(milestoneVo->Rewards);
    if (_configSet.Count() < 1) {
        DebugEx::LogError("MilestoneAlert 奖励配置无效，关闭");
        return OnCloseBtn();
    }
    EventMgr::RuvEvent2("Milestone", "Level", std::to_string(milestoneVo->Level));
    _levelText->SetTextStr(NumberU::GetPlainStr(milestoneVo->Level));
    _descText->SetTextLocalizeStr(LanguageMgr::GetFormatText("2024003", milestoneVo->Level));
    AudioMgr::FadeOutMusic(0.2f);
    // Remembered so that OnDestroy fades the music back in only if it was faded out here; the
    // early returns above leave it false.
    _didFadeOutMusic = true;
    AudioMgr::PlaySound("MainScene/Victory_activitie_upgrade_appear");
    StartRoutine(ShowAnim());
}

void MilestoneAlert::OnOneRewardLoadFinished() {
    // A load can finish after the window is gone, and such a late one is not counted. ShowAnim
    // compares the count with the number of configured rewards.
    if (!IsDestroyed()) ++_rewardLoadFinishedCount;
}

// Both tests are needed: after a press the button stays interactable for another 0.25 seconds, and
// only _isClicked tells that the press has been taken.
bool MilestoneAlert::CanContinue() const { return _continueBtn->Interactable() && !_isClicked; }

Routine MilestoneAlert::ShowAnim() {
    using EndU::kFrame;
    // Reset before the loads are requested, so that a callback arriving during the request is not
    // wiped out again.
    _rewardLoadFinishedCount = 0;
    const int expected = _configSet.Count();
    FlyRewardAnimU::SortRewards(_configSet);
    _singleRewards->reserve(5);
    _endPosList.reserve(5);
    std::vector<Vec2> startPosList;
    FlyRewardAnimU::CreateCollectActivityRewards(
        _configSet, _rewardParentTrans, _singleRewards, startPosList, _endPosList,
        {this, [this](const std::string& path) { AddNeedUnloadPath(path); }},
        {this, &MilestoneAlert::OnOneRewardLoadFinished}, SingleRewardType::CollectActivityReward);
    // Shrunk to nothing rather than deactivated, because the tweens below grow both from zero.
    _titleTrans->SetLocalScale(Vec3(0));
    _descTrans->SetLocalScale(Vec3(0));
    _ribbonParticle->node->SetActive(true);
    co_await Seconds(2 * kFrame);

    // The tween runs on by itself while the routine waits. Counted in units of kFrame, the title
    // starts at 2, the medal at 17 and the description at 55, and the rewards are first checked at
    // 63.
    Tween::Scale(_titleTrans, 1, 1.f / 3).SetEase(Ease::OutBack);
    co_await Seconds(15 * kFrame);

    _medalTrans->SetActive(true);
    _skeleton->Play("active");
    _effectSpine->node->SetActive(true);
    _effectSpine->Play("Effect");
    co_await Seconds(5 * kFrame);
    co_await Seconds(33 * kFrame);

    // The text overshoots to 1.1 and settles at 1 over 30 frames, but the routine moves on after
    // 8, so the rewards can appear while it is still growing. The target lets OnDestroy kill the
    // sequence through the node.
    Tween::Sequence()
        .Append(Tween::Scale(_descTrans, 1.1f, 17 * kFrame))
        .Append(Tween::Scale(_descTrans, 1, 13 * kFrame))
        .SetTarget(_descTrans);
    co_await Seconds(8 * kFrame);

    // The loads have been running since the start of the routine, so this wait covers only what is
    // left. It is limited in rendered frames, not seconds: 300 frames are 5 seconds at 60 frames
    // per second and 10 at 30.
    for (int frame = 0; _rewardLoadFinishedCount < expected && frame < kLongestRewardWait; ++frame)
        co_await NextFrame();
    // The loop also ends at its limit, so the count is tested again. One missing reward is enough
    // to close the window instead of showing an incomplete row.
    if (_rewardLoadFinishedCount < expected) {
        DebugEx::LogError("MilestoneAlert 奖励实例化超时，关闭");
        OnCloseBtn();
        co_return;
    }
    co_await FlyRewardAnimU::ShowCollectActivityRewards(_singleRewards, _endPosList, {}, {}, 0.05f, false);

    _fireworkParticle->node->SetActive(true);
    AudioMgr::PlaySound("LevelScene/SFX_RocketActivation");
    DelayedCall(25 * kFrame, Unowned([] { AudioMgr::PlaySound("MainScene/SFX_Fireworks_Explosion"); }));
    _starParticle->node->SetActive(true);
    Tween::Fade(_backLightCanvasGroup, 1, 1.5f);
    co_await Seconds(43 * kFrame);

    FlyRewardAnimU::ShowTapToContinueText(_tapToContinueAnimator);
    _continueBtn->SetInteractable(true);
}

void MilestoneAlert::OnContinueClick() {
    // The exchange reads and sets the flag in one step: the first press gets through, and further
    // ones during the delay below return here.
    if (std::exchange(_isClicked, true)) return;
    DelayedCall(0.25f, {this, [this] {
                            _continueBtn->SetInteractable(false);
                            StartRoutine(FlyRewardsAndClose());
                        }});
}

Routine MilestoneAlert::FlyRewardsAndClose() {
    using EndU::kFrame;
    // This drops the hold without notifying anybody. The Coin_ShowChange notice goes out at the
    // end of this routine, and the release in OnDestroy then finds nothing held and stays silent.
    MilestoneU::SetHoldCoinBarUntilFly(false);
    for (const Ref<Node>& part : {_titleTrans, _descTrans, _tapToContinueAnimator->node})
        Tween::Scale(part, 0, 1.f / 6);
    _tapToContinueAnimator->SetEnabled(false);
    // The two steps take 1/12 + 7/60 = 0.2 seconds, the same time as the fade of the mask below.
    Tween::Sequence()
        .Append(Tween::Scale(_medalTrans, 1.1f, 1.f / 12))
        .Append(Tween::Scale(_medalTrans, 0, 7.f / 60))
        .SetTarget(_medalTrans);
    // The mask is taken from UIMgr here, so this routine has to destroy it, and the close at the
    // end is the variant that keeps the black background. Running tweens are killed first so that
    // they do not compete with the fade out. Without an Image there is nothing to fade, and the
    // mask goes at once.
    if (const Ref<Node> mask = UIMgr::Instance()->PopCurrentBlackBg()) {
        if (const auto image = mask->GetComponent<Image>()) {
            Tween::KillAll(image);
            Tween::Fade(image, 0, 0.2f);
            Destroy(mask, 0.2f);
        } else {
            Destroy(mask);
        }
        DebugEx::LogError("关闭黑幕");
    }
    co_await Seconds(5 * kFrame);

    int sent = 0;
    for (const Ref<SingleReward>& reward : *_singleRewards) {
        if (!reward) continue;
        // The lambda holds its own copy of the reference, as the loop variable is gone when it
        // runs, and tests it again because the reward may have disappeared by then. Skipped
        // entries do not raise sent, so they leave no gap between flights.
        DelayedCall(kSendInterval * float(sent++), Unowned([reward] {
                        if (reward) reward->BoxClicked();
                    }));
    }
    // With three rewards the flights start at 0, 0.12 and 0.24 seconds and the wait is 3 * 0.12 +
    // 2 = 2.36, which leaves the last one 2.12 seconds to land before the counters are told to
    // update.
    co_await Seconds(float(sent) * kSendInterval + 2);
    for (const char* key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
        ObserverMgr::notifyObserver(key);
    OnCloseBtn_KeepBlackBg();
}

void MilestoneAlert::OnDestroy() {
    if (std::exchange(_didFadeOutMusic, false)) AudioMgr::FadeInMusic(0.2f);
    CancelDelays(node);
    for (const Ref<Node>& part : {_titleTrans, _descTrans, _medalTrans}) Tween::KillAll(part);
    if (_backLightCanvasGroup) Tween::KillAll(_backLightCanvasGroup);
    if (_tapToContinueAnimator) Tween::KillAll(_tapToContinueAnimator->node);
    // The reward nodes are destroyed explicitly here; entries that are already empty are passed
    // over.
    for (const Ref<SingleReward>& reward : *_singleRewards)
        if (reward) Destroy(reward->node);
    // Covers the closes that never reach FlyRewardsAndClose, such as a bad row or a timeout, which
    // would otherwise leave the coin bar held.
    MilestoneU::ReleaseHoldCoinBarUntilFly();
    BaseAlert::OnDestroy();
}

// ---- The coin counter of a level ----

int TempGetFlyCoinAlert::DerivedCoins() {
    // Inside the level scene the coins counted for the last level are taken off: with 500 in
    // PlayerData and 30 counted this gives 470, elsewhere the full 500.
    const int held = GameMgr::isInLevelScene ? GameMgr::lastLevelHadGetCoinCount : 0;
    return PlayerData::GoldCoin() - held;
}

void TempGetFlyCoinAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The counter starts invisible, and DoShow fades it in.
    group->SetAlpha(0);
    topNode->SetAnchoredPosition({0, -float(ScreenU::GetNotchHeight())});
    ObserverMgr::addObserver("TempCoinFlyHit", {this, &TempGetFlyCoinAlert::FlyCoinOneDone});
    ObserverMgr::addObserver("TempCoinFlyEnd", {this, &TempGetFlyCoinAlert::FlyCoinAllDone});
}

void TempGetFlyCoinAlert::OnDisable() {
    ObserverMgr::RemoveObserver("TempCoinFlyHit", {this, &TempGetFlyCoinAlert::FlyCoinOneDone});
    ObserverMgr::RemoveObserver("TempCoinFlyEnd", {this, &TempGetFlyCoinAlert::FlyCoinAllDone});
    BaseAlert::OnDisable();
}

Ref<Node> TempGetFlyCoinAlert::GetFlyTargetTransform() const { return coinBar->GetFlyTargetTransform(); }

int TempGetFlyCoinAlert::ShownCoins() const { return coinBar->ShownCount(); }

void TempGetFlyCoinAlert::DoShow(int totalAddCoins) {
    // PlayerData must already contain the coming coins. If the final figure is 500 and 40 are on
    // their way, the bar starts at 460 and the hits count it up.
    coinBar->SetCoinTextStr(DerivedCoins() - totalAddCoins);
    Tween::Fade(group, 1, 0.5f);
}

void TempGetFlyCoinAlert::FlyCoinOneDone(int count) {
    // A negative count jumps straight to the final figure. Otherwise the count is added only while
    // the bar differs from that figure, so hits that come after it is reached change nothing. The
    // hit effect plays in each case.
    if (count < 0)
        coinBar->SetCoinTextStr(DerivedCoins());
    else if (coinBar->ShownCount() != DerivedCoins())
        coinBar->SetCoinTextStrWithAddCount(count);
    ResU::Instantiate(kHitEffect, coinBar->node->Parent(), {this, &TempGetFlyCoinAlert::AddCoinHitEffectObj});
}

void TempGetFlyCoinAlert::AddCoinHitEffectObj(const std::string& path, Ref<Node> effect) {
    // Without an effect the path is unloaded at once; with one it goes on the window's unload
    // list.
    if (!effect) return ResU::UnloadAsset(path);
    AddNeedUnloadPath(path);
    if (const Ref<Node> target = coinBar->GetFlyTargetTransform()) effect->SetPosition(target->Position());
    const Ref<Node> bar = coinBar->root ? coinBar->root : coinBar->node;
    Tween::Sequence().Append(Tween::Scale(bar, 0.85f, 0.1f)).Append(Tween::Scale(bar, 1, 0.15f)).SetTarget(bar);
    Destroy(effect, 0.85f);
}

void TempGetFlyCoinAlert::FlyCoinAllDone() {
    // Set outright, so that whatever the single hits added up to, the bar ends on the right
    // figure.
    coinBar->SetCoinTextStr(DerivedCoins());
    DelayedCall(0.2f, {this, [this] { Tween::Fade(group, 0, 0.5f); }});
    // The fade starts at 0.2 seconds and lasts 0.5, so the close at 0.7 comes just as it ends.
    // Change the three numbers together.
    DelayedCall(0.7f, {this, &TempGetFlyCoinAlert::OnCloseBtn});
}
