// Running out of moves in a real level, played by touch: buying more, and giving up.
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Files.h"
#include "game/ads/ADMgr.h"
#include "game/config/LevelTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/BackgroundMusic.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/level/board/MapU.h"
#include "game/level/data/LevelText.h"
#include "game/level/flow/OutOfStepTips.h"
#include "game/level/flow/end/GiveUpAlert.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/flow/end/UnlockElementAlert.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/Script.h"
#include "lab/bot/Bot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The dream adventure's climb is under way, three steps up, with its content fetched.
void ClimbOnTheWay() {
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::DreamAdventure, ActivityInfo::kOpen);
    events.SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + TimeU::kMsPerDay);
    events.DreamAdventureState = DreamAdventure::kClimbing;
    events.DreamAdventureWinStreakCount = 3;
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::DreamAdventure));
}

// Two moves for a goal that no one reaches in two.
constexpr char kTooFewMoves[] = "moves 2\ngoal r 99\ncolors r g b y\nboard\n"
                                " r g b y r g\n g b y r g b\n b y r g b y\n y r g b y r\n r g b y r g\n g b y r g b\n";

class LevelEnd : public testing::Test {
protected:
    void SetUp() override {
        LevelPlay::Open(driver, LevelText::Parse(kTooFewMoves));
        // The apples of the collect event and the team events' shells and balls would ask the player twice before
        // giving up.
        for (const ActivityType kind : {ActivityType::CollectRed, ActivityType::CollectPlane,
                                        ActivityType::TeamTreasure, ActivityType::TeamBattle})
            PlayerData::GetActivityData().SetActivityState(kind, 0);
        PlayerData::SetBuyStepDiscountTimes(2);
        PlayerData::SetGoldCoin(3000);
    }

    void RunOutOfMoves() {
        EXPECT_EQ(Bot(driver).Play(), BotOutcome::Lost);
        // The check that the level runs after its last move.
        if (!driver.Window("OutOfStepTips")) MapU::CheckToEndGame();
        driver.WaitForWindow("OutOfStepTips", 5);
        driver.WaitForWindow("OutOfStepAlert", 5);
    }

    void ResumeTheLevel() {
        LevelResume::SaveAndWait(driver);
        LevelResume::ReenterFromSave(driver);
        ASSERT_TRUE(GameMgr::IsUseCacheLevelContent());
    }

    // The battle pass runs at this level: the first press says what giving up loses, a second one gives up.
    void GiveUp(std::string_view button, std::string_view window) {
        driver.Tap(button);
        driver.Wait(0.5f);
        if (driver.Window(window)) driver.Tap(button);
    }

    // On the coin page, or beside the adverts of a first out-of-moves.
    void BuyMoves() {
        const Ref<OutOfStepAlert> offer = driver.Window("OutOfStepAlert").As<OutOfStepAlert>();
        driver.Tap(offer->firstRoot->ActiveSelf() ? "firstPlayBtn" : "playBtn");
        driver.WaitForWindowToClose("OutOfStepAlert");
    }

    Driver driver;
};

// The gear leaves with the bars once the level is over, rather than wait dimly under the end windows, and is put away
// once it is out of view.
void ExpectTheGearGone() {
    const Ref<LevelSceneUI> screen = LevelSceneUI::Instance();
    ASSERT_TRUE(screen);
    const Ref<Node> gear = screen->node->Find("Root/setting/Gear");
    ASSERT_TRUE(gear);
    EXPECT_LE(gear->WorldRect().Max().y, screen->node->WorldRect().y) << "below the screen";
    EXPECT_FALSE(gear->ActiveInHierarchy()) << "left out on the stage below the screen";
}

}

