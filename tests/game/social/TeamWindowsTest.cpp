// The team tab as a player meets it, on the embedded databases with other players written in by hand.
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/input/ScreenKeyboard.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextInput.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/card/CardMgr.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/social/ChatMessage.h"
#include "game/social/FreeLifeAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/RankAlert.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamJoinInfo.h"
#include "game/social/TeamMemberAlerts.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamMemberInfoCell.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/messages/TipView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/rules/Rules.h"

#include <gmock/gmock.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

using namespace TeamWorld;

namespace {

class TeamTab : public testing::Test {
protected:
    // Whatever the rules refuse of the player's own writes in these plays says something on screen after it: a tip.
    void SetUp() override {
        watcher = Rules::WatchJudgedWrites([this](const Rules::JudgedWrite& write) {
            if (write.refusal.empty()) return;
            const std::lock_guard held(refusedHeld);
            refused.emplace_back(write.path.Text() + ": " + write.refusal, TipView::ShownCount());
        });
    }
    void TearDown() override {
        Rules::StopWatchingJudgedWrites(watcher);
        const std::lock_guard held(refusedHeld);
        for (const auto& [what, tipsBefore] : refused)
            EXPECT_GT(TipView::ShownCount(), tipsBefore) << "refused, and nothing said: " << what;
    }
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
    // A level-60 player asks on the team tab for a team named `name`, whose answer comes a second later.
    void AskForATeamWithTheAnswerLate(std::string_view name) {
        LaunchAt(driver, 60, 0);
        OpenTab(driver);
        driver.Tap("createBtn");
        TypeInto("teamNameInput", name);
        ServiceLink::Set(Service::Documents, {.delay = 1});
        driver.Tap("createTeamBtn");
    }
    // Juniper leading the SunnyBakers with Hal, the team card open from the team tab in a development build, which
    // edits teams only when asked to (`QVConst::DebugTeam`, which the test puts back).
    Ref<TeamInfoAlert> LeaderOnTheTeamCard() {
        LaunchAt(driver, 60, 0);
        SeedWorld(driver);
        PutOwnTeam(driver, 12, "SunnyBakers", 0,
                   {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"hal", "Hal", 230}});
        OpenTab(driver);
        driver.WaitUntil("the chat", [&] { return Tab()->chatInfo->IsShown(); });
        QVConst::DebugTeam = true;
        TeamInfoAlert::Show(-1, true);
        return driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    }
    // Juniper leading the SunnyBakers with Hal, on the team tab, where Kim's request to join under `name` is shown.
    Ref<TeamChatInfo> LeaderWithARequestFrom(const std::string& name) {
        LaunchAt(driver, 60, 0);
        SeedWorld(driver);
        PutOwnTeam(driver, 12, "SunnyBakers", 0,
                   {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"hal", "Hal", 230}});
        PutJoinRequest(driver, 12, {"kim", name, 77});
        OpenTab(driver);
        const Ref<TeamChatInfo> chat = Tab()->chatInfo;
        driver.WaitUntil("the request", [&] { return !chat->requestObjList.empty(); });
        return chat;
    }
    // A member of the Owls at level 60 on the team tab, its chat's two messages shown.
    Ref<TeamChatInfo> OwlsChat() {
        LaunchAt(driver, 60, 0);
        JoinOwls(driver);
        OpenTab(driver);
        const Ref<TeamChatInfo> chat = Tab()->chatInfo;
        driver.WaitUntil("the chat", [&] { return ShownMessages(chat) == 2; });
        return chat;
    }
    // The messages of the Owls' chat in the database that say `text`.
    std::vector<Value> Stored(const std::string& text) {
        std::vector<Value> found;
        const Value chat = Read(driver, "TeamData/11/Msg");
        if (chat.IsMap())
            for (const auto& [number, message] : chat.AsMap())
                if (message.Member("M") == Value(text)) found.push_back(message);
        return found;
    }
    // The player asks the Owls for lives, or for a card, while the database fails.
    void AskAndFail(bool card) {
        LaunchAt(driver, 60, 0);
        OpenAlbum(driver, {10011});
        JoinOwls(driver);
        OpenTab(driver);
        const Ref<TeamChatInfo> chat = Tab()->chatInfo;
        driver.WaitUntil("the chat", [&] { return chat->IsShown(); });
        driver.Wait(1);
        const Ref<ButtonEx> lives = chat->lifeBtn->node->ActiveInHierarchy() ? chat->lifeBtn : chat->lifeBtn1;
        ServiceLink::Set(Service::Realtime, {.failing = true});
        if (card) {
            MainScene::Instance()->mainSceneBottomUI->OnTeamCardRequest(10013);
        } else {
            driver.Tap(lives->node);
        }
        driver.Wait(1);
        ServiceLink::Set(Service::Realtime, {});
        EXPECT_TRUE(driver.Shows(LanguageMgr::GetText(::TeamBackend::kFailedTip)));
        const std::string self = PlayerData::GetAccountId_DB();
        const bool shown = card ? std::ranges::any_of(chat->cardObjList,
                                                      [](const Ref<TeamCardMsg>& entry) {
                                                          return entry->node->ActiveSelf() && entry->IsMe();
                                                      })
                                : std::ranges::any_of(chat->lifeObjList, [&](const Ref<TeamLifeMsg>& entry) {
                                      return entry->node->ActiveSelf() && entry->playerId == self;
                                  });
        EXPECT_FALSE(shown) << "no request of the player's shows";
        const Ref<ButtonEx> button = card ? chat->cardBtn : lives;
        EXPECT_TRUE(button->node->ActiveSelf()) << "it may be asked again";
    }
    // On the phone's keyboard, which the pencil opens and Enter sends.
    void WriteLine(std::string_view text) {
        TapPencil(driver);
        driver.Type(text);
        driver.PressEnter();
    }

    Driver driver;
    int watcher = 0;
    std::mutex refusedHeld;
    std::vector<std::pair<std::string, int>> refused;
};

}

TEST_F(TeamTab, IsLockedUntilLevel21AndThenJoinListsTheRecommendedTeams) {
    LaunchAt(driver, 20, -1);
    OpenTab(driver);
    EXPECT_EQ(Tab()->ShownPage(), TeamAlert::Page::Unlock);
    EXPECT_TRUE(Tab()->unlockInfo->lockObj->ActiveSelf());
    EXPECT_FALSE(Tab()->unlockInfo->joinBtn->node->ActiveSelf());
}

// A member's tab is titled after their own team at each visit, not only the first one that made the window.
TEST_F(TeamTab, AMembersTabIsTitledAfterTheTeamAtEveryVisit) {
    OwlsChat();
    const Ref<MainSceneBottomUI> bar = MainScene::Instance()->mainSceneBottomUI;
    const std::string own = LanguageMgr::GetText("2004547");
    EXPECT_EQ(bar->_bgTitleTxt->TextStr(), own);
    bar->OnHomeBtnClick();
    bar->OnTeamBtnClick();
    EXPECT_EQ(bar->_bgTitleTxt->TextStr(), own) << "the window shown again";
}

TEST_F(TeamTab, AtLevel21JoinOpensTeamsAndListsThoseThePlayerMayJoin) {
    LaunchAt(driver, 21, -1);
    SeedWorld(driver);
    OpenTab(driver);
    ASSERT_TRUE(Tab()->unlockInfo->joinBtn->node->ActiveSelf());
    ServiceLink::Set(Service::Documents, {.delay = 1});
    driver.Tap("unlockInfo/Join");
    driver.Wait(0.5f);
    EXPECT_EQ(Tab()->ShownPage(), TeamAlert::Page::Unlock) << "the join page waits for the recommended teams";
    EXPECT_TRUE(Tab()->unlockInfo->loadingObj->ActiveSelf());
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

// A create whose answer comes after the page's patience: the spinner goes, and a second press meanwhile founds no
// second team and takes no second fee.
TEST_F(TeamTab, ACreateAnsweredPastItsPatienceFoundsOneTeamForOneFee) {
    LaunchAt(driver, 60, 0);
    OpenTab(driver);
    driver.Tap("createBtn");
    TypeInto("teamNameInput", "Robins");
    ServiceLink::Set(Service::Documents, {.delay = 13});
    driver.Tap("createTeamBtn");
    driver.Wait(11);
    const Ref<TeamJoinInfo> page = Tab()->joinInfo;
    EXPECT_FALSE(page->loadingObj->ActiveSelf()) << "past its patience the page stops waiting";
    driver.Tap("createTeamBtn");
    driver.WaitUntil("the team", [] { return PlayerData::GetTeamData().TeamId > 0; }, 60);
    const int founded = PlayerData::GetTeamData().TeamId;
    driver.Wait(60);
    ServiceLink::Set(Service::Documents, {});
    EXPECT_EQ(PlayerData::GoldCoin(), 2300) << "one fee";
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, founded) << "no second team";
}

// A team made while its page closes (the tab is closed on small devices) still costs its coins, in its own frame.
TEST_F(TeamTab, ATeamCostsItsCoinsEvenWhenItsPageClosedBeforeTheAnswer) {
    AskForATeamWithTheAnswerLate("Wrens");
    const Ref<TeamJoinInfo> page = Tab()->joinInfo;
    UIMgr::Instance()->CloseAlert(Tab());
    driver.WaitUntil("the tab to close", [&] { return !page; });
    driver.WaitUntil("the team", [] { return PlayerData::GetTeamData().TeamId > 0; }, 10);
    EXPECT_EQ(PlayerData::GoldCoin(), 2300);
}

