/*
 * Keeps the rules of a merge board that is played in stages, each closed by a door, and writes
 * their outcome into the player's activity record. ReadStageCount comes first, then Build, which
 * picks the stage, sizes the board and loads it from the record; the other methods work on that
 * board. An action checks, changes the board, then saves the texts it touched: the cells, the
 * lists held on them, the store. Results come back as small structs for a caller to show. A merge
 * that reaches an unlock level marks the door as waiting, and OpenDoor sweeps the board into the
 * store and builds the next stage.
 */
#include "game/events/merge/gen4/Merge4Doors.h"

#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeBoardRules.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeIdleHint.h"
#include "game/events/merge/core/MergeItemRows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <array>
#include <map>

namespace MergeDoors {

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }

// Ids of 0 or less give null without a table lookup, so callers may pass the id of a cell that
// holds nothing.
const Merge4ItemVo* Row(int id) { return id > 0 ? Merge4ItemCFG::getVo(id) : nullptr; }

// An index below the count. The list must not be empty; both callers return before this when it
// is.
int Draw(MergeCore::RandomSource& random, size_t count) { return random.Range(0, static_cast<int>(count)); }

int FirstCoin() { return ActivityMgr::GetMerge4ItemId(Merge4ItemType::Coin, 1); }

// The ids 3 and 5 give "3_5"; an empty list gives an empty text, which SweepIntoStorage relies on
// for its empty groups.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "_" : "") + std::to_string(ids[i]);
    return text;
}

}

// An id without a row gives kNone, so an empty cell or an unknown item is not taken for a door, a
// box or a coin.
ItemType TypeOf(int id) {
    const Merge4ItemVo* row = Row(id);
    return row ? ItemType(row->Type) : kNone;
}

// Items without a row are refused and items that are no prize pass; a prize passes while MergeU
// finds its reward usable. Since that answer can change between sessions, Build asks again for
// lists it has loaded.
bool UsablePrize(int id) {
    const Merge4ItemVo* row = Row(id);
    if (!row) return false;
    return row->Type != kReward || MergeU::PrizeUsable(row->Reward);
}

std::vector<int> ParseClickRewards(std::string_view text) {
    std::vector<int> ids = MergeCore::ExpandRewardIds(text);
    std::erase_if(ids, [](int id) { return !UsablePrize(id); });
    return ids;
}

// On a missing row the facts are left untouched, so a caller must look at the result before
// reading them.
bool Merge4Rows::Find(int id, MergeCore::ItemFacts& facts) const {
    const Merge4ItemVo* row = Row(id);
    if (!row) return false;
    facts = MergeCore::FactsOfRow(*row);
    return true;
}

std::vector<int> Merge4Rows::ClickRewards(int id) const {
    const Merge4ItemVo* row = Row(id);
    return row ? ParseClickRewards(row->ClickReward) : std::vector<int>{};
}

// The static is built at the first call and lives until the program ends, so a board may go on
// using the reference.
const Merge4Rows& Merge4Rows::Table() {
    static const Merge4Rows rows;
    return rows;
}

// --- Guides ---

bool IsShowGuideState(GuideType type) {
    // A set bit means the guide was already shown: type 3 tests the bit of value 8. The
    // multiplier's guide has a preference of its own instead of a bit, so it must be handled
    // before the shift.
    if (!MergeU::LessonsMayRun(ActivityType::Merge4)) return false;
    if (type == kMultipleGuide) return PrefsU::GetInt(kMultipleGuidePref, 0) <= 0;
    return (Record().GetActivityInfo(ActivityType::Merge4).GuideState & (1 << type)) == 0;
}

void SetGuideState(GuideType type) {
    // Returns as well when lessons may not run, so nothing is marked as shown in that time.
    if (!IsShowGuideState(type)) return;
    if (type == kMultipleGuide) {
        PrefsU::SetInt(kMultipleGuidePref, 1);
        return;
    }
    ActivityData& data = Record();
    // The new bit is added to the state read back from the record, which keeps the guides marked
    // before it.
    data.SetActivityGuideState(ActivityType::Merge4,
                               data.GetActivityInfo(ActivityType::Merge4).GuideState | (1 << type));
    data.SaveData();
}

// Level 1 marks the top item of a chain here, not its first. Of these, the coin and the box have
// this guide.
bool MaxItemGuideDue(int id) {
    const Merge4ItemVo* row = Row(id);
    return row && row->Level == 1 && (row->Type == kCoin || row->Type == kBox) && IsShowGuideState(kMaxItemGuide);
}

// --- Stages ---

int StageCount() { return static_cast<int>(std::ranges::distance(Merge4StageCFG::Rows())); }

// An exact match, unlike the comparisons that choose a stage: a door is announced by the merge
// that reaches its level, not by later ones.
bool IsUnlockLevel(int level) {
    return std::ranges::any_of(Merge4StageCFG::Rows(),
                               [level](const Merge4StageVo& row) { return row.UnlockLevel == level; });
}

