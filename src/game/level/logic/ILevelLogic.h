// The one door through which elements, specials, boosters and windows reach the running level, be it a normal level or
// a rescue level. Read `ILevelLogic::Instance()` at each use: it is missing outside a level.
#pragma once

#include "engine/core/Time.h"
#include "engine/tween/Curve.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/LevelPendingActions.h"
#include "game/level/board/MapGridU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/MatchDetector.h"

class FiveColorSprite;
struct DelayCallData;

ENUM(LevelGameStatus, Start = 1, Over = 2);
ENUM(LevelGameOverType, None, Success);
ENUM(CreatSpecialByType, None, Match, StartBooster, SpecialColor, RemainStepChange, Debug);

class ILevelLogic : public Component {
public:
    static Ref<ILevelLogic> Instance() { return instance; }
    static inline int Id666 = 0; // the number of the next element
    // Off, a board is built in one go: without waiting for preloads, and without a frame between the steps.
    static inline bool UsePreLoadRes = true;
    static inline bool InitByFrame = true;

    // ---- When to look for matches, and when the board may count as calm. All in game time. ----
    static inline bool isNeedCheckMatch = false;
    static inline bool mapChanged = false; // in this frame
    static inline Time::Moment checkMatchDelayTime = 0;
    static inline Time::Moment checkMatchCDTime = 0;
    static inline Time::Moment waitCalmTime = 0;
    static inline Time::Moment actionWaitTime = 0; // moving frames wait for it
    static void SetMapChanged();
    // For an animation of `t` seconds that will change the board when it ends.
    static void AddWaitCalmTime(float t);

    // ---- The level and its board ----
    std::shared_ptr<LevelConfig> levelConfig;
    BoardState& Board() { return board; }
    LevelPendingActions PendingActions;
    Curve ElementCollectAncu; // shapes the goal flights
    int currentChessScreenIndex = 0;

    // ---- Readiness ----
    bool IsDestroyed = false;
    bool isMapReady = false;
    bool isMapPosReady = false;
    bool isbigChessBoardReady = false; // it has slid in
    bool isGameStartItemReady = true;
    bool IsRepairingMapChecked = false;
    bool isAllInitReady() const { return isMapReady && isMapPosReady && isbigChessBoardReady; }
    // The board is not calm.
    virtual bool IsRepairingMap() const = 0;
    virtual void SetIsRepairingMap(bool repairing) = 0;
    // The player may act.
    virtual bool isPlayable() const = 0;

    // ---- Play state ----
    LevelGameStatus gameStatus = LevelGameStatus::Start;
    LevelGameOverType overType = LevelGameOverType::None;
    void SetGameStatus(LevelGameStatus status);
    void SetOverType(LevelGameOverType type);
    // The level is won or lost, though its end may still be on its way (the last goal piece flying to its counter):
    // from here on no touch and no booster reaches the board.
    bool IsEndDecided() const { return gameStatus == LevelGameStatus::Over || overType == LevelGameOverType::Success; }
    // A player's touch or booster choice counts: the board takes input and the level is still open.
    bool TakesInput() const { return isPlayable() && !IsEndDecided(); }
    bool gameEnd = false;
    bool isCheckingToEndGame = false;
    bool isCheckingToFinalEndGame = false;
    bool isLevelPass = false; // the player skipped the end sequence
    bool isFailedOnce = false;
    bool isNormalAwardTimeStart = false; // the moves left are being turned into specials
    bool LevelDoneCongratulateEnd = false;
    bool ShouldMoveConveyor = false;
    // The events that count in this level, as they stood at its start.
    bool isCollectRedGloveActive = false;
    bool isCollectPlaneActive = false;
    bool isOneOnOneActive = false;

    // ---- Input ----
    bool mouseButtonDown = false;
    bool mouseButtonUp = false;
    bool isShowNewElement = false;
    bool isOpenSetting = false;
    bool IsUsingBooster = false;
    // Turning it off also closes the booster's overlay.
    void SetIsUsingBooster(bool isUsing);
    virtual void TouchAtPosition(Vec2 screenPosition) = 0;
    // Feeds the input one release.
    virtual void UpdateHandleInput() = 0;
    virtual void SetLastSelect(Ref<ElementSprite> first, Ref<ElementSprite> second) = 0;
    virtual void ClearAllTips() = 0;

