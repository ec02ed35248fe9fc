// Back at every moment of every road that pays a reward and shows it, pressed once or twice: each road is played as
// a player plays it, then again with Back at each moment the first play showed something new at, and every play
// must end on a home screen that takes taps, with no dark left over it and the honest play's save.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/card/CardExchangeRewardBoxAlert.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/gifts/WeekGiftWindows.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/mission/MissionData.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/level/data/LevelText.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/SpinAlert.h"
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/ContentCheck.h"
#include "lab/LevelPlay.h"
#include "lab/MissionsAtHome.h"
#include "lab/RewardBacks.h"
#include "lab/Script.h"
#include "lab/bot/Bot.h"
#include "lab/gallery/EventWindows.h"
#include "lab/teams/TeamWorld.h"
#include "tests/game/events/battle_pass/PassTicket.h"
#include "tests/game/events/card/CardAlbumAtHome.h"
#include "tests/game/events/races/WonRace.h"
#include "tests/scenarios/back/BackRoads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

using BackRoads::HomeAtRest;
using BackRoads::kQuickWin;
using BackRoads::Settle;
using BackRoads::WinTheBoard;
using RewardBacks::Play;
using RewardBacks::Road;

namespace BackRoads {

namespace {
std::vector<Road>& Kept() {
    static std::vector<Road> all;
    return all;
}
}

bool WalksEveryShare() {
    const char* every = std::getenv(kEveryShare);
    return every && std::string_view(every) == "1";
}

std::vector<Case> Cases(std::span<const Road> roads) {
    std::vector<Case> cases;
    const bool whole = WalksEveryShare();
    for (const Road& road : roads) {
        Kept().push_back(road);
        for (int share = 0; share < kShares; ++share) {
            // The whole walk presses once at every moment and twice at every other one: the second press meets what
            // the first brought, which the moments of once already meet one by one. The suite's own run takes a share
            // of each, once at every fourth moment from the first and twice at every fourth from the third, so that
            // it keeps within its time; `make backs` walks the rest.
            if (whole || share == 0) cases.push_back({road, 1, share});
            if (share % 2 == 0 && (whole || share == 2)) cases.push_back({road, 2, share});
        }
    }
    return cases;
}

const std::vector<Road>& All() { return Kept(); }

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.road.name) + (info.param.presses == 1 ? "Once" : "Twice") + "Share" +
           std::to_string(info.param.share + 1);
}

}

namespace {

// The ladder: a level won since the last look took the player from tier 8 to tier 10, and the rank tab pays the
// tiers passed and opens the rise.
void LadderReach(Driver& driver) {
    TeamWorld::LaunchAt(driver, 60, 0);
    TeamWorld::PutBoards(driver);
    Settle(driver);
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderLastItemCount = 0;
    ladder.LadderTierId = 8;
    ladder.LadderItemCount = 33;
    ladder.LadderLastShowTierId = 8;
    ladder.LadderLastShowItemCount = 33;
    ladder.LadderClaimRewardIdx = 7;
    ladder.SaveData();
    ladder.AddLadderItemCount_Debug(40);
}

void LadderEarn(Driver& driver) { driver.Tap("RankTab"); }

// The battle pass's ticket, bought from its offer through the store's sheet: the thanks' button presents what the
// ticket brought.
void PassTicketReach(Driver& driver) {
    driver.LaunchToEventButton(ActivityType::BattlePass, "BattlePassBtn", 30);
    Settle(driver);
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::BattlePass, 1);
    PlayerData::GetActivityData().SaveData();
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassAlert> pass = driver.WaitForWindow("BattlePassAlert").As<BattlePassAlert>();
    driver.WaitUntil("the pass at rest", [&] { return !pass->IsMasked(); });
    PassTicket::Buy(driver);
}

void PassTicketEarn(Driver& driver) { driver.Tap("BattlePassBuySuccessAlert/sureBtn"); }

