// Board-wide services: the end of a level with its rewards, and the objects on the board that collect pieces.
#pragma once

#include "game/level/board/ElementInterfaces.h"

class LevelConfig;
class Node;

// A picnic cloth or a punch box: it wants pieces of one colour.
struct IColorCollectElement : ICollectElement {
    virtual LevelCollectType CollectColorType() const = 0;
    // The lowest is served first.
    virtual int CollectColorPriority() const = 0;
    virtual bool IsCollectColorOver() const = 0;
    // The same, counting the pieces in flight.
    virtual bool IsWillCollectColorOver() const = 0;
};

// One cell of a jigsaw: it wants one piece.
struct IJigsawFrame : ICollectElement {
    bool filled = false; // from the moment a piece chooses it
    bool flying = false; // that piece has not landed yet

    // What flies to it is a copy of this.
    virtual Ref<Node> CollectCopyObj() const = 0;
    virtual void ShowSprite() = 0;
};

namespace MapU {

// ---- The end of a level (MapUEndOfLevel.cpp) ----

// For a calm board. True when the level is won, or lost for lack of moves.
bool CheckToEndGame();
void FinalCheckToEndGame();
// Hands a won level on to the player's record and the live events.
void EndGameSetData();
void OneShotLevelFail();

// These pay: at the win, for the specials left on the board, and the last two when the award has ended.
void GetLevelBaseReward();
void GetLevelLeftReward(const LevelConfig& cfg);
void GetMoreCoinLevelReward(LevelDifficultyType levelDifficultyType);
void EndGetMoreReward(LevelDifficultyType levelDifficultyType);
// Coins that the award of a won level earns after the win, paid at once; false (nothing paid) before the win, in a
// rescue level, and once the won window has drawn up its sums.
bool PayAwardCoins(int coins);

// For the moves left. Draws a new RandomU::Coin_Random_Key: the award seeds a SeededRandom with it and repeats the
// draws, one Next(100) a move, where 49 or less is a bomb.
int GetStepCoins();
int GetPreExtraRewardCoin();
int GetSpecialSpriteToCoinCount(Ref<ElementSprite> sp);

// How far the board is raised to sit between the screen's bars, in world units.
float GetLevelMapOffsetY();

// ---- Objects that collect (MapUCollect.cpp) ----

// Whether an object on the board still wants that kind. The level's goals are CollectTargetU's matter.
bool IsNeedCollect(LevelCollectType collectType);
int GetTotalNeedCollectCount(LevelCollectType collectType);
// Where the next one goes: a colour to all of these, a jigsaw piece to any one.
std::vector<Ref<ICollectElement>> GetCollectTypeElementList(LevelCollectType collectType);
void CollectedElementTarget(LevelCollectType collectType, Vec3 startPos, bool isNeedFly);
void MoveToElement(LevelCollectType collectType, Vec3 startPos);

}
