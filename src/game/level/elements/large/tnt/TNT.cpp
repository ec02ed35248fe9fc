/*
 * Runs a cake of eight candles, two for each of four colours, from its first hit to the blast that
 * clears it off the board. Side hits pick a colour and pass through OnSideRealAtk, other hits come
 * straight to Attacked, and either way one candle lights for each point of shown hp lost. The hit
 * that takes the shown hp to zero books a turn in nextDestroyedTime, which the cakes share so that
 * they go off one after another. Destroyed, FlyUp and GoOff then play the ending as a chain of
 * timed steps that finishes in the pool. The four colour counts are the state that is saved, and
 * hp is worked out from them on restore.
 */
#include "game/level/elements/large/tnt/TNT.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/motion/TweenUEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapBombU.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/elements/large/tnt/TntCandle.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

// Each of these fields may be left unset, so the code below tests them before use and the cake
// still works without its pictures.
FIELDS(TNT, OPTIONAL(spineAnimation).Clips("Click", "disappear", "Fly"), OPTIONAL(backEffect), OPTIONAL(frontEffect));

namespace {
// The four values must stay next to each other with red lowest and yellow highest, because
// CheckLightable and SideAttacked2 test a colour by that range.
constexpr int kRed = 1, kGreen = 2, kBlue = 3, kYellow = 4;
constexpr std::string_view kRibbons = "TNT/CakeParticle_Ribbons";
constexpr std::string_view kRibbonsBomb = "TNT/CakeParticle_RibbonsBomb";
constexpr int kFlightRaise = 12200;
// Both kDisappear and kLeave count from the start of Destroyed. FlyUp begins at kDisappear, so it
// waits only the difference, 0.167 seconds, before leaving the cells.
constexpr float kBurnDown = 0.3f, kDisappear = 1.35f, kLeave = 1.35f + 0.167f;

// The slots of the candles, in the order of the candles.
constexpr std::string_view kSlots[TNT::kCandles] = {"Green1", "Green2", "Blue1",   "Blue2",
                                                    "Red1",   "Red2",   "Yellow1", "Yellow2"};

// The second candle of a colour sits right after the first, and the order has to match kSlots. The
// -1 must not reach the candle list: callers pass a colour that has already been checked or comes
// from a fixed list.
int FirstCandle(int color) {
    switch (color) {
    case kGreen: return 0;
    case kBlue: return 2;
    case kRed: return 4;
    case kYellow: return 6;
    default: return -1;
    }
}

// Joined with 1 or 2 this gives a name in kSlots, such as "Green" and 2 for "Green2", so the
// spelling must agree with that table.
std::string_view ColorName(int color) {
    switch (color) {
    case kGreen: return "Green";
    case kBlue: return "Blue";
    case kRed: return "Red";
    case kYellow: return "Yellow";
    default: return "";
    }
}

// A level may begin while the cakes of the one before were still booked to go off.
void ForgetBookedCakes() { TNT::nextDestroyedTime = 0; }
BOARD_HOOK(Cells, ForgetBookedCakes);
} // namespace

// True once the last booked turn is over. Attacked makes the same comparison to decide whether a
// finished cake may start without queueing.
bool TNT::calm() { return Time::Now() > nextDestroyedTime; }

void TNT::OnCreate() {
    LargeSprite::OnCreate();
    for (int index = 0; index < kCandles; ++index) {
        const Ref<Node> found = node->Find(Format("candles/candle{0}", index));
        // A candle that is not found still takes a place in the list as null. Skipping it would
        // shift the later ones and break the indices that FirstCandle gives.
        candles.push_back(found ? found->GetComponent<TntCandle>() : Ref<TntCandle>{});
    }
}

// A cake may come back from the pool after an earlier life, so counts, slot pictures and glows are
// set back here. The candles' own states are not touched; GoOff has already put them out.
void TNT::OnEnable() {
    LargeSprite::OnEnable();
    maxHp = GetMaxHp();
    redAttack = greenAttack = blueAttack = yellowAttack = 0;
    for (const std::string_view slot : kSlots) ChangeSlotAttachment(slot, "wdr1");
    if (backEffect) backEffect->SetActive(false);
    if (frontEffect) frontEffect->SetActive(false);
}

