/*
 * Runs a roost whose shown hp picks its picture: an egg at 2, a chick at 1, and neither while
 * isEmpty is set. Init, the board hook and the cache restore all fill it through SetIsEmpty, which
 * also writes the flag to the level's config for its cell, so the two stay in step. A hit goes
 * through the base class, which lowers the hp, and the particle and clip are then chosen from the
 * new value. High-tier devices loop skeleton idles; others rest on still pictures and show the
 * skeleton for hits and landings.
 */
#include "game/level/elements/barrier/chicken/Chicken.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/CacheRecords.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Chicken, REQUIRED(_skeletonAnim).Clips("Hit", "Click1", "Click2", "Click3", "idle1", "idle2", "idle3"),
       REQUIRED(_staticRoot), REQUIRED(_chick), REQUIRED(_egg));

namespace {
constexpr std::string_view kLand = "Chicken/ChickenLandParticle";
constexpr std::string_view kHitToChick = "Chicken/ChickenParticle2";
constexpr std::string_view kChickLeaves = "Chicken/ChickenParticle1";
constexpr float kIdleMix = 0.2f;

void PlayParticle(std::string_view name, Vec3 at) {
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(name), at);
}

// Null when there is no level or no config. The pointer is shared with the level's table, so
// writing through it changes the level's own entry.
std::shared_ptr<ChickenConfig> ConfigOf(int cell) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->levelConfig) return nullptr;
    return level->levelConfig->chickenConfigDic.ValueOr(cell);
}
} // namespace

void Chicken::OnEnable() {
    BarrierSprite::OnEnable();
    _pendingEggs = 0;
    PlayIdleAnim();
}

void Chicken::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    for (const std::string_view particle : {kLand, kChickLeaves, kHitToChick})
        FxPool::Instance()->SetBarrierParticlePool(particle, count);
}

void Chicken::Init(int cell) {
    BarrierSprite::Init(cell);
    if (const std::shared_ptr<ChickenConfig> config = ConfigOf(cell)) {
        SetPairId(config->pairId);
        SetIsEmpty(config->isEmpty);
    }
}

// Stores the flag, copies it to the config and redraws, so callers needn't refresh the picture
// themselves.
void Chicken::SetIsEmpty(bool value) {
    isEmpty = value;
    SyncConfigIsEmpty(value);
    PlayIdleAnim();
}

void Chicken::SyncConfigIsEmpty(bool value) const {
    if (const std::shared_ptr<ChickenConfig> config = ConfigOf(elementIndex)) config->isEmpty = value;
}

// One of the eggs on its way has arrived. The idle call sets the resting picture first, and the
// landing clip then plays over it. Below the high tier the egg is thus ready behind the skeleton
// when the clip ends.
void Chicken::LandEgg() {
    isEmpty = false;
    --_pendingEggs;
    SyncConfigIsEmpty(false);
    PlayIdleAnim();
    PlayHitAnim();
}

// Shown and real hp change together here, and the picture follows from the shown one.
void Chicken::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    PlayIdleAnim();
}

void Chicken::SaveCacheState(CacheData::ElementRecord& record) const {
    if (auto* chicken = LevelCacheFormat::KeptState<CacheData::ElementData_Chicken>(record)) {
        chicken->isEmpty = isEmpty ? 1 : 0;
        chicken->pairId = pairId;
    }
    // The config gets the flag even when the record has no chicken data to fill.
    SyncConfigIsEmpty(isEmpty);
}

// The base restore goes first, since the picture drawn by SetIsEmpty depends on the shown hp. The
// saved flag also replaces the one in the config, so a later ApplyPairId reads the same value.
void Chicken::RestoreCacheState(const CacheData::ElementRecord& record) {
    BarrierSprite::RestoreCacheState(record);
    if (const auto* chicken = dynamic_cast<const CacheData::ElementData_Chicken*>(&record)) {
        SetPairId(chicken->pairId);
        SetIsEmpty(chicken->isEmpty != 0);
    }
}

// ---- Pictures ----

void Chicken::ShowSkeleton(bool show) {
    // The skeleton and the still pictures swap places, so a call here never leaves both visible.
    _skeletonAnim->node->SetActive(show);
    _staticRoot->SetActive(!show);
}

// When the given clip ends, the roost returns to rest: the idle loop for index on the high tier,
// the still picture otherwise. The index is fixed when the clip starts. If the roost has been back
// to the pool since, the callback does nothing.
void Chicken::LoopIdleAfter(TrackEntry* entry, int index) {
    if (!entry) return;
    const int uses = returnToPoolTimes;
    entry->completed.Add({this, [this, index, uses](TrackEntry&) {
                              if (returnToPoolTimes != uses) return;
                              if (!DeviceU::IsHighDevice()) return PlayIdleAnim();
                              TrackEntry* idle = _skeletonAnim->Play(IdleAnimsByHp[index], true).get();
                              // A chick blends in over 0.2 s and starts at a random frame, for
                              // example frame 30, which is 0.5 s, so neighbouring chicks don't
                              // move in step.
                              if (idle && showHp() == 1) {
                                  idle->SetMix(kIdleMix);
                                  idle->SetTrackTime(VisualRandom::Range(0, _randMaxFrame) / 60.0f);
                              }
                          }});
}

