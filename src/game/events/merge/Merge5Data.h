// The saved state of the digging merge event.
#pragma once

#include "engine/core/Fields.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The four strings are saved as null until the event first writes them.
struct Merge5Data {
    int Merge5ShowLevel = 1; // highest item id of the main chain (item type Main) created by a merge so far
    std::optional<std::string> Merge5SaveID;       // stored rewards held by board items, one entry per cell
    std::optional<std::string> Merge5RepositoryID; // item ids in the storage, joined by "_"
    int Merge5ItemNum = 0;                         // shovels the player holds
    std::optional<std::string> Merge5ShowScore;    // the board: one cell string per cell, joined by "|"
    std::optional<std::string> Merge5Handbook;     // handbook: item ids with their discovery state
    int Merge5HandbookRewardClaimFlag = 0; // bit set: bit t set when the handbook reward of item type t was claimed
    int Merge5MaxBubbleNum = 0;            // bubbles created in this period
    int Merge5EndlessGiftCount = 0;        // cells bought in the endless gift chain of this event
    int Vertical5EndlessGiftStep = 1;      // current step of the vertical endless gift chain
    int Merge5RewardTotalProgress = 0;     // stage progress collected in this period
    int Merge5TotalOpenTimes = 0;          // number of periods of this event the player has had
    int Merge5Depth = 0;                   // map lines scrolled off the top so far
    int FreePassRewardClaimFlag = 0;       // bit set: bit L set when the free reward of pass level L was claimed
    int PaidPassRewardClaimFlag = 0;       // bit set: bit L set when the paid reward of pass level L was claimed
    bool IsUnlockPass = false;             // the paid pass was bought this period
    bool IsAutoMergeActivated = false;     // automatic merging was activated this period
    bool IsAutoMergeBtnUnlocked = false;   // the automatic-merge button was unlocked this period
    bool IsAutoMergeFreeConsumed = false;  // the one free activation of automatic merging has been used or forfeited
    int MergeGiftBuyTimes = 0;             // purchases of this event's gift pack in this period

    void SaveData();
    // The handbook reward of an item type: claimed once, saved as it is set.
    bool IsClaimedMerge5HandbookReward(int type) const {
        return (Merge5HandbookRewardClaimFlag & (1 << (type & 31))) != 0;
    }
    void SetMerge5HandbookRewardClaimFlag(int type);
    // An unlocked automatic merge whose one free use was never taken counts it as used.
    void ConsumeAutoMergeFreeIfMissed() {
        if (IsAutoMergeBtnUnlocked) IsAutoMergeFreeConsumed = true;
    }

    // The pass: a level is complete once the main chain has reached its row's item level; each of its two rewards
    // is claimed once, and the shovels it pays are saved with the claim. A reward claimed, or paid by the run's end,
    // on the account's other device counts as claimed too (its row noted with the run).
    bool IsCompletePassLevel(int level) const;
    bool IsClaimPassReward(int level, bool isFree) const;
    void ClaimPassReward(int level, bool isFree);
    // Rewards waiting to be claimed, from level 1 up to the first level not yet complete; paid ones only with the
    // pass bought.
    int GetUnclaimedPassRewardSlotCount() const;
    // The shovels of every complete level not yet claimed, which an ended period pays out; and the same reward by
    // reward, each by its row's part (MergeU::PassPart) with its shovels.
    int GetUnclaimedPassRewardItemNum() const;
    std::vector<std::pair<int, int>> UnclaimedPassRewards() const;
    // A period opens (shovels 5) or an ended one is settled (shovels 0).
    void ResetPeriod(int shovels);
    RECORD(Merge5Data);
};
