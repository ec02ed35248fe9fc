/*
 * Runs the combos in which a plane or propeller takes off: alone, carrying another special, or as
 * a pair. ExchangeSpecial plays the swap, then ActiveSpecial claims the pieces and calls
 * FlyPlanes, which gathers the cross around the start, aims, dismisses the pieces, launches the
 * flights and ends the combo. The cross is struck last, from the entries in `targets` that were
 * booked earlier, either at once or a moment later. Until then the cross may also hold temporary
 * marks in the board's shared map of cells waiting for a carpet, and these have to be withdrawn
 * again.
 */
#include "game/level/specials/plane/PlaneCombos.h"

#include "engine/scene/Routine.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/PlaneTargetU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/level/specials/SpecialRowCol_B.h"
#include "game/level/specials/plane/FlyPropeller.h"
#include "game/level/specials/plane/HomingParts.h"
#include "game/level/specials/plane/SpecialPropeller_B.h"

namespace {

constexpr float kHostLockTime = 10;
// Longer than kCrossDelay, so the hold set on the cross's cells has not run out when a delayed
// strike comes.
constexpr float kCrossDropHold = 0.1f;
constexpr float kCrossDelay = 1.0f / 60;
constexpr float kSkyHitProtect = 1;

void CountActivatedPlanes(int count) { LevelSceneMgr::AddActivateCount_Special("2001", count); }

// A piece counts as a goal if either of the two collect checks says so.
bool IsGoalPiece(LevelCollectType type) { return CollectTargetU::isNeedCollect(type) || MapU::IsNeedCollect(type); }

}

// ---- The take-off cross ----

void HomingCombo::CollectCross(int row, int col, bool tellNeighbours, std::initializer_list<int> asEmpty) {
    // Fills `targets` with the cell and its four direct neighbours, leaving out those beyond the
    // map. At row 0, column 0 that makes three cells: the corner, the one at row 1 and the one at
    // column 1. The hits are only booked here; ExplodeTargetElements carries them out.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    targets.clear();
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            // Skips the diagonals: one of the two offsets has to be 0.
            if (dc != 0 && dr != 0) continue;
            const int r = row + dr;
            const int c = col + dc;
            if (r < 0 || c < 0 || r >= ElementU::MapRow || c >= ElementU::MapCol) continue;
            const int cell = ElementU::GetIndex(r, c);
            MapGridU::SetDropTime(cell, Time::Now() + kCrossDropHold);
            // A lone plane tells the neighbours here, before the strike; a carrying one leaves it
            // to ExplodeTargetElements. Telling them in both places would send the effect twice.
            if (tellNeighbours)
                if (const MapGrid* grid = MapGridU::GetMapGrid(cell))
                    grid->OnGridEffectSides(ElementEffectType::Combo, ElementEffectSubType::Combo_PlaneCross);
            // The caller names cells whose pieces must not be hit, such as those of the two planes
            // themselves; they are then handled as bare ground.
            const bool empty = std::ranges::find(asEmpty, cell) != asEmpty.end();
            const Piece element = empty ? nullptr : level->GetElementSprite(cell);
            // There are three outcomes. A booked hit keeps its element, and a cell with no
            // element, or one with no hit points left, gets a null entry so that its sky or ground
            // is struck instead. An element that still has hit points but refuses the booking gets
            // no entry, and its cell is left alone.
            if (element && element->PreReduceHp(false))
                targets.push_back({cell, element});
            else if (!element || element->Hp() <= 0)
                targets.push_back({cell, nullptr});
        }
    }
}

