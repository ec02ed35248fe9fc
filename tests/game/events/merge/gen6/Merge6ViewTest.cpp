// The order board through its real window and real taps: a generator's second tap spends one energy for a food that
// the save holds before it lands, a drag of two equal foods readies an order, serving pays once and survives a kill
// in the middle of its flights, and a stage that brings a generator keeps it on the board.
#include "game/events/merge/gen6/Merge6View.h"
#include "game/core/NumberU.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen6/Merge6Energy.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/events/merge/gen6/Merge6Stage.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/PopRewards.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/MergeHelpOnATallScreen.h"
#include "tests/game/events/merge/gen6/Merge6Fixture.h"

#include <gtest/gtest.h>
#include <set>

TEST_F(OrderWindow, AGeneratorsSecondTapSpendsOneEnergyAndTheSaveHoldsItsFoodBeforeItLands) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}}));
    TapCell(0);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, 5) << "the first tap only selects";
    TapCell(0);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, 4);
    EXPECT_EQ(window->energyNum->TextStr(), "4");
    EXPECT_EQ(Orders().Merge6ShowScore, window->Board().SaveCells());
    EXPECT_EQ(window->Board().EmptyCells(false).size(), size_t(MergeOrder::kGridCount - 2));

    // Out of energy a tap makes nothing and spends nothing.
    Orders().Merge6ItemNum = 0;
    const std::string before = window->Board().SaveCells();
    TapCell(0);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, 0);
    EXPECT_EQ(window->Board().SaveCells(), before);
}

// A generator's food flies in sight above the board and lands with a flash.
TEST_F(OrderWindow, AGeneratorsFoodFliesInSightAndLandsWithAFlash) {
    Ref<Merge6View> window;
    const int made = FoodOnItsWay(window, 0.3f);
    ASSERT_GE(made, 0);
    const Ref<Merge6Icon> piece = window->CellAt(made)->mergeIcon;
    EXPECT_NE(piece->node->LocalPosition(), Vec3(0)) << "still on its way";
    EXPECT_GE(piece->node->LocalScale().x, 1.f) << "seen as it flies";
    driver.Wait(0.7f);
    EXPECT_EQ(piece->node->LocalPosition(), Vec3(0));
    const Vec3 at = window->CellAt(made)->node->Position();
    const auto flashes = window->createLightPool->node->Children();
    EXPECT_TRUE(std::ranges::any_of(flashes, [&](const Ref<Node>& flash) {
        return flash->ActiveSelf() && glm::length(flash->Position() - at) < 1e-3f;
    })) << "a flash where it landed";
}

// A tap on a food still on its way lands it at once in its cell, rather than stopping it in the air.
TEST_F(OrderWindow, AFoodTappedOnItsWayLandsInItsCell) {
    Ref<Merge6View> window;
    const int made = FoodOnItsWay(window, 0.2f);
    ASSERT_GE(made, 0);
    const Ref<Node> piece = window->CellAt(made)->mergeIcon->node;
    ASSERT_NE(piece->LocalPosition(), Vec3(0)) << "on its way";
    TapCell(made);
    driver.Wait(1.5f);
    EXPECT_EQ(piece->LocalPosition(), Vec3(0));
    EXPECT_EQ(piece->LocalScale(), Vec3(1));
}

// A generator's piece wears the energy mark, which goes with it to the cell it is dragged to; a food's never does.
TEST_F(OrderWindow, AGeneratorWearsTheEnergyMarkWhereverItStands) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {7, "101"}}));
    const auto marked = [&](int grid) {
        const Ref<Merge6Icon> piece = window->CellAt(grid)->mergeIcon;
        return piece && piece->_energyIconGo && piece->_energyIconGo->ActiveInHierarchy();
    };
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(7));
    DragCell(window, 0, 1);
    driver.Wait(0.5f);
    ASSERT_EQ(window->Board().At(1).token.id, 1);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(7));
}

// Two wanted foods stand apart on the plate, one or three close together; the pay reads "+N".
TEST_F(OrderWindow, AnOrdersFoodsAreSpacedByHowManyItWants) {
    ::Merge6OrderData made = TableOrder(0, 3);
    made.IsExtraGenerated = true;
    made.ExtraOrderNeedIds = "101|102|103";
    const Ref<Merge6View> window = Open(Cells({{0, "1"}}), {TableOrder(1, 0), TableOrder(3, 1), made});
    std::set<size_t> counts;
    for (int slot = 0; slot < 3; ++slot) {
        const Ref<Merge6Order> order = ShownOrder(window, slot);
        ASSERT_TRUE(order) << slot;
        const size_t wanted = window->board->Bar().Needs(slot).size();
        counts.insert(wanted);
        EXPECT_EQ(order->_foodItemsLayoutGroup->GetComponent<RowLayout>()->Spacing(), wanted == 2 ? 25 : 5) << slot;
        EXPECT_EQ(order->_smileCountText->TextStr(), Format("+{0}", window->board->Bar().Rewards(slot).smile));
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3})) << "one order of each size";
}

