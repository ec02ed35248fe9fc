// The order board's pass through its real entry and window: the entry counts the rewards waiting, each reward pays
// its energy once with its mark in the same save, the sale opens the paid track, the pass guide follows the serve
// that completes the first level, and after the end the window claims what waits by itself.
#include "engine/animation/Skeleton.h"
#include "engine/ui/Button.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/player/IapData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "tests/game/KilledGame.h"
#include "tests/game/events/merge/gen6/Merge6Fixture.h"
#include "tests/game/shop/StoreProducts.h"

namespace {

int FreeCount(int level) { return Merge6PassCFG::getVo(level)->FreeRewardCount; }
int PaidCount(int level) { return Merge6PassCFG::getVo(level)->PaidRewardCount; }

class OrderPass : public OrderWindow {
protected:
    // A board with the pass's first two levels served.
    Ref<Merge6View> OpenWithServed(int served) {
        OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
        MakeTheStoresProducts();
        Orders().OrderCompleteTimes = served;
        Orders().SaveData();
        return OpenBoard(driver);
    }
    Ref<MergePassAlert> OpenPass() {
        driver.Tap("passEntryBtn");
        return driver.WaitForWindow("Merge6PassAlert").As<MergePassAlert>();
    }
};

}

TEST_F(OrderPass, TheEntryCountsWhatWaitsAndEachRewardPaysItsEnergyOnce) {
    const Ref<Merge6View> window = OpenWithServed(3);
    EXPECT_TRUE(window->passRedPoint->ActiveSelf());
    EXPECT_EQ(window->passNumText->TextStr(), "2") << "the free rewards of levels 1 and 2";
    EXPECT_EQ(window->passEntryEffect->ActiveSelf(), DeviceU::IsHighDevice()) << "animated only where it is affordable";
    EXPECT_NE(window->passEntryIcon->ActiveSelf(), window->passEntryEffect->ActiveSelf());
    if (DeviceU::IsHighDevice()) {
        const Ref<Skeleton> figure = window->passEntryEffect->GetComponentInChildren<Skeleton>();
        ASSERT_TRUE(figure) << "the downloaded figure is in the entry";
        EXPECT_EQ(figure->node->Name(), "PassEntrySpine(Clone)");
        EXPECT_EQ(figure->CurrentName(), "idle");
    }

    const Ref<MergePassAlert> pass = OpenPass();
    ASSERT_EQ(pass->Rows().size(), Merge6PassCFG::Rows().size());
    EXPECT_EQ(pass->Rows()[1]->descText->TextStr(), LanguageMgr::GetFormatText("2018337", {"3"}));
    const int energy = Orders().Merge6ItemNum;
    driver.Tap("PassLevel1/freeClaimBtn");
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, energy + FreeCount(1));
    EXPECT_TRUE(Orders().IsClaimPassReward(1, true));
    EXPECT_EQ(window->energyNum->TextStr(), std::to_string(energy + FreeCount(1))) << "the board's bar redrawn";
    driver.Tap(pass->Rows()[0]->freeItem->clickBtn->node);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, energy + FreeCount(1)) << "a second tap pays nothing";

    // A level still to reach only says so; a paid reward without the pass says what it takes.
    driver.Tap(pass->Rows()[2]->freeItem->clickBtn->node);
    EXPECT_TRUE(pass->contentTip->isOnShow);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018335")));
    driver.Tap(pass->Rows()[0]->paidItem->clickBtn->node);
    EXPECT_EQ(Orders().Merge6ItemNum, energy + FreeCount(1));

    driver.Tap("Merge6PassAlert/Close");
    driver.WaitForWindowToClose("Merge6PassAlert");
    EXPECT_EQ(window->passNumText->TextStr(), "1");
    // What the pass paid flies as its "+N" by way of the board's middle into the energy bar, in 1.753 s, the board
    // held until it lands.
    const Ref<Node> flying = window->flyRoot->Find("PassEnergy");
    ASSERT_TRUE(flying);
    ASSERT_TRUE(flying->GetComponent<MergePassTokenItem>());
    EXPECT_EQ(flying->GetComponent<MergePassTokenItem>()->numText->TextStr(), Format("+{0}", FreeCount(1)));
    EXPECT_TRUE(window->mask->ActiveSelf());
    float nearest = 1e9f;
    for (int frame = 0; frame < 96; ++frame, driver.Step())
        if (flying)
            nearest = std::min(nearest, glm::length(driver.ScreenPointOf(flying) - driver.ScreenPointOf(window->node)));
    EXPECT_LT(nearest, 60) << "it passes the board's middle";
    EXPECT_TRUE(window->flyRoot->Find("PassEnergy")) << "still on its way at 1.6 s";
    driver.Wait(0.3f);
    EXPECT_FALSE(window->flyRoot->Find("PassEnergy"));
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// The window says as it closes that the pass state may have changed; the board, on that word, redraws both its
// energy bar and its pass entry from the record.
TEST_F(OrderPass, ClosingThePassTellsTheBoardWhichRedrawsItsBarAndEntry) {
    const Ref<Merge6View> window = OpenWithServed(3);
    static int notices = 0;
    notices = 0;
    ObserverMgr::addObserver("Merge6_RefreshPassState", [] { ++notices; });
    OpenPass();
    EXPECT_EQ(notices, 0);
    driver.Tap("Merge6PassAlert/Close");
    driver.WaitForWindowToClose("Merge6PassAlert");
    EXPECT_EQ(notices, 1) << "sent once, as the window closes";

    Orders().Merge6ItemNum += 7;
    Orders().OrderCompleteTimes = 6;
    Orders().SaveData();
    ObserverMgr::notifyObserver("Merge6_RefreshPassState");
    EXPECT_EQ(window->energyNum->TextStr(), std::to_string(Orders().Merge6ItemNum));
    EXPECT_EQ(window->passNumText->TextStr(), std::to_string(Orders().GetUnclaimedPassRewardSlotCount()));
    EXPECT_NE(window->passNumText->TextStr(), "2") << "more levels reached than at the opening";
}

