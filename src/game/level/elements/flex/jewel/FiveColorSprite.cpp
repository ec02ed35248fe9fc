/*
 * Runs a coloured piece from pool to removal: it takes hits, strikes its four neighbours, plays
 * its break and either flies to a goal or is destroyed. Attacked takes one shown hit point per
 * call and, at zero, leads to Finish, which picks Collected or Destroyed. Hits are booked
 * beforehand as locks, so Breaked releases a lock before it lands a hit. Pieces are reused through
 * a pool, so OnEnable, Init and Destroyed put back scale, glow, order and colour, and delayed work
 * must allow for a piece that has been handed out again.
 */
#include "game/level/elements/flex/jewel/FiveColorSprite.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(FiveColorSprite, SELF().Children("root"), OPTIONAL(lightObj), OPTIONAL(shadowObj));

namespace {

constexpr int kPieceOrder = 1;
constexpr char kCollectEffectFolder[] = "Assets/Res/Effects/Particle/Element/Terrain/";
constexpr char kCollectEffect[] = "Total/CollectParticle";

struct Shatter {
    const char* effect;
    const char* sound;
};

// The rows follow the values of FlexElementType, so the type with value 1 reads the first row. A
// type that is not one of the five colours gives null, which callers must test for.
const Shatter* ShatterOf(FlexElementType type) {
    static constexpr Shatter kShatters[] = {
        {"Jewel/RedShatterParticle", "LevelScene/Match_Red_B"},
        {"Jewel/GreenShatterParticle", "LevelScene/Match_Green_B"},
        {"Jewel/BlueShatterParticle", "LevelScene/Match_Blue_B"},
        {"Jewel/YellowShatterParticle", "LevelScene/Match_Yellow_B"},
        {"Jewel/PinkShatterParticle", "LevelScene/Match_Purple_B"},
    };
    return IsFiveColor(type) ? &kShatters[int(type) - 1] : nullptr;
}

// False when this clearing has hit it already.
bool IsFirstHit(ElementList& alreadyHit, const Ref<ElementSprite>& element) {
    if (std::ranges::count(alreadyHit, element) > 0) return false;
    alreadyHit.push_back(element);
    return true;
}

}

void FiveColorSprite::OnCreate() {
    FlexSprite::OnCreate();
    if (shadowObj) companions.push_back(shadowObj);
}

void FiveColorSprite::OnEnable() {
    ShowGlow(false);
    cannotNormalMatch = false;
    // A break that the pool cut short leaves it shrunk.
    if (const Ref<Node> root = node->Find("root")) root->SetLocalScale(1);
    FlexSprite::OnEnable();
}

void FiveColorSprite::OnDisable() {
    ShowGlow(false);
    FlexSprite::OnDisable();
}

void FiveColorSprite::Init(int tileIndex) {
    FlexSprite::Init(tileIndex);
    // Must come before the order is set: putting out a lit piece lowers its sorting order by 1, so
    // the other way round it would end at 0 instead of kPieceOrder.
    SetLight(false, false, kLit);
    SetOrderAndLayer(kPieceOrder, kBoardLayer);
}

void FiveColorSprite::OnPreLoad(int count) {
    if (const Shatter* shatter = ShatterOf(flexType)) FxPool::Instance()->SetFlexParticlePool(shatter->effect, count);
    FxPool::Instance()->SetCommonParticlePool(kCollectEffectFolder, kCollectEffect, count);
}

// ---- Being hit ----

void FiveColorSprite::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                               bool isMatched) {
    // A hit on a piece with no shown points left is logged and dropped, so the removal below
    // cannot start twice.
    if (showHp() < 1) return DebugEx::LogErrorFormat("扣血超过实际血量 {0}:{1}", elementIndex, Describe());
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        UpdateElementSprite();
    } else {
        // A wanted piece gives up its cell at once, before the ground is hit and before any delay;
        // its flight starts later, in Finish.
        if (CollectTargetU::isNeedCollect(collectType)) LeaveCellForGoal(delay);
        if (attackGroundAndAppend) DestroyGroundAndAppend(atkedElementIndex, isSpecial);
        if (delay > 0)
            Delay(node, delay, {this, &FiveColorSprite::Finish});
        else
            Finish();
    }
    PlayBeAttackedSound();
    if (!isMatched) CountForEvents();
}

