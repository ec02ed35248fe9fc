// The rank tab: boards kept for the tab's life, the wait for an answer, and the ladder's week end.
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderRankCell.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/social/RankAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/rules/WireNames.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

using namespace TeamWorld;

TEST(RankTabLayout, TheBottomInsetFollowsTheScreensHeightAndTheGiftBoxFollowsTheRowsBand) {
    EXPECT_FLOAT_EQ(RankAlert::BottomInset(1920), 184);
    EXPECT_FLOAT_EQ(RankAlert::BottomInset(1600), 184);
    EXPECT_NEAR(RankAlert::BottomInset(2100), 184 + 180.0f / 380 * 36, 0.01f);
    EXPECT_FLOAT_EQ(RankAlert::BottomInset(2300), 220);
    struct Case {
        int idx;
        bool local;
        const char* box;
    };
    for (const Case& c : {Case{1, false, "RewardBox6"}, Case{2, true, "RewardBox5"}, Case{3, false, "RewardBox4"},
                          Case{4, true, "RewardBox3"}, Case{10, false, "RewardBox2"}, Case{10, true, "RewardBox1"},
                          Case{20, true, "RewardBox2"}, Case{20, false, "RewardBox1"}, Case{50, false, "RewardBox1"}})
        EXPECT_EQ(RankAlert::RankRewardBox(c.idx, c.local), c.box) << c.idx << (c.local ? " regional" : " global");
}

TEST(RankTabLayout, ATeamItsMembersCouldNotHaveScoredIsLeftOutOnceAPlayerBoardHasCome) {
    TeamRankListData list;
    list.entries = {"1_Reachable_3_5_14999_1", "2_Beyond_3_5_15000_1"};
    EXPECT_EQ(RankAlert::ParseTeams(list).size(), 2u) << "before any player board, every team stays";
    FirebaseDbMgr::localUserRankFirstScore = 3000; // the best player's level and keys
    const std::vector<TeamRankData> kept = RankAlert::ParseTeams(list);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "Reachable");
}

TEST(RankTabLocked, BelowLevel21ThePlayerAndTeamTabsShowTheLevelThatOpensThemAndAskForNothing) {
    Driver driver;
    LaunchAt(driver, 20, 0);
    OpenRankTab(driver);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    for (const char* tab : {"teamBtn", "playerBtn"}) {
        driver.Tap(tab);
        EXPECT_TRUE(rank->unlockTip->node->ActiveInHierarchy()) << tab;
        EXPECT_EQ(rank->unlockTip->TextStr(), LanguageMgr::GetFormatText("2004601", 21)) << tab;
        EXPECT_FALSE(rank->IsShowingLoading()) << tab;
        EXPECT_FALSE(rank->playerContent->ActiveSelf() || rank->teamContent->ActiveSelf()) << tab;
    }
    // The ladder's tab names the level that opens the ladder, over the tip's own text.
    driver.Tap("ladderBtn");
    const ActivityListVo* ladder = ActivityListCFG::getVo(int(ActivityType::LadderTournament));
    ASSERT_TRUE(ladder);
    EXPECT_EQ(rank->unlockTip->TextStr(), LanguageMgr::GetFormatText("2005428", ladder->StartLevel));
}

// While a board loads, the home screen's spinning mark behind the tabs says so, alone: the tab draws no clock and
// word of its own over it, which on the page's blue read at 1.9 to 1.
TEST(RankTabLocked, WhileABoardLoadsTheHomeScreensMarkShowsItAlone) {
    Driver driver;
    LaunchAt(driver, 25, 0);
    ServiceLink::Set(Service::Documents, {.delay = 5});
    OpenRankTab(driver);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    driver.Wait(0.3f);
    ASSERT_TRUE(rank->IsShowingLoading());
    const Ref<Node> mark = driver.Find("MainSceneBottomBgUI/Loading");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->ActiveInHierarchy());
    for (const std::string& problem : driver.LayoutProblems())
        EXPECT_EQ(problem.find("RankAlert/"), std::string::npos) << problem;
    ServiceLink::Set(Service::Documents, {});
    driver.WaitUntil("the board", [&] { return !rank->IsShowingLoading(); }, 10);
    EXPECT_FALSE(mark->ActiveInHierarchy());
}

