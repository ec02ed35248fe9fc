#include "game/level/elements/flex/jewel/Jewel.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(Jewel);

void Jewel::OnUpdate() {
    FiveColorSprite::OnUpdate();
    // A press that turned into a swap is never released.
    if (isPressing && Time::FrameCount() > pressingFrame + 1) OnPressUp();
}

void Jewel::OnPressDown() {
    isPressing = true;
    OnPressHold();
    SetLight(true, false, kLit);
}

void Jewel::OnPressHold() { pressingFrame = Time::FrameCount(); }

void Jewel::OnPressUp() {
    isPressing = false;
    SetLight(false, false, kLit);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE_RUN(Layer::Flex, Shape::Plain, FlexElementType::Jewel_Red, FlexElementType::Jewel_Pink);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 20, .code = int(FlexElementType::Jewel_Red)});
