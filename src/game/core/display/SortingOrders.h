// Components that choose sorting orders for sprites in the world.
#pragma once

#include "engine/render/SpriteRenderer.h"

// Gives each live coin effect a pair of orders of its own, so that flying coins never flicker through each other.
class RewardGoldEffectOrder : public Component {
public:
    static constexpr int HighestOrder = 21400;
    static constexpr int LowestOrder = 21001;
    static constexpr int UniqueOrderCapacity = 200;

    // For each new board.
    static void ResetForLevel();

    Ref<SpriteRenderer> coinRenderer;
    Ref<SpriteRenderer> shadowRenderer;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeNextPair();
    void SetOrders(int coin, int shadow) const;

    static inline std::vector<Ref<RewardGoldEffectOrder>> ActiveEffects; // oldest first
    static inline int nextCoinOrder = HighestOrder;

    int coinBaseOrder = 0;
    int shadowBaseOrder = 0;

    COMPONENT(RewardGoldEffectOrder, Component);
};

// Orders its drawable once by the height of its root, so that what stands lower is drawn in front.
class UpdateOrderStatic : public Component {
public:
    int offset = 0;
    Ref<Node> root; // its top-level ancestor when unset

protected:
    void OnStart() override;

    COMPONENT(UpdateOrderStatic, Component);
};

// Markers without behaviour.
class UpdateOrderDynamic : public Component {
public:
    int offset = 0;
    Ref<Drawable> render;

protected:
    void OnStart() override { render = node->GetComponent<Drawable>(); }

    COMPONENT(UpdateOrderDynamic, Component);
};

class RenderSort : public Component {
    COMPONENT(RenderSort, Component);
};
