// The story rooms, played by taps on the real screen and rooms.
#include "lab/Driver.h"

#include "engine/core/Format.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Groups.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/follow/Followers.h"
#include "game/core/kinds/ItemId.h"
#include "game/debug/GMMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/PopRewards.h"
#include "game/story/HGDecorateBtn.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"
#include "game/story/StoryScrollMapAlert.h"
#include "game/story/StoryU.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Script.h"
#include "services/core/ServiceLink.h"
#include "tests/game/KilledGame.h"

#include <gmock/gmock.h>

#include <fstream>

using testing::ElementsAre;

namespace {

HelpGameData& Record() { return PlayerData::GetHelpGameData(); }

// The coins of the room's box.
int BoxCoins() {
    int coins = 0;
    for (const RewardConfig& reward : Record().GetScenceRewardConfigSet(true).rewardConfigList)
        if (reward.itemId == int(ItemId::GoldCoin)) coins += reward.rewardCount;
    return coins;
}

// The room of the saved record, opened over the stage and switched to decorating, as home's button does.
Ref<HelpGameSceneUI> OpenSavedRoom(Driver& driver, float settle = 2) {
    UIMgr::Instance()->ShowAlert(HelpGameSceneUI::kKey, {.uiOrder = UIOrder::Scene, .showBlackBgType = kNoMask});
    const Ref<HelpGameSceneUI> screen = driver.WaitForWindow("HelpSceneUI").As<HelpGameSceneUI>();
    driver.WaitUntil("the room", [&] { return screen->curLoadedSceneId == Record().mCurrentHelpSceneId; });
    Record().mHelpModule = true;
    ObserverMgr::notifyObserver("HelpGame_ModuleChange");
    driver.Wait(settle);
    return screen;
}

class StoryRoom : public testing::Test {
protected:
    Ref<HelpGameSceneUI> Open(int chapter, std::vector<int> done, int stars, bool talkSeen = true, float settle = 2) {
        driver.OpenStage();
        driver.SaveRoom(chapter, std::move(done), stars);
        if (talkSeen) PrefsU::SetInt("HadShowHelpSceneTalk", chapter);
        screen = OpenSavedRoom(driver, settle);
        return screen;
    }

    bool Shows(std::string_view path) const {
        const Ref<Node> node = driver.Find(path);
        return node && node->ActiveInHierarchy();
    }

