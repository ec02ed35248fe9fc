// The offers that the coin-priced shop has in this period.
#pragma once

#include "engine/core/Fields.h"

struct GoldShopData {
    std::vector<int> ProductList; // by slot
    uint64_t StateFlag = 0;       // a bit for each slot that was bought
    int64_t NextUpdateTime = 0;

    void SaveData();
    RECORD(GoldShopData);
};