void Chicken::PlayIdleAnim() {
    if (!DeviceU::IsHighDevice()) {
        ShowSkeleton(false);
        // Tested before the hp, because an empty roost can still hold 2 or 1 and would otherwise
        // show an egg or a chick.
        if (isEmpty) {
            _egg->SetActive(false);
            _chick->SetActive(false);
        } else if (showHp() == 2) {
            _egg->SetActive(true);
            _chick->SetActive(false);
        } else if (showHp() == 1) {
            _egg->SetActive(false);
            _chick->SetActive(true);
        }
        return;
    }
    ShowSkeleton(true);
    TrackEntry* idle = _skeletonAnim->Play(IdleAnimsByHp[AnimationIndex()], true).get();
    if (idle && showHp() == 1) idle->SetTrackTime(VisualRandom::Range(0, _randMaxFrame) / 60.0f);
}

void Chicken::PlayHitAnim() {
    // Shown on every tier for the length of the clip; PlayIdleAnim puts the still picture back
    // afterwards where it belongs.
    ShowSkeleton(true);
    const int uses = returnToPoolTimes;
    if (TrackEntry* hit = _skeletonAnim->Play("Hit").get())
        hit->completed.Add({this, [this, uses](TrackEntry&) {
                                if (returnToPoolTimes == uses) PlayIdleAnim();
                            }});
    PlayParticle(kLand, node->Position());
}

// Expects the hp after the hit: 1 means the egg has just become a chick, 0 that the chick leaves.
void Chicken::PlayAttackedParticle() {
    if (showHp() == 1) PlayParticle(kHitToChick, node->Position());
    if (showHp() == 0) PlayParticle(kChickLeaves, node->Position());
}

void Chicken::PlayAttackedAnim() {
    if (showHp() < 1) return _skeletonAnim->node->SetActive(false);
    ShowSkeleton(true);
    // Index 1 is the chick's clip and 2 the egg's, so a hit from 2 down to 1 already plays the
    // chick's clip.
    const int index = showHp() < 2 ? 1 : 2;
    LoopIdleAfter(_skeletonAnim->Play(ClickAnimsByHp[index]).get(), index);
}

// Below the high tier the skeleton plays unseen behind the still picture: only an egg landing or a hit shows it.
void Chicken::PlayClickAnim() {
    const int index = AnimationIndex();
    LoopIdleAfter(_skeletonAnim->Play(ClickAnimsByHp[index]).get(), index);
}

void Chicken::PlayClickSound() {
    // Only a chick has its own sound; an egg and an empty roost share the other.
    AudioMgr::PlaySound(showHp() == 1 ? "LevelScene/SFX_Elements_roost_small_click2"
                                      : "LevelScene/SFX_Elements_roost_small_click1");
}

// ---- Play ----

void Chicken::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    // An empty roost swallows the hit without losing hp.
    if (isEmpty) return;
    if (RefusesSpentHit()) return;
    // Read before the base call, so the leaving particle plays where the roost stood even if that
    // call moves or recycles the node. At 0 hp nothing after it touches the skeleton.
    const Vec3 at = node->Position();
    BarrierSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (showHp() == 0) return PlayParticle(kChickLeaves, at);
    PlayAttackedParticle();
    PlayAttackedAnim();
}

void Chicken::PlayBeAttackedSound() {
    BarrierSprite::PlayBeAttackedSound();
    AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_chick_berak");
}

// Without a matching goal nothing is counted. Otherwise the count rises first, and then either an
// icon flies to the panel or the panel is just told to refresh.
void Chicken::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    if (CollectTargetU::isNeedFlyTopToCollect(this)) {
        AudioMgr::PlaySound("LevelScene/SFX_Elements_roost_chick_fly");
        return FlyGoalIconToPanel(goalIndex);
    }
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

int Chicken::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    // Attacked ignores hits on an empty roost, so a propeller sent here would be wasted.
    return isEmpty ? -1 : BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
}

void Chicken::OnClick() {
    BarrierSprite::OnClick();
    PlayClickAnim();
    PlayClickSound();
}

// True only if the configured hp is at least 1 and exactly one hit is left for this aim; with two
// left it is false.
bool Chicken::IsLastBlood(int, PropellerAim aim) { return excel->Hp >= 1 && GetWeightHp(aim) == 1; }

namespace ChickenU {

// Pushes the level's configs onto the roosts once the board hook fires. SetIsEmpty writes the flag
// back into the same entry, which changes no keys, so the walk over the table stays valid.
void ApplyPairId() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    for (const auto& [cell, config] : level->levelConfig->chickenConfigDic) {
        const Ref<ElementSprite> element = level->GetElementSprite(cell, false);
        const Ref<Chicken> chicken = element.As<Chicken>();
        // A cell with no roost or no config is logged and skipped, and the remaining entries are
        // still applied.
        if (!chicken || !config) {
            DebugEx::LogErrorFormat("ChickenU.ApplyPairId chickenConfigDic 存在无效数据:{0} {1}", cell,
                                    element ? element->Describe() : "");
            continue;
        }
        chicken->SetPairId(config->pairId);
        chicken->SetIsEmpty(config->isEmpty);
    }
}

BOARD_HOOK(HiddenContents, ApplyPairId);

} // namespace ChickenU

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Chicken, BarrierElementType::Chicken);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 170, .code = int(BarrierElementType::Chicken)});