// Hands out the address of the count so that LightCandle can raise it in place. Null stands for a
// colour that has no candles.
int* TNT::CountOf(int color) {
    switch (color) {
    case kRed: return &redAttack;
    case kGreen: return &greenAttack;
    case kBlue: return &blueAttack;
    case kYellow: return &yellowAttack;
    default: return nullptr;
    }
}

// An unknown colour reads as 0, the same as a colour with nothing lit, so CheckLightable has to
// test the range before it trusts this number.
int TNT::LitOf(int color) const {
    switch (color) {
    case kRed: return redAttack;
    case kGreen: return greenAttack;
    case kBlue: return blueAttack;
    case kYellow: return yellowAttack;
    default: return 0;
    }
}

// Gives -1 both for an index outside the list and for a candle that was not found.
int TNT::CandleState(int index) const {
    return index >= 0 && index < int(candles.size()) && candles[index] ? candles[index]->state : -1;
}

bool TNT::CheckLightable(int color) const { return color >= kRed && color <= kYellow && LitOf(color) < 2; }

// In the slots "dr1" is the picture of a lit candle and "wdr1" that of an unlit one. A skeleton
// that lacks the slot is left alone.
void TNT::ChangeSlotAttachment(std::string_view slotName, std::string_view state) {
    if (spineAnimation && spineAnimation->HasSlot(slotName)) spineAnimation->SetAttachment(slotName, state);
}

// Changes nothing and returns false when the colour is unknown or has both candles lit. The count
// goes up first and then picks the candle: with one blue lit it becomes 2, which gives candle 2 +
// 2 - 1 = 3 and slot "Blue2".
bool TNT::LightCandle(int color) {
    int* count = CountOf(color);
    if (!count || *count > 1) return false;
    const int lit = ++*count;
    if (const Ref<TntCandle>& candle = candles[FirstCandle(color) + lit - 1]) candle->SetState(TntCandle::Lighting);
    ChangeSlotAttachment(Format("{0}{1}", ColorName(color), lit), "dr1");
    AudioMgr::PlaySound("LevelScene/SFX_Cake_CandleLightOne");
    return true;
}

// Fills one colour before going on to the next: on a fresh cake, three such hits light Green1,
// Green2 and Blue1. The error is reached only when all four colours are full.
void TNT::LightAnyCandle() {
    for (const int color : {kGreen, kBlue, kRed, kYellow})
        if (LightCandle(color)) return;
    DebugEx::LogError(
        "蛋糕出现错误：特消攻击蛋糕，要么不能攻击，能攻击就一定会点亮，，应该不会出现已经全点亮还能攻击的情况才对！");
}

void TNT::ShakeByAttack() {
    if (spineAnimation) spineAnimation->Play("Click");
}

// A colour that is already full drops the hit here, before any hp is touched.
void TNT::SideAttacked(int atkedElementIndex, int color) {
    if (CheckLightable(color)) OnSideRealAtk(atkedElementIndex, color);
}

// The second colour is only a fallback, so one call lights at most one candle. With both reds lit,
// a hit of red and blue lights a blue. A first colour outside the range drops the hit whatever the
// second is.
void TNT::SideAttacked2(int atkedElementIndex, int color, int color2) {
    if (color < kRed || color > kYellow) return;
    if (CheckLightable(color))
        OnSideRealAtk(atkedElementIndex, color);
    else if (CheckLightable(color2))
        OnSideRealAtk(atkedElementIndex, color2);
}

