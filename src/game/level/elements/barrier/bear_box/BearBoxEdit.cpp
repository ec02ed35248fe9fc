// The bear box in the level editor.
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/bear_box/BearBox.h"

bool BearBoxU::checkBearCountIsEnough_Editor() {
    const LevelConfig& level = EditedLevel();
    int bears = level.bearBoxGenBearCount;
    for (const auto& [cell, gen] : level.bearBoxGenTypeConfigDic)
        if (gen == RandomGenType::Random || gen == RandomGenType::Yes) --bears;
    return bears < 1;
}