TEST_F(OrderPass, TheSaleOpensThePaidTrackAndItsRewardsPayOnce) {
    OpenWithServed(1);
    const Ref<MergePassAlert> pass = OpenPass();
    ASSERT_TRUE(IapMgr::GetProductByName("MergePass"));
    EXPECT_EQ(pass->priceTxt->TextStr(), IapMgr::GetProductByName("MergePass")->GetLocalPriceStr());
    driver.Tap("Merge6PassAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_TRUE(Orders().IsUnlockPass) << "granted in the frame of the sale";
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.Step();
    EXPECT_TRUE(driver.Find("PassLevel1/paidClaimBtn"));
    EXPECT_FALSE(driver.Find("PassLevel2/paidClaimBtn")) << "level 2 waits for its orders";

    const int energy = Orders().Merge6ItemNum;
    driver.Tap("PassLevel1/paidClaimBtn");
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, energy + PaidCount(1));
    EXPECT_TRUE(Orders().IsClaimPassReward(1, false));
    IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("MergePass"));
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, energy + PaidCount(1)) << "the same sale again pays nothing more";
}

TEST(OrderPassKill, AClaimKilledAtOnceKeepsItsEnergyWithItsMark) {
    KilledGame killed;
    ASSERT_TRUE(killed.Play([](Driver& driver) {
        OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
        Orders().OrderCompleteTimes = 1;
        Orders().SaveData();
        OpenBoard(driver);
        driver.Tap("passEntryBtn");
        driver.WaitForWindow("Merge6PassAlert");
        driver.Tap("PassLevel1/freeClaimBtn");
        driver.Step(1);
    }));

    Driver& driver = killed.OpenStage();
    const int energy = Orders().Merge6ItemNum;
    EXPECT_TRUE(Orders().IsClaimPassReward(1, true));
    EXPECT_EQ(energy, 5 + FreeCount(1));

    // Opened again, the claimed reward pays nothing twice.
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge6)};
    OpenBoard(driver);
    driver.Tap("passEntryBtn");
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge6PassAlert").As<MergePassAlert>();
    EXPECT_FALSE(driver.Find("PassLevel1/freeClaimBtn"));
    driver.Tap(pass->Rows()[0]->freeItem->clickBtn->node);
    driver.Step();
    EXPECT_EQ(Orders().Merge6ItemNum, energy);
}