void HomingCombo::RegisterTemporaryCrossCarpets() {
    // Marks the cells of the cross as waiting for a carpet, ahead of aiming and of the real
    // strike. It needs `targets` filled, so it must follow CollectCross.
    if (!isCreateCarpet) return;
    auto& waiting = ILevelLogic::Instance()->Board().waitCreateCarpetIndexDic;
    // Set even if no cell qualifies below; it tells RemoveTemporaryCrossCarpets that there has
    // been a registration to undo.
    holdsCarpetMap = true;
    for (const CrossEntry& entry : targets) {
        const int cell = entry.cell;
        const MapGrid* grid = MapGridU::GetLiveGrid(cell);
        if (entry.element && entry.element->isDestory) continue;
        if (!grid || SkySpriteU::IsTileLock(cell) || grid->tileConfig->IsBareTile()) continue;
        // These cells already have a carpet, or glass that rules one out, so there is nothing to
        // wait for.
        if (GroundSpriteU::GetCarpet(cell) || GroundSpriteU::GetGlass(cell, 2)) continue;
        const Piece element = grid->elementSprite;
        // An element that shields the ground keeps its cell out, unless it is an IExitCollect.
        if (element && !element.Is<IExitCollect>() && !element->IsCanEffectGround()) continue;
        // A cell already in the map was put there by someone else. Leaving it out of our own list
        // keeps the removal from erasing that other mark.
        if (grid->coverSprite || grid->surroundSprite || waiting.contains(cell)) continue;
        waiting[cell] = cell;
        temporaryCrossCarpetIndices.push_back(cell);
    }
}

void HomingCombo::RemoveTemporaryCrossCarpets() {
    // The flag is cleared on the first call, so calling again does nothing. Once the level has
    // stopped running, the board is not touched.
    if (!std::exchange(holdsCarpetMap, false) || !IsLevelRunning()) return;
    auto& waiting = ILevelLogic::Instance()->Board().waitCreateCarpetIndexDic;
    for (const int cell : temporaryCrossCarpetIndices) waiting.erase(cell);
    temporaryCrossCarpetIndices.clear();
}

