/*
 * Gives the shared retracting line its stone look: clips, chips, sounds and the end of the column.
 * The hooks for a hit, a stop and the end are overridden here, and the base keeps the line's own
 * set-up, which these methods call in turn. The head exists twice, as a skeleton for idle, attack
 * and break and as an animator for taps, and ShowSkeleton makes sure that one of them hides when
 * the other shows. The body picks between two sets of clips by the hit points shown.
 */
#include "game/level/elements/large/stone_column/StoneColumn.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Delay.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(StoneColumn, OPTIONAL(headObj), OPTIONAL(mainBodyObj),
       OPTIONAL(bodyAnimator)
           .Clips("ColumnAttackClip_body", "ColumnAttackClip_body_3X1", "ColumnCickShakeClip_body",
                  "ColumnCickShakeClip_body_3X1", "Column_Idle_body"),
       OPTIONAL(headAnimation).Clips("head_Idle", "attack_head", "break"),
       OPTIONAL(headClickAnimator).Clips("ColumnCickShakeClip_head"));

namespace {
constexpr std::string_view kBottomBreak = "Column/ColumnBottomParticle_Break";
constexpr std::string_view kMidBreaks[] = {"Column/ColumnMidParticle_Break_up", "Column/ColumnMidParticle_Break_right",
                                           "Column/ColumnMidParticle_Break_down",
                                           "Column/ColumnMidParticle_Break_left"};
constexpr float kBreakOffset = 0.55f;
} // namespace

OrderedMap<int, Ref<LargeSprite>>& StoneColumn::Listed() const {
    return ILevelLogic::Instance()->Board().stoneColumnDic;
}

// In the editor this returns before the base runs too, so a column placed there starts no idle
// motion from here.
void StoneColumn::OnEnable() {
    if (LEMgr::Instance()) return;
    RetractingLine::OnEnable();
    PlayIdle();
}

void StoneColumn::InitView() {
    // The drill faces the way the stone comes in from.
    const bool mirrored = directionType == DirectionType::Up || directionType == DirectionType::Right;
    // Up and Right flip the head on x, and the other directions set the scale back to 1, so a
    // reused column does not keep an old flip.
    if (headObj) headObj->SetLocalScale(Vec3(mirrored ? -1 : 1, 1, 1));
    RetractingLine::InitView();
    if (bodyAnimator) bodyAnimator->Play("Column_Idle_body");
    PlayIdle();
}

// The skeleton is switched on first, because a tap may have left it hidden behind the tap head.
void StoneColumn::PlayIdle() {
    ShowSkeleton(true);
    if (headAnimation) headAnimation->Play("head_Idle");
}

void StoneColumn::ShowSkeleton(bool shown) {
    if (headClickAnimator) headClickAnimator->node->SetActive(!shown);
    if (headAnimation) headAnimation->node->SetActive(shown);
}

// The table runs up, right, down, left, so Left takes entry 3, while Down and anything unexpected
// take entry 2.
std::string_view StoneColumn::BreakEffect() const {
    switch (directionType) {
    case DirectionType::Up: return kMidBreaks[0];
    case DirectionType::Right: return kMidBreaks[1];
    case DirectionType::Left: return kMidBreaks[3];
    default: return kMidBreaks[2];
    }
}

void StoneColumn::PlayAttack() {
    ShowSkeleton(true);
    if (headAnimation) headAnimation->Play("attack_head");
    // Three or more hit points shown use the long body's clip, two or fewer the 3X1 one; OnClick
    // splits at the same point.
    if (bodyAnimator) bodyAnimator->Play(showHp() >= 3 ? "ColumnAttackClip_body" : "ColumnAttackClip_body_3X1");
    // Chips fly from where the stone meets the drill.
    Vec2 offset(0);
    // The offset points against the direction: Up gives (0, -0.55) and Right gives (-0.55, 0),
    // before the pad scale is applied.
    switch (directionType) {
    case DirectionType::Up: offset = {0, -kBreakOffset}; break;
    case DirectionType::Left: offset = {kBreakOffset, 0}; break;
    case DirectionType::Right: offset = {-kBreakOffset, 0}; break;
    default: offset = {0, kBreakOffset}; break;
    }
    const Vec3 at =
        ILevelLogic::Instance()->getTilePosition(headTileIndex) + Vec3(offset * ScreenU::getPadMapScale(), 0);
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(BreakEffect()), at);
    AudioMgr::PlaySound("LevelScene/Column_Crush");
}

void StoneColumn::PlayStop() {
    // The head's idle waits in the queue behind the attack clip, while the body goes to its idle
    // at once.
    if (headAnimation) headAnimation->Queue("head_Idle", true);
    if (bodyAnimator) bodyAnimator->Play("Column_Idle_body");
}

void StoneColumn::StartEndSequence() {
    if (stoneBodyObj) stoneBodyObj->SetActive(false);
    // A timer of 0.4 seconds leads to Destroyed_1, not the end of the break clip, so a column
    // without a head skeleton still leaves the board.
    Delay(node, kEndDelay, {this, [this] { Destroyed_1(); }});
    if (!headAnimation) return;
    ShowSkeleton(true);
    // Taken now and copied into the callback, so the bottom effect plays where the head stood when
    // the end began.
    const Vec3 head = ILevelLogic::Instance()->getTilePosition(headTileIndex);
    headAnimation->Play("break")->completed.Add(
        {this, [head](TrackEntry&) { FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBottomBreak), head); }});
}

void StoneColumn::PlayDestroySound() { AudioMgr::PlaySound("LevelScene/Column_Drill_Break"); }

void StoneColumn::OnClick() {
    // The tap clip belongs to the other head. PlayIdle, PlayAttack and StartEndSequence each bring
    // the skeleton back.
    ShowSkeleton(false);
    if (headClickAnimator) headClickAnimator->Play("ColumnCickShakeClip_head");
    if (bodyAnimator) bodyAnimator->Play(showHp() >= 3 ? "ColumnCickShakeClip_body" : "ColumnCickShakeClip_body_3X1");
    AudioMgr::PlaySound("LevelScene/Column_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void StoneColumn::SetHp(int value) {
    RetractingLine::SetHp(value);
    if (bodyAnimator) bodyAnimator->Play("Column_Idle_body");
}

void StoneColumn::OnPreLoad(int count) {
    RetractingLine::OnPreLoad(count);
    // BreakEffect may name any of the four, so all are pooled whatever way this column lies.
    for (const std::string_view effect : kMidBreaks) FxPool::Instance()->SetLargeParticlePool(effect, count);
    FxPool::Instance()->SetLargeParticlePool(kBottomBreak, count);
}
