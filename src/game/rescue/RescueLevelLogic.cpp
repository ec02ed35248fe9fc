// The start of the rescue scene: the story, its levels and its room. And the host's answers to the shared rules.
#include "game/rescue/RescueLevelLogic.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/events/ActivityMgr.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelScreen.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/resources/ResU.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

// Starts the rescue scene and answers the shared board rules for it. StartRescue picks a story,
// asks for its levels and its room, and each level that arrives is kept by its place in the
// story's list. The placed room leads on to the screen through OnRoomPlaced, OpenScreen and
// OnScreenOpened, each step started by the one before. No board is built on this path unless an
// edited mini level is pending: a build waits for the "CreateLevelMap" message. The later methods
// answer from the board's state, the guides or the screen, and do without the screen when it is
// not there.
FIELDS(RescueLevelLogic, REQUIRED(helpSceneRoot), OPTIONAL(mapBgBlackMask));

namespace {

// The prefab's number and kRoomSceneId name the same room, so change them together.
constexpr std::string_view kRoomPath = "Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1";
constexpr int kRoomSceneId = 1;

// Returns a reference, so what is assigned through it changes the player's own story data.
HelpGameData& Story() { return PlayerData::GetHelpGameData(); }

}

// Looked up afresh on each call and null without a window manager, so callers test the result
// before they use it.
Ref<RescueLevelScreen> RescueLevelScreen::Instance() {
    const Ref<UIMgr> windows = UIMgr::Instance();
    return windows ? windows->GetAlert(kKey).As<RescueLevelScreen>() : nullptr;
}

void RescueLevelLogic::OnEnable() { Listen(true); }

void RescueLevelLogic::OnStart() { StartRescue(); }

void RescueLevelLogic::OnDisable() {
    Listen(false);
    // The member is emptied before the room is told to leave, so an OpenScreen still waiting on
    // its delay finds no manager and returns.
    if (const Ref<HGDecorateNewManager> room = std::exchange(decorateManager, nullptr)) room->ExitHelpModule();
    RescueTempDecorateU::ClearTempMini();
    Story().mHelpModule = false;
}

void RescueLevelLogic::Listen(bool listening) {
    // One table serves both starting and stopping, so what OnEnable registers is exactly what
    // OnDisable removes.
    ObserverMgr::Listen(listening, {{"CreateLevelMap", {this, &RescueLevelLogic::OnCreateLevelMap}},
                                    {"LevelLogic_StopBoundsTime", {this, &RescueLevelLogic::StopBoundsTimeRoutine}}});
}

void RescueLevelLogic::StartRescue() {
    // Reading the flag also clears it. It is static and outlives this object, so otherwise the
    // next visit to the scene would play the edited level again.
    _playEditedMini = std::exchange(EditorTempMiniPending, false);
    UsePreLoadRes = InitByFrame = true;
    GameMgr::RecordItemNumber();
    ActivityMgr::CheckDoubleTime();
    ActivityMgr::ResetBattlePassActivity(true);
    ActivityMgr::CheckCollectActivity(true);
    // The rescue scene has no start window: boosters ticked in a level's window that was closed unpaid, or a win
    // streak's that a level left unplaced, are not this board's.
    LevelSceneMgr::usingGameStartItemIds.clear();
    LevelSceneMgr::winningStreakRewards.clear();
    ReadSettings();
    PrepareStage();
    Story().mHelpModule = true;

    // The lookup fills this in. If it stays 0, the check below treats the story as not found.
    int sceneId = 0;
    // Both ids must be at least 1, though only the rescue id is passed on. With ids 5 and 0, for
    // example, the lookup without an id is used.
    const bool isChosen = GameMgr::lastSelectRescueId >= 1 && GameMgr::lastSelectRescueLevelId >= 1;
    rescueLevelVo = isChosen ? ConfigMgr::GetRescueLevelVo(GameMgr::lastSelectRescueId, sceneId)
                             : ConfigMgr::GetRescueLevelVo(sceneId);
    _rescueSceneId = sceneId;
    // Must come before LoadLevels, which reads rescueLevelVo without testing it.
    if (!rescueLevelVo || sceneId < 1) return ReturnHome();

    LoadLevels();
    PlaceRoom();
    SetDataAfterLevelEnd();
    if (mapBgBlackMask) mapBgBlackMask->node->SetActive(false);
    ResetEventCounters();
    isChessHided = false;
}

void RescueLevelLogic::ReturnHome() {
    DebugEx::LogError("关卡进入失败");
    isMapReady = true; // lets go of whoever waits for the board
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
}

