/*
 * Adds pool sizes and a picking effect to the two-stage piece, whose base runs the stages and
 * calls back for the breaking hit.
 */
#include "game/level/elements/flex/top_hat_flower/TopHatFlower.h"

#include "engine/animation/Skeleton.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(TopHatFlower, REQUIRED(spineRender).Clips("Open", "Click2", "Click1"));

namespace {
constexpr std::string_view kCollect = "TopHatFlower/CollectParticle";
constexpr int kMostPooled = 50;
} // namespace

void TopHatFlower::OnPreLoad(int count) {
    TwoStagePiece::OnPreLoad(count);
    // Three flowers are prepared for each one counted, up to the cap: 10 gives 30, while 20 gives
    // 50 and not 60.
    TilePool::Instance()->Prepare(FlexElementType::TopHatFlower, std::min(3 * count, kMostPooled));
    FxPool::Instance()->SetFlexParticlePool(kCollect, count);
}

void TopHatFlower::OnBreakingHit() {
    // The flower is hidden at once, leaving the particles to be seen in its place.
    spineRender->node->SetActive(false);
    PlayBreakParticle();
}

void TopHatFlower::PlayBreakParticle() {
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kCollect), node->Position());
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::TopHatFlower);