    Driver driver;
    Ref<HelpGameSceneUI> screen;
};

// The first room's settings button readies the settings window's pictures before it opens it.
TEST_F(StoryRoom, TheSettingsButtonPreloadsTheSettingsWindow) {
    Open(1, {}, 0);
    const std::string picture = ResU::GetLoadSpriteFromAtlasPath("Setting", "SoundClose");
    ASSERT_FALSE(ResU::IsCached(picture));
    driver.Find("HelpSceneUI/settingBtn")->GetComponent<Button>()->Click();
    driver.Step(1);
    EXPECT_TRUE(ResU::IsCached(picture)) << "the window asks for them only as its switches turn";
    driver.WaitForWindow("SettingAlert");
}

// In a development build the room's debug button goes on its template's child "GM", which shows while the room does.
TEST_F(StoryRoom, TheDebugButtonGoesOnTheRoomsOwnPlace) {
    Open(2, {}, 0);
    QVConst::kDebugMode = 0;
    const Ref<Node> gm = screen->node->Find("GM");
    ASSERT_TRUE(gm) << "the room's template holds the debug button's place";
    static_cast<BaseAlert&>(*screen).OpenGM();
    driver.Wait(0.5f);
    EXPECT_EQ(gm->ActiveSelf(), screen->animState() == 1);
    EXPECT_TRUE(gm->GetComponentInChildren<CommonBtn_GM>(true)) << "the debug button";
    QVConst::kDebugMode = 2;
}

TEST_F(StoryRoom, BuyingATaskPaysRevealsItFillsTheBarAndOpensWhatFollows) {
    Open(2, {}, 10);
    EXPECT_TRUE(Shows("Task2001/decorationBtn"));
    EXPECT_FALSE(Shows("Task2003/decorationBtn")) << "2003 waits for 2001";
    driver.Tap("Task2001/decorationBtn");
    EXPECT_EQ(PlayerData::StarCount(), 9);
    EXPECT_THAT(Record().mHadDecoratedIdList, ElementsAre(2001)) << "recorded at the tap";
    driver.Wait(4);
    EXPECT_TRUE(Shows("Task2001/New"));
    EXPECT_FALSE(Shows("Task2001/decorationBtn"));
    EXPECT_TRUE(Shows("Task2003/decorationBtn"));
    EXPECT_TRUE(driver.Shows("1/8"));
    EXPECT_TRUE(driver.Shows("Oh! The room feels brighter already.")) << "Alder says the task's line";
}

TEST_F(StoryRoom, AMarkerLeavesOnceItsCountIsReachedAndTheLastTaskGivesTheChestOnce) {
    Open(2, {2001, 2002, 2003, 2004, 2005, 2006, 2007}, 9);
    EXPECT_EQ(screen->MidRewardCount(), 0) << "the markers at 3 and 6 were passed";
    driver.Tap("Task2008/decorationBtn");
    driver.Wait(5);
    EXPECT_EQ(Record().mMaxFinishHelpSceneId, 2);
    EXPECT_EQ(Record().mHadGetFinishBoxSceneId, 2);
    EXPECT_FALSE(Record().mHelpModule) << "the room hands over to the home screen";
}

TEST_F(StoryRoom, AMarkersRewardIsGrantedWithTheTaskThatReachesItAndItsMarkerThenLeaves) {
    Open(2, {2001, 2002}, 10);
    EXPECT_EQ(screen->MidRewardCount(), 2);
    // The markers stand over the bar, clear of the star counter above them.
    const Ref<Node> pill = driver.Find("starBar/Pill");
    int markers = 0;
    for (const Ref<Node>& marker : driver.Find("Splits")->Children()) {
        if (!marker->ActiveSelf() || !marker->Find("content")) continue;
        ++markers;
        for (const Ref<Node>& part : marker->Children())
            EXPECT_FALSE(part->WorldRect().Overlaps(pill->WorldRect())) << part->Name();
    }
    EXPECT_EQ(markers, 2);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("Task2003/decorationBtn");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "in the frame that records the task, before any flight";
    bool poppedUp = false;
    for (int frame = 0; frame < 300 && !poppedUp; ++frame) {
        driver.Step();
        for (const Ref<PopRewards>& popUp : Scenes::FindAll<PopRewards>()) poppedUp |= popUp->node->ActiveInHierarchy();
    }
    EXPECT_TRUE(poppedUp) << "the marker leaves with its reward flying to its counter";
    driver.Wait(5);
    EXPECT_EQ(screen->MidRewardCount(), 1) << "the marker at 3 has gone";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "and only once";
}

TEST_F(StoryRoom, AMarkerShowsItsCoinsByNumberAndASingleItemWithoutACount) {
    Open(2, {}, 10); // 50 coins at 3 tasks, one bomb at 6
    driver.Wait(1);
    std::vector<std::string> texts;
    for (const Ref<Node>& marker : driver.Find("Splits")->Children()) {
        if (!marker->ActiveSelf() || !marker->Find("content")) continue;
        std::string shown;
        for (const Ref<Label>& label : marker->GetComponentsInChildren<Label>())
            if (label->IsActiveAndEnabled()) shown += label->Text();
        texts.push_back(shown);
    }
    EXPECT_THAT(texts, testing::ElementsAre("50", ""));
}

// The chest's list of what it holds, opened by a tap on the chest, closes on a press anywhere else, as every tip of
// the game does, and the markers it hid grow back; a tap on the chest opens and closes it.
TEST_F(StoryRoom, TheChestsTipClosesOnAPressElsewhereAndTheMarkersComeBack) {
    Open(2, {}, 10);
    driver.Wait(1);
    const Ref<Node> tip = driver.Find("HelpSceneUI")->FindDescendant("rewardBoxContentTip");
    ASSERT_TRUE(tip);
    const auto markersShown = [&] {
        int shown = 0;
        for (const Ref<Node>& marker : driver.Find("Splits")->Children())
            shown += marker->ActiveInHierarchy() && marker->Find("content") && marker->LocalScale().x > 0.9f;
        return shown;
    };
    ASSERT_EQ(markersShown(), 2);
    for (const char* press : {"elsewhere", "the chest"}) {
        SCOPED_TRACE(press);
        driver.Tap("giftBoxBtn");
        driver.Wait(0.6f);
        ASSERT_TRUE(tip->ActiveInHierarchy() && tip->LocalScale().x > 0.9f) << "the tip is open";
        EXPECT_EQ(markersShown(), 0) << "the markers make way for it";
        if (press == std::string_view("elsewhere")) {
            driver.TapAt({0.15f, 0.45f}); // the greenhouse's glass, away from the tasks, the talker and the chest
        } else {
            driver.Tap("giftBoxBtn");
        }
        driver.Wait(0.6f);
        EXPECT_FALSE(tip->ActiveInHierarchy() && tip->LocalScale().x > 0.05f) << "closed";
        EXPECT_EQ(markersShown(), 2) << "the markers are back";
    }
}

class EveryStoryRoom : public StoryRoom, public testing::WithParamInterface<int> {};

TEST_P(EveryStoryRoom, NoTaskButtonReachesTheBarItsMarkersOrTheStarCounter) {
    Open(GetParam(), {}, 0);
    std::vector<Ref<Node>> hub = {driver.Find("starBar/Pill"), driver.Find("progress")};
    for (const Ref<Node>& marker : driver.Find("Splits")->Children())
        if (marker->Find("content"))
            for (const Ref<Node>& part : marker->Children()) hub.push_back(part);
    int buttons = 0;
    for (const Ref<HGDecorateBtn>& button : screen->node->GetComponentsInChildren<HGDecorateBtn>(true)) {
        // Measured at full size, whether it has popped in yet or not.
        const Ref<Node> root = button->node->Find("Root");
        root->SetLocalScale(1);
        ++buttons;
        for (const Ref<Node>& part : {root->Find("Disc"), root->Find("Price")})
            for (const Ref<Node>& top : hub)
                EXPECT_FALSE(part->WorldRect().Overlaps(top->WorldRect()))
                    << button->node->Parent()->Name() << " " << part->Name() << " " << top->Name();
    }
    EXPECT_GE(buttons, 6);
}

// The kitchen keeps its tasks low, and a new player sees it under the rescue screen's own hub.
INSTANTIATE_TEST_SUITE_P(Rooms, EveryStoryRoom, testing::Range(2, 11));

// A task's button is drawn with its task, so a piece of a task drawn after it may lie over its face. Every button
// of a room shown at once, the room is drawn with its pieces and without them: no pixel of a button's disc or price
// may change, since a piece beneath them is hidden by them either way.
class EveryStoryRoomDrawn : public testing::TestWithParam<int> {};

TEST_P(EveryStoryRoomDrawn, NoPieceIsDrawnOverATaskButton) {
    Driver driver({.draw = true, .size = {540, 960}});
    driver.OpenStage();
    driver.SaveRoom(GetParam(), {}, 0);
    PrefsU::SetInt("HadShowHelpSceneTalk", GetParam());
    const Ref<HelpGameSceneUI> screen = OpenSavedRoom(driver, 1);
    std::vector<Ref<Node>> buttons, pieces;
    for (const Ref<HGDecorateBtn>& button : screen->node->GetComponentsInChildren<HGDecorateBtn>(true)) {
        Tween::KillAll(button->node);
        button->node->SetActive(true);
        button->node->SetLocalScale(1);
        const Ref<Node> root = button->node->Find("Root");
        Tween::KillAll(root);
        root->SetLocalScale(1);
        buttons.push_back(button->node);
        for (const char* look : {"Old", "New"})
            if (const Ref<Node> group = button->node->Parent()->Find(look)) pieces.push_back(group);
    }
    ASSERT_GE(buttons.size(), 6u);
    for (const Ref<Node>& group : pieces) group->SetActive(group->Name() == "Old");
    driver.Wait(0.05f);
    const auto inner = [&](const Ref<Node>& part) {
        const Rect place = driver.ScreenRectOf(part);
        return Rect{place.x + place.width * 0.2f, place.y + place.height * 0.2f, place.width * 0.6f,
                    place.height * 0.6f};
    };
    for (const char* look : {"Old", "New"}) {
        for (const Ref<Node>& group : pieces) group->SetActive(group->Name() == look);
        const Bitmap with = Renderer::Capture();
        for (const Ref<Node>& group : pieces) group->SetActive(false);
        const Bitmap without = Renderer::Capture();
        for (const Ref<Node>& button : buttons) {
            for (const char* part : {"Root/Disc", "Root/Price"}) {
                const Rect place = inner(button->Find(part));
                int covered = 0;
                for (int y = int(place.y); y < int(place.y + place.height); ++y)
                    for (int x = int(place.x); x < int(place.x + place.width); ++x) {
                        if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
                        const size_t at = (size_t(with.height - 1 - y) * with.width + x) * 4;
                        int most = 0;
                        for (int c = 0; c < 3; ++c)
                            most = std::max(most, std::abs(int(with.pixels[at + c]) - int(without.pixels[at + c])));
                        covered += most >= 64;
                    }
                EXPECT_LT(covered, int(place.width * place.height * 0.02f))
                    << button->Parent()->Name() << " " << part << " under a piece of another task (" << look << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, EveryStoryRoomDrawn, testing::Range(2, 11));

TEST_F(StoryRoom, DecorateAllTakesTheSummedPriceAndRevealsEveryRemainingTask) {
    Open(2, {2001, 2002, 2003, 2004, 2005}, 20);
    const int coins = PlayerData::GoldCoin() + BoxCoins();
    ASSERT_TRUE(Shows("_decrateAllBtn"));
    driver.Tap("_decrateAllBtn");
    driver.Wait(6);
    EXPECT_EQ(PlayerData::StarCount(), 20 - (2 + 2 + 3));
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "the room's box, paid once";
    EXPECT_TRUE(Record().IsCurSceneHadDecoratedFinished(-1));
    for (const char* task : {"Task2006/New", "Task2007/New", "Task2008/New"}) EXPECT_TRUE(Shows(task)) << task;
    EXPECT_EQ(Record().mMaxFinishHelpSceneId, 2);
}

// A game killed as decorate-all reveals the room, its stars spent and every task recorded, has the room's box paid at
// the next launch, where the next visit goes on to the next room: the box comes with the tasks that complete the room.
TEST(StoryRoomKilled, DuringDecorateAllsRevealKeepsTheRoomsBox) {
    KilledGame game;
    ASSERT_TRUE(game.Play([&](Driver& driver) {
        driver.OpenStage();
        driver.SaveRoom(2, {2001, 2002, 2003, 2004, 2005}, 20);
        PrefsU::SetInt("HadShowHelpSceneTalk", 2);
        ASSERT_GT(BoxCoins(), 0);
        std::ofstream(game.folder + "/coins") << PlayerData::GoldCoin() + BoxCoins();
        OpenSavedRoom(driver);
        driver.Tap("_decrateAllBtn");
        driver.WaitUntil("the tasks recorded", [] { return Record().IsCurSceneHadDecoratedFinished(-1); }, 5);
        ASSERT_TRUE(driver.Window("HelpSceneUI")) << "killed before the reveal's end";
    }));
    int coins = 0;
    std::ifstream(game.folder + "/coins") >> coins;
    game.Launch().WaitForHome(60);
    EXPECT_EQ(PlayerData::StarCount(), 20 - (2 + 2 + 3));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
}

// The last room the game offers, its last task bought and the game killed during the reveal: the next launch counts
// every room finished and offers the coming rooms, where an open last room would send the decorate button after a
// room that does not exist.
TEST(StoryRoomKilled, DuringTheLastRoomsLastRevealLeavesEveryRoomFinished) {
    KilledGame game;
    const int last = 10;
    ASSERT_TRUE(game.Play([&](Driver& driver) {
        driver.OpenStage();
        driver.SaveRoom(last, {10001, 10002, 10003, 10004, 10005, 10006, 10007}, 6);
        PrefsU::SetInt("HadShowHelpSceneTalk", last);
        OpenSavedRoom(driver);
        driver.Tap("Task10008/decorationBtn");
        driver.WaitUntil("the task recorded", [] { return Record().IsCurSceneHadDecoratedFinished(-1); }, 5);
        ASSERT_TRUE(driver.Window("HelpSceneUI")) << "killed before the reveal's end";
    }));
    Driver& driver = game.Launch();
    driver.WaitForHome(60);
    ASSERT_EQ(GameMgr::helpGame_MaxCanPlaySceneId(), last);
    EXPECT_TRUE(Record().IsAllScencesHadDecoratedFinished());
    EXPECT_TRUE(Record().HasPickedCurSceneGrandRewardData());
    driver.Wait(1);
    const Ref<Node> comingSoon = driver.Find("ComingSoon");
    EXPECT_TRUE(comingSoon && comingSoon->ActiveInHierarchy()) << "the decorate button offers the coming rooms";
}

TEST_F(StoryRoom, TheOpeningTalkTypesItselfNextCompletesALineAndSkipEndsIt) {
    Open(2, {}, 10, false);
    EXPECT_EQ(PrefsU::GetInt("HadShowHelpSceneTalk", -1), 2) << "written as it starts, so it never plays twice";
    EXPECT_TRUE(Shows("talkObj"));
    driver.Wait(0.6f);
    driver.Tap("nextTalkBtn");
    EXPECT_TRUE(
        driver.Shows("Goodness, the old greenhouse! Your grandmother grew the finest lemons in Larkbloom here."));
    driver.Tap("nextTalkBtn");
    driver.Wait(1);
    EXPECT_TRUE(Shows("talkObj"));
    driver.Tap("skipTalkBtn");
    driver.Wait(1.5f);
    EXPECT_FALSE(Shows("talkObj"));
    EXPECT_TRUE(Shows("Task2001/decorationBtn")) << "the decorations start after the talk";
}

TEST_F(StoryRoom, ASkipBeforeThePanelCameInLeavesTheRoomUnzoomed) {
    Open(2, {}, 10, false, 0.3f);
    EXPECT_TRUE(Shows("talkObj"));
    driver.Tap("skipTalkBtn");
    driver.Wait(2);
    EXPECT_FALSE(Shows("talkObj"));
    EXPECT_FLOAT_EQ(driver.Find("sceneRoot")->LocalScale().x, 1);
}

// A purchase that leaves no task the stars pay for points the finger at the task that the room guides to, whose tap
// starts the next level: in the kitchen at level 5, and in a later room, where the finger otherwise keeps away.
struct TooDear {
    int room;
    std::vector<int> done;
    int stars;
    std::string bought, pointed;
};

class StoryRoomWayOn : public StoryRoom, public testing::WithParamInterface<TooDear> {};

TEST_P(StoryRoomWayOn, APurchaseThatLeavesEveryTaskTooDearPointsTheWayToTheNextLevel) {
    const TooDear& room = GetParam();
    Open(room.room, room.done, room.stars);
    PlayerData::SetMaxUnlockLevelId(5);
    driver.Tap(room.bought + "/decorationBtn");
    driver.Wait(6);
    const Ref<Node> finger = driver.Find("decorateBtnFinger");
    ASSERT_TRUE(finger && finger->ActiveInHierarchy()) << "the way on is shown";
    EXPECT_EQ(finger->GetComponent<LocalFollow>()->followParent, driver.Find(room.pointed + "/decorationBtn"));
    driver.Tap(room.pointed + "/decorationBtn");
    driver.WaitUntil(
        "the next level",
        [this] { return driver.Window("GameStartAlert") || Scenes::Active()->Name() == "LevelScene"; }, 20);
}

INSTANTIATE_TEST_SUITE_P(, StoryRoomWayOn,
                         testing::Values(TooDear{1, {1001, 1002, 1003, 1004}, 3, "Task1006", "Task1005"},
                                         TooDear{2, {}, 1, "Task2001", "Task2002"}),
                         [](const testing::TestParamInfo<TooDear>& info) {
                             return "Room" + std::to_string(info.param.room);
                         });

// The finger that points at the room's tasks goes with them: after the first decoration and Done, home shows no hand
// pointing at where a task stood.
TEST(StoryFinger, LeavesWithDecorationMode) {
    Driver driver;
    Script::Run(driver, "open StoryHomeGuideToDecorating; tap helpBtn; wait 3; tap HelpSceneUI/skipTalkBtn; wait 2; "
                        "tap HelpSceneUI/decorationBtn; wait 6; dismiss");
    const Ref<Node> finger = driver.Find("decorateBtnFinger");
    ASSERT_TRUE(finger && finger->ActiveInHierarchy()) << "it points at the next task";
    Script::Run(driver, "tap HelpSceneUI/exitBtn; wait 4; dismiss");
    ASSERT_TRUE(driver.Find("MainSceneUI/startBtn")->ActiveInHierarchy());
    EXPECT_FALSE(finger->ActiveInHierarchy());
    Script::Run(driver, "tap helpBtn; wait 6");
    EXPECT_TRUE(finger->ActiveInHierarchy()) << "back in the room, it points again";
}

// The kitchen's first task costs the one star that a new player is given; without it the task starts no level.
TEST_F(StoryRoom, TheKitchensFirstTaskTakesTheWelcomeStarAndStartsNoLevelWithoutIt) {
    Open(1, {}, 0);
    const std::string scene = Scenes::Active()->Name();
    driver.Tap("Task1001/decorationBtn");
    driver.Wait(2);
    EXPECT_TRUE(Record().mHadDecoratedIdList.empty());
    EXPECT_EQ(Scenes::Active()->Name(), scene);
    PlayerData::SetStarCount(1);
    driver.Tap("Task1001/decorationBtn"); // the button takes a tap again
    EXPECT_THAT(Record().mHadDecoratedIdList, ElementsAre(1001));
    EXPECT_EQ(PlayerData::StarCount(), 0);
    driver.Wait(4);
    EXPECT_EQ(driver.Find("Task1001/Figure/new")->ActiveInHierarchy(), true);
}

}

namespace {

TEST_F(StoryRoom, TheStoryMapOpensAtTheRoomInPlayAndShowsAFinishedOneAgain) {
    Open(3, {3001}, 5);
    GameMgr::HadDownloadedSceneList = {1, 2, 3, 4};
    driver.Tap("storyMapBtn");
    const Ref<BaseAlert> map = driver.WaitForWindow("StoryScrollMapAlert");
    driver.Wait(0.5f);
    const Ref<StoryScrollMapAlert> window = map.As<StoryScrollMapAlert>();
    const std::vector<int>& rows = window->SceneIds();
    const int third = int(std::ranges::find(rows, 3) - rows.begin());
    EXPECT_LE(window->List()->StartIndex(), third) << "the row of room 3 is in view";
    EXPECT_GE(window->List()->EndIndex(), third);
    window->List()->SkipToIndex(third + 1);
    driver.Wait(0.5f);
    const Ref<RingCell> roomTwo = window->List()->GetItemAt(third + 1);
    ASSERT_TRUE(roomTwo);
    const Ref<Node> view = roomTwo->node->Find("Content/viewBtn");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->ActiveInHierarchy());
    EXPECT_EQ(roomTwo.As<StoryScrollMapCell>()->GetSceneId(), 2);
    view->GetComponent<ButtonEx>()->Click();
    driver.WaitUntil("the old room", [this] { return screen->curLoadedSceneId == 2; });
    driver.Wait(0.5f);
    EXPECT_TRUE(Shows("exitReviewOldBtn"));
    EXPECT_FALSE(Shows("exitBtn"));
    driver.Tap("exitReviewOldBtn");
    driver.WaitUntil("the room in play", [this] { return screen->curLoadedSceneId == 3; });
    EXPECT_EQ(Record().mCurrentHelpSceneId, 3);
}

// The last room finished, the map stamps its row and then brings the row of the rooms to come into view, whose way
// to the level pass comes up 1.2 s after that, not before the stamp has landed; the next opening shows it at once.
TEST(StoryMap, TheLastRoomsStampLeadsToTheComingRoomsAndTheirLevelPassButton) {
    Driver driver;
    driver.OpenStage();
    const int last = GameMgr::helpGame_MaxCanPlaySceneId();
    std::vector<int> tasks;
    for (const DecorationTaskVo* task : StoryU::TasksOf(last)->helpGameDecorationVoList)
        tasks.push_back(task->DecorateId);
    driver.SaveRoom(last, tasks);
    Record().mMaxFinishHelpSceneId = last;
    Record().mHadGetFinishBoxSceneId = last;
    Record().SaveData();
    PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(false);
    GameMgr::HadDownloadedSceneList.clear();
    for (int scene = 1; scene <= last; ++scene) GameMgr::HadDownloadedSceneList.push_back(scene);
    auto landed = std::make_shared<float>(-1);
    ObserverMgr::addObserver("HelpGame_UnlockNextSceneCell", Callback<>(Unowned([landed] { *landed = Time::Now(); })));

    Ref<StoryScrollMapAlert> window;
    const auto open = [&] {
        UIMgr::Instance()->ShowAlert(StoryScrollMapAlert::kKey, {.showBlackBgType = kNoMask});
        window = driver.WaitForWindow("StoryScrollMapAlert").As<StoryScrollMapAlert>();
    };
    const auto levelPassShows = [&] {
        const Ref<RingCell> row = window->List()->GetItemAt(0);
        const Ref<Node> button = row ? row->node->FindDescendant("levelPassBtn") : Ref<Node>();
        return button && button->ActiveInHierarchy();
    };
    open();
    ASSERT_EQ(window->SceneIds().front(), -1);
    EXPECT_FALSE(levelPassShows()) << "not before the stamp";
    driver.WaitUntil("the stamp to land", [&] { return *landed >= 0 || levelPassShows(); }, 10);
    EXPECT_FALSE(levelPassShows());
    driver.WaitUntil("the level-pass button", levelPassShows, 5);
    EXPECT_NEAR(Time::Now() - *landed, 1.2f, 0.1f) << "1.2 s after the list set off for the row";
    EXPECT_TRUE(PlayerData::IsHadPlayedHGScrollMapUnlockAni());

    UIMgr::Instance()->CloseAlert(StoryScrollMapAlert::kKey);
    driver.WaitForWindowToClose("StoryScrollMapAlert");
    open();
    window->List()->SkipToIndex(0);
    driver.Wait(0.3f);
    EXPECT_TRUE(levelPassShows()) << "seen once, there at once";
}

// The map's scroll tips, shown while the list moves, fade away once it has stood still for a second rather than
// blinking out, and come back whole the next time they show.
TEST_F(StoryRoom, TheStoryMapsScrollTipsFadeOutOnceTheListStandsStill) {
    Open(3, {3001}, 5);
    GameMgr::HadDownloadedSceneList = {1, 2, 3, 4};
    driver.Tap("storyMapBtn");
    const Ref<StoryScrollMapAlert> window = driver.WaitForWindow("StoryScrollMapAlert").As<StoryScrollMapAlert>();
    driver.Wait(1.5f);
    window->List()->MoveToIndex(2, false);
    const Ref<Node> top = window->node->FindDescendant("topBtn"), bottom = window->node->FindDescendant("bottomBtn");
    ASSERT_TRUE(top && bottom);
    Ref<Node> tip;
    driver.WaitUntil("a scroll tip", [&] {
        tip = top->ActiveSelf() ? top : bottom->ActiveSelf() ? bottom : Ref<Node>();
        return bool(tip);
    });
    int fadingFrames = 0;
    for (int frame = 0; frame < 240 && tip->ActiveSelf(); ++frame) {
        driver.Step();
        const Ref<CanvasGroup> group = tip->GetComponent<CanvasGroup>();
        fadingFrames += tip->ActiveSelf() && group && group->Alpha() > 0.05f && group->Alpha() < 0.95f;
    }
    EXPECT_FALSE(tip->ActiveSelf()) << "hidden once the list stood still";
    EXPECT_GE(fadingFrames, 8) << "a fade of 0.3 s, not a blink";
    const Ref<CanvasGroup> group = tip->GetComponent<CanvasGroup>();
    EXPECT_TRUE(!group || (group->Alpha() == 1 && group->BlocksRaycasts())) << "whole again for its next showing";
}

}

namespace {

// A row drawn again for another chapter as the map scrolls keeps none of the words of the chapter it showed last: the
// row of the rooms still to come shows no chapter's ribbon, and a chapter released before the tables describe it
// reads as itself.
TEST_F(StoryRoom, AStoryMapRowDrawnAgainKeepsNothingOfItsLastChapter) {
    Open(3, {3001}, 5);
    const int tables = int(DecorationChapterCFG::Rows().size());
    const int released = std::exchange(GameMgr::local_helpGame_MaxCanPlaySceneId, tables + 1);
    driver.Tap("storyMapBtn");
    const Ref<StoryScrollMapAlert> window = driver.WaitForWindow("StoryScrollMapAlert").As<StoryScrollMapAlert>();
    driver.Wait(0.5f);
    ASSERT_EQ(window->SceneIds().at(1), tables + 1) << "the newest chapter stands under the row of those to come";
    window->List()->SkipToIndex(5); // the rows now show older chapters
    driver.Wait(0.5f);
    window->List()->SkipToIndex(0);
    driver.Wait(0.5f);

    const auto part = [&](int row, std::string_view path) {
        const Ref<RingCell> cell = window->List()->GetItemAt(row);
        return cell ? cell->node->Find(path) : Ref<Node>();
    };
    const auto text = [&](int row, std::string_view path) {
        const Ref<Node> label = part(row, path);
        return label ? label->GetComponent<Label>()->Text() : "(none)";
    };
    ASSERT_TRUE(part(0, "ComingSoon") && part(0, "ComingSoon")->ActiveInHierarchy());
    EXPECT_FALSE(part(0, "Content/Chapter")->ActiveInHierarchy()) << "the rooms to come have no chapter";
    EXPECT_EQ(text(1, "Content/Chapter/Text"), LanguageMgr::GetFormatText("1002035", tables + 1));
    EXPECT_EQ(text(1, "Content/destText_Grey"), "") << "no other chapter's name";
    EXPECT_TRUE(part(1, "Content/Chapter")->ActiveInHierarchy());
    EXPECT_EQ(text(2, "Content/Chapter/Text"), LanguageMgr::GetFormatText("1002035", tables));
    GameMgr::local_helpGame_MaxCanPlaySceneId = released;
}

TEST_F(StoryRoom, AFinishedRoomEndsWithItsClosingTalkThePhotographAndTheStoryMap) {
    Open(2, {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008}, 0);
    GameMgr::HadDownloadedSceneList = {1, 2, 3, 4};
    PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(false);
    screen->ShowEndTalk();
    driver.Wait(3.5f);
    EXPECT_TRUE(Shows("talkObj"));
    EXPECT_TRUE(driver.Shows("Look at it bloom! Hazel would be so proud of you."));
    driver.Tap("skipTalkBtn");
    driver.Wait(1.5f);
    EXPECT_FALSE(Shows("talkObj"));
    EXPECT_TRUE(Shows("photographObj"));
    driver.Tap("photographBtn");
    driver.WaitForWindow("StoryScrollMapAlert");
    driver.Wait(5);
    EXPECT_TRUE(PlayerData::IsHadPlayedHGScrollMapUnlockAni()) << "the next room's lock has opened";
}

}

namespace {

// A player at home with the stars for the last task of the second room, the others done.
void LaunchBeforeTheSecondRoomsLastTask(Driver& driver) {
    driver.SaveReturningPlayer(25);
    HelpGameData& record = Record();
    record.mCurrentHelpSceneId = 2;
    record.mHadDecoratedIdList = {2001, 2002, 2003, 2004, 2005, 2006, 2007};
    record.SaveData();
    PlayerData::SetStarCount(5);
    driver.Launch();
    driver.WaitForHome();
}

// A finished room ends on the story map. Closed there, rather than left for the next room, it gives back the home
// screen and its buttons: the room had handed over to the home screen, which had nothing on show.
TEST(StoryHome, ClosingTheStoryMapAfterAFinishedRoomBringsBackTheHomeScreen) {
    Driver driver;
    LaunchBeforeTheSecondRoomsLastTask(driver);
    GameMgr::HadDownloadedSceneList = {1, 2, 3, 4};
    const Ref<MainSceneUI> home = MainScene::Instance()->mainSceneUI;
    home->OnHelpButtonClicked();
    driver.Tap("Task2008/decorationBtn");
    driver.WaitUntil("the room to hand over", [] { return !Record().mHelpModule; }, 10);
    // The chest, the closing talk and the photograph, each moved on by a tap.
    driver.WaitUntil(
        "the story map",
        [&] {
            if (driver.Window("StoryScrollMapAlert")) return true;
            const Ref<Node> photo = driver.Find("photographBtn"), skip = driver.Find("skipTalkBtn");
            if (photo && driver.ReachablePoint(photo))
                driver.Tap(photo);
            else if (skip && driver.ReachablePoint(skip))
                driver.Tap(skip);
            else
                driver.TapAt(driver.ScreenPointOf(home->node));
            driver.Wait(1);
            return false;
        },
        40);
    driver.Wait(3);
    driver.Tap("StoryScrollMapAlert/closeBtn");
    driver.WaitForWindowToClose("StoryScrollMapAlert");
    driver.Wait(2);
    EXPECT_FALSE(Record().mHelpModule);
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("MainSceneUI/Setting"))) << driver.Describe();
    EXPECT_TRUE(driver.Shows("Level 25")) << "the way to the next level";
}

TEST(StoryHome, TheClosingTalkOfAFinishedRoomComesUpWithNoHomeButtonOverIt) {
    Driver driver;
    LaunchBeforeTheSecondRoomsLastTask(driver);
    const Ref<MainSceneUI> home = MainScene::Instance()->mainSceneUI;
    home->OnHelpButtonClicked();
    driver.Tap("Task2008/decorationBtn");
    driver.WaitUntil("the room to hand over", [] { return !Record().mHelpModule; }, 10);
    const Ref<Node> paper = driver.Find("HelpSceneUI")->FindDescendant("Paper");
    driver.WaitUntil(
        "the closing talk",
        [&] {
            if (paper->ActiveInHierarchy()) return true;
            driver.TapAt(driver.ScreenPointOf(home->node));
            driver.Wait(0.5f);
            return false;
        },
        20);
    int framesWithPaper = 0;
    const auto seen = [&paper] {
        const Ref<TintGroup> tint = paper->GetComponent<TintGroup>();
        return paper->ActiveInHierarchy() && (!tint || tint->color.a > 0);
    };
    for (int frame = 0; frame < 90; ++frame, driver.Wait(1.0f / 30)) {
        if (!seen()) continue;
        ++framesWithPaper;
        for (const char* button : {"MainSceneUI/helpBtn", "MainSceneUI/startBtn"}) {
            const Ref<Node> shown = driver.Find(button);
            if (shown && shown->ActiveInHierarchy())
                EXPECT_FALSE(shown->WorldRect().Overlaps(paper->WorldRect())) << button << " at frame " << frame;
        }
    }
    EXPECT_GT(framesWithPaper, 45);
}
}

