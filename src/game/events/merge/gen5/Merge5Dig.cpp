/*
 * Keeps the digging board's rules and saved state: calls change the board, the storage and the
 * player's record, and answer with a result to be shown. Build comes first, since it fills board
 * and storage from the record. A dig turns a mine into outputs, sends those without a cell to the
 * storage, and scrolls once the upper lines hold no mine; merges raise the level that betters
 * later digs. Cells, stored items and storage are saved as three separate texts, so a change that
 * touches several must write them all. The hint and the automatic pickers read the board without
 * changing it.
 */
#include "game/events/merge/gen5/Merge5Dig.h"

#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeBoardRules.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeIdleHint.h"
#include "game/events/merge/core/MergeItemRows.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <map>
#include <ranges>

namespace MergeDig {

namespace {

Merge5Data& Record() { return PlayerData::GetMerge5Data(); }

// Ids below 1 and ids without a table row both come back as null, so callers need one check for an
// empty cell and an unknown item.
const Merge5ItemVo* Row(int id) { return id > 0 ? Merge5ItemCFG::getVo(id) : nullptr; }

// Gives an index from 0 to count - 1, so the list drawn from must not be empty.
int Draw(MergeCore::RandomSource& random, size_t count) { return random.Range(0, static_cast<int>(count)); }

int MapRows() { return static_cast<int>(std::ranges::distance(Merge5MapCFG::Rows())); }

int FirstCoin() { return ActivityMgr::GetMerge5ItemId(Merge5ItemType::Coin, 1); }

// A box mine whose first reward is a card pack is only worth giving while the album shows.
bool Usable(int id) {
    const Merge5ItemVo* row = Row(id);
    if (!row || row->Type != kBoxMine) return true;
    // The part before the first '|' decides; a reward that doesn't parse, or isn't a card pack,
    // leaves the box usable.
    const std::optional<RewardConfig> first = RewardConfig::ParseStr(Strings::Split(row->Reward, '|')[0], false);
    if (!first || !CardMgr::IsCardPack(first->itemId)) return true;
    CardMgr& cards = *CardMgr::Instance();
    return cards.CanShowCardMain() && !cards.IsSeasonEnd();
}

}

// Turns a site cell counted from 0 into a map row id counted from 1. Past the table's end it
// repeats the rows from kMapLoopStartId on. If there were 100 rows and the loop began at 61, the
// loop would be 40 long: cell 99 gives row 100, cell 100 gives 61, cell 139 gives 100 and cell 140
// gives 61 again.
int GetMergeMapConfigId(int n, int rows) {
    if (n < rows) return n + 1;
    if (rows < kMapLoopStartId) {
        if (DebugMgr::IsDevMode())
            DebugEx::LogErrorFormat("Merge5Map loop invalid: N={0}, loopStart={1}", rows, kMapLoopStartId);
        return rows;
    }
    // Both ends of the loop count, hence the - 1. A length that isn't a whole number of lines
    // would shift the map sideways at each repeat, which development builds log.
    const int loop = rows - (kMapLoopStartId - 1);
    if (DebugMgr::IsDevMode() && loop % kGridWidth != 0)
        DebugEx::LogErrorFormat("Merge5Map loopLen={0} is not multiple of _gridWidth={1}", loop, kGridWidth);
    return (n - rows) % loop + kMapLoopStartId;
}

// Rolls run from 0 to 99. At level 2 the output is one item better in 20 of 100 rolls; from level
// 3 on it is one better in 8 and two better in 4. With base 1 at level 5, roll 87 gives 1, roll 95
// gives 2 and roll 96 gives 3. Gems ignore both level and roll.
int GetMineOutputID(int base, bool gem, int showLevel, int roll) {
    if (gem || showLevel <= 1) return base;
    if (showLevel == 2) return roll >= 80 ? base + 1 : base;
    if (roll < 88) return base;
    return roll < 96 ? base + 1 : base + 2;
}

// The last stage whose depth is reached wins, which needs kDepthStages in rising order; -1 stands
// for a depth before the first stage.
int GetDepthStageIndex(int metres) {
    int index = -1;
    for (int i = 0; i < int(kDepthStages.size()); ++i)
        if (metres >= kDepthStages[i]) index = i;
    return index;
}

// Depths come in as lines, at 100 metres a line. Passing two stages in one scroll still makes a
// single notice.
bool CanShowDepthNotice(int oldDepth, int newDepth) {
    return GetDepthStageIndex(oldDepth * 100) < GetDepthStageIndex(newDepth * 100);
}

namespace {

constexpr int kHintedTopId = 13;     // the main chain's top
constexpr int kHintedHighestId = 12; // pairs past it are never hinted

}

// Picks one hint in a fixed order: a top item to tap, a pair with a half-covered partner, a pair
// of free items, then the storage. The uncovered mines are gathered on the way and stay in the
// hint when none of these applies.
IdleHint ChooseIdleHint(const MergeCore::Board& board, int storedItems, MergeCore::RandomSource& random) {
    IdleHint hint;
    std::vector<int> tops[4]; // main items with top rewards, gems, boxes, coins
    std::vector<int> order;   // main ids below the top, in the order first met
    std::map<int, std::vector<int>> free, halfCovered;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const MergeCore::Cell& cell = board.At(grid);
        const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
        // An item under one layer can still be merged onto, so it counts as a partner; deeper
        // cover, bubbles and empty cells take it out of the hint.
        if (!facts || board.InBubble(grid) || cell.cover > 1) continue;
        if (IsMineType(facts->type)) {
            if (cell.cover == 0) hint.mines.push_back(grid);
            continue;
        }
        // Only the top of the main chain is pointed at, and only while it still holds top rewards; the other
        // chains' tops are left out of the hint, and so are the ids past the main chain below.
        if (cell.token.id == kHintedTopId) {
            if (facts->type == kMain && !cell.top.empty()) tops[0].push_back(grid);
            if (IsGemType(facts->type)) tops[1].push_back(grid);
            if (facts->type == kBox) tops[2].push_back(grid);
            if (facts->type == kCoin) tops[3].push_back(grid);
            continue;
        }
        const int id = cell.token.id;
        if (id > kHintedHighestId) continue;
        // Noted the first time an id is met, free or covered, so the candidates follow the board's
        // order and the same random numbers give the same hint.
        if (!free.contains(id) && !halfCovered.contains(id)) order.push_back(id);
        (cell.cover == 0 ? free : halfCovered)[id].push_back(grid);
    }
    // The first list with an entry wins, so a main item holding rewards is pointed at before a
    // gem, a gem before a box and a box before a coin.
    for (const std::vector<int>& list : tops)
        if (!list.empty()) {
            hint.tap = list[Draw(random, list.size())];
            hint.mines.clear();
            return hint;
        }
    std::vector<int> mixed, plain;
    for (int id : order) {
        // Indexing adds an empty list for an id missing from one of the maps, so the draws below
        // can index both without a check.
        const size_t uncovered = free[id].size(), covered = halfCovered[id].size();
        // One free and one half-covered item of id 5 make it mixed, and so do three free and one
        // half-covered. Two free ones alone make it plain. Two half-covered ones make neither,
        // since one of the pair must be free to move.
        if (covered > 0 && uncovered >= 1 && uncovered + covered >= 2) mixed.push_back(id);
        if (covered == 0 && uncovered >= 2) plain.push_back(id);
    }
    if (!mixed.empty()) {
        const int id = mixed[Draw(random, mixed.size())];
        // The free item comes first because it is the one to drag; the half-covered one can only
        // be the target.
        hint.pair = {free[id][Draw(random, free[id].size())], halfCovered[id][Draw(random, halfCovered[id].size())]};
    } else if (!plain.empty()) {
        hint.pair = MergeCore::DrawPair(plain, free, nullptr, random);
    } else if (storedItems > 0 && !board.EmptyCells(true).empty()) {
        hint.storage = true;
    }
    if (hint.pair.first >= 0 || hint.storage) hint.mines.clear();
    return hint;
}

