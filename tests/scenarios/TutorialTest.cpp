// The tutorials in the running game, through real taps: level 1's first swap, and a step whose target never comes.
#include "app/Application.h"
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Files.h"
#include "engine/ui/Pointer.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/StoryTables.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/MatchDetector.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TutorialTip.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"
#include "lab/gallery/EventWindows.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr int kFirstSwapGuide = 1000;

// A booster's two steps at its unlock level: its button, then the board.
struct BoosterLesson {
    int level, guide, item;
    const char* button;
    bool actsOnATap; // the swap booster takes two cells, the others one
};

// Whether the button lies over a piece of the board, at the piece's middle or near its upper or lower edge.
bool CoversAPiece(const Ref<Node>& button) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const float pitch = std::abs(LevelPlay::PointOf(1, 0).y - LevelPlay::PointOf(0, 0).y);
    for (int row = 0; row < ElementU::MapRow; ++row) {
        for (int col = 0; col < ElementU::MapCol; ++col) {
            if (!level->GetElementSprite(ElementU::GetIndex(row, col))) continue;
            const Vec2 middle = LevelPlay::PointOf(row, col);
            for (const float share : {0.0f, -0.4f, 0.4f}) {
                for (const Ref<Node>& hit : Pointer::HitsAt(middle + Vec2(0, share * pitch)))
                    if (hit == button || hit->IsChildOf(button)) return true;
            }
        }
    }
    return false;
}

class Tutorial : public testing::Test {
protected:
    // A player at that level who has seen no tutorial yet.
    void Start(int level) {
        driver.SaveReturningPlayer(level);
        PlayerData::SetGuidedMask(0);
        PlayerData::SetGuidedMask2(0);
        driver.Launch();
    }

    Ref<GuideView> WaitForStep() {
        const Ref<GuideView> view = driver.WaitForWindow("GuideView").As<GuideView>();
        driver.WaitUntil("the step to show", [view] { return view && view->showReady; });
        return view;
    }

    void TeachBooster(const BoosterLesson& lesson, bool unlockShows);

    // A step of a guide of that type whose arrow points at home's help button from an offset, added and shown.
    GuideVo ShowArrowAtTheHelpButton(int type = 0) {
        GuideVo step;
        step.Id = 1042;
        step.Step = 1;
        step.Type = type;
        step.Trigger = 4;
        step.Dark = 1;
        step.TargetType = int(GuideTargetType::Button);
        step.Target = "MainSceneUI/Root/BottomHub/BottomUI/helpBtn";
        step.ArrowType = 1;
        step.ArrowDirect = 1;
        step.ArrowX = 40;
        step.ArrowY = 150;
        GuideCFG::Rows().push_back(step);
        GuideMgr::ShowGuide(step.Id);
        return step;
    }

    Driver driver;
};

TEST_F(Tutorial, LevelOneTeachesItsFirstSwapOnceAndForAll) {
    Start(1);
    LevelPlay::Enter(driver, 1);
    const Ref<GuideView> view = WaitForStep();
    EXPECT_TRUE(GuideMgr::IsInGuideById(kFirstSwapGuide));
    EXPECT_TRUE(view->guideBlackBg->node->ActiveInHierarchy()) << "the screen is dark";
    EXPECT_EQ(std::ranges::count_if(view->grid, [](const Ref<Image>& hole) { return hole->node->ActiveSelf(); }), 2)
        << "a hole for each of the two cells";
    EXPECT_THAT(GuideMgr::guideTiles, ElementsAre(ElementU::GetIndex(2, 4), ElementU::GetIndex(3, 4)));
    EXPECT_TRUE(view->hand->ActiveInHierarchy());
    EXPECT_FALSE(driver.ReachablePoint(driver.Find("LevelSceneUI/Root/setting/Gear"))) << "the screen's buttons wait";

    // Another swap that would match is refused while the tutorial runs, and so is a tap on the screen's buttons.
    const std::string before = LevelPlay::BoardText();
    LevelPlay::Swap(driver, 4, 2, 5, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(LevelPlay::BoardText(), before);
    EXPECT_TRUE(GuideMgr::IsInGuideById(kFirstSwapGuide));
    EXPECT_TRUE(driver.Window("GuideView"));

    // A tap on a taught piece keeps it chosen, lit as under the finger, for the swap to come.
    LevelPlay::TapCell(driver, 2, 4);
    driver.Wait(0.3f);
    EXPECT_FALSE(ILevelLogic::Instance()->GetElementSprite(2, 4, true)->spriteRenderer->Properties().Empty());

    LevelPlay::Swap(driver, 2, 4, 3, 4);
    driver.WaitForWindowToClose("GuideView");
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(kFirstSwapGuide));
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_NE(LevelPlay::BoardText(), before) << "the taught swap was played";

    // Played again, the level has no tutorial.
    LevelPlay::Enter(driver, 1);
    driver.WaitUntil("the player's move", [] { return BoardLogic::Current()->isPlayable(); });
    driver.Wait(2);
    EXPECT_FALSE(driver.Window("GuideView"));
    EXPECT_FALSE(GuideMgr::IsInGuide());
}

// The first room's board teaches a tap on its first special with the tip under the piece, low on the screen, where
// the skip button waits: the button steps aside, so that the whole tip reads and the button can still be tapped.
TEST_F(Tutorial, TheSkipButtonNeverHidesTheTip) {
    constexpr int kTapTheSpecialGuide = 1014;
    Gallery::Open(driver, "RescueSceneLevelPlay");
    PlayerData::SetClickSpecialCount(0);
    PlayerData::RemoveCompleteConfigGuide(kTapTheSpecialGuide);
    GuideMgr::ResetGuideCfg();
    // The lowest piece of the board's upper half, whose tip goes below it.
    int special = -1;
    for (int row = (ElementU::MapRow - 1) / 2; row >= 0 && special < 0; --row)
        for (int col = 0; col < ElementU::MapCol && special < 0; ++col)
            if (RescueLevelLogic::Instance()->GetElementSprite(ElementU::GetIndex(row, col)))
                special = ElementU::GetIndex(row, col);
    ASSERT_GE(special, 0);
    ASSERT_TRUE(GuideMgr::ShowSpecialElement_TempMini(special));
    const Ref<GuideView> view = WaitForStep();
    EXPECT_TRUE(GuideMgr::IsInGuideById(kTapTheSpecialGuide));
    driver.Wait(0.5f);
    const Ref<Node> skip = view->skipBtn->node;
    ASSERT_TRUE(skip->ActiveInHierarchy());
    ASSERT_TRUE(view->tipBg->ActiveInHierarchy());
    EXPECT_LT(view->tipBg->WorldRect().y, view->node->WorldRect().Center().y) << "the tip stands low";
    EXPECT_FALSE(skip->WorldRect().Overlaps(view->tipBg->WorldRect()));
    EXPECT_TRUE(driver.ReachablePoint(skip)) << "still on the screen";
}

