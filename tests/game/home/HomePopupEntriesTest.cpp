// The queue's entries of event ends, offers and announcements, played at home: the battle pass's ticket offer and its
// counter, the cups' start and name reminder, the merge boards that open by themselves, the ladder's rise into a
// higher league.
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/storage/Files.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceMainAlert.h"
#include "game/events/balloon_race/BalloonRaceWindows.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/coin_challenge/CoinChallengeWindows.h"
#include "game/events/collect/CollectWindows.h"
#include "game/events/cumulative_wins/CumulativeWinsMainAlert.h"
#include "game/events/cumulative_wins/CumulativeWinsWindows.h"
#include "game/events/daily_sign/DailySignAlert.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/events/gifts/ThreeRowGiftWindows.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_cup/LevelCupAlert.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/offers/GiftPack.h"
#include "game/events/piggy_bank/PiggyBankWindows.h"
#include "game/events/team/TeamEventStartAlerts.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/home/MainScene.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/shop/IapMgr.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/shop/StoreProducts.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

ActivityData& QueueEvents() { return PlayerData::GetActivityData(); }
constexpr int64_t kQueueDay = 86'400'000;

Ref<MainScene> QueueScene() { return MainScene::Instance(); }

// The entry of a kind in a queue built afresh, as a new visit builds it.
PopupEntryPtr FreshEntry(PopupEntryType type) {
    QueueScene()->InitPopupQueue();
    QueueScene()->BuildPopupQueue();
    return QueueScene()->EntryOf(int(type));
}

// A live event's announcement, asked as a new visit asks it.
bool Announces(ActivityType type) {
    QueueScene()->InitPopupQueue();
    const ActivityPopupKind* kind = ActivityPopups::Of(type);
    return kind && kind->check(*QueueScene());
}

class HomeEntries : public testing::Test {
protected:
    explicit HomeEntries(int level = 60) {
        driver.SaveAtSecondRoom(level);
        driver.Launch();
        driver.WaitForHome();
        // The season's last days would offer the ticket at the next walk of the queue: that offer counts as made.
        // Nor does the week gift, whose own entry comes early, open at each walk, nor an event's announcement but
        // those that a test lists.
        GameMgr::isBpBuyPopuped = true;
        ActivityMgr::popupActivityList.clear();
        ActivityListCFG::items[std::to_string(int(ActivityType::WeekGift))].StartLevel = 1'000'000;
        QueueEvents().SetActivityState(ActivityType::WeekGift, ActivityInfo::kClosed);
    }

    Driver driver;
};

// --- The battle pass's ticket offer ---

struct TicketCase {
    int level;
    int offeredBefore; // the saved counter: tens the last days' offer, units the levels'
    int64_t left;
    bool due;
    int offeredAfter;
};