int DigAutoMergePriority(int type) {
    switch (type) {
    case kMain: return 0;
    case kBlueGem: return 1;
    case kRedGem: return 2;
    case kBox: return 3;
    case kCoin: return 4;
    default: return 99;
    }
}

// A range check on the type's number, so a type numbered between kMain and kBlueGem joins the
// automatic merge without further change here.
bool DigAutoMergeTakesPart(int type) { return type >= kMain && type <= kBlueGem; }

// On an unknown id the caller's facts are left as they were, so the return value has to be looked
// at first.
bool Merge5Rows::Find(int id, MergeCore::ItemFacts& facts) const {
    const Merge5ItemVo* row = Row(id);
    if (!row) return false;
    facts = MergeCore::FactsOfRow(*row);
    return true;
}

// The filter runs after the expansion, so a row with click rewards can still give an empty list
// when all of them are unusable card boxes.
std::vector<int> Merge5Rows::ClickRewards(int id) const {
    const Merge5ItemVo* row = Row(id);
    if (!row) return {};
    std::vector<int> ids = MergeCore::ExpandRewardIds(row->ClickReward);
    std::erase_if(ids, [](int reward) { return !Usable(reward); });
    return ids;
}

// --- The storage ---

void Storage::Load(std::string_view saved) {
    // Empty text leaves the current ids in place instead of clearing them, which is why Build
    // starts from a fresh Storage. Pieces that aren't numbers are skipped: "12_x_7" loads 12 and
    // 7.
    if (saved.empty()) return;
    ids.clear();
    for (const std::string& piece : Strings::Split(saved, '_'))
        if (const std::optional<int> id = Strings::ParseInt(piece)) ids.push_back(*id);
}