void TNT::OnSideRealAtk(int cell, int color) {
    // This comes before the shake and the removal of the lock, so a refused hit leaves no trace on
    // the cake.
    if (!PreReduceHp(true)) return;
    ShakeByAttack();
    RemoveLock();
    const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
    const Ref<CoverSprite> cover = CoverSpriteU::GetCover(cell);
    if (sky && sky->IsCanDestroy()) {
        MapDestroyU::DestroySky(cell);
        DebugEx::LogError("蛋糕出现错误：蛋糕上方不能有可以受击的天空层！");
    } else if (cover && cover->IsCanDestroy()) {
        if (cover->IsCanBeSide()) MapDestroyU::DestroyCover(cell, false);
        DebugEx::LogError("蛋糕出现错误：蛋糕上方不能有可以受击的覆盖层！");
    } else if (!cover && !SurroundSpriteU::IsSurround(cell)) {
        LightCandle(color);
        // Attacked lights the next candle itself for a hit that is not special. The flag tells it
        // that this hit has already lit one of its own colour; without it one hit would light two
        // candles. It is cleared straight after, so that later hits light theirs.
        sideLit = true;
        Attacked(cell, false, 0, true, false);
        sideLit = false;
    }
}

// The cell is ignored, since a hit on any cell of the cake counts the same. The delay matters only
// for the hit that finishes the cake.
void TNT::Attacked(int, bool isSpecial, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    if (isSpecial) {
        ShakeByAttack();
        LightAnyCandle();
    } else if (!sideLit) {
        // Any other hit lights the next candle too: a saved cake counts its hits by its lit candles.
        LightAnyCandle();
    }
    if (showHp() == 0) {
        const float now = Time::Now();
        ++GameMgr::totalActivatingCakeCount;
        // Reserves a full turn from now for each cake counted so far, so a count of 3 gives now
        // plus three times DestroyedNeedTime. Unlike nextDestroyedTime it leaves the delay out.
        GameMgr::cakeBrokenEndTime = now + GameMgr::totalActivatingCakeCount * DestroyedNeedTime;
        float wait = delay;
        if (now > nextDestroyedTime) {
            nextDestroyedTime = now + DestroyedNeedTime + delay;
        } else {
            // Queues behind the turns already booked. If a cake starts at 10 with no delay, its
            // turn lasts until 10 + DestroyedNeedTime; one finished at 11 waits DestroyedNeedTime
            // - 1 and moves the end on to 10 + 2 * DestroyedNeedTime.
            wait = Time::Between(now, nextDestroyedTime + delay);
            nextDestroyedTime = nextDestroyedTime + delay + DestroyedNeedTime;
        }
        if (Time::Moment(wait) > 0)
            Delay(node, wait, {this, [this] { Destroyed(); }});
        else
            Destroyed();
    }
    UpdateElementSprite();
    // Runs for each hit that counts, not once for each cake, so a goal for cakes goes up with
    // every candle. The last hit gets here too, as Destroyed only sets timers and leaves the cake
    // in place.
    if (CollectTargetU::isNeedCollect(collectType)) Collected();
    SendRescueEnergy();
}

void TNT::Collected() {
    if (!CollectTargetU::isNeedFlyTopToCollect(this)) {
        CountGoalInPlace();
        return;
    }
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    // The count goes up before the icon sets off, so it stands even when FlyIcon finds no icon to
    // send.
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    FlyIcon(goalIndex);
}

void TNT::FlyIcon(int goalIndex) {
    const Ref<ObjectPool> pool = TilePool::Instance()->GetCollectTargetPool(collectType);
    const Ref<Node> icon = pool ? pool->ApplyObject(true) : Ref<Node>{};
    if (!icon) return;
    // The icons rise from the candles in turn, whichever candle the hit lit.
    const int candle = maxHp - 1 - showHp();
    // With a maxHp of 8 the first hit leaves 7 and gives candle 0, and the last leaves 0 and gives
    // candle 7. An index outside the list or a missing candle falls back to the middle of the
    // cake.
    const Vec3 start = candle >= 0 && candle < int(candles.size()) && candles[candle]
                           ? candles[candle]->node->Position()
                           : node->Position();
    icon->SetPosition(start);
    icon->SetLocalScale(0.47f);
    if (const Ref<SpriteRenderer> picture = icon->GetComponent<SpriteRenderer>())
        picture->SetSortingOrder(kFlightOrder);
    icon->SetLayer(kFlightLayer);
    const Vec3 top = start + Vec3(0, 1.4f, 0);
    // Copied so that the callback needs nothing from the cake. It belongs to the icon, which may
    // still be rising when the cake has gone.
    const LevelCollectType type = collectType;
    TweenUEx::DOMoveU(icon, top, 0.5f).OnComplete({icon, [icon, top, type, goalIndex] {
                                                       icon->SetPosition(top);
                                                       if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
                                                           level->MoveToUIGoalItem(icon, type, goalIndex, true, true);
                                                   }});
}

