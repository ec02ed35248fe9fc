// The home screen's guides that its pop-ups start, played by the player's taps on three shapes of screen: the name at
// the head, the team tab, the ladder in the rank tab with its walk over the tiers, and the super colour's ring on the
// pre-level window. Each shows where it points with its tip clear, and counts as done once what it leads to is done.
#include "game/core/ItemU.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

struct HomeShape {
    const char* name;
    Vec2Int size;
    int notch = 0;
};

// A player past the first room, whose visits home bring their pop-ups, who has played past every guide but these.
void SaveWithGuidesDueAt(Driver& driver, int level, std::initializer_list<int> guides) {
    driver.SaveAtSecondRoom(level);
    for (const int guide : guides) PlayerData::RemoveCompleteConfigGuide(guide);
}

// A launch's first look at home brings none of the pop-ups that a visit counts: they come back from a level, here one
// given up.
void LaunchAndComeBack(Driver& driver) {
    driver.Launch();
    driver.WaitForHome();
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("playButton");
    Script::Run(driver, "lose-board");
    driver.Tap("GameStartAlert/Close");
    driver.WaitForHome();
}

class HomeGuides : public testing::TestWithParam<HomeShape> {
protected:
    // The step of that guide on show, its tip popped and its pointer faded in; the pop-ups before it are passed by.
    Ref<GuideView> StepOf(int guide, int step) {
        std::map<std::string, size_t> tries;
        float waited = 0;
        driver.WaitUntil(
            Format("guide {0} step {1}", guide, step),
            [&] {
                const Ref<GuideView> view = GuideView::usingGuide;
                if (view && view->node->ActiveInHierarchy() && view->showReady && view->CurrentStep() &&
                    view->CurrentStep()->Id == guide && view->CurrentStep()->Step == step)
                    return true;
                const std::vector<std::string> popups = driver.PopupNames();
                if ((waited += 1.0f / 60) > 1 && !popups.empty() && popups.back() != "GuideView" && !view) {
                    waited = 0;
                    PassBy(driver, popups.back(), tries[popups.back()]++);
                }
                return false;
            },
            90);
        driver.Wait(0.8f);
        if (const char* folder = std::getenv("GUIDE_PICTURES"))
            driver.SavePicture(Format("{0}/{1}_{2}_{3}.png", folder, guide, step, GetParam().name));
        EXPECT_THAT(driver.TipProblems(), testing::IsEmpty()) << "guide " << guide << " step " << step;
        return GuideView::usingGuide;
    }

    void SaveWithGuidesDue(int level, std::initializer_list<int> guides) { SaveWithGuidesDueAt(driver, level, guides); }
    void LaunchAndComeBackFromALevel() { LaunchAndComeBack(driver); }

    Driver driver{DriverOptions{
        .draw = std::getenv("GUIDE_PICTURES") != nullptr, .size = GetParam().size, .notch = GetParam().notch}};
};

TEST_P(HomeGuides, TheHeadIsPointedAtUntilTheFirstNameIsSaved) {
    SaveWithGuidesDue(12, {GuideMgr::editNameGuideId});
    PlayerData::SetEditNameCount(2); // never named
    LaunchAndComeBackFromALevel();
    const Ref<GuideView> view = StepOf(GuideMgr::editNameGuideId, 1);
    driver.Tap(view->Target());
    driver.WaitForWindow("NameSettingAlert");
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_FALSE(GuideMgr::IsGuideCompleted(GuideMgr::editNameGuideId)) << "no name is saved yet";
    driver.Tap("inputName");
    driver.Type("Juniper");
    driver.PressEnter();
    driver.Tap("btnSave");
    driver.Wait(1);
    EXPECT_EQ(PlayerData::NameStr(), "Juniper");
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::editNameGuideId));
}

// The back key leaves the name window as it came, the first name still free at the head button; the lesson has been
// had all the same, and does not lock home on every visit after a level until a name is saved.
TEST_P(HomeGuides, TheHeadIsPointedAtOnceWhenTheNameWindowIsLeftByTheBackKey) {
    SaveWithGuidesDue(12, {GuideMgr::editNameGuideId});
    PlayerData::SetEditNameCount(2); // never named
    LaunchAndComeBackFromALevel();
    driver.Tap(StepOf(GuideMgr::editNameGuideId, 1)->Target());
    driver.WaitForWindow("NameSettingAlert");
    driver.Wait(1);
    driver.PressBack();
    driver.WaitUntil("the name window closed", [&] { return !driver.Window("NameSettingAlert"); });
    EXPECT_EQ(PlayerData::EditNameCount(), 2) << "the first name is still free";
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::editNameGuideId));

    Script::Run(driver, "dismiss 10; tap startBtn; window GameStartAlert; tap playButton; lose-board; "
                        "tap GameStartAlert/Close; scene MainScene");
    bool pointed = false;
    std::map<std::string, size_t> tries;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        driver.Wait(1.0f / 60);
        const Ref<GuideView> view = GuideView::usingGuide;
        pointed |= view && view->CurrentStep() && view->CurrentStep()->Id == GuideMgr::editNameGuideId;
        const std::vector<std::string> popups = driver.PopupNames();
        if (frame % 60 == 59 && !popups.empty() && popups.back() != "GuideView")
            PassBy(driver, popups.back(), tries[popups.back()]++);
    }
    EXPECT_FALSE(pointed) << "the head was pointed at again";
    driver.Tap("MainSceneUI/Head");
    driver.WaitForWindow("NameSettingAlert");
}