TEST_F(OrderWindow, TwoEqualFoodsDraggedTogetherMakeTheNextAndTheOrderThatWantsItIsReady) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {7, "101"}, {8, "101"}}));
    ASSERT_TRUE(ShownOrder(window, 0));
    EXPECT_FALSE(ShownOrder(window, 0)->_serveBtn->ActiveSelf());
    DragCell(window, 7, 8);
    driver.Wait(0.5f);
    EXPECT_EQ(window->Board().At(8).token.id, 102);
    EXPECT_TRUE(window->Board().At(7).token.IsEmpty());
    EXPECT_EQ(Orders().Merge6ShowScore, window->Board().SaveCells());
    const Ref<Merge6Order> ready = ShownOrder(window, 0);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->_serveBtn->ActiveSelf());
    EXPECT_TRUE(ready->_foodChecks[0]->ActiveSelf());
    EXPECT_EQ(window->OrdersLeftToRight().front(), 0) << "a ready order stands first";
    EXPECT_EQ(ready->node->SiblingIndex(), 0);
    EXPECT_EQ(window->gridBgCells[8]->_image->GetSprite(), window->gridBgCells[8]->_cellSprites.at(2))
        << "the tile under the ready order's food lights";
    EXPECT_NE(window->gridBgCells[0]->_image->GetSprite(), window->gridBgCells[0]->_cellSprites.at(2));
    EXPECT_TRUE(window->CellAt(8)->mergeIcon->_orderCheck->ActiveSelf());
    EXPECT_FALSE(window->CellAt(0)->mergeIcon->_orderCheck->ActiveSelf());
}

// The bar sorts when an order's ticks change: the order moves along the bar with its customer, who stays standing, and
// orders alike in what they lack keep the places they had.
TEST_F(OrderWindow, AnOrderThatTheBarMovesTakesItsCustomerAlongAndLikeOrdersKeepTheirPlaces) {
    const auto made = [](std::string needs, int character) {
        ::Merge6OrderData record = TableOrder(0, character);
        record.IsExtraGenerated = true;
        record.ExtraOrderNeedIds = std::move(needs);
        return record;
    };
    // Order 0 wants a third food, orders 1 and 2 a second food each (of the second and the first chain).
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {7, "101"}, {8, "101"}, {9, "102_0_1"}}),
                                        {made("103", 0), made("202", 1), made("102", 2)});
    driver.Wait(1);
    const auto places = [&] {
        std::vector<int> bySibling;
        for (const int slot : window->OrdersLeftToRight()) {
            EXPECT_EQ(window->orderSlots[size_t(slot)]->node->SiblingIndex(), int(bySibling.size())) << slot;
            bySibling.push_back(slot);
        }
        return bySibling;
    };
    EXPECT_EQ(places(), (std::vector<int>{1, 2, 0})) << "the lower levels missing first, then as they stood";
    const auto standing = [&](int slot) {
        return window->orderSlots[size_t(slot)]->_characterSkeleton->node->ActiveSelf();
    };

    DragCell(window, 7, 8); // a second food of the first chain: order 2 is ready
    driver.Step(2);
    EXPECT_EQ(places(), (std::vector<int>{2, 1, 0}));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(standing(slot)) << slot << ": a moved customer does not come in again";
        EXPECT_EQ(window->orderSlots[size_t(slot)]->Slot(), slot);
    }
    driver.Wait(1);
    DragCell(window, 8, 9); // a third food, out of its cover: order 0 is ready and order 2 no longer
    driver.Step(2);
    EXPECT_EQ(window->Board().At(9).token.id, 103);
    EXPECT_EQ(places(), (std::vector<int>{0, 2, 1})) << "orders 2 and 1 lack alike and keep their order";
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(standing(slot)) << slot;
}

// The light behind a ready order turns only on a device strong enough for it: it fades in as the order becomes ready,
// and a serve fades it out before the customer leaves.
TEST_F(OrderWindow, AReadyOrdersLightFadesInAndOutWithItsServeOnlyOnAHighDevice) {
    const int level = DeviceU::PerformanceLevel;
    for (const int performance : {0, 2}) {
        DeviceU::PerformanceLevel = performance;
        const bool high = DeviceU::IsHighDevice();
        const std::string cells = Cells({{0, "1"}, {7, "101"}, {8, "101"}});
        if (performance == 0) OpenEvent(driver, cells, FirstOrders());
        Orders().Merge6ShowScore = cells;
        Orders().Merge6OrderData = FirstOrders();
        Orders().SaveData();
        const Ref<Merge6View> window = OpenBoard(driver);
        const Ref<Merge6Order> order = window->orderSlots[0];
        const Ref<Image> glow = order->_readyGlow->GetComponent<Image>();
        const float alpha = glow->GetColor().a;
        DragCell(window, 7, 8);
        driver.Step(2);
        EXPECT_EQ(order->_readyGlow->ActiveSelf(), high) << performance;
        if (high) EXPECT_LT(glow->GetColor().a, alpha) << "it fades in";
        driver.Wait(0.5f);
        if (high) EXPECT_FLOAT_EQ(glow->GetColor().a, alpha);
        driver.Tap("ServeBtn");
        driver.Step();
        ASSERT_TRUE(window->isPlayingAnim);
        if (high) {
            driver.WaitUntil("the light fades out", [&] { return glow->GetColor().a == 0; }, 3);
            EXPECT_TRUE(window->isPlayingAnim) << "before the customer has left";
        } else {
            for (int frame = 0; frame < 180; ++frame, driver.Step())
                ASSERT_FALSE(order->_readyGlow->ActiveSelf()) << frame;
        }
        driver.WaitUntil("the serve ends", [&] { return !window->isPlayingAnim; }, 5);
        window->OnClickClose();
        driver.WaitForWindowToClose("Merge6View");
    }
    DeviceU::PerformanceLevel = level;
}