// The pass's banner opens the pass's offer told where it stands: in the out-of-moves window the offer shows the
// moves that the window offers with the pass; in the lives shop it shows none and sells for the shop.
TEST_F(LevelEnd, ThePassBannerOpensTheOfferForWhereItStands) {
    driver.FetchEventContent(ActivityType::BattlePass);
    PlayerData::GetActivityData().SetActivityState(ActivityType::BattlePass, ActivityInfo::kOpen);
    PlayerData::SetLifeCount(1);
    struct Case {
        std::string_view window;
        int state;
        bool moves;
    };
    for (const Case& c : {Case{"OutOfStepAlert", 2, true}, Case{"LifeStoreAlert", 3, false}}) {
        if (c.window == "LifeStoreAlert")
            LifeStoreAlert::Show(false);
        else
            RunOutOfMoves();
        driver.WaitForWindow(c.window);
        driver.Wait(1);
        driver.Tap("battleBuyBtn");
        const Ref<BattlePassBuyAlert> offer = driver.WaitForWindow("BattlePassBuyAlert").As<BattlePassBuyAlert>();
        ASSERT_TRUE(offer) << c.window;
        driver.Wait(1);
        EXPECT_EQ(offer->viewState, c.state) << c.window;
        EXPECT_EQ(offer->levelFreeMovesObj->ActiveInHierarchy(), c.moves) << c.window;
        if (c.moves) EXPECT_EQ(offer->stepNumTex->TextStr(), "+5") << "the moves on the offer's badge";
        ASSERT_TRUE(offer->iapProduct) << c.window;
        EXPECT_EQ(offer->priceTxt->TextStr(), offer->iapProduct->GetLocalPriceStr());
        offer->OnCloseBtn();
        driver.WaitForWindowToClose("BattlePassBuyAlert");
        if (c.window == "OutOfStepAlert") BuyMoves();
    }
}

// The loss silences the level's music for the offer; moves bought at the table's price or with a pack from the
// offer's banner put the level back in play with its music.
TEST_F(LevelEnd, MovesBoughtByTheOfferOrItsBannerPutTheLevelBackInPlayWithItsMusic) {
    driver.FetchEventContent(ActivityType::BattlePass);
    PlayerData::GetActivityData().SetActivityState(ActivityType::BattlePass, ActivityInfo::kOpen);
    const auto music = [] { return Scenes::FindFirst<BackgroundMusic>()->audioSource().IsPlaying(); };
    for (const bool fromTheBanner : {false, true}) {
        RunOutOfMoves();
        EXPECT_FALSE(music()) << "the offer comes in silence";
        if (!fromTheBanner) {
            BuyMoves();
        } else {
            driver.Wait(1);
            driver.Tap("battleBuyBtn");
            driver.WaitForWindow("BattlePassBuyAlert");
            driver.Wait(1);
            driver.Tap("BattlePassBuyAlert/buyBtn");
            driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
            driver.Tap("Row/confirmBtn");
            driver.WaitForWindow("BattlePassBuySuccessAlert");
            EXPECT_FALSE(driver.Window("OutOfStepAlert"));
            driver.Tap("BattlePassBuySuccessAlert/sureBtn");
            driver.WaitForWindowToClose("BattlePassBuySuccessAlert");
        }
        driver.Wait(1);
        EXPECT_GT(LevelSceneMgr::getRemainStep_IncludeExtra(), 0) << fromTheBanner;
        EXPECT_TRUE(music()) << (fromTheBanner ? "bought with the pack" : "bought at the table's price");
        LevelSceneMgr::CostStep(LevelSceneMgr::getRemainStep_IncludeExtra());
    }
}

TEST_F(LevelEnd, MovesBoughtAtTheTablesPricePutTheLevelBackInPlay) {
    RunOutOfMoves();
    BuyMoves();
    EXPECT_EQ(PlayerData::GoldCoin(), 3000 - 900);
    EXPECT_EQ(LevelSceneMgr::getRemainStep_IncludeExtra(), 5);

    // The second continue of the level costs the next row's price.
    LevelSceneMgr::CostStep(5);
    RunOutOfMoves();
    BuyMoves();
    EXPECT_EQ(PlayerData::GoldCoin(), 3000 - 900 - 1200);
}