// The cell stays locked until the piece has lifted clear of it.
void FiveColorSprite::LeaveCellForGoal(float delay, std::string_view lostLog) {
    constexpr float kLiftTime = 0.25f;
    // The piece leaves the grid now, although its node is still on show until Finish.
    if (InMap())
        ILevelLogic::Instance()->SetElementSprite(elementIndex, nullptr, false);
    else
        DebugEx::LogErrorFormat(lostLog, Describe(), elementIndex);
    // No lock is taken in this case, so none may be released later.
    if (isSpecialHitByColorCombo) return;
    SkySpriteU::LockTile(elementIndex, TileLockType::ElementCollect);
    // Not bound to the piece, which may be back in its pool by then.
    Delay(std::max(delay, 0.0f) + kLiftTime, {ILevelLogic::Instance(), [cell = elementIndex] {
                                                  SkySpriteU::UnlockTile(cell, TileLockType::ElementCollect);
                                              }});
}

// Asks again whether the type is wanted, at the end of the delay. The column decides which side
// the flight takes.
void FiveColorSprite::Finish() {
    if (CollectTargetU::isNeedCollect(collectType))
        Collected(Col() > kFlightMiddleCol);
    else
        Destroyed();
}

void FiveColorSprite::CountForEvents() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Only red pieces count, and only while the event is active and the closing award has not
    // begun. Matched pieces do not come here, as Attacked calls this for other hits alone.
    if (flexType != FlexElementType::Jewel_Red || !level || level->isNormalAwardTimeStart ||
        !level->isCollectRedGloveActive)
        return;
    ++GameMgr::clearRedJewelCountInOneLevel;
    level->ShowCollectItemAni(elementIndex, 1);
}

void FiveColorSprite::DestroyGroundAndAppend(int attackedTileIndex, bool isSpecial) {
    // A negative index means that the hit named no cell, so the piece's own is used.
    const int cell = attackedTileIndex < 0 ? elementIndex : attackedTileIndex;
    MapDestroyU::DestroyGroundElement(cell, isSpecial);
    MapDestroyU::DestroyAppend(cell);
}

// Uses up all the hit points at once. Hits already booked land first and reach the ground; the
// rest are booked and landed one by one without touching it. With showHp 3 and one lock, the first
// loop lands 1 hit and the second lands 2.
void FiveColorSprite::Breaked(int atkedElementIndex) {
    const auto land = [&](bool reachesGround) {
        RemoveLock();
        MatchDestroyedParticle(elementIndex, false);
        Attacked(atkedElementIndex, true, 0, reachesGround, false);
    };
    // The count is read once, before the loop, because each landing releases a lock.
    for (int booked = LockCount(); booked > 0; --booked) land(true);
    for (int left = showHp(); left > 0 && PreReduceHp(false); --left) land(false);
}

void FiveColorSprite::Collected(bool leftOrRight) {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    // Light and pending order changes are dealt with first, so the flight order set below is the
    // one that stands.
    if (lighting) SetLight(false, false, kLit);
    if (shadowObj) shadowObj->node->SetActive(false);
    CancleAtkAddOrder();
    CancleClickAddOrder();
    SetOrderAndLayer(kFlightOrder, kFlightLayer);
    ILevelLogic::Instance()->MoveToUIGoalItem(node, collectType, goalIndex, leftOrRight, true);
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
}

void FiveColorSprite::Destroyed() {
    // A piece still falling has its fall abandoned before the base class removes it.
    if (IsMoving()) {
        DebugEx::LogErrorFormat("Destroyed Error {0} {1} {2}", elementIndex, Describe(), IsMoving());
        AbandonFall();
    }
    FlexSprite::Destroyed();
    // Matching may have shrunk or tinted the piece, and the pool would hand it out again like
    // that.
    ResetColor();
    if (spriteRenderer) spriteRenderer->node->SetLocalScale(1);
    node->SetLocalScale(1);
    // The member is emptied before the effect goes back, so the same effect cannot be returned
    // twice.
    if (const Ref<Node> effect = std::exchange(disappearParticleObj, nullptr)) ReturnToPool(effect);
}

