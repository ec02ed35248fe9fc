// The album's schedule, its season gates, and what a season change keeps and loses.
#include "CardAlbumFixture.h"

using namespace CardAlbumFixture;

TEST_F(CardAlbum, TheScheduleChoosesTheFirstWindowThatHoldsNowWithBothEndsIncluded) {
    struct Case {
        const char* schedule;
        int64_t now;
        int season;
    };
    const Case cases[] = {
        {"5_1_2026-03-01 08:00:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 1, 8), 1},  // starts now
        {"5_1_2026-03-01 08:00:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 29, 8), 1}, // ends now
        {"5_1_2026-03-01 08:00:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 1, 8) - 1, 0},
        {"5_1_2026-03-01 08:00:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 29, 8) + 1, 0},
        // Overlapping windows: the first written wins.
        {"6_2_2026-03-01 08:00:00,0_0_2026-04-01 08:00:00|5_1_2026-03-01 08:00:00,0_0_2026-04-01 08:00:00",
         Utc(2026, 3, 5, 8), 2},
        // A season named twice keeps its first place and takes the later window.
        {"5_1_2026-01-01 08:00:00,0_0_2026-01-02 08:00:00|6_2_2026-03-01 08:00:00,0_0_2026-04-01 08:00:00|"
         "7_1_2026-03-01 08:00:00,0_0_2026-04-01 08:00:00",
         Utc(2026, 3, 5, 8), 1},
        // A time that names its zone is moved to UTC.
        {"5_1_2026-03-01T10:00:00+02:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 1, 8), 1},
        {"5_1_2026-03-01T10:00:00+02:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 1, 8) - 1, 0},
        // A start that does not read keeps the entry under season 0: nothing runs.
        {"5_1_March,0_0_2026-03-29 08:00:00|6_2_2026-03-01 08:00:00,0_0_2026-03-29 08:00:00", Utc(2026, 3, 5, 8), 0},
        // An end that does not read never holds now.
        {"5_1_2026-03-01 08:00:00,0_0_soon", Utc(2026, 3, 5, 8), 0},
        {"", Utc(2026, 3, 5, 8), 0},
    };
    for (const Case& c : cases) {
        SetParameter("CardOpenInfo", c.schedule);
        TimeU::TravelTo(c.now);
        Cards().ParseOpenInfo();
        EXPECT_EQ(Cards().CalcSeasonId(), c.season) << c.schedule << " at " << TimeU::UtcStampText(c.now);
    }
    SetParameter("CardOpenInfo", "5_1_2026-03-01 08:00:00,0_0_2026-03-29 08:00:00|x_2_2026-03-01 08:00:00,0_0_y");
    Cards().ParseOpenInfo();
    EXPECT_EQ(Cards().GetPeriodId(1), 5);
    EXPECT_EQ(Cards().GetPeriodId(2), 0) << "a broken entry adds no period";
    EXPECT_EQ(Cards().GetEndTimeStamp(), Utc(2026, 3, 29, 8));
}

TEST_F(CardAlbum, TheAlbumShowsOnlyWithTheLevelTheDownloadAndTheStartNotice) {
    EXPECT_FALSE(Cards().CanShowCardMain());
    EXPECT_TRUE(Cards().CanOpenStartNotifyAlert());
    Cards().HadDownloadedSeasonList = {6};
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert()) << "not before its period is downloaded";
    Cards().HadDownloadedSeasonList = {5};
    PlayerData::SetMaxUnlockLevelId(19);
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert()) << "nor below the open level";
    PlayerData::SetMaxUnlockLevelId(20);
    StartSeason();
    EXPECT_TRUE(Cards().CanShowCardMain());
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert());
    EXPECT_EQ(Record().SeasonId, 1);
    EXPECT_EQ(Record().PeriodId, 5);
    EXPECT_EQ(Record().RemainSendCardCount, 3);
    EXPECT_EQ(Record().RemainRequestCardCount, 1);
}

TEST_F(CardAlbum, AnEndedSeasonStaysUntilItsNoticeThenSettlingKeepsOnlyTotalsBadgesAndTheOwedReward) {
    StartSeason();
    Hold({1011, 1011, 1021});
    Record().BadgeIdList = {3001};
    Record().ReissueData = CardReissueData{.PeriodId = 5, .BigRewardBadgeId = 3001};
    Record().TotalCompleteDeckCount = 4;
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_CardPack3).AddItemCount(2);
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_CardPack5).AddItemCount(1);
    PlayerData::GetItemData().GetItemInfo(11).AddItemCount(4);

    TimeU::TravelTo(Utc(2026, 3, 30, 8));
    Cards().ParseOpenInfo();
    EXPECT_TRUE(Cards().IsSeasonEnd());
    EXPECT_TRUE(Cards().CanOpenEndNotifyAlert());
    EXPECT_EQ(Cards().GetSeasonId(), 1) << "the album keeps its season until the end notice";
    EXPECT_EQ(Cards().GetAllCardCount(), 7);

    Cards().Settle();
    EXPECT_EQ(Cards().GetSeasonId(), 2);
    const PlayerCardData saved = Saved();
    EXPECT_EQ(saved.SeasonId, 2);
    EXPECT_EQ(saved.PeriodId, 6);
    EXPECT_TRUE(saved.CardDataMap.empty());
    EXPECT_EQ(saved.StarCount, 0);
    EXPECT_FALSE(saved.IsNotifyStart);
    EXPECT_EQ(saved.BadgeIdList, std::vector<int>{3001});
    EXPECT_EQ(saved.TotalCompleteDeckCount, 4);
    ASSERT_TRUE(saved.ReissueData);
    EXPECT_EQ(saved.ReissueData->PeriodId, 5);
    EXPECT_EQ(Items(ItemId::Item_CardPack3), 0);
    EXPECT_EQ(Items(ItemId::Item_CardPack5), 0);
    EXPECT_EQ(Items(11), 4) << "other items stay";
    EXPECT_FALSE(Cards().IsSeasonEnd());
    EXPECT_EQ(Cards().GetAllCardCount(), 1);

    // With no season running, settling leaves season 0.
    StartSeason();
    TimeU::TravelTo(Utc(2026, 6, 1, 8));
    EXPECT_TRUE(Cards().IsSeasonEnd());
    Cards().Settle();
    EXPECT_EQ(Record().SeasonId, 0);
    EXPECT_EQ(Record().PeriodId, 0);
    EXPECT_FALSE(Cards().IsSeasonEnd());
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert());
}