TEST_F(HomeEntries, TheTicketIsOfferedAt21From31AndInTheLastFiveDaysOnceARun) {
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::BattlePass));
    QueueEvents().SetActivityTheme(ActivityType::BattlePass, ActivityTheme::None);
    ActivityMgr::preBattlePassLv = -1;
    ActivityMgr::isBpTicketActivated = false;
    const TicketCase cases[] = {
        {.level = 20, .offeredBefore = 0, .left = 6 * kQueueDay, .due = false, .offeredAfter = 0},
        {.level = 25, .offeredBefore = 0, .left = 6 * kQueueDay, .due = true, .offeredAfter = 1},
        {.level = 25, .offeredBefore = 1, .left = 6 * kQueueDay, .due = false, .offeredAfter = 1},
        {.level = 31, .offeredBefore = 1, .left = 6 * kQueueDay, .due = true, .offeredAfter = 3},
        {.level = 31, .offeredBefore = 0, .left = 6 * kQueueDay, .due = true, .offeredAfter = 2},
        {.level = 40, .offeredBefore = 2, .left = 6 * kQueueDay, .due = false, .offeredAfter = 2},
        {.level = 40, .offeredBefore = 3, .left = 4 * kQueueDay, .due = true, .offeredAfter = 13},
        {.level = 40, .offeredBefore = 13, .left = 4 * kQueueDay, .due = false, .offeredAfter = 13},
        {.level = 5, .offeredBefore = 0, .left = 5 * kQueueDay, .due = false, .offeredAfter = 0},
        {.level = 5, .offeredBefore = 0, .left = 5 * kQueueDay - 1, .due = true, .offeredAfter = 10},
        {.level = 40, .offeredBefore = 0, .left = -1, .due = false, .offeredAfter = 0},
    };
    for (const TicketCase& c : cases) {
        const std::string name = Format("level {0}, counter {1}, {2} ms left", c.level, c.offeredBefore, c.left);
        QueueEvents().OpenActivity(ActivityType::BattlePass, TimeU::Now() + c.left);
        QueueEvents().BattlePassLv = c.level;
        QueueEvents().BattlePassPopState = c.offeredBefore;
        GameMgr::isBpBuyPopuped = false; // a new run
        EXPECT_EQ(FreshEntry(PopupEntryType::BattlePassBuy)->checkAndMark(), c.due) << name;
        EXPECT_EQ(QueueEvents().BattlePassPopState, c.offeredAfter) << name;
    }

    // Two offers fall due in one run: the second moves the counter on, saved, but only one window comes a run.
    QueueEvents().OpenActivity(ActivityType::BattlePass, TimeU::Now() + 6 * kQueueDay);
    QueueEvents().BattlePassLv = 21;
    QueueEvents().BattlePassPopState = 0;
    GameMgr::isBpBuyPopuped = false;
    const PopupEntryPtr offer = FreshEntry(PopupEntryType::BattlePassBuy);
    ASSERT_TRUE(offer->checkAndMark());
    QueueEvents().BattlePassLv = 31;
    EXPECT_FALSE(FreshEntry(PopupEntryType::BattlePassBuy)->checkAndMark());
    EXPECT_EQ(PlayerData::GetActivityData().BattlePassPopState, 3);
    // Nor is it offered to a ticket holder, or while an ended season waits for its settlement.
    GameMgr::isBpBuyPopuped = false;
    QueueEvents().BattlePassPopState = 1;
    ActivityMgr::isBpTicketActivated = true;
    EXPECT_FALSE(FreshEntry(PopupEntryType::BattlePassBuy)->checkAndMark());
    ActivityMgr::isBpTicketActivated = false;
    ActivityMgr::preBattlePassLv = 12;
    EXPECT_FALSE(FreshEntry(PopupEntryType::BattlePassBuy)->checkAndMark());
    ActivityMgr::preBattlePassLv = -1;

    // Shown, it is the offer in its home form.
    ASSERT_TRUE(offer->show());
    const Ref<BattlePassBuyAlert> window = driver.WaitForWindow("BattlePassBuyAlert").As<BattlePassBuyAlert>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isFromAutoPopupQueue);
    EXPECT_EQ(window->viewState, 4);
}

// The pass's season notice greets a season after the first: the pass's first opening goes without it.
TEST_F(HomeEntries, ThePassAnnouncesASeasonFromItsSecondOnly) {
    using enum ActivityType;
    if (!GameMgr::IsActivityDownloaded(BattlePass)) GameMgr::HadDownloadedActivityList.push_back(int(BattlePass));
    QueueEvents().SetActivityTheme(BattlePass, ActivityTheme::None);
    QueueEvents().OpenActivity(BattlePass, TimeU::Now() + 20 * kQueueDay);
    QueueEvents().SetActivityTotalPopupTimes(BattlePass, 0);
    QueueEvents().SetActivityDailyPopupTimes(BattlePass, 0);
    for (const auto& [seasons, due] : {std::pair{1, false}, {2, true}, {5, true}}) {
        QueueEvents().SetActivityOpenTimes(BattlePass, seasons);
        EXPECT_EQ(Announces(BattlePass), due) << "season " << seasons;
    }
}

// --- The cups' announcements ---

