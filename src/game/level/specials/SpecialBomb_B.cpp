/*
 * Shows the bomb as it appears, jumps and dims, while the blast is left to the combo that
 * ClickComb makes. The figure for a jump is kept in _exchangeSpineObj: ShowBgLight fetches and
 * drops it, and ShowBlackMask and AddOrder touch it only while it is there.
 */
#include "game/level/specials/SpecialBomb_B.h"

#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/level/specials/BombCombos.h"
#include "game/level/specials/SpecialFx.h"

FIELDS(SpecialBomb_B, FIELD(_particleRenderers));

namespace {

constexpr std::string_view kBombFigure = "Total/SpecialBomb_Merge";
constexpr int kBombFigureOrder = 1660;
constexpr float kBombAppearanceTime = 0.933f;

}

std::shared_ptr<Combo> SpecialBomb_B::ClickComb() { return Combo::Make<Bomb_BAndJewelCombo>(this); }

void SpecialBomb_B::OnPreLoad(int count) {
    FxPool::Instance()->SetSpecialSpinePool(kBombFigure, count);
    SpecialFx::WarmParticles({"Total/SpecialBomb_Spread", "Total/DoubleBomb_Spread", "Total/SpecialMergeEffect",
                              "Total/BombRocketExplosion"},
                             count);
    if (DeviceU::IsHighDevice()) SpecialFx::WarmParticles({"Total/SpecialBomb_Spread2"}, count);
}

void SpecialBomb_B::PlayMergeAnim() {
    PlayAppearance({kBombFigure, "Merge", kBombFigureOrder}, kBombAppearanceTime, true);
}

void SpecialBomb_B::PlayBirthAnim() {
    PlayAppearance({kBombFigure, "Grant", kBombFigureOrder}, kBombAppearanceTime, false);
}

void SpecialBomb_B::ShowBgLight(bool show) {
    // Dropping first lets a repeated call with true replace the figure instead of leaving the
    // earlier one out of its pool.
    DropFigure(_exchangeSpineObj);
    if (show) _exchangeSpineObj = ShowFigure({kBombFigure, "Burn", orderChanged + kJumpOrder + 1});
    if (_exchangeSpineObj && DeviceU::IsLowDevice()) _exchangeSpineObj->ClearTracks();
    PoseForJump(_exchangeSpineObj ? _exchangeSpineObj->node : nullptr);
}

void SpecialBomb_B::ShowBlackMask(bool show, float duration) {
    // The mask is a part of the jump figure, so this does nothing unless ShowBgLight(true) came
    // before.
    const Ref<Node> mask = _exchangeSpineObj ? _exchangeSpineObj->node->FindDescendant("mask") : nullptr;
    if (!mask) return;
    if (show) mask->SetActive(true);
    const Tween fade = Tween::Fade(mask->GetComponent<SpriteRenderer>(), show ? 0.2f : 0, duration);
    // The node is switched off only once the fade has ended, or the fade would not be seen.
    if (!show) fade.OnComplete({mask, [mask] { mask->SetActive(false); }});
}

void SpecialBomb_B::AddOrder(int order) {
    CarriedSpecial::AddOrder(order);
    for (const Ref<Particles>& sparks : _particleRenderers) sparks->SetSortingOrder(sparks->SortingOrder() + order);
    // The sparks shift by the difference, but this order is computed afresh, with the same sum as
    // in ShowBgLight.
    if (_exchangeSpineObj) _exchangeSpineObj->SetSortingOrder(orderChanged + kJumpOrder + 1);
}