void TNT::OnClick() {
    // A cake waiting for its turn to go off no longer answers taps.
    if (showHp() == 0) return;
    ShakeByAttack();
    if (DeviceU::IsHighDevice())
        for (const Ref<TntCandle>& candle : candles)
            if (candle && candle->state == TntCandle::Lit) candle->SetState(TntCandle::Flicker);
    AudioMgr::PlaySound("LevelScene/SFX_Cake_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void TNT::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
}

// Puts candles straight into their final state, without the lighting step or its sound. The counts
// must be stored before the loop, which reads them through LitOf. Hp is left to the caller.
void TNT::SetLight(int r, int g, int b, int y) {
    redAttack = r;
    greenAttack = g;
    blueAttack = b;
    yellowAttack = y;
    for (const int color : {kGreen, kBlue, kRed, kYellow}) {
        for (int n = 1; n <= 2; ++n) {
            const bool lit = LitOf(color) >= n;
            if (const Ref<TntCandle>& candle = candles[FirstCandle(color) + n - 1])
                candle->SetState(lit ? TntCandle::Lit : TntCandle::Unlit);
            // A resumed cake shows its lit candles as they were.
            ChangeSlotAttachment(Format("{0}{1}", ColorName(color), n), lit ? "dr1" : "wdr1");
        }
    }
}

// Each count is 0 to 2 and takes two bits, red highest and yellow lowest. One red, two greens and
// one yellow give 64 + 32 + 0 + 1 = 97.
void TNT::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* cake = dynamic_cast<CacheData::ElementData_TNT*>(&record))
        cake->lightColorMask = redAttack * 64 + greenAttack * 16 + blueAttack * 4 + yellowAttack;
}

void TNT::RestoreCacheState(const CacheData::ElementRecord& record) {
    const auto* cake = dynamic_cast<const CacheData::ElementData_TNT*>(&record);
    if (!cake) return LargeSprite::RestoreCacheState(record);
    const int mask = cake->lightColorMask;
    const int r = (mask >> 6) & 3, g = (mask >> 4) & 3, b = (mask >> 2) & 3, y = mask & 3;
    // One point of hp is left for each unlit candle: the mask 97 unpacks to 1, 2, 0 and 1, which
    // leaves 8 - 4 = 4.
    SetHp(kCandles - r - g - b - y);
    SetLight(r, g, b, y);
}

void TNT::AllCandles(int state) {
    for (const Ref<TntCandle>& candle : candles)
        if (candle) candle->SetState(state);
}

// Returns at once with both steps booked. The cake keeps its cells until kLeave, shortly after
// FlyUp has begun.
void TNT::Destroyed() {
    Delay(node, kBurnDown, {this, [this] { AllCandles(TntCandle::BurningDown); }});
    Delay(node, kDisappear, {this, [this] { FlyUp(); }});
}

