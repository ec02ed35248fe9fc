// The level pass at home, played through the real home screen: the last room decorated puts the pass's button in
// the decoration button's place, its entrance joins a group and plays the door into stage 1, the milestones pass
// since the last look are paid once, and the season's place is claimed once across a second press and a kill.
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/level_pass/LevelPassActivityAlert.h"
#include "game/events/level_pass/LevelPassCollectBar.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/events/level_pass/LevelPassSceneUI.h"
#include "game/events/level_pass/MainBtn_LevelPass.h"
#include "game/home/MainScene.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/story/HelpRewardsData.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/TestServer.h"
#include "services/core/ServiceLink.h"
#include "services/realtime/RealtimeDatabase.h"

#include <gtest/gtest.h>

namespace {

LevelPassData& Season() { return PlayerData::GetLevelPassData(); }
int State() { return ActivityMgr::GetLevelPassState(); }

class LevelPassHome : public testing::Test {
protected:
    // Past the campaign's last level, every room decorated, the pass open in `state` with `keys` keys.
    void Home(int state, int keys, int lastKeys) {
        driver.SavePlayerPastTheStory(1201);
        driver.Launch();
        ActivitySwitchboard::Run("open LevelPass2");
        Season().SetLevelPassKeyCount(keys, false);
        Season().SetLevelPassLastKeyCount(lastKeys, false);
        Season().SaveData();
        if (state > 1) ActivityMgr::SetLevelPassState(state);
        GameMgr::LaunchIgnoreFirstPop = true;
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        driver.WaitForHome();
    }

    // A seat in a group, then the season's keys: joining starts the count afresh.
    void JoinWith(int keys, int lastKeys) {
        std::optional<bool> joined;
        ActivityMgr::LevelPassJoin(Unowned([&joined](bool ok) { joined = ok; }));
        driver.WaitUntil("the seat", [&] { return joined.has_value(); });
        ASSERT_TRUE(*joined);
        Season().SetLevelPassKeyCount(keys, false);
        Season().SetLevelPassLastKeyCount(lastKeys, false);
        Season().SaveData();
        FirebaseDbMgr::LoadLevelPassRankDatabase(false);
    }

    // At stage 1, seated alone in a group with 40 keys, the season ended a minute ago and its group read since.
    void EndedAloneInTheGroup() {
        Home(3, 0, 0);
        ASSERT_NO_FATAL_FAILURE(JoinWith(40, 40));
        PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 60'000);
        PlayerData::GetActivityData().SaveData();
        ActivityMgr::LevelPassRankLoadDataTime = 0;
        FirebaseDbMgr::LoadLevelPassRankDatabase(true);
        driver.WaitUntil("the group read", [] { return ActivityMgr::LevelPassRankLoadDataTime > 0; });
        ASSERT_EQ(FirebaseDbMgr::myLevelPassRankList().size(), 1u);
    }

    // At stage 1, seated in a group with a mate of 10 keys and the keys given, the season ended a minute ago and its
    // group read since.
    void EndedBesideAMate(int keys, int lastKeys) {
        Home(3, 0, 0);
        ASSERT_NO_FATAL_FAILURE(JoinWith(keys, lastKeys));
        PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 60'000);
        PlayerData::GetActivityData().SaveData();
        TeamWorld::PutLevelPassMate(driver, 10);
        ActivityMgr::LevelPassRankLoadDataTime = 0;
        FirebaseDbMgr::LoadLevelPassRankDatabase(true);
        driver.WaitUntil("the group read", [] { return FirebaseDbMgr::myLevelPassRankList().size() == 2; });
    }

    // At stage 1, in a full group of twenty whose other members all have more keys: the player's row is the last.
    void FullGroup() {
        Home(3, 0, 0);
        JoinWith(5, 5);
        const std::vector<std::string> seat = Strings::Split(Season().RankId, '/');
        ASSERT_EQ(seat.size(), 4u);
        const std::string subgroup = Format("LevelPassRank/{0}/{1}/{2}", seat[0], seat[1], seat[2]);
        for (int position = 1; position <= 20; ++position) {
            if (std::to_string(position) == seat[3]) continue;
            const std::string id = Format("{0}/{1}/{2}/{3}", seat[0], seat[1], seat[2], position);
            bool done = false;
            Services::Get().jobRealtime->Commit(DbPath(subgroup + "/" + std::to_string(position)),
                                                ValueMap{{"i", Format("mate{0}", position)},
                                                         {"u", id},
                                                         {"n", Format("Mate {0}", position)},
                                                         {"k", 100 - position},
                                                         {"t", int64_t(position)}},
                                                std::nullopt, Unowned([&done](const Result<bool>&) { done = true; }));
            driver.WaitUntil("a mate's row", [&] { return done; });
        }
        FirebaseDbMgr::LoadLevelPassRankDatabase(true);
        driver.WaitUntil("the full group", [] { return FirebaseDbMgr::myLevelPassRankList().size() == 20; });
    }

    Ref<LevelPassMainAlert> OpenBoard() {
        UIMgr::Instance()->ShowAlert(LevelPassMainAlert::kKey, {.showBlackBgType = kNoMask});
        return driver.WaitForWindow("LevelPassMainAlert").As<LevelPassMainAlert>();
    }

    Ref<LevelPassEnterScene> Entrance() {
        driver.Tap("MainButton_LevelPass/Face");
        Ref<LevelPassEnterScene> entrance;
        driver.WaitUntil("the entrance", [&] {
            const Ref<LevelPassSceneUI> view = MainScene::Instance()->levelPassSceneUI.As<LevelPassSceneUI>();
            return view && (entrance = view->EnterScene());
        });
        return entrance;
    }

    Driver driver;
};

}

TEST_F(LevelPassHome, TheLastRoomLeadsThroughTheEntranceIntoStageOne) {
    Home(1, 0, 0);
    EXPECT_EQ(State(), 2) << "the pass is joined once every room is decorated";
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    driver.WaitUntil("the pass's button", [&] { return bool(screen->mainBtn_LevelPass); });
    EXPECT_FALSE(screen->mainBtn_Help && screen->mainBtn_Help->node->ActiveSelf());
    const Ref<LevelPassEnterScene> entrance = Entrance();
    ASSERT_TRUE(entrance);
    EXPECT_EQ(PrefsU::GetInt("LevelPassEnter", -1), 1);
    driver.Tap("Enter");
    driver.WaitUntil("stage 1", [] { return State() == 3; }, 8);
    const Ref<LevelPassSceneUI> view = MainScene::Instance()->levelPassSceneUI.As<LevelPassSceneUI>();
    ASSERT_TRUE(view && view->CurScene());
    EXPECT_FALSE(view->EnterScene()) << "the entrance goes with the film";
    EXPECT_FALSE(Season().RankId.empty()) << "a seat in a group";
    EXPECT_TRUE(GameMgr::IsEnterLevelPass);
    // The home screen comes back over the stage with the level pass's start button.
    driver.WaitUntil("the home screen", [&] { return screen->rootObj->ActiveInHierarchy(); });
}

