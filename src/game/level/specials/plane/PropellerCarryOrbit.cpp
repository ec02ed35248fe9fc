/*
 * Swings two nodes in opposite phase along one horizontal line and makes it read as a circle
 * through scale, sorting order and tint. Play takes the carried node and poses both at angle zero;
 * OnUpdate then advances the one angle from which Apply derives everything. Order lifts are added
 * to whatever order the sprites have, so two flags remember which lift is in force. Play expects
 * no lift to be outstanding, which StopAndReset sees to.
 */
#include "game/level/specials/plane/PropellerCarryOrbit.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ScreenU.h"
#include "game/level/specials/SpecialSprite.h"

FIELDS(PropellerCarryOrbit, REQUIRED(_planeRoot), OPTIONAL(_carryTiltMaxAngle));

namespace {

constexpr int kFrontLift = 2000;

Color Dimmed(float intensity) {
    const Color white{1, 1, 1, 1};
    return white + (PropellerCarryOrbit::DimColor - white) * std::clamp(intensity, 0.0f, 1.0f);
}

}

void PropellerCarryOrbit::Play(Ref<Node> carry) {
    _carry = carry;
    if (_carry) _carry->SetLocalAngle(0);
    _planeSpine = _planeRoot ? _planeRoot->GetComponent<Skeleton>() : nullptr;
    _carrySprite = _carry ? _carry->GetComponent<SpecialSprite>() : nullptr;
    _planeOrderRaised = _carryOrderRaised = false;
    _planeFront = true;
    _angle = 0;
    _angularSpeed = AngularSpeed;
    _running = true;
    SetEnabled(true);
    Apply(true);
}

void PropellerCarryOrbit::OnUpdate() {
    if (!_running) return;
    _angle += _angularSpeed * Time::Delta();
    Apply(false);
}

// At angle 0 the cosine is 1 and depth 0.4, so the plane is scaled 1.2 and the carried node 0.8. A
// quarter turn on, both are at 1.0 and furthest apart; at half a turn the sizes have changed
// places.
void PropellerCarryOrbit::Apply(bool force) {
    const float r = ScreenU::ScaledTileSizeX * 0.5f;
    const float x = r * std::sin(_angle);
    const float c = std::cos(_angle);
    const float depth = std::clamp((c + 1) / 2, 0.0f, 1.0f) * 0.4f;
    if (_planeRoot) {
        _planeRoot->SetLocalPosition({x, 0, 0});
        _planeRoot->SetLocalScale(0.8f + depth);
    }
    if (_carry) {
        _carry->SetLocalPosition({-x, 0, 0});
        _carry->SetLocalScale(1.2f - depth);
        float lean = 0;
        // The share |x| / r runs from 0 in the middle to 1 at the ends: with a maximum of 5, a
        // point half way out leans 2.5 degrees. The test on r keeps a zero tile size from dividing
        // by zero.
        if (r > 0.0001f) lean = std::min(_carryTiltMaxAngle, std::abs(x) / r * _carryTiltMaxAngle);
        _carry->SetLocalAngle(x < 0 ? lean : x > 0 ? -lean : 0);
    }
    const bool front = c >= 0;
    // Play starts with _planeFront already true, so without `force` the first pose would see no
    // change and leave the plane unlifted.
    if (force || front != _planeFront) {
        _planeFront = front;
        SetMoveOrder(front, !front);
    }
    // Only the one behind is dimmed. At a cosine of -0.5 the plane goes half way to DimColor, a
    // grey of 0.925, and the carried piece stays white.
    ApplyDim(std::max(-c, 0.0f), std::max(c, 0.0f));
}

void PropellerCarryOrbit::SetMoveOrder(bool planeRaised, bool carryRaised) {
    if (planeRaised != _planeOrderRaised) {
        if (_planeSpine)
            _planeSpine->SetSortingOrder(_planeSpine->SortingOrder() + (planeRaised ? kFrontLift : -kFrontLift));
        _planeOrderRaised = planeRaised;
    }
    if (carryRaised != _carryOrderRaised) {
        if (_carrySprite) _carrySprite->AddOrder(carryRaised ? kFrontLift : -kFrontLift);
        _carryOrderRaised = carryRaised;
    }
}

void PropellerCarryOrbit::ApplyDim(float planeIntensity, float carryIntensity) {
    if (_planeSpine) _planeSpine->SetColor(Dimmed(planeIntensity));
    if (_carrySprite && _carrySprite->spriteRenderer) _carrySprite->spriteRenderer->SetColor(Dimmed(carryIntensity));
}

void PropellerCarryOrbit::StopAndReset() {
    _running = false;
    SetEnabled(false);
    _angularSpeed = 0;
    // Both calls work through _planeSpine and _carrySprite, so they must come before those
    // references are dropped below.
    SetMoveOrder(false, false);
    ApplyDim(0, 0);
    if (_planeRoot) {
        _planeRoot->SetLocalPosition({0, 0, 0});
        _planeRoot->SetLocalAngle(0);
        _planeRoot->SetLocalScale(1);
    }
    if (_carry) {
        _carry->SetLocalAngle(0);
        _carry->SetLocalScale(1);
    }
    _carry = nullptr;
    _planeSpine = nullptr;
    _carrySprite = nullptr;
}
