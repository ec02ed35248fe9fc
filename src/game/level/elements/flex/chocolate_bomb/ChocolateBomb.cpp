/*
 * Counts down the shells, then takes the lit bomb through its last fall and its blast.
 * _pendingExplode marks the wait for a fall and _hasExploded marks everything from the start of
 * the final shake; either one makes the bomb lit. ExplodeAround is the gate shared by hits,
 * landings, retries, resumed saves and forced removal, and FinishExplode does the damage later.
 * The object is reused, so callbacks delayed on its node compare returnToPoolTimes and do nothing
 * in a later life. The hold on the board must be given back before each reuse.
 */
#include "game/level/elements/flex/chocolate_bomb/ChocolateBomb.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapBombU.h"
#include "game/level/board/MapGrid.h"
#include "game/level/board/MapGridU.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(ChocolateBomb, REQUIRED(_bombSpine).Clips("Shake"), REQUIRED(_sparkFx), REQUIRED(body),
       REQUIRED(animator).Clips("Empty", "ChocolateBombClip_Hit", "ChocolateBombClip"));

namespace {
constexpr std::string_view kHitParticles[] = {
    "ChocolateBomb/ChocolateBombParticle1", "ChocolateBomb/ChocolateBombParticle2",
    "ChocolateBomb/ChocolateBombParticle3", "ChocolateBomb/ChocolateBombParticle4",
    "ChocolateBomb/ChocolateBombParticle5"};
constexpr std::string_view kBreakParticle = "ChocolateBomb/ChocolateBombBreakParticle";
constexpr std::string_view kActivation = "LevelScene/SFX_Elements_Candy_Bomb_activation";

// Keeps the blast and the end-of-combo check from touching a level that is gone, destroyed or
// still loading.
bool IsLevelRunning() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && !level->IsDestroyed && !GameMgr::isSceneLoading;
}

// The hit's crumbs by the shells left after it; none once five or more are left.
std::string_view HitParticle(int shellsLeft) {
    return shellsLeft >= 0 && shellsLeft < int(std::size(kHitParticles)) ? kHitParticles[shellsLeft] : "";
}
} // namespace

// ---- Life ----

void ChocolateBomb::OnEnable() {
    FlexSprite::OnEnable();
    // Gives back a hold left from an earlier use before the state is reset.
    ReleaseBoardBusy();
    _pendingExplode = _hasExploded = _boostedHpForPendingDrop = _allowCollect = _hasCollected = false;
    node->SetLocalScale(1);
    // Timers of the previous use must not fire into this one.
    CancelDelays(node);
    body->SetActive(true);
    animator->Play("Empty", 0, 0);
    _bombSpine->node->SetActive(false);
    _sparkFx->SetActive(false);
    ResetBombSpinePose();
}

void ChocolateBomb::OnDestroy() {
    // The busy count is shared by the whole game, so a bomb that vanished while holding it would
    // leave the count too high.
    ReleaseBoardBusy();
    FlexSprite::OnDestroy();
}

void ChocolateBomb::MarkAndReturnToPool() {
    ReleaseBoardBusy();
    FlexSprite::MarkAndReturnToPool();
}

void ChocolateBomb::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    for (const std::string_view effect : kHitParticles) FxPool::Instance()->SetFlexParticlePool(effect, count);
    FxPool::Instance()->SetFlexParticlePool(kBreakParticle, count);
}

// ---- Rules ----

bool ChocolateBomb::IsCanBeAttack() const { return FlexSprite::IsCanBeAttack() && !IsLit(); }

bool ChocolateBomb::IsCanbePreAttackState(bool isSide) const {
    return !IsLit() && FlexSprite::IsCanbePreAttackState(isSide);
}

void ChocolateBomb::DebugHp() {
    // A waiting bomb may have an Hp of 1 with no shell shown, see RaiseHpForPendingDrop, so the
    // two counts differ on purpose.
    if (!IsLit()) FlexSprite::DebugHp();
}

