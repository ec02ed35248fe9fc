// The player's finger: a press selects a piece, a tap fires it, and a drag of half a cell swaps it.
#include "game/level/logic/BoardLogic.h"

#include "engine/ui/Pointer.h"
#include "game/core/AnimationClipName.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/FlexSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/Combo.h"
#include "game/level/tutorial/GuideMgr.h"

namespace {

// Drag lengths, in cells.
constexpr float kTapRadius = 0.1f;
// A drag of this length or more is ignored rather than taken for a swap.
constexpr float kLongestDrag = 1.5f;
// Drags this close to a diagonal have no clear direction: 0.6 by 0.595 differs by 0.005 and is
// passed over until the finger moves on.
constexpr float kDiagonalDeadBand = 0.01f;

// The dragged piece passes in front of the other.
constexpr int kSwapFrontOrder = 800;
constexpr float kSwapFrontScale = 1.2f;
constexpr float kSwapBackScale = 0.8f;
constexpr float kSwapTime = QVConst::ExchangeTime;
constexpr float kPlaneTakeOffTime = 0.4f;
constexpr float kNoSwapReturn = -1;
constexpr char kSwapRefusedSound[] = "LevelScene/SFX_ExchangeNotEffect";

bool IsFreeToTouch(const ElementSprite& element) { return element.IsStatus_Idle() && element.Hp() != 0; }

bool IsOpenToSwaps(const MapGrid& grid) { return !grid.IsInDroping() && MapGridEx::IsCanExchangeStatus(&grid); }

bool IsPickable(Ref<ElementSprite> element) {
    // The type test comes first because it also turns away an empty reference, which the later
    // tests would dereference.
    if (!element.Is<FlexSprite>() || !element->InMap() || !IsFreeToTouch(*element)) return false;
    const MapGrid* grid = MapGridU::GetLiveGrid(element->elementIndex);
    return grid && IsOpenToSwaps(*grid);
}

// The target cell may be empty, and the piece can then still move into it. If it holds an element,
// that one must be idle, have hit points left and be exchangeable too.
bool IsSwapAllowed(const ElementSprite& piece, const MapGrid& target) {
    const Ref<ElementSprite> other = target.elementSprite;
    return piece.IsExchangeable() && IsOpenToSwaps(target) &&
           !WoodObstructU::CheckObstructBetweenTwoIndex(piece.elementIndex, target.elementIndex) &&
           (!other || (IsFreeToTouch(*other) && other->IsExchangeable()));
}

// What a refused press taps. A cell without a piece passes it only to a lucky clover's ground.
Ref<ElementSprite> TopOfCell(const MapGrid& grid) {
    if (!grid.elementSprite) return GroundSpriteU::IsLuckyCloverLeaf(grid.elementIndex) ? grid.groundSprite : nullptr;
    // The first of these that exists takes the tap, so a piece gets it only when nothing lies over
    // or around it.
    if (grid.skySprite) return grid.skySprite;
    if (grid.coverSprite) return grid.coverSprite;
    if (grid.surroundSprite) return grid.surroundSprite;
    return grid.elementSprite;
}

// The longer axis decides, and positive y is up: (0.6, -0.2) is Right and (0.1, -0.7) is Down. An
// exact tie would count as vertical, but OnBoardDrag filters ties out beforehand.
DirectionType DirectionOfDrag(Vec2 drag) {
    if (std::abs(drag.x) > std::abs(drag.y)) return drag.x > 0 ? DirectionType::Right : DirectionType::Left;
    return drag.y > 0 ? DirectionType::Up : DirectionType::Down;
}

void RefuseSwap(ElementSprite& piece, Ref<ElementSprite> other, DirectionType direction) {
    using namespace AnimationClipName;
    AudioMgr::PlaySound(kSwapRefusedSound);
    // The index counts from DirectionType::Up, so the array must follow the enum's order of Up,
    // Down, Left, Right. A direction outside these four would make at() throw.
    piece.PlayAnimation(std::array{MoveUp, MoveDown, MoveLeft, MoveRight}.at(int(direction) - int(DirectionType::Up)));
    if (other) other->PlayFakeMoveAnimation();
}

void ShowExchangeLight(const ElementSprite& first, const ElementSprite& second) {
    if (DeviceU::IsLowDevice()) return;
    const Ref<Node> light = FxPool::PlayAt(FxPool::Instance()->GetTerrianParticlePool("Total/ElementExchangeLight"),
                                           (first.node->Position() + second.node->Position()) / 2.0f);
    if (light) light->SetLocalAngle(first.Row() == second.Row() ? 90 : 0);
}

Tween SlideToCell(const ElementSprite& piece, int elementIndex) {
    return Tween::LocalMove(piece.node, ILevelLogic::Instance()->getTilePosition_Local(elementIndex), kSwapTime);
}

// Does nothing for a null piece, which occurs when a special is swapped into an empty cell.
// Otherwise the piece remembers the cell it came from and already takes the index of the one it is
// going to.
void EnterCombo(Ref<ElementSprite> piece, int fromIndex, int toIndex) {
    if (!piece) return;
    if (const auto special = piece.As<SpecialSprite>()) special->OtherActiveSpecial();
    piece->changeWithElementIndex = fromIndex;
    piece->elementIndex = toIndex;
}

// Skipped when the piece has gone back to its pool by then.
template <class Action>
Callback<> WhileInPlay(Ref<ElementSprite> piece, Action action) {
    // Pieces are reused, so a reference that is still valid may by now stand for another piece.
    // The pool counter is noted at the start: if it was 4 and reads anything else when the
    // callback fires, the action is skipped. The piece is dereferenced here at once, so it must
    // not be null.
    return {piece, [piece, action, life = piece->returnToPoolTimes] {
                if (piece->returnToPoolTimes == life) action(*piece);
            }};
}

void EndSwapLater(Ref<ElementSprite> piece, int order, float scale) {
    Delay(piece->node, kSwapTime,
          WhileInPlay(piece, [=](ElementSprite& same) { same.ShowSwapScale(false, order, scale, kNoSwapReturn); }));
}

}

