/*
 * Adds each purchase to the running totals and to its product's own count, then hands the whole
 * record to PlayerData to be saved.
 */
#include "game/player/IapData.h"

#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"

FIELDS(IapRecord, FIELD(productName), FIELD(PurchaseCount));
FIELDS(IapData, FIELD(iapRecordDic), FIELD(lastPurchaseTime), FIELD(totalPurchaseAmount), FIELD(weekPurchaseAmount),
       FIELD(lastWeekPurchaseAmount));

void IapData::UpdateIapData(const std::string& productName, float priceUSD) {
    lastPurchaseTime = TimeU::Now();
    totalPurchaseAmount += priceUSD;
    weekPurchaseAmount += priceUSD;
    IapRecord& record = iapRecordDic[productName];
    record.productName = productName;
    // Tests the count before raising it: a new entry holds 0, so the first purchase sends the
    // event and leaves 1; the second finds 1 and sends nothing.
    if (record.PurchaseCount++ == 0) {
        EventMgr::RuvEvent2("EachFirstPay", "K1", Format("{0}_{1}", productName, PlayerData::MaxUnlockLevelId()));
    }
    PlayerData::SetIapData(*this);
}

int IapData::GetIapPurchaseCount(std::string_view productName) const {
    return iapRecordDic.ValueOr(productName).PurchaseCount;
}

void IapData::ResetWeeklyRecord() {
    weekPurchaseAmount = 0;
    PlayerData::SetIapData(*this);
}