namespace {

class RankTab : public testing::Test {
protected:
    void SetUp() override {
        LaunchAt(driver, 60, 0);
        PutBoards(driver);
    }
    void TearDown() override {
        for (const Service service : {Service::Realtime, Service::Documents}) ServiceLink::Set(service, {});
    }
    // The week's boards as the server draws them, with two players of few items below the player's 40.
    void PutRivals(int64_t end) {
        PlayerData::GetLadderData().LadderItemCount = 40;
        PutLadderBoards(driver, end, {{"wren", "3_1_2_5_0_0_Wren"}, {"gus", "2_1_3_2_16_12_SunnyBakers_23_Gus"}});
    }
    // The coins of the first place on both boards.
    static int FirstPlacesCoins() {
        int paid = 0;
        for (const bool local : {false, true})
            if (const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(1, local))
                for (const RewardConfig& reward : RewardConfigSet::ParseStr(row->Reward).rewardConfigList)
                    if (reward.itemId == ItemId::GoldCoin) paid += reward.rewardCount;
        return paid;
    }
    int EndTheWeek(bool rivals);
    // The running week's end passed with the tab in sight, the player third of the world and twentieth of the region
    // (the regional board pays the first twenty only).
    void PassTheWeeksEnd(RankAlert& rank, int64_t& end) {
        end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).EndTime;
        driver.SetClock(end + 60'000);
        rank.ShowInMain(true);
        driver.Wait(1);
        ASSERT_TRUE(rank.IsLadderFinished());
        ActivityMgr::LadderGlobalRank = 3;
        ActivityMgr::LadderLocalRank = 20;
    }
    Ref<RankAlert> Open() {
        OpenRankTab(driver);
        return driver.WaitForWindow("RankAlert").As<RankAlert>();
    }

    Driver driver;
};

}

TEST_F(RankTab, ABoardHeldInMemoryShowsAgainAtOnceAndEachTabKeepsItsOwnVariant) {
    const Ref<RankAlert> rank = Open();
    driver.Tap("playerBtn");
    driver.WaitUntil("the players", [&] { return !rank->curUserRankDatas.empty(); });
    driver.Tap("localBtn");
    driver.WaitUntil("the regional players", [&] { return rank->lastShowUserState == RankAlert::Local; });
    driver.Tap("teamBtn");
    driver.WaitUntil("the teams", [&] { return !rank->curTeamRankDatas.empty(); });
    EXPECT_EQ(rank->lastShowTeamState, RankAlert::Global) << "the team tab starts with its own first variant";
    // Offline now: what is held still shows, and nothing is asked.
    driver.SetOnline(false);
    rank->OnPlayerTabClick();
    EXPECT_TRUE(rank->connectionLostObj->ActiveSelf()) << "offline, the boards give way to the notice";
    driver.SetOnline(true);
    rank->OnPlayerTabClick();
    EXPECT_FALSE(rank->IsShowingLoading()) << "a board in memory needs no request";
    EXPECT_TRUE(rank->localSelectObj->ActiveSelf()) << "the player tab comes back on its regional board";
    EXPECT_TRUE(rank->playerContent->ActiveSelf());
}

TEST_F(RankTab, NoAnswerInTenSecondsShowsTheConnectionLostAndALateAnswerStillShowsTheBoard) {
    const Ref<RankAlert> rank = Open();
    ServiceLink::Set(Service::Documents, {.delay = 14});
    rank->OnTeamTabClick();
    EXPECT_TRUE(rank->IsShowingLoading());
    driver.Wait(10.5f);
    EXPECT_TRUE(rank->connectionLostObj->ActiveSelf());
    EXPECT_FALSE(rank->IsShowingLoading());
    driver.WaitUntil("the late board", [&] { return !rank->curTeamRankDatas.empty(); }, 10);
    EXPECT_FALSE(rank->connectionLostObj->ActiveSelf());
    EXPECT_TRUE(rank->teamContent->ActiveSelf());
}

