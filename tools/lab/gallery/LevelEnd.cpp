/*
 * Brings up the windows that end or interrupt a level, and a few that open at home, each over its
 * scene. Most screens go the same way: a helper opens the level or home with a fixed player, the
 * screen sets the counters, events or flags that its window is to show, and only then is the
 * window asked for and given time to settle. Some windows are handed a queue that their own
 * PreLoad has filled. The helpers build on each other: a won level is the returning player's level
 * with its bars and board hidden.
 */
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"

#include "engine/render/Canvas.h"
#include "game/ads/ADMgr.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/OutOfStepTips.h"
#include "game/level/flow/end/GiveUpAlert.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/flow/end/UnlockElementAlert.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Seconds given to HideUIandChess to clear the bars and the board before a won level's window is
// opened.
constexpr float kBarsGone = 1;

// A player well into the game, with the discounts used up, in the level that the window comes over: the level's
// windows stand over its scene as the game shows them, and what lies between a window and the scene is seen.
void OpenAsReturningPlayer(Driver& driver, int level = 48) {
    // The level is opened first and the player's values are written after it, so a screen that
    // needs other values must set them after this helper has returned.
    LevelPlay::Open(driver, std::to_string(level));
    PlayerData::SetBuyStepDiscountTimes(2);
    PlayerData::SetGoldCoin(2450);
    // The coin count on show is kept apart from the player's coins, so both get 2450; with one of
    // them left out the two could disagree on the screen.
    GameMgr::currShowGoldCoinValue = 2450;
}

// The same player at home, where the pop-up queue and the settings open their windows.
void OpenAtHome(Driver& driver) {
    driver.LaunchToHome(48);
    PlayerData::SetGoldCoin(2450);
    GameMgr::currShowGoldCoinValue = 2450;
}

// The same once the level is won: its bars have slid away and its board has gone, as the won level's windows find it.
void OpenWonLevel(Driver& driver, int level = 48) {
    OpenAsReturningPlayer(driver, level);
    // Works on the level that is open, so it must come after the opening; the wait then lets the
    // bars slide out before a window stands over them.
    LevelLogic::Instance()->HideUIandChess();
    driver.Wait(kBarsGone);
}

// The won level's window is left by its continue button: the small one beside the advert's when an advert is offered.
void LeaveWonLevel(Driver& driver, Script::Args args) {
    // The limit, 30 seconds unless the script gives another, is used twice, for the window and
    // again for the tap, so the step may take up to about twice that long.
    const float timeout = Script::Number(args, 0, 30);
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", timeout).As<LevelSucessAlert>();
    // The button can be chosen only once the window is there, because the window itself is asked
    // whether an advert is offered.
    driver.Tap(won->IsAdvertOffered() ? "LevelSucessAlert/continueSmallBtn_A2" : "LevelSucessAlert/continueBtn",
               timeout);
}

// Listed as the program starts, so that a script can name the step; the constant only gives the
// call a place to run.
[[maybe_unused]] const bool leaveWonIsListed = Script::AddSteps({
    {"leave-won [SECONDS]",
     "Go on from the won level's window by its continue button (the small one when an advert is offered beside it)",
     LeaveWonLevel},
});

}

// The banner comes over the board whose moves ran out.
SCREEN(OutOfStepTips) {
    Gallery::Open(driver, "level:12");
    // Level 12 has only just been opened, so its step display is told 0 here instead of the moves
    // being played out.
    ObserverMgr::notifyObserver("LevelUI_InitStep", 0);
    driver.Wait(1);
    // Shown with neither an opening animation nor a mask, so the board stays in plain view behind
    // the banner.
    UIMgr::Instance()->ShowAlert(OutOfStepTips::kKey, {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.Wait(0.9f);
}

SCREEN(OutOfStepAlert) {
    OpenAsReturningPlayer(driver);
    PlayerData::SetLastPlayLevelPlayCount(5);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(3);
}

SCREEN(OutOfStepAlertDiscount) {
    // Opened without OpenAsReturningPlayer, which would mark two discounts as used and so take
    // away what this screen is to show.
    LevelPlay::Open(driver, "14");
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
}

SCREEN(OutOfStepAlertAdverts) {
    OpenAsReturningPlayer(driver);
    PlayerData::SetMaxUnlockLevelPlayCount(3);
    driver.KeepAdvertsRunning();
    // The advert must be loaded before the window opens, so that the window finds one to offer.
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
}

SCREEN(GiveUpAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
}

SCREEN(LeaveGameAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert(LeaveGameAlert::kKey);
    driver.WaitForWindow("LeaveGameAlert");
}

SCREEN(LevelSucessAlert) {
    OpenWonLevel(driver);
    PlayerData::SetWinStreakCount(7);
    PlayerData::SetMaxWinStreakCount(7);
    // The flow is started in the callback, which is handed the window, and not after
    // WaitForWindow; the wait at the end gives its animation time to play.
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2.5f);
}

// A player past the banner's level: the banner at the foot of the won window, as in a level.
SCREEN(LevelSucessAlertBanner) {
    // Level 70 in place of the helper's usual 48 is what puts the player past the banner's level.
    OpenWonLevel(driver, 70);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2.5f);
}