TEST_F(HomeEntries, ACupBegunIsAnnouncedOnceAndANamelessPlayerIsRemindedOnceOnTheLeaderboard) {
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup));
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelCup2));
    GameMgr::isBpBuyPopuped = true;
    QueueEvents().OpenActivity(ActivityType::LevelCup, TimeU::Now() + 3 * kQueueDay);
    QueueEvents().LevelCupStart = 0;
    QueueEvents().SaveData();
    EXPECT_FALSE(Announces(ActivityType::LevelCup2)) << "the hamburger cup is not open";
    QueueEvents().OpenActivity(ActivityType::LevelCup2, TimeU::Now() + 3 * kQueueDay);
    EXPECT_TRUE(Announces(ActivityType::LevelCup2)) << "nor joined";

    // The next visit opens the start window, through the queue, and counts it.
    ActivityMgr::popupActivityList = {ActivityListCFG::getVo(int(ActivityType::LevelCup))};
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    const Ref<BaseAlert> start = driver.WaitForWindow("LevelCupStartAlert");
    EXPECT_TRUE(start->isFromAutoPopupQueue);
    EXPECT_EQ(QueueEvents().GetActivityInfo(ActivityType::LevelCup).PopupTotalTimes, 1);
    UIMgr::Instance()->CloseAlert(LevelCupStartAlert::kKey);
    EXPECT_FALSE(Announces(ActivityType::LevelCup)) << "announced once";

    // Joined with cups won and no name: the leaderboard reminds once, then never again.
    PlayerData::SetNameStr("");
    QueueEvents().LevelCupStart = 1;
    QueueEvents().LevelCupNum = 0;
    EXPECT_FALSE(Announces(ActivityType::LevelCup)) << "no cup won yet";
    QueueEvents().LevelCupNum = 3;
    ASSERT_TRUE(Announces(ActivityType::LevelCup));
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::LevelCup));
    ASSERT_TRUE(ActivityPopups::Of(ActivityType::LevelCup)->run(*QueueScene(), *row, false));
    EXPECT_EQ(PrefsU::GetInt("LevelCupNameCheck"), 1);
    driver.WaitForWindow("LevelCupAlert");
    EXPECT_FALSE(Announces(ActivityType::LevelCup));
    PlayerData::SetNameStr("Robin");
    PrefsU::SetInt("LevelCupNameCheck", 0);
    EXPECT_FALSE(Announces(ActivityType::LevelCup)) << "a player with a name";

    // Ended and its final standings read: its own entry shows the leaderboard, the announcement is over.
    QueueEvents().SetActivityState(ActivityType::LevelCup, ActivityInfo::kFinished);
    QueueEvents().SetActivityEndTime(ActivityType::LevelCup, TimeU::Now() - 1000);
    ActivityMgr::LevelCupLoadDataTime = TimeU::Now() - 2000;
    EXPECT_FALSE(FreshEntry(PopupEntryType::LevelCupEnd)->checkAndMark()) << "read before the end";
    ActivityMgr::LevelCupLoadDataTime = TimeU::Now();
    EXPECT_TRUE(FreshEntry(PopupEntryType::LevelCupEnd)->checkAndMark());
    EXPECT_FALSE(FreshEntry(PopupEntryType::LevelHamburgerCupEnd)->checkAndMark());
    EXPECT_FALSE(Announces(ActivityType::LevelCup));
}

// --- A gift series' tiers and the duel's result ---

// The tier on sale announces itself by its own row, and its pop-up is counted on its own record.
TEST_F(HomeEntries, AGiftTierOnSaleAnnouncesItselfByItsOwnRowAndRecord) {
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::WeekendGift));
    QueueEvents().OpenActivity(ActivityType::WeekendGift3, TimeU::Now() + kQueueDay);
    ActivityMgr::weekendType = ActivityType::WeekendGift3;
    ASSERT_TRUE(ActivityMgr::CheckActivityPopup(ActivityType::WeekendGift3, false));
    EXPECT_FALSE(Announces(ActivityType::WeekendGift)) << "the first tier is not on sale";
    EXPECT_FALSE(Announces(ActivityType::WeekendGift2));
    ASSERT_TRUE(Announces(ActivityType::WeekendGift3));
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::WeekendGift3));
    ASSERT_TRUE(row);
    ASSERT_TRUE(ActivityPopups::Of(ActivityType::WeekendGift3)->run(*QueueScene(), *row, false));
    driver.WaitUntil("the tier's window to have opened",
                     [] { return QueueEvents().GetActivityInfo(ActivityType::WeekendGift3).PopupTotalTimes == 1; });
    EXPECT_EQ(QueueEvents().GetActivityInfo(ActivityType::WeekendGift).PopupTotalTimes, 0);
}

// An ended duel with a result to see has its own entry early in the queue; its announcement is for an open duel.
TEST_F(HomeEntries, AnEndedDuelsResultComesByItsOwnEntryNotItsAnnouncement) {
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::OneOnOne));
    QueueEvents().OpenActivity(ActivityType::OneOnOne, TimeU::Now() - 1000);
    QueueEvents().SetActivityState(ActivityType::OneOnOne, ActivityInfo::kFinished);
    QueueEvents().OneOnOneState = 1;
    EXPECT_FALSE(Announces(ActivityType::OneOnOne));
    const PopupEntryPtr result = FreshEntry(PopupEntryType::OneOneOneRewards);
    ASSERT_TRUE(result->checkAndMark());
    ASSERT_TRUE(result->show());
    EXPECT_TRUE(driver.WaitForWindow("OneOnOneAlert")->isFromAutoPopupQueue);
    QueueEvents().SetActivityState(ActivityType::OneOnOne, ActivityInfo::kClosed);
    EXPECT_FALSE(FreshEntry(PopupEntryType::OneOneOneRewards)->checkAndMark());
}

