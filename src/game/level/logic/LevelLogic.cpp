// The start of a normal level, and its answers to what the board leaves to its host.
#include "game/level/logic/LevelLogic.h"

#include "engine/core/Lists.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/core/camera/BombWaves.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

// Takes a normal level from its start to the open level screen, and gives the board the answers
// that depend on the level around it. OnStart runs StartLevel, which settles speed, live events
// and settings before it asks for the config; EnterLevel then opens the screen, and the board is
// built only when the CreateLevelMap event arrives. GameMgr::FromCacheLevel divides a resumed
// level from a new one all the way through, and GameMgr::startStage records how far the start
// items and the guide have got. A level without a config goes back to the home scene.
FIELDS(LevelLogic);

namespace {

constexpr int kCoinChanceScale = 100;

void FinishStartStages() {
    GameMgr::startStage = GameStartStage::WinningStreakItemEnd;
    DebugEx::LogError("GameStartStage.WinningStreakItemEnd");
}

void EnterLiveEvents() {
    // Double time is fixed when a level starts: a level resumed after a kill keeps the one it began with.
    if (GameMgr::FromCacheLevel)
        ActivityMgr::CheckDoubleTimeByCache();
    else
        ActivityMgr::CheckDoubleTime();
    if (GameMgr::FromCacheLevel)
        ActivityMgr::SetWinningStreakRewardsByCache();
    else
        ActivityMgr::SetWinningStreakRewards();
    if (GameMgr::FromCacheLevel)
        ActivityMgr::EntryInNewLevelByCache();
    else
        ActivityMgr::EntryInNewLevel();
    // The pass notes where this level starts from, so that its button animates from there after a win.
    if (GameMgr::FromCacheLevel)
        ActivityMgr::ResetBattlePassActivityByCache();
    else
        ActivityMgr::ResetBattlePassActivity(true);
    // A collect event whose time ran out while the player was away closes before the level drops its apples.
    if (GameMgr::FromCacheLevel)
        ActivityMgr::CheckCollectActivityByCache();
    else
        ActivityMgr::CheckCollectActivity(true);
    // Unlike the pairs around it, this check has no counterpart for a new level.
    if (GameMgr::FromCacheLevel) ActivityMgr::CheckNewFriendTaskActivity();
    // A team that got into its battle or tournament after home last read it takes part from this level on.
    if (PlayerData::GetTeamData().TeamId <= 0) return;
    const ActivityData& events = PlayerData::GetActivityData();
    if (events.IsActivityOpening(ActivityType::TeamBattle))
        ActivityMgr::SetTeamBattleState(events.GetActivityInfo(ActivityType::TeamBattle).EndTime);
    if (events.IsActivityOpening(ActivityType::TeamTournament))
        ActivityMgr::SetTeamTournamentState(events.GetActivityInfo(ActivityType::TeamTournament).EndTime);
}

bool DrawsCoin(const EntranceCustomChanceConfig* chances) {
    // Each coin entry with a positive weight gets its own draw from 0 to 99, and the first success
    // ends the search. A weight of 25 succeeds on 0 to 24, so one time in four; two entries of 50
    // give a coin three times in four, not always. Without a config the answer is no.
    return chances && std::ranges::any_of(chances->entranceConfigList, [](const EntranceGenConfig& drop) {
               return drop.flexType == FlexElementType::Coin && drop.weights > 0 &&
                      RandomU::randomIntOpen(kCoinChanceScale) < drop.weights;
           });
}

}

void LevelLogic::OnEnable() { Listen(true); }

void LevelLogic::OnStart() { StartRoutine(StartLevel()); }

void LevelLogic::OnDisable() {
    // A level that is disabled in the middle of its build would otherwise leave the main camera
    // with an empty mask, drawing nothing.
    RestoreMapCreationRendering();
    Listen(false);
}

void LevelLogic::OnDestroy() {
    DisposeMovingFrames();
    // Undoes the speed that StartLevel set, so that it does not outlast the level.
    GameMgr::OutLvSpeed();
    BoardLogic::OnDestroy();
}

void LevelLogic::Listen(bool listening) {
    // One list serves both subscribing and unsubscribing, so an event added here is also let go in
    // OnDisable.
    ObserverMgr::Listen(listening,
                        {{"LevelUI_OnItemButton", {this, &LevelLogic::OnBoosterButtonClick}},
                         {"CreateLevelMap", {this, &LevelLogic::CreateLevelMapByEvent}},
                         {"LevelLogic_StopBoundsTime", {this, &LevelLogic::StopBoundsTimeRoutine}},
                         {"CheckIsUsedStartItem", {this, &LevelLogic::CheckIsFirstStepUseStartItem}},
                         {"AfterFirstLaunchVideoPlayEnd", {this, &LevelLogic::AfterFirstLaunchVideoPlayEnd}}});
}

