/*
 * Puts the picture behind the board and, once the board reports itself ready, takes the player
 * through the opening steps one at a time. The start routine clears the flags of the run, fills a
 * queue with the steps and pops the first. A step returns true when it has a window on the way,
 * and the queue then waits for the CheckLevelSceneNextPop notice or for the window's failure
 * handler; false lets the next step follow at once. The global start stage records the progress,
 * and a saved level uses it to shorten the queue or to return to the out-of-moves offer.
 */
#include "game/level/screen/LevelScene.h"

#include "engine/core/Strings.h"
#include "engine/os/Display.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/OutOfStepTips.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/flow/end/UnlockElementAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelScene, REQUIRED(background));

namespace {

constexpr int kLevelSceneGuides = 1;
constexpr int kDreamUnderWay = 2;
constexpr int kDreamStages = 7;

// Changes the stage in memory alone; a caller that wants it to survive leaving the game must
// follow with LevelCacheData::Save.
void SetStage(GameStartStage stage) {
    GameMgr::startStage = stage;
    DebugEx::LogError(Format("GameStartStage.{0}", EnumName(stage)));
}

// The four conditions must hold together. A streak of 6 still shows the event's picture, while a
// streak of 7 falls back to the other choices.
bool IsDreamAdventureBackground() {
    const ActivityData& events = PlayerData::GetActivityData();
    return GameMgr::IsActivityDownloaded(ActivityType::DreamAdventure) &&
           !events.IsActivityClosed(ActivityType::DreamAdventure) && events.DreamAdventureState == kDreamUnderWay &&
           events.DreamAdventureWinStreakCount < kDreamStages;
}

}

// ---- The picture behind the board ----

// Ordinary levels change picture every ten levels, and the four pictures come round again every forty.
std::pair<std::string, std::string> LevelScene::BackgroundOf(int levelId) {
    if (IsDreamAdventureBackground()) return {"LevelSceneBg_remote", "LevelSceneBg_DreamAdventure"};
    if (GameMgr::IsInLevelPass) {
        // The level pass counts from 0 and its pictures from 1: level 0 gives picture 1, and level
        // 2 or higher stays at picture 3.
        const int stage = std::clamp(ActivityMgr::GetLevelPassLevel() + 1, 1, 3);
        return {"LevelSceneBg_remote", Format("LevelSceneBg_LevePass{0}", stage)};
    }
    static constexpr std::array<std::string_view, 4> kPictures{"LevelSceneBg_001", "LevelSceneBg_002",
                                                               "LevelSceneBg_003", "LevelSceneBg_004"};
    constexpr int kLevelsPerPicture = 10;
    // Levels 1 to 10 give index 0, level 11 gives 1 and level 41 gives 0 again. Adding the size
    // before the second remainder keeps a negative id in range: -10 gives -11 / 10 = -1, then -1 +
    // 4 = 3.
    const int index =
        ((levelId - 1) / kLevelsPerPicture % int(kPictures.size()) + int(kPictures.size())) % int(kPictures.size());
    return {"LevelSceneBg", std::string(kPictures[index])};
}

// The level's file may come from a pack still being read: the picture is chosen once it is there.
void LevelScene::LoadBackground() {
    const int selected = GameMgr::LastSelectLevelId();
    ConfigMgr::Instance()->GetLevelConfig(selected, {this, [this, selected](std::shared_ptr<LevelConfig> level) {
                                                         // The loaded level's own id decides the picture; the
                                                         // selected id stands in when no level comes back.
                                                         const auto [folder, name] =
                                                             BackgroundOf(level ? level->levelId : selected);
                                                         LoadBackgroundPicture(folder, name);
                                                     }});
}