TEST_F(OrderWindow, AStageThatBringsAGeneratorKeepsItOnTheBoard) {
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
    Orders().Merge6StageProgress = 8; // the order's two smiles fill the first stage, which brings generator 2
    Orders().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Tap("ServeBtn");
    driver.Wait(1.5f);
    EXPECT_EQ(Orders().Merge6Stage, 2);
    const std::string saved = Orders().Merge6ShowScore.value_or("");
    EXPECT_EQ(saved, window->Board().SaveCells());
    int generators = 0;
    for (int grid = 0; grid < MergeOrder::kGridCount; ++grid)
        if (window->Board().At(grid).token.id == 2) ++generators;
    EXPECT_EQ(generators, 1) << saved;
}

// A serve pays its coins at the tap; the coin bar counts them in as they fly from the plate, ending on the real count.
// The coins and smiles in flight are the pools' clones, and every one goes back to its pool when it lands.
TEST_F(OrderWindow, AServesCoinsAreSavedAtTheTapAndCountedInAsTheyLand) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {8, "102"}}));
    const int pay = window->board->Bar().Rewards(0).coin;
    const int smiles = std::min(window->board->Bar().Rewards(0).smile, 5);
    ASSERT_GT(pay, 0);
    ASSERT_GT(smiles, 0);
    const auto flying = [](const Ref<ObjectPool>& pool) {
        return std::ranges::count_if(pool->node->ChildSpan(), [](const Ref<Node>& n) { return n->ActiveSelf(); });
    };
    driver.Tap("ServeBtn");
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), 1000 + pay);
    EXPECT_EQ(window->coinBar->coinCountText->TextStr(), "1 000") << "the bar waits for the coins to land";
    long mostCoins = 0, mostSmiles = 0;
    for (float waited = 0; waited < 3; waited += 1.0f / 30) {
        driver.Wait(1.0f / 30);
        mostCoins = std::max(mostCoins, flying(window->coinPool));
        mostSmiles = std::max(mostSmiles, flying(window->smilePool));
    }
    EXPECT_EQ(window->coinBar->coinCountText->TextStr(), NumberU::GetHumenReadStr(1000 + pay));
    EXPECT_GT(mostCoins, 0);
    EXPECT_LE(mostCoins, 5);
    EXPECT_EQ(mostSmiles, smiles);
    EXPECT_EQ(flying(window->coinPool), 0) << "every coin is handed back";
    EXPECT_EQ(flying(window->smilePool), 0) << "every smile is handed back";
    EXPECT_EQ(long(window->smilePool->node->ChildSpan().size()), smiles) << "no smile is left outside the pool";
}

// While a serve plays, the board and its buttons wait under the mask and the served order has no serve button; the
// board is handed back once the served customer has left.
TEST_F(OrderWindow, AServeHoldsTheBoardUntilItsCustomerHasLeft) {
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
    // Past the pass's guide, which would otherwise follow this first serve.
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 2 | 8);
    const Ref<Merge6View> window = OpenBoard(driver);
    const auto lit = [&](int grid) {
        return window->gridBgCells[size_t(grid)]->_image->GetSprite() ==
               window->gridBgCells[size_t(grid)]->_cellSprites.at(2);
    };
    ASSERT_TRUE(lit(8));
    driver.Tap("ServeBtn");
    driver.Step();
    EXPECT_TRUE(window->mask->ActiveSelf());
    EXPECT_FALSE(driver.Find("ServeBtn")) << "the served order's button goes with it";
    EXPECT_FALSE(lit(8)) << "the tile under the served food goes out at the tap";
    driver.TapAt(driver.ScreenPointOf(window->closeBtn));
    driver.Wait(0.5f);
    EXPECT_FALSE(window->IsClosed()) << "closing waits for the serve";
    driver.WaitUntil("the board to be handed back", [&] { return !window->mask->ActiveSelf(); }, 5);
    EXPECT_FALSE(window->isPlayingAnim);
    driver.Tap("closeBtn");
    driver.WaitForWindowToClose("Merge6View");
}

// A queued item that drops into the cell a serve has just emptied leaves the served customer's order on show until the
// customer has left: the next customer comes in after that, not over the serve.
TEST_F(OrderWindow, AnItemDroppingFromItsQueueDuringAServeLeavesTheServedOrderUntilItsCustomerHasLeft) {
    std::string cells = "1";
    for (int grid = 1; grid < MergeOrder::kGridCount; ++grid) cells += grid == 8 ? "|102" : grid == 1 ? "|103" : "|110";
    OpenEvent(driver, cells, FirstOrders());
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 2 | 8);
    Orders().Merge6SaveID = "1_101,101,101";
    Orders().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    const Ref<Merge6Order> served = window->orderSlots[0];
    ASSERT_EQ(served->_coinCountText->TextStr(), "+5");
    driver.Tap("ServeBtn");
    bool dropped = false;
    for (int frame = 0; frame < 600 && window->isPlayingAnim; ++frame, driver.Step()) {
        dropped = dropped || window->Board().At(8).token.id == 101;
        ASSERT_EQ(served->_coinCountText->TextStr(), "+5") << frame;
        ASSERT_NE(served->_characterSkeleton->CurrentName(), "appear") << frame;
    }
    EXPECT_TRUE(dropped) << "a queued item dropped into the served cell during the serve";
    EXPECT_FALSE(window->isPlayingAnim);
    driver.Wait(0.5f);
    EXPECT_EQ(served->_coinCountText->TextStr(), Format("+{0}", window->board->Bar().Rewards(0).coin))
        << "the next order shows once the customer has left";
    EXPECT_TRUE(served->_characterSkeleton->node->ActiveSelf()) << "and its customer has come in";
}

