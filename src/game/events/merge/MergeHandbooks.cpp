// The handbooks of generations 3 to 5 on ActivityMgr: one design (merge/core/MergeHandbook.h) over three tables,
// three saved strings and three sets of claim bits.
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/core/MergeHandbook.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

using MergeCore::HandbookRow;

// The records are fetched anew at each call, so a `Book`, built once and kept, holds no reference
// into either of them.
ActivityData& HandbookRecord() { return PlayerData::GetActivityData(); }
Merge5Data& DigRecord() { return PlayerData::GetMerge5Data(); }

// Copies a generation's table into the row shape that the shared handbook code takes, in table
// order. The list is built anew at each call.
template <class Table>
std::vector<HandbookRow> HandbookRowsOf() {
    std::vector<HandbookRow> rows;
    for (const auto& row : Table::Rows()) rows.push_back({row.Id, row.Type, row.HandbookReward});
    return rows;
}

// The named chains are listed by type code, in the order their rewards are looked for: here Main,
// Box, Branch1, Branch2, Seed. The books keep references to these rules, so they must outlive
// them.
const MergeCore::HandbookRules kHandbook3{.typeOrder = {1, 3, 4, 5, 6}, .readsOldForm = true};
const MergeCore::HandbookRules kHandbook4{.typeOrder = {1, 5, 3}, .idOneAlwaysMember = true, .keepsUnknownIds = true};
const MergeCore::HandbookRules kHandbook5{
    .typeOrder = {1, 4, 5, 3}, .idOneAlwaysMember = true, .keepsUnknownIds = true};

// What one generation's handbook stands on.
struct Book {
    // Item id to state: 0 not found, 1 found, 2 collected by a tap. The map belongs to
    // `ActivityMgr`, so a change made here shows to whoever reads it there.
    OrderedMap<int, int>& cells;
    std::vector<HandbookRow> (*rows)();
    const MergeCore::HandbookRules& rules;
    // The string inside the player's record, returned by reference because `SaveBook` writes
    // through it.
    std::string& (*saved)();
    // Whether the chain's reward was taken, which is kept apart from the cells: a chain may have
    // every cell at 2 and its reward still waiting.
    bool (*claimed)(int type);
    void (*save)();
    std::string_view analytics;
};

const Book& Book3() {
    // Built on the first call and kept. The lambdas capture nothing, which lets them serve as
    // plain function pointers.
    static const Book book{
        ActivityMgr::merge3HandbookDataDic,
        &HandbookRowsOf<Merge3ItemCFG>,
        kHandbook3,
        []() -> std::string& { return HandbookRecord().Merge3Handbook; },
        [](int type) { return MergeCore::ClaimBitSet(HandbookRecord().Merge3HandbookRewardClaimFlag, type); },
        [] { HandbookRecord().SaveData(); },
        "DadarEvod"};
    return book;
}
const Book& Book4() {
    static const Book book{
        ActivityMgr::merge4HandbookDataDic,
        &HandbookRowsOf<Merge4ItemCFG>,
        kHandbook4,
        []() -> std::string& { return HandbookRecord().Merge4Handbook; },
        [](int type) { return MergeCore::ClaimBitSet(HandbookRecord().Merge4HandbookRewardClaimFlag, type); },
        [] { HandbookRecord().SaveData(); },
        "MergeDoor"};
    return book;
}
const Book& Book5() {
    static const Book book{ActivityMgr::Merge5HandbookDataDic,
                           &HandbookRowsOf<Merge5ItemCFG>,
                           kHandbook5,
                           []() -> std::string& {
                               std::optional<std::string>& book = DigRecord().Merge5Handbook;
                               // A record without a handbook string gets an empty one here, so
                               // even a read leaves the optional filled.
                               return book ? *book : book.emplace();
                           },
                           [](int type) { return DigRecord().IsClaimedMerge5HandbookReward(type); },
                           [] { DigRecord().SaveData(); },
                           "MergeDig"};
    return book;
}

// Writes the whole book into the record's string, then saves the record. The string must be set
// first, or the save would store the previous states.
void SaveBook(const Book& book) {
    book.saved() = MergeCore::WriteHandbook(book.cells);
    book.save();
}

