#include "game/level/elements/flex/pizza/Pizza.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(Pizza, REQUIRED(skeleton).Clips("click1", "click2", "click3", "click4"), REQUIRED(pizzaPosArray),
       REQUIRED(pizzaSpr));

namespace {
// By the slices left after a hit: its crumbs, and the slices' wobble.
constexpr std::string_view kBreaks[] = {"Pizza/PizzaBreak1", "Pizza/PizzaBreak2", "Pizza/PizzaBreak3",
                                        "Pizza/PizzaBreak4"};
constexpr std::string_view kClicks[] = {"click1", "click2", "click3", "click4"};
} // namespace

void Pizza::OnEnable() {
    FlexSprite::OnEnable();
    ShowStatic();
}

void Pizza::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    for (const std::string_view effect : kBreaks) FxPool::Instance()->SetFlexParticlePool(effect, count);
}

void Pizza::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void Pizza::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool isMatched) {
    if (showHp() < 1) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    const int left = showHp();
    if (left >= kSlices) return;
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kBreaks[left]), node->Position());
    if (left == 0) return SendRescueEnergy();
    PlayClickSpineAnimation(kClicks[left - 1]);
}

void Pizza::PlayBeAttackedSound() {
    if (showHp() >= 0 && showHp() < kSlices) AudioMgr::PlaySound("LevelScene/SFX_Elements_Camera_Break1");
}

void Pizza::OnClick() {
    FlexSprite::OnClick();
    const int left = showHp();
    if (left < 1 || left > kSlices) return;
    PlayClickSpineAnimation(kClicks[left - 1]);
    AudioMgr::PlaySound(left <= 2 ? "LevelScene/SFX_Elements_Camera_Click2" : "LevelScene/SFX_Elements_Camera_Click1");
}

void Pizza::PlayClickSpineAnimation(std::string_view animName) {
    CancelSpineClickDelay();
    skeleton->node->SetActive(true);
    pizzaSpr->SetActive(false);
    const Ref<Node> anchor = pizzaPosArray.at(std::clamp(showHp() - 1, 0, kSlices - 1));
    skeleton->node->SetParent(anchor, false);
    skeleton->Play(animName, false, 0);
    skeleton->Advance(0);
    if (showHp() < 1) return;
    _spineClickDelayTween = Delay(node, skeleton->Duration(animName), {this, &Pizza::ShowStatic});
}

void Pizza::CancelSpineClickDelay() {
    _spineClickDelayTween.Cancel();
    _spineClickDelayTween = nullptr;
}

void Pizza::ShowStatic() {
    skeleton->node->SetActive(false);
    pizzaSpr->SetActive(true);
}

void Pizza::MarkAndReturnToPool() {
    CancelSpineClickDelay();
    ShowStatic();
    if (!sprites.empty()) spriteRenderer->SetSprite(sprites.back());
    ResetSpriteRenderer();
    FlexSprite::MarkAndReturnToPool();
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::Pizza);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 200, .code = int(FlexElementType::Pizza)});
