// The console's actions on the player: lives, win streak, coins, stars and rooms, the wheel's switches and the level
// reached.
#include "game/debug/DebugInterface.h"

#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/debug/DebugActionsU.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rescue/ui/RescueLevelSelectView.h"
#include "game/resources/LevelConfigPack.h"
#include "game/resources/ResQueue.h"
#include "game/shop/SpinData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

using namespace DebugActionsU;

constexpr int kStarMax = 32767;
constexpr int kFarStep = 100000;
constexpr int kFarLevelStep = 100000000;
constexpr int kMaxEditLevel = 9999;
constexpr int kFreeNameChanges = 2;

void Notify(std::string_view key) { ObserverMgr::notifyObserver(key); }

// Coin actions go through here so that the balance is written before observers are told, and a
// listener that reads it back finds the new amount.
void SetCoins(int coins) {
    PlayerData::SetGoldCoin(coins);
    Notify("Coin_ShowChange");
}

// The steps that follow every change of room.
void AfterSceneChange() {
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
}

}

// ---- Lives

void DebugInterface::PlayerData_AddLive() { PlayerData::AddLife(1); }
void DebugInterface::PlayerData_Add5Lives() { PlayerData::AddLife(5); }

void DebugInterface::PlayerData_ClearLife() {
    // The endless period is ended before the lives are taken. The cost is the whole current count,
    // and the notice goes out once both changes are made.
    PlayerData::SetLifeEndlessEndTime(-1);
    PlayerData::CostLife(PlayerData::LifeCount());
    Notify("Life_ShowChange");
}

// ---- Win streak

void DebugInterface::PlayerData_AddWinStreak(int count) {
    const int streak = PlayerData::WinStreakCount() + count;
    PlayerData::SetWinStreakCount(streak);
    // The record only rises. With a streak of 3 and a record of 10, adding 5 gives 8 and leaves
    // 10, while adding 8 gives 11 and raises the record to 11. Clearing the streak leaves the
    // record alone.
    PlayerData::SetMaxWinStreakCount(std::max(PlayerData::MaxWinStreakCount(), streak));
}

void DebugInterface::PlayerData_ClearWinStreak() { PlayerData::SetWinStreakCount(0); }

// ---- Coins

void DebugInterface::PlayerData_Add1000Coin() { SetCoins(PlayerData::GoldCoin() + 1000); }
// The floor keeps a small balance from going negative: 400 coins less 1000 leaves 0.
void DebugInterface::PlayerData_Reduce1000Coin() { SetCoins(std::max(0, PlayerData::GoldCoin() - 1000)); }
void DebugInterface::PlayerData_Add10000Coin() { SetCoins(PlayerData::GoldCoin() + 10000); }
void DebugInterface::PlayerData_Reduce10000Coin() { SetCoins(std::max(0, PlayerData::GoldCoin() - 10000)); }
void DebugInterface::PlayerData_ClearCoin() { SetCoins(0); }

void DebugInterface::PlayerData_SetCoinCount(const std::string& text) {
    // Text that does not parse changes nothing and sends no notice.
    if (const std::optional<int> coins = Strings::ParseInt(text)) SetCoins(*coins);
}

// Its entry only shows the account id, as its prompt.
void DebugInterface::PlayerData_ShowId(const std::string&) {}

void DebugInterface::PlayerData_ResetNameChangeCount() { PlayerData::SetEditNameCount(kFreeNameChanges); }

// The running game keeps what it holds in memory; the wipe shows at the next launch.
void DebugInterface::PlayerData_ClearData() {
    Prefs::DeleteAll();
    Prefs::LetGo();
    const std::string folder = Os::DataFolder();
    // Removal is skipped when the folder is not there, as after an earlier wipe.
    if (Files::FolderExists(folder)) Files::RemoveFolder(folder);
}

void DebugInterface::PlayerData_ClearStoreReview() {
    PrefsU::DeleteKey("HadShowStoreReviewAlert");
    ActivityData& events = PlayerData::GetActivityData();
    const ActivityInfo old = events.GetActivityInfo(ActivityType::StoreReview);
    // The record is replaced whole. The five fields named here are carried over and the others
    // fall back to their defaults, so a field added to ActivityInfo is reset by this action unless
    // it is listed too.
    events.activityInfos[static_cast<int>(ActivityType::StoreReview)] = {.Id = old.Id,
                                                                         .State = old.State,
                                                                         .EndTime = old.EndTime,
                                                                         .PopupCurLevel = old.PopupCurLevel,
                                                                         .Theme = old.Theme};
    PlayerData::SetActivityData(events);
}

// ---- Stars and rooms

void DebugInterface::HelpScene_ChangeStar(int change) {
    // The count stays between 0 and kStarMax: 32000 plus 1000 stops at 32767, and 5 less 10 stops
    // at 0.
    PlayerData::SetStarCount(std::clamp(PlayerData::StarCount() + change, 0, kStarMax));
    Notify("Star_ShowChange");
}