// A press whose join was refused leaves its time-out running; a second press six seconds later, whose join answers
// after that time-out, still enters.
TEST_F(LevelPassHome, AnEarlierPressesTimeOutNeitherFailsNorTakesALaterPress) {
    Home(1, 0, 0);
    const Ref<LevelPassEnterScene> entrance = Entrance();
    ASSERT_TRUE(entrance);
    ServiceLink::Set(Service::Realtime, {.failing = true});
    driver.Tap("Enter");
    driver.WaitUntil("the refusal", [&] { return entrance->_enterBtn->node->ActiveSelf(); });
    driver.Wait(6);
    ServiceLink::Set(Service::Realtime, {.delay = 8});
    driver.Tap("Enter");
    driver.Wait(5);
    EXPECT_FALSE(entrance->_enterBtn->node->ActiveSelf()) << "the first press's time-out came and went";
    EXPECT_TRUE(entrance->_loadingObj->ActiveSelf());
    ServiceLink::Set(Service::Realtime, {});
    driver.WaitUntil("stage 1", [] { return State() == 3; }, 12);
}

TEST_F(LevelPassHome, MilestonesPassedSinceTheLastLookArePaidOnceAsTheBoardOpens) {
    // 3, 8 and 15 keys pass the first three milestones: 75 and 100 coins and a booster.
    Home(3, 0, 0);
    JoinWith(20, 2);
    const int coins = PlayerData::GoldCoin();
    Ref<LevelPassMainAlert> board = OpenBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 175);
    EXPECT_EQ(Season().LastKeyCount, 20) << "noted in the frame that paid";
    Prefs::Commit();
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 175);
    EXPECT_EQ(PlayerData::GetLevelPassData().LastKeyCount, 20);
    board->OnCloseBtn();
    driver.WaitForWindowToClose("LevelPassMainAlert");
    board = OpenBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 175) << "nothing twice";
}

TEST_F(LevelPassHome, TheSeasonsPlaceIsClaimedOnceAcrossASecondPressAndAKill) {
    // The season ended a minute ago, and its final standings are read: the player first, a mate of fewer keys second.
    ASSERT_NO_FATAL_FAILURE(EndedBesideAMate(40, 40));
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    const Ref<LevelPassMainAlert> board = OpenBoard();
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->_topFinishedObj->ActiveSelf()) << "the finished view";
    EXPECT_EQ(board->_rankTxt->TextStr(), "#1");
    EXPECT_EQ(board->_claimTxt->TextId(), "1001021");
    ASSERT_TRUE(board->_noPlaceTxt);
    EXPECT_FALSE(board->_noPlaceTxt->ActiveInHierarchy()) << "a place was drawn";
    const int coins = PlayerData::GoldCoin();
    // A season that ends within eleven days seats the player in the second kind of group.
    const RewardConfigSet first = RewardConfigSet::ParseStr(ActivityMgr::LevelPassRankRewards().at(0)->Reward);
    const int place = first.rewardConfigList.at(0).rewardCount;
    ASSERT_GT(place, 0);
    board->OnCloseBtn();
    board->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + place) << "the first place's coins, once";
    EXPECT_EQ(Season().WinCount, 1);
    EXPECT_EQ(State(), 0);
    Prefs::Commit();
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + place);
    EXPECT_EQ(PlayerData::GetLevelPassData().WinCount, 1);
    EXPECT_TRUE(PlayerData::GetLevelPassData().RankId.empty());
    EXPECT_EQ(PlayerData::GetLevelPassData().TotalKeyCount, 40);
    // What the claim paid is kept with the season it ended, so that a copy on another device that claims the same
    // place apart is paid once when the copies meet.
    const PaidRun* paid = PlayerData::GetSettledRuns().PaidFor(int(ActivityType::LevelPass2), end);
    ASSERT_TRUE(paid) << "the place's payment noted with its season";
    EXPECT_EQ(paid->rewards, first.ToStr()) << "the first place's reward, once";
}

// The place that the account's other device claimed comes with its copy's notes: the claim here closes the season and
// pays nothing more.
TEST_F(LevelPassHome, ASeasonsPlaceTheOtherDeviceClaimedOnlyClosesTheSeasonHere) {
    ASSERT_NO_FATAL_FAILURE(EndedBesideAMate(40, 40));
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    PlayerData::NoteRunPaid(ActivityType::LevelPass2, ActivityMgr::LevelPassRankRewards().at(0)->Reward, 0, end);
    const Ref<LevelPassMainAlert> board = OpenBoard();
    ASSERT_TRUE(board);
    const int coins = PlayerData::GoldCoin();
    board->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(State(), 0);
}

// A season that ended with milestones passed since the last look: the board pays them as it opens and shows the final
// place at once, which hides the bar before its show of them has played. The show stops there, and the mask it raised
// goes with it: the claim takes a finger, where the window stood with nothing in reach.
TEST_F(LevelPassHome, AnEndedSeasonsClaimTakesAFingerWithMilestonesLeftToShow) {
    ASSERT_NO_FATAL_FAILURE(EndedBesideAMate(40, 2));
    const Ref<LevelPassMainAlert> board = OpenBoard();
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->_topFinishedObj->ActiveSelf()) << "the finished view";
    EXPECT_EQ(Season().LastKeyCount, 40) << "the milestones, paid as it opened";
    driver.Wait(3);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("LevelPassMainAlert/Claim", 10);
    driver.WaitForWindowToClose("LevelPassMainAlert");
    EXPECT_GT(PlayerData::GoldCoin(), coins) << "the first place's coins";
    EXPECT_EQ(Season().WinCount, 1);
}

// A group read whose only row is the player's (nobody else sat in it) ranks them against no one: the finished view
// reads "-" and "Continue", says why, and the claim ends the season with no prize and no win counted.
TEST_F(LevelPassHome, ASeasonEndedInAGroupOfTheirOwnPaysNoPlace) {
    ASSERT_NO_FATAL_FAILURE(EndedAloneInTheGroup());
    const Ref<LevelPassMainAlert> board = OpenBoard();
    ASSERT_TRUE(board->_topFinishedObj->ActiveSelf());
    EXPECT_EQ(board->_rankTxt->TextStr(), "-");
    EXPECT_EQ(board->_claimTxt->TextId(), "1001003");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2020078"))) << "the player is told why no place pays";
    const int coins = PlayerData::GoldCoin();
    board->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(Season().WinCount, 0);
    EXPECT_EQ(State(), 0) << "the season ended all the same";
}

