/*
 * Hands out sorting orders to sprites. Coin effects draw on one static counter, which falls by two
 * for each effect enabled, and a static list of those now live; a disabled effect goes back to the
 * orders it had at creation. Other drawables are ordered once at start, by height.
 */
#include "game/core/display/SortingOrders.h"

#include "engine/scene/Scenes.h"

FIELDS(RewardGoldEffectOrder, FIELD(coinRenderer), FIELD(shadowRenderer));
FIELDS(UpdateOrderStatic, FIELD(offset), FIELD(root));
FIELDS(UpdateOrderDynamic, FIELD(offset));
FIELDS(RenderSort);

static_assert(RewardGoldEffectOrder::HighestOrder - RewardGoldEffectOrder::LowestOrder + 1 ==
              2 * RewardGoldEffectOrder::UniqueOrderCapacity);

namespace {

constexpr float kOrdersPerWorldUnit = 1000;

}

void RewardGoldEffectOrder::ResetForLevel() {
    for (const Ref<RewardGoldEffectOrder>& effect : ActiveEffects)
        if (effect) effect->SetOrders(effect->coinBaseOrder, effect->shadowBaseOrder);
    ActiveEffects.clear();
    nextCoinOrder = HighestOrder;
}

void RewardGoldEffectOrder::OnCreate() {
    if (coinRenderer) coinBaseOrder = coinRenderer->SortingOrder();
    if (shadowRenderer) shadowBaseOrder = shadowRenderer->SortingOrder();
}

void RewardGoldEffectOrder::OnEnable() {
    // Once the counter is at 21000 no whole pair is left, so the live effects are packed again
    // from the top, oldest first, which closes the gaps left by disabled ones.
    if (ActiveEffects.empty() || nextCoinOrder - 1 < LowestOrder) {
        nextCoinOrder = HighestOrder;
        for (const Ref<RewardGoldEffectOrder>& effect : ActiveEffects) effect->TakeNextPair();
    }
    TakeNextPair();
    ActiveEffects.emplace_back(this);
}

void RewardGoldEffectOrder::OnDisable() {
    std::erase(ActiveEffects, this);
    SetOrders(coinBaseOrder, shadowBaseOrder);
}

void RewardGoldEffectOrder::TakeNextPair() {
    // With 200 effects already live the counter is still 21000 after repacking, and the clamp
    // makes the newcomer share 21002 and 21001.
    const int order = std::max(nextCoinOrder, LowestOrder + 1);
    SetOrders(order, order - 1);
    nextCoinOrder = order - 2;
}

void RewardGoldEffectOrder::SetOrders(int coin, int shadow) const {
    if (coinRenderer) coinRenderer->SetSortingOrder(coin);
    if (shadowRenderer) shadowRenderer->SetSortingOrder(shadow);
}

void UpdateOrderStatic::OnStart() {
    if (!root) {
        const Ref<Node> scene = Scenes::Of(node);
        for (root = node; root != scene && root->Parent() != scene;) root = root->Parent();
    }
    // An offset of 5 at a height of 1.5 gives 5 - 1500 = -1495.
    node->GetComponent<Drawable>()->SetSortingOrder(
        Math::TruncateToInt(static_cast<float>(offset) - kOrdersPerWorldUnit * root->Position().y));
}
