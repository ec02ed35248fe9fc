// The rules of a board: building it, touch, falling, matching, hits, hints and shuffles. A host (LevelLogic, or the
// rescue mode's) adds what happens round it: how a board is started, what the screen shows, and how a level ends.
// One source file for each topic, named in the headings below.
#pragma once

#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/PlayState.h"

class LargeSprite;
class SpriteRenderer;
class UIEnableMove;

class BoardLogic : public ILevelLogic {
public:
    // The running board of either host; missing outside a level.
    static Ref<BoardLogic> Current() { return ILevelLogic::Instance().As<BoardLogic>(); }

    bool isMapCreated = false; // the build has begun
    bool isChessHided = false; // the board has left the screen, and stands still
    bool isHaveStartBooster = false;
    bool isHaveNewElement = false; // the level introduces an element
    bool isCloseNewElementGuide = false;
    bool ConveyorIsMoving = false;
    // A board of this scene had vines, round which the border has to run: every later one draws its cells one by one.
    bool NeedSkyCover = false;

    // ---- BoardLogic.cpp: life, the frame and calm ----
    bool IsRepairingMap() const override;
    void SetIsRepairingMap(bool repairing) override;
    bool isPlayable() const override;
    bool IsCalm() const { return play.calm; }
    // A move is still resolving.
    bool IsOprateActiving() const { return play.IsOprateActiving; }
    int PiecesAskedLastStep() const { return play.piecesAsked; }
    bool IsNewElementGuide() const;
    void AddUnloadRes(const std::string& path) override { needUnloadResList.insert(path); }
    void ShowSpecialBlackMask(bool active) override;
    void ClearAllTips() override;
    void CheckExitCollect() override;

    // ---- BoardLogicBuild.cpp ----
    using ILevelLogic::getTilePosition;
    Vec3 getTilePosition(Vec3 localPosition) const override;
    void HideExit(int elementIndex) override;
    void CancleHideExit(int elementIndex) override;

    // ---- BoardLogicCreation.cpp: making elements. These initialise one for a cell, and do not put it there. ----
    Ref<ElementSprite> createElementSprite(const ElementConfig& config);
    Ref<ElementSprite> createFlexType(FlexElementType type, int elementIndex);
    Ref<ElementSprite> createSpecialType(SpecialElementType type, int elementIndex);
    Ref<ElementSprite> createBarrierType(BarrierElementType type, int elementIndex);
    // Plain pieces only.
    Ref<ElementSprite> CreateFlexType(FlexElementType type, int elementIndex) override;
    // Stands a new element, or nothing, in the cell of a board that is being built.
    void PlaceElement(int elementIndex, Ref<ElementSprite> element);
    void SetElementSprite(int elementIndex, Ref<ElementSprite> element, bool isExchange) override;
    void countControl_add(Ref<ElementSprite> element) override;
    void countControl_sub(Ref<ElementSprite> element) override;
    int GetElementIndexByElementSprite(Ref<ElementSprite> element) const override;
    int GetElementIndex_Pre(int elementIndex, bool includePortal) const override;

    // ---- BoardLogicLarge.cpp ----
    // Makes the record's element and stands it on its footprint. `key` is the cell under which the level lists it.
    // A resumed kind that registers its own cells is left off the footprint until its state is back.
    Ref<LargeSprite> PlaceLarge(int key, const LargeConfig& config, bool isResumed = false);

    // ---- BoardLogicTouch.cpp ----
    void TouchAtPosition(Vec2 screenPosition) override;
    void UpdateHandleInput() override;
    void SetLastSelect(Ref<ElementSprite> first, Ref<ElementSprite> second) override;
    void CancelFrameInput();

    // ---- BoardLogicFalling.cpp ----
    void CheckMove(Ref<ElementSprite> element) override;

    // ---- BoardLogicShuffle.cpp ----
    bool IsHaveExchageToMatch();
    bool IsHaveExchageToMatch(Ref<ElementSprite> element);
    // The first special that a tap would fire.
    Ref<ElementSprite> TryGetClickableSpecialElement();
    // Also offers the tutorial on the first such pair.
    bool IsHaveSpecialElementsToCombine();
    // Shuffles the plain pieces. True when it declined to.
    bool RegenerateLevel();

