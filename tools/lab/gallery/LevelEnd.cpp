#include "lab/Gallery.h"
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
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// A player well into the game, with the discounts used up.
void OpenAsReturningPlayer(Driver& driver) {
    driver.SaveReturningPlayer(48);
    PlayerData::SetBuyStepDiscountTimes(2);
    PlayerData::SetGoldCoin(2450);
    GameMgr::currShowGoldCoinValue = 2450;
    driver.OpenStage();
    PlayerData::GetHelpGameData().SetPassLevelCanWinStarCount(nullptr); // what a normal level gives, as at its start
}

// The won level's window is left by its continue button: the small one beside the advert's when an advert is offered.
void LeaveWonLevel(Driver& driver, Script::Args args) {
    const float timeout = Script::Number(args, 0, 30);
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", timeout).As<LevelSucessAlert>();
    driver.Tap(won->IsAdvertOffered() ? "LevelSucessAlert/continueSmallBtn_A2" : "LevelSucessAlert/continueBtn",
               timeout);
}

[[maybe_unused]] const bool leaveWonIsListed = Script::AddSteps({
    {"leave-won [SECONDS]",
     "Go on from the won level's window by its continue button (the small one when an advert is offered beside it)",
     LeaveWonLevel},
});

}

// The banner comes over the board whose moves ran out.
SCREEN(OutOfStepTips) {
    Gallery::Open(driver, "level:12");
    ObserverMgr::notifyObserver("LevelUI_InitStep", 0);
    driver.Wait(1);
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
    driver.SaveReturningPlayer(14);
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
}

SCREEN(OutOfStepAlertAdverts) {
    OpenAsReturningPlayer(driver);
    PlayerData::SetMaxUnlockLevelPlayCount(3);
    driver.KeepAdvertsRunning();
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
    OpenAsReturningPlayer(driver);
    PlayerData::SetWinStreakCount(7);
    PlayerData::SetMaxWinStreakCount(7);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2.5f);
}

// A player past the banner's level: the banner at the foot of the won window, as in a level.
SCREEN(LevelSucessAlertBanner) {
    driver.SaveReturningPlayer(70);
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2.5f);
}

SCREEN(LevelSucessAlertHard) {
    OpenAsReturningPlayer(driver);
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
    OpenAsReturningPlayer(driver);
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 120);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->_isFirstFreeAd = true;
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 65);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(3.5f);
}

SCREEN(WinningStreakBadgeAlert) {
    OpenAsReturningPlayer(driver);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    WinningStreakBadgeAlert::PreLoad(*queue, 20);
    UIMgr::Instance()->ShowAlert<WinningStreakBadgeAlert>(
        WinningStreakBadgeAlert::kKey, Unowned([](Ref<WinningStreakBadgeAlert> badge) { badge->Init(20, {}); }),
        {.queue = queue});
    driver.WaitForWindow("WinningStreakBadgeAlert");
    driver.Wait(1.5f);
}

SCREEN(LevelDoneCongratulate) {
    OpenAsReturningPlayer(driver);
    ResU::Instantiate(LevelDoneCongratulateAlert::kPath, UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node);
    driver.Wait(1.4f);
}

SCREEN(UnlockElementAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
        UnlockElementAlert::kKey,
        Unowned([](Ref<UnlockElementAlert> intro) { intro->CreateWithCfg(*ElementalGuidanceCFG::Rows().begin()); }),
        {.showBlackBgType = kNoMask});
    driver.WaitForWindow("UnlockElementAlert");
    driver.Wait(2);
}

SCREEN(LevelPre5StepAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert<LevelPre5StepAlert>(
        LevelPre5StepAlert::kKey,
        Unowned([](Ref<LevelPre5StepAlert> offer) { offer->SetType(LevelDifficultyType::Hard); }),
        {.openAnimation = 0});
    driver.WaitForWindow("LevelPre5StepAlert");
    driver.Wait(0.6f);
}

SCREEN(MilestoneAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert<MilestoneAlert>(MilestoneAlert::kKey, Unowned([](Ref<MilestoneAlert> milestone) {
                                                     milestone->Init(&*MilestoneCFG::Rows().begin());
                                                 }));
    driver.WaitForWindow("MilestoneAlert");
    driver.Wait(3);
}

// The coin bar comes down over the board that the coins were won on.
SCREEN(TempGetFlyCoinAlert) {
    Gallery::Open(driver, "level:12");
    driver.Wait(1);
    UIMgr::Instance()->ShowAlert<TempGetFlyCoinAlert>(
        TempGetFlyCoinAlert::kKey, Unowned([](Ref<TempGetFlyCoinAlert> coins) { coins->DoShow(40); }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.WaitForWindow("TempGetFlyCoinAlert");
    driver.Wait(0.6f);
}

SCREEN(SignOutView) {
    OpenAsReturningPlayer(driver);
    PlayerServer::SetSocialAccountType(SocialAccountType::Google);
    UIMgr::Instance()->ShowAlert(SignOutView::kKey);
    driver.WaitForWindow("SignOutView");
}

SCREEN(CommonView) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert<CommonView>("Prefabs/UI/MainScene/Tips/CommonView", Unowned([](Ref<CommonView> view) {
                                                 view->SetData(LanguageMgr::GetText("2002025"),
                                                               LanguageMgr::GetText("2001013"), true, true, {}, {});
                                             }));
    driver.WaitForWindow("CommonView");
}

SCREEN(GiveUpAlertWarning) {
    OpenAsReturningPlayer(driver);
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kOpen);
    events.WinningStreakPreCount = 2;
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
    driver.Tap("btnTxt");
    driver.Wait(0.5f);
}

// The warning for a level that started with the super colour ball.
SCREEN(GiveUpAlertSuperColour) {
    OpenAsReturningPlayer(driver);
    PlayerData::GetActivityData().SetActivityState(ActivityType::SuperColor, ActivityInfo::kOpen);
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
    OutOfStepAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey, {.queue = queue});
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(1);
}

namespace {

void PlayLevelOf(LevelDifficultyType type) {
    LevelSceneMgr::levelConfig = std::make_shared<LevelConfig>();
    LevelSceneMgr::levelConfig->levelId = 48;
    LevelSceneMgr::levelConfig->levelDifficultyType = type;
}

}

SCREEN(OutOfStepTipsHard) {
    OpenAsReturningPlayer(driver);
    PlayLevelOf(LevelDifficultyType::Hard);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OutOfStepTips::Preload(*queue);
    UIMgr::Instance()->ShowAlert(OutOfStepTips::kKey, {.openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue});
    driver.Wait(1);
}

SCREEN(OutOfStepAlertSuperHard) {
    OpenAsReturningPlayer(driver);
    PlayLevelOf(LevelDifficultyType::SuperHard);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(0.5f);
}

SCREEN(GiveUpAlertOneShot) {
    OpenAsReturningPlayer(driver);
    PlayLevelOf(LevelDifficultyType::OneShot);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
}

SCREEN(GiveUpAlertHard) {
    OpenAsReturningPlayer(driver);
    PlayLevelOf(LevelDifficultyType::Hard);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    GiveUpAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey, {.queue = queue});
    driver.WaitForWindow("GiveUpAlert");
    driver.Wait(0.5f);
}

SCREEN(LevelSucessAlertLevelPass) {
    OpenAsReturningPlayer(driver);
    GameMgr::IsInLevelPass = true;
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 40);
                                                   }));
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(2.5f);
}
