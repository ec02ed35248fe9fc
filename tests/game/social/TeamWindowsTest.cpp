// The team tab as a player meets it, on the embedded databases with other players written in by hand.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/ui/TextInput.h"
#include "game/core/PrefsU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/FreeLifeAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/RankAlert.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamJoinInfo.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamMemberInfoCell.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"

#include <gmock/gmock.h>

#include <limits>

using namespace TeamWorld;

namespace {

class TeamTab : public testing::Test {
protected:
    Ref<TeamAlert> Tab() { return driver.WaitForWindow("TeamAlert").As<TeamAlert>(); }
    int Shown(const std::vector<Ref<TeamInfoCell>>& cells) {
        return int(
            std::ranges::count_if(cells, [](const Ref<TeamInfoCell>& cell) { return cell->node->ActiveSelf(); }));
    }
    int ShownMessages(const Ref<TeamChatInfo>& chat) {
        return int(std::ranges::count_if(
            chat->msgObjList, [](const Ref<TeamChatMsg>& entry) { return entry && entry->node->ActiveSelf(); }));
    }
    void TypeInto(std::string_view field, std::string_view text) {
        driver.Tap(field);
        driver.Type(text);
    }

    Driver driver;
};

}

TEST_F(TeamTab, IsLockedUntilLevel21AndThenJoinListsTheRecommendedTeams) {
    LaunchAt(driver, 20, -1);
    OpenTab(driver);
    EXPECT_EQ(Tab()->ShownPage(), TeamAlert::Page::Unlock);
    EXPECT_TRUE(Tab()->unlockInfo->lockObj->ActiveSelf());
    EXPECT_FALSE(Tab()->unlockInfo->joinBtn->node->ActiveSelf());
}

TEST_F(TeamTab, AtLevel21JoinOpensTeamsAndListsThoseThePlayerMayJoin) {
    LaunchAt(driver, 21, -1);
    SeedWorld(driver);
    OpenTab(driver);
    ASSERT_TRUE(Tab()->unlockInfo->joinBtn->node->ActiveSelf());
    driver.Tap("unlockInfo/Join");
    driver.WaitUntil("the join page", [&] { return Tab()->ShownPage() == TeamAlert::Page::Join; });
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
    const Ref<TeamJoinInfo> join = Tab()->joinInfo;
    driver.WaitUntil("the recommendations", [&] { return !join->teamRecommendationDatas.empty(); });
    std::vector<int> ids;
    for (const TeamRecommendationData& team : join->teamRecommendationDatas) ids.push_back(team.id);
    EXPECT_THAT(ids, testing::ElementsAre(11, 13)) << "the bakers want level 50";
}

TEST_F(TeamTab, ATeamMadeOnTheCreatePageCostsItsCoinsOnceAndOpensItsChat) {
    LaunchAt(driver, 60, 0);
    OpenTab(driver);
    driver.Tap("createBtn");
    TypeInto("teamNameInput", "Robins 7");
    EXPECT_EQ(Tab()->joinInfo->teamNameInput->Text(), "Robins7") << "a space is no letter";
    driver.Tap("createTeamBtn");
    driver.Tap("createTeamBtn");
    driver.WaitUntil("the chat page", [&] { return Tab()->ShownPage() == TeamAlert::Page::Chat; });
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), 2300);
    EXPECT_EQ(PlayerData::GetTeamData().TeamName, "Robins7");
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->members.size(), 1u);
}

TEST_F(TeamTab, ACreationThatFailsTakesNoCoins) {
    LaunchAt(driver, 60, 0);
    OpenTab(driver);
    driver.Tap("createBtn");
    TypeInto("teamNameInput", "Storm");
    ServiceLink::Set(Service::Documents, {.failing = true});
    driver.Tap("createTeamBtn");
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), 2400);
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
    EXPECT_TRUE(Tab()->joinInfo->createTeamBtn->Interactable());
}

TEST_F(TeamTab, MessagesArriveOnceAndPeersTextsStayPlain) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the chat", [&] { return ShownMessages(chat) == 2; });
    const Ref<TeamChatMsg> fay = chat->msgObjList.at(1);
    EXPECT_FALSE(fay->userName->TextComponent()->IsRichText());
    EXPECT_EQ(fay->userName->TextStr(), "<b>Fay</b>");

    TypeInto("chatInputField", "hello owls");
    driver.Tap("sendBtn");
    driver.Wait(1.5f);
    EXPECT_EQ(ShownMessages(chat), 3) << "the own message, shown at once and confirmed in place";
    PutMessage(driver, 11, 4, Owls()[1], "hi Juniper");
    driver.WaitUntil("the member's message", [&] { return ShownMessages(chat) == 4; });
    driver.Wait(2);
    EXPECT_EQ(ShownMessages(chat), 4);
}

TEST_F(TeamTab, HelpingALifeRequestPaysFiveCoinsOnceAndSendsTheLife) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the request", [&] { return !chat->lifeObjList.empty(); });
    const Ref<TeamLifeMsg> request = chat->lifeObjList.front();
    ASSERT_TRUE(request->IsCanHelp());
    driver.Tap(request->helpBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), 2405);
    EXPECT_FALSE(request->IsCanHelp());
    EXPECT_FALSE(request->helpBtn->node->ActiveSelf()) << "no second help from this device";
    driver.WaitUntil("the life", [&] { return !Read(driver, "UserData/bo/E").IsNull(); });
    EXPECT_EQ(Read(driver, "TeamData/11/LifeRequest/bo").Member("C"), Value(3));
}

