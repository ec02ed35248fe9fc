// The cells of every merge board's window, one mechanism for all: the visual that draws a cell's item and travels
// with it, count-down and all, and the cell it hangs from, which turns the finger's drags and taps into the board's
// moves. A board's own cell and visual add only their looks (covers, markers, pictures).
//
// `Window` is the board's window. It keeps the cells (`mergeItems`, `CellAt`), the core board (`Board()`), the
// layer a dragged visual draws in (`dragRoot`), the idle hint (`hand`, `timeDown`), `itemIsMoving`, and answers
// `IsPlayable`, `GuideRunning`, `SetSide`, `ShowItemLight`, `ChangeTwoItem`, `OnCellTap` and `OnBubbleRanOut`.
// Only a cell on the board (its number below the board's size, its node shown) is tapped, dragged or dropped on.
// A window may add, where its board has more to it:
// - `OnCellDropRefused(current, target)`: shows why a drop was refused;
// - `StopHandHints()`: puts away its hints as a drag starts (else the hand hides);
// - `CanDragCell(grid)` and `AcceptsCellDrop(current, target)`: its own rules over the board's `CanDrag` and
//   `AcceptsDrop`;
// - `TakeDropOutside(grid, screen)`: a drop that lands on something besides the cells (true when it took it);
// - `AfterCellDrop()`: runs once a drop on a cell was decided.
#pragma once

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/config/RewardConfig.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

#include <optional>
#include <string_view>

template <class Window>
class MergeIconBase : public Component {
public:
    Ref<Image> icon;
    Ref<Node> pao;     // the bubble
    Ref<Node> timeObj; // the count-down's plate
    Ref<TextLabelEx> txtTime;
    Ref<Node> max;       // the top of its chain
    Ref<Node> upStarEff; // it holds stored items
    Ref<Node> bubbleEff; // the burst where a bubble was, on the boards that have one

    void StopCountDown() { countDown.Stop(); }

    // An item under a cover is drawn dimmed.
    static constexpr Color kCovered{0.7f, 0.7f, 0.7f, 1};

    // A bubble that ends (bought, given up, freed by an advert or run out) pops: its count-down goes, the item
    // swells and settles while the bubble fades away, and then the burst shows. Call it once the cell is drawn
    // without its bubble; a drawing of the cell meanwhile lets the pop finish.
    void PopBubble() {
        timeObj->SetActive(false);
        StopCountDown();
        popping = true;
        const Ref<MergeIconBase> self(this);
        MergeCellMotion::PopBubble(node, pao, bubbleEff, {self, [self] { self->popping = false; }});
    }

protected:
    void Place(Window& owner, int at) {
        board = Ref<Window>(&owner);
        grid = at;
    }
    // The item's own picture from the board's atlas, or for a prize (its reward string given) the picture of what
    // it grants; dimmed under a cover.
    void ShowPicture(std::string_view atlas, std::string_view iconName, bool covered,
                     std::optional<std::string_view> prizeReward = std::nullopt) {
        if (!prizeReward)
            ResU::LoadSpriteFromAtlas(icon, atlas, iconName);
        else if (const std::optional<RewardConfig> reward = RewardConfig::ParseStr(*prizeReward, true))
            ResU::LoadSpriteFromPath(
                icon, ResU::GetLoadItemIdSpritePath(reward->itemId, reward->rewardCount, 0, ActivityType::None));
        icon->SetColor(covered ? kCovered : Color(1, 1, 1, 1));
    }
    // The bubble and its count-down, or neither. The count-down asks the cell the visual stands in when it ends,
    // since the visual may have moved meanwhile, and it does not run out while that cell's tip or advert is open.
    void ShowBubble(bool bubble, int64_t endTicks) {
        if (bubble && std::exchange(popping, false)) MergeCellMotion::EndBubblePop(pao, bubbleEff);
        pao->SetActive(bubble || popping);
        timeObj->SetActive(bubble);
        StopCountDown();
        if (!bubble) return;
        const Ref<MergeIconBase> self(this);
        countDown =
            StartRoutine(MergeCellMotion::BubbleCountDown(txtTime, endTicks,
                                                          {self,
                                                           [self] {
                                                               return self->board && self->grid >= 0 &&
                                                                      !self->board->CellAt(self->grid)->isShowTip &&
                                                                      !self->board->CellAt(self->grid)->isShowAD;
                                                           }},
                                                          {self, [self] { self->board->OnBubbleRanOut(self->grid); }}));
    }

    RoutineHandle countDown;
    Ref<Window> board;
    int grid = -1;
    bool popping = false;
};

template <class Window, class Icon>
class MergeCellBase : public Component, public PressHandler, public DragHandler {
public:
    Ref<Node> parentTransform; // where the visual hangs
    Ref<Icon> mergeIcon;       // the visual it holds now
    int gridID = -1;
    bool isShowTip = false; // its bubble's tip or window is open: the bubble does not run out meanwhile
    bool isShowAD = false;  // an advert to free its bubble is asked for or showing: the same