// The coins were there at the tap; spent on something else before the answer, the wallet stops at 0.
TEST_F(TeamTab, ATeamWhoseCoinsWereSpentBeforeTheAnswerLeavesTheWalletAtNothing) {
    AskForATeamWithTheAnswerLate("Finches");
    PlayerData::SetGoldCoin(40);
    driver.WaitUntil("the team", [] { return PlayerData::GetTeamData().TeamId > 0; }, 10);
    EXPECT_EQ(PlayerData::GoldCoin(), 0);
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
    const Ref<TeamChatInfo> chat = OwlsChat();
    const Ref<TeamChatMsg> fay = chat->msgObjList.at(1);
    EXPECT_FALSE(fay->userName->defaultTxt->TextComponent()->IsRichText());
    EXPECT_EQ(fay->userName->defaultTxt->TextStr(), "<b>Fay</b>");
    EXPECT_EQ(chat->msgObjList.at(0)->userName->nameStyleId, 2) << "Ann writes in her name style";
    EXPECT_EQ(fay->userName->nameStyleId, 0);

    WriteLine("hello owls");
    driver.Wait(1.5f);
    EXPECT_EQ(ShownMessages(chat), 3) << "the own message, shown at once and confirmed in place";
    PutMessage(driver, 11, 4, Owls()[1], "hi Juniper");
    driver.WaitUntil("the member's message", [&] { return ShownMessages(chat) == 4; });
    driver.Wait(2);
    EXPECT_EQ(ShownMessages(chat), 4);
}

// A read after a change adds only the messages the counter rose by: an older one the view never showed, and one
// without a number (which no list remembers), stay where they were rather than coming again below the newest.
TEST_F(TeamTab, AReadAfterAChangeAddsOnlyTheMessagesTheCounterRoseBy) {
    const Ref<TeamChatInfo> chat = OwlsChat();
    const auto line = [](int id, const Member& sender, const std::string& text) {
        return ChatMessage(id, ValueMap{{"L", ChatMessage::GetTimeStr(-1)},
                                        {"T", 0},
                                        {"I", sender.id},
                                        {"N", sender.name},
                                        {"H", sender.head},
                                        {"B", 1},
                                        {"S", sender.nameStyle},
                                        {"Z", 0},
                                        {"M", text}});
    };
    std::vector<ChatMessage> read = chat->chatMsgs;
    read.insert(read.begin(), line(0, Owls()[1], "a line without its number"));
    read.push_back(line(4, Owls()[2], "older, never shown"));
    read.push_back(line(5, Owls()[3], "the new one"));
    chat->lastShowMsgId = 4;
    FirebaseDbMgr::lastMsgId = 5;
    chat->UpdateTeamChatMsg(read);
    driver.Step(2);
    ASSERT_EQ(ShownMessages(chat), 3);
    EXPECT_EQ(chat->msgObjList.back()->chatMessage.msgId, 5);
    chat->UpdateTeamChatMsg(read);
    driver.Step(2);
    EXPECT_EQ(ShownMessages(chat), 3) << "read again, it adds nothing";
}

TEST_F(TeamTab, ThePhonesKeyboardWritesTheLineRefusesOtherLettersAndSendsOnlyWhenConfirmed) {
    const Ref<TeamChatInfo> chat = OwlsChat();
    EXPECT_LT(chat->chatInputField->node->LocalPosition().y, -9000) << "the keyboard shows the line, not the field";

    TapPencil(driver);
    const std::shared_ptr<ScreenKeyboard> keyboard = ScreenKeyboard::Current();
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(keyboard->Options().asciiOnly);
    EXPECT_FALSE(keyboard->Options().autocorrection);
    driver.Type("hi all");
    driver.Step(2);
    EXPECT_EQ(chat->chatInputField->Text(), "hi all");
    keyboard->SetText("hi all\xC3\xA9");
    driver.Step(2);
    EXPECT_EQ(keyboard->Text(), "hi all") << "a refused letter is taken back from the keyboard";
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2004532")));
    driver.Wait(3);
    ASSERT_FALSE(driver.Shows(LanguageMgr::GetText("2004532")));
    // Typed on keys that have them, as a German player greets the team.
    driver.Type(" Gr\xC3\xBC\xC3\x9F"
                "e");
    driver.Step(2);
    EXPECT_EQ(chat->chatInputField->Text(), "hi all Gr");
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2004532"))) << "a refused letter says why";
    keyboard->Close();
    driver.Step(2);
    EXPECT_EQ(chat->chatInputField->Text(), "");
    EXPECT_FALSE(chat->IsKeyboardShown());
    driver.Wait(1);
    EXPECT_EQ(ShownMessages(chat), 2) << "a dismissed keyboard sends nothing";

    WriteLine("hello owls");
    driver.Wait(1.5f);
    EXPECT_EQ(ShownMessages(chat), 3);
    EXPECT_FALSE(ScreenKeyboard::Current());
}

TEST_F(TeamTab, APassGiftShowsItsThemesCardAndPaysFiftyCoinsOnceInThisTeam) {
    LaunchAt(driver, 60, 0);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::BattlePass) + int(ActivityTheme::Halloween) * 10000);
    JoinOwls(driver);
    const int64_t open = TimeU::Now() + 86'400'000;
    PutPassGift(driver, 11, 3, Owls()[2], int(ActivityTheme::Halloween), open);
    PutPassGift(driver, 11, 4, Owls()[3], int(ActivityTheme::Christmas), open); // its pass is not on the device
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the gift's card", [&] {
        return chat->bpGiftMsgObjList.size() == 1 && chat->bpGiftMsgObjList.front()->teamBpGiftInfo;
    });
    const Ref<TeamBpGiftInfo> card = chat->bpGiftMsgObjList.front()->teamBpGiftInfo;
    EXPECT_NE(card->descTxt->TextStr().find(LanguageMgr::GetText("2012035")), std::string::npos);
    EXPECT_EQ(card->nameTxt->Text(), "Cy");
    driver.Wait(0.5f);
    const int coins = PlayerData::GoldCoin();
    driver.Tap(card->getBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    EXPECT_EQ(PrefsU::GetString(TeamBpGiftInfo::kCollectedKey), "_11:3") << "saved with the coins";
    // The account's other phone, which takes this cloud copy with the coins, finds the gift taken.
    EXPECT_EQ(PlayerServer::GetData(TeamBpGiftInfo::kCollectedKey), Value("_11:3")) << "and goes with them";
    card->OnGetBtnClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "once";
    PlayerData::GetTeamData().TeamId = 12;
    EXPECT_FALSE(TeamBpGiftInfo::IsCollected(3)) << "the same number in another team is another gift";
    PlayerData::GetTeamData().TeamId = 11;
    EXPECT_TRUE(TeamBpGiftInfo::IsCollected(3));
}

TEST_F(TeamTab, HelpingALifeRequestPaysFiveCoinsOnceAndSendsTheLife) {
    const Ref<TeamChatInfo> chat = OwlsChatWithTheRequest(driver);
    const Ref<TeamLifeMsg> request = chat->lifeObjList.front();
    ASSERT_TRUE(request->IsCanHelp());
    driver.Tap(request->helpBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), 2405);
    EXPECT_FALSE(request->IsCanHelp());
    EXPECT_FALSE(request->helpBtn->node->ActiveSelf()) << "no second help from this device";
    EXPECT_TRUE(PlayerServer::GetData(TeamLifeMsg::kHelpedKey).AsText().ends_with(":" + request->msgId))
        << "nor from the account's other phone, which takes the mark with the coins";
    driver.WaitUntil("the life", [&] { return !Read(driver, "UserData/bo/E").IsNull(); });
    EXPECT_EQ(Read(driver, "TeamData/11/LifeRequest/bo").Member("C"), Value(3));
}

// A mate's request for lives: its bar stands clear of the help button at the card's right end.
TEST_F(TeamTab, ALifeRequestsBarStandsClearOfItsHelpButton) {
    const Ref<TeamChatInfo> chat = OwlsChatWithTheRequest(driver);
    const Ref<TeamLifeMsg> request = chat->lifeObjList.front();
    driver.Wait(1); // popped in
    const Rect bar = driver.ScreenRectOf(request->node->FindDescendant("Bar5"));
    const Rect help = driver.ScreenRectOf(request->helpBtn->node);
    const Rect heart = driver.ScreenRectOf(request->node->FindDescendant("Heart"));
    EXPECT_LT(bar.Max().x, help.x) << "the button hides the bar's end";
    EXPECT_LT(heart.Max().x, bar.x) << "the heart sits on the bar";
}

TEST_F(TeamTab, HelpingAtTheTopOfTheCoinsKeepsThemAtTheTop) {
    const Ref<TeamChatInfo> chat = OwlsChatWithTheRequest(driver);
    PlayerData::SetGoldCoin(std::numeric_limits<int>::max() - 2);
    driver.Tap(chat->lifeObjList.front()->helpBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), std::numeric_limits<int>::max()) << "five coins more do not wrap round";
}

TEST_F(TeamTab, AnAcceptWhoseCheckFailsKeepsTheRequest) {
    const Ref<TeamChatInfo> chat = LeaderWithARequestFrom("Kim");
    ServiceLink::Set(Service::Realtime, {.failing = true});
    driver.Tap(chat->requestObjList.front()->sureBtn->node);
    driver.Wait(1);
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_TRUE(chat->requestObjList.front()->node->ActiveSelf());
    EXPECT_FALSE(Read(driver, "TeamData/12/Request/kim").IsNull());
    EXPECT_TRUE(Read(driver, "UserData/kim/T").IsNull()) << "not taken as a player without a team";
}

