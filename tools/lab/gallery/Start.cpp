// The pre-level window and the windows that it opens.
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"

#include "game/ads/ADMgr.h"
#include "game/config/CfgFiles.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/flow/start/AdReward.h"
#include "game/level/flow/start/ItemBuyAlert.h"
#include "game/level/flow/start/LevelLists.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/level/flow/start/WinningStreak.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The pre-level window and the windows it opens stand over home, whose start button and bars open them: the save made
// before is launched until home has settled.
void LaunchHome(Driver& driver) {
    driver.Launch();
    driver.WaitForHome();
    driver.Wait(1);
}

// The player has reached `highest`; the window shows one of the installed levels.
void OpenPreLevel(Driver& driver, int highest, int level = 5) {
    // The highest level goes into the save, so it has to be set before the launch; `level` only
    // picks what the window shows. With 27 and the default, a player at level 27 looks at level 5.
    driver.SaveAtSecondRoom(highest);
    LaunchHome(driver);
    UIMgr::Instance()->ShowGameStart(level);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
}

// Initialising this constant is what registers the steps, at program start; nothing here reads its
// value, hence the attribute.
[[maybe_unused]] const bool startStepsAdded = Script::AddSteps({
    {"pre-level [LEVEL]", "Open the pre-level window for a level, or for the next one",
     [](Driver& driver, Script::Args args) {
         UIMgr::Instance()->ShowGameStart(int(Script::Number(args, 0)));
         driver.WaitForWindow("GameStartAlert");
     }},
    {"play [SECONDS]", "Tap the pre-level window's play button, the big or the small one, whichever it shows",
     [](Driver& driver, Script::Args args) {
         // The limit holds for each of the two waits below, not for their sum: with the default of
         // 20, a window that comes late and a button that comes later still can take close to 40
         // seconds.
         const float timeout = Script::Number(args, 0, 20);
         driver.WaitForWindow("GameStartAlert", timeout);
         // Empty means that no button was found yet. The view may outlive the lambda's loop
         // because it points at string literals.
         std::string_view shown;
         driver.WaitUntil(
             "a play button in reach",
             [&] {
                 // Being in the tree is not enough: a button counts only when a tap can reach it.
                 // The loop does not stop at the first match, so if both could be reached, the
                 // small button, named last, would be tapped.
                 for (const std::string_view name : {"GameStartAlert/playButton", "GameStartAlert/playSmallButton"}) {
                     const Ref<Node> button = driver.Find(name);
                     if (button && driver.ReachablePoint(button)) shown = name;
                 }
                 return !shown.empty();
             },
             timeout);
         driver.Tap(shown);
     }},
    {"lives COUNT", "Leave the player that many lives, the refill running from now as after a level lost",
     [](Driver&, Script::Args args) {
         PlayerData::SetLifeCount(int(Script::Number(args, 0)));
         // An end time of zero lies in the past, so no unlimited lives cover up the count just
         // set. The refresh comes last, to work from both new values.
         PlayerData::SetLifeEndlessEndTime(0);
         PlayerData::RefreshLifeCount();
     }},
});

}

SCREEN(GameStartAlert) { OpenPreLevel(driver, 27); }

// Level 4 is passed twice, since the default of 5 would show a level above the highest one
// reached.
SCREEN(GameStartAlertLocked) { OpenPreLevel(driver, 4, 4); }

// The first visit at the level where the boosters unlock, by a player who owns none: all three come out free.
SCREEN(GameStartAlertUnlock) {
    // The unlock level is read from the tables before anything is launched, so they are loaded
    // here first.
    CfgFiles::LoadAll();
    const int unlock = ParameterCFG::Int("UnlockGameStartItemLevel");
    driver.SaveAtSecondRoom(unlock);
    // Recording the level just below the unlock makes the coming visit the first one at it: for an
    // unlock at 9, this would store 8.
    PlayerData::SetMaxUnlockStartItemLevelId(unlock - 1);
    PlayerData::SetUnlockStartItemUsed(0);
    for (int id : {ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor})
        PlayerData::GetItemData().GetItemInfo(id).itemCount = 0;
    // The loop changed the counts in memory only; they are saved before the launch, once for all
    // three.
    PlayerData::GetItemData().SaveData();
    LaunchHome(driver);
    UIMgr::Instance()->ShowGameStart(unlock);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(2.5f);
}

// A hard level dresses the window, title and all.
SCREEN(GameStartAlertHard) { OpenPreLevel(driver, 31, 31); }

// Its reward line, shorter without the double time's clock, with its tip open over the win streak.
SCREEN(GameStartAlertHardRewardTip) {
    // The tip hangs on a button of the window, so it can be tapped only after OpenPreLevel has let
    // the window settle.
    OpenPreLevel(driver, 31, 31);
    driver.Tap("helpBtn");
    driver.Wait(0.5f);
}

SCREEN(GameStartAlertWinningStreak) {
    driver.SaveAtSecondRoom(31);
    LaunchHome(driver);
    // A reference to the live data: the event is opened after home has settled and before the
    // window is shown, with no save needed between.
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::WinningStreak)].State = ActivityInfo::kOpen;
    events.WinningStreakCount = 2;
    // A second counter, apart from the event's own WinningStreakCount above: the two are set
    // separately and may differ, here 12 and 2.
    PlayerData::SetWinStreakCount(12);
    UIMgr::Instance()->ShowGameStart(3);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
}

SCREEN(WinningStreakAlert) {
    driver.SaveAtSecondRoom(31);
    LaunchHome(driver);
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::WinningStreak)].State = ActivityInfo::kOpen;
    events.WinningStreakCount = 2;
    // Opened directly, without the pre-level window beneath it, so the callback has to make the
    // Init call itself.
    UIMgr::Instance()->ShowAlert<WinningStreakAlert>(
        WinningStreakAlert::kKey, Unowned([](Ref<WinningStreakAlert> help) { help->Init({}, false); }));
    driver.WaitForWindow("WinningStreakAlert");
}

