// The saved state of the first merge board that its event keeps apart from the events' shared record.
#pragma once

#include "engine/core/Fields.h"

struct MergeData {
    int MergeGiftBuyTimes = 0; // the discounted pack of the coin shop, bought in this run

    void SaveData();
    RECORD(MergeData);
};
