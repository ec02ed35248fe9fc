// Generation 6's stages: served orders pay smiles, smiles fill the stages in turn, each finished stage grants its
// rewards and may set a new generator on the board, and past the last stage every 200 smiles pay 100 coins. Also
// which items the player has met, and a generator's chain of foods.
#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

Merge6Data& Orders() { return PlayerData::GetMerge6Data(); }

// Rejoins what Strings::Split parted on '|', with no separator before the first cell, so cell
// indices survive a read and a write.
std::string JoinCells(const std::vector<std::string>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "|" : "") + cells[i];
    return text;
}

}

// --- Items met. ---

void ActivityMgr::InitMerge6UnlockCache() { RefreshMerge6UnlockCache(); }

// Rebuilds the whole cache from the saved text, where '|' parts the entries and each is an id and
// a flag: "101_1|102_0" makes 101 met and 102 not met. The cache is emplaced first, so with
// nothing saved it still exists, empty.
void ActivityMgr::RefreshMerge6UnlockCache() {
    _merge6UnlockCache.emplace();
    const std::string saved = Orders().Merge6UnlockItemID.value_or("");
    if (saved.empty()) return;
    for (const std::string& entry : Strings::Split(saved, '|')) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() < 2) continue;
        if (const std::optional<int> id = Strings::ParseInt(parts[0])) (*_merge6UnlockCache)[*id] = parts[1] == "1";
    }
}

// Marks an item as met and rewrites the saved text from the full cache. SaveData is left to the
// caller, as TryStoreStageGeneratorReward calls it right after.
void ActivityMgr::SetMerge6ItemUnlocked(int itemId) {
    if (!_merge6UnlockCache) _merge6UnlockCache.emplace();
    // The saved text must be in the cache before the rewrite below, or the items met earlier would
    // drop out of it.
    if (_merge6UnlockCache->empty()) RefreshMerge6UnlockCache();
    bool& met = (*_merge6UnlockCache)[itemId];
    if (met) return;
    met = true;
    std::string text;
    for (const auto& [id, flag] : *_merge6UnlockCache)
        text += (text.empty() ? "" : "|") + std::to_string(id) + (flag ? "_1" : "_0");
    Orders().Merge6UnlockItemID = text;
}

// --- Stages. ---

int ActivityMgr::GetMerge6MaxStage() { return int(std::ranges::distance(Merge6StageRewardCFG::Rows())); }
int ActivityMgr::GetMerge6CurStage() { return Orders().Merge6Stage; }
int ActivityMgr::GetMerge6CurStageProgress() { return Orders().Merge6StageProgress; }

// Keeps the shown number within the table, since Merge6Stage runs one past the last stage once all
// are finished: with 12 stages, 13 shows as 12. Zero or an empty table shows 1.
int ActivityMgr::GetMerge6DisplayStage() {
    const int stages = GetMerge6MaxStage();
    const int stage = Orders().Merge6Stage;
    return stages >= 1 && stage >= 1 ? std::min(stages, stage) : 1;
}

// A stage below 1 counts as stage 1. Past the table, or where the row is missing, the endless
// stage's need applies.
int ActivityMgr::GetMerge6CurrentStageSegmentNeedProgress() {
    const int stage = std::max(Orders().Merge6Stage, 1);
    const Merge6StageRewardVo* row = stage <= GetMerge6MaxStage() ? Merge6StageRewardCFG::getVo(stage) : nullptr;
    return row ? row->NeedProgress : Merge6InfiniteStageNeedProgress;
}

const Merge6StageRewardVo* ActivityMgr::GetMerge6StageRewardVo(int stage) {
    for (const Merge6StageRewardVo& row : Merge6StageRewardCFG::Rows())
        if (row.Id == stage) return &row;
    return nullptr;
}

std::optional<RewardConfigSet> ActivityMgr::GetMerge6StageReward(int stage) {
    if (stage > GetMerge6MaxStage()) return GetMerge6InfiniteStageRewardCached();
    const Merge6StageRewardVo* row = GetMerge6StageRewardVo(stage);
    if (!row) return std::nullopt;
    return RewardConfigSet::ParseStr(row->Rewards);
}

// Parsed on the first call and kept for the program's life, so the returned reference may be held.
const RewardConfigSet& ActivityMgr::GetMerge6InfiniteStageRewardCached() {
    static const RewardConfigSet _merge6InfiniteStageRewardCached =
        RewardConfigSet::ParseStr(Merge6InfiniteStageRewardConfigStr);
    return _merge6InfiniteStageRewardCached;
}

// Stages behind the current one count as complete whatever the stored progress, which belongs to
// the current stage alone. For that one its need decides: with a need of 30, progress 30 is
// complete and 29 is not.
bool ActivityMgr::IsMerge6CompleteThisStage(int stage) {
    const Merge6Data& orders = Orders();
    if (stage < orders.Merge6Stage) return true;
    if (stage > orders.Merge6Stage) return false;
    const Merge6StageRewardVo* row = GetMerge6StageRewardVo(stage);
    return row && orders.Merge6StageProgress >= row->NeedProgress;
}