TEST_F(TeamTab, HelpingAtTheTopOfTheCoinsKeepsThemAtTheTop) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the request", [&] { return !chat->lifeObjList.empty(); });
    PlayerData::SetGoldCoin(std::numeric_limits<int>::max() - 2);
    driver.Tap(chat->lifeObjList.front()->helpBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), std::numeric_limits<int>::max()) << "five coins more do not wrap round";
}

TEST_F(TeamTab, AnAcceptWhoseCheckFailsKeepsTheRequest) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    PutTeam(driver, 12, "SunnyBakers", 0, {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"hal", "Hal", 230}});
    PlayerTeamData& team = PlayerData::GetTeamData();
    team.TeamId = 12;
    team.TeamName = "SunnyBakers";
    team.SaveData();
    PutJoinRequest(driver, 12, {"kim", "Kim", 77});
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the request", [&] { return !chat->requestObjList.empty(); });
    ServiceLink::Set(Service::Realtime, {.failing = true});
    driver.Tap(chat->requestObjList.front()->sureBtn->node);
    driver.Wait(1);
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_TRUE(chat->requestObjList.front()->node->ActiveSelf());
    EXPECT_FALSE(Read(driver, "TeamData/12/Request/kim").IsNull());
    EXPECT_TRUE(Read(driver, "UserData/kim/T").IsNull()) << "not taken as a player without a team";
}

TEST_F(TeamTab, OfflineTheTabSaysSoAndTheGamePlaysOnThenItCatchesUp) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    driver.SetOnline(false);
    OpenTab(driver);
    EXPECT_EQ(Tab()->ShownPage(), TeamAlert::Page::ConnectionLost);
    driver.Tap("HomeTab");
    driver.WaitForHome();
    driver.SetOnline(true);
    OpenTab(driver);
    driver.WaitUntil("the chat", [&] { return Tab()->ShownPage() == TeamAlert::Page::Chat; });
    driver.WaitUntil("the messages", [&] { return ShownMessages(Tab()->chatInfo) == 2; });
}

TEST_F(TeamTab, TheRankTabShowsTheBoardsWithThePlayerAsNowAndOpensAProfile) {
    LaunchAt(driver, 60, 0);
    PutBoards(driver);
    PlayerData::SetMaxUnlockLevelId(600);
    OpenRankTab(driver);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    driver.WaitUntil("the players", [&] { return !rank->curUserRankDatas.empty(); });
    const UserRankData& first = rank->curUserRankDatas.front();
    EXPECT_TRUE(TeamText::IsOwnId(first.id)) << "the player, at level 600, leads a board that did not list them";
    EXPECT_EQ(first.lv, 600);
    EXPECT_EQ(rank->curUserRankDatas.size(), 9u);

    driver.Tap("teamBtn");
    driver.WaitUntil("the teams", [&] { return rank->curTeamRankDatas.size() == 3; });
    driver.Tap("playerBtn");
    driver.Wait(0.5f);
    const Ref<PlayerRankCell> row = rank->playerList->GetItemAt(1).As<PlayerRankCell>();
    ASSERT_TRUE(row);
    ASSERT_EQ(rank->curUserRankDatas.at(1).id, "gus");
    bool saved = false;
    Services::Get().documents->Write(DbPath("/UserData/gus"),
                                     DocumentWrite::MergeAll({{"PlayerServer", ValueMap{{"kNameStr", "Gus"}}}}),
                                     Unowned([&saved](const Status&) { saved = true; }));
    driver.WaitUntil("Gus's save", [&] { return saved; });
    driver.Tap(row->clickBtn->node);
    driver.WaitForWindow("PlayerProfileAlert");
}

TEST_F(TeamTab, EachFreeLifeIsClaimedOnceAndSavedWithItsRemoval) {
    LaunchAt(driver, 60, 0);
    PlayerData::GetTeamData().SetFreeLives({"Ann", "Bo_Ray"});
    PlayerData::SetLifeCount(1);
    UIMgr::Instance()->ShowAlert(FreeLifeAlert::kKey);
    const Ref<FreeLifeAlert> lives = driver.WaitForWindow("FreeLifeAlert").As<FreeLifeAlert>();
    ASSERT_EQ(lives->lifeCellList.size(), 2u);
    driver.Tap(lives->lifeCellList.at(0)->getBtn->node);
    lives->lifeCellList.at(0)->OnGetBtnClick(); // a second tap at once
    EXPECT_EQ(PlayerData::LifeCount(), 2);
    EXPECT_THAT(PlayerData::GetTeamData().FreeLives, testing::ElementsAre("Bo_Ray"));
    EXPECT_EQ(lives->lifeCellList.at(1)->curIdx, 0);
}

TEST_F(TeamTab, AMessageThatCouldNotBeStoredIsShownAsNotSent) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the chat", [&] { return ShownMessages(chat) == 2; });
    ServiceLink::Set(Service::Realtime, {.failing = true});
    TypeInto("chatInputField", "anyone there");
    driver.Tap("sendBtn");
    driver.Wait(1.5f);
    ASSERT_EQ(ShownMessages(chat), 3);
    const Ref<TeamChatMsg> mine = chat->msgObjList.back();
    EXPECT_TRUE(mine->isMe);
    EXPECT_TRUE(mine->failedObj->ActiveSelf());
    EXPECT_EQ(mine->timeTxt->TextStr(), "Not sent");
}

