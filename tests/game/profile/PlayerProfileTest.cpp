// The profile card: the player's own from the home head, and another player's from that player's cloud save.
#include "../home/HomeVisit.h"

#include "game/core/ObserverMgr.h"
#include "game/launch/GameMgr.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/ui/text/TextLabelEx.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"

namespace {

class ProfileCard : public HomeVisit {
protected:
    Ref<PlayerProfileAlert> OpenOthers(const PlayerProfileArgs& args) {
        PlayerProfileAlert::Show(args);
        return driver.WaitForWindow("PlayerProfileAlert").As<PlayerProfileAlert>();
    }
    void PutCloudSave(const std::string& account, const ValueMap& save) {
        bool written = false;
        Services::Get().jobDocuments->Write(DbPath("/UserData").Child(account),
                                            DocumentWrite::MergeAll({{"PlayerServer", save}}),
                                            Unowned([&written](const Status& status) { written = status.Ok(); }));
        driver.WaitUntil("the cloud save", [&] { return written; });
    }
};

std::string TextOf(const Ref<TextLabelEx>& label) { return label->TextStr(); }

}

TEST_F(ProfileCard, TheHomeHeadOpensThePlayersOwnCardWithTheWayToTheEditor) {
    SaveAtSecondRoom(30);
    PlayerData::SetAutoProfileHeadCount(1); // so that the first room's avatar is not put on by itself
    PlayerData::SetEditNameCount(1);
    PlayerData::SetNameStr("Juniper");
    PlayerData::SetHeadIconId(5);
    PlayerData::SetHeadBorderId(5);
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
    EXPECT_EQ(card->playerAvatar->headIconId, 2);

    driver.Tap("PlayerProfileAlert/editBtn");
    driver.WaitForWindow("UserSettingAlert");
}

TEST_F(ProfileCard, AnotherPlayersCardFillsFromTheirCloudSave) {
    SaveAtSecondRoom(30);
    Launch();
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
    driver.WaitUntil("the save", [&] { return !card->isLoadingProfile; });
    EXPECT_TRUE(card->content->ActiveSelf());
    EXPECT_EQ(card->playeName->defaultTxt->TextStr(), "Rowan");
    EXPECT_EQ(card->playerAvatar->headBorderId, 3) << "a number written as text is read as one";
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
    EXPECT_EQ(TextOf(again->lvNumTxt), "80");
    EXPECT_EQ(TextOf(again->firstWinStatsTxt), "80");
}

TEST_F(ProfileCard, WithoutASaveTheCardSaysSoAndCloses) {
    SaveAtSecondRoom(30);
    Launch();
    for (const std::string id : {"Account_1_404", "guest-rowan-77/../x"}) {
        PlayerProfileAlert::Show({.playerId = id});
        driver.WaitForWindow("TipView");
        EXPECT_FALSE(driver.Find("PlayerProfileAlert"));
        driver.WaitForWindowToClose("TipView");
    }
    // The own id, even in the database's spelling, is the own card.
    const Ref<PlayerProfileAlert> own = OpenOthers({.playerId = PlayerData::GetAccountId_DB()});
    EXPECT_TRUE(own->isMyProfile);
    EXPECT_FALSE(own->loadingObj->ActiveSelf());
}