// The served foods fly to the first food of the order that shows their item, which bounces as each lands: an order of
// one food twice takes both onto its first.
TEST_F(OrderWindow, EachServedFoodFliesToTheFirstOfTheOrdersFoodsThatIsItsItem) {
    const auto made = [](std::string needs, int character) {
        ::Merge6OrderData record = TableOrder(0, character);
        record.IsExtraGenerated = true;
        record.ExtraOrderNeedIds = std::move(needs);
        return record;
    };
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}, {20, "102"}}), {made("102|102", 0), made("103", 1), made("104", 2)});
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 2 | 8);
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Wait(1);
    const Ref<Merge6Order> order = window->orderSlots[0];
    const auto bounced = [&](int need) { return order->_foodItemSlots[size_t(need)]->node->LocalScale().x < 0.99f; };
    driver.TapAt(driver.ScreenPointOf(order->_serveBtn));
    int frames = 0;
    for (; frames < 240 && !bounced(0); ++frames) {
        driver.Step();
        ASSERT_FALSE(bounced(1)) << frames;
    }
    ASSERT_TRUE(bounced(0)) << "the first food bounces as the foods land";
    for (int frame = 0; frame < 15; ++frame, driver.Step()) EXPECT_FALSE(bounced(1)) << frame;
}

// A strong device flashes where each served food lands; a weak one only bounces the food it fills.
TEST_F(OrderWindow, AServedFoodsLandingFlashesOnlyOnAHighDevice) {
    const int level = DeviceU::PerformanceLevel;
    for (const int performance : {0, 2}) {
        DeviceU::PerformanceLevel = performance;
        const std::string cells = Cells({{0, "1"}, {8, "102"}});
        if (performance == 0) OpenEvent(driver, cells, FirstOrders());
        PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 2 | 8);
        Orders().Merge6ShowScore = cells;
        Orders().Merge6OrderData = FirstOrders();
        Orders().SaveData();
        const Ref<Merge6View> window = OpenBoard(driver);
        const Ref<Merge6Order> order = window->orderSlots[0];
        const auto flashes = [&] {
            return std::ranges::count_if(window->createLightPool->node->ChildSpan(),
                                         [](const Ref<Node>& light) { return light->ActiveSelf(); });
        };
        driver.TapAt(driver.ScreenPointOf(order->_serveBtn));
        driver.WaitUntil("the food lands", [&] { return order->_foodItemSlots[0]->node->LocalScale().x < 0.99f; }, 3);
        EXPECT_EQ(flashes(), DeviceU::IsHighDevice() ? 1 : 0) << performance;
        driver.WaitUntil("the serve ends", [&] { return !window->isPlayingAnim; }, 5);
        window->OnClickClose();
        driver.WaitForWindowToClose("Merge6View");
    }
    DeviceU::PerformanceLevel = level;
}

// A tap on a thickly covered cell says how this board clears it; the tip is the digging board's too, so it names
// nothing that only one of them has.
TEST_F(OrderWindow, AThickCoversTipSpeaksOfMergingBesideItAndOfNoDigging) {
    Open(Cells({{0, "1"}, {31, "103_0_2"}}));
    TapCell(31);
    const Ref<TextLabelEx> tip = driver.WaitForWindow("TipView")->node->GetComponentInChildren<TextLabelEx>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->TextStr(), LanguageMgr::GetText("2018258"));
    EXPECT_NE(tip->TextStr().find("merge next to it"), std::string::npos);
    EXPECT_EQ(tip->TextStr().find("dig"), std::string::npos) << "the order board has nothing to dig";
}

// A bubble's tip breaks it into the first coin or buys it for its price, each confirmed in the bubble window and
// saved with the board at the press; a bubble can be paid for only once.
TEST_F(OrderWindow, ABubbleBreaksIntoTheFirstCoinOrIsBoughtOnceForItsPrice) {
    const std::string bubble = MergeCore::CellToken::Bubble(103, TimeU::DateTimeUtcNow().AddSeconds(200)).ToString();
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {6, bubble}, {7, bubble}}));
    const int price = Merge6ItemCFG::getVo(103)->Cost;
    TapCell(6);
    ASSERT_TRUE(window->getTip->ActiveSelf());
    EXPECT_EQ(window->txtDiamondNum->TextStr(), std::to_string(price));
    window->OnClickGetTip_Zhen();
    Ref<MergeWindowView> confirm = driver.WaitForWindow("Merge6WindowView").As<MergeWindowView>();
    driver.Tap(confirm->txtPaoBreakBtn);
    driver.Step();
    EXPECT_EQ(window->Board().At(6).token.ToString(), "21");
    EXPECT_FALSE(window->getTip->ActiveSelf());
    EXPECT_EQ(Orders().Merge6ShowScore, window->Board().SaveCells());

    TapCell(7);
    window->OnClickGetTip_Buy();
    confirm = driver.WaitForWindow("Merge6WindowView").As<MergeWindowView>();
    driver.Tap(confirm->txtPaoBuyBtn);
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), 1000 - price);
    EXPECT_EQ(window->Board().At(7).token.ToString(), "103");
    EXPECT_EQ(Orders().Merge6ShowScore, window->Board().SaveCells());
    TapCell(7);
    driver.Step();
    EXPECT_FALSE(window->getTip->ActiveSelf()) << "a freed item has no tip to pay through";
    EXPECT_EQ(PlayerData::GoldCoin(), 1000 - price);
}