    // ---- BoardLogicSlots.cpp ----
    // With `isExchange` the occupant stays on the board, since it is going to another cell. With `testChange` the board
    // does not count as changed.
    void ChangeElementSprite(int elementIndex, Ref<ElementSprite> element, bool testChange, bool isExchange);
    void ChangeElementSprite(int index1, Ref<ElementSprite> element1, int index2, Ref<ElementSprite> element2,
                             bool testChange) override;
    bool RemoveElementSprite(int elementIndex) override;
    void ReplaceSpecialBlock(BarrierElementType newType, Ref<ElementSprite> tile);
    bool IsNormalTileAndNoElementSprite(int elementIndex) const;
    bool IsEffectElement(Ref<ElementSprite> element) const override;
    // Whatever falls and is no special.
    bool IsJewelElement(Ref<ElementSprite> element) const;
    Ref<ElementSprite> CreateSpecialElementSprite(SpecialElementType type, int elementIndex, CreatSpecialByType cause,
                                                  bool setTile, bool playSound) override;

    // ---- BoardLogicHits.cpp ----
    bool ExplodeElementSprite(int elementIndex, bool IsCreateCarpet, bool withLockGround, bool isSpecial) override;
    bool ExplodeElementSprite(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool IsCreateCarpet,
                              float delay, bool attackGroundAndAppend, bool delayUnlock, bool isMatched) override;
    bool ExplodeElementSprite2(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool IsCreateCarpet,
                               float delay, bool attackGroundAndAppend, bool delayUnlock, bool isMatched) override;
    void ExplodeSideElementSprite(Ref<ElementSprite> element, ElementList* removeDuplicateList,
                                  ElementList* removeDuplicateSkySpritesList, RemoveDuplicateType type) override;
    void ExplodeTileNonRecursive(bool isSpecial, Ref<ElementSprite> element, bool isCanCreateCarpet,
                                 bool isChange) override;
    void ExplodeNomalTileNonRecursive(bool isSpecial, Ref<ElementSprite> element, bool isCanCreateCarpet,
                                      bool isChange) override;
    bool ExplodeCover(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool& isIceCube) override;
    bool ExplodeFiveColorElementSpriteWithDir(int index, int elementIndex, bool isSpecial, Ref<FiveColorSprite> piece,
                                              DirectionType direction, bool IsCreateCarpet, bool attackGroundAndAppend,
                                              bool delayUnlock, bool isMatched) override;
    bool ExplodeFiveColorElementSpriteWithAnim(int elementIndex, bool isSpecial, Ref<FiveColorSprite> piece,
                                               bool IsCreateCarpet, bool attackGroundAndAppend, bool delayUnlock,
                                               bool isMatched) override;
    // For an element that a blast has hidden. No layer is asked.
    bool ExplodeElementSpriteBombHided(int elementIndex, bool isSpecial, Ref<ElementSprite> element,
                                       bool IsCreateCarpet);
    void DestroyBarrierSprite(bool isSpecial, Ref<ElementSprite> barrier, bool isSideDestroy);

    // ---- BoardLogicCarpet.cpp ----
    // With `self`: whether carpet spreads from the cell. Without: whether it can spread to it.
    bool CanCreateCarpet(int elementIndex, bool self) override;
    bool CanCreateCarpet(int elementIndex, Ref<ElementSprite> replaceElementSprite, bool self);
    void CreateCarpet(int elementIndex, bool playAnim, DirectionType dir, float dirDelay) override;
    void CreateCarpetWithoutAnim(int elementIndex) override;

    // ---- BoardLogicMatches.cpp ----
    bool CheckAndHandleMatch(bool clear, bool isPlayerMatch, bool isFromCarpet) override;
    bool TryExchangeAndFindMatch(Ref<ElementSprite> element1, int elementIndex2, bool realyExchange, bool needHasJewel);
    void GetSpecialMatchTiles(std::vector<int>& tiles) override;
    std::span<const MatchInfo> GetAllExchangedMatchable() override;
    int GetMaxColor() override;

    // ---- BoardLogicMoves.cpp ----
    void PerformCostLife() override;
    void OperateAftPerformCostLife() override;
    void RefreshWhenStepChangeStatus() override;
    void CheckOprateActiveEnd() override;

