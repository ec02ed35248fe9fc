/*
 * Each button edits the player's live records directly, mostly through Events(), and then makes
 * the change count. Coin, star and scene steps notify observers, while most event steps save the
 * record and then, where needed, have ActivityMgr check the event again. That order matters,
 * because the manager should find the finished record and not a half-reset one. Steps that the
 * console also offers are handed to DebugInterface. The labels are refreshed when the window is
 * enabled and after a step that changes what they show.
 */
#include "game/debug/MainDebugDataAlert.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

#include <algorithm>

// Only level must be bound in the prefab, which is why StartWithLevel reads it without a test. The
// optional labels may be null and are tested before use.
FIELDS(MainDebugDataAlert, REQUIRED(level), OPTIONAL(levelTest), OPTIONAL(levelTestCount), OPTIONAL(battlePassTheme),
       OPTIONAL(mergeTheme), OPTIONAL(oneOnOneCfg), HANDLER(SetLevelPass1), HANDLER(SetLevelPass2),
       HANDLER(SetLevelPass3), HANDLER(ResetLevelProgress), HANDLER(AddLevelProgress), HANDLER(ResetCollectStage),
       HANDLER(AddCollectStage), HANDLER(ReduceCollectStage), HANDLER(ClearBalloonDogData),
       HANDLER(DebugSimulateBalloonDogSuccess), HANDLER(DebugSimulateBalloonDogFail), HANDLER(ClearCWData),
       HANDLER(SimulateCWWin), HANDLER(ClearBRData), HANDLER(SimulateBRWin), HANDLER(SimulateBRLose),
       HANDLER(ResetCoinChallenge), HANDLER(AddCoinChallengeCount), HANDLER(ResetBpStage), HANDLER(AddBpStage),
       HANDLER(ReduceBpStage), HANDLER(AddBpCake), HANDLER(AddMergeBox), HANDLER(AddMergeLevel),
       HANDLER(ReduceMergeLevel), HANDLER(ShowAllMergeItems), HANDLER(ResetMerge), HANDLER(ResetNewFriendTask),
       HANDLER(ResetOneOnOne), HANDLER(ChangeOneOnOneRobotCfg), HANDLER(AddOneOnOneEnergy), HANDLER(CupAddMyCup),
       HANDLER(CupAddRobot), HANDLER(ChangeActivityTheme), HANDLER(AddLives), HANDLER(AddCoin), HANDLER(AddBell),
       HANDLER(AddShell), HANDLER(ClearLife), HANDLER(ClearData), HANDLER(AddHelpScene1), HANDLER(AddHelpScene10),
       HANDLER(ReduceScene1), HANDLER(ReduceScene10), HANDLER(AddLevel1), HANDLER(AddLevel10), HANDLER(AddLevel100),
       HANDLER(ReduceLevel1), HANDLER(ReduceLevel10), HANDLER(ReduceLevel100), HANDLER(StartWithLevel),
       HANDLER(AddLevelTestCount), HANDLER(ReduceLevelTestCount), HANDLER(Hide));

namespace {

constexpr int kDataCoinStep = 10000;
constexpr int kDataStarStep = 1000;

// Upper end of the clamp in MoveMergeLevel, the same for both boards.
constexpr int kMergeTopLevel = 11;
constexpr int kCupGroupSize = FirebaseDbMgr::kCupGroupSize;
constexpr const char* kRobotSetting = "1v1机器人档位:";
constexpr const char* kAllMergeItems = "1|1|2|3|4|5|6|7|8|9|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
constexpr const char* kAllMerge2Items = "1|1|2|3|4|5|6|7|8|9|10|11|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

// The label's text is the only place where the test count is kept, so the steps read it back from
// there. A missing label or text that is not a number counts as 0.
int Shown(const Ref<Label>& label) { return label ? Strings::ParseInt(label->Text()).value_or(0) : 0; }

// Returns a reference, so what the handlers assign through it lands in the live record without a
// setter. Lasting storage still needs SaveData.
ActivityData& Events() { return PlayerData::GetActivityData(); }

// The look that the theme table holds for the kind now, or None.
ActivityTheme ThemeOf(ActivityType type) {
    // Find gives a pointer that is null when the table has no entry for the kind, hence the test
    // before Theme is read.
    const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(type);
    return current ? current->Theme : ActivityTheme::None;
}

void ShowTheme(const Ref<Label>& label, ActivityTheme theme) {
    if (label) label->SetText(EnumName(theme));
}

}