// Fills the book on first use and reads the saved states; the caller saves it after.
void LoadBook(const Book& book) {
    const std::vector<HandbookRow> rows = book.rows();
    // Only an empty book is filled from the table; loading again keeps its cells and reads the
    // saved string over them.
    if (book.cells.empty()) MergeCore::FillHandbook(book.cells, rows, book.rules);
    MergeCore::ReadHandbook(book.cells, book.saved(), book.rules);
    // Item 1 counts as found from the start. It is raised and reported only from below 1, so a
    // saved 1 or 2 stays as it is and sends no second event.
    if (int* first = book.cells.Find(1); first && *first < 1) {
        *first = 1;
        EventMgr::RuvEvent2(book.analytics, "MergeId", "1");
    }
}

// Asks whether the chain's cells are all at `state` or above: cells at 1, 2, 2 are complete for 1
// but not for 2.
bool BookComplete(const Book& book, int type, int state) {
    return MergeCore::AllCellsReach(book.cells, book.rows(), type, state);
}

// The first type whose cells reach `state` and whose reward is not claimed: the generation's named chains in its
// order, then any other chain the table rewards (the door board's coins), as a run's end settles them. The board's
// dot and the window's hand follow it, so a waiting coin chain shows as the others do.
int FirstUnclaimedType(const Book& book, int state) {
    for (const int type : MergeCore::HandbookSettleOrder(book.rows(), book.rules))
        if (BookComplete(book, type, state) && !book.claimed(type)) return type;
    // 0 is `None` in each generation's type enum, so the callers turn it straight into "no chain".
    return 0;
}

// Every rewarded type is settled at a run's end, one the generation's order leaves out (a chain the table rewards
// beyond the named ones) after those it names: a chain found in full pays whether or not its reward was claimed.
template <class Type>
std::vector<Type> UnclaimedTypes(const Book& book) {
    // State 1 is enough here: a chain with items found but never tapped still counts, as long as
    // its reward was not claimed.
    std::vector<Type> types;
    for (const int type : MergeCore::HandbookSettleOrder(book.rows(), book.rules))
        if (BookComplete(book, type, 1) && !book.claimed(type)) types.push_back(Type(type));
    return types;
}

std::optional<RewardConfigSet> BookRewardSet(const Book& book, int type) {
    const std::optional<std::string> reward = MergeCore::HandbookReward(book.rows(), type);
    if (!reward) return std::nullopt;
    return RewardConfigSet::ParseStr(*reward);
}

// A raise of one cell; `report` says whether it is worth an analytics event. False for an id below 1, which leaves the
// book unsaved; for any other the caller saves, raised or not.
template <class Report>
bool UpdateBook(const Book& book, int id, int state, Report report) {
    if (id < 1) return false;
    // States only go up: a cell at 2 that is found again with state 1 stays at 2 and sends
    // nothing. An id the book does not hold is not added.
    if (int* cell = book.cells.Find(id); cell && *cell < state) {
        // The old state is kept for `report`, since the cell already holds the new one when it is
        // asked.
        const int old = std::exchange(*cell, state);
        if (report(old, state, id)) EventMgr::RuvEvent2(book.analytics, "MergeId", std::to_string(id));
    }
    return true;
}

// Each type owns the bit at its own number: type 3 is 1 << 3 = 8, so flags of 2 become 10. A bit
// already set returns early and spares the save. Only the records of generations 3 and 4 are
// marked this way, so a type must stay below 31.
void SetBookClaimBit(int& flags, int type) {
    const int bit = 1 << type;
    if ((flags & bit) > 0) return;
    flags |= bit;
    HandbookRecord().SaveData();
}

}