// --- The merge boards ---

// An ended board with boxes left opens by itself, as the board, for its closing to settle what it holds.
TEST_F(HomeEntries, AnEndedBoardWithBoxesLeftOpensByItself) {
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge3));
    QueueEvents().OpenActivity(ActivityType::Merge3, TimeU::Now() + kQueueDay);
    QueueEvents().SetActivityTheme(ActivityType::Merge3, ActivityTheme::None);
    QueueEvents().Merge3ItemNum = 0;
    QueueEvents().Merge3ShowScore = "";
    QueueEvents().Merge3SaveID = "";
    QueueEvents().SaveData();
    ActivityMgr::CheckMerge3Activity(false);
    EXPECT_FALSE(FreshEntry(PopupEntryType::MergeActivity)->checkAndMark()) << "a running board waits for its tap";

    QueueEvents().Merge3ItemNum = 7;
    QueueEvents().SetActivityEndTime(ActivityType::Merge3, TimeU::Now() - 1000);
    ActivityMgr::CheckMerge3Activity(false);
    ASSERT_EQ(MergeGen::LeftoversOf(ActivityType::Merge3).itemNum, 7);
    const PopupEntryPtr board = FreshEntry(PopupEntryType::MergeActivity);
    ASSERT_TRUE(board->checkAndMark());
    ASSERT_TRUE(board->show());
    const Ref<BaseAlert> window = driver.WaitForWindow("Merge3View");
    EXPECT_TRUE(window->isFromAutoPopupQueue);
}

// A board that has shown its start window announces its count-down in its last day, on the way home from a level as
// at a launch, and no other time; never a third window. Every board alike.
TEST_F(HomeEntries, ABoardsCountDownComesInItsLastDay) {
    struct Case {
        int shown;
        int64_t left;
        bool due;
    };
    const Case cases[] = {{1, kQueueDay / 2, true},
                          {1, kQueueDay - 1000, true},
                          {1, 2 * kQueueDay, false},
                          {2, kQueueDay / 2, false},
                          {1, -1000, false}};
    GameMgr::lastSceneName = "LevelScene";
    for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                     ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6}) {
        GameMgr::HadDownloadedActivityList.push_back(int(board));
        for (const Case& c : cases) {
            QueueEvents().OpenActivity(board, TimeU::Now() + c.left);
            QueueEvents().SetActivityTotalPopupTimes(board, c.shown);
            EXPECT_EQ(Announces(board), c.due) << int(board) << " shown " << c.shown << " left " << c.left;
        }
    }
    // And what comes is the count-down window, counted as the board's second.
    QueueEvents().OpenActivity(ActivityType::Merge2, TimeU::Now() + kQueueDay / 2);
    QueueEvents().SetActivityTotalPopupTimes(ActivityType::Merge2, 1);
    ASSERT_TRUE(Announces(ActivityType::Merge2));
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::Merge2));
    ASSERT_TRUE(row);
    ASSERT_TRUE(ActivityPopups::Of(ActivityType::Merge2)->run(*QueueScene(), *row, false));
    driver.WaitForWindow("Merge2CountDownAlert");
    EXPECT_EQ(QueueEvents().GetActivityInfo(ActivityType::Merge2).PopupTotalTimes, 2);
}

void BuyTheFirstBoardsPack() {
    MakeTheStoresProducts();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    QueueEvents().OpenActivity(ActivityType::Merge, TimeU::Now() + kQueueDay);
    QueueEvents().SetActivityTheme(ActivityType::Merge, ActivityTheme::None);
    QueueEvents().MergeItemNum = 0;
    QueueEvents().SaveData();
    ActivityMgr::CheckMergeGiftActivity();
    IapMgr::Iap_PurchaseSuccess(*GiftPack::Product());
    ASSERT_EQ(QueueEvents().MergeGiftClaimCount, 1);
}