// The 24-hour rescue open at home on level 16, its guide seen and its button in the column.
void RescueAtHome(Driver& driver) {
    driver.LaunchToHome(16);
    PlayerData::CompleteConfigGuide(Rescue24Alert::kGuide);
    driver.WaitUntil("the rescue's button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/RescueBtn");
        return PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24).State == 1 && button &&
               button->ActiveInHierarchy();
    });
    Settle(driver);
}

// The 24-hour rescue run over with its second big reward owed: its button opens the finish, whose sure button pays.
const int64_t kRescueMonday = DateTime(2026, 3, 2, 9, 0).Stamp();

void RescueFinishReach(Driver& driver) {
    RescueAtHome(driver);
    PlayerData::GetRescue24Data().SetRescue24ItemCount(52);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, 3);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::Rescue24, kRescueMonday + 3'600'000LL);
    driver.SetClock(kRescueMonday + 2 * 3'600'000LL);
    driver.Wait(1);
}

// The 24-hour rescue with every row's paws in: the window's play button claims every open row and the first big
// reward at once, and flies them.
void RescueClaimAllReach(Driver& driver) {
    RescueAtHome(driver);
    ActivityMgr::AddRescue24Items(52 - PlayerData::GetRescue24Data().Rescue24ItemCount);
    driver.Tap("MainSceneUI/RescueBtn");
    const auto window = driver.WaitForWindow("Rescue24Alert").As<Rescue24Alert>();
    driver.WaitUntil("the reveal", [&] { return !window->_maskObj->ActiveSelf(); }, 20);
    driver.Wait(0.5f);
}

void RescueClaimAllEarn(Driver& driver) {
    driver.Tap(driver.Window("Rescue24Alert").As<Rescue24Alert>()->_playBtn->node);
}

void RescueFinishEarn(Driver& driver) { driver.Tap("MainSceneUI/RescueBtn"); }

// A star box bought in the album's exchange with the stars of duplicates: the box flies in, opens at a tap and hands
// its packs to the pack window.
void StarBoxReach(Driver& driver) {
    CardAlbumAtHome::Open(driver);
    Settle(driver);
    PlayerData::CompleteConfigGuide(CardMgr::kGuideFirstPack);
    PlayerData::CompleteConfigGuide(CardMgr::kGuideAlbum);
    PlayerData::GetPlayerCardData().StarCount = 5000;
    PlayerData::GetPlayerCardData().SaveData();
    driver.Tap("CardTab/Hit");
    driver.Tap("CardAlert/StarBoxes", 5);
    driver.WaitForWindow("CardExchangeRewardBoxAlert");
    driver.Wait(1);
}

// The week gift bought and its first six days taken: day seven's button pays the day and flies the gift's name
// style.
const int64_t kGiftFriday = DateTime(2026, 3, 6, 9).Stamp();

void NameStyleReach(Driver& driver) {
    HomeAtRest(driver, 45);
    driver.Tap("MainSceneUI/WeekGiftBtn");
    driver.WaitForWindow("WeekGiftAlert");
    driver.Wait(1);
    driver.Tap("WeekGiftAlert/priceText");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.Wait(3);
    for (int day = 1; day < 7; ++day) WeekGiftMgr::ClaimDayReward(day);
    PlayerData::GetWeekGiftData().WeekGiftUnlockedDay = 7;
    PlayerData::GetWeekGiftData().SaveData();
    driver.Tap("MainSceneUI/WeekGiftBtn");
    driver.WaitForWindow("WeekGiftAlert");
    driver.Wait(1);
    // The seventh day stands at the list's foot.
    driver.Drag({540, 500}, {540, 1500}, 20);
    driver.Wait(1);
}

void NameStyleEarn(Driver& driver) {
    const auto gift = driver.Window("WeekGiftAlert").As<WeekGiftAlert>();
    driver.Tap(gift->_topUpBonusItems.at(6)->_claimBtn->node, 5);
}

void StarBoxEarn(Driver& driver) {
    const auto exchange = driver.Window("CardExchangeRewardBoxAlert").As<CardExchangeRewardBoxAlert>();
    driver.Tap(exchange->_exchangeItems.front()->_exchangeBtn->node);
}

