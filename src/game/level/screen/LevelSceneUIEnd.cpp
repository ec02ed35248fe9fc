// The end of a won level on the screen: the congratulation, the goal panel turned into the level's coin counter, the
// coins that fly into it from every special of the bonus (and from coin pieces on coin levels), and the tap that
// skips the bonus.
#include "game/level/screen/LevelSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/LevelTables.h"
#include "game/core/BezierU.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/GoalItem.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kCongratulationTime = 3;
constexpr float kHintDelay = 0.5f;
constexpr float kHintFade = 1;
// Both ends count: progress 2 and progress 50 still get the hint, 1 and 51 do not.
constexpr int kHintFromProgress = 2, kHintToProgress = 50;
constexpr Vec3 kCoinSlotPlace{36, 0, 0};
constexpr float kBonusFlightTime = 1, kBonusFlightStagger = 0.1f, kBonusEffectTime = 1.65f;
constexpr float kTrailLife = 5;
constexpr std::string_view kTrailFolder = "Assets/Res/Effects/Particle/UI/LevelScene/";
constexpr std::string_view kTrailName = "CoinFlyTail";
constexpr int kTrailLayer = 8;

bool IsCoinLevel(const ILevelLogic& level) {
    return level.levelConfig && level.levelConfig->levelDifficultyType == LevelDifficultyType::Coin;
}

// Puts a flight effect's own position tween back to its start with a new length, and plays it.
void RestartPositionTween(Ref<Node> effect, float duration) {
    // The rewind comes before the new duration and the replay, because an effect taken from a pool
    // can arrive with this tween already run from its last flight.
    if (const Ref<TweenPosition> tween = effect->GetComponentInChildren<TweenPosition>()) {
        tween->ResetToBeginning(true);
        tween->duration = duration;
        tween->PlayForward();
    }
}

// The points are captured by value, so the path is fixed at launch and a mover does not follow a
// goal that shifts during the flight. Callers chain their own ease, delay and completion onto the
// returned tween.
Tween AlongCurve(Ref<Node> mover, Vec3 p1, Vec3 p2, Vec3 p3, float seconds) {
    return Tween::Float(
               0, 1, seconds,
               {mover, [mover, p1, p2,
                        p3](float t) { mover->SetPosition(BezierU::CalculateCubicBezierPoint(t, p1, p2, p3)); }})
        .SetTarget(mover);
}

}

// ---- The congratulation ----

void LevelSceneUI::ShowLevelDoneCongratulateAlert() {
    UIMgr::Instance()->CloseAllAlert(false);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The settings panel is closed before the congratulation appears, and the holder is then moved
    // to the end of its siblings so that it draws over the rest of the screen.
    if (level && level->isOpenSetting) OnShowLevelSetting(false);
    ForbidClickBottomAndLeftButton();
    const Ref<Node> holder = node->Find("Root/CongratulateAlert");
    holder->SetActive(true);
    holder->SetAsLastSibling();
    ResU::Instantiate(LevelDoneCongratulateAlert::kPath, holder, {this, &LevelSceneUI::OnCongratulationMade});
}

// Both outcomes must end by setting LevelDoneCongratulateEnd: at once if nothing was made,
// otherwise after the three seconds of display. The lambda looks the level up when it runs, so it
// copes with a level that has gone by then.
void LevelSceneUI::OnCongratulationMade(const std::string& path, Ref<Node> made) {
    const auto finish = [] {
        if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->LevelDoneCongratulateEnd = true;
    };
    if (!made) {
        ResU::UnloadAsset(path);
        return finish();
    }
    // The asset is in use from here on, so its path is put on the window's unload list instead of
    // being released straight away as in the failed case.
    AddNeedUnloadPath(path);
    made->SetSiblingIndex(0);
    DelayedCall(kCongratulationTime, Unowned(finish));
}

// ---- The coin counter ----

void LevelSceneUI::GameOver() {
    // On levels other than coin levels the first goal item is recycled as the coin counter and the
    // others are hidden. The count starts from the difficulty's base coins, or 0 without a table
    // row. Coin levels skip this block and keep the goal item and total that their coins have been
    // feeding.
    isGameOver = true;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && !IsCoinLevel(*level) && !uiGoalItems.empty()) {
        for (const Ref<GoalItem>& item : uiGoalItems) item->node->SetActive(false);
        const Ref<GoalItem>& slot = uiGoalItems[0];
        slot->node->SetActive(true);
        slot->node->SetLocalPosition(kCoinSlotPlace);
        slot->node->SetLocalScale(1);
        const LevelRewardVo* reward = LevelRewardCFG::getVo(int(level->levelConfig->levelDifficultyType));
        levelRewardCoin = reward ? reward->BaseCoins : 0;
        slot->Fill({.targetType = LevelTargetType::Collect,
                    .collectType = LevelCollectType::Coin,
                    .collectCount = levelRewardCoin});
    }
    ForbidClickBottomAndLeftButton();
    // A hint that is still waiting or fading must go before another starts, or two of them would
    // drive the same label.
    CancelPendingSkipTextShow();
    if (tapToContinueTxt) tapToContinueTxt->node->SetActive(false);
    // TapToContinueButtonCallback turns the button's interaction off before it calls GameOver, so
    // a tap that ends the bonus does not bring the hint back.
    if (tapToContinueButton && tapToContinueButton->Interactable()) skipHint = StartRoutine(ShowSkipHint());
}