// The keys' jump: the count shows over the button for more than one key or for doubled ones, doubled keys jump
// twice over, at most ten keys jump, and the last one lands with the hit callback, the end callback a quarter of a
// second later.
TEST_F(LevelPassHome, KeysJumpIntoTheButtonUnderTheirCount) {
    Home(3, 20, 20);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    driver.WaitUntil("the pass's button", [&] { return bool(screen->mainBtn_LevelPass); });
    const Ref<MainBtn_LevelPass> button = screen->mainBtn_LevelPass;
    ASSERT_TRUE(button->jumpNumTex);
    struct Case {
        int count;
        bool isDouble;
        const char* shown; // the count as it starts and as it ends; none when it stays hidden
        const char* doubled;
        int jumping;
        float hit;
    };
    for (const auto& [count, isDouble, shown, doubled, jumping, hit] :
         {Case{1, false, nullptr, nullptr, 1, 0.75f}, Case{3, false, "+3", "+3", 3, 0.95f},
          Case{1, true, "+1", "+2", 2, 0.95f}, Case{30, false, "+30", "+30", 10, 1.65f}}) {
        const int before = button->jumpObjContent ? int(button->jumpObjContent->ChildCount()) : 0;
        std::optional<float> hitAt, endAt;
        const float start = Time::Now();
        button->PlayJumpItems(count, isDouble, Unowned([&endAt] { endAt = Time::Now(); }),
                              Unowned([&hitAt] { hitAt = Time::Now(); }));
        driver.Step(1);
        EXPECT_EQ(button->jumpNumTex->node->ActiveSelf(), shown != nullptr) << count;
        if (shown) EXPECT_EQ(button->jumpNumTex->TextStr(), shown);
        driver.WaitUntil("the last key", [&] { return hitAt.has_value(); });
        if (doubled) EXPECT_EQ(button->jumpNumTex->TextStr(), doubled) << count;
        driver.WaitUntil("the end", [&] { return endAt.has_value(); });
        EXPECT_NEAR(*hitAt - start, hit, 0.04f) << count << (isDouble ? " doubled" : "");
        EXPECT_NEAR(*endAt - *hitAt, 0.25f, 0.04f);
        EXPECT_EQ(int(button->jumpObjContent->ChildCount()) - before, jumping) << count;
        driver.Wait(0.2f);
        EXPECT_FALSE(button->jumpNumTex->node->ActiveSelf());
        EXPECT_FALSE(button->_keyShowEff->ActiveSelf());
    }
}

// The room's gift flight clears the pass's button with the bars, and brings it back with them.
TEST_F(LevelPassHome, TheRoomsGiftFlightTakesThePassButtonAlong) {
    Home(3, 20, 20);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    driver.WaitUntil("the pass's button", [&] { return bool(screen->mainBtn_LevelPass); });
    ObserverMgr::notifyObserver("HelpGame_FlyGiftRewards");
    EXPECT_FALSE(screen->mainBtn_LevelPass->node->ActiveSelf());
    ObserverMgr::notifyObserver("HelpGame_FlyGiftRewardsDone");
    driver.Wait(0.5f);
    EXPECT_TRUE(screen->mainBtn_LevelPass->node->ActiveSelf());
}

// The story's gift tapped on the pass's stage: the room is brought back behind home before the gift is handed over in
// it, the loading goes, and leaving the gift goes back to the pass's stage.
TEST_F(LevelPassHome, TheStorysGiftOnThePassesStageIsHandedOverInARoomAndLeadsBackToTheStage) {
    Home(3, 0, 0);
    PlayerData::GetHelpRewardsData().state = 2; // presented: the pass's button leads to the gift
    PlayerData::GetHelpRewardsData().SaveData();
    GameMgr::LaunchIgnoreFirstPop = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    const Ref<MainScene> home = MainScene::Instance();
    driver.WaitUntil("the pass's stage", [&] {
        const Ref<LevelPassSceneUI> view = home->levelPassSceneUI.As<LevelPassSceneUI>();
        const Ref<Node> gift = home->mainSceneUI->helpRewardsPoint;
        return view && view->CurScene() && gift && gift->ChildCount() > 0;
    });
    ASSERT_FALSE(home->helpSceneUI);
    driver.Tap("MainButton_LevelPass/Face");
    driver.WaitForWindow("Loading_HelpRewards", 5);
    driver.WaitUntil(
        "the gift's claim",
        [&] {
            const Ref<Node> claim = driver.Find("_getRewardsBtn");
            return claim && claim->ActiveInHierarchy();
        },
        12);
    EXPECT_TRUE(home->helpSceneUI) << "the room stands behind home";
    EXPECT_FALSE(home->levelPassSceneUI) << "the pass's stage goes once the room has loaded";
    driver.WaitForWindowToClose("Loading_HelpRewards");
    driver.Tap("_getRewardsBtn");
    driver.Tap("exitReviewOldBtn");
    driver.WaitForWindowToClose("Loading_HelpRewards");
    driver.WaitUntil("the pass's stage again", [&] {
        const Ref<LevelPassSceneUI> view = home->levelPassSceneUI.As<LevelPassSceneUI>();
        return view && view->CurScene();
    });
    driver.WaitForHome();
}

// Back home from a won level of the pass: three keys jump into the pass's button and are spent from the home's count.
// Short of a new stage the coins fly after them and the pop-ups go on; when they lift the pass to stage 2 the coins
// fly first, the keys follow 2.2 s later, and 1.1 s after them the pass opens on its upgrade instead of a pop-up.
TEST_F(LevelPassHome, AWonLevelsKeysJumpIntoThePassButtonAndAnUpgradeOpensThePass) {
    Home(3, 0, 0);
    JoinWith(10, 10);
    if (!GameMgr::IsActivityDownloaded(ActivityType::LevelPass2))
        GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::LevelPass2));
    struct Case {
        int before;
        bool upgrade;
    };
    for (const auto [before, upgrade] : {Case{10, false}, Case{46, true}}) {
        constexpr int kKeys = 3;
        Season().SetLevelPassKeyCount(before + kKeys, false);
        Season().SetLevelPassLastKeyCount(before, false);
        Season().SaveData();
        ActivityMgr::LevelPassCollectKeyNum = kKeys;
        ActivityMgr::isDoubleReward = false;
        GameMgr::isNeedFlyCoinOrStar = true;
        GameMgr::lastLevelHadGetCoinCount = 40;
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        driver.WaitForHome();
        const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
        std::optional<float> flies, jumps, opens;
        driver.WaitUntil("the keys and what follows them", [&] {
            if (!flies && driver.Window("RewardFlyAlert")) flies = Time::Now();
            if (!jumps && ActivityMgr::LevelPassCollectKeyNum == 0) jumps = Time::Now();
            if (!opens && driver.Window("LevelPassMainAlert")) opens = Time::Now();
            return jumps && (upgrade ? opens && !GameMgr::isNeedFlyCoinOrStar : !GameMgr::isNeedFlyCoinOrStar);
        });
        ASSERT_TRUE(flies && jumps) << before;
        ASSERT_TRUE(screen->mainBtn_LevelPass && screen->mainBtn_LevelPass->jumpObjContent);
        EXPECT_EQ(screen->mainBtn_LevelPass->jumpObjContent->ChildCount(), kKeys) << "a key for each";
        if (upgrade) {
            EXPECT_NEAR(*jumps - *flies, 2.2f, 0.1f) << "the coins fly first";
            ASSERT_TRUE(opens);
            EXPECT_NEAR(*opens - *jumps, 0.8f + 0.3f, 0.15f);
            driver.WaitForWindow("LevelPassUpgradeAlert");
        } else {
            EXPECT_NEAR(*flies - *jumps, 0.8f, 0.15f) << "the coins after the keys";
            driver.Wait(1);
            EXPECT_FALSE(driver.Window("LevelPassMainAlert")) << "no upgrade, so the pass stays shut";
        }
    }
}

