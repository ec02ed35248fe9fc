/*
 * Plays the two hits of the piece: the first throws fragments after a short delay, the second runs
 * a break clip and takes the piece off the board when that clip completes. Destroyed() does
 * nothing in this class, so the break callback calls the TwoStagePiece version by name to do the
 * real removal.
 */
#include "game/level/elements/flex/jigsaw_piece/JigsawPiece.h"

#include "engine/animation/Skeleton.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(JigsawPiece, REQUIRED(spineRender).Clips("Hit_2", "Hit_1", "Click_2", "Click_1"));

namespace {
constexpr std::string_view kOpenFragments = "JigsawPiece/HitFragmentParticle_2";
constexpr std::string_view kBreakFragments = "JigsawPiece/HitFragmentParticle_1";
} // namespace

void JigsawPiece::OnPreLoad(int count) {
    FxPool::Instance()->SetFlexParticlePool(kOpenFragments, count);
    FxPool::Instance()->SetFlexParticlePool(kBreakFragments, count);
}

void JigsawPiece::SetHp(int value) {
    UpdateElementSprite();
    TwoStagePiece::SetHp(value);
}

void JigsawPiece::OnOpeningHit() {
    Delay(
        node, kFragmentDelay,
        {this, [this] { FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kOpenFragments), node->Position()); }});
}

void JigsawPiece::OnBreakingHit() {
    spineRender->node->SetActive(true);
    SetAnimating(true);
    const TrackEntryPtr entry = spineRender->Play("Hit_1", false, 0);
    spineRender->Advance(0);
    // The use count is copied at the hit. If it has changed by the time the clip ends, the
    // callback belongs to an earlier use of this object and must not touch the present one.
    const auto broken = [this, use = returnToPoolTimes] {
        if (use != returnToPoolTimes) return;
        spineRender->node->SetActive(false);
        AudioMgr::PlaySound("LevelScene/Jigsaw_Puzzle_Pack_Break");
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBreakFragments), node->Position());
        TwoStagePiece::Destroyed();
    };
    // With no track entry there is no completion to wait for, so the break is finished at once;
    // otherwise the piece would keep its cell.
    if (!entry) return broken();
    entry->completed.Add({this, [broken](TrackEntry&) { broken(); }});
}

int JigsawPiece::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    const int weight = TwoStagePiece::GetPlaneTargetWeight(targetIndex, aim);
    // The extra weight needs IncludeAiming to be off and Hp() to be 1 or 2, so a piece with no
    // hits left gets the base weight alone.
    if (!aim.IncludeAiming && JigsawU::HasOneEmptyGridJigsaw() && (Hp() == 1 || Hp() == 2)) return weight + TempWeight;
    return weight;
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::JigsawPiece);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 190, .code = int(FlexElementType::JigsawPiece)});
