// The digging event's life, as the boards with their own record live: a period opened with a fresh site and five
// shovels, an ended period's leftovers noted, and its closing with its offers once its board closes after the end.
// The shovels as the rest of the game hands them out and the board spends them.
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeRecordLife.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>

namespace {

constexpr ActivityType kDig = ActivityType::Merge5;

Merge5Data& DigRecord() { return PlayerData::GetMerge5Data(); }

const MergeGen::RecordBoardLife kDigLife{
    .type = kDig,
    .endless = ActivityType::EndlessGift5,
    .vertical = ActivityType::VerticalEndlessGift5,
    .analytics = "MergeDig",
    .tidy = [] { DigRecord().Merge5ShowLevel = std::max(DigRecord().Merge5ShowLevel, 1); },
    .noteLeftovers =
        [](MergeGen::Leftovers& left) {
            const Merge5Data& dig = DigRecord();
            left.itemNum = dig.Merge5ItemNum;
            left.passRewards = dig.UnclaimedPassRewards();
            left.passItemNum = dig.GetUnclaimedPassRewardItemNum();
            left.saveId = dig.Merge5SaveID.value_or("");
            left.showScore = dig.Merge5ShowScore.value_or("");
        },
    .settle =
        [] {
            ActivityMgr::CalcUnclaimedMerge5HandbookRewardTypes();
            DigRecord().ResetPeriod(0);
        },
    .startPeriod = &MergeDig::StartPeriod,
    .save = [] { DigRecord().SaveData(); },
};

}

namespace MergeDig {

void CheckDig() { ActivityMgr::CheckMerge5Activity(false); }

void FreshDig() {
    PlayerData::GetMerge5Data().ResetPeriod(5);
    MergeGen::LeftoversOf(kDig) = {};
    PlayerData::GetMerge5Data().SaveData();
}

void StartPeriod() {
    Merge5Data& dig = PlayerData::GetMerge5Data();
    ActivityMgr::SetMerge5RedPoint(true);
    PrefsU::SetInt("kNewMergeCheckState5", 1);
    for (const char* key : {"KOpenEndless5Times", "KOpenVerticalEndless5Times"}) PrefsU::SetInt(key, 0);
    dig.ResetPeriod(5);
    dig.MergeGiftBuyTimes = 0;
    dig.Merge5TotalOpenTimes += MergeGen::RunsAdded(ActivityType::Merge5);
    dig.SaveData();
    PrefsU::SetInt("Merge5HandbookRewardClick", 0);
}

}

void ActivityMgr::CheckMerge5Activity(bool isFinished) { MergeGen::CheckRecordBoard(kDigLife, isFinished); }

void ActivityMgr::AddMerge5Items(int count) {
    if (count > 0) SetMerge5RedPoint(true);
    Merge5Data& data = PlayerData::GetMerge5Data();
    data.Merge5ItemNum = SumOfCounts(data.Merge5ItemNum, count);
    data.SaveData();
}