// Compares the list in memory with the saved text, and so reports a push made without a save that
// was not followed by writing SaveText to the record.
void Storage::DebugCheckIsSame() const {
    if (!DebugMgr::IsDevMode()) return;
    const std::string saved = Record().Merge5RepositoryID.value_or("");
    if (saved != SaveText())
        DebugEx::LogError("CheckMerge5Repository is different! Merge5RepositoryID:" + saved + " NowSave:" + SaveText());
}

void Storage::PrintRepositoryID() {
    DebugEx::LogError("Merge5RepositoryID:" + Record().Merge5RepositoryID.value_or(""));
}

std::string Storage::SaveText() const {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "_" : "") + std::to_string(ids[i]);
    return text;
}

void Storage::Save() {
    Record().Merge5RepositoryID = SaveText();
    Record().SaveData();
}

// Hands out the front item, which SortItems keeps at the lowest priority value, and saves at once;
// -1 means the storage was empty.
int Storage::PopOneItem() {
    if (ids.empty()) return -1;
    const int id = ids.front();
    ids.erase(ids.begin());
    Save();
    return id;
}

// Ids below 1 are dropped silently. With save off the caller must write SaveText to the record
// itself, as DigMine does after its last push.
void Storage::PushOneItem(int id, bool save) {
    if (id < 1) return;
    ids.push_back(id);
    SortItems();
    if (save) Save();
}

// Unpacks a whole cell, so nothing it holds is lost when its line leaves the board. A cell storing
// 5, with 3 and 4 on top and item 13, adds 5, 3, 4 and 13; in a bubble, the first coin goes in
// instead of the 13.
void Storage::PushOneItem(const MergeCore::Cell& cell, bool bubble, bool save) {
    if (cell.token.IsEmpty()) return;
    ids.insert(ids.end(), cell.stored.begin(), cell.stored.end());
    ids.insert(ids.end(), cell.top.begin(), cell.top.end());
    ids.push_back(bubble ? FirstCoin() : cell.token.id);
    SortItems();
    if (save) Save();
}

// The sort is stable, so items of equal priority keep the order in which they arrived.
void Storage::SortItems() {
    std::ranges::stable_sort(ids, [](int a, int b) {
        const Merge5ItemVo* left = Row(a);
        const Merge5ItemVo* right = Row(b);
        if (!left || !right) return a < b;
        return left->RepositoryPriority < right->RepositoryPriority;
    });
}

