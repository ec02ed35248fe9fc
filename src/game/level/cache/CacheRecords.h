// What a saved unfinished level holds of each cell and each object of several cells. Plain records, only fields.
#pragma once

#include "game/level/data/ObjectConfigs.h"

#include <memory>
#include <vector>

namespace CacheData {

// The common head of every record: the type code of its layer, its cell and its shown hit points.
struct ElementRecord {
    virtual ~ElementRecord() = default;
    int elementType = 0;
    int elementIndex = 0;
    int showHp = 0;
    bool hasHp = false; // whether the file keeps the hit points of this kind
};

// Grounds, specials, surrounds, covers, skies, and the entries of the lists of objects of several cells.
struct ElementData_Other : ElementRecord {};
// Falling pieces and obstacles, whose codes need two bytes.
struct ElementData_Sprite : ElementRecord {};

struct ElementData_Sprite_CannotBreak : ElementData_Sprite {
    bool isInvalid = false;
};
struct ElementData_TV : ElementData_Sprite {
    int curColor = 0;
    bool hasConfig = false;
    int configHp = 0;
    int configControl = 0;
};
struct ElementData_RingBox : ElementData_Sprite {
    int isOpening = 0;
};
struct ElementData_Bear : ElementData_Sprite {
    int hasBear = 0;
};
struct ElementData_PaintCan : ElementData_Sprite {
    int paintColor = 0;
};
struct ElementData_ClockworkBox : ElementData_Sprite {
    int special = 0;
    ClockworkBoxConfig genCfg;
};
struct ElementData_Dog : ElementData_Sprite {
    int hasDog = 0;
};
struct ElementData_Chicken : ElementData_Sprite {
    int pairId = 0;
    int isEmpty = 0;
};
struct ElementData_SnowCannon : ElementData_Sprite {
    int direction = 0;
};
struct ElementData_Tesla : ElementData_Sprite {
    int needCollectCount = 0;
};
struct ElementData_Gacha : ElementData_Sprite {
    int isOpening = 0;
};
struct ElementData_Jigsaw : ElementData_Other {
    int isFilled = 0;
};
struct ElementData_NeonLight : ElementData_Other {
    int color = 0;
};
struct ElementData_SlotMachine : ElementData_Other {
    int specialType = 0;
};
struct ElementData_MidGummy : ElementData_Other {
    int direction = 0;
};
struct ElementData_BallonBox : ElementData_Other {
    std::vector<int> hasClearList;
};
struct ElementData_TNT : ElementData_Other {
    int lightColorMask = 0;
};

// One cell. A missing layer is null.
struct GridData {
    std::shared_ptr<ElementData_Other> ground;
    std::shared_ptr<ElementData_Sprite> flex;
    std::shared_ptr<ElementData_Sprite> barrier;
    std::shared_ptr<ElementData_Other> special;
    std::shared_ptr<ElementData_Other> surround;
    std::shared_ptr<ElementData_Other> cover;
    std::shared_ptr<ElementData_Other> sky;
};

struct LevelGoal {
    int addCollectCount = 0;
    int alreadyCollectCount = 0;
};

struct EntrancePreset {
    int flexType = 0;
    int surround_Type = 0;
    int special_Type = 0;
};

struct CountControl {
    int nowExistCount = 0;
    int totalGenCount = 0;
};

template <class T>
using Records = std::vector<std::shared_ptr<T>>;

} // namespace CacheData
