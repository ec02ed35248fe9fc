/*
 * Turns a cell's saved string into what is drawn and keeps that string current. Merge6Item::Init
 * reads the string, settles a bubble that ended while away and passes the result to ChangeIcon,
 * which hides an empty cell's piece or hands the item to Merge6Icon::Init for its marks and
 * count-down. When the count-down ends, RunOut goes back through the cell to its view to replace
 * the bubble and save. Cell and icon point at each other, so MergeItem must follow when a piece
 * changes cells.
 */
#include "game/events/merge/gen6/Merge6Cell.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/config/MergeTables.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

FIELDS(Merge6Icon, FIELD(_bubbleObj), FIELD(_maxObj), FIELD(_maxStarEff), FIELD(_upStarEff), FIELD(_timeObj),
       FIELD(_txtTime), FIELD(_iconImage), FIELD(_backLight), FIELD(_orderCheck), FIELD(_energyIconGo));
FIELDS(Merge6Item, FIELD(parentTransform), FIELD(_childTransform), FIELD(_icon), FIELD(_generatorSkeleton),
       FIELD(mergeIcon), FIELD(Cover), FIELD(_hideColor));

namespace {

// Ids below 1 have no row, so the 0 of an empty cell gives null and callers must test the row
// before reading it.
const Merge6ItemVo* RowOf(int itemId) { return itemId >= 1 ? Merge6ItemCFG::getVo(itemId) : nullptr; }

bool IsFoodRow(const Merge6ItemVo* row) {
    return row && row->Type >= int(Merge6ItemType::Food1) && row->Type <= int(Merge6ItemType::Food4);
}

int FirstCoin() { return ActivityMgr::GetMerge6ItemId(Merge6ItemType::Coin, 1); }

// A number that is not one reads as 0, the writers never make one.
int IntOr0(std::string_view text) { return Strings::ParseInt(text).value_or(0); }

std::string Joined(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

// Returns -1 for an empty list, which cannot be mistaken for an item because RowOf accepts ids
// from 1 up.
int PopFront(std::vector<int>& ids) {
    if (ids.empty()) return -1;
    const int first = ids.front();
    ids.erase(ids.begin());
    return first;
}

void Show(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

}

// --- The icon ---

void Merge6Icon::Init(Ref<Merge6Item> cell, bool bubble, DateTime endUtc) {
    MergeItem = cell;
    _mergeItemVo = cell ? RowOf(cell->IconID) : nullptr;
    // The old count-down must end before another starts, or a reused icon could run out at the
    // earlier bubble's time.
    StopCountDown();
    Show(_energyIconGo, _mergeItemVo && _mergeItemVo->Type == int(Merge6ItemType::Generator));
    Show(_timeObj, bubble);
    if (_bubbleObj) {
        _bubbleObj->node->SetActive(bubble);
        // Scale and alpha go back to full here, so nothing an earlier animation left on the node
        // carries over to the next bubble.
        _bubbleObj->node->SetLocalScale(Vec3(1));
        Color full = _bubbleObj->GetColor();
        full.a = 1;
        _bubbleObj->SetColor(full);
    }
    if (bubble) {
        _endTime = endUtc;
        _isStartTimeDown = true;
        MergeCellMotion::Play(node, "rewardIdle");
        const Ref<Merge6Icon> self(this);
        // It does not run out while its window or an advert for it is open; the next second looks again.
        _routine = StartRoutine(MergeCellMotion::BubbleCountDown(
            _txtTime, endUtc.Ticks(),
            {self, [self] { return self->MergeItem && !self->MergeItem->isShowTip && !self->MergeItem->isShowAD; }},
            {self, [self] { self->RunOut(); }}));
    }
    RefreshMarks();
}

void Merge6Icon::StopCountDown() {
    _isStartTimeDown = false;
    _routine.Stop();
    _routine = nullptr;
}

// The bubble broke while the board was open: the cell holds the first coin, the board is saved and counts one
// bubble less.
void Merge6Icon::PopBubble() {
    Show(_timeObj, false);
    StopCountDown();
    if (_bubbleObj) MergeCellMotion::PopBubble(node, _bubbleObj->node, nullptr);
}

void Merge6Icon::RunOut() {
    Show(_timeObj, false);
    if (_bubbleObj) _bubbleObj->node->SetActive(false);
    const Ref<Merge6Item> cell = MergeItem;
    cell->isShowTip = false;
    cell->isShowAD = false;
    // The board's own cells are bound to their window; a cell shown alone knows it from its string's reading.
    if (const Ref<Merge6View> view = cell->MergeView ? cell->MergeView : cell->BoundWindow()) {
        // EndBubble has to come before the redraw, which would otherwise read the bubble back from
        // the record.
        view->EndBubble(cell->gridID);
        // The board's cell draws the coin from the record, its picture with it.
        if (view->board)
            view->Redraw(cell->gridID);
        else
            cell->Init(view, cell->gridID, std::to_string(FirstCoin()));
        // The pop starts after the cell is drawn anew, since Merge6Icon::Init hides the bubble and
        // resets its scale and would spoil a pop already running.
        if (cell->mergeIcon) cell->mergeIcon->PopBubble();
        AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
        view->SaveItem(true);
        view->OnClickCloseGetTipUpdate(cell->gridID);
        // Counterpart of the increment in Merge6Item::Init, which counts bubbles still running at
        // load.
        --view->HadBubbleNum;
    }
    // Needed for a cell without a view, where the PopBubble call above is not reached.
    StopCountDown();
}

void Merge6Icon::RefreshMarks() {
    const bool holds = MergeItem && MergeItem->IsSaveItems;
    Show(_upStarEff, holds);
    Show(_maxStarEff, false);
    Show(_maxObj, false);
    // Foods never wear the marks of a chain's last item.
    if (_mergeItemVo && !IsFoodRow(_mergeItemVo)) {
        // Level 1 is the end of a chain, the same test by which CanMerge refuses a merge. The star
        // gives way to the stored-items effect, while _maxObj shows either way.
        Show(_maxStarEff, !holds && _mergeItemVo->Level == 1);
        Show(_maxObj, _mergeItemVo->Level == 1);
    }
}

// Expects the bare list, without the grid prefix and the plus part that GetSaveItemStr writes. An
// empty text leaves the present list alone, so emptying it takes ClearSaveItems; entries that are
// not numbers are skipped.
void Merge6Icon::SetSaveItems(std::string_view text) {
    if (text.empty()) return;
    _saveItems.clear();
    for (const std::string& entry : Strings::Split(text, ','))
        if (const std::optional<int> id = Strings::ParseInt(entry)) _saveItems.push_back(*id);
    RefreshSaveItems();
}

void Merge6Icon::AddSaveItem(int itemId) {
    _saveItems.push_back(itemId);
    RefreshSaveItems();
}

void Merge6Icon::ClearSaveItems() {
    _saveItems.clear();
    _saveMaxItems.clear();
    RefreshSaveItems();
}

// Takes the oldest stored item first. Once the last one is out, the refresh drops the stored-items
// effect and a level 1 item other than a food gets its star back.
int Merge6Icon::PopOneSaveItem() {
    const int id = PopFront(_saveItems);
    RefreshSaveItems();
    return id;
}

int Merge6Icon::PopOneSaveMaxItem() {
    const int id = PopFront(_saveMaxItems);
    RefreshSaveItems();
    return id;
}

// With nothing in the first list the part before the plus stays empty, as in "5_+204". An icon
// without a cell writes -1 as its grid.
std::string Merge6Icon::GetSaveItemStr() const {
    if (_saveItems.empty() && _saveMaxItems.empty()) return {};
    std::string text = std::to_string(MergeItem ? MergeItem->gridID : -1) + "_" + Joined(_saveItems);
    if (!_saveMaxItems.empty()) text += "+" + Joined(_saveMaxItems);
    return text;
}

// Only _saveItems decides IsSaveItems; items waiting in _saveMaxItems do not light the effect.
// Without a cell the lists still change but no mark does.
void Merge6Icon::RefreshSaveItems() {
    if (!MergeItem) return;
    MergeItem->IsSaveItems = !_saveItems.empty();
    Show(_upStarEff, MergeItem->IsSaveItems);
    if (!IsFoodRow(_mergeItemVo))
        Show(_maxStarEff, _mergeItemVo && !MergeItem->IsSaveItems && _mergeItemVo->Level == 1);
}

// --- The cell ---

const Merge6ItemVo* Merge6Item::ItemVo() const { return RowOf(IconID); }

// False for an empty cell too, as it has no row.
bool Merge6Item::CanMerge() const {
    const Merge6ItemVo* row = ItemVo();
    return row && row->Type != int(Merge6ItemType::Generator) && row->Level != 1;
}

bool Merge6Item::IsGeneratorItem() const {
    const Merge6ItemVo* row = ItemVo();
    return row && row->Type == int(Merge6ItemType::Generator);
}

void Merge6Item::Init(Ref<Merge6View> view, int grid, std::string_view cellString) {
    Show(_childTransform, true);
    MergeView = view;
    gridID = grid;
    std::string text(cellString.empty() ? "0" : cellString);
    const std::vector<std::string> parts = Strings::Split(text, '_');
    // IconID and IconIDAndTime are both set before SetState, because SetStateData rewrites the
    // string and rebuilds a bare one from IconID.
    IconID = IntOr0(parts[0]);
    IconIDAndTime = text;
    if (!mergeIcon && parentTransform) mergeIcon = parentTransform->GetComponentInChildren<Merge6Icon>(true);
    if (parts.size() == 1) {
        SetState(0);
    } else {
        SetState(parts.size() >= 3 ? IntOr0(parts[2]) : 0);
        // A saved end can be negative, as in "101_-8584…", so only 0 means that there is no
        // bubble.
        if (const int64_t end = Strings::ParseInt64(parts[1]).value_or(0)) {
            if (TimeU::DateTimeUtcNow() > MergeCore::DecodeBubbleEnd(end)) {
                // It broke while the game was away.
                text = std::to_string(FirstCoin());
                // The cover outlives the bubble: a string ending in "_2" becomes the coin's id
                // followed by "_0_2", and ChangeIcon reads the 2 back.
                if (parts.size() >= 3) text += "_0_" + parts[2];
            } else if (view) {
                ++view->HadBubbleNum;
            }
        }
    }
    ChangeIcon(text);
}

void Merge6Item::ChangeIcon(std::string_view cellString) {
    IconIDAndTime = std::string(cellString);
    const std::vector<std::string> parts = Strings::Split(IconIDAndTime, '_');
    IconID = IntOr0(parts[0]);
    _isGenerator = IsGeneratorItem();
    if (!mergeIcon && parentTransform) mergeIcon = parentTransform->GetComponentInChildren<Merge6Icon>(true);
    // An empty cell still claims its icon and stops the count-down, so a bubble that was here
    // cannot run out on it later. It returns before the cover is read, leaving _state as it was.
    if (IconID < 1) {
        if (mergeIcon) {
            mergeIcon->MergeItem = Ref<Merge6Item>(this);
            mergeIcon->StopCountDown();
        }
        _isHaveAD = false;
        _isGenerator = false;
        Show(_childTransform, false);
        return;
    }
    Show(_childTransform, true);
    _isHaveAD = false;
    // One-part and two-part strings carry no cover, so the state in memory stays in force for
    // them.
    if (parts.size() >= 3) SetState(IntOr0(parts[2]));
    if (parts.size() >= 2) {
        if (const int64_t end = Strings::ParseInt64(parts[1]).value_or(0)) {
            _endTime = MergeCore::DecodeBubbleEnd(end);
            _isHaveAD = _endTime > TimeU::DateTimeUtcNow();
        }
    }
    // _endTime may still hold an earlier bubble's end here; the icon uses it only when the flag is
    // true.
    if (mergeIcon) mergeIcon->Init(Ref<Merge6Item>(this), _isHaveAD, _endTime);
    ApplyTint();
}

// ItemVo answers for the new item at once, but the icon, its marks and _isHaveAD stay with the old
// one until ChangeIcon runs.
void Merge6Item::SetIconIDAndTimes(const std::string& slotData, int itemId) {
    IconIDAndTime = slotData;
    IconID = itemId;
}

void Merge6Item::ItemInit() {
    IconID = 0;
    ChangeIcon("0");
}

// The picture and node must move along with the piece, or ApplyTint would colour and hide the one
// this cell held before. IconID and the cell string are not set here.
void Merge6Item::TakePiece(Ref<Merge6Icon> piece, bool glide) {
    if (!piece) return;
    SetChild(piece, glide);
    _childTransform = piece->node;
    if (piece->_iconImage) _icon = piece->_iconImage;
    piece->MergeItem = Ref<Merge6Item>(this);
}

void Merge6Item::SetState(int state) {
    // An equal state returns before the cover is touched. After ClearCoverData has changed _state
    // alone, calling this with the same value draws nothing, which is why RefreshCoverState
    // exists.
    if (state == _state) return;
    state = std::max(state, 0);
    if (Cover) Cover->SetState(state);
    SetStateData(state);
    ApplyTint();
}

// Only a map table's string keeps the cover; a bare id or a bubble's string leaves it in memory.
void Merge6Item::SetStateData(int state) {
    state = std::max(state, 0);
    std::vector<std::string> parts = Strings::Split(IconIDAndTime, '_');
    if (parts.size() < 2) {
        IconIDAndTime = std::to_string(IconID);
    } else if (parts.size() >= 3) {
        // "101_0_2" with state 1 becomes "101_0_1"; the id and the bubble's end stay as they are.
        parts[2] = std::to_string(state);
        IconIDAndTime = Strings::Join(parts, "_");
    }
    _state = state;
}

// Taking more layers than there are ends at 0, because SetStateData clamps: state 2 with a count
// of 3 gives -1, stored as 0.
void Merge6Item::ClearCoverData(int count) {
    if (_state > 0) SetStateData(_state - count);
}

void Merge6Item::RefreshCoverState() {
    if (Cover) Cover->SetState(_state);
    ApplyTint();
}

// A covered item is dimmed; under a full cover it is not seen at all.
void Merge6Item::ApplyTint() {
    const Color tint = _state >= 1 ? _hideColor : Color::White();
    if (_icon) _icon->SetColor(tint);
    if (_generatorSkeleton) _generatorSkeleton->SetColor(tint);
    // The id test keeps an empty cell's piece hidden, since ChangeIcon has switched it off and an
    // open cover would switch it on again.
    if (IconID >= 1 && _childTransform) _childTransform->SetActive(_state < 2);
}

std::string Merge6Item::GetSaveItemStr() const { return mergeIcon ? mergeIcon->GetSaveItemStr() : std::string(); }

int Merge6Item::PopOneSaveItem() { return mergeIcon ? mergeIcon->PopOneSaveItem() : -1; }

int Merge6Item::GetSaveItemCount() const { return mergeIcon ? int(mergeIcon->SaveItems().size()) : 0; }