// The welcome back: a player away for three weeks comes home, where the home queue opens it; it pays as it opens and
// its button flies what it paid.
void ReturnRewardReach(Driver& driver) {
    driver.LaunchToHome(40);
    driver.WaitUntil("the first walk to end", [] { return GameMgr::PopAlertOver; }, 60);
    Settle(driver);
    const int64_t away = TimeU::Now() - 20 * TimeU::kMsPerDay;
    PlayerData::SetFirstLoginTime(away - TimeU::kMsPerDay);
    PlayerData::SetLastQuitTime(away);
    GameMgr::CheckReturnPlayer();
    GameMgr::PopAlertOver = false;
}

void ReturnRewardEarn(Driver& driver) {
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
}

// A race won, its box waiting: the race's button opens the race, whose claim pays the box and opens it.
void WonRaceReach(Driver& driver, const WonRace::Race& race) {
    Script::Run(driver, WonRace::QuietHome(race));
    if (!WonRace::Win(race)) Fail("the race would not start");
    Settle(driver);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck");
    const std::string button = std::string("MainSceneUI/") + race.name + "Btn";
    driver.WaitUntil("the race's button", [&] {
        const Ref<Node> shown = driver.Find(button);
        return shown && driver.ReachablePoint(shown);
    });
    driver.Tap(button);
    driver.WaitForWindow(std::string(race.name) + "MainAlert");
    // The race plays the rounds' climb before it offers the claim.
    driver.WaitUntil("the claim", [&] { return race.hasReward() && driver.Shows("Claim"); });
    driver.Wait(6);
}

void BalloonRaceReach(Driver& driver) { WonRaceReach(driver, WonRace::kBalloonRace); }

void BalloonRaceEarn(Driver& driver) { driver.Tap("BalloonRaceMainAlert/m_claimBtn"); }

// The cumulative wins race won, its place's box waiting.
void CumulativeWinsReach(Driver& driver) { WonRaceReach(driver, WonRace::kCumulativeWins); }

void CumulativeWinsEarn(Driver& driver) { driver.Tap("CumulativeWinsMainAlert/m_claimBtn"); }

// The first mission event's run over with all its stages done and nothing collected: its button's last look pays
// the four boxes and offers the big reward, whose box opens at a tap and flies its items.
const int64_t kMissionMonday = DateTime(2026, 3, 2, 9, 0).Stamp();

void MissionBigRewardReach(Driver& driver) {
    MissionsAtHome::Open(driver);
    Settle(driver);
    MissionsAtHome::CompleteFirstEventStage(3);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Mission1).EndTime + 1000);
    driver.Wait(2);
}

void MissionBigRewardEarn(Driver& driver) { driver.Tap("MainSceneUI/Mission1Btn"); }

// The second mission event's run over with every stage done and nothing collected: its button's last look pays the
// boxes and flies their drops.
void MissionBoxesReach(Driver& driver) {
    MissionsAtHome::Open(driver);
    Settle(driver);
    MissionsAtHome::CompleteSecondEvent();
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Mission2).EndTime + 1000);
    driver.Wait(2);
}

void MissionBoxesEarn(Driver& driver) { driver.Tap("MainSceneUI/Mission2Btn"); }

// The campaign's last level won for the first time: the won window, and home with the level's milestone.
constexpr int kLastLevel = 1200;

void MilestoneReach(Driver& driver) {
    LevelPlay::Open(driver, LevelText::Parse(kQuickWin, kLastLevel));
    PrefsU::SetInt("kHadDownloadedMilestone", 1);
}

// The wheel's free spin, from its button at home: it turns, stops on its reward, and the reward's button takes it.
void SpinReach(Driver& driver) {
    const auto door = std::ranges::find(EventWindows::Doors(), std::string_view("Spin"), &EventWindows::Door::kind);
    EventWindows::HomeWithEvent(driver, *door);
    Settle(driver);
    driver.Tap("MainSceneUI/SpinBtn");
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    driver.WaitUntil("the free spin", [&] { return driver.ReachablePoint(wheel->freeSpinBtn->node).has_value(); });
}

