/*
 * Applies the farm's rules to its board and keeps the saved record in step, leaving display to the
 * caller. Build comes first and fills the board from the record or from the starting map. The
 * methods for taps, merges, harvests and shearing then change the board, note found items in the
 * handbook and return a small result that says what happened. Cells and stored items, which wait
 * for room, are saved separately by SaveItem and SaveSaveID, so a change that touches both needs
 * both calls.
 */
#include "game/events/merge/gen3/Merge3Farm.h"

#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeBoardRules.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeIdleHint.h"
#include "game/events/merge/core/MergeItemRows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <map>

namespace MergeFarm {

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }

// Ids of 0 or below give null without a table lookup, so callers test one pointer for no item and
// for an unknown one.
const Merge3ItemVo* Row(int id) { return id > 0 ? Merge3ItemCFG::getVo(id) : nullptr; }

}

// An item that is no prize counts as usable, an id without a row does not; for a prize the reward
// itself decides.
bool UsablePrize(int id) {
    const Merge3ItemVo* row = Row(id);
    if (!row) return false;
    return row->Type != kPrize || MergeU::PrizeUsable(row->Reward);
}

std::vector<int> ParseClickRewards(std::string_view text) {
    std::vector<int> ids = MergeCore::ExpandRewardIds(text);
    // Removes only prizes known to be unusable. Ids without a row stay in the list, which is why
    // the row is tested apart from UsablePrize, whose answer for them would be false.
    std::erase_if(ids, [](int id) {
        const Merge3ItemVo* row = Row(id);
        return row && row->Type == kPrize && !UsablePrize(id);
    });
    return ids;
}

// On failure facts is left untouched, so it must not be read unless the result is true.
bool Merge3Rows::Find(int id, MergeCore::ItemFacts& facts) const {
    const Merge3ItemVo* row = Row(id);
    if (!row) return false;
    facts = MergeCore::FactsOfRow(*row);
    return true;
}

std::string Merge3Rows::ClickPopReward(const Merge3ItemVo& row) const {
    // Level 1 marks the top item of a chain here, not its first. In the Halloween variant only the
    // top main item has its click rewards replaced.
    if (halloween && row.Type == kMain && row.Level == 1) return std::string(kHalloweenTopClickRewards);
    return row.ClickReward;
}

std::vector<int> Merge3Rows::ClickRewards(int id) const {
    const Merge3ItemVo* row = Row(id);
    return row ? ParseClickRewards(ClickPopReward(*row)) : std::vector<int>{};
}

std::vector<MergeCore::CloudRow> CloudRows() {
    std::vector<MergeCore::CloudRow> rows;
    for (const Merge3CloudVo& row : Merge3CloudCFG::Rows())
        rows.push_back({.id = row.Id, .level = row.Level, .pos = row.Pos, .width = row.Width, .height = row.Heigh});
    return rows;
}

// Nothing comes back when the row is missing or its reward is empty, and ChangeTwoItem grants no
// big reward without one.
std::optional<RewardConfigSet> BigRewardConfig() {
    const Merge3ItemVo* row = Row(kBigRewardRow);
    if (!row || row->Reward.empty()) return std::nullopt;
    return RewardConfigSet::ParseStr(row->Reward);
}

