// Makes the views of the pieces that the spawn rules choose.
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerSprites.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

Ref<ElementSprite> CreateAndCount(const EntranceGenConfig& config, int entrance) {
    const Ref<ElementSprite> piece = ElementSpriteU::createElementSprite(config, entrance);
    // Only a piece that was really made is counted; an empty config yields null.
    if (piece) ILevelLogic::Instance()->countControl_add(piece);
    return piece;
}

template <class Code>
Code TakeNextCode(std::vector<Code>& queue) {
    // A queue that has run out answers None, so a finished preset makes no piece instead of
    // failing.
    if (queue.empty()) return Code::None;
    const Code code = queue.front();
    queue.erase(queue.begin());
    return code;
}

}

Ref<ElementSprite> ElementSpriteU::createElementSprite(const EntranceGenConfig& config, int entrance) {
    FlexElementType flexType = config.flexType;
    // The random code has to become a real colour before the pool is asked. If no colour has
    // weight it turns into None, and the special type gets its turn. A flex type wins when both
    // are set.
    if (flexType == FlexElementType::Jewel_Random) flexType = ElementTypeU::randomBaseColorType_available(entrance);
    if (flexType != FlexElementType::None) return TilePool::Instance()->Take<ElementSprite>(flexType);
    if (config.specialType == SpecialElementType::None) return nullptr;
    return TilePool::Instance()->Take<ElementSprite>(config.specialType);
}

void ElementSpriteU::CancleHiddenTile(int elementIndex) {
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    const Ref<ElementSprite> layers[] = {grid->groundSprite, grid->elementSprite, grid->surroundSprite,
                                         grid->coverSprite};
    for (const Ref<ElementSprite>& layer : layers)
        if (layer) layer->SetHidden(false);
}

void ElementSpriteU::CancleHiddenAreaTile(const std::vector<int>& areaIndexList) {
    for (const int cell : areaIndexList) CancleHiddenTile(cell);
}

Ref<ElementSprite> EntranceCustomChanceConfig::createElementByChanceConfig(int entrance) const {
    return CreateAndCount(ElementGenU::randomEntranceGenConfig_CustomEntrance(entranceConfigList, entrance), entrance);
}

Ref<ElementSprite> EntranceCustomPresetConfig::createElementByPresetConfig() {
    // Both queues move on by one at each call, so entries pair by position and None fills the
    // unused side. Entrance -1 keeps a random colour free of run damping and records no run.
    return CreateAndCount({TakeNextCode(flexTypeDynamicList), TakeNextCode(sepcialTypeDynamicList)}, -1);
}

Ref<SurroundSprite> EntranceCustomPresetConfig::createSurroundByPresetConfig() {
    // Surrounds have a queue of their own, advanced only here, and are not passed to
    // countControl_add.
    const SurroundType type = TakeNextCode(surroundTypeDynamicList);
    return type == SurroundType::None ? nullptr : TilePool::Instance()->Take<SurroundSprite>(type);
}
