// The profile card: the player's own from the home head, and another player's from that player's cloud save.
#include "../home/HomeVisit.h"

#include "engine/text/Label.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"

namespace {

// Puts a player's data in place, opens the profile card over the running home screen and reads its
// labels and avatar. The own card takes its figures from PlayerData; another player's starts with
// what the caller passes in PlayerProfileArgs and is completed from a cloud save, which the tests
// write first through PutCloudSave. That second step ends later than the window opens, so those
// tests wait for isLoadingProfile to fall before they read a label.
class ProfileCard : public HomeVisit {
protected:
    Ref<PlayerProfileAlert> OpenOthers(const PlayerProfileArgs& args) {
        PlayerProfileAlert::Show(args);
        return driver.WaitForWindow("PlayerProfileAlert").As<PlayerProfileAlert>();
    }
    // Nests the save under "PlayerServer" in the account's document, and merges, so a second call
    // for one account adds to what is there instead of replacing it. A failed write leaves the
    // flag false, so the wait is not met by it.
    void PutCloudSave(const std::string& account, const ValueMap& save) {
        bool written = false;
        Services::Get().jobDocuments->Write(DbPath("/UserData").Child(account),
                                            DocumentWrite::MergeAll({{"PlayerServer", save}}),
                                            Unowned([&written](const Status& status) { written = status.Ok(); }));
        // The callback writes to a local captured by reference, so the method has to stay here
        // until it has run. It also means a card opened next finds the save.
        driver.WaitUntil("the cloud save", [&] { return written; });
    }
};

std::string TextOf(const Ref<TextLabelEx>& label) { return label->TextStr(); }

}

TEST_F(ProfileCard, TheHomeHeadOpensThePlayersOwnCardWithTheWayToTheEditor) {
    SaveAtSecondRoom(30);
    PlayerData::SetAutoProfileHeadCount(1); // so that the first room's avatar is not put on by itself
    // With a count of 2 the first naming is still due, and the head would open the name window
    // instead of the card.
    PlayerData::SetEditNameCount(1);
    PlayerData::SetNameStr("Juniper");
    PlayerData::SetHeadIconId(5);
    PlayerData::SetHeadBorderId(5);
    // Level 30 and the counts 12, 7 and 4 all differ, so a label filled from the wrong figure
    // fails its check.
    PlayerData::SetFirstTryWinLevelCount(12);
    PlayerData::SetMaxWinStreakCount(7);
    PlayerData::SetTotalLoginCount(4);
    Launch();
    driver.Tap("MainSceneUI/Head");
    const Ref<PlayerProfileAlert> card = driver.WaitForWindow("PlayerProfileAlert").As<PlayerProfileAlert>();
    driver.Wait(0.5f);
    EXPECT_TRUE(card->isMyProfile);
    EXPECT_TRUE(card->editBtn->ActiveSelf());
    EXPECT_FALSE(card->loadingObj->ActiveSelf());
    EXPECT_EQ(TextOf(card->lvNumTxt), "30");
    EXPECT_EQ(TextOf(card->firstWinStatsTxt), "12");
    EXPECT_EQ(TextOf(card->highestWinStatsTxt), "7");
    EXPECT_EQ(TextOf(card->daysSignedStatsTxt), "4");
    EXPECT_EQ(TextOf(card->storiesCompeletedStatsTxt), "1") << "scene 2, not finished";
    EXPECT_EQ(card->playerAvatar->headIconId, 5);
    EXPECT_EQ(card->playerAvatar->headBorderId, 5);
    EXPECT_EQ(TextOf(card->teamNameTxt), "No team");

    // A saved avatar redraws the card that is open.
    PlayerData::SetHeadIconId(2);
    ObserverMgr::notifyObserver("PlayerAvatar_Change", Payload());
    // Read with no wait after the notice, so the card has to take the new id, 2 in place of 5,
    // while notifyObserver runs.
    EXPECT_EQ(card->playerAvatar->headIconId, 2);

    driver.Tap("PlayerProfileAlert/editBtn");
    driver.WaitForWindow("UserSettingAlert");
}

