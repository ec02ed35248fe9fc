/*
 * Holds what the specials share: firing, the halo, pooled skeletal figures and the way they
 * appear. ActiveSpecial fires through the combo from ClickComb, once per use, as `actived` is
 * reset only in OnEnable. PlayAppearance lets a figure stand in for the picture, and
 * StopAppearance ends that, whether on time, before another clip or on recycling.
 */
#include "game/level/specials/SpecialSprite.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/follow/Followers.h"
#include "game/level/board/MapDestroyU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/Combo.h"
#include "game/level/specials/SpecialFx.h"

FIELDS(SpecialSprite, FIELD(specialType), OPTIONAL(spineAnimation).Clips("idle", "highLight"));

namespace {

// How long the pieces of a match take to slide together.
constexpr float kMergeWait = 14.0f / 60;

}

std::string SpecialSprite::GetSpecialElementTypeCfgKey(SpecialElementType type) {
    // None and numbers outside the enum give an empty key.
    return type != SpecialElementType::None && IsEnumMember(type) ? EnumName(type) : "";
}

void SpecialSprite::OnCreate() {
    FlexSprite::OnCreate();
    // Taken once at creation, so that OnEnable can undo whatever order an earlier use left behind.
    if (meshRenderer) oriOrder = meshRenderer->SortingOrder();
}

void SpecialSprite::OnEnable() {
    FlexSprite::OnEnable();
    actived = false;
    allSpecialBombCreateByColorDestroy = nullptr;
    PlayHalo("idle");
    if (spineAnimation) spineAnimation->SetMaskInteraction(MaskInteraction::None);
    if (meshRenderer) meshRenderer->SetSortingOrder(oriOrder);
}

void SpecialSprite::Init(int tileIndex) {
    FlexSprite::Init(tileIndex);
    if (spineAnimation) spineAnimation->Reinitialize();
}

void SpecialSprite::MarkAndReturnToPool() {
    if (isDestory) return;
    StopAppearance();
    // Tweens die before angle and scale are reset, or a running one would write over the reset
    // values. This also ends the bounce of PlayPlainMerge, whose OnKill puts the picture back to
    // scale 1.
    Tween::KillAll(node);
    node->SetLocalAngle(0);
    node->SetLocalScale(1);
    FlexSprite::MarkAndReturnToPool();
    ShowSprite(true);
}

// ---- Firing ----

void SpecialSprite::ActiveSpecial(bool IsCreateCarpet, bool isAtkGround) {
    // The flag is set before anything is hit, so a hit that comes back to this special while it is
    // firing ends here.
    if (std::exchange(actived, true)) return;
    if (isFinishRewardElement) ObserverMgr::notifyObserver("LevelRewardCoin", Ref<ElementSprite>(this));
    if (isAtkGround) MapDestroyU::DestroyGroundElement(elementIndex, true);
    if (const Ref<ObjectPool> highlight = FxPool::Instance()->mapGridTileHighLight;
        highlight && DeviceU::IsHighDevice())
        FxPool::PlayAt(highlight, node->Position());
    OnActiveSpecial(IsCreateCarpet);
}

void SpecialSprite::OnActiveSpecial(bool IsCreateCarpet) {
    if (const std::shared_ptr<Combo> combo = ClickComb()) combo->ActiveSpecial(IsCreateCarpet, -1);
}

bool SpecialSprite::ActivateByClick() {
    // A click goes straight to the combo without passing through ActiveSpecial. False means there
    // was no combo and nothing was started.
    const std::shared_ptr<Combo> combo = ClickComb();
    if (!combo) return false;
    OtherActiveSpecial();
    combo->ActiveSpecial(false, -1);
    return true;
}

void SpecialSprite::SetExitMap() {
    if (InMap()) ILevelLogic::Instance()->SetElementSprite(elementIndex, nullptr, false);
    if (RemoveDeleyDropTime() > 0) MapGridU::SetDropTime(elementIndex, Time::Now() + RemoveDeleyDropTime());
}

// ---- The halo ----

void SpecialSprite::PlayHalo(std::string_view clip) {
    if (!spineAnimation) return;
    spineAnimation->node->SetActive(true);
    spineAnimation->Play(clip, true);
}

void SpecialSprite::SetLight(bool light, bool isColor, float value) {
    PlayHalo("highLight");
    FlexSprite::SetLight(light, isColor, value);
}

void SpecialSprite::CancleLight() { PlayHalo("idle"); }

void SpecialSprite::FillIn(Vec3 position, DirectionType direct, float offsetLen) {
    // The picture is not a part of the halo's skeleton, so it is revealed like that of a plain piece.
    FlexSprite::FillIn(position, direct, offsetLen);
    if (!spineAnimation) return;
    // The point to reach is moved back against the direction by offsetLen tiles; 0.5 puts it half
    // a tile earlier. Any value outside Up to Right is treated as Left, without that shift.
    if (direct >= DirectionType::Up && direct <= DirectionType::Right)
        position -=
            QVEnumU::ToVector3(direct) * Vec3(ScreenU::ScaledTileSizeX, ScreenU::ScaledTileSizeY, 0) * offsetLen;
    else
        direct = DirectionType::Left;
    StartRoutine(StartSpineFill(position, direct));
}