// An applicant who goes by a mate's name is one the rules keep out: the leader's accept says so, in words that tell
// what would let them in, where it said that something went wrong.
TEST_F(TeamTab, AnAcceptOfAnApplicantWhoseNameAMateHoldsSaysWhy) {
    const Ref<TeamChatInfo> chat = LeaderWithARequestFrom("hal");
    driver.Tap(chat->requestObjList.front()->sureBtn->node);
    driver.WaitUntil("the refusal",
                     [&] { return driver.Shows("A member of your team already goes by this player's name."); });
    EXPECT_TRUE(Read(driver, "UserData/kim/T").AsText().starts_with("0")) << "the applicant's field names no team";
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
    driver.Tap("playerBtn"); // a player past level 45 is shown the ladder's week first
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
    Services::Get().jobDocuments->Write(DbPath("/UserData/gus"),
                                        DocumentWrite::MergeAll({{"PlayerServer", ValueMap{{"kNameStr", "Gus"}}}}),
                                        Unowned([&saved](const Status&) { saved = true; }));
    driver.WaitUntil("Gus's save", [&] { return saved; });
    driver.Tap(row->clickBtn->node);
    driver.Wait(0.3f); // the row's panel opens
    driver.Tap(row->profileBtn->node);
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

// A leader away more than 42 days is replaced by the best active member, whose own game takes the lead and then
// demotes the leader; the game alone keeps the server's rules, and they let it.
TEST_F(TeamTab, ALeaderAwayMoreThanSixWeeksHandsOverToTheBestActiveMember) {
    LaunchAt(driver, 60, 0);
    PutTeam(driver, 14, "Hares", 1, {{"old", "Old", 200, 0, 1}});
    const std::string away = std::to_string(TimeU::Now() / 1000 - QVConst::BaseTime - 43 * 86'400) + "_0_0";
    bool written = false;
    Services::Get().jobDocuments->Write(DbPath("/TeamData/Team/0/14"),
                                        DocumentWrite::MergeFields({{"memberDatas", ValueMap{{"old", away}}}}),
                                        Unowned([&written](const Status&) { written = true; }));
    driver.WaitUntil("the leader's last visit", [&] { return written; });
    AskToJoin(driver, 14, "the hares");
    TeamChatInfo::_isAutoLeaderCheckDone = false;
    OpenTab(driver);
    const std::string self = PlayerData::GetAccountId_DB();
    const auto roleOf = [](const TeamData* team, const std::string& id) {
        const std::string* wire = team ? team->members.Find(id) : nullptr;
        return wire ? int(TeamMemberData(id, *wire).role) : -1;
    };
    driver.WaitUntil(
        "the hand-over",
        [&] {
            const TeamData* team = FirebaseDbMgr::myTeamData();
            return roleOf(team, self) == int(TeamRole::Leader) && roleOf(team, "old") == int(TeamRole::None);
        },
        10);
    EXPECT_EQ(Read(driver, "TeamData/14/Msg/1").Member("T"), Value(7)) << "the chat tells of the new leader";
}

// At home a mate's life is claimed one at a time and only below the cap, so it never takes the player past it.
TEST_F(TeamTab, AMatesLifeIsClaimedOnlyBelowTheLivesCap) {
    LaunchAt(driver, 60, 0);
    PlayerData::GetTeamData().SetFreeLives({"Ann", "Bo"});
    const int cap = GameMgr::LifeMaxCount();
    PlayerData::SetLifeCount(cap - 1);
    UIMgr::Instance()->ShowAlert(FreeLifeAlert::kKey);
    const Ref<FreeLifeAlert> lives = driver.WaitForWindow("FreeLifeAlert").As<FreeLifeAlert>();
    ASSERT_EQ(lives->lifeCellList.size(), 2u);
    driver.Tap(lives->lifeCellList.at(0)->getBtn->node);
    driver.Wait(0.5f);
    driver.Tap(lives->lifeCellList.at(1)->getBtn->node);
    EXPECT_EQ(PlayerData::LifeCount(), cap);
    EXPECT_THAT(PlayerData::GetTeamData().FreeLives, testing::ElementsAre("Bo")) << "the second waits";
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2003009")));
}

// A help is paid at the tap, before the backend answers, and a help that the backend fails to store keeps it, and
// says that it goes on its own.
TEST_F(TeamTab, AHelpIsPaidAtTheTapEvenWhenTheBackendFails) {
    const Ref<TeamChatInfo> chat = OwlsChatWithTheRequest(driver);
    const Ref<TeamLifeMsg> request = chat->lifeObjList.front();
    const int coins = PlayerData::GoldCoin();
    ServiceLink::Set(Service::Realtime, {.failing = true});
    driver.Tap(request->helpBtn->node);
    driver.Wait(1.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText(::TeamBackend::kHelpWaitsTip))) << "it goes on its own";
    EXPECT_FALSE(request->IsCanHelp()) << "remembered, so it is not paid twice";
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_EQ(Read(driver, "TeamData/11/LifeRequest/bo").Member("C"), Value(2)) << "the help was not counted";
}

// A help that the database refuses is paid once, at the tap, as every help is, and says why: the request closed before
// the help reached it (filled, or its asker gone), or this player helped it already (on another device of theirs).
// The spent button asks nothing more, and a help that went nowhere sends no life.
TEST_F(TeamTab, AHelpTheDatabaseRefusesSaysWhyAndIsPaidOnce) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    PutLifeRequest(driver, 11, "cy", 1);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("both requests", [&] { return chat->lifeObjList.size() == 2; });
    const auto cellOf = [&](const std::string& member) {
        return *std::ranges::find(chat->lifeObjList, member, &TeamLifeMsg::playerId);
    };
    struct Case {
        const char* what;
        std::string member;
        std::function<void()> meanwhile;
        std::string why;
    };
    const Case cases[] = {
        {"closed meanwhile", "bo", [&] { Put(driver, "TeamData/11/LifeRequest/bo", Value()); },
         LanguageMgr::GetText(::TeamBackend::kHelpCameTooLateTip)},
        {"helped from another device", "cy",
         [&] {
             TeamHelper::HelpLife("", "cy", 1, Unowned([](const ValueMap*, const Status&) {}));
             driver.WaitUntil("the other help", [&] { return !Read(driver, "UserData/cy/E").IsNull(); });
         },
         LanguageMgr::GetText("2004590")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Ref<TeamLifeMsg> request = cellOf(each.member);
        ASSERT_TRUE(request->IsCanHelp());
        each.meanwhile();
        const Value mailbox = Read(driver, "UserData/" + each.member + "/E");
        const int coins = PlayerData::GoldCoin();
        driver.Tap(request->helpBtn->node);
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 5) << "paid at the tap";
        driver.WaitUntil("the refusal", [&] { return driver.Shows(each.why); });
        driver.Wait(1);
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 5);
        EXPECT_EQ(Read(driver, "UserData/" + each.member + "/E"), mailbox) << "no life goes for a help not taken";
        EXPECT_FALSE(request->IsCanHelp());
        if (request->helpGrayBtn->node->ActiveInHierarchy()) driver.Tap(request->helpGrayBtn->node);
        EXPECT_EQ(PlayerData::GoldCoin(), coins + 5) << "a second tap pays nothing";
        driver.Wait(4); // the tip goes before the next case's
    }
}

TEST_F(TeamTab, AMessageThatCouldNotBeStoredIsShownAsNotSent) {
    const Ref<TeamChatInfo> chat = OwlsChat();
    ServiceLink::Set(Service::Realtime, {.failing = true});
    WriteLine("anyone there");
    driver.Wait(1.5f);
    ASSERT_EQ(ShownMessages(chat), 3);
    const Ref<TeamChatMsg> mine = chat->msgObjList.back();
    EXPECT_TRUE(mine->isMe);
    EXPECT_TRUE(mine->failedObj->ActiveSelf());
    EXPECT_EQ(mine->timeTxt->TextStr(), "Not sent");
    driver.Tap("HomeTab");
    OpenTab(driver);
    EXPECT_EQ(mine->timeTxt->TextStr(), "Not sent") << "still, when the chat is drawn again";
}

// What the player typed goes again where the database could not take it, at a tap on its mark or by itself once the
// database answers again, and is stored once; beside it a message sent while the database answers goes at once and
// leaves nothing kept.
TEST_F(TeamTab, AMessageNotSentGoesAgainAtATapOnItsMarkOrOnceTheDatabaseAnswersAndIsStoredOnce) {
    const Ref<TeamChatInfo> chat = OwlsChat();
    const auto stored = [&](const std::string& text) { return int(Stored(text).size()); };
    const auto shown = [&](const std::string& text) {
        return std::ranges::count_if(chat->msgObjList, [&text](const Ref<TeamChatMsg>& entry) {
            return entry && entry->node->ActiveSelf() && entry->chatMessage.msg == text;
        });
    };

    WriteLine("all is well");
    driver.Wait(1.5f);
    EXPECT_EQ(stored("all is well"), 1);
    EXPECT_EQ(PrefsU::GetString("kUnsentChat"), "") << "nothing kept once it is stored";

    ServiceLink::Set(Service::Realtime, {.failing = true});
    WriteLine("anyone there");
    const Ref<TeamChatMsg> tapped = chat->msgObjList.back();
    driver.WaitUntil("not sent", [&] { return tapped->failedObj->ActiveSelf(); });
    ServiceLink::Set(Service::Realtime, {});
    driver.Tap(tapped->failedObj);
    driver.Wait(0.5f);
    EXPECT_EQ(stored("anyone there"), 1) << "sent at the tap";
    EXPECT_FALSE(tapped->failedObj->ActiveSelf());
    EXPECT_GT(tapped->chatMessage.msgId, 0);

    ServiceLink::Set(Service::Realtime, {.failing = true});
    WriteLine("still there?");
    const Ref<TeamChatMsg> waiting = chat->msgObjList.back();
    driver.Wait(6);
    EXPECT_TRUE(waiting->failedObj->ActiveSelf());
    EXPECT_EQ(waiting->timeTxt->TextStr(), "Not sent");
    ServiceLink::Set(Service::Realtime, {});
    driver.WaitUntil("sent again", [&] { return stored("still there?") == 1; }, 40);
    driver.Wait(3);
    EXPECT_EQ(stored("still there?"), 1);
    EXPECT_FALSE(waiting->failedObj->ActiveSelf());
    EXPECT_EQ(shown("still there?"), 1) << "confirmed in place";
    EXPECT_EQ(PrefsU::GetString("kUnsentChat"), "");
}