bool ActivityMgr::IsMerge6CompleteAllStage() { return IsMerge6CompleteThisStage(GetMerge6MaxStage()); }

// Returning early skips the payment alone: AddMerge6SmileProgress still moves the stage on and
// places the generator.
void ActivityMgr::PickMerge6StageReward(int stage) {
    const Merge6StageRewardVo* row = GetMerge6StageRewardVo(stage);
    // Reached on the account's other device too, whose copy brought what it paid: nothing more here.
    if (!row || PlayerData::IsRunPaid(ActivityType::Merge6, stage)) return;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Rewards);
    RewardU::PickReward(rewards);
    MergeU::NotePaidOnce(ActivityType::Merge6, rewards, stage);
    EventMgr::RuvEvent2("MergeOrder", "BoxID", std::to_string(stage));
}

void ActivityMgr::PickMerge6InfiniteStageReward() {
    MergeU::PayEndless(ActivityType::Merge6, GetMerge6InfiniteStageRewardCached());
}

// Every stage the smiles fill is granted, with its generator, in this one save.
void ActivityMgr::AddMerge6SmileProgress(int delta) {
    const int stages = GetMerge6MaxStage();
    if (delta <= 0 || stages < 1) return;
    Merge6Data& orders = Orders();
    // One call may cross several stages, and the surplus carries over. With needs of 10 and 20, 5
    // stored and 30 added make 35: stage 1 is paid and leaves 25, stage 2 is paid and leaves 5 for
    // stage 3.
    int stage = std::max(orders.Merge6Stage, 1);
    int progress = orders.Merge6StageProgress + delta;
    while (stage <= stages) {
        const Merge6StageRewardVo* row = Merge6StageRewardCFG::getVo(stage);
        if (!row || progress < row->NeedProgress) break;
        // A need below 1 would take nothing off the progress and give the stage away, so the loop
        // stops at such a row before paying.
        if (row->NeedProgress < 1) {
            DebugEx::LogError(Format("Merge6 invalid NeedProgress={0} for stage={1}", row->NeedProgress, stage));
            break;
        }
        PickMerge6StageReward(stage);
        progress -= row->NeedProgress;
        // Stage and progress are stored before the generator is placed, because
        // TryStoreStageGeneratorReward saves the data itself and that save must already hold the
        // finished stage.
        orders.Merge6Stage = stage + 1;
        orders.Merge6StageProgress = progress;
        TryStoreStageGeneratorReward(row, stage);
        ++stage;
    }
    if (stage > stages) {
        // Past the table each full segment pays once and the rest is kept: 450 smiles pay twice at
        // 200 and leave 50.
        for (; progress >= Merge6InfiniteStageNeedProgress; progress -= Merge6InfiniteStageNeedProgress)
            PickMerge6InfiniteStageReward();
    }
    orders.Merge6Stage = stage;
    orders.Merge6StageProgress = progress;
    orders.SaveData();
}

// Reads the id before the first '_', or the whole text if there is none: "305_1_2" gives 305. An
// id of 0 is a valid result and marks an empty cell; false means the text was empty or no number.
bool ActivityMgr::TryParseBoardItemId(std::string_view slotData, int& itemId) {
    itemId = 0;
    if (slotData.empty()) return false;
    const std::optional<int> id = Strings::ParseInt(slotData.substr(0, slotData.find('_')));
    if (id) itemId = *id;
    return id.has_value();
}

// The cover is the third field, so "0_0_2" gives 2; a cell with fewer fields, or with no number
// there, counts as open.
void ActivityMgr::TryParseBoardCoverId(std::string_view slotData, int& coverId) {
    coverId = 0;
    const std::vector<std::string> parts = Strings::Split(slotData, '_');
    if (parts.size() > 2) coverId = Strings::ParseInt(parts[2]).value_or(0);
}