void HomingCombo::ExplodeTargetElements(Ref<SpecialSprite> host, bool tellNeighboursAfter) {
    // The marks go before the strike, so that the carpets laid below do not meet this combo's own
    // placeholders.
    RemoveTemporaryCrossCarpets();
    if (!IsLevelRunning()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The host has been dismissed by now and is kept only through the caller's reference; with a
    // null host the sides are not hit.
    const bool hitsSides = host && host->IsAttackCanSide();
    for (const CrossEntry& entry : targets) {
        const int cell = entry.cell;
        if (const Piece element = entry.element) {
            if (hitsSides) level->ExplodeSideElementSprite(element, nullptr, nullptr, RemoveDuplicateType::Config);
            const auto fiveColor = element.As<FiveColorSprite>();
            // A five-colour piece takes the animated way out only if it is no goal of the level; a
            // goal piece goes through the ordinary explosion like other elements.
            if (fiveColor && !IsGoalPiece(fiveColor->collectType))
                level->ExplodeFiveColorElementSpriteWithAnim(cell, true, fiveColor, isCreateCarpet, true, false, false);
            else
                level->ExplodeElementSprite2(cell, true, element, isCreateCarpet, 0, true, false, false);
        } else if (const Ref<SkySprite> sky = SkySpriteU::GetSky(cell)) {
            // A sky layer that already carries a lock is left alone, and the ground below it is
            // not struck either, since the ground branch is for cells without sky. Otherwise the
            // lock and its protection time are set before the attack.
            if (sky->LockCount() == 0) {
                sky->AddLock();
                sky->AddLockProtectTime(kSkyHitProtect);
                sky->Attacked();
            }
        } else {
            // Bare ground: the carpet is laid first, then the ground element takes its hit.
            if (isCreateCarpet) level->CreateCarpet(cell, true, DirectionType::None, 0);
            MapDestroyU::DestroyGroundElement(cell, true);
        }
        if (tellNeighboursAfter)
            if (const MapGrid* grid = MapGridU::GetMapGrid(cell))
                grid->OnGridEffectSides(ElementEffectType::Combo, ElementEffectSubType::Combo_PlaneCross);
    }
}

// ---- Aiming and launching ----

HomingCombo::TargetClaim HomingCombo::ClaimTarget(int cell, bool lockGround, bool inEveryBuild) {
    // Reserves the cell for one flight and books the hit it will make. A claim always comes back,
    // even if the booking fails, and the flight is then launched with it all the same.
    PlaneTargetU::AddLock(cell);
    TargetClaim claim{.cell = cell, .lockGround = lockGround};
    const Piece element = ILevelLogic::Instance()->GetElementSprite(cell, true);
    // An IExitCollect is not something to hit, so its cell is treated as having no target.
    claim.target = element.Is<IExitCollect>() ? nullptr : element;
    if (!claim.target) {
        // With no element to book, the tile itself is locked, unless the aim was at the ground.
        if (!lockGround) SkySpriteU::LockTile(cell, TileLockType::ElementAttack);
        return claim;
    }
    if (claim.target->PreReduceHp(false)) {
        // The booking tells which layer took the hit, and only that layer goes into the claim. A
        // hit on the element itself leaves all three layers null.
        switch (claim.target->PreReduceHpType) {
        case PreReduceHpType::Sky: claim.sky = SkySpriteU::GetSky(cell); break;
        case PreReduceHpType::Cover: claim.cover = CoverSpriteU::GetCover(cell); break;
        case PreReduceHpType::Surround: claim.surround = SurroundSpriteU::GetSurround(cell); break;
        case PreReduceHpType::Element: break;
        default: DebugEx::LogError("血量预扣逻辑有漏洞！"); break;
        }
        // A count of 1 right after the booking means that this is the only lock on the element.
        if (claim.target->LockCount() == 1) claim.target->isPlaneLock = true;
    } else if (claim.target->elementIndex != cell) {
        DebugEx::LogErrorFormat("元素：{0} 实际坐标：{1} 在列表位置：{2}", claim.target->node->Name(),
                                claim.target->elementIndex, cell);
    } else if ((inEveryBuild || DebugMgr::IsDevMode()) && !lockGround) {
        // Reached when the booking failed though the element is where it should be. A pair reports
        // this in every build, a lone plane only in developer mode.
        DebugEx::LogErrorFormat("飞机PreReduceHp锁定失败 目标元素tileIndex无误：{0}", cell);
        Plane_BAndJewelCombo::CheckAimGrid(cell);
    }
    return claim;
}

void HomingCombo::Fly(Ref<ISpecialPlane> homing, int fromIndex, Vec3 position, bool playSwap, const TargetClaim& claim,
                      bool setLockGround, SpecialElementType carried, int multiIndex, int propellerOrigin,
                      bool randomTarget) const {
    // CreateFly has already logged the reason when it returns null, so this flight is simply
    // dropped.
    const Ref<IHomingFly> fly = HomingSpecialSelect::CreateFly();
    if (!fly) return;
    // The start position and scale have to be in place before the calls below launch the piece.
    if (homing) homing->Contracts().Flight().SetupFlyInstance(fly, position, multiIndex);
    // A propeller is not handed the claim, which fits the callers: they skip aiming when
    // propellers are in use. The indices 0, 1, 2 become 1, 2, 0, while -1 for a single flight
    // stays -1.
    if (const auto propeller = fly.As<FlyPropeller>()) {
        // A group of propellers numbers its flights from the second.
        const int index = multiIndex < 0 ? -1 : (multiIndex + 1) % 3;
        return propeller->StartFlight(propellerOrigin >= 0 ? propellerOrigin : fromIndex, isCreateCarpet, carried,
                                      index, playSwap, randomTarget);
    }
    // Has to come before SetTarget, which launches the flight. A carrying combo passes false,
    // because its claim holds just a cell.
    if (setLockGround) fly->SetLockGround(claim.lockGround);
    fly->SetTarget(fromIndex, claim.cell, claim.target, claim.sky, claim.cover, claim.surround, isCreateCarpet, carried,
                   multiIndex, playSwap);
}

// ---- A plane alone ----

void Plane_BAndJewelCombo::ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1,
                                           int tileIndex2, Callback<> callback) {
    // The first piece is preferred if both are homing; `other` is then the partner whose kind
    // decides on the wait below.
    Ref<ISpecialPlane> homing = element1.As<ISpecialPlane>();
    Piece other = element2;
    if (!homing) {
        homing = element2.As<ISpecialPlane>();
        other = element1;
    }
    int frames = 0;
    // A propeller swapped with an ordinary piece holds the callback back for a number of frames,
    // and the same number goes to the board part at the end. In other swaps the callback is passed
    // on unchanged and the number is 0.
    if (homing.Is<SpecialPropeller_B>() && !other.Is<SpecialSprite>()) {
        frames = kPropellerExchangeFrames;
        // The caller's callback is moved out first, because the variable is then reused for the
        // wrapper that captures it.
        Callback<> done = std::move(callback);
        callback = Unowned([element1, element2, tileIndex1, tileIndex2, done] {
            if (const Ref<ILevelLogic> level = ILevelLogic::Instance())
                level->StartRoutine(
                    CompletePropellerExchangeAfterFrames(element1, element2, tileIndex1, tileIndex2, done));
        });
    }
    Combo::ExchangeSpecial(curSelectElement, element1, element2, tileIndex1, tileIndex2, std::move(callback));
    // The plane's board part does nothing here, so this matters to the propeller alone.
    if (homing) homing->Contracts().Board().PlayExchangeStart(frames);
}