// A loss is counted, and told, once an attempt: moves bought and lost again bring the offer back but count nothing
// more.
TEST_F(LevelEnd, MovesBoughtAndLostAgainCountTheAttemptsLossOnce) {
    // Each as the number of the day's losses and of the losses told.
    const auto failures = [] {
        int told = 0;
        for (const std::string& line :
             Strings::Words(Files::Read(Os::DataFolder() + "/services/analytics.jsonl").value_or(""), "\n"))
            told += line.find("\"Level_Info1\"") != std::string::npos && line.find("\"Fail\"") != std::string::npos;
        return std::pair{PlayerData::DailyLevelFailedCount(), told};
    };
    const auto [countedBefore, toldBefore] = failures();
    RunOutOfMoves();
    EXPECT_EQ(failures(), std::pair(countedBefore + 1, toldBefore + 1));
    BuyMoves();
    LevelSceneMgr::CostStep(LevelSceneMgr::getRemainStep_IncludeExtra());
    RunOutOfMoves();
    EXPECT_EQ(failures(), std::pair(countedBefore + 1, toldBefore + 1));
}

// A loss counts toward the free moves of later plays unless a discount lies ahead of the player, and only a player who
// began on a version with discounts ever has one: an older save counts every loss, as it did before discounts.
struct FailedPlayCase {
    const char* firstVersion;
    int discountsUsed; // the table has rows for the first two
    int counted;
    friend void PrintTo(const FailedPlayCase& c, std::ostream* out) {
        *out << c.firstVersion << " with " << c.discountsUsed << " discounts used";
    }
};

class FailedPlays : public LevelEnd, public testing::WithParamInterface<FailedPlayCase> {};

TEST_P(FailedPlays, CountOnlyWhereNoDiscountLiesAhead) {
    PlayerData::SetFirstLoginVersion(GetParam().firstVersion);
    PlayerData::SetBuyStepDiscountTimes(GetParam().discountsUsed);
    const int before = PlayerData::LastPlayLevelPlayCount();
    RunOutOfMoves();
    EXPECT_EQ(PlayerData::LastPlayLevelPlayCount(), before + GetParam().counted);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, FailedPlays,
                         testing::Values(FailedPlayCase{"1.3.0", 0, 1}, FailedPlayCase{"1.3.9", 1, 1},
                                         FailedPlayCase{"1.4.0", 0, 0}, FailedPlayCase{"2.10.0", 1, 0},
                                         FailedPlayCase{"1.4.0", 2, 1}));

// The retry comes over the board that the loss hid, and is heard: the board's mute is for the board's own sounds.
TEST_F(LevelEnd, GivingUpCostsOneLifeAndOffersTheLevelAgain) {
    const int lives = PlayerData::LifeCount(), heard = Audio::TimesPlayed("Level_Failed");
    RunOutOfMoves();
    GiveUp("Close", "OutOfStepAlert");
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1);
    EXPECT_EQ(Audio::TimesPlayed("Level_Failed"), heard + 1);
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
    EXPECT_FALSE(driver.Window("OutOfStepAlert"));
    ExpectTheGearGone();
    const int sales = Audio::TimesPlayed("Payment_Succsee");
    IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("Coin_2"));
    driver.Wait(0.5f);
    EXPECT_EQ(Audio::TimesPlayed("Payment_Succsee"), sales + 1) << "a sale made from the retry is heard";
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    const int closes = Audio::TimesPlayed("SFX_ClickClose");
    driver.Tap("GameStartAlert/Close");
    driver.Wait(0.5f);
    EXPECT_EQ(Audio::TimesPlayed("SFX_ClickClose"), closes + 1) << "the retry's close button clicks";
}

// A climb lost in its level shows its fall over the board that the loss hid, and the fall is heard.
TEST_F(LevelEnd, AClimbLostInItsLevelIsHeardFalling) {
    ClimbOnTheWay();
    const int falls = Audio::TimesPlayed("Dream_Failed_Jump");
    RunOutOfMoves();
    GiveUp("Close", "OutOfStepAlert");
    driver.WaitForWindow("DreamAdventureAlert", 10);
    driver.Wait(4);
    EXPECT_GT(Audio::TimesPlayed("Dream_Failed_Jump"), falls);
}

// The climb's window cannot be made although its content counts as fetched: the loss goes on to the level offered
// again, as without the climb.
TEST_F(LevelEnd, AClimbsWindowThatCannotBeMadeStillOffersTheLevelAgain) {
    Assets::Provide(PathU::GetResPath(Format("Assets/Res/{0}", DreamAdventureAlert::kKey)), std::make_shared<Blob>());
    ClimbOnTheWay();
    RunOutOfMoves();
    GiveUp("Close", "OutOfStepAlert");
    driver.WaitForWindow("GameStartAlert", 10);
    Faults::Take();
}