// A message the database refuses for a reason says why, in words the player can act on, and is not sent again as it
// was, which would be refused again for ever: here the player's name, which a save from before the name rules holds
// behind a direction mark. A tap on its mark says why again and sends nothing; once the name is changed, a tap sends
// the message under the new name, and it is stored once.
TEST_F(TeamTab, AMessageRefusedForTheNameSaysWhyAndGoesOnceTheNameIsChanged) {
    const Ref<TeamChatInfo> chat = OwlsChat();
    const auto stored = [&](const std::string& text) {
        std::vector<std::string> names;
        for (const Value& message : Stored(text)) names.push_back(message.Member("N").AsText());
        return names;
    };
    const std::string honest = PlayerData::NameStr();
    const std::string why = LanguageMgr::GetText("2004616");
    PlayerData::SetNameStr("\u202E" + honest);
    WriteLine("hello owls");
    const Ref<TeamChatMsg> refused = chat->msgObjList.back();
    driver.WaitUntil("refused", [&] { return refused->failedObj->ActiveSelf(); });
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows(why)) << "said at once";
    EXPECT_EQ(refused->timeTxt->TextStr(), "Not sent");
    driver.Wait(4);
    EXPECT_FALSE(driver.Shows(why));
    driver.Tap(refused->failedObj);
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows(why)) << "said again at the tap";
    driver.Wait(2);
    EXPECT_TRUE(stored("hello owls").empty());
    EXPECT_TRUE(refused->failedObj->ActiveSelf());

    PlayerData::SetNameStr(honest);
    driver.Tap(refused->failedObj);
    driver.WaitUntil("sent under the name changed", [&] { return !stored("hello owls").empty(); }, 10);
    driver.Wait(1);
    EXPECT_THAT(stored("hello owls"), testing::ElementsAre(honest));
    EXPECT_FALSE(refused->failedObj->ActiveSelf());
    EXPECT_GT(refused->chatMessage.msgId, 0);
    EXPECT_EQ(PrefsU::GetString("kUnsentChat"), "");
}

// A message on its first way is not sent a second time by what tries the kept ones meanwhile (the chat read
// again as a mate writes): it is stored once.
TEST_F(TeamTab, AMessageOnItsWayGoesOnceWhateverTriesTheKeptOnesMeanwhile) {
    OwlsChat();
    ServiceLink::Set(Service::Realtime, {.delay = 2});
    WriteLine("slow and once");
    FirebaseDbMgr::SendUnsentChat();
    FirebaseDbMgr::SendUnsentChat();
    // The delay is the wall's: long enough for the first send, and for a second one had it gone.
    for (int step = 0; step < 40; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        driver.Wait(0.25f);
    }
    EXPECT_EQ(PrefsU::GetString("kUnsentChat"), "");
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_EQ(Stored("slow and once").size(), 1u);
}

// The ages of an open chat go on as the clock does, and a message stored with no time tells none.
TEST_F(TeamTab, AnOpenChatsAgesGoOnAndAMessageWithNoTimeTellsNone) {
    const Ref<TeamChatInfo> chat = OwlsChat();
    const Ref<TeamChatMsg> first = chat->msgObjList.front();
    const std::string before = first->timeTxt->TextStr();
    driver.Wait(75);
    EXPECT_NE(first->timeTxt->TextStr(), before);
    EXPECT_EQ(first->timeTxt->TextStr(), TeamText::AgeText(TimeU::Now() - first->chatMessage.time));

    Put(driver, "TeamData/11/Msg/3", ValueMap{{"T", 0}, {"I", "cy"}, {"N", "Cy"}, {"M", "timeless"}});
    Put(driver, "TeamData/11/MsgCount", 3);
    driver.WaitUntil("the timeless one", [&] { return ShownMessages(chat) == 3; });
    EXPECT_EQ(chat->msgObjList.back()->timeTxt->TextStr(), "");
}

// Live or drawn anew from what was read (as after a relaunch), the chat keeps one order: its messages by their
// numbers, then the life requests by theirs, whichever came first and however their askers' keys sort.
TEST_F(TeamTab, TheChatKeepsOneOrderLiveAndDrawnAnew) {
    const Ref<TeamChatInfo> chat = OwlsChatWithTheRequest(driver);
    PutLifeRequest(driver, 11, "ann", 0);
    driver.WaitUntil("Ann's request", [&] { return chat->lifeObjList.size() == 2; });
    PutMessage(driver, 11, 3, Owls()[2], "after the lives");
    driver.WaitUntil("Cy's message", [&] { return ShownMessages(chat) == 3; });
    driver.Wait(1);
    const auto order = [&] {
        std::vector<std::string> entries;
        for (const Ref<Node>& child : chat->chatContent->Children()) {
            if (!child->ActiveSelf()) continue;
            if (const Ref<TeamChatMsg> message = child->GetComponent<TeamChatMsg>())
                entries.push_back(message->chatMessage.msg);
            if (const Ref<TeamLifeMsg> lives = child->GetComponent<TeamLifeMsg>())
                entries.push_back("lives of " + lives->playerId);
        }
        return entries;
    };
    const std::vector<std::string> live = order();
    EXPECT_THAT(live, testing::ElementsAre("Welcome everyone! Ask for lives any time.", "<b>bold?</b> no, just my name",
                                           "after the lives", "lives of bo", "lives of ann"));
    chat->ShowTeamChatMsg();
    driver.Wait(1);
    EXPECT_EQ(order(), live);
}

// A card asked for from a card's window while the chat is on screen goes out at once, and a later reading of the
// chat does not ask for it a second time.
TEST_F(TeamTab, ACardAskedForFromACardWindowGoesOutOnce) {
    LaunchAt(driver, 60, 0);
    OpenAlbum(driver, {10011});
    JoinOwls(driver);
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the chat", [&] { return chat->IsShown(); });
    const std::string own = "TeamData/11/CardRequest/" + PlayerData::GetAccountId_DB();
    MainScene::Instance()->mainSceneBottomUI->OnTeamCardRequest(10013);
    driver.WaitUntil("the request stored", [&] { return !Read(driver, own).IsNull(); });
    EXPECT_TRUE(std::ranges::any_of(chat->cardObjList, [](const Ref<TeamCardMsg>& entry) { return entry->IsMe(); }));
    const int asked = ::TeamBackend::CounterOf(Read(driver, "TeamData/11/CardRequestOpCount"));

    driver.SetOnline(false);
    driver.Tap("HomeTab");
    OpenTab(driver);
    driver.Tap("HomeTab");
    driver.SetOnline(true);
    OpenTab(driver);
    driver.WaitUntil("the chat read again", [&] { return chat->IsShown(); });
    driver.Wait(1);
    EXPECT_EQ(::TeamBackend::CounterOf(Read(driver, "TeamData/11/CardRequestOpCount")), asked);
}

// A request for lives or for a card that the database could not take is not shown as asked: the chat shows no request
// of the player's, its button is back, and a tip says to try again.
TEST_F(TeamTab, AnOwnRequestForLivesThatCouldNotBeAskedIsNotShownAsAskedAndSaysSo) { AskAndFail(false); }
TEST_F(TeamTab, AnOwnRequestForACardThatCouldNotBeAskedIsNotShownAsAskedAndSaysSo) { AskAndFail(true); }

// What the player asks of the team while its chat is still being read, a line, lives or a card (handed from an album's
// window, or picked in the chat's own card picker), stays on show once the chat is drawn, whether the read saw it
// stored or not, and shows once.
enum class AskWhileRead { Line, Lives, Card, CardPicked };
class TeamTabAskingWhileRead : public TeamTab, public testing::WithParamInterface<AskWhileRead> {};
std::string AskWhileReadName(const testing::TestParamInfo<AskWhileRead>& info) {
    const char* names[] = {"Line", "Lives", "Card", "CardPicked"};
    return names[size_t(info.param)];
}