// The hammer is taught at its unlock level: tap it on the bar, then on a piece, which it smashes.
// From level 50 the gear is pointed at until the speed has been changed once; while the panel is open its speed button
// carries a pointer, and the tutorial lasts until the panel closes.
// Levels 4, 5, 7 and 9 each show the one swap that makes their special: the guide's cells, swapped, leave it on the
// board.
TEST_F(Tutorial, EachSpecialIsMadeOnceOnTheBoardLaidOutForIt) {
    struct Lesson {
        int level, guide, row, col, toRow, toCol;
    };
    Start(9);
    PlayerData::SetClickSpecialCount(1); // the guide to tap a special would follow each
    PlayerData::SetCombineSpecialCount(1);
    for (const Lesson& lesson : {Lesson{4, 1001, 2, 4, 3, 4}, Lesson{5, 1002, 4, 5, 4, 4}, Lesson{7, 1003, 6, 5, 6, 4},
                                 Lesson{9, 1008, 6, 4, 7, 4}}) {
        SCOPED_TRACE(lesson.level);
        PlayerData::SetGuidedMask(0);
        GuideMgr::ResetGuideCfg();
        LevelPlay::Enter(driver, lesson.level);
        WaitForStep();
        EXPECT_TRUE(GuideMgr::IsInGuideById(lesson.guide));
        EXPECT_THAT(GuideMgr::guideTiles, ElementsAre(ElementU::GetIndex(lesson.row, lesson.col),
                                                      ElementU::GetIndex(lesson.toRow, lesson.toCol)));
        LevelPlay::Swap(driver, lesson.row, lesson.col, lesson.toRow, lesson.toCol);
        driver.WaitUntil("the guide to end", [&] { return !GuideMgr::IsInGuideById(lesson.guide); });
        LevelPlay::WaitUntilCalm(driver);
        EXPECT_NE(LevelPlay::BoardText().find_first_not_of("rgbyp_\n"), std::string::npos)
            << "a special stands on the board";
    }
}

TEST_F(Tutorial, FromLevelFiftyTheSpeedButtonIsPointedAtUntilItIsUsed) {
    Start(50);
    LevelPlay::Enter(driver, 50);
    WaitForStep();
    EXPECT_TRUE(GuideMgr::IsInGuideById(GuideMgr::speedGuideId));
    driver.Tap("LevelSceneUI/Root/setting/Gear");
    driver.WaitForWindowToClose("GuideView");
    driver.Wait(1);
    EXPECT_TRUE(GuideMgr::IsInGuide()) << "the open panel keeps the tutorial going";
    const Ref<Node> pointer = driver.Find("_speedGuideTip");
    ASSERT_TRUE(pointer && pointer->ActiveInHierarchy());
    driver.Tap("_lvSpeedButton");
    EXPECT_NE(PlayerData::FuncMask() & 0x8000, 0);
    driver.Tap("LevelSceneUI/Root/setting/Gear");
    driver.Wait(1);
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_FALSE(pointer->ActiveInHierarchy());

    LevelPlay::Enter(driver, 50);
    driver.WaitUntil("the player's move", [] { return BoardLogic::Current()->isPlayable(); });
    driver.Wait(2);
    EXPECT_FALSE(driver.Window("GuideView")) << "once the speed was changed, never again";
}

// Played with the booster's unlock still to show, or already shown on an earlier try.
void Tutorial::TeachBooster(const BoosterLesson& lesson, bool unlockShows) {
    Start(lesson.level);
    if (unlockShows) PlayerData::SetMaxUnlockLevelItemLevelId(0);
    const std::shared_ptr<LevelConfig> level =
        LevelText::Parse(Format("moves 20\nfree-item {0}\ngoal r 30\nboard\n", lesson.item) +
                         " r g b y p\n g b y p r\n b y p r g\n y p r g b\n p r g b y\n");
    level->levelId = lesson.level;
    ConfigMgr::Instance()->ProvideLevel(level);
    LevelPlay::Enter(driver, lesson.level);
    Ref<GuideView> view = WaitForStep();
    EXPECT_TRUE(GuideMgr::IsInGuideById(lesson.guide));
    EXPECT_EQ(view->Target()->Name(), lesson.button);
    driver.Tap(lesson.button);
    driver.WaitUntil("the second step", [] {
        const Ref<GuideView> shown = GuideView::usingGuide;
        return shown && shown->showReady && shown->CurrentStep() && shown->CurrentStep()->Step == 2;
    });
    EXPECT_TRUE(driver.Window("ItemUseAlert"));
    if (!lesson.actsOnATap) return;
    const std::string before = LevelPlay::BoardText();
    LevelPlay::TapCell(driver, 2, 2);
    driver.WaitForWindowToClose("GuideView");
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_NE(LevelPlay::BoardText(), before) << "the booster acted on the board";
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(lesson.guide));
}

constexpr BoosterLesson kHammer{8, 1004, 11, "Hammer", true};

TEST_F(Tutorial, TheHammerIsTaughtAtItsUnlockLevel) { TeachBooster(kHammer, false); }

// The lock turns into the booster's face while the first step waits; the step takes the face's tap.
class BoosterTutorial : public Tutorial, public testing::WithParamInterface<BoosterLesson> {};

