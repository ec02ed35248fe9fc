// The level scene's pools of particle and skeletal effects. Set... loads one ahead of time; Get... loads it at once if
// nobody has. A family's particle and skeletal effects share their names.
//
//     FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool("OwlStatue/OwlBreak"), node->Position());
#pragma once

#include "game/core/Singleton.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/board/PoolShelf.h"

class Animator;

class FxPool : public ComponentSingleton<FxPool> {
public:
    using Name = std::string_view;

    // The effects that every level has.
    Ref<ObjectPool> mapGridTileHighLight, mapRewardFlyToGridEffect, mapRewardFlyToGoalEffect, boosterStartEffect,
        itemExchange_Select, itemExchange_Target;

    // At the start of a level.
    void Init();
    bool IsAllPoolInited() const { return shelf.IsAllLoaded(); }
    void Release();

    // Takes an effect and starts it there. One that ends by itself has a PooledEffect in its template.
    static Ref<Node> PlayAt(Ref<ObjectPool> pool, Vec3 position);

    // The effect with which a type disappears.
    void SetFlexParticlePool(FlexElementType type, int count) { Prepare(EffectOf(type), count); }
    void SetSpecialSpinePool(SpecialElementType type, int count) { Prepare(EffectOf(type), count); }
    void SetBarrierParticlePool(BarrierElementType type, int count) { Prepare(EffectOf(type), count); }
    void SetGroundSpinePool(GroundType type, int count) { Prepare(EffectOf(type), count); }
    void SetCoverParticlePool(CoverType type, int count) { Prepare(EffectOf(type), count); }
    void SetSurroundParticlePool(SurroundType type, int count) { Prepare(EffectOf(type), count); }
    Ref<ObjectPool> GetFlexParticlePool(FlexElementType type) { return Get(EffectOf(type)); }
    Ref<ObjectPool> GetSpecialParticlePool(SpecialElementType type) { return Get(EffectOf(type)); }
    Ref<ObjectPool> GetBarrierParticlePool(BarrierElementType type) { return Get(EffectOf(type)); }
    Ref<ObjectPool> GetGroundParticlePool(GroundType type) { return Get(EffectOf(type)); }
    Ref<ObjectPool> GetCoverParticlePool(CoverType type) { return Get(EffectOf(type)); }
    Ref<ObjectPool> GetSurroundParticlePool(SurroundType type) { return Get(EffectOf(type)); }

    // By the path below the family's folder.
    void SetFlexParticlePool(Name name, int count) { Prepare({Flex, Particle, name}, count); }
    void SetFlexSpinePool(Name name, int count) { Prepare({Flex, Spine, name}, count); }
    void SetSpecialParticlePool(Name name, int count) { Prepare({Special, Particle, name}, count); }
    void SetSpecialSpinePool(Name name, int count) { Prepare({Special, Spine, name}, count); }
    void SetBarrierParticlePool(Name name, int count) { Prepare({Barrier, Particle, name}, count); }
    void SetBarrierSpinePool(Name name, int count) { Prepare({Barrier, Spine, name}, count); }
    void SetGroundParticlePool(Name name, int count) { Prepare({Ground, Particle, name}, count); }
    void SetGroundSpinePool(Name name, int count) { Prepare({Ground, Spine, name}, count); }
    void SetCoverParticlePool(Name name, int count) { Prepare({Cover, Particle, name}, count); }
    void SetSkyParticlePool(Name name, int count) { Prepare({Sky, Particle, name}, count); }
    void SetLargeParticlePool(Name name, int count) { Prepare({Large, Particle, name}, count); }
    void SetLargeSpinePool(Name name, int count) { Prepare({Large, Spine, name}, count); }
    void SetTerrianParticlePool(Name name, int count) { Prepare({Terrain, Particle, name}, count); }
    Ref<ObjectPool> GetFlexParticlePool(Name name) { return Get({Flex, Particle, name}); }
    Ref<ObjectPool> GetFlexSpinePool(Name name) { return Get({Flex, Spine, name}); }
    // Finds the specials' skeletal effects too.
    Ref<ObjectPool> GetSpecialParticlePool(Name name) { return Get({Special, Either, name}); }
    Ref<ObjectPool> GetBarrierParticlePool(Name name) { return Get({Barrier, Particle, name}); }
    Ref<ObjectPool> GetBarrierSpinePool(Name name) { return Get({Barrier, Spine, name}); }
    Ref<ObjectPool> GetGroundParticlePool(Name name) { return Get({Ground, Either, name}); }
    Ref<ObjectPool> GetGroundSpinePool(Name name) { return Get({Ground, Either, name}); }
    Ref<ObjectPool> GetCoverParticlePool(Name name) { return Get({Cover, Particle, name}); }
    Ref<ObjectPool> GetSkyParticPool(Name name) { return Get({Sky, Particle, name}); }
    Ref<ObjectPool> GetLargeParticlePool(Name name) { return Get({Large, Particle, name}); }
    Ref<ObjectPool> GetLargeSpinePool(Name name) { return Get({Large, Spine, name}); }
    Ref<ObjectPool> GetTerrianParticlePool(Name name) { return Get({Terrain, Particle, name}); }

