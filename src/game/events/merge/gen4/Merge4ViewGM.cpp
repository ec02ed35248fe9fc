/*
 * Builds a debug panel for the door-board event and carries out its commands. One table ties
 * button, input and toggle names to member handlers, which either change the player's activity
 * record and save it or open one of the event's windows. The level, box and full-board commands
 * change the record only while the event is open, whereas the reset commands write whether it is
 * open or not. The handlers keep no copy of the record: each one fetches it again through the same
 * accessor.
 */
#include "game/events/merge/gen4/Merge4ViewGM.h"

#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(Merge4View_GM);
GM_PANEL(Merge4View_GM, "Merge4View_GM");

namespace {

// Numbers joined by "|", repeats included: 1 and 23 each stand twice, which gives 23 entries. The
// list goes whole into Merge4ShowScore, which holds this text and not a score.
constexpr std::string_view kFull = "1|1|2|3|4|5|6|7|8|9|10|11|12|13|23|23|24|25|26|27|28|29|30";
// The same list as kFull with 31 added at the end, so 24 entries; a change to one list usually
// belongs in the other too.
constexpr std::string_view kFullWithDoor = "1|1|2|3|4|5|6|7|8|9|10|11|12|13|23|23|24|25|26|27|28|29|30|31";
constexpr std::string_view kAllItems = "1|1|2|3|4|5|6|7|8|9|10|11|12|12";

ActivityData& Record() { return PlayerData::GetActivityData(); }
bool Open() { return Record().IsActivityOpening(ActivityType::Merge4); }

void ShowWindow(const std::string& key, int openAnimation) {
    UIMgr::Instance()->ShowAlert(key, {.openAnimation = openAnimation, .showBlackBgType = 1});
}

}

// The table is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid.
const GMHandlers& Merge4View_GM::Table() {
    using P = Merge4View_GM;
    static const GMHandlers table =
        GMTable<P>("Merge4")
            .Button("AddLv1", &P::OnClick_AddLv1, "等级+1")
            .Button("AddLvN", &P::OnClick_AddLvN, "等级+N")
            .Button("AddItem100", &P::OnClick_AddItem100, "箱子+100")
            .Button("AddItemN", &P::OnClick_AddItemN, "箱子+N")
            .Button("Full", &P::OnClick_Full, "满棋盘")
            .Button("FullWithDoor", &P::OnClick_FullWithDoor, "满棋盘带门")
            .Button("ResetBigRewardAndShowAllItems", &P::OnClick_ResetBigRewardAndShowAllItems, "重置大奖")
            .Button("Reset", &P::OnClick_Reset, "重置")
            .Button("PopStart", &P::OnClick_PopStart, "开始弹窗")
            .Button("PopWillEnd", &P::OnClick_PopWillEnd, "倒计时弹窗")
            .Button("PopQuitTips", &P::OnClick_PopQuitTips, "退出提示")
            .Button("ResetGiftBuy", &P::OnClick_ResetGiftBuy, "礼包购买清零")
            .Button("ResetBoxNum", &P::OnClick_ResetBoxNum, "箱子清零")
            .Input("Lv", &P::InitInput_Lv, &P::OnInputValue_Lv, nullptr, "等级")
            .Input("Item", &P::InitInput_Item, &P::OnInputValue_Item, nullptr, "箱子")
            .Input("ItemLevel", &P::InitInput_ItemLevel, &P::OnInputValue_ItemLevel, nullptr, "物品等级")
            .Toggle("ItemCovered", &P::InitToogle_ItemCovered, &P::OnToggleValue_ItemCovered, "物品带盖");
    return table;
}

void Merge4View_GM::Merge_AddLevel(int change) {
    ActivityData& data = Record();
    // The clamp keeps the level from 1 to kMaxLevel: at level 3, a change of -10 ends at 1.
    if (Open()) data.Merge4ShowLevel = std::clamp(SumOfCounts(data.Merge4ShowLevel, change), 1, MergeDoors::kMaxLevel);
    data.SaveData();
}

void Merge4View_GM::Merge_AddBox(int num) {
    // Boxes are added through ActivityMgr, not by writing Merge4ItemNum here as the resets do.
    if (Open()) ActivityMgr::AddMerge4ActivityItems(num);
    Record().SaveData();
}

void Merge4View_GM::OnClick_Full() {
    if (Open()) {
        Record().Merge4ShowScore = kFull;
        Record().Merge4ShowLevel = 12;
    }
    Record().SaveData();
}

void Merge4View_GM::OnClick_FullWithDoor() {
    if (Open()) {
        Record().Merge4ShowLevel = 7;
        Record().Merge4ShowScore = kFullWithDoor;
    }
    Record().SaveData();
}

void Merge4View_GM::OnClick_ResetBigRewardAndShowAllItems() {
    ActivityData& data = Record();
    data.Merge4GetBigReward = false;
    data.Merge4ShowLevel = 12;
    data.Merge4ShowScore = kAllItems;
    // Only the payment marks of the top item's part are forgotten; the full reset passes no part.
    PlayerData::ForgetRunsPaid(ActivityType::Merge4, MergeU::kTopItemPart);
    data.SaveData();
}

// The event as if it had never run: it and its offers closed, its board, stores, boxes and advert count cleared;
// five boxes wait for the next opening.
void Merge4View_GM::OnClick_Reset() {
    ActivityData& data = Record();
    for (const ActivityType type :
         {ActivityType::Merge4, ActivityType::EndlessGift4, ActivityType::VerticalEndlessGift4}) {
        data.SetActivityState(type, 0);
        PlayerData::ForgetRunsPaid(type);
    }
    data.SetActivityGuideState(ActivityType::Merge4, 0);
    data.Merge4ShowLevel = 1;
    data.Merge4GetBigReward = false;
    data.Merge4SaveID = {};
    data.Merge4ShowScore = {};
    data.Merge4ItemNum = 5;
    data.Merge4Handbook = {};
    data.Merge4MaxBubbleNum = 0;
    data.Merge4NeedOpenDoor = false;
    data.Merge4RepositoryID = {};
    PlayerData::SetMerge4AdDailyTimes(0);
    data.SaveData();
    // ItemLevel belongs to the panel and not to the record, so it can be cleared after the save.
    ItemLevel = 0;
}

void Merge4View_GM::OnClick_PopStart() { ShowWindow(AlertName::Alert_Merge4Start(), 0); }
void Merge4View_GM::OnClick_PopWillEnd() { ShowWindow(AlertName::Alert_Merge4CountDown(), 0); }
void Merge4View_GM::OnClick_PopQuitTips() { ShowWindow(AlertName::Alert_Merge4QuitTips(), 1); }

void Merge4View_GM::OnClick_ResetGiftBuy() {
    Record().Merge4GiftBuyTimes = 0;
    Record().SaveData();
}

void Merge4View_GM::OnClick_ResetBoxNum() {
    Record().Merge4ItemNum = 0;
    Record().SaveData();
    // Sent last, so an observer that reads the record finds the count already at 0.
    ObserverMgr::notifyObserver("Merge4_RefreshBoxNum");
}
