// Puts the obstacles of several cells on a board.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/level/board/TilePool.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/BoardLayout.h"

namespace {

// An anchored obstacle sits midway between its key cell and its highest cell: with key 10 and
// cells 10, 11, 19 and 20, between 10 and 20. A line sits on its end cell, except a punch box,
// which sits on its key like the rest. An anchored area must not be empty.
Vec3 PlaceOfLarge(const BoardLogic& board, int key, const LargeConfig& config) {
    if (dynamic_cast<const AnchoredConfig*>(&config))
        return (board.getTilePosition(key) + board.getTilePosition(std::ranges::max(config.areaIndexList))) / 2.0f;
    const auto* line = dynamic_cast<const LineConfig*>(&config);
    return board.getTilePosition(line && config.Type() != LargeElementType::PunchBox ? line->EndElementIndex : key);
}

}

Ref<LargeSprite> BoardLogic::PlaceLarge(int key, const LargeConfig& config, bool isResumed) {
    const Ref<LargeSprite> view = TilePool::Instance()->Take<LargeSprite>(config.Type());
    // Without a view nothing is registered, and InitLargeType records no anchor.
    if (!view) return {};
    // A train lays its cars out from where it stands.
    const bool isPlacedFirst = config.Type() == LargeElementType::Train;
    if (isPlacedFirst) view->node->SetPosition(PlaceOfLarge(*this, key, config));
    view->Init(config);
    if (!isPlacedFirst) view->node->SetPosition(PlaceOfLarge(*this, key, config));
    if (config.Type() != LargeElementType::PunchBox) view->InitSkyCoverHidden();
    // On resume, a view that registers its own cells is left to do so.
    if (!isResumed || !view->RegistersOwnCellsOnResume())
        LargeSpriteU::SetAreaElementSprite(config.areaIndexList, view);
    return view;
}

void BoardLogic::InitLargeType() {
    ForEachLargeKind(*levelConfig, [&](const auto& configs, std::vector<int> BoardState::* anchors) {
        for (const auto& [key, config] : configs) {
            if (!MakesLarge(config->Type())) continue;
            // The order matters: the obstacle is placed even if its kind keeps no anchor list.
            if (PlaceLarge(key, *config) && anchors) (Board().*anchors).push_back(key);
        }
    });
}
