// The console's merge actions and the GM panels of the first two boards: themes, boxes, levels, full boards, opening
// counts, gift counts and the resets. Each saves what it changed; an open board shows it when it is opened again.
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeData.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen3/Merge3Life.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/events/merge/gen4/Merge4ViewGM.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen6/Merge6ViewGM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

ActivityData& Events() { return PlayerData::GetActivityData(); }

// A type without an entry in the theme table is shown with the name of ActivityTheme::None.
std::string ThemeTitle(std::string_view heading, ActivityType type) {
    const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(type);
    return std::string(heading) + EnumName(current ? current->Theme : ActivityTheme::None);
}

// Walks the themes in a ring. A type without an entry starts at 1, and a step that reaches Max
// goes back to 0, so the value handed on stays below Max.
void StepTheme(ActivityType type) {
    const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(type);
    int theme = current ? int(current->Theme) + 1 : 1;
    if (theme >= int(ActivityTheme::Max)) theme = 0;
    ActivitySwitchboard::ChangeActivityTheme(type, theme);
}

// A board generation's closing for good: its event and offers closed, its board as new.
void CloseAndClear(const MergeGen::Fields& g, int items) {
    // The state is set to -1 before the shared closing runs, as the closings of the farm and the
    // later boards do too.
    Events().SetActivityGuideState(g.type, -1);
    MergeGen::CloseAndClear(Events(), g, items);
}

}

// --- The console's actions. ---

void DebugInterface::Merge_SetMerge1Theme() { StepTheme(ActivityType::Merge); }
std::string DebugInterface::Merge_SetMerge1Theme_Title() const {
    return ThemeTitle("Merge主题：\n", ActivityType::Merge);
}
void DebugInterface::Merge_SetMerge2Theme() { StepTheme(ActivityType::Merge2); }
std::string DebugInterface::Merge_SetMerge2Theme_Title() const {
    return ThemeTitle("Merge2主题：\n", ActivityType::Merge2);
}

// The fixed amounts take the same path as a typed one, so both are parsed and shared out by
// Merge_AddBox.
void DebugInterface::Merge_Add10Box() { Merge_AddBox("10"); }
void DebugInterface::Merge_Add100Box() { Merge_AddBox("100"); }
void DebugInterface::Merge_AddBox(const std::string& text) {
    const int num = Base_GM::IntParse(text);
    const ActivityData& data = Events();
    // Each open board among these five gets the full number, not a share: with Merge and Merge2
    // both open, "10" adds 10 to each. A board that is not open gets nothing.
    if (data.IsActivityOpening(ActivityType::Merge)) ActivityMgr::AddMergeActivityItems(num);
    if (data.IsActivityOpening(ActivityType::Merge2)) ActivityMgr::AddMerge2ActivityItems(num);
    if (data.IsActivityOpening(ActivityType::Merge3)) ActivityMgr::AddMerge3ActivityItems(num);
    if (data.IsActivityOpening(ActivityType::Merge4)) ActivityMgr::AddMerge4ActivityItems(num);
    if (data.IsActivityOpening(ActivityType::Merge5)) ActivityMgr::AddMerge5ActivityItems(num);
    Events().SaveData();
}

namespace {
void MoveLevels(int change) {
    ActivityData& data = Events();
    // Capped from above first, then from below, so the result is at least 1. With a cap of 11,
    // level 11 moved by 1 stays 11, and level 1 moved by -1 gives 0 and is lifted back to 1.
    const auto move = [change](int& level, int cap) { level = std::max(1, std::min(level + change, cap)); };
    // The caps are written out per board and do not follow topMainLevel in kMergeTraits, so a
    // change to that table does not reach them.
    if (data.IsActivityOpening(ActivityType::Merge)) move(data.MergeShowLevel, 11);
    if (data.IsActivityOpening(ActivityType::Merge2)) move(data.Merge2ShowLevel, 11);
    if (data.IsActivityOpening(ActivityType::Merge3)) move(data.Merge3ShowLevel, 11);
    if (data.IsActivityOpening(ActivityType::Merge4)) move(data.Merge4ShowLevel, 12);
    if (data.IsActivityOpening(ActivityType::Merge5)) {
        // This board's level lives in a record of its own, which the save of the shared record at
        // the end does not stand in for.
        Merge5Data& dig = PlayerData::GetMerge5Data();
        move(dig.Merge5ShowLevel, 12);
        dig.SaveData();
    }
    data.SaveData();
}
}

void DebugInterface::Merge_AddLevel() { MoveLevels(1); }
void DebugInterface::Merge_ReduceLevel() { MoveLevels(-1); }

