// The bookkeeping of the running level: its moves, its goal counters and its coins. It declares the level won.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/config/RewardConfig.h"
#include "game/level/data/LevelTarget.h"

class ElementSprite;

namespace LevelSceneMgr {

inline std::shared_ptr<LevelConfig> levelConfig;
inline std::vector<LevelTarget> realLevelGoalList; // as the level's screen shows them

// When a board is built. It keeps what was chosen before the level: the start items and the streak's rewards.
void ResetLevelData(std::shared_ptr<LevelConfig> level);
// Hands the result on and pays the base reward, once.
void SetLevelSuccess();

// ---- Moves ----
inline int itemStep = 0; // added before play
inline int usedStep = 0;
inline int extraStep = 0; // added during play
inline int addStepAdShowTimes = 0;
// Continues, by how they were paid for.
inline int coinAddStepCount = 0;
inline int adAddStepCount = 0;
inline int discountCoinAddStepCount = 0;

// These are 0 without a level.
int getTotalStep();
int getRemainStep_IncludeExtra();
int getRemainStep_ExcludeExtra();
void CostStep(int step);
// Both put a level that has run out of moves back into play. The second is for an offer taken before that.
void AddExtraStep(int step);
void RVPreAddExtra5Step(int step);
// Moves that a pack bought from a banner of the out-of-moves window brings: the level goes on with them, written with
// them, and to its music again, as after a continue bought at the window's own price.
void AddBoughtMoves(int step);
inline int totalAddStepCount() { return coinAddStepCount + adAddStepCount; }
// Which price the next continue has.
int CurCoinAddStepIndex();

// ---- Start items ----
inline bool isFreePropIdUsed = false;
inline int startLifeCount = 0;
inline std::vector<int> usingGameStartItemIds;
inline std::vector<int> costGameStartItemIds; // those that were paid for
inline int gameStartAdsItemId = 0;
inline std::vector<RewardConfig> winningStreakRewards;

// ---- Goals ----
inline OrderedMap<LevelCollectType, int> levelGoalWillCollectDic; // announced by their producers
inline OrderedMap<LevelCollectType, int> levelGoalAlreadyCollectDic;
inline bool allGoalCompleted = false;
// What was cleared, by type code.
inline OrderedMap<int, int> collectedFlexElements, collectedBarrierElements, collectedLargeElements,
    collectedGroundElements, collectedCoverElements, collectedSurroundElements, collectedSkyElements,
    collectedAppendElements;

void AddWillCollectCount(LevelCollectType type, int addCount);
// Whether as many have been announced as the goal asks for.
bool GetWillCollectFull(LevelCollectType type);
// Whether the first other kind that was announced has some still to be counted.
bool GetOtherNeedCollect(LevelCollectType type);
int getAlreadyCollectCount(LevelCollectType type);
// `addNum` may be negative. Counting the last missing item wins the level.
void addAlreadyCollectCount(LevelCollectType type, int addNum);

// ---- Specials ----
inline constexpr std::string_view kPlaneCollectId = "2001";
inline constexpr std::string_view kBombCollectId = "2004";
inline int activatePlaneCount = 0;
inline int activateBombCount = 0;
// Those left on the board at the end.
inline int compoundColAndRowTotalCount = 0;
inline int compoundBombTotalCount = 0;
inline int compoundColorBallTotalCount = 0;
inline int compoundPlaneTotalCount = 0;

void AddActivateCount_Special(std::string_view collectID, int num);
void addCompoundSpecialElementCount(Ref<ElementSprite> element);
void resetCompoundSpecialElementCount();

// ---- Coins ----
// Once the level is won, what its award earns is paid as it is earned, so that a game closed before the won window
// keeps it; the won window pays what is left, and what comes after that is not counted.
inline int collectCoins = 0;
inline int baseCollectCoin = 0;     // those of them already paid: by the base reward, then each as it is collected
inline int moreExtraCoins = 0;      // from specials that fire late in the award
inline int paidMoreExtraCoins = 0;  // those of them already paid
inline bool isAwardSettled = false; // the won window has paid what the award had earned

inline int GetCollectCoinCount() { return collectCoins; }
// Counts only on a coin level.
void AddCollectCoinCount();
// What the award has earned and not yet paid.
inline int GetMoreCollectCoinCount() { return collectCoins - baseCollectCoin; }
inline int GetMoreExtraCoinCount() { return moreExtraCoins - paidMoreExtraCoins; }
void AddMoreExtraCoin(int count);

}
