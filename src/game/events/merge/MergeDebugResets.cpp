// The console's resets that reach every merge board: a new period for all six without closing any event, the
// automatic merge as if never unlocked, and the farm's part of the full reset.
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen3/Merge3Life.h"
#include "game/events/merge/gen4/Merge4Life.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// The guide bit that the automatic merge's hand sets.
constexpr int kAutoMergeGuideBit = 512;

void ClearGuideBit(ActivityData& data, ActivityType type, int bit) {
    data.SetActivityGuideState(type, data.GetActivityInfo(type).GuideState & ~bit);
}

void ZeroPrefs(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) PrefsU::SetInt(key, 0);
}

// A period of one of the first two boards begins again: level 1, five boxes, no stores and its gift closed.
void NewPeriod(ActivityData& data, const MergeGen::Fields& g) {
    MergeGen::ResetBoard(data, g, 5);
    if (data.*g.multiple >= 2) data.*g.multiple = 1;
    data.SetActivityState(g.gift, ActivityInfo::kClosed);
    data.SetActivityEndTime(g.gift, -1);
    data.*g.endlessGiftCount = 0;
    data.*g.giftClaimCount = 0;
    data.*g.giftCount = 0;
    MergeGen::ForgetGiftPurchase(data, g);
}

void NewFarmPeriod(ActivityData& data) {
    MergeFarm::ForgetAutoMerge(data);
    MergeFarm::ResetFarm(data, 5);
    data.Merge3EndlessGiftCount = 0;
    data.Merge3GiftBuyTimes = 0;
}

void NewGen4Period(ActivityData& data) {
    MergeDoors::FreshBoard(data, 5);
    data.Merge4EndlessGiftCount = 0;
    data.Merge4GiftBuyTimes = 0;
}

void NewGen5Period(Merge5Data& dig) {
    dig.ResetPeriod(5);
    dig.MergeGiftBuyTimes = 0;
}

void NewGen6Period(Merge6Data& orders) {
    orders.ResetPeriod(5, TimeU::Now());
    ActivityMgr::RefreshMerge6UnlockCache();
}

} // namespace

void DebugInterface::Merge_ResetAutoMerge() {
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.IsAutoMergeActivated = dig.IsAutoMergeBtnUnlocked = dig.IsAutoMergeFreeConsumed = false;
    dig.SaveData();
    ActivityData& data = PlayerData::GetActivityData();
    ClearGuideBit(data, ActivityType::Merge5, kAutoMergeGuideBit);
    PrefsU::DeleteKey("Merge5AutoMergeHandShown");
    data.IsMerge3AutoActivated = data.IsMerge3AutoBtnUnlocked = data.IsMerge3AutoFreeConsumed = false;
    ClearGuideBit(data, ActivityType::Merge3, kAutoMergeGuideBit);
    data.SaveData();
    PrefsU::DeleteKey("Merge3AutoMergeHandShown");
    DebugActionsU::Tip("已重置Merge自动合并数据");
}

// Every board starts its period again; events, their ends, guides, opening counts and daily adverts stay.
void DebugInterface::Merge_ResetPeriodData() {
    ActivityData& data = PlayerData::GetActivityData();
    PrefsU::SetInt("kNewMergeCheckState2", 1);
    ZeroPrefs({"KOpenEndlessTimes", "KOpenVerticalEndlessTimes"});
    NewPeriod(data, MergeGen::kGen1);
    ZeroPrefs({"KOpenEndless2Times", "KOpenVerticalEndless2Times"});
    NewPeriod(data, MergeGen::kGen2);
    ZeroPrefs({"KOpenEndless3Times", "KOpenVerticalEndless3Times", "Merge3HandbookRewardClick"});
    NewFarmPeriod(data);
    ZeroPrefs({"KOpenEndless4Times", "KOpenVerticalEndless4Times", "Merge4HandbookRewardClick"});
    NewGen4Period(data);
    PrefsU::SetInt("Merge4Multiple", 1);
    PrefsU::SetInt("kNewMergeCheckState5", 1);
    ZeroPrefs({"KOpenEndless5Times", "KOpenVerticalEndless5Times", "Merge5HandbookRewardClick"});
    Merge5Data& dig = PlayerData::GetMerge5Data();
    NewGen5Period(dig);
    PrefsU::SetInt("kNewMergeCheckState6", 1);
    ZeroPrefs({"KOpenEndless6Times", "KOpenVerticalEndless6Times", "Merge6HandbookRewardClick"});
    Merge6Data& orders = PlayerData::GetMerge6Data();
    NewGen6Period(orders);
    dig.SaveData();
    orders.SaveData();
    data.SaveData();
    // What the boards and their chains paid in the period is paid again.
    for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                     ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6})
        for (const ActivityType kind :
             {board, EndlessChain::GenerationOf(board)->chain, VerticalChain::GenerationOf(board)->chain})
            PlayerData::ForgetRunsPaid(kind);
    DebugActionsU::Tip("已重置Merge本期数据");
}
