// The coin-priced corner of the coin shop: two packs for each eight-hour period of the UTC day, chosen by weekday
// and period from the gold-shop table, each to be bought once in its period. The period turns over lazily: the
// first read after its end picks the new packs, clears what was bought and saves.
#pragma once

#include <cstdint>
#include <vector>

struct GoldShopData;
struct GoldShopVo;
struct RewardConfigSet;

class GoldShopMgr {
public:
    static GoldShopMgr& Instance();

    // True when it turned the period over.
    bool CheckUpdateGoldShop();
    const std::vector<int>& GetProductList();
    // -1 for a slot that the period has no pack for.
    int GetProductId(int productIndex);
    const GoldShopVo* GetGoldShopConfigById(int productId) const;
    const GoldShopVo* GetGoldShopConfigByIndex(int productIndex);
    bool IsProductBought(int productIndex);
    // Also true while the period has no packs at all.
    bool IsAllProductBought();
    int64_t GetNextUpdateDateline();
    // Whether the pack in that slot may be bought now; changes nothing. `shownProductId` is the pack that the
    // player confirmed: when the period has turned over since, the slot holds another pack and the sale is refused.
    bool BuyProduct(int productIndex, bool isReplaceRewards, int shownProductId);
    // The packs of the period now.
    static void GenerateProductList(std::vector<int>& list);

    // The hour at which the period that contains `hour` ends; 0 stands for the next midnight.
    static int PeriodEndHour(int hour);
    // Whether a row of this type is offered on that weekday at that hour.
    static bool IsOfferedAt(int type, int weekDay, int hour);
};
