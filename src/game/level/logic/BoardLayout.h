// Which of the things that a level names are put on its board, and from which templates.
#pragma once

#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardState.h"

inline constexpr char kExitFolder[] = "Assets/Res/Prefabs/Element/Tile/";
inline constexpr char kExitName[] = "Total/exit";
// Ladybugs climb out of their exits: the marker points up, on the cell's upper side.
inline constexpr char kLadybugExitName[] = "Total/exit_ladybug";

// Photos are not placed, and an origami is placed once for all its cells.
inline GroundType OneCellGroundOf(const ElementConfig& cell) {
    return IsBetween(cell.groundType, GroundType::Photo, GroundType::Origami) ? GroundType::None : cell.groundType;
}

// Tin cans are not placed.
inline CoverType ChainLockOf(const ElementConfig& cell) {
    return cell.coverType <= CoverType::ChainLock2 ? cell.coverType : CoverType::None;
}

// Calls `visit(configs, anchors)` for each large kind that is placed, in order. `anchors` is the list of the board that
// holds the kind's cells; it is null for a kind that enters its views in a dictionary of the board itself.
void ForEachLargeKind(const LevelConfig& level, auto visit) {
    visit(level.milkBasketConfigDic, &BoardState::milkBasketLocatedArr);
    visit(level.balloonBoxConfigDic, &BoardState::balloonBoxLocatedArr);
    visit(level.safeBoxConfigDic, &BoardState::safeBoxLocatedArr);
    visit(level.snowmanConfigDic, &BoardState::snowmanLocatedArr);
    visit(level.bigGummyConfigDic, &BoardState::bigGummyLocatedArr);
    visit(level.incubatorConfigDic, &BoardState::incubatorLocatedArr);
    visit(level.neonLightConfigDic, nullptr);
    visit(level.tntConfigDic, &BoardState::tntLocatedArr);
    visit(level.tapeMeasureDic, nullptr);
    visit(level.stoneColumnDic, nullptr);
    visit(level.trainConfigDic, nullptr);
    visit(level.shootingTargetBoxConfigDic, &BoardState::shootingTargetLocatedArr);
    visit(level.punchBoxConfigDic, &BoardState::punchBoxLocatedArr);
    visit(level.moleConfigDic, &BoardState::moleLocatedArr);
    visit(level.slotMachineConfigDic, &BoardState::slotMachineLocatedArr);
    visit(level.hiveConfigDic, &BoardState::hiveLocatedArr);
    visit(level.whaleBoxConfigDic, &BoardState::whaleBoxLocatedArr);
    visit(level.henhouseConfigDic, &BoardState::henhouseLocatedArr);
    visit(level.teslaConfigDic, &BoardState::teslaLocatedArr);
    visit(level.gachaConfigDic, &BoardState::gachaLocatedArr);
    visit(level.lampGeneratorDic, nullptr);
}