// The lab's step loses a level as a player does, by the gear while moves are left and by the offer once they are
// out, and leaves the level offered again; each loss costs its life and counts as a play of the level.
TEST_F(LevelEnd, TheLabsLoseStepGivesUpByTheGearOrTheOfferAndLeavesTheRetry) {
    const int lives = PlayerData::LifeCount(), plays = PlayerData::MaxUnlockLevelPlayCount();
    Script::Run(driver, "lose-board");
    EXPECT_TRUE(driver.Window("GameStartAlert"));
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
    Script::Run(driver, "tap playSmallButton; bot; lose-board");
    EXPECT_TRUE(driver.Window("GameStartAlert"));
    EXPECT_FALSE(driver.Window("OutOfStepAlert"));
    EXPECT_EQ(PlayerData::LifeCount(), lives - 2);
    EXPECT_EQ(PlayerData::MaxUnlockLevelPlayCount(), plays + 1);
}

// A resumed level that is given up is over, by either window: the level offered again, or whichever comes next, is
// built from its own file and not from the save that was resumed.
TEST_F(LevelEnd, AResumedLevelLeftOutOfMovesIsNoLongerResumed) {
    ResumeTheLevel();
    RunOutOfMoves();
    GiveUp("Close", "OutOfStepAlert");
    driver.WaitForWindow("GameStartAlert");
    EXPECT_FALSE(GameMgr::FromCacheLevel);
}

TEST_F(LevelEnd, AResumedLevelGivenUpIsNoLongerResumed) {
    ResumeTheLevel();
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
    GiveUp("btnTxt", "GiveUpAlert");
    driver.WaitForWindow("GameStartAlert");
    EXPECT_FALSE(GameMgr::FromCacheLevel);
}

TEST_F(LevelEnd, WhenTheBannerCannotBeShownTheOfferComesAllTheSame) {
    Assets::Provide(Format("Assets/Res/{0}", OutOfStepTips::kKey), std::make_shared<Blob>());
    EXPECT_EQ(Bot(driver).Play(), BotOutcome::Lost);
    if (!driver.Window("OutOfStepAlert")) MapU::CheckToEndGame();
    driver.WaitForWindow("OutOfStepAlert", 5);
    Faults::Take();
}

TEST_F(LevelEnd, WhenTheOfferCannotBeShownThePlayerMayStillGiveUp) {
    Assets::Provide(Format("Assets/Res/{0}", OutOfStepAlert::kKey), std::make_shared<Blob>());
    const int lives = PlayerData::LifeCount();
    EXPECT_EQ(Bot(driver).Play(), BotOutcome::Lost);
    if (!driver.Window("OutOfStepTips")) MapU::CheckToEndGame();
    driver.WaitForWindow("GiveUpAlert", 10);
    Faults::Take();
    GiveUp("btnTxt", "GiveUpAlert");
    driver.WaitForWindow("GameStartAlert");
    EXPECT_EQ(PlayerData::LifeCount(), lives - 1);
}

TEST_F(LevelEnd, TwoAdvertsWatchedToTheEndGiveTheirMovesAndTheLevelGoesOn) {
    RunOutOfMoves();
    for (const char* button : {"firstAdBtn", "secondAdBtn"}) {
        driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
        driver.Tap(button);
        driver.Wait(8);
        driver.Tap("advertCloseBtn");
        driver.Wait(2);
    }
    // Both tiles are ticked and green, each with its moves on its badge.
    const Ref<OutOfStepAlert> offer = driver.Window("OutOfStepAlert").As<OutOfStepAlert>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->secondStepNum2->node->ActiveInHierarchy());
    EXPECT_EQ(offer->secondStepNum2->TextStr(), "+3");
    EXPECT_FALSE(offer->scondGrayStepBg2->ActiveInHierarchy());
    EXPECT_TRUE(driver.Shows("+3"));
    driver.Tap("secondPlayBtn1");
    driver.WaitForWindowToClose("OutOfStepAlert");
    EXPECT_EQ(LevelSceneMgr::getRemainStep_IncludeExtra(), 5);
    EXPECT_EQ(PlayerData::GoldCoin(), 3000);
}