TEST_P(TeamTabAskingWhileRead, StaysOnShowOnce) {
    LaunchAt(driver, 60, 0);
    OpenAlbum(driver, {10011});
    JoinOwls(driver);
    ServiceLink::Set(Service::Realtime, {.delay = 0.5f});
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the chat's buttons", [&] { return chat->rootObj->ActiveInHierarchy(); });
    ASSERT_FALSE(chat->IsShown()) << "still reading";
    const std::string self = PlayerData::GetAccountId_DB();
    switch (GetParam()) {
    case AskWhileRead::Line:
        TapPencil(driver);
        driver.Type("On my way");
        driver.PressEnter();
        break;
    case AskWhileRead::Lives:
        driver.Tap((chat->lifeBtn->node->ActiveInHierarchy() ? chat->lifeBtn : chat->lifeBtn1)->node);
        break;
    case AskWhileRead::Card: MainScene::Instance()->mainSceneBottomUI->OnTeamCardRequest(10013); break;
    case AskWhileRead::CardPicked: ObserverMgr::notifyObserver("Team_Card_Request", std::optional<int>(10013)); break;
    }
    driver.WaitUntil("the chat", [&] { return chat->IsShown(); });
    ServiceLink::Set(Service::Realtime, {});
    driver.Wait(3);
    int shown = 0;
    switch (GetParam()) {
    case AskWhileRead::Line:
        shown = int(std::ranges::count_if(chat->msgObjList, [](const Ref<TeamChatMsg>& entry) {
            return entry->node->ActiveSelf() && entry->chatMessage.msg == "On my way";
        }));
        break;
    case AskWhileRead::Lives:
        shown = int(std::ranges::count_if(chat->lifeObjList, [&](const Ref<TeamLifeMsg>& entry) {
            return entry->node->ActiveSelf() && entry->playerId == self;
        }));
        break;
    case AskWhileRead::Card:
    case AskWhileRead::CardPicked:
        shown = int(std::ranges::count_if(chat->cardObjList, [](const Ref<TeamCardMsg>& entry) {
            return entry->node->ActiveSelf() && entry->IsMe();
        }));
        break;
    }
    EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(Asks, TeamTabAskingWhileRead,
                         testing::Values(AskWhileRead::Line, AskWhileRead::Lives, AskWhileRead::Card,
                                         AskWhileRead::CardPicked),
                         AskWhileReadName);

// Joining from a team's card asks the backend whether the player is in a team already (a leader may have accepted
// them elsewhere): when it cannot tell, nothing is joined.
TEST_F(TeamTab, AJoinWhoseCheckOfThePlayersTeamFailsJoinsNothing) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    TeamInfoAlert::Show(13, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    ServiceLink::Set(Service::Realtime, {.failing = true});
    driver.Tap(card->joinBtn->node);
    driver.Wait(1.5f);
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_TRUE(driver.Shows("Something went wrong. Please try again."));
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
    std::optional<size_t> members;
    FirebaseDbMgr::GetTeamInfo(13, Unowned([&members](const TeamData* team) {
                                   if (team) members = team->members.size();
                               }),
                               {});
    driver.WaitUntil("the team read", [&] { return members.has_value(); });
    EXPECT_EQ(*members, 1u) << "Ivy alone";

    driver.Tap(card->joinBtn->node);
    driver.WaitUntil("joined", [&] { return PlayerData::GetTeamData().TeamId == 13; });
}

// A name kept from before the name rules of which nothing is drawn once its direction mark is left out is one the
// server takes from no member: a join, a request or a team founded under it would be refused, so each says why, in
// words the player can act on, and joins nothing; under the name changed, the same join goes.
TEST_F(TeamTab, AJoinUnderANameTheServerTakesFromNoMemberSaysWhyAndJoinsOnceTheNameIsChanged) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    const std::string honest = PlayerData::NameStr();
    const std::string why = LanguageMgr::GetText("2004618");
    PlayerData::SetNameStr("\u200F\u200B");
    std::optional<bool> founded;
    FirebaseDbMgr::CreateTeam("Larks", 4, "", 1, 0, 0, Unowned([&founded](bool ok) { founded = ok; }));
    driver.WaitUntil("the founding", [&] { return founded.has_value(); });
    EXPECT_FALSE(*founded);
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows(why)) << "at the founding";
    driver.Wait(4);

    TeamInfoAlert::Show(13, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    driver.Tap(card->joinBtn->node);
    driver.Wait(1.5f);
    EXPECT_TRUE(driver.Shows(why)) << "at the join";
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);

    PlayerData::SetNameStr(honest);
    driver.Wait(4);
    driver.Tap(card->joinBtn->node);
    driver.WaitUntil("joined", [&] { return PlayerData::GetTeamData().TeamId == 13; });
}

// A leader's edit that the backend refuses can be tried again, and the second try has its own ten seconds.
TEST_F(TeamTab, AnEditTriedAgainAfterARefusalComesBackFromItsOwnTimeOut) {
    const Ref<TeamInfoAlert> card = LeaderOnTheTeamCard();
    driver.Wait(1);
    driver.Tap(card->editBtn->node);
    const Ref<TeamEditAlert> edit = driver.WaitForWindow("TeamEditAlert").As<TeamEditAlert>();
    driver.Wait(0.5f);
    driver.Tap(edit->teamTypeAddBtn->node);
    ServiceLink::Set(Service::Documents, {.failing = true});
    driver.Tap(edit->sureBtn->node);
    driver.Wait(1);
    ASSERT_TRUE(edit->sureBtn->node->ActiveSelf()) << "refused: the window waits for another try";
    ServiceLink::Set(Service::Documents, {.delay = 20});
    driver.Tap(edit->sureBtn->node);
    EXPECT_FALSE(edit->sureBtn->node->ActiveSelf());
    driver.Wait(10.5f);
    EXPECT_TRUE(edit->sureBtn->node->ActiveSelf()) << "no answer in ten seconds";
    EXPECT_FALSE(edit->loadingObj->ActiveSelf());
    ServiceLink::Set(Service::Documents, {});
    QVConst::DebugTeam = false;
}

// While an edit is on its way the window stays, whatever closes it (its cross, the back key): the answer finds it
// there, and a window closed meanwhile would have left the team card unrefreshed. Once answered it closes as before.
TEST_F(TeamTab, AnEditOnItsWayKeepsItsWindowOpenUntilItIsAnswered) {
    LeaderOnTheTeamCard();
    driver.Wait(1);
    driver.Tap("TeamInfoAlert/editBtn");
    const Ref<TeamEditAlert> edit = driver.WaitForWindow("TeamEditAlert").As<TeamEditAlert>();
    driver.Wait(0.5f);
    driver.Tap(edit->teamTypeAddBtn->node);
    ServiceLink::Set(Service::Documents, {.delay = 3});
    driver.Tap(edit->sureBtn->node);
    ASSERT_TRUE(edit->loadingObj->ActiveSelf());
    driver.Tap("TeamEditAlert/Close");
    driver.PressBack();
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Window("TeamEditAlert")) << "closed while its edit was on its way";
    driver.WaitForWindowToClose("TeamEditAlert");
    ServiceLink::Set(Service::Documents, {});
    EXPECT_EQ(FirebaseDbMgr::myTeamData()->teamType, 1);

    // With nothing on its way, the cross closes it at once.
    driver.Tap("TeamInfoAlert/editBtn");
    driver.WaitForWindow("TeamEditAlert");
    driver.Wait(0.5f);
    driver.Tap("TeamEditAlert/Close");
    driver.WaitForWindowToClose("TeamEditAlert");
    QVConst::DebugTeam = false;
}

// A leader's edit writes the team's search entry from the document as the edit leaves it: a mate who joined since
// the leader's game last read the team is counted there, and the server takes the entry at its first write.
TEST_F(TeamTab, ALeadersEditWritesTheSearchEntryWithTheMatesWhoJoinedMeanwhile) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    const std::vector<Member> two = {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"hal", "Hal", 230}};
    PutOwnTeam(driver, 12, "SunnyBakers", 0, two);
    OpenTab(driver);
    driver.WaitUntil("the chat", [&] { return Tab()->chatInfo->IsShown(); });
    const int members = Joins(driver, 12, {"kim", "Kim", 77});
    std::optional<bool> edited;
    FirebaseDbMgr::EditTeam("SunnyBakers", 7, "Bakers all", 1, 0, 0, Unowned([&edited](bool ok) { edited = ok; }));
    driver.WaitUntil("the edit", [&] { return edited.has_value(); });
    ASSERT_TRUE(*edited);
    driver.Wait(2);
    EXPECT_EQ(Read(driver, "Team/12/c").AsInteger(), members);
    EXPECT_EQ(Read(driver, "Team/12/t").AsInteger(), 1);
    const std::lock_guard held(refusedHeld);
    for (const auto& [what, tips] : refused) ADD_FAILURE() << "refused: " << what;
    refused.clear();
}

// A leader's answer to a request to join that is not written leaves the request where it was, its buttons back, and
// says why: the database could not be reached, or the player is no longer one who answers (a decline, an accept).
// Declined once written, the request goes, and so does the team from the applicant's list of applications.
TEST_F(TeamTab, ADeclineThatIsNotWrittenKeepsTheRequestAndSaysWhy) {
    const Ref<TeamChatInfo> chat = LeaderWithARequestFrom("Kim");
    const Ref<TeamRequireMsg> request = chat->requestObjList.front();
    ServiceLink::Set(Service::Realtime, {.failing = true});
    driver.Tap(request->cancelBtn->node);
    driver.Wait(1);
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_TRUE(driver.Shows("Something went wrong. Please try again."));
    EXPECT_TRUE(request->node->ActiveSelf()) << "the request stands";
    EXPECT_TRUE(request->cancelBtn->Interactable() && request->sureBtn->Interactable());
    EXPECT_FALSE(Read(driver, "TeamData/12/Request/kim").IsNull());
    driver.Wait(4);

    // Made a plain member on another device meanwhile: the rules refuse the leader's answer.
    const std::string own = PlayerData::GetAccountId_DB();
    PutTeam(driver, 12, "SunnyBakers", 0, {{own, "Juniper", 60, 0, 0}, {"hal", "Hal", 230, 0, 1}});
    PutJoinRequest(driver, 12, {"kim", "Kim", 77});
    driver.Tap(request->cancelBtn->node);
    driver.WaitUntil("the refusal", [&] { return driver.Shows(LanguageMgr::GetText(::TeamBackend::kRoleChangedTip)); });
    EXPECT_FALSE(Read(driver, "TeamData/12/Request/kim").IsNull());
    driver.Wait(4);
    // So is an accept: the request stands until the applicant is in.
    driver.Tap(request->sureBtn->node);
    driver.WaitUntil("the accept's refusal",
                     [&] { return driver.Shows(LanguageMgr::GetText(::TeamBackend::kRoleChangedTip)); });
    driver.Wait(0.5f);
    EXPECT_TRUE(request->node->ActiveSelf()) << "the request stands";
    EXPECT_TRUE(request->cancelBtn->Interactable() && request->sureBtn->Interactable());
    driver.Wait(4);

    PutTeam(driver, 12, "SunnyBakers", 0, {{own, "Juniper", 60, 0, 1}, {"hal", "Hal", 230}});
    PutJoinRequest(driver, 12, {"kim", "Kim", 77});
    driver.Wait(1);
    driver.Tap(request->cancelBtn->node);
    driver.WaitUntil("declined", [&] { return Read(driver, "TeamData/12/Request/kim").IsNull(); });
    driver.WaitUntil("the request gone", [&] { return !request->node->ActiveSelf(); });
    driver.WaitUntil("the applicant's list", [&] { return Read(driver, "UserData/kim/A") == Value(""); });
}

