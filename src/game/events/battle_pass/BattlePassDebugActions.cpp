// The console's battle pass: its look walked through the themes, pass points and levels added or taken, the
// last-chance offer shown, the tutorial and the whole pass started afresh; and the pass window's own panel.
#include "engine/core/Strings.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Changes the battle pass's saved progress for testing, from the debug console and from a panel of
// the pass window. Both lead to the same helpers, so a button does the same in either place. The
// helpers that set levels or start afresh edit the player's activity data, save it, and then have
// ActivityMgr check and reset the pass, in that order. Points go through ActivityMgr directly, and
// the theme through ActivitySwitchboard.
constexpr ActivityType kPassGm = ActivityType::BattlePass;
constexpr int kPassTutorial = 1009;
constexpr int kThemeCount = 18;

void BattlePass_AddLv(int change) {
    ActivityData& data = PlayerData::GetActivityData();
    // A negative change takes levels away. The points are cleared as well, so the pass stands at
    // the very start of its new level.
    data.BattlePassLv = SumOfCounts(data.BattlePassLv, change);
    data.BattlePassNum = 0;
    data.SaveData();
    ActivityMgr::CheckBattlePassActivity();
    ActivityMgr::ResetBattlePassActivity(false);
}

void FreshPass() {
    ActivityData& data = PlayerData::GetActivityData();
    PlayerData::SetHasRemoveAds(false);
    // The guide state is touched just when the player's data already has an entry for the pass.
    if (data.activityInfos.Find(int(kPassGm))) data.SetActivityGuideState(kPassGm, -1);
    data.SetActivityState(kPassGm, ActivityInfo::kClosed);
    // This is a local copy, so the reset counts for nothing until it is handed back through the
    // setter.
    ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
    guides.ResetActivityGuideSuccess(kPassGm);
    PlayerData::SetActivityFingerGuideData(guides);
    // The season's own record goes as a new season's start clears it, a season's end still waiting included.
    if (const ActivityHooks* hooks = ActivityHookTable::Of(kPassGm); hooks && hooks->freshStart) hooks->freshStart();
    PlayerData::ForgetRunsPaid(kPassGm);
    data.SaveData();
    // Comes after everything is cleared and saved, so the check works on the fresh record, not on
    // the old season's.
    ActivityMgr::CheckBattlePassActivity();
    ActivityMgr::ResetBattlePassActivity(false);
}

void ShowLastChance() {
    UIMgr::Instance()->ShowAlert<BattlePassLastBuyAlert>(AlertName::Alert_BattlePassLastBuy(),
                                                         Unowned([](Ref<BattlePassLastBuyAlert> offer) {
                                                             // The window handed to the callback may be null, so
                                                             // it is tested before it is filled.
                                                             if (offer) offer->Init(5000, 0, nullptr);
                                                         }),
                                                         {.openAnimation = 1, .showBlackBgType = 1});
}

int ThemeOverride() {
    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kPassGm);
    // A pass without an entry in the theme table reads as theme 0.
    return themed ? int(themed->Theme) : 0;
}

}

void DebugInterface::BattlePass_SetTheme() {
    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kPassGm);
    // Steps through themes 0 to 17: 17 becomes 18 and wraps to 0, while a pass without an entry
    // counts as 0 and moves to 1.
    int next = themed ? int(themed->Theme) + 1 : 1;
    if (next >= kThemeCount) next = 0;
    ActivitySwitchboard::ChangeActivityTheme(kPassGm, next);
}

std::string DebugInterface::BattlePass_SetTheme_Title() const {
    // The label is put together on each call from the theme table's present entry, so it needs no
    // updating of its own.
    return "主题：\n" + std::string(EnumName(ActivityTheme{ThemeOverride()}));
}

void DebugInterface::BattlePass_AddCake(const std::string& text) {
    // Text that isn't a whole number is ignored and adds nothing.
    if (const std::optional<int> num = Strings::ParseInt(text)) ActivityMgr::AddBattlePassActivityItems(*num);
}
void DebugInterface::BattlePass_Add10Cake() { ActivityMgr::AddBattlePassActivityItems(10); }
void DebugInterface::BattlePass_Add100Cake() { ActivityMgr::AddBattlePassActivityItems(100); }
void DebugInterface::BattlePass_AddStage() { BattlePass_AddLv(1); }
void DebugInterface::BattlePass_ReduceStage() { BattlePass_AddLv(-1); }
void DebugInterface::BattlePass_ShowLastChance() { ShowLastChance(); }
void DebugInterface::BattlePass_ResetGuide() { PlayerData::RemoveCompleteConfigGuide(kPassTutorial); }
void DebugInterface::BattlePass_ResetStage() { FreshPass(); }

// ---- The pass window's panel ----

class BattlePassAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    // Filled by the panel's number field. Left at 0, the "N" button still runs BattlePass_AddLv,
    // which clears the points of the current level.
    int _editLv = 0;
    int _editNum = 0;

    void OnAddLv1() { BattlePass_AddLv(1); }
    void OnAddLvN() { BattlePass_AddLv(_editLv); }
    void OnAddItem10() { ActivityMgr::AddBattlePassActivityItems(10); }
    void OnAddItem() { ActivityMgr::AddBattlePassActivityItems(_editNum); }
    void OnReset() { FreshPass(); }
    void OnShowPop() { ShowLastChance(); }
    void OnResetGuide() { PlayerData::RemoveCompleteConfigGuide(kPassTutorial); }

private:
    COMPONENT(BattlePassAlert_GM, Base_GM);
};

FIELDS(BattlePassAlert_GM);
GM_PANEL(BattlePassAlert_GM, "BattlePassAlert_GM");

const GMHandlers& BattlePassAlert_GM::Table() {
    using P = BattlePassAlert_GM;
    // Built once, at the first call. It holds pointers to members and not to an object, so one
    // table serves every instance of the panel.
    static const GMHandlers table = GMTable<P>("BattlePass")
                                        .Number("Lv", &P::_editLv, "等级")
                                        .Number("Num", &P::_editNum, "数量")
                                        .Button("AddLv1", &P::OnAddLv1, "等级+1")
                                        .Button("AddLvN", &P::OnAddLvN, "等级+N")
                                        .Button("AddItem10", &P::OnAddItem10, "蛋糕+10")
                                        .Button("AddItem", &P::OnAddItem, "蛋糕+N")
                                        .Button("Reset", &P::OnReset, "重置数据")
                                        .Button("ShowPop", &P::OnShowPop, "显示二次确认界面")
                                        .Button("ResetGuide", &P::OnResetGuide, "重置引导");
    return table;
}