void LevelScene::LoadBackgroundPicture(const std::string& folder, const std::string& name) {
    // Emptying bgPath while unloading keeps the same path from being released a second time here
    // or in OnDestroy.
    if (!bgPath.empty()) ResU::UnloadAsset(std::exchange(bgPath, {}));
    // The path is kept as soon as the call returns, so OnDestroy can release it even if the
    // picture has not arrived. A failed load leaves the background as it was.
    bgPath = ResU::LoadTexture2DFromNotAtlas(folder, name,
                                             {this, [this](const std::string&, std::shared_ptr<Texture> picture) {
                                                  if (picture) background->SetTexture(picture);
                                              }});
}

// ---- Life ----

void LevelScene::OnCreate() { ObserverMgr::addObserver("CheckLevelSceneNextPop", {this, &LevelScene::OnNextPop}); }

void LevelScene::OnStart() { StartRoutine(StartSequence()); }

void LevelScene::OnDestroy() {
    ObserverMgr::RemoveObserver("CheckLevelSceneNextPop", {this, &LevelScene::OnNextPop});
    GlobalU::Last_Play_Game_Time = TimeU::Now();
    if (!bgPath.empty()) ResU::UnloadAsset(std::exchange(bgPath, {}));
}

void LevelScene::OnNextPop() { popQueue.PopNext(); }

Routine LevelScene::StartSequence() {
    GameMgr::recordLastGameSuccess = false;
    background->node->SetActive(true);
    LoadBackground();
    // The board's object may not exist yet when the scene starts, so it is looked up afresh on
    // each frame.
    const auto isBoardReady = [] { return ILevelLogic::Instance() && ILevelLogic::Instance()->isMapReady; };
    while (!isBoardReady()) co_await NextFrame();
    co_await NextFrame();
    if (!ILevelLogic::InitByFrame) co_await Seconds(kFirstStepDelay);
    // The order matters: RealStart clears the global flags before any step can run, and the queue
    // must be full before its first pop.
    RealStart();
    BuildQueue();
    popQueue.PopNext();
}

void LevelScene::RealStart() {
    PlayerData::CheckNewDay();
    Display::SetTargetFrameRate(GameMgr::LevelFrameRate());
    AudioMgr::FadeInMusic(0);
    PlayerData::GetHelpGameData().mHelpModule = false;
    GameMgr::ResetBoardBusyCounts();
    GameMgr::hasFirstLoginRewardsShow = false;
    GameMgr::hasGuide = false;
    GameMgr::hasActivityOpen = false;
    GameMgr::hasPopAlert = false;
    GameMgr::PopAlertOver = false;
    NewFriendExperienceU::Reset();
}

// ---- The steps ----

void LevelScene::BuildQueue() {
    using Step = bool (LevelScene::*)();
    // PopUnlockElement must stay first, because the UnlockElementEnd case below drops it by
    // erasing the front of the list.
    std::vector<Step> steps{&LevelScene::PopUnlockElement, &LevelScene::PopBGM, &LevelScene::PopPreStep5,
                            &LevelScene::PopGuide, &LevelScene::PopUseGameStartItems};
    if (GameMgr::IsUseCacheLevelContent() && GameMgr::CacheData) {
        const auto saved = GameStartStage(GameMgr::CacheData->startStage);
        // Restored before any step runs: PopBGM moves the stage on when it finds Start, and would
        // otherwise set a further advanced level back to UnlockElementEnd.
        GameMgr::startStage = saved;
        DebugEx::LogError(Format("GameStartStage.startStage:{0}", int(saved)));
        switch (saved) {
        case GameStartStage::Start: break;
        case GameStartStage::UnlockElementEnd: steps.erase(steps.begin()); break;
        case GameStartStage::PreAdd5StepEnd:
            steps = {&LevelScene::PopBGM, &LevelScene::PopGuide, &LevelScene::PopUseGameStartItems};
            break;
        case GameStartStage::GuideEnd:
        // The chosen boosters are still to be handled at both stages, so their step stays while
        // the tutorial is left out.
        case GameStartStage::StartItemEnd: steps = {&LevelScene::PopBGM, &LevelScene::PopUseGameStartItems}; break;
        case GameStartStage::WinningStreakItemEnd:
            // PopUseGameStartItems is skipped from here on, so the board is told directly that the
            // boosters are ready.
            if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->isGameStartItemReady = true;
            steps = {&LevelScene::PopBGM};
            // With the out-of-moves offer opening, nothing is queued, not even the music.
            if (!ResumeWithMovesLeft()) steps.clear();
            break;
        default: steps = {&LevelScene::PopBGM}; break;
        }
    }
    for (const Step step : steps) popQueue.AddQueue({this, step});
}