namespace {

// The last stage in table order whose door the main level has unlocked; 0 when none has.
int HighestUnlocked(int showLevel) {
    // A later row overwrites an earlier one, so the table must run in rising unlock levels. With
    // unlock levels 1, 5 and 9, a main level of 6 gives the second row's id.
    int stage = 0;
    for (const Merge4StageVo& row : Merge4StageCFG::Rows())
        if (row.UnlockLevel <= showLevel) stage = row.Id;
    return stage;
}

}

// A waiting door decides first, then the stage already in play, then the main level. With a door
// waiting, a highest stage of 3 and five stages in the table, the result is 2. The inner max keeps
// the clamp's bounds in order while the stage count is still 0.
int ChooseStage(ActivityData& data, int current, int maxStage) {
    const int highest = HighestUnlocked(data.Merge4ShowLevel);
    // A door that waits keeps its board: the stage before the one it opens, even once the chain has climbed past
    // the unlock level.
    if (data.Merge4NeedOpenDoor && highest > 0) return std::clamp(highest - 1, 1, std::max(maxStage, 1));
    // A stage in play is kept however far the main level climbs; OpenDoor is what moves it on.
    if (current >= 1) return current;
    // Reached at a first build with no door to wait for. The flag is cleared in memory here and
    // saved by Build; the stage returned is 0 when no row is unlocked yet.
    data.Merge4NeedOpenDoor = false;
    return highest;
}

int StageCap(int stage, int maxStage) { return ActivityMgr::GetMerge4MaxItemIDThisStage(stage, maxStage); }

// --- Boxes and the multiplier ---

int GetMultiple() {
    // A stored value outside 1 to 3 reads as 1. SetMultiple stores what it is given, so the range
    // is held here.
    const int multiple = PrefsU::GetInt(kMultiplePref, 1);
    return multiple >= 1 && multiple <= 3 ? multiple : 1;
}

void SetMultiple(int multiple) {
    if (PrefsU::GetInt(kMultiplePref, 1) != multiple) PrefsU::SetInt(kMultiplePref, multiple);
}

// Boxes spent on one opening. The setting is not the price: 3 costs four boxes.
int MultipleCost(int multiple) { return multiple == 3 ? 4 : multiple == 2 ? 2 : 1; }

// A click steps through 1, 2, 3 and back to 1, as far as the boxes allow. With three boxes it goes
// from 1 to 2 and then back to 1, since 3 needs four; with one box or none it stays at 1 and asks
// for the tip.
MultipleClick NextMultiple(int multiple, int boxes) {
    switch (multiple) {
    case 1: return boxes <= 1 ? MultipleClick{.value = 1, .needMoreTip = true} : MultipleClick{.value = 2};
    case 2: return {.value = boxes >= 4 ? 3 : 1};
    default: return {.value = 1};
    }
}

// The id of the item a box brings, r being a draw from 0 to 99. In the first stage the multiplier
// is ignored: up to main level 1 the item is 1, at level 2 a draw of 79 gives 1 and 80 gives 2,
// and above that the odds of multiplier 1 hold. From stage 2 the multiplier picks the odds. The
// traits of this board must carry odds, as they are read without a test.
int DropLevel(int stage, int showLevel, int multiple, int r) {
    const MergeCore::DropOdds odds = *MergeCore::TraitsOf(4).odds;
    if (stage >= 2) return odds.LevelFor(std::clamp(multiple, 1, 3), r);
    if (showLevel <= 1) return 1;
    if (showLevel == 2) return r < 80 ? 1 : 2;
    return odds.LevelFor(1, r);
}

// --- The big reward ---

std::optional<RewardConfigSet> BigRewardConfig() {
    // No row or an empty reward text means that there is no big reward, and ChangeTwoItem then
    // grants none.
    const Merge4ItemVo* row = Row(kBigRewardRow);
    if (!row || row->Reward.empty()) return std::nullopt;
    return RewardConfigSet::ParseStr(row->Reward);
}

// --- The screen ---

BoardLayout LayOutBoard(float height, float notch, bool bannerAllowed, int rows) {
    // The banner takes its strip at the bottom only if enough height stays above it; that decision
    // comes first because the strip counts among the edges the board must fit between.
    BoardLayout layout{.top = notch};
    layout.banner = bannerAllowed && height - notch - kBannerHeight >= kBannerScreenHeight;
    layout.bottom = layout.banner ? kBannerHeight : 0;
    const float edges = layout.top + layout.bottom + kBoardChrome;
    // Cells, the gaps between them (one fewer than the rows) and the margin.
    const float board = float(rows) * kCellSide + float(rows - 1) * kCellGap + kBoardMargin;
    // A board that fits keeps the default scale. Otherwise it shrinks to the room left, but not
    // below 0.84: a board of 1000 in a room of 900 gets 0.9, in a room of 800 it gets 0.84. A
    // screen lower than the design height is reckoned at the design height.
    if (height - edges < board)
        layout.scale = std::clamp((std::max(kDesignHeight, height) - edges) / board, 0.84f, 1.0f);
    return layout;
}