// A part of the list that is not a number loads nothing, but keeps its place.
void RescueLevelLogic::LoadLevels() {
    // For "12|x|15" this gives three parts: level 12 is stored at place 1, level 15 at place 3,
    // and place 2 stays empty.
    const std::vector<std::string> parts = Strings::Split(rescueLevelVo->Levels, '|');
    for (int position = 1; position <= int(parts.size()); ++position) {
        const std::optional<int> levelId = Strings::ParseInt(parts.at(position - 1));
        if (!levelId) continue;
        // Captured by value like the position, because parts may be gone by the time a level
        // arrives.
        const int count = int(parts.size());
        ConfigMgr::Instance()->GetRescueLevelConfig(*levelId,
                                                    {this, [this, position, count](std::shared_ptr<LevelConfig> level) {
                                                         OnLevelArrived(position, level);
                                                         // Only the callback for the last place starts the
                                                         // preload here, even when its level came back null.
                                                         // If the last part is not a number, the first build
                                                         // does the preload instead.
                                                         if (position == count && UsePreLoadRes && !_isPreloaded)
                                                             StartRoutine(PreloadOnce());
                                                     }});
    }
}

void RescueLevelLogic::OnLevelArrived(int position, std::shared_ptr<LevelConfig> level) {
    // A level that failed to load gets no entry, so a later request to build that place is
    // refused.
    if (!level) return;
    // The first level to arrive, whatever its place, is the one built when a request names no
    // level.
    if (!levelConfig) levelConfig = level;
    allLevelConfigs[position] = level;
}

void RescueLevelLogic::PlaceRoom() {
    ResU::Instantiate(kRoomPath, helpSceneRoot, {this, [this](const std::string&, Ref<Node> room) {
                                                     if (room) OnRoomPlaced(room);
                                                 }});
}

void RescueLevelLogic::OnRoomPlaced(Ref<Node> room) {
    decorateManager = room->GetComponent<HGDecorateNewManager>();
    room->SetLocalScale(Vec3(1));
    room->SetLocalPosition(Vec3(0));
    // The room on show is the first one whatever the story has reached, and a player who has gone further keeps it.
    if (Story().mCurrentHelpSceneId < kRoomSceneId) {
        Story().mCurrentHelpSceneId = kRoomSceneId;
        Story().SaveData();
    }
    Delay(room, 0, {this, &RescueLevelLogic::OpenScreen});
}

void RescueLevelLogic::OpenScreen() {
    // Null when the room carries no such component, or when the scene was disabled during the
    // delay.
    if (!decorateManager) return;
    decorateManager->OnPreloadReady();
    UIMgr::Instance()->ShowAlert(RescueLevelScreen::kKey, {this, [this](Ref<BaseAlert>) { OnScreenOpened(); }},
                                 {.uiOrder = UIOrder::SceneLevelUI, .openAnimation = 0, .showBlackBgType = 0});
}

void RescueLevelLogic::OnScreenOpened() {
    const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
    if (!screen) return;
    screen->BindDecorateManager(decorateManager);
    screen->ShowDecorateHud();
    PlayBGM();
    // Last, since the edited level needs the screen already open and bound to the room.
    if (_playEditedMini) PlayEditedMini();
}

void RescueLevelLogic::StopBoundsTimeRoutine() { bonusTimeRoutine.Stop(); }

// Passes null while no level has arrived.
void RescueLevelLogic::SetDataAfterLevelEnd() { Story().SetPassLevelCanWinStarCount(levelConfig.get()); }

// A countdown that has run out, or an energy bar that has filled, decides the level before its end comes through the
// board's own status, and the board must not take a swap in between.
bool RescueLevelLogic::isPlayable() const {
    // The levelConfig test also guards the line below that reads its round number.
    if (!isAllInitReady() || !levelConfig) return false;
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance(); screen && screen->IsLevelDecided())
        return false;
    // With a round number of 2, swaps are allowed at 0 and 1 used moves. From 2 on, input waits
    // until the start items are ready, unless a guide is running.
    const bool startItemsWait = LevelSceneMgr::usedStep >= levelConfig->useStartPropsRoundNumber &&
                                !isGameStartItemReady && !GuideMgr::IsInGuide();
    return !startItemsWait && IsFreeForInput();
}

bool RescueLevelLogic::ShowTapSpecialGuide(int elementIndex) {
    // This method and the two below must choose by the same test, or one set of guides would be
    // asked and the other shown.
    return RescueTempDecorateU::IsTempMiniPlaying() ? GuideMgr::ShowSpecialElement_TempMini(elementIndex)
                                                    : GuideMgr::ShowSpecialElement(elementIndex);
}

bool RescueLevelLogic::HasCombineSpecialsGuide() const {
    return RescueTempDecorateU::IsTempMiniPlaying() ? GuideMgr::IsHaveCombineSpecialElementsGuide_TempMini()
                                                    : GuideMgr::IsHaveCombineSpecialElementsGuide();
}

