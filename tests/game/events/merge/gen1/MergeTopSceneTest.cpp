// The scene above the first two boards: every clip and part that a theme's steps name is in that theme's scene, a
// new level plays its steps and gives the board back, and an opened board lays its scene out for its level.
#include "game/events/merge/gen1/MergeTopScene.h"
#include "engine/animation/Skeleton.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Template.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

namespace {

using MergeTop::Op;
using MergeTop::Part;

struct SceneCase {
    int generation;
    ActivityTheme theme;
    std::string_view folder;
    int topLevel;
};

constexpr SceneCase kScenes[] = {
    {1, ActivityTheme::None, "Merge", 11},
    {1, ActivityTheme::Halloween, "Merge_Halloween", 11},
    {1, ActivityTheme::ThanksgivingDay, "Merge_Thanksgiving", 11},
    {1, ActivityTheme::Christmas, "Merge_Christmas", 11},
    {1, ActivityTheme::ValentineDay, "Merge_ValentineDay", 11},
    {1, ActivityTheme::Easter, "Merge_Easter", 11},
    {2, ActivityTheme::None, "Merge2", 12},
    {2, ActivityTheme::Christmas, "Merge2_Christmas", 12},
    {2, ActivityTheme::Anniversary, "Merge2_Anniversary", 12},
    {2, ActivityTheme::SummerCamp, "Merge2_SummerCamp", 12},
};

bool NamesClips(Op op) { return op == Op::Restart || op == Op::Play || op == Op::Queue || op == Op::Loop; }

// Everything a theme's scene may be asked to do, from its opening at any level to its top.
std::vector<MergeTop::Step> AllSteps(const SceneCase& scene) {
    std::vector<MergeTop::Step> all;
    const auto add = [&](const MergeTop::Steps& steps) { all.insert(all.end(), steps.begin(), steps.end()); };
    for (int level = 1; level <= scene.topLevel; ++level) {
        add(MergeTop::SetUp(scene.generation, scene.theme, level));
        if (level >= 2 && level < scene.topLevel) {
            add(MergeTop::Arrival(scene.generation, scene.theme, level));
            add(MergeTop::NewLevel(scene.generation, scene.theme, level));
        }
    }
    add(MergeTop::TopLevel(scene.generation, scene.theme));
    return all;
}

class MergeTopScenes : public testing::Test {
protected:
    void SetUp() override { ReturnWithTheBoards(driver, {int(ActivityType::Merge), int(ActivityType::Merge2)}, 1000); }

