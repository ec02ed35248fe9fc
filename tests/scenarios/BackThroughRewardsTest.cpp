// Back at every moment of every road that pays a reward and shows it, pressed once or twice: each road is played as
// a player plays it, then again with Back at each moment the first play showed something new at, and every play
// must end on a home screen that takes taps, with no dark left over it and the honest play's save.
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/card/CardExchangeRewardBoxAlert.h"
#include "game/events/gifts/WeekGiftWindows.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/RewardBacks.h"
#include "lab/teams/TeamWorld.h"
#include "tests/game/events/card/CardAlbumAtHome.h"

#include <gtest/gtest.h>

using RewardBacks::Play;
using RewardBacks::Road;

namespace {

// Home's first visit opens the events that the day and the level bring, each drawing what it holds from the moment it
// opens (the missions): a road waits for them before it earns, so that every play meets them alike.
void Settle(Driver& driver) { driver.Wait(10); }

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
    UIMgr::Instance()->ShowAlert<BattlePassBuyAlert>(AlertName::Alert_BattlePassBuy(),
                                                     Unowned([](Ref<BattlePassBuyAlert> offer) {
                                                         if (offer) offer->SetData(0);
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 1});
    driver.WaitForWindow("BattlePassBuyAlert");
    driver.Tap("BattlePassBuyAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("BattlePassBuySuccessAlert");
}

void PassTicketEarn(Driver& driver) { driver.Tap("BattlePassBuySuccessAlert/sureBtn"); }

// The 24-hour rescue run over with its second big reward owed: its button opens the finish, whose sure button pays.
const int64_t kRescueMonday = DateTime(2026, 3, 2, 9, 0).Stamp();

void RescueFinishReach(Driver& driver) {
    driver.LaunchToHome(16);
    PlayerData::CompleteConfigGuide(Rescue24Alert::kGuide);
    driver.WaitUntil("the rescue's button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/RescueBtn");
        return PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24).State == 1 && button &&
               button->ActiveInHierarchy();
    });
    Settle(driver);
    PlayerData::GetRescue24Data().SetRescue24ItemCount(52);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, 3);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::Rescue24, kRescueMonday + 3'600'000LL);
    driver.SetClock(kRescueMonday + 2 * 3'600'000LL);
    driver.Wait(1);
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
    driver.LaunchToHome(45);
    driver.WaitUntil(
        "the visit's pop-ups to pass",
        [&] {
            if (driver.Window("DailySignAlert") && driver.Shows("Collect")) driver.Tap("DailySignAlert/GetBtn", 1);
            for (const std::string_view close :
                 {"WeekendGiftAlert/closeBtn", "MonthlyGiftAlert/_closeBtn", "WeekGiftAlert/_closeBtn",
                  "ThreeRowGiftAlert/closeBtn", "CoinChallengeAlert/closeBtn", "PiggyBankMainAlert/m_closeBtn"})
                if (driver.Find(close) && driver.ReachablePoint(driver.Find(close))) driver.Tap(close, 1);
            return GameMgr::PopAlertOver && driver.IsHomePresented() && driver.PopupNames().empty();
        },
        60);
    Settle(driver);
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

const Road kRoads[] = {
    {"LadderTierRise", "LadderTierUpgradeAlert", LadderReach, LadderEarn},
    {"PassTicketRewards", "BattlePassBuyRewardsAlert", PassTicketReach, PassTicketEarn},
    {"RescueFinish", "Rescue24FinishRewardAlert", RescueFinishReach, RescueFinishEarn, "_sureBtn", kRescueMonday},
    {"StarBox", "OpenRewardBoxWithCardPackAlert", StarBoxReach, StarBoxEarn, nullptr,
     CardAlbumAtHome::Start().now.value_or(0)},
    {"WeekGiftNameStyle", "FlyNameStyleRewardAlert", NameStyleReach, NameStyleEarn, nullptr, kGiftFriday},
};

struct Case {
    Road road;
    int presses;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Road& road : kRoads)
        for (const int presses : {1, 2}) cases.push_back({road, presses});
    return cases;
}

class BackThroughRewards : public testing::TestWithParam<Case> {};

TEST_P(BackThroughRewards, LeavesTheHonestSaveAndATappableHome) {
    const Case& c = GetParam();
    const Play first = RewardBacks::PlayApart(c.road, -1, 0);
    ASSERT_TRUE(first.faults.empty()) << "the honest play: " << first.faults.front();
    const int until = RewardBacks::CompareAt(first.frames);
    const Play honest = RewardBacks::PlayApart(c.road, -1, 0, until);
    ASSERT_TRUE(honest.faults.empty()) << "the honest play: " << honest.faults.front();
    ASSERT_TRUE(std::ranges::count(honest.windows, c.road.shows)) << "the honest play never showed " << c.road.shows;
    const std::vector<int> moments = RewardBacks::MomentsOf(honest);
    std::printf("%s: %zu moments over %d frames, windows %s\n", c.road.name, moments.size(), honest.frames,
                Strings::Join(honest.windows, " ").c_str());
    for (const int moment : moments) {
        const Play play = RewardBacks::PlayApart(c.road, moment, c.presses, until);
        for (const std::string& fault : play.faults) ADD_FAILURE() << "Back at frame " << moment << ": " << fault;
        for (const std::string& cut : RewardBacks::CutShort(honest, play))
            ADD_FAILURE() << "Back at frame " << moment << ": " << cut;
        for (const std::string& difference : RewardBacks::SaveDifferences(honest, play))
            ADD_FAILURE() << "Back at frame " << moment << ", saved otherwise (honest / with Back): " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(, BackThroughRewards, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.road.name) + (info.param.presses == 1 ? "Once" : "Twice");
                         });

// A save is the honest one but for when it was written: a stamp apart by the plays' lengths, or an id each game draws
// anew. Any other number, a count of coins among them, is a difference.
TEST(RewardBackSaves, DifferOnlyWhereWhatWasKeptDiffers) {
    struct Case {
        std::string honest, other;
        bool alike;
    };
    for (const Case& c :
         {Case{R"({"Coins":2400,"At":1804680000000})", R"({"Coins":2400,"At":1804680030000})", true},
          Case{"1804680000", "1804680031", true},
          Case{"4966e26d-1595-474b-b2aa-6b178cacf031", "bfa25264-e8b2-4456-9980-4ceead4bcb3e", true},
          Case{R"({"Coins":2400})", R"({"Coins":3400})", false},
          Case{R"({"At":1804680000000})", R"({"At":1804690000000})", false}, Case{"1_2_3_4_5", "1_2_3_4", false}}) {
        Play honest, other;
        honest.saved["k"] = c.honest;
        other.saved["k"] = c.other;
        EXPECT_EQ(RewardBacks::SaveDifferences(honest, other).empty(), c.alike) << c.honest << " / " << c.other;
    }
}

}