// --- The board ---

Dig::Dig() : board(MergeCore::TraitsOf(5), rows, kGridCount) {}

// Restores the saved board, or lays a new one when no cells are saved, and must run before any
// other call relies on board or storage.
void Dig::Build(DateTime nowUtc) {
    Merge5Data& data = Record();
    board.bubbleLeftover = FirstCoin();
    const std::string cells = data.Merge5ShowScore.value_or("");
    if (cells.empty()) {
        // A new period: the site map from the saved depth on.
        board.Load({}, {}, nowUtc);
        LayLines(0, data.Merge5Depth * kGridWidth, kGridCount);
        // The first Load sets up an empty board to lay the lines on; this one reads the laid cells
        // back together with the saved stored items.
        board.Load(board.SaveCells(), data.Merge5SaveID.value_or(""), nowUtc);
    } else {
        // An item the table no longer knows leaves its cell empty, and says so.
        MergeU::LogItemsWithoutRow(cells, "Merge5ItemCFG", [](int id) { return Row(id) != nullptr; });
        board.Load(cells, data.Merge5SaveID.value_or(""), nowUtc);
    }
    storage = {};
    storage.Load(data.Merge5RepositoryID.value_or(""));
    // Saves even a board just laid, so the next Build restores these cells instead of laying them
    // again.
    SaveItem();
}

// Fills count cells from firstGrid on with the site map from firstSiteCell on. A cell whose map
// row is missing is cleared, so nothing from before stays in it. A scrolledFrom of 0 or more turns
// on the development log.
void Dig::LayLines(int firstGrid, int firstSiteCell, int count, int scrolledFrom) {
    const int rowsInMap = MapRows();
    for (int k = 0; k < count; ++k) {
        const Merge5MapVo* row = Merge5MapCFG::getVo(GetMergeMapConfigId(firstSiteCell + k, rowsInMap));
        if (row)
            board.Lay(firstGrid + k, {.item = row->ItemId, .cover = row->CoverId});
        else
            board.Clear(firstGrid + k);
        if (scrolledFrom >= 0 && row && DebugMgr::IsDevMode())
            DebugEx::LogErrorFormat("Depth：{0} GenNewItems: index:{1} IconID:{2}", scrolledFrom, k, row->ItemId);
    }
}

// Writes the cells alone; items stored inside them go through SaveSaveID. SaveData saves the
// record, so fields set on it beforehand go out in the same save.
void Dig::SaveItem() {
    Record().Merge5ShowScore = board.SaveCells();
    Record().SaveData();
}

void Dig::SaveSaveID() {
    Record().Merge5SaveID = board.SaveStoredItems();
    Record().SaveData();
}

// Whether the item is new has to be asked before the handbook is updated. With flies on, a new
// find waits in newlyFound until TakeNewlyFound fetches it.
void Dig::Discover(int id, bool flies) {
    if (flies && ActivityMgr::IsMerge5NewInHandbook(id)) newlyFound.push_back(id);
    ActivityMgr::UpdateMerge5Handbook(id, 1);
}

// Hands the list over and leaves it empty, so a find is not given out twice.
std::vector<int> Dig::TakeNewlyFound() { return std::exchange(newlyFound, {}); }

