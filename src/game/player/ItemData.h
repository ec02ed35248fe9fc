// The player's stock of boosters and other counted items. Whoever changes it saves it.
#pragma once

#include "engine/core/Fields.h"

#include <map>

struct ItemInfo {
    int itemId = 0;
    int itemCount = 0;          // never below 0
    int64_t endlessEndTime = 0; // until then, using it costs nothing

    void AddItemCount(int count);
    void CostItemCount(int count);
    // Extends a running period of unlimited use, or begins one now.
    void AddItemTime(int64_t milliseconds);
    void AddItemTimeSecond(int64_t seconds);
    RECORD(ItemInfo);
};

struct ItemData {
    std::map<int, ItemInfo> itemInfoDic; // a std::map, so that references outlast later insertions

    // Adds an empty entry for an item that was never held.
    ItemInfo& GetItemInfo(int itemId);
    void SaveData();
    RECORD(ItemData);
};