Routine LevelSceneUI::ShowSkipHint() {
    co_await Seconds(kHintDelay);
    // Nothing below waits again, so the routine's handle is dropped here; from now on
    // skipTextFadeTween is what CancelPendingSkipTextShow has to stop.
    skipHint = {};
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Outside development mode progress is one less than the highest unlocked level. With level 51
    // unlocked it is 50 and the hint shows; with 52 it is 51 and the routine ends. Replaying level
    // 1 shows no hint whatever the progress.
    const int progress = DebugMgr::IsDevMode() ? GameMgr::LastSelectLevelId() : PlayerData::MaxUnlockLevelId() - 1;
    if (!tapToContinueButton->Interactable() || !level || level->levelConfig->levelId == 1 ||
        progress < kHintFromProgress || progress > kHintToProgress)
        co_return;
    tapToContinueTxt->SetTextId("1002042");
    const Ref<Node> hint = tapToContinueAnimator->node;
    // HideTapToContinueText shrinks this node to scale 0, so any tween left on it is killed before
    // the scale is restored; otherwise the text could stay invisible.
    Tween::KillAll(hint);
    hint->SetLocalScale(1);
    const Ref<CanvasGroup> group = hint->GetComponent<CanvasGroup>();
    group->SetAlpha(0);
    // The animator rests while the tween raises the alpha, and takes over with its own clip once
    // the fade has completed.
    tapToContinueAnimator->SetEnabled(false);
    tapToContinueTxt->node->SetActive(true);
    tapToContinueAnimator->ResetTrigger("showtaptxt");
    skipTextFadeTween = Tween::Fade(group, 1, kHintFade).OnComplete({this, [this] {
                                                                         skipTextFadeTween = {};
                                                                         tapToContinueAnimator->SetEnabled(true);
                                                                         tapToContinueAnimator->Play("TapTxt_BigSmall");
                                                                     }});
}

// ---- Coins from the bonus's specials ----

void LevelSceneUI::OnLevelRewardCoin(Ref<ElementSprite> special) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || level->isLevelPass || !special) return;
    const Vec3 cell = level->getTilePosition(special->elementIndex);
    const int coins = MapU::GetSpecialSpriteToCoinCount(special);
    // A special worth 3 coins sends three flights of 1 coin, landing after 1, 1.1 and 1.2 seconds.
    // A low-end device gets a single flight that adds all 3 on landing. The sound below plays once
    // per special either way.
    if (DeviceU::IsLowDevice()) {
        FlyBonusCoin(cell, 0, coins);
    } else {
        for (int k = 0; k < coins; ++k) FlyBonusCoin(cell, k, 1);
    }
    AudioMgr::PlaySound("Common/SFX_CoinGet");
}

