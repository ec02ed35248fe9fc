/*
 * Changes how a rocket or bomb is drawn while a plane carries it or while it jumps in a swap. Both
 * cases move the piece's shadow and drawing order along with it and undo this afterwards.
 */
#include "game/level/specials/CarriedSpecial.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/level/specials/FlyPlaneShadow.h"

FIELDS(CarriedSpecial, REQUIRED(_glow), REQUIRED(_onlyShadow));

namespace {

constexpr int kCarriedOrder = 12000;

}

void CarriedSpecial::StartBring() {
    StopAppearance();
    spriteRenderer->node->SetActive(true);
    spriteRenderer->SetColor({0.85f, 0.85f, 0.85f, 1});
    node->SetLocalScale({0.9f, 0.9f, 1});
    AddOrder(kCarriedOrder);
    _onlyShadow->node->SetActive(true);
    _onlyShadow->SetTarget(spriteRenderer->node, 1.5f, FlyPlaneShadow::FlyMode::NearFarNear);
}

// Takes off exactly the order StartBring added, so the two calls must come in pairs.
void CarriedSpecial::EndBring() {
    spriteRenderer->SetColor({1, 1, 1, 1});
    ShowSprite(false);
    node->SetLocalScale(1);
    node->SetLocalAngle(0);
    AddOrder(-kCarriedOrder);
    _onlyShadow->node->SetActive(false);
}

void CarriedSpecial::AddOrder(int order) {
    SpecialSprite::AddOrder(order);
    _glow->SetSortingOrder(_glow->SortingOrder() + order);
    // The shadow falls on the board, under the piece itself.
    _onlyShadow->_spriteRenderer->SetSortingOrder(std::min(orderChanged, kJumpOrder - 1));
}

void CarriedSpecial::PoseForJump(Ref<Node> standIn) {
    const bool jumping = bool(standIn);
    StopAppearance();
    ShowSprite(!jumping);
    if (DeviceU::IsHighDevice()) _glow->node->SetActive(jumping);
    _onlyShadow->node->SetActive(jumping);
    if (jumping) _onlyShadow->SetTarget(standIn, 1, FlyPlaneShadow::FlyMode::StayFar);
}