// A request for lives asked on another device of the player's within four hours is refused by the server: the chat
// says so, where it said to try again, and shows no request asked.
TEST_F(TeamTab, LivesAskedAgainBeforeFourHoursOnAnotherDeviceSayWhy) {
    const Ref<TeamChatInfo> chat = OwlsChatWithTheRequest(driver);
    std::optional<bool> asked;
    FirebaseDbMgr::SendLifeRequest(Unowned([&asked](bool ok) { asked = ok; }));
    driver.WaitUntil("asked on the other device", [&] { return asked.has_value(); });
    ASSERT_TRUE(*asked);
    const Ref<ButtonEx> lives = chat->lifeBtn->node->ActiveInHierarchy() ? chat->lifeBtn : chat->lifeBtn1;
    driver.Tap(lives->node);
    driver.WaitUntil("the refusal",
                     [&] { return driver.Shows(LanguageMgr::GetText(::TeamBackend::kLivesAskedLatelyTip)); });
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText(::TeamBackend::kFailedTip)));
    EXPECT_TRUE(lives->node->ActiveSelf());
}

// A join of a team that is gone by the tap says so, where a closed team's request said to try again and an open
// team's join that the team was full.
TEST_F(TeamTab, AJoinOfATeamThatIsGoneSaysSo) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    for (const int team : {12, 13}) {
        SCOPED_TRACE(team == 12 ? "a request to the closed bakers" : "a join of the open nest");
        TeamInfoAlert::Show(team, true);
        const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
        driver.Wait(1);
        TeamEnds(driver, team);
        driver.Tap(card->joinBtn->node);
        driver.WaitUntil("the refusal",
                         [&] { return driver.Shows(LanguageMgr::GetText(::TeamBackend::kTeamGoneTip)); });
        EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
        EXPECT_TRUE(Read(driver, "TeamData/" + std::to_string(team) + "/Request").IsNull());
        card->OnCloseBtn();
        driver.WaitForWindowToClose("TeamInfoAlert");
        driver.Wait(4);
    }
}

// A switch to an open team leaves the old one first: a leave not written joins nothing, keeps the player in their
// team and gives the card its join back, where the device let the team go and the card's spinner stood for good.
TEST_F(TeamTab, ASwitchWhoseLeaveIsNotWrittenKeepsThePlayerInTheirTeam) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    TeamInfoAlert::Show(13, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    driver.Tap(card->joinBtn->node);
    const Ref<TeamChangeAlert> change = driver.WaitForWindow("TeamChangeAlert").As<TeamChangeAlert>();
    driver.Wait(0.5f);
    ServiceLink::Set(Service::Documents, {.failing = true});
    driver.Tap(change->sureBtn->node);
    driver.Wait(1.5f);
    ServiceLink::Set(Service::Documents, {});
    EXPECT_TRUE(driver.Shows("Something went wrong. Please try again."));
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 11);
    EXPECT_FALSE(card->loadingObj->ActiveSelf());
    driver.Wait(4);
    driver.Tap(card->joinBtn->node);
    driver.Tap(driver.WaitForWindow("TeamChangeAlert").As<TeamChangeAlert>()->sureBtn->node);
    driver.WaitUntil("switched", [&] { return PlayerData::GetTeamData().TeamId == 13; });
}

// The player, with a mate's request for lives counted on the team tab, leaves: asked once, by the plain question or,
// while a team event holds something for the player, by its warning, and once out of the team its tab counts nothing.
class TeamTabLeave : public TeamTab, public testing::WithParamInterface<bool> {};

TEST_P(TeamTabLeave, AsksOnceAndLeavesNoCountOnTheTeamTab) {
    const bool inTheBattle = GetParam();
    OwlsChatWithTheRequest(driver);
    const Ref<MainSceneBottomBtn> tab = MainScene::Instance()->mainSceneBottomUI->btnList()[3];
    driver.WaitUntil("the request counted", [&] { return tab->redPoint->ActiveSelf(); });
    if (inTheBattle) {
        PlayerData::GetActivityData().activityInfos[int(ActivityType::TeamBattle)].State = 1;
        PlayerData::GetTeamData().BattleState = 1;
    }
    TeamInfoAlert::Show(-1, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    driver.Tap(card->leaveBtn->node);
    driver.WaitForWindow(inTheBattle ? "TeamQuitAlert" : "CommonAlert");
    EXPECT_EQ(driver.Window(inTheBattle ? "CommonAlert" : "TeamQuitAlert"), nullptr) << "asked twice at once";
    driver.Wait(0.5f);
    driver.Tap(inTheBattle ? "TeamQuitAlert/_sureBtn" : "CommonAlert/sureBtn");
    driver.WaitForWindowToClose("TeamInfoAlert");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
    EXPECT_EQ(driver.Window("CommonAlert"), nullptr) << "asked again";
    EXPECT_EQ(driver.Window("TeamQuitAlert"), nullptr) << "asked again";
    EXPECT_FALSE(tab->redPoint->ActiveSelf()) << "a count for the team left";
    EXPECT_FALSE(tab->greenPoint->ActiveSelf()) << "an invitation to ask the team left";
}

INSTANTIATE_TEST_SUITE_P(TeamTab, TeamTabLeave, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("InATeamEvent") : std::string("Plainly");
});

// A leave that is not written keeps the player in the team on this device as on the server, the card up with its
// spinner gone, and says so; once the team's document has let the player go, the device follows.
TEST_F(TeamTab, ALeaveThatIsNotWrittenKeepsThePlayerInTheTeamAndSaysSo) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    const std::string own = PlayerData::GetAccountId_DB();
    const auto listed = [&] {
        std::optional<bool> found;
        FirebaseDbMgr::ReadTeamInfoAfresh(
            11, Unowned([&found, &own](const TeamData* team) { found = team && team->members.contains(own); }));
        driver.WaitUntil("the team read", [&] { return found.has_value(); });
        return *found;
    };
    TeamInfoAlert::Show(-1, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    const auto leave = [&] {
        driver.Tap(card->leaveBtn->node);
        driver.WaitForWindow("CommonAlert");
        driver.Wait(0.5f);
        driver.Tap("CommonAlert/sureBtn");
    };
    ServiceLink::Set(Service::Documents, {.failing = true});
    leave();
    driver.Wait(1.5f);
    ServiceLink::Set(Service::Documents, {});
    EXPECT_TRUE(driver.Shows("Something went wrong. Please try again."));
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 11);
    EXPECT_TRUE(driver.Window("TeamInfoAlert"));
    EXPECT_FALSE(card->loadingObj->ActiveSelf()) << "the leave may be tried again";
    EXPECT_TRUE(listed());
    EXPECT_TRUE(Read(driver, "UserData/" + own + "/T").AsText().starts_with("11")) << "the field names the team";
    driver.Wait(4);
    leave();
    driver.WaitForWindowToClose("TeamInfoAlert");
    EXPECT_EQ(PlayerData::GetTeamData().TeamId, 0);
    EXPECT_FALSE(listed());
    EXPECT_EQ(Read(driver, "UserData/" + own + "/T"), Value("0"));
}

// Adverts bought away give the unlock page the banner's room at once, as the tab itself takes it.
TEST_F(TeamTab, TheUnlockPageTakesTheBannersRoomWhenAdvertsAreBoughtAway) {
    LaunchAt(driver, 70, -1); // banners show from level 60
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    OpenTab(driver);
    const Ref<TeamUnlockInfo> page = Tab()->unlockInfo;
    ASSERT_EQ(Tab()->ShownPage(), TeamAlert::Page::Unlock);
    const float withBanner = Tab()->content->OffsetMin().y;
    PlayerData::SetHasRemoveAds(true);
    ADMgr::Instance()->RemoveAds();
    ObserverMgr::notifyObserver("Iap_PurchaseRemoveAds");
    EXPECT_FLOAT_EQ(Tab()->content->OffsetMin().y, withBanner - ScreenU::kTabBarBannerRise);
    const TeamUnlockInfo::Placement bare =
        TeamUnlockInfo::PlaceFor(float(ScreenU::ds_height()), false, float(ScreenU::GetNotchHeight()));
    EXPECT_FLOAT_EQ(page->descTxt2->AnchoredPosition().y, bare.textsY);
    EXPECT_FLOAT_EQ(page->bottomObj->AnchoredPosition().y, bare.bottomY);
}

// What a member's row offers depends on who looks: only the buttons that the viewer's role allows show.
TEST_F(TeamTab, AMemberRowOffersWhatTheViewersRoleAllows) {
    struct Case {
        int viewerRole;
        std::string member;
        bool promote, demote, kick, profileOnly;
    };
    const Case cases[] = {
        {2, "gus", false, false, false, true}, // a co-leader looking at the leader
        {2, "kit", false, false, false, true}, // ... at another co-leader
        {2, "hal", false, false, true, false}, // ... at a plain member
        {1, "hal", true, false, true, false},  // the leader at a plain member
        {1, "kit", false, true, true, false},  // ... at a co-leader
        {0, "hal", false, false, false, true}, // a plain member at anyone
    };
    LaunchAt(driver, 60, 0);
    int teamId = 20;
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.viewerRole) + " looks at " + each.member);
        const int gusRole = each.viewerRole == 1 ? 0 : 1;
        // A team of its own for each case, as no copy of another is held.
        ++teamId;
        PutOwnTeam(driver, teamId, "SunnyBakers", 0,
                   {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, each.viewerRole},
                    {"gus", "Gus", 510, 20, gusRole},
                    {"hal", "Hal", 230},
                    {"kit", "Kit", 90, 0, 2}});
        TeamInfoAlert::Show(teamId, true);
        const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
        driver.Wait(1);
        const auto at = std::ranges::find_if(card->memberDatas,
                                             [&](const TeamMemberData& member) { return member.id == each.member; });
        ASSERT_NE(at, card->memberDatas.end());
        const Ref<TeamMemberInfoCell> row =
            card->memberList->GetItemAt(int(at - card->memberDatas.begin())).As<TeamMemberInfoCell>();
        driver.Tap(row->clickBtn->node);
        driver.Wait(0.3f);
        ASSERT_TRUE(row->opPanel->ActiveSelf());
        EXPECT_EQ(row->coLeaderBtn->node->ActiveSelf(), each.promote);
        EXPECT_EQ(row->demoteBtn->node->ActiveSelf(), each.demote);
        EXPECT_EQ(row->kickBtn->node->ActiveSelf(), each.kick);
        EXPECT_EQ(row->profileBtn->node->ActiveSelf(), !each.profileOnly);
        EXPECT_EQ(row->profileBtn2->node->ActiveSelf(), each.profileOnly);
        card->OnCloseBtn();
        driver.WaitForWindowToClose("TeamInfoAlert");
    }
}

