/*
 * Resolves a drop shadow's colour from a named text colour, and makes particle shadows match their
 * emitters by seeding both with the same random number each time the component is enabled.
 */
#include "game/ui/effects/Shadows.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/Particles.h"

FIELDS(ShadowEx, FIELD(colorType));
FIELDS(AddParticleShadow, FIELD(child0), FIELD(child1), FIELD(pArr), FIELD(pShadowArr));
FIELDS(SpinePosePreview);

void ShadowEx::Refresh() {
    SetEffectColor(colorType == TextColorType::None ? Color::Black() : ColorU::GetColorByType(colorType));
}

void AddParticleShadow::OnEnable() {
    // The loop indexes both arrays alike, so too few shadows end it before anything is seeded or
    // shown.
    if (pShadowArr.size() < pArr.size()) return Log::Error("阴影数量少了！");
    for (size_t i = 0; i < pArr.size(); i++) {
        const int seed = VisualRandom::Range(1, std::numeric_limits<int>::max());
        pArr[i]->SetSeed(seed);
        pShadowArr[i]->SetSeed(seed);
    }
    ShowChildren(true);
}

void AddParticleShadow::ShowChildren(bool show) const {
    for (const Ref<Node>& child : {child0, child1})
        if (child) child->SetActive(show);
}