void ActivityMgr::InitMerge3Handbook() {
    // Loading comes first: a save before it would write an empty or outdated book over the stored
    // states.
    LoadBook(Book3());
    SaveMerge3Handbook();
}
void ActivityMgr::InitMerge4Handbook() {
    LoadBook(Book4());
    SaveMerge4Handbook();
    // Runs once for each stored preference, and only after the load, because the migration judges
    // the chains by the cells' states.
    if (PrefsU::GetInt("Merge4HandbookFlagMigrated", 0) == 0) {
        MigrateMerge4HandbookRewardClaimFlag();
        PrefsU::SetInt("Merge4HandbookFlagMigrated", 1);
    }
}
void ActivityMgr::InitMerge5Handbook() {
    LoadBook(Book5());
    SaveMerge5Handbook();
}

void ActivityMgr::SaveMerge3Handbook() { SaveBook(Book3()); }
void ActivityMgr::SaveMerge4Handbook() { SaveBook(Book4()); }
void ActivityMgr::SaveMerge5Handbook() { SaveBook(Book5()); }

void ActivityMgr::UpdateMerge3Handbook(int id, int state) {
    // Only the step to found is reported; the tap that raises a cell to 2 is saved silently.
    if (UpdateBook(Book3(), id, state, [](int, int now, int) { return now == 1; })) SaveMerge3Handbook();
}
void ActivityMgr::UpdateMerge4Handbook(int id, int state) {
    // Each raise is reported, so an item that goes from 0 to 1 and later to 2 sends two events.
    if (UpdateBook(Book4(), id, state, [](int, int, int) { return true; })) SaveMerge4Handbook();
}
void ActivityMgr::UpdateMerge5Handbook(int id, int state) {
    // Reported only when the item leaves state 0 and belongs to the main chain; coins, boxes, gems
    // and mines are raised without an event.
    if (UpdateBook(Book5(), id, state,
                   [](int old, int, int item) { return old == 0 && GetMerge5ItemType(item) == Merge5ItemType::Main; }))
        SaveMerge5Handbook();
}

// These ask whether every item of the chain was at least found, tapped or not.
bool ActivityMgr::IsCompleteMerge3HandbookCells(Merge3ItemType type) { return BookComplete(Book3(), int(type), 1); }
bool ActivityMgr::IsCompleteMerge4HandbookCells(Merge4ItemType type) { return BookComplete(Book4(), int(type), 1); }
bool ActivityMgr::IsCompleteMerge5HandbookCells(Merge5ItemType type) { return BookComplete(Book5(), int(type), 1); }
// Despite the name, these look at the cells and not at the reward: true once every item was tapped
// and its cell stands at 2. Whether the chain's reward was taken is `IsClaimed...HandbookReward`.
bool ActivityMgr::IsClaimMerge3HandbookCells(Merge3ItemType type) { return BookComplete(Book3(), int(type), 2); }
bool ActivityMgr::IsClaimMerge4HandbookCells(Merge4ItemType type) { return BookComplete(Book4(), int(type), 2); }
bool ActivityMgr::IsClaimMerge5HandbookCells(Merge5ItemType type) { return BookComplete(Book5(), int(type), 2); }

bool ActivityMgr::IsClaimedMerge3HandbookReward(Merge3ItemType type) { return Book3().claimed(int(type)); }
bool ActivityMgr::IsClaimedMerge4HandbookReward(Merge4ItemType type) { return Book4().claimed(int(type)); }
// Only marks the chain. It neither checks that the chain is complete nor pays the reward, so the
// caller does both.
void ActivityMgr::SetMerge3HandbookRewardClaimFlag(Merge3ItemType type) {
    SetBookClaimBit(HandbookRecord().Merge3HandbookRewardClaimFlag, int(type));
}
void ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType type) {
    SetBookClaimBit(HandbookRecord().Merge4HandbookRewardClaimFlag, int(type));
}