TEST_F(TeamTab, TheOwnRowShowsThePlayerAsNowAndAFourthCoLeaderIsRefused) {
    LaunchAt(driver, 60, 0);
    PutOwnTeam(driver, 12, "SunnyBakers", 0,
               {{PlayerData::GetAccountId_DB(), "Old name", 3, 0, 1},
                {"kit", "Kit", 90, 0, 2},
                {"lou", "Lou", 80, 0, 2},
                {"max", "Max", 70, 0, 2},
                {"ned", "Ned", 40}});
    TeamInfoAlert::Show(-1, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    // Level 60 now, whatever the team's record says: after the three co-leaders.
    ASSERT_EQ(card->memberDatas.at(3).name, "Juniper");
    const Ref<TeamMemberInfoCell> own = card->memberList->GetItemAt(3).As<TeamMemberInfoCell>();
    EXPECT_TRUE(own->goBg2->ActiveSelf());
    EXPECT_EQ(own->lvNumTxt->TextStr(), "60");
    driver.Tap(own->clickBtn->node);
    EXPECT_FALSE(own->opPanel->ActiveSelf()) << "no panel on the own row";

    const Ref<TeamMemberInfoCell> ned = card->memberList->GetItemAt(4).As<TeamMemberInfoCell>();
    driver.Tap(ned->clickBtn->node);
    driver.Wait(0.3f);
    driver.Tap(ned->coLeaderBtn->node);
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Window("TeamCoLeaderAlert"));
    EXPECT_TRUE(driver.Shows("A team has at most 3 co-leaders."));
}

// A member's card read before the team changed elsewhere (the leader's other device, a hand-over) offers what the
// rules now refuse: each refusal says why in words of its own, where the question only came back as it was, and the
// question is back to its buttons at once, a removal's as a promotion's, where it stood on its spinner for the wait.
TEST_F(TeamTab, AMembersActionTheRulesRefuseSaysWhy) {
    struct Case {
        const char* what;
        int role;                      // the player's role as the card was read
        int roleNow;                   // ... as the document holds it by the tap
        std::vector<int> coLeadersNow; // the others made co-leaders meanwhile (kit, lou, max)
        std::string member;
        std::string action; // "promote", "demote" or "kick"
        std::string why;
    };
    const std::string coLeaders = "A team has at most 3 co-leaders.";
    const std::string roleChanged = "Your role in this team has changed since you opened it.";
    const Case cases[] = {
        // First, while Ned's own field names the team: an entry no field names any mate may clear.
        {"a leader made a plain member removes", 1, 0, {0, 0, 0}, "ned", "kick", roleChanged},
        {"a fourth co-leader", 1, 1, {2, 2, 2}, "ned", "promote", coLeaders},
        {"a co-leader made a plain member demotes", 1, 0, {2, 0, 0}, "kit", "demote", roleChanged},
    };
    LaunchAt(driver, 60, 0);
    int teamId = 40;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ++teamId;
        const std::string own = PlayerData::GetAccountId_DB();
        const auto team = [&](int role, int gus, const std::vector<int>& others) {
            return std::vector<Member>{{own, "Juniper", 60, 0, role},    {"gus", "Gus", 510, 20, gus},
                                       {"kit", "Kit", 90, 0, others[0]}, {"lou", "Lou", 80, 0, others[1]},
                                       {"max", "Max", 70, 0, others[2]}, {"ned", "Ned", 40}};
        };
        const int gus = each.role == 1 ? 0 : 1;
        PutOwnTeam(driver, teamId, "SunnyBakers", 0, team(each.role, gus, {each.action == "demote" ? 2 : 0, 0, 0}));
        TeamInfoAlert::Show(teamId, true);
        const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
        driver.Wait(1);
        PutTeam(driver, teamId, "SunnyBakers", 0, team(each.roleNow, each.roleNow == 1 ? 0 : 1, each.coLeadersNow));
        const auto at = std::ranges::find_if(card->memberDatas,
                                             [&](const TeamMemberData& member) { return member.id == each.member; });
        ASSERT_NE(at, card->memberDatas.end());
        const Ref<TeamMemberInfoCell> row =
            card->memberList->GetItemAt(int(at - card->memberDatas.begin())).As<TeamMemberInfoCell>();
        driver.Tap(row->clickBtn->node);
        driver.Wait(0.3f);
        const Ref<ButtonEx> button = each.action == "promote"  ? row->coLeaderBtn
                                     : each.action == "demote" ? row->demoteBtn
                                                               : row->kickBtn;
        ASSERT_TRUE(button->node->ActiveSelf());
        driver.Tap(button->node);
        const char* window = each.action == "promote"  ? "TeamCoLeaderAlert"
                             : each.action == "demote" ? "TeamDemoteAlert"
                                                       : "TeamKickOutAlert";
        const Ref<TeamMemberOpAlert> ask = driver.WaitForWindow(window).As<TeamMemberOpAlert>();
        driver.Wait(0.5f);
        driver.Tap(ask->sureBtn->node);
        driver.Wait(1.5f);
        EXPECT_TRUE(driver.Shows(each.why)) << driver.Describe();
        EXPECT_TRUE(driver.Window(window)) << "refused: the question stays";
        EXPECT_TRUE(ask->sureBtn->node->ActiveSelf() && !ask->loadingObj->ActiveSelf()) << "and may be answered again";
        ask->OnCloseBtn();
        driver.WaitForWindowToClose(window);
        card->OnCloseBtn();
        driver.WaitForWindowToClose("TeamInfoAlert");
        driver.Wait(4); // the tip goes before the next case's
    }
}

// The leader removes Ned, whose removal's answer does not come within the question's wait: the question gives its
// buttons back, and the leader asks again. When both answers then come, the team's chat says once that Ned was
// removed, and the question closes once.
TEST_F(TeamTab, ARemovalAskedAgainAfterItsWaitIsToldToTheTeamOnce) {
    LaunchAt(driver, 60, 0);
    const std::string own = PlayerData::GetAccountId_DB();
    PutOwnTeam(driver, 41, "SunnyBakers", 0, {{own, "Juniper", 60, 0, 1}, {"gus", "Gus", 510, 20}, {"ned", "Ned", 40}});
    TeamInfoAlert::Show(41, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    const auto ned =
        std::ranges::find_if(card->memberDatas, [](const TeamMemberData& member) { return member.id == "ned"; });
    ASSERT_NE(ned, card->memberDatas.end());
    const Ref<TeamMemberInfoCell> row =
        card->memberList->GetItemAt(int(ned - card->memberDatas.begin())).As<TeamMemberInfoCell>();
    driver.Tap(row->clickBtn->node);
    driver.Wait(0.3f);
    driver.Tap(row->kickBtn->node);
    const Ref<TeamMemberOpAlert> ask = driver.WaitForWindow("TeamKickOutAlert").As<TeamMemberOpAlert>();
    driver.Wait(0.5f);
    int refreshes = 0;
    ask->opCallback = Unowned([&refreshes] { ++refreshes; });

    std::optional<HeldAnswers> held;
    held.emplace("/TeamData/Team/0/41", std::vector{DatabaseCall::Write});
    driver.Tap(ask->sureBtn->node);
    driver.Wait(TeamMemberOpAlert::kPatience + 0.5f);
    ASSERT_TRUE(ask->sureBtn->node->ActiveSelf()) << "the wait is over: the question may be answered again";
    driver.Tap(ask->sureBtn->node);
    driver.WaitUntil("both removals' answers held", [&] { return held->Waiting() == 2; });
    held.reset();
    driver.WaitForWindowToClose("TeamKickOutAlert");
    driver.Wait(1);
    const Value chat = Read(driver, "TeamData/41/Msg");
    const auto notices = chat.IsMap() ? std::ranges::count_if(chat.AsMap(),
                                                              [](const auto& message) {
                                                                  return message.second.Member("T") ==
                                                                         Value(int(ChatMessage::KickedOut));
                                                              })
                                      : 0;
    EXPECT_EQ(notices, 1) << "the team is told once that Ned was removed";
    EXPECT_EQ(refreshes, 1) << "the card is refreshed once";
}

// A card is given only once its request is closed: a help that fails says so and leaves the request, and a second
// tap while the first is on its way asks nothing more.
TEST_F(TeamTab, AFailedCardHelpSaysSoAndAClosedRequestIsHelpedOnce) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    Put(driver, "TeamData/11/CardRequestOpCount", 1);
    Put(driver, "TeamData/11/CardRequest/bo", ValueMap{{"I", 1203}, {"L", ChatMessage::GetTime(-1)}});
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    driver.WaitUntil("the chat", [&] { return ShownMessages(chat) == 2; });
    const auto shown = [&] {
        const Ref<TeamCardMsg> entry =
            Instantiate(chat->cardMsgTemplate, chat->chatContent)->GetComponent<TeamCardMsg>();
        entry->node->SetActive(true);
        entry->Init(CardRequest("bo", 1203), false, chat->memberDatas.at("bo"));
        driver.Step();
        // Shown as though the player held a spare copy, which the album decides.
        Tween::KillAll(entry->_root);
        entry->_root->SetLocalScale(Vec3(1));
        entry->node->SetActive(true);
        return entry;
    };
    const Ref<TeamCardMsg> entry = shown();

    ServiceLink::Set(Service::Realtime, {.failing = true});
    entry->OnHelpConfirm();
    entry->OnHelpConfirm(); // a second tap on its way
    driver.Wait(1);
    ServiceLink::Set(Service::Realtime, {});
    EXPECT_TRUE(driver.Shows("Something went wrong. Please try again."));
    EXPECT_TRUE(entry->node->ActiveSelf()) << "no success played";
    EXPECT_FALSE(entry->_isHelping);
    EXPECT_FALSE(Read(driver, "TeamData/11/CardRequest/bo").IsNull()) << "the request waits for another try";

    entry->OnHelpConfirm();
    driver.WaitUntil("the request closed", [&] { return Read(driver, "TeamData/11/CardRequest/bo").IsNull(); });
    driver.WaitUntil("the entry gone", [&] { return !entry->node->ActiveSelf(); });
    std::optional<bool> again;
    TeamHelper::HelpCardRequest("bo", Unowned([&again](bool closed, const Status&) { again = closed; }));
    driver.WaitUntil("a second help", [&] { return again.has_value(); });
    EXPECT_FALSE(*again) << "a closed request gives nothing more";

    // Asked again, and closed by another member before this player's help reached it: said so, and the entry goes.
    driver.Wait(4);
    Put(driver, "TeamData/11/CardRequest/bo", ValueMap{{"I", 1203}, {"L", ChatMessage::GetTime(-1)}});
    const Ref<TeamCardMsg> late = shown();
    const Value mailbox = Read(driver, "UserData/bo/C");
    Put(driver, "TeamData/11/CardRequest/bo", Value());
    late->OnHelpConfirm();
    driver.WaitUntil("the refusal",
                     [&] { return driver.Shows(LanguageMgr::GetText(::TeamBackend::kHelpCameTooLateTip)); });
    driver.WaitUntil("the late entry gone", [&] { return !late->node->ActiveSelf(); });
    EXPECT_EQ(Read(driver, "UserData/bo/C"), mailbox) << "no card given";
}