TEST_P(BoosterTutorial, IsTaughtWhileItsUnlockPlays) { TeachBooster(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Boosters, BoosterTutorial,
                         testing::Values(kHammer, BoosterLesson{14, 1005, 12, "Arrow", true},
                                         BoosterLesson{17, 1006, 13, "Cannon", true},
                                         BoosterLesson{20, 1007, 14, "Exchange", false}),
                         [](const testing::TestParamInfo<BoosterLesson>& info) { return info.param.button; });

// Level 20 sets a rocket and a bomb a step apart: the swap booster's lesson brings them together, and the combo lesson
// follows on the same board.
TEST_F(Tutorial, TheSwapBoosterLeadsIntoTheFirstCombo) {
    constexpr int kLevel = 20, kSwapGuide = 1007, kComboGuide = 1013;
    Start(kLevel);
    PlayerData::SetMaxUnlockLevelItemLevelId(0);
    PlayerData::SetClickSpecialCount(1);
    PlayerData::SetCombineSpecialCount(0);
    LevelPlay::Enter(driver, kLevel);
    WaitForStep();
    EXPECT_TRUE(GuideMgr::IsInGuideById(kSwapGuide));
    driver.Tap("Exchange");
    driver.WaitUntil("the second step", [] {
        const Ref<GuideView> shown = GuideView::usingGuide;
        return shown && shown->showReady && shown->CurrentStep() && shown->CurrentStep()->Step == 2;
    });
    // The step takes its taps anywhere on the board, which reaches low on this level: the skip button stands clear.
    const Ref<Node> skip = GuideView::usingGuide->skipBtn->node;
    ASSERT_TRUE(skip->ActiveInHierarchy());
    EXPECT_FALSE(CoversAPiece(skip));
    EXPECT_TRUE(driver.ReachablePoint(skip)) << "still on the screen";
    LevelPlay::TapCell(driver, 3, 3); // the rocket, beside the piece over the bomb
    LevelPlay::TapCell(driver, 3, 4);
    driver.WaitUntil("the combo lesson", [] { return GuideMgr::IsInGuideById(kComboGuide); }, 30);
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(kSwapGuide));
    WaitForStep();
    EXPECT_THAT(GuideMgr::guideTiles,
                testing::UnorderedElementsAre(ElementU::GetIndex(3, 4), ElementU::GetIndex(4, 4)));
    LevelPlay::Swap(driver, 3, 4, 4, 4);
    driver.WaitUntil("the combo", [] { return PlayerData::CombineSpecialCount() > 0; });
}

// Two specials side by side on an earlier board are left to the player: the combo lesson waits for level 20's.
class ComboLesson : public Tutorial, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ComboLesson, WaitsForTheBoardLaidOutForIt) {
    constexpr int kComboGuide = 1013, kSwapBoosterGuide = 1007;
    const auto [levelId, taught] = GetParam();
    Start(levelId);
    PlayerData::CompleteConfigGuide(kSwapBoosterGuide);
    PlayerData::SetClickSpecialCount(1);
    PlayerData::SetCombineSpecialCount(0);
    const std::shared_ptr<LevelConfig> level =
        LevelText::Parse("moves 20\ngoal r 30\nboard\n r g - * p\n g b y p r\n b y p r g\n y p r g b\n p r g b y\n");
    level->levelId = levelId;
    ConfigMgr::Instance()->ProvideLevel(level);
    LevelPlay::Enter(driver, levelId);
    LevelPlay::WaitUntilCalm(driver);
    driver.Wait(3);
    EXPECT_EQ(GuideMgr::IsInGuideById(kComboGuide), taught);
}

INSTANTIATE_TEST_SUITE_P(, ComboLesson, testing::Values(std::pair{19, false}, std::pair{20, true}),
                         [](const testing::TestParamInfo<std::pair<int, bool>>& info) {
                             return "Level" + std::to_string(info.param.first);
                         });

// The first board of the first room, which a new install plays before any level, points at the apple that comes down
// to line up the first three; no other swap is taken until it is made.
TEST_F(Tutorial, TheRescueBoardIsTaughtBySwapping) {
    Gallery::Open(driver, "RescueSceneLevelPlay");
    PlayerData::RemoveCompleteConfigGuide(GuideMgr::rescueGuideId3);
    GuideMgr::ShowGuide(GuideMgr::rescueGuideId3);
    const Ref<GuideView> view = WaitForStep();
    EXPECT_THAT(GuideMgr::guideTiles, ElementsAre(ElementU::GetIndex(3, 3), ElementU::GetIndex(4, 3)));
    EXPECT_TRUE(view->hand->ActiveInHierarchy());
    const std::span<const MatchInfo> swaps = RescueLevelLogic::Instance()->GetAllExchangedMatchable();
    const auto other = std::ranges::find_if(swaps, [](const MatchInfo& swap) {
        const int from = RescueLevelLogic::Instance()->GetElementIndexByElementSprite(swap.moveTile);
        return from != ElementU::GetIndex(3, 3) && from != ElementU::GetIndex(4, 3);
    });
    ASSERT_NE(other, swaps.end()) << "the board has other swaps that match";
    const int from = RescueLevelLogic::Instance()->GetElementIndexByElementSprite(other->moveTile);
    const std::string before = LevelPlay::BoardText();
    LevelPlay::Swap(driver, ElementU::GetRow(from), ElementU::GetCol(from), other->moveY, other->moveX);
    driver.Wait(1);
    EXPECT_EQ(LevelPlay::BoardText(), before) << "refused while the tutorial runs";
    LevelPlay::Swap(driver, 3, 3, 4, 3);
    driver.WaitForWindowToClose("GuideView");
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(GuideMgr::rescueGuideId3));
}

// A step whose target never appears would hold the screen and the back key for good: it ends after a while.
TEST_F(Tutorial, AStepWhoseTargetNeverAppearsEndsTheGuide) {
    Start(30);
    GuideVo lost;
    lost.Id = 1042;
    lost.Step = 1;
    lost.Trigger = 4;
    lost.Dark = 1;
    lost.TargetType = int(GuideTargetType::Button);
    lost.Target = "MainSceneUI/NoSuchButton";
    GuideCFG::Rows().push_back(lost);
    GuideMgr::ShowGuide(lost.Id);
    driver.WaitForWindow("GuideView");
    EXPECT_TRUE(GuideMgr::IsInGuide());
    driver.Wait(GuideView::kTargetTimeout - 1);
    EXPECT_TRUE(GuideMgr::IsInGuide()) << "it waits a while for a window that is slow to open";
    driver.WaitForWindowToClose("GuideView", 3);
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(PlayerData::IsConfigGuideCompleted(lost.Id));
}

// A step's arrow stands at its target moved by the step's offset, once, whether it points at a button or at cells.
TEST_F(Tutorial, TheArrowStandsAtItsTargetMovedByTheStepsOffset) {
    Start(30);
    const GuideVo step = ShowArrowAtTheHelpButton();
    const Ref<GuideView> view = WaitForStep();
    ASSERT_TRUE(view->Target());
    const Ref<Node> shown = view->arrow.front();
    ASSERT_TRUE(shown->ActiveInHierarchy());
    const Vec3 at = shown->Parent()->InverseTransformPoint(view->Target()->Position());
    EXPECT_NEAR(shown->LocalPosition().x, at.x + step.ArrowX, 0.5f);
    EXPECT_NEAR(shown->LocalPosition().y, at.y + step.ArrowY, 0.5f);
}