TEST_F(RankTab, ARiseOverSeveralTiersPaysThePassedTiersOnceAsOneSet) {
    ASSERT_GE(ActivityMgr::LadderTierRewards().size(), 5u);
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.SetLadderClaimRewardIdx(1);
    const int coins = PlayerData::GoldCoin();
    RankAlert::PickLadderTierRewards(5);
    int expected = 0;
    for (int position = 2; position <= 4; ++position)
        for (const RewardConfig& reward :
             RewardConfigSet::ParseStr(ActivityMgr::LadderTierRewards()[size_t(position)]->Reward).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) expected += reward.rewardCount;
    EXPECT_GT(expected, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + expected) << "tiers 3, 4 and 5 at once";
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + expected) << "in the store, as a kill right now would leave it";
    EXPECT_EQ(Json::Read<LadderData>(Prefs::GetString("kLadderData", "{}"))->LadderClaimRewardIdx, 4)
        << "saved with the grant";
    RankAlert::PickLadderTierRewards(5);
    RankAlert::PickLadderTierRewards(4);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + expected) << "never twice";
}

// One account on two devices that went on apart from a copy at tier 2: the phone reaches tier 5 and the tablet tier 6,
// each paying the tiers it passed. When the copies meet, tiers 3 to 5 paid on both are paid once, tier 6 stays paid.
TEST_F(RankTab, TiersPassedOnEachDeviceApartArePaidOnceWhenTheirCopiesMeet) {
    ASSERT_GE(ActivityMgr::LadderTierRewards().size(), 6u);
    const auto coinsOf = [](int row) {
        int coins = 0;
        for (const RewardConfig& reward :
             RewardConfigSet::ParseStr(ActivityMgr::LadderTierRewards()[size_t(row)]->Reward).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) coins += reward.rewardCount;
        return coins;
    };
    PlayerData::GetLadderData().SetLadderClaimRewardIdx(1);
    const int coins = PlayerData::GoldCoin();
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(
        PlayerData::GetLadderData(), [] { RankAlert::PickLadderTierRewards(5); },
        [] { RankAlert::PickLadderTierRewards(6); });
    EXPECT_EQ(met, coins + coinsOf(2) + coinsOf(3) + coinsOf(4) + coinsOf(5));
}

TEST_F(RankTab, TheTierBadgeIsGivenAndWornOnlyInPlaceOfATierBadge) {
    PlayerData::SetBadgeId(GameMgr::LadderTierBadgeStartId);
    RankAlert::UpdateLadderTierBadge(5);
    EXPECT_EQ(PlayerData::BadgeId(), 3625);
    PlayerData::SetBadgeId(3001);
    RankAlert::UpdateLadderTierBadge(6);
    EXPECT_EQ(PlayerData::BadgeId(), 3001) << "a badge of another kind stays on";
    EXPECT_TRUE(PlayerData::GetProfileData().Contains(3626));
    EXPECT_TRUE(Json::Read<ProfileItemData>(Prefs::GetString("kProfileData", "{}"))->Contains(3626))
        << "the badge is in the store as soon as it is given";
}