Routine Plane_BAndJewelCombo::CompletePropellerExchangeAfterFrames(Piece element1, Piece element2, int tileIndex1,
                                                                   int tileIndex2, Callback<> callback) {
    // Keeps both pieces and cells out of other moves while the propeller spins, then calls back
    // only if nothing was replaced in the meantime. The state noted before the wait is compared
    // with the state after it.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    MapGrid* grid1 = MapGridU::GetMapGrid(tileIndex1);
    MapGrid* grid2 = MapGridU::GetMapGrid(tileIndex2);
    // Pieces are pooled, so the same object may come back as another piece during the wait. A
    // changed return count gives that away where comparing references would not.
    const int reuse1 = element1 ? element1->returnToPoolTimes : -1;
    const int reuse2 = element2 ? element2->returnToPoolTimes : -1;
    const bool hadElement2 = bool(element2);
    for (const Piece& piece : {element1, element2})
        if (piece) piece->SetExchanging(true);
    // Returns whether the lock was set here. A lock that was already there belongs to someone else
    // and must not be released after the wait.
    const auto lockMove = [](int cell) {
        if (SkySpriteU::IsTileLock(cell, TileLockType::MoveElement)) return false;
        SkySpriteU::LockTile(cell, TileLockType::MoveElement);
        return true;
    };
    const bool locked1 = grid1 && lockMove(tileIndex1);
    const bool locked2 = grid2 && lockMove(tileIndex2);
    // Paired with the decrement at the end, which is reached on each way through the checks below;
    // an early return added in between would leave the count too high.
    ++GameMgr::totalActivatingComboCount;
    GameMgr::comboCountAddTime = Time::Now();

    for (int i = 0; i < kPropellerExchangeFrames; ++i) co_await NextFrame();
    // After the counted frames it also waits while time stands still or the settings are open. A
    // change of level ends that wait at once.
    const auto sameLevel = [level] { return level && ILevelLogic::Instance() == level; };
    while (sameLevel() && (Time::Scale() <= 0 || level->isOpenSetting)) co_await NextFrame();

    if (sameLevel()) {
        // Done only in the same level, since the tile indices would otherwise point into another
        // board.
        if (locked1) SkySpriteU::UnlockTile(tileIndex1, TileLockType::MoveElement);
        if (locked2) SkySpriteU::UnlockTile(tileIndex2, TileLockType::MoveElement);
        if (MapGridU::GetMapGrid(tileIndex1) == grid1 && MapGridU::GetMapGrid(tileIndex2) == grid2) {
            const bool valid1 = !element1 || element1->returnToPoolTimes == reuse1;
            const bool valid2 = !hadElement2 || (element2 && element2->returnToPoolTimes == reuse2);
            if (valid1 && valid2) {
                callback();
            } else {
                // The swap is given up. Only a piece still in the same life has its mark cleared,
                // as a reused one no longer belongs to this swap.
                if (element1 && valid1) element1->SetExchanging(false);
                if (element2 && valid2) element2->SetExchanging(false);
            }
        }
    }
    --GameMgr::totalActivatingComboCount;
}