// A level resumed from its save closes the collect event whose time ran out meanwhile, so that the level neither drops
// its apples nor counts them.
TEST(LevelStart, ACollectEventWhoseTimeRanOutClosesAsALevelResumes) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kTooFewMoves));
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::CollectRed, 1);
    events.SetActivityEndTime(ActivityType::CollectRed, TimeU::Now() - TimeU::kMsPerHour);
    LevelResume::SaveAndWait(driver);
    LevelResume::ReenterFromSave(driver);
    ASSERT_TRUE(GameMgr::IsUseCacheLevelContent());
    EXPECT_TRUE(events.IsActivityClosed(ActivityType::CollectRed));
}

TEST(LevelStart, ALevelThatIntroducesAnElementShowsItBeforePlay) {
    Driver driver;
    const std::shared_ptr<LevelConfig> glass = LevelPlay::LoadShowcase("glass");
    glass->levelId = 6;
    LevelPlay::Open(driver, glass);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    EXPECT_TRUE(level->isShowNewElement);
    driver.WaitForWindow("UnlockElementAlert", 3);
    EXPECT_TRUE(driver.Shows("Frost"));
    driver.Tap("closeBtn", 3);
    driver.WaitForWindowToClose("UnlockElementAlert");
    EXPECT_FALSE(level->isShowNewElement);
}

TEST(LevelStart, ALongIntroductionGrowsItsPaperDownwardsToHoldEveryLine) {
    Driver driver;
    driver.SaveReturningPlayer(48);
    driver.OpenStage();
    LanguageMgr::SetLanguage(Language::DE);
    driver.Wait(0.2f);
    ASSERT_TRUE(LanguageMgr::LanguageReady());
    // The slot machine's rules run to six lines in German.
    const ElementalGuidanceVo slot{.LV = 564,
                                   .ElementName = 6349691,
                                   .ElementUnlock = 2001128,
                                   .ElementIntroduction = 6349692,
                                   .ElementPicture = "SlotMachine",
                                   .IsBigElement = 1};
    UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
        UnlockElementAlert::kKey, Unowned([&](Ref<UnlockElementAlert> intro) { intro->CreateWithCfg(slot); }),
        {.showBlackBgType = kNoMask});
    driver.WaitForWindow("UnlockElementAlert", 3);
    driver.Wait(2);
    const Ref<UnlockElementAlert> intro = driver.Window("UnlockElementAlert").As<UnlockElementAlert>();
    ASSERT_TRUE(intro);
    const float text = intro->eleDescText->TextComponent()->PreferredHeight();
    const float paper = intro->eleDescTextBg->node->SizeDelta().y;
    EXPECT_GT(paper, 260);
    EXPECT_GE(paper, text + 60);
    // Its top stays where a short introduction's is, below the name.
    EXPECT_NEAR(intro->eleDescTextBg->node->LocalPosition().y + paper / 2, -260 - 140 + 130, 1);
}

namespace {

// A goal that two moves reach on this board.
constexpr char kQuickWin[] = "moves 20\ngoal r 3\ncolors r g b y\nboard\n"
                             " g b y g b y\n b y g b y g\n y g b y g b\n g b y g b y\n b y g b y g\n r r b r g b\n";

class LevelWin : public testing::Test {
protected:
    void Win() {
        EXPECT_EQ(Bot(driver).Play(), BotOutcome::Won);
        driver.WaitUntil("the congratulation", [this] { return bool(driver.Find("LevelDoneCongratulate(Clone)")); }, 5);
    }

    Driver driver;
};

}

TEST_F(LevelWin, TheCongratulationLeadsToTheWonWindowWhoseContinueGoesHome) {
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin));
    PlayerData::SetWinStreakCount(0);
    Win();
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", 20).As<LevelSucessAlert>();
    EXPECT_FALSE(driver.Window("WinningStreakBadgeAlert"));
    EXPECT_EQ(won->coinNum->TextStr(), Format("+{0}", GameMgr::lastLevelHadGetCoinCount));
    ExpectTheGearGone();
    driver.Tap(won->IsAdvertOffered() ? "continueSmallBtn_A2" : "continueBtn", 5);
    driver.WaitForScene("MainScene");
}