TEST_P(HomeGuides, TheTeamTabIsPointedAtUntilItsUnlockPageShows) {
    SaveWithGuidesDue(25, {GuideMgr::teamGuideId});
    PlayerTeamData& team = PlayerData::GetTeamData();
    team.TeamId = -1;
    team.SaveData();
    LaunchAndComeBackFromALevel();
    const Ref<GuideView> view = StepOf(GuideMgr::teamGuideId, 1);
    driver.Tap(view->Target());
    driver.WaitForWindow("TeamAlert");
    driver.WaitUntil("the team guide done", [] { return GuideMgr::IsGuideCompleted(GuideMgr::teamGuideId); });
    EXPECT_FALSE(GuideMgr::IsInGuide());
}

// The rank tab's guide hands on to the ladder's own: its tiers, then the tier button, which opens the list of tiers.
TEST_P(HomeGuides, TheLadderIsPointedAtInTheRankTabAndItsTiersAreWalked) {
    SaveWithGuidesDue(60, {GuideMgr::ladderGuideId, GuideMgr::ladderGuideId2});
    PlayerData::SetNameStr("Juniper");
    LaunchAndComeBackFromALevel();
    TeamWorld::PutBoards(driver);
    Ref<GuideView> view = StepOf(GuideMgr::ladderGuideId, 1);
    driver.Tap(view->Target());
    driver.WaitForWindow("RankAlert");
    view = StepOf(GuideMgr::ladderGuideId2, 1);
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::ladderGuideId));
    driver.Tap(view->bgButton->node);
    view = StepOf(GuideMgr::ladderGuideId2, 2);
    driver.Tap(view->Target());
    driver.WaitForWindow("LadderTierAlert");
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::ladderGuideId2));
    EXPECT_FALSE(GuideMgr::IsInGuide());
}

// The ring's guide stands over the pre-level window, which stays to be played; its bit and the start guide's are set.
TEST_P(HomeGuides, TheSuperColourRingIsShownOverThePreLevelWindow) {
    SaveWithGuidesDue(110, {GuideMgr::superColorMoveGuideId, GuideMgr::superColorStartGuideId});
    driver.Launch();
    driver.WaitForHome();
    ActivitySwitchboard::Open(ActivityType::SuperColor);
    driver.Wait(1);
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    const Ref<GuideView> view = StepOf(GuideMgr::superColorMoveGuideId, 1);
    driver.Tap(view->bgButton->node);
    driver.WaitUntil("the ring's guide done", [] { return !GuideMgr::IsInGuide(); });
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::superColorMoveGuideId));
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::superColorStartGuideId));
    EXPECT_TRUE(driver.Window("GameStartAlert"));
}

// The shop's wheel is pointed at only while the home screen's own spin button is away: on a visit that shows the
// button, the player taps that.
TEST(HomeGuide, TheShopsWheelIsLeftAloneWhileItsButtonIsHome) {
    constexpr int kShopSpinGuide = 1015;
    Driver driver;
    SaveWithGuidesDueAt(driver, 40, {kShopSpinGuide});
    LaunchAndComeBack(driver);
    std::map<std::string, size_t> tries;
    WalkThePopups(
        driver, 90,
        [&](const std::string& top) {
            PassBy(driver, top, tries[top]++);
            return false;
        },
        [](const std::string& step) { ADD_FAILURE() << "a guide came: " << step; });
    EXPECT_TRUE(driver.Find("MainSceneUI/SpinBtn")->ActiveInHierarchy());
    EXPECT_FALSE(GuideMgr::IsGuideCompleted(kShopSpinGuide));
}

// A guide about to lead into a window warms up what that window's own preload names, not the window alone, so that
// the window opens on its pictures at once.
TEST(HomeGuide, AGuideWarmsUpTheAssetsOfTheWindowItLeadsInto) {
    struct Case {
        int guide;
        std::string asset;
    };
    Driver driver;
    driver.LaunchToHome(40);
    const Case cases[] = {
        {1015,
         ResU::GetLoadAssetPath<Template>("Assets/Res/Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreCardItem_Coin")},
        {1018, ResU::GetLoadSpriteFromAtlasPath("TeamBadge", "25_Bg")},
        {1018, ResU::GetLoadSpriteFromAtlasPath("TeamBadge", "BadgeBg11")},
        {1020, ResU::GetLoadSpriteFromAtlasPath("ItemWithBanner", "ColorWithBanner")},
        {1040, ResU::GetLoadAssetPath<Template>(ItemU::GetLadderBigBadgePath(5))},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.asset.empty()) << "guide " << c.guide;
        EXPECT_FALSE(ResU::IsCached(c.asset)) << c.asset << " is in before any guide";
    }
    for (const Case& c : cases) {
        GuideVo row;
        row.Id = c.guide;
        row.Step = 1;
        GuideMgr::TriggerGuide_PreLoad(row);
        const std::string what = Format("{0} in for guide {1}", c.asset, c.guide);
        driver.WaitUntil(what, [&] { return ResU::IsCached(c.asset); }, 5);
    }
    // The other warm-ups, of events whether they run or not, load nothing that is not there.
    for (const int guide : {1009, 1010, 1016, 1017, 1019, 1029, 1030, 1031, 1034, 1035, 1036}) {
        GuideVo row;
        row.Id = guide;
        row.Step = 1;
        EXPECT_NO_THROW(GuideMgr::TriggerGuide_PreLoad(row)) << "guide " << guide;
    }
    driver.Wait(1);
}

INSTANTIATE_TEST_SUITE_P(, HomeGuides,
                         testing::Values(HomeShape{"Phone", {1080, 1920}}, HomeShape{"TallPhone", {1080, 2400}, 80},
                                         HomeShape{"Tablet", {1536, 2048}}),
                         [](const testing::TestParamInfo<HomeShape>& info) { return info.param.name; });

}