// An event guide's arrow keeps to its target as the target moves.
TEST_F(Tutorial, AnEventGuidesArrowFollowsItsTarget) {
    Start(30);
    const GuideVo step = ShowArrowAtTheHelpButton(3);
    const Ref<GuideView> view = WaitForStep();
    const Ref<Node> target = view->Target(), shown = view->arrow.front();
    ASSERT_TRUE(target);
    target->SetPosition(target->Position() + Vec3(0, 1, 0));
    driver.Wait(0.1f);
    const Vec3 wanted = target->TransformPoint(Vec3(step.ArrowX, step.ArrowY, 0));
    EXPECT_NEAR(shown->Position().x, wanted.x, 0.01f);
    EXPECT_NEAR(shown->Position().y, wanted.y, 0.01f);
}

TEST_F(Tutorial, AnOverlayThatCannotBeShownLeavesTheBoardToThePlayer) {
    Start(1);
    Assets::Provide(Format("Assets/Res/{0}", GuideMgr::kGuideViewKey), std::make_shared<Blob>());
    LevelPlay::Enter(driver, 1);
    driver.WaitUntil("the player's move", [] { return BoardLogic::Current()->isPlayable(); });
    driver.Wait(3);
    Faults::Take();
    EXPECT_FALSE(GuideMgr::IsInGuide());
    const std::string before = LevelPlay::BoardText();
    LevelPlay::Swap(driver, 4, 2, 5, 2);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_NE(LevelPlay::BoardText(), before) << "a swap that matches is played";
}

// Each lesson's tip reads beside what it teaches, on every shape of screen: the first room's swap and its tap on a
// special high and low on the board, and the campaign's special and booster lessons of the first hour.
struct Shape {
    const char* name;
    Vec2Int size;
    int notch = 0;
};

class TutorialTips : public testing::TestWithParam<Shape> {
protected:
    Ref<GuideView> WaitForStep() {
        const Ref<GuideView> view = driver.WaitForWindow("GuideView").As<GuideView>();
        driver.WaitUntil("the step to show", [view] { return view && view->showReady; });
        driver.Wait(0.5f); // for the bubble's pop
        return view;
    }
    void ExpectTipClear(const Ref<GuideView>& view) {
        ASSERT_TRUE(view->tipBg->ActiveInHierarchy());
        EXPECT_FALSE(view->TipCoversTarget()) << view->tipContent->TextStr();
        EXPECT_FALSE(view->TipOffScreen()) << view->tipContent->TextStr();
        EXPECT_THAT(driver.LayoutProblems(), testing::Not(testing::Contains(testing::HasSubstr("tutorial tip"))));
    }

    Driver driver{DriverOptions{.size = GetParam().size, .notch = GetParam().notch}};
};

TEST_P(TutorialTips, StandClearOfWhatTheFirstRoomTeaches) {
    constexpr int kTapTheSpecialGuide = 1014;
    Gallery::Open(driver, "RescueSceneLevelPlay");
    PlayerData::RemoveCompleteConfigGuide(GuideMgr::rescueGuideId3);
    GuideMgr::ShowGuide(GuideMgr::rescueGuideId3);
    ExpectTipClear(WaitForStep());
    LevelPlay::Swap(driver, 3, 3, 4, 3);
    driver.WaitForWindowToClose("GuideView");
    LevelPlay::WaitUntilCalm(driver);
    // A special on the top row and one on the lowest: the tip goes below the one and above the other.
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "top" : "foot");
        int special = -1;
        for (int i = 0; i < ElementU::MapRow * ElementU::MapCol && special < 0; ++i) {
            const int cell = top ? i : ElementU::MapRow * ElementU::MapCol - 1 - i;
            if (RescueLevelLogic::Instance()->GetElementSprite(cell)) special = cell;
        }
        PlayerData::SetClickSpecialCount(0);
        PlayerData::RemoveCompleteConfigGuide(kTapTheSpecialGuide);
        GuideMgr::ResetGuideCfg();
        GuideMgr::LoadLevel(); // as a new board would: the tap lesson shows once a level
        ASSERT_TRUE(GuideMgr::ShowSpecialElement_TempMini(special));
        const Ref<GuideView> view = WaitForStep();
        ExpectTipClear(view);
        driver.Tap(view->skipBtn->node);
        driver.WaitForWindowToClose("GuideView");
    }
}

TEST_P(TutorialTips, StandClearOfWhatTheFirstLevelsTeach) {
    driver.SaveReturningPlayer(9);
    driver.Launch();
    PlayerData::SetClickSpecialCount(1);
    PlayerData::SetCombineSpecialCount(1);
    for (const auto& [level, from, to] : {std::tuple{4, std::pair{2, 4}, std::pair{3, 4}},
                                          {5, {4, 5}, {4, 4}},
                                          {7, {6, 5}, {6, 4}},
                                          {9, {6, 4}, {7, 4}}}) {
        SCOPED_TRACE(level);
        PlayerData::SetGuidedMask(0);
        PlayerData::SetGuidedMask2(0);
        GuideMgr::ResetGuideCfg();
        LevelPlay::Enter(driver, level);
        ExpectTipClear(WaitForStep());
        LevelPlay::Swap(driver, from.first, from.second, to.first, to.second);
        driver.WaitUntil("the lesson's end", [] { return !GuideMgr::IsInGuide(); });
    }
    // The hammer at its unlock level: its button on the bar, then the board it acts on.
    PlayerData::SetGuidedMask(0);
    PlayerData::SetGuidedMask2(0);
    GuideMgr::ResetGuideCfg();
    LevelPlay::Enter(driver, 8);
    ExpectTipClear(WaitForStep());
    driver.Tap("Hammer");
    driver.WaitUntil("the second step", [] {
        const Ref<GuideView> shown = GuideView::usingGuide;
        return shown && shown->showReady && shown->CurrentStep() && shown->CurrentStep()->Step == 2;
    });
    ExpectTipClear(WaitForStep());
}