TEST_F(CardAlbum, ARecordOfALaterPeriodThanTheRunningSeasonHasNotEnded) {
    StartSeason();
    Record().PeriodId = 7;
    EXPECT_FALSE(Cards().IsSeasonEnd());
}

// A clock turned back before the record's season, to 1970 or to the day before it began, finds no season running:
// the season is not past, so no end notice settles it and its cards stay for the clock's return.
TEST_F(CardAlbum, AClockBeforeTheRecordsSeasonEndsNothingAndTheCardsStay) {
    StartSeason();
    Hold({1011, 1021});
    const int held = Cards().GetAllCardCount();
    for (const int64_t turnedTo : {int64_t{3'600'000}, Utc(2026, 2, 28, 8)}) {
        TimeU::TravelTo(turnedTo);
        EXPECT_FALSE(Cards().IsSeasonEnd()) << TimeU::UtcStampText(turnedTo);
        EXPECT_FALSE(Cards().CanOpenEndNotifyAlert()) << TimeU::UtcStampText(turnedTo);
    }
    TimeU::TravelTo(Utc(2026, 3, 5, 8));
    EXPECT_FALSE(Cards().IsSeasonEnd());
    EXPECT_EQ(Cards().GetAllCardCount(), held);
    TimeU::TravelTo(Utc(2026, 6, 1, 8));
    EXPECT_TRUE(Cards().IsSeasonEnd()) << "past its window, it ends";
}