// Books the whole flight in one go, so the delays must be changed together. Counted from here, the
// cells are freed at 0.167 seconds, the cake reaches the middle at 0.66, the blast and the
// shrinking start at about 1.29, and the cake goes back to the pool at about 1.43.
void TNT::FlyUp() {
    Delay(node, 1 / 6.0f, {this, [] {
                               if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
                                   level->ShowSpecialBlackMask(true);
                           }});
    redAttack = greenAttack = blueAttack = yellowAttack = 0;
    if (spineAnimation) spineAnimation->Play("disappear");
    Delay(node, kLeave - kDisappear, {this, [this] {
                                          for (const int cell : areaIndexList)
                                              if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
                                                  level->SetElementSprite(cell, nullptr, false);
                                          AddOrder(kFlightRaise);
                                          if (spineAnimation) spineAnimation->Play("Fly");
                                          AudioMgr::PlaySound("LevelScene/SFX_Cake_CandleLightAll");
                                      }});
    const Vec3 middle(0, MapU::GetLevelMapOffsetY() + 2, 0);
    Tween::Sequence()
        .AppendInterval(0.13333334f)
        .AppendInterval(0.16f)
        .Append(TweenUEx::DOMoveU(node, middle, 0.26666668f)
                    .OnComplete({this,
                                 [this] {
                                     if (!DeviceU::IsHighDevice()) return;
                                     for (const Ref<Node>& glow : {backEffect, frontEffect})
                                         if (glow) glow->SetActive(true);
                                     // The glow starts at 0.66 seconds and ends at about 1.33,
                                     // just before the shrinking cake is handed back.
                                     Delay(node, 0.6666667f,
                                           {this, [this] {
                                                for (const Ref<Node>& glow : {backEffect, frontEffect})
                                                    if (glow) glow->SetActive(false);
                                            }});
                                 }}))
        .Join(TweenUEx::DOScaleU(node, Vec3(1.05f, 1.05f, 1), 0.16666667f))
        .SetDelay(0.1f);
    for (const Ref<TntCandle>& candle : candles) {
        if (!candle) continue;
        // The candles hang under the cake's node, so this growth multiplies with the cake's own:
        // 1.05 * 1.05 is about 1.10.
        TweenUEx::DOScaleU(candle->node, Vec3(1.05f, 1.05f, 1), 0.16666667f).SetDelay(0.26666668f);
        if (candle->fireTrans) TweenUEx::DOScaleU(candle->fireTrans, 2.0f, 0.2f).SetDelay(0.26666668f);
    }
    Delay(node, 0.3f, {this, [] {
                           FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kRibbons),
                                          Vec3(0, MapU::GetLevelMapOffsetY(), 0));
                       }});
    Delay(node, 0.46666667f, {this, [this] { AllCandles(TntCandle::GoingOut); }});
    Delay(node, 0.42666668f, {this, [this] {
                                  Delay(node, 0.8666667f, {this, [this] { GoOff(); }});
                                  Delay(node, 0.8666667f,
                                        {this, [this] {
                                             TweenUEx::DOScaleU(node, Vec3(0, 0, 1), 0.13333334f)
                                                 .SetEase(Ease::InSine)
                                                 .OnComplete({this, [this] {
                                                                  // Takes back the raise given at the start of the
                                                                  // flight. It has to happen before the return, or the
                                                                  // cake would carry the raised order into the pool.
                                                                  AddOrder(-kFlightRaise);
                                                                  MarkAndReturnToPool();
                                                              }});
                                             // Copied before the wait because shrinking takes only
                                             // 0.133 seconds: the cake is back in the pool before
                                             // these 0.3 seconds are over, and its own index may
                                             // no longer be this one.
                                             const int anchor = elementIndex;
                                             Delay(node, 0.3f,
                                                   {this, [anchor] {
                                                        const Ref<ILevelLogic> level = ILevelLogic::Instance();
                                                        if (!level) return;
                                                        level->ShowSpecialBlackMask(false);
                                                        const Ref<ObjectPool> highlight =
                                                            FxPool::Instance()->mapGridTileHighLight;
                                                        if (highlight && DeviceU::IsHighDevice())
                                                            FxPool::PlayAt(highlight, level->getTilePosition(anchor));
                                                    }});
                                         }});
                              }});
}

void TNT::GoOff() {
    AudioMgr::PlaySound("LevelScene/SFX_Cake_CongratulateFireworks");
    // The blast starts from where the cake has flown to, not from the cells it stood on, which
    // were emptied more than a second earlier.
    MapBombU::BombAllByCake(node->Position(), this, false, true);
    AllCandles(TntCandle::Unlit);
}

// FlyUp asks for the ribbons by the same name, so a change of the name must reach both places; the
// shared constant sees to that.
void TNT::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    FxPool::Instance()->SetLargeParticlePool(kRibbons, 1);
    FxPool::Instance()->SetLargeParticlePool(kRibbonsBomb, 1);
}
