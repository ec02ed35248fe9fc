// The player's saved card collection.
#pragma once

#include "engine/core/Fields.h"
#include "game/config/RewardConfig.h"
#include "game/core/PaidPeriods.h"

struct CardData {
    int CardId = 0;
    int Count = 0;
    bool IsShowInOpen = false;      // shown as new when its pack was opened
    bool IsShowInDeckAlert = false; // and in its deck
    RECORD(CardData);
};

// A set's reward that is still owed.
struct CardReissueData {
    int PeriodId = 0;
    RewardConfigSet BigRewardConfigSet;
    int BigRewardBadgeId = 0;
    RECORD(CardReissueData);
};

// A card from a team mate.
struct ReceiveCardData {
    int HeadId = 0;
    int BorderId = 0;
    int CardId = 0;
    int PeriodId = 0;
    std::string NameStr;
    bool IsNew = false;
    RECORD(ReceiveCardData);
};

struct PlayerCardData {
    int PeriodId = 0; // 0 before the first season
    int SeasonId = 0;
    int CollectTimes = 0;                  // whole sets collected in this season
    OrderedMap<int, CardData> CardDataMap; // the cards of the current set, by id
    int StarCount = 0;                     // from duplicates
    int TotalCompleteDeckCount = 0;
    int TotalCompleteSetCount = 0;
    std::vector<int> BadgeIdList;
    int64_t LastSendCardTimeStamp = 0;
    int RemainSendCardCount = 0;
    PaidPeriods SendDays; // the game's days whose gifts were given out, so that no clock turned back gives them again
    int64_t LastRequestCardTimeStamp = 0;
    int RemainRequestCardCount = 0;
    bool IsNotifyStart = false; // the album shows only after the season's start notice
    bool IsNotifyEnd = false;
    int NoNewCardTimesIn4StarPack = 0;
    std::vector<ReceiveCardData> ReceiveCardDatas; // gifts that are not in the album yet
    std::optional<CardReissueData> ReissueData;
    // The periods whose start notice, with its free pack, a clock that stood ahead showed: when the clock truly
    // reaches one, its album starts without them.
    std::vector<int> StartedAheadPeriods;

    void SaveData();
    RECORD(PlayerCardData);
};
