/*
 * Gives falling pieces their shared behaviour: the key for difficulty scoring, full colour on
 * being enabled, the animating flag before a clip, and the order change on a tap. Subclasses
 * override these hooks and call back into them.
 */
#include "game/level/elements/flex/FlexSprite.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/display/SmallMotions.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(FlexSprite, FIELD(flexType));

// Takes the first row whose range, ends included, holds the code, and returns that row's own key
// or else the enum name. Candlestick3 gives "CandleHolder", while Coin has no key of its own and
// gives its name. A number inside a range that is not an enum member matches no row.
std::string FlexSprite::GetFlexElementTypeCfgKey(FlexElementType flexElementType) {
    using enum FlexElementType;
    struct Keys {
        FlexElementType first, last;
        const char* key = nullptr; // when it is not the name of the code
    };
    static constexpr Keys kKeys[] = {
        {Jewel_Red, Jewel_Pink},
        {Penguin, Donut3},
        {Candlestick3, Candlestick3, "CandleHolder"},
        {Biscuit1, LuckyClover},
        {NutFruit, NutFruit, "Nut2"},
        {RingBox_Open, RingBox_Close, "RingBox"},
        {ClockworkBox, ClockworkBox, "MysteryBox2"},
        {ClockworkBox_SpecialRow, ClockworkBox_SpecialColor, "MysteryBox2"},
        {Coin, Coin},
        {TopHatFlower, TopHatFlower, "TopHatFlower2"},
        {CottonCandyMaker, CottonCandyMaker, "CottonCandyMaker2"},
        {TV, Pizza},
        {TV_Red, TV_Pink, "TV"},
        {ChocolateBomb, ChocolateBomb, "ChocolateBomb1"},
        {TeslaBattery, TeslaBattery, "TeslaBattery2"},
    };
    for (const Keys& keys : kKeys)
        if (IsBetween(flexElementType, keys.first, keys.last) && IsEnumMember(flexElementType))
            return keys.key ? keys.key : EnumName(flexElementType);
    return "";
}

void FlexSprite::OnCreate() {
    ElementSprite::OnCreate();
    if (animator) animator->node->GetOrAddComponent<AnimationEvent>();
}

void FlexSprite::OnEnable() {
    ElementSprite::OnEnable();
    ResetColor();
}

void FlexSprite::ResetColor() {
    ForEachRenderer([](const Ref<SpriteRenderer>& renderer) {
        // Running tweens are completed before the colour is set; one still running could overwrite
        // the white afterwards.
        Tween::CompleteAll(renderer);
        renderer->SetColor({1, 1, 1, 1});
    });
}

void FlexSprite::PlayAnimation(std::string_view name) {
    SetAnimating(true);
    ElementSprite::PlayAnimation(name);
}

void FlexSprite::PlayAnimation(int hash) {
    SetAnimating(true);
    ElementSprite::PlayAnimation(hash);
}

void FlexSprite::UpdateGameState() { LevelSceneMgr::addAlreadyCollectCount(collectType, 1); }

void FlexSprite::OnClick() {
    ElementSprite::OnClick();
    AddAndReduceOrder_OnClick(0.5f);
}

// After the wait it takes eleven steps, one per frame, so its length follows the frame rate. The
// alpha stays at 0 until something such as ResetColor sets it again.
Routine FlexSprite::ColorFade() {
    co_await Seconds(0.2f);
    for (int percent = 10; percent >= 0; --percent) {
        spriteRenderer->SetAlpha(percent / 100.0f);
        co_await NextFrame();
    }
}