// A launch with the clock a season ahead settles the album there (silently, or by the end notice); the launch back on
// the true date takes it back, with its cards, stars and packs, where a fresh record of the running season would
// lose them. What was won for good ahead (a deck's total, a pack) stays. A settling on a true date is never undone.
TEST_F(CardAlbum, AnAlbumSettledWhileTheClockStoodAheadGoesOnWhenTheClockComesBack) {
    StartSeason();
    Hold({1011, 1011, 1021});
    const int stars = Record().StarCount;
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_CardPack3).AddItemCount(2);

    TimeU::TravelTo(Utc(2026, 4, 5, 8));
    ASSERT_TRUE(Cards().IsSeasonEnd());
    Cards().Settle();
    Cards().InitPlayerData();
    Record().IsNotifyStart = true;
    Record().TotalCompleteDeckCount = 1;
    Record().SaveData();
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_CardPack1).AddItemCount(1);
    ASSERT_EQ(Record().SeasonId, 2);

    TimeU::TravelTo(Utc(2026, 3, 6, 8));
    PlayerData::GetOpeningsKept().MarkAhead(TimeU::Now(), TimeU::kMsPerHour);
    Cards().CheckCardRes();
    const PlayerCardData saved = Saved();
    EXPECT_EQ(saved.SeasonId, 1);
    EXPECT_EQ(saved.PeriodId, 5);
    EXPECT_EQ(Cards().GetSeasonId(), 1);
    EXPECT_EQ(Cards().GetAllCardCount(), 7) << "the album's tables are its season's";
    EXPECT_EQ(saved.CardDataMap.size(), 2u);
    EXPECT_EQ(saved.StarCount, stars);
    EXPECT_TRUE(saved.IsNotifyStart);
    EXPECT_FALSE(saved.IsNotifyEnd);
    EXPECT_EQ(saved.TotalCompleteDeckCount, 1);
    EXPECT_EQ(Items(ItemId::Item_CardPack3), 2);
    EXPECT_EQ(Items(ItemId::Item_CardPack1), 1);
    EXPECT_FALSE(Cards().IsSeasonEnd());
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert());
    Cards().CheckCardRes();
    EXPECT_EQ(Items(ItemId::Item_CardPack3), 2) << "taken back once";

    TimeU::TravelTo(Utc(2026, 3, 30, 8));
    Cards().Settle();
    PlayerData::GetOpeningsKept().MarkAhead(TimeU::Now() + TimeU::kMsPerMinute, TimeU::kMsPerHour);
    Cards().CheckCardRes();
    EXPECT_EQ(Record().SeasonId, 2) << "the true end of its season stands";
    EXPECT_TRUE(Record().CardDataMap.empty());
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert()) << "its notice and free pack came while the clock stood ahead";
    EXPECT_TRUE(Record().IsNotifyStart) << "the album of the season met ahead shows";
    EXPECT_TRUE(Cards().CanShowCardMain());
}

// A launch a season ahead settles the album there, and a second launch with the clock before the save's first day,
// inside the true season, settles nothing and shows no notice: that season is no season the player left. The launch
// back takes back the album the first launch let go, where the second had put a fresh record of the true season in
// its place, without its start notice (the album hidden for the rest of its season) and without its cards.
TEST_F(CardAlbum, AClockBeforeTheSaveSettlesNothingAndTheAlbumLetGoAheadComesBack) {
    PlayerData::SetFirstLoginTime(Utc(2026, 3, 10, 12));
    StartSeason();
    Hold({1011, 1021});
    TimeU::TravelTo(Utc(2026, 4, 5, 8));
    Cards().Settle();
    ASSERT_EQ(Record().SeasonId, 2);

    TimeU::TravelTo(Utc(2026, 3, 5, 8));
    ASSERT_TRUE(PlayerData::IsClockBeforeTheSave());
    Cards().CheckCardRes();
    EXPECT_EQ(Saved().SeasonId, 2);
    EXPECT_FALSE(Cards().CanOpenStartNotifyAlert());
    EXPECT_FALSE(Cards().CanOpenEndNotifyAlert());

    TimeU::TravelTo(Utc(2026, 3, 10, 13));
    PlayerData::GetOpeningsKept().MarkAhead(TimeU::Now(), TimeU::kMsPerHour);
    Cards().CheckCardRes();
    const PlayerCardData saved = Saved();
    EXPECT_EQ(saved.SeasonId, 1);
    EXPECT_TRUE(saved.IsNotifyStart);
    EXPECT_EQ(saved.CardDataMap.size(), 2u);
    EXPECT_TRUE(Cards().CanShowCardMain());
}

