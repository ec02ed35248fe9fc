/*
 * Holds the one PlayerLocal behind these accessors, most of which come from expanding
 * PlayerValues.inc under the macros below. Getters read memory and setters store through that
 * object; those written by hand add effects such as refilling lives or refreshing the coin
 * display.
 */
#include "game/player/PlayerData.h"

#include <algorithm>
#include <cstdint>

#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerLocal.h"

namespace PlayerData {

PlayerLocal localPlayer;

#define VALUE(type, Name, key, step)                                                                                   \
    type Name() { return localPlayer.Name.value; }                                                                     \
    void Set##Name(const type& value) { localPlayer.Name.StoreIfChanged(value); }
#define ALWAYS(type, Name, key, step)                                                                                  \
    type Name() { return localPlayer.Name.value; }                                                                     \
    void Set##Name(const type& value) { localPlayer.Name.Store(value); }
// Expands to nothing: such a value needs its pair written by hand, as for LifeCount and GoldCoin
// below.
#define CUSTOM(type, Name, key, step)
// The getter gives a mutable reference, so a setter may receive the very record it holds.
// Comparing the two would find no change, hence the unconditional Store.
#define WHOLE(type, Name, key, step)                                                                                   \
    type& Get##Name() { return localPlayer.Name.value; }                                                               \
    void Set##Name(const type& record) { localPlayer.Name.Store(record); }
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"

int LifeCount() {
    RefreshLifeCount();
    return localPlayer.LifeCount.value;
}

void SetLifeCount(const int& value) { localPlayer.LifeCount.StoreIfChanged(value); }

int GoldCoin() { return localPlayer.GoldCoin.value; }

void SetGoldCoin(const int& value) {
    // Taken before the store, since afterwards the difference would be 0. Going from 100 to 70
    // gives -30: 70 is stored, then shown, and the spending sound plays.
    const int gain = value - GoldCoin();
    if (gain > 0) SaveHooks::coinsGained(gain);
    localPlayer.GoldCoin.StoreIfChanged(value);
    if (gain >= 0) return;
    GameMgr::currShowGoldCoinValue = value;
    ObserverMgr::notifyObserver("Coin_ShowChange");
    AudioMgr::PlaySound("Common/Coin_Spend");
}

void GrantCoins(int count) {
    if (count <= 0) return;
    // Added in 64 bits and capped before narrowing: 2147483000 plus 1000 stops at 2147483647.
    SetGoldCoin(static_cast<int>(std::min<int64_t>(int64_t{GoldCoin()} + count, INT32_MAX)));
}

int AbilityWinCount() { return localPlayer.abilityWinCount; }
void SetAbilityWinCount(int count) { localPlayer.abilityWinCount = count; }

bool IsPlayerDataReady() { return localPlayer.isLoaded; }
bool isRecharge() { return GetIapData().totalPurchaseAmount > 0; }
// With 500 as the last installed level, an unlocked level of 620 gives 501, and one of 300 stays
// 300.
int MaxUnlockLevelId_real() { return std::min(MaxUnlockLevelId(), GameMgr::maxLevelId_real() + 1); }

void SaveCoinAndItem() {
    // Coins need no step here, as SetGoldCoin stores them when they change.
    RefreshLifeCount();
    GetItemData().SaveData();
}

void SaveRecordLaunch() { SetRecord10DateLaunchData(GetRecord10DateLaunchData()); }

}
