/*
 * Handles the pointer while a booster is selected. UseGameBooster runs every frame and finds the
 * cell under the pointer; a press fires the hammer, row or column booster at once, while an
 * exchange first collects two neighbouring cells, by two presses or by a drag. Between frames the
 * choice lives in exchangeIndexList, and its marks in exchangeMarks. Leaving booster mode clears
 * both.
 */
#include "game/level/board/MapBoosterU.h"

#include "engine/input/Input.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/camera/MainCamera.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/boosters/Booster.h"
#include "game/level/elements/flex/FlexSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/tutorial/GuideMgr.h"

namespace MapBoosterU {

namespace {

// On the first piece of an exchange, and on those that it may change places with.
std::vector<Ref<Node>> exchangeMarks;

int CellUnderPointer() {
    return LevelMapU::GetElementIndexByWorldPos(MainCamera::mainCamera->ScreenToWorldPoint(Input::PointerPosition()));
}

bool HasTile(int cell) {
    const MapGrid* grid = MapGridU::GetMapGrid(cell);
    return grid && !grid->isNullGrid;
}

void LeaveBoosterMode() {
    ILevelLogic::Instance()->SetIsUsingBooster(false);
    ClearExchangeSelection();
}

void Fire(std::shared_ptr<Booster> booster, int cell, LevelBoosterButton& button) {
    booster->ActiveBooster(cell, button.node->Position());
    button.UseBooster();
    LeaveBoosterMode();
    ObserverMgr::notifyObserver("TileGuideOver");
    GameMgr::isHadUsedBoosterInOneLevel = true;
}

bool CanBeHammered(int cell) {
    // This test is a veto that no layer below can overrule. After it, a piece bound for an exit is
    // no target by itself, but a layer on its cell still makes the cell one.
    if (!SkySpriteU::IsTileLockCanUseHammer(cell)) return false;
    const Ref<ElementSprite> element = ILevelLogic::Instance()->GetElementSprite(cell);
    return (element && !element.Is<IExitCollect>()) || GroundSpriteU::IsGroundAttackable(cell) ||
           SkySpriteU::IsSky(cell) || CoverSpriteU::IsCover(cell) || SurroundSpriteU::IsSurround(cell);
}

// The piece chosen first. One that can no longer be exchanged is forgotten.
Ref<ElementSprite> FirstExchangePiece() {
    // The board can change between the two choices, so the first is tested again on each call. A
    // failed test also removes the marks, which makes this more than a plain getter.
    if (!exchangeIndexList.empty() && !CheckItemExchangable(exchangeIndexList.front())) ClearExchangeSelection();
    return exchangeIndexList.empty() ? nullptr : ILevelLogic::Instance()->GetElementSprite(exchangeIndexList.front());
}

void ChooseForExchange(int cell, LevelBoosterButton& button) {
    const Ref<ElementSprite> first = FirstExchangePiece();
    // An unsuitable second cell is ignored and the first choice stands, so a drag can call this
    // frame after frame until it reaches a neighbour.
    if (!CheckItemExchangable(cell) || (first && !CheckItemExchange(first, cell))) return;
    const Ref<ElementSprite> piece = ILevelLogic::Instance()->GetElementSprite(cell);
    exchangeIndexList.push_back(cell);
    if (!first) return ShowItemExchangeEffect(piece);

    // Two pieces of the same type and special would leave the board as it was. They only play the
    // failed exchange, and as Fire is not called, the booster is not used up.
    if (first->GetFlexElementType() != piece->GetFlexElementType() ||
        first->GetSpecialElementType() != piece->GetSpecialElementType())
        return Fire(std::make_shared<ExchangeBooster>(exchangeIndexList), cell, button);
    ExchangeBooster::PlayExchangeFalse(exchangeIndexList.front(), cell);
    LeaveBoosterMode();
}

void PressWithBooster(int cell, LevelBoosterButton& button) {
    if (!HasTile(cell)) {
        // A press beside the tiles cancels the booster, but not during a guide, where the mode is
        // kept.
        if (!GuideMgr::IsInGuide()) LeaveBoosterMode();
        return;
    }
    const Ref<ElementSprite> element = ILevelLogic::Instance()->GetElementSprite(cell);
    // Aims at the piece's own cell, which can differ from the pressed one. A large element fills
    // several cells, so the pressed cell is kept for it. The guide and vine tests below judge the
    // cell chosen here.
    if (element && !element.Is<LargeSprite>()) cell = element->elementIndex;
    if (!GuideMgr::CheckTileGuide(cell) || SkySpriteU::IsVine(cell)) return;

    switch (button.itemId) {
    case ItemId::Item_Hammer:
        if (CanBeHammered(cell)) Fire(std::make_shared<HammerBooster>(), cell, button);
        break;
    case ItemId::Item_Row: Fire(std::make_shared<HBooster>(), cell, button); break;
    case ItemId::Item_Col: Fire(std::make_shared<VBooster>(), cell, button); break;
    case ItemId::Item_Exchange: ChooseForExchange(cell, button); break;
    default: break;
    }
}

void DragExchange(int cell, LevelBoosterButton& button) {
    if (!HasTile(cell)) return LeaveBoosterMode();
    if (!MovingFrameU::IsInputLocked(cell) && FirstExchangePiece()) ChooseForExchange(cell, button);
}

void ForgetBoosterInput() {
    exchangeIndexList.clear();
    exchangeMarks.clear();
    isMapDraging = false;
    // The leading colons are needed: inside this namespace the variable of the same name hides the
    // enum.
    BoosterHitType = ::BoosterHitType::None;
}
BOARD_HOOK(Cells, ForgetBoosterInput);

}

void UseGameBooster(Ref<LevelBoosterButton> button) {
    if (!button) return;
    if (Input::PointerPressed()) {
        const int cell = CellUnderPointer();
        if (MovingFrameU::IsInputLocked(cell)) return;
        isMapDraging = true;
        PressWithBooster(cell, *button);
    }
    if (!Input::PointerHeld()) isMapDraging = false;
    // A size of 1 means that the first piece is chosen and the second is missing. This also runs
    // in the frame of the press itself, and stops once an exchange has fired, as that empties the
    // list.
    if (isMapDraging && exchangeIndexList.size() == 1 && button->itemId == ItemId::Item_Exchange)
        DragExchange(CellUnderPointer(), *button);
}

bool CheckItemExchangable(int tileIndex) {
    const MapGrid* grid = MapGridU::GetMapGrid(tileIndex);
    if (!grid || grid->IsInDroping() || MovingFrameU::IsInputLocked(tileIndex) || !GuideMgr::CheckTileGuide(tileIndex))
        return false;
    if (grid->coverSprite || grid->surroundSprite || SkySpriteU::IsTileLock(tileIndex)) return false;
    const Ref<ElementSprite> piece = grid->elementSprite;
    return piece.Is<FlexSprite>() && piece->IsExchangeable() && piece->Hp() > 0 && piece->IsStatus_Idle();
}

bool CheckItemExchange(Ref<ElementSprite> firstElement, int toTileIndex) {
    const int from = firstElement->elementIndex;
    return ElementU::IsNear4(from, toTileIndex) && !WoodObstructU::CheckObstructBetweenTwoIndex(from, toTileIndex);
}

void ShowItemExchangeEffect(Ref<ElementSprite> element) {
    const Ref<FxPool> effects = FxPool::Instance();
    exchangeMarks.push_back(FxPool::PlayAt(effects->itemExchange_Select, element->node->Position()));
    // Uses the same two tests as ChooseForExchange, so a marked cell is one that would be accepted
    // at this moment.
    for (const int cell : ElementU::GetNear4(element->elementIndex))
        if (cell >= 0 && CheckItemExchangable(cell) && CheckItemExchange(element, cell))
            exchangeMarks.push_back(
                FxPool::PlayAt(effects->itemExchange_Target, ElementU::GetWorldPosByTileIndex(cell)));
}

void HideItemExchangeEffect() {
    // The list is emptied before the marks go back to the pool, so a second call finds none to
    // return twice.
    for (const Ref<Node>& mark : std::exchange(exchangeMarks, {}))
        if (mark) ReturnToPool(mark);
}

void ClearExchangeSelection() {
    exchangeIndexList.clear();
    HideItemExchangeEffect();
}

void ClearFrameSelection(const GridIndexMap& shift) {
    // A cell that the shift maps to itself has not moved. With nothing chosen the condition holds
    // too, and a running drag goes on.
    if (std::ranges::all_of(exchangeIndexList, [&](int cell) { return shift.Get(cell) == cell; })) return;
    isMapDraging = false;
    ClearExchangeSelection();
}

}