TEST_F(RankTab, TheWeeksClaimPaysTheWorldPlaceOnceInTheSaveThatClosesTheWeek) {
    const Ref<RankAlert> rank = Open();
    ASSERT_EQ(rank->curSelectIdx, RankAlert::Ladder) << "the week runs at level 60";
    int64_t end = 0;
    ASSERT_NO_FATAL_FAILURE(PassTheWeeksEnd(*rank, end));
    ASSERT_TRUE(rank->ladderClaimBtn->node->ActiveSelf());
    const int coins = PlayerData::GoldCoin();
    driver.Tap(rank->ladderClaimBtn->node);
    const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(4, false);
    ASSERT_TRUE(row);
    int paid = 0;
    for (const RewardConfig& reward : RewardConfigSet::ParseStr(row->Reward).rewardConfigList)
        if (reward.itemId == ItemId::GoldCoin) paid += reward.rewardCount;
    EXPECT_EQ(PlayerData::GoldCoin(), coins + paid);
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + paid) << "in the store before the box";
    // What a kill right now leaves for the next start: the paid week closed and the next one begun, in the same
    // frame's save as the coins.
    const std::optional<LadderData> saved = Json::Read<LadderData>(Prefs::GetString("kLadderData", "{}"));
    ASSERT_TRUE(saved);
    EXPECT_GT(saved->LadderEndTime, end) << "the saved ladder is already the next week's";
    // Kept with the week it ends, so that a copy on another device that claims the same week apart is paid once when
    // the copies meet.
    const PaidRun* noted = PlayerData::GetSettledRuns().PaidFor(int(ActivityType::LadderTournament), end);
    ASSERT_TRUE(noted) << "the places' payment noted with their week";
    EXPECT_EQ(noted->rewards, RewardConfigSet::ParseStr(row->Reward).ToStr());
    EXPECT_FALSE(rank->ladderClaimBtn->Interactable());
    rank->OnLadderClaimBtnClick(); // a second tap, past the disabled button and the box over it
    EXPECT_EQ(PlayerData::GoldCoin(), coins + paid) << "a second tap pays nothing";
    EXPECT_EQ(RankAlert::RankRewardBox(row->Idx, false), "RewardBox3");
}

// The week's places that the account's other device claimed come with its copy's notes: the claim here closes the week
// and pays nothing more.
TEST_F(RankTab, TheWeeksPlacesTheOtherDeviceClaimedOnlyCloseTheWeekHere) {
    const Ref<RankAlert> rank = Open();
    int64_t end = 0;
    ASSERT_NO_FATAL_FAILURE(PassTheWeeksEnd(*rank, end));
    PlayerData::NoteRunPaid(ActivityType::LadderTournament, ActivityMgr::GetLadderRankReward(4, false)->Reward, 0, end);
    const int coins = PlayerData::GoldCoin();
    driver.Tap(rank->ladderClaimBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_GT(PlayerData::GetLadderData().LadderEndTime, end) << "the week closed all the same";
}

// A player back after the week's end opens the tab before its board says where they stood: the button says "Claim"
// once the board places them among the paid, and "Continue" on a look that finds them unplaced.
TEST_F(RankTab, TheEndedWeeksButtonSaysClaimOnlyWhileAPlaceIsPaid) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).EndTime;
    PutRivals(end);
    const Ref<RankAlert> rank = Open();
    ASSERT_EQ(rank->curSelectIdx, RankAlert::Ladder);
    driver.SetClock(end + 60'000);
    ActivityMgr::LadderGlobalRank = ActivityMgr::LadderLocalRank = -99; // not read since the week's end
    rank->ShowInMain(true);
    driver.WaitUntil("the week's board", [] { return ActivityMgr::LadderGlobalRank > -99; });
    driver.Wait(1);
    ASSERT_TRUE(rank->IsLadderFinished());
    ASSERT_EQ(ActivityMgr::LadderGlobalRank, 0) << "first of the week's board";
    EXPECT_EQ(rank->ladderClaimBtnTxt->TextStr(), LanguageMgr::GetText("1001021"));
    ActivityMgr::LadderGlobalRank = ActivityMgr::LadderLocalRank = -1;
    rank->ShowInMain(false);
    rank->ShowInMain(true);
    EXPECT_EQ(rank->ladderClaimBtnTxt->TextStr(), LanguageMgr::GetText("1001003"));
}

