/*
 * Builds a debug panel whose buttons, inputs and toggles write straight into the digging event's
 * saved record. Progress, shovel amount and depth typed into inputs only fill the panel's edit
 * fields, and a button press applies them; speed, level and the automatic-play flags take effect
 * as they are entered. Speed, target depth, forced item and automatic play are static, so they
 * outlive the panel and are not part of the saved record. A handler that changes saved data
 * follows the change with a save of the record it touched.
 */
#include "game/events/merge/gen5/Merge5ViewGM.h"

#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>
#include <sstream>

FIELDS(Merge5View_GM);
GM_PANEL(Merge5View_GM, "Merge5View_GM");

namespace {

constexpr int kLevelCap = 13;
// A mask and not an index: 256 is 1 << 8, in the one-bit-per-guide layout of the event's guide
// state.
constexpr int kPassGuideBit = 256;
// One id per cell in the saved board's form, separated by '|': 24 ids, of which 1, 41 and 51 stand
// twice and the others once.
constexpr std::string_view kFull = "1|1|2|3|4|5|6|7|8|9|10|11|12|13|41|41|42|43|44|51|51|52|53|54";

Merge5Data& Dig() { return PlayerData::GetMerge5Data(); }
bool Open() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5).State == ActivityInfo::kOpen; }

