// The host of a normal level's board: it starts the level, builds or resumes the board, and ends the level.
#pragma once

#include "engine/core/Time.h"
#include <set>

#include "game/level/logic/BoardLogic.h"

class Camera;
class GridIndexMap;
class MovingFrameView;
class LevelBoosterButton;

class LevelLogic final : public BoardLogic {
public:
    // Missing outside a normal level.
    static Ref<LevelLogic> Instance() { return ILevelLogic::Instance().As<LevelLogic>(); }

    Ref<LevelBoosterButton> currentSelectBoosterBtn;

    // ---- LevelLogic.cpp ----
    void HideChess() override;
    void HideUIandChess();

    // ---- LevelLogicEvents.cpp ----
    bool GetIsFirstEnterLevel() const { return isFirstEnterLevel; }
    void PlayBGM() override;
    void PassEvent() override;
    void RealLoseEvent() override;

    // ---- LevelLogicEnding.cpp ----
    // Hides the board, and goes on to the advert, the last coins and the win window. Only the first call acts.
    void CheckEndLevelReward() override;
    void FinalAwardSpecialCandies() override;

private:
    // ---- LevelLogic.cpp ----
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Listen(bool listening);
    Routine StartLevel();
    void EnterLevel();
    void ReturnHome();
    void CheckIsFirstStepUseStartItem(std::optional<bool> isGuideClosed);
    Routine WaitGuide();
    void AfterFirstLaunchVideoPlayEnd();

    bool IsBoardStepDue() const override;
    void UpdateBooster() override;
    void OnCalm() override;
    void OnFrameEnd() override;
    void OnMoveResolved() override;
    std::optional<FlexElementType> ChooseEndOfLevelDrop(int elementIndex, bool isMagicBox) override;
    FlexElementType GameEndEntranceCreat(int elementIndex);

    // ---- LevelLogicBuild.cpp ----
    void CreateLevelMapByEvent();
    Routine CreateLevelMap();
    Routine CreateLevelMapInternal();
    Routine BuildLayers(bool isResumed);
    Routine SlideBoardIn(bool isResumed);
    void RestoreMapCreationRendering();

    // ---- LevelLogicEvents.cpp ----
    void StatisticalEvent_LevelBegin();
    void SetDataAfterLevelEnd();
    void OnBoosterButtonClick(Ref<Component> button);
    bool RefreshBoosterTips() override;
    Ref<Node> GoalIcon(int goalIndex) const override;
    Ref<Node> MoveCounter() const override;
    float ScreenScale() const override;
    void ShowOneOnOneMove(int elementIndex) override;

    // ---- LevelLogic.cpp ----
    void ShowOneOnOneEnergy(Ref<ElementSprite> colorBall, int energy) override;
    void AddOneOnOneEnergy(Ref<ElementSprite> target, int energy) override;
    void HideOneOnOneEnergy(Ref<ElementSprite> colorBall) override;
    void ShowEventCollect(int elementIndex, int count) override;

    // ---- LevelLogicEnding.cpp ----
    void Update_GameEnd() override;
    bool IsStillWaiting(bool isBusy, std::string_view timeoutLog);
    void StopBoundsTimeRoutine();
    void FinalAwardSpecialCandiesAsync();
    Routine TryShowInterstitialAd(Callback<> callback);
    void GetMoreLevelReward();
    void ShowStreakBadge(int streak);
    void ShowLevelSuccessAlert();
    void DebugGameState();

    // ---- Resuming a saved board ----
    // The moves, coins and boosters used, the entrances' queues, the count limits and the producers' counts.
    void RestoreProgress_Cache();
    // Whether every object of several cells that the saved board holds is still one the level places there.
    bool CacheFitsLevel() const;
    void InitSkyType_Cache();
    void InitGroundType_Cache();
    void InitElementSprite_Cache();
    void InitSurroundType_Cache();
    void InitCoverType_Cache();
    void InitLargeType_Cache();
    void RestoreMidGummies();

    // ---- LevelLogicFrames.cpp: moving frames ----
    void InitMovingFrames();
    void InitStaticCorners();
    void InitFrameViews();
    void DisposeMovingFrames();
    bool IsFrameMoving() const override;
    void UpdateMovingFrames() override;
    bool TryMoveFrames(bool frameRepairing) override;
    bool CanIgnoreFrameGrid(const MapGrid& grid) const override;
    void AddFrameMap(GridIndexMap& shift, CellRect rect, int offset) const;
    void RefreshFrameOwners();
    void AddFrameTiles(CellRect rect, int frameIndex);
    bool AreFrameElementsReady() const;
    bool HasBlockingFrameMatch() const;
    bool IsPortalDropping(const ElementSprite* element) const;
    void ClearFrameInput(const GridIndexMap& shift);
    void ApplyFrameShift(GridIndexMap& shift);
    void RemapFrameCaches(GridIndexMap& shift);
    void AttachFrameVisuals();
    void AttachFrameElement(const ElementSprite* element, int elementIndex);
    void RefreshFrameTiles(bool refreshGround);
    void RefreshFrameViews(bool updateContact, float progress);
    static bool IsFrameSpaceOpen(int index);
    Vec3 GetFramePosition(int index) const;

    std::vector<int> _frameTargets;
    std::vector<bool> _frameRejected;
    std::vector<DirectionType> _frameDirs;
    Time::Moment _frameReadyTime = -1; // when the frames may go, once the board has been ready for a moment
    Time::Moment _frameStartTime = 0;
    std::set<int> _frameBgRefresh;
    std::vector<Ref<MovingFrameView>> _frameViews;
    Ref<Node> _staticCornerRoot;

    Ref<Camera> mapCreationRenderCamera; // while it is switched off for the build
    int mapCreationCullingMask = 0;
    RoutineHandle waitGuideRoutine;
    bool isFirstEnterLevel = false;
    bool hasPlayedBoosterTips = false;
    bool preEndShow = false; // the win is being celebrated, or is about to be
    bool isAllCalm = false;  // the board and the goal flights have settled for the end check
    bool isFinalAwardTimeEnd = false;
    bool isEndLevelRewardStarted = false;
    float successWaitCalmTime = 0;
    float debugGameEndTime = 0;

    COMPONENT(LevelLogic, BoardLogic);
};