// Prefers a top item, then a pair of main items, then a single item to tap, then a pair of the
// others. The random source only chooses among candidates of the same rank.
IdleHint ChooseIdleHint(const MergeCore::Board& board, MergeCore::RandomSource& random) {
    IdleHint hint;
    const MergeCore::HintCells cells = MergeCore::GatherHintCells(board, kMaxLevel);
    if (cells.top >= 0) {
        hint.tap = cells.top;
        return hint;
    }
    std::vector<int> pairs, taps, others;
    for (int id : cells.order) {
        // Covered cells count towards a main pair: one free item and one covered give 2 and
        // qualify.
        const size_t total = MergeCore::CountOf(cells.free, id) + MergeCore::CountOf(cells.covered, id);
        if (id < kMaxLevel && total >= 2)
            pairs.push_back(id);
        else if (id == 17 || id == 22)
            taps.push_back(id);
        else if (id >= 14 && id <= 22 && MergeCore::CountOf(cells.free, id) >= 2)
            others.push_back(id);
    }
    if (!pairs.empty())
        hint.pair = MergeCore::DrawPair(pairs, cells.free, &cells.covered, random);
    else if (!taps.empty())
        hint.tap = MergeCore::DrawCell(taps, cells.free, random);
    else if (!others.empty())
        hint.pair = MergeCore::DrawPair(others, cells.free, nullptr, random);
    return hint;
}

// Merges reach the handbook through this callback, which is why ChangeTwoItem does not call
// Discover for the item it made.
Farm::Farm(bool halloween) : rows(halloween), board(MergeCore::TraitsOf(3), rows, kGridCount), clouds(CloudRows()) {
    board.onMerged = [](int, int id) { ActivityMgr::UpdateMerge3Handbook(id, 1); };
}

// Ids of 0 or below are passed over, so callers can hand in a cell's id unchecked.
void Farm::Discover(int id) {
    if (id > 0) ActivityMgr::UpdateMerge3Handbook(id, 1);
}

Farm::Built Farm::Build(DateTime nowUtc) {
    ActivityData& data = Record();
    Built built;
    // An empty string means no board was saved yet, so the starting map is laid out. Table rows
    // count from 1, so grid 0 reads row 1; a grid without a row stays unset.
    if (data.Merge3ShowScore.empty()) {
        std::vector<std::optional<MergeCore::Board::StartCell>> start(kGridCount);
        for (int grid = 0; grid < kGridCount; ++grid)
            if (const Merge3MapVo* row = Merge3MapCFG::getVo(grid + 1)) start[grid] = {row->ItemId, row->CoverId};
        board.LayOutMap(start, data.Merge3SaveID, nowUtc);
    } else {
        // An item the table no longer knows leaves its cell empty, and says so.
        MergeU::LogItemsWithoutRow(data.Merge3ShowScore, "Merge3ItemCFG", [](int id) { return Row(id) != nullptr; });
        board.Load(data.Merge3ShowScore, data.Merge3SaveID, nowUtc);
    }
    // A cloud whose level was reached but whose key never landed lifts now.
    built.caughtUp = MergeCore::CloudsLeftBehind(clouds, data.Merge3UnlockCloudIdx, data.Merge3ShowLevel);
    built.closed = MergeCore::PlaceClouds(board, clouds, data.Merge3UnlockCloudIdx);
    for (const MergeCore::CloudRow& cloud : built.caughtUp)
        for (int grid : MergeCore::CloudCells(board.Traits(), cloud))
            if (board.At(grid).cover < 1) Discover(board.At(grid).token.id);
    // Even a freshly laid out board is saved at once, so the next Build loads it in place of the
    // map.
    SaveItem();
    return built;
}

void Farm::SaveItem() {
    Record().Merge3ShowScore = board.SaveCells();
    Record().SaveData();
}

void Farm::SaveSaveID() {
    Record().Merge3SaveID = board.SaveStoredItems();
    Record().SaveData();
}