// The scale at which the frame fills the design width between its side margins; it may exceed 1.
// One gap is taken off because the last column has none after it. A frame without width gives 1
// and avoids a division by zero.
float WidestScale(int columns) {
    const float frame = float(columns) * (kCellSide + kCellGap) - kCellGap + kFrameMargin;
    return frame > 0 ? (kDesignWidth - 2 * kSideMargin) / frame : 1.0f;
}

// How far to move the content so that the icon comes to position 0, stopped where the content's
// edge would leave the view. To the right: content at -50 and icon at -80 give 50, not 80. To the
// left: a content of 1000 in a view of 600, standing at -300 with the icon at 200, gives -100,
// which puts it at -400, its end.
float SliderShift(float contentWidth, float viewWidth, float contentX, float iconX) {
    if (iconX <= 0) return -std::max(iconX, std::min(contentX, 0.0f));
    return -std::min(iconX, contentWidth - viewWidth + contentX);
}

// Hours, minutes and seconds left. Days are not split off, so 90061000 ms gives 25, 1 and 1. Time
// already past counts as 0, and a part of a second is dropped.
std::array<std::string, 3> CountdownDigits(int64_t msLeft) {
    const int64_t left = std::max<int64_t>(msLeft, 0);
    const bool long_ = left >= 3600000;
    const int64_t hours = long_ ? left / 3600000 : 0;
    const int64_t minutes = long_ ? (left / 1000 - hours * 3600) / 60 : left / 60000;
    const int64_t seconds = left / 1000 - (left / 60000) * 60;
    return {StringEx::ToString2IntCash(hours), StringEx::ToString2IntCash(minutes),
            StringEx::ToString2IntCash(seconds)};
}

// Groups the filled cells by diagonal, column plus row, starting at the corner of cell 0; the
// map's key order gives the sequence. On a board three wide, cells 2, 4 and 6 share diagonal 2. A
// diagonal with no items yields no group, and a width below 1 returns before it could divide by
// zero.
std::vector<std::vector<int>> SwallowGroups(const MergeCore::Board& board, int width) {
    std::vector<std::vector<int>> groups;
    if (width < 1) return groups;
    std::map<int, std::vector<int>> byDiagonal;
    for (int grid = 0; grid < board.Size(); ++grid)
        if (!board.At(grid).token.IsEmpty()) byDiagonal[grid / width + grid % width].push_back(grid);
    for (auto& [diagonal, cells] : byDiagonal) groups.push_back(std::move(cells));
    return groups;
}

// Picks at most one hint: a cell to tap, a pair to merge or the store. A top cell found by the
// gathering outranks the rest.
IdleHint ChooseIdleHint(const MergeCore::Board& board, bool storageVisible, bool storageHinted,
                        MergeCore::RandomSource& random) {
    IdleHint hint;
    const MergeCore::HintCells cells = MergeCore::GatherHintCells(board, kMaxLevel);
    if (cells.top >= 0) {
        hint.tap = cells.top;
        return hint;
    }
    const int firstCoin = FirstCoin();
    const int topBox = ActivityMgr::GetMerge4ItemMaxId(Merge4ItemType::Box);
    const std::array tops = {ActivityMgr::GetMerge4ItemMaxId(Merge4ItemType::Branch),
                             ActivityMgr::GetMerge4ItemMaxId(Merge4ItemType::Coin), topBox};
    std::vector<int> mains, taps, others;
    // Sorts the ids on the board into three kinds. Main items below the top count as a pair with
    // covered ones included, while the others need two free ones. Top items are caught before the
    // last test, so they are offered for a tap and not for a merge.
    for (int id : cells.order) {
        if (id < kMaxLevel) {
            if (MergeCore::CountOf(cells.free, id) + MergeCore::CountOf(cells.covered, id) >= 2) mains.push_back(id);
        } else if (std::ranges::find(tops, id) != tops.end()) {
            taps.push_back(id);
        } else if (id >= firstCoin && id <= topBox && MergeCore::CountOf(cells.free, id) >= 2) {
            others.push_back(id);
        }
    }
    // The order of preference: a main pair, a top item to tap, the store, another pair. The store
    // is hinted only while it is visible, was not hinted before and more than four cells are free.
    if (!mains.empty())
        hint.pair = MergeCore::DrawPair(mains, cells.free, &cells.covered, random);
    else if (!taps.empty())
        hint.tap = MergeCore::DrawCell(taps, cells.free, random);
    else if (!storageHinted && storageVisible && board.EmptyCells(true).size() > 4)
        hint.storage = true;
    else if (!others.empty())
        hint.pair = MergeCore::DrawPair(others, cells.free, nullptr, random);
    return hint;
}