// Drops one cell's item onto another. A refused drop changes and saves nothing; a merge also
// updates the handbook, pays the main chain's rewards and may raise the level; other accepted
// drops are just saved.
Dig::Merged Dig::ChangeTwoItem(int current, int target, DateTime nowUtc, MergeCore::RandomSource& random,
                               bool guideRunning) {
    Merge5Data& data = Record();
    Merged merged;
    merged.previousLevel = data.Merge5ShowLevel;
    merged.outcome = board.ChangeTwoItem(current, target, guideRunning);
    if (merged.outcome.result == MergeCore::DropResult::Refused) return merged;
    if (merged.outcome.result == MergeCore::DropResult::Merged) {
        const int made = merged.outcome.newId;
        // Read before Discover, which enters the item in the handbook and would make the answer
        // false.
        merged.newInHandbook = ActivityMgr::IsMerge5NewInHandbook(made);
        Discover(made, false); // the board flies a merge's new find at once
        const Merge5ItemVo* row = Row(made);
        merged.type = row ? row->Type : 0;
        // Level 1 marks the top of a chain, not its start.
        merged.topItem = row && row->Level == 1;
        if (row && row->Type == kMain) {
            // A main item with neither a reward nor a bubble value is not paid, and rewarded stays
            // false.
            if (!row->Reward.empty() || row->Bubble > 0) {
                merged.rewarded = true;
                merged.rewards =
                    MergeRules::PayMerge(board, target, made, row->Reward, bubbleMax, data.Merge5MaxBubbleNum, nowUtc,
                                         random, "MergeDig", [this](int id) { Discover(id); });
            }
            // The level is the highest main id made so far. At level 4, making a 5 raises it to 5,
            // while making a 3 leaves it; GetMineOutputID reads it for later digs.
            if (data.Merge5ShowLevel < made) {
                data.Merge5ShowLevel = made;
                merged.newLevel = true;
            }
            if (merged.topItem) EventMgr::RuvEvent2("MergeDig", "MaxLevel");
        } else if (merged.topItem && row->Type == kBox) {
            EventMgr::RuvEvent2("MergeDig", "MaxBox");
        }
    }
    SaveItem();
    SaveSaveID();
    return merged;
}

// Looks at the top kLinesToKeepMined lines. A single mine there, covered or not, holds the board
// still; otherwise it scrolls by the full kScrollLines.
int Dig::GetMapNeedMoveLine() const {
    for (int grid = 0; grid < kLinesToKeepMined * kGridWidth; ++grid) {
        const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
        if (!facts || !IsMineType(facts->type)) continue;
        if (DebugMgr::IsDevMode())
            DebugEx::LogErrorFormat("CheckMapMine: GridID:{0} IconID:{1}", grid, board.At(grid).token.id);
        return 0;
    }
    return kScrollLines;
}