// The checks come before anything is spent, so a result other than Done leaves the box count as it
// was. The order decides which reason the caller hears: no box or event over, then no room, then
// held.
Farm::Harvest Farm::OnClickBox(bool boardLocked, bool guideHarvest, int64_t nowMs, MergeCore::RandomSource& random,
                               int debugItem) {
    ActivityData& data = Record();
    Harvest harvest;
    if (data.Merge3ItemNum <= 0) {
        harvest.result =
            data.GetActivityInfo(ActivityType::Merge3).EndTime >= nowMs ? Produce::NoBox : Produce::EventOver;
        return harvest;
    }
    MergeCore::ProduceRun run(board, random);
    if (run.NoRoom()) {
        harvest.result = Produce::NoRoom;
        return harvest;
    }
    // Outdated holders are pruned before the stored list is tested, or they would keep it from
    // being empty and hold back the box. Pruning alone is saved here, as the method may return
    // next.
    if (board.PruneStoredHolders()) SaveSaveID();
    if (!board.mergeSaveItems.empty() || boardLocked) {
        harvest.result = Produce::Held;
        return harvest;
    }

    ActivityMgr::AddMission1Progress(Mission1Type::Merge3, 1);
    ActivityMgr::AddMission2Progress(Mission2Type::Merge3, 1);
    ActivityMgr::AddMerge3Items(-1);
    // Each land yields one wheat for the single box spent. A stored count of 0 still works as one
    // land.
    const int lands = std::clamp(data.Merge3LandNum, 1, kMaxLands);
    const int wheat = debugItem >= 1 ? debugItem : kFirstMain;
    for (int land = 0; land < lands; ++land) {
        std::optional<int> place;
        if (land == 0 && guideHarvest) {
            // The guide wants the first wheat in a fixed place among the empty cells. The place
            // counts from 0, so place 3 would need at least 4 empty cells; with fewer the wheat
            // falls at random and the caller learns that the guide has ended.
            if (static_cast<int>(run.EmptyLeft()) > kGuideHarvestPlace)
                place = kGuideHarvestPlace;
            else
                harvest.guideEnded = true;
        }
        harvest.wheat.push_back(run.Put(wheat, place));
        Discover(wheat);
    }
    // The draw runs from 0 to 1000, and one equal to kFoodRate still wins. A win brings one food
    // for each land, so 3 lands bring 3.
    if (data.Merge3ShowLevel >= kFoodBatchLevel && random.Range(0, 1001) <= kFoodRate) {
        for (int land = 0; land < lands; ++land) {
            harvest.food.push_back(run.Put(kFirstFood));
            Discover(kFirstFood);
        }
    }
    harvest.result = Produce::Done;
    // The box is spent in the same save as the items it brought.
    SaveItem();
    SaveSaveID();
    return harvest;
}

bool Farm::OnClickSeed(int grid) {
    ActivityData& data = Record();
    // With all lands open the seed stays on its cell and nothing is saved.
    if (data.Merge3LandNum > kMaxLands - 1) return false;
    ++data.Merge3LandNum;
    board.Clear(grid);
    // Pruned after Clear, since the cell just emptied may be one that stored items waited on. The
    // stored list is written only if that changed it.
    if (board.PruneStoredHolders()) SaveSaveID();
    SaveItem();
    return true;
}

Farm::Feed Farm::OnClickFood(int grid) {
    ActivityData& data = Record();
    // Wool must be shorn before the next feeding; the food is not used up in that case.
    if (data.Merge3WoolNum > 0) return Feed::AlreadyWoolly;
    data.Merge3WoolNum = kWoolOnFeeding;
    board.Clear(grid);
    if (board.PruneStoredHolders()) SaveSaveID();
    SaveItem();
    return Feed::Fed;
}

// Asks without shearing: Done means ShearWool may follow. ShearWool itself repeats only the wool
// check, so room and held items have to be settled here first.
Farm::Produce Farm::CanShear(bool boardLocked) {
    if (Record().Merge3WoolNum < 1) return Produce::Ignored;
    if (board.EmptyCells(false).empty()) return Produce::NoRoom;
    if (board.PruneStoredHolders()) SaveSaveID();
    if (!board.mergeSaveItems.empty() || boardLocked) return Produce::Held;
    return Produce::Done;
}

