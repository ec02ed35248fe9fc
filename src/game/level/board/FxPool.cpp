/*
 * Finds, loads and plays pooled effects. Set and Get methods describe an effect by family, form,
 * name and folder, and look first in the family's table, where a filed pool is reused. Otherwise
 * Set hands the load to the shelf and files the pool in a callback, while Get loads at once and
 * files it itself. A played effect that carries a PooledEffect starts its own countdown on being
 * enabled and then goes back to its pool.
 */
#include "game/level/board/FxPool.h"

#include "engine/animation/Animator.h"
#include "engine/particles/Particles.h"
#include "game/core/QVAssetPath.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(FxPool);
FIELDS(PooledEffect, FIELD(seconds));
FIELDS(ColorBombline, OPTIONAL(lineAni).Clips("1", "2", "3", "4", "5"), FIELD(lineLen));

namespace {

// Some effects come by the dozen in one frame, and are all made beforehand.
void PreWarmEffect(Ref<ObjectPool> pool, std::string_view name, int count) {
    const bool isBombWave = name == "Total/SpecialBomb_Spread" || name == "Total/SpecialBomb_Spread2";
    const bool isCoinOfCoinLevel =
        name == "Coin" && ILevelLogic::Instance() &&
        ILevelLogic::Instance()->levelConfig->levelDifficultyType == LevelDifficultyType::Coin;
    if (isBombWave || isCoinOfCoinLevel)
        pool->PreWarmFull(count);
    else
        pool->PreWarm(count);
}

}

std::string FxPool::Effect::Path() const {
    static constexpr const char* kFolders[] = {"Flex",     "Special", "Barrier", "Large",  "Ground",
                                               "Surround", "Cover",   "Sky",     "Terrain"};
    // The two common families come after the nine folders in the table, so they must leave before
    // it is indexed. Their folder and name already form the whole path.
    if (family >= CommonParticle) return folder + name;
    // A Barrier particle named "OwlStatue/OwlBreak" gives
    // "Assets/Res/Effects/Particle/Element/Barrier/OwlStatue/OwlBreak".
    const auto pathAs = [&](Name kind) {
        return Format("Assets/Res/Effects/{0}/Element/{1}/{2}{3}{4}", kind, kFolders[family], folder, name, suffix);
    };
    // Either prefers the particle file and takes the skeletal path when there is none.
    const bool isSkeletal = form == Spine || (form == Either && !ResU::Exists(pathAs("Particle")));
    return pathAs(isSkeletal ? "Spine" : "Particle");
}

FxPool::Effect FxPool::EffectOf(FlexElementType type) {
    return {Flex, Particle, EnumName(type), QVEffectFolder::GetParticleEffectFolder(type), "_Disappear"};
}

FxPool::Effect FxPool::EffectOf(SpecialElementType type) {
    return {Special, Spine, EnumName(type), "Total/", "_Disappear"};
}

FxPool::Effect FxPool::EffectOf(BarrierElementType type) {
    return {Barrier, Particle, EnumName(type), QVEffectFolder::GetParticleEffectFolder(type), "Particle"};
}

FxPool::Effect FxPool::EffectOf(GroundType type) {
    return {Ground, Spine, EnumName(type), QVEffectFolder::GetSpineEffectFolder(type), "Spine"};
}

FxPool::Effect FxPool::EffectOf(CoverType type) {
    return {Cover, Particle, EnumName(type), QVEffectFolder::GetParticleEffectFolder(type), "Particle"};
}

FxPool::Effect FxPool::EffectOf(SurroundType type) {
    return {Surround, Particle, EnumName(type), QVEffectFolder::GetParticleEffectFolder(type), "Particle"};
}

void FxPool::Init() {
    const std::string grid = "Assets/Res/Effects/Particle/Element/Grid/Total/";
    shelf.ForgetLoads();
    SetEffectPoolByNameAndPath(itemExchange_Select, grid + "GloveItemSelect");
    SetEffectPoolByNameAndPath(itemExchange_Target, grid + "GloveItemTarget");
    SetEffectPoolByNameAndPath(mapRewardFlyToGridEffect, grid + "RewardFlyGridEffect");
    SetEffectPoolByNameAndPath(mapRewardFlyToGoalEffect, "Assets/Res/Effects/Spine/RewardGold/Total/RewardGoldEffect");
    SetEffectPoolByNameAndPath(mapGridTileHighLight, grid + "LevelGird_Highlight");
    SetEffectPoolByNameAndPath(boosterStartEffect, grid + "ShowProps");
}

