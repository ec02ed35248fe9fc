/*
 * Picks the packs of the current period and answers questions about them from the record that
 * PlayerData holds. The getters that read the record call CheckUpdateGoldShop first, so even a
 * plain read can replace the list, clear the bought bits and save. Nothing here sets a bought bit
 * or takes coins.
 */
#include "game/shop/GoldShopMgr.h"

#include "game/config/ShopTables.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/shop/GoldShopData.h"

#include <string>

namespace {

constexpr size_t kSlots = 2;

GoldShopData& Record() { return PlayerData::GetGoldShopData(); }

}

GoldShopMgr& GoldShopMgr::Instance() {
    static GoldShopMgr instance;
    return instance;
}

// Hour 7 gives 8, hour 8 gives 16, and hour 16 gives 0.
int GoldShopMgr::PeriodEndHour(int hour) { return hour < 8 ? 8 : hour < 16 ? 16 : 0; }

// The thousands of `type` are the weekday and its tens digit the period; the hundreds and units
// are not read. Type 3021 is offered on weekday 3 from hour 16 on.
bool GoldShopMgr::IsOfferedAt(int type, int weekDay, int hour) {
    if (type / 1000 != weekDay) return false;
    switch (type % 100 / 10) {
    case 1: return hour >= 8 && hour <= 15;
    case 2: return hour >= 16;
    case 3: return hour <= 7;
    default: return false;
    }
}

void GoldShopMgr::GenerateProductList(std::vector<int>& list) {
    list.clear();
    const DateTime now = TimeU::DateTimeUtcNow();
    const int weekDay = TimeU::GetDateWeekDay(now), hour = now.Hour();
    // Table order decides the slots: the first two matching rows win and later ones are ignored.
    for (const GoldShopVo& row : GoldShopCFG::Rows()) {
        if (list.size() >= kSlots) break;
        if (IsOfferedAt(row.Type, weekDay, hour)) list.push_back(row.Id);
    }
}

bool GoldShopMgr::CheckUpdateGoldShop() {
    GoldShopData& data = Record();
    if (TimeU::Now() < data.NextUpdateTime) return false;
    data.ProductList.reserve(kSlots);
    GenerateProductList(data.ProductList);
    data.StateFlag = 0;
    const int hour = TimeU::DateTimeUtcNow().Hour();
    data.NextUpdateTime = TimeU::GetTimestamp(TimeU::GetDayEndTime(PeriodEndHour(hour)));
    data.SaveData();
    return true;
}

// The reference is to the live record, so a later turnover changes the list under whoever holds
// it.
const std::vector<int>& GoldShopMgr::GetProductList() {
    CheckUpdateGoldShop();
    return Record().ProductList;
}

int GoldShopMgr::GetProductId(int productIndex) {
    const std::vector<int>& list = GetProductList();
    return productIndex >= 0 && size_t(productIndex) < list.size() ? list[size_t(productIndex)] : -1;
}

const GoldShopVo* GoldShopMgr::GetGoldShopConfigById(int productId) const {
    return productId < 0 ? nullptr : GoldShopCFG::getVo(productId);
}

const GoldShopVo* GoldShopMgr::GetGoldShopConfigByIndex(int productIndex) {
    return GetGoldShopConfigById(GetProductId(productIndex));
}

bool GoldShopMgr::IsProductBought(int productIndex) {
    CheckUpdateGoldShop();
    // The bound keeps the shift inside the 64-bit flag. A StateFlag of 2 means slot 1 is bought
    // and slot 0 is not.
    return productIndex >= 0 && productIndex < 64 && (Record().StateFlag >> productIndex & 1) != 0;
}

bool GoldShopMgr::IsAllProductBought() {
    const std::vector<int>& list = GetProductList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!IsProductBought(int(i))) return false;
    }
    return true;
}

int64_t GoldShopMgr::GetNextUpdateDateline() {
    CheckUpdateGoldShop();
    return Record().NextUpdateTime;
}

bool GoldShopMgr::BuyProduct(int productIndex, bool isReplaceRewards, int shownProductId) {
    if (IsProductBought(productIndex)) return false;
    if (GetProductId(productIndex) != shownProductId) return false;
    const GoldShopVo* row = GetGoldShopConfigByIndex(productIndex);
    // Coins equal to the price are enough.
    if (!row || PlayerData::GoldCoin() < row->Price) return false;
    EventMgr::RuvEvent2("Coinshop", isReplaceRewards ? "K2" : "K1", "Buy_" + std::to_string(row->Id));
    return true;
}