void HomingCarryCombo::ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1,
                                       int tileIndex2, Callback<> callback) {
    // The swap runs as usual and a propeller, whichever of the two it is, begins its spin with a
    // delay of 0. Planes are filtered out by the second type check.
    Combo::ExchangeSpecial(curSelectElement, element1, element2, tileIndex1, tileIndex2, std::move(callback));
    if (const Ref<ISpecialPlane> propeller =
            element1.Is<SpecialPropeller_B>() ? element1.As<ISpecialPlane>() : element2.As<ISpecialPlane>();
        propeller.Is<SpecialPropeller_B>())
        propeller->Contracts().Board().PlayExchangeStart(0);
}

void Plane_BAndJewelCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    specialPlane = elementSpriteA.As<ISpecialPlane>();
    if (!specialPlane) specialPlane = elementSpriteB.As<ISpecialPlane>();
    if (!specialPlane) {
        DebugEx::LogErrorFormat("小飞机激活 不存在小飞机 A:{0} B:{1}",
                                elementSpriteA ? elementSpriteA->node->Name() : "null",
                                elementSpriteB ? elementSpriteB->node->Name() : "null");
        // Without a plane there is no flight to end the combo later, so it has to be ended here.
        return EndCombo();
    }
    specialPlane->Contracts().TakeOff().PlayTakeOffSfx();
    // The piece is claimed before FlyPlanes books any hits around it.
    Combo::Claim(specialPlane->HostSprite(), kHostLockTime);
    FlyPlanes();
}

void Plane_BAndJewelCombo::FlyPlanes() {
    const Ref<SpecialSprite> host = specialPlane->HostSprite();
    // What the flight needs is copied from the piece now, because Dismiss takes it off the board
    // before the launch.
    const bool byColor = host->isSpecialCreateByColor;
    const Vec3 position = host->node->Position();
    const int cell = host->elementIndex;
    // A plane made by a colour special strikes no cross, just the ground of its own cell further
    // down. Its take-off blast shows only in the test group.
    if (!byColor) {
        CollectCross(ElementU::GetRow(cell), ElementU::GetCol(cell), true);
        RegisterTemporaryCrossCarpets();
        specialPlane->Contracts().TakeOff().PlayTakeOffExplode(position);
    } else if (GameMgr::IsInABTest(ABTestGroup::PropellerB)) {
        specialPlane->Contracts().TakeOff().PlayTakeOffExplode(position);
    }
    // PreLock aims from this field, so it has to be set first.
    fromIndex = cell;
    if (!HomingSpecialSelect::IsPropeller()) PreLock();
    // Read before Dismiss, while the piece still has the spin mark from its swap.
    const bool playSwap = HomingBoardHostU::ConsumePlaySwap(specialPlane);
    Dismiss(host);
    Fly(specialPlane, cell, position, playSwap, claim, true, SpecialElementType::None, -1, cell,
        byColor && host->isRandomByColor);
    EndCombo();
    CountActivatedPlanes(1);

    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Runs 1/60 s later, when EndCombo has already been called, yet still uses the combo's
    // `targets` and carpet marks, so the combo has to live until then. If the level has stopped,
    // only the marks are dealt with.
    Delay(level->node, kCrossDelay, Keeping([this, host, byColor, cell] {
              if (!IsLevelRunning()) return RemoveTemporaryCrossCarpets();
              if (!byColor) return ExplodeTargetElements(host, false);
              if (isCreateCarpet) ILevelLogic::Instance()->CreateCarpet(cell, true, DirectionType::None, 0);
              MapDestroyU::DestroyGroundElement(cell, true);
          }));
}

void Plane_BAndJewelCombo::PreLock() {
    const Ref<SpecialSprite> host = specialPlane->HostSprite();
    bool lockGround = false;
    int target = -1;
    // A random pick is tried only for a piece made at random by a colour special. The negative
    // start value, or a random pick that finds nothing, leads on to the weighted search.
    if (host->isSpecialCreateByColor && host->isRandomByColor)
        target = PlaneTargetU::GetTargetElement_Random(fromIndex, lockGround);
    if (target < 0) target = PlaneTargetU::GetTargetElement(fromIndex, lockGround, PlaneWeightType::Single);
    claim = ClaimTarget(target, lockGround, false);
    if (debugLock) {
        DebugEx::LogErrorFormat("{0} 飞机预锁定：{1} {2}", target, claim.target ? claim.target->node->Name() : "null",
                                claim.target ? claim.target->InstanceID() : 0);
        DebugEx::LogErrorFormat("{0} 飞机预锁定2：{1} {2}", fromIndex, host->node->Name(), host->InstanceID());
    }
}