    Ref<MergeBoxBoard> OpenBoard(ActivityType type, ActivityTheme theme, int level) {
        ActivityData& data = PlayerData::GetActivityData();
        data.OpenActivity(type, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.SetActivityTheme(type, theme);
        data.SetActivityGuideState(type, 3);
        (type == ActivityType::Merge ? data.MergeShowLevel : data.Merge2ShowLevel) = level;
        data.SaveData();
        const bool first = type == ActivityType::Merge;
        UIMgr::Instance()->ShowAlert(first ? AlertName::Alert_MergeView() : AlertName::Alert_Merge2View());
        return driver.WaitForWindow(first ? "MergeView" : "Merge2View").As<MergeBoxBoard>();
    }

    Driver driver;
};

}

TEST_F(MergeTopScenes, EveryPartAndClipThatAThemesStepsNameIsInItsScene) {
    for (const SceneCase& scene : kScenes) {
        const std::string path = "Assets/Res/Prefabs_remote/UI/" + std::string(scene.folder) + "/MergeTopScene";
        const Template made = ResU::LoadAsset<Template>(path);
        ASSERT_TRUE(made) << path;
        const Ref<MergeTopScene> top = Instantiate(made)->GetComponent<MergeTopScene>();
        ASSERT_TRUE(top) << path;
        EXPECT_GE(int(top->effPosList.size()), scene.topLevel) << path << ": a landing place for every level";
        for (const MergeTop::Step& step : AllSteps(scene)) {
            if (step.op == Op::Sound || step.op == Op::DelayedSound)
                EXPECT_TRUE(ResU::Exists("Assets/Res/Sounds/" + step.a)) << path << ": no sound " << step.a;
            if (step.part == Part::Picture || step.part == Part::Weather) continue;
            const bool optional = step.when != Part::Picture;
            if (!optional) EXPECT_TRUE(top->NodeOf(step.part)) << path << ": part " << int(step.part);
            if (!NamesClips(step.op)) continue;
            const Ref<Skeleton> figure = top->SkeletonOf(step.part);
            ASSERT_TRUE(figure || optional) << path << ": figure " << int(step.part);
            if (!figure) continue;
            EXPECT_TRUE(figure->HasClip(step.a)) << path << ": figure " << int(step.part) << " has no " << step.a;
            if (!step.b.empty())
                EXPECT_TRUE(figure->HasClip(step.b)) << path << ": figure " << int(step.part) << " has no " << step.b;
        }
        Destroy(top->node);
    }
}

TEST_F(MergeTopScenes, ANewLevelPlaysItsStepsAndGivesTheBoardBack) {
    const Ref<MergeBoxBoard> board = OpenBoard(ActivityType::Merge2, ActivityTheme::None, 1);
    ASSERT_TRUE(board->topScene);
    ASSERT_GT(board->propEff1->ChildCount(), 0) << "the first level's weather";
    const Ref<Skeleton> cat = board->topScene->spine1;
    // The farmyard's first new level: the old picture blows away with the wind.
    PlayerData::GetActivityData().Merge2ShowLevel = 2;
    board->OnClickNewContinue();
    driver.Step();
    EXPECT_TRUE(board->Mask->ActiveSelf()) << "the board waits while the picture flies";
    driver.Wait(4);
    EXPECT_FALSE(board->Mask->ActiveSelf());
    EXPECT_FALSE(board->flying);
    EXPECT_EQ(board->propEff1->ChildCount(), 0) << "the weather is over";
    EXPECT_EQ(cat->CurrentName(), "idle1");
    // The next: the cat does its chore and holds it.
    PlayerData::GetActivityData().Merge2ShowLevel = 3;
    board->OnClickNewContinue();
    driver.Wait(4);
    EXPECT_FALSE(board->Mask->ActiveSelf());
    EXPECT_EQ(cat->CurrentName(), "idle2");
    EXPECT_TRUE(cat->node->Find("p1")->ActiveSelf());
}

TEST_F(MergeTopScenes, AnOpenedBoardLaysItsSceneOutForItsLevel) {
    {
        const Ref<MergeBoxBoard> board = OpenBoard(ActivityType::Merge2, ActivityTheme::Christmas, 8);
        const MergeTopScene& top = *board->topScene;
        EXPECT_TRUE(top.spine2->node->ActiveSelf());
        EXPECT_EQ(top.spine2->CurrentName(), "House_idle");
        EXPECT_EQ(top.spine5->CurrentName(), "Gloves_idle");
        EXPECT_TRUE(top.spine4->node->ActiveSelf() && top.spine3->node->ActiveSelf());
        EXPECT_FALSE(top.spine1->node->ActiveSelf()) << "the dog comes at level 9";
        board->OnCloseBtn();
        driver.WaitForWindowToClose("Merge2View");
    }
    const Ref<MergeBoxBoard> garden = OpenBoard(ActivityType::Merge, ActivityTheme::None, 11);
    EXPECT_TRUE(garden->topScene->topNew->ActiveSelf());
    EXPECT_FALSE(garden->topScene->topOld->ActiveSelf()) << "past the top level the garden is in bloom";
}

// A themed garden that reaches a new level leaves its figures standing as an opening at that level draws them: the
// harvest table, the snowman's friends and the dinner for two do not vanish with the plain garden's helper.
TEST_F(MergeTopScenes, AThemedGardensNewLevelLeavesItsFiguresAsAnOpeningDrawsThem) {
    constexpr Part kFigures[] = {Part::Spine1, Part::Spine2, Part::Spine3, Part::Spine4, Part::Spine5, Part::Spine6};
    for (const ActivityTheme theme : {ActivityTheme::Halloween, ActivityTheme::ThanksgivingDay,
                                      ActivityTheme::Christmas, ActivityTheme::ValentineDay, ActivityTheme::Easter}) {
        const Ref<MergeBoxBoard> board = OpenBoard(ActivityType::Merge, theme, 1);
        ASSERT_TRUE(board->topScene);
        for (int level = 2; level <= 10; ++level) {
            PlayerData::GetActivityData().MergeShowLevel = level;
            board->OnClickNewContinue();
            driver.Wait(8);
            for (const MergeTop::Step& step : MergeTop::SetUp(1, theme, level)) {
                if ((step.op != Op::Show && step.op != Op::Hide) ||
                    std::ranges::find(kFigures, step.part) == std::end(kFigures))
                    continue;
                const Ref<Node> figure = board->topScene->NodeOf(step.part);
                if (!figure) continue;
                EXPECT_EQ(figure->ActiveSelf(), step.op == Op::Show)
                    << "theme " << int(theme) << ", level " << level << ": " << figure->Name();
            }
        }
        board->OnCloseBtn();
        driver.WaitForWindowToClose("MergeView");
    }
}

// The farmyard's cat opens its mouth as it works: on a poor farmyard it is sad once an opening, and at the new
// levels that ask its mood it says how it feels.
TEST_F(MergeTopScenes, TheCatIsSadOnceAnOpeningAndSaysHowItFeelsAfterANewLevel) {
    Audio::ClearHistory();
    const Ref<MergeBoxBoard> board = OpenBoard(ActivityType::Merge2, ActivityTheme::None, 3);
    const auto newLevel = [&](int level) {
        PlayerData::GetActivityData().Merge2ShowLevel = level;
        board->OnClickNewContinue();
        driver.Wait(6);
    };
    newLevel(4);
    EXPECT_EQ(Audio::TimesPlayed("Cat_Sad"), 1) << "its first open mouth on a poor farmyard";
    newLevel(5);
    EXPECT_EQ(Audio::TimesPlayed("Cat_Sad"), 1) << "once an opening";
    newLevel(10);
    EXPECT_EQ(Audio::TimesPlayed("Cat_Sad"), 1);
    EXPECT_EQ(Audio::TimesPlayed("Cat_Happy"), 1);
}

// The sound that a theme's first level loops is the one its second level stops as the weather clears: the
// farmyard's summer storm thunders, its plain look blows with the wind, and a look without weather plays none.
TEST_F(MergeTopScenes, TheFirstLevelLoopsTheWeatherThatTheSecondLevelClears) {
    for (const SceneCase& scene : kScenes) {
        std::string clears;
        for (const MergeTop::Step& step : MergeTop::NewLevel(scene.generation, scene.theme, 2))
            if (step.op == Op::StopSound) clears = step.a;
        const ActivityType type = scene.generation == 1 ? ActivityType::Merge : ActivityType::Merge2;
        Audio::ClearHistory();
        const Ref<MergeBoxBoard> board = OpenBoard(type, scene.theme, 1);
        driver.Step();
        std::vector<std::string> loops;
        for (const Audio::Played& played : Audio::History())
            if (played.loop) loops.emplace_back(played.path);
        if (clears.empty()) {
            EXPECT_TRUE(loops.empty()) << scene.folder << " loops " << (loops.empty() ? "" : loops[0]);
        } else {
            ASSERT_EQ(loops.size(), 1u) << scene.folder;
            EXPECT_TRUE(loops[0].ends_with(clears)) << scene.folder << ": loops " << loops[0] << ", clears " << clears;
        }
        board->OnCloseBtn();
        driver.WaitForWindowToClose(type == ActivityType::Merge ? "MergeView" : "Merge2View");
    }
}

// While the home screen presents the big reward the board fades out with its glows already out, and its pictures
// stand as they were for its return.
TEST(MergeTopSceneAtHome, TheBoardFadesForTheBigRewardWithItsGlowsOut) {
    Driver driver;
    driver.LaunchToHome(60);
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityTheme(ActivityType::Merge, ActivityTheme::ValentineDay);
    data.SetActivityGuideState(ActivityType::Merge, 3);
    data.MergeShowLevel = 11;
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_MergeView());
    const Ref<MergeBoxBoard> board = driver.WaitForWindow("MergeView").As<MergeBoxBoard>();
    ASSERT_EQ(board->Data().GetActivityTheme(ActivityType::Merge), ActivityTheme::ValentineDay);
    MergeTopScene& top = *board->topScene;
    ASSERT_TRUE(top.propEff6 && top.changeNewEff && top.topOld);
    for (const Ref<Node>& glow : {board->sliderEff, top.propEff6, top.changeNewEff, top.topOld}) glow->SetActive(true);
    data.MergeGetBigReward = true; // as the merge that reached the top left it
    board->OnMergeToMax();
    driver.Wait(0.5f);
    EXPECT_FALSE(board->rewardBoxRoot->ActiveSelf()) << "the closed chest went to home";
    EXPECT_FALSE(board->rewardBoxOpenObj->ActiveSelf()) << "and the board's opens only as the board fades";
    driver.Wait(0.6f);
    EXPECT_TRUE(board->rewardBoxOpenObj->ActiveSelf());
    for (const Ref<Node>& glow : {board->sliderEff, top.propEff6, top.changeNewEff, top.topOld})
        EXPECT_FALSE(glow->ActiveSelf()) << glow->Name();
    driver.Wait(1);
    EXPECT_FALSE(board->rootObj->ActiveSelf()) << "faded out";
    EXPECT_TRUE(top.topOld->ActiveSelf()) << "the picture stands ready for the board's return";
    EXPECT_FALSE(top.propEff6->ActiveSelf());
}
