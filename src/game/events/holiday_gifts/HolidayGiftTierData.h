// The tier of the holiday gift offers.
#pragma once

#include "engine/core/Fields.h"

struct HolidayGiftTierData {
    int OpenTier = 0; // what this period opened with
    int CurTier = 0;
    int64_t PeriodStartTime = 0;
    int64_t PeriodEndTime = 0;
    bool HalfDowngraded = false; // the tier was lowered once in this period
    bool HasBought = false;
    bool PendingTierUpOnNextOpen = false;
    bool NeedHalfDowngradePopup = false;
    int PeriodOwner = 0; // 0 none, 1 the monthly gift, 2 the new-year gift

    // Its name among the openings kept (PlayerData's OpeningsKept).
    static constexpr const char* kKeptAs = "HolidayGiftTier";

    void SaveData();
    RECORD(HolidayGiftTierData);
};
