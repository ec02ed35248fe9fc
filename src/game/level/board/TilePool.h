// The level scene's factory of element views: a pool for each template, whose path follows from the type code.
// The views stay below this node, so its space is the board's local space.
//
//     TilePool::Instance()->Take<Glass>(GroundType::Glass2)
#pragma once

#include "engine/render/Material.h"
#include "game/core/Singleton.h"
#include "game/core/kinds/BoosterType.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/board/PoolShelf.h"

class SpriteRenderer;

class TilePool : public ComponentSingleton<TilePool> {
public:
    Ref<ObjectPool> TileBgPool;
    Ref<ObjectPool> lightBgTilePool;

    // At the start of a level.
    void Init();
    void SetTileObjPool();
    // Whether every template that was asked for ahead has answered.
    bool IsAllPoolInited() const { return shelf.IsAllLoaded(); }
    void Release();
    // Blasts no longer shake the pieces; the camera shakes instead.
    static void Shake(float) {}

    // For the type codes of every family, BoosterType and LevelCollectType (the goal icons). Prepare loads ahead of
    // time; GetPool loads at once if it has to.
    template <class Type>
    void Prepare(Type type, int preWarmCount);
    template <class Type>
    Ref<ObjectPool> GetPool(Type type);
    // An active view; missing when there is no such template.
    template <class View, class Type>
    Ref<View> Take(Type type) {
        const Ref<Node> view = GetPool(type)->ApplyObject(true);
        return view ? view->GetComponent<View>() : nullptr;
    }

    void SetFlexPrefabsPool(FlexElementType type, int count) { Prepare(type, count); }
    void SetSpecialPrefabsPool(SpecialElementType type, int count) { Prepare(type, count); }
    void SetBarrierPrefabsPool(BarrierElementType type, int count) { Prepare(type, count); }
    void SetLargePrefabsPool(LargeElementType type, int count) { Prepare(type, count); }
    void SetGroundPool(GroundType type, int count) { Prepare(type, count); }
    void SetSurroundPool(SurroundType type, int count) { Prepare(type, count); }
    void SetCoverPool(CoverType type, int count) { Prepare(type, count); }
    void SetSkyPool(SkyType type, int count) { Prepare(type, count); }
    void SetAppendPool(AppendType type, int count) { Prepare(type, count); }
    void SetBoosterSpritePool(BoosterType type, int count) { Prepare(type, count); }
    void SetCollectTargetPool(LevelCollectType type, int count) { Prepare(type, count); }
    void SetCommonPool(std::string_view pathFolder, std::string_view cname, int preWarmCount);
    void SetCollectTargetShadowPool(int preWarmCount);

    Ref<ObjectPool> GetFlexSpritePool(FlexElementType type) { return GetPool(type); }
    Ref<ObjectPool> GetSpecialSpritePool(SpecialElementType type) { return GetPool(type); }
    Ref<ObjectPool> GetBarrierSpritePool(BarrierElementType type) { return GetPool(type); }
    Ref<ObjectPool> GetLargeSpritePool(LargeElementType type) { return GetPool(type); }
    Ref<ObjectPool> GetGroundPool(GroundType type) { return GetPool(type); }
    Ref<ObjectPool> GetSurroundPool(SurroundType type) { return GetPool(type); }
    Ref<ObjectPool> GetCoverPool(CoverType type) { return GetPool(type); }
    Ref<ObjectPool> GetSkyPool(SkyType type) { return GetPool(type); }
    Ref<ObjectPool> GetAppendPool(AppendType type) { return GetPool(type); }
    Ref<ObjectPool> GetBoosterSpritePool(BoosterType type) { return GetPool(type); }
    Ref<ObjectPool> GetCollectTargetPool(LevelCollectType type) { return GetPool(type); }
    // By its path below the folder of the large elements.
    Ref<ObjectPool> GetLargeSpritePool(std::string_view name);
    Ref<ObjectPool> GetCommonPool(std::string_view pathFolder, std::string_view cname);
    Ref<ObjectPool> GetCollectTargetShadowPool();

protected:
    void OnDestroy() override;

private:
    struct Family {
        Ref<Node> holder;
        PoolShelf::Pools<int> byType;
        PoolShelf::Pools<std::string> byName;
    };

    // In the order of the hierarchy, which breaks ties between equal sorting orders.
    enum FamilyId {
        Ground,
        Flex,
        Special,
        Barrier,
        Large,
        Surround,
        Cover,
        Sky,
        Append,
        Booster,
        Goal,
        Common,
        kFamilies
    };
    template <class Type>
    static constexpr FamilyId FamilyOf();

    Ref<Node> HolderOf(FamilyId family);
    Ref<ObjectPool> GetByName(FamilyId family, std::string_view folder, std::string_view name);
    void PrepareBackground(Ref<ObjectPool>& pool, std::string_view name);
    void CreateGroupHolders(BarrierElementType type, Ref<ObjectPool> pool, ObjectPool::LoadStates pending);

    PoolShelf shelf;
    std::array<Family, kFamilies> families;

    COMPONENT(TilePool, ComponentSingleton<TilePool>);
};

// The shadow under a piece that flies to its goal.
class CollectShadow : public Component {
public:
    // For a goal whose shadow has a picture of its own.
    void SetSpriteDefaultMat();
    void SetSoftShadowMat();

protected:
    void OnCreate() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
    Material softShadowMat;

    COMPONENT(CollectShadow, Component);
};
