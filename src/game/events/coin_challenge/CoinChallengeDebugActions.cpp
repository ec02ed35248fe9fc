// The console's coin challenge entries: its count moved on, its run wiped, and the one-time discount brought about.
#include "engine/core/Strings.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

namespace {

void AddCount(int count) {
    ActivityData& data = PlayerData::GetActivityData();
    data.coinChallengeCount += count;
    data.SaveData();
}

}

void DebugInterface::CoinChallenge_Add10Count() { AddCount(10); }
void DebugInterface::CoinChallenge_Add100Count() { AddCount(100); }
void DebugInterface::CoinChallenge_AddCount(const std::string& text) {
    if (const std::optional<int> count = Strings::ParseInt(text)) AddCount(*count);
}

void DebugInterface::CoinChallenge_Reset() {
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityState(ActivityType::CoinChallenge, ActivityInfo::kClosed);
    data.SetActivityEndTime(ActivityType::CoinChallenge, -1);
    data.coinChallengeCount = 0;
    data.coinChallengeMask = 0;
    data.coinChallengeState = 0;
    data.SaveData();
}

// A player who never paid and has seen the challenge more than once; in memory only.
void DebugInterface::CoinChallenge_SetDiscountState() {
    PlayerData::GetIapData().totalPurchaseAmount = 0;
    PlayerData::GetActivityData().SetActivityOpenTimes(ActivityType::CoinChallenge, 3);
}