void Plane_BAndJewelCombo::CheckAimGrid(int targetTileIndex) {
    // Explains in the log why a cell could not be booked, stopping at the first reason that fits.
    // Bare tiles and tile locks come first, then the sky layer, then the element.
    const MapGrid* grid = MapGridU::GetMapGrid(targetTileIndex);
    if (!grid) return;
    if (grid->tileConfig && grid->tileConfig->IsBareTile()) return DebugEx::LogError("飞机锁定失败原因: IsBareTile");
    if (SkySpriteU::HasNoSkyTileLock(targetTileIndex)) return DebugEx::LogError("飞机锁定失败原因: IsTileLock");
    // Tells apart a sky layer that blocks the hit and a sky lock that is still set although no
    // layer is there.
    if (const Ref<SkySprite> sky = grid->skySprite) {
        if (sky->LockCount() > 0) return DebugEx::LogError("飞机锁定失败原因: skySprite.LockCount>0");
        if (!sky->IsCanBeAttack()) return DebugEx::LogError("飞机锁定失败原因: skySprite is PicnicCloth");
    } else if (SkySpriteU::IsTileLock(targetTileIndex, TileLockType::Sky)) {
        return DebugEx::LogErrorFormat("飞机锁定失败原因：没有天空层 却还没有移除天空锁定 targetTileIndex:{0}",
                                       targetTileIndex);
    }
    const Ref<ElementSprite> element = grid->elementSprite;
    if (!element) return;
    if (element->IsMoving()) return DebugEx::LogError("飞机锁定失败原因: elementSprite.IsMoving");
    if (element->isExchanging) return DebugEx::LogError("飞机锁定失败原因: elementSprite.isExchanging");
    if (element->Hp() > 0) {
        if (element->LockCount() < 1)
            element->PreReduceHp(false);
        else
            DebugEx::LogError("飞机锁定失败原因: elementSprite.LockCount》0");
        return;
    }
    DebugEx::LogErrorFormat("飞机锁定失败原因: elementSprite.Hp<=0:{0} elementSprite.type:{1}", element->Hp(),
                            element->node->Name());
}

// ---- A plane with a bomb or a rocket ----

SpecialElementType Plane_BAndRowCol_BCombo::CarriedType() const {
    // Only a rocket that is found and not horizontal gives a column; a missing rocket counts as a
    // row.
    const Ref<SpecialRowCol_B> rocket = Find<SpecialRowCol_B>();
    return rocket && !rocket->IsHorizontal() ? SpecialElementType::SpecialCol : SpecialElementType::SpecialRow;
}

void HomingCarryCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    CountCombinedSpecials();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    // May stay null; FlyPlanes checks for that before it uses the parts.
    specialPlane = Find<ISpecialPlane>();
    ClaimBoth(kHostLockTime);
    FlyPlanes();
}

void HomingCarryCombo::FlyPlanes() {
    // Two places are in play: the cross and the aim are centred on the first piece's cell, while
    // the blast and the flight start from the second piece. All are read before DismissBoth.
    const int centre = elementSpriteA->elementIndex;
    const int startCell = elementSpriteB->elementIndex;
    const Vec3 position = elementSpriteB->node->Position();
    const Ref<SpecialSprite> host = specialPlane ? specialPlane->HostSprite() : nullptr;
    CollectCross(ElementU::GetRow(centre), ElementU::GetCol(centre), false);
    RegisterTemporaryCrossCarpets();
    if (specialPlane) specialPlane->Contracts().TakeOff().PlayTakeOffExplode(position);
    const SpecialElementType carried = CarriedType();
    TargetClaim claim;
    if (!HomingSpecialSelect::IsPropeller()) {
        // The weighting follows the load, so that the aim suits what will go off there: a bomb, a
        // column or, for everything else, a row.
        const PlaneWeightType weight = carried == SpecialElementType::SpecialBomb  ? PlaneWeightType::Bomb
                                       : carried == SpecialElementType::SpecialCol ? PlaneWeightType::Col
                                                                                   : PlaneWeightType::Row;
        bool lockGround = false;
        _preTargetTileIndex = PlaneTargetU::GetTargetElement(centre, lockGround, weight);
        // Only the cell is reserved. No hit is booked and the claim names no element, unlike the
        // claims of planes without a load.
        PlaneTargetU::AddLock(_preTargetTileIndex);
        claim.cell = _preTargetTileIndex;
    }
    const bool playSwap = HomingBoardHostU::ConsumePlaySwap(specialPlane);
    DismissBoth();
    Fly(specialPlane, startCell, position, playSwap, claim, false, carried, -1, centre);
    EndCombo();
    CountActivatedPlanes(1);
    // Struck in the same call, without the short delay of the other combos, and the neighbours are
    // told here because CollectCross was asked not to.
    ExplodeTargetElements(host, true);
}

