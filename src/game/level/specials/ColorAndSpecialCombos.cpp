/*
 * Runs the swap of a colour ball with a bomb, plane or rocket. The shared routine waits for the
 * ball, makes one special on the end cell and scans the board. Each struck piece is turned into a
 * special when its ray arrives, or kept on a list if something still stands in its cell.
 * StartClear, different for each partner, then releases the listed pieces and fires them in its
 * own rhythm. The level may end during any wait, so the routines check that it is still running
 * before they touch the board again.
 */
#include "game/level/specials/ColorAndSpecialCombos.h"

#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/RandomU.h"
#include "game/core/RoutineU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/BombCombos.h"
#include "game/level/specials/SpecialBomb_B.h"
#include "game/level/specials/SpecialRowCol_B.h"
#include "game/level/specials/plane/PlaneCombos.h"

namespace {

// Added to a piece while it waits to fire and taken off again by Release.
constexpr int kWaitingOrder = 800;
constexpr float kFirstFiringWait = 0.1f;

void LightWhileWaiting(ElementSprite& piece) {
    piece.AddOrder(kWaitingOrder);
    piece.SetLight(true, true, SpecialColor_B::kLitValue);
}

// Matchable pieces are expected here, as some are struck without turning. Anything else that is
// not a bomb is only logged.
void ReportIfStrayAmongBombs(Ref<ElementSprite> tile) {
    if (!tile.Is<SpecialBomb_B>() && !tile.Is<IMatchElement>()) DebugEx::LogError("ColorAndBomb 转化出现 非炸弹元素");
}

}

// ---- Turning a colour into specials ----

void ColorAndSpecialCombo::ActiveSpecial(bool IsCreateCarpet_, int toIndex) {
    BlockInput();
    SetMovedExitMap();
    CountCombinedSpecials();
    Combo::ActiveSpecial(IsCreateCarpet_, toIndex);
    ClaimBoth(kBallLockTime);
    // The ball may be either of the two pieces. The partner is hidden but kept, because its type
    // is needed when the first special is made.
    color = Find<SpecialColor_B>();
    partner = color == elementSpriteA ? elementSpriteB : elementSpriteA;
    partner->node->SetActive(false);
    RoutineU::StartRoutine(StartAttack());
}

Routine ColorAndSpecialCombo::StartAttack() {
    RaiseBall();
    co_await WaitForColor(5);
    if (!IsLevelRunning()) co_return;
    // Without a target cell, given as a negative index, the ball's own cell is used.
    endIndex = moveToIndex >= 0 ? moveToIndex : color->elementIndex;
    // The cell is emptied before the first special is made in it.
    ILevelLogic::Instance()->SetElementSprite(endIndex, nullptr, false);
    if (const Piece first = MakeSpecial(partner->GetSpecialElementType(), endIndex)) AddFirst(first);

    co_await ScanColors(3);
    if (!IsLevelRunning()) co_return;
    color->CancelAudio();
    color->StopBackFrontLightAnim();
    co_await StartClear();
}

// May give null, which callers must check. All bombs of one ball are given the same list of
// destroyed cells.
Combo::Piece ColorAndSpecialCombo::MakeSpecial(SpecialElementType type, int cell) const {
    const Piece special =
        ILevelLogic::Instance()->CreateSpecialElementSprite(type, cell, CreatSpecialByType::SpecialColor, true, true);
    if (!special) return nullptr;
    if (special.Is<SpecialBomb_B>()) special->allSpecialBombCreateByColorDestroy = allColorWrappedBombDestroy;
    special->PreReduceHp(false);
    LightWhileWaiting(*special);
    return special;
}

// Cells are remembered, not pieces, so a new piece in a struck cell is not struck again.
bool ColorAndSpecialCombo::IsNewTarget(Piece piece) const {
    return piece.Is<IMatchElement>() && std::ranges::find(struckCells, piece->elementIndex) == struckCells.end();
}

void ColorAndSpecialCombo::Strike(Piece piece) {
    struckCells.push_back(piece->elementIndex);
    color->ShowLine(piece, true, Keeping([this, target = Target(piece)] { OnRayArrived(target); }));
}

// A mergeable piece is exploded first, and the cell is then looked at afresh. If it is empty a
// special is made there; if a piece still stands, it is lit and listed as unturned. Either way the
// waiting order is added once, for Release to take off.
void ColorAndSpecialCombo::OnRayArrived(const Target& target) {
    if (!IsLevelRunning()) return;
    if (target && target.piece.As<IMatchElement>()->CanMergeCombo())
        ILevelLogic::Instance()->ExplodeNomalTileNonRecursive(false, target.piece, false, true);
    if (const Piece stayer = ElementU::GetElementSprite(target.cell)) {
        LightWhileWaiting(*stayer);
        AddUnturned(stayer);
    } else if (const Piece special = MakeSpecial(DrawType(), target.cell)) {
        SpecialColor_B::Tremble(special->node);
        newTiles.emplace_back(special);
    }
}