// The earlier pass's boxes: an opening grants the one box that has become due, in the frame that notes it, so that
// closing the window before its presentation, or a kill, neither loses it nor lets the next opening grant it again.
TEST_F(LevelPassHome, AnOpeningGrantsTheDueBoxWithTheStepThatEarnsIt) {
    driver.SaveAtSecondRoom(30);
    driver.Launch();
    struct Case {
        int levels, given, coins, noted;
    };
    // Quillpeak's boxes hold 200, 400 and 800 coins.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{3, 0, 200, 3}, Case{9, 0, 400, 8}, Case{9, 8, 0, 8},
                          Case{15, 8, 800, 15}, Case{15, 0, 0, 0}, Case{16, 15, 0, 15}}) {
        ActivityData& events = PlayerData::GetActivityData();
        events.levelPassCurIdx = c.levels;
        events.levelPassRewardIdx = c.given;
        const int coins = PlayerData::GoldCoin();
        UIMgr::Instance()->ShowAlert<LevelPassActivityAlert>(LevelPassActivityAlert::kKey,
                                                             Unowned([](Ref<LevelPassActivityAlert> window) {
                                                                 if (window) window->SetData(false, 1);
                                                             }));
        const Ref<LevelPassActivityAlert> window =
            driver.WaitForWindow("LevelPassActivityAlert").As<LevelPassActivityAlert>();
        ASSERT_TRUE(window);
        EXPECT_EQ(PlayerData::GoldCoin(), coins + c.coins) << c.levels << " levels, " << c.given << " given";
        EXPECT_EQ(events.levelPassRewardIdx, c.noted) << c.levels << " levels";
        window->OnCloseBtn();
        driver.WaitForWindowToClose("LevelPassActivityAlert");
        Prefs::Commit();
        PlayerServer::Init();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + c.coins);
        EXPECT_EQ(PlayerData::GetActivityData().levelPassRewardIdx, c.noted);
    }
}

// The earlier pass, opened through the switchboard, has its button at home; a tap shows the cycle, and once three
// levels are done the tap grants the first box, lets the reward layer show it and reopens on the next state.
TEST_F(LevelPassHome, TheEarlierPassesButtonOpensItsBoxesAndComesBackAfterAGrant) {
    driver.LaunchToHome(60);
    Script::Run(driver, "event open LevelPass; wait 2");
    ASSERT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass).State, 1);
    driver.WaitUntil("the pass's button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/LevelPassBtn");
        return button && button->ActiveInHierarchy();
    });
    driver.Tap("MainSceneUI/LevelPassBtn");
    Ref<LevelPassActivityAlert> window = driver.WaitForWindow("LevelPassActivityAlert").As<LevelPassActivityAlert>();
    EXPECT_EQ(window->keyNumTxt->TextStr(), "0/15");
    driver.Wait(0.5f);
    EXPECT_TRUE(window->rewardTip1->isOnShow) << "the first box's tip shows by itself";
    window->OnCloseBtn();
    driver.WaitForWindowToClose("LevelPassActivityAlert");

    PlayerData::GetActivityData().levelPassCurIdx = 3;
    const int coins = PlayerData::GoldCoin();
    driver.Wait(0.5f);
    driver.Tap("MainSceneUI/LevelPassBtn");
    driver.WaitForWindow("LevelPassActivityAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200) << "the first box, as the window notes it";
    driver.WaitForWindow("FlyRewardCollectActivity");
    EXPECT_FALSE(driver.Window("LevelPassActivityAlert"));
    driver.Wait(3);
    driver.Tap("FlyRewardCollectActivity/getRewardBtn");
    window = driver.WaitForWindow("LevelPassActivityAlert").As<LevelPassActivityAlert>();
    EXPECT_EQ(window->keyNumTxt->TextStr(), "3/15");
    driver.Wait(0.5f);
    EXPECT_TRUE(window->rewardTip2->isOnShow) << "the next box's tip";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200) << "the reopened window grants nothing more";
    EXPECT_EQ(PlayerData::GetActivityData().levelPassRewardIdx, 3);
}

// A rank-up closed while no stage scene is on show (the pass's content not fetched) has no scene to move on from: the
// home screen keeps its layers and its taps.
TEST_F(LevelPassHome, ARankUpWithoutAStageSceneLeavesTheHomeScreenAsItWas) {
    Home(3, 0, 0);
    std::erase(GameMgr::HadDownloadedActivityList, int(ActivityType::LevelPass2));
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    ASSERT_TRUE(screen->rootObj->ActiveInHierarchy());
    MainScene::Instance()->EnterNewLevelPassScene(-1);
    driver.Wait(5);
    EXPECT_TRUE(screen->rootObj->ActiveInHierarchy());
}

// A rank-up's film zooms through the stage's door: while the old scene grows many times over, its door stays where it
// stood on the screen, where the zoom about the scene's middle carried the door off the top and filled the screen
// with the mountain's flank.
TEST_F(LevelPassHome, ARankUpZoomsThroughTheStagesDoor) {
    Home(1, 0, 0);
    ASSERT_TRUE(Entrance());
    driver.Tap("Enter");
    driver.WaitUntil("stage 1", [] { return State() == 3; }, 8);
    const Ref<MainSceneUI> home = MainScene::Instance()->mainSceneUI;
    driver.WaitUntil("the home screen", [&] { return home->rootObj->ActiveInHierarchy(); });
    const Ref<LevelPassSceneUI> view = MainScene::Instance()->levelPassSceneUI.As<LevelPassSceneUI>();
    ASSERT_TRUE(view && view->CurScene() && view->CurScene()->_doorSpine);
    const Ref<LevelPassScene> stage = view->CurScene();
    const Ref<Node> door = stage->_doorSpine->node;
    const Ref<Node> screen = view->node;
    const Vec3 before = screen->InverseTransformPoint(door->Position());
    MainScene::Instance()->EnterNewLevelPassScene(-1);
    driver.WaitUntil("the zoom", [&] { return stage && stage->_root->LocalScale().x > 2; }, 5);
    const Vec3 during = screen->InverseTransformPoint(door->Position());
    EXPECT_NEAR(during.x, before.x, 2);
    EXPECT_NEAR(during.y, before.y, 2);
}