namespace {

// The gift is handed over in a finished room, and a claim that fills a box of the gift bar flies the box home; then the
// bar shows again with the way back.
TEST(StoryGiftScene, AClaimThatFillsABoxEndsWithTheBarAndTheWayBack) {
    Driver driver;
    driver.SaveStoryGiftIn(40, 2, 6);
    driver.Launch();
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    driver.Wait(2);
    HelpRewardsU::EnterHelpRewards();
    driver.Wait(4);
    for (const int task : {1001, 1004, 1006}) { // the gift is handed over in a room that the player has finished
        const Ref<Node> lovely = driver.Find("Task" + std::to_string(task) + "/Figure/new");
        EXPECT_TRUE(lovely && lovely->ActiveInHierarchy()) << task;
    }
    const auto wayBack = [&driver] {
        const Ref<Node> button = driver.Find("exitReviewOldBtn");
        return button && button->ActiveInHierarchy();
    };
    const int coins = PlayerData::GoldCoin();
    driver.Tap("_getRewardsBtn");
    driver.Wait(3);
    EXPECT_GT(PlayerData::GoldCoin(), coins);
    EXPECT_FALSE(wayBack()) << "the way back waits for the box";
    for (int i = 0; i < 6 && !wayBack(); ++i) {
        driver.Wait(2);
        driver.TapAt({0.5f, 0.5f}); // the box's rewards are collected with a tap
    }
    driver.WaitUntil("the way back", wayBack, 20);
    EXPECT_EQ(PlayerData::GetHelpRewardsData().totalGetTimes, 7);
}

// The loading screen of the gift room stands over everything, on the way in and on the way out: Back while it stands
// reaches nothing beneath it, where it asked behind the screen whether to leave the game.
TEST(StoryGiftScene, BackWhileTheLoadingScreenStandsReachesNothingBeneath) {
    Driver driver;
    driver.SaveStoryGiftIn(40, 2, 0);
    driver.Launch();
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    driver.Wait(2);
    const auto backOverTheLoading = [&](std::string_view way) {
        driver.WaitForWindow("Loading_HelpRewards", 5);
        driver.PressBack();
        driver.Step(5);
        EXPECT_FALSE(driver.Window("LeaveGameAlert")) << way;
        EXPECT_TRUE(driver.Window("Loading_HelpRewards")) << way;
    };
    HelpRewardsU::EnterHelpRewards();
    backOverTheLoading("in");
    driver.Tap("_getRewardsBtn");
    driver.Tap("exitReviewOldBtn");
    backOverTheLoading("out");
    driver.WaitForWindowToClose("Loading_HelpRewards");
    driver.WaitForHome();
}

}

