/*
 * Covers a cell with a sky sprite and keeps its outline in step with the vines round it. The
 * fringe is worked out from the present state of the neighbours at each refresh. A hammer blow
 * beside the vine lowers its hit points and leads into Attacked. Once the shown count reaches zero
 * the cell is freed, then the surrounding vines redraw their edges against the gap, and the spent
 * sprite goes back to its pool.
 */
#include "game/level/elements/layers/Vine.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TileBg.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/TileBorderBg.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(TileVine, REQUIRED(sides), REQUIRED(corners));
FIELDS(Vine, REQUIRED(tileVine), REQUIRED(tileBorderBg));

namespace {

constexpr std::string_view kSproutSideways = "Vine/VineGrowthParticle_Left";
constexpr std::string_view kSproutUpright = "Vine/VineGrowthParticle_Up";

// A missing neighbour answers false, so no fringe or sprout appears towards the edge of the board.
bool IsFreeOfVine(const MapGrid* grid) { return grid && !SkySpriteU::IsVine(grid->elementIndex); }

void ShowFringe(Ref<SpriteRenderer> fringe, bool shown, bool fadeIn) {
    fringe->node->SetActive(shown);
    if (!shown || !fadeIn) return;
    fringe->SetAlpha(0.2f);
    Tween::Fade(fringe, 1, 0.05f);
}

}

void TileVine::RefreshCoverVine(int elementIndex, bool anim) {
    using enum DirectionType;
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    const auto isOpen = [grid](DirectionType side) {
        return IsFreeOfVine(grid->Neighbor(side)) && MovingFrameU::CanJoinVisual(grid, grid->Neighbor(side));
    };
    for (const DirectionType side : {Up, Down, Left, Right}) {
        // The lists are indexed by distance from the first enum value, so their order in the
        // prefab must match that of DirectionType.
        const Ref<SpriteRenderer> fringe = sides.at(int(side) - int(Up));
        // ActiveSelf is read before ShowFringe switches the node on, so a side that was already
        // open does not flicker on a redraw.
        ShowFringe(fringe, isOpen(side), anim && !fringe->node->ActiveSelf());
    }
    constexpr DirectionType kCorners[][3] = {
        {LeftUp, Left, Up}, {RightUp, Right, Up}, {LeftDown, Left, Down}, {RightDown, Right, Down}};
    for (const auto& [corner, across, upright] : kCorners) {
        // An inner corner needs both adjoining sides closed and a free diagonal. With vines to the
        // left and above but none at the top left, LeftUp shows; if the left side opens, the side
        // fringe takes over.
        const bool shown = !isOpen(across) && !isOpen(upright) && IsFreeOfVine(grid->Neighbor(corner));
        ShowFringe(corners.at(int(corner) - int(LeftUp)), shown, anim);
    }
}

void Vine::RefreshShow(bool anim) {
    tileVine->RefreshCoverVine(elementIndex, anim);
    tileBorderBg->RefreshCoverBorder(elementIndex);
}

void Vine::Init(int tileIndex) {
    SkySprite::Init(tileIndex);
    // Attacked undoes this hiding with CancleHideExit once the vine is gone.
    ILevelLogic::Instance()->HideExit(tileIndex);
}

void Vine::PreLoadCollect(int count) {
    SkySprite::PreLoadCollect(count);
    for (const std::string_view effect : {kSproutSideways, kSproutUpright})
        FxPool::Instance()->SetSkyParticlePool(effect, count);
}

void Vine::OnSide4GridEffected(int, ElementEffectType effectType, ElementEffectSubType subType) {
    // The test on Hp() makes a vine that has no hit points left ignore further hammers while its
    // removal is still under way.
    if (effectType != ElementEffectType::Booster || subType != ElementEffectSubType::Booster_Hammer || Hp() <= 0)
        return;
    ReduceHp();
    AddLock();
    AddLockProtectTime(1);
    Attacked();
}

void Vine::Attacked() {
    SkySprite::Attacked();
    ReduceShowHp();
    // Attacked lowers the shown count, while OnSide4GridEffected lowers the real one beforehand.
    // Until the shown count is zero the vine stays and nothing below runs.
    if (showHp() != 0) return;
    CollectIfNeeded();
    // The cell is freed before PlayDisappear, whose refresh asks the neighbouring cells where
    // vines still stand.
    FreeCell();
    ElementSpriteU::CancleHiddenTile(elementIndex);
    ILevelLogic::Instance()->CancleHideExit(elementIndex);
    PlayDisappear();
    SendRescueEnergy();
}

void Vine::PlayDisappear() {
    PlayBreak();
    RefreshWithSide();
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    // A hit that came from a straight direction keeps the sprite for another 0.05 seconds;
    // otherwise, or without a live grid, it returns to the pool at once.
    if (grid && IsBetween(grid->hitDir, DirectionType::Up, DirectionType::Right))
        Delay(node, 0.05f, {this, [this] { MarkAndReturnToPool(); }});
    else
        MarkAndReturnToPool();
}

void Vine::PlayBreak() {
    using enum DirectionType;
    constexpr float kSproutDistance = 0.48f;
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Vines_border_Break");
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    for (const DirectionType side : {Left, Right, Up, Down}) {
        if (!grid || !IsFreeOfVine(grid->Neighbor(side))) continue;
        FxPool::PlayAt(
            FxPool::Instance()->GetSkyParticPool(side == Left || side == Right ? kSproutSideways : kSproutUpright),
            node->TransformPoint(QVEnumU::ToVector3(side) * kSproutDistance));
    }
}

// All eight neighbours are refreshed, not just four, because the inner corner of a diagonal vine
// depends on this cell too. The grid's background is redrawn even where no vine grows.
void Vine::RefreshWithSide() {
    const auto refresh = [](int cell) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        if (grid && grid->gridBg) grid->gridBg->RefreshByVine(cell);
        if (const Ref<Vine> vine = SkySpriteU::GetSky(cell).As<Vine>()) vine->RefreshShow(true);
    };
    refresh(elementIndex);
    std::ranges::for_each(ElementU::GetNear8(elementIndex), refresh);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Sky, Shape::Plain, SkyType::Vine);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Sky, .order = 60, .code = int(SkyType::Vine)});
