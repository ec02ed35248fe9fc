/*
 * Folds a sheet of four by four cells smaller with each hit, until a bird leaves it for the
 * level's goal. InitOrigami places the sheets from the level's config, and Init lists their cells
 * in fold order, so that a stage covers simply the tail of that list. Attacked starts the fold,
 * shuts out further hits until it is over and takes a hit point; the last hit goes to Finish,
 * which schedules the bird and the collecting. The targeting methods use the same stage table, so
 * planes value only cells that the sheet still covers.
 */
#include "game/level/elements/layers/Origami.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Origami, SELF().Clips("idle1", "idle2", "idle3", "idle4", "break1", "break2", "break3", "break4"));

namespace {

constexpr int kSheetSide = 4;
// The sheet's picture stands this far right of and below its first cell, a little inside the middle of its square.
constexpr float kSheetOffset = 1.695f;
constexpr float kBirdFlightTime = 4 / 3.0f;
constexpr std::string_view kBirdSparkle = "Origami/OrigamiCatParticle_Create";
constexpr std::string_view kBird = "Origami/OrigamiEffect";

// The sheet with 1 to 4 hit points. Cells are places in the fold order.
struct SheetStage {
    // The stage covers the places from here to 15: all 16 with 4 hit points, then 8, 4 and 2.
    int firstCell;
    float foldTime;          // from this stage to the next
    std::array<int, 2> ends; // its middle lies between these
};
// Ordered from 1 hit point up to 4. The full sheet needs no ends, since the fold particle is
// played only after a hit has made it smaller.
constexpr std::array<SheetStage, 4> kSheetStages = {
    {{14, kBirdFlightTime, {15, 14}}, {12, 5 / 3.0f, {12, 14}}, {8, 1.5f, {13, 10}}, {0, 4 / 3.0f, {}}}};

// More than 4 hit points count as the full sheet. 0 has no entry and makes at() throw, so callers
// must rule it out.
const SheetStage& SheetAt(int hitPoints) { return kSheetStages.at(std::min(hitPoints, int(kSheetStages.size())) - 1); }
std::string FoldParticleOf(int hitPoints) { return Format("Origami/OrigamiParticle_Create{0}", hitPoints); }

void InitOrigami() {
    for (const auto& [leftUpIndex, config] : ILevelLogic::Instance()->levelConfig->origamiDic)
        Origami::Place(leftUpIndex);
}

}

BOARD_HOOK(AreaGround, InitOrigami);

// leftUpIndex must be a key of the level's origamiDic, and the sheet is filed on the board under
// the same key. The offset goes right and down from that cell and grows with the map's scale.
Ref<Origami> Origami::Place(int leftUpIndex) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Origami> origami = TilePool::Instance()->Take<Origami>(GroundType::Origami);
    const float offset = kSheetOffset * ScreenU::getPadMapScale();
    origami->node->SetPosition(level->getTilePosition(leftUpIndex) + Vec3(offset, -offset, 0));
    origami->Init(*level->levelConfig->origamiDic.at(leftUpIndex));
    origami->InitSkyCoverHidden();
    level->Board().origamisDic[leftUpIndex] = origami;
    return origami;
}

void Origami::OnEnable() {
    GroundSprite::OnEnable();
    // A reused sheet must not inherit the lock of its last fold.
    nextHitTime = 0;
}

void Origami::OnPreLoad(int count) {
    GroundSprite::OnPreLoad(count);
    // Stops short of the highest stage, because the particle is named after the hit points left
    // after a fold. Low devices never play it and prepare none.
    for (int stage = 1; stage < GetMaxHp() && !DeviceU::IsLowDevice(); ++stage)
        FxPool::Instance()->SetGroundParticlePool(FoldParticleOf(stage), count);
    FxPool::Instance()->SetGroundParticlePool(kBirdSparkle, count);
    FxPool::Instance()->SetGroundSpinePool(kBird, count);
}

void Origami::Init(const OrigamiConfig& config) {
    // The cells are worked out afresh from corner and direction instead of being copied from the
    // given config.
    areaIndexList = OrigamiConfig(config.leftUpIndex, config.direction).areaIndexList;
    // The sheet's own cell is the last in fold order, which each stage still covers. The sparkle
    // and the bird therefore appear where the folded sheet lies.
    ElementSprite::Init(areaIndexList.at(kSheetSide * kSheetSide - 1));
    direction = config.direction;
    node->SetLocalAngle(GetRotateByDirection());
}

void Origami::SetHp(int showHp) {
    StoreShowHp(showHp);
    // Clips exist for 1 to 4 only; with any other number the picture is left alone.
    if (showHp >= 1 && showHp <= std::ssize(kSheetStages)) animator->Play(Format("idle{0}", showHp), 0, 1);
}

// The listed cells are indexes too and must move along with the sheet's own, or Covers would
// compare against old places.
void Origami::RemapFrame(GridIndexMap& shift) {
    GroundSprite::RemapFrame(shift);
    shift.Remap(areaIndexList);
}

int Origami::GetRotateByDirection() const {
    switch (direction) {
    case DirectionType::Down: return 180;
    case DirectionType::Left: return 90;
    case DirectionType::Right: return -90;
    default: return 0;
    }
}