// The tip alone lets a bubble run on, and it runs out into the first coin under it, closing it; an advert asked for
// holds its bubble from the tap until it pays, which frees the item in the save.
TEST_F(OrderWindow, ABubbleRunsOnUnderItsTipButWaitsForItsAdvert) {
    OpenEvent(driver, "", FirstOrders());
    LoadRewardAdvert(driver);
    const auto bubble = [](int64_t seconds) {
        return MergeCore::CellToken::Bubble(105, TimeU::DateTimeUtcNow().AddSeconds(seconds)).ToString();
    };
    Orders().Merge6ShowScore = Cells({{0, "1"}, {6, bubble(120)}, {7, bubble(2)}});
    Orders().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    TapCell(7);
    EXPECT_TRUE(window->getTip->ActiveSelf());
    EXPECT_FALSE(window->CellAt(7)->isShowTip) << "the tip does not hold the count-down";
    driver.Wait(4);
    EXPECT_EQ(window->Board().At(7).token.ToString(), "21");
    EXPECT_EQ(window->CellAt(7)->_icon->GetSprite().Name(), Merge6ItemCFG::getVo(21)->Icon)
        << "the cell draws the coin it holds, not the item that was in the bubble";
    EXPECT_FALSE(window->getTip->ActiveSelf()) << "its bubble went under it";

    TapCell(6);
    ASSERT_TRUE(window->getTip_adBtn->ActiveSelf()) << "105 may be freed by an advert";
    window->OnClickGetTip_AD();
    EXPECT_TRUE(window->CellAt(6)->isShowAD);
    driver.MoveClock(61);
    driver.Wait(3);
    EXPECT_TRUE(window->Board().InBubble(6)) << "held past its end for its advert";
    WatchAdvertToItsEnd(driver);
    driver.Wait(2);
    EXPECT_EQ(window->Board().At(6).token.ToString(), "105");
    EXPECT_FALSE(window->CellAt(6)->isShowAD);
    EXPECT_FALSE(window->getTip->ActiveSelf());
    EXPECT_EQ(Orders().Merge6ShowScore, window->Board().SaveCells());
}

// The energy's count-down calls on every frame past its end: the first call adds the unit and starts the next 20
// minutes, so the frames after it add nothing more.
TEST_F(OrderWindow, TheEnergyCountDownsEndAddsOneUnitAndStartsTheNext) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    Orders().Merge6ItemNum = 0;
    Orders().Merge6LastRecoverEndTime = TimeU::Now() - (20 * 60 - 1) * 1000;
    Orders().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    EXPECT_EQ(window->energyNum->TextStr(), "0") << "a second short of its period: nothing caught up";
    driver.Wait(2);
    EXPECT_EQ(Orders().Merge6ItemNum, 1);
    EXPECT_EQ(window->energyNum->TextStr(), "1");
    EXPECT_GT(window->energyTime->EndTime(), TimeU::Now() + (20 * 60 - 5) * 1000);
    driver.Wait(1);
    EXPECT_EQ(Orders().Merge6ItemNum, 1);
}

// The board comes back from its help as it opens: the units due while it was away are caught up, each whole period
// once, and the part of a period left carries over to the count-down, in the save as on the bar.
TEST_F(OrderWindow, TheEnergyDueWhileTheHelpWasOpenIsCaughtUpAsTheBoardComesBack) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const Ref<Merge6View> window = OpenBoard(driver);
    ASSERT_EQ(Orders().Merge6ItemNum, 5);
    const int64_t stamp = Orders().Merge6LastRecoverEndTime;
    driver.Tap("Merge6View/helpBtn");
    driver.WaitForWindow("Merge6HelpAlert");
    ASSERT_FALSE(window->energyTime->node->ActiveInHierarchy()) << "the board is hidden under its help";
    driver.MoveClock(65 * 60);
    driver.Wait(2);
    driver.PressBack();
    driver.WaitForWindowToClose("Merge6HelpAlert");
    ASSERT_TRUE(window->energyTime->node->ActiveInHierarchy());
    EXPECT_EQ(Orders().Merge6ItemNum, 8) << "three whole periods away";
    EXPECT_EQ(Orders().Merge6LastRecoverEndTime, stamp + 3 * MergeOrder::kAutoRecoverIntervalMs);
    EXPECT_EQ(window->energyNum->TextStr(), "8");
    EXPECT_EQ(window->energyTime->EndTime(), stamp + 4 * MergeOrder::kAutoRecoverIntervalMs);
    driver.Wait(2);
    const std::optional<Merge6Data> saved = Json::Read<Merge6Data>(PrefsU::GetString("kMerge6Data"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Merge6ItemNum, 8) << "nothing more for the count-down's end that passed under the help";
    EXPECT_EQ(saved->Merge6LastRecoverEndTime, stamp + 3 * MergeOrder::kAutoRecoverIntervalMs);
}

// Beside the energy: the count-down below the cap, nothing at or above it while the run goes on, and the run's end
// once it is over, whatever the energy.
struct EnergyBarCase {
    int energy;
    bool ended;
    bool countdown, finished;
};
class OrderWindowEnergyBar : public OrderWindow, public testing::WithParamInterface<EnergyBarCase> {};

TEST_P(OrderWindowEnergyBar, ShowsItsCountDownBelowTheCapNothingAtItAndTheEndOnceTheRunIsOver) {
    const EnergyBarCase c = GetParam();
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    Orders().Merge6ItemNum = c.energy;
    Orders().SaveData();
    if (c.ended) {
        ActivityData& events = PlayerData::GetActivityData();
        events.activityInfos[int(ActivityType::Merge6)].EndTime = TimeU::Now() - 1000;
        events.SaveData();
    }
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Wait(0.5f);
    EXPECT_EQ(window->energyNum->TextStr(), std::to_string(c.energy));
    EXPECT_EQ(window->energyTime->node->ActiveInHierarchy(), c.countdown);
    EXPECT_EQ(window->energyFinished->ActiveInHierarchy(), c.finished);
}