int FiveColorSprite::GetPlaneTargetWeight(int, PropellerAim aim) {
    constexpr int kWantedOnBoardWeight = 100;
    const int hitPoints = GetWeightHp(aim);
    // A type that has hit points in its table but none left to take is no target at all.
    if (hitPoints < 1 && excel->Hp > 0) return 0;
    const ElementVo& row = RowForHp(hitPoints);
    // For example, with Weight 10 and TargetWeight 50 a goal piece scores 60, a piece wanted only
    // on the board 10 + 100 = 110, and any other piece 10.
    if (CollectTargetU::isNeedCollect(collectType)) return row.Weight + row.TargetWeight;
    return row.Weight + (MapU::IsNeedCollect(collectType) ? kWantedOnBoardWeight : 0);
}

// ---- Hitting its neighbours ----

void FiveColorSprite::AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList, int,
                                 RemoveDuplicateType removeDuplicateType) {
    using enum DirectionType;
    if (!IsCanSide()) return;
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return DebugEx::LogErrorFormat(LostSideLog(), Describe());
    for (const DirectionType side : {Left, Right, Up, Down}) {
        MapGrid* neighbor = grid->Neighbor(side);
        if (!neighbor) continue;
        // The direction holds just for the duration of this hit and is cleared right after, so
        // that a later hit from elsewhere does not find it.
        neighbor->SetHitDir(side);
        HitNeighbor(*neighbor, removeDuplicateList, removeSkySpritesDuplicateList, removeDuplicateType);
        neighbor->SetHitDir(None);
    }
}

void FiveColorSprite::HitNeighbor(const MapGrid& grid, ElementList* hitElements, ElementList* hitSkies,
                                  RemoveDuplicateType filter) {
    // A sky layer shields the element: whether or not it takes the hit, nothing below is touched.
    // One that is locked has a hit booked already and is passed over.
    if (const Ref<SkySprite> sky = grid.skySprite) {
        if (!sky->IsCanDestroy() || sky->LockCount() > 0) return;
        const bool onlyOnce = filter != RemoveDuplicateType::None && hitSkies && sky->isSideAtkRemoveDuplicate();
        // A sky is put on the list before IsCanBeSide is asked, so one that refuses side hits is
        // still listed.
        if ((onlyOnce && !IsFirstHit(*hitSkies, sky)) || !sky->IsCanBeSide()) return;
        sky->AddLock();
        sky->AddLockProtectTime(1);
        return sky->Attacked();
    }
    const Ref<ElementSprite> element = grid.elementSprite;
    if (!element || element->LockCount() > 0) return;
    // The filter picks who is hit once per clearing: under ColorAndJewel the elements of one
    // interface, under Config those whose own setting says so, otherwise none. Without a list
    // there is no such limit.
    const bool onlyOnce = filter == RemoveDuplicateType::ColorAndJewel
                              ? element.Is<IOneColorSideHitElement>()
                              : filter == RemoveDuplicateType::Config && element->isSideAtkRemoveDuplicate();
    if (onlyOnce && hitElements && !IsFirstHit(*hitElements, element)) return;
    element->SideAttacked(grid.elementIndex, MatchColorType());
}

// ---- Looks ----

void FiveColorSprite::MatchDestroyedParticle(int, bool isMatch) {
    constexpr float kShrinkTime = 13.0f / 120;
    constexpr float kBreakDelay = 1.0f / 12;
    // Under any of these layers the piece stays visible and the drop time is left alone.
    if (SkySpriteU::IsSky(elementIndex) || CoverSpriteU::IsCover(elementIndex) ||
        SurroundSpriteU::IsSurround(elementIndex))
        return;
    if (isMatch) {
        const Ref<Node> root = node->Find("root");
        // The shrink takes about 0.108 s and the break starts at 0.083 s, so the particles appear
        // while the piece is still shrinking.
        Tween::Scale(root, 0.2f, kShrinkTime)
            .SetEase(Ease::InQuad)
            .OnComplete({this, [this, root, use = returnToPoolTimes] {
                             root->SetLocalScale(1);
                             // If the count has changed, the piece has been back in the pool
                             // since, and hiding it now would hide its next use. The root's scale
                             // is put back either way.
                             if (use == returnToPoolTimes) node->SetActive(false);
                         }});
        Delay(node, kBreakDelay, {this, &FiveColorSprite::PlayBreak});
    } else {
        node->SetActive(false);
        PlayBreak();
    }
    MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
}

