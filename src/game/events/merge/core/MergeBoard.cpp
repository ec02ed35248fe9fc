/*
 * Holds the state of a merge board and turns drops, taps and scrolls into changes of its cells.
 * Load and the LayOut methods fill the cells, ChangeTwoItem plays a drop, and SaveCells and
 * SaveStoredItems write the state back as text. Tokens enter a cell through Adopt and later cover
 * changes go through SetCover, because a cover can stand both in the cell and in its token. The
 * selection, the live bubble count and the two holder lists are kept beside the cells by cell
 * number, or as a plain count, so code that moves cells has to carry them along.
 */
#include "game/events/merge/core/MergeBoard.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <iterator>

namespace MergeCore {

namespace {

// Comma-joined ids; none when a piece is not a number.
std::optional<std::vector<int>> ParseIds(std::string_view text) {
    std::vector<int> ids;
    for (const std::string& piece : Strings::Words(text, ",")) {
        const std::optional<int> id = Strings::ParseInt(piece);
        // One bad piece rejects the whole list, so Load skips that entry instead of keeping part
        // of it.
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

// Cell 12 holding 5 and 6 with top reward 7 gives 12_5,6+7; with the top reward alone it gives
// 12_+7.
std::string StoredEntry(int grid, const Cell& cell) {
    if (cell.stored.empty() && cell.top.empty()) return {};
    std::string entry = std::to_string(grid) + "_" + JoinIds(cell.stored);
    if (!cell.top.empty()) entry += "+" + JoinIds(cell.top);
    return entry;
}

int IndexOf(const std::vector<int>& list, int value) {
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The holders of a move or swap trade places in a list; both are looked up before either changes.
void TradePlaces(std::vector<int>& list, int current, int target) {
    const int i = IndexOf(list, current);
    const int j = IndexOf(list, target);
    // The place in the list stays with the items, not the cell: in {3, 9} a move from 3 to 7 gives
    // {7, 9}, and in {3, 7} a swap gives {7, 3}. A second lookup made after this write could find
    // the value just written.
    if (i >= 0) list[i] = target;
    if (j >= 0) list[j] = current;
}

}

std::string BubbleTimeText(DateTime endUtc, DateTime nowUtc) {
    // Part seconds are cut off and a passed end counts as 0. Minutes wrap at the hour, so 3725
    // seconds would show as 02:05.
    const int64_t seconds = std::max<int64_t>(0, (endUtc.Ticks() - nowUtc.Ticks()) / DateTime::kTicksPerSecond);
    const auto twoDigits = [](int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

CellToken CellToken::Parse(std::string_view text, const MergeTraits& traits) {
    const std::vector<std::string> fields = Strings::Split(text, '_');
    const std::optional<int> id = Strings::ParseInt(fields[0]);
    if (!id || *id < 0) return {};
    // The text 1203_0_2 gives id 1203, end 0 and cover 2 on a board with covers; elsewhere it
    // counts as two fields and the 2 is dropped, also from the next save.
    CellToken token{.id = *id, .fields = std::min<int>(static_cast<int>(fields.size()), traits.covers ? 3 : 2)};
    if (token.fields >= 2) {
        const std::optional<int64_t> end = Strings::ParseInt64(fields[1]);
        if (!end) return {};
        token.end = *end;
    }
    if (token.fields == 3) token.cover = std::max(0, Strings::ParseInt(fields[2]).value_or(0));
    return token;
}

std::string CellToken::ToString() const {
    std::string text = std::to_string(std::max(id, 0));
    if (fields >= 2) text += "_" + std::to_string(end);
    if (fields >= 3) text += "_" + std::to_string(cover);
    return text;
}

// The traits and the rows are kept by reference, so both must outlive the board.
Board::Board(const MergeTraits& traits, const ItemRows& rows, int cells, int width)
    : bubbleLeftover(traits.bubbleLeftover), traits(traits), rows(rows), cells(static_cast<size_t>(cells)),
      width(width > 0 ? width : traits.width) {}

std::optional<ItemFacts> Board::FactsOf(int id) const {
    ItemFacts facts;
    // Ids below 1 mean an empty cell and are never looked up.
    if (id < 1 || !rows.Find(id, facts)) return std::nullopt;
    return facts;
}

std::optional<ItemFacts> Board::Facts(int grid) const { return FactsOf(At(grid).token.id); }

void Board::Load(std::string_view cellText, std::string_view storedText, DateTime nowUtc) {
    const std::vector<std::string> tokens =
        cellText.empty() ? std::vector<std::string>{} : Strings::Split(cellText, '|');
    liveBubbles = 0;
    selected = -1;
    mergeSaveItems.clear();
    mergeSaveMaxItems.clear();
    for (int grid = 0; grid < Size(); ++grid) {
        Cell& cell = cells[grid];
        cell = {};
        CellToken token = grid < int(tokens.size()) ? CellToken::Parse(tokens[grid], traits) : CellToken{};
        // The field count and the cover stay, so a covered cell whose item is gone remains a
        // covered empty cell.
        if (!token.IsEmpty() && !FactsOf(token.id)) token.id = 0, token.end = 0; // an id the table lacks
        if (token.HasBubble(traits)) {
            if (nowUtc > token.BubbleEnd()) {
                token.id = bubbleLeftover, token.end = 0; // it ran out while the board was closed
                // Where a zero end still counts as a bubble, a two-field token would read as one
                // again, so the end field goes too. A three-field token keeps its shape because
                // the cover stands in the third.
                if (token.fields == 2) token.fields = 1;
            } else {
                ++liveBubbles;
            }
        }
        Adopt(cell, token);
    }

    // This runs after the cells are filled, since an entry counts only when its cell holds an
    // item.
    for (const std::string& entry : Strings::Words(storedText, "|")) {
        const std::vector<std::string> parts = Strings::Words(entry, "_");
        if (parts.size() < 2) continue;
        const std::optional<int> grid = Strings::ParseInt(parts[0]);
        if (!grid || *grid < 0 || *grid >= Size() || cells[*grid].token.IsEmpty()) continue;
        const std::vector<std::string> halves = Strings::Split(parts[1], '+');
        std::optional<std::vector<int>> stored = ParseIds(halves[0]);
        std::optional<std::vector<int>> top = halves.size() > 1 ? ParseIds(halves[1]) : std::vector<int>{};
        if (!stored || !top) continue;
        Cell& cell = cells[*grid];
        // Items the table no longer has would land as cells nobody can draw.
        std::erase_if(*stored, [this](int id) { return !FactsOf(id); });
        std::erase_if(*top, [this](int id) { return !FactsOf(id); });
        // Holders are listed in the order of the saved text, which is how the release order
        // survives a save and a load.
        if (!stored->empty()) cell.stored = *stored, mergeSaveItems.push_back(*grid);
        if (!top->empty()) cell.top = *top, mergeSaveMaxItems.push_back(*grid);
    }
}

void Board::LayOut(std::span<const StartCell> start) {
    // Loading empty text is the reset: it clears the items, covers, clouds, selection, bubble
    // count and holder lists. A start map shorter than the board leaves the remaining cells empty.
    Load({}, {}, DateTime());
    for (int grid = 0; grid < Size() && grid < int(start.size()); ++grid) Lay(grid, start[grid]);
}

void Board::LayOutMap(std::span<const std::optional<StartCell>> start, std::string_view storedItems, DateTime nowUtc) {
    std::vector<StartCell> laid(start.size());
    for (size_t grid = 0; grid < start.size(); ++grid) laid[grid] = start[grid].value_or(StartCell{});
    LayOut(laid);
    // On a board with covers LayOut gives an omitted cell the token 0_0_0; clearing it brings back
    // the plain 0.
    for (int grid = 0; grid < Size() && grid < int(start.size()); ++grid)
        if (!start[grid]) Clear(grid);
    // The cell text is built before Load wipes the cells. Going through Load attaches the stored
    // items under the same checks as a saved board.
    Load(SaveCells(), storedItems, nowUtc);
}

void Board::Lay(int grid, StartCell start) {
    const CellToken token = FactsOf(start.item) ? CellToken::Item(start.item) : CellToken{};
    Cell& cell = At(grid);
    cell = {};
    // The cover is kept even when the item has no row: an unknown item under cover 2 is laid as
    // 0_0_2.
    Adopt(cell, traits.covers ? CellToken{.id = token.id, .cover = std::max(start.cover, 0), .fields = 3} : token);
}

std::string Board::SaveCells() const {
    std::string text;
    for (int grid = 0; grid < Size(); ++grid) {
        if (grid > 0) text += '|';
        text += cells[grid].token.ToString();
    }
    return text;
}

std::string Board::SaveStoredItems() const {
    // A holder is written once, however often the lists name it (a top item merged on twice is listed twice).
    std::vector<int> holders = mergeSaveItems;
    // A cell in both lists is already written by the first, with its stored and top items in one
    // entry.
    for (int grid : mergeSaveMaxItems)
        if (IndexOf(holders, grid) < 0) holders.push_back(grid);
    std::vector<std::string> entries;
    for (int grid : holders) entries.push_back(StoredEntry(grid, At(grid)));
    return Strings::Join(entries, "|");
}

std::vector<int> Board::EmptyCells(bool uncoveredOnly) const {
    std::vector<int> empty;
    for (int grid = 0; grid < Size(); ++grid)
        if (cells[grid].token.IsEmpty() && !(uncoveredOnly && cells[grid].cover > 0)) empty.push_back(grid);
    return empty;
}

int Board::UncoveredCount() const {
    return static_cast<int>(std::ranges::count_if(cells, [](const Cell& cell) { return cell.cover < 1; }));
}

bool Board::CanDrag(int grid) const {
    if (At(grid).token.IsEmpty() || At(grid).cover != 0 || At(grid).underCloud) return false;
    const std::optional<ItemFacts> facts = Facts(grid);
    // An item without a row counts as movable, and a bubble may be dragged like any other item.
    return !(facts && traits.IsFixed(facts->type));
}

bool Board::WouldMerge(int current, int target) const {
    if (current == target) return false;
    const Cell& dragged = At(current);
    const Cell& onto = At(target);
    if (dragged.token.IsEmpty() || dragged.token.id != onto.token.id) return false;
    // The dragged cell's own cover is not looked at here; AcceptsDrop checks it through CanDrag
    // before asking.
    if (InBubble(current) || InBubble(target) || onto.cover > 1 || onto.underCloud) return false;
    const std::optional<ItemFacts> facts = Facts(current);
    // The cap is exclusive: with a mergeCap of 5, two items of step 4 merge and two of step 5 do
    // not.
    return facts && !facts->IsTop() && facts->idx < mergeCap;
}

bool Board::AcceptsDrop(int current, int target, bool guideRunning) const {
    // The range test has to come first, as At throws on a cell number outside the board.
    if (current == target || current < 0 || target < 0 || current >= Size() || target >= Size()) return false;
    if (!CanDrag(current)) return false;
    if (guideRunning && !traits.IsGuideDrop(target)) return false;
    if (At(target).underCloud) return false;
    if (const std::optional<ItemFacts> onto = Facts(target); onto && traits.IsFixed(onto->type)) return false;
    const int cover = At(target).cover;
    return cover == 0 || (cover == 1 && WouldMerge(current, target));
}

MergeOutcome Board::ChangeTwoItem(int current, int target, bool guideRunning) {
    if (!AcceptsDrop(current, target, guideRunning)) return {};
    Cell& from = cells[current];
    Cell& onto = cells[target];
    const CellToken dragged = from.token;
    const CellToken hit = onto.token;
    // Decided while both cells are untouched, because WouldMerge reads the tokens that the steps
    // below overwrite. The two token copies above are taken for the same reason.
    const bool merges = WouldMerge(current, target);
    // The item visuals trade cells, and what they hold goes with them.
    std::swap(from.stored, onto.stored);
    std::swap(from.top, onto.top);
    // A tap before the drop never carries over to what lands: one tap after a merge must not collect or open it.
    selected = -1;

    // Neither cell has a cover on this path: the source passed CanDrag, and a covered target is
    // accepted only for a merge. Whole tokens can therefore trade places without bringing a cover
    // along, and a bubble's end travels inside its token.
    if (!merges) {
        MergeOutcome outcome;
        if (hit.IsEmpty()) {
            Adopt(onto, dragged), Adopt(from, CellToken::Item(0)), outcome.result = DropResult::Moved;
        } else if (hit.id != dragged.id || dragged.HasBubble(traits) || hit.HasBubble(traits)) {
            Adopt(onto, dragged), Adopt(from, hit), outcome.result = DropResult::Swapped;
        } else {
            // Equal items without bubbles get here when they are at the top, at the cap or without
            // a row.
            Adopt(onto, CellToken::Item(dragged.id)), Adopt(from, CellToken::Item(dragged.id));
            outcome.result = DropResult::Exchanged;
        }
        TradePlaces(mergeSaveItems, current, target);
        TradePlaces(mergeSaveMaxItems, current, target);
        return outcome;
    }

    MergeOutcome outcome{.result = DropResult::Merged, .newId = hit.id + 1};
    Adopt(from, CellToken::Item(0));
    Adopt(onto, CellToken::Item(outcome.newId));
    // The new one-field token left the cell's cover as it was, so a target under one layer still
    // has it here and loses it now.
    if (traits.covers) WearCovers(target, outcome.coversWornAway);

    JoinStoredItems(current, target, outcome.newId);
    // Called last, when the tokens, covers and stored items of the merge are all in place.
    onMerged(target, outcome.newId);
    return outcome;
}

void Board::JoinStoredItems(int current, int target, int newId) {
    Cell& from = cells[current];
    Cell& onto = cells[target];
    const std::optional<ItemFacts> made = FactsOf(newId);
    if (traits.rowClickRewards) {
        // The new item's own click rewards, whatever its chain.
        std::vector<int> clicks = rows.ClickRewards(newId);
        // The row's rewards replace whatever top rewards came over with the dragged item.
        if (!clicks.empty()) onto.top = std::move(clicks), mergeSaveMaxItems.push_back(target);
    } else if (!made || made->type != 1) {
        return;
    }
    // The target's former stored items come first, then the dragged item's.
    std::vector<int> joined = std::move(from.stored);
    // ChangeTwoItem has already swapped the two lists, so `from` now has what the target held:
    // target {5} and dragged {6, 7} join as {5, 6, 7}.
    joined.insert(joined.end(), onto.stored.begin(), onto.stored.end());
    from.stored.clear();
    from.top.clear();
    if (!joined.empty()) onto.stored = std::move(joined);
    // The row is certain here: without row rewards, a missing one has already returned above.
    if (!traits.rowClickRewards && made->IsTop()) {
        if (!maxClickRewards.empty()) onto.top = maxClickRewards;
        mergeSaveMaxItems.push_back(target);
    }
    const int i = IndexOf(mergeSaveItems, current);
    const int j = IndexOf(mergeSaveItems, target);
    // The merged cell takes the earlier of the two places. In {4, 9, 2}, merging 4 onto 2 gives
    // {2, 9}. Erasing the later index leaves the earlier one valid.
    if (i >= 0 && j >= 0) {
        mergeSaveItems[std::min(i, j)] = target;
        mergeSaveItems.erase(mergeSaveItems.begin() + std::max(i, j));
    } else if (i >= 0) {
        mergeSaveItems[i] = target;
    }
    // A cell that was listed but ends up with nothing stored leaves the list.
    if (onto.stored.empty()) {
        const int left = IndexOf(mergeSaveItems, target);
        if (left >= 0) mergeSaveItems.erase(mergeSaveItems.begin() + left);
    }
}

void Board::WearCovers(int target, std::vector<int>& worn) {
    // The target is worn before its neighbours, which puts it first in the list of worn cells.
    if (At(target).cover > 0) SetCover(target, At(target).cover - 1), worn.push_back(target);
    const std::vector<int> around = WearNeighbours(target);
    worn.insert(worn.end(), around.begin(), around.end());
}

std::vector<int> Board::WearNeighbours(int grid) {
    std::vector<int> worn;
    for (const int step : {-1, 1, width, -width}) {
        const int next = grid + step;
        if (next < 0 || next >= Size()) continue;
        // Cells are numbered row after row, so a step sideways can run into another row: at width
        // 7, cell 6 plus 1 is cell 7, the start of the next row.
        if ((step == -1 || step == 1) && next / width != grid / width) continue;
        // A single layer falls only to a merge onto its own cell; a cloud keeps what lies under it.
        if (At(next).cover < 2 || At(next).underCloud) continue;
        const std::optional<ItemFacts> facts = Facts(next);
        // A fixed item accepts no drop, so a last single layer on it could never be merged away;
        // taking two layers at once frees it from a cover of 2.
        SetCover(next, At(next).cover - (facts && traits.IsFixed(facts->type) ? 2 : 1));
        worn.push_back(next);
    }
    return worn;
}

std::vector<Cell> Board::ScrollUp(int lines) {
    // Clamped so that more lines than the board has empty it whole, and a negative number moves
    // nothing.
    const int count = std::clamp(lines * width, 0, Size());
    std::vector<Cell> left(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.begin() + count));
    cells.erase(cells.begin(), cells.begin() + count);
    // Size() is already the shortened size here, so adding the count restores the full board with
    // fresh empty cells at the end.
    cells.resize(static_cast<size_t>(Size() + count));
    for (const Cell& cell : left)
        if (cell.token.HasBubble(traits)) liveBubbles = std::max(0, liveBubbles - 1);
    // Each holder is renumbered with its cell before anything saves the list.
    for (std::vector<int>* holders : {&mergeSaveItems, &mergeSaveMaxItems}) {
        // Holders that left must go before the rest are renumbered. At width 7 and 2 lines, holder
        // 9 drops out and holder 16 becomes 2.
        std::erase_if(*holders, [count](int grid) { return grid < count; });
        for (int& grid : *holders) grid -= count;
    }
    selected = selected < count ? -1 : selected - count;
    return left;
}

bool Board::SaveSelectItem(int grid) {
    const bool holds = !At(grid).token.IsEmpty();
    // The first tap selects and returns false, and the second on the same cell returns true and
    // leaves it selected. A tap on an empty cell clears the selection.
    if (selected == grid && holds) return true;
    selected = holds ? grid : -1;
    return false;
}

void Board::EndBubble(int grid) {
    // A second call finds no bubble and changes nothing, so each bubble is counted off once. The
    // floor at 0 holds even if a bubble ends before BubbleLanded has counted it.
    if (!InBubble(grid)) return;
    Adopt(At(grid), CellToken::Item(bubbleLeftover));
    liveBubbles = std::max(0, liveBubbles - 1);
}

void Board::FreeBubble(int grid) {
    if (!InBubble(grid)) return;
    // The item is written again as a one-field token, which drops the end and with it the bubble.
    Adopt(At(grid), CellToken::Item(At(grid).token.id));
    liveBubbles = std::max(0, liveBubbles - 1);
}

bool Board::PruneStoredHolders() {
    const size_t before = mergeSaveItems.size();
    // The range test stands before the lookup because cells[grid] is not checked. Only the
    // stored-item list is pruned; the top-reward list stays as it is.
    std::erase_if(mergeSaveItems,
                  [this](int grid) { return grid < 0 || grid >= Size() || cells[grid].stored.empty(); });
    return mergeSaveItems.size() != before;
}

void Board::Clear(int grid) {
    // A bubble taken off the board (into a store) is no longer live.
    if (InBubble(grid)) liveBubbles = std::max(0, liveBubbles - 1);
    // Only the token is emptied; what the cell has stored, its top rewards and its own cover stay.
    Adopt(At(grid), CellToken::Item(0));
}

void Board::Place(int grid, CellToken token) {
    const Cell& cell = At(grid);
    // SaveCells writes tokens only, so a shorter token on a covered cell would lose the cover in
    // the saved text. A three-field token is taken as it is and brings its own cover.
    if (traits.covers && cell.cover > 0 && token.fields < 3)
        token = {.id = token.id, .end = token.fields == 2 ? token.end : 0, .cover = cell.cover, .fields = 3};
    Adopt(At(grid), token);
}

void Board::Adopt(Cell& cell, CellToken token) {
    cell.token = token;
    // A shorter token says nothing about the cover, so the cell keeps the one it has; the merge
    // relies on this.
    if (token.fields == 3) cell.cover = token.cover;
}

void Board::SetCover(int grid, int cover) {
    Cell& cell = At(grid);
    cell.cover = std::max(cover, 0);
    // Both copies change together: the rules read the cell's cover, and the saved text takes the
    // token's.
    if (cell.token.fields == 3) cell.token.cover = cell.cover;
}

}