SCREEN(LifeStoreAlert) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    PlayerData::SetLifeCount(2);
    // Dated 11 minutes back, 660,000 ms, so that the countdown to the next life is caught partway
    // and not at its start.
    PlayerData::SetLifeRecoverStartTime(TimeU::Now() - 11 * TimeU::kMsPerMinute);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The queue that PreLoad fills is the one given to the window below, so both calls must share
    // it, PreLoad first.
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
}

// Every life held: the full mark, and no countdown to a next life.
SCREEN(LifeStoreAlertFull) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    // Asked from the game and not written as a number, so the screen still shows a full store if
    // the maximum changes.
    PlayerData::SetLifeCount(GameMgr::LifeMaxCount());
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
}

SCREEN(LifeStoreAlertEmpty) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    IapMgr::InitCfg(); // the gift's price, which a launch would have asked the store for
    PlayerData::SetLifeCount(0);
    // Only 4 minutes of recovery have passed; a start further back than one life's refill would no
    // longer fit a player with none.
    PlayerData::SetLifeRecoverStartTime(TimeU::Now() - 4 * TimeU::kMsPerMinute);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
    driver.Wait(0.5f);
}

SCREEN(ItemBuyAlert) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // PreLoad and Init each name the booster; change one and the other must follow, or the window
    // is prepared for a different item than it sells.
    ItemBuyAlert::PreLoad(*queue, ItemId::Item_StartBomb, 3, LevelDifficultyType::Normal);
    UIMgr::Instance()->ShowAlert<ItemBuyAlert>(ItemBuyAlert::kKey, Unowned([](Ref<ItemBuyAlert> shop) {
                                                   shop->Init(ItemId::Item_StartBomb, false, false, false, {}, {});
                                               }),
                                               {.queue = queue});
    driver.WaitForWindow("ItemBuyAlert");
}

SCREEN(GameStartAdRewardAlert) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    ADMgr::Instance()->PreInit();
    UIMgr::Instance()->ShowAlert<GameStartAdRewardAlert>(
        GameStartAdRewardAlert::kKey,
        Unowned([](Ref<GameStartAdRewardAlert> window) { window->Init(ItemId::Item_StartColor, {}); }),
        {.showBlackBgType = kNoMask});
    driver.WaitForWindow("GameStartAdRewardAlert");
    driver.Wait(3);
}

// Offered again over the level given up: its board gone and its bars slid away, as the retry finds the level scene.
SCREEN(GameStartAlertRetry) {
    // This screen starts from a level and not from home: the two calls below act on the level
    // scene's instances, so the level must be open first.
    LevelPlay::Open(driver, "31");
    LevelLogic::Instance()->HideChess();
    LevelSceneUI::Instance()->FailHideUI();
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::WinningStreak)].State = ActivityInfo::kOpen;
    // Together these tell of a streak just lost: two wins before the level, none after it.
    events.WinningStreakPreCount = 2;
    events.WinningStreakCount = 0;
    PlayerData::SetLifeCount(4);
    // The callback takes over the window's Init in order to pass its flags, the first two true;
    // the level is handed on as ShowGameStart gives it.
    UIMgr::Instance()->ShowGameStart(3, {.callbackOnOpened = Unowned([](Ref<BaseAlert> window, auto level) {
                                             window.As<GameStartAlert>()->Init(level, true, true, false, false, false);
                                         })});
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(2.5f);
}

SCREEN(LevelSelectView) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    // A static value, so it must be set before the window opens, and it stays at 3 after this
    // screen is done.
    LevelSelectView::LastSelectedLevelId = 3;
    UIMgr::Instance()->ShowAlert(LevelSelectView::kKey);
    driver.WaitForWindow("LevelSelectView");
}

SCREEN(GameStartAlertDoubleReward) {
    driver.SaveAtSecondRoom(27);
    LaunchHome(driver);
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::CollectPlane)].State = ActivityInfo::kOpen;
    // The double time counts as running while its end lies ahead: 47 minutes, or 2,820,000 ms,
    // from now.
    events.LevelDoubleRewardEndTime = TimeU::Now() + 47 * TimeU::kMsPerMinute;
    // The win streak that home's first check opened stays open beside it, as a player meets the two.
    UIMgr::Instance()->ShowGameStart(5);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
    driver.Tap("helpBtn");
    driver.Wait(0.5f);
}

SCREEN(GameStartAlertAdvert) {
    driver.SaveAtSecondRoom(30);
    LaunchHome(driver);
    driver.KeepAdvertsRunning();
    // The advert is waited for before the window opens, so that the window finds one loaded from
    // its first moment.
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); });
    UIMgr::Instance()->ShowGameStart(5);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
}

SCREEN(GameStartAlertBoosters) {
    driver.SaveAtSecondRoom(27);
    ItemData& items = PlayerData::GetItemData();
    // The boosters are put in different states: none of the bomb left, the color one endless for
    // 45 minutes, and Item_StartTwoSpecial as the save has it. All this is saved before the
    // launch.
    items.GetItemInfo(ItemId::Item_StartBomb).itemCount = 0;
    items.GetItemInfo(ItemId::Item_StartColor).endlessEndTime = TimeU::Now() + 45 * TimeU::kMsPerMinute;
    items.SaveData();
    LaunchHome(driver);
    UIMgr::Instance()->ShowGameStart(5);
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
    driver.Tap("startItemContent1/toggle");
    driver.Wait(0.3f);
}