// The free half of a bought pack, left waiting when the board's event ends, is the player's: the queue's look grants
// it with its mark in one frame, and a second look or a kill neither pays it again nor loses it.
TEST(MergeGiftAtHome, AnEndedBoardsWaitingGiftIsGrantedOnceAcrossASecondLookAndAKill) {
    KilledGame killed;
    const std::string note = killed.folder + "/coins";
    // What the killed game saw, noted beside its save: its coins before the look, and the three answers.
    ASSERT_TRUE(killed.Play([&note](Driver& driver) {
        driver.SaveAtSecondRoom(60);
        driver.Launch();
        driver.WaitForHome();
        BuyTheFirstBoardsPack();
        QueueEvents().SetActivityEndTime(ActivityType::Merge, TimeU::Now() - 1000);
        const int coins = PlayerData::GoldCoin();
        const PopupEntryPtr board = FreshEntry(PopupEntryType::MergeActivity);
        const bool granted = board->checkAndMark();
        const bool shown = board->show();
        const bool again = FreshEntry(PopupEntryType::MergeActivity)->checkAndMark();
        std::ofstream(note) << coins << ' ' << PlayerData::GoldCoin() << ' ' << granted << shown << again;
        driver.Step(1);
    }));
    int before = 0, after = 0;
    std::string answers;
    std::ifstream(note) >> before >> after >> answers;
    EXPECT_EQ(answers, "100") << "granted at the look, nothing else on the board to show, nothing at a second look";

    killed.Launch().WaitForHome();
    MakeTheStoresProducts();
    const IapProduct* pack = GiftPack::Product();
    ASSERT_TRUE(pack);
    int copyCoins = 0;
    for (const RewardConfig& reward : RewardConfigSet::ParseStr(GiftPack::FreeCopyOf(*pack)).rewardConfigList)
        if (reward.itemId == int(ItemId::GoldCoin)) copyCoins += reward.rewardCount;
    ASSERT_GT(copyCoins, 0);
    EXPECT_EQ(after, before + copyCoins) << "granted once";
    EXPECT_EQ(QueueEvents().MergeGiftClaimCount, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), before + copyCoins) << "and kept across the kill";
    // The restarted game's look at the board (which now opens for the boxes the pack left on it) grants nothing more.
    FreshEntry(PopupEntryType::MergeActivity)->checkAndMark();
    EXPECT_EQ(PlayerData::GoldCoin(), before + copyCoins);
    EXPECT_EQ(QueueEvents().MergeGiftClaimCount, 0);
}

// --- The mail ---

// The monthly gift's free part that its period left unclaimed comes as a mail: granted as the mail shows, once, and
// kept through a kill before the player has even tapped it.
TEST(MonthlyGiftMail, TheUnclaimedFreePartComesAsAMailGrantedOnceAcrossASecondLookAndAKill) {
    KilledGame killed;
    const std::string note = killed.folder + "/coins";
    ASSERT_TRUE(killed.Play([&note](Driver& driver) {
        driver.SaveAtSecondRoom(60);
        driver.Launch();
        driver.WaitForHome();
        driver.WaitUntil("the first walk to end", [] { return GameMgr::PopAlertOver; });
        QueueEvents().MonthlyGiftReissueProductName = "monthly_gift_1";
        QueueEvents().SaveRewards(ActivityType::MonthlyGift, "2_300|11_1|");
        const int coins = PlayerData::GoldCoin();
        const PopupEntryPtr mail = FreshEntry(PopupEntryType::MailRewards);
        const bool marked = mail->checkAndMark();
        const bool shown = mail->show();
        driver.WaitForWindow("MailAlert");
        const bool again = FreshEntry(PopupEntryType::MailRewards)->checkAndMark();
        std::ofstream(note) << coins << ' ' << PlayerData::GoldCoin() << ' ' << marked << shown << again << ' '
                            << driver.Shows(LanguageMgr::GetText("2012026"));
        driver.Step(1);
    }));
    int before = 0, after = 0, says = 0;
    std::string answers;
    std::ifstream(note) >> before >> after >> answers >> says;
    EXPECT_EQ(answers, "110") << "due, shown, and not due at a second look";
    EXPECT_EQ(after, before + 300) << "granted as the mail shows";
    EXPECT_TRUE(says) << "the mail says why it came";

    killed.Launch().WaitForHome();
    EXPECT_EQ(PlayerData::GoldCoin(), before + 300) << "kept across the kill, and not paid again";
    EXPECT_FALSE(QueueEvents().activityRewards.Find(int(ActivityType::MonthlyGift)));
    EXPECT_TRUE(QueueEvents().MonthlyGiftReissueProductName.empty());
    EXPECT_FALSE(FreshEntry(PopupEntryType::MailRewards)->checkAndMark());
}