void SpinEarn(Driver& driver) { driver.Tap(driver.Window("SpinAlert").As<SpinAlert>()->freeSpinBtn->node); }

// The wheel's last spin of its period, five spun already: it costs a rewarded advert, watched to its end, and the
// lamps' box flies home after the reward.
void AdSpinReach(Driver& driver) {
    const auto door = std::ranges::find(EventWindows::Doors(), std::string_view("Spin"), &EventWindows::Door::kind);
    EventWindows::HomeWithEvent(driver, *door);
    driver.KeepAdvertsRunning();
    Settle(driver);
    SpinData& spins = PlayerData::GetSpinData();
    spins.todayAdSpinCount = SpinConfig::SPIN_AD_PALY_COUNT - 1;
    spins.SaveData();
    driver.Tap("MainSceneUI/SpinBtn");
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    driver.WaitUntil(
        "the advert's spin", [&] { return driver.ReachablePoint(wheel->startSpinBtn->node).has_value(); }, 30);
}

void AdSpinEarn(Driver& driver) { driver.Tap(driver.Window("SpinAlert").As<SpinAlert>()->startSpinBtn->node); }

// The daily sign-in on the day that fills the month's second box: the day's first visit opens it from home's queue,
// it signs as it opens and pops the box's rewards, and its get button flies the day's.
const int64_t kSignMorning = DateTime(2026, 3, 10, 9, 0).Stamp();

void SignBoxReach(Driver& driver) {
    driver.SaveAtSecondRoom(40);
    // Two weeks signed in a row of a later month, the last yesterday.
    PlayerData::GetDailySignData() = {.toatalSignCount = 44,
                                      .weekSignCount = 7,
                                      .monthSignCount = 14,
                                      .lastSignTime = kSignMorning - TimeU::kMsPerDay};
    PlayerData::GetDailySignData().SaveData();
    driver.Launch();
    driver.WaitForHome();
    driver.WaitForWindow("DailySignAlert", 20);
}

void SignBoxEarn(Driver& driver) {
    driver.WaitUntil("the day's collect", [&] { return driver.Shows("Collect"); }, 20);
    driver.Tap("DailySignAlert/GetBtn");
}

const Road kRoads[] = {
    {"LadderTierRise", "RankAlert LadderTierUpgradeAlert FlyRewardCollectActivity", LadderReach, LadderEarn},
    {"PassTicketRewards", "BattlePassBuyRewardsAlert", PassTicketReach, PassTicketEarn},
    {"RescueFinish", "Rescue24FinishRewardAlert FlyRewardGiftBoxAndOpen", RescueFinishReach, RescueFinishEarn,
     "_sureBtn", kRescueMonday},
    {"RescueClaimAll", "Rescue24Alert", RescueClaimAllReach, RescueClaimAllEarn, nullptr, kRescueMonday},
    {"StarBox", "CardExchangeRewardBoxAlert OpenRewardBoxWithCardPackAlert RewardFlyAlert", StarBoxReach, StarBoxEarn,
     nullptr, CardAlbumAtHome::Start().now.value_or(0)},
    {"WeekGiftNameStyle", "FlyNameStyleRewardAlert", NameStyleReach, NameStyleEarn, nullptr, kGiftFriday},
    {"ReturnReward", "ReturnRewardAlert", ReturnRewardReach, ReturnRewardEarn},
    {"BalloonRaceBox", "BalloonRaceMainAlert FlyRewardGiftBoxAndOpen", BalloonRaceReach, BalloonRaceEarn},
    {"CumulativeWinsBox", "CumulativeWinsMainAlert", CumulativeWinsReach, CumulativeWinsEarn},
    {"MissionBigReward", "Mission1MainAlert Mission1BigRewardAlert", MissionBigRewardReach, MissionBigRewardEarn,
     "_claimBtn", kMissionMonday},
    {"MissionBoxes", "Mission2MainAlert", MissionBoxesReach, MissionBoxesEarn, nullptr, kMissionMonday},
    {"LastLevelMilestone", "RewardFlyAlert MilestoneAlert", MilestoneReach, WinTheBoard, "continueSmallBtn_A2"},
    {"FreeSpin", "SpinAlert", SpinReach, SpinEarn, "getRewardBtn"},
    {"LastAdSpin", "SpinAlert FlyRewardGiftBox", AdSpinReach, AdSpinEarn, "getRewardBtn"},
    {"DailySignBox", "", SignBoxReach, SignBoxEarn, nullptr, kSignMorning},
};

