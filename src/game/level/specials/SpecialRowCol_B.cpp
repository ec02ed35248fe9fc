/*
 * Shows the rocket as it appears, jumps and dims, with clips chosen by its direction; flight and
 * hits are left to the combo that ClickComb makes. ShowBgLight, ShowBlackMask and AddOrder share
 * one renderer, _noShadow, which is a required field of the rocket and so is used without a null
 * check.
 */
#include "game/level/specials/SpecialRowCol_B.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/level/specials/RocketCombos.h"
#include "game/level/specials/SpecialFx.h"

FIELDS(SpecialRowCol_B, FIELD(direction), REQUIRED(_noShadow));

namespace {

constexpr std::string_view kRocketFigure = "Total/SpecialRowCol_Merge";
constexpr int kRocketFigureOrder = 1660;

}

std::shared_ptr<Combo> SpecialRowCol_B::ClickComb() { return Combo::Make<RowCol_BAndJewelCombo>(this); }

void SpecialRowCol_B::OnPreLoad(int count) {
    FxPool::Instance()->SetSpecialSpinePool(kRocketFigure, count);
    SpecialFx::WarmParticles({"Total/SpecialRowColBaseGlow_New", "Total/SpecialRowCol_Spread_D",
                              "Total/SpecialRowCol_Spread_U", "Total/SpecialRowCol_Spread_L",
                              "Total/SpecialRowCol_Spread_R"},
                             count);
    if (DeviceU::IsHighDevice()) SpecialFx::WarmParticles({"Total/ItemSwapParticle"}, count);
}

SpecialSprite::Figure SpecialRowCol_B::FigureFor(std::string_view clip) const {
    return {kRocketFigure, clip, kRocketFigureOrder, IsHorizontal() ? Vec3(0.01f, -0.01f, 0) : Vec3(0.02f, -0.005f, 0)};
}

void SpecialRowCol_B::PlayMergeAnim() {
    PlayAppearance(FigureFor(IsHorizontal() ? "Horizontal" : "Vertical"), 1.033f, true);
}

void SpecialRowCol_B::PlayBirthAnim() {
    PlayAppearance(FigureFor(IsHorizontal() ? "Horizontal_Grant" : "Vertical_Grant"), 0.933f, false);
}

void SpecialRowCol_B::ShowBgLight(bool show) {
    _noShadow->node->SetActive(show);
    _noShadow->SetSortingOrder(orderChanged + kJumpOrder);
    PoseForJump(show ? _noShadow->node : nullptr);
}

void SpecialRowCol_B::ShowBlackMask(bool show, float duration) {
    // Only the way in touches the node. On the way out the tint returns to full brightness and the
    // picture stays active until ShowBgLight(false) hides it.
    if (show) _noShadow->node->SetActive(true);
    const float brightness = show ? 0.8f : 1;
    Tween::Tint(_noShadow, {brightness, brightness, brightness, 1}, duration);
}

void SpecialRowCol_B::AddOrder(int order) {
    CarriedSpecial::AddOrder(order);
    // The order is set from orderChanged, not raised by `order`, so it matches what ShowBgLight
    // sets.
    _noShadow->SetSortingOrder(orderChanged + kJumpOrder);
}