// The gift's talk stands clear of the advert banner for a player past its level, in the shape the game opened in and
// after its window is dragged to a tablet's 3:4, where the page's fitter shrinks the talk under the banner's height.
class StoryGiftUnderTheBanner : public testing::TestWithParam<bool> {};

TEST_P(StoryGiftUnderTheBanner, TheTalkStandsClearOfTheBannerInTheShapeItIsShownIn) {
    const bool dragged = GetParam();
    Driver driver({.size = dragged ? Vec2Int{1080, 1920} : Vec2Int{1080, 1440}});
    driver.SaveReturningPlayer(70);
    HelpGameData& record = Record();
    record.mCurrentHelpSceneId = 3;
    record.mHadDecoratedIdList = {3001};
    record.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    record.SaveData();
    PrefsU::SetInt("HadShowHelpSceneTalk", 3);
    PlayerData::GetHelpRewardsData().state = 4; // due: home shows its button
    PlayerData::GetHelpRewardsData().SaveData();
    PrefsU::SetInt("FirstHelpRewardsGeted", 0); // the first gift's line, two lines long
    driver.Launch();
    driver.WaitForHome();
    if (dragged) driver.Resize({1080, 1440});
    driver.Tap("HelpRewardsBtn(Clone)");
    driver.Wait(6);
    ASSERT_TRUE(driver.Find("_getRewardsBtn"));
    EXPECT_THAT(driver.UnderTheBanner(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(StoryGiftScene, StoryGiftUnderTheBanner, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Dragged" : "Opened") + "AtThreeByFour";
});

// The home screen's forced guides: each lifts its button above the dark when the home screen shows at its level, and
// the player's tap on that button both does what the button does and ends the guide for good.
struct HomeGuide {
    int level;
    int guide;
    const char* button;
};

// The player at the guide's level, home, with its step on show.
Ref<GuideView> ShowHomeGuide(Driver& driver, const HomeGuide& param, int stars = 20) {
    driver.SaveReturningPlayer(param.level);
    PlayerData::RemoveCompleteConfigGuide(param.guide);
    PlayerData::SetStarCount(stars);
    Record().mCurrentHelpSceneId = 2; // past the first room, which keeps the player in decorating
    Record().mHadDecoratedIdList = {};
    Record().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    Record().SaveData();
    driver.Launch();
    const Ref<GuideView> view = driver.WaitForWindow("GuideView", 30).As<GuideView>();
    driver.WaitUntil("the step to show", [view] { return view && view->showReady; }, 30);
    return view;
}

constexpr HomeGuide kHomeGuides[] = {{1, 1036, "startBtn"}, {2, 1037, "helpBtn"}, {11, 1038, "helpBtn"}};

class StoryHomeGuide : public testing::TestWithParam<HomeGuide> {};

TEST_P(StoryHomeGuide, LiftsItsButtonAndEndsWithItsTap) {
    const HomeGuide& param = GetParam();
    Driver driver;
    ShowHomeGuide(driver, param);
    EXPECT_TRUE(GuideMgr::IsInGuideById(param.guide));
    const std::string button = std::string("MainSceneUI/Root/BottomHub/BottomUI/") + param.button;
    const std::string other = std::string("MainSceneUI/Root/BottomHub/BottomUI/") +
                              (std::string_view(param.button) == "startBtn" ? "helpBtn" : "startBtn");
    EXPECT_TRUE(driver.ReachablePoint(driver.Find(button))) << "the guided button takes the tap";
    EXPECT_FALSE(driver.ReachablePoint(driver.Find(other))) << "the rest of the screen waits";

    driver.Tap(button);
    driver.WaitForWindowToClose("GuideView");
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(param.guide));
    if (param.guide == 1036)
        driver.WaitForWindow("GameStartAlert");
    else
        driver.WaitUntil("the room", [] { return Record().mHelpModule; });
}

INSTANTIATE_TEST_SUITE_P(Guides, StoryHomeGuide, testing::ValuesIn(kHomeGuides),
                         [](const testing::TestParamInfo<HomeGuide>& info) {
                             return std::to_string(info.param.guide);
                         });

// A home guide counts as done only when its step ends: a game killed while it shows brings it back at the next
// launch's first home visit, before the player can play on past the level that it waits for.
TEST_P(StoryHomeGuide, KilledWhileItShowsComesBackOnTheNextLaunch) {
    const HomeGuide& param = GetParam();
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        ShowHomeGuide(driver, param);
        ASSERT_TRUE(GuideMgr::IsInGuideById(param.guide));
    }));
    Driver& driver = killed.Launch();
    EXPECT_FALSE(PlayerData::IsConfigGuideCompleted(param.guide)) << "recorded before its step ended";
    const Ref<GuideView> view = driver.WaitForWindow("GuideView", 30).As<GuideView>();
    driver.WaitUntil("the step to show", [view] { return view && view->showReady; }, 30);
    EXPECT_TRUE(GuideMgr::IsInGuideById(param.guide));
}