// Builds the saved text of a board that is stuck from the start. It returns nothing if the board
// has no cells or the table lacks an item for the first cell or others to fill the rest.
std::optional<std::string> DeadlockBoardCells(int cells) {
    const int topBox = ActivityMgr::GetMerge4ItemMaxId(Merge4ItemType::Box);
    std::vector<int> ids;
    int first = 0;
    for (const Merge4ItemVo& row : Merge4ItemCFG::Rows()) {
        // A coin or the top box on the board makes IsDeadlock answer false, so neither may be
        // used.
        if (row.Type == kCoin || row.Type == kDoor || row.Id == topBox) continue;
        ids.push_back(row.Id);
        // The first cell gets the lowest id among the remaining items of level 1 or less.
        if (row.Level <= 1 && (first == 0 || row.Id < first)) first = row.Id;
    }
    std::ranges::sort(ids);
    // The first cell's item is taken out of the list, so that it does not turn up again in the
    // filling.
    if (const auto found = std::ranges::find(ids, first); found != ids.end()) ids.erase(found);
    if (first < 1 || ids.empty() || cells < 1) return std::nullopt;
    std::string text = std::to_string(first);
    // The other cells run through the sorted ids and start over when these run out. With 9 in the
    // first cell and 2 and 3 left, neither a box, four cells give "9|2_0_1|3_0_1|2_0_1".
    for (int k = 1; k < cells; ++k) {
        const int id = ids[size_t(k - 1) % ids.size()];
        text += "|" + std::to_string(id) + "_0_" + (TypeOf(id) == kBox ? "0" : "1");
    }
    return text;
}

// --- The store ---

int StorageRank(ItemType type) {
    // Prizes, doors and unknown types share the rank 99.
    switch (type) {
    case kMain: return 0;
    case kBranch: return 1;
    case kBox: return 2;
    case kCoin: return 3;
    default: return 99;
    }
}

MergeCore::Storage MakeStorage() {
    // An id without a row gets no rank at all, which differs from the 99 of a known item of an
    // unlisted type.
    return MergeCore::Storage([](int id) -> std::optional<int> {
        if (!Row(id)) return std::nullopt;
        return StorageRank(TypeOf(id));
    });
}

// --- The board ---

DoorBoard::DoorBoard()
    : board(std::in_place, MergeCore::TraitsOf(4), Merge4Rows::Table(), MergeCore::TraitsOf(4).Cells()),
      storage(MakeStorage()) {
    // The callback belongs to this board object; Build sets it again whenever it puts another in
    // its place.
    board->onMerged = [](int, int id) { ActivityMgr::UpdateMerge4Handbook(id, 1); };
}

void DoorBoard::Discover(int id) {
    if (id > 0) ActivityMgr::UpdateMerge4Handbook(id, 1);
}

// Must run before Build and OpenDoor: the count bounds the stage chosen and goes into the merge
// cap.
void DoorBoard::ReadStageCount() { maxStage = StageCount(); }

// Loads the board from the record, at the start and after a door opens. Changes to the board that
// were not saved are lost here. The stage comes first, since size, merge cap and starting map
// depend on it.
void DoorBoard::Build(DateTime nowUtc) {
    ActivityData& data = Record();
    stage = ChooseStage(data, stage, maxStage);
    const Merge4StageVo* row = Merge4StageCFG::getVo(stage);
    const MergeCore::MergeTraits& traits = MergeCore::TraitsOf(4);
    // The stage's size is held within the board's largest; a stage without a row gets that largest
    // size.
    width = row ? std::clamp(row->MapWidth, 1, traits.width) : traits.width;
    height = row ? std::clamp(row->MapHeight, 1, traits.height) : traits.height;
    const int cells = width * height;
    // The width is compared too: 4 by 6 and 6 by 4 both have 24 cells but different neighbours. A
    // new board replaces the old one in place, so references into the old one end here.
    if (!board || board->Size() != cells || board->Width() != width) {
        board.emplace(traits, Merge4Rows::Table(), cells, width);
        board->onMerged = [](int, int id) { ActivityMgr::UpdateMerge4Handbook(id, 1); };
    }
    // Set at each build, after the board may have been replaced and before it is loaded.
    board->bubbleLeftover = FirstCoin();
    board->mergeCap = StageCap(stage, maxStage);

    // No saved cells means a fresh stage, which is how OpenDoor asks for one. Map rows are
    // numbered by stage and cell: stage 2 starts at 201. A cell without a row gets no starting
    // item.
    if (data.Merge4ShowScore.empty()) {
        std::vector<std::optional<MergeCore::Board::StartCell>> start(cells);
        for (int grid = 0; grid < cells; ++grid)
            if (const Merge4MapVo* cell = Merge4MapCFG::getVo(stage * 100 + grid + 1))
                start[grid] = {cell->ItemId, cell->CoverId};
        board->LayOutMap(start, data.Merge4SaveID, nowUtc);
    } else {
        // An item the table no longer knows leaves its cell empty, and says so.
        MergeU::LogItemsWithoutRow(data.Merge4ShowScore, "Merge4ItemCFG", [](int id) { return Row(id) != nullptr; });
        board->Load(data.Merge4ShowScore, data.Merge4SaveID, nowUtc);
    }
    // A card pack kept on a top item is given out only while the album can take it.
    for (int grid = 0; grid < cells; ++grid) {
        std::vector<int>& top = board->At(grid).top;
        // When a cell's last kept item goes, the cell leaves the list of holders as well, so that
        // the list does not name a cell with nothing to give.
        if (std::erase_if(top, [](int id) { return !UsablePrize(id); }) > 0 && top.empty())
            std::erase(board->mergeSaveMaxItems, grid);
    }
    storage.Load(data.Merge4RepositoryID);
    SaveItem();
}