TEST_F(OrderPass, TheServeThatReachesTheFirstLevelLeadsToThePassOnceItsPresentationEnds) {
    const Ref<Merge6View> window = Open(Cells({{0, "1"}, {8, "102"}, {9, "103"}}));
    driver.Tap("ServeBtn");
    driver.Step(2);
    EXPECT_FALSE(driver.Window("Merge6GuideAlert")) << "not over the serve's flights";
    const Ref<Merge6GuideAlert> guide = driver.WaitForWindow("Merge6GuideAlert").As<Merge6GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge6GuideAlert::kMergePassGuide);
    EXPECT_TRUE(MergeOrder::IsGuideShown(MergeOrder::GuideType::MergePassGuide));
    EXPECT_FALSE(window->mask->ActiveSelf());

    driver.Tap("passEntryBtn");
    driver.WaitForWindow("Merge6PassAlert");
    driver.WaitUntil("the guide's second step", [&] { return guide->GuideStep() == 2; });
    const int energy = Orders().Merge6ItemNum;
    driver.Tap("Merge6GuideAlert/clickBtn"); // the first free reward, lifted above the guide's overlay
    driver.WaitForWindowToClose("Merge6GuideAlert");
    EXPECT_EQ(Orders().Merge6ItemNum, energy + FreeCount(1)) << "the guide's tap claims as usual";
    EXPECT_FALSE(window->isInGuide);
    EXPECT_TRUE(driver.Find("PassLevel1/freeClaimed")) << "the reward back in its row";
}

// The guide's last step holds the first free reward above its cover, and only that reward ends it: the back key
// waits, as it closed the pass beneath the guide and left the guide holding a reward of a window that was gone, with
// nothing on the board within reach.
TEST_F(OrderPass, TheBackKeyWaitsWhileThePassGuideHoldsItsReward) {
    Open(Cells({{0, "1"}, {8, "102"}, {9, "103"}}));
    driver.Tap("ServeBtn");
    const Ref<Merge6GuideAlert> guide = driver.WaitForWindow("Merge6GuideAlert").As<Merge6GuideAlert>();
    driver.Tap("passEntryBtn");
    driver.WaitForWindow("Merge6PassAlert");
    driver.WaitUntil("the guide's second step", [&] { return guide->GuideStep() == 2; });
    driver.PressBack();
    driver.Wait(1);
    ASSERT_TRUE(driver.Window("Merge6PassAlert")) << "the pass stays under the guide";
    const int energy = Orders().Merge6ItemNum;
    driver.Tap("Merge6GuideAlert/clickBtn");
    driver.WaitForWindowToClose("Merge6GuideAlert");
    EXPECT_EQ(Orders().Merge6ItemNum, energy + FreeCount(1));
    driver.PressBack();
    driver.WaitForWindowToClose("Merge6PassAlert");
}

TEST_F(OrderPass, AfterTheEndTheBoardOpensThePassWhichClaimsWhatWaitsByItself) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    Orders().OrderCompleteTimes = 5;           // levels 1 to 3
    Orders().FreePassRewardClaimFlag = 1 << 2; // level 2 taken already
    Orders().SaveData();
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(ActivityType::Merge6, TimeU::Now() + 1000);
    events.SaveData();
    driver.MoveClock(2);
    OpenBoard(driver);
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge6PassAlert").As<MergePassAlert>();
    EXPECT_TRUE(pass->finishTip->isOnShow);
    EXPECT_TRUE(pass->inputMask->ActiveSelf());
    EXPECT_TRUE(pass->txtFinished->ActiveSelf());
    driver.PressBack();
    EXPECT_TRUE(driver.Window("Merge6PassAlert")) << "the back key waits while it claims";
    driver.WaitUntil("the claims", [&] { return !pass->IsAutoClaiming(); });
    EXPECT_EQ(Orders().GetUnclaimedPassRewardSlotCount(), 0);
    EXPECT_FALSE(pass->inputMask->ActiveSelf());
}

