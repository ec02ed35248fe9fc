// The end of a rescue level on the screen: the big target flies into the room after a win, the banner and the retry
// window after a loss, and the coins of the moves left fly to the goal item.
#include "game/rescue/ui/RescueSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/display/SpriteAnim.h"
#include "game/core/motion/TweenComponent.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapU.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueGameStartAlert.h"
#include "game/rescue/ui/RescueGoalItem.h"
#include "game/rescue/ui/RescueHelpScene.h"
#include "game/resources/ResQueue.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr std::string_view kTailFolder = "Assets/Res/Effects/Particle/UI/LevelScene/";

// Drops the z coordinate, so depth does not count as distance when the flights of coins are timed.
float Planar(Vec3 a, Vec3 b) { return glm::distance(Vec2(a), Vec2(b)); }

void PlayPositionTween(Ref<Node> coin, float duration) {
    const Ref<TweenComponent> tween = coin->GetComponentInChildren<TweenComponent>(true);
    if (!tween) return;
    tween->duration = duration;
    // Coins come from a pool and may have played this tween before. It is rewound before it
    // starts, and a coin without one simply flies without it.
    tween->ResetToBeginning(true);
    tween->PlayForward();
}

}

// ---- Winning ----

void RescueSceneUI::ShowSuccess() {
    ShowRedTip(false);
    // A mini level started from a task has no big picture to fly; its win is played out on the
    // decoration itself.
    if (RescueTempDecorateU::IsTempMiniPlaying()) {
        _collectObj->SetActive(false);
        _routine = StartRoutine(StartTempMiniSuccessAutoDecorate());
        return;
    }
    // The picture starts where the player last saw the goal: at the progress image in a countdown
    // level, at the goal item in the others.
    _collectImg->node->SetPosition(_isCd ? _goalImg->node->Position() : _uiGoalItem->node->Position());
    _collectImg->node->SetLocalScale(1);
    // The mask starts out clear, because StartCollectTarget fades it in from here. The effect is
    // off for the same reason.
    _collectMaskImg->SetColor(Color::White().WithAlpha(0));
    _collectEff->SetActive(false);
    _collectObj->SetActive(true);
    _routine = StartRoutine(StartCollectTarget());
}

Routine RescueSceneUI::StartCollectTarget() {
    co_await NextFrame();
    _collectImg->node->SetActive(true);
    co_await Seconds(1.0f / 30);
    const auto hubOut = std::make_shared<bool>(false);
    // The picture is already on screen while the play hub leaves, and nothing else moves until the
    // hub reports that it is gone.
    HideLevelPlayHub(false, Unowned([hubOut] { *hubOut = true; }));
    co_await Until([hubOut] { return *hubOut; });

    ShowDecorateHubRoot(true, true);
    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance()) level->HideUIandChess();
    if (story) story->node->SetActive(true); // the target flies into it
    co_await Seconds(0.1f);
    const Ref<Node> picture = _collectImg->node;
    // Local zero is the middle of the picture's parent. The move takes 40/60 of a second, and the
    // waits below add up to 12/60 + 29/60 = 41/60, so it has just ended when the pulse begins.
    Tween::LocalMove(picture, Vec3(0), 2.0f / 3);
    Tween::Scale(picture, 1, 2.0f / 3);
    co_await Seconds(0.2f);
    Tween::Fade(_collectMaskImg, 0.8f, 28.0f / 60);
    co_await Seconds(29.0f / 60);
    if (!_isLowDevice) _collectEff->SetActive(true);
    // A short pulse: down to 0.9 in a tenth of a second and back to 1 in another. The wait between
    // the two keeps them from overlapping.
    Tween::Scale(picture, 0.9f, 0.1f);
    co_await Seconds(0.1f);
    Tween::Scale(picture, 1, 0.1f);
    co_await Seconds(1.0f / 6);

    // The level is looked up again after the long waits. If it or its target is missing, the
    // picture stays where it is while the mask fades, and the rest runs as usual.
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (const Ref<Node> target = level ? level->GetTargetPos_HelpScene(level->rescueLevelIdx) : Ref<Node>()) {
        Tween::Move(picture, target->Position(), 1.0f / 3);
        Tween::Scale(picture, target->LocalScale(), 1.0f / 3);
    }
    Tween::Fade(_collectMaskImg, 0, 1.0f / 6);
    co_await Seconds(1.0f / 3);
    _collectObj->SetActive(false);
    // Settled once the picture has reached its place and is hidden, so the room is updated under a
    // picture that has already arrived.
    if (const Ref<RescueLevelLogic> settled = RescueLevelLogic::Instance())
        settled->OnTempMiniLevelSettle_AfterFlyCollect();
    co_await Seconds(1.0f / 6);
    _routine = {};
}

// ---- Losing ----

