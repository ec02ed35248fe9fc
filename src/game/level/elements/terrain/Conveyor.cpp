/*
 * Turns the belts of the level config into pooled pictures, one for each entry of a path. The pool
 * is sized from the path lengths, and PickPicture compares an entry with those before and after it
 * to choose the child that shows. A belt points at its config rather than copying it, so the
 * config must outlive the belt. Its picture list runs parallel to the path, which lets moving
 * frames later take hold of the pictures by index.
 */
#include "game/level/elements/terrain/Conveyor.h"

#include "game/core/ElementU.h"
#include "game/level/board/TilePool.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(ConveyorCell);

namespace {

constexpr std::string_view kBeltFolder = "Assets/Res/Prefabs/Element/Terrain/";
constexpr std::string_view kBeltName = "Conveyor/ConveyorCell";

std::string NameOf(DirectionType direction) { return std::string(EnumName(direction)); }

void InitConveyor() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    auto& belts = level->Board().conveyorDic;
    // Belts of an earlier setup are dropped first, so a key that the config no longer has does not
    // linger.
    belts.clear();
    for (const auto& [key, config] : level->levelConfig->conveyorDic) {
        auto belt = std::make_shared<Conveyor>();
        belt->Init(*config);
        belts[key] = belt;
    }
}

void PreloadConveyor() {
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    size_t cells = 0;
    // Path entries are counted, not distinct cells: Init takes a picture for the closing entry of
    // a loop as well. Paths of 5 and 4 entries ask for 9.
    for (const auto& [key, config] : level.conveyorDic) cells += config->editPointIndexList.size();
    if (cells > 0) TilePool::Instance()->SetCommonPool(kBeltFolder, kBeltName, int(cells));
}

}

// After the magic boxes.
BOARD_HOOK(Terrain, InitConveyor);
BOARD_HOOK(Preload, PreloadConveyor);

// The name must match a child exactly. An empty name matches none of the named pictures and so
// blanks the cell.
void ConveyorCell::Show(const std::string& name) {
    for (const Ref<Node>& child : node->Children()) child->SetActive(child->Name() == name);
}

std::string ConveyorCell::Shown() const {
    for (const Ref<Node>& child : node->Children())
        if (child->ActiveSelf()) return child->Name();
    return {};
}

// preDirection points back to the cell before, so it is reversed to give the way the belt enters.
// A loop that comes from the left and goes down shows "RightDown".
void ConveyorCell::InitFirst(DirectionType preDirection, DirectionType nextDirection, bool isLoop) {
    Show(isLoop ? NameOf(DirectionU::getReverseDirection(preDirection)) + NameOf(nextDirection)
                : NameOf(nextDirection));
}

void ConveyorCell::InitMiddle(DirectionType preDirection, DirectionType nextDirection) {
    // With the previous cell to the left and the next to the right, the reversed Left equals Right
    // and the name is just "Right". If the next lies below, both parts are joined to "RightDown".
    const bool straight =
        DirectionU::getReverseDirection(preDirection) == nextDirection && preDirection != DirectionType::None;
    Show(straight ? NameOf(nextDirection)
                  : NameOf(DirectionU::getReverseDirection(preDirection)) + NameOf(nextDirection));
}

void ConveyorCell::InitLast(DirectionType preDirection, bool isLoop) {
    // The closing entry of a loop lies on the first cell, whose picture already shows the join, so
    // this one stays blank. An open belt ends in the way it was running.
    Show(isLoop ? std::string() : NameOf(DirectionU::getReverseDirection(preDirection)));
}

void Conveyor::PickPicture(ConveyorCell& cell, const ConveyorConfig& config, size_t i) {
    const std::vector<int>& path = config.editPointIndexList;
    const size_t n = path.size();
    if (i == 0) {
        const DirectionType next = n > 1 ? ElementU::GetDirection4(path[0], path[1]) : DirectionType::None;
        // The last entry repeats the first, so the real predecessor is path[n - 2]. For 0, 1, 10,
        // 9, 0 on nine columns that is 9, below cell 0: the belt enters upwards, leaves to the
        // right and shows "UpRight".
        if (config.IsFirstEqualLast && n >= 2)
            cell.InitFirst(ElementU::GetDirection4(path[0], path[n - 2]), next, true);
        else
            cell.InitFirst(DirectionType::None, next, false);
    } else if (i == n - 1) {
        cell.InitLast(ElementU::GetDirection4(path[i], path[i - 1]), config.IsFirstEqualLast);
    } else {
        cell.InitMiddle(ElementU::GetDirection4(path[i], path[i - 1]), ElementU::GetDirection4(path[i], path[i + 1]));
    }
}

void Conveyor::Init(const ConveyorConfig& config) {
    Config = &config;
    RemainStep = config.Step;
    const std::vector<int>& path = config.editPointIndexList;
    if (path.empty()) return;
    FirstPointIndex = path.front();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    for (size_t i = 0; i < path.size(); ++i) {
        const Ref<Node> picture = TilePool::Instance()->GetCommonPool(kBeltFolder, kBeltName)->ApplyObject(true);
        // A missing picture is stored too. Skipping it would shift later entries and make
        // AttachFrameVisuals pair pictures with the wrong cells.
        conveyorCellObjList.push_back(picture);
        if (!picture) continue;
        picture->SetPosition(level->getTilePosition(path[i]));
        if (const Ref<ConveyorCell> cell = picture->GetComponent<ConveyorCell>()) PickPicture(*cell, config, i);
    }
}

void Conveyor::AttachFrameVisuals() const {
    const std::vector<int>& path = Config->editPointIndexList;
    for (size_t i = 0; i < std::min(conveyorCellObjList.size(), path.size()); ++i)
        if (conveyorCellObjList[i]) MovingFrameU::Attach(conveyorCellObjList[i], path[i]);
}

// Just the stored first point moves; the path in the shared config is left alone.
void Conveyor::RemapFrame(GridIndexMap& shift) { FirstPointIndex = shift.Get(FirstPointIndex); }