// A card given from a tap that the server refuses (the day's gifts were given on another device of the player's)
// comes back, its copy and the day's gift, and says why, where the give had shown as going.
TEST_F(TeamTab, ACardGiveTheServerRefusesComesBackAndSaysWhy) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    const int card = cards.GetCards().at(0)->Id;
    OpenAlbum(driver, {card, card});
    PutCardRequest(driver, 11, "bo", card);
    const int gifts = cards.GetDailyRemainSendTimes();
    ASSERT_GT(gifts, 0);
    for (int64_t given = 0; given < Rules::CurrentLimits().cardsPerDay; ++given) {
        std::optional<Status> sent;
        FirebaseDbMgr::GiveCardUnder("cy", card, ChatMessage::GetTime(-1) + given, false,
                                     Unowned([&sent](const Status& answer) { sent = answer; }));
        driver.WaitUntil("a gift on the other device", [&] { return sent.has_value(); });
        ASSERT_TRUE(sent->Ok());
    }
    OpenTab(driver);
    const Ref<TeamChatInfo> chat = Tab()->chatInfo;
    Ref<TeamCardMsg> entry;
    driver.WaitUntil("Bo's card request", [&] {
        for (const Ref<TeamCardMsg>& shown : chat->cardObjList)
            if (shown && shown->PlayerId() == "bo" && shown->node->ActiveSelf()) entry = shown;
        return bool(entry);
    });
    entry->OnHelpConfirm();
    driver.WaitUntil("the refusal",
                     [&] { return driver.Shows(LanguageMgr::GetText(::TeamBackend::kNoCardsLeftTodayTip)); });
    EXPECT_EQ(cards.GetCollectCardCount(card), 2) << "the copy back";
    EXPECT_EQ(cards.GetDailyRemainSendTimes(), gifts) << "and the day's gift";
    EXPECT_TRUE(Read(driver, "UserData/bo/C").IsNull());
}

// A profile card that read a mate's newer save writes the mate's entry into the held team and tells the own team's
// card, which shows the entry at once and keeps it, also when only the keys have changed.
TEST_F(TeamTab, AMatesRefreshedEntryShowsOnTheOwnTeamsCardAndIsKept) {
    LaunchAt(driver, 60, 0);
    PutOwnTeam(driver, 12, "SunnyBakers", 0,
               {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"kit", "Kit", 90, 0}});
    TeamInfoAlert::Show(-1, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    const auto keysOfKit = [](const std::vector<TeamMemberData>& members) {
        const auto kit = std::ranges::find(members, std::string("Kit"), &TeamMemberData::name);
        return kit == members.end() ? -1 : kit->key;
    };
    ASSERT_EQ(keysOfKit(card->memberDatas), 0);

    // As the profile card does with the newer save.
    TeamData* held = FirebaseDbMgr::teamLocalData().GetCurTeamData(12, true);
    ASSERT_TRUE(held);
    for (auto& [id, wire] : held->members) {
        TeamMemberData member(id, wire);
        if (member.name != "Kit") continue;
        member.key = 9;
        wire = member.ToServerString();
    }
    ObserverMgr::notifyObserver("PlayerInfo_Change", Payload::Of(std::string("kit"), 12));
    driver.Wait(0.5f);
    EXPECT_EQ(keysOfKit(card->memberDatas), 9) << "the card shows the newer entry";
    std::vector<TeamMemberData> cached;
    for (const auto& [id, wire] : FirebaseDbMgr::teamLocalData().GetCurTeamData(12, true)->members)
        cached.emplace_back(id, wire);
    EXPECT_EQ(keysOfKit(cached), 9) << "and the cache keeps it";
}

// The team's card does not pop open as other windows do: it stands at its full size while its panel slides in.
TEST_F(TeamTab, TheTeamCardSlidesItsPanelInWithoutPopping) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    TeamInfoAlert::Show(13, true);
    driver.WaitUntil("the card", [&] { return driver.Window("TeamInfoAlert") != nullptr; });
    const Ref<TeamInfoAlert> card = driver.Window("TeamInfoAlert").As<TeamInfoAlert>();
    for (int frame = 0; frame < 90; ++frame) {
        ASSERT_FLOAT_EQ(card->GetStartAnimationRoot()->LocalScale().x, 1) << "frame " << frame;
        driver.Step();
    }
    EXPECT_EQ(card->teamInfoObj->AnchoredPosition(), Vec2(0, -20));
}

// A tablet shrinks a window's frame while the advert banner keeps its height: the team's card and a player's profile
// stand clear of the banner on every shape, their tops still on the screen.
class TeamCardsOverBanner : public testing::TestWithParam<Vec2Int> {};

TEST_P(TeamCardsOverBanner, TheTeamCardAndTheProfileStandClearOfTheBanner) {
    Driver driver({.size = GetParam()});
    LaunchAt(driver, 70, 0); // banners show from level 60
    SeedWorld(driver);
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    driver.WaitUntil("the banner", [&] {
        const Ref<Node> banner = driver.Find("AdvertBanner");
        return banner && banner->ActiveInHierarchy();
    });
    const auto expectClear = [&](std::string_view name) {
        SCOPED_TRACE(name);
        const Ref<BaseAlert> window = driver.WaitForWindow(name);
        driver.Wait(1);
        const Ref<Node> banner = driver.Find("AdvertBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        const Rect advert = driver.ScreenRectOf(banner->Child(0));
        const Rect frame = driver.ScreenRectOf(window->rootObj->Find("BG"));
        EXPECT_GE(frame.y, advert.Max().y - 0.5f) << "the frame's foot at " << frame.y;
        EXPECT_LE(frame.Max().y, float(GetParam().y));
        window->OnCloseBtn();
        driver.WaitForWindowToClose(name);
    };
    TeamInfoAlert::Show(13, true);
    expectClear("TeamInfoAlert");
    PlayerProfileAlert::Show(1, 1);
    expectClear("PlayerProfileAlert");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TeamCardsOverBanner,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

// The team tab's lists stand between the title strip and the tab bar, which rises over the banner: the join page's
// teams and the chat, on a phone, a tall phone and a tablet, with the banner (level 70) and without it (level 25). No
// list runs under the bar or the banner, and each list's first and last rows come whole into a finger's reach.
struct TeamPageShape {
    Vec2Int size;
    int level;
    bool inTeam;
};

class TeamListsOverTheBar : public testing::TestWithParam<TeamPageShape> {};

TEST_P(TeamListsOverTheBar, NoListRunsUnderTheBarOrTheBanner) {
    const auto [size, level, inTeam] = GetParam();
    Driver driver({.size = size});
    LaunchAt(driver, level, 0);
    if (inTeam)
        JoinOwls(driver);
    else
        SeedWorld(driver);
    OpenTab(driver);
    driver.Wait(1);
    ASSERT_EQ(ADMgr::Instance()->isCanShowBanner(), level >= 60);
    ASSERT_EQ(driver.Window("TeamAlert").As<TeamAlert>()->ShownPage(),
              inTeam ? TeamAlert::Page::Chat : TeamAlert::Page::Join);
    EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty());
    EXPECT_THAT(driver.UnderTheBanner(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TeamListsOverTheBar,
                         testing::Values(TeamPageShape{{1080, 1920}, 70, false}, TeamPageShape{{1080, 2340}, 70, false},
                                         TeamPageShape{{1536, 2048}, 70, false}, TeamPageShape{{1080, 1920}, 25, false},
                                         TeamPageShape{{1080, 2340}, 25, false}, TeamPageShape{{1536, 2048}, 25, false},
                                         TeamPageShape{{1080, 1920}, 70, true}, TeamPageShape{{1080, 2340}, 70, true},
                                         TeamPageShape{{1536, 2048}, 70, true}, TeamPageShape{{1080, 1920}, 25, true},
                                         TeamPageShape{{1080, 2340}, 25, true}, TeamPageShape{{1536, 2048}, 25, true}));