// ---- Two planes ----

void TwoPlane_BCombo::ExchangeSpecial(Piece, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                                      Callback<> callback) {
    // Replaces the usual swap altogether: the dragged piece's parts animate both. If either is not
    // homing, the callback runs at once so that the combo still goes on.
    const Ref<ISpecialPlane> first = element1.As<ISpecialPlane>();
    const Ref<ISpecialPlane> second = element2.As<ISpecialPlane>();
    if (!first || !second) return callback();
    first->Contracts().PairExchange().PlayPairExchange(first, second, tileIndex1, tileIndex2, std::move(callback));
}

void TwoPlane_BCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    CountCombinedSpecials();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    ClaimBoth(kHostLockTime);
    // Hidden at once, though its cell and position are still read in FlyPlanes.
    elementSpriteB->node->SetActive(false);
    planeFromRow = elementSpriteA->Row();
    planeFromCol = elementSpriteA->Col();
    FlyPlanes();
}

void TwoPlane_BCombo::FlyPlanes() {
    const Ref<ISpecialPlane> homing = elementSpriteA.As<ISpecialPlane>();
    const int fromIndex = elementSpriteA->elementIndex;
    const Vec3 position = elementSpriteA->node->Position();
    // Both planes' own cells are passed as empty, so the cross strikes the ground there and not
    // the planes.
    CollectCross(planeFromRow, planeFromCol, false, {elementSpriteA->elementIndex, elementSpriteB->elementIndex});
    RegisterTemporaryCrossCarpets();
    if (homing) homing->Contracts().TakeOff().PlayTakeOffExplode(elementSpriteB->node->Position());
    if (!HomingSpecialSelect::IsPropeller()) PreLock();
    // Asked once for all three flights. Asking per flight would give a spinning piece false first
    // and then true twice, as the first call uses up the mark.
    const bool playSwap = HomingBoardHostU::ConsumePlaySwap(homing);
    const Ref<SpecialSprite> host = homing ? homing->HostSprite() : nullptr;
    // Taken before DismissBoth, since the delay below is tied to this node.
    const Ref<Node> anchor = elementSpriteA->node;
    DismissBoth();
    // Three flights leave from one cell, each with its own claim; for propellers the claims have
    // not been filled by PreLock.
    for (int i = 0; i < 3; ++i)
        Fly(homing, fromIndex, position, playSwap, claims.at(i), true, SpecialElementType::None, i);
    EndCombo();
    CountActivatedPlanes(3);
    Delay(anchor, kCrossDelay, Keeping([this, host] {
              if (!IsLevelRunning()) return RemoveTemporaryCrossCarpets();
              ExplodeTargetElements(host, false);
          }));
}

void TwoPlane_BCombo::PreLock() {
    // Claims are made once per combo. A second call would lock further cells and book further
    // hits.
    if (std::exchange(_prelocked, true)) return;
    const int from = elementSpriteA->elementIndex;
    // Each claim is completed before the next search, so that search already runs with the earlier
    // planes' locks and bookings in place.
    for (TargetClaim& claim : claims) {
        bool lockGround = false;
        const int cell = PlaneTargetU::GetTargetElement(from, lockGround, PlaneWeightType::Single);
        claim = ClaimTarget(cell, lockGround, true);
    }
}
