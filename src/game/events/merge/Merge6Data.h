// The saved state of the merge event with customer orders: the board, the items met, the energy, the stages, the
// customers' orders and the merge pass, saved whole as one record.
#pragma once

#include "engine/core/Fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One customer's order as the bar keeps it. A fresh record holds zeros, false and no string.
struct Merge6OrderData {
    int OrderId = 0;                // id of the order-table row the order was drawn from; 0 for a board-made order
    int CharacterId = 0;            // index of the customer character in the bar's character list (0-based)
    int64_t RemainTime = 0;         // the row's TimeLimited when that is at least 1, else -1; nothing counts it down
    bool CanRefresh = false;        // the slot shows its refresh button
    bool IsExtraGenerated = false;  // the order's needs come from ExtraOrderNeedIds, not from a table row
    bool IsRescueGenerated = false; // with IsExtraGenerated: a rescue order, removed rather than replaced once served
    std::optional<std::string> ExtraOrderNeedIds; // need item ids of a board-made order joined by "|"
    RECORD(Merge6OrderData);
};

// The need ids of a board-made order as saved: decimal ids joined by "|".
std::string BuildExtraOrderNeedIdsString(const std::vector<int>& needIds);
// Read back: pieces trimmed, empty ones skipped, only integers of at least 1 kept, at most three. No ids: nullopt.
std::optional<std::vector<int>> ParseExtraOrderNeedIds(const std::optional<std::string>& raw);

// The three strings are saved as null until the event first writes them.
struct Merge6Data {
    std::optional<std::string> Merge6SaveID;       // stored-item string: the items queued inside board cells
    std::optional<std::string> Merge6UnlockItemID; // discovered-item string
    int Merge6ItemNum = 0;                         // energy. Set to 5 when the event opens and to 0 when it ends
    std::optional<std::string> Merge6ShowScore;    // board string: one cell string per board cell
    int Merge6MaxBubbleNum = 0;                    // number of bubbles created during this run
    int Merge6EndlessGiftCount = 0;                // cells taken in the endless gift chain of this generation
    int Vertical6EndlessGiftStep = 1;              // current step of the vertical gift chain of this generation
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

    // Items met: the event manager's cache when it is up, else the saved string's first entry for the id. Marking
    // one changes memory only; the caller saves.
    bool IsItemUnlocked(int itemId) const;
    void UnlockItem(int itemId);

    // The pass: a level is complete once enough orders were served; each of its two rewards is claimed once, and
    // the energy it pays is saved with the claim. Levels own bits 1 to 30 of the two flags; a reward claimed, or paid
    // by the run's end, on the account's other device counts as claimed too (its row noted with the run).
    bool IsCompletePassLevel(int level) const;
    bool IsClaimPassReward(int level, bool isFree) const;
    void ClaimPassReward(int level, bool isFree);
    // Rewards waiting from level 1 up to the first level not yet complete; paid ones only with the pass bought.
    int GetUnclaimedPassRewardSlotCount() const;
    // The energy of every complete level not yet claimed, which an ended run pays out; and the same reward by
    // reward, each by its row's part (MergeU::PassPart) with its energy.
    int GetUnclaimedPassRewardItemNum() const;
    std::vector<std::pair<int, int>> UnclaimedPassRewards() const;

    // What a run's opening (energy 5, the clock at now) and an ended run's settlement (energy 0) write. The open
    // count, the gift chains' counters and the dead-lock fields outlive a run.
    void ResetPeriod(int energy, int64_t nowMs);
    RECORD(Merge6Data);
};