void LevelSceneUI::FlyBonusCoin(Vec3 cell, int index, int coins) {
    const Ref<FxPool> pools = FxPool::Instance();
    const Ref<GoalItem> slot = GoalAt(0);
    if (!pools || !pools->mapRewardFlyToGoalEffect || !slot) return;
    // A small random offset keeps coins from the same cell from flying along one identical line.
    const Vec3 p1 = cell + Vec3(VisualRandom::Range(-0.3f, 0.3f), VisualRandom::Range(-0.5f, 0.5f), 0);
    const Ref<Node> effect = FxPool::PlayAt(pools->mapRewardFlyToGoalEffect, p1);
    if (!effect) return;
    RestartPositionTween(effect, kBonusEffectTime);
    const Vec3 goal = slot->Icon()->node->Position();
    const Vec3 p3(goal.x, goal.y, 0);
    // The middle point lies 5 units below the start and 30% further from the goal sideways, so the
    // coin dips outwards before it rises. With a start at x 2 and a goal at x 0, it is at x 2.6.
    const Vec3 p2(p1.x + (p1.x - goal.x) * 0.3f, p1.y - 5, p1.z);
    const float delay = index * kBonusFlightStagger;
    const Ref<ObjectPool> pool = pools->mapRewardFlyToGoalEffect;
    AlongCurve(effect, p1, p2, p3, kBonusFlightTime)
        .SetEase(Ease::InSine)
        .SetDelay(delay)
        .OnComplete({this, [this, pool, effect, coins] {
                         pool->ReturnObject(effect);
                         // The total grows on landing, not on launch, so the counter keeps step
                         // with the coins the player sees arrive.
                         levelRewardCoin += coins;
                         if (const Ref<GoalItem> target = GoalAt(0)) target->SetCount(levelRewardCoin, true);
                         AudioMgr::PlaySound("Common/SFX_CoinFlyColumn");
                     }});
    // The coin is already on its way here; what follows adds a trail on high-end devices. It uses
    // the same points, ease and delay as the coin, so the two stay together.
    if (!DeviceU::IsHighDevice()) return;
    const Ref<ObjectPool> trails = pools->GetCommonParticlePool(kTrailFolder, kTrailName);
    const Ref<Node> trail = trails ? FxPool::PlayAt(trails, p1) : Ref<Node>();
    if (!trail) return;
    // A pooled trail may still hold particles from its last flight, which would show up at the new
    // start.
    for (const Ref<Particles>& particles : trail->GetComponentsInChildren<Particles>()) particles->Clear();
    trail->SetLayer(kTrailLayer, true);
    // Two paths give the trail back: this timer, counted from launch, and the landing below. Each
    // checks that the trail is still active, so one that has already been returned is not returned
    // again.
    Delay(trail, kTrailLife, Unowned([trails, trail] {
              if (trail->ActiveSelf()) trails->ReturnObject(trail);
          }));
    AlongCurve(trail, p1, p2, p3, kBonusFlightTime)
        .SetEase(Ease::InSine)
        .SetDelay(delay)
        .OnComplete(Unowned([trails, trail] {
            if (trail->ActiveSelf()) trails->ReturnObject(trail);
        }));
}

// ---- Coins of coin levels ----

void LevelSceneUI::OnCoinLvCoin(int cell) { ShowAnimationCoinLv(cell); }

// Far coins fly a little longer, so that a row of them lands as a ripple.
void LevelSceneUI::ShowAnimationCoinLv(int cell) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<FxPool> pools = FxPool::Instance();
    const Ref<GoalItem> slot = GoalAt(0);
    if (!level || !pools || !pools->mapRewardFlyToGoalEffect || !slot) return;
    const int frame = Time::FrameCount();
    // Numbers the coins that start within one frame: 0, 1, 2 and so on, back to 0 in a new frame.
    // The number staggers their animations below.
    if (frame == coinCollectFrame) {
        ++coinCollectFrameIndex;
    } else {
        coinCollectFrame = frame;
        coinCollectFrameIndex = 0;
    }
    const Vec3 from = level->getTilePosition(cell);
    const Vec3 goal = slot->Icon()->node->Position();
    const float distance = glm::length(Vec2(from - goal));
    // A maxdis of 0 means not measured yet. The distances of the first and last cells are taken on
    // the first coin and kept, so later coins are compared with the slot's position at that
    // moment.
    if (maxdis == 0) {
        mindis = glm::length(Vec2(level->getTilePosition(0) - goal));
        maxdis = glm::length(Vec2(level->getTilePosition(ElementU::MapGridCount - 1) - goal));
    }
    // A board whose first and last cells lie as far from the slot gives every coin the shortest flight.
    const float spread = maxdis - mindis;
    const float u = spread == 0 ? 0 : (distance - mindis) / spread;
    // The flight lasts from about 0.83 to 1.2 seconds. With mindis 4, maxdis 10 and a distance of
    // 7, u is 0.5 and the pace about 1.02. Distances outside the range are held to its ends.
    const float pace = u < 0 ? 0.8333333f : 0.8333333f + 0.36666673f * std::min(u, 1.f);

    const Ref<Node> effect = FxPool::PlayAt(pools->mapRewardFlyToGoalEffect, Vec3(from.x, from.y, 0));
    if (!effect) return;
    for (const std::string_view part : {"Obj", "Shadow"})
        if (const Ref<Node> child = effect->Find(part))
            if (const Ref<Animator> frames = child->GetComponent<Animator>())
                Delay(child, coinCollectFrameIndex / 30.f, {frames, [frames] { frames->Rebind(); }});
    RestartPositionTween(effect, pace * 1.1f);

    const float tile = ScreenU::ScaledTileSizeY;
    // The lean is signed, 15% of the sideways gap towards the goal. From x 0 to a goal at x 4 it
    // is 0.6, so the first leg ends at x 0.6, 1.3 tiles down, and the second leg's middle point is
    // at x 1.2 on the same height. The coin therefore passes the join moving sideways, without a
    // kink.
    const float lean = (goal.x - from.x) * 0.15f;
    const Vec3 p1(from.x, from.y, 0), p2(from.x, from.y - 1.3f * tile, 0), p3(from.x + lean, from.y - 1.3f * tile, 0);
    const float firstLeg = pace * 17 / 60;
    AlongCurve(effect, p1, p2, p3, firstLeg).SetEase(Ease::Linear);
    const Ref<ObjectPool> pool = pools->mapRewardFlyToGoalEffect;
    // The second leg is delayed by exactly the length of the first, and 17/60 plus 43/60 make up
    // the whole pace. Changing one share means changing the other, or the coin will pause or jump
    // at the join.
    AlongCurve(effect, p3, Vec3(p3.x + lean, p3.y, 0), Vec3(goal.x, goal.y, 0), pace * 43 / 60)
        .SetEase(Ease::InOutSine)
        .SetDelay(firstLeg)
        .OnComplete({this, [this, pool, effect] {
                         // An effect that was switched off in flight is neither returned nor
                         // counted here.
                         if (!effect || !effect->ActiveSelf()) return;
                         pool->ReturnObject(effect);
                         ++levelRewardCoin;
                         if (const Ref<GoalItem> target = GoalAt(0)) target->SetCount(levelRewardCoin, true);
                     }});
}