// The decorate-all tip speaks of the stars the player holds: one star, spent as the others came, is no crowd.
class StoryHomeGuideWords : public testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(StoryHomeGuideWords, TheDecorateAllTipSpeaksOfTheStarsInHand) {
    const auto& [stars, words] = GetParam();
    Driver driver;
    const Ref<GuideView> view = ShowHomeGuide(driver, kHomeGuides[2], stars);
    EXPECT_EQ(view->tipContent->TextStr(), LanguageMgr::GetText(words));
}

INSTANTIATE_TEST_SUITE_P(Stars, StoryHomeGuideWords, testing::Values(std::pair{1, "1510037"}, std::pair{6, "1510038"}),
                         [](const auto& info) { return Format("{0}_stars", info.param.first); });

// On a phone, a tall phone with a notch and a tablet, the hand that points at the button leaves the button's name
// and count in sight ("Decorate" over the room's "0/8"), its finger still on the button, and the tip stands clear.
using ScreenShape = std::pair<Vec2Int, int>; // its size, and the notch at its top

class StoryHomeGuideHand : public testing::TestWithParam<std::tuple<HomeGuide, ScreenShape>> {};

TEST_P(StoryHomeGuideHand, LeavesTheButtonsWordsInSight) {
    const auto& [guide, shape] = GetParam();
    Driver driver({.size = shape.first, .notch = shape.second});
    const Ref<GuideView> view = ShowHomeGuide(driver, guide);
    driver.Wait(0.5f);
    ASSERT_TRUE(view->hand->ActiveInHierarchy());
    EXPECT_FALSE(view->HandCoversTargetWords());
    const Rect finger = driver.ScreenRectOf(view->hand), button = driver.ScreenRectOf(view->Target());
    EXPECT_TRUE(finger.Overlaps(button)) << "the hand still reaches the button";
    EXPECT_THAT(driver.LayoutProblems(), testing::Each(testing::Not(testing::HasSubstr("tutorial"))));
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryHomeGuideHand,
                         testing::Combine(testing::ValuesIn(kHomeGuides),
                                          testing::Values(ScreenShape{{1080, 1920}, 0}, ScreenShape{{1080, 2400}, 90},
                                                          ScreenShape{{1536, 2048}, 0})),
                         [](const auto& info) {
                             const Vec2Int size = std::get<1>(info.param).first;
                             return Format("{0}_{1}x{2}", std::get<0>(info.param).guide, size.x, size.y);
                         });