INSTANTIATE_TEST_SUITE_P(, OrderWindowEnergyBar,
                         testing::Values(EnergyBarCase{5, false, true, false}, EnergyBarCase{20, false, false, false},
                                         EnergyBarCase{25, false, false, false}, EnergyBarCase{3, true, false, true},
                                         EnergyBarCase{20, true, false, true}));

// A watched advert gives two energy and counts against the day's cap in the frame it pays, open board or not; at the
// cap the button goes.
TEST_F(OrderWindow, AnAdvertGivesTwoEnergyUpToTheDaysCap) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}}));
    ASSERT_TRUE(ADMgr::mergeAdVo());
    Merge6View::OnLookAdEnd(true);
    EXPECT_EQ(Orders().Merge6ItemNum, 7);
    EXPECT_EQ(PlayerData::Merge6AdDailyTimes(), 1);
    EXPECT_EQ(window->energyNum->TextStr(), "7");
    window->OnCloseBtn();
    driver.Step();
    Merge6View::OnLookAdEnd(true);
    EXPECT_EQ(Orders().Merge6ItemNum, 9) << "granted with the board closed too";
    Merge6View::OnLookAdEnd(false);
    EXPECT_EQ(Orders().Merge6ItemNum, 9);

    PlayerData::SetMerge6AdDailyTimes(ADMgr::mergeAdVo()->Caps);
    const Ref<Merge6View> again = OpenBoard(driver);
    EXPECT_FALSE(again->adBtn->ActiveSelf() || again->adBtnGray->ActiveSelf());
}

// Two quick taps on the advert button play one advert, which pays its two energy once and gives the music back.
TEST_F(OrderWindow, TwoTapsOnTheAdvertButtonWatchOneAdvertPaidOnce) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}}));
    LoadRewardAdvert(driver);
    window->RefreshAdBtn();
    ASSERT_TRUE(window->adBtn->ActiveSelf());
    driver.Tap(window->adBtn);
    driver.Step();
    window->OnClickAdBtn();
    WatchAdvertToItsEnd(driver);
    driver.Wait(1);
    EXPECT_EQ(Orders().Merge6ItemNum, 7);
    EXPECT_EQ(PlayerData::Merge6AdDailyTimes(), 1);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
}

// A player's first board teaches itself: the generator's tap (the only one it takes, and the first already makes a
// treat on the second free cell), the merge onto it, serving the first order and a food's merge path; a tap over
// that window ends it, and it never comes again.
TEST_F(OrderWindow, TheFirstOpeningTeachesTapMergeServeAndAFoodsPath) {
    OpenEvent(driver, "", {});
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 0);
    PlayerData::GetActivityData().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    const Ref<Merge6GuideAlert> guide = driver.WaitForWindow("Merge6GuideAlert").As<Merge6GuideAlert>();
    EXPECT_TRUE(GameMgr::isMerge6Guide);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6).GuideState & 2, 2)
        << "marked as it starts, so a kill never starts it again";
    EXPECT_TRUE(ShownOrder(window, 0));
    EXPECT_FALSE(ShownOrder(window, 1)) << "the board was built knowing the guide runs: its first order alone";
    window->OnCellTap(13);
    EXPECT_EQ(Orders().Merge6ItemNum, 5) << "only the generator takes a tap";
    TapCell(Merge6GuideAlert::kGeneratorCell);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, 4);
    EXPECT_EQ(window->Board().At(12).token.id, 101);
    driver.Wait(1.5f);
    EXPECT_EQ(guide->GuideStep(), 2);
    DragCell(window, 13, 12);
    driver.Wait(1);
    EXPECT_EQ(window->Board().At(12).token.id, 102);
    EXPECT_EQ(guide->GuideStep(), 3);
    driver.Tap("ServeBtn");
    driver.Step();
    EXPECT_EQ(Orders().OrderCompleteTimes, 1) << "paid at the tap";
    driver.WaitUntil("the serve's presentation to end", [&] { return guide->GuideStep() == 4; }, 5);
    EXPECT_TRUE(ShownOrder(window, 1)) << "the other orders are back once the guided serve is over";
    driver.Wait(1);
    driver.Tap("_foodItemSlots");
    const Ref<Merge6MergePathAlert> path = driver.WaitForWindow("Merge6MergePathAlert").As<Merge6MergePathAlert>();
    driver.Step();
    EXPECT_EQ(guide->GuideStep(), 5);
    EXPECT_FALSE(path->Steps().empty());
    driver.Tap("bgBtn");
    driver.Step();
    EXPECT_FALSE(GameMgr::isMerge6Guide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_FALSE(driver.Window("Merge6GuideAlert"));
}

// A guide window that cannot open, because another stands open, hands the board back at once: no mask is left over
// it and the guide is not taken for running.
TEST_F(OrderWindow, AGuideThatCannotOpenLeavesNoMaskOnTheBoard) {
    OpenEvent(driver, "", {});
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 0);
    PlayerData::GetActivityData().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6Guide());
    driver.WaitForWindow("Merge6GuideAlert");
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Wait(0.5f);
    EXPECT_FALSE(GameMgr::isMerge6Guide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    TapCell(Merge6GuideAlert::kGeneratorCell);
    TapCell(Merge6GuideAlert::kGeneratorCell);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, 4) << "the board plays on";
}