Combo::Piece ColorAndSpecialCombo::Release(const Target& target) const {
    if (!IsLevelRunning()) return nullptr;
    color->CancelLightForElement(target.cell);
    // Done before the target is tested, so that a piece which no longer counts as a target does
    // not stay 800 too high.
    if (target.piece) target.piece->AddOrder(-kWaitingOrder);
    if (!target) return nullptr;
    Settle(*target.piece);
    if (const auto special = target.piece.As<SpecialSprite>()) special->CancleLight();
    return target.piece;
}

void ColorAndSpecialCombo::Fire(Piece special, bool carpet) {
    ILevelLogic::Instance()->ExplodeElementSprite(special->elementIndex, true, special, carpet, 0, false, true, false);
}

// The neighbours are hit while the piece still stands in its cell.
void ColorAndSpecialCombo::ClearUnturned(Piece piece) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    level->ExplodeSideElementSprite(piece, nullptr, nullptr, RemoveDuplicateType::Config);
    level->ExplodeTileNonRecursive(true, piece, false, true);
}

// The end cell was given over to the first special, so a piece with that index goes straight to
// the pool instead of through Destroyed.
void ColorAndSpecialCombo::Retire(Piece piece) const {
    if (!piece) return;
    if (piece->elementIndex == endIndex || !IsLevelRunning())
        piece->MarkAndReturnToPool();
    else
        piece->Destroyed();
}

// ---- Bombs ----

Routine Color_BAndBomb_BCombo::StartClear() {
    co_await FireBombs(DeviceU::IsHighDevice() ? 4 : 2);
    if (!IsLevelRunning()) co_return;
    ExportBall(Keeping([this] { DismissBoth(); }));
    EndCombo();
}

// Only bombs count towards the limit. With four a frame, the fifth waits for the next frame, while
// unturned pieces are cleared without a pause.
Routine Color_BAndBomb_BCombo::FireBombs(int maxBombsPerFrame) {
    int bombCount = 0;
    for (size_t i = newTiles.size(); i-- > 0;) {
        if (newTiles[i].piece.Is<SpecialBomb_B>()) {
            if (bombCount > 0 && bombCount % maxBombsPerFrame == 0) co_await NextFrame();
            ++bombCount;
        }
        if (const Piece tile = Release(newTiles[i])) SetOff(tile);
    }
}

void Color_BAndBomb_BCombo::SetOff(Piece tile) {
    ReportIfStrayAmongBombs(tile);
    if (tile.Is<SpecialBomb_B>())
        Fire(tile, isCreateCarpet);
    else
        ClearUnturned(tile);
}

// The ball leaves while the bombs go off, and the combo ends only after the last second explosion
// has had its turn.
Routine SuperColor_BAndBomb_BCombo::StartClear() {
    ExportBall(Keeping([this] { DismissBoth(); }));
    co_await FireBombs(DeviceU::IsHighDevice() ? 20 : 10);
    co_await Until([this] { return pendingSecondExplode == 0; });
    if (IsLevelRunning()) EndCombo();
}

// The first explosion is that of a twin, which the board never holds.
void SuperColor_BAndBomb_BCombo::SetOff(Piece tile) {
    // Longer than the 0.55 seconds until the second explosion, so nothing falls into the cells
    // between the two.
    constexpr float kFirstWaveDropTime = 0.85f;
    ReportIfStrayAmongBombs(tile);
    if (tile.Is<SpecialBomb_B>()) {
        const Piece twin = ILevelLogic::Instance()->CreateSpecialElementSprite(
            SpecialElementType::SpecialBomb, tile->elementIndex, CreatSpecialByType::SpecialColor, false, false);
        // The first wave has a list of its own, apart from the one the real bombs share for the
        // second.
        twin->allSpecialBombCreateByColorDestroy = firstWaveCells;
        twin->SetInMap(false);
        twin->elementIndex = tile->elementIndex;
        twin->node->SetPosition(tile->node->Position());
        Make<Bomb_BAndJewelCombo>(twin)->ActiveSpecial_Wave(isCreateCarpet, -1, kFirstWaveDropTime);
    }
    // Unturned pieces come here too. They have no first explosion and are cleared with the second
    // wave.
    RoutineU::StartRoutine(DelayedSecondExplode(tile));
}