// The room's chest names what it holds: a booster that comes alone has no count to show, so its name says what it is.
TEST(StoryChest, TheChestsListNamesWhatItsCountDoesNotSay) {
    Driver driver;
    driver.LaunchToHome(16);
    Script::Run(driver, "tap helpBtn; wait 3; tap skipTalkBtn; wait 3; tap giftBoxBtn; wait 1.5");
    const Ref<Node> list = driver.Find("rewardBoxTipList");
    ASSERT_TRUE(list);
    int named = 0;
    for (const Ref<OneRewardTip>& line : list->GetComponentsInChildren<OneRewardTip>()) {
        // Coins read by their count, and a time of unlimited use by its length.
        if (!line->rewardCfg || line->rewardCfg->itemId == ItemId::GoldCoin || line->rewardCfg->rewardTime >= 1)
            continue;
        EXPECT_FALSE(line->nameText->TextStr().empty()) << "item " << line->rewardCfg->itemId;
        ++named;
    }
    EXPECT_GT(named, 0);
}

// A bought task's star flies with two trails; the second is let go after its fading, and with the room should the
// room close during the flight, where it stayed loaded for the run.
TEST_F(StoryRoom, AStarsSecondTrailIsLetGoWithARoomClosedInItsFlight) {
    Open(2, {}, 10);
    const std::string trail =
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial2");
    driver.Tap("Task2001/decorationBtn");
    driver.Wait(0.1f);
    ASSERT_TRUE(ResU::IsCached(trail)) << "the star flies";
    UIMgr::Instance()->CloseAlert(screen);
    driver.WaitForWindowToClose("HelpSceneUI");
    driver.Wait(6); // a path let go is released five seconds on
    EXPECT_FALSE(ResU::IsCached(trail));
}