// Writes the cells alone. The lists held on them and the store are separate texts with their own
// saves, so an action that changes several must write each of them.
void DoorBoard::SaveItem() {
    Record().Merge4ShowScore = board->SaveCells();
    Record().SaveData();
}

void DoorBoard::SaveSaveID() {
    Record().Merge4SaveID = board->SaveStoredItems();
    Record().SaveData();
}

void DoorBoard::SaveStorage() {
    Record().Merge4RepositoryID = storage.Save();
    Record().SaveData();
}

// Opens a box onto an empty cell. The checks come before anything is spent, and a refusal leaves
// the boxes and the cells as they were.
DoorBoard::Opened DoorBoard::OnClickBox(bool boardLocked, bool guideBox, MergeCore::RandomSource& random, int debugItem,
                                        bool debugCovered) {
    ActivityData& data = Record();
    Opened opened;
    if (data.Merge4ItemNum < 1) {
        opened.result = Open::NoBox;
        return opened;
    }
    const std::vector<int> empty = board->EmptyCells(false);
    if (empty.empty()) {
        opened.result = Open::NoRoom;
        return opened;
    }
    // Pruned first because the next line tests that list; saved at once, as that line may return.
    // While items still wait to come out, or the board is locked, the result keeps its default.
    if (board->PruneStoredHolders()) SaveSaveID();
    if (!board->mergeSaveItems.empty() || boardLocked) return opened;

    int place = -1;
    // The guide wants a fixed place among the empty cells. With too few of them the guide is
    // reported as ended and the box falls on a random cell instead.
    if (guideBox) {
        if (static_cast<int>(empty.size()) > kGuideBoxPlace)
            place = empty[kGuideBoxPlace];
        else
            opened.guideEnded = true;
    }
    if (place < 0) place = empty[Draw(random, empty.size())];

    const int multiple = stage >= 2 ? GetMultiple() : 1;
    opened.cost = MultipleCost(multiple);
    // The first check asked for one box only; with the multiplier at 3 and three boxes left, the
    // opening is refused here.
    if (data.Merge4ItemNum < opened.cost) {
        opened.result = Open::NoBox;
        return opened;
    }
    // A debug item replaces the result after the draw, so the random source advances the same way
    // in both cases.
    opened.id = DropLevel(stage, data.Merge4ShowLevel, multiple, random.Range(0, 100));
    if (debugItem >= 1) opened.id = debugItem;

    // Missions count the boxes spent, not the openings: one opening at multiplier 3 counts four.
    ActivityMgr::AddMission1Progress(Mission1Type::Merge4, opened.cost);
    ActivityMgr::AddMission2Progress(Mission2Type::Merge4, opened.cost);
    // The boxes are spent in the same save as the item they brought.
    data.Merge4ItemNum -= opened.cost;
    if (debugCovered && board->At(place).cover < 1)
        board->Place(place, MergeCore::CellToken{.id = opened.id, .cover = 1, .fields = 3});
    else
        board->Place(place, opened.id);
    Discover(opened.id);
    opened.cell = place;
    opened.result = Open::Done;
    SaveItem();
    return opened;
}

// The range is tested before the cell is read, so -1 or a cell beyond the board is simply refused.
// A door stays where it is.
bool DoorBoard::CanDrag(int grid) const {
    return grid >= 0 && grid < board->Size() && board->CanDrag(grid) && TypeOf(board->At(grid).token.id) != kDoor;
}

bool DoorBoard::AcceptsDrop(int current, int target, bool guideRunning) const {
    if (!CanDrag(current) || target < 0 || target >= board->Size()) return false;
    // Nothing may be dropped on a door either, which keeps a swap from moving it.
    if (TypeOf(board->At(target).token.id) == kDoor) return false;
    return board->AcceptsDrop(current, target, guideRunning);
}