int ChocolateBomb::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    return IsLit() ? 0 : FlexSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void ChocolateBomb::Attacked(int, bool, float delay, bool, bool) {
    // Both tests are needed: after a last hit with a delay, the count is already 0 while the bomb
    // is not yet lit.
    if (showHp() <= 0 || IsLit()) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        SetAnimating(true);
        animator->Play("ChocolateBombClip_Hit", 0, 0);
        UpdateElementSprite();
    } else {
        // Swapping is locked and the board held at once, so that the delay before lighting is
        // covered too.
        LockSwap = true;
        HoldBoardBusy();
        const auto light = [this] {
            ShowBomb();
            ExplodeAround(false);
        };
        // A delayed lighting is dropped if the bomb has gone back to the pool in the meantime.
        if (delay <= 0)
            light();
        else
            Delay(node, delay, {this, [this, light, use = returnToPoolTimes] {
                                    if (use == returnToPoolTimes) light();
                                }});
    }
    PlayHitParticle();
    PlayBeAttackedSound();
}

void ChocolateBomb::Destroyed() {
    // A bomb that is merely waiting to fall passes this test, so forced removal cuts its wait
    // short.
    if (isDestory || _hasExploded) return;
    StoreShowHp(0);
    ShowBomb();
    ExplodeAround(true);
}

void ChocolateBomb::ExplodeAround(bool skipDropWait) {
    // A landing, a retry timer and a forced removal may each arrive here; the first to start the
    // shake wins and the rest do nothing.
    if (_hasExploded) return;
    LockSwap = true;
    HoldBoardBusy();
    const int use = returnToPoolTimes;
    if (skipDropWait || !ShouldWaitDropBeforeExplode()) {
        _boostedHpForPendingDrop = false;
        // Takes back the 1 that RaiseHpForPendingDrop may have lent for the wait.
        StoreHp(0);
        _pendingExplode = false;
        // Set when the shake starts, not when the blast comes. From here stateCanDrop is false, so
        // the bomb no longer counts as able to fall during the 19/30 s.
        _hasExploded = true;
        // The cell and position are kept from now, so the blast is centred where the shake began.
        const int explodeIndex = elementIndex;
        const Vec3 explodePos = node->Position();
        PlayBombAnim();
        ILevelLogic::AddWaitCalmTime(kExplodeTime);
        Delay(node, kExplodeTime, {this, [this, use, explodeIndex, explodePos] {
                                       if (use == returnToPoolTimes && !isDestory)
                                           FinishExplode(explodeIndex, explodePos);
                                   }});
        return;
    }
    _pendingExplode = true;
    // The waiting path: nothing blows up yet, and the bomb counts as lit until a later call finds
    // that it can fall no further.
    RaiseHpForPendingDrop();
    ILevelLogic::AddWaitCalmTime(QVConst::kDropIntervalDuration);
    if (IsMoving() || isDropMoving()) return; // its landing tries again
    // A bomb at rest has no landing to wake it, so it asks again after each drop interval until
    // the wait is over.
    Delay(node, QVConst::kDropIntervalDuration, {this, [this, use] {
                                                     if (use == returnToPoolTimes && _pendingExplode && !_hasExploded)
                                                         ExplodeAround(false);
                                                 }});
}

// Goes from the certain cases to the costly ones: a moving bomb waits, one that cannot drop from
// its cell does not, and the rest depends on the cell below.
bool ChocolateBomb::ShouldWaitDropBeforeExplode() const {
    if (IsMoving() || isDropMoving()) return true;
    if (!InMap() || !IsDropable() || !stateCanDrop()) return false;
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    if (!grid || !MapGridEx::IsCanDropStatus(grid)) return false;
    const MapGrid* next = MapGridU::GetGridByRelativeWithPortal(grid, DirectionType::Down);
    if (MapGridEx::IsNullOrOutMapOrNullGrid(next)) return false;
    // A locked cell below means waiting, whatever the path or the filling rules say.
    if (next->lockDrop()) return true;
    return CanDropVertically(grid, next) && MapGridU::IsCanBeFill(next, grid);
}