// The reward windows that no road plays, each with why: no player reaches them. A reward window of the content that
// is neither played by a road nor named here fails `RewardRoads.PlayEveryRewardWindowOrSayWhyNot`.
const std::map<std::string_view, std::string_view> kUnplayed = {
    {"MainDebugFlyRewardsAlert", "the developer's console opens it, and no player reaches it"},
    {"DailySignBAlert", "the developer's console opens the sign-in's second layout, and no player reaches it"},
    {"ShowRewardAndDisappear", "no screen of the game opens it, only the gallery and its own tests"},
    {"UnlockItemAlert",
     "no entry of home's queue asks for it: an unlocked booster comes through the booster pick's flight, which the "
     "road BoosterAndSuperColor plays"},
};

TEST_P(BackThroughRewards, LeavesTheHonestSaveAndATappableHome) {
    const BackRoads::Case& c = GetParam();
    const Play honest = RewardBacks::PlayApart(c.road, -1, 0, RewardBacks::kStandPastItsEnd);
    ASSERT_TRUE(honest.faults.empty()) << "the honest play: " << honest.faults.front();
    const int until = RewardBacks::CompareAt(honest.frames);
    const std::vector<std::string> met = RewardBacks::RewardWindowsMet(honest);
    for (const std::string& shows : RewardBacks::Shows(c.road))
        ASSERT_TRUE(std::ranges::count(met, shows))
            << "the honest play never showed " << shows << ", only " << Strings::Join(honest.windows, " ")
            << "; closes " << Strings::Join(honest.closes, ", ") << "; taps " << honest.taps.size();
    const std::vector<int> moments = RewardBacks::MomentsOf(honest);
    std::printf("%s: %zu moments over %d frames, reward windows %s, all windows %s\n", c.road.name, moments.size(),
                honest.frames, Strings::Join(met, " ").c_str(), Strings::Join(honest.windows, " ").c_str());
    for (size_t i = c.share; i < moments.size(); i += BackRoads::kShares) {
        const int moment = moments[i];
        const Play play = RewardBacks::PlayApart(c.road, moment, c.presses, until);
        for (const std::string& fault : play.faults) ADD_FAILURE() << "Back at frame " << moment << ": " << fault;
        for (const std::string& cut : RewardBacks::CutShort(honest, play))
            ADD_FAILURE() << "Back at frame " << moment << ": " << cut;
        for (const std::string& difference : RewardBacks::SaveDifferences(honest, play))
            ADD_FAILURE() << "Back at frame " << moment << ", saved otherwise (honest / with Back): " << difference;
    }
}

BACK_ROADS(Home, kRoads);

