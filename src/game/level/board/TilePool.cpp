/*
 * Keeps object pools for the templates of board elements, filed by family and then by type code or
 * name. Prepare and SetCommonPool load ahead through the shelf and file the pool in a callback;
 * GetPool and GetByName look in the same maps and load at once on a miss. FamilyOf picks the
 * family from the C++ type, and TemplatePathOf the path. Release empties the maps, after which the
 * next request loads again. CollectShadow, at the end, switches a shadow between two materials.
 */
#include "game/level/board/TilePool.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/GameMgr.h"
#include "game/core/QVAssetPath.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/HomingSpecialSelect.h"

FIELDS(TilePool);
FIELDS(CollectShadow, REQUIRED(spriteRenderer));

namespace {

const std::string kElementTemplates = "Assets/Res/Prefabs/Element/";
const std::string kGoalIconTemplates = "Assets/Res/Prefabs/UI/CollectTarget/";
constexpr std::string_view kCollectShadow = "CollectShadow";

template <class Type>
std::string TemplatePathOf(Type type) {
    return QVAssetPath::GetPrefabFullPath(type);
}

std::string TemplatePathOf(LevelCollectType type) { return kGoalIconTemplates + EnumName(type); }

std::string TemplatePathOf(BoosterType type) {
    return kElementTemplates + "Booster/" + QVAssetFolder::GetPrefabFolder(type) + EnumName(type);
}

// The path is worked out when the pool is loaded, and the pool is then filed under the type alone,
// so a change of plane prefab or of isSuperColor shows only after Release.
std::string TemplatePathOf(SpecialElementType type) {
    const std::string folder = kElementTemplates + "Special/Total/";
    if (type == SpecialElementType::SpecialPlane) return folder + HomingSpecialSelect::GetBoardPrefabName();
    if (type == SpecialElementType::SpecialColor && GameMgr::isSuperColor) return folder + "SuperSpecialColor_B";
    return QVAssetPath::GetPrefabFullPath(type);
}

}

template <class Type>
constexpr TilePool::FamilyId TilePool::FamilyOf() {
    using ByFamily = std::tuple<GroundType, FlexElementType, SpecialElementType, BarrierElementType, LargeElementType,
                                SurroundType, CoverType, SkyType, AppendType, BoosterType, LevelCollectType>;
    // Adds up the index where the types match and 0 elsewhere: FlexElementType gives 0 + 1 + 0 and
    // so on, which is Flex. The tuple therefore has to keep the order of FamilyId, and a type that
    // is not in it would come out as Ground.
    return []<size_t... kIndex>(std::index_sequence<kIndex...>) {
        return FamilyId(((std::is_same_v<Type, std::tuple_element_t<kIndex, ByFamily>> ? kIndex : 0) + ...));
    }(std::make_index_sequence<std::tuple_size_v<ByFamily>>());
}

Ref<Node> TilePool::HolderOf(FamilyId family) {
    static constexpr const char* kNames[] = {"groundPoolRoot",  "flexPoolRoot",          "specialPoolRoot",
                                             "barrierPoolRoot", "largePoolRoot",         "surroundPoolRoot",
                                             "coverPoolRoot",   "skyPoolRoot",           "appendPoolRoot",
                                             "boosterPoolRoot", "collectTargetPoolRoot", "commonPoolRoot"};
    // Asks for the holders of all families in enum order, whichever one is wanted, so that their
    // order does not hang on which family is used first. kNames has to keep the order of FamilyId.
    for (int each = 0; each < kFamilies; ++each) PoolShelf::Holder(families[each].holder, kNames[each], node);
    return families[family].holder;
}

void TilePool::Init() {
    shelf.ForgetLoads();
    SetTileObjPool();
}

void TilePool::SetTileObjPool() {
    PrepareBackground(TileBgPool, "TileBgNew");
    PrepareBackground(lightBgTilePool, "LightBgTile");
}

void TilePool::PrepareBackground(Ref<ObjectPool>& pool, std::string_view name) {
    if (pool) return;
    const std::string path = kElementTemplates + "Tile/Total/" + std::string(name);
    pool = ILevelLogic::UsePreLoadRes ? shelf.Prepare({path, node, 1, &PoolShelf::PreWarm})
                                      : PoolShelf::LoadNow(path, node);
    // Hierarchy order breaks ties between equal sorting orders, so the background takes the first
    // place.
    pool->node->SetAsFirstSibling();
}

template <class Type>
void TilePool::Prepare(Type type, int preWarmCount) {
    constexpr FamilyId kFamily = FamilyOf<Type>();
    if (const Ref<ObjectPool> pool = families[kFamily].byType.ValueOr(int(type))) return pool->PreWarm(preWarmCount);
    const auto file = [this, type](Ref<ObjectPool> pool, int count) {
        // A pool that was needed meanwhile may hold groups that are in play.
        Ref<ObjectPool>& filed = families[kFamily].byType[int(type)];
        if (!filed) filed = pool;
        filed->PreWarm(count);
    };
    const Ref<ObjectPool> pool =
        shelf.Prepare({TemplatePathOf(type), HolderOf(kFamily), preWarmCount, {this, file}, true});
    // Has to be if constexpr: CreateGroupHolders takes a BarrierElementType, and the call would
    // not compile for the other types.
    if constexpr (kFamily == Barrier)
        if (pool) CreateGroupHolders(type, pool, shelf.poolsState);
}