// Makes one hit on a mine: spends a shovel, wears the mine down, spreads its outputs, then scrolls
// if the upper lines are free of mines. Covered or bubbled cells and cells without a mine give
// back an untouched result, before anything is spent.
Dig::DugMine Dig::DigMine(int grid, DigGuide guide, int64_t nowMs, MergeCore::RandomSource& random, int debugItem) {
    Merge5Data& data = Record();
    DugMine dug;
    const int mine = board.At(grid).token.id;
    const Merge5ItemVo* row = Row(mine);
    if (!row || !IsMineType(row->Type) || board.At(grid).cover > 0 || board.InBubble(grid)) return dug;
    if (data.Merge5ItemNum < 1) {
        // Without a shovel the answer depends on the event's end time, so a finished event is told
        // apart from a lack of shovels.
        const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).EndTime;
        dug.result = end < nowMs ? DigResult::EventOver : DigResult::NoShovel;
        return dug;
    }
    dug.result = DigResult::Dug;
    ActivityMgr::AddMission1Progress(Mission1Type::Merge5, 1);
    ActivityMgr::AddMission2Progress(Mission2Type::Merge5, 1);
    ActivityMgr::AddMerge5Items(-1);

    // The output is read before the hit.
    const std::vector<std::string> output = Strings::Split(row->Reward, '_');
    // AfterHit gives the id of the mine that takes this one's place, or 0 when it is used up.
    const int left = AfterHit(mine);
    if (left > 0)
        board.Place(grid, left);
    else
        board.Clear(grid);
    // Gathered after the hit, so the cell of a mine just used up can take one of its own outputs.
    std::vector<int> empty;
    for (int cell = 0; cell < board.Size(); ++cell)
        if (board.At(cell).token.IsEmpty()) empty.push_back(cell);
    if (left == 0) {
        dug.emptied = true;
        dug.coversWorn = board.WearNeighbours(grid);
    }

    // The reward reads as base id and count: "1_3" gives three outputs drawn from base 1. If
    // either number is missing, the hit still counts but yields nothing.
    const std::optional<int> base = output.size() >= 2 ? Strings::ParseInt(output[0]) : std::nullopt;
    const std::optional<int> count = output.size() >= 2 ? Strings::ParseInt(output[1]) : std::nullopt;
    const bool gem = base && IsGemType(int(ActivityMgr::GetMerge5ItemType(*base)));
    for (int i = 0; base && count && i < *count; ++i) {
        int cell = -1;
        if (i == 0 && guide == DigGuide::Running) {
            // The tutorial's first output lands on the 13th empty cell, when there is one.
            if (empty.size() >= 13) {
                cell = empty[12];
                empty.erase(empty.begin() + 12);
                dug.guideStepDone = true;
            } else {
                // With fewer than 13 empty cells the tutorial ends, and this output is placed at
                // random like the others.
                dug.guideEnded = true;
            }
        }
        if (cell < 0 && !empty.empty()) {
            const int pick = Draw(random, empty.size());
            cell = empty[pick];
            // A used cell leaves the list, so two outputs can't land on the same one.
            empty.erase(empty.begin() + pick);
        }
        // The roll is made anew for each output, so one hit can give items of different ids; a
        // debugItem replaces them all.
        const int id =
            debugItem > 0 ? debugItem : GetMineOutputID(*base, gem, data.Merge5ShowLevel, random.Range(0, 100));
        Discover(id);
        if (cell >= 0) {
            board.Place(cell, id);
            dug.outputs.emplace_back(cell, id);
        } else {
            // Not saved here: the storage text is written once below, together with the board.
            storage.PushOneItem(id, false);
            dug.toStorage.push_back(id);
        }
    }

    dug.lines = GetMapNeedMoveLine();
    if (dug.lines > 0) {
        // The lines that leave go into the storage with what they hold; the rest move up, their holders
        // renumbered before anything is saved, and the new lines come from the site map below the old bottom.
        const int depth = data.Merge5Depth;
        dug.lineItems = board.ScrollUp(dug.lines);
        for (const MergeCore::Cell& cell : dug.lineItems)
            storage.PushOneItem(cell, cell.token.HasBubble(board.Traits()), false);
        LayLines(kGridCount - dug.lines * kGridWidth, kGridWidth * (depth + kGridHeight), dug.lines * kGridWidth,
                 depth);
        // These depths are measured at the board's bottom line, hence kGridHeight on top of the
        // saved depth. If the board were 9 lines high, a saved depth of 10 would count as 19
        // lines, or 1900 metres.
        dug.oldDepth = depth + kGridHeight;
        data.Merge5Depth = std::min(depth + dug.lines, kDeepestDepth);
        dug.newDepth = data.Merge5Depth + kGridHeight;
        dug.newDepthStage = CanShowDepthNotice(dug.oldDepth, dug.newDepth);
        EventMgr::RuvEvent2("MergeDig", "Depth", std::to_string(dug.newDepth * 100));
    }
    // The shovel, the hit, the outputs and the scroll in one save.
    if (dug.lines > 0 || !dug.toStorage.empty()) Record().Merge5RepositoryID = storage.SaveText();
    if (dug.lines > 0) Record().Merge5SaveID = board.SaveStoredItems();
    SaveItem();
    return dug;
}