    // ---- BoardLogicComboQueue.cpp, BoardLogicHints.cpp and BoardLogicAward.cpp ----
    void AddQueue_Combo(const DelayCallData& step) override;
    void UpdateGoalChanged(bool goalsComplete) override;
    const MoveHints& Hints() const { return play.hints; }
    void AwardSpecialCandies() override;

    // ---- BoardLogicGoalFlights.cpp ----
    void MoveToUIGoalItem(Ref<Node> item, LevelCollectType type, int goalIndex, bool isLeft, bool needShadow) override;
    void FlyCollectToUI(Ref<Node> item, LevelCollectType type, int goalIndex, std::optional<bool> isLeft,
                        int orderOffset) override;
    void AddFlyingCount(LevelCollectType type) override;
    void RemoveFlyingCount(LevelCollectType type) override;
    int GetCollectingCount(LevelCollectType type) const override;
    bool AreGoalsInFlight() const;

    // ---- BoardLogicGoalFlights.cpp: what the events count, shown on the host's screen ----
    void ColorActive(Ref<ElementSprite> colorBall, int doubleType) override;
    void ColorShowLine(Ref<ElementSprite> target) override;
    void ColorEnd(Ref<ElementSprite> colorBall) override;
    void ShowCollectItemAni(int elementIndex, int count) override;

    // ---- BoardLogicThrows.cpp ----
    void CreateSmallGummy(int startIndex, int endIndex) override;
    void CreateMidGummy(Vec3 startPosition, DirectionType direction, int elementIndex1, int elementIndex2) override;
    void CreatePenguin(int startIndex, int endIndex) override;
    void ClearAllBearBoxSprites() override;
    void ClearAllDogHouses() override;
    // Glass, clover leaves or cotton candy have been laid again: `count` of them on cells that had that layer already,
    // or, for cotton candy, that many new ones.
    virtual void ReportSownRepeats(int count) {}

    // ---- Portals ----
    // The portal that pieces enter at that cell, or that they leave at it; null for none.
    const PortalConfig* GetPortalConfig_ByIn(int elementIndex) const;
    const PortalConfig* GetPortalConfig_ByOut(int elementIndex) const;
    bool IsPortalIn(int elementIndex) const { return GetPortalConfig_ByIn(elementIndex) != nullptr; }
    bool IsPortalOut(int elementIndex) const { return GetPortalConfig_ByOut(elementIndex) != nullptr; }

    // Whether the pieces of the matches being cleared together take no side hits from one another: the rescue
    // board's do, so a piece of the next match (a television) is hit once, by its own match.
    virtual bool SparesMatchedCellsSideHits() const { return false; }

protected:
    // Files the level's portals by their cells; again after a frame has moved them.
    void InitPortal();

    // Red, green, blue and yellow: what falls when a level gives no better answer.
    static constexpr std::array kBasicColors{1, 2, 3, 4};

    // ---- What a host decides ----
    // Every board step while the level is over.
    virtual void Update_GameEnd() = 0;
    // Whether pieces move in this frame.
    virtual bool IsBoardStepDue() const { return true; }
    // Reads the touch while a booster is selected.
    virtual void UpdateBooster() {}
    // Each time the board comes to rest, and at the end of each frame of play.
    virtual void OnCalm() {}
    virtual void OnFrameEnd() {}
    // True when it has drawn the eye to something else than the board.
    virtual bool RefreshBoosterTips() { return false; }
    // After the elements have heard that a move has resolved.
    virtual void OnMoveResolved() {}
    // What an entrance drops once the level is won; nothing before that.
    virtual std::optional<FlexElementType> ChooseEndOfLevelDrop(int elementIndex, bool isMagicBox) = 0;
    // The tutorials for tapping and for combining specials. The first answers whether it was shown.
    // Whether the search for a move also tries the piece under the finger before it shuffles.
    virtual bool RescuesHeldPieceMove() const { return true; }
    // Whether a propeller has its own sound when it is made, or sounds like a plane.
    virtual bool HasPropellerSound() const { return true; }
    // Whether a falling piece keeps behind a slower piece passing through the cell below it, rather than behind a
    // faster.
    virtual bool WaitsBehindSlowerPiece() const { return false; }
    // Whether this kind of board makes the large elements of that kind that its level lists.
    virtual bool MakesLarge(LargeElementType) const { return true; }
    virtual bool ShowTapSpecialGuide(int elementIndex);
    virtual bool HasCombineSpecialsGuide() const;
    virtual void ShowCombineSpecialsGuide(int elementIndex1, int elementIndex2);