// --- The ladder ---

TEST_F(HomeEntries, ARiseIntoAHigherLeagueOpensTheRankTabAndNothingElseDoes) {
    LadderData& ladder = PlayerData::GetLadderData();
    const std::pair<int, int> risesAndNot[] = {{5, 1}, {10, 6}, {6, 6}, {5, 11}, {6, 5}, {26, 10}};
    for (const auto& [tier, lastShown] : risesAndNot) {
        ladder.LadderTierId = tier;
        ladder.LadderLastShowTierId = lastShown;
        const bool rose = ActivityMgr::GetLadderTierIdxById(tier) > ActivityMgr::GetLadderTierIdxById(lastShown);
        EXPECT_EQ(FreshEntry(PopupEntryType::LadderUpgrade)->checkAndMark(), rose) << tier << " after " << lastShown;
    }
    ladder.LadderTierId = 6;
    ladder.LadderLastShowTierId = 5;
    const PopupEntryPtr rise = FreshEntry(PopupEntryType::LadderUpgrade);
    ASSERT_TRUE(rise->checkAndMark());
    ASSERT_TRUE(rise->show());
    driver.WaitForWindow("RankAlert");
}

}

// --- The warm-up of the announcements ---

// An announcement that the queue has found due is warmed up while the pop-up before it shows: the window it opens
// and, where it leads to one, the event's own window, or nothing, answering false, when it will open none, so that
// the warm-up moves on to the next one.
// An announcement that is made once counts as made once its window has opened: a window that could not be made leaves
// the event to announce itself on a later visit, and the one that opens is not asked again.
TEST_F(HomeEntries, AOnceOnlyAnnouncementCountsOnceItsWindowHasOpenedAndNotBefore) {
    using enum ActivityType;
    const struct Case {
        ActivityType type;
        std::string_view window;
        std::string_view mark; // the saved mark of the announcement made
        int made;
        bool markAlone; // the mark alone keeps it from being announced again
        void (*due)();
    } cases[] = {
        {CollectRed, CollectActivityAlert::kKey, "CollectActivityState", 1, true,
         [] {
             QueueEvents().SetActivityState(CollectPlane, ActivityInfo::kClosed);
             ActivityMgr::curCollectLevel = 0;
             ActivityMgr::curCollectNum = 0;
         }},
        // A climb's cool-down that has ended; the event's own rule may announce its join window again.
        {DreamAdventure, DreamAdventureJoinAlert::kKey, "DreamCDEndPoped", 1, false,
         [] {
             QueueEvents().DreamAdventureState = 1;
             QueueEvents().DreamAdventureNextTime = TimeU::Now() - 1000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        if (!GameMgr::IsActivityDownloaded(c.type)) GameMgr::HadDownloadedActivityList.push_back(int(c.type));
        QueueEvents().OpenActivity(c.type, TimeU::Now() + kQueueDay);
        QueueEvents().SetActivityTotalPopupTimes(c.type, 0);
        c.due();
        PrefsU::SetInt(std::string(c.mark), 0);
        const ActivityListVo* row = ActivityListCFG::getVo(int(c.type));
        const ActivityPopupKind* kind = ActivityPopups::Of(c.type);
        ASSERT_TRUE(row && kind);
        const std::string path = PathU::GetResPath("Assets/Res/" + std::string(c.window));
        const AnyAsset window = Assets::TryLoad(path).asset;
        ASSERT_TRUE(window.object);

        // There, but not a window: it cannot be made.
        ResU::UnloadAssetWithoutDelay(path);
        Assets::Provide(path, std::make_shared<Blob>());
        ASSERT_TRUE(Announces(c.type));
        EXPECT_TRUE(kind->run(*QueueScene(), *row, false));
        driver.Wait(1);
        Faults::Take();
        EXPECT_FALSE(UIMgr::Instance()->GetAlert(c.window));
        EXPECT_EQ(PrefsU::GetInt(std::string(c.mark), 0), 0);
        EXPECT_EQ(QueueEvents().GetActivityInfo(c.type).PopupTotalTimes, 0);
        EXPECT_TRUE(Announces(c.type)) << "a window that never came announced nothing";

        ResU::UnloadAssetWithoutDelay(path);
        Assets::Provide(path, window);
        EXPECT_TRUE(kind->run(*QueueScene(), *row, false));
        driver.WaitUntil("the window", [&c] { return bool(UIMgr::Instance()->GetAlert(c.window)); }, 5);
        EXPECT_EQ(PrefsU::GetInt(std::string(c.mark), 0), c.made);
        EXPECT_EQ(QueueEvents().GetActivityInfo(c.type).PopupTotalTimes, 1);
        if (c.markAlone) EXPECT_FALSE(Announces(c.type));
        UIMgr::Instance()->CloseAlert(c.window);
        driver.Wait(1);
    }
}

TEST_F(HomeEntries, EachAnnouncementWarmsUpTheWindowsItOpensOrAnswersThatItOpensNone) {
    using enum ActivityType;
    const auto key = [](std::string_view k) { return std::string(k); };
    const struct Case {
        ActivityType type;
        int shown; // its pop-ups so far
        bool warmed;
        std::vector<std::string> windows;
    } cases[] = {
        {CollectRed, 0, true, {key(CollectActivityAlert::kKey)}},
        {CumulativeWins, 0, true, {key(CumulativeWinsStartAlert::kKey), key(CumulativeWinsMainAlert::kKey)}},
        {BalloonRace, 0, true, {key(BalloonRaceStartAlert::kKey), key(BalloonRaceMainAlert::kKey)}},
        {TeamTreasure, 0, true, {key(TeamTreasureStartAlert::kKey), key(TeamTreasureAlert::kKey)}},
        {TeamBattle, 0, true, {key(TeamBattleStartAlert::kKey), key(TeamBattleAlert::kKey)}},
        {TeamTournament, 0, true, {key(TeamTournamentStartAlert::kKey), key(TeamTournamentAlert::kKey)}},
        {TeamTreasure, 1, false, {}},
        {TeamBattle, 1, false, {}},
        {TeamTournament, 1, false, {}},
        {DailySign, 0, true, {key(DailySignAlert::kKey)}},
        {WeekendGift, 0, true, {AlertName::Alert_WeekendGift()}},
        {NewYearGift, 0, true, {AlertName::Alert_NewYearGift()}},
        {MonthlyGift, 0, true, {AlertName::Alert_MonthlyGift()}},
        {PiggyBank, 0, true, {key(PiggyBankMainAlert::kKey)}},
        {CoinChallenge, 0, true, {key(CoinChallengeAlert::kKey)}},
        {ThreeRowGift, 0, true, {key(ThreeRowGiftAlert::kKey)}},
        {DreamAdventure, 0, true, {key(DreamAdventureJoinAlert::kKey), key(DreamAdventureAlert::kKey)}},
        {Merge2, 0, true, {AlertName::Alert_Merge2Start(), AlertName::Alert_Merge2View()}},
        {Merge2, 1, true, {AlertName::Alert_Merge2CountDown(), AlertName::Alert_Merge2View()}},
        {Merge2, 2, false, {}},
    };
    for (const Case& c : cases) {
        if (!GameMgr::IsActivityDownloaded(c.type)) GameMgr::HadDownloadedActivityList.push_back(int(c.type));
        QueueEvents().OpenActivity(c.type, TimeU::Now() + kQueueDay);
        QueueEvents().SetActivityTotalPopupTimes(c.type, c.shown);
        const ActivityPopupKind* kind = ActivityPopups::Of(c.type);
        const ActivityListVo* row = ActivityListCFG::getVo(int(c.type));
        ASSERT_TRUE(kind && kind->preLoad && row) << EnumName(c.type);
        for (const std::string& window : c.windows) ResU::UnloadAssetWithoutDelay("Assets/Res/" + window);
        EXPECT_EQ(kind->preLoad(*QueueScene(), *row), c.warmed) << EnumName(c.type) << " shown " << c.shown;
        driver.Wait(0.2f);
        for (const std::string& window : c.windows)
            EXPECT_TRUE(ResU::IsCached(PathU::GetResPath("Assets/Res/" + window)))
                << EnumName(c.type) << ": " << window;
    }
}

// An ended team event's window asks again, as it is about to open, whether the end still waits: an event that a
// window earlier in the walk closed, or that runs again, opens no window of a week that is over.
TEST_F(HomeEntries, AnEndedTeamEventsWindowOpensOnlyWhileItsEndStillWaits) {
    using enum ActivityType;
    const struct {
        ActivityType event;
        PopupEntryType entry;
        std::string_view window;
    } ends[] = {{TeamTreasure, PopupEntryType::TeamTreasureEnd, "TeamTreasureAlert"},
                {TeamBattle, PopupEntryType::TeamBattleEnd, "TeamBattleAlert"}};
    for (const auto& [event, entry, window] : ends) {
        for (const int state : {ActivityInfo::kClosed, ActivityInfo::kOpen, 2}) {
            SCOPED_TRACE(Format("{0} in state {1}", EnumName(entry), state));
            QueueEvents().SetActivityState(event, state);
            const PopupEntryPtr e = FreshEntry(entry);
            ASSERT_TRUE(e && e->show);
            EXPECT_EQ(e->show(), state == 2);
            driver.Wait(1);
            const Ref<BaseAlert> shown = driver.Window(window);
            EXPECT_EQ(bool(shown), state == 2);
            if (shown) shown->OnCloseBtn();
            driver.Wait(1);
        }
    }
}

// An ended team battle or treasure is due at home once its content is on the device and, for a player in a team, the
// team's record has been read; a player without a team has no record to wait for. A battle week also waits for its
// group: here the team was placed in another week's group only, so there is none to read.
TEST_F(HomeEntries, AnEndedTeamEventIsDueWithItsContentAndTheRecordOfThePlayersTeam) {
    using enum ActivityType;
    struct Case {
        ActivityType event;
        PopupEntryType entry;
        bool downloaded;
        int teamId;
        bool record;
        int state;
        bool due;
    };
    const Case cases[] = {
        {TeamTreasure, PopupEntryType::TeamTreasureEnd, true, 0, false, 2, true},
        {TeamTreasure, PopupEntryType::TeamTreasureEnd, true, 12, false, 2, false},
        {TeamTreasure, PopupEntryType::TeamTreasureEnd, true, 12, true, 2, true},
        {TeamTreasure, PopupEntryType::TeamTreasureEnd, false, 12, true, 2, false},
        {TeamTreasure, PopupEntryType::TeamTreasureEnd, true, 12, true, 1, false},
        {TeamBattle, PopupEntryType::TeamBattleEnd, true, 12, true, 2, true},
        {TeamBattle, PopupEntryType::TeamBattleEnd, false, 12, true, 2, false},
        {TeamBattle, PopupEntryType::TeamBattleEnd, true, 12, false, 2, false},
    };
    TeamData team;
    team.id = 12;
    team.battleId = "an earlier week's group";
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0}: downloaded {1}, team {2}, record {3}, state {4}", EnumName(c.entry), c.downloaded,
                            c.teamId, c.record, c.state));
        std::erase(GameMgr::HadDownloadedActivityList, int(c.event));
        if (c.downloaded) GameMgr::HadDownloadedActivityList.push_back(int(c.event));
        PlayerData::GetTeamData().TeamId = c.teamId;
        FirebaseDbMgr::SetMyTeamData(c.record ? &team : nullptr);
        QueueEvents().SetActivityState(c.event, c.state);
        const PopupEntryPtr e = FreshEntry(c.entry);
        ASSERT_TRUE(e && e->checkAndMark);
        EXPECT_EQ(e->checkAndMark(), c.due);
    }
}

