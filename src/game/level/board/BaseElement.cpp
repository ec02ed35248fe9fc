/*
 * Carries a pooled board view from one use to the next: OnCreate binds its table row, OnEnable
 * restores hit points, transform and flags, and MarkAndReturnToPool takes back any lift and
 * returns the node. Light and reveal are overrides in the renderers' properties, so clearing those
 * ends both. Sorting changes go through AddOrder, whose running total is what lets the return undo
 * them.
 */
#include "game/level/board/BaseElement.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/ScreenU.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/elements/terrain/MovingFrameU.h"

FIELDS(BaseElement, FIELD(voId), FIELD(sprites), OPTIONAL(spriteRenderer), OPTIONAL(meshRenderer), OPTIONAL(animator),
       OPTIONAL(spine), FIELD(companions), FIELD(isCanPlayFakeMove));

namespace {

// Shows the leading `share` of a picture that moves in `direct`.
void ShowLeadingShare(SpriteRenderer& renderer, DirectionType direct, float share) {
    if (!renderer.GetSprite()) return;
    const Rect uv = renderer.GetSprite().Uv();
    const bool vertical = direct == DirectionType::Up || direct == DirectionType::Down;
    // The cut is given in the texture's coordinates, measured from the low side of the sprite's
    // own rectangle. Moving Right with a share of 0.4, x 0.25 and width 0.5, it lies at 0.25 + 0.6
    // * 0.5 = 0.55, which leaves the right-hand 40% as the leading part.
    const float fromLowSide = direct == DirectionType::Up || direct == DirectionType::Right ? 1 - share : share;
    MaterialProperties& properties = renderer.Properties();
    properties.SetInt("_FillType", 1);
    properties.SetInt("_FillDirect", int(direct));
    properties.SetFloat("_FillAmount", vertical ? uv.y + fromLowSide * uv.height : uv.x + fromLowSide * uv.width);
}

Vec3 OneTileTowards(DirectionType direct) {
    return QVEnumU::ToVector3(direct) * Vec3(ScreenU::ScaledTileSizeX, ScreenU::ScaledTileSizeY, 0);
}

}

void BaseElement::BindRow() {
    excel = ElementCFG::getVo(voId);
    emptyExcel = !excel;
    if (excel) return;
    // A missing row is replaced by one the element owns, with a single hit point, so `excel` can
    // be read without a null test; emptyExcel tells the two cases apart.
    ownRow = std::make_unique<ElementVo>(ElementVo{.Hp = 1});
    excel = ownRow.get();
}

void BaseElement::OnCreate() {
    BindRow();
    if (!spriteRenderer) spriteRenderer = node->GetComponent<SpriteRenderer>();
}

void BaseElement::OnEnable() {
    ResetSpriteRenderer();
    node->SetLocalScale(1);
    node->SetLocalAngle(0);
    LockSwap = false;
    StoreShowHp(excel->Hp);
    StoreHp(excel->Hp);
    clickDelayCall = nullptr;
    isDestory = false;
    if (animator) animator->SetEnabled(true);
}

void BaseElement::OnDestroy() {
    StopAllRoutines();
    ResetSpriteRenderer();
    isDestory = true;
}

void BaseElement::MarkAndReturnToPool() {
    // Keeps a node from entering the pool twice; OnEnable lowers the flag for the next use.
    if (isDestory) return;
    isDestory = true;
    // Both delayed calls are settled before orderChanged is read, since one that ran later would
    // lower the order again after it was brought back to zero.
    CancleAtkAddOrder();
    CancleClickAddOrder();
    // A swap cut short leaves its lift behind, which the next use must not inherit.
    if (orderChanged != 0) AddOrder(-orderChanged);
    if (node) ReturnToPool(node);
}

std::string BaseElement::Describe() const {
    return Format("{0} ({1})", node ? node->Name() : voId, GetClass().FullName());
}

void BaseElement::UpdateElementSprite() {
    // Three hit points left show sprites[2], one shows sprites[0]; at zero the last picture stays.
    if (!sprites.empty() && showHp() > 0 && spriteRenderer) spriteRenderer->SetSprite(sprites.at(showHp() - 1));
}

void BaseElement::PlayAnimation(std::string_view name) {
    if (animator) animator->Play(name);
}

// Names the base version outright, so a subclass's override of PlayAnimationFromStart is not run
// from here.
void BaseElement::PlayAnimation(int hash) { BaseElement::PlayAnimationFromStart(hash); }

