// The level's screen in its moods: a hard level near its end, the settings panel, the streak's gift and a won level's
// coins.
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"

#include "game/core/ObserverMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/LevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"

namespace {

constexpr char kSquare[] = "board\n . . . . . . .\n . . . . . . .\n . . . . . . .\n . . . . . . .\n . . . . . . .\n"
                           " . . . . . . .\n . . . . . . .\n";

void OpenSquare(Driver& driver, const std::string& settings, int levelId = LevelPlay::kSpareLevelId) {
    const std::shared_ptr<LevelConfig> level = LevelText::Parse(settings + "\n" + kSquare);
    level->levelId = levelId;
    LevelPlay::Open(driver, level);
}

}

// Three moves left of a hard level: the counter breathes and she frets. Levels 11 to 20 have the orchard behind.
SCREEN(LevelScreenHard) {
    OpenSquare(driver, "difficulty Hard\nmoves 3\ngoal r 20; b 15; y 9; g 30", 11);
    driver.Wait(0.6f);
}

SCREEN(LevelScreenSettings) {
    OpenSquare(driver, "difficulty SuperHard\ngoal r 20; b 15");
    LevelSceneUI::Instance()->OpenSettingView();
    driver.Wait(0.6f);
}

SCREEN(LevelScreenStreak) {
    OpenSquare(driver, "goal r 20; b 15; y 9");
    const Ref<LevelLogic> level = LevelLogic::Instance();
    LevelSceneUI::Instance()->ShowWinningStreakBooster({21, 22, 23}, {level->GetElementSprite(1, 1, true),
                                                                      level->GetElementSprite(5, 2, true),
                                                                      level->GetElementSprite(3, 5, true)});
    driver.Wait(1.4f);
}

// The goal met: the panel has turned into the level's coins, and the moves left fly in as specials.
SCREEN(LevelScreenCoins) {
    OpenSquare(driver, "difficulty OneShot\nmoves 12\ngoal r 3");
    LevelSceneMgr::addAlreadyCollectCount(LevelCollectType::JewelRed, 3);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget");
    driver.WaitUntil("the coins", [] { return LevelSceneUI::Instance()->IsGameOver(); }, 10);
    driver.Wait(1.4f);
}
