// A small album for the card tests: season 1 (period 5) runs through March 2026, season 2 (period 6) after it.
// Season 1 has three decks: 101 = cards 1011 1012 1013, 102 = 1021 1022, 103 = 1031 (a special five-star) 1032.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

namespace CardAlbumFixture {

inline int64_t Utc(int year, int month, int day, int hour, int minute = 0) {
    return DateTime(year, month, day, hour, minute).Stamp();
}

// A star count of 0 means twice the level, so a level 3 card converts to 6 stars; a card worth no
// stars cannot be made this way. The name is a text id made from the card's own, "20051011" for
// card 1011.
inline void AddCard(int id, int season, int deck, int level, int canExchange = 1, int stars = 0) {
    CardCFG::items.Add(std::to_string(id), CardVo{.Id = id,
                                                  .SeasonId = season,
                                                  .Name = "2005" + std::to_string(id),
                                                  .BelongDeckId = deck,
                                                  .Level = level,
                                                  .CanExchange = canExchange,
                                                  .ConvertToStarCount = stars ? stars : level * 2});
}

// The cards are ids joined by underscores. They have to agree with the deck given to AddCard for
// each of them, as nothing here checks the two against each other.
inline void AddDeck(int id, int season, std::string cards, std::string first, std::string second) {
    CardDeckCFG::items.Add(std::to_string(id), CardDeckVo{.Id = id,
                                                          .SeasonId = season,
                                                          .Name = "2006" + std::to_string(id),
                                                          .CardIds = std::move(cards),
                                                          .FirstStageRewards = std::move(first),
                                                          .SecondStageRewards = std::move(second)});
}

// The pack's inventory item follows from its level and not from its id: a level 4 pack is item 64.
// The odds of each pack below add up to 100.
inline void AddPack(int id, int season, int level, int cards, std::string odds, std::string special = {}) {
    CardPackCFG::items.Add(std::to_string(id), CardPackVo{.Id = id,
                                                          .SeasonId = season,
                                                          .Level = level,
                                                          .ItemId = 60 + level,
                                                          .CardNum = cards,
                                                          .ProbabilityConfig = std::move(odds),
                                                          .SpecialConfig = std::move(special)});
}

// Sets the value alone and creates the row when the name is new, so it can be used again within a
// test to change a parameter.
inline void SetParameter(const char* name, std::string value) { ParameterCFG::items[name].Value = std::move(value); }

// The live record by reference: a change made through it is not in the save until SaveData runs.
inline PlayerCardData& Record() { return PlayerData::GetPlayerCardData(); }
// Reads the record back from the stored text, apart from the live one, so a change that was never
// saved shows up as a difference. A missing or unreadable save gives a default record.
inline PlayerCardData Saved() {
    return Json::Read<PlayerCardData>(Prefs::GetString("kPlayerCardData", "{}")).value_or(PlayerCardData{});
}
// Counts the live inventory, not the saved one.
inline int Items(int itemId) { return PlayerData::GetItemData().GetItemInfo(itemId).itemCount; }

class CardAlbum : public testing::Test {
protected:
    void SetUp() override {
        // The tables are static and outlive each test, so rows left by one would otherwise leak
        // into the next.
        CardCFG::items.clear();
        CardDeckCFG::items.clear();
        CardSetCFG::items.clear();
        CardPackCFG::items.clear();
        AddCard(1011, 1, 101, 1);
        AddCard(1012, 1, 101, 2);
        AddCard(1013, 1, 101, 3);
        AddCard(1021, 1, 102, 1);
        AddCard(1022, 1, 102, 4);
        // The two cards of this deck share level 5 and differ in the exchange flag, which
        // separates a rule about the level from one about the flag.
        AddCard(1031, 1, 103, 5, 0);
        AddCard(1032, 1, 103, 5, 1);
        // The one card, deck and set of season 2 are there so that a mix-up of the seasons has
        // something to show.
        AddCard(2011, 2, 201, 1);
        AddDeck(101, 1, "1011_1012_1013", "2_100", "2_50");
        AddDeck(102, 1, "1021_1022", "2_200", "2_70");
        AddDeck(103, 1, "1031_1032", "3_5", "3_2");
        AddDeck(201, 2, "2011", "2_10", "2_10");
        CardSetCFG::items.Add("11", CardSetVo{.Id = 11,
                                              .SeasonId = 1,
                                              .Name = "2007011",
                                              .CardDeckIds = "101_102_103",
                                              .BadgeId = 3001,
                                              .BigRewards = "2_1000|62_2"});
        // Lists the same three decks as set 11, so only the badge and the rewards tell which of
        // the two was used.
        CardSetCFG::items.Add("12", CardSetVo{.Id = 12,
                                              .SeasonId = 1,
                                              .Name = "2007012",
                                              .CardDeckIds = "101_102_103",
                                              .BadgeId = 3002,
                                              .BigRewards = "2_2000"});
        CardSetCFG::items.Add(
            "21", CardSetVo{.Id = 21, .SeasonId = 2, .CardDeckIds = "201", .BadgeId = 3003, .BigRewards = "2_5"});
        AddPack(1, 1, 1, 2, "1_70|2_30");
        AddPack(3, 1, 3, 3, "1_40|2_30|3_30");
        AddPack(4, 1, 4, 3, "1_60|2_40", "3_0|4_50|5_100");
        AddPack(5, 1, 5, 3, "1_100", "100");
        // Each entry holds period, season, start and end. The first ends at 07:59:59 on 29 March
        // and the second starts one second later, so the seasons neither overlap nor leave a day
        // between them.
        SetParameter("CardOpenInfo", "5_1_2026-03-01 08:00:00,0_0_2026-03-29 07:59:59|"
                                     "6_2_2026-03-29 08:00:00,0_0_2026-04-26 07:59:59");
        SetParameter("CardOpenLevel", "20");
        SetParameter("CardDailySendTimes", "3");
        SetParameter("CardDailyRequestTimes", "1");
        // The date stands still between steps, so a case one millisecond from a season's edge stays there.
        WallClock::Simulate(Utc(2026, 3, 2, 12));
        TimeU::TravelTo(Utc(2026, 3, 2, 12));
        // Above the CardOpenLevel of 20, so the album is open to the player from the start of each
        // test.
        PlayerData::SetMaxUnlockLevelId(30);
        // Comes after the tables, parameters, date and level, so that nothing it works out rests
        // on the values of an earlier test.
        Cards().Init();
        // Set after Init so that it stands whatever Init did to the list; both periods count as
        // downloaded and no test waits for a download.
        Cards().HadDownloadedSeasonList = {5, 6};
    }

    static CardMgr& Cards() { return *CardMgr::Instance(); }

    // The player saw the season's start notice: the album is shown.
    static void StartSeason() {
        // The record is prepared first and the flag set on the result, then saved, so Record() and
        // Saved() agree. SetUp does not call this: a test that needs the started season does so
        // itself.
        Cards().InitPlayerData();
        Record().IsNotifyStart = true;
        Record().SaveData();
    }

    // Collects through the manager instead of writing the record, so the effects of collecting
    // come along: holding 1021 and 1022 completes deck 102. Read coins or items after this call
    // when only a later change matters.
    static void Hold(std::initializer_list<int> cards) {
        for (const int card : cards) Cards().CollectOneCard(card);
    }
};

}
