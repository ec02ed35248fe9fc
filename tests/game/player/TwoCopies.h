// One account played on two devices in a test: the save as it stands is the copy both devices had; each goes on from
// it apart, and the copy of this device, kept, takes in what the other earned beyond it.
#pragma once

#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "game/core/PaidPeriods.h"
#include "game/player/CloudCopies.h"
#include "game/player/PlayerData.h"

#include <functional>

namespace TwoCopies {

inline constexpr char kAccount[] = "Account_1_5";

// The coins of the save as it stands and the runs it settled, typed as the cloud copy holds them.
inline ValueMap CopyOfTheSave(const char* stamp) {
    return ValueMap{{"kDataSaveTime", stamp},
                    {"kGoldCoin", PlayerData::GoldCoin()},
                    {"kSettledRuns", Json::Write(PlayerData::GetSettledRuns())}};
}

// Plays `here` on this device, then `there` on the other from the same copy (`record`, the coins and the settled runs
// as they stood), and answers the coins of this device's copy once it has taken in the other's.
template <class Record>
int64_t CoinsOnceTheyMeet(Record& record, const std::function<void()>& here, const std::function<void()>& there) {
    const int coins = PlayerData::GoldCoin();
    CloudCopies::NoteMet(kAccount, CopyOfTheSave("100"));
    const Record shared = record;
    const SettledRuns sharedRuns = PlayerData::GetSettledRuns();
    here();
    const ValueMap kept = CopyOfTheSave("200");
    record = shared;
    PlayerData::SetSettledRuns(sharedRuns);
    PlayerData::SetGoldCoin(coins);
    there();
    const ValueMap other = CopyOfTheSave("300");
    const ValueMap changed = CloudCopies::EarnedBeyond(kept, other, *CloudCopies::CommonCopy(kAccount, other));
    return changed.contains("kGoldCoin") ? changed.at("kGoldCoin").AsInteger() : kept.at("kGoldCoin").AsInteger();
}

}