Routine LevelLogic::StartLevel() {
    // With InitByFrame the start is spread out: two frames pass here, and one more on each side of
    // PrepareStage. Without it everything up to EnterLevel runs in one go.
    for (int frame = 0; frame < 2 && InitByFrame; ++frame) co_await EndOfFrame();
    // The stored setting counts from 0 and the speed from 1, so a stored 2 plays at speed 3.
    GameMgr::SetLvSpeed(PrefsU::GetInt("LvSpeed") + 1);
    GameMgr::RecordItemNumber();
    EnterLiveEvents();
    ReadSettings();

    // Whoever starts a level has loaded it, so the answer comes at once.
    ConfigMgr::Instance()->GetLevelConfig(GameMgr::LastSelectLevelId(),
                                          {this, [this](std::shared_ptr<LevelConfig> level) { levelConfig = level; }});
    // Everything below reads the config, so a level that has none must leave here.
    if (!levelConfig) co_return ReturnHome();
    // The config is a shared object, and counts still on it from an earlier attempt must not carry
    // over into this one.
    levelConfig->levelTargetConfig.ResetAllCollectTypeCount();
    if (InitByFrame) co_await NextFrame();
    PrepareStage();
    // The screen measures where the board goes, in the units of the board's camera.
    FitCameras(1);
    if (InitByFrame) co_await NextFrame();
    EnterLevel();
}

void LevelLogic::EnterLevel() {
    const int levelId = GameMgr::LastSelectLevelId();
    // An older level that is played again has no new element to introduce, even if the table has
    // an entry for it; development mode lifts that limit.
    isHaveNewElement =
        ElementalGuidanceCFG::getVo(levelId) && (levelId == PlayerData::MaxUnlockLevelId() || DebugMgr::IsDevMode());
    SetDataAfterLevelEnd();
    // A resumed level goes on with an attempt that has already begun, so its start is not reported
    // again and its counters are kept.
    if (!GameMgr::FromCacheLevel) {
        StatisticalEvent_LevelBegin();
        ResetEventCounters();
    }
    UpdateGoalChanged(false);
    // The screen asks for the board once it knows where that goes.
    UIMgr::Instance()->ShowAlert(LevelSceneUI::kKey, {.uiOrder = UIOrder::SceneLevelUI,
                                                      .openAnimation = 0,
                                                      .showBlackBgType = kNoMask,
                                                      .loadFailed = {this, &LevelLogic::ReturnHome}});
}

void LevelLogic::ReturnHome() {
    DebugEx::LogErrorFormat("关卡进入失败:{0}", GameMgr::LastSelectLevelId());
    isMapReady = true; // lets go of whoever waits for the board
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
}

// Moves the start items on, unless a new element's guide is still in the way. A caller with no
// value leaves the guide's last known state as it was. With nothing to place, WaitGuide finishes
// the stages; with round number 0 the items are placed at once; with another number only a stage
// that stands at GuideEnd is finished and saved.
void LevelLogic::CheckIsFirstStepUseStartItem(std::optional<bool> isGuideClosed) {
    if (isGuideClosed) isCloseNewElementGuide = *isGuideClosed;
    if (IsNewElementGuide()) return;
    if (!levelConfig) return DebugEx::LogError("无关卡配置 levelConfig == null");

    if (!HasStartItemsToPlace()) {
        // The event can come more than once, and a second wait beside the first would finish and
        // save the stages twice.
        waitGuideRoutine.Stop();
        waitGuideRoutine = StartRoutine(WaitGuide());
    } else if (levelConfig->useStartPropsRoundNumber == 0) {
        PlaceStartItems();
    } else if (GameMgr::startStage == GameStartStage::GuideEnd) {
        FinishStartStages();
        LevelCacheData::Save();
    }
}

Routine LevelLogic::WaitGuide() {
    isGameStartItemReady = true;
    co_await Until([] { return !GuideMgr::IsInGuide() || !GuideMgr::isEnableGuide; });
    // The stage is read after the wait because it can change in the meantime. From a stage other
    // than these two, nothing is finished or saved.
    if (!IsAnyOf(GameMgr::startStage, GameStartStage::PreAdd5StepEnd, GameStartStage::GuideEnd)) co_return;
    FinishStartStages();
    if (!IsRepairingMap()) LevelCacheData::Save();
}

void LevelLogic::AfterFirstLaunchVideoPlayEnd() {
    PlayBGM();
    ClearAllTips();
}

void LevelLogic::HideChess() {
    // Leaves only the flight layer drawn, so pieces on their way to a goal stay visible while the
    // board disappears.
    MainCamera::mainCamera->SetCullingMask(1 << kFlightLayer);
    BombWavesControll::Instance()->SetWaveState(true);
    isChessHided = true;
    AudioMgr::StopAllSound();
}