void DebugInterface::Merge_ShowAllItems() {
    ActivityData& data = Events();
    MergeGen::FillWithEveryItem(data, MergeGen::kGen1);
    MergeGen::FillWithEveryItem(data, MergeGen::kGen2);
    MergeFarm::FillWithEveryItem(data);
    // The three fills above are called whether or not their event is open as far as this method
    // checks; the boards from here on are filled only while theirs is open.
    if (data.IsActivityOpening(ActivityType::Merge4)) {
        data.Merge4ShowLevel = 12;
        // Item ids joined by "|": 1 to 13 and 23 to 30, with the first of each run given twice,
        // which makes 23 entries.
        data.Merge4ShowScore = "1|1|2|3|4|5|6|7|8|9|10|11|12|13|23|23|24|25|26|27|28|29|30";
    }
    if (data.IsActivityOpening(ActivityType::Merge5)) {
        Merge5Data& dig = PlayerData::GetMerge5Data();
        dig.Merge5ShowLevel = 12;
        dig.Merge5ShowScore = "1|1|2|3|4|5|6|7|8|9|10|11|12|13";
        dig.SaveData();
    }
    data.SaveData();
}

void DebugInterface::SetMergeOpenTimes(const DebugArguments& texts) {
    if (texts.size() < 2) return;
    const std::optional<int> generation = Strings::ParseInt(texts[0]);
    const std::optional<int> count = Strings::ParseInt(texts[1]);
    // Both texts must be numbers before anything is written, so a bad count cannot leave a
    // half-made change. The texts "2" and "7" set Merge2TotalOpenTimes to 7.
    if (!generation || !count) return;
    ActivityData& data = Events();
    switch (*generation) {
    case 1: data.MergeTotalOpenTimes = *count; break;
    case 2: data.Merge2TotalOpenTimes = *count; break;
    case 3: data.Merge3TotalOpenTimes = *count; break;
    case 4: data.Merge4TotalOpenTimes = *count; break;
    case 5: {
        Merge5Data& dig = PlayerData::GetMerge5Data();
        dig.Merge5TotalOpenTimes = *count;
        // Leaves at once after saving the board's own record, because the shared record, saved
        // after the switch, was not touched.
        return dig.SaveData();
    }
    case 6: {
        Merge6Data& orders = PlayerData::GetMerge6Data();
        orders.Merge6TotalOpenTimes = *count;
        return orders.SaveData();
    }
    // An unknown generation changes no count; the shared record is still saved below.
    default: break;
    }
    data.SaveData();
}

void DebugInterface::ResetAllMergeOpenTimes() {
    ActivityData& data = Events();
    data.MergeTotalOpenTimes = data.Merge2TotalOpenTimes = data.Merge3TotalOpenTimes = data.Merge4TotalOpenTimes = 0;
    PlayerData::GetMerge5Data().Merge5TotalOpenTimes = 0;
    PlayerData::GetMerge6Data().Merge6TotalOpenTimes = 0;
    // The counts are spread over three records, so each needs its own save; all are zeroed before
    // the first one is written.
    data.SaveData();
    PlayerData::GetMerge5Data().SaveData();
    PlayerData::GetMerge6Data().SaveData();
}

void DebugInterface::Merge_ResetGiftBuyTimes() {
    ActivityData& data = Events();
    // The gift counts lie in four records: boards 2 to 4 share this one, while the first, fifth
    // and sixth boards each keep theirs elsewhere. Each record is saved right after its change.
    data.Merge2GiftBuyTimes = data.Merge3GiftBuyTimes = data.Merge4GiftBuyTimes = 0;
    data.SaveData();
    PlayerData::GetMergeData().MergeGiftBuyTimes = 0;
    PlayerData::GetMergeData().SaveData();
    PlayerData::GetMerge5Data().MergeGiftBuyTimes = 0;
    PlayerData::GetMerge5Data().SaveData();
    PlayerData::GetMerge6Data().MergeGiftBuyTimes = 0;
    PlayerData::GetMerge6Data().SaveData();
    DebugActionsU::Tip("已重置Merge礼包购买次数");
}

namespace {
// The farm's closing for good: its event and offers closed, an empty farm with no boxes.
void CloseAndClearFarm() {
    ActivityData& data = Events();
    data.SetActivityGuideState(ActivityType::Merge3, -1);
    MergeFarm::CloseAndClearFarm(data);
}
}