// The lesson to tap a special, on a board with more of them down the column below it: the tip, whose own place lies
// over them, stands just under the lesson's special and leaves the others in sight.
TEST_P(TutorialTips, TheLessonOnASpecialLeavesTheOtherSpecialsInSight) {
    driver.SaveReturningPlayer(30);
    driver.Launch();
    PlayerData::SetClickSpecialCount(0);
    PlayerData::SetCombineSpecialCount(1); // the specials side by side ask for no combo lesson
    PlayerData::RemoveCompleteConfigGuide(1014);
    GuideMgr::ResetGuideCfg();
    const std::shared_ptr<LevelConfig> level = LevelText::Parse("moves 20\ngoal r 30\nboard\n"
                                                                " r g b y p r g\n"
                                                                " g b y - r g b\n"
                                                                " b y p r g b y\n"
                                                                " y p r g b y p\n"
                                                                " p r g * y p r\n"
                                                                " r g b | p r g\n"
                                                                " g b y * r g b\n"
                                                                " b y p r g b y\n");
    level->levelId = 30;
    ConfigMgr::Instance()->ProvideLevel(level);
    LevelPlay::Enter(driver, 30);
    LevelPlay::WaitUntilCalm(driver);
    driver.Wait(3);
    // The board shows the lesson by itself, on one of its specials.
    if (!GuideMgr::IsInGuide()) ASSERT_TRUE(GuideMgr::ShowSpecialElement(ElementU::GetIndex(1, 3)));
    const Ref<GuideView> view = WaitForStep();
    ASSERT_TRUE(GuideMgr::IsInGuideById(1014)) << GuideMgr::CurrentGuide()->Id;
    EXPECT_FALSE(view->OtherSpecialRects().empty());
    ExpectTipClear(view);
}