// Runs whenever the window is enabled, so looks and the robot setting that changed elsewhere in
// the meantime are shown afresh.
void MainDebugDataAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (level) level->SetTextWithoutNotify("1");
    ShowTheme(battlePassTheme, ThemeOf(ActivityType::BattlePass));
    ShowTheme(mergeTheme, ThemeOf(ActivityType::Merge));
    ShowOneOnOneCfg();
}

void MainDebugDataAlert::ShowOneOnOneCfg() {
    if (oneOnOneCfg) oneOnOneCfg->SetText(kRobotSetting + std::to_string(Events().OneOnOneRobotCfgId));
}

void MainDebugDataAlert::AddLives() { PlayerData::AddLife(5); }

void MainDebugDataAlert::AddCoin() {
    // The balance changes first and the notification follows, so that listeners reading the
    // balance get the new one.
    PlayerData::GrantCoins(kDataCoinStep);
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

// Down to no coins at most: the coin bar, the shops and the save know no debt.
void MainDebugDataAlert::AddBell() {
    // With 4000 coins the difference is -6000, which max turns into 0; with 25000 it leaves 15000.
    PlayerData::SetGoldCoin(std::max(0, PlayerData::GoldCoin() - kDataCoinStep));
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

void MainDebugDataAlert::AddShell() {
    PlayerData::SetStarCount(PlayerData::StarCount() + kDataStarStep);
    ObserverMgr::notifyObserver("Star_ShowChange");
}

void MainDebugDataAlert::ClearLife() { DebugInterface::Instance().PlayerData_ClearLife(); }
void MainDebugDataAlert::ClearData() { DebugInterface::Instance().PlayerData_ClearData(); }

void MainDebugDataAlert::ChangeScene(int change) {
    // Unlike the console's steps, this window never clears the finished scene on a step back.
    HelpGameData& rooms = PlayerData::GetHelpGameData();
    rooms.ChangeNewHelpScene(change);
    // The talk marker and the help module flag are put back after the scene has moved and before
    // observers are told, so the background update runs with all three settled.
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    rooms.mHelpModule = false;
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
}

// A level below the first was once saved here: the steps now keep within the levels that exist.
void MainDebugDataAlert::ChangeLevel(int change) { DebugInterface::Instance().Level_AddLevel(change); }

void MainDebugDataAlert::StartWithLevel() {
    // Empty text or text that is not a whole number yields no value, and then no window opens.
    if (const std::optional<int> id = Strings::ParseInt(level->Text())) DebugActionsU::OpenPreLevelWindow(*id);
}

void MainDebugDataAlert::AddLevelTestCount() {
    if (levelTestCount) levelTestCount->SetText(std::to_string(Shown(levelTestCount) + 1));
}

void MainDebugDataAlert::ReduceLevelTestCount() {
    // A count of 1 stays as it is; 5 becomes 4.
    if (levelTestCount && Shown(levelTestCount) != 1)
        levelTestCount->SetText(std::to_string(Shown(levelTestCount) - 1));
}

// ---- Level pass

void MainDebugDataAlert::SetLevelPass(int curIdx, int rewardIdx) {
    // Changes memory only. Both places are set together, as a pair such as 7 and 3, so neither is
    // left over from an earlier button.
    Events().levelPassCurIdx = curIdx;
    Events().levelPassRewardIdx = rewardIdx;
}

// Moves the current place alone; the reward place stays behind, and nothing is saved here.
void MainDebugDataAlert::AddLevelProgress() { ++Events().levelPassCurIdx; }

// ---- Collect events

// The console's own entries, so that both places step the stage alike.
void MainDebugDataAlert::ResetCollectStage() { DebugInterface::Instance().Collect_ResetStage(); }
void MainDebugDataAlert::AddCollectStage() { DebugInterface::Instance().Collect_AddStage(); }
void MainDebugDataAlert::ReduceCollectStage() { DebugInterface::Instance().Collect_ReduceStage(); }

// ---- Balloon dog, races, coin challenge

void MainDebugDataAlert::ClearBalloonDogData() { ActivityMgr::DebugClearBalloonDogData(); }
void MainDebugDataAlert::DebugSimulateBalloonDogSuccess() { ActivityMgr::DebugSimulateBalloonDogSuccess(); }
void MainDebugDataAlert::DebugSimulateBalloonDogFail() { ActivityMgr::DebugSimulateBalloonDogFail(); }
void MainDebugDataAlert::ClearCWData() { ActivityMgr::ResetCumulativeWins(); }
void MainDebugDataAlert::SimulateCWWin() { ActivityMgr::NotifyCumulativeWinsSuccess(); }
void MainDebugDataAlert::ClearBRData() { ActivityMgr::ResetBalloonRace(); }
void MainDebugDataAlert::SimulateBRWin() { ActivityMgr::NotifyBalloonRaceSuccess(); }
void MainDebugDataAlert::SimulateBRLose() { ActivityMgr::NotifyBalloonRaceFailed(); }

void MainDebugDataAlert::ResetCoinChallenge() { DebugInterface::Instance().CoinChallenge_Reset(); }

void MainDebugDataAlert::AddCoinChallengeCount(int count) {
    Events().coinChallengeCount = SumOfCounts(Events().coinChallengeCount, count);
    Events().SaveData();
}

// ---- Battle pass

void MainDebugDataAlert::ResetBpStage() {
    // Takes the pass back to level 1 with nothing earned or claimed, and removes the ticket. The
    // event is closed first and the manager is called only after the save, so that it starts from
    // a complete fresh record.
    ActivityData& events = Events();
    PlayerData::SetHasRemoveAds(false);
    events.SetActivityGuideState(ActivityType::BattlePass, -1);
    events.SetActivityState(ActivityType::BattlePass, ActivityInfo::kClosed);
    // guides is a local copy. Without the setter call below, the reset would not be handed back to
    // PlayerData.
    ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
    guides.ResetActivityGuideSuccess(ActivityType::BattlePass);
    PlayerData::SetActivityFingerGuideData(guides);
    events.BattlePassTicketEndTime = 0;
    ActivityMgr::isBpTicketActivated = false;
    events.BattlePassGetRewards.clear();
    events.BattlePassLv = 1;
    events.BattlePassNum = 0;
    // The shown values and the manager's last known ones go back together with the real ones. If
    // one pair were left out, the old and new progress would differ, for example a shown level 6
    // against a real level 1.
    events.BattlePassShowLv = 1;
    events.BattlePassShowNum = 0;
    ActivityMgr::lastBattlePassLv = 1;
    ActivityMgr::lastBattlePassNum = 0;
    events.SaveData();
    ActivityMgr::CheckBattlePassActivity();
    ActivityMgr::ResetBattlePassActivity(false);
}

void MainDebugDataAlert::MoveBpStage(int change) {
    // Progress within the level is dropped in both directions: level 3 with 40 becomes level 4
    // with 0, or level 2 with 0.
    Events().BattlePassLv += change;
    Events().BattlePassNum = 0;
    Events().SaveData();
    ActivityMgr::CheckBattlePassActivity();
    ActivityMgr::ResetBattlePassActivity(false);
}

void MainDebugDataAlert::AddBpCake(int num) { ActivityMgr::AddBattlePassActivityItems(num); }

// ---- Merge boards 1 and 2

void MainDebugDataAlert::AddMergeBox(int num) {
    // The two tests are independent, so with both boards open each of them receives num. The save
    // below runs even when neither is open.
    if (Events().IsActivityOpening(ActivityType::Merge)) ActivityMgr::AddMergeActivityItems(num);
    if (Events().IsActivityOpening(ActivityType::Merge2)) ActivityMgr::AddMerge2ActivityItems(num);
    Events().SaveData();
}

void MainDebugDataAlert::MoveMergeLevel(int change) {
    ActivityData& events = Events();
    // The clamp keeps the level within 1 to 11: a step up from 11 stays at 11, and a step down
    // from 1 gives 0 and is put back to 1.
    if (events.IsActivityOpening(ActivityType::Merge))
        events.MergeShowLevel = std::clamp(events.MergeShowLevel + change, 1, kMergeTopLevel);
    if (events.IsActivityOpening(ActivityType::Merge2))
        events.Merge2ShowLevel = std::clamp(events.Merge2ShowLevel + change, 1, kMergeTopLevel);
    events.SaveData();
}

void MainDebugDataAlert::ShowAllMergeItems() {
    ActivityData& events = Events();
    // The whole board text is overwritten, so the items that lay on the board before are gone. The
    // second board has its own, longer text.
    if (events.IsActivityOpening(ActivityType::Merge)) events.MergeShowScore = kAllMergeItems;
    if (events.IsActivityOpening(ActivityType::Merge2)) events.Merge2ShowScore = kAllMerge2Items;
    events.SaveData();
}

void MainDebugDataAlert::ResetMerge() {
    ActivityData& events = Events();
    // Each Fields entry describes one board by its event types and by pointers to its members in
    // ActivityData, so the same loop body resets both. Unlike the other merge buttons, this one
    // does not ask whether the boards are open.
    for (const MergeGen::Fields* board : {&MergeGen::kGen1, &MergeGen::kGen2}) {
        events.SetActivityGuideState(board->type, 0);
        for (const ActivityType type : {board->type, board->endless, board->gift})
            events.SetActivityState(type, ActivityInfo::kClosed);
        MergeGen::ResetBoard(events, *board, 0);
        // The arrow binds before the .* operator: the member pointer is read from board and then
        // applied to events.
        events.*board->giftClaimCount = 0;
        events.*board->giftCount = 0;
    }
    // The daily ad counts belong to PlayerData and are not reached through the board table's event
    // fields, so they are set one by one.
    PlayerData::SetMergeAdDailyTimes(0);
    PlayerData::SetMerge2AdDailyTimes(0);
    events.SaveData();
}

// ---- Records reset in place

// The run's state, pop-ups, openings and shown flag go; the rest of the record stays.
void MainDebugDataAlert::ResetInPlace(ActivityType type) {
    // info is a copy, and only the assignment at the end puts it into the record. Fields not named
    // here, such as EndTime, keep their values. Nothing is saved; both callers do that once their
    // own changes are made.
    ActivityInfo info = Events().GetActivityInfo(type);
    info.Id = int(type);
    info.State = 0;
    info.PopupTotalTimes = 0;
    info.OpenTimes = 0;
    info.HasShowUI = 0;
    Events().activityInfos[int(type)] = info;
}

void MainDebugDataAlert::ResetNewFriendTask() {
    ResetInPlace(ActivityType::NewFriendTask);
    Events().SaveData();
    ActivityMgr::CheckNewFriendTaskActivity();
    // The home scene or its UI may not exist at this moment, so both are tested before the entry
    // is refreshed.
    if (const Ref<MainScene> home = MainScene::Instance(); home && home->mainSceneUI)
        home->mainSceneUI->UpdateNewFriendTaskActivity(true);
}

void MainDebugDataAlert::ResetOneOnOne() {
    ResetInPlace(ActivityType::OneOnOne);
    // The streak is a field of ActivityData itself and not of the event's info, so ResetInPlace
    // does not touch it.
    Events().OneOnOneStreakCount = 0;
    Events().SaveData();
    ActivityMgr::CheckOneOnOneActivity(false);
}

// ---- One-on-one robots

void MainDebugDataAlert::ChangeOneOnOneRobotCfg() {
    ActivityData& events = Events();
    // Ids run from 1 to the number of settings, not from 0. The increment happens inside the test:
    // with 5 settings, id 4 becomes 5, and id 5 becomes 6 and wraps to 1.
    if (++events.OneOnOneRobotCfgId > int(OneOnOneCFG::items.size())) events.OneOnOneRobotCfgId = 1;
    ShowOneOnOneCfg();
    events.OneOnOneStreakCount = 0;
    events.SaveData();
    // Comes last, when the new id is in place and the streak that belonged to the former setting
    // is cleared.
    ActivityMgr::UpdateOneOnOneRobotData(true);
}

void MainDebugDataAlert::AddOneOnOneEnergy(int count) {
    Events().OneOnOneEnergyCount = SumOfCounts(Events().OneOnOneEnergyCount, count);
    Events().SaveData();
}

// ---- Cups

void MainDebugDataAlert::CupAddMyCup(int cup) {
    const ActivityData& events = Events();
    // Each cup must be both not closed and started. The tests are separate, so one press can add
    // to both cups.
    if (!events.IsActivityClosed(ActivityType::LevelCup) && events.LevelCupStart > 0) LevelCupHelper::AddMyCup(cup);
    if (!events.IsActivityClosed(ActivityType::LevelCup2) && events.LevelHamburgerCupStart > 0)
        LevelHamburgerCupHelper::AddMyCup(cup);
}

// Before the player has a group, a cup of the player's own; a full group takes no robot.
void MainDebugDataAlert::CupAddRobot() {
    if (Events().CupRankId.empty()) return CupAddMyCup(1);
    const int rows = FirebaseDbMgr::MyCupRankCount();
    if (rows >= kCupGroupSize) return;
    // The row count also numbers the robot: with 4 rows in the group the new one is robot4, and
    // once it is counted the next is robot5.
    FirebaseDbMgr::FirstAddPlayerCupToServer(
        "robot" + std::to_string(rows), 1,
        TimeU::Stamp2DataUtcTime(Events().GetActivityInfo(ActivityType::LevelCup).EndTime));
}

// ---- Looks

void MainDebugDataAlert::ChangeActivityTheme(int activityType) {
    const ActivityType type{activityType};
    const ActivityThemeTime* current = GameMgr::activityThemeTimeDic.Find(type);
    // Steps to the look after the current one, or to 1 when the table has none. The last look, Max
    // - 1, steps to Max and wraps to 0.
    int theme = current ? int(current->Theme) + 1 : 1;
    if (theme >= int(ActivityTheme::Max)) theme = 0;
    const DateTime now = TimeU::DateTimeUtcNow();
    const DateTime start(now.Year(), now.Month(), 1, 8);
    // An entry is the kind, a caret, then look, start and end parted by commas; kind 7 with look 2
    // begins "7^2,". In December AddMonths carries the end into January of the next year.
    const std::string entry = Format("{0}^{1},{2},{3}", activityType, theme, start.ToString("yyyy-MM-dd HH:mm:ss"),
                                     start.AddMonths(1).ToString("yyyy-MM-dd HH:mm:ss"));
    const std::string saved = Prefs::GetString("kActivityTheme", "");
    std::string themes;
    bool replaced = false;
    if (!saved.empty()) {
        // Rebuilds the saved list with this kind's entry swapped in its old position and the
        // others copied unchanged. From "3^1,a,b;7^2,c,d" and kind 7, the first part is kept and
        // the second replaced.
        for (const std::string& part : Strings::Split(saved, ';')) {
            // The number before the caret is compared as a whole, so kind 1 does not match an
            // entry for 11. Once one entry has been replaced, later parts are copied as they are.
            const bool isType =
                !replaced && Strings::ParseInt(part.substr(0, part.find('^'))) == std::optional<int>(activityType);
            if (!themes.empty()) themes += ';';
            themes += isType ? entry : part;
            replaced = replaced || isType;
        }
    }
    // No entry for this kind was found, so the new one goes to the end, with a semicolon only if
    // something precedes it.
    if (!replaced) themes += (themes.empty() ? "" : ";") + entry;
    Prefs::SetString("kActivityTheme", themes);
    // The manager gets the very text that was saved, so the running game and the saved setting
    // agree.
    GameMgr::CheckActivityTheme(themes);
    if (type == ActivityType::Merge) ShowTheme(mergeTheme, ActivityTheme{theme});
    if (type == ActivityType::BattlePass) ShowTheme(battlePassTheme, ActivityTheme{theme});
}
