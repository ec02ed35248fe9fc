// The tier of the period that the piggy bank and the coin challenge take turns to own.
#pragma once

#include "engine/core/Fields.h"

ENUM(PiggyCoinChallengePeriodOwner, None, PiggyBank, CoinChallenge);

struct PiggyCoinChallengeTierData {
    int OpenTier = 0; // 1 to 3; 0 before the first period
    int64_t PeriodStartTime = 0;
    int64_t PeriodEndTime = 0;
    bool HasBought = false;
    PiggyCoinChallengePeriodOwner PeriodOwner = PiggyCoinChallengePeriodOwner::None;

    // Its name among the openings kept (PlayerData's OpeningsKept).
    static constexpr const char* kKeptAs = "PiggyCoinChallengeTier";

    void SaveData();
    RECORD(PiggyCoinChallengeTierData);
};