// A player past the banner's level with the win streak running: its panel at the window's foot, where the banner
// gives way to it.
SCREEN(LevelSucessAlertWinningStreak) {
    OpenWonLevel(driver, 70);
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kOpen);
    // A previous count one below the present one, 1 against 2, gives the panel a step of progress
    // to show.
    events.WinningStreakPreCount = 1;
    events.WinningStreakCount = 2;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // PreLoad fills the same queue that is passed in the options below, so it has to run before
    // ShowAlert.
    LevelSucessAlert::PreLoad(*queue, nullptr);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }),
                                                   {.queue = queue});
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(3.5f);
}

SCREEN(LevelSucessAlertHard) {
    // The level beneath is the helper's usual 48; it is the type passed to ShowSucessFlow that
    // makes this the window of a super hard level.
    OpenWonLevel(driver);
    driver.KeepAdvertsRunning();
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::SuperHard, 180);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(3.5f);
}

// An advert presented as free: the word where the advert's picture stood, and a finger pointing at it.
SCREEN(LevelSucessAlertFreeAdvert) {
    OpenWonLevel(driver);
    // The adverts are started by hand here and not with KeepAdvertsRunning, and the first one gets
    // up to 120 seconds where the other screens allow 30.
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 120);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       // Set before ShowSucessFlow, so that the flow
                                                       // already finds the flag when it starts.
                                                       won->_isFirstFreeAd = true;
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(3.5f);
}

SCREEN(WinningStreakBadgeAlert) {
    OpenWonLevel(driver);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The count of 20 is given twice, here and to Init in the callback; change both together, or
    // what was loaded may not fit the badge on show.
    WinningStreakBadgeAlert::PreLoad(*queue, 20);
    UIMgr::Instance()->ShowAlert<WinningStreakBadgeAlert>(
        WinningStreakBadgeAlert::kKey, Unowned([](Ref<WinningStreakBadgeAlert> badge) { badge->Init(20, {}); }),
        {.queue = queue});
    driver.WaitForWindow("WinningStreakBadgeAlert");
    driver.Wait(1.5f);
}

SCREEN(LevelDoneCongratulate) {
    OpenAsReturningPlayer(driver);
    // Placed straight on the Alert1 canvas from its prefab and not opened through ShowAlert, so
    // the screen waits a fixed time and not for a window by name.
    ResU::Instantiate(LevelDoneCongratulateAlert::kPath, UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node);
    driver.Wait(1.4f);
}

SCREEN(UnlockElementAlert) {
    OpenAsReturningPlayer(driver);
    // The guidance table's first row serves as the sample, so the table must hold at least one
    // row.
    UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
        UnlockElementAlert::kKey,
        Unowned([](Ref<UnlockElementAlert> intro) { intro->CreateWithCfg(*ElementalGuidanceCFG::Rows().begin()); }),
        {.showBlackBgType = kNoMask});
    driver.WaitForWindow("UnlockElementAlert");
    driver.Wait(2);
}

SCREEN(LevelPre5StepAlert) {
    OpenAsReturningPlayer(driver);
    // The difficulty reaches the offer through the callback alone; the level beneath keeps its own
    // type.
    UIMgr::Instance()->ShowAlert<LevelPre5StepAlert>(
        LevelPre5StepAlert::kKey,
        Unowned([](Ref<LevelPre5StepAlert> offer) { offer->SetType(LevelDifficultyType::Hard); }),
        {.openAnimation = 0});
    driver.WaitForWindow("LevelPre5StepAlert");
    driver.Wait(0.6f);
}

SCREEN(MilestoneAlert) {
    OpenAtHome(driver);
    // Init is passed the address of the milestone table's first row, so the table must not be
    // empty; the player's own progress is not moved to that milestone.
    UIMgr::Instance()->ShowAlert<MilestoneAlert>(MilestoneAlert::kKey, Unowned([](Ref<MilestoneAlert> milestone) {
                                                     milestone->Init(&*MilestoneCFG::Rows().begin());
                                                 }));
    driver.WaitForWindow("MilestoneAlert");
    driver.Wait(3);
}