    // ---- Flow ----
    virtual void AddUnloadRes(const std::string& path) = 0;
    virtual void HideChess() = 0;
    virtual void PlayBGM() = 0;
    virtual void RefreshWhenStepChangeStatus() = 0;
    virtual void UpdateGoalChanged(bool goalsComplete) = 0;
    virtual void PerformCostLife() = 0;
    virtual void OperateAftPerformCostLife() = 0;
    virtual void PassEvent() = 0;
    virtual void RealLoseEvent() = 0;
    virtual void CheckEndLevelReward() = 0;
    virtual void AwardSpecialCandies() = 0;
    virtual void FinalAwardSpecialCandies() = 0;
    virtual void ShowSpecialBlackMask(bool active) = 0;

    // ---- Positions. Local ones are those of the views under the TilePool. ----
    Vec3 getTilePosition_Local(int elementIndex) const;
    virtual Vec3 getTilePosition(Vec3 localPosition) const = 0;
    Vec3 getTilePosition(int elementIndex) const { return getTilePosition(getTilePosition_Local(elementIndex)); }
    Vec3 getTilePosition(int row, int col) const;

    // ---- The element of a cell. Off the board there is none. ----
    Ref<ElementSprite> GetElementSprite(int elementIndex, bool checkOutMap = true) const;
    Ref<ElementSprite> GetElementSprite(int row, int col, bool checkOutMap) const;
    bool ContainsElementSprite(Ref<ElementSprite> element) const { return element && element->InMap(); }
    bool ContainsElementSprite(int elementIndex) const { return bool(GetElementSprite(elementIndex)); }
    virtual int GetElementIndexByElementSprite(Ref<ElementSprite> element) const = 0;
    virtual void SetElementSprite(int elementIndex, Ref<ElementSprite> element, bool isExchange) = 0;
    virtual bool RemoveElementSprite(int elementIndex) = 0;
    // element1 goes to index2, and element2 to index1.
    virtual void ChangeElementSprite(int index1, Ref<ElementSprite> element1, int index2, Ref<ElementSprite> element2,
                                     bool testChange) = 0;
    // On the board, or on its way into a cell.
    bool HasElementThat(bool (*test)(const Ref<ElementSprite>&)) const;
    template <class Kind>
    bool ChceckIsHaveOneElementByType() const {
        return HasElementThat([](const Ref<ElementSprite>& element) { return element.Is<Kind>(); });
    }
    // The cell from which this one is filled, or -1.
    virtual int GetElementIndex_Pre(int elementIndex, bool includePortal) const = 0;
    // Lets the element fall if it can.
    virtual void CheckMove(Ref<ElementSprite> element) = 0;

    // ---- Matches ----
    virtual bool CheckAndHandleMatch(bool clear, bool isPlayerMatch, bool isFromCarpet) = 0;
    virtual void GetSpecialMatchTiles(std::vector<int>& tiles) = 0;
    // Every swap that would make a match. Valid until the next call.
    virtual std::span<const MatchInfo> GetAllExchangedMatchable() = 0;
    // The most frequent colour, or -1.
    virtual int GetMaxColor() = 0;

    // ---- Hits on a cell: its sky, cover or surround takes one; else a special fires or the element is hit. ----
    virtual bool ExplodeElementSprite(int elementIndex, bool IsCreateCarpet, bool withLockGround, bool isSpecial) = 0;
    virtual bool ExplodeElementSprite(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool IsCreateCarpet,
                                      float delay, bool attackGroundAndAppend, bool delayUnlock, bool isMatched) = 0;
    // The form that specials and combos use.
    virtual bool ExplodeElementSprite2(int elementIndex, bool isSpecial, Ref<ElementSprite> element,
                                       bool IsCreateCarpet, float delay, bool attackGroundAndAppend, bool delayUnlock,
                                       bool isMatched) = 0;
    virtual void ExplodeSideElementSprite(Ref<ElementSprite> element, ElementList* removeDuplicateList,
                                          ElementList* removeDuplicateSkySpritesList, RemoveDuplicateType type) = 0;
    virtual void ExplodeTileNonRecursive(bool isSpecial, Ref<ElementSprite> element, bool isCanCreateCarpet,
                                         bool isChange) = 0;
    virtual void ExplodeNomalTileNonRecursive(bool isSpecial, Ref<ElementSprite> element, bool isCanCreateCarpet,
                                              bool isChange) = 0;
    // True when a cover or surround took the hit.
    virtual bool ExplodeCover(int elementIndex, bool isSpecial, Ref<ElementSprite> element, bool& isIceCube) = 0;
    virtual bool ExplodeFiveColorElementSpriteWithDir(int index, int elementIndex, bool isSpecial,
                                                      Ref<FiveColorSprite> piece, DirectionType direction,
                                                      bool IsCreateCarpet, bool attackGroundAndAppend, bool delayUnlock,
                                                      bool isMatched) = 0;
    virtual bool ExplodeFiveColorElementSpriteWithAnim(int elementIndex, bool isSpecial, Ref<FiveColorSprite> piece,
                                                       bool IsCreateCarpet, bool attackGroundAndAppend,
                                                       bool delayUnlock, bool isMatched) = 0;