void DebugInterface::HelpScene_Add1000Star() { HelpScene_ChangeStar(1000); }
void DebugInterface::HelpScene_Reduce1000Star() { HelpScene_ChangeStar(-1000); }
void DebugInterface::HelpScene_Add10Star() { HelpScene_ChangeStar(10); }
void DebugInterface::HelpScene_Reduce10Star() { HelpScene_ChangeStar(-10); }

void DebugInterface::HelpScene_Change(int change) {
    HelpGameData& rooms = PlayerData::GetHelpGameData();
    // Going back clears the highest finished room before the change is applied. Going forward, or
    // a change of 0, keeps it.
    if (change < 0) rooms.mMaxFinishHelpSceneId = 0;
    rooms.ChangeNewHelpScene(change);
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    rooms.mHelpModule = false;
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
}

void DebugInterface::AddHelpScene1() { HelpScene_Change(1); }
void DebugInterface::AddHelpScene10() { HelpScene_Change(10); }
void DebugInterface::ReduceScene1() { HelpScene_Change(-1); }
void DebugInterface::ReduceScene10() { HelpScene_Change(-10); }
// This passes a change and not a room number: a long step back, and for the last room an equally
// long step forward. Being negative, it also clears the highest finished room.
void DebugInterface::HelpScene_1() { HelpScene_Change(-kFarStep); }
void DebugInterface::HelpScene_Max() { HelpScene_Change(kFarStep); }

void DebugInterface::HelpScene_Selected(const std::string& text) {
    const std::optional<int> sceneId = Strings::ParseInt(text);
    if (!sceneId) return;
    HelpGameData& rooms = PlayerData::GetHelpGameData();
    // The comparison is with the last playable room, not the current one. If that is 50, choosing
    // 49 clears the finished mark, while choosing 50 or more keeps it.
    if (*sceneId < GameMgr::helpGame_MaxCanPlaySceneId()) rooms.mMaxFinishHelpSceneId = 0;
    rooms.ChangeToNewHelpScene(*sceneId);
    rooms.mHelpModule = false;
    AfterSceneChange();
}

// ---- Help rewards

void DebugInterface::TriggerHelpRewards() { HelpRewardsU::Triggered(); }
// A default-constructed record takes the place of the old one, so no field of the old progress
// survives.
void DebugInterface::ResetHelpRewards() { PlayerData::SetHelpRewardsData(HelpRewardsData()); }

void DebugInterface::ChangeHelpRewardsTotalNum(int change) {
    HelpRewardsData& rewards = PlayerData::GetHelpRewardsData();
    // The count stops at zero, so 2 with a change of -5 becomes 0. The record is edited in place
    // through the reference and then saved.
    rewards.totalGetTimes = std::max(0, rewards.totalGetTimes + change);
    rewards.SaveData();
}

// ---- Content limits of this run

void DebugInterface::ChangeMaxLvMaxScene(const DebugArguments& texts) {
    const std::string levelText(FieldOf(texts, 0));
    const std::string sceneText(FieldOf(texts, 1));
    // Gathers the outcomes known at once: a refused level and the result for the room. The two
    // fields are independent, so a bad level does not stop a good room number from being applied.
    std::string notice;
    // Holds an accepted level until both fields are read, because its message has to wait for the
    // config to load and must carry the room's result as well.
    std::optional<int> newLevel;
    if (!levelText.empty()) {
        const std::optional<int> level = Strings::ParseInt(levelText);
        if (!level)
            notice += "关卡修改失败！";
        else if (*level <= 0)
            notice += "关卡修改失败！ 要求lv>0";
        else
            newLevel = *level;
    }
    if (!sceneText.empty()) {
        const std::optional<int> scene = Strings::ParseInt(sceneText);
        if (!scene) {
            notice += "装修修改失败！";
        } else if (*scene < 1) {
            notice += "装修修改失败！ 要求map>0";
        } else {
            GameMgr::local_helpGame_MaxCanPlaySceneId = GameMgr::ClampDebugHelpSceneId(*scene);
            notice += "装修修改成功！";
        }
    }
    if (newLevel) {
        // The limit is raised or lowered before the config is looked up, and a missing config does
        // not undo it. The lookup only decides which message is shown.
        GameMgr::local_maxLevelId = *newLevel;
        // The notice is captured by copy, so the callback does not depend on this function's local
        // variables if it runs after the return.
        LevelConfigPack::Load("Level", *newLevel, Unowned([notice](const FileBytes& bytes) {
                                  const bool found = bytes && !bytes->empty();
                                  Notice((found ? "关卡修改成功！" : "关卡修改可能失败！包内配置不存在！！") + notice);
                              }));
    } else if (!notice.empty()) {
        // Reached when no level was accepted. With both fields empty there is nothing to report,
        // and no message appears.
        Notice(notice);
    }
}

// ---- The spin wheel

void DebugInterface::Spin_BigRewards() {
    DebugMgr::IsSpinDebug = !DebugMgr::IsSpinDebug;
    // The spin record is prepared only when the switch goes on. Switching off leaves the record as
    // it then stands, but observers are told both times.
    if (DebugMgr::IsSpinDebug) {
        SpinData spin = PlayerData::GetSpinData();
        spin.lastOpenTime = 0;
        spin.lastDayRefreshTime = 0;
        spin.periodsBegun = {};
        spin.periodsBegun = {};
        spin.todayAdSpinCount = 4;
        PlayerData::SetSpinData(spin);
    }
    Notify("UpdateActiveBtn");
}

