// What the pass looks like in each themed season, and the numbers its bars show.
#include "engine/core/Format.h"
#include "game/config/EventTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

// Turns the pass's theme into prefab paths and text ids, and a level with its progress into the
// numbers of the bars and the coin bank. Theme reads the season from the player's activity data,
// Folder maps it to a folder name, and Key builds the path from that. Text ids go through Themed,
// which picks by the same cases. A theme without a case of its own falls back to the plain folder
// or text.
std::string BattlePassLook::Folder(ActivityTheme theme) {
    using enum ActivityTheme;
    switch (theme) {
    case Halloween: return "BattlePass_Halloween";
    case ThanksgivingDay: return "BattlePass_Thanksgiving";
    case Christmas: return "BattlePass_Christmas";
    case ValentineDay: return "BattlePass_ValentineDay";
    case Easter: return "BattlePass_Easter";
    case Anniversary: return "BattlePass_Anniversary";
    case SummerCamp: return "BattlePass_SummerCamp";
    default: return "BattlePass";
    }
}

ActivityTheme BattlePassLook::Theme() {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::BattlePass);
}

std::string BattlePassLook::FolderOfPass() { return Folder(Theme()); }

std::string BattlePassLook::Key(std::string_view name) {
    return Format("Prefabs_remote/UI/{0}/{1}", FolderOfPass(), name);
}

// The braced lists below fill Themed by position, so a new season needs its value at the right
// place in each list, besides a case here and in Folder.
std::string BattlePassLook::Themed::Of(ActivityTheme theme) const {
    using enum ActivityTheme;
    switch (theme) {
    case Halloween: return halloween;
    case ThanksgivingDay: return thanksgiving;
    case Christmas: return christmas;
    case ValentineDay: return valentine;
    case Easter: return easter;
    case Anniversary: return anniversary;
    case SummerCamp: return summerCamp;
    default: return fallback;
    }
}

std::string BattlePassLook::PassNameId(ActivityTheme theme) {
    return Themed{"2012004", "2012035", "2012055", "2012075", "2012093", "2012111", "2012128", "2012142"}.Of(theme);
}

// At the last normal level the bar starts over with each full target: with a target of 50, a
// progress of 120 shows as 20 of 50. Past that level it stays full. Target and goal are both held
// to at least 1, and a missing row counts as a goal of 1, so the remainder never divides by zero.
BattlePassLook::Bar BattlePassLook::WindowBar(int lv, int num) {
    const int n = ActivityMgr::bpNormalMaxLevel;
    const int step = std::max(ActivityMgr::bpLastTargetNum, 1);
    if (lv < n) {
        const BattlePassVo* row = ActivityMgr::GetBattlePassVo(lv);
        return {num, std::max(row ? row->GoalNumber : 1, 1)};
    }
    if (lv == n) return {num % step, step};
    return {step, step};
}

BattlePassLook::Bar BattlePassLook::ButtonBar(int lv, int num) { return WindowBar(lv, num); }

// At the last normal level the bank pays for whole targets, because the integer division comes
// first: a progress of 120 with a target of 50 and 10 coins gives 2 * 10 = 20, not 24.
int BattlePassLook::BankCoins(int lv, int num) {
    const int n = ActivityMgr::bpNormalMaxLevel;
    if (lv > n) return ActivityMgr::BP_BONUS_COIN_COUNT;
    if (lv < n || ActivityMgr::bpLastTargetNum <= 0) return 0;
    return num / ActivityMgr::bpLastTargetNum * ActivityMgr::bpLastCoinNum;
}

// Past the last normal level one caption serves owners and non-owners in all themes.
std::string BattlePassLook::BonusCaption(int lv, bool owned, ActivityTheme theme) {
    const int n = ActivityMgr::bpNormalMaxLevel;
    if (lv > n) return "2012009";
    if (lv == n)
        return owned
                   ? "2012008"
                   : Themed{"2012167", "2012173", "2012168", "2012169", "2012170", "2012172", "2012174", "2012171"}.Of(
                         theme);
    return owned ? Themed{"2012007", "2012037", "2012057", "2012077", "2012095", "2012113", "2012130", "2012144"}.Of(
                       theme)
                 : Themed{"2012006", "2012036", "2012056", "2012076", "2012094", "2012112", "2012129", "2012143"}.Of(
                       theme);
}

std::string BattlePassLook::BankTip(bool owned, ActivityTheme theme) {
    return owned ? Themed{"2012018", "2012042", "2012062", "2012082", "2012100", "2012118", "2012018", "2012157"}.Of(
                       theme)
                 : Themed{"2012020", "2012043", "2012063", "2012083", "2012101", "2012119", "2012134", "2012148"}.Of(
                       theme);
}