void BaseElement::PlayAnimationFromStart(int hash) {
    if (animator && animator->Enabled()) animator->Play(hash);
}

void BaseElement::PlayFakeMoveAnimation() {
    if (!isCanPlayFakeMove) return;
    // A shake ends at the angle it started from, so one on top of another would leave the piece askew.
    refusalShake.Complete();
    refusalShake = Tween::ShakeRotation(node, 0.2f, {.strength = {0, 0, 10}, .vibrato = 50});
}

void BaseElement::FillIn(Vec3 position, DirectionType direct, float offsetLen) {
    if (!spriteRenderer) return;
    fadeFlag = false;
    const bool isStraight = direct >= DirectionType::Up && direct <= DirectionType::Right;
    // Pulls the end point back against the movement: going Right with an offsetLen of 0.5, it lies
    // half a tile further left.
    if (isStraight) position -= OneTileTowards(direct) * offsetLen;
    StartRoutine(StartSpriteFill(position, isStraight ? direct : DirectionType::Left));
}

Routine BaseElement::StartSpriteFill(Vec3 position, DirectionType direct) {
    const int frame = CarryingFrame();
    // The moving frame's present offset is taken out here and its latest one added on each pass,
    // so the reveal keeps up with a frame that moves meanwhile.
    const Vec3 atRest = position - MovingFrameU::GetWorldOffset(node, frame);
    const Vec3 tile = OneTileTowards(direct);
    constexpr float kArrived = 1e-4f;
    for (float tilesToGo = 1; tilesToGo > kArrived && !fadeFlag;) {
        const Vec3 end = atRest + MovingFrameU::GetWorldOffset(node, frame);
        // The distance left along the movement, in tiles: with a tile 2 wide and 0.5 to go, it is
        // 0.5 * 2 / 4 = 0.25, so 75% is shown. This routine does not move the node, and it goes on
        // until something else brings it to the end or a fade begins.
        tilesToGo = glm::dot(end - node->Position(), tile) / glm::dot(tile, tile);
        ForEachRenderer(
            [&](const Ref<SpriteRenderer>& renderer) { ShowLeadingShare(*renderer, direct, 1 - tilesToGo); });
        co_await NextFrame();
    }
    // After a fade has taken over, clearing the properties would wipe out what the fade has set.
    if (!fadeFlag) ResetSpriteRenderer();
}

void BaseElement::SetLight(bool light, bool, float value) {
    constexpr float kBrightest = 1.1f;
    if (!spriteRenderer) return;
    // A value of 1 is the plain look and clears the overrides, like switching off; 1.5 is capped
    // at 1.1.
    if (light && value != 1)
        spriteRenderer->Properties().SetFloat("_Light", std::min(value, kBrightest));
    else
        ResetSpriteRenderer();
}

void BaseElement::ResetSpriteRenderer() {
    ForEachRenderer([](const Ref<SpriteRenderer>& renderer) { renderer->Properties().Clear(); });
}

void BaseElement::AddOrder(int order) {
    orderChanged += order;
    if (spriteRenderer) spriteRenderer->SetSortingOrder(spriteRenderer->SortingOrder() + order);
    if (meshRenderer) meshRenderer->SetSortingOrder(meshRenderer->SortingOrder() + order);
}

void BaseElement::AddAndReduceOrder_OnAtk(float delayTime) {
    if (atkedAddOrder() < 1) return;
    // A pending call means the order is already raised, so only the wait starts afresh. Two hits
    // 0.1 apart with a delay of 0.3 raise it by 800 once and lower it 0.4 after the first.
    if (atkedDelayCall)
        atkedDelayCall.Cancel();
    else
        AddOrder(atkedAddOrder());
    // atkedAddOrder is asked again when the call runs, so an override must give the same value
    // then as at the raise.
    atkedDelayCall = Delay(node, delayTime, {this, [this] { AddOrder(-atkedAddOrder()); }});
}

void BaseElement::AddAndReduceOrder_OnClick(float delayTime) {
    if (clickDelayCall)
        clickDelayCall.Cancel();
    else
        OnClickAddOrder();
    // The two click hooks must cancel out, so a class that overrides one has to match it in the
    // other.
    clickDelayCall = Delay(node, delayTime, {this, [this] { OnClickEndReduceOrder(); }});
}