void RescueLevelLogic::ShowCombineSpecialsGuide(int elementIndex1, int elementIndex2) {
    if (RescueTempDecorateU::IsTempMiniPlaying())
        GuideMgr::ShowCombineSpecialElements_TempMini(elementIndex1, elementIndex2);
    else
        GuideMgr::ShowCombineSpecialElements(elementIndex1, elementIndex2);
}

// Pieces keep falling while the level's end is shown, of at least four kinds so that the cascades come to an end.
std::optional<FlexElementType> RescueLevelLogic::ChooseEndOfLevelDrop(int elementIndex, bool isMagicBox) {
    // An empty result means that no choice is made here; during play that is the answer for every
    // piece.
    if (gameStatus != LevelGameStatus::Over) return {};
    return GameEndEntranceCreat(elementIndex);
}

FlexElementType RescueLevelLogic::GameEndEntranceCreat(int elementIndex) {
    const auto anyOf = [](const std::vector<int>& kinds) {
        // The list must not be empty, as at() would throw.
        return kinds.at(RandomU::randomIntOpen(int(kinds.size())));
    };
    const auto liveKinds = [this] {
        std::vector<int> kinds;
        for (const auto& [kind, weight] : Board().baseColorWeightsDynamicDic) {
            if (weight != 0) kinds.push_back(kind);
        }
        return kinds;
    };
    std::vector<int> kinds = liveKinds();
    std::vector<int> spare;
    for (const int color : kBasicColors) {
        if (!Lists::Contains(kinds, color)) spare.push_back(color);
    }
    // Tops up the level's own kinds with random basic colours. If the basic colours are A, B, C
    // and D and the level drops A and E, two of B, C and D are added, making four.
    while (kinds.size() < kBasicColors.size() && !spare.empty()) {
        const int color = anyOf(spare);
        // Taken out once picked, so no colour is added twice and the loop is sure to end.
        Lists::Remove(spare, color);
        kinds.push_back(color);
    }
    // Nor do the colours that would match where the piece lands, so that the board comes to rest.
    std::vector<int> withheld;
    DynamicDifficultyMgr::GetGameEndIgnoreElement(elementIndex, withheld);
    // Done after the topping up, so a withheld colour cannot come back in as a spare.
    std::erase_if(kinds, [&](int kind) { return Lists::Contains(withheld, kind); });
    if (kinds.empty()) {
        DebugEx::LogError("结束后按掉4色以上元素+动态难度2方式出现无元素可掉的情况！");
        // Falls back to the level's own kinds with nothing withheld: a piece that may match is
        // better than none to drop.
        kinds = liveKinds();
    }
    // A level whose every weight is 0 has nothing of its own to drop.
    if (kinds.empty()) kinds.assign(kBasicColors.begin(), kBasicColors.end());
    return FlexElementType(anyOf(kinds));
}

void RescueLevelLogic::ReportSownRepeats(int count) { ObserverMgr::notifyObserver("Rescue_Element_Repeat", count); }

// The screen has one goal item, on which every flight lands.
Ref<Node> RescueLevelLogic::GoalIcon(int) const {
    const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
    return screen ? screen->GoalItemNode() : nullptr;
}

Ref<Node> RescueLevelLogic::MoveCounter() const {
    const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
    return screen ? screen->StepTextNode() : nullptr;
}

float RescueLevelLogic::ScreenScale() const {
    const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
    // A scale of 1 leaves sizes unchanged while there is no screen.
    return screen ? screen->AspectRootScale() : 1;
}

void RescueLevelLogic::ShowOneOnOneMove(int elementIndex) {
    // The count is fixed at 3 here, while the two energy calls below pass on the amount they are
    // given. Without a screen all of these do nothing.
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance())
        screen->ShowOneOnOneCollectAni_Step(elementIndex, 3);
}

void RescueLevelLogic::ShowOneOnOneEnergy(Ref<ElementSprite> colorBall, int energy) {
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance())
        screen->ShowOneOnOneCollectAni(colorBall, energy);
}

void RescueLevelLogic::AddOneOnOneEnergy(Ref<ElementSprite> target, int energy) {
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance())
        screen->AddOneOnOneCollectAni(target, energy);
}

void RescueLevelLogic::HideOneOnOneEnergy(Ref<ElementSprite> colorBall) {
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance()) screen->HideOneOnOneCollectAni(colorBall);
}

void RescueLevelLogic::ShowEventCollect(int elementIndex, int count) {
    if (const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance())
        screen->ShowCollectItemAni(elementIndex, count);
}