// The campaign's last level, won for the first time: its milestone is given, and shown and heard on the way home, and
// the start button names the level past the end rather than the last level again.
TEST_F(LevelWin, TheCampaignsLastLevelWonShowsItsMilestoneOnTheWayHome) {
    constexpr int kLastLevel = 1200;
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin, kLastLevel));
    ASSERT_EQ(GameMgr::maxLevelId(), kLastLevel);
    PrefsU::SetInt("kHadDownloadedMilestone", 1);
    const int coins = PlayerData::GoldCoin();
    Win();
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", 20).As<LevelSucessAlert>();
    driver.Tap(won->IsAdvertOffered() ? "continueSmallBtn_A2" : "continueBtn", 5);
    driver.WaitForScene("MainScene");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), kLastLevel + 1);
    EXPECT_GE(PlayerData::GoldCoin(), coins + 2000) << "the milestone's coins";

    constexpr std::string_view kSounds[] = {"Victory_activitie_upgrade_appear", "SFX_RocketActivation",
                                            "SFX_Fireworks_Explosion"};
    std::vector<int> heardBefore;
    for (const std::string_view sound : kSounds) heardBefore.push_back(Audio::TimesPlayed(sound));
    const Ref<MilestoneAlert> milestone = driver.WaitForWindow("MilestoneAlert", 60).As<MilestoneAlert>();
    EXPECT_EQ(milestone->_levelText->TextStr(), std::to_string(kLastLevel));
    EXPECT_TRUE(driver.Shows(Format("Level {0}", kLastLevel + 1)));
    EXPECT_FALSE(driver.Shows("Super hard level")) << "the last level's mark stays with it";
    driver.Wait(4);
    for (size_t i = 0; i < std::size(kSounds); ++i)
        EXPECT_EQ(Audio::TimesPlayed(kSounds[i]), heardBefore[i] + 1) << kSounds[i];
}

TEST_F(LevelWin, AWonWindowThatCannotBeMadeStillTakesThePlayerHome) {
    Assets::Provide(PathU::GetResPath(Format("Assets/Res/{0}", LevelSucessAlert::kKey)), std::make_shared<Blob>());
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin));
    PlayerData::SetWinStreakCount(0);
    Win();
    driver.WaitForScene("MainScene", 30);
    Faults::Take();
}

// The climb's window, which a won level shows on the way home, cannot be made: its continue still takes the player
// home.
TEST_F(LevelWin, AClimbsWindowThatCannotBeMadeStillLetsTheWonLevelGoHome) {
    Assets::Provide(PathU::GetResPath(Format("Assets/Res/{0}", DreamAdventureAlert::kKey)), std::make_shared<Blob>());
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin));
    PlayerData::SetWinStreakCount(0);
    ClimbOnTheWay();
    Win();
    driver.WaitForWindow("LevelSucessAlert", 20);
    Script::Run(driver, "leave-won");
    driver.WaitForScene("MainScene", 20);
    Faults::Take();
}

// The badge opens over the hidden board, and its glow is heard all the same.
TEST_F(LevelWin, TheFifthFirstTryWinInARowShowsItsBadgeBeforeTheWonWindow) {
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin));
    PlayerData::SetWinStreakCount(4);
    PlayerData::SetLastPlayLevelEnterCount(0);
    const int glows = Audio::TimesPlayed("Ladder_Tournament_badge_glows");
    Win();
    driver.WaitForWindow("WinningStreakBadgeAlert", 20);
    EXPECT_EQ(PlayerData::WinStreakCount(), 5);
    EXPECT_FALSE(driver.Window("LevelSucessAlert"));
    driver.Wait(1.2f);
    EXPECT_TRUE(driver.Shows("5 in a row!"));
    EXPECT_EQ(Audio::TimesPlayed("Ladder_Tournament_badge_glows"), glows + 1);
    driver.Tap("continueButton");
    driver.WaitForWindow("LevelSucessAlert", 5);
}

// A won level is not given up: the back key during its award leaves the award to go on to the won window, with no
// offer to leave that would take a life and count the win as a loss.
TEST_F(LevelWin, TheBackKeyDuringTheAwardOffersNoWayToGiveUp) {
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin));
    PlayerData::SetWinStreakCount(0);
    const int lives = PlayerData::LifeCount();
    Win();
    driver.PressBack();
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Window("GiveUpAlert"));
    driver.WaitForWindow("LevelSucessAlert", 20);
    EXPECT_EQ(PlayerData::LifeCount(), lives);
    EXPECT_EQ(PlayerData::WinStreakCount(), 1);
}