// A portal entry passes at once, so flow direction and wooden obstructions are not looked at for
// it. A portal exit accepts pieces from its own entry and no other cell. Otherwise the way out of
// the upper cell must match the way into the lower one, with nothing between them.
bool ChocolateBomb::CanDropVertically(const MapGrid* grid, const MapGrid* nextGrid) {
    if (grid->isPortalEnter()) return true;
    if (nextGrid->isPortalExit() && nextGrid->portalEnterGrid() != grid) return false;
    return grid->moveTo == nextGrid->moveFrom &&
           !WoodObstructU::CheckObstructBetweenTwoIndex(grid->elementIndex, nextGrid->elementIndex);
}

void ChocolateBomb::FinishExplode(int explodeIndex, Vec3 explodePos) {
    if (isDestory) return;
    // When the level is no longer running, the blast, the board changes and the counting are
    // skipped, and the bomb just returns to the pool.
    if (IsLevelRunning()) {
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        CheckIsCollectedByElement();
        // The bomb may still be noted as arriving at or passing through any of these cells, and
        // such a note would outlive it.
        for (const int cell : {explodeIndex, dropingToIndex, nextDropToIndex}) ClearDropOccupancy(cell);
        if (InMap()) {
            // The bomb leaves its cell and the count before the blast is set off.
            level->SetElementSprite(explodeIndex, nullptr, false);
            level->countControl_sub(this);
            // Sets the cell's drop time 4/15 s, about 0.27 s, ahead.
            MapGridU::SetDropTime(explodeIndex, Time::Now() + RemoveDeleyDropTime());
        }
        // Tied to no node and capturing nothing, so it still runs after the bomb has gone back to
        // the pool below.
        Delay(1 / 30.0f, {[] { MainCamera::ShakeChocolateBomb(); }});
        AudioMgr::PlaySound(kActivation);
        BombRipple ripple;
        ripple.raduis = 0.13f;
        ripple.shakeSize = 0.3f;
        ripple.shaderDelay = 0.13333334f;
        ripple.waveSpeed = 1;
        MapBombU::BombRange(explodePos, explodeIndex, this, 1, level->CanCreateCarpet(explodeIndex, true), false, 0,
                            BombType::Chocolate, ripple);
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBreakParticle), explodePos);
        // Until this is set, Collected returns without counting, so an earlier call cannot count a
        // bomb that has not blown up.
        _allowCollect = true;
        if (CollectTargetU::isNeedCollect(collectType)) Collected();
    }
    // Also gives back the hold on the board, which is why it comes after the blast.
    MarkAndReturnToPool();
}

void ChocolateBomb::ClearDropOccupancy(int tileIndex) {
    if (tileIndex < 0) return;
    MapGrid* grid = MapGridU::GetMapGrid(tileIndex);
    if (!grid) return;
    // Each note is cleared just when it names this bomb, so that another element's claim on the
    // cell survives.
    if (grid->fillingElement == this) grid->fillingElement = nullptr;
    if (grid->passingElement == this) grid->passingElement = nullptr;
    if (grid->AimingByElement == this) grid->AimingByElement = nullptr;
}

