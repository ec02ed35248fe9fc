/*
 * Sets up a box from its cell's code and the level's starting strength, then wears it down hit by
 * hit. Init chooses the sprite and the table row, and the row supplies the hit points and the
 * matching colour. Side matches must pass a colour test before they reach the base class, while
 * Attacked itself tests no colour. beAttackedCount ties the starting code to the chips shown for
 * each hit, so it has to move together with the shown hit points.
 */
#include "game/level/elements/barrier/color_box/ColorBox.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationClipName.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"

FIELDS(ColorBox);

namespace {
constexpr int kFirstCode = int(BarrierElementType::ColorBoxBlue1);

bool IsColorBox(BarrierElementType type) {
    return int(type) >= kFirstCode && int(type) <= int(BarrierElementType::ColorBoxYellow3);
}

// The rows of the fifteen codes, in code order: three strengths of each colour.
std::string RowOf(BarrierElementType type) {
    constexpr std::array<std::string_view, 5> kColors{"Blue", "Green", "Pink", "Red", "Yellow"};
    // With three codes to a colour, Green2 has offset 4: 4 / 3 = 1 picks Green and 4 % 3 + 1 = 2
    // gives the row ColorBox_Green_2.
    const int offset = int(type) - kFirstCode;
    return Format("ColorBox_{0}_{1}", kColors.at(offset / 3), offset % 3 + 1);
}
} // namespace

void ColorBox::Init(int index) {
    BarrierSprite::Init(index);
    beAttackedCount = 0;
    const auto level = LevelConfigU::GetCurrentLevelConfig();
    const ElementConfig* cell = level ? level->GetElementConfig(index) : nullptr;
    if (cell && IsColorBox(cell->barrierType))
        SetSpriteAndVoId(cell->barrierType, level->GetColorBoxHpByConfigByElementIndex(index));
}

void ColorBox::SetSpriteAndVoId(BarrierElementType type, ColorBoxHpType hpType) {
    barrierType = type;
    // The code is taken even when no strength is given; sprite, row and hit points then stay as
    // they were.
    if (hpType == ColorBoxHpType::None) return;
    if (spriteRenderer) spriteRenderer->SetSprite(sprites.at(int(hpType) - 1));
    voId = RowOf(type);
    if (ElementVo* row = ElementCFG::getVo(voId)) excel = row;
    StoreShowHp(excel->Hp);
    StoreHp(excel->Hp);
}

void ColorBox::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    // A three-point box restored at 1 gets a count of 2, so its next hit shows the chips of code c
    // - 2.
    beAttackedCount = GetMaxHp() - showHp;
    UpdateElementSprite();
}

void ColorBox::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    BarrierSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    // The chips of the strength it had: a box of code c shows c's, then c - 1's, then c - 2's.
    const BarrierElementType broken{int(barrierType) - beAttackedCount};
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(broken), CellPosition());
    // Raised only after the chips are chosen, since until then the count must stand for the hits
    // before this one.
    ++beAttackedCount;
    PlayBigAnimation();
    if (showHp() <= 0) SendRescueEnergy();
}

void ColorBox::SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) {
    // At most one branch runs, so a double match with the box's colour on both sides is passed on
    // once.
    if (ColorType() == matchColorType)
        SideAttacked(atkedElementIndex, matchColorType);
    else if (ColorType() == matchColorType2)
        SideAttacked(atkedElementIndex, matchColorType2);
}

void ColorBox::SideAttacked(int atkedElementIndex, int matchColorType) {
    if (matchColorType == ColorType()) BarrierSprite::SideAttacked(atkedElementIndex, matchColorType);
}

void ColorBox::PlayBigAnimation() {
    if (animator) animator->SetTrigger(AnimationClipName::CommonBigClip_1);
}

void ColorBox::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/SFX_Elements_WoodenBox"); }

void ColorBox::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_BoxCollision");
    if (animator) animator->SetTrigger(AnimationClipName::CommonShakeClip_1);
    AddAndReduceOrder_OnClick(0.5f);
}

void ColorBox::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    // These are the codes that Attacked will ask for: a three-point box fills the pools of c, c -
    // 1 and c - 2.
    for (int stage = 0; stage < GetMaxHp(); ++stage)
        FxPool::Instance()->SetBarrierParticlePool(BarrierElementType(int(barrierType) - stage), count);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::ColorBoxBlue1, BarrierElementType::ColorBoxGreen1,
                  BarrierElementType::ColorBoxPink1, BarrierElementType::ColorBoxRed1,
                  BarrierElementType::ColorBoxYellow1);
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Hp, BarrierElementType::ColorBoxBlue2, BarrierElementType::ColorBoxBlue3,
                  BarrierElementType::ColorBoxGreen2, BarrierElementType::ColorBoxGreen3,
                  BarrierElementType::ColorBoxPink2, BarrierElementType::ColorBoxPink3,
                  BarrierElementType::ColorBoxRed2, BarrierElementType::ColorBoxRed3,
                  BarrierElementType::ColorBoxYellow2, BarrierElementType::ColorBoxYellow3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 50, .code = int(BarrierElementType::ColorBoxBlue1)});