void RescueSceneUI::ShowFail() {
    // The flag is shared with the winning paths. Whichever end comes first keeps the others out,
    // and energy that arrives during the banner is ignored.
    if (_isFinished) return;
    _isFinished = true;
    ShowRedTip(false);
    _failObj->SetActive(true);
    _failAni->SetTrigger("show");
    AudioMgr::PlaySound("LevelScene/Save_General_fail", false, true);
    // The banner stays for 1 second, OnFail then closes it, and half a second later ShowRetry
    // opens the window.
    DelayedCall(1, {this, &RescueSceneUI::OnFail});
}

void RescueSceneUI::OnFail() {
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    // The avatar cries only when the moves ran out on an unfinished goal. A countdown that ends
    // with moves left passes without it.
    if (_remainStep == 0 && !_goalsComplete && level && level->gameStatus == LevelGameStatus::Over)
        PlayAvatarAnimation("active_Cry");
    _failAni->SetTrigger("Close");
    AudioMgr::PlaySound("LevelScene/Level_Failed", false, true);
    DelayedCall(0.5f, {this, &RescueSceneUI::ShowRetry});
}

void RescueSceneUI::ShowRetry() {
    _failObj->SetActive(false);
    // Closed, the level is given up: a story offers its choices again.
    RescueGameStartAlert::Show(true,
                               {this,
                                [this] {
                                    if (!story) return;
                                    // The board is cleared away before the story returns. Outside
                                    // a story, closing the window does nothing here.
                                    if (const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance())
                                        level->HideUIandChess();
                                    ReturnToStory(false);
                                }},
                               Unowned([] { ObserverMgr::notifyObserver("CreateLevelMap"); }));
}

// ---- Coins on the goal item ----

void RescueSceneUI::GameOver() {
    // Turns the goal item into a coin counter that starts at zero.
    _uiGoalItem->Fill(
        {.targetType = LevelTargetType::Collect, .collectType = LevelCollectType::Coin, .collectCount = 0});
}

void RescueSceneUI::OnLevelFinalRewardCoin(int coins) {
    GameOver();
    // Has to follow GameOver, which fills the item with a count of 0 and would wipe out this
    // number.
    _uiGoalItem->SetCount(coins, true);
    _stepText->SetTextStr("0");
}

void RescueSceneUI::OnLevelRewardCoin(Ref<ElementSprite> special) {
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (!special || !level) return;
    const Vec3 position = level->getTilePosition(special->elementIndex);
    const int coins = MapU::GetSpecialSpriteToCoinCount(special);
    // Both ways add up to the same total. For 3 coins a weak device sends one coin worth 3, while
    // others send three coins worth 1 each.
    if (_isLowDevice) {
        ShowAnimation(position, special->elementIndex, 0, coins);
    } else {
        for (int i = 0; i < coins; ++i) ShowAnimation(position, special->elementIndex, i, 1);
    }
    AudioMgr::PlaySound("Common/SFX_CoinGet");
}

void RescueSceneUI::ShowAnimation(Vec3 position, int, int i, int addNum) {
    const Ref<FxPool> pools = FxPool::Instance();
    if (!pools || !pools->mapRewardFlyToGoalEffect) return;
    const Vec3 start = position + Vec3(VisualRandom::Range(-0.3f, 0.3f), VisualRandom::Range(-0.5f, 0.5f), 0);
    const Ref<ObjectPool> pool = pools->mapRewardFlyToGoalEffect;
    const Ref<Node> coin = pool->ApplyObject();
    coin->SetPosition(start);
    PlayPositionTween(coin, 1.65f);
    const Vec3 goal = _uiGoalItem->node->Position();
    // The middle point lies 5 units lower and away from the goal, so the coin swings out before it
    // turns in. From x = 2 with the goal at x = -1 it is 2 + 3 * 0.3 = 2.9.
    const Vec3 p2(start.x + (start.x - goal.x) * 0.3f, start.y - 5, start.z);
    const Vec3 p3(goal.x, goal.y, 0);
    Ref<Node> tail;
    Ref<ObjectPool> tailPool;
    if (DeviceU::IsHighDevice()) {
        tailPool = pools->GetCommonParticlePool(kTailFolder, "CoinFlyTail");
        if (tailPool) {
            tail = tailPool->ApplyObject();
            tail->SetPosition(start);
            // A pooled tail may still hold its last flight. It is cleared after being moved, so no
            // streak is drawn from the old place to the new one.
            NodeU::ClearTrails_Particle(tail);
            tail->SetLayer(8, true);
        }
    }
    // Coins with a higher i start later by a tenth of a second each, so i = 2 leaves after 0.2
    // seconds and lands 2 seconds after the call.
    Tween::Float(0, 1, 1.8f,
                 {coin,
                  [coin, tail, start, p2, p3](float t) {
                      const Vec3 at = BezierU::CalculateCubicBezierPoint(t, start, p2, p3);
                      coin->SetPosition(at);
                      if (tail) tail->SetPosition(at);
                  }})
        .SetEase(Ease::InSine)
        .SetDelay(float(i) * 0.1f)
        .SetTarget(coin)
        .OnComplete({this, [this, pool, coin, tail, tailPool, addNum] {
                         if (coin) pool->ReturnObject(coin);
                         if (tail && tail->ActiveSelf()) tailPool->ReturnObject(tail);
                         // The counter rises on landing, not on departure, so the number shown
                         // matches the coins that have arrived.
                         _levelRewardCoin += addNum;
                         _uiGoalItem->SetCount(_levelRewardCoin, true);
                         AudioMgr::PlaySound("Common/SFX_CoinFlyColumn");
                     }});
}

