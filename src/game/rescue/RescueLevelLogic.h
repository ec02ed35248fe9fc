// The host of the rescue scene's boards. It loads the mini levels of one rescue story and shows the story's room, and
// builds a board on this one object each time the story asks for one ("CreateLevelMap" with the mini level, 1 to 3, or
// with nothing for the same level again). The board slides in over the room, is played by the shared rules, and slides
// out when the level ends; the screen over it (RescueLevelScreen) shows the goal and the moves.
#pragma once

#include "game/level/logic/BoardLogic.h"

class HGDecorateNewManager;
class Image;
struct RescueLevelVo;

class RescueLevelLogic final : public BoardLogic {
public:
    // Missing outside the rescue scene.
    static Ref<RescueLevelLogic> Instance() { return ILevelLogic::Instance().As<RescueLevelLogic>(); }
    // The level editor sets it before it opens the scene, to play the mini level it is testing at once.
    static inline bool EditorTempMiniPending = false;

    // ---- The story ----
    const RescueLevelVo* rescueLevelVo = nullptr;
    int rescueSceneId() const { return _rescueSceneId; }
    // The story's levels by their place in its list, from 1, as they arrive.
    OrderedMap<int, std::shared_ptr<LevelConfig>> allLevelConfigs;
    int rescueLevelIdx = 1; // the place of the level on the board
    int rescueEnergy = 1;   // what its board can yield
    Ref<HGDecorateNewManager> decorateManager;
    // The board's slide, which the screen's level hub follows.
    Ref<UIEnableMove> uiEnableMove() const { return boardSlide; }

    // ---- RescueLevelLogicMini.cpp: mini levels ----
    // Builds that mini level, 1 to 3, for the task that has switched it on. False when the level is not there: the
    // switches are then off again and the screen back in the room, so the caller must not enter the level.
    bool StartTempMiniLevel(int levelIdx);
    void PlayEditedMini();
    // Where the won mini level's pieces fly into the room; missing without a screen.
    Ref<Node> GetTargetPos_HelpScene(int instanceRescueLevelIdx) const;
    // The screen calls it when those pieces have landed.
    void OnTempMiniLevelSettle_AfterFlyCollect();
    // False: the level ended unwon while moves were left.
    void OnFinishedLevel_HelpScene(bool isWon);
    // The energy that the built board can yield, which fills the screen's energy bar.
    int GetAllEnergy();

    // ---- RescueLevelLogicStage.cpp: the board over the room ----
    // The screen calls it when its level hub comes in.
    void PlayBoardEnterMoveNow();
    void HideChess() override;
    void HideChess(Callback<> onComplete);
    // Slides the board and the level hub away, then calls back. Once hidden, it only calls back.
    void HideUIandChess(Callback<> onComplete = {});
    // Takes them away at once, for a level that was left.
    void HideUIandChess_Close();
    void PlayBGM() override;

    // ---- RescueLevelLogicEnding.cpp ----
    void PassEvent() override;
    void RealLoseEvent() override;
    void CheckEndLevelReward() override {}
    // A rescue board has no whale boxes and no lamp generators, whatever its level lists.
    bool MakesLarge(LargeElementType type) const override {
        return type != LargeElementType::WhaleBox && type != LargeElementType::LampGenerator;
    }
    void FinalAwardSpecialCandies() override;

    // ---- RescueLevelLogic.cpp: what the shared rules ask of a host ----
    bool isPlayable() const override;
    void HideExit(int) override {}
    void CancleHideExit(int) override {}

private:
    // ---- RescueLevelLogic.cpp ----
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void Listen(bool listening);
    void StartRescue();
    void LoadLevels();
    void OnLevelArrived(int position, std::shared_ptr<LevelConfig> level);
    void PlaceRoom();
    void OnRoomPlaced(Ref<Node> room);
    void OpenScreen();
    void OnScreenOpened();
    void ReturnHome();
    void StopBoundsTimeRoutine();
    void SetDataAfterLevelEnd();

    bool ShowTapSpecialGuide(int elementIndex) override;
    bool HasCombineSpecialsGuide() const override;
    void ShowCombineSpecialsGuide(int elementIndex1, int elementIndex2) override;
    std::optional<FlexElementType> ChooseEndOfLevelDrop(int elementIndex, bool isMagicBox) override;
    FlexElementType GameEndEntranceCreat(int elementIndex);
    bool RescuesHeldPieceMove() const override { return false; }
    bool HasPropellerSound() const override { return false; }
    bool WaitsBehindSlowerPiece() const override { return true; }
    bool SparesMatchedCellsSideHits() const override { return true; }
    void ReportSownRepeats(int count) override;
    Ref<Node> GoalIcon(int goalIndex) const override;
    Ref<Node> MoveCounter() const override;
    float ScreenScale() const override;
    void ShowOneOnOneMove(int elementIndex) override;
    void ShowOneOnOneEnergy(Ref<ElementSprite> colorBall, int energy) override;
    void AddOneOnOneEnergy(Ref<ElementSprite> target, int energy) override;
    void HideOneOnOneEnergy(Ref<ElementSprite> colorBall) override;
    void ShowEventCollect(int elementIndex, int count) override;

    // ---- RescueLevelLogicBuild.cpp ----
    // False when the board is not built: another build is under way, or the level is not there.
    bool CreateLevelMapByEvent(std::optional<int> levelIdx);
    void OnCreateLevelMap(std::optional<int> levelIdx);
    // Takes the last board down, so that the next is built on a clean object.
    void ResetForNextBoard();
    Routine CreateLevelMap();
    Routine CreateLevelMapInternal();
    Routine PreloadOnce();
    Routine BuildLayers();
    Routine PlaceBoard();
    void AnnounceRescueBoard();

    // ---- RescueLevelLogicEnding.cpp ----
    void Update_GameEnd() override;
    void OnTempMiniLevelSettle_First();
    void DebugGameState();

    int _rescueSceneId = 1;
    bool _playEditedMini = false;
    bool _tempMiniSettledOnce = false;
    bool _isPreloaded = false;
    bool isBuilding = false;    // one build at a time
    int buildCount = 0;         // the boards built on this object
    bool isBoardPlaced = false; // it waits at the start of its slide
    bool isEnterWanted = false; // the screen has asked for the slide before that
    RoutineHandle preloading;
    bool isFinalAwardTimeEnd = false;
    float debugGameEndTime = 0;
    Ref<Node> helpSceneRoot;   // the room's parent
    Ref<Image> mapBgBlackMask; // darkens the room behind the board

    COMPONENT(RescueLevelLogic, BoardLogic);
};
