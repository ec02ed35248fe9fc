// The story rooms: each shabby and lovely, a reveal on its way, the opening talk, and the first room of a new player.
#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/windows/UIMgr.h"

namespace {

HelpGameData& Record() { return PlayerData::GetHelpGameData(); }

// The screen over a room of that chapter, with the tasks done that are listed.
Ref<HelpGameSceneUI> OpenRoom(Driver& driver, int chapter, std::vector<int> done, int stars = 0) {
    driver.OpenStage();
    driver.SaveRoom(chapter, std::move(done), stars);
    UIMgr::Instance()->ShowAlert(HelpGameSceneUI::kKey, {.uiOrder = UIOrder::Scene, .showBlackBgType = kNoMask});
    const Ref<HelpGameSceneUI> screen = driver.WaitForWindow("HelpSceneUI").As<HelpGameSceneUI>();
    driver.WaitUntil("the room", [screen] { return screen->curLoadedSceneId == Record().mCurrentHelpSceneId; });
    driver.Wait(0.5f);
    return screen;
}

// That room at home, where the story's map opens over it and the home screen: the record saved before the launch.
void OpenRoomAtHome(Driver& driver, int chapter, std::vector<int> done, int stars = 0) {
    driver.SaveReturningPlayer();
    driver.SaveRoom(chapter, std::move(done), stars);
    driver.Launch();
    driver.WaitForHome();
    driver.Wait(1);
}

void EnterDecorating(Driver& driver) {
    Record().mHelpModule = true;
    ObserverMgr::notifyObserver("HelpGame_ModuleChange");
    driver.Wait(2.5f);
}

std::vector<int> AllOf(int room, int count) {
    std::vector<int> ids;
    for (int n = 1; n <= count; ++n) ids.push_back(room * 1000 + n);
    return ids;
}

}

SCREEN(StoryKitchenShabby) {
    OpenRoom(driver, 1, {1001}, 3);
    EnterDecorating(driver);
}

SCREEN(StoryKitchenLovely) { OpenRoom(driver, 1, AllOf(1, 6)); }

SCREEN(StoryGreenhouseShabby) {
    PrefsU::SetInt("HadShowHelpSceneTalk", 2);
    OpenRoom(driver, 2, {}, 20);
    EnterDecorating(driver);
}

SCREEN(StoryGreenhouseLovely) { OpenRoom(driver, 2, AllOf(2, 8)); }

SCREEN(StoryGreenhouseReveal) {
    PrefsU::SetInt("HadShowHelpSceneTalk", 2);
    OpenRoom(driver, 2, {2001, 2002}, 20);
    EnterDecorating(driver);
    driver.Tap("Task2003/decorationBtn");
    driver.Wait(1.6f);
}

SCREEN(StoryGreenhouseBubble) {
    PrefsU::SetInt("HadShowHelpSceneTalk", 2);
    OpenRoom(driver, 2, {2001, 2002}, 20);
    EnterDecorating(driver);
    driver.Tap("Task2003/decorationBtn");
    driver.Wait(3.4f);
}

SCREEN(StoryGreenhouseTalk) {
    OpenRoom(driver, 2, {}, 20);
    EnterDecorating(driver);
    driver.Wait(1.5f);
}

// The later rooms, shabby and lovely.
#define STORY_ROOM(name, chapter)                                                                                      \
    SCREEN(Story##name##Shabby) {                                                                                      \
        PrefsU::SetInt("HadShowHelpSceneTalk", chapter);                                                               \
        OpenRoom(driver, chapter, {}, 40);                                                                             \
        EnterDecorating(driver);                                                                                       \
    }                                                                                                                  \
    SCREEN(Story##name##Lovely) { OpenRoom(driver, chapter, AllOf(chapter, 8)); }

STORY_ROOM(Pond, 3)
STORY_ROOM(Attic, 4)
STORY_ROOM(Bakery, 5)
STORY_ROOM(Workshop, 6)
STORY_ROOM(Orchard, 7)
STORY_ROOM(Bedroom, 8)
STORY_ROOM(TeaGarden, 9)
STORY_ROOM(Tower, 10)

SCREEN(StoryMap) {
    OpenRoomAtHome(driver, 3, {3001, 3002}, 10);
    UIMgr::Instance()->ShowAlert("Prefabs/UI/HelpScene/UI/StoryScrollMapAlert", {.showBlackBgType = kNoMask});
    driver.WaitForWindow("StoryScrollMapAlert");
    driver.Wait(1);
}

SCREEN(StoryMapUnlock) {
    OpenRoomAtHome(driver, 2, AllOf(2, 8));
    PlayerData::SetIsHadPlayedHGScrollMapUnlockAni(false);
    UIMgr::Instance()->ShowAlert("Prefabs/UI/HelpScene/UI/StoryScrollMapAlert", {.showBlackBgType = kNoMask});
    driver.WaitForWindow("StoryScrollMapAlert");
    driver.Wait(1.2f);
}

SCREEN(StoryGiftScene) {
    OpenRoom(driver, 3, {3001}, 5);
    GameMgr::isLoadUserData = true;
    PlayerData::GetHelpRewardsData().state = 2;
    PlayerData::GetHelpRewardsData().totalGetTimes = 5;
    HelpRewardsU::EnterHelpRewards();
    driver.Wait(4);
}

// The same gift, due at home to a player past the banner's level and opened by its button there: the banner stands at
// the foot of the talk.
SCREEN(StoryGiftSceneFromHome) {
    driver.SaveStoryGiftIn(70, 4, 5);
    PrefsU::SetInt("FirstHelpRewardsGeted", 0); // the first gift's line, two lines long
    driver.Launch();
    driver.WaitForHome();
    driver.Tap("HelpRewardsBtn(Clone)");
    driver.Wait(6);
}

// From home: the last task of the greenhouse, its chest, and then the closing talk.
SCREEN(StoryHomeRoomFinished) {
    driver.SaveReturningPlayer(30);
    HelpGameData& record = Record();
    record.mCurrentHelpSceneId = 2;
    record.mHadDecoratedIdList = {2001, 2002, 2003, 2004, 2005, 2006, 2007};
    record.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    record.SaveData();
    PrefsU::SetInt("HadShowHelpSceneTalk", 2);
    PlayerData::SetStarCount(5);
    driver.Launch();
    driver.Wait(2);
    UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey)->EnterHelpModule(true);
    driver.Wait(2.5f);
    driver.Tap("Task2008/decorationBtn");
    driver.Wait(12);
}

// The same, once the chest's rewards have flown: the closing talk.
SCREEN(StoryHomeClosingTalk) {
    Gallery::Open(driver, "StoryHomeRoomFinished");
    driver.TapAt({0.5f, 0.5f});
    driver.Wait(6);
}

// The home screen's forced guides into the first level and into decorating.
namespace {

void ShowHomeGuide(Driver& driver, int level, int guide) {
    driver.SaveReturningPlayer(level);
    PlayerData::RemoveCompleteConfigGuide(guide);
    PlayerData::SetStarCount(20);
    Record().mCurrentHelpSceneId = 2;
    Record().mHadDecoratedIdList = {};
    Record().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    Record().SaveData();
    driver.Launch();
    driver.WaitForWindow("GuideView", 30);
    driver.Wait(1.5f);
}

}

SCREEN(StoryHomeGuideToTheFirstLevel) { ShowHomeGuide(driver, 1, 1036); }
SCREEN(StoryHomeGuideToDecorating) { ShowHomeGuide(driver, 2, 1037); }