// A week whose boards no server drew (a game that never reached one) shows the player alone on the board, a place
// drawn against nobody: its end pays no place, says "Continue", and opens the next week. A player who read a board with
// others and was offline as the week ended keeps the place they earned, and is paid it once back.
// EndTheWeek plays the week to its end, with or without others on its boards, and claims it: answers the coins paid.
int RankTab::EndTheWeek(bool rivals) {
    const int64_t end = PlayerData::GetLadderData().LadderEndTime;
    if (rivals) PutRivals(end);
    const Ref<RankAlert> rank = Open();
    driver.WaitUntil("the week's places", [] { return ActivityMgr::LadderLocalRank > -99; });
    driver.Wait(1);
    driver.SetClock(end + 60'000);
    const int before = PlayerData::GoldCoin();
    if (rivals) {
        // Offline at the week's end, the notice stands in for the board and its claim; the place waits for the
        // connection.
        driver.SetOnline(false);
        rank->ShowInMain(true);
        driver.Wait(1);
        EXPECT_TRUE(rank->connectionLostObj->ActiveSelf());
        EXPECT_EQ(PlayerData::GoldCoin(), before);
        driver.SetOnline(true);
    }
    rank->ShowInMain(true);
    driver.Wait(1);
    EXPECT_TRUE(rank->IsLadderFinished());
    EXPECT_EQ(rank->ladderClaimBtnTxt->TextStr(), LanguageMgr::GetText(rivals ? "1001021" : "1001003"));
    // The player's row says the same: first of three wears the medal and shows its prize; alone on the board it reads
    // "--", as a player off the board does, with no prize.
    const Ref<RingCell> first = rank->ladderList->GetItemAt(0);
    const Ref<LadderRankCell> row = first ? first->node->GetComponent<LadderRankCell>() : Ref<LadderRankCell>();
    if (row) {
        EXPECT_TRUE(row->isMe);
        EXPECT_EQ(row->csIcon->ActiveSelf(), rivals);
        if (!rivals) EXPECT_EQ(row->rankIdTxt->TextStr(), "--");
        EXPECT_EQ(row->rewardBtn->node->ActiveSelf(), rivals);
    } else {
        ADD_FAILURE() << "no row of the player on the board";
    }
    const int coins = PlayerData::GoldCoin();
    driver.Tap(rank->ladderClaimBtn->node);
    driver.Wait(1);
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), PlayerData::GoldCoin());
    const std::optional<LadderData> saved = Json::Read<LadderData>(Prefs::GetString("kLadderData", "{}"));
    EXPECT_TRUE(saved && saved->LadderEndTime > end) << "the ended week closed and the next one opened";
    return PlayerData::GoldCoin() - coins;
}

TEST_F(RankTab, AWeekEndedAloneOnItsBoardPaysNoPlace) { EXPECT_EQ(EndTheWeek(false), 0); }

TEST_F(RankTab, APlaceReadAmongOthersIsKeptOfflineThroughTheWeeksEnd) {
    EXPECT_EQ(EndTheWeek(true), FirstPlacesCoins());
    EXPECT_GT(FirstPlacesCoins(), 0);
}

TEST_F(RankTab, TheClaimGivesWayToTheTierPanelOnlyWhileTheBottomPanelIsDown) {
    const Ref<RankAlert> rank = Open();
    ASSERT_EQ(rank->curSelectIdx, RankAlert::Ladder);
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).EndTime;
    driver.SetClock(end + 60'000);
    rank->ShowInMain(true);
    driver.Wait(1);                                                    // next week's board, read ahead
    ActivityMgr::LadderGlobalRank = ActivityMgr::LadderLocalRank = -1; // no place to pay: the board turns at once
    // The week's end shows alone, without the count-down's caption.
    std::vector<std::string> shown;
    for (const Ref<Label>& label : rank->ladderCdObj->GetComponentsInChildren<Label>())
        if (label->node->ActiveInHierarchy()) shown.push_back(label->Text());
    EXPECT_EQ(shown, std::vector<std::string>{rank->ladderFinishedTxt->TextComponent()->Text()});
    const Vec2 rest = rank->ladderBottomObj->AnchoredPosition();
    driver.Tap(rank->ladderClaimBtn->node);
    driver.Wait(0.3f);
    EXPECT_TRUE(rank->ladderClaimBtn->node->ActiveSelf()) << "the panel is still on its way down";
    EXPECT_FALSE(rank->ladderInfoObj->ActiveSelf());
    driver.Wait(0.3f);
    EXPECT_FALSE(rank->ladderClaimBtn->node->ActiveSelf());
    EXPECT_TRUE(rank->ladderInfoObj->ActiveSelf());
    EXPECT_FALSE(rank->IsLadderFinished()) << "the new week runs";
    driver.Wait(3);
    EXPECT_EQ(rank->ladderBottomObj->AnchoredPosition(), rest) << "the bottom panel dips and comes back to its place";
    EXPECT_FALSE(MainScene::Instance()->mainSceneUI->IsForbidClick()) << "the home screen takes taps again";
}