TEST_F(CardAlbum, TheSetRowFollowsTheRoundsOfCollectingAndDeckLookupsStayInRange) {
    EXPECT_EQ(Cards().GetCardSetVo()->Id, 11);
    Record().CollectTimes = 1;
    EXPECT_EQ(Cards().GetCardSetVo()->Id, 12);
    Record().CollectTimes = 5;
    EXPECT_EQ(Cards().GetCardSetVo()->Id, 12) << "after the last row, the last again";
    EXPECT_EQ(Cards().GetDeckIdByIndex(-1), 0);
    EXPECT_EQ(Cards().GetDeckIdByIndex(3), 0);
    EXPECT_EQ(Cards().GetDeckIdByIndex(2), 103);
    EXPECT_EQ(Cards().GetDeckCardCount(102), 2);
    EXPECT_EQ(Cards().GetDeckCardCount(999), 0);
    EXPECT_EQ(Cards().GetCurSeasonDeckData(999).Id, 0);
}

TEST_F(CardAlbum, ADuplicatesTagIsItsDecksAndAnUnknownCardHasNone) {
    CardDeckCFG::items.at("102").CardTagPath = "CardTag_Blue";
    EXPECT_EQ(Cards().GetCardTagPath(1022), "Assets/ResourcesAssets/Textures/Atlas/Common_CardTag_remote/CardTag_Blue");
    EXPECT_EQ(Cards().GetCardTagPath(9999), "");
    EXPECT_EQ(CardMgr::GetCardAtlasPath(), "Common_Card_remote");
}

TEST_F(CardAlbum, StartingARecordThatHasAPeriodKeepsItsCards) {
    StartSeason();
    Hold({1011});
    Cards().InitPlayerData();
    EXPECT_TRUE(Cards().HaveCard(1011));
}

TEST_F(CardAlbum, TheStartCheckSettlesASeasonNeverStartedOrTwoPeriodsBehind) {
    StartSeason();
    Hold({1011});
    Record().IsNotifyStart = false;
    TimeU::TravelTo(Utc(2026, 4, 1, 8));
    Cards().ParseOpenInfo();
    Cards().CheckCardRes();
    EXPECT_EQ(Record().PeriodId, 6) << "the start notice was never seen and another season runs";
    EXPECT_FALSE(Cards().HaveCard(1011));
}

TEST_F(CardAlbum, TheDownloadedPeriodsSkipWhatDoesNotReadAndAreWrittenBackWithoutIt) {
    Prefs::SetString("HadDownloadedSeasonList", "3_x_5");
    Cards().InitDownloadedSeasonList();
    EXPECT_EQ(Cards().HadDownloadedSeasonList, (std::vector<int>{3, 5}));
    Cards().SetDownloaded(5);
    EXPECT_EQ(Prefs::GetString("HadDownloadedSeasonList", ""), "3_x_5") << "a period already there writes nothing";
    Cards().SetDownloaded(6);
    EXPECT_EQ(Prefs::GetString("HadDownloadedSeasonList", ""), "3_5_6");
    CardMgr::ResetResFlag();
    EXPECT_EQ(Prefs::GetString("HadDownloadedSeasonList", "?"), "");
    EXPECT_FALSE(Cards().IsBadgeDownloaded());
    Cards().SetBadgeDownloaded();
    EXPECT_TRUE(Cards().IsBadgeDownloaded());
}

TEST_F(CardAlbum, TheSavedRecordKeepsCardIdsAsNamesAndAnAbsentRewardAsNull) {
    StartSeason();
    Hold({1012});
    const std::string json = Prefs::GetString("kPlayerCardData", "");
    EXPECT_NE(json.find("\"CardDataMap\":{\"1012\":{\"CardId\":1012,\"Count\":1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"ReissueData\":null"), std::string::npos) << json;
}