// Carries out a drop and, if it merged, pays what the merge earned. A refused drop returns before
// anything is changed or saved.
DoorBoard::Merged DoorBoard::ChangeTwoItem(int current, int target, bool guideRunning, DateTime nowUtc,
                                           MergeCore::RandomSource& random) {
    ActivityData& data = Record();
    Merged merged;
    if (!AcceptsDrop(current, target, guideRunning)) return merged;
    // Read before the drop, which changes what the cell holds.
    const int dragged = board->At(current).token.id;
    merged.outcome = board->ChangeTwoItem(current, target, guideRunning);
    if (merged.outcome.result == MergeCore::DropResult::Exchanged) {
        // Two equal items that may not merge here: at the stage's cap they ask for the next stage, but only once
        // its door is open.
        const Merge4ItemVo* row = Row(dragged);
        merged.stageTips = row && row->Level != 1 && row->Idx >= board->mergeCap && data.Merge4NeedOpenDoor;
    }
    if (merged.outcome.result == MergeCore::DropResult::Merged) {
        const int made = merged.outcome.newId;
        const Merge4ItemVo* row = Row(made);
        merged.type = row ? row->Type : 0;
        merged.topItem = row && row->Level == 1;
        // Main items and branches pay, if their row has a reward or a chance of a bubble; a merged
        // coin or box does not.
        if (row && (row->Type == kMain || row->Type == kBranch) && (!row->Reward.empty() || row->Bubble > 0)) {
            merged.rewarded = true;
            merged.rewards = MergeRules::PayMerge(*board, target, made, row->Reward, bubbleMax, data.Merge4MaxBubbleNum,
                                                  nowUtc, random, "MergeDoor", &Discover);
            // The bubble counts as landed at once, without waiting for its flight to be shown.
            if (merged.rewards.bubbleCell) board->BubbleLanded();
        }
        if (row && row->Type == kMain) {
            // A main item's id serves as its level. The level only rises, so merging a lower item
            // again neither reports a new level nor sets the door waiting.
            if (data.Merge4ShowLevel < made) {
                data.Merge4ShowLevel = made;
                merged.newLevel = true;
                // The door it unlocks is saved with the level, so that a kill or a further merge before the key
                // lands still finds the board whose door waits.
                if (IsUnlockLevel(made)) {
                    data.Merge4NeedOpenDoor = merged.doorUnlocked = true;
                    // The key needs a door to fly to; without one on the board the door still
                    // waits but no flight is asked for.
                    merged.keyFlies = DoorCell() >= 0;
                }
            }
            // The big reward is granted by the merge that earns it, with its flag in the same save.
            if (merged.topItem && !data.Merge4GetBigReward && bigReward) {
                // Reached on the account's other device too, whose copy brought what it paid: nothing more here.
                if (!PlayerData::IsRunPaid(ActivityType::Merge4, MergeU::kTopItemPart)) {
                    RewardU::PickReward(*bigReward);
                    MergeU::NotePaidOnce(ActivityType::Merge4, *bigReward, MergeU::kTopItemPart);
                }
                // Set whether it was paid now or on the other device, so that a further top item
                // does not ask again; the result reports the reward in both cases.
                data.Merge4GetBigReward = true;
                merged.bigReward = true;
            }
            if (merged.topItem) EventMgr::RuvEvent2("MergeDoor", "MaxLevel", "");
        }
    }
    // Runs after a plain move as well. The level, the door flag and the reward flag set above are
    // fields of the same record and go out with the cells.
    SaveItem();
    SaveSaveID();
    return merged;
}

// What the second tap on a selected item does, by its type. The row belongs to the item table, so
// its reward text can still be read while the item leaves its cell. An item without a row changes
// nothing.
DoorBoard::Tapped DoorBoard::SecondTap(int grid, MergeCore::RandomSource& random) {
    Tapped tapped;
    const Merge4ItemVo* row = Row(board->At(grid).token.id);
    if (!row) return tapped;
    const bool top = row->Level == 1;
    switch (row->Type) {
    case kMain:
    case kBranch:
        if (!top) {
            tapped.act = Act::Click;
            break;
        }
        tapped.act = Act::TopItem;
        tapped.top = MergeCore::ClickOnMaxItem(*board, grid, random);
        // Only a released item is new on the board and enters the handbook; the other outcomes
        // bring none.
        if (tapped.top.result == MergeCore::TopTap::Released) Discover(tapped.top.id);
        SaveItem();
        SaveSaveID();
        break;
    case kBox: {
        // Unlike main items and branches, a box need not be the top one: level 1 or more opens.
        if (row->Level < 1) {
            tapped.act = Act::Click;
            break;
        }
        // The box's rewards are granted in the same save as the box leaves its cell.
        tapped.act = Act::BoxOpened;
        const MergeRules::Taken taken = MergeRules::OpenBox(*board, grid, row->Reward);
        tapped.granted = taken.granted;
        // Taking an item away can prune the lists of holders, which SaveItem does not write.
        if (taken.pruned) SaveSaveID();
        SaveItem();
        break;
    }
    case kCoin:
    case kReward: {
        tapped.act = Act::Collected;
        const MergeRules::Taken taken = MergeRules::Collect(*board, grid, row->Reward, ActivityType::Merge4);
        tapped.granted = taken.granted;
        tapped.coins = taken.coins;
        if (taken.pruned) SaveSaveID();
        SaveItem();
        break;
    }
    // Tapping the door changes nothing here; OpenDoor does the work.
    case kDoor: tapped.act = Act::Door; break;
    default: break;
    }
    return tapped;
}

