/*
 * Dresses the shared retracting line as a candy column with a gummy head. InitView picks one of
 * two body pictures by direction and hands it to the base as stoneBodyObj, so the base's set-up
 * has to come after that choice. The template's head order and body positions are read once and
 * kept, since later set-ups start from them. Hits and taps play on one head skeleton, and the end
 * runs at once, without a timer.
 */
#include "game/level/elements/large/tape_measure/TapeMeasure.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(TapeMeasure, OPTIONAL(headObj), OPTIONAL(mainBodyObj),
       OPTIONAL(bodyAnimator)
           .Clips("ColumnAttackClip_body", "ColumnAttackClip_body_3X1", "ColumnCickShakeClip_body",
                  "ColumnCickShakeClip_body_3X1", "Column_Idle_body"),
       OPTIONAL(headAnimation).Clips("Head_idle", "Head_Shake", "Head_Click"), OPTIONAL(body_R), OPTIONAL(body_L));

namespace {
constexpr std::string_view kBodyBreak = "GummyColumn/GummyColumnBody_BottomParticle_Break";
constexpr std::string_view kBodyBreakSide = "GummyColumn/GummyColumnBody_BottomParticle_Break2";
constexpr std::string_view kHeadBreak = "GummyColumn/GummyColumnHead_Break";

// Right and Up share the mirrored look; Left, Down and None take the plain one. Body picture, head
// and shift all go by this answer, so they stay in step.
bool FacesBack(DirectionType direction) { return direction == DirectionType::Right || direction == DirectionType::Up; }
} // namespace

OrderedMap<int, Ref<LargeSprite>>& TapeMeasure::Listed() const {
    return ILevelLogic::Instance()->Board().tapeMeasureDic;
}

void TapeMeasure::OnEnable() {
    RetractingLine::OnEnable();
    if (headAnimation) headAnimation->Play("Head_idle");
}

void TapeMeasure::Init(const LargeConfig& config) {
    // Set before the base's Init, so that whatever the base calls from there finds the new start
    // cell. A record that is not a line leaves the old value.
    if (const auto* line = dynamic_cast<const LineConfig*>(&config)) StartElementIndex = line->StartElementIndex;
    RetractingLine::Init(config);
}

void TapeMeasure::InitView() {
    // Read only on the first set-up, because the lines below change what was read. A head of order
    // 5 becomes 6 when mirrored; reading it again on the next use would take 6 as the template's
    // order and drift to 7.
    if (!templateRead) {
        templateRead = true;
        if (headAnimation) headOrder = headAnimation->SortingOrder();
        if (body_R) bodyPos_R = body_R->node->LocalPosition();
        if (body_L) bodyPos_L = body_L->node->LocalPosition();
    }
    // The stripes and the head's face are drawn for one way round; the other way uses the mirrored picture.
    const bool back = FacesBack(directionType);
    if (body_R) body_R->node->SetActive(!back);
    if (body_L) body_L->node->SetActive(back);
    const Ref<SpriteRenderer> chosen = ChosenBody();
    // The base works on stoneBodyObj, so it must point at the picture in use before
    // RetractingLine::InitView runs. With no picture it is emptied rather than left on the old
    // one.
    stoneBodyObj = chosen ? chosen->node : Ref<Node>();
    if (headAnimation) {
        headAnimation->SetSortingOrder(headOrder + (back ? 1 : 0));
        headAnimation->SetFlipX(back);
    }
    // Head and body move sideways together, by 0.02 to the right when mirrored and 0.02 to the
    // left otherwise, so no gap opens between them.
    const float shift = back ? kBodyShift : -kBodyShift;
    if (headObj) {
        headObj->SetLocalScale(Vec3(back ? -1 : 1, 1, 1));
        headObj->SetLocalPosition(Vec3(shift, 0, 0));
    }
    if (mainBodyObj) mainBodyObj->SetLocalPosition(Vec3(shift, 0, 0));
    RetractingLine::InitView();
    if (bodyAnimator) bodyAnimator->Play("Column_Idle_body");
    if (headAnimation) headAnimation->Play("Head_idle");
}