// ---- The final amount, and the tap that skips ----

void LevelSceneUI::OnLevelFinalRewardCoin(int coins) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && level->isLevelPass) return;
    // GameOver has to come first: it refills the slot with the base coins, which would overwrite
    // the final amount if it ran later.
    if (!isGameOver) GameOver();
    if (const Ref<GoalItem> slot = GoalAt(0)) slot->SetCount(coins, true);
    // This changes the label alone; remainStep keeps its value.
    stepText->SetTextStr("0");
}

void LevelSceneUI::PrepareTapToContinue() {
    if (tapToContinueTxt) tapToContinueTxt->SetTextId("1002042");
    if (tapToContinueButton) tapToContinueButton->node->SetActive(false);
    if (!tapToContinueAnimator) return;
    // Running tweens are killed before the scale is reset, since the shrink from
    // HideTapToContinueText would go on writing to it. The alpha is cleared last, after the
    // animator has been rebound.
    Tween::KillAll(tapToContinueAnimator->node);
    tapToContinueAnimator->node->SetLocalScale(1);
    tapToContinueAnimator->SetEnabled(true);
    tapToContinueAnimator->Rebind();
    if (const Ref<CanvasGroup> group = tapToContinueAnimator->node->GetComponent<CanvasGroup>()) group->SetAlpha(0);
}

void LevelSceneUI::ShowTapToContinue() {
    // This makes the tap available but shows no text; the label comes later, from the hint that
    // GameOver starts.
    if (tapToContinueButton) tapToContinueButton->node->SetActive(true);
}

void LevelSceneUI::CancelPendingSkipTextShow() {
    // The hint has two stages, the waiting routine and the fade, and either may be under way, so
    // both are stopped and both handles emptied.
    skipTextFadeTween.Kill(false);
    skipTextFadeTween = {};
    skipHint.Stop();
    skipHint = {};
}

void LevelSceneUI::HideTapToContinueText() {
    CancelPendingSkipTextShow();
    if (tapToContinueAnimator) {
        // With the animator still running, it and the tween could both drive the node's scale.
        tapToContinueAnimator->SetEnabled(false);
        Tween::Scale(tapToContinueAnimator->node, 0, 0.1f);
    }
    if (tapToContinueButton) tapToContinueButton->node->SetActive(false);
}

void LevelSceneUI::TapToContinueButtonCallback() {
    // Interaction goes off first, so a second tap cannot run the payout again and GameOver below
    // starts no new hint.
    tapToContinueButton->SetInteractable(false);
    HideTapToContinueText();
    ObserverMgr::notifyObserver("LevelLogic_StopBoundsTime");
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) {
        // The rest of the reward is collected before the end check begins, and is skipped when
        // that check is already in progress.
        if (!level->isCheckingToEndGame) MapU::GetLevelLeftReward(*level->levelConfig);
        level->CheckEndLevelReward();
    }
    if (!isGameOver) GameOver();
    // The counter jumps to the level's final coins without waiting for flights. It is set after
    // GameOver for the same reason as in OnLevelFinalRewardCoin.
    if (const Ref<GoalItem> slot = GoalAt(0)) slot->SetCount(GameMgr::lastLevelHadGetCoinCount, true);
    stepText->SetTextStr("0");
}
