// The tutorial overlay: level 1's first swap, a booster at its unlock level, and the rescue countdown's step.
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"

#include "game/config/ConfigMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Each booster is taught at the level that brings it, whatever that level's board: its button in the tray, then a
// piece on the board.
constexpr char kLessonBoard[] = "moves 20\ngoal r 30; b 30\nboard\n . . . . . . .\n . . . . . . .\n . . . . . . .\n"
                                " . . . . . . .\n . . . . . . .\n . . . . . . .\n . . . . . . .\n";
struct BoosterLesson {
    int level;
    std::string_view button;
};
constexpr std::array<BoosterLesson, 4> kBoosterLessons{
    {{8, "Hammer"}, {14, "Arrow"}, {17, "Cannon"}, {20, "Exchange"}}};
// Boards with a bomb, and with two rockets side by side, for a level that teaches nothing else: 3, which a new
// install leaves to the first room's mini levels.
constexpr int kSpecialLevel = 3;
constexpr char kSpecialBoard[] = "moves 20\ngoal r 30\nboard\n r g b y r g b\n g b y r g b y\n b y r * b y r\n"
                                 " y r g b y r g\n r g b y r g b\n g b y r g b y\n";
// The combo is taught from level 20, whose board is laid out for it; 21 teaches nothing of its own.
constexpr int kCombineLevel = 21;
constexpr char kCombineBoard[] = "moves 20\ngoal r 30\nboard\n r g b y r g b\n g b y r g b y\n b y - | b y r\n"
                                 " y r g b y r g\n r g b y r g b\n g b y r g b y\n";

void EnterAsNewPlayer(Driver& driver, int level, const char* board = nullptr) {
    driver.SaveReturningPlayer(level);
    PlayerData::SetGuidedMask(0);
    PlayerData::SetGuidedMask2(0);
    driver.Launch();
    if (board) {
        const std::shared_ptr<LevelConfig> config = LevelText::Parse(board);
        config->levelId = level;
        ConfigMgr::Instance()->ProvideLevel(config);
    }
    LevelPlay::Enter(driver, level);
}

void WaitForStep(Driver& driver, int step) {
    driver.WaitUntil("the tutorial's step", [step] {
        const Ref<GuideView> view = GuideView::usingGuide;
        return view && view->showReady && view->CurrentStep() && view->CurrentStep()->Step == step;
    });
    driver.Wait(0.8f);
}

}

SCREEN(TutorialFirstSwap) {
    EnterAsNewPlayer(driver, 1);
    WaitForStep(driver, 1);
}

namespace {

template <size_t I>
void OpenBoosterLesson(Driver& driver) {
    EnterAsNewPlayer(driver, kBoosterLessons[I].level, kLessonBoard);
    WaitForStep(driver, 1);
}

template <size_t I>
void OpenBoosterLessonOnBoard(Driver& driver) {
    OpenBoosterLesson<I>(driver);
    driver.Tap(kBoosterLessons[I].button);
    WaitForStep(driver, 2);
}

// TutorialHammer, TutorialHammerOnBoard, and so on for each booster.
template <size_t... I>
bool ListBoosterLessons(std::index_sequence<I...>) {
    ((Gallery::Add("Tutorial" + std::string(kBoosterLessons[I].button), OpenBoosterLesson<I>),
      Gallery::Add("Tutorial" + std::string(kBoosterLessons[I].button) + "OnBoard", OpenBoosterLessonOnBoard<I>)),
     ...);
    return true;
}

[[maybe_unused]] const bool boosterLessonsListed =
    ListBoosterLessons(std::make_index_sequence<kBoosterLessons.size()>());

}

// The rescue story's first tutorial, over the fox in the snow.
SCREEN(TutorialRescueStory) {
    Gallery::Open(driver, "rescuestory:1");
    PlayerData::RemoveCompleteConfigGuide(GuideMgr::rescueGuideId2);
    GuideMgr::ShowGuide(GuideMgr::rescueGuideId2);
    WaitForStep(driver, 1);
}

// How to swap, on the first board of the rescue story: the apple that comes down to line up three.
SCREEN(TutorialRescueBoard) {
    Gallery::Open(driver, "RescueSceneLevelPlay");
    PlayerData::RemoveCompleteConfigGuide(GuideMgr::rescueGuideId3);
    GuideMgr::ShowGuide(GuideMgr::rescueGuideId3);
    WaitForStep(driver, 1);
}

// A special on the board for a player who has never fired one: the hand taps it.
SCREEN(TutorialTapSpecial) {
    EnterAsNewPlayer(driver, kSpecialLevel, kSpecialBoard);
    PlayerData::SetClickSpecialCount(0);
    WaitForStep(driver, 1);
}

// Two specials side by side: the hand swipes one onto the other.
SCREEN(TutorialCombineSpecials) {
    EnterAsNewPlayer(driver, kCombineLevel, kCombineBoard);
    PlayerData::SetClickSpecialCount(1);
    PlayerData::SetCombineSpecialCount(0);
    WaitForStep(driver, 1);
}

// From level 50: the gear, then the speed button in its panel.
SCREEN(TutorialSpeed) {
    EnterAsNewPlayer(driver, 50);
    WaitForStep(driver, 1);
}

SCREEN(TutorialSpeedPanel) {
    EnterAsNewPlayer(driver, 50);
    WaitForStep(driver, 1);
    driver.Tap("LevelSceneUI/Root/setting/Gear");
    driver.Wait(1);
}
