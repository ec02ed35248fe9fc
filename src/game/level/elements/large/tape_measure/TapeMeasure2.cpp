/*
 * Sets up a ruler box and its tape from a saved line and places the tape by the number of cells it
 * covers. InitData stores the hit points and the direction, and InitView then derives the tape's
 * position from them, so that order must stay. In the editor the tape is afterwards scaled to the
 * line instead of being slid into the box.
 */
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(TapeMeasure2, REQUIRED(mainBodyObj), OPTIONAL(rulerAnimator).Clips("rule_idle", "rulerClick"),
       OPTIONAL(boxAnimator).Clips("rulerBox_idle", "ruleBoxClick", "ruleBoxBreak", "ruleBoxDisappearClick"),
       FIELD(attackCdTime));

void TapeMeasure2::Init(const LargeConfig& config) {
    isCanPlayFakeMove = false;
    InitData(config);
    InitView();
}

void TapeMeasure2::InitData(const LargeConfig& config) {
    LargeSprite::Init(config);
    // The cast is unchecked, so callers must pass a TapeMeasure2Config.
    const auto& line = static_cast<const TapeMeasure2Config&>(config);
    // Replaces whatever cell the base's Init set: this element is anchored where its box stands.
    elementIndex = line.StartElementIndex;
    const int cells = int(areaIndexList.size());
    // The box's own cell is not counted, so a line of five cells gives four hit points.
    StoreShowHp(cells - 1);
    StoreHp(cells - 1);
    waitAttackCount = 0;
    directionType = line.Direction;
    curTime = attackCdTime; // a first hit is applied at once
}

void TapeMeasure2::InitView() {
    mainBodyObj->SetLocalPosition(GetMainBodyPos());
    if (boxAnimator) boxAnimator->node->SetActive(true);
    PlayIdle();
}

void TapeMeasure2::PlayIdle() {
    if (rulerAnimator) rulerAnimator->SetTrigger("rule_idle");
    if (boxAnimator) boxAnimator->SetTrigger("rulerBox_idle");
}

void TapeMeasure2::OnStart() { PlayIdle(); }

void TapeMeasure2::OnEnable() {
    if (!LEMgr::Instance() && boxAnimator) boxAnimator->node->SetActive(true);
    LargeSprite::OnEnable();
}

// The tape is drawn at its full reach; the fewer cells it covers, the further it stands back inside the box.
Vec3 TapeMeasure2::GetMainBodyPos() const {
    // No shift is left at 10 cells upright or 8 lying. With 4 hit points, Up gives y = -(10 - 4) *
    // 1.16 = -6.96.
    const float hp = float(showHp());
    switch (directionType) {
    case DirectionType::Up: return {0, -(10 - hp) * kCell, 0};
    case DirectionType::Down: return {0, (10 - hp) * kCell, 0};
    case DirectionType::Left: return {(8 - hp) * kCell, 0, 0};
    case DirectionType::Right: return {-(8 - hp) * kCell, 0, 0};
    default: return {0, 0, 0};
    }
}

void TapeMeasure2::SetMainBodyScaleY_Edit() {
    // A running level keeps the position from GetMainBodyPos.
    if (ILevelLogic::Instance()) return;
    // The box's cell is added back: 4 hit points upright make 5 cells and a y scale of 5 / 10.5,
    // about 0.48.
    const float cells = float(showHp() + 1);
    switch (directionType) {
    case DirectionType::Up:
    case DirectionType::Down:
        mainBodyObj->SetLocalScale(Vec3(1, cells / 10.5f, 1));
        mainBodyObj->SetLocalPosition(Vec3(0, directionType == DirectionType::Up ? -0.5f : 0.5f, 0));
        break;
    case DirectionType::Left:
    case DirectionType::Right:
        mainBodyObj->SetLocalScale(Vec3(cells / 8.5f, 1, 1));
        mainBodyObj->SetLocalPosition(Vec3(directionType == DirectionType::Left ? 0.5f : -0.5f, 0, 0));
        break;
    default: break;
    }
}