INSTANTIATE_TEST_SUITE_P(, TutorialTips,
                         testing::Values(Shape{"Phone", {1080, 1920}}, Shape{"TallPhone", {1080, 2400}, 90},
                                         Shape{"Tablet", {1536, 2048}}),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

// Every step of every tutorial in the guide tables, in the game, on each shape of screen: its tip stands clear of what
// it teaches and of the texts the player is to read, whole on the screen, and hides no other text in part.
struct GuideStep {
    int id = 0, step = 0;
};

// From the tables themselves, read as the runner finds them in the project's folder.
std::vector<GuideStep> TableSteps() {
    std::vector<GuideStep> steps;
    std::error_code error;
    for (const auto& file : std::filesystem::recursive_directory_iterator("content", error)) {
        if (file.path().filename() != "Guide.csv" || file.path().parent_path().filename() != "tables") continue;
        for (const std::string& line : Strings::Split(Files::Read(file.path().string()).value_or(""), '\n')) {
            const std::vector<std::string> cells = Strings::Split(line, ',');
            const std::optional<int> id = cells.size() > 1 ? Strings::ParseInt(cells[0]) : std::nullopt;
            const std::optional<int> step = id ? Strings::ParseInt(cells[1]) : std::nullopt;
            if (step) steps.push_back({*id, *step});
        }
    }
    std::ranges::sort(steps, {}, [](const GuideStep& s) { return std::pair(s.id, s.step); });
    return steps;
}

const GuideVo& RowOf(GuideStep step) {
    const auto row = std::ranges::find_if(
        GuideCFG::Rows(), [&](const GuideVo& each) { return each.Id == step.id && each.Step == step.step; });
    if (row == GuideCFG::Rows().end()) throw std::runtime_error(Format("no row {0} step {1}", step.id, step.step));
    return *row;
}

bool StepShows(GuideStep step) {
    const Ref<GuideView> view = GuideView::usingGuide;
    return view && view->node->ActiveInHierarchy() && view->showReady && view->CurrentStep() &&
           view->CurrentStep()->Id == step.id && view->CurrentStep()->Step == step.step;
}

bool NamesAWindow(const GuideVo& row) { return !row.TriggerUI.empty() && row.TriggerUI != "0"; }

bool IsRescueGuide(int id) {
    return id == GuideMgr::rescueGuideId2 || id == GuideMgr::rescueGuideId3 || id == GuideMgr::rescueGuideId4;
}

// Boards for the lessons that the board itself calls for: a special to tap, and two side by side to swap.
constexpr char kSpecialBoard[] = "moves 20\ngoal r 30\nboard\n r g b y r g b\n g b y r g b y\n b y r * b y r\n"
                                 " y r g b y r g\n r g b y r g b\n g b y r g b y\n";
constexpr char kCombineBoard[] = "moves 20\ngoal r 30\nboard\n r g b y r g b\n g b y r g b y\n b y - | b y r\n"
                                 " y r g b y r g\n r g b y r g b\n g b y r g b y\n";

// The first step of a tutorial, brought up as the game brings it where that is cheap: a level's lessons by entering
// the level, a window's first look by opening the window from home. The steps that code starts are started through
// the guide manager, on the screen that their target stands on.
void BringUpFirstStep(Driver& driver, const GuideVo& row) {
    const auto type = GuideTargetType(row.TargetType);
    const auto level = [&] {
        return std::max(1, Strings::ParseInt(row.TriggerValue.substr(0, row.TriggerValue.find('_'))).value_or(0));
    };
    bool startsByItself = true;
    if (IsRescueGuide(row.Id)) {
        // The story's first talk, the board against the clock for its countdown, else the first board.
        Gallery::Open(driver, type == GuideTargetType::None                     ? "rescuestory:1"
                              : row.Target.find("/_cdObj") != std::string::npos ? "RescueCountdownLevel"
                                                                                : "RescueSceneLevelPlay");
        startsByItself = false;
    } else if (row.Id == GuideMgr::rescue24GuideId) {
        // The 24-hour rescue's, on the run that passing level 15 opens, its button at home.
        driver.LaunchToHome(16);
        driver.WaitUntil("the rescue's button", [&] {
            const Ref<Node> button = driver.Find("MainSceneUI/RescueBtn");
            return button && button->ActiveInHierarchy() && GameMgr::IsActivityDownloaded(ActivityType::Rescue24);
        });
        startsByItself = false;
    } else if (row.TriggerScene == GuideMgr::kSceneLevel) {
        const bool special = row.Type == GuideMgr::kTypeTapSpecial, combo = row.Type == GuideMgr::kTypeCombineSpecials;
        const int levelId = row.Trigger == 4 ? Driver::kSampleLevel : special ? 3 : level();
        driver.SaveReturningPlayer(levelId);
        // This lesson alone is due.
        for (const GuideVo& other : GuideCFG::Rows())
            if (other.Id != row.Id) PlayerData::CompleteConfigGuide(other.Id);
        PlayerData::RemoveCompleteConfigGuide(row.Id);
        PlayerData::SetClickSpecialCount(special ? 0 : 1);
        PlayerData::SetCombineSpecialCount(combo ? 0 : 1);
        driver.Launch();
        if (special || combo) {
            const std::shared_ptr<LevelConfig> board = LevelText::Parse(special ? kSpecialBoard : kCombineBoard);
            board->levelId = levelId;
            ConfigMgr::Instance()->ProvideLevel(board);
        }
        LevelPlay::Enter(driver, levelId);
        startsByItself = row.Trigger != 4;
    } else if (NamesAWindow(row)) {
        const auto door =
            std::ranges::find(EventWindows::Doors(), std::string_view(row.TriggerUI), &EventWindows::Door::window);
        ASSERT_NE(door, EventWindows::Doors().end()) << "no door at home opens " << row.TriggerUI;
        EventWindows::HomeWithEvent(driver, *door);
        PlayerData::RemoveCompleteConfigGuide(row.Id);
        GuideMgr::ResetGuideCfg();
        GuideMgr::InitGuide();
        EventWindows::OpenWindow(driver, *door);
    } else if (row.Target.starts_with("RankAlert/")) {
        Gallery::Open(driver, "LadderBoard");
        startsByItself = false;
    } else if (row.Target.starts_with("GameStartAlert/")) {
        Gallery::Open(driver, "GameStartAlertSuperColorRing");
        startsByItself = false;
    } else if (row.Type == GuideMgr::kTypeActivity && !row.Target.empty() && !row.Target.starts_with("CardAlert/")) {
        // An event's guide at home, with its event running.
        driver.LaunchToHome();
        ActivitySwitchboard::Open(ActivityType(level()));
        driver.Wait(1);
        startsByItself = false;
    } else if (row.Target.starts_with("CardAlert/") || row.Target.find("/CardTab") != std::string::npos) {
        Gallery::Open(driver, "album:30");
        if (row.Target.starts_with("CardAlert/")) driver.Tap("CardTab/Hit");
        startsByItself = false;
    } else {
        driver.LaunchToHome(std::max(level(), 2));
        startsByItself = false;
    }
    const GuideStep first{row.Id, 1};
    if (startsByItself) {
        driver.WaitUntil("the tutorial to start by itself", [&] { return StepShows(first); });
        return;
    }
    // Another tutorial that the screen brought first is ended as a skip ends it.
    driver.Wait(2);
    if (const Ref<GuideView> other = GuideView::usingGuide; other && !StepShows(first) && GuideMgr::IsInGuide()) {
        other->PassGuide();
        driver.Wait(1);
    }
    if (!StepShows(first)) {
        PlayerData::RemoveCompleteConfigGuide(row.Id);
        GuideMgr::ShowGuide(row.Id);
    }
    driver.WaitUntil("the tutorial's first step", [&] { return StepShows(first); });
}

// With GUIDE_PICTURES naming a folder, each step is drawn and its picture saved there; GUIDE_LANG=zh plays the steps in
// that language.
class EveryGuideStep : public testing::TestWithParam<std::tuple<GuideStep, Shape>> {
protected:
    Driver driver{DriverOptions{.draw = std::getenv("GUIDE_PICTURES") != nullptr,
                                .size = std::get<1>(GetParam()).size,
                                .notch = std::get<1>(GetParam()).notch,
                                .language = std::getenv("GUIDE_LANG") ? std::getenv("GUIDE_LANG") : "en"}};
};

TEST(GuideTables, TheStepsReadFromTheTablesAreTheGameRows) {
    Driver driver;
    driver.OpenStage();
    std::vector<std::pair<int, int>> rows, read;
    for (const GuideVo& row : GuideCFG::Rows()) rows.emplace_back(row.Id, row.Step);
    for (const GuideStep& step : TableSteps()) read.emplace_back(step.id, step.step);
    std::ranges::sort(rows);
    EXPECT_EQ(read, rows);
    EXPECT_GT(read.size(), 20u) << "run from the project's folder";
}

// The guides and steps that code names are read from it: a window that waits for a step by its number, with the guide
// named by the window's own constant, by its header's or by a literal; a constant of another class of the same name
// is not that guide. A constant that is only ever handed to the saved completion bits (a debug tool's reset, a bit
// set beside another's) names no guide.
TEST(GuideTables, TheCodesReferencesToGuidesAreReadFromItsSources) {
    const std::map<std::string, std::string> sources{
        {"a/Window.h",
         "struct Window { static constexpr int kGuide = 1031; void OnGuideShow(int guideId, int step); };"},
        {"a/Window.cpp", R"(void Window::OnGuideShow(int guideId, int step) {
    if (guideId != kGuide) return; // step == 9 in a comment is no wait
    if (step == 4) Tip();
    if (step == 3) DelayedCall(0.2f, [this] { Slide(); });
})"},
        {"b/Other.h", "struct Other { static constexpr int kGuide = 1027; };"},
        {"c/Mgr.h", "inline constexpr int speedGuideId = 1041;"},
        {"c/Level.cpp", "void Level::OnShown(int id, int guideStep) { if (id == 1 && guideStep != 2) return; }\n"
                        "void Level::OnStep(int shownGuide, int step) { if (shownGuide == GuideMgr::speedGuideId && "
                        "step == 2) Go(); }"},
        {"d/Mgr.h", "inline constexpr int firstGuideId = 1023; inline constexpr int startGuideId = 1032;\n"
                    "inline constexpr int moveGuideId = 1033;"},
        {"d/Mgr.cpp", R"(void Done(const Row& row) {
    if (row.Id == moveGuideId || row.Id == startGuideId) {
        PlayerData::CompleteConfigGuide(moveGuideId);
        PlayerData::CompleteConfigGuide(startGuideId);
    }
}
void Reset() { for (const int guide : {GuideMgr::firstGuideId, 1024}) PlayerData::RemoveCompleteConfigGuide(guide); }
bool Due() { return !PlayerData::IsConfigGuideCompleted(GuideMgr::moveGuideId); })"},
    };
    using Ref = ContentCheck::GuideReference;
    EXPECT_THAT(ContentCheck::GuideReferences(sources),
                testing::ElementsAre(Ref{"a/Window.cpp", 1031, 3}, Ref{"a/Window.cpp", 1031, 4},
                                     Ref{"a/Window.h", 1031, 0}, Ref{"b/Other.h", 1027, 0}, Ref{"c/Level.cpp", 1041, 2},
                                     Ref{"c/Mgr.h", 1041, 0}, Ref{"d/Mgr.h", 1033, 0}));
}