void BoardLogic::TouchAtPosition(Vec2 screenPosition) {
    // Every touch comes this way, the automatic player's too: a won level takes none while its end is on its way.
    if (IsEndDecided()) return CancelFrameInput();
    // A press on the interface is not meant for the board, except while a guide or a booster is
    // active. Releases are not filtered here, so a piece already held can still be let go over the
    // interface.
    if (mouseButtonDown && !GuideMgr::IsInGuide() && !IsUsingBooster && Pointer::IsOverUi()) return;
    if (isOpenSetting) return;
    const Ref<ElementSprite>& selected = play.currentSelectElementSprite;
    if (selected && MovingFrameU::IsInputLocked(selected->elementIndex)) return CancelFrameInput();

    const Vec3 worldPosition = MainCamera::mainCamera->ScreenToWorldPoint(screenPosition);
    // When both button flags are set, the press wins and the release is not handled in this call.
    if (mouseButtonDown) return OnBoardPress(worldPosition);
    if (mouseButtonUp) return OnBoardRelease();
    // Neither pressed nor released means the finger is resting or moving, which matters only with
    // a selected piece. PressHold then runs on every call, the drag only while isMapDraging is
    // set.
    if (!selected) return;
    selected->PressHold();
    if (play.isMapDraging) OnBoardDrag(worldPosition);
}

// Simulates letting go, as PerformCostLife needs when the moves run out. The position does not
// matter, because OnBoardRelease uses the place stored at the press.
void BoardLogic::UpdateHandleInput() {
    mouseButtonDown = false;
    mouseButtonUp = true;
    TouchAtPosition(Vec2(0));
}

void BoardLogic::SetLastSelect(Ref<ElementSprite> first, Ref<ElementSprite> second) {
    play.lastSelectedTile1 = first;
    play.lastSelectedTile2 = second;
}

// Besides dropping the selection this clears both button flags, so later handling of the same
// input sees neither a press nor a release.
void BoardLogic::CancelFrameInput() {
    Unselect();
    play.isPressMoved = mouseButtonDown = mouseButtonUp = false;
}

void BoardLogic::Unselect() {
    // The selection is emptied here, so callers that still need the piece must hold their own
    // reference, as TrySwap does.
    if (const auto selected = std::exchange(play.currentSelectElementSprite, nullptr)) selected->isSelected = false;
    play.isMapDraging = false;
}

void BoardLogic::OnBoardPress(Vec3 worldPosition) {
    // A piece that the last press left selected must not be dragged by this one.
    const Ref<ElementSprite> previous = play.currentSelectElementSprite;
    Unselect();
    // Stored before the cell is checked, because both the drag length and the tapped cell are
    // worked out from it later.
    play.downWorldPos = worldPosition;
    const int index = LevelMapU::GetElementIndexByWorldPos(worldPosition);
    const MapGrid* grid = MapGridU::GetLiveGrid(index);
    if (!grid) return;
    if (MovingFrameU::IsInputLocked(index)) return CancelFrameInput();
    play.isMapDraging = true;
    play.isPressMoved = false;

    const Ref<ElementSprite> piece = grid->elementSprite;
    // A piece that is busy, covered or otherwise not pickable is never selected; the press goes at
    // once to whatever lies on top of the cell, without waiting for the release.
    if (!IsPickable(piece)) {
        if (const Ref<ElementSprite> top = TopOfCell(*grid)) top->TouchClick(index);
        return;
    }
    if (!GuideMgr::CheckTileGuide(index)) return;
    piece->isSelected = true;
    piece->PressDown();
    // The count of the previous piece survives only if the same piece is pressed again, so presses
    // on different pieces do not add up.
    if (previous && previous != piece) previous->pressCount = 0;
    play.currentSelectElementSprite = piece;
}