// The first opening's serve completes the pass's first level while the first guide still holds the guide window:
// the pass guide waits for it to end and for the board to be on top again, rather than be refused and lost.
TEST_F(OrderPass, ThePassGuideThatTheFirstGuidesServeEarnsFollowsThatGuide) {
    OpenEvent(driver, "", {});
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge6, 0);
    PlayerData::GetActivityData().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.WaitForWindow("Merge6GuideAlert");
    TapCell(Merge6GuideAlert::kGeneratorCell);
    driver.Wait(1.5f);
    DragCell(window, 13, 12);
    driver.Wait(1);
    driver.Tap("ServeBtn");
    driver.Wait(3);
    driver.Tap("_foodItemSlots");
    driver.WaitForWindow("Merge6MergePathAlert");
    driver.Step();
    driver.Tap("bgBtn");
    driver.Wait(0.5f);
    EXPECT_FALSE(GameMgr::isMerge6Guide);
    EXPECT_FALSE(driver.Window("Merge6GuideAlert")) << "not over the merge path window";
    driver.Tap("Merge6MergePathAlert/Close");
    const Ref<Merge6GuideAlert> guide = driver.WaitForWindow("Merge6GuideAlert").As<Merge6GuideAlert>();
    EXPECT_EQ(guide->GuideType(), Merge6GuideAlert::kMergePassGuide);
    EXPECT_TRUE(MergeOrder::IsGuideShown(MergeOrder::GuideType::MergePassGuide));
}

// The board's marks, the coin and its effects are loaded before it shows and let go after it closes; the pass's
// lights and the finer effects only where the device downloads them.
TEST_F(OrderWindow, ItsPicturesAndEffectsAreLoadedBeforeItShowsAndReleasedAfter) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const std::string atlas = MergeU::GetMerge6AtlasName();
    const std::string folder = "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge6) + "/";
    const std::vector<std::string> always = {
        ResU::GetLoadSpriteFromAtlasPath(atlas, "max"), ResU::GetLoadSpriteFromAtlasPath(atlas, "bubble"),
        ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_CoinMore"),
        ResU::GetLoadAssetPath<Template>("Assets/Res/Effects/Particle/UI/MainScene/RewardDisappearParticle")};
    std::vector<std::string> strong;
    for (const char* look :
         {"Merge6PassHitParticle", "Merge6PassTotalRewardBackLightParticle", "Merge6OrderCompleteRadialParticle",
          "Merge6OrderCompleteRotateParticle", "Merge6FoodHitLightParticle", "FlyTrailParticle", "PassEntrySpine",
          "Merge6PassShowTotalRewardParticle", "Merge6PassTotalRewardBackParticle"})
        strong.push_back(ResU::GetLoadAssetPath<Template>(folder + look));
    for (const std::string& path : always) EXPECT_FALSE(ResU::IsCached(path)) << path;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    bool loaded = false;
    Merge6View::PreLoad(queue.get());
    queue->SetQueueEnd(Unowned([&loaded] { loaded = true; }));
    driver.WaitUntil("the board's loads", [&] { return loaded; });
    for (const std::string& path : always) EXPECT_TRUE(ResU::IsCached(path)) << path << " before the board shows";
    for (const std::string& path : strong) EXPECT_EQ(ResU::IsCached(path), DeviceU::IsHighDevice()) << path;
    OpenBoard(driver);
    driver.Wait(0.5f);
    driver.Tap("closeBtn");
    driver.WaitForWindowToClose("Merge6View");
    driver.Wait(6);
    for (const std::string& path : always) EXPECT_FALSE(ResU::IsCached(path)) << path << " after it closes";
    for (const std::string& path : strong) EXPECT_FALSE(ResU::IsCached(path)) << path << " after it closes";
}