void RescueSceneUI::OnCoinLvCoin(int elementIndex) { ShowAnimationCoinLv(elementIndex); }

// Maps a distance to a time factor between 25/30 and 36/30. Halfway between the two ends it is
// 25/30 + 5.5/30, about 1.02. Distances outside the range are held at the nearer end, and a range
// of zero width counts as the near end.
float RescueSceneUI::CoinDistanceFactor(float distance, float minDistance, float maxDistance) {
    const float span = maxDistance - minDistance;
    const float n = span != 0 ? (distance - minDistance) / span : 0;
    return n < 0 ? 25.0f / 30 : 25.0f / 30 + 11.0f / 30 * std::min(n, 1.0f);
}

void RescueSceneUI::ShowAnimationCoinLv(int elementIndex) {
    const Ref<FxPool> pools = FxPool::Instance();
    const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
    if (!pools || !pools->mapRewardFlyToGoalEffect || !level) return;
    const int frame = Time::FrameCount();
    // Coins collected in the same frame are numbered from 0, and the first coin of a new frame
    // starts over. The number only shifts the sprite frames: the third coin's begin 2/30 of a
    // second late, while its flight starts at once.
    if (frame == _coinCollectFrame) {
        ++_coinCollectFrameIndex;
    } else {
        _coinCollectFrame = frame;
        _coinCollectFrameIndex = 0;
    }
    const Vec3 cell = level->getTilePosition(elementIndex);
    const Vec3 goal = _uiGoalItem->node->Position();
    // A zero maximum means not yet measured. The first and last grid cells serve as the two ends
    // of the range, and the result is kept for later coins.
    if (_maxdis == 0) {
        _mindis = Planar(level->getTilePosition(0), goal);
        _maxdis = Planar(level->getTilePosition(ElementU::MapGridCount - 1), goal);
    }
    const Ref<ObjectPool> pool = pools->mapRewardFlyToGoalEffect;
    const Ref<Node> coin = pool->ApplyObject();
    coin->SetPosition(Vec3(cell.x, cell.y, 0));
    for (const char* part : {"Obj", "Shadow"}) {
        if (const Ref<Node> child = coin->Find(part))
            if (const Ref<SpriteAnim> frames = child->GetComponent<SpriteAnim>())
                frames->SetDelay(float(_coinCollectFrameIndex) / 30);
    }
    const float k = CoinDistanceFactor(Planar(cell, goal), _mindis, _maxdis);
    PlayPositionTween(coin, k * 1.1f);
    const float tile = ScreenU::ScaledTileSizeY;
    // A sideways step of 15 percent of the distance towards the goal. With the cell at x = 3 and
    // the goal at x = 1 it is -0.3, so the dip ends at 2.7.
    const float h = -0.15f * (cell.x - goal.x);
    const Vec3 p1(cell.x, cell.y, 0), p2(cell.x, cell.y - 1.3f * tile, 0), p3(cell.x + h, cell.y - 1.3f * tile, 0);
    // This control point continues the line from p2 through p3 by the same step, so the coin
    // passes from the first curve into the second without a kink.
    const Vec3 q2(p3.x + h, p3.y, 0), q3(goal.x, goal.y, 0);
    // The two parts share k seconds as 17/60 and 43/60. The second is delayed by exactly the
    // length of the first, so they never move the coin at the same time.
    Tween::Float(
        0, 1, k * 17 / 60,
        {coin, [coin, p1, p2, p3](float t) { coin->SetPosition(BezierU::CalculateCubicBezierPoint(t, p1, p2, p3)); }})
        .SetEase(Ease::Linear)
        .SetTarget(coin);
    Tween::Float(
        0, 1, k * 43 / 60,
        {coin, [coin, p3, q2, q3](float t) { coin->SetPosition(BezierU::CalculateCubicBezierPoint(t, p3, q2, q3)); }})
        .SetEase(Ease::InOutSine)
        .SetDelay(k * 17 / 60)
        .SetTarget(coin)
        .OnComplete({this, [this, pool, coin] {
                         // A coin destroyed in flight is neither returned to the pool nor counted.
                         if (!coin) return;
                         pool->ReturnObject(coin);
                         ++_levelRewardCoin;
                         _uiGoalItem->SetCount(_levelRewardCoin, true);
                     }});
}