    // ---- The host's screen. Without one, flights are called off. ----
    virtual Ref<Node> GoalIcon(int goalIndex) const { return {}; }
    virtual Ref<Node> MoveCounter() const { return {}; }
    // How far it is scaled to fit the display.
    virtual float ScreenScale() const { return 1; }
    // The energy that a spare move earns in a one-on-one race.
    virtual void ShowOneOnOneMove(int elementIndex) {}
    // A colour ball's energy for the one-on-one race: shown at the ball, added by one of its rays, and put away.
    virtual void ShowOneOnOneEnergy(Ref<ElementSprite> colorBall, int energy) {}
    virtual void AddOneOnOneEnergy(Ref<ElementSprite> target, int energy) {}
    virtual void HideOneOnOneEnergy(Ref<ElementSprite> colorBall) {}
    // Pieces that an event collects fly from the cell.
    virtual void ShowEventCollect(int elementIndex, int count) {}

    // Tells the elements that a move has been used.
    void RefreshAfterStepChangeStatus();

    // ---- Moving frames, for a host that has them ----
    virtual bool IsFrameMoving() const { return false; }
    virtual void UpdateMovingFrames() {}
    // True when they have begun to move.
    virtual bool TryMoveFrames(bool frameRepairing) { return false; }
    // Whether the frames need not wait for that cell.
    virtual bool CanIgnoreFrameGrid(const MapGrid& grid) const { return false; }

    // ---- BoardLogic.cpp ----
    void OnCreate() override;
    void OnDestroy() override;
    // The player's switches, the open events and the tables.
    void ReadSettings();
    // The pools, the mask and the ripple.
    void PrepareStage();
    static void ResetEventCounters();
    // No effect or tutorial holds the player back.
    bool IsFreeForInput() const;
    // The pre-level boosters and the winning streak's, in a level that takes them.
    bool HasStartItemsToPlace() const;
    void PlaceStartItems();
    // Takes the board down, ready for another.
    void DisposeBoard();

    // ---- BoardLogicBuild.cpp: the steps of a build, for the host to put in order ----
    // A frame, unless the board is being built in one go.
    static Routine Breathe();
    void InitMapOffset();
    static void FitCameras(float zoom);
    // Forgets what an earlier play of the level has counted and drawn.
    void ResetLevelData();
    // The same for what only a new board draws, and a resumed one restores.
    void ResetSpawning();
    void InitCells();
    void InitTile();
    void InitSkyType();
    void InitGroundType();
    Routine InitTileBg();
    void InitSurroundType();
    void InitCoverType();
    // The main level's board also joins its magic lamps; a rescue board does not.
    static void JoinViews(bool joinsMagicLamps);
    void InitSkyLate();
    // False while a shuffle is under way, which then declares the board ready itself.
    bool EnsureMoveExists();
    void MarkMapReady();
    void AnnounceBoard();
    // Shows the moves that an event adds, and then lets play begin.
    Routine FinishOpening();

    // ---- BoardLogicCreation.cpp ----
    void initElementSprite();
    void initCountControlCounter();
    Ref<ElementSprite> CreateRandomPiece(int elementIndex, std::span<const int> avoidedColors = {});

    // ---- BoardLogicLarge.cpp ----
    void InitLargeType();

    // ---- BoardLogicShuffle.cpp ----
    // Deals the first board again until it has no match of its own.
    void CheckMapNoMatch();

    // ---- Hints and the combo queue ----
    void RefreshAimTipStatus();
    void RefreshMatchTipStatus();
    void ClearAllMatchTips();
    void ClearAllAimTips();
    void OnUpdate_Combo();

    // Flights end by themselves, so these last from one board to the next.
    struct GoalFlights {
        int movingGoals = 0;
        OrderedMap<LevelCollectType, int> flyingCountDic; // with what is leaving through an exit
        int moveGoalsCount = 0;                           // the stagger slots that are taken
        int breadIndex = 0;
    };