// The generator goes to the first open empty cell, else the first covered empty one, else in place of the first
// item that is no generator.
void ActivityMgr::TryStoreStageGeneratorReward(const Merge6StageRewardVo* completedStageVo, int completedStageId) {
    if (!completedStageVo || completedStageVo->GeneratorReward <= 0) return;
    const int generator = completedStageVo->GeneratorReward;
    Merge6Data& orders = Orders();
    if (orders.Merge6ShowScore.value_or("").empty()) {
        DebugEx::LogError(Format("Merge6 stage generator reward failed: empty board data. stage={0}, generatorId={1}",
                                 completedStageId, generator));
        return;
    }
    std::vector<std::string> cells = Strings::Split(*orders.Merge6ShowScore, '|');
    int openEmpty = -1, anyEmpty = -1, replaceable = -1;
    for (int i = 0; i < int(cells.size()); ++i) {
        int id = 0;
        if (!TryParseBoardItemId(cells[size_t(i)], id)) continue;
        if (id == 0) {
            int cover = 0;
            TryParseBoardCoverId(cells[size_t(i)], cover);
            if (anyEmpty < 0) anyEmpty = i;
            if (openEmpty < 0 && cover == 0) openEmpty = i;
        } else if (replaceable < 0 && id >= 1 && GetMerge6ItemType(id) != Merge6ItemType::Generator) {
            replaceable = i;
        }
    }
    int target = openEmpty >= 0 ? openEmpty : anyEmpty;
    if (target < 0 && replaceable >= 0) {
        target = replaceable;
        DebugEx::LogError(Format("Merge6 stage generator reward fallback replace non-generator slot. stage={0}, "
                                 "generatorId={1}, slotIndex={2}",
                                 completedStageId, generator, target));
    }
    if (target < 0) {
        DebugEx::LogError(Format("Merge6 stage generator reward failed: no empty or replaceable slot. stage={0}, "
                                 "generatorId={1}",
                                 completedStageId, generator));
        return;
    }
    const bool wasCovered = target == anyEmpty && target != openEmpty;
    // The bare id replaces the whole cell text, so any cover field goes with it and the cell reads
    // as open next time.
    cells[size_t(target)] = std::to_string(generator);
    orders.Merge6ShowScore = JoinCells(cells);
    // The same index addresses the saved cell and the one on screen. With the view closed the
    // saved text alone changes; with it open, a cell that was covered also gets state 0, to match
    // its new text.
    if (const Ref<UIMgr> ui = UIMgr::Instance())
        if (const Ref<Merge6View> view = ui->GetAlert<Merge6View>(AlertName::Alert_Merge6View()))
            if (const Ref<Merge6Item> cell = view->GetBoardItemByIndex(target)) {
                cell->SetIconIDAndTimes(cells[size_t(target)], generator);
                if (wasCovered) cell->SetState(0);
            }
    SetMerge6ItemUnlocked(generator);
    orders.SaveData();
}

// --- A generator's foods. ---

bool ActivityMgr::Merge6Path_IsGeneratorVo(const Merge6ItemVo* itemVo) {
    return itemVo && itemVo->Type == int(Merge6ItemType::Generator);
}

// Drops the last two digits of the id first: 10203 gives 102. If that row is no generator, the
// type less 2 is tried. After a false result generatorItemId holds a failed guess and must not be
// used.
bool ActivityMgr::Merge6Path_TryResolveGeneratorItemId(const Merge6ItemVo& focusVo, int& generatorItemId) {
    generatorItemId = focusVo.Id / 100;
    if (Merge6Path_IsGeneratorVo(Merge6ItemCFG::getVo(generatorItemId))) return true;
    generatorItemId = focusVo.Type - 2;
    return Merge6Path_IsGeneratorVo(Merge6ItemCFG::getVo(generatorItemId));
}

int ActivityMgr::Merge6Path_CompareItemVoByIdx(const Merge6ItemVo& a, const Merge6ItemVo& b) {
    return a.Idx < b.Idx ? -1 : a.Idx > b.Idx ? 1 : 0;
}

// The output points into the config table's rows and holds no copies. Rows with equal Idx keep
// their table order, because the sort is stable.
void ActivityMgr::Merge6Path_CollectSameTypeSortedByIdx(int mergeItemType, std::vector<const Merge6ItemVo*>& output) {
    output.clear();
    for (const Merge6ItemVo& row : Merge6ItemCFG::Rows())
        if (row.Type == mergeItemType) output.push_back(&row);
    std::ranges::stable_sort(
        output, [](const Merge6ItemVo* a, const Merge6ItemVo* b) { return Merge6Path_CompareItemVoByIdx(*a, *b) < 0; });
}

// Finds the first food row that resolves to this generator, then takes that row's whole type as
// the chain. A chain of two gives {first, second, 0} and still returns true, so callers must allow
// for zeros.
bool ActivityMgr::TryGetMerge6FirstThreeFoodIdsForGenerator(int generatorItemId, std::array<int, 3>& ids) {
    ids = {0, 0, 0};
    if (generatorItemId <= 0 || !Merge6Path_IsGeneratorVo(Merge6ItemCFG::getVo(generatorItemId))) return false;
    const Merge6ItemVo* first = nullptr;
    for (const Merge6ItemVo& row : Merge6ItemCFG::Rows()) {
        int owner = 0;
        if (Merge6Path_IsFoodItemType(row.Type) && Merge6Path_TryResolveGeneratorItemId(row, owner) &&
            owner == generatorItemId) {
            first = &row;
            break;
        }
    }
    if (!first) {
        DebugEx::LogError(
            Format("ActivityMgr.TryGetMerge6FirstThreeFoodIdsForGenerator no food chain for generatorId:{0}",
                   generatorItemId));
        return false;
    }
    std::vector<const Merge6ItemVo*> chain;
    Merge6Path_CollectSameTypeSortedByIdx(first->Type, chain);
    for (size_t i = 0; i < chain.size() && i < ids.size(); ++i) ids[i] = chain[i]->Id;
    return true;
}