// Back is the close of the one window it goes to by the windows' rule, while a window over it passes Back over or one
// is on its way to stand over it. A window beneath the one Back goes to is held to what its own taps could do, however
// many windows are loading.
TEST(RewardBackExcuse, OnlyTheWindowBackGoesToHasBackForItsClose) {
    Driver driver;
    driver.OpenStage();
    const auto open = [&](std::string_view key) { UIMgr::Instance()->ShowAlert(key, {.openAnimation = 0}); };
    open("Prefabs/Kit/Window");
    const Ref<BaseAlert> board = driver.WaitForWindow("Window");
    driver.Step(2);
    EXPECT_FALSE(RewardBacks::BackIsItsClose(board)) << "nothing over it: Back does to it what its taps could";

    open("Prefabs/UI/MainScene/Tips/LeaveGameAlert");
    ASSERT_TRUE(UIMgr::Instance()->AWindowIsOnItsWay());
    EXPECT_TRUE(RewardBacks::BackIsItsClose(board)) << "Back goes to it, with a window on its way over it";
    const Ref<BaseAlert> question = driver.WaitForWindow("LeaveGameAlert");
    driver.Step(2);
    EXPECT_FALSE(RewardBacks::BackIsItsClose(board)) << "Back goes to the window over it";
    EXPECT_FALSE(RewardBacks::BackIsItsClose(question));

    open("Prefabs/UI/MainScene/Tips/CommonAlert");
    ASSERT_TRUE(UIMgr::Instance()->AWindowIsOnItsWay());
    EXPECT_FALSE(RewardBacks::BackIsItsClose(board)) << "another window on its way does not make Back its close";
    EXPECT_TRUE(RewardBacks::BackIsItsClose(question));
    driver.WaitForWindow("CommonAlert")->supportEscapeClose = false;
    driver.Step(2);
    question->supportEscapeClose = false;
    EXPECT_TRUE(RewardBacks::BackIsItsClose(board)) << "Back passes over both windows over it, to it";
    question->AwaitAnswer();
    EXPECT_FALSE(RewardBacks::BackIsItsClose(board)) << "Back stops at a window waiting for an answer";
}

// A save is the honest one but for when it was written: a stamp apart by the plays' lengths, an id each game draws
// anew, or the device's downloads one play further along. Any other number, a count of coins among them, is a
// difference.
TEST(RewardBackSaves, DifferOnlyWhereWhatWasKeptDiffers) {
    struct Case {
        std::string honest, other;
        bool alike;
        std::string key = "k";
    };
    for (const Case& c :
         {Case{R"({"Coins":2400,"At":1804680000000})", R"({"Coins":2400,"At":1804680030000})", true},
          Case{"1804680000", "1804680031", true},
          Case{"4966e26d-1595-474b-b2aa-6b178cacf031", "bfa25264-e8b2-4456-9980-4ceead4bcb3e", true},
          Case{R"({"Coins":2400})", R"({"Coins":3400})", false},
          Case{R"({"At":1804680000000})", R"({"At":1804690000000})", false}, Case{"1_2_3_4_5", "1_2_3_4", false},
          Case{"1_2_3_4_5_6", "1_2_3_4_5_6_7", true, "HadDownloadedSceneList"},
          Case{"1_2_3_4_5_6_7", "1_2_3_4_5_6", true, "HadDownloadedSceneList"},
          Case{"1_2_3", "1_2_4", false, "HadDownloadedSceneList"},
          Case{"1_2", "1_23", false, "HadDownloadedSceneList"}}) {
        Play honest, other;
        honest.saved[c.key] = c.honest;
        other.saved[c.key] = c.other;
        EXPECT_EQ(RewardBacks::SaveDifferences(honest, other).empty(), c.alike)
            << c.key << ": " << c.honest << " / " << c.other;
    }
}
}

// Every reward window that the content's templates hold and the game's code shows is played by a road of the table,
// or named among those no road plays, with why; a name there that a road plays, or that is no reward window, is
// stale.
TEST(RewardRoads, PlayEveryRewardWindowOrSayWhyNot) {
    std::set<std::string> played;
    for (const Road& road : BackRoads::All())
        for (const std::string& shows : RewardBacks::Shows(road)) played.insert(shows);
    const std::map<std::string, std::string> windows = ContentCheck::RewardWindows();
    ASSERT_FALSE(windows.empty());
    for (const auto& [cls, where] : windows)
        EXPECT_TRUE(played.contains(cls) || kUnplayed.contains(cls))
            << cls << " (" << where << "): a reward window that no road plays; give it a road, or say why not";
    for (const std::string& cls : played) EXPECT_TRUE(windows.contains(cls)) << cls << " is no reward window";
    for (const auto& [cls, why] : kUnplayed) {
        EXPECT_TRUE(windows.contains(std::string(cls))) << cls << " is no reward window any more";
        EXPECT_FALSE(played.contains(std::string(cls))) << cls << " is played by a road";
    }
    std::printf("%zu of the %zu reward windows are played\n", played.size(), windows.size());
}