    // Logs what keeps an ended level from being settled.
    void LogUnsettledEnd() const;

    PlayState play;
    GoalFlights flights;
    RoutineHandle bonusTimeRoutine;
    bool isNormalAwardTimeEnd = false;
    Ref<UIEnableMove> boardSlide;
    bool enableTips = false;
    // Seconds until a move is shown, without and with a kind of match to teach; the same for the last goal pieces.
    float MatchTipsDuration = 10;
    float targetMatchTipsDuration = 5;
    float targetTipsDuration = 10;
    int targetTipsCount = 3;

private:
    // The dragged piece, its neighbour (which may be missing), and the cells in which they began.
    struct Swap {
        Ref<ElementSprite> piece1, piece2;
        int index1, index2;

        void SetExchanging(bool exchanging) const;
        // Nothing falls into the two cells meanwhile.
        void HoldCells(float seconds) const;
    };

    // ---- BoardLogic.cpp ----
    void OnUpdate() final;
    void ReadInput();
    void StepBoard();
    void CheckMatchesWhenDue();
    // True when something is under way that moving frames must wait for.
    bool KeepBusyForEffects();
    void KeepBusy(const char* reason);
    void UpdateCalm();
    void OfferSpecialGuides();
    void RefreshCalmChangeStatus();
    bool CheckTip() const;
    void RefreshAllTips();

    // ---- BoardLogicBuild.cpp ----
    void InitExit();

    // ---- BoardLogicCreation.cpp ----
    Ref<ElementSprite> CreateTV(int elementIndex, std::span<const int> avoidedColors);
    Ref<ElementSprite> CreateEntranceDrop(int elementIndex, bool isMagicBox);
    Ref<ElementSprite> CreatePresetDrop(EntranceCustomPresetConfig& preset, int elementIndex);
    Ref<ElementSprite> createElementByLevel(int elementIndex);
    void resetBaseColorWeightsDynamicDic();
    void resetBearBoxGenTypeDynamicDic();
    void ResetDogHouseGenTypeDynamicDic();

    // ---- BoardLogicTouch.cpp ----
    void OnBoardPress(Vec3 worldPosition);
    void OnBoardRelease();
    void OnBoardDrag(Vec3 worldPosition);
    void TrySwap(DirectionType direction);
    // False when the two make no combo.
    bool SwapIntoCombo(const Swap& swap);
    void SwapIntoMatch(const Swap& swap);
    void SwapAndReturn(const Swap& swap);
    void Unselect();

    // ---- BoardLogicFalling.cpp ----
    // True while any cell is busy.
    bool MoveMapElementA(bool& frameRepairing);
    bool StepCell(MapGrid& grid);
    bool CheckEntance(MapGrid& grid);
    void CheckMove(MapGrid& grid);
    // False when it has to wait: for the pause between two drops, or for the piece `ahead` of it.
    bool TakeTurnToDrop(ElementSprite& element, MapGrid& from, const MapGrid& to, Ref<ElementSprite> ahead);
    bool ObliqueFill(ElementSprite& element, MapGrid& from);

    // ---- BoardLogicShuffle.cpp ----
    void CheckNoMove();
    bool ShuffleUntilPlayable(ElementList& pieces);
    void ReplaceWithRandomPieces(ElementList& pieces);
    void ShowShuffle(const ElementList& pieces);

    // ---- BoardLogicGoalFlights.cpp ----
    // How much longer the next flight takes.
    float TakeStaggerSlot(bool waits);
    void StartGoalFlight(Routine flight, LevelCollectType type, int goalIndex);
    Routine AwaitLanding(RoutineHandle flight, LevelCollectType type, int goalIndex);

    // ---- BoardLogicAward.cpp ----
    Routine RunAward();
    Routine ConvertMoves(int moves, Vec3 from);
    void SendMoveToPiece(Vec3 from, Ref<ElementSprite> piece, SpecialElementType type);
    void TurnIntoSpecial(Ref<ElementSprite> piece, SpecialElementType type);
    Routine FireAllSpecials();

    Ref<SpriteRenderer> blackMask; // dims the board behind a large effect
    OrderedSet<std::string> needUnloadResList;

    COMPONENT(BoardLogic, ILevelLogic);
};