Routine SuperColor_BAndBomb_BCombo::DelayedSecondExplode(Target tile) {
    ++pendingSecondExplode;
    co_await Seconds(0.55f);
    // Lowered even if the piece has gone or the level has ended, or StartClear would wait for
    // ever.
    --pendingSecondExplode;
    if (tile && IsLevelRunning()) Color_BAndBomb_BCombo::SetOff(tile.piece);
}

// ---- Planes ----

Color_BAndPlane_BCombo::Color_BAndPlane_BCombo() {
    countsFromRay = true;
    passGap = 0.03f;
}

// The plane on the end cell is locked and kept apart from the others, as it takes off on its own
// timer.
void Color_BAndPlane_BCombo::AddFirst(Piece special) {
    special->AddLock();
    special->AddLockProtectTime(kBallLockTime);
    newTile.emplace(special);
}

Routine Color_BAndPlane_BCombo::StartClear() {
    for (size_t i = oldTiles.size(); i-- > 0;)
        if (const Piece piece = Release(oldTiles[i])) ClearOldTile(piece);
    if (newTile) Delay(newTile->piece->node, 0.25f, Keeping([this] { TakeOff(*newTile); }));
    ExportBall(Keeping([this] { Retire(partner); }));

    // Sorted from the highest cell down and then walked from the back, so the lowest cell takes
    // off first.
    std::ranges::stable_sort(newTiles, std::greater(), &Target::cell);
    co_await Seconds(kFirstFiringWait);
    SetRandomTarget();
    for (size_t i = newTiles.size(); i-- > 0;) {
        TakeOff(newTiles[i]);
        co_await Seconds(IsSuper() ? 0.033f : 0.066f);
    }
    if (!IsLevelRunning()) co_return;
    Retire(color);
    EndCombo();
}

// Pieces that are covered, surrounded, mergeable or not matchable are exploded alone and without
// carpet. Only the remaining ones hit their neighbours and may lay carpet.
void Color_BAndPlane_BCombo::ClearOldTile(Piece piece) const {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<IMatchElement> matchable = piece.As<IMatchElement>();
    if (!matchable || matchable->CanMergeCombo() || CoverSpriteU::IsCover(piece->elementIndex) ||
        SurroundSpriteU::IsSurround(piece->elementIndex))
        return level->ExplodeTileNonRecursive(true, piece, false, true);
    level->ExplodeSideElementSprite(piece, nullptr, nullptr, RemoveDuplicateType::Config);
    level->ExplodeTileNonRecursive(true, piece, isCreateCarpet, false);
}

// Marks two fifths of the planes, rounded: 3 of 7, or 4 of 10. After the sort these are the
// highest cells, which take off last.
void Color_BAndPlane_BCombo::SetRandomTarget() {
    constexpr float kRandomShare = 0.4f;
    const long count = std::lround(kRandomShare * float(newTiles.size()));
    for (const Target& plane : std::span(newTiles).first(count))
        if (plane) plane.piece->isRandomByColor = true;
}

void Color_BAndPlane_BCombo::TakeOff(const Target& target) const {
    if (const Piece plane = Release(target)) Make<Plane_BAndJewelCombo>(plane)->ActiveSpecial(isCreateCarpet, -1);
}

// ---- Rockets ----

SpecialElementType Color_BAndRowCol_BCombo::DrawType() const {
    // Drawn for each struck piece, so one colour turns into a mix of rows and columns. The first
    // special keeps the partner's own direction.
    return RandomU::randomInt(9999) > 5000 ? SpecialElementType::SpecialRow : SpecialElementType::SpecialCol;
}

Routine Color_BAndRowCol_BCombo::StartClear() {
    ExportBall(Keeping([this] { Retire(partner); }));
    co_await Seconds(kFirstFiringWait);
    for (const Target& target : newTiles) {
        const Piece tile = Release(target);
        if (tile.Is<SpecialRowCol_B>()) {
            Fire(tile, isCreateCarpet);
        } else if (tile) {
            if (!tile.Is<IMatchElement>())
                DebugEx::LogErrorFormat("彩球+火箭生成元素存在非火箭元素：{0} {1}", target.cell, tile->Describe());
            ClearUnturned(tile);
        }
        // The wait follows every entry, even one whose piece has gone, so 30 targets take 0.6
        // seconds.
        co_await Seconds(0.02f);
    }
    if (!IsLevelRunning()) co_return;
    // The ball is kept until here because Release still asks it to put out the light of each cell.
    Retire(color);
    EndCombo();
}