void LevelLogic::HideUIandChess() {
    if (const auto screen = LevelSceneUI::Instance()) screen->HideUI();
    HideChess();
}

void LevelLogic::ShowOneOnOneEnergy(Ref<ElementSprite> colorBall, int energy) {
    if (const auto screen = LevelSceneUI::Instance()) screen->ShowOneOnOneCollectAni(colorBall, energy);
}

void LevelLogic::AddOneOnOneEnergy(Ref<ElementSprite> target, int energy) {
    if (const auto screen = LevelSceneUI::Instance()) screen->AddOneOnOneCollectAni(target, energy);
}

void LevelLogic::HideOneOnOneEnergy(Ref<ElementSprite> colorBall) {
    if (const auto screen = LevelSceneUI::Instance()) screen->HideOneOnOneCollectAni(colorBall);
}

void LevelLogic::ShowEventCollect(int elementIndex, int count) {
    if (const auto screen = LevelSceneUI::Instance()) screen->ShowCollectItemAni(elementIndex, count);
}

// On the weakest devices the board steps on even frames only: at 60 frames a second it gets 30
// steps.
bool LevelLogic::IsBoardStepDue() const { return !DeviceU::IsSuperLowDevice() || Time::FrameCount() % 2 == 0; }

void LevelLogic::UpdateBooster() { MapBoosterU::UseGameBooster(currentSelectBoosterBtn); }

void LevelLogic::OnCalm() {
    // Tells the save that a resumed board is still in the state it was loaded in, which holds
    // until its first calm has been noted. Once the level is over, a calm board is no longer
    // passed on to the save.
    const bool isAsSaved = GameMgr::FromCacheLevel && !play.isFirstCalmed;
    if (overType == LevelGameOverType::None) LevelCacheData::OnCalm(isAsSaved);
}

void LevelLogic::OnFrameEnd() { LevelCacheData::TickLaterSave(); }

void LevelLogic::OnMoveResolved() { DynamicDifficultyMgr::RefreshAfterStepChangeStatus(); }

std::optional<FlexElementType> LevelLogic::ChooseEndOfLevelDrop(int elementIndex, bool isMagicBox) {
    // An empty answer means that the rule for the end of a level does not apply yet: a magic box
    // waits for the win, an entrance for the start of the normal award. The coin draw below is for
    // entrances of coin levels alone, and a failed draw falls through to the colours.
    if (isMagicBox ? overType != LevelGameOverType::Success : !isNormalAwardTimeStart) return {};
    if (!isMagicBox && levelConfig->levelDifficultyType == LevelDifficultyType::Coin &&
        DrawsCoin(levelConfig->getEntrance_CustomChanceConfig_ByElementIndex(elementIndex).get()))
        return FlexElementType::Coin;
    return GameEndEntranceCreat(elementIndex);
}

// At least four colours fall after a win, so that the cascades come to an end.
FlexElementType LevelLogic::GameEndEntranceCreat(int elementIndex) {
    const auto anyOf = [](const std::vector<int>& colors) {
        return colors.at(RandomU::randomIntOpen(int(colors.size())));
    };
    std::vector<int> colors;
    // Holds the basic colours not chosen yet, which keeps the top-up free of duplicates. It cannot
    // run dry while the loop below needs it, since each chosen colour takes at most one away. If
    // there are four basic colours and the level drops two of them, the other two are added.
    std::vector<int> spare(kBasicColors.begin(), kBasicColors.end());
    const auto use = [&](int color) {
        colors.push_back(color);
        Lists::Remove(spare, color);
    };
    for (const auto& [color, weight] : Board().baseColorWeightsDynamicDic) {
        if (weight != 0) use(color);
    }
    while (colors.size() < kBasicColors.size()) use(anyOf(spare));

    std::vector<int> withheld;
    DynamicDifficultyMgr::GetGameEndIgnoreElement(elementIndex, withheld);
    // Runs after the top-up, so a withheld colour goes whether it came from the level or was
    // added, and the list can end up empty.
    std::erase_if(colors, [&](int color) { return Lists::Contains(withheld, color); });
    if (colors.empty()) {
        DebugEx::LogError("结束后按掉4色以上元素+动态难度2方式出现无元素可掉的情况！");
        // Drawing from an empty list would throw in at(), so the full basic set steps in, withheld
        // colours included.
        colors.assign(kBasicColors.begin(), kBasicColors.end());
    }
    // Weights only decide which colours are in the list. A colour of weight 90 and one of weight
    // 10 now fall equally often.
    return FlexElementType(anyOf(colors));
}