std::vector<MergeCore::ProduceRun::Drop> Farm::ShearWool(MergeCore::RandomSource& random) {
    std::vector<MergeCore::ProduceRun::Drop> wool;
    if (Record().Merge3WoolNum < 1) return wool;
    MergeCore::ProduceRun run(board, random);
    // Four pieces come whatever the wool count says, and one empty cell is enough to begin; pieces
    // without a cell go to the stored items.
    for (int i = 0; i < 4; ++i) {
        wool.push_back(run.Put(kFirstWool));
        Discover(kFirstWool);
    }
    // Cleared before the saves below, so the spent wool and the new items are recorded together.
    Record().Merge3WoolNum = 0;
    // Wool that found no cell waits on the first one filled: the stored items are saved with the board.
    SaveItem();
    SaveSaveID();
    return wool;
}

Farm::Merged Farm::ChangeTwoItem(int current, int target, DateTime nowUtc, MergeCore::RandomSource& random) {
    ActivityData& data = Record();
    Merged merged;
    merged.outcome = board.ChangeTwoItem(current, target);
    // A refused drop changed nothing and is not saved. A drop that is accepted without a merge
    // skips the rewards and goes straight to the saves.
    if (merged.outcome.result == MergeCore::DropResult::Refused) return merged;
    if (merged.outcome.result == MergeCore::DropResult::Merged) {
        const int made = merged.outcome.newId;
        const Merge3ItemVo* row = Row(made);
        merged.type = row ? row->Type : 0;
        merged.topItem = row && row->Level == 1;
        if (row && row->Type == kMain) {
            if (!row->Reward.empty() || row->Bubble > 0) {
                merged.rewarded = true;
                merged.rewards = MergeRules::PayMerge(board, target, made, row->Reward, bubbleMax,
                                                      data.Merge3MaxBubbleNum, nowUtc, random, "DadarEvod", &Discover);
            }
            // The shown level only rises: at 5, making item 6 stores 6, while making item 4
            // changes nothing. newLevel tells the caller about the rise.
            if (data.Merge3ShowLevel < made) {
                data.Merge3ShowLevel = made;
                merged.newLevel = true;
            }
            // The big reward is granted by the merge that earns it, with its flag in the same save.
            if (!rows.halloween && merged.topItem && !data.Merge3GetBigReward && bigReward) {
                // Reached on the account's other device too, whose copy brought what it paid: nothing more here.
                if (!PlayerData::IsRunPaid(ActivityType::Merge3, MergeU::kTopItemPart)) {
                    RewardU::PickReward(*bigReward);
                    MergeU::NotePaidOnce(ActivityType::Merge3, *bigReward, MergeU::kTopItemPart);
                }
                // Set even when the run was already paid, so the grant is not tried again at the
                // next top item.
                data.Merge3GetBigReward = true;
                merged.bigReward = true;
            }
        }
        // topItem is true only when a row was found, so row can be read here without another test.
        if (merged.topItem && row->Type == kMain) EventMgr::RuvEvent2("DadarEvod", "MaxWheat");
        if (merged.topItem && row->Type == kWool) EventMgr::RuvEvent2("DadarEvod", "MaxWool");
    }
    SaveItem();
    SaveSaveID();
    return merged;
}

bool Farm::MustMergeAlone(int source, bool rewardGuideDue, bool foodGuideDue) const {
    const Merge3ItemVo* from = Row(board.At(source).token.id);
    if (!from) return false;
    // True when the merge would reach a new level: two items 5 make 6, which is new while the
    // shown level is 5.
    if (from->Type == kMain && Record().Merge3ShowLevel < from->Id + 1) return true;
    const Merge3ItemVo* made = Row(from->Id + 1);
    if (!made || made->Level != 1) return false;
    // The other cases are merges that make the top item of a chain whose guide is still due: coin
    // or box for the reward guide, food for its own.
    return ((made->Type == kCoin || made->Type == kBox) && rewardGuideDue) || (made->Type == kFood && foodGuideDue);
}