    // ---- Making elements ----
    virtual Ref<ElementSprite> CreateFlexType(FlexElementType type, int elementIndex) = 0;
    virtual Ref<ElementSprite> CreateSpecialElementSprite(SpecialElementType type, int elementIndex,
                                                          CreatSpecialByType cause, bool setTile, bool playSound) = 0;
    virtual bool CanCreateCarpet(int elementIndex, bool self) = 0;
    virtual void CreateCarpet(int elementIndex, bool playAnim, DirectionType dir, float dirDelay) = 0;
    void SpreadCarpet(int elementIndex) { CreateCarpet(elementIndex, true, DirectionType::None, 0); }
    virtual void CreateCarpetWithoutAnim(int elementIndex) = 0;
    virtual void CreateSmallGummy(int startIndex, int endIndex) = 0;
    virtual void CreateMidGummy(Vec3 startPosition, DirectionType direction, int elementIndex1, int elementIndex2) = 0;
    virtual void CreatePenguin(int startIndex, int endIndex) = 0;
    virtual void countControl_add(Ref<ElementSprite> element) = 0;
    virtual void countControl_sub(Ref<ElementSprite> element) = 0;

    // ---- Goals ----
    virtual void MoveToUIGoalItem(Ref<Node> item, LevelCollectType type, int goalIndex, bool isLeft,
                                  bool needShadow) = 0;
    virtual void FlyCollectToUI(Ref<Node> item, LevelCollectType type, int goalIndex, std::optional<bool> isLeft,
                                int orderOffset) = 0;
    virtual void AddFlyingCount(LevelCollectType type) = 0;
    virtual void RemoveFlyingCount(LevelCollectType type) = 0;
    // Those in flight.
    virtual int GetCollectingCount(LevelCollectType type) const = 0;
    virtual void CheckExitCollect() = 0;
    virtual void HideExit(int elementIndex) = 0;
    virtual void CancleHideExit(int elementIndex) = 0;
    virtual void ClearAllBearBoxSprites() = 0;
    virtual void ClearAllDogHouses() = 0;
    void RemoveNeonLightFromDic(int elementIndex) { board.neonLightDic.erase(elementIndex); }
    // Shows red pieces flying from the cell to their event, on whichever screen the level has. It shows nothing while
    // a one-on-one race is running.
    virtual void ShowCollectItemAni(int elementIndex, int count) = 0;

    // ---- Specials and combos ----
    virtual bool IsEffectElement(Ref<ElementSprite> element) const = 0;
    virtual void AddQueue_Combo(const DelayCallData& step) = 0;
    virtual void CheckOprateActiveEnd() = 0;
    virtual void ColorActive(Ref<ElementSprite> colorBall, int doubleType) = 0;
    virtual void ColorShowLine(Ref<ElementSprite> target) = 0;
    virtual void ColorEnd(Ref<ElementSprite> colorBall) = 0;

protected:
    // An override calls these: the first at its start, the second at its end.
    void OnCreate() override;
    void OnDestroy() override;
    // Forgets the board before: for a host that plays several.
    void StartNewBoard() { board = {}; }

private:
    static inline Ref<ILevelLogic> instance;
    BoardState board;

    COMPONENT(ILevelLogic, Component);
};

// The switches of the automatic level test.
namespace LevelTestMgr {
inline bool levelTestOpen = false; // the level reads no touches
inline float timeSpan = 1;
std::string screenshotPath();
}