bool LevelScene::PopUnlockElement() {
    const int levelId = GameMgr::LastSelectLevelId();
    // The introduction belongs to the newest unlocked level, so replaying an older one skips it;
    // developer mode lifts that limit.
    if (!DebugMgr::IsDevMode() && levelId != PlayerData::MaxUnlockLevelId()) return false;
    if (!ElementalGuidanceCFG::getVo(levelId)) return false;
    // The music stops even when tutorials are switched off; PopBGM, the next step, starts the
    // level's own.
    AudioMgr::StopMusic();
    if (!GuideMgr::isEnableGuide) return false;
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->isShowNewElement = true;
    // The step returns true before the window exists, so the queue stays held throughout the
    // delay.
    Delay(kIntroductionDelay, {this, &LevelScene::ShowUnlockElementAlert});
    return true;
}

void LevelScene::ShowUnlockElementAlert() {
    const ElementalGuidanceVo* row = ElementalGuidanceCFG::getVo(GameMgr::LastSelectLevelId());
    if (!row) return;
    UIMgr::Instance()->CloseAllAlert(false);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (LevelSceneUI::Instance() && level && level->isOpenSetting) LevelSceneUI::Instance()->OpenSettingView();
    // The callback keeps a bare pointer to the row, so the table must stay loaded until the window
    // has opened.
    UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
        UnlockElementAlert::kKey, {this, [row](Ref<UnlockElementAlert> alert) { alert->CreateWithCfg(*row); }},
        {.openAnimation = 1, .showBlackBgType = kNoMask, .loadFailed = {this, &LevelScene::OnStepWindowFailed}});
}

// A window of the sequence that cannot open would hold the board for good: the player moves on without it.
void LevelScene::OnStepWindowFailed() {
    DebugEx::LogError("关卡开始步骤的窗口打开失败");
    // PopUnlockElement raised this flag before the window was asked for; without the reset it
    // would stay up with no window to show.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->isShowNewElement = false;
    popQueue.PopNext();
}

bool LevelScene::PopBGM() {
    // Reaching this step at Start means the introduction is behind the player. Saving the new
    // stage keeps a resumed level from showing it again.
    if (GameMgr::startStage == GameStartStage::Start) {
        SetStage(GameStartStage::UnlockElementEnd);
        LevelCacheData::Save();
    }
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->PlayBGM();
    return false;
}

bool LevelScene::PopPreStep5() {
    if (!LevelPre5StepAlert::IsDue()) return false;
    StartRoutine(ShowPreStep5Alert());
    return true;
}

// StartSequence waited for isMapReady, but this window also needs isMapPosReady, so the wait goes
// on here while the queue is held.
Routine LevelScene::ShowPreStep5Alert() {
    while (!ILevelLogic::Instance() || !ILevelLogic::Instance()->isMapPosReady) co_await NextFrame();
    UIMgr::Instance()->ShowAlert<LevelPre5StepAlert>(
        LevelPre5StepAlert::kKey,
        {this,
         [](Ref<LevelPre5StepAlert> alert) {
             const Ref<ILevelLogic> level = ILevelLogic::Instance();
             alert->SetType(level && level->levelConfig ? level->levelConfig->levelDifficultyType
                                                        : LevelDifficultyType::Normal);
         }},
        {.openAnimation = 0, .showBlackBgType = kOwnMask, .loadFailed = {this, &LevelScene::OnStepWindowFailed}});
}

