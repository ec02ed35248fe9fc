// The tally of what the player has bought.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"

struct IapRecord {
    std::string productName;
    int PurchaseCount = 0;
    RECORD(IapRecord);
};

struct IapData {
    OrderedMap<std::string, IapRecord> iapRecordDic; // by product name
    int64_t lastPurchaseTime = 0;
    float totalPurchaseAmount = 0; // in US dollars
    float weekPurchaseAmount = 0;
    float lastWeekPurchaseAmount = 0;

    // Counts one purchase, and saves.
    void UpdateIapData(const std::string& productName, float priceUSD);
    int GetIapPurchaseCount(std::string_view productName) const;
    void ResetWeeklyRecord();
    RECORD(IapData);
};