// The give-up window that stood open while the last move's cascade won the level gives nothing up.
TEST_F(LevelWin, GivingUpALevelThatWonMeanwhileCostsNoLife) {
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin));
    PlayerData::SetWinStreakCount(0);
    const int lives = PlayerData::LifeCount();
    LevelSceneUI::Instance()->OnCloseBtn();
    const Ref<GiveUpAlert> giveUp = driver.WaitForWindow("GiveUpAlert", 5).As<GiveUpAlert>();
    LevelSceneMgr::SetLevelSuccess();
    giveUp->OnExitButtonPressed();
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("GiveUpAlert"));
    EXPECT_EQ(SceneMgr::Instance()->curSceneName, SceneName::kLevel);
    EXPECT_FALSE(SceneMgr::isSceneLoading) << "the level is not left";
    EXPECT_EQ(PlayerData::LifeCount(), lives);
    EXPECT_EQ(PlayerData::WinStreakCount(), 1);
}

// A kill in the frames after moves are bought leaves the coins paid and the moves in the level, or neither.
TEST(LevelEndKill, AKillRightAfterBuyingMovesKeepsThePriceAndTheMovesTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins.txt";
    if (fork() == 0) {
        alarm(120);
        Driver driver({.dataFolder = folder});
        LevelPlay::Open(driver, "3");
        PlayerData::SetBuyStepDiscountTimes(2);
        PlayerData::SetGoldCoin(3000);
        LevelSceneMgr::CostStep(LevelSceneMgr::getRemainStep_IncludeExtra());
        MapU::CheckToEndGame();
        const Ref<OutOfStepAlert> offer = driver.WaitForWindow("OutOfStepAlert", 10).As<OutOfStepAlert>();
        driver.Wait(1);
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        driver.Tap(offer->firstRoot->ActiveSelf() ? "firstPlayBtn" : "playBtn");
        raise(SIGKILL);
    }
    int status = 0;
    wait(&status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    int before = 0;
    std::ifstream(coinsFile) >> before;
    ASSERT_EQ(before, 3000);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.WaitForScene(SceneName::kLevel);
    driver.Wait(5);
    const bool paid = PlayerData::GoldCoin() == before - 900;
    EXPECT_TRUE(paid || PlayerData::GoldCoin() == before) << PlayerData::GoldCoin();
    if (paid) {
        EXPECT_EQ(LevelSceneMgr::getRemainStep_IncludeExtra(), 5) << "the moves that were paid for";
        EXPECT_FALSE(driver.Window("OutOfStepAlert"));
    } else {
        EXPECT_TRUE(driver.Window("OutOfStepAlert")) << "nothing was paid, so the offer stands";
    }
}

// The game was killed with both adverts of the offer watched and their moves not yet taken: the next launch brings the
// level back with those moves, in play and with its music, as taking them at the offer would have had it.
TEST(LevelEndKill, BothAdvertsWatchedBeforeAKillComeBackAsMovesWithTheLevelsMusic) {
    const std::string folder = Files::CreateTemporaryFolder();
    if (fork() == 0) {
        alarm(120);
        Driver driver({.dataFolder = folder});
        LevelPlay::Open(driver, "3");
        LevelSceneMgr::CostStep(LevelSceneMgr::getRemainStep_IncludeExtra());
        MapU::CheckToEndGame();
        driver.WaitForWindow("OutOfStepAlert", 10);
        LevelSceneMgr::addStepAdShowTimes = 2;
        LevelResume::SaveAndWait(driver);
        raise(SIGKILL);
    }
    int status = 0;
    wait(&status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    LevelResume::WaitForResumedBoard(driver);
    driver.Wait(2);
    EXPECT_FALSE(driver.Window("OutOfStepAlert"));
    EXPECT_GT(LevelSceneMgr::getRemainStep_IncludeExtra(), 0);
    EXPECT_TRUE(Scenes::FindFirst<BackgroundMusic>()->audioSource().IsPlaying());
}
