/*
 * Checks small display components and the popup queue, each on nodes built for its own test. A
 * test sets a component's public fields or calls it directly, steps frames where the work is
 * spread over time, and then reads the renderer, image or node it drives. The coin orders are
 * state shared between the coins, so that test depends on the sequence in which coins come and go.
 */
#include "engine/core/Frame.h"
#include "engine/core/Lists.h"
#include "engine/render/RenderFixtures.h"
#include "game/core/PopQueue.h"
#include "game/core/display/GreyShow.h"
#include "game/core/display/SortingOrders.h"
#include "game/core/display/SpliceTool.h"
#include "game/core/display/SpriteAnim.h"
#include "game/core/display/UIBgHide.h"

#include <gtest/gtest.h>

namespace {

// Each sprite is created separately, so a sprite found on a renderer can be traced back to its
// index.
std::vector<Sprite> DistinctSprites(int count) {
    std::vector<Sprite> sprites(count);
    std::ranges::generate(sprites, [] { return WhiteSprite(1); });
    return sprites;
}

// The expected index reads as bits for the four cells that meet at a corner: upper left 8, upper
// right 4, lower left 2, lower right 1. With only a right neighbour, renderRD gets 8 + 4 = 12 and
// renderUR 2 + 1 = 3. A corner that another cell draws is hidden here; with all neighbours present
// only renderRD remains, at 15. Diagonal neighbours alone change nothing.
TEST(SpliceTool, EachCornerIsDrawnByOneCell) {
    const Ref<SpliceTool> tool = Node::Create("cell")->AddComponent<SpliceTool>();
    tool->spritesArr = DistinctSprites(16);
    const std::array corners{&tool->renderLU, &tool->renderUR, &tool->renderDL, &tool->renderRD};
    for (Ref<SpriteRenderer>* corner : corners) *corner = AddSprite(tool->node, {});
    constexpr int kHidden = -1;
    // The neighbours, clockwise from the left.
    const std::pair<std::string_view, std::array<int, 4>> cases[] = {
        {"........", {1, 2, 4, 8}},        {"########", {kHidden, kHidden, kHidden, 15}},
        {".#.#.#.#", {1, 2, 4, 8}},        {"....#...", {1, 3, 4, 12}},
        {"...###..", {1, kHidden, 4, 13}},
    };
    for (const auto& [n, expected] : cases) {
        const auto has = [&](int i) { return n[i] == '#'; };
        tool->SetData(has(0), has(1), has(2), has(3), has(4), has(5), has(6), has(7));
        for (int i = 0; i < 4; i++) {
            const Ref<SpriteRenderer> corner = *corners[i];
            EXPECT_EQ(corner->node->ActiveSelf() ? Lists::IndexOf(tool->spritesArr, corner->GetSprite()) : kHidden,
                      expected[i])
                << n;
        }
    }
}

TEST(CoinOrders, EachCoinHasItsOwnPairUntilTheBandIsFull) {
    std::vector<Ref<RewardGoldEffectOrder>> coins;
    const auto addCoin = [&] {
        const Ref<Node> node = Node::Create("coin");
        // The node stays inactive until both renderers are assigned, so the component is first
        // enabled with its fields filled.
        node->SetActive(false);
        coins.push_back(node->AddComponent<RewardGoldEffectOrder>());
        coins.back()->coinRenderer = AddSprite(node, {}, 7);
        coins.back()->shadowRenderer = AddSprite(node, {}, 6);
        node->SetActive(true);
        return coins.back()->coinRenderer->SortingOrder();
    };
    // Each coin takes two orders, its shadow one below it. The 200th coin gets 21400 - 2 * 199 =
    // 21002 and its shadow 21001, which fills the band.
    EXPECT_EQ(addCoin(), 21400);
    EXPECT_EQ(addCoin(), 21398);
    while (coins.size() < 200) addCoin();
    EXPECT_EQ(coins.back()->shadowRenderer->SortingOrder(), 21001);

    // A hidden coin gets its own order back and frees a pair. The later coins move up, so coins[1]
    // goes from 21398 to 21400 and the last pair is free for the next coin. The one after that
    // finds the band full and shares 21002.
    coins[0]->node->SetActive(false);
    EXPECT_EQ(coins[0]->coinRenderer->SortingOrder(), 7);
    EXPECT_EQ(addCoin(), 21002);
    EXPECT_EQ(coins[1]->coinRenderer->SortingOrder(), 21400);
    EXPECT_EQ(addCoin(), 21002);
    RewardGoldEffectOrder::ResetForLevel();
    EXPECT_EQ(coins[1]->shadowRenderer->SortingOrder(), 6);
}

TEST(UpdateOrderStatic, OrdersByTheHeightOfTheTopAncestor) {
    const Ref<Node> root = Node::Create("root");
    root->SetLocalY(1.2345f);
    const Ref<SpriteRenderer> sprite = AddSprite(root, {});
    sprite->node->SetLocalY(3);
    sprite->node->AddComponent<UpdateOrderStatic>()->offset = 5;
    Frame::Step();
    // The root's height of 1.2345 gives -1234, and the offset of 5 makes it -1229. The sprite's
    // own height of 3 plays no part.
    EXPECT_EQ(sprite->SortingOrder(), -1229);
}

TEST(SpriteAnim, NeverSkipsAndSurvivesTimesPastItsEnd) {
    const Ref<SpriteRenderer> renderer = AddSprite({}, {});
    const Ref<SpriteAnim> anim = renderer->node->AddComponent<SpriteAnim>();
    // With an empty arr, frames pass without a sprite being set or an index being read.
    Frame::StepFrames(3);
    EXPECT_FALSE(renderer->GetSprite());

    anim->arr = DistinctSprites(4);
    // Time 6 wraps over four sprites to index 2 and shows at once; each step of 1/30 second then
    // moves on by one.
    anim->SetTime(6);
    for (int expected : {2, 3, 0}) {
        EXPECT_EQ(renderer->GetSprite(), anim->arr[expected]);
        Frame::Step(1.0 / 30);
    }
}

TEST(PopQueue, StopsAtASuccessOrAfterTwentyAttempts) {
    PopQueue queue;
    int tried = 0;
    for (int i = 0; i < 25; i++) queue.AddQueue(Unowned([&tried] { return ++tried == 23; }));
    // Only the 23rd entry succeeds. The first call gives up after 20, the second reaches the
    // success after 3 more, the third uses up the last 2, and the fourth finds nothing to try.
    // Entries that failed are not tried again.
    for (const auto& [shown, total] : {std::pair(false, 20), {true, 23}, {false, 25}, {false, 25}}) {
        EXPECT_EQ(queue.PopNext(), shown);
        EXPECT_EQ(tried, total);
    }
}

TEST(GreyShow, TurnsGreyEvenWhenAskedBeforeItsMaterialHasLoaded) {
    const Ref<Image> image = AddImage(AddCanvas(), {10, 10});
    const Ref<GreyShow> grey = image->node->AddComponent<GreyShow>();
    grey->ShowGrey();
    // The request is remembered while the material loads, and takes effect within these frames.
    Frame::StepFrames(5);
    EXPECT_EQ(image->GetMaterial()->GetFloat("_Grey"), 1);
    grey->RemoveGrey();
    EXPECT_FALSE(image->GetMaterial());
}

TEST(UIBgHide, NeedsThreeTapsInQuickSuccession) {
    const Ref<Image> backdrop = AddImage(AddCanvas(), {10, 10});
    const Ref<UIBgHide> hide = backdrop->node->AddComponent<UIBgHide>();
    // The taps fall at 1.0, 1.4, 2.0, 2.4 and 2.8 seconds. The pause of 0.6 spoils any three that
    // span it, so only the last three count together, and the backdrop must still take taps before
    // each one.
    for (double pause : {1.0, 0.4, 0.6, 0.4, 0.4}) {
        EXPECT_TRUE(backdrop->RaycastTarget());
        Frame::StepSeconds(pause);
        hide->OnPointerClick({});
    }
    EXPECT_FALSE(backdrop->RaycastTarget());
    EXPECT_EQ(backdrop->Alpha(), 0);
}

}