// A food's merge path shows its whole chain with the food framed, and closing it lights the chain's generator on the
// board until the next touch.
TEST_F(OrderWindow, AFoodsPathShowsItsChainAndClosingLightsItsGenerator) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {5, "2"}}));
    Merge6MergePathAlert::Open(103);
    const Ref<Merge6MergePathAlert> path = driver.WaitForWindow("Merge6MergePathAlert").As<Merge6MergePathAlert>();
    driver.Step();
    std::vector<const Merge6ItemVo*> chain;
    ActivityMgr::Merge6Path_CollectSameTypeSortedByIdx(Merge6ItemCFG::getVo(103)->Type, chain);
    ASSERT_EQ(path->Steps().size(), chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(path->Steps()[i]->_focusGo->ActiveSelf(), chain[i]->Id == 103) << i;
        EXPECT_EQ(path->Steps()[i]->_arrowGo->ActiveSelf(), i + 1 != chain.size() && i % 4 != 3) << i;
    }
    EXPECT_EQ(path->GeneratorId(), 1);
    path->OnCloseBtn();
    driver.Step(2);
    EXPECT_TRUE(window->CellAt(0)->mergeIcon->_backLight->ActiveSelf());
    EXPECT_FALSE(window->CellAt(5)->mergeIcon->_backLight->ActiveSelf());
    TapCell(20);
    driver.Step();
    EXPECT_FALSE(window->CellAt(0)->mergeIcon->_backLight->ActiveSelf());
}

// A merge's first coin shows once how a coin is collected: the guide taps it once for the player, the player's tap
// collects it. With another guide window standing open it is given up, and no mask is left on the board.
TEST_F(OrderWindow, AMergesFirstCoinShowsHowItIsCollectedOnce) {
    const auto coinOnBoard = [](const Ref<Merge6View>& window) {
        for (int grid = 0; grid < MergeOrder::kGridCount; ++grid)
            if (window->Board().At(grid).token.id == 21) return grid;
        return -1;
    };
    Ref<Merge6View> window = Open(Cells({{0, "1"}, {7, "103"}, {8, "103"}}));
    DragCell(window, 7, 8);
    const Ref<Merge6GuideAlert> guide = driver.WaitForWindow("Merge6GuideAlert").As<Merge6GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge6GuideAlert::kCritCoinGuide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    const int coin = coinOnBoard(window);
    ASSERT_GE(coin, 0);
    guide->OnBgClick();
    EXPECT_EQ(window->Board().Selected(), coin) << "tapped once for the player";
    guide->OnBgClick();
    driver.Step();
    EXPECT_FALSE(driver.Window("Merge6GuideAlert"));
    const int coins = PlayerData::GoldCoin();
    TapCell(coin);
    driver.Wait(0.2f);
    EXPECT_GT(PlayerData::GoldCoin(), coins);
    EXPECT_TRUE(MergeOrder::IsGuideShown(MergeOrder::GuideType::CritCoinGuide));
    // What the coin paid pops up where it stood, as on the other boards.
    bool poppedUp = false;
    for (const Ref<PopRewards>& popUp : Scenes::FindAll<PopRewards>()) poppedUp |= popUp->node->ActiveInHierarchy();
    EXPECT_TRUE(poppedUp);

    // Due again but refused: the board is not left under its mask.
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 2);
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6Guide());
    driver.WaitForWindow("Merge6GuideAlert");
    window->Board().Place(9, 103);
    window->Board().Place(10, 103);
    window->RedrawAll();
    DragCell(window, 9, 10);
    driver.Wait(1.5f);
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// A chain's top food, made by a merge, holds the coins of its click rewards; each second tap on it sends the next onto
// a free cell, saved with the board, and none while no cell is free. It stays once it has given the last.
TEST_F(OrderWindow, ATopFoodHandsOutItsClickRewardsOneATapAndStays) {
    const auto cellsWith = [](const Ref<Merge6View>& window, int id) {
        std::vector<int> cells;
        for (int grid = 0; grid < MergeOrder::kGridCount; ++grid)
            if (window->Board().At(grid).token.id == id) cells.push_back(grid);
        return cells;
    };
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {7, "109"}, {8, "109"}}));
    DragCell(window, 7, 8);
    driver.Wait(1);
    ASSERT_EQ(window->Board().At(8).token.id, 110);
    EXPECT_EQ(Orders().Merge6SaveID, "8_+24,23,22");

    // A full board keeps them waiting.
    const std::vector<int> free = window->Board().EmptyCells(false);
    for (const int grid : free) window->Board().Place(grid, 101);
    window->RedrawAll();
    TapCell(8);
    TapCell(8);
    driver.Wait(1);
    EXPECT_EQ(Orders().Merge6SaveID, "8_+24,23,22");
    for (const int grid : free) window->Board().Clear(grid);
    window->RedrawAll();

    for (const int coin : {24, 23, 22}) {
        TapCell(8);
        driver.Wait(1);
        EXPECT_EQ(cellsWith(window, coin).size(), 1u) << coin;
        EXPECT_EQ(Orders().Merge6ShowScore, window->Board().SaveCells()) << coin << " is saved on its cell";
    }
    EXPECT_EQ(Orders().Merge6SaveID, "");
    EXPECT_EQ(cellsWith(window, 110), std::vector<int>{8}) << "the top food stays, to be served";
    TapCell(8);
    driver.Wait(1);
    EXPECT_EQ(int(window->Board().EmptyCells(false).size()), MergeOrder::kGridCount - 5) << "nothing more comes";
}

