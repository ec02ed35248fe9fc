// What a level says about one cell: its tile, and a type code for each layer.
#pragma once

#include "game/core/ElementU.h"
#include "game/core/QVConst.h"
#include "game/core/kinds/ElementTypes.h"

// Turns a direction seen by a falling piece (for which gravity points down) into one on the board. `from` and `to` are
// the cell's gravity in and out. None where the gravity gives no such neighbour.
DirectionType ToBoardDirection(DirectionType relative, DirectionType from, DirectionType to);

struct TileConfig {
    int elementIndex = 0;
    TileType tileType = TileType::Normal;
    DirectionType moveFromDirection = DirectionType::Down; // how falling pieces move as they enter
    DirectionType moveToDirection = DirectionType::Down;   // and as they leave

    bool IsBareTile() const;
    // The neighbour in a direction relative to this tile's gravity, or -1.
    int GetIndexByRelativeDirection(DirectionType direction) const;

    bool operator==(const TileConfig&) const = default;
};

enum class EditThirdTerrainDirectionType { Add, Up, Down, Left, Right, Delete };

namespace TileConfigU {
DirectionType getTileDirection(EditThirdTerrainDirectionType editType);
}

struct ElementConfig {
    int elementIndex = 0;
    FlexElementType flexType{};
    SpecialElementType specialType{};
    BarrierElementType barrierType{};
    LargeElementType largeType{};
    GroundType groundType{};
    CoverType coverType{};
    SurroundType surroundType{};
    SkyType skyType{};
    AppendType appendType{};
    int BubbleMachineGenBubbleCount = QVConst::BubbleMachineGenBubbleDefaultCount;

    // Entered in the level editor; no file carries them.
    int collectCount = 0;
    FlexElementType dyeBottleType{};
    int dyeBottleCount = 0;
    bool editIsBiCreate = false;

    static ElementConfig createRandomFlex(int elementIndex) {
        return {.elementIndex = elementIndex, .flexType = FlexElementType::Jewel_Random};
    }

    bool IsFlexType() const { return flexType != FlexElementType::None; }
    bool IsSpecialElementType() const { return specialType != SpecialElementType::None; }
    bool IsBarrierElementType() const { return barrierType > BarrierElementType::Random; }
    bool IsLargeElementType() const { return largeType != LargeElementType::None; }

    bool IsBearBox() const {
        return IsBetween(barrierType, BarrierElementType::BearBox1, BarrierElementType::BearBox5);
    }
    bool IsDogHouse() const {
        return IsBetween(barrierType, BarrierElementType::DogHouse1, BarrierElementType::DogHouse5);
    }
    bool IsBedsideTable() const {
        return IsBetween(barrierType, BarrierElementType::BedsideTable1, BarrierElementType::BedsideTable3);
    }
    bool IsHamsterBox() const {
        return IsBetween(barrierType, BarrierElementType::HamsterBox1, BarrierElementType::HamsterBox3);
    }

    bool operator==(const ElementConfig&) const = default;
};