namespace {
// A later board's event and its two chains closed, with its guide state cleared.
void CloseBoard(ActivityType board, ActivityType endless, ActivityType vertical) {
    ActivityData& data = Events();
    // The -1 stands only while the three events are being closed. The last line puts the state
    // back to 0, so it has to stay after the loop or the board would be left at -1.
    data.SetActivityGuideState(board, -1);
    for (const ActivityType type : {board, endless, vertical}) data.SetActivityState(type, ActivityInfo::kClosed);
    data.SetActivityGuideState(board, 0);
}

void CloseAndClearDoors() {
    using enum ActivityType;
    // The two chains named here must be the ones in the board's kMergeTraits row (endlessGift and
    // verticalGift), since CloseBoard closes just what it is handed.
    CloseBoard(Merge4, EndlessGift4, VerticalEndlessGift4);
    ActivityData& data = Events();
    data.Merge4ShowLevel = 1;
    data.Merge4GetBigReward = false;
    data.Merge4SaveID = {};
    // The board starts over with 5 items to use, not with none.
    data.Merge4ItemNum = 5;
    data.Merge4ShowScore = {};
    data.Merge4Handbook = {};
    data.Merge4MaxBubbleNum = 0;
    data.Merge4NeedOpenDoor = false;
    data.Merge4RepositoryID = {};
    PlayerData::SetMerge4AdDailyTimes(0);
    // These two values are kept through PrefsU and not in the record, so clearing the record's
    // fields alone would leave the old multiplier and its guide mark in place.
    PrefsU::SetInt(MergeDoors::kMultiplePref, 1);
    PrefsU::SetInt(MergeDoors::kMultipleGuidePref, 0);
}

void CloseAndClearDig() {
    using enum ActivityType;
    CloseBoard(Merge5, EndlessGift5, VerticalEndlessGift5);
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.Merge5ShowLevel = 1;
    dig.Merge5SaveID = std::string();
    dig.Merge5ItemNum = 5;
    dig.Merge5ShowScore = std::string();
    dig.Merge5Handbook = std::string();
    dig.Merge5HandbookRewardClaimFlag = 0;
    dig.Merge5MaxBubbleNum = 0;
    dig.Merge5RepositoryID = std::string();
    dig.Merge5RewardTotalProgress = 0;
    dig.Merge5Depth = 0;
    dig.IsAutoMergeActivated = false;
    dig.IsAutoMergeBtnUnlocked = false;
    // The daily ad count is reset through PlayerData and not as a field of `dig`, so it needs its
    // own line.
    PlayerData::SetMerge5AdDailyTimes(0);
    // Two saves, because two records changed: this one holds the board's fields, and the shared
    // one holds the event and guide states that CloseBoard set.
    dig.SaveData();
    Events().SaveData();
}

void CloseAndClearOrders() {
    using enum ActivityType;
    CloseBoard(Merge6, EndlessGift6, VerticalEndlessGift6);
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6SaveID = std::string();
    orders.Merge6ItemNum = 6;
    orders.Merge6ShowScore = std::string();
    orders.Merge6MaxBubbleNum = 0;
    // Stages count from 1, so a new board stands at stage 1 with progress 0.
    orders.Merge6Stage = 1;
    orders.Merge6StageProgress = 0;
    orders.OrderCompleteTimes = 0;
    orders.FreePassRewardClaimFlag = 0;
    orders.PaidPassRewardClaimFlag = 0;
    orders.IsUnlockPass = false;
    orders.Merge6UnlockItemID = std::string();
    PlayerData::SetMerge6AdDailyTimes(0);
    orders.Merge6OrderData = {};
    orders.Merge6CompletedOnceOrderData = {};
    // This flag belongs to GameMgr and not to the record, so clearing the record would leave it as
    // it was.
    GameMgr::isMerge6Guide = false;
    orders.SaveData();
    Events().SaveData();
}
}

// Every board closed and cleared, as if none had ever run, in the order of the generations.
void DebugInterface::Merge_Reset() {
    // The 0 is passed on as `items`; the door and digging boards instead restart with 5 and the
    // order board with 6.
    CloseAndClear(MergeGen::kGen1, 0);
    CloseAndClear(MergeGen::kGen2, 0);
    CloseAndClearFarm();
    CloseAndClearDoors();
    CloseAndClearDig();
    CloseAndClearOrders();
    // The panels' chosen levels are kept outside the records cleared above, so they are put back
    // to 0 by hand.
    Merge4View_GM::ItemLevel = 0;
    Merge5View_GM::ItemLevel = 0;
    Merge6View_GM::ItemLevel = 0;
}