// Lets out one stored item per call, so a caller repeats it until nothing comes back. The lists
// are saved even without a release if pruning changed them.
std::optional<MergeCore::Release> DoorBoard::FlySaveItems(MergeCore::RandomSource& random) {
    const bool pruned = board->PruneStoredHolders();
    const std::optional<MergeCore::Release> release = MergeCore::FlySaveItems(*board, random);
    if (release) {
        Discover(release->id);
        SaveItem();
    }
    if (release || pruned) SaveSaveID();
    return release;
}

void DoorBoard::EndBubble(int grid) {
    board->EndBubble(grid);
    SaveItem();
}

void DoorBoard::FreeBubble(int grid) {
    board->FreeBubble(grid);
    SaveItem();
}

// Both refusals come before the coins are touched. An item without a row costs 0. The item's id is
// logged before the bubble is freed, and FreeBubble then saves the cells.
DoorBoard::Bought DoorBoard::BuyBubble(int grid) {
    if (grid < 0 || grid >= board->Size() || !board->InBubble(grid)) return Bought::NoBubble;
    const Merge4ItemVo* row = Row(board->At(grid).token.id);
    const int cost = row ? row->Cost : 0;
    if (PlayerData::GoldCoin() < cost) return Bought::NoCoins;
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - cost);
    EventMgr::RuvEvent2("Coin_Spend1", "K8", std::to_string(cost));
    EventMgr::RuvEvent2("MergeDoor", "BubbleBuy", std::to_string(board->At(grid).token.id));
    FreeBubble(grid);
    return Bought::Bought;
}

void DoorBoard::OnAdvertRewarded() {
    PlayerData::SetMerge4AdDailyTimes(PlayerData::Merge4AdDailyTimes() + 1);
    ActivityMgr::AddMerge4Items(kAdvertBoxes);
}

bool DoorBoard::PutIntoStorage(int grid) {
    // If the store does not take the cell, nothing is written.
    if (!storage.TakeCell(*board, grid, FirstCoin())) return false;
    // The cell, its lists and the store change in one save.
    ActivityData& data = Record();
    data.Merge4ShowScore = board->SaveCells();
    data.Merge4SaveID = board->SaveStoredItems();
    data.Merge4RepositoryID = storage.Save();
    data.SaveData();
    return true;
}

DoorBoard::TakenOut DoorBoard::OnClickRepository(MergeCore::RandomSource& random) {
    TakenOut out;
    const std::vector<int> free = board->EmptyCells(true);
    // Room is checked before the store gives up an item, which would otherwise have no cell to go
    // to. An empty store returns the default result, without the mark for a full board.
    if (free.empty()) {
        out.noRoom = true;
        return out;
    }
    const int id = storage.PopOneItem();
    if (id < 1) return out;
    out.id = id;
    out.cell = free[Draw(random, free.size())];
    board->Place(out.cell, id);
    Discover(id);
    ActivityData& data = Record();
    // The cells and the store go out in one save, so that the item is not recorded in both places
    // or in neither.
    data.Merge4ShowScore = board->SaveCells();
    data.Merge4RepositoryID = storage.Save();
    data.SaveData();
    return out;
}

int DoorBoard::FreeGridCount() const { return static_cast<int>(board->EmptyCells(true).size()); }

// True when the board is full and nothing on it can be merged, collected or opened to make room.
// The merge cap set by Build takes part, so the board must be built first.
bool DoorBoard::IsDeadlock() const {
    if (FreeGridCount() > 0) return false;
    const int topBox = ActivityMgr::GetMerge4ItemMaxId(Merge4ItemType::Box);
    bool coin = false, hasTopBox = false, anyUncovered = false;
    std::map<int, std::pair<int, int>> counts; // id: all that may pair, the uncovered ones
    for (int grid = 0; grid < board->Size(); ++grid) {
        const MergeCore::Cell& cell = board->At(grid);
        const int id = cell.token.id;
        if (id < 1) continue;
        const Merge4ItemVo* row = Row(id);
        const ItemType type = row ? ItemType(row->Type) : kNone;
        // Coins and the top box are noted whatever covers them, and one of either is enough to
        // rule out a deadlock.
        if (type == kCoin) coin = true;
        if (id == topBox) hasTopBox = true;
        // Skipped before the test for uncovered items, so a door does not pass for something the
        // player could move.
        if (type == kDoor) continue;
        if (cell.cover == 0) anyUncovered = true;
        // Items that may form a pair: at most one cover, not in a bubble, not the top item and
        // below the stage's cap. Two equal items at the cap therefore do not count.
        if (cell.cover <= 1 && !board->InBubble(grid) && row && row->Level != 1 && row->Idx < board->mergeCap) {
            ++counts[id].first;
            if (cell.cover == 0) ++counts[id].second;
        }
    }
    if (coin || hasTopBox || !anyUncovered) return false;
    // A pair needs two equal items, at least one of them uncovered: one free and one under a
    // single cover will do, two covered ones will not.
    return std::ranges::none_of(counts,
                                [](const auto& entry) { return entry.second.first >= 2 && entry.second.second >= 1; });
}