Farm::Tapped Farm::SecondTap(int grid, MergeCore::RandomSource& random) {
    Tapped tapped;
    const Merge3ItemVo* row = Row(board.At(grid).token.id);
    if (!row) return tapped;
    const bool top = row->Level == 1;
    switch (row->Type) {
    case kMain:
    case kWool:
        // A main or wool item below the top changes nothing here; the caller gets Click and
        // handles the tap.
        if (!top) {
            tapped.act = Act::Click;
            break;
        }
        tapped.act = Act::TopItem;
        tapped.top = MergeCore::ClickOnMaxItem(board, grid, random);
        // Only a released item is new to the board and goes to the handbook; the saves follow for
        // any outcome.
        if (tapped.top.result == MergeCore::TopTap::Released) Discover(tapped.top.id);
        SaveItem();
        SaveSaveID();
        break;
    case kBox: {
        if (row->Level < 1) {
            tapped.act = Act::Click;
            break;
        }
        // The box's rewards are granted in the same save as the box leaves its cell.
        tapped.act = Act::BoxOpened;
        const MergeRules::Taken taken = MergeRules::OpenBox(board, grid, row->Reward);
        tapped.granted = taken.granted;
        if (taken.pruned) SaveSaveID();
        SaveItem();
        break;
    }
    // Nothing is consumed yet for food or seed. The act tells the caller which it was, and
    // OnClickFood or OnClickSeed does the work.
    case kFood: tapped.act = top ? Act::Food : Act::Click; break;
    case kSeed: tapped.act = top ? Act::Seed : Act::Nothing; break;
    // Coins and prizes can be collected at any level, so there is no test for the top.
    case kCoin:
    case kPrize: {
        tapped.act = Act::Collected;
        const MergeRules::Taken taken = MergeRules::Collect(board, grid, row->Reward, ActivityType::Merge3);
        tapped.granted = taken.granted;
        if (taken.pruned) SaveSaveID();
        SaveItem();
        break;
    }
    default: break;
    }
    return tapped;
}

std::optional<MergeCore::Release> Farm::FlySaveItems(MergeCore::RandomSource& random) {
    const bool pruned = board.PruneStoredHolders();
    const std::optional<MergeCore::Release> release = MergeCore::FlySaveItems(board, random);
    if (release) {
        Discover(release->id);
        SaveItem();
    }
    // Pruning can change the stored list even when no item was released, so either one calls for a
    // save; the cells are saved only for a release.
    if (release || pruned) SaveSaveID();
    return release;
}

void Farm::EndBubble(int grid) {
    board.EndBubble(grid);
    SaveItem();
}

void Farm::FreeBubble(int grid) {
    board.FreeBubble(grid);
    SaveItem();
}

std::optional<MergeCore::CloudRow> Farm::CloudOfLevel(int level) const {
    return MergeCore::CloudOfLevel(clouds, level);
}

std::vector<int> Farm::LiftCloud(const MergeCore::CloudRow& cloud) {
    std::vector<int> revealed = MergeCore::LiftCloud(board, cloud);
    // Read after the lift, from the cells it revealed, so items come into the handbook as the
    // cloud uncovers them.
    for (int grid : revealed) Discover(board.At(grid).token.id);
    // The seed counts as found with every cloud that lifts.
    Discover(kCloudGuideItem);
    ActivityData& data = Record();
    // The index points past the highest cloud lifted and never goes back: at 4, lifting cloud 2
    // leaves 4, and lifting cloud 4 makes it 5. Build hands it to PlaceClouds to decide which
    // clouds stand.
    data.Merge3UnlockCloudIdx = std::max(data.Merge3UnlockCloudIdx, cloud.id + 1);
    data.SaveData();
    return revealed;
}

std::optional<MergeCore::CloudRow> Farm::NextKeyCloud() const {
    return MergeCore::NextKeyCloud(clouds, Record().Merge3ShowLevel);
}

}