void ChocolateBomb::Collected() {
    if (_hasCollected || !_allowCollect) return;
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    // Without a goal for this type nothing is counted, and the bomb is not marked as collected.
    if (goalIndex == -1) return;
    _hasCollected = true;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

// ---- Busy board ----

void ChocolateBomb::HoldBoardBusy() {
    // The time is renewed on every call, while the count below goes up once per hold, however
    // often a waiting bomb tries again.
    GameMgr::comboCountAddTime = Time::Now();
    if (_holdingBoardBusy) return;
    _holdingBoardBusy = true;
    ++GameMgr::totalActivatingComboCount;
}

void ChocolateBomb::ReleaseBoardBusy() {
    // Several paths release the same hold; the flag lets the first one lower the count and makes
    // the others harmless.
    if (!_holdingBoardBusy) return;
    _holdingBoardBusy = false;
    GameMgr::totalActivatingComboCount = std::max(0, GameMgr::totalActivatingComboCount - 1);
    // Whoever brings the count down to nothing has the level check whether the activity is over.
    if (!GameMgr::hasActivingCombo() && IsLevelRunning()) ILevelLogic::Instance()->CheckOprateActiveEnd();
}

// ---- Resume ----

void ChocolateBomb::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
    if (value != 0) return;
    // Marked as lit straight away, so nothing can hit or tap it before the delayed call below
    // starts the explosion.
    _pendingExplode = true;
    LockSwap = true;
    HoldBoardBusy();
    Delay(node, 0, {this, [this, use = returnToPoolTimes] {
                        if (use == returnToPoolTimes) ResumeExplodeFromCache();
                    }});
}

void ChocolateBomb::ResumeExplodeFromCache() {
    if (_hasExploded || isDestory) return;
    ShowBomb();
    RaiseHpForPendingDrop();
    ExplodeAround(false);
}

// Keeps Hp at 1 or more during the wait while the shown count stays at 0. ExplodeAround puts it
// back to 0 when the shake starts.
void ChocolateBomb::RaiseHpForPendingDrop() {
    if (Hp() >= 1) return;
    StoreHp(1);
    _boostedHpForPendingDrop = true;
}

// ---- Looks ----

void ChocolateBomb::ShowBomb() {
    body->SetActive(false);
    _bombSpine->node->SetActive(true);
}

void ChocolateBomb::PlayBombAnim() {
    body->SetActive(false);
    _bombSpine->node->SetActive(true);
    _sparkFx->SetActive(true);
    _bombSpine->Play("Shake", false, 0);
}

void ChocolateBomb::ResetBombSpinePose() {
    // The tracks go first, so that none of them can pose the skeleton again after the reset.
    _bombSpine->ClearTracks();
    _bombSpine->SetToSetupPose();
}

void ChocolateBomb::PlayHitParticle() {
    const std::string_view effect = HitParticle(showHp());
    if (!effect.empty()) FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(effect), node->Position());
}

void ChocolateBomb::PlayBeAttackedSound() {
    // Silent while five or more shells are left, the same limit as for the crumbs. A hit that
    // leaves 4, 3 or 2 plays break1, and one that leaves 1 or 0 plays break2.
    if (showHp() >= int(std::size(kHitParticles))) return;
    AudioMgr::PlaySound(showHp() <= 1 ? "LevelScene/SFX_Elements_Candy_Bomb_break2"
                                      : "LevelScene/SFX_Elements_Candy_Bomb_break1");
}

void ChocolateBomb::OnClick() {
    if (IsLit()) return;
    AddAndReduceOrder_OnClick(0.5f);
    SetAnimating(true);
    animator->Play("ChocolateBombClip", 0, 0);
    PlayClickSound();
}

void ChocolateBomb::PlayClickSound() {
    const int shells = showHp();
    // One or two shells give one sound and three to five the other; with more than five a tap is
    // silent.
    if (shells == 1 || shells == 2)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Candy_Bomb_click2");
    else if (shells >= 3 && shells <= 5)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Candy_Bomb_click1");
}

void ChocolateBomb::PlayMoveEndAnim() {
    FlexSprite::PlayMoveEndAnim();
    // A landing is the moment to try again: if there is further to fall the bomb goes on waiting,
    // otherwise it starts its shake.
    if (_pendingExplode) ExplodeAround(false);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::ChocolateBomb);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 210, .code = int(FlexElementType::ChocolateBomb)});