std::string DebugInterface::Spin_BigRewardTest_Title() const {
    return std::string("转盘大奖：\n") + (DebugMgr::IsSpinDebug ? "开" : "关");
}

void DebugInterface::Spin_RemoveAds() { DebugMgr::IsSpinAdDebug = !DebugMgr::IsSpinAdDebug; }

std::string DebugInterface::Spin_AdTest_Title() const {
    return std::string("转盘去广告：\n") + (DebugMgr::IsSpinAdDebug ? "开" : "关");
}

void DebugInterface::Spin_Reset() {
    PlayerData::GetActivityData().SetActivityDailyPopupTimes(ActivityType::Spin, 0);
    SpinData& spin = PlayerData::GetSpinData();
    // Unlike the big-prize switch, a reset leaves lastOpenTime alone and sets the count of ad
    // spins to zero. The day's pop-up count for the wheel is cleared as well.
    spin.lastDayRefreshTime = 0;
    spin.periodsBegun = {};
    spin.todayAdSpinCount = 0;
    PlayerData::SetSpinData(spin);
    Notify("UpdateActiveBtn");
}

// ---- Levels

void DebugInterface::Level_StartSelectedLevel(const std::string& text) {
    const std::optional<int> levelId = Strings::ParseInt(text);
    // Checked before the browser is closed, so a mistyped number leaves the console open for
    // another try.
    if (!levelId) return;
    UIMgr::Instance()->CloseAlert(kBrowserKey);
    OpenPreLevelWindow(*levelId);
}

// Never below the first level nor past the last that exists.
void DebugInterface::Level_AddLevel(int change) {
    DebugEx::LogErrorFormat("MaxUnlockLevelId 1:{0}", PlayerData::MaxUnlockLevelId());
    // Widened to 64 bits so that a large step cannot overflow the sum.
    const int64_t wanted = int64_t(PlayerData::MaxUnlockLevelId()) + change;
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order. From level 5, a change of -10 asks for -5 and gives 1.
    const int level = int(std::clamp<int64_t>(wanted, 1, std::max(1, GameMgr::maxLevelId())));
    // The setter is skipped when clamping leads back to the same level, as when stepping up from
    // the last one.
    if (level != PlayerData::MaxUnlockLevelId()) PlayerData::SetMaxUnlockLevelId(level);
    DebugEx::LogErrorFormat("MaxUnlockLevelId 2:{0}", PlayerData::MaxUnlockLevelId());
    // The third log reads the stored key directly, to compare with the value PlayerData reports.
    // The -1 is the fallback passed for the key.
    DebugEx::LogErrorFormat("MaxUnlockLevelId 3:{0}", Prefs::GetInt("kCurrentLevelId", -1));
}

void DebugInterface::Level_AddLevel1() { Level_AddLevel(1); }
void DebugInterface::Level_AddLevel10() { Level_AddLevel(10); }
void DebugInterface::Level_AddLevel100() { Level_AddLevel(100); }
void DebugInterface::Level_AddLevel1000() { Level_AddLevel(1000); }
void DebugInterface::Level_ReduceLevel1() { Level_AddLevel(-1); }
void DebugInterface::Level_ReduceLevel10() { Level_AddLevel(-10); }
void DebugInterface::Level_ReduceLevel100() { Level_AddLevel(-100); }
void DebugInterface::Level_ReduceLevel1000() { Level_AddLevel(-1000); }
// The far steps rely on the clamp in Level_AddLevel: the one down lands on level 1, and the one up
// on the last level as long as fewer than kFarLevelStep levels exist.
void DebugInterface::Level_1() { Level_AddLevel(-kFarLevelStep); }
void DebugInterface::Level_Max() { Level_AddLevel(kFarLevelStep); }

void DebugInterface::SetMaxditLevel(const std::string& text) {
    // Larger entries are cut to kMaxEditLevel, so 12000 is stored as 9999.
    if (const std::optional<int> count = Strings::ParseInt(text))
        Prefs::SetInt("MaxEditLevel", std::min(*count, kMaxEditLevel));
}

void DebugInterface::OpenRescueLevelView() {
    // Open windows are closed first, the console's browser among them, so the call must stay ahead
    // of the one that shows the level view.
    UIMgr::Instance()->CloseAllAlert(false, "");
    UIMgr::Instance()->ShowAlert(RescueLevelSelectView::kKey, {.showBlackBgType = kOwnMask});
}

void DebugInterface::ResetRescue() {
    PlayerData::SetLastRescueSceneId(0);
    PlayerData::SetLastRescueLevelId(0);
    // Rescue progress is cleared together with the completion records of its four tutorials, so
    // that neither is left behind from the earlier run.
    for (const int guide :
         {GuideMgr::rescueGuideId1, GuideMgr::rescueGuideId2, GuideMgr::rescueGuideId3, GuideMgr::rescueGuideId4})
        PlayerData::RemoveCompleteConfigGuide(guide);
}
