/*
 * Draws each roof tile to suit the tiles around it, and keeps the roof whole in looks as tiles
 * break away. Skin and RefreshShadow both ask Neighbor what lies beside the tile, so a tile must
 * be refreshed whenever one of its four side neighbours goes. Attacked does this: it frees the
 * cell first, then refreshes the sides and shakes all eight tiles around.
 */
#include "game/level/elements/layers/RoofTile.h"

#include "engine/animation/Skeleton.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(RoofTile, REQUIRED(skeleton).Clips("Click", "Shake"), REQUIRED(lSideShadow), REQUIRED(lMidShadow),
       REQUIRED(rMidShadow), REQUIRED(rSideShadow));

namespace {
constexpr std::string_view kRoofBreak = "RoofTile/RoofTileBreak";
constexpr std::string_view kRoofRattle = "LevelScene/SFX_Elements_Roof_Click";
}

void RoofTile::OnEnable() {
    SkySprite::OnEnable();
    // The object may have been used before; an old shake time would keep the new tile from
    // shaking.
    nextShakeTime = 0;
}

void RoofTile::OnPreLoad(int count) { FxPool::Instance()->SetSkyParticlePool(kRoofBreak, count); }

void RoofTile::Init(int tileIndex) {
    constexpr int kTopRowOrder = 3555; // a tile laps over the row below it
    SkySprite::Init(tileIndex);
    // Row 0 gets 3555 and row 8 gets 3547.
    skeleton->SetSortingOrder(kTopRowOrder - Row());
}

void RoofTile::Attacked() {
    SkySprite::Attacked();
    ReduceShowHp();
    // All below belongs to the hit that brings the tile to zero.
    if (showHp() != 0) return;
    CollectIfNeeded();
    // Must come before the neighbours are refreshed, as they look this cell up and would still
    // count the broken tile as roof.
    FreeCell();
    MarkAndReturnToPool();
    FxPool::PlayAt(FxPool::Instance()->GetSkyParticPool(kRoofBreak), CellPosition());
    using enum DirectionType;
    // The picture depends on these four sides only; diagonal tiles shake but keep their skin.
    for (const DirectionType side : {Up, Down, Left, Right})
        if (const Ref<RoofTile> tile = Neighbor(side)) tile->RefreshSkin();
    for (const DirectionType direction : {LeftUp, Up, RightUp, Right, RightDown, Down, LeftDown, Left})
        if (const Ref<RoofTile> tile = Neighbor(direction)) tile->PlayShakeAnim();
    SendRescueEnergy();
}

void RoofTile::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/SFX_Elements_Roof_Break"); }

void RoofTile::OnClick() {
    if (DeviceU::IsLowDevice()) return;
    skeleton->Play("Click");
    AudioMgr::PlaySound(kRoofRattle);
}

// A tile already shaking ignores further calls until its clip has run out, so several neighbours
// breaking together give one shake and one sound.
void RoofTile::PlayShakeAnim() {
    if (DeviceU::IsLowDevice() || Time::Now() < nextShakeTime) return;
    AudioMgr::PlaySound(kRoofRattle);
    nextShakeTime = Time::Now() + skeleton->Play("Shake")->Duration();
}

// Null for a cell whose sky element is something other than a roof tile, so that counts as open
// sky.
Ref<RoofTile> RoofTile::Neighbor(DirectionType direction) const {
    return SkySpriteU::GetSky(ElementU::GetIndexByDirection(elementIndex, direction)).As<RoofTile>();
}

// The name tells the tile's place in the roof: "Double" when it stands alone, "Right2" with tiles
// to the left and below, "Center_Bottom2" with tiles on all four sides.
std::string RoofTile::Skin() const {
    using enum DirectionType;
    const char* place = Neighbor(Left) ? (Neighbor(Right) ? "Center" : "Right") : (Neighbor(Right) ? "Left" : "Double");
    return Format("{0}{1}{2}", place, Neighbor(Up) ? "_Bottom" : "", Neighbor(Down) ? "2" : "");
}

void RoofTile::RefreshSkin() {
    skeleton->SetSkin(Skin());
    skeleton->SetToSetupPose();
    skeleton->Advance(0);
    RefreshShadow();
}

// With a tile below, all four shadows are off. Otherwise exactly two show, one for each half: a
// tile with a neighbour only on its left shows lMidShadow and rSideShadow.
void RoofTile::RefreshShadow() {
    const bool isEave = !Neighbor(DirectionType::Down);
    lSideShadow->SetActive(isEave && !Neighbor(DirectionType::Left));
    lMidShadow->SetActive(isEave && Neighbor(DirectionType::Left));
    rMidShadow->SetActive(isEave && Neighbor(DirectionType::Right));
    rSideShadow->SetActive(isEave && !Neighbor(DirectionType::Right));
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Sky, Shape::Plain, SkyType::RoofTile);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Sky, .order = 50, .code = int(SkyType::RoofTile)});