template <class Type>
Ref<ObjectPool> TilePool::GetPool(Type type) {
    constexpr FamilyId kFamily = FamilyOf<Type>();
    Ref<ObjectPool> pool = families[kFamily].byType.ValueOr(int(type));
    // Filing the pool here also settles a Prepare still on its way: its callback finds this pool
    // and warms it instead of putting in its own.
    if (!pool) {
        pool = PoolShelf::LoadNow(TemplatePathOf(type), HolderOf(kFamily));
        families[kFamily].byType[int(type)] = pool;
    }
    if constexpr (kFamily == Barrier) CreateGroupHolders(type, pool, nullptr);
    return pool;
}

// The template bodies are in this file, so a type code used elsewhere needs its line here, and its
// place in ByFamily.
#define POOLS_OF(Type)                                                                                                 \
    template void TilePool::Prepare(Type, int);                                                                        \
    template Ref<ObjectPool> TilePool::GetPool(Type)
POOLS_OF(GroundType);
POOLS_OF(FlexElementType);
POOLS_OF(SpecialElementType);
POOLS_OF(BarrierElementType);
POOLS_OF(LargeElementType);
POOLS_OF(SurroundType);
POOLS_OF(CoverType);
POOLS_OF(SkyType);
POOLS_OF(AppendType);
POOLS_OF(BoosterType);
POOLS_OF(LevelCollectType);
#undef POOLS_OF

// The cells of these three kinds hang under one node for each group.
void TilePool::CreateGroupHolders(BarrierElementType type, Ref<ObjectPool> pool, ObjectPool::LoadStates pending) {
    if (!ILevelLogic::Instance()) return;
    const LevelConfig& level = *ILevelLogic::Instance()->levelConfig;
    constexpr char kCabinetRoot[] = "Assets/Res/Prefabs/Element/Barrier/KeyCabinet/KeyCabinetRoot";
    constexpr char kLampRoot[] = "Assets/Res/Prefabs/Element/Barrier/MagicLamp/MagicLampRoot";
    // A pool that has its groups is left alone, since GetPool comes through here at each call for
    // a barrier.
    if (type == BarrierElementType::KeyCabinet && pool->groupList_KeyCabinet.empty())
        pool->CreateGroupsAsync(int(level.keyCabinetList.size()), pending, kCabinetRoot);
    if (type == BarrierElementType::ConveyorToy && pool->groupList_ConveyorToy.empty())
        pool->CreateGroupsAsync2(int(level.toyConveyorBeltList.size()), pending, kCabinetRoot);
    if (type == BarrierElementType::MagicLamp && pool->groupList_MagicLamp.empty())
        pool->CreateGroupsAsync3(int(level.magicLampList.size()), pending, kLampRoot);
}

void TilePool::SetCommonPool(std::string_view pathFolder, std::string_view cname, int preWarmCount) {
    if (const Ref<ObjectPool> pool = families[Common].byName.ValueOr(cname)) return pool->PreWarm(preWarmCount);
    // The name is copied because the callback may run after the caller's string is gone.
    const auto file = [this, name = std::string(cname)](Ref<ObjectPool> pool, int count) {
        families[Common].byName[name] = pool;
        pool->PreWarm(count);
    };
    shelf.Prepare({std::string(pathFolder) + std::string(cname), HolderOf(Common), preWarmCount, {this, file}});
}

Ref<ObjectPool> TilePool::GetByName(FamilyId family, std::string_view folder, std::string_view name) {
    // The name alone is the key: the folder matters only for the load, so two templates of the
    // same name in different folders would share a pool.
    if (const Ref<ObjectPool> pool = families[family].byName.ValueOr(name)) return pool;
    const Ref<ObjectPool> pool = PoolShelf::LoadNow(std::string(folder) + std::string(name), HolderOf(family));
    return families[family].byName[name] = pool;
}

Ref<ObjectPool> TilePool::GetCommonPool(std::string_view pathFolder, std::string_view cname) {
    return GetByName(Common, pathFolder, cname);
}

// Filed by name, apart from the pools that GetPool keeps by type code, though under the same
// holder.
Ref<ObjectPool> TilePool::GetLargeSpritePool(std::string_view name) {
    return GetByName(Large, kElementTemplates + "Large/", name);
}

void TilePool::SetCollectTargetShadowPool(int preWarmCount) {
    SetCommonPool(kGoalIconTemplates, kCollectShadow, preWarmCount);
}

Ref<ObjectPool> TilePool::GetCollectTargetShadowPool() { return GetCommonPool(kGoalIconTemplates, kCollectShadow); }

void TilePool::Release() {
    for (Family& family : families) family = {.holder = family.holder};
    TileBgPool = lightBgTilePool = nullptr;
    shelf.Release(node);
}

void TilePool::OnDestroy() {
    Release();
    ComponentSingleton::OnDestroy();
}

// Remembers the material that the view came with, so SetSoftShadowMat can bring it back after
// SetSpriteDefaultMat.
void CollectShadow::OnCreate() { softShadowMat = spriteRenderer->GetMaterial(); }
void CollectShadow::SetSpriteDefaultMat() { spriteRenderer->SetMaterial({}); }
void CollectShadow::SetSoftShadowMat() { spriteRenderer->SetMaterial(softShadowMat); }