TEST_F(RankTab, ABoardsEndButtonsShowWhileItMovesAndTakeItToAnEnd) {
    const Ref<RankAlert> rank = Open();
    driver.Tap("playerBtn");
    driver.WaitUntil("the players", [&] { return !rank->curUserRankDatas.empty(); });
    driver.Wait(1.5f); // past the list's quiet start
    EXPECT_FALSE(rank->playerBottomBtn->node->ActiveSelf()) << "a board at rest shows none";
    driver.Drag(driver.ScreenPointOf(driver.Find("Row#4")), driver.ScreenPointOf(driver.Find("Row#2")));
    driver.WaitUntil("the way to the end", [&] { return rank->playerBottomBtn->node->ActiveSelf(); }, 2);
    driver.Tap(rank->playerBottomBtn->node);
    const int last = int(rank->curUserRankDatas.size()) - 1;
    driver.WaitUntil("the last player", [&] { return rank->playerList->EndIndex() == last; }, 5);
    rank->OnTeamTabClick();
    EXPECT_FALSE(rank->playerBottomBtn->node->ActiveSelf()) << "another tab hides them";
}

// The first rows of a board slide in as it opens; a row that the list makes later, as the player scrolls on, comes in
// its place with the others instead of sliding in from far away and leaving a hole in the board.
TEST_F(RankTab, ARowMadeAsTheBoardScrollsStandsInItsPlace) {
    const Ref<RankAlert> rank = Open();
    driver.Tap("playerBtn");
    driver.WaitUntil("the players", [&] { return !rank->curUserRankDatas.empty(); });
    driver.Wait(1.5f); // the first rows have slid in
    driver.Drag(driver.ScreenPointOf(driver.Find("Row#6")), driver.ScreenPointOf(driver.Find("Row#1")));
    for (int frame = 0; frame < 20; ++frame) {
        driver.Step(1);
        for (int row = rank->playerList->StartIndex(); row <= rank->playerList->EndIndex(); ++row) {
            const Ref<RingCell> cell = rank->playerList->GetItemAt(row);
            ASSERT_TRUE(cell);
            EXPECT_NEAR(cell->node->Find("Body")->AnchoredPosition().x, 0, 1) << "row " << row << ", frame " << frame;
        }
    }
}

TEST_F(RankTab, WhileTheOtherVariantIsAskedForTheBoardInSightOffersNoWayToItsEnds) {
    const Ref<RankAlert> rank = Open();
    driver.Tap("playerBtn");
    driver.WaitUntil("the players", [&] { return !rank->curUserRankDatas.empty(); });
    driver.Wait(1.5f);
    ServiceLink::Set(Service::Documents, {.delay = 5});
    driver.Tap("localBtn");
    ASSERT_TRUE(rank->IsShowingLoading());
    driver.Drag(driver.ScreenPointOf(driver.Find("Row#4")), driver.ScreenPointOf(driver.Find("Row#2")));
    driver.Wait(0.3f);
    EXPECT_FALSE(rank->playerBottomBtn->node->ActiveSelf());
    EXPECT_FALSE(rank->playerTopBtn->node->ActiveSelf());
}

