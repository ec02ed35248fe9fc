// The saved state of the merge event with customer orders.
#pragma once

#include "engine/core/Fields.h"

struct Merge6OrderData {
    int OrderId = 0;                // id of the order-table row the order was drawn from
    int CharacterId = 0;            // index of the customer character in the bar's character list (0-based)
    int64_t RemainTime = 0;         // the row's TimeLimited when that is at least 1, else -1
    bool CanRefresh = false;        // the slot shows its refresh button. Taken from the row (IsRefresh not 0)
    bool IsExtraGenerated = false;  // the order's needs come from ExtraOrderNeedIds, not from a table row
    bool IsRescueGenerated = false; // with IsExtraGenerated: a rescue order
    std::string ExtraOrderNeedIds;  // need item ids of a board-generated order joined by "|"
    RECORD(Merge6OrderData);
};

struct Merge6Data {
    std::string Merge6SaveID;             // stored-item string: the items queued inside board cells
    std::string Merge6UnlockItemID;       // discovered-item string
    int Merge6ItemNum = 0;                // energy. Set to 5 when the event opens and to 0 when it ends
    std::string Merge6ShowScore;          // board string: one cell string per board cell
    int Merge6MaxBubbleNum = 0;           // number of bubbles created during this run
    int Merge6EndlessGiftCount = 0;       // cells taken in the endless gift chain of this generation
    int Vertical6EndlessGiftStep = 1;     // current step of the vertical gift chain of this generation
    int Merge6Stage = 1;                  // current stage, counted from 1. Set to 1 when the event opens or ends
    int Merge6StageProgress = 0;          // smiles gathered toward the current stage
    int Merge6TotalOpenTimes = 0;         // how many times the event has opened for this player
    int64_t Merge6LastRecoverEndTime = 0; // energy recovery clock in milliseconds since 1970-01-01 UTC
    std::vector<::Merge6OrderData> Merge6OrderData; // the saved customer order slots, three or four records
    std::vector<int> Merge6CompletedOnceOrderData;  // ids of one-off orders already completed this run
    bool Merge6DeadlockRefreshMode = false;         // whether the order bar is in dead-lock refresh mode
    bool Merge6DeadlockRefreshFreePending = false;  // whether a free dead-lock refresh is waiting to be used
    int OrderCompleteTimes = 0;                     // orders served during this run; the merge pass is driven by it
    int FreePassRewardClaimFlag = 0; // claim bits of the free pass track. Set to 0 when the event opens or ends
    int PaidPassRewardClaimFlag = 0; // claim bits of the paid pass track. Set to 0 when the event opens or ends
    bool IsUnlockPass = false;       // the paid pass track is unlocked
    int MergeGiftBuyTimes = 0;       // 1 once the merge gift pack of this run was bought

    void SaveData();
    RECORD(Merge6Data);
};