Dig::Gem Dig::CollectGem(int grid) {
    Gem gem;
    const Merge5ItemVo* row = Row(board.At(grid).token.id);
    if (!row || !IsGemType(row->Type) || board.At(grid).cover > 0 || board.InBubble(grid)) return gem;
    gem.collected = true;
    gem.type = row->Type;
    // Stage, progress and missing amount are taken before the total goes up, as they describe the
    // stage this gem is paid into.
    gem.stage = ActivityMgr::GetMerge5CurStage();
    gem.progress = ActivityMgr::GetMerge5CurStageProgress();
    gem.missing = ActivityMgr::GetMerge5NeedProgressCompleteThisStage(gem.stage);
    // A reward that isn't a number counts as 0; the gem still leaves the board.
    gem.value = Strings::ParseInt(row->Reward).value_or(0);
    if (row->Idx >= 1 && row->Idx <= int(kGemPieces.size())) gem.pieces = kGemPieces[row->Idx - 1];
    // The full value is added. With 5 missing, a gem worth 12 completes the stage and leaves 7 for
    // the next one.
    Record().Merge5RewardTotalProgress += gem.value;
    // One tap pays at most the stage it completes; the rest counts towards the next.
    if (gem.missing > 0 && gem.value >= gem.missing) {
        gem.completed = true;
        ActivityMgr::PickMerge5StageReward(gem.stage);
        EventMgr::RuvEvent2("MergeDig", "BoxID", std::to_string(gem.stage));
    }
    board.Clear(grid);
    // Clearing the cell can leave holders to prune; their text is rewritten only when that
    // happened.
    if (board.PruneStoredHolders()) Record().Merge5SaveID = board.SaveStoredItems();
    SaveItem();
    return gem;
}

// Acts on an item by its type. Covered, bubbled and unknown items, and types without a case such
// as mines, give back the default result with nothing changed.
Dig::Tapped Dig::SecondTap(int grid, MergeCore::RandomSource& random) {
    Tapped tapped;
    const Merge5ItemVo* row = Row(board.At(grid).token.id);
    if (!row || board.At(grid).cover > 0 || board.InBubble(grid)) return tapped;
    switch (row->Type) {
    case kMain:
        if (row->Level != 1) {
            tapped.act = Act::Click;
            break;
        }
        tapped.act = Act::TopItem;
        tapped.top = MergeCore::ClickOnMaxItem(board, grid, random);
        if (tapped.top.result == MergeCore::TopTap::Released) Discover(tapped.top.id);
        // Both texts are saved whatever the tap brought, since a top item's rewards and the cell
        // they land in belong to different ones.
        SaveItem();
        SaveSaveID();
        break;
    case kCoin: {
        tapped.act = Act::Collected;
        const MergeRules::Taken taken = MergeRules::Collect(board, grid, row->Reward, ActivityType::Merge5);
        tapped.granted = taken.granted;
        if (taken.pruned) SaveSaveID();
        SaveItem();
        break;
    }
    case kBox: {
        // The box's rewards are granted in the same save as the box leaves its cell.
        tapped.act = Act::BoxOpened;
        const MergeRules::Taken taken = MergeRules::OpenBox(board, grid, row->Reward);
        tapped.granted = taken.granted;
        if (taken.pruned) SaveSaveID();
        SaveItem();
        break;
    }
    case kRedGem:
    case kBlueGem:
        tapped.act = Act::Gem;
        // CollectGem does its own saving, so none follows here.
        tapped.gem = CollectGem(grid);
        break;
    default: break;
    }
    return tapped;
}

// Moves the storage's front item to a random free cell. Nothing is taken out when there is no free
// cell or nothing stored.
std::optional<Dig::Taken> Dig::OnClickRepository(MergeCore::RandomSource& random) {
    const std::vector<int> free = board.EmptyCells(true);
    if (free.empty() || storage.Count() == 0) return std::nullopt;
    Taken taken{.cell = free[Draw(random, free.size())], .id = storage.ItemIds().front()};
    storage.PopOneItem();
    board.Place(taken.cell, taken.id);
    Discover(taken.id);
    SaveItem();
    return taken;
}

// Looks at the item the pair would make, one id above the source. At level 6 a pair of 6s makes a
// new 7 and must go alone; a pair of 5s makes a known 6 and may fly with others, unless that 6 is
// a top whose guide is due.
bool Dig::MustMergeAlone(int source, const TopGuidesDue& due) const {
    const Merge5ItemVo* from = Row(board.At(source).token.id);
    const Merge5ItemVo* next = from ? Row(from->Id + 1) : nullptr;
    if (!next) return false;
    if (next->Type == kMain && next->Id > Record().Merge5ShowLevel) return true;
    if (next->Level != 1) return false;
    if (next->Type == kMain) return due.main;
    if (next->Type == kCoin || next->Type == kBox) return due.coinOrBox;
    return IsGemType(next->Type) && due.gem;
}

