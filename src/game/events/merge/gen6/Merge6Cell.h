// One cell of the order board's window and the icon on its piece. A cell keeps its saved text, the cell string: the
// bare item id ("0" empty), the id and a bubble's end ("101_-8584…"), or the map table's first board with its cover
// ("101_0_2"). The cover lives in memory; only a three-part string writes it back.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/events/merge/MergeCells.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Image;
class Merge6Cover;
class Merge6Item;
class Merge6View;
class Node;
class Skeleton;
class TextLabelEx;
struct Merge6ItemVo;

// What belongs to the item beside its picture: the bubble and its count-down, the marks of a chain's last item and
// of stored items, and the cell's two lists of items waiting for room.
class Merge6Icon final : public Component {
public:
    // --- Linked in the piece's template. ---
    Ref<Image> _bubbleObj;
    Ref<Node> _maxObj;
    Ref<Node> _maxStarEff;
    Ref<Node> _upStarEff;
    Ref<Node> _timeObj;
    Ref<TextLabelEx> _txtTime;
    Ref<Image> _iconImage;   // the item's picture, which the cell tints
    Ref<Node> _backLight;    // behind a generator the merge path window pointed at
    Ref<Node> _orderCheck;   // an order wants the item and the board can give it
    Ref<Node> _energyIconGo; // on a generator: a tap on it spends energy

    Ref<Merge6Item> MergeItem;

    // Shows the item's marks and starts or stops its bubble's count-down.
    void Init(Ref<Merge6Item> cell, bool bubble, DateTime endUtc);
    bool CountingDown() const { return _isStartTimeDown; }
    void StopCountDown();
    // The bubble that was here pops, as on every board; call it once the cell is drawn without it.
    void PopBubble();

    // The lists: stored items, then the items a merged top item releases. A text is ","-separated.
    void SetSaveItems(std::string_view text);
    void AddSaveItem(int itemId);
    void ClearSaveItems();
    int PopOneSaveItem();
    int PopOneSaveMaxItem();
    const std::vector<int>& SaveItems() const { return _saveItems; }
    const std::vector<int>& SaveMaxItems() const { return _saveMaxItems; }
    // "5_101,102+204,205" for the cell at 5; empty when it stores nothing.
    std::string GetSaveItemStr() const;
    void RefreshSaveItems();

private:
    DateTime _endTime;
    bool _isStartTimeDown = false;
    const Merge6ItemVo* _mergeItemVo = nullptr;
    RoutineHandle _routine;
    std::vector<int> _saveItems;
    std::vector<int> _saveMaxItems;

    void RefreshMarks();
    void RunOut();

    COMPONENT(Merge6Icon, Component);
};

class Merge6Item final : public MergeCellBase<Merge6View, Merge6Icon> {
public:
    // --- Linked in the cell's template. ---
    Ref<Node> _childTransform;
    Ref<Image> _icon;
    Ref<Skeleton> _generatorSkeleton;
    Ref<Merge6Cover> Cover;
    Color _hideColor{0.7f, 0.7f, 0.7f, 1};

    Ref<Merge6View> MergeView;
    std::string IconIDAndTime = "0";
    int IconID = 0;
    bool IsSaveItems = false;

    // Loads a cell string: a bubble that ran out while the game was away is the first coin.
    void Init(Ref<Merge6View> view, int grid, std::string_view cellString);
    // Shows the item of a cell string.
    void ChangeIcon(std::string_view cellString);
    // The cell string and the item, with no visual change.
    void SetIconIDAndTimes(const std::string& slotData, int itemId);
    void ItemInit();
    // Takes a piece that another cell held, its picture with it; it glides home or is put there at once.
    void TakePiece(Ref<Merge6Icon> piece, bool glide);

    // Its cover: 0 open, 1 a light cover (seen, merged onto only by its equal), 2 or more a full one (hidden).
    int State() const { return _state; }
    void SetState(int state);
    void SetStateData(int state);
    // Takes layers off in the data at once; the cover shows it with RefreshCoverState.
    void ClearCoverData(int count);
    void RefreshCoverState();

    bool IsHaveAD() const { return _isHaveAD; }
    DateTime EndTime() const { return _endTime; }
    const Merge6ItemVo* ItemVo() const;
    bool CanMerge() const;
    bool IsGeneratorItem() const;

    // The icon's lists, or nothing without an icon.
    std::string GetSaveItemStr() const;
    int PopOneSaveItem();
    int GetSaveItemCount() const;

private:
    int _state = 0;
    bool _isHaveAD = false;
    bool _isGenerator = false;
    DateTime _endTime;

    void ApplyTint();

    COMPONENT(Merge6Item, MergeCellBase<Merge6View, Merge6Icon>);
};
