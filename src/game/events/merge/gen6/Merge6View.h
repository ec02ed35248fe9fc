// The sixth board's window, as the rest of the game reaches it: its cells by index. The board itself comes with its
// own work.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <string>

class Merge6Item final : public Component {
public:
    // The cell shows the item of a cell string.
    void SetIconIDAndTimes(const std::string& slotData, int itemId);
    // Its cover: 0 open.
    void SetState(int state);

    COMPONENT(Merge6Item, Component);
};

class Merge6View final : public BaseAlert {
public:
    Ref<Merge6Item> GetBoardItemByIndex(int index);
    // The stage display and the pass entry show the record again, after the console changed it.
    void RefreshStageProgressFromData();
    void RefreshPassEntryFromData();

    COMPONENT(Merge6View, BaseAlert);
};