std::optional<MergeCore::Release> Dig::FlySaveItems(MergeCore::RandomSource& random) {
    const bool pruned = board.PruneStoredHolders();
    const std::optional<MergeCore::Release> release = MergeCore::FlySaveItems(board, random);
    if (release) {
        Discover(release->id);
        SaveItem();
    }
    // Pruning alone changes the stored items but not the cells, so it needs this save even when
    // nothing was released.
    if (release || pruned) SaveSaveID();
    return release;
}

Dig::Bought Dig::BuyBubble(int grid) {
    if (!board.InBubble(grid)) return Bought::NoBubble;
    const int id = board.At(grid).token.id;
    const Merge5ItemVo* row = Row(id);
    const int cost = row ? row->Cost : 0;
    // Checked before anything changes, so a refused purchase costs nothing and leaves the bubble
    // as it was.
    if (PlayerData::GoldCoin() < cost) return Bought::TooFewCoins;
    EventMgr::RuvEvent2("MergeDig", "BubbleBuy", std::to_string(id));
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - cost);
    FreeBubble(grid);
    return Bought::Freed;
}

// False when the cell holds no bubble, so an advert's end can safely name a cell whose bubble has
// gone meanwhile.
bool Dig::FreeBubbleByAdvert(int grid) {
    if (!board.InBubble(grid)) return false;
    EventMgr::RuvEvent2("MergeDig", "BubbleAd", std::to_string(board.At(grid).token.id));
    FreeBubble(grid);
    return true;
}

// Names the next step without taking it: a merge first, then the storage, then a dig, each only if
// switched on. The default step comes back when there is nothing to do.
Dig::AutoStep Dig::NextAutoStep(const AutoSwitches& on, const std::vector<int>& beingDug) const {
    AutoStep step;
    if (on.merge) {
        std::vector<int> cells(static_cast<size_t>(board.Size()));
        for (int grid = 0; grid < board.Size(); ++grid) cells[grid] = grid;
        // Sorting by id and then by cover puts equal items side by side with the uncovered ones
        // first, so checking neighbours is enough and the first of a pair is the one free to move.
        std::ranges::stable_sort(cells, [this](int a, int b) {
            const MergeCore::Cell& x = board.At(a);
            const MergeCore::Cell& y = board.At(b);
            return std::pair(x.token.id, x.cover) < std::pair(y.token.id, y.cover);
        });
        for (size_t i = 0; i + 1 < cells.size(); ++i) {
            const int from = cells[i], onto = cells[i + 1];
            const std::optional<MergeCore::ItemFacts> facts = board.Facts(from);
            // Ends the search at the first mine, which counts on mine ids lying above those of the
            // items that merge.
            if (facts && IsMineType(facts->type)) break;
            if (!facts || board.At(from).cover > 0 || facts->IsTop()) continue;
            if (board.At(onto).token.id != board.At(from).token.id || board.At(onto).cover > 1) continue;
            if (board.InBubble(from) || board.InBubble(onto)) continue;
            return {.kind = AutoStep::Merge, .source = from, .target = onto};
        }
    }
    if (on.storage && storage.Count() > 0 && !board.EmptyCells(true).empty()) return {.kind = AutoStep::Storage};
    if (on.dig)
        for (int grid = 0; grid < board.Size(); ++grid) {
            const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
            // Mines in beingDug are passed over, so a mine whose dig is still under way isn't
            // chosen again.
            if (facts && IsMineType(facts->type) && board.At(grid).cover == 0 && !board.InBubble(grid) &&
                std::ranges::find(beingDug, grid) == beingDug.end())
                return {.kind = AutoStep::Dig, .source = grid};
        }
    return step;
}

void Dig::EndBubble(int grid) {
    board.EndBubble(grid);
    SaveItem();
}

void Dig::FreeBubble(int grid) {
    board.FreeBubble(grid);
    SaveItem();
}

}
