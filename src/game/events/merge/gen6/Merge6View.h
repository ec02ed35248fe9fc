// The sixth board's window, as the rest of the game reaches it: its cells by index. The board itself comes with its
// own work.
#pragma once

#include "game/events/merge/gen6/Merge6Cell.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>

class Merge6View final : public BaseAlert {
public:
    // Live bubbles on the board, raised and lowered by the cells.
    int HadBubbleNum = 0;

    Ref<Merge6Item> GetBoardItemByIndex(int index);
    // Writes the board string; with the order check it also looks at the orders again.
    void SaveItem(bool checkOrders);
    // The bubble of a cell is gone: its small tip closes when it was open for that cell.
    void OnClickCloseGetTipUpdate(int grid);
    // The stage display and the pass entry show the record again, after the console changed it.
    void RefreshStageProgressFromData();
    void RefreshPassEntryFromData();

    COMPONENT(Merge6View, BaseAlert);
};