void Show(const std::string& key) {
    UIMgr::Instance()->ShowAlert(key, {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

}

const GMHandlers& Merge5View_GM::Table() {
    using P = Merge5View_GM;
    // Built on the first call and kept for the process, so the returned reference stays valid.
    static const GMHandlers table =
        GMTable<P>("Merge5")
            .Button("AddLv1", &P::OnClick_AddLv1, "等级+1")
            .Button("AddItem100", &P::OnClick_AddItem100, "铲子+100")
            .Button("AddItemN", &P::OnClick_AddItemN, "铲子+N")
            .Button("AddProgress", &P::OnClick_AddProgress, "进度+N")
            .Button("Full", &P::OnClick_Full, "满棋盘")
            .Button("Reset", &P::OnClick_Reset, "重置")
            .Button("PopStart", &P::OnClick_PopStart, "开始弹窗")
            .Button("PopWillEnd", &P::OnClick_PopWillEnd, "倒计时弹窗")
            .Button("PopQuitTips", &P::OnClick_PopQuitTips, "退出提示")
            .Button("OpenAllAuto", &P::OnClick_OpenAllAuto, "全部自动")
            .Button("CloseAllAuto", &P::OnClick_CloseAllAuto, "关闭自动")
            .Button("ModifyDepth", &P::OnClick_ModifyDepth, "修改深度")
            .Button("ResetPassData", &P::OnClick_ResetPassData, "重置通行证")
            .Button("ResetPassGuide", &P::OnClick_ResetPassGuide, "重置通行证引导")
            .Button("ResetGiftBuy", &P::OnClick_ResetGiftBuy, "礼包购买清零")
            .Button("ResetBoxNum", &P::OnClick_ResetBoxNum, "铲子清零")
            .Input("Progress", &P::InitInput_Zero, &P::OnInputValue_Progress, nullptr, "进度")
            .Input("Item", &P::InitInput_Zero, &P::OnInputValue_Item, nullptr, "铲子")
            .Input("ItemLevel", &P::InitInput_Zero, &P::OnInputValue_ItemLevel, nullptr, "挖出物品")
            .Input("TargetDepth", &P::InitInput_TargetDepth, &P::OnInputValue_TargetDepth, nullptr, "目标深度")
            .Input("Speed", &P::InitInput_Speed, &P::OnInputValue_Speed, nullptr, "速度")
            .Input("Depth", &P::InitInput_Depth, &P::OnInputValue_Depth, nullptr, "深度")
            .Input("ShowLevel", &P::InitInput_ShowLevel, &P::OnInputValue_ShowLevel, nullptr, "等级")
            .Toggle("AutoMerge", &P::InitToogle_AutoMerge, &P::OnToggleValue_AutoMerge, "自动合成")
            .Toggle("AutoRepository", &P::InitToogle_AutoRepository, &P::OnToggleValue_AutoRepository, "自动仓库")
            .Toggle("AutoDig", &P::InitToogle_AutoDig, &P::OnToggleValue_AutoDig, "自动挖矿");
    return table;
}

void Merge5View_GM::OnClick_AddLv1() {
    // The clamp holds both ends: a level of 13 stays 13, and a record still at 0 goes to 1. With
    // the event not open the level is left alone and the record is merely saved again.
    if (Open()) Dig().Merge5ShowLevel = std::clamp(Dig().Merge5ShowLevel + 1, 1, kLevelCap);
    Dig().SaveData();
}

void Merge5View_GM::OnClick_AddItem100() {
    if (Open()) ActivityMgr::AddMerge5ActivityItems(100);
    PlayerData::GetActivityData().SaveData();
}

void Merge5View_GM::OnClick_AddItemN() {
    // The amount is whatever was last typed, and 0 until then.
    if (Open()) ActivityMgr::AddMerge5ActivityItems(_editItem);
    PlayerData::GetActivityData().SaveData();
}

void Merge5View_GM::OnClick_AddProgress() {
    // Adds to the total and does not set it. The typed amount stays in the field, so pressing
    // twice adds it twice.
    Dig().Merge5RewardTotalProgress = SumOfCounts(Dig().Merge5RewardTotalProgress, _editProgress);
    Dig().SaveData();
}

void Merge5View_GM::OnClick_Full() {
    if (Open()) {
        Dig().Merge5ShowLevel = 12;
        Dig().Merge5ShowScore = std::string(kFull);
    }
    Dig().SaveData();
}

// The event as if it had never run: it and its offers closed, its guides unseen, a fresh record with five shovels, and
// its stages and pass paid again.
void Merge5View_GM::OnClick_Reset() {
    PlayerData::ForgetRunsPaid(ActivityType::Merge5);
    ActivityData& events = PlayerData::GetActivityData();
    for (const ActivityType type :
         {ActivityType::Merge5, ActivityType::EndlessGift5, ActivityType::VerticalEndlessGift5})
        events.SetActivityState(type, 0);
    events.SetActivityGuideState(ActivityType::Merge5, 0);
    Merge5Data& dig = Dig();
    dig.Merge5ShowLevel = 1;
    dig.Merge5SaveID = std::string();
    dig.Merge5ShowScore = std::string();
    dig.Merge5Handbook = std::string();
    dig.Merge5RepositoryID = std::string();
    dig.Merge5ItemNum = 5;
    dig.Merge5HandbookRewardClaimFlag = 0;
    dig.Merge5MaxBubbleNum = 0;
    dig.Merge5RewardTotalProgress = 0;
    dig.Merge5Depth = 0;
    dig.FreePassRewardClaimFlag = 0;
    dig.PaidPassRewardClaimFlag = 0;
    dig.IsUnlockPass = false;
    dig.IsAutoMergeActivated = false;
    dig.IsAutoMergeBtnUnlocked = false;
    // The fields above live in two records, the board's and the events' list, and each has its own
    // save.
    dig.SaveData();
    events.SaveData();
    // Static and not part of either record, so it is cleared by hand. Speed, target depth and
    // automatic play keep their values through a reset.
    ItemLevel = 0;
}

void Merge5View_GM::OnClick_PopStart() {
    PlayerData::CompleteConfigGuide(1034);
    Show(AlertName::Alert_Merge5Start());
}
void Merge5View_GM::OnClick_PopWillEnd() { Show(AlertName::Alert_Merge5CountDown()); }
void Merge5View_GM::OnClick_PopQuitTips() { Show(AlertName::Alert_Merge5QuitTips()); }

void Merge5View_GM::OnClick_OpenAllAuto() {
    // The flags change here without a toggle being touched, so the panel is asked to bring its
    // toggles into line.
    IsAutoMerge = IsAutoRepository = IsAutoDig = true;
    RefreshToggle();
}

void Merge5View_GM::OnClick_CloseAllAuto() {
    IsAutoMerge = IsAutoRepository = IsAutoDig = false;
    RefreshToggle();
}

void Merge5View_GM::OnClick_ModifyDepth() {
    // Already converted and bounded by OnInputValue_Depth. It is 0 until a valid depth has been
    // typed, so a press before that writes depth 0.
    Dig().Merge5Depth = _editDepth;
    Dig().SaveData();
}

void Merge5View_GM::OnClick_ResetPassData() {
    // The record of pass rewards paid is cleared along with the claim flags, so that the two agree
    // that nothing was given.
    MergeU::ForgetPassRewardsPaid(ActivityType::Merge5);
    Dig().FreePassRewardClaimFlag = 0;
    Dig().PaidPassRewardClaimFlag = 0;
    Dig().IsUnlockPass = false;
    Dig().SaveData();
}

void Merge5View_GM::OnClick_ResetPassGuide() {
    ActivityData& events = PlayerData::GetActivityData();
    const int state = events.GetActivityInfo(ActivityType::Merge5).GuideState;
    // Without the bit there is nothing to write or save. With it, the other guides' bits survive:
    // 259 & ~256 leaves 3.
    if ((state & kPassGuideBit) == 0) return;
    events.SetActivityGuideState(ActivityType::Merge5, state & ~kPassGuideBit);
    events.SaveData();
}

void Merge5View_GM::OnClick_ResetGiftBuy() {
    Dig().MergeGiftBuyTimes = 0;
    Dig().SaveData();
}

void Merge5View_GM::OnClick_ResetBoxNum() {
    Dig().Merge5ItemNum = 0;
    Dig().SaveData();
    // The count was written past ActivityMgr, so the observers of the shovel number are told here.
    ObserverMgr::notifyObserver("Merge5_RefreshShovelNum");
}

std::string Merge5View_GM::InitInput_Speed() {
    std::ostringstream text;
    // A stream prints 2.0f as "2", where std::to_string would fill the field with "2.000000".
    text << TimeScale;
    return text.str();
}

void Merge5View_GM::OnInputValue_Speed(const std::string& text) {
    // Zero and negative speeds are ignored and the last good one stays.
    if (const float speed = FloatParse(text); speed > 0) TimeScale = speed;
}

std::string Merge5View_GM::InitInput_Depth() { return std::to_string(ActivityMgr::GetMerge5Depth()); }

void Merge5View_GM::OnInputValue_Depth(const std::string& text) {
    // The typed number counts the rows of the grid itself, so kGridHeight means depth 0 and
    // kGridHeight + 5 means 5. Smaller numbers leave the edit field as it was, and larger ones
    // stop at kDeepestDepth. Nothing is saved until ModifyDepth is pressed.
    if (const int shown = IntParse(text); shown >= MergeDig::kGridHeight)
        _editDepth = std::min(shown - MergeDig::kGridHeight, MergeDig::kDeepestDepth);
}

std::string Merge5View_GM::InitInput_ShowLevel() { return std::to_string(Dig().Merge5ShowLevel); }

void Merge5View_GM::OnInputValue_ShowLevel(const std::string& text) {
    // Written at once, with no button: 0 becomes 1 and 99 becomes 13.
    Dig().Merge5ShowLevel = std::clamp(IntParse(text), 1, kLevelCap);
    Dig().SaveData();
    // The pass entry shows how many rewards wait, and that follows the record just changed. With
    // no board standing there is nothing to redraw.
    if (const Ref<Merge5View> board = UIMgr::Instance()->GetAlert<Merge5View>(AlertName::Alert_Merge5View()))
        board->RefreshPassEntry();
}