// The next scene's file broken, in either move (the entrance into stage 1, a rank-up from stage 1), or the entrance's
// own: the look, the state and the home screen's taps stay as they were, and the entrance's button comes back for
// another try.
TEST_F(LevelPassHome, AMoveWhoseSceneCannotBeBuiltLeavesTheLookAndTheTapsAsTheyWere) {
    Home(1, 0, 0);
    // An entrance that cannot be built gives the home screen back, and the next tap builds it.
    Assets::FailNextLoad(PathU::GetResPath(LevelPassEnterScene::kPath));
    driver.Tap("MainButton_LevelPass/Face");
    driver.Wait(2);
    EXPECT_FALSE(Faults::Take().empty());
    ASSERT_TRUE(MainScene::Instance()->mainSceneUI->rootObj->ActiveInHierarchy());
    const Ref<LevelPassEnterScene> entrance = Entrance();
    ASSERT_TRUE(entrance);
    Assets::FailNextLoad(PathU::GetResPath(LevelPassSceneUI::StagePath(1)));
    driver.Tap("Enter");
    driver.Wait(5);
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
    EXPECT_EQ(State(), 2);
    EXPECT_TRUE(entrance->_enterBtn->node->ActiveSelf()) << "the entrance waits for another press";
    EXPECT_FALSE(entrance->_loadingObj->ActiveSelf());
    driver.Tap("Enter");
    driver.WaitUntil("stage 1", [] { return State() == 3; }, 8);

    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    driver.WaitUntil("the home screen", [&] { return screen->rootObj->ActiveInHierarchy(); });
    Assets::FailNextLoad(PathU::GetResPath(LevelPassSceneUI::StagePath(2)));
    MainScene::Instance()->EnterNewLevelPassScene(-1);
    driver.Wait(5);
    EXPECT_FALSE(Faults::Take().empty());
    EXPECT_EQ(State(), 3);
    EXPECT_TRUE(screen->rootObj->ActiveInHierarchy()) << "the home screen keeps its layers and its taps";
    const Ref<LevelPassSceneUI> view = MainScene::Instance()->levelPassSceneUI.As<LevelPassSceneUI>();
    ASSERT_TRUE(view && view->CurScene());
    EXPECT_TRUE(view->CurScene()->node->ActiveInHierarchy());
    EXPECT_FALSE(view->NextScene());
}

// The sixth milestone passed while the upgrade's window cannot be built: the milestones before it are paid, and the
// board takes taps and the back key again, where the mask raised for the upgrade stayed over it and only a kill left
// it.
TEST_F(LevelPassHome, AnUpgradeWhoseWindowCannotBeBuiltGivesTheBoardBack) {
    Home(3, 50, 30);
    const int coins = PlayerData::GoldCoin();
    // Both its loads: the queue's, and the window's own.
    for (int load = 0; load < 2; ++load)
        Assets::FailNextLoad("Assets/Res/" + std::string(LevelPassCollectBar::kUpgradeKey));
    const Ref<LevelPassMainAlert> board = OpenBoard();
    driver.Wait(4);
    EXPECT_FALSE(Faults::Take().empty()) << "the broken file is reported";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 175) << "the fifth milestone, before the sixth, is paid";
    EXPECT_FALSE(board->_mask->ActiveSelf());
    driver.PressBack();
    driver.WaitUntil("the board closed", [] { return !UIMgr::Instance()->GetAlert(LevelPassMainAlert::kKey); });
}

// The home screen's start reads the group of a pass in its scenes: another member's row written since the last read
// is in the leaderboard's list once the home screen is back, without a press on the entrance.
// Offline, a seat whose group was never read knows no place: the button shows none, where it showed the player first
// of a group of one; once the group is read, the place.
TEST_F(LevelPassHome, TheButtonShowsNoPlaceUntilTheGroupWasRead) {
    Home(3, 0, 0);
    JoinWith(5, 5);
    TeamWorld::PutLevelPassMate(driver, 2);
    ActivityMgr::LevelPassRankLoadDataTime = 0;
    FirebaseDbMgr::CleanLevelPassRankData();
    driver.SetOnline(false);
    FirebaseDbMgr::LoadLevelPassRankDatabase(true);
    const Ref<MainBtn_LevelPass> button = MainScene::Instance()->mainSceneUI->mainBtn_LevelPass;
    ASSERT_TRUE(button);
    button->RefreshView();
    EXPECT_FALSE(button->_rankTxt->node->ActiveSelf());
    driver.SetOnline(true);
    FirebaseDbMgr::LoadLevelPassRankDatabase(true);
    driver.WaitUntil("the group read", [] { return FirebaseDbMgr::myLevelPassRankList().size() == 2; });
    button->RefreshView();
    EXPECT_TRUE(button->_rankTxt->node->ActiveSelf());
    EXPECT_EQ(button->_rankTxt->TextStr(), LanguageMgr::GetFormatText("2004050", 1));
}

// The next season's group is its own: the last season's read tells nothing of it, and its cool-down does not hold
// the new group back. Seated again, the player's first look reads the new group at once.
TEST_F(LevelPassHome, ANewSeasonReadsItsOwnGroupAtOnce) {
    ASSERT_NO_FATAL_FAILURE(EndedBesideAMate(40, 40));
    ASSERT_GT(ActivityMgr::LevelPassRankLoadDataTime, 0);
    OpenBoard()->OnCloseBtn();
    driver.Step();
    ASSERT_TRUE(Season().RankId.empty()) << "the season is closed";
    EXPECT_FALSE(FirebaseDbMgr::IsLevelPassPlaceKnown()) << "the closed season's read goes with it";
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() + 20 * 86'400'000LL);
    ActivityMgr::SetLevelPassState(3);
    PlayerData::GetActivityData().SaveData();
    std::optional<bool> joined;
    ActivityMgr::LevelPassJoin(Unowned([&joined](bool ok) { joined = ok; }));
    driver.WaitUntil("the new seat", [&] { return joined.has_value(); });
    ASSERT_TRUE(*joined);
    TeamWorld::PutLevelPassMate(driver, 2);
    FirebaseDbMgr::LoadLevelPassRankDatabase(false);
    driver.Wait(2);
    EXPECT_EQ(FirebaseDbMgr::myLevelPassRankList().size(), 2u) << "the new group read at once";
}

