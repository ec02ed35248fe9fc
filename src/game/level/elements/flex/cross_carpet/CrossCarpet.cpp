/*
 * Shows a carpet roll unrolling hit by hit. Attacked lets FlexSprite take the hit and then goes by
 * the points left: while some remain it plays an entry of kUnrolls, and at zero it plays the
 * opening and holds back drops along the whole row. Destroyed starts the spread at once but puts
 * off the base removal until the opening has been seen. Between clips a still sprite stands in for
 * the skeleton, and ltDescr holds the pending switch back to it.
 */
#include "game/level/elements/flex/cross_carpet/CrossCarpet.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapGridU.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/flex/cross_carpet/CrossCarpetSpread.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(CrossCarpet, REQUIRED(spineAnimation)
                        .Clips("Expand_1", "Expand_2", "Expand_3", "Expand_4", "OpenPrepare", "Click1", "Click2",
                               "Click3", "Click4", "Click5"));

namespace {
constexpr float kHitShowTime = 0.4f;
constexpr float kClickShowTime = 0.46666667f;
constexpr float kOpenParticleDelay = 0.23333333f;
constexpr std::string_view kOpenParticle = "CrossCarpet/CarpetRollOpenParticle";
// By the hit points left after a hit: its clip, crumbs and sound.
struct Unroll {
    std::string_view clip, particle, sound;
};
// Entry i serves i + 1 points left: a hit from 5 to 4 reads index 3 and plays Expand_4. No entry
// serves a full roll of 5, as a hit leaves at most 4.
constexpr Unroll kUnrolls[] = {
    {"Expand_1", "CrossCarpet/CarpetRoll1_Particle", "LevelScene/SFX_Elements_Carpetroll_Break1"},
    {"Expand_2", "CrossCarpet/CarpetRoll2_Particle", "LevelScene/SFX_Elements_Carpetroll_Break1"},
    {"Expand_3", "CrossCarpet/CarpetRoll3_Particle", "LevelScene/SFX_Elements_Carpetroll_Break2"},
    {"Expand_4", "CrossCarpet/CarpetRoll4_Particle", "LevelScene/SFX_Elements_Carpetroll_Break2"},
};
} // namespace

void CrossCarpet::OnEnable() {
    FlexSprite::OnEnable();
    // A switch still pending from an earlier use would otherwise end the first clip of this one
    // too soon.
    ltDescr.Cancel();
    ShowSprite();
}

void CrossCarpet::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    FxPool::Instance()->SetGroundSpinePool(GroundType::Carpet, 0);
    for (const Unroll& unroll : kUnrolls) FxPool::Instance()->SetFlexParticlePool(unroll.particle, count);
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetFlexParticlePool(kOpenParticle, count);
    FxPool::Instance()->SetFlexSpinePool("CrossCarpet/CrossCarpetSpreadHead", count);
    FxPool::Instance()->SetFlexSpinePool("CrossCarpet/CrossCarpetSpreadBreak", count);
}

void CrossCarpet::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void CrossCarpet::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                           bool isMatched) {
    if (showHp() <= 0) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    // Read after the base call, so it counts the points left by this hit.
    const int left = showHp();
    if (left >= 1 && left <= int(std::size(kUnrolls))) {
        const Unroll& unroll = kUnrolls[left - 1];
        ShowSkeleton(unroll.clip);
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(unroll.particle), node->Position());
        AudioMgr::PlaySound(unroll.sound);
        // This has to follow ShowSkeleton, which cancels the pending switch.
        RestoreAfter(kHitShowTime);
    } else if (left == 0) {
        // No RestoreAfter here: the delayed call in Destroyed brings the still sprite back.
        ShowSkeleton("OpenPrepare");
        if (DeviceU::IsHighDevice())
            Delay(node, kOpenParticleDelay, {this, [at = node->Position()] {
                                                 // The position is taken at the hit, so the effect
                                                 // stays there whatever happens to the roll during
                                                 // the delay.
                                                 FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kOpenParticle),
                                                                at);
                                             }});
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        const int cols = level ? level->levelConfig->mapCol : 0;
        // The row is held for 0.1 s per cell on the longer side, plus the opening. At column 2 of
        // 9 the sides are 2 and 6 cells, so the hold is 0.6 s plus kOpenTime.
        if (const MapGrid* grid = MapGridU::GetMapGrid(elementIndex, false))
            PreLockRowDropTime(grid->row, Time::Now() + std::max(grid->col, cols - 1 - grid->col) * 0.1f + kOpenTime);
    } else {
        ShowSkeleton("");
    }
}

void CrossCarpet::Destroyed() {
    // The base removal waits so that the roll stays in its cell while it opens. If the roll has
    // been returned to the pool meanwhile, the count differs and the call does nothing.
    Delay(node, kOpenTime, {this, [this, use = returnToPoolTimes] {
                                if (use != returnToPoolTimes) return;
                                ShowSprite();
                                FlexSprite::Destroyed();
                                AudioMgr::PlaySound("LevelScene/SFX_Elements_Carpetroll_Expand");
                            }});
    // This runs at once, before the delayed call above, while the roll still has its cell.
    CrossCarpetSpread::Active(elementIndex);
}

void CrossCarpet::OnClick() {
    FlexSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
    const int shown = showHp();
    // Clips exist for 1 to 5 points; for other values the empty name shows the skeleton without
    // starting a clip.
    ShowSkeleton(shown >= 1 && shown <= 5 ? Format("Click{0}", shown) : std::string());
    RestoreAfter(kClickShowTime);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Carpetroll_Click");
}

void CrossCarpet::PreLockRowDropTime(int row, Time::Moment time) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return;
    const int cols = level->levelConfig->mapCol;
    // Cells are numbered row by row: row 2 and column 4 on a board 9 wide give 2 * 9 + 4 = 22.
    for (int col = 0; col < cols; ++col) MapGridU::SetDropTime(row * cols + col, time);
}

void CrossCarpet::ShowSkeleton(std::string_view clip) {
    spriteRenderer->SetEnabled(false);
    spineAnimation->node->SetActive(true);
    SetAnimating(true);
    if (!clip.empty()) spineAnimation->Play(clip, false, 0);
    // Applies the clip's first pose now, so the skeleton is not drawn for a frame in the pose it
    // was hidden with.
    spineAnimation->Advance(0);
    // A switch left over from an earlier hit or click would hide this clip before its end.
    ltDescr.Cancel();
}

void CrossCarpet::RestoreAfter(float seconds) {
    ltDescr.Cancel();
    ltDescr = Delay(node, seconds, {this, &CrossCarpet::ShowSprite});
}

void CrossCarpet::ShowSprite() {
    // The handle is dropped because this may be the delayed call itself, which has nothing left to
    // cancel.
    ltDescr = nullptr;
    spriteRenderer->SetEnabled(true);
    spineAnimation->node->SetActive(false);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::CrossCarpet1);
LEVEL_CACHE_SHAPE_RUN(Layer::Flex, Shape::Hp, FlexElementType::CrossCarpet2, FlexElementType::CrossCarpet5);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 80, .code = int(FlexElementType::CrossCarpet5)});