// Every guide that the game's code names, and every step of one that it waits for, is a row of the guide tables: a
// step that is missing leaves what waits for it waiting.
TEST(GuideTables, EveryGuideAndStepTheCodeNamesIsInTheTables) {
    Driver driver;
    driver.OpenStage();
    const std::optional<std::vector<std::filesystem::path>> paths = ContentCheck::GameSources();
    ASSERT_TRUE(paths);
    std::map<std::string, std::string> sources;
    for (const std::filesystem::path& path : *paths) sources[path.string()] = Files::Read(path.string()).value_or("");
    const std::vector<ContentCheck::GuideReference> named = ContentCheck::GuideReferences(sources);
    EXPECT_THAT(named, testing::Contains(ContentCheck::GuideReference{"src/game/events/rescue24/Rescue24Windows.cpp",
                                                                      Rescue24Alert::kGuide, 3}));
    std::vector<std::string> missing;
    for (const ContentCheck::GuideReference& ref : named) {
        const bool present = std::ranges::any_of(GuideCFG::Rows(), [&](const GuideVo& row) {
            return row.Id == ref.id && (ref.step == 0 || row.Step == ref.step);
        });
        if (!present) missing.push_back(Format("{0}: guide {1} step {2}", ref.where, ref.id, ref.step));
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_P(EveryGuideStep, StandsClearOfWhatItTeachesAndOfItsTexts) {
    const GuideStep wanted = std::get<0>(GetParam());
    CfgFiles::LoadAll(); // to read the step before the game starts
    const GuideVo first = RowOf({wanted.id, 1});
    ASSERT_NO_FATAL_FAILURE(BringUpFirstStep(driver, first));
    // A later step follows the one before it as the player ends that one: a tap on its button, or on the screen.
    for (int step = 1; step < wanted.step; ++step) {
        const Ref<GuideView> view = GuideView::usingGuide;
        const auto type = GuideTargetType(RowOf({wanted.id, step}).TargetType);
        const bool button = type == GuideTargetType::Button || type == GuideTargetType::NewUserBTestBtn;
        driver.Wait(0.5f);
        driver.Tap(button ? view->Target() : view->bgButton->node);
        driver.WaitUntil("the next step", [&] { return StepShows({wanted.id, step + 1}); });
    }
    driver.Wait(0.8f); // for the bubble's pop and the pointer's fade
    ASSERT_TRUE(StepShows(wanted));
    if (const char* folder = std::getenv("GUIDE_PICTURES"))
        driver.SavePicture(Format("{0}/{1}_{2}_{3}.png", folder, wanted.id, wanted.step, std::get<1>(GetParam()).name));
    EXPECT_THAT(driver.TipProblems(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, EveryGuideStep,
                         testing::Combine(testing::ValuesIn(TableSteps()),
                                          testing::Values(Shape{"Phone", {1080, 1920}},
                                                          Shape{"TallPhone", {1080, 2400}, 80},
                                                          Shape{"Tablet", {1536, 2048}})),
                         [](const testing::TestParamInfo<std::tuple<GuideStep, Shape>>& info) {
                             const GuideStep step = std::get<0>(info.param);
                             return Format("Guide{0}Step{1}{2}", step.id, step.step, std::get<1>(info.param).name);
                         });

// The pass's tutorial on a season's first opening, played by the player's taps: the free reward, the points bar, the
// help page and the premium reward; in Arabic too, whose bubble turns its tail to the right-hand premium side.
class PassTutorialTips : public testing::TestWithParam<std::tuple<Shape, const char*>> {
protected:
    Driver driver{DriverOptions{.size = std::get<0>(GetParam()).size,
                                .notch = std::get<0>(GetParam()).notch,
                                .language = std::get<1>(GetParam())}};
};

TEST_P(PassTutorialTips, StandClearOfWhatEachStepTeaches) {
    const auto door =
        std::ranges::find(EventWindows::AllDoors(), std::string_view("BattlePass"), &EventWindows::Door::kind);
    ASSERT_NE(door, EventWindows::AllDoors().end());
    EventWindows::HomeWithEvent(driver, *door);
    driver.Tap("MainSceneUI/" + std::string(door->button));
    Ref<BattlePassGuideAlert> guide;
    // The step whose arrow shows, once its tip has popped.
    const auto stepWith = [&](const char* what, Ref<Node> BattlePassGuideAlert::* arrow) {
        driver.WaitUntil(what, [&] {
            const std::vector<Ref<BattlePassGuideAlert>> shown = Scenes::FindAll<BattlePassGuideAlert>();
            guide = shown.empty() ? nullptr : shown.front();
            return guide && guide->TipOnShow() && (guide.Get()->*arrow)->ActiveInHierarchy();
        });
        driver.Wait(0.8f);
        return guide->TipOnShow()->readable.front();
    };
    const Ref<Node> freeReward = stepWith("the free reward's step", &BattlePassGuideAlert::leftArrow);
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << "the free reward";
    driver.Tap(freeReward);
    const Ref<Node> bar = stepWith("the points bar's step", &BattlePassGuideAlert::upArrow);
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << "the points bar";
    // Its arrow reaches up to the bar between the ticket and its buy button, over none of the header's words.
    const std::optional<Rect> arrow = TipLayout::Drawn(*guide->upArrow);
    ASSERT_TRUE(arrow);
    for (const Ref<BattlePassAlert>& pass : Scenes::FindAll<BattlePassAlert>())
        for (const Rect& words : TipLayout::TextsUnder(*pass->node))
            EXPECT_FALSE(arrow->Overlaps(words)) << "the up arrow over a text of the pass at " << words.y;
    driver.Tap(bar);
    driver.WaitUntil("the help page",
                     [&] { return guide->normalRoot->ActiveInHierarchy() && !guide->mask->ActiveSelf(); });
    driver.Tap(guide->closeBtn->node);
    stepWith("the premium reward's step", &BattlePassGuideAlert::rightArrow);
    EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty()) << "the premium reward";
}

INSTANTIATE_TEST_SUITE_P(, PassTutorialTips,
                         testing::Combine(testing::Values(Shape{"Phone", {1080, 1920}},
                                                          Shape{"TallPhone", {1080, 2400}, 80},
                                                          Shape{"Tablet", {1536, 2048}}),
                                          testing::Values("en", "ar")),
                         [](const testing::TestParamInfo<std::tuple<Shape, const char*>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// Every merge board's first opening, by its button at home, each step played on by the taps it asks for (the hand's
// tap where it points, the arrow's target, the screen) until one asks for a drag: every tip stands clear.
class MergeBoardTutorialTips : public testing::TestWithParam<std::tuple<ActivityType, Shape>> {
protected:
    Driver driver{DriverOptions{.size = std::get<1>(GetParam()).size, .notch = std::get<1>(GetParam()).notch}};
};

std::vector<ActivityType> MergeBoards() {
    std::vector<ActivityType> boards;
    for (const ActivityType type : EnumValues<ActivityType>())
        if (MergeU::IsMergeActivity(type)) boards.push_back(type);
    return boards;
}

TEST_P(MergeBoardTutorialTips, StandClearOfWhatEachStepTeaches) {
    const std::string kind = EnumName(std::get<0>(GetParam()));
    const auto door = std::ranges::find(EventWindows::AllDoors(), std::string_view(kind), &EventWindows::Door::kind);
    ASSERT_NE(door, EventWindows::AllDoors().end()) << kind;
    EventWindows::HomeWithEvent(driver, *door);
    driver.Tap("MainSceneUI/" + std::string(door->button));
    Ref<MergeGuideAlert> guide;
    const auto said = [&] { return guide && guide->tipBg->ActiveInHierarchy() ? guide->tipContent->TextStr() : ""; };
    // What the first opening shows before its tutorial (a reward of the event's) is tapped on past.
    const auto tipShows = [&] {
        const std::vector<Ref<MergeGuideAlert>> shown = Scenes::FindAll<MergeGuideAlert>();
        guide = shown.empty() ? nullptr : shown.front();
        return !said().empty();
    };
    for (int second = 0; second < 30 && !tipShows(); ++second) {
        // Its one control takes the player on; the board's own windows are let be.
        const std::vector<std::string> windows = driver.PopupNames();
        if (!windows.empty() && !windows.back().ends_with("View") && !windows.back().starts_with(kind)) {
            for (const Ref<Node>& control : driver.ReachableControls()) {
                const Ref<BaseAlert> window = control->GetComponentInParent<BaseAlert>();
                if (!window || window->node->Name() != windows.back()) continue;
                driver.Tap(control);
                break;
            }
        }
        driver.Wait(1);
    }
    ASSERT_TRUE(tipShows()) << "no tutorial on the first opening of " << kind;
    int steps = 0;
    while (guide && !guide->IsClosed() && !said().empty()) {
        driver.Wait(1); // for the tip's pop and the pointer's fade
        const std::optional<TutorialTip> tip = guide->TipOnShow();
        ASSERT_TRUE(tip);
        EXPECT_THAT(driver.TipProblems(), testing::IsEmpty()) << kind << " step " << steps + 1;
        ++steps;
        // The way on that the step shows, short of a drag.
        const std::string before = said();
        const TrackEntryPtr clip = guide->handleSkeletonGraphic ? guide->handleSkeletonGraphic->Current() : nullptr;
        const bool taps = guide->hand->ActiveInHierarchy() && clip && clip->Name() == "point";
        if (taps) {
            driver.TapAt(driver.ScreenPointOf(guide->hand));
        } else if (std::ranges::any_of(tip->pointers, [&](const Ref<Node>& p) { return p != tip->hand; })) {
            driver.TapAt(tip->taught.front().Center());
        } else if (!guide->hand->ActiveInHierarchy()) {
            driver.Tap(guide->bgBtn);
        } else {
            break;
        }
        const auto movedOn = [&] { return !guide || guide->IsClosed() || said() != before; };
        for (int wait = 0; wait < 40 && !movedOn(); ++wait) driver.Wait(0.1f);
        if (!movedOn()) break;
        if (guide && !guide->IsClosed() && said().empty())
            driver.WaitUntil("the next step's tip", [&] { return !guide || guide->IsClosed() || !said().empty(); }, 5);
    }
    EXPECT_GE(steps, 1);
}

INSTANTIATE_TEST_SUITE_P(, MergeBoardTutorialTips,
                         testing::Combine(testing::ValuesIn(MergeBoards()),
                                          testing::Values(Shape{"Phone", {1080, 1920}},
                                                          Shape{"TallPhone", {1080, 2400}, 80},
                                                          Shape{"Tablet", {1536, 2048}})),
                         [](const testing::TestParamInfo<std::tuple<ActivityType, Shape>>& info) {
                             return std::string(EnumName(std::get<0>(info.param))) + std::get<1>(info.param).name;
                         });

// The decoration guide: on a new install, the first room's decorate button after the opening talk; at home, the
// decoration button.
class DecorationGuideTips : public testing::TestWithParam<Shape> {
protected:
    Driver driver{DriverOptions{.size = GetParam().size, .notch = GetParam().notch}};

    void ExpectClearOnceShown() {
        driver.WaitUntil("the guide's tip", [] {
            const std::vector<Ref<HGGuideLayerAlert>> shown = Scenes::FindAll<HGGuideLayerAlert>();
            return !shown.empty() && shown.front()->TipOnShow();
        });
        driver.Wait(0.8f);
        EXPECT_THAT(driver.TipProblems(), testing::IsEmpty());
    }
};

TEST_P(DecorationGuideTips, StandsClearInTheFirstRoom) {
    Application::Launch();
    driver.WaitUntil("the opening talk",
                     [] { return RescueSceneUI::Instance() && RescueSceneUI::Instance()->IsTalkRunning(); });
    while (RescueSceneUI::Instance()->IsTalkRunning()) {
        driver.Wait(0.6f);
        driver.Tap("nextTalkBtn");
    }
    ExpectClearOnceShown();
}

TEST_P(DecorationGuideTips, StandsClearAtHome) {
    Gallery::Open(driver, "HomeDecorationGuide");
    ExpectClearOnceShown();
}

INSTANTIATE_TEST_SUITE_P(, DecorationGuideTips,
                         testing::Values(Shape{"Phone", {1080, 1920}}, Shape{"TallPhone", {1080, 2400}, 80},
                                         Shape{"Tablet", {1536, 2048}}),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

}