    // In any folder.
    void SetCommonParticlePool(Name path, Name name, int count) { Prepare({CommonParticle, path, name}, count); }
    void SetCommonSpinePool(Name path, Name name, int count) { Prepare({CommonSpine, path, name}, count); }
    Ref<ObjectPool> GetCommonParticlePool(Name path, Name name) { return Get({CommonParticle, path, name}); }
    Ref<ObjectPool> GetCommonSpinePool(Name path, Name name) { return Get({CommonSpine, path, name}); }

protected:
    void OnDestroy() override;

private:
    enum Family {
        Flex,
        Special,
        Barrier,
        Large,
        Ground,
        Surround,
        Cover,
        Sky,
        Terrain,
        CommonParticle,
        CommonSpine,
        kFamilies
    };
    enum Form { Particle, Spine, Either };

    struct Effect {
        Effect(Family family, Form form, Name name, std::string folder = "", Name suffix = "")
            : family(family), form(form), name(name), folder(std::move(folder)), suffix(suffix) {}
        Effect(Family family, Name folder, Name name) : Effect(family, Particle, name, std::string(folder)) {}

        std::string Path() const;

        Family family;
        Form form;
        std::string name;
        std::string folder;
        Name suffix;
    };

    static Effect EffectOf(FlexElementType type);
    static Effect EffectOf(SpecialElementType type);
    static Effect EffectOf(BarrierElementType type);
    static Effect EffectOf(GroundType type);
    static Effect EffectOf(CoverType type);
    static Effect EffectOf(SurroundType type);

    void Prepare(const Effect& effect, int count);
    Ref<ObjectPool> Get(const Effect& effect);
    void SetEffectPoolByNameAndPath(Ref<ObjectPool>& pool, const std::string& prefabPath);

    PoolShelf shelf;
    std::array<PoolShelf::Pools<std::string>, kFamilies> families;

    COMPONENT(FxPool, ComponentSingleton<FxPool>);
};

// Hands its effect back to the pool: after `seconds`, or without them when the last of its particles has gone.
class PooledEffect : public Component {
public:
    // Goes back to its pool `lifetime` seconds from now, in place of its own time, for this showing only.
    void EndAfter(float lifetime);

protected:
    void OnEnable() override;

private:
    Routine ReturnWhenDone(float lifetime);

    float seconds = 0;

    COMPONENT(PooledEffect, Component);
};

// The beam from a colour ball to one of its targets.
class ColorBombline : public Component {
public:
    // Stretches it over `distance` world units.
    void ShowLight(int matchColorType, float distance, bool isSpecial);

private:
    Ref<Animator> lineAni;
    float lineLen = 4.55f; // at scale 1

    COMPONENT(ColorBombline, Component);
};