bool Origami::Covers(int tileIndex, int hitPoints) const {
    return std::ranges::count(std::span(areaIndexList).subspan(SheetAt(hitPoints).firstCell), tileIndex) > 0;
}

// ---- Folding ----

bool Origami::IsCanbePreAttackState(bool isSide) const {
    return Time::Now() >= nextHitTime && GroundSprite::IsCanbePreAttackState(isSide);
}

bool Origami::IsCanbeAttackState() const { return Time::Now() >= nextHitTime && GroundSprite::IsCanbeAttackState(); }

// A hit during a fold returns false and costs nothing. Sound, clip and lock are chosen before the
// hit point goes: with 4 left, break4 plays, the sheet is locked for 4/3 s and 3 remain.
bool Origami::Attacked(bool) {
    GroundSprite::Attacked(false);
    if (!IsCanbeAttackState()) return false;
    AudioMgr::PlaySound(showHp() > 1 ? "LevelScene/Origami_Fold" : "LevelScene/Origami_Finish");
    animator->Play(Format("break{0}", showHp()));
    nextHitTime = Time::Now() + SheetAt(showHp()).foldTime;
    ReduceShowHp();
    if (showHp() == 0)
        Finish();
    else if (!DeviceU::IsLowDevice())
        Delay(node, 1, {this, &Origami::PlayFoldParticle});
    return true;
}

void Origami::PlayFoldParticle() {
    if (showHp() < 1) return;
    // With 3 hit points left, the particle stands halfway between places 13 and 10 of the fold
    // order.
    const auto [first, second] = SheetAt(showHp()).ends;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Vec3 middle =
        (level->getTilePosition(areaIndexList[first]) + level->getTilePosition(areaIndexList[second])) / 2.0f;
    const Ref<Node> effect =
        FxPool::PlayAt(FxPool::Instance()->GetGroundParticlePool(FoldParticleOf(showHp())), middle);
    if (effect) effect->SetLocalAngle(GetRotateByDirection());
}

// Counted from the last hit, the sparkle comes at 0.5 s, the bird at 2/3 s and the flight to the
// goal at 4/3 s. The level's calm is put off for the same 4/3 s.
void Origami::Finish() {
    const auto sparkle = [this] {
        FxPool::PlayAt(FxPool::Instance()->GetGroundParticlePool(kBirdSparkle), CellPosition());
    };
    Delay(node, 0.5f, {this, sparkle});
    Delay(node, kBirdFlightTime / 2, {this, &Origami::ReleaseBird});
    Delay(node, kBirdFlightTime, {this, &Origami::Collected});
    ILevelLogic::AddWaitCalmTime(kBirdFlightTime);
    SendRescueEnergy();
}

// The bird returns to its pool by itself, as the flight to the goal takes over.
void Origami::ReleaseBird() {
    if (const Ref<Node> bird = FxPool::PlayAt(FxPool::Instance()->GetGroundSpinePool(kBird), CellPosition())) {
        const Ref<Skeleton> figure = bird->GetComponent<Skeleton>();
        figure->Play("collect");
        figure->Advance(0);
    }
    MarkAndReturnToPool();
}

void Origami::Collected() {
    constexpr float kBirdScale = 0.94936705f;
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    // Without such a goal, or once it needs no more, no icon flies and nothing is counted.
    if (goalIndex == -1 || !CollectTargetU::isNeedCollect(collectType)) return;
    const Ref<Node> icon = TilePool::Instance()->GetCollectTargetPool(collectType)->ApplyObject(true);
    icon->SetPosition(CellPosition());
    icon->SetLocalScale(kBirdScale);
    icon->SetLayer(kFlightLayer);
    icon->GetComponent<SpriteRenderer>()->SetSortingOrder(kFlightOrder);
    ILevelLogic::Instance()->MoveToUIGoalItem(icon, collectType, goalIndex, true, true);
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
}

// ---- As a target ----

bool Origami::GridCanlock(int targetIndex, int weightHp) const {
    // With 1 to 3 hit points the cell must lie in the part still covered; outside that range any
    // cell will do, which also keeps 0 away from SheetAt. During a fold no cell can be locked.
    return IsCanbeAttackState() && (weightHp < 1 || weightHp > 3 || Covers(targetIndex, weightHp));
}

int Origami::GetWeightHp(PropellerAim aim) const {
    return aim.UseOrigamiShowHp ? showHp() : GroundSprite::GetWeightHp(aim);
}

// With 2 hit points, place 5 of the fold order is worth 0, while place 13 gets the usual ground
// weight.
int Origami::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    return GridCanlock(targetIndex, GetWeightHp(aim)) ? GroundSprite::GetPlaneTargetWeight(targetIndex, aim) : 0;
}

// True only for the two places left at the last stage, 14 and 15.
bool Origami::IsLastBlood(int gridIndex, PropellerAim aim) { return GetWeightHp(aim) == 1 && Covers(gridIndex, 1); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Ground, Shape::Plain, GroundType::Origami);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Ground, .order = 50, .code = int(GroundType::Origami)});
