// The tutorials that point at the board: tapping a special, swapping two specials, the cells that may be touched
// meanwhile, and the speed button.
#include "game/config/LevelTables.h"
#include "game/core/ElementU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace GuideMgr {
namespace {

constexpr float kTipAbove = 400, kTipBelow = -400;
constexpr int kTapHand = 3, kSwipeHand = 2;
constexpr int kSwipeDown = 1, kSwipeLeft = 3;
constexpr int kSpeedGuideFromLevel = 50;
constexpr int kUsedSpeedButton = 0x8000;

// Cell(3, 5) gives "3_5", the row first.
std::string Cell(int row, int col) { return std::to_string(row) + "_" + std::to_string(col); }

// A piece in the lower half of the board gets its tip above it, one in the upper half below.
float TipSide(int row, int rows) { return rows > 0 && float(row) / float(rows) >= 0.5f ? kTipAbove : kTipBelow; }

// Prefers the height of the level being played, so that TipSide halves the real board when it
// differs from ElementU::MapRow.
int BoardRows() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && level->levelConfig && level->levelConfig->mapRow > 0) return level->levelConfig->mapRow;
    return ElementU::MapRow;
}

// Compares ids, so a later step of the same tutorial counts as running too.
bool IsRunning(const std::optional<GuideVo>& row) { return row && CurrentGuide() && CurrentGuide()->Id == row->Id; }

bool ShownInThisLevel(const GuideVo& row) { return LevelFinishGuides().contains(row.Id); }

// The row as the tap tutorial shows it: one cell, a tapping hand.
GuideVo TapStep(GuideVo row, int elementIndex) {
    const int r = ElementU::GetRow(elementIndex), c = ElementU::GetCol(elementIndex);
    // On nine rows, row 4 gives 4/9, under one half, and the tip goes below; row 5 gives 5/9 and
    // it goes above.
    row.TipY = TipSide(r, ElementU::MapRow);
    row.TargetType = int(GuideTargetType::Tile);
    row.Target = row.ParameterValue = Cell(r, c);
    row.ArrowType = kTapHand;
    // Replaces the table's value, so that closing the overlay parks the tutorial instead of
    // recording it. Only a win records it.
    row.Complete = kCompleteOnWin;
    return row;
}

} // namespace

// The row as the combine tutorial shows it: a swiping hand over two neighbouring cells, which alone may be touched.
GuideVo CombineStep(GuideVo row, int elementIndex1, int elementIndex2, int boardRows) {
    row.TargetType = int(GuideTargetType::Tile);
    row.Complete = kCompleteOnWin;
    row.ArrowType = kSwipeHand;
    const int r1 = ElementU::GetRow(elementIndex1), c1 = ElementU::GetCol(elementIndex1);
    const int r2 = ElementU::GetRow(elementIndex2), c2 = ElementU::GetCol(elementIndex2);
    // Cells that share a line but do not touch keep the table's Target and ParameterValue. Cells
    // that share neither row nor column keep its tip and direction as well.
    if (r1 == r2) {
        row.ArrowDirect = kSwipeLeft;
        if (std::abs(c1 - c2) == 1) {
            const int left = std::min(c1, c2), right = std::max(c1, c2);
            // Target begins at the right cell to match the swipe to the left, while ParameterValue
            // runs left to right. Cells 4_3 and 4_4, in either order, give "4_4,4_3" and
            // "4_3,4_4".
            row.Target = Cell(r1, right) + "," + Cell(r1, left);
            row.ParameterValue = Cell(r1, left) + "," + Cell(r1, right);
        }
        row.TipY = TipSide(r1, boardRows);
    } else if (c1 == c2) {
        row.ArrowDirect = kSwipeDown;
        int upper = r1;
        if (std::abs(r1 - r2) == 1) {
            upper = std::min(r1, r2);
            row.Target = row.ParameterValue = Cell(upper, c1) + "," + Cell(upper + 1, c1);
        }
        // For neighbours the upper cell decides: rows 4 and 5 of nine count as row 4, so the tip
        // goes below.
        row.TipY = TipSide(upper, boardRows);
    }
    return row;
}

bool CheckTileGuide(int elementIndex) {
    if (!CurrentGuide()) return true;
    return guideTiles.empty() || std::ranges::find(guideTiles, elementIndex) != guideTiles.end();
}