// A tap. During a swap tutorial, or while the piece is busy, the piece stays selected.
void BoardLogic::OnBoardRelease() {
    const Ref<ElementSprite> piece = play.currentSelectElementSprite;
    play.isMapDraging = false;
    if (!piece) return;
    piece->isSelected = false;
    // No tap is given once the level is over, once the finger has strayed beyond kTapRadius, or
    // when the piece has left the map in the meantime.
    if (gameStatus == LevelGameStatus::Over || play.isPressMoved || !piece->InMap()) return Unselect();
    if (GuideMgr::IsSwapTileGuide() || !IsFreeToTouch(*piece)) return;
    // The tap is credited to the cell that was pressed, not to the one under the finger at
    // release.
    piece->PressUp(LevelMapU::GetElementIndexByWorldPos(play.downWorldPos));
    Unselect();
}

void BoardLogic::OnBoardDrag(Vec3 worldPosition) {
    if (gameStatus == LevelGameStatus::Over) return Unselect();
    // Both axes are divided by the tile's width, so lengths are in cells: with tiles 2 units wide,
    // a drag of 1 unit is 0.5.
    const Vec2 drag = Vec2(worldPosition - play.downWorldPos) / QVConst::kTileSizeX;
    const float length = glm::length(drag);
    // Once set it stays set for this press, so bringing the finger back to the start does not turn
    // a drag into a tap again. The next press on a live cell resets it.
    if (length > kTapRadius) play.isPressMoved = true;
    if (length <= QVConst::SensitivityRate || length >= kLongestDrag) return;
    if (std::abs(std::abs(drag.x) - std::abs(drag.y)) >= kDiagonalDeadBand) TrySwap(DirectionOfDrag(drag));
}

void BoardLogic::TrySwap(DirectionType direction) {
    // A reference of its own is needed, since Unselect empties the selection before the swap is
    // carried out.
    const Ref<ElementSprite> piece = play.currentSelectElementSprite;
    if (!IsPickable(piece)) return Unselect();
    const int targetIndex = ElementU::GetIndexByDirection(piece->elementIndex, direction);
    if (MovingFrameU::IsInputLocked(piece->elementIndex) || MovingFrameU::IsInputLocked(targetIndex))
        return CancelFrameInput();
    const MapGrid* target = MapGridU::GetLiveGrid(targetIndex);
    if (!target) return Unselect();

    piece->isSelected = false;
    if (!IsSwapAllowed(*piece, *target)) {
        RefuseSwap(*piece, target->elementSprite, direction);
        return Unselect();
    }
    // When the tutorial refuses the target, the piece stays the current selection, so the same
    // drag can go on towards the cell it does allow.
    if (!GuideMgr::CheckTileGuide(targetIndex)) return;

    // Pieces and cells are recorded together before anything moves, because the pieces' own
    // indexes change during the swap.
    const Swap swap{piece, target->elementSprite, piece->elementIndex, targetIndex};
    Unselect();
    // A combo takes precedence over a plain match. It is recognised before any cell is changed, so
    // a false result leaves the board as it was for the match test.
    if (SwapIntoCombo(swap)) return;
    // SwapIntoMatch only animates and writes no cell itself, so any exchange in the grid is up to
    // this call.
    if (TryExchangeAndFindMatch(piece, targetIndex, true, false))
        SwapIntoMatch(swap);
    else
        SwapAndReturn(swap);
}

// Either piece may be missing; the second one is when the target cell was empty.
void BoardLogic::Swap::SetExchanging(bool exchanging) const {
    if (piece1) piece1->SetExchanging(exchanging);
    if (piece2) piece2->SetExchanging(exchanging);
}

// Both cells get the same end time, and callers pass the length of their animation so that the
// hold covers it.
void BoardLogic::Swap::HoldCells(float seconds) const {
    MapGridU::SetDropTime(index1, Time::Now() + seconds);
    MapGridU::SetDropTime(index2, Time::Now() + seconds);
}