TEST_F(ProfileCard, AnotherPlayersCardFillsFromTheirCloudSave) {
    SaveAtSecondRoom(30);
    Launch();
    // One save mixes good values with a number written as text, zero counts, an unreadable record
    // and an unknown key. Of its nine entries eight are known, and the unreadable record counts
    // among them, which gives the size of 8 checked below.
    PutCloudSave("guest-rowan-77", {{"kNameStr", "Rowan"},
                                    {"kCurrentLevelId", 50},
                                    {"kFirstTryWinLevelCount", 60},
                                    {"kHeadIconId", 4},
                                    {"kHeadBorderId", "3"},
                                    {"kTotalLoginCount", 0},
                                    {"kHelpSceneId", 0},
                                    {"kLevelPassData", "not a record"},
                                    {"kUnknownKey", 5}});
    const Ref<PlayerProfileAlert> card = OpenOthers({.playerId = "guest-rowan-77", .lv = -1});
    EXPECT_FALSE(card->editBtn->ActiveSelf());
    // The window is up before the save has been read; labels checked before this flag falls could
    // still lack the save's values.
    driver.WaitUntil("the save", [&] { return !card->isLoadingProfile; });
    EXPECT_TRUE(card->content->ActiveSelf());
    EXPECT_EQ(card->playeName->defaultTxt->TextStr(), "Rowan");
    EXPECT_EQ(card->playerAvatar->headBorderId, 3) << "a number written as text is read as one";
    // The save holds level 50 and 60 first-try wins, so 60 is shown.
    EXPECT_EQ(TextOf(card->lvNumTxt), "60") << "a level behind its own first-try wins is raised to them";
    EXPECT_EQ(TextOf(card->daysSignedStatsTxt), "1") << "with no count and no sign-in record";
    EXPECT_EQ(TextOf(card->storiesCompeletedStatsTxt), "0");
    EXPECT_EQ(TextOf(card->totalKeyStatsTxt), "0") << "a record that cannot be read leaves only its own labels";
    EXPECT_EQ(card->tmpInfos.size(), 8u) << "the cached keys, not the unknown one";
    EXPECT_FALSE(card->tmpInfos.Find("kUnknownKey"));
    driver.Tap("PlayerProfileAlert/Close");
    driver.WaitForWindowToClose("PlayerProfileAlert");

    // With the first-try wins of a rank row above the save's, the level rises by the difference.
    const Ref<PlayerProfileAlert> again = OpenOthers({.playerId = "guest-rowan-77", .firstWinCount = 80});
    driver.WaitUntil("the save", [&] { return !again->isLoadingProfile; });
    // The row brings 80 wins against the save's 60; the difference of 20 takes the level from 60
    // to 80.
    EXPECT_EQ(TextOf(again->lvNumTxt), "80");
    EXPECT_EQ(TextOf(again->firstWinStatsTxt), "80");
}

TEST_F(ProfileCard, WithoutASaveTheCardSaysSoAndCloses) {
    SaveAtSecondRoom(30);
    Launch();
    // No save is written for the first id, and the second has path separators in it. Both have to
    // end in the same way, with a tip and no card.
    for (const std::string id : {"Account_1_404", "guest-rowan-77/../x"}) {
        PlayerProfileAlert::Show({.playerId = id});
        driver.WaitForWindow("TipView");
        EXPECT_FALSE(driver.Find("PlayerProfileAlert"));
        // The tip has to be gone before the next round, or the next wait for a tip would be met by
        // this one.
        driver.WaitForWindowToClose("TipView");
    }
    // The own id, even in the database's spelling, is the own card.
    const Ref<PlayerProfileAlert> own = OpenOthers({.playerId = PlayerData::GetAccountId_DB()});
    EXPECT_TRUE(own->isMyProfile);
    // Checked as soon as the window is up, without waiting for a load: the own card has no save to
    // fetch.
    EXPECT_FALSE(own->loadingObj->ActiveSelf());
}