// `type` is overwritten in either case and is `None` when the answer is false. Found items that
// still wait for their tap are enough here.
bool ActivityMgr::IsMerge3HaveUnclaimedHandbookReward(Merge3ItemType& type) {
    type = Merge3ItemType(FirstUnclaimedType(Book3(), 1));
    return type != Merge3ItemType::None;
}
bool ActivityMgr::IsMerge4HaveUnclaimedHandbookReward(Merge4ItemType& type) {
    type = Merge4ItemType(FirstUnclaimedType(Book4(), 1));
    return type != Merge4ItemType::None;
}
bool ActivityMgr::IsMerge5HaveUnclaimedHandbookReward(Merge5ItemType& type) {
    type = Merge5ItemType(FirstUnclaimedType(Book5(), 1));
    return type != Merge5ItemType::None;
}
// The stricter form: every cell of the chain is at 2, so the chain's reward is the only thing left
// to take.
bool ActivityMgr::IsMerge3OnlyHaveUnclaimedHandbookReward(Merge3ItemType& type) {
    type = Merge3ItemType(FirstUnclaimedType(Book3(), 2));
    return type != Merge3ItemType::None;
}
bool ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(Merge4ItemType& type) {
    type = Merge4ItemType(FirstUnclaimedType(Book4(), 2));
    return type != Merge4ItemType::None;
}
bool ActivityMgr::IsMerge5OnlyHaveUnclaimedHandbookReward(Merge5ItemType& type) {
    type = Merge5ItemType(FirstUnclaimedType(Book5(), 2));
    return type != Merge5ItemType::None;
}

// A snapshot for the run's settling, which later changes to the book do not alter.
// `GrantLeftovers` reads it and then resets it, so a second settling finds no chains.
void ActivityMgr::CalcUnclaimedMerge3HandbookRewardTypes() {
    Merge3UnclaimedHandbookRewardTypes = UnclaimedTypes<Merge3ItemType>(Book3());
}
void ActivityMgr::CalcUnclaimedMerge4HandbookRewardTypes() {
    Merge4UnclaimedHandbookRewardTypes = UnclaimedTypes<Merge4ItemType>(Book4());
}
void ActivityMgr::CalcUnclaimedMerge5HandbookRewardTypes() {
    Merge5UnclaimedHandbookRewardTypes = UnclaimedTypes<Merge5ItemType>(Book5());
}

// No value means the table gives the chain no reward; otherwise its reward string is parsed anew
// at each call.
std::optional<RewardConfigSet> ActivityMgr::GetMerge3HandbookRewardConfigSet(Merge3ItemType type) {
    return BookRewardSet(Book3(), int(type));
}
std::optional<RewardConfigSet> ActivityMgr::GetMerge4HandbookRewardConfigSet(Merge4ItemType type) {
    return BookRewardSet(Book4(), int(type));
}
std::optional<RewardConfigSet> ActivityMgr::GetMerge5HandbookRewardConfigSet(Merge5ItemType type) {
    return BookRewardSet(Book5(), int(type));
}
// The unparsed string, which the settling of leftovers needs both to pay a chain and to note it as
// paid.
std::optional<std::string> ActivityMgr::GetMerge3HandbookRewardStr(Merge3ItemType type) {
    return MergeCore::HandbookReward(Book3().rows(), int(type));
}
std::optional<std::string> ActivityMgr::GetMerge4HandbookRewardStr(Merge4ItemType type) {
    return MergeCore::HandbookReward(Book4().rows(), int(type));
}
std::optional<std::string> ActivityMgr::GetMerge5HandbookRewardStr(Merge5ItemType type) {
    return MergeCore::HandbookReward(Book5().rows(), int(type));
}

// Marks as claimed the main, branch and box chains whose every cell is at 2. A chain with one cell
// still at 1 keeps its reward open. It pays nothing, and each chain newly marked saves the record.
void ActivityMgr::MigrateMerge4HandbookRewardClaimFlag() {
    for (const Merge4ItemType type : {Merge4ItemType::Main, Merge4ItemType::Branch, Merge4ItemType::Box})
        if (IsClaimMerge4HandbookCells(type) && !IsClaimedMerge4HandbookReward(type))
            SetMerge4HandbookRewardClaimFlag(type);
}

// True only for an item the book holds at state 0. Ask before `UpdateMerge5Handbook` raises the
// item, since afterwards the answer is false; an id outside the book is never new.
bool ActivityMgr::IsMerge5NewInHandbook(int id) {
    if (id <= 0) return false;
    const int* state = Merge5HandbookDataDic.Find(id);
    return state && *state == 0;
}