namespace {

// A player whose fourth room is finished, the fifth coming from the network.
void LaunchWithTheFourthRoomFinished(Driver& driver) {
    driver.SaveReturningPlayer(60);
    HelpGameData& record = Record();
    record.mCurrentHelpSceneId = record.mMaxFinishHelpSceneId = record.mHadGetFinishBoxSceneId =
        record.mMaxVideoPlayedSceneId = 4;
    record.mHadDecoratedIdList.clear();
    for (const DecorationTaskVo* task : StoryU::TasksOf(4)->helpGameDecorationVoList)
        record.mHadDecoratedIdList.push_back(task->DecorateId);
    record.SaveData();
    PrefsU::SetInt("HadShowHelpSceneTalk", 4);
    driver.Launch();
    driver.WaitForHome();
}

}

// Home fetches the next room ahead while the player looks on. A tap on the decorate button meanwhile waits for it,
// where it told the player that the room could not be downloaded.
TEST(StoryHome, TheNextRoomOnItsWayInTheBackgroundIsWaitedForAndNotReportedMissing) {
    Driver driver;
    LaunchWithTheFourthRoomFinished(driver);
    ServiceLink::Set(Service::Content, {.delay = 6});
    ResMgr::Instance()->CheckPreDownloadScene();
    ASSERT_TRUE(ResMgr::Instance()->IsSceneDownloading()) << "the background fetches the next room";
    driver.Wait(1);
    driver.Tap("MainSceneUI/helpBtn");
    driver.WaitUntil("the next room", [] { return Record().mCurrentHelpSceneId == 5 && Record().mHelpModule; }, 20);
    EXPECT_FALSE(driver.Window("DisconnectAlert"));
}