void FxPool::SetEffectPoolByNameAndPath(Ref<ObjectPool>& pool, const std::string& prefabPath) {
    // A pool kept from an earlier Init is only prewarmed, not loaded again.
    if (pool) return pool->PreWarm(1);
    pool = ILevelLogic::UsePreLoadRes ? shelf.Prepare({prefabPath, node, 1, &PoolShelf::PreWarm})
                                      : PoolShelf::LoadNow(prefabPath, node);
}

void FxPool::Prepare(const Effect& effect, int count) {
    // The table goes by family and name alone: the first pool filed under a name answers for every
    // form, folder and suffix.
    if (const Ref<ObjectPool> pool = families[effect.family].ValueOr(effect.name))
        return PreWarmEffect(pool, effect.name, count);
    // Copies family and name, because the callers pass a temporary effect that may be gone when
    // the load ends.
    const auto file = [this, family = effect.family, name = effect.name](Ref<ObjectPool> pool, int wanted) {
        families[family][name] = pool;
        PreWarmEffect(pool, name, wanted);
    };
    shelf.Prepare({effect.Path(), node, count, {this, file}});
}

Ref<ObjectPool> FxPool::Get(const Effect& effect) {
    if (const Ref<ObjectPool> pool = families[effect.family].ValueOr(effect.name)) return pool;
    const Ref<ObjectPool> pool = PoolShelf::LoadNow(effect.Path(), node);
    return families[effect.family][effect.name] = pool;
}

Ref<Node> FxPool::PlayAt(Ref<ObjectPool> pool, Vec3 position) {
    const Ref<Node> effect = pool->ApplyObject(false);
    if (!effect) return nullptr;
    // Placed before it is activated, so whatever runs on enabling finds it in position.
    effect->SetPosition(position);
    effect->SetActive(true);
    return effect;
}

void FxPool::Release() {
    families = {};
    // Clearing these also makes a later Init load afresh instead of prewarming a released pool.
    mapGridTileHighLight = mapRewardFlyToGridEffect = mapRewardFlyToGoalEffect = nullptr;
    boosterStartEffect = itemExchange_Select = itemExchange_Target = nullptr;
    shelf.Release(node);
}

void FxPool::OnDestroy() {
    Release();
    ComponentSingleton::OnDestroy();
}

void PooledEffect::OnEnable() { StartRoutine(ReturnWhenDone(seconds)); }

void PooledEffect::EndAfter(float lifetime) {
    // Without this the countdown from OnEnable would go on and could return the node first. Call
    // it after activation, as with a node from PlayAt, or OnEnable adds its own countdown.
    StopAllRoutines();
    StartRoutine(ReturnWhenDone(lifetime));
}

Routine PooledEffect::ReturnWhenDone(float lifetime) {
    co_await Seconds(lifetime);
    // Zero or less waits for the emitters instead. Those that no longer exist count as finished,
    // and with none at all the test passes at once.
    if (lifetime <= 0) {
        const std::vector<Ref<Particles>> emitters = node->GetComponentsInChildren<Particles>();
        co_await Until(
            [&] { return std::ranges::none_of(emitters, [](const auto& each) { return each && each->IsAlive(); }); });
    }
    ReturnToPool(node);
}

void ColorBombline::ShowLight(int matchColorType, float distance, bool) {
    constexpr int kPlainColor = 3;
    constexpr float kThickness = 1.2f;
    if (!lineAni) return;
    lineAni->SetTrigger(std::to_string(IsFiveColor(FlexElementType(matchColorType)) ? matchColorType : kPlainColor));
    const Ref<Node> beam = lineAni->node;
    // Dividing by the parent's scale keeps the length in world units: distance 9.1 under a parent
    // of scale 2 gives 9.1 / 2 / 4.55 = 1.
    beam->SetLocalScale({distance / beam->Parent()->WorldScale().x / lineLen, kThickness, 1});
}