// The coin bar comes down over the board that the coins were won on.
SCREEN(TempGetFlyCoinAlert) {
    // The plain level screen is used here and not OpenAsReturningPlayer, so the 2450 coins of the
    // other screens are not set.
    Gallery::Open(driver, "level:12");
    driver.Wait(1);
    UIMgr::Instance()->ShowAlert<TempGetFlyCoinAlert>(
        TempGetFlyCoinAlert::kKey, Unowned([](Ref<TempGetFlyCoinAlert> coins) { coins->DoShow(40); }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.WaitForWindow("TempGetFlyCoinAlert");
    driver.Wait(0.6f);
}

SCREEN(SignOutView) {
    OpenAtHome(driver);
    // Set before the window opens, so that there is a Google account to sign out of; the screen
    // goes through no sign-in of its own.
    PlayerServer::SetSocialAccountType(SocialAccountType::Google);
    UIMgr::Instance()->ShowAlert(SignOutView::kKey);
    driver.WaitForWindow("SignOutView");
}

SCREEN(CommonView) {
    OpenAtHome(driver);
    // Opened by the prefab's path and not by a kKey, yet waited for by its short name.
    UIMgr::Instance()->ShowAlert<CommonView>("Prefabs/UI/MainScene/Tips/CommonView", Unowned([](Ref<CommonView> view) {
                                                 view->SetData(LanguageMgr::GetText("2002025"),
                                                               LanguageMgr::GetText("2001013"), true, true, {}, {});
                                             }));
    driver.WaitForWindow("CommonView");
}

SCREEN(GiveUpAlertWarning) {
    OpenAsReturningPlayer(driver);
    ActivityData& events = PlayerData::GetActivityData();
    // The event is opened and its count set before the window is asked for, so that there is a
    // streak to lose.
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kOpen);
    events.WinningStreakPreCount = 2;
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
    // The warning comes only after this tap on the window's button; the half second lets it come
    // in.
    driver.Tap("btnTxt");
    driver.Wait(0.5f);
}

// The warning for a level that started with the super colour ball.
SCREEN(GiveUpAlertSuperColour) {
    OpenAsReturningPlayer(driver);
    PlayerData::GetActivityData().SetActivityState(ActivityType::SuperColor, ActivityInfo::kOpen);
    // Both are needed for the case shown: the event being open, and the flag that this level was
    // started with the ball.
    GameMgr::isSuperColor = true;
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
    driver.Tap("btnTxt");
    driver.Wait(0.5f);
}

SCREEN(OutOfStepAlertBattlePass) {
    OpenAsReturningPlayer(driver);
    PlayerData::GetActivityData().SetActivityState(ActivityType::BattlePass, ActivityInfo::kOpen);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Runs after the battle pass has been opened, so that the loading and the window both meet the
    // event in the same state.
    OutOfStepAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey, {.queue = queue});
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(1);
}

namespace {

// In a level of that difficulty: the campaign's own where it has one, its screen drawn for it.
void PlayLevelOf(Driver& driver, LevelDifficultyType type) {
    // Hard plays level 31 and SuperHard level 37; every other type, OneShot among them, falls to
    // level 48.
    const int level = type == LevelDifficultyType::Hard ? 31 : type == LevelDifficultyType::SuperHard ? 37 : 48;
    OpenAsReturningPlayer(driver, level);
    // Written once the level is open, so it reaches the windows opened from here on: for OneShot,
    // level 48 is drawn as it is and only then given the type.
    LevelSceneMgr::levelConfig->levelDifficultyType = type;
}

}

SCREEN(OutOfStepTipsHard) {
    PlayLevelOf(driver, LevelDifficultyType::Hard);
    // The queue is filled after PlayLevelOf has set the type; the plain OutOfStepTips screen
    // passes no queue at all.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OutOfStepTips::Preload(*queue);
    UIMgr::Instance()->ShowAlert(OutOfStepTips::kKey, {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
    driver.Wait(1);
}

SCREEN(OutOfStepAlertSuperHard) {
    PlayLevelOf(driver, LevelDifficultyType::SuperHard);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(0.5f);
}

SCREEN(GiveUpAlertOneShot) {
    PlayLevelOf(driver, LevelDifficultyType::OneShot);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
}

SCREEN(GiveUpAlertHard) {
    PlayLevelOf(driver, LevelDifficultyType::Hard);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Loaded only now that the level's type is Hard, so that a choice made by difficulty goes the
    // same way here and in the window.
    GiveUpAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey, {.queue = queue});
    driver.WaitForWindow("GiveUpAlert");
    driver.Wait(0.5f);
}

SCREEN(LevelSucessAlertLevelPass) {
    OpenWonLevel(driver);
    // Set after the level has opened and before the window is asked for, so that the whole won
    // flow runs with the flag on.
    GameMgr::IsInLevelPass = true;
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 40);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2.5f);
}