// A season that ends before its group was ever read (its final read finds no answer in its patience) knows no place:
// the list holds the player's row alone, first of a group of one. The board keeps its running view and a close pays
// nothing; once the group answers, the finished view pays the place it gives.
TEST_F(LevelPassHome, AnEndedSeasonPaysItsPlaceOnlyOnceItsGroupWasRead) {
    Home(3, 0, 0);
    std::optional<bool> joined;
    ActivityMgr::LevelPassJoin(Unowned([&joined](bool ok) { joined = ok; }));
    driver.WaitUntil("the seat", [&] { return joined.has_value(); });
    TeamWorld::PutLevelPassMate(driver, 2);
    ServiceLink::Set(Service::Realtime, {.delay = 600});
    ActivityMgr::LevelPassRankLoadDataTime = 0;
    FirebaseDbMgr::CleanLevelPassRankData();
    Season().SetLevelPassKeyCount(40, false);
    Season().SaveData();
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 60'000);
    PlayerData::GetActivityData().SaveData();
    Ref<LevelPassMainAlert> board = OpenBoard();
    driver.Wait(8); // past the final read's patience
    ASSERT_EQ(FirebaseDbMgr::myLevelPassRankList().size(), 1u);
    EXPECT_FALSE(board->_topFinishedObj->ActiveSelf());
    // The player's row shows the place drawn: "-" with neither medal nor prize while none is, the medal once read.
    const auto place = [&board]() -> std::string {
        const Ref<RingCell> first = board->_rankList->GetItemAt(0);
        const Ref<LevelPassRankCell> row = first ? first->node->GetComponent<LevelPassRankCell>() : nullptr;
        if (!row) return "(no row)";
        if (row->csIcon->node->ActiveSelf()) return row->rankReward->node->ActiveSelf() ? "medal, prize" : "medal";
        return row->txtID->TextStr() + (row->rankReward->node->ActiveSelf() ? ", prize" : "");
    };
    EXPECT_EQ(place(), "-");
    const int coins = PlayerData::GoldCoin();
    board->OnCloseBtn();
    driver.WaitForWindowToClose("LevelPassMainAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(Season().RankId.empty()) << "the season waits for its claim";
    ServiceLink::Set(Service::Realtime, {});
    FirebaseDbMgr::LoadLevelPassRankDatabase(true);
    driver.WaitUntil("the group read", [] { return FirebaseDbMgr::myLevelPassRankList().size() == 2; }, 30);
    board = OpenBoard();
    driver.WaitUntil("the finished view", [&] { return board->_topFinishedObj->ActiveSelf(); });
    EXPECT_EQ(board->_rankTxt->TextStr(), "#1");
    EXPECT_EQ(place(), "medal, prize");
    board->OnCloseBtn();
    driver.Step();
    EXPECT_GT(PlayerData::GoldCoin(), coins) << "the place the group gave";
}

TEST_F(LevelPassHome, TheHomeScreensStartReadsThePassesGroup) {
    Home(3, 0, 0);
    JoinWith(5, 5);
    const std::vector<std::string> seat = Strings::Split(Season().RankId, '/');
    ASSERT_EQ(seat.size(), 4u);
    const std::string mate = Format("{0}/{1}/{2}/{3}", seat[0], seat[1], seat[2], seat[3] == "2" ? 3 : 2);
    bool done = false;
    Services::Get().jobRealtime->Commit(
        DbPath("LevelPassRank/" + mate),
        ValueMap{{"i", "mate"}, {"u", mate}, {"n", "Mate"}, {"k", 9}, {"t", int64_t(1)}}, std::nullopt,
        Unowned([&done](const Result<bool>&) { done = true; }));
    driver.WaitUntil("the mate's row", [&] { return done; });
    driver.MoveClock(600);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.WaitUntil("the group read", [] { return FirebaseDbMgr::myLevelPassRankList().size() == 2; });
    EXPECT_EQ(FirebaseDbMgr::myLevelPassRankList().front().n, "Mate") << "nine keys before the player's five";
}

// A full group of twenty: the small panel of a row opens below it high in the list's view, and above it near the
// view's bottom, so that it is always seen whole, wherever the row stands in the group.
TEST_F(LevelPassHome, ARowsPanelOpensWhereTheViewHasRoomForIt) {
    FullGroup();
    const Ref<LevelPassMainAlert> board = OpenBoard();
    driver.Wait(2);
    const Rect view = driver.ScreenRectOf(board->_rankList->node);
    // The first row, and the lowest row that the view shows whole.
    std::vector<Ref<LevelPassRankCell>> rows;
    for (int place = 0; place < 20; ++place) {
        const Ref<RingCell> cell = board->_rankList->GetItemAt(place);
        if (!cell || !cell->node->ActiveInHierarchy()) continue;
        const Rect at = driver.ScreenRectOf(cell->node);
        if (at.y < view.y || at.y + at.height > view.y + view.height) continue;
        const Ref<LevelPassRankCell> row = cell->node->GetComponent<LevelPassRankCell>();
        if (rows.size() < 2)
            rows.push_back(row);
        else
            rows.back() = row;
    }
    ASSERT_EQ(rows.size(), 2u);
    for (size_t at = 0; at < rows.size(); ++at) {
        const Ref<LevelPassRankCell>& row = rows[at];
        SCOPED_TRACE(row->txtID->TextStr());
        driver.Tap(row->bgClickBtn->node);
        driver.Wait(0.5f);
        ASSERT_TRUE(row->opPanel->ActiveInHierarchy());
        EXPECT_EQ(row->node->SiblingIndex(), int(row->node->Parent()->Children().size()) - 1)
            << "drawn over the rows after it, which would cover its panel";
        const Rect panel = driver.ScreenRectOf(row->opPanel);
        const float middle = driver.ScreenRectOf(row->node).Center().y;
        EXPECT_GE(panel.y, view.y);
        EXPECT_LE(panel.y + panel.height, view.y + view.height);
        // The shown tail hangs from the bubble towards the row.
        const Rect tail = driver.ScreenRectOf(at == 0 ? row->opArrowUp : row->opArrowDown);
        if (at == 0) {
            EXPECT_LT(panel.Center().y, middle) << "below the first row";
            EXPECT_TRUE(row->opArrowUp->ActiveSelf());
            EXPECT_GE(tail.y, panel.Max().y - 0.5f);
        } else {
            EXPECT_GT(panel.Center().y, middle) << "above the lowest row";
            EXPECT_TRUE(row->opArrowDown->ActiveSelf());
            EXPECT_LE(tail.y, panel.y);
            EXPECT_GE(tail.Max().y, panel.y) << "the tail at " << tail.y << " meets the bubble's foot at " << panel.y;
        }
    }
}

// On every screen shape the rows hold their key circles, and the player's own row, pinned at the foot of the list
// while it lies below the view, stands clear of the advert banner, which keeps its height where a tablet's fitter
// shrinks the window.
TEST_F(LevelPassHome, TheRowsHoldTheirKeysAndThePinnedRowStandsClearOfTheBanner) {
    FullGroup();
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    for (const Vec2Int shape : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}}) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        Display::SetSize(shape.x, shape.y);
        const Ref<LevelPassMainAlert> board = OpenBoard();
        driver.Wait(2);
        const Ref<Node> banner = driver.Find("AdvertBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        const Rect advert = driver.ScreenRectOf(banner->Child(0));
        const Ref<LevelPassRankCell> mine = board->_myRankItem;
        ASSERT_TRUE(mine->node->ActiveInHierarchy()) << "the last of twenty lies below the view";
        const Rect own = driver.ScreenRectOf(mine->goBg2);
        EXPECT_GE(own.y, advert.Max().y + 10) << "the pinned row's foot at " << own.y;
        const auto expectHeld = [&](const Ref<LevelPassRankCell>& row, const Ref<Node>& bg) {
            const Rect key = driver.ScreenRectOf(row->keyBg->node), frame = driver.ScreenRectOf(bg);
            EXPECT_GE(key.y, frame.y - 0.5f) << row->txtID->TextStr();
            EXPECT_LE(key.Max().y, frame.Max().y + 0.5f) << row->txtID->TextStr();
        };
        expectHeld(mine, mine->goBg2);
        const Ref<LevelPassRankCell> first = board->_rankList->GetItemAt(0)->node->GetComponent<LevelPassRankCell>();
        ASSERT_TRUE(first);
        expectHeld(first, first->goBg1);
        UIMgr::Instance()->CloseAlert(board);
        driver.WaitForWindowToClose("LevelPassMainAlert");
    }
}