bool BoardLogic::SwapIntoCombo(const Swap& swap) {
    const auto& [piece1, piece2, index1, index2] = swap;
    const std::shared_ptr<Combo> combo = ComboDetector::GetCombo_B(piece1, piece2);
    if (!combo) return false;
    EnterCombo(piece1, index1, index2);
    EnterCombo(piece2, index2, index1);
    // Both writes use exchange mode, since otherwise the second would evict piece1 from its old
    // cell and clear its in-map flag although it now stands in index2.
    ChangeElementSprite(index2, piece1, false, true);
    ChangeElementSprite(index1, piece2, false, true);
    combo->PlayExchangeSoundByType_B();

    // The step is charged before PerformCostLife below, which reads the remaining moves to decide
    // whether the level is over.
    LevelSceneMgr::CostStep(1);
    swap.HoldCells(kSwapTime + (piece1.Is<ISpecialPlane>() || piece2.Is<ISpecialPlane>() ? kPlaneTakeOffTime : 0));
    ObserverMgr::notifyObserver("TileGuideOver");
    swap.SetExchanging(true);
    piece1->WillSwapTo(index1);
    if (piece2) piece2->WillSwapTo(index2);
    // The combo is captured by the callback, which keeps it alive until the swap animation has
    // ended. The order inside matters: the exchange flag is lifted first, and the matches are
    // handled between the combo's preparation and its activation.
    combo->ExchangeSpecial(piece1, piece1, piece2, index1, index2, {this, [this, swap, combo] {
                                                                        swap.SetExchanging(false);
                                                                        combo->PreActiveSpecial(false, swap.index2);
                                                                        CheckAndHandleMatch(true, true, false);
                                                                        combo->ActiveSpecial(false, swap.index2);
                                                                        // The after-move delay starts only here, once the
                                                                        // combo has been activated, whereas SwapIntoMatch
                                                                        // starts it at once.
                                                                        OperateAftPerformCostLife();
                                                                    }});
    SetLastSelect(piece1, piece2);
    PerformCostLife();
    return true;
}

void BoardLogic::SwapIntoMatch(const Swap& swap) {
    const auto& [piece1, piece2, index1, index2] = swap;
    LevelSceneMgr::CostStep(1);
    swap.HoldCells(kSwapTime);
    // Worked out before the matches are handled and kept for the callback. The second piece is
    // tested only if there is one.
    const bool isFromCarpet =
        CanCreateCarpet(index1, piece1, true) || (piece2 && CanCreateCarpet(index2, piece2, true));
    if (piece2) {
        ShowExchangeLight(*piece1, *piece2);
        piece2->ShowSwapScale(true, 0, kSwapBackScale, kNoSwapReturn);
        piece2->WillSwapTo(index2);
        SlideToCell(*piece2, index1);
        EndSwapLater(piece2, 0, 1);
    }
    piece1->ShowSwapScale(true, kSwapFrontOrder, kSwapFrontScale, kNoSwapReturn);
    piece1->WillSwapTo(index1);
    SlideToCell(*piece1, index2);
    EndSwapLater(piece1, -kSwapFrontOrder, 1);
    // Matches are handled only when the slide is over. By then the call at the end of this method
    // has raised IsOprateActiving, so the check one frame later can lower it, provided no combo or
    // cake bomb is running.
    Delay(node, kSwapTime, {this, [this, isFromCarpet] {
                                CheckAndHandleMatch(true, true, isFromCarpet);
                                Delay(node, QVConst::kFrameTime, {this, &BoardLogic::CheckOprateActiveEnd});
                                ObserverMgr::notifyObserver("TileGuideOver");
                            }});
    SetLastSelect(piece1, piece2);
    PerformCostLife();
    OperateAftPerformCostLife();
}

// No step is charged and no cell is written. The cells are held for twice the swap time, once for
// the way out and once for the way back.
void BoardLogic::SwapAndReturn(const Swap& swap) {
    const auto& [piece1, piece2, index1, index2] = swap;
    swap.HoldCells(2 * kSwapTime);
    if (piece2) {
        ShowExchangeLight(*piece1, *piece2);
        piece2->ShowSwapScale(true, 0, kSwapBackScale, kNoSwapReturn);
        SlideToCell(*piece2, index1).OnComplete(WhileInPlay(piece2, [home = index2](ElementSprite& piece) {
            SlideToCell(piece, home).OnComplete(WhileInPlay(&piece, [](ElementSprite& same) {
                same.AddOrder(-kSwapFrontOrder);
            }));
        }));
        // For the way back the roles change and the second piece goes in front. It gains 800 in
        // order here and loses it when it is home, while the dragged piece gains 800 at the start
        // and loses it at the turn, so both end where they began.
        EndSwapLater(piece2, kSwapFrontOrder, kSwapFrontScale);
    }
    piece1->ShowSwapScale(true, kSwapFrontOrder, kSwapFrontScale, kSwapTime);
    // The refusal is heard at the turning point, when the dragged piece has reached the other
    // cell. If it has returned to its pool by then, both the way back and the sound are skipped.
    SlideToCell(*piece1, index2).OnComplete(WhileInPlay(piece1, [home = index1](ElementSprite& piece) {
        SlideToCell(piece, home);
        AudioMgr::PlaySound(kSwapRefusedSound);
    }));
    EndSwapLater(piece1, -kSwapFrontOrder, kSwapBackScale);
}