bool LevelScene::PopGuide() {
    // The speed tutorial is tried only if the first check shows nothing, so the two do not open
    // together.
    const bool shown = GuideMgr::CheckGuide(kLevelSceneGuides) || GuideMgr::CheckLvSpeedGuide();
    if (shown) {
        // A shown tutorial is saved as PreAdd5StepEnd, the stage before its own end, so a level
        // left during it runs PopGuide again when resumed.
        SetStage(GameStartStage::PreAdd5StepEnd);
        LevelCacheData::Save();
    } else {
        SetStage(GameStartStage::GuideEnd);
    }
    // False even with a tutorial on screen: the boosters' step follows without waiting for it.
    return false;
}

bool LevelScene::PopUseGameStartItems() {
    ObserverMgr::notifyObserver("CheckIsUsedStartItem", true);
    return false;
}

// ---- Resuming a level whose boosters were placed ----

namespace {

// The moves that an advert placement gives: the count of its reward, "item_count".
int AdvertMoves(const AdsVo* placement) {
    if (!placement) return 0;
    const std::vector<std::string> fields = Strings::Split(placement->Rewards, '_');
    // "7_5" gives 5; a lone "7" or a count that is not a number gives 0.
    return fields.size() < 2 ? 0 : Strings::ParseInt(fields[1]).value_or(0);
}

// Both adverts of the out-of-moves window were watched before the game was left: their moves are due.
void GrantBothAdvertMoves() {
    const int earned = OutOfStepAlert::GetPlayTimesEarnStep();
    // The extra moves are split two to three between the adverts, each share rounded down: 10
    // gives 4 and 6, 7 gives 2 and 4.
    int e = 2 * earned / 5, f = 3 * earned / 5;
    const bool discountFirst = GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "1.4.0") &&
                               BuyStepDiscountCFG::getVo(PlayerData::BuyStepDiscountTimes() + 1);
    if (GameMgr::IsUS || discountFirst) e = f = 0;
    LevelSceneMgr::AddExtraStep(AdvertMoves(ADMgr::failLevelAdVo1()) + AdvertMoves(ADMgr::failLevelAdVo2()) + e + f);
    ++LevelSceneMgr::adAddStepCount;
}

}

// A level saved with no moves left goes straight back to the out-of-moves offer, as far as the player had got in it.
bool LevelScene::ResumeWithMovesLeft() {
    // BuildQueue has checked that CacheData exists; a new caller must do the same.
    const LevelCacheData& saved = *GameMgr::CacheData;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const int stepLimit = level && level->levelConfig ? level->levelConfig->stepLimit : 0;
    // With a limit of 25 and 5 extra moves, 29 used plays on and 30 used does not. Without a level
    // the limit counts as 0.
    if (saved.usedStep < stepLimit + saved.itemStep + saved.extraStep) return true;
    // Moves already gained by coins or adverts take the player to the offer's first state,
    // whatever the number of adverts shown.
    if (saved.coinAddStepCount != 0 || saved.adAddStepCount != 0 || saved.discountCoinAddStepCount != 0) {
        OpenOutOfMoves(false);
        return false;
    }
    switch (saved.addStepAdShowTimes) {
    case 0: OpenOutOfMoves(false); break;
    case 1: OpenOutOfMoves(true); break;
    case 2:
        // The moves of both adverts put the level back in play, with its music, as taking them at the offer does.
        GrantBothAdvertMoves();
        return true;
    default:
        // A count that no build writes would leave the board without moves and without a way on.
        DebugEx::LogError("cacheData.addStepAdShowTimes记录错误 不是0，1，2");
        OpenOutOfMoves(false);
        break;
    }
    return false;
}

void LevelScene::OpenOutOfMoves(bool secondAdvert) {
    OutOfStepTips::OpenOffer(Unowned([secondAdvert](Ref<OutOfStepAlert> window) {
        if (secondAdvert) window->InitSecondAdByCache();
    }));
}