    // The window the cell was bound to, if any.
    Ref<Window> BoundWindow() const { return board; }
    void Bind(Window& owner, int grid) {
        board = Ref<Window>(&owner);
        gridID = grid;
        node->SetName(Format("Cell{0}", grid));
        if (!mergeIcon) mergeIcon = parentTransform->GetComponentInChildren<Icon>(true);
    }
    // Takes another cell's visual; the visual glides home or is put there at once.
    void SetChild(Ref<Icon> visual, bool glide) {
        mergeIcon = visual;
        MergeCellMotion::Seat(visual->node, parentTransform, glide);
    }
    void PlayAni(std::string_view name) {
        if (mergeIcon) MergeCellMotion::Play(mergeIcon->node, name);
    }
    // The cell already holds the item; its visual is raised above the board and set at the world point `from`, whence
    // it flies home. The caller lowers it again as it lands.
    Ref<Canvas> RaiseForFlight(Vec3 from) {
        const Ref<Canvas> above = parentTransform->GetOrAddComponent<Canvas>();
        above->SetOverrideSorting(true);
        above->SetSortingOrder(kFlightOrder);
        mergeIcon->node->SetPosition(from);
        return above;
    }
    static constexpr int kFlightOrder = 14010;

    void OnPointerClick(const PointerEvent&) override {
        if (board && !canMove && OnBoard(gridID)) board->OnCellTap(gridID);
    }

    // The visual leaves its cell for the drag layer; the hint and the selection go.
    void OnBeginDrag(const PointerEvent&) override {
        canMove = board && OnBoard(gridID) && board->IsPlayable() && CanDrag() && mergeIcon;
        if (!canMove) return;
        if constexpr (requires(Window& w) { w.StopHandHints(); })
            board->StopHandHints();
        else
            board->hand->SetActive(false);
        Tween::KillAll(mergeIcon->node);
        mergeIcon->node->SetLocalPosition(Vec3(0));
        mergeIcon->node->SetLocalScale(Vec3(1));
        board->timeDown = 0;
        board->itemIsMoving = true;
        board->SetSide(false, gridID);
        mergeIcon->node->SetParent(board->dragRoot, true);
        lastLight = -1;
    }

    // The visual follows the finger; the cell it would merge onto lights up.
    void OnDrag(const PointerEvent& event) override {
        if (!canMove || !board || !mergeIcon) return;
        mergeIcon->node->SetLocalPosition(Vec3(ScreenToLocal(*board->dragRoot, event.position), 0));
        const int target = TargetAt(event.position);
        const bool merges = target >= 0 && board->Board().WouldMerge(gridID, target);
        if (merges != (lastLight >= 0) || (merges && target != lastLight)) board->ShowItemLight(target, merges);
        lastLight = merges ? target : -1;
    }

    // Dropped on a cell that takes it, the board moves, swaps or merges; anywhere else the visual glides home.
    void OnEndDrag(const PointerEvent& event) override {
        if (!canMove || !board) return;
        canMove = false;
        board->itemIsMoving = false;
        board->ShowItemLight(-1, false);
        if constexpr (requires(Window& w) { w.TakeDropOutside(0, event.position); })
            if (board->TakeDropOutside(gridID, event.position)) return;
        const int target = TargetAt(event.position);
        if (target < 0 || !AcceptsDrop(target)) {
            if constexpr (requires(Window& w) { w.OnCellDropRefused(0, 0); })
                if (target >= 0) board->OnCellDropRefused(gridID, target);
            SetChild(mergeIcon, true);
        } else {
            board->ChangeTwoItem(gridID, target);
        }
        if constexpr (requires(Window& w) { w.AfterCellDrop(); }) board->AfterCellDrop();
    }

protected:
    bool OnBoard(int grid) const { return grid >= 0 && grid < board->Board().Size(); }
    bool CanDrag() const {
        if constexpr (requires(Window& w) { w.CanDragCell(0); })
            return board->CanDragCell(gridID);
        else
            return board->Board().CanDrag(gridID);
    }
    bool AcceptsDrop(int target) const {
        if constexpr (requires(Window& w) { w.AcceptsCellDrop(0, 0); })
            return board->AcceptsCellDrop(gridID, target);
        else
            return board->Board().AcceptsDrop(gridID, target, board->GuideRunning());
    }
    // The other cell of the board under a screen point, or -1.
    int TargetAt(Vec2 screen) const {
        for (const auto& cell : board->mergeItems)
            if (cell->gridID != gridID && OnBoard(cell->gridID) && cell->node->ActiveSelf() &&
                ContainsScreenPoint(*cell->node, screen))
                return cell->gridID;
        return -1;
    }

    Ref<Window> board;
    bool canMove = false;
    int lastLight = -1;
};