TEST_F(ProfileCard, AMatesNewerSaveRefreshesTheHeldTeamAndNoOtherTeamHearsOfIt) {
    SaveAtSecondRoom(30);
    Launch();
    PutCloudSave("guest-wren-5", {{"kNameStr", "Wren"}, {"kCurrentLevelId", 70}});
    // Counts through the whole test and is not reset between the two openings, so 0 after the
    // stranger and 1 after the mate mean a single notice in total.
    int notices = 0;
    ObserverMgr::addObserver("PlayerInfo_Change", Callback<>(Unowned([&notices] { ++notices; })));
    // The same row serves both openings, with level 40 against the save's 70. What differs between
    // them is the team the player belongs to.
    const PlayerProfileArgs row = {
        .playerId = "guest-wren-5", .lv = 40, .teamId = 777, .teamName = "Larks", .isTeamDataChange = true};

    // In another team: the row's level shows, and that team's card, which may be open below, is left as it was read.
    const Ref<PlayerProfileAlert> stranger = OpenOthers(row);
    driver.WaitUntil("the save", [&] { return !stranger->isLoadingProfile; });
    EXPECT_EQ(TextOf(stranger->lvNumTxt), "40");
    EXPECT_EQ(notices, 0);
    driver.Tap("PlayerProfileAlert/Close");
    driver.WaitForWindowToClose("PlayerProfileAlert");

    // A mate: the save's newer level goes into the held team, and the team's card hears of it once.
    PlayerData::GetTeamData().TeamId = 777;
    // The team's members are keyed by the database's spelling of the account id, so the plain id
    // would not do here.
    const std::string member = PlayerData::GetAccountId_DB("guest-wren-5");
    TeamData team;
    team.id = 777;
    team.members[member] = "0_1_1_40_0_0_Wren";
    // The player's own TeamId and the held team both have to be 777, the row's team, before the
    // card opens; this makes the row's player a mate.
    FirebaseDbMgr::teamLocalData().SetCurTeamData(team);
    const Ref<PlayerProfileAlert> mate = OpenOthers(row);
    driver.WaitUntil("the save", [&] { return !mate->isLoadingProfile; });
    EXPECT_EQ(TextOf(mate->lvNumTxt), "70");
    EXPECT_EQ(notices, 1);
    // Reads the held team again instead of the local one, which was only the source for it. The
    // member's record is text, so it is parsed to get at the level.
    EXPECT_EQ(TeamMemberData(member, FirebaseDbMgr::teamLocalData().GetCurTeamData(777, true)->members.at(member)).lv,
              70);
}

TEST_F(ProfileCard, TheTeamNameOfAnotherPlayersSaveShowsAsItStandsAndTheirKeysMedalFitsItsTile) {
    SaveAtSecondRoom(30);
    Launch();
    // The team and the key record are JSON text inside string values. The card is opened with the
    // id alone, so the team id and name it shows can only come from here.
    PutCloudSave("guest-wren-5", {{"kNameStr", "Wren"},
                                  {"kTeamData", R"({"TeamId":5,"TeamName":"<b>Larks</b>","TeamBadge":2})"},
                                  {"kLevelPassData", R"({"KeyCount":3,"TotalKeyCount":10,"HighestKeyCount":7})"}});
    const Ref<PlayerProfileAlert> card = OpenOthers({.playerId = "guest-wren-5"});
    driver.WaitUntil("the save", [&] { return !card->isLoadingProfile; });
    EXPECT_EQ(card->teamId, 5);
    EXPECT_EQ(TextOf(card->teamNameTxt), "<b>Larks</b>");
    EXPECT_FALSE(card->teamNameTxt->TextComponent()->IsRichText()) << "its tags are letters, not a bold name";
    // A record that can be read shows the keys block. Its three counts differ, 3, 10 and 7, so the
    // 7 below proves that the highest one is used.
    ASSERT_TRUE(card->levelPassStatsObj->ActiveSelf());
    EXPECT_EQ(TextOf(card->highestKeyStatsTxt), "7");
    // The medal takes its own size, and stands beside its number as the other tiles' icons do.
    EXPECT_LE(card->highestKeyStatsImg->node->Size().x, 96);
}