void FiveColorSprite::PlayBreak() {
    if (const Shatter* shatter = ShatterOf(flexType)) {
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(shatter->effect), node->Position());
        AudioMgr::PlaySound(shatter->sound);
    }
    FxPool::PlayAt(FxPool::Instance()->GetCommonParticlePool(kCollectEffectFolder, kCollectEffect), node->Position());
}

void FiveColorSprite::MatchMoveScaleRotateHide(DirectionType direct, float distance, float time, float endScale,
                                               float endRotate) {
    // Directions outside this range move nothing, but the drop time below is still set.
    if (IsBetween(direct, DirectionType::Up, DirectionType::Right)) {
        const Vec3 way = QVEnumU::ToVector3(direct);
        Tween::Move(node, node->Position() + way * distance, time);
        Tween::Scale(node, endScale, time);
        // The piece tilts the way it goes: with endRotate 30, left turns it to +30 degrees and
        // right to -30. Up and down leave it upright.
        if (way.x != 0) Tween::LocalRotate(node, {0, 0, -way.x * endRotate}, time);
    }
    MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
}

void FiveColorSprite::PlayAnimationByHash(int aimhash) {
    // A hash of -1 stands for a clip that was not found.
    if (aimhash == -1) return DebugEx::LogErrorFormat("五色普通消除动画不存在! {0}", Describe());
    PlayAnimation(aimhash);
}

void FiveColorSprite::PlayWithSurrounds(int state) {
    // Without an animator of its own the piece does not start its surrounds either, which keeps
    // the two in step.
    if (!animator) return;
    PlayAnimation(state);
    for (const Ref<SurroundSprite>& surround : dropBindObjList)
        if (surround) surround->PlayAnimationFromStart(state);
}

void FiveColorSprite::PlayMoveBeginAnim() { PlayWithSurrounds(AnimationClipName::FallingStart); }
void FiveColorSprite::PlayMoveEndAnim() { PlayWithSurrounds(AnimationClipName::FallingDone); }

void FiveColorSprite::ShowGlow(bool glowing) {
    if (lightObj) lightObj->SetActive(glowing);
    // The shadow shows exactly when the glow does not.
    if (shadowObj) shadowObj->node->SetActive(!glowing);
}

void FiveColorSprite::SetLight(bool light, bool isColor, float value) {
    ShowGlow(isColor && light);
    // A brightness of about 1 counts as unlit even when light is true. The order moves only when
    // the state changes, so repeated calls do not add up: 1 becomes 2 when lit, stays 2 if lit
    // again, and returns to 1.
    const bool lit = light && !Math::Approximately(value, 1);
    if (lit != lighting && spriteRenderer)
        spriteRenderer->SetSortingOrder(spriteRenderer->SortingOrder() + (lit ? 1 : -1));
    lighting = lit;
    FlexSprite::SetLight(light, isColor, value);
}

// The layer goes to the node and to the renderer's node, while the order needs a renderer.
void FiveColorSprite::SetOrderAndLayer(int order, int layer) {
    node->SetLayer(layer);
    if (!spriteRenderer) return;
    spriteRenderer->SetSortingOrder(order);
    spriteRenderer->node->SetLayer(layer);
}

void FiveColorSprite::InitOrder() {
    if (spriteRenderer) spriteRenderer->SetSortingOrder(kPieceOrder);
}

Ref<FiveColorSprite> FiveColorSprite::TakeCopy() const { return TilePool::Instance()->Take<FiveColorSprite>(flexType); }

Ref<FiveColorSprite> FiveColorSprite::GetNewAppearToCollect() {
    const Ref<FiveColorSprite> copy = TakeCopy();
    copy->SetAnimating(false);
    // Starts fully transparent so that the fade to 1 makes the copy appear over 0.1 s.
    copy->spriteRenderer->SetColor({1, 1, 1, 0});
    Tween::Fade(copy->spriteRenderer, 1, 0.1f);
    return copy;
}

Ref<FiveColorSprite> FiveColorSprite::GetNewToMerge() {
    const Ref<FiveColorSprite> copy = TakeCopy();
    // One above the flight order of collected pieces, so the copy is drawn over them in the same
    // layer.
    copy->SetOrderAndLayer(kFlightOrder + 1, kFlightLayer);
    return copy;
}