// A stuck board brings out the store even while it is empty, since putting an item there frees a
// cell.
bool DoorBoard::StorageShown() const { return storage.Count() >= 1 || IsDeadlock(); }

// The first uncovered item that is no door. IsDeadlock demands such an item, so a stuck board has
// one; otherwise the result may be -1.
int DoorBoard::DeadlockGuideItem() const {
    for (int grid = 0; grid < board->Size(); ++grid) {
        const MergeCore::Cell& cell = board->At(grid);
        if (!cell.token.IsEmpty() && cell.cover == 0 && TypeOf(cell.token.id) != kDoor) return grid;
    }
    return -1;
}

int DoorBoard::DoorCell() const {
    for (int grid = 0; grid < board->Size(); ++grid)
        if (TypeOf(board->At(grid).token.id) == kDoor) return grid;
    return -1;
}

bool DoorBoard::DoorWaiting() const { return Record().Merge4NeedOpenDoor; }

// Moves what the board holds into the store's text in the record. It neither saves nor reloads the
// store; OpenDoor does both afterwards through SaveData and Build.
void DoorBoard::SweepIntoStorage() {
    // Main items, tools, boxes, coins and prizes, each group in id order. The groups are always joined by their
    // separators, so that an empty group leaves an empty piece, which a reader skips.
    constexpr std::array kGroups = {kMain, kBranch, kBox, kCoin, kReward};
    std::array<std::vector<int>, kGroups.size()> groups;
    // Null for a door or an unknown type, which are thereby left behind.
    const auto groupOf = [&](ItemType type) -> std::vector<int>* {
        const auto found = std::ranges::find(kGroups, type);
        return found == kGroups.end() ? nullptr : &groups[found - kGroups.begin()];
    };
    const auto add = [&](int id) {
        if (std::vector<int>* group = groupOf(TypeOf(id))) group->push_back(id);
    };
    const bool dev = DebugMgr::IsDevMode();
    for (int grid = 0; grid < board->Size(); ++grid) {
        const MergeCore::Cell& cell = board->At(grid);
        for (int id : cell.stored) {
            if (dev) DebugEx::LogErrorFormat("SaveRepository-SaveItem: Type:{0} ID:{1}", int(TypeOf(id)), id);
            add(id);
        }
        for (int id : cell.top) {
            if (dev) DebugEx::LogErrorFormat("SaveRepository-SaveMaxItem: Type:{0} ID:{1}", int(TypeOf(id)), id);
            add(id);
        }
        if (cell.token.IsEmpty() || TypeOf(cell.token.id) == kDoor) continue;
        // An item still in its bubble is not owned yet and goes in as the first coin. Covered
        // items go in like free ones, without their cover.
        add(board->InBubble(grid) ? FirstCoin() : cell.token.id);
    }
    // What the store already held must be added before its text is overwritten below.
    for (int id : storage.ItemIds()) add(id);
    std::vector<std::string> pieces;
    for (std::vector<int>& group : groups) {
        std::ranges::sort(group);
        pieces.push_back(JoinIds(group));
    }
    ActivityData& data = Record();
    // Main items 1 and 3 and a box 40, with the other groups empty, give "1_3__40__".
    data.Merge4RepositoryID = Strings::Join(pieces, "_");
    // Build keeps this board object if the next stage has the same size, so the lists are emptied
    // here along with their saved text.
    for (int grid = 0; grid < board->Size(); ++grid) board->At(grid).stored.clear(), board->At(grid).top.clear();
    board->mergeSaveItems.clear();
    board->mergeSaveMaxItems.clear();
    data.Merge4SaveID.clear();
}

// Order matters: the sweep reads the cells, the cleared text makes Build lay out the new stage's
// map, and the flag must fall before Build. Left set, with stage 2 in play and 3 the highest
// unlocked, ChooseStage would return to 2.
void DoorBoard::OpenDoor(DateTime nowUtc) {
    ActivityData& data = Record();
    SweepIntoStorage();
    data.Merge4ShowScore.clear();
    data.Merge4NeedOpenDoor = false;
    // The last stage has no next one: its door lays out the same stage again.
    stage = std::clamp(stage + 1, 1, std::max(maxStage, 1));
    data.SaveData();
    Build(nowUtc);
}

}