Ref<SpriteRenderer> TapeMeasure::ChosenBody() const { return FacesBack(directionType) ? body_L : body_R; }

// Keeps x and z of the chosen picture's template position and replaces only y, which follows the
// hit points shown. InitView must have read the template before this is of use.
Vec3 TapeMeasure::BodyStartPos() const {
    Vec3 at = FacesBack(directionType) ? bodyPos_L : bodyPos_R;
    at.y = BodyY(showHp());
    return at;
}

void TapeMeasure::PlayAttack() {
    if (headAnimation) headAnimation->Play("Head_Shake", true);
    if (bodyAnimator) bodyAnimator->Play(showHp() >= 3 ? "ColumnAttackClip_body" : "ColumnAttackClip_body_3X1");
    // Sugar crumbs fall from where the candy meets the head, a little below it on the screen.
    const Vec3 head = ILevelLogic::Instance()->getTilePosition(headTileIndex);
    // The drop is a share of the scaled tile height: 0.2 of it for a lying column, 0.15 for Down
    // and none for Up. Lying columns also have an effect of their own.
    const float down = ScreenU::ScaledTileSizeY;
    switch (directionType) {
    case DirectionType::Left:
    case DirectionType::Right:
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBodyBreakSide), head - Vec3(0, 0.2f * down, 0));
        break;
    case DirectionType::Down:
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBodyBreak), head - Vec3(0, 0.15f * down, 0));
        break;
    case DirectionType::Up: FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kBodyBreak), head); break;
    default: break;
    }
    AudioMgr::PlaySound("LevelScene/Candy_Cane_Shrink_Start");
}

void TapeMeasure::PlayStop() {
    // Queued, so the shake is followed by the idle instead of being replaced by it.
    if (headAnimation) headAnimation->Queue("Head_idle", true);
    if (bodyAnimator) bodyAnimator->Play("Column_Idle_body");
}

// The stone column waits for its break clip's time; here the head is replaced by its burst, so
// Destroyed_1 follows in the same call. The body is hidden first, so it does not show beneath the
// burst.
void TapeMeasure::StartEndSequence() {
    if (stoneBodyObj) stoneBodyObj->SetActive(false);
    FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kHeadBreak),
                   ILevelLogic::Instance()->getTilePosition(headTileIndex));
    Destroyed_1();
}

void TapeMeasure::PlayDestroySound() { AudioMgr::PlaySound("LevelScene/Candy_Cane_Break"); }

void TapeMeasure::OnClick() {
    if (headAnimation) headAnimation->Play("Head_Click");
    if (bodyAnimator) bodyAnimator->Play(showHp() >= 3 ? "ColumnCickShakeClip_body" : "ColumnCickShakeClip_body_3X1");
    AudioMgr::PlaySound("LevelScene/Candy_Cane_Click");
    AddAndReduceOrder_OnClick(0.5f);
}

void TapeMeasure::SetHp(int value) {
    RetractingLine::SetHp(value);
    if (bodyAnimator) bodyAnimator->Play("Column_Idle_body");
}

// The start cell is kept by this class, so the base cannot renumber it. Without the second step it
// would still name a cell of the old frame.
void TapeMeasure::RemapFrame(GridIndexMap& shift) {
    RetractingLine::RemapFrame(shift);
    StartElementIndex = shift.Get(StartElementIndex);
}

void TapeMeasure::OnPreLoad(int count) {
    RetractingLine::OnPreLoad(count);
    // These are the effects that PlayAttack and StartEndSequence ask the pool for.
    for (const std::string_view effect : {kBodyBreak, kBodyBreakSide, kHeadBreak})
        FxPool::Instance()->SetLargeParticlePool(effect, count);
}