// The tab bar tells a rank window it has just made to show itself once it has started, as it shows one it holds
// again: a week that ended while the player was at home takes its place badge off at the first look at the ladder,
// as it does at every later one.
TEST_F(RankTab, TheFirstLookAtALadderWhoseWeekEndedTakesOffItsPlaceBadge) {
    const int badge = GameMgr::LadderGlobalBadgeStartId + 1;
    ASSERT_TRUE(ItemU::IsLadderRankBadge(badge));
    ProfileItemData& items = PlayerData::GetProfileData();
    items.AddProfileItem(badge);
    PlayerData::SetBadgeId(badge);
    driver.SetClock(PlayerData::GetLadderData().LadderEndTime + 60'000);
    const Ref<RankAlert> rank = Open();
    ASSERT_TRUE(rank->IsLadderFinished());
    EXPECT_EQ(PlayerData::BadgeId(), 0);
    EXPECT_FALSE(items.Contains(badge));
    EXPECT_FALSE(Json::Read<ProfileItemData>(Prefs::GetString("kProfileData", "{}"))->Contains(badge))
        << "the store holds the badge off, as a kill right now would leave it";
}

// The week's boards and the read-ahead of next week's board answer in either order; whichever comes last, the claim
// pays the places the week's boards gave: the player stands first on both.
TEST_F(RankTab, TheWeeksPlacesArePaidWhenNextWeeksBoardAnswersAfterThem) {
    const int64_t end = PlayerData::GetLadderData().LadderEndTime;
    PutRivals(end);
    const std::string nextWeek =
        WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards,
                           DateTime::FromStamp(end + 7 * TimeU::kMsPerDay).ToString("yyyyMMdd")});
    HeldAnswers held(nextWeek);
    driver.SetClock(end + 60'000);
    const Ref<RankAlert> rank = Open();
    ASSERT_TRUE(rank->IsLadderFinished());
    driver.WaitUntil("the week's places",
                     [] { return ActivityMgr::LadderGlobalRank == 0 && ActivityMgr::LadderLocalRank == 0; });
    ASSERT_GE(held.Waiting(), 1) << "next week's board is read ahead as the week's end shows";
    held.Release();
    driver.Wait(1);
    int paid = 0;
    for (const bool local : {false, true}) {
        const LadderRewardVo* row = ActivityMgr::GetLadderRankReward(1, local);
        ASSERT_TRUE(row);
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row->Reward).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) paid += reward.rewardCount;
    }
    ASSERT_GT(paid, 0);
    const int coins = PlayerData::GoldCoin();
    driver.Tap(rank->ladderClaimBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + paid) << "the first place of both boards";
}

// A claim tapped while the regional board is still on its way waits for the place it pays: the week does not close
// on the world place alone.
TEST_F(RankTab, TheWeeksClaimWaitsForTheRegionalPlace) {
    const int64_t end = PlayerData::GetLadderData().LadderEndTime;
    PutRivals(end);
    HeldAnswers held(WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards,
                                        DateTime::FromStamp(end).ToString("yyyyMMdd"),
                                        std::string(WireNames::kLadderRegionBoard) + "1"}));
    driver.SetClock(end + 60'000);
    const Ref<RankAlert> rank = Open();
    driver.WaitUntil("the world place", [] { return ActivityMgr::LadderGlobalRank == 0; });
    ASSERT_GE(held.Waiting(), 1);
    const int coins = PlayerData::GoldCoin();
    driver.Tap(rank->ladderClaimBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "nothing is paid before the regional place is known";
    EXPECT_TRUE(rank->IsLadderFinished());
    held.Release();
    driver.WaitUntil("the regional place", [] { return ActivityMgr::LadderLocalRank == 0; });
    int paid = 0;
    for (const bool local : {false, true})
        for (const RewardConfig& reward :
             RewardConfigSet::ParseStr(ActivityMgr::GetLadderRankReward(1, local)->Reward).rewardConfigList)
            if (reward.itemId == ItemId::GoldCoin) paid += reward.rewardCount;
    driver.Tap(rank->ladderClaimBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + paid) << "both first places";
}