Routine SpecialSprite::StartSpineFill(Vec3 position, DirectionType direct) {
    constexpr float kArrived = 1e-4f;
    spineAnimation->SetMaskInteraction(MaskInteraction::Outside);
    // The dot product is the distance still to go along the direction, and drift to the side does
    // not count. Moving right to x = 3, a piece at 2.5 has 0.5 left and waits; at 3 it has 0 and
    // the mask is lifted. The small tolerance absorbs rounding.
    co_await Until([&] { return glm::dot(position - node->Position(), QVEnumU::ToVector3(direct)) <= kArrived; });
    spineAnimation->SetMaskInteraction(MaskInteraction::None);
}

// ---- Appearing ----

void SpecialSprite::ShowSprite(bool show) {
    spriteRenderer->node->SetActive(show);
    if (spineAnimation) spineAnimation->node->SetActive(show);
}

Ref<Skeleton> SpecialSprite::ShowFigure(const Figure& figure) {
    const Ref<Node> effect = SpecialFx::Pool(figure.effect)->ApplyObject(false);
    if (!effect) return nullptr;
    // The figure hangs beside the picture, not under it, so that ShowSprite(false) does not hide
    // it as well.
    effect->SetParent(spriteRenderer->node->Parent(), false);
    effect->SetLocalPosition(figure.offset);
    effect->SetLocalAngle(0);
    effect->SetActive(true);
    const Ref<Skeleton> skeleton = effect->GetComponent<Skeleton>();
    skeleton->Reinitialize();
    skeleton->SetSortingOrder(figure.order);
    skeleton->SetSpeed(figure.speed);
    skeleton->Play(figure.clip, figure.loop);
    // Advancing by zero applies the first pose at once, so the figure does not show its setup pose
    // until the next update.
    skeleton->Advance(0);
    return skeleton;
}

void SpecialSprite::DropFigure(Ref<Skeleton>& figure) {
    // The caller's reference is emptied first, so dropping twice, or dropping a figure that was
    // never shown, does nothing.
    const Ref<Skeleton> dropped = std::exchange(figure, nullptr);
    if (!dropped) return;
    const Ref<PooledObject> pooled = dropped->node->GetComponent<PooledObject>();
    // It leaves the special's node before it is pooled, or it would stay a child there and share
    // that node's fate.
    if (pooled && pooled->pool) dropped->node->SetParent(pooled->pool->node, false);
    ReturnToPool(dropped->node);
}

void SpecialSprite::PlayAppearance(Figure figure, float seconds, bool merged) {
    StopAppearance();
    ShowSprite(DeviceU::IsLowDevice());
    if (DeviceU::IsLowDevice()) {
        // This path never sets isAppearing, so StopAppearance has no effect on it.
        if (merged) PlayPlainMerge();
        return;
    }
    const auto begin = [this, figure, seconds, merged] {
        appearanceFigure = ShowFigure(figure);
        if (merged) PlayMergeEffect();
        // The same handle holds first the wait and then the end, so one Cancel stops the
        // appearance in either stage.
        appearanceStep = Delay(node, seconds, {this, &SpecialSprite::StopAppearance});
    };
    isAppearing = true;
    // A merge waits 14/60, about 0.233 seconds, for the pieces. A bomb's merge of 0.933 seconds
    // thus shows the picture again after about 1.167.
    if (merged)
        appearanceStep = Delay(node, kMergeWait, {this, begin});
    else
        begin();
}

void SpecialSprite::StopAppearance() {
    // With no appearance running the picture is left alone, so one that was hidden on purpose
    // stays hidden.
    if (!std::exchange(isAppearing, false)) return;
    appearanceStep.Cancel();
    DropFigure(appearanceFigure);
    ShowSprite(true);
}

// Slow devices make do with the picture, and a bounce.
void SpecialSprite::PlayPlainMerge() {
    const Ref<Node> picture = spriteRenderer->node;
    const auto burst = [this, picture] {
        PlayMergeEffect();
        picture->SetLocalScale({0.8f, 0.8f, 1});
    };
    picture->SetLocalScale(0);
    // In sixtieths of a second the steps take 14 + 6 + 3 + 9 + 11 = 43, about 0.72 seconds in all.
    // The scale jumps from 0 to 0.8, overshoots to 1.17, dips to 0.93 and settles at 1.
    Tween::Sequence()
        .AppendInterval(kMergeWait)
        .AppendCallback({this, burst})
        .Append(Tween::Scale(picture, 1.17f, 0.1f))
        .AppendInterval(0.05f)
        .Append(Tween::Scale(picture, 0.93f, 0.15f))
        .Append(Tween::Scale(picture, 1, 11.0f / 60))
        .SetTarget(node)
        .OnKill({picture, [picture] { picture->SetLocalScale(1); }});
}

void SpecialSprite::PlayMergeEffect() {
    if (const Ref<Node> effect = SpecialFx::Play("Total/SpecialMergeEffect", node->Position()))
        effect->GetOrAddComponent<PositionFollow>()->SetTarget(node)->SetResetOnSelfHide(true);
}