// An ended team event's window is warmed up while its end waits for the player, and the warm-up passes it by, for the
// pop-ups after it, while the event runs.
TEST_F(HomeEntries, AnEndedTeamEventsWarmUpLoadsItsWindowOnlyWhileItsEndWaits) {
    using enum ActivityType;
    const struct {
        ActivityType event;
        PopupEntryType entry;
        std::string_view window;
    } ends[] = {{TeamTreasure, PopupEntryType::TeamTreasureEnd, TeamTreasureAlert::kKey},
                {TeamBattle, PopupEntryType::TeamBattleEnd, TeamBattleAlert::kKey}};
    for (const auto& [event, entry, window] : ends) {
        const std::string path = PathU::GetResPath("Assets/Res/" + std::string(window));
        for (const int state : {1, 2}) {
            QueueEvents().SetActivityState(event, state);
            const PopupEntryPtr e = FreshEntry(entry);
            ASSERT_TRUE(e && e->preLoad) << EnumName(entry);
            ResU::UnloadAssetWithoutDelay(path);
            EXPECT_EQ(e->preLoad(), state == 2) << EnumName(entry) << " state " << state;
            driver.Wait(0.2f);
            EXPECT_EQ(ResU::IsCached(path), state == 2) << EnumName(entry) << " state " << state;
        }
    }
}