// A player whose room in play was never fetched enters decorating offline, as after a won level: the room cannot
// come, the message names that room, and the player is back at home, where the decorate button asks again.
TEST(StoryHome, ARoomThatCannotBeFetchedIsNamedInItsMessage) {
    Driver driver;
    driver.SetOnline(false);
    driver.SaveReturningPlayer(60);
    HelpGameData& record = Record();
    record.mCurrentHelpSceneId = 6; // beyond the rooms the app carries
    record.mHadDecoratedIdList.clear();
    record.SaveData();
    PrefsU::SetInt("HadShowHelpSceneTalk", 6);
    driver.Launch();
    driver.WaitForHome();
    ASSERT_FALSE(GameMgr::IsSceneDownloaded(6));
    UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey)->EnterHelpModule(true);
    driver.WaitForWindow("DisconnectAlert", 20);
    const std::string message = LanguageMgr::GetFormatText("2015006", 6);
    ASSERT_EQ(message.find("{0}"), std::string::npos);
    EXPECT_TRUE(driver.Shows(message)) << driver.Describe();
    // Decorating cannot begin without its room, and home, which stepped aside for it, takes taps again.
    driver.Tap("DisconnectAlert/sureBtn");
    driver.WaitForWindowToClose("DisconnectAlert");
    EXPECT_FALSE(Record().mHelpModule);
    driver.Tap("MainSceneUI/helpBtn");
    driver.WaitForWindow("DisconnectAlert", 20);
}