// In front of a stage scene the start button counts the levels of the pass, not its stages: at stage 2 with seven
// levels won it offers the eighth.
TEST_F(LevelPassHome, TheStartButtonNamesThePassesNextLevel) {
    Home(4, 60, 60);
    Season().LevelCount = 7;
    Season().SaveData();
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    ASSERT_TRUE(screen->startGameBtn && screen->startGameBtn->txtLevel);
    EXPECT_EQ(screen->startGameBtn->txtLevel->TextStr(), "Level 8");
}

// The ladder opens where the player climbs: below the third milestone on the first ones, later around the
// milestone reached, and near the end on the last ones; a locked milestone's shade keeps to its panel.
TEST_F(LevelPassHome, TheLadderOpensOnTheMilestonesThePlayerClimbs) {
    Home(3, 0, 0);
    const std::vector<const LevelPassRewardVo*>& rows = ActivityMgr::LevelPassCollectRewards();
    const int n = int(rows.size());
    ASSERT_GE(n, 6);
    for (const int keys : {0, rows.at(1)->CollectNum, rows.at(4)->CollectNum, rows.back()->CollectNum}) {
        Season().SetLevelPassKeyCount(keys, false);
        Season().SetLevelPassLastKeyCount(keys, false);
        Season().SaveData();
        const int reached = ActivityMgr::GetLevelPassCollectLv(-1);
        SCOPED_TRACE(testing::Message() << keys << " keys, collect level " << reached);
        const Ref<LevelPassMainAlert> board = OpenBoard();
        driver.Tap("Collect/Tap");
        const Ref<LevelPassCollectAlert> ladder =
            driver.WaitForWindow("LevelPassCollectAlert").As<LevelPassCollectAlert>();
        ASSERT_TRUE(ladder);
        const Rect view = driver.ScreenRectOf(ladder->_scrollRect->node);
        const auto inView = [&](int milestone) {
            const Rect cell = driver.ScreenRectOf(ladder->_rewardCells.at(size_t(milestone))->node);
            return cell.y >= view.y - 0.5f && cell.Max().y <= view.Max().y + 0.5f;
        };
        EXPECT_TRUE(inView(std::clamp(reached + 1, 0, n - 1))) << "the milestone being filled";
        if (reached < 3) EXPECT_TRUE(inView(0)) << "the first milestone";
        ladder->OnCloseBtn();
        driver.WaitForWindowToClose("LevelPassCollectAlert");
        board->OnCloseBtn();
        driver.WaitForWindowToClose("LevelPassMainAlert");
    }
}

// The ladder scrolls under a finger put down anywhere in its view, beside the panels and between two of them as on
// one: a player brings the last milestone into view, and the first again.
TEST_F(LevelPassHome, AFingerBesideOrBetweenThePanelsScrollsTheLadderToEitherEnd) {
    Home(3, 0, 0);
    const Ref<LevelPassMainAlert> board = OpenBoard();
    driver.Tap("Collect/Tap");
    const Ref<LevelPassCollectAlert> ladder = driver.WaitForWindow("LevelPassCollectAlert").As<LevelPassCollectAlert>();
    ASSERT_TRUE(ladder);
    const std::vector<Ref<LevelPassCollectCell>>& cells = ladder->_rewardCells;
    ASSERT_GE(cells.size(), 6u);
    const Rect view = driver.ScreenRectOf(ladder->_scrollRect->node);
    const auto cellAt = [&](size_t milestone) { return driver.ScreenRectOf(cells.at(milestone)->node); };
    const auto inView = [&](size_t milestone) {
        const Rect cell = cellAt(milestone);
        return cell.y >= view.y - 0.5f && cell.Max().y <= view.Max().y + 0.5f;
    };
    // Beside the panels, in the list's margin that no row covers.
    const float beside = (cellAt(0).Max().x + view.Max().x) / 2;
    ASSERT_GT(view.Max().x - cellAt(0).Max().x, 20) << "a margin beside the panels";
    // Between the two panels nearest the view's middle.
    const auto between = [&] {
        Vec2 best = view.Center();
        float nearest = view.height;
        for (size_t i = 0; i + 1 < cells.size(); ++i) {
            const float gap = (cellAt(i).Max().y + cellAt(i + 1).y) / 2;
            if (std::abs(gap - view.Center().y) < nearest) {
                nearest = std::abs(gap - view.Center().y);
                best = Vec2(cellAt(i).Center().x, gap);
            }
        }
        return best;
    };
    const float reach = view.height * 0.3f;
    ASSERT_TRUE(inView(0));
    for (int drag = 0; drag < 20 && !inView(cells.size() - 1); ++drag) {
        driver.Drag({beside, view.Center().y + reach}, {beside, view.Center().y - reach});
        driver.Wait(1);
    }
    EXPECT_TRUE(inView(cells.size() - 1)) << "the last milestone, by a finger beside the panels";
    for (int drag = 0; drag < 20 && !inView(0); ++drag) {
        const Vec2 from = between();
        driver.Drag(from, from + Vec2(0, 2 * reach));
        driver.Wait(1);
    }
    EXPECT_TRUE(inView(0)) << "the first milestone, by a finger between two panels";
    ladder->OnCloseBtn();
    driver.WaitForWindowToClose("LevelPassCollectAlert");
    board->OnCloseBtn();
    driver.WaitForWindowToClose("LevelPassMainAlert");
}

