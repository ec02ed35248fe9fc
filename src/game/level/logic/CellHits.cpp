/*
 * Answers what lies over a cell and whether an element is wanted, and passes hits on to the layer
 * that takes them. The functions keep no state of their own and read the layer registries and the
 * goals afresh on each call.
 */
#include "game/level/logic/CellHits.h"

#include "game/core/DebugEx.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/CollectTargetU.h"

namespace CellHits {

bool IsShielded(int cell) { return CoverSpriteU::IsCover(cell) || SurroundSpriteU::IsSurround(cell); }

bool HasLayerOver(int cell) { return SkySpriteU::IsSky(cell) || IsShielded(cell); }

// Call it only when IsShielded holds: without a cover the hit goes to the surround untested.
void HitShield(int cell, bool isSpecial) {
    if (CoverSpriteU::IsCover(cell))
        MapDestroyU::DestroyCover(cell, isSpecial);
    else
        MapDestroyU::DestroySurround(cell, isSpecial);
}

// With showHp 3 and LockCount 1 the stored value must be 2. Any other value is overwritten and
// logged as an error.
void RepairHp(ElementSprite& element, int cell, std::string_view logText) {
    const int hp = element.showHp() - element.LockCount();
    if (element.Hp() == hp) return;
    element.StoreHp(hp);
    DebugEx::LogErrorFormat(logText, cell, element.Describe());
}

bool IsWanted(const ElementSprite& element) {
    return CollectTargetU::isNeedCollect(element.collectType) || MapU::IsNeedCollect(element.collectType);
}

Ref<FiveColorSprite> AsUnwantedPiece(Ref<ElementSprite> element) {
    const Ref<FiveColorSprite> piece = element.As<FiveColorSprite>();
    return piece && !IsWanted(*piece) ? piece : nullptr;
}

}