TEST(OrderWindowKill, AServeKilledDuringItsFlightsKeepsItsPayAndItsNextOrderTogether) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
        OpenBoard(driver);
        driver.Tap("ServeBtn");
        driver.Step(1);
    }));

    Driver& driver = killed.OpenStage();
    const Merge6Data& orders = Orders();
    EXPECT_EQ(PlayerData::GoldCoin(), 1005);
    EXPECT_EQ(orders.Merge6StageProgress, 2);
    EXPECT_EQ(orders.OrderCompleteTimes, 1);
    EXPECT_EQ(orders.Merge6ShowScore.value_or(""), Cells({{0, "1"}}));
    for (const ::Merge6OrderData& record : orders.Merge6OrderData)
        EXPECT_NE(record.OrderId, 1) << "the one-time order is served once";

    // The board opened again serves nothing twice.
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge6)};
    OpenBoard(driver);
    driver.Wait(1);
    EXPECT_EQ(PlayerData::GoldCoin(), 1005);
    EXPECT_EQ(Orders().OrderCompleteTimes, 1);
}

// The serve that fills the first stage pays the stage's coins and sets its generator on the saved board at the tap:
// a kill while its box is still shut loses neither, and the board opened again grants neither twice.
TEST(OrderWindowKill, AStageFilledAtAServeKeepsItsCoinsAndItsGeneratorAcrossAKill) {
    KilledGame killed;
    const auto generators = [] {
        int count = 0;
        for (const std::string& cell : Strings::Split(Orders().Merge6ShowScore.value_or(""), '|'))
            count += cell == "2" || cell.starts_with("2_");
        return count;
    };
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
        Orders().Merge6StageProgress = 8;
        Orders().SaveData();
        OpenBoard(driver);
        driver.Tap("ServeBtn");
        driver.WaitForWindow("FlyRewardGiftBox");
    }));

    Driver& driver = killed.OpenStage();
    // The order's 5 coins and the stage's 50.
    EXPECT_EQ(PlayerData::GoldCoin(), 1055);
    EXPECT_EQ(Orders().Merge6Stage, 2);
    EXPECT_EQ(Orders().Merge6StageProgress, 0);
    EXPECT_EQ(generators(), 1);

    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge6)};
    OpenBoard(driver);
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), 1055);
    EXPECT_EQ(Orders().Merge6Stage, 2);
    EXPECT_EQ(generators(), 1);
    EXPECT_FALSE(driver.Window("FlyRewardGiftBox")) << "the box is not opened again";
}

// The energy caught up as the board comes back from its help, killed as it comes back and in the frames after: the
// board opened again holds the three units due, neither lost nor counted a second time.
class OrderWindowKillAfterTheHelp : public testing::TestWithParam<int> {};

TEST_P(OrderWindowKillAfterTheHelp, TheEnergyCaughtUpAsTheBoardComesBackIsKeptOnce) {
    const int framesAfter = GetParam();
    const int64_t start = *TimeU::ParseUtcStamp("2026-06-17T12:00:00Z");
    constexpr int64_t kPeriod = MergeOrder::kAutoRecoverIntervalMs;
    KilledGame killed;
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        driver.SetClock(start);
        OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
        Orders().Merge6LastRecoverEndTime = start;
        Orders().SaveData();
        OpenBoard(driver);
        driver.Tap("Merge6View/helpBtn");
        driver.WaitForWindow("Merge6HelpAlert");
        driver.MoveClock(65 * 60);
        driver.Wait(2);
        driver.PressBack();
        driver.Step(framesAfter);
    }));

    Driver& driver = killed.OpenStage();
    driver.SetClock(start + 66 * 60 * 1000);
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge6)};
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Wait(1);
    EXPECT_EQ(Orders().Merge6ItemNum, 8);
    EXPECT_EQ(Orders().Merge6LastRecoverEndTime, start + 3 * kPeriod);
    EXPECT_EQ(window->energyTime->EndTime(), start + 4 * kPeriod);
}

INSTANTIATE_TEST_SUITE_P(, OrderWindowKillAfterTheHelp, testing::Values(0, 1, 3));

TEST(Merge6HelpOnATallScreen, ThePromptToTapStandsClearOfTheBanner) {
    Driver driver{{.size = {1080, 2400}, .notch = 90}};
    driver.SaveReturningPlayer(60);
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::Merge6)].Id = int(ActivityType::Merge6);
    events.OpenActivity(ActivityType::Merge6, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    events.SetActivityGuideState(ActivityType::Merge6, 2);
    events.SaveData();
    MergeOrder::StartPeriod();
    Orders().Merge6ShowScore = Cells({{0, "1"}});
    Orders().Merge6OrderData = FirstOrders();
    Orders().SaveData();
    driver.LaunchToHome(60); // the banner's advert comes with home
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge6));
    OpenBoard(driver);
    ExpectThePromptToTapClearOfTheBanner(driver, "Merge6View", "Merge6HelpAlert");
}

// Under a notch the board's top (title, close button, bars, orders and board) comes down by the notch, not under it.
class OrderWindowLayout : public testing::TestWithParam<int> {};

TEST_P(OrderWindowLayout, TheTopComesDownByTheNotch) {
    const int notch = GetParam();
    Driver driver({.size = {1080, 2400}, .notch = notch});
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Wait(0.5f);
    const Rect close = driver.ScreenRectOf(window->closeBtn);
    // The close button's margin above it (18 on a screen without a notch) comes below the notch's share.
    EXPECT_NEAR(2400 - close.Max().y, 18 + ScreenU::GetNotchHeight(), 3);
}

INSTANTIATE_TEST_SUITE_P(, OrderWindowLayout, testing::Values(0, 80));