// What the ladder shows is what it pays: the key-level milestones (the 6th and the 12th) show the next key and pay no
// item, every other shows its reward; the table's every milestone is paid, the last too, and its cell ticks only then.
TEST_F(LevelPassHome, TheLadderShowsWhatEachMilestonePaysToTheTablesLast) {
    Home(3, 0, 0);
    const std::vector<const LevelPassRewardVo*>& rows = ActivityMgr::LevelPassCollectRewards();
    const int n = int(rows.size());
    ASSERT_EQ(n, 18) << "the shipped season";
    const auto ladder = [&] {
        driver.Tap("Collect/Tap");
        return driver.WaitForWindow("LevelPassCollectAlert").As<LevelPassCollectAlert>();
    };
    const auto closeBoth = [&](const Ref<LevelPassCollectAlert>& open, const Ref<LevelPassMainAlert>& board) {
        open->OnCloseBtn();
        driver.WaitForWindowToClose("LevelPassCollectAlert");
        board->OnCloseBtn();
        driver.WaitForWindowToClose("LevelPassMainAlert");
    };

    Ref<LevelPassMainAlert> board = OpenBoard();
    Ref<LevelPassCollectAlert> open = ladder();
    ASSERT_EQ(int(open->_rewardCells.size()), n) << "a cell for each milestone of the table";
    for (int idx = 0; idx < n; ++idx) {
        const Ref<LevelPassCollectCell> cell = open->_rewardCells.at(size_t(idx));
        const bool keyLevel = LevelPassCollect::IsKeyLevelRow(*rows.at(size_t(idx)));
        SCOPED_TRACE(testing::Message() << "milestone " << idx + 1);
        ASSERT_TRUE(cell->_keyObj);
        EXPECT_EQ(cell->_keyObj->ActiveSelf(), keyLevel);
        EXPECT_EQ(cell->_reward->node->ActiveSelf(), !keyLevel);
    }
    closeBoth(open, board);

    // From 370 keys the last milestone is paid as the bar is set up, the bar stands full, and the ladder ticks it.
    const RewardConfig last = *RewardConfig::ParseStr(rows.back()->Reward, true);
    const int had = PlayerData::GetItemData().GetItemInfo(last.itemId).itemCount;
    Season().SetLevelPassKeyCount(rows.back()->CollectNum + 10, false);
    Season().SetLevelPassLastKeyCount(rows.at(size_t(n - 2))->CollectNum, false);
    Season().SaveData();
    board = OpenBoard();
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(last.itemId).itemCount, had + last.rewardCount);
    const Ref<ProgressEx> bar = board->_collectBar->_progress;
    EXPECT_LE(bar->CurValue(), bar->MaxValue()) << "the bar never overfills";
    EXPECT_TRUE(board->_collectBar->_completedObj->ActiveSelf());
    open = ladder();
    EXPECT_TRUE(open->_rewardCells.back()->_completeObj->ActiveSelf());
    closeBoth(open, board);
}

// After the season's end the list is shorter, under the final place and over the claim: wherever it is scrolled, the
// player's row is either whole in the list or pinned at its foot, never cut off there without its pinned copy.
TEST_F(LevelPassHome, TheFinishedViewPinsThePlayersRowWhileTheListCutsItOff) {
    FullGroup();
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 3'600'000);
    ActivityMgr::LevelPassRankLoadDataTime = TimeU::Now();
    const Ref<LevelPassMainAlert> board = OpenBoard();
    driver.Wait(2);
    ASSERT_TRUE(board->_topFinishedObj->ActiveSelf());
    const Ref<ScrollView> scroll = board->_rankList->GetScrollRect();
    const Rect view = driver.ScreenRectOf(scroll->node);
    // The last row, whose top stands 19 pitches down the list, from wholly below the view to wholly inside it.
    const float range = scroll->Content()->Size().y - scroll->node->Size().y;
    ASSERT_GT(range, 0);
    for (const float rowsShown : {0.3f, 0.5f, 0.9f, 1.2f}) {
        SCOPED_TRACE(testing::Message() << rowsShown << " of the last row in the list's view");
        const float y =
            19 * LevelPassMainAlert::kRowPitch + rowsShown * LevelPassMainAlert::ITEM_HEIGHT - scroll->node->Size().y;
        scroll->SetVerticalNormalizedPosition(std::clamp(1 - y / range, 0.f, 1.f));
        driver.Wait(0.2f);
        const Ref<RingCell> cell = board->_rankList->GetItemAt(19);
        const Ref<LevelPassRankCell> row = cell ? cell->node->GetComponent<LevelPassRankCell>() : nullptr;
        const bool listed = row && row->goRoot->ActiveInHierarchy();
        const bool pinned = board->_myRankItem->node->ActiveSelf();
        EXPECT_TRUE(pinned || (listed && driver.ScreenRectOf(row->node).y >= view.y - 0.5f)) << "whole or pinned";
        EXPECT_FALSE(pinned && listed) << "the player's row is seen once";
    }
}

// The finished level pass's list starts where its result ends: the first two places show whole above the pinned own
// row, which before stood over the second place on the tablet.
class LevelPassFinishedShapes : public testing::TestWithParam<Vec2Int> {};

TEST_P(LevelPassFinishedShapes, TheFinishedListStartsWhereTheResultEnds) {
    Driver driver({.size = GetParam()});
    Gallery::Open(driver, "LevelPassFinished");
    const Ref<Node> result = driver.Find("LevelPassMainAlert/Finished");
    const Ref<Node> list = driver.Find("LevelPassMainAlert/List");
    const Ref<Node> mine = driver.Find("LevelPassMainAlert/Mine");
    ASSERT_TRUE(result && list && mine && mine->ActiveInHierarchy());
    const float unit = driver.ScreenRectOf(mine).height / mine->Size().y;
    const Rect shown = driver.ScreenRectOf(list);
    EXPECT_NEAR(driver.ScreenRectOf(result).Min().y, shown.Max().y, unit);
    const float pitch = LevelPassMainAlert::kRowPitch * unit;
    EXPECT_GE((shown.Max().y - driver.ScreenRectOf(mine).Max().y) / pitch, 2.0f) << "places clear of the own row";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelPassFinishedShapes,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

namespace {

// The pass on a larkbloom-server of its own.
class LevelPassOnServer : protected TestServer::ForTheGame, public LevelPassHome {};

}

// A group the server drew ranks its one player first: the finished view reads "#1", with no word of a place not won,
// and the claim pays the first place and counts the win once, however often it is pressed, saved with the ended season.
TEST_F(LevelPassOnServer, APlayerAloneInTheGroupTheServerDrewIsFirstAndIsPaidFirstPlaceOnce) {
    ASSERT_NO_FATAL_FAILURE(EndedAloneInTheGroup());
    const Ref<LevelPassMainAlert> board = OpenBoard();
    ASSERT_TRUE(board->_topFinishedObj->ActiveSelf());
    EXPECT_EQ(board->_rankTxt->TextStr(), "#1");
    EXPECT_EQ(board->_claimTxt->TextId(), "1001021");
    driver.Wait(1);
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText("2020078")));
    const int place =
        RewardConfigSet::ParseStr(ActivityMgr::LevelPassRankRewards().at(0)->Reward).rewardConfigList.at(0).rewardCount;
    const int coins = PlayerData::GoldCoin();
    board->OnCloseBtn();
    board->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + place) << "the first place's coins, once";
    EXPECT_EQ(Season().WinCount, 1);
    Prefs::Commit();
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + place);
    EXPECT_EQ(PlayerData::GetLevelPassData().WinCount, 1);
    EXPECT_TRUE(PlayerData::GetLevelPassData().RankId.empty());
}
