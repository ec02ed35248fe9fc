/*
 * Covers a cell with one or two layers of cotton candy, the hit points being the layers left. Each
 * hit strips the top layer, and the last one frees the cell and returns the object to the pool.
 * The kFlossLayers table, indexed by hit points minus one, supplies each layer's type, data row,
 * effect and sound. Without a high-end device the break is played by a second CottonCandy from the
 * pool, which fades and then returns itself.
 */
#include "game/level/elements/layers/CottonCandy.h"

#include "engine/animation/Skeleton.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(CottonCandy, REQUIRED(layers).Clips("active", "active_drop"));

namespace {

// The lower layer and the upper.
struct FlossLayer {
    SkyType type;
    const char* row;
    const char* breakEffect;
    const char* breakSound;
};
constexpr std::array<FlossLayer, 2> kFlossLayers = {{
    {SkyType::CottonCandy, "CottonCandy", "CottonCandy/CottonCandy_Break", "LevelScene/SFX_Elements_CottonCandyBreak"},
    {SkyType::CottonCandy2, "CottonCandy2", "CottonCandy/CottonCandy2_Break",
     "LevelScene/SFX_Elements_CottonCandyBreak1"},
}};

const FlossLayer* FlossOf(int hitPoints) {
    // Null for any other count, such as 0 after the last hit, so callers have to check.
    return hitPoints == 1 || hitPoints == 2 ? &kFlossLayers[hitPoints - 1] : nullptr;
}
const ElementVo* FlossRowOf(int hitPoints) {
    return FlossOf(hitPoints) ? ElementCFG::getVo(FlossOf(hitPoints)->row) : nullptr;
}

}

void CottonCandy::OnEnable() {
    SkySprite::OnEnable();
    nextWobbleTime = 0;
    // An object that last served as a fading copy comes back with a layer at alpha 0.
    for (const Ref<Skeleton>& layer : layers) layer->SetAlpha(1);
    // A copy that grew in a maker's cloud wore the still picture.
    if (const Ref<Node> picture = node->Find("sprite")) picture->SetActive(false);
    if (const Ref<Node> figure = node->Find("spine")) figure->SetActive(true);
    InitState();
}

void CottonCandy::OnPreLoad(int count) {
    // Other devices fade a copy in PlayDisappear and never ask for these particles.
    if (!DeviceU::IsHighDevice()) return;
    for (const FlossLayer& layer : kFlossLayers) FxPool::Instance()->SetSkyParticlePool(layer.breakEffect, count);
}

void CottonCandy::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    InitState();
}

void CottonCandy::InitState() {
    // One hit point shows only layer 0, two show both.
    for (int layer = 0; layer < std::ssize(layers); ++layer) layers[layer]->node->SetActive(layer < showHp());
}

Ref<Skeleton> CottonCandy::GetCurSkeletonAnimation() const { return showHp() > 0 ? layers.at(showHp() - 1) : nullptr; }

void CottonCandy::Attacked() {
    SkySprite::Attacked();
    if (showHp() < 1) return;
    ReduceShowHp();
    SettleHp();
    InitState();
    // The count has already dropped, so it is now the index of the layer just lost: going from 2
    // to 1 plays entry 1, the upper layer.
    PlayDisappear(showHp());
    // The rest is for the last layer only; with one left the candy stays on its cell.
    if (showHp() > 0) return;
    CollectIfNeeded();
    FreeCell();
    MarkAndReturnToPool();
    SendRescueEnergy();
}

// Weak devices fade a copy of the layer, in place of the particles.
void CottonCandy::PlayDisappear(int layer) {
    const FlossLayer& floss = kFlossLayers.at(layer);
    if (DeviceU::IsHighDevice()) {
        FxPool::PlayAt(FxPool::Instance()->GetSkyParticPool(floss.breakEffect), CellPosition());
    } else if (const auto copy = TilePool::Instance()->Take<CottonCandy>(floss.type)) {
        // The copy stands on its own, so this object can take further hits or go back to the pool
        // while the fade goes on.
        copy->node->SetPosition(node->Position());
        copy->FadeAsCopyOf(layer);
    }
}

void CottonCandy::FadeAsCopyOf(int layer) {
    constexpr float kFadeTime = 0.7f;
    // Only the lost layer should fade: for layer 1 the lower one is hidden, as the original still
    // shows it.
    for (int below = 0; below < layer; ++below) layers[below]->node->SetActive(false);
    Tween::Scale(node, 1.5f, kFadeTime).SetEase(Ease::OutQuad);
    Tween::Fade(layers.at(layer), 0, kFadeTime).SetEase(Ease::InSine).OnComplete({this, [this] {
                                                                                      MarkAndReturnToPool();
                                                                                  }});
}

void CottonCandy::PlayBeAttackedSound() {
    // Goes by the layers still shown, so the sound of the upper layer needs a call made while the
    // count is 2.
    if (const FlossLayer* floss = FlossOf(showHp())) AudioMgr::PlaySound(floss->breakSound);
}

void CottonCandy::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_CottonCandyClick");
    if (const Ref<Skeleton> top = GetCurSkeletonAnimation()) top->Play("active");
}

void CottonCandy::Wobble() {
    constexpr float kWobbleTime = 5 / 6.0f;
    const Ref<Skeleton> top = GetCurSkeletonAnimation();
    // At most one wobble in 5/6 s, so repeated calls do not restart the clip midway.
    if (!top || DeviceU::IsLowDevice() || Time::Now() < nextWobbleTime) return;
    nextWobbleTime = Time::Now() + kWobbleTime;
    top->Play("active_drop");
}

int CottonCandy::GetPlaneTargetSkyWeight(int tileIndex) {
    constexpr int kWeightWithoutRow = 200;
    const ElementVo* row = FlossRowOf(showHp());
    // Takes the object's own row weight out of the base result, so that the weight of the layer on
    // top can stand in for it. A base result of 250 with a row weight of 200 leaves 50; a top
    // layer weighing 300 then gives 350.
    const int asGoal = SkySprite::GetPlaneTargetSkyWeight(tileIndex) - excel->Weight;
    return (row ? row->Weight : kWeightWithoutRow) + asGoal;
}

int CottonCandy::DifficultyScore() const {
    // Down to one layer it scores by the lower layer's row, whichever type it started as;
    // otherwise, or if that row is missing, by its own.
    return (Hp() == 1 && FlossRowOf(1) ? FlossRowOf(1) : excel)->DifficultyScore;
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Sky, Shape::Plain, SkyType::CottonCandy);
// Files before the second version knew no second cotton candy, and read no byte for it.
[[maybe_unused]] static const bool secondCottonCandyIsKept =
    LevelCacheFormat::AddShapes(LevelCacheFormat::Layer::Sky, LevelCacheFormat::Shape::Hp, {SkyType::CottonCandy2}, 2);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Sky, .order = 30, .code = int(SkyType::CottonCandy)});