bool IsSwapTileGuide() {
    return CurrentGuide() && CurrentGuide()->TriggerScene == kSceneLevel && CurrentGuide()->ArrowType == kSwipeHand;
}

// False once the tutorial is recorded, because GuideComplete empties the optional.
bool IsInCombineSpecialGuide() { return CombineItemGuide() && IsInGuideById(CombineItemGuide()->Id); }

bool IsGuideShowReady() {
    const Ref<GuideView> view = GuideView::usingGuide;
    return view && view->showReady;
}

bool ShowSpecialElement(int elementIndex) {
    const std::optional<GuideVo>& row = UseSpecialItemGuide();
    if (!isEnableGuide || !row || ShownInThisLevel(*row) || PlayerData::ClickSpecialCount() >= 1) return false;
    // Already on screen, so it answers true without starting again.
    if (IsRunning(row)) return true;
    TriggerSpecialGuide(TapStep(*row, elementIndex));
    return true;
}

bool ShowSpecialElement_TempMini(int elementIndex) {
    InitGuide();
    const std::optional<GuideVo>& row = UseSpecialItemGuide();
    // IsInGuide is also true while this very tutorial runs, so that case answers false here,
    // unlike in ShowSpecialElement. The IsRunning line below matters during an automatic test,
    // when IsInGuide is false.
    if (!isEnableGuide || !row || ShownInThisLevel(*row) || PlayerData::ClickSpecialCount() >= 1 ||
        IsGuideCompleted(row->Id) || IsInGuide())
        return false;
    if (IsRunning(row)) return true;
    TriggerSpecialGuide_TempMini(TapStep(*row, elementIndex));
    return true;
}

bool IsHaveCombineSpecialElementsGuide() {
    const std::optional<GuideVo>& row = CombineItemGuide();
    if (!row || PlayerData::CombineSpecialCount() >= 1 || ShownInThisLevel(*row) || IsRunning(row)) return false;
    return CheckTrigger(*row);
}

// Leaves out CheckTrigger, as TriggerSpecialGuide_TempMini does, so the row's level range does not
// hold back a mini level.
bool IsHaveCombineSpecialElementsGuide_TempMini() {
    if (!isEnableGuide) return false;
    InitGuide();
    const std::optional<GuideVo>& row = CombineItemGuide();
    if (!row || IsGuideCompleted(row->Id) || PlayerData::CombineSpecialCount() >= 1 || ShownInThisLevel(*row))
        return false;
    return !IsRunning(row);
}

void ShowCombineSpecialElements(int elementIndex1, int elementIndex2) {
    const std::optional<GuideVo>& row = CombineItemGuide();
    if (!isEnableGuide || !row || ShownInThisLevel(*row) || PlayerData::CombineSpecialCount() > 0 || IsRunning(row))
        return;
    // CombineStep works on a copy, so the stored row keeps the table's values for the next pair.
    TriggerSpecialGuide(CombineStep(*row, elementIndex1, elementIndex2, BoardRows()));
}

void ShowCombineSpecialElements_TempMini(int elementIndex1, int elementIndex2) {
    // Builds the tables if need be; until then the optional read next would be empty.
    InitGuide();
    const std::optional<GuideVo>& row = CombineItemGuide();
    if (!isEnableGuide || !row || ShownInThisLevel(*row) || PlayerData::CombineSpecialCount() > 0 || IsRunning(row) ||
        IsGuideCompleted(row->Id) || IsInGuide())
        return;
    TriggerSpecialGuide_TempMini(CombineStep(*row, elementIndex1, elementIndex2, BoardRows()));
}

bool CheckLvSpeedGuide() {
    if (PlayerData::MaxUnlockLevelId() < kSpeedGuideFromLevel || (PlayerData::FuncMask() & kUsedSpeedButton) != 0)
        return false;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // A level with an entry of its own in ElementalGuidanceCFG goes first, so the speed tutorial
    // waits for another level.
    if (level && level->levelConfig && ElementalGuidanceCFG::getVo(level->levelConfig->levelId)) return false;
    // Has to be asked here, because ShowGuide starts a tutorial without looking at the record.
    if (IsGuideCompleted(speedGuideId)) return false;
    ShowGuide(speedGuideId);
    return true;
}

}
