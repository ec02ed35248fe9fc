// The farm board through its real window: what it builds, what a harvest and a merge save at once, the new level
// that lifts a cloud, and the closing of an ended farm.
// It stays whole: its cases open the farm through the one fixture at its top and read the record it saves.
#include "game/events/merge/gen3/Merge3View.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/render/Groups.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeBigReward.h"
#include "game/events/merge/MergeGetBoxTips.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3AutoMergeAlert.h"
#include "game/events/merge/gen3/Merge3GuideAlert.h"
#include "game/events/merge/gen3/Merge3Handbook.h"
#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"
#include "game/events/merge/gen3/Merge3ViewGM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/MergeCells.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"
#include "tests/game/events/merge/MergeHelpOnATallScreen.h"
#include "tests/game/events/merge/MergeIdlePair.h"
#include "tests/game/events/merge/gen3/FarmRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

ActivityData& FarmRun() { return PlayerData::GetActivityData(); }

std::string FarmBoard(std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    return MergeCells::SavedCells(49, items, rest);
}

// A running farm on its first land, with ten boxes, the tutorials behind the player.
void SaveARunningFarm() {
    ActivityData& data = OpenFarmRun(10);
    data.SetActivityGuideState(ActivityType::Merge3, (1 << 10) - 2);
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1); // the border of the big reward has been presented this run
}

class Merge3Window : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge3)});
        SaveARunningFarm();
    }

    Ref<Merge3View> Open() {
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3View());
        return driver.WaitForWindow("Merge3View").As<Merge3View>();
    }

    Driver driver;
};

}

TEST(Merge3HelpOnATallScreen, ThePromptToTapStandsClearOfTheBanner) {
    Driver driver{{.size = {1080, 2400}, .notch = 90}};
    driver.SaveReturningPlayer(60);
    SaveARunningFarm();
    driver.LaunchToHome(60); // the banner's advert comes with home
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge3));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3View());
    driver.WaitForWindow("Merge3View");
    ExpectThePromptToTapClearOfTheBanner(driver, "Merge3View", "Merge3HelpAlert");
}

TEST_F(Merge3Window, AFreshFarmIsLaidFromItsMapUnderItsCloudsAndSavedAtOnce) {
    const Ref<Merge3View> window = Open();
    ASSERT_EQ(window->mergeItems.size(), 49u);
    EXPECT_EQ(FarmRun().Merge3ShowScore, window->Board().SaveCells());
    EXPECT_TRUE(window->Board().At(8).underCloud);
    EXPECT_EQ(window->Board().At(40).token.id, 1);
    ASSERT_FALSE(window->clouds.empty());
    EXPECT_TRUE(window->clouds[0]->lockObj->ActiveSelf()) << "the next cloud to lift wears the lock";
}

// A tap anywhere on the next cloud nudges its lock, as the cloud is its button: not only a tap on the lock itself.
TEST_F(Merge3Window, ATapAnywhereOnTheNextCloudNudgesItsLock) {
    const Ref<Merge3View> window = Open();
    const Ref<Merge3Cloud> next = window->clouds[0];
    const Rect cloud = driver.ScreenRectOf(next->cloudImg->node);
    driver.TapAt(cloud.Min() + cloud.Size() * Vec2(0.25f, 0.7f));
    driver.Wait(0.05f);
    EXPECT_GT(next->lockObj->LocalScale().x, 1.01f);
    driver.Wait(1);
    EXPECT_FLOAT_EQ(next->lockObj->LocalScale().x, 1) << "the nudge ends where it began";
}

// Each closed cloud shows the picture drawn for its shape, at that picture's own size: a stretched one blurs its puffs.
TEST_F(Merge3Window, EachCloudShowsThePictureOfItsShapeAtItsOwnSize) {
    const Ref<Merge3View> window = Open();
    driver.Step();
    std::set<std::string> shapes;
    for (const MergeCore::CloudRow& row : window->farm->Clouds()) {
        const Ref<Merge3Cloud> cloud = window->clouds.at(size_t(row.id - 1));
        ASSERT_TRUE(cloud);
        const std::string shape = Format("cloud{0}x{1}", row.width, row.height);
        SCOPED_TRACE(shape);
        shapes.insert(shape);
        const Sprite& picture = cloud->cloudImg->GetSprite();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture.Name(), shape);
        EXPECT_EQ(cloud->cloudImg->node->Size(), picture.DesignSize());
    }
    EXPECT_EQ(shapes, (std::set<std::string>{"cloud2x2", "cloud3x2", "cloud3x3"})) << "the farm's table uses all three";
}

TEST_F(Merge3Window, AHarvestSpendsABoxAndTheMergeOfTwoWheatsSavesAtOnce) {
    const Ref<Merge3View> window = Open();
    window->OnClickBox();
    EXPECT_EQ(FarmRun().Merge3ItemNum, 9);
    driver.Wait(1);
    // The tutorial's two wheats merge into the next of their chain, and a full cover beside them thins.
    EXPECT_EQ(window->Board().At(48).cover, 2);
    window->ChangeTwoItem(40, 47);
    driver.Step();
    EXPECT_EQ(window->Board().At(47).token.id, 2);
    EXPECT_EQ(window->Board().At(48).cover, 1);
    EXPECT_EQ(FarmRun().Merge3ShowLevel, 2);
    EXPECT_EQ(FarmRun().Merge3ShowScore, window->Board().SaveCells());
    driver.Wait(2);
    EXPECT_TRUE(window->itemCanChange) << "the new level's presentation hands the board back";
}

// The console's harvest level makes every land's wheat that item; the food a harvest may add is left alone.
TEST_F(Merge3Window, TheConsolesHarvestLevelMakesEachLandsWheatThatItem) {
    FarmRun().Merge3LandNum = 2;
    FarmRun().Merge3ShowScore = FarmBoard({{3, "1"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    const auto count = [&](int id) {
        int n = 0;
        for (int grid = 0; grid < window->Board().Size(); ++grid) n += window->Board().At(grid).token.id == id;
        return n;
    };
    QVConst::kDebugMode = 0; // a development build
    MergeView3_GM::ItemLevel = 7;
    window->OnClickBox();
    MergeView3_GM::ItemLevel = 0;
    QVConst::kDebugMode = 2;
    EXPECT_EQ(count(7), 2);
    EXPECT_EQ(count(1), 1) << "only the wheat that was there";
    driver.Wait(2);
    window->OnClickBox();
    EXPECT_EQ(count(1), 3) << "switched off, a harvest brings the first wheat again";
}

// The box count stands on the last field there is, wherever the row has centred the fields.
TEST_F(Merge3Window, TheBoxCountStandsOnTheLastField) {
    std::vector<float> besideLast;
    for (const int fields : {1, 3, 4}) {
        FarmRun().Merge3LandNum = fields;
        FarmRun().SaveData();
        const Ref<Merge3View> window = Open();
        const float badge = window->txtBoxNum->node->Parent()->Position().x;
        besideLast.push_back(badge - window->lands[size_t(fields - 1)]->Position().x);
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge3View");
    }
    EXPECT_GT(besideLast[0], 0);
    EXPECT_NEAR(besideLast[1], besideLast[0], 0.01f);
    EXPECT_NEAR(besideLast[2], besideLast[0], 0.01f);
}

TEST_F(Merge3Window, ReachingACloudsLevelLiftsItAndTheLiftIsSavedBeforeTheKeyFlies) {
    FarmRun().Merge3ShowLevel = 2;
    FarmRun().Merge3ShowScore =
        FarmBoard({{0, "2"}, {1, "3"}, {7, "1"}, {8, "37"}, {2, "14"}, {9, "2"}, {37, "2"}, {38, "2"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    ASSERT_TRUE(window->Board().At(8).underCloud);
    window->ChangeTwoItem(37, 38);
    driver.Step();
    EXPECT_EQ(FarmRun().Merge3ShowLevel, 3);
    driver.Wait(1);
    // Killed here the cloud is already open in the record.
    EXPECT_EQ(FarmRun().Merge3UnlockCloudIdx, 2);
    EXPECT_FALSE(window->Board().At(8).underCloud);
    driver.Wait(2);
    EXPECT_FALSE(window->clouds[0]->node->ActiveSelf());
    EXPECT_TRUE(window->itemCanChange);
    EXPECT_EQ(ActivityMgr::merge3HandbookDataDic[MergeFarm::kCloudGuideItem], 1) << "the seed counts as found";
    // The key is back on the strip, at the level of the next cloud.
    driver.Wait(1);
    ASSERT_TRUE(window->keyBg->ActiveSelf());
    EXPECT_EQ(window->keyObj->Parent(), window->keyBg);
    EXPECT_TRUE(window->keyObj->ActiveSelf());
    EXPECT_NEAR(window->keyBg->LocalPosition().x,
                window->levelIcons[size_t(window->farm->NextKeyCloud()->level - 1)]->node->LocalPosition().x, 0.5f);
    EXPECT_NEAR(window->keyBg->LocalScale().x, 1, 0.01f);
}

// A new level hands the board back once its picture has flown, 0.95 s on, while the cloud it opens still fades:
// only the cells under that cloud, and whatever picks its own cells (the harvest), wait for the cloud to go.
TEST_F(Merge3Window, ANewLevelHandsTheBoardBackAfterItsPictureButTheOpeningCloudsCellsWait) {
    FarmRun().Merge3ShowLevel = 2;
    FarmRun().Merge3ShowScore =
        FarmBoard({{0, "2"}, {1, "3"}, {7, "1"}, {8, "37"}, {2, "14"}, {9, "2"}, {37, "2"}, {38, "2"}, {44, "5"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    ASSERT_TRUE(window->Board().At(8).underCloud);
    window->ChangeTwoItem(37, 38);
    driver.Step();
    ASSERT_EQ(FarmRun().Merge3ShowLevel, 3);
    EXPECT_FALSE(window->IsPlayable()) << "held while the picture flies";
    driver.Wait(1.05f);
    EXPECT_TRUE(window->IsPlayable()) << "the board is the player's again";
    EXPECT_TRUE(window->clouds[0]->node->ActiveSelf()) << "the cloud still opens";
    EXPECT_TRUE(window->CanDragCell(44));
    EXPECT_FALSE(window->CanDragCell(8)) << "the seed under the cloud waits";
    EXPECT_FALSE(window->AcceptsCellDrop(44, 8));
    const int boxes = FarmRun().Merge3ItemNum;
    window->OnClickBox();
    EXPECT_EQ(FarmRun().Merge3ItemNum, boxes) << "a harvest could land under the cloud";
    driver.Wait(2);
    EXPECT_FALSE(window->clouds[0]->node->ActiveSelf());
    EXPECT_TRUE(window->CanDragCell(8));
}

TEST_F(Merge3Window, ClosingAnEndedFarmClosesTheEventAndEmptiesTheFarm) {
    const Ref<Merge3View> window = Open();
    FarmRun().SetActivityEndTime(ActivityType::Merge3, TimeU::Now() - 1000);
    window->isFinished = true;
    FarmRun().Merge3ItemNum = 0;
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge3View");
    EXPECT_TRUE(FarmRun().IsActivityClosed(ActivityType::Merge3));
    EXPECT_EQ(FarmRun().Merge3ShowScore, "");
}

TEST_F(Merge3Window, TheHandbookPaysFiveCoinsAFoundItemAndTheChainsRewardOnce) {
    const Ref<Merge3View> window = Open();
    ActivityMgr::UpdateMerge3Handbook(37, 1); // the seed, the only item of its chain, was found
    window->OnHandbookBtnClick();
    const Ref<Merge3HandBookAlert> book = driver.WaitForWindow("Merge3HandbookAlert").As<Merge3HandBookAlert>();
    driver.Wait(0.5f);
    Ref<Merge3HandbookArea> seeds;
    for (const Ref<MergeHandbookArea>& area : book->areas)
        if (area->showType == 6) seeds = area.As<Merge3HandbookArea>();
    ASSERT_TRUE(seeds);
    const Ref<Merge3HandbookCell> cell = seeds->layoutGroup->GetComponentsInChildren<Merge3HandbookCell>(false).at(0);
    ASSERT_EQ(cell->id, 37);
    const int coins = PlayerData::GoldCoin();
    cell->OnClickBtn();
    cell->OnClickBtn();
    // Killed now: the coins and the collected mark are saved together.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5);
    EXPECT_NE(FarmRun().Merge3Handbook.find("37_2"), std::string::npos);
    EXPECT_EQ(seeds->GetState(), 1);
    // A second later the chain's reward comes alive behind its glow.
    const Ref<Merge3HandbookOneReward> entry =
        seeds->handbookRewardsRoot->GetComponentInChildren<Merge3HandbookOneReward>();
    ASSERT_TRUE(entry);
    driver.Wait(1.2f);
    EXPECT_TRUE(entry->claimArea->ActiveSelf());
    seeds->OnClickHandbookRewardBtn();
    seeds->OnClickHandbookRewardBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5 + 30);
    EXPECT_EQ(seeds->GetState(), 2);
    driver.Wait(1.5f);
    EXPECT_TRUE(entry->checkTrans->ActiveSelf()) << "claimed: dimmed under its tick";
    EXPECT_FLOAT_EQ(entry->canvasGroup->Alpha(), 0.4f);
    book->OnCloseBtn();
    driver.WaitForWindowToClose("Merge3HandbookAlert");
    EXPECT_EQ(window->handbookTxt->TextStr().substr(0, 2), "2/");
}

TEST_F(Merge3Window, TheAutomaticMergeIsActivatedFreeOnceThenForCoinsAndRunsInWavesUntilATouch) {
    FarmRun().IsMerge3AutoBtnUnlocked = true;
    FarmRun().Merge3ShowLevel = 5;
    FarmRun().Merge3ShowScore = FarmBoard({{35, "1"}, {36, "1"}, {37, "3"}, {38, "3"}, {44, "2"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->OnClickAutoMergeBtn();
    const Ref<Merge3AutoMergeAlert> alert = driver.WaitForWindow("Merge3AutoMergeAlert").As<Merge3AutoMergeAlert>();
    EXPECT_TRUE(alert->freeBtn->ActiveSelf());
    EXPECT_FALSE(alert->buyBtn->ActiveSelf());
    alert->OnClickFreeBtn();
    EXPECT_TRUE(FarmRun().IsMerge3AutoFreeConsumed);
    EXPECT_TRUE(FarmRun().IsMerge3AutoActivated);
    EXPECT_EQ(window->autoMergeState, Merge3View::AutoMerge::Enabled);
    // The first wave flies both pairs at once; the next merges the 2 it made with the one already there.
    driver.Wait(0.6f);
    EXPECT_EQ(window->Board().At(36).token.id, 2);
    EXPECT_EQ(window->Board().At(38).token.id, 4);
    driver.Wait(2);
    EXPECT_EQ(window->Board().At(44).token.id, 3);
    EXPECT_EQ(FarmRun().Merge3ShowScore, window->Board().SaveCells());
    EXPECT_EQ(window->autoMergeState, Merge3View::AutoMerge::Activated) << "no pair is left";
}

TEST_F(Merge3Window, ATouchOrGoingToTheBackgroundStopsTheAutomaticMergeAndPutsTheFlyingItemsBack) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "the game goes to the background" : "a touch");
        FarmRun().IsMerge3AutoBtnUnlocked = true;
        FarmRun().IsMerge3AutoActivated = true;
        FarmRun().Merge3ShowLevel = 5;
        FarmRun().Merge3ShowScore = FarmBoard({{35, "1"}, {41, "1"}});
        FarmRun().SaveData();
        const Ref<Merge3View> window = Open();
        ASSERT_EQ(window->autoMergeState, Merge3View::AutoMerge::Activated);
        window->OnClickAutoMergeBtn();
        driver.Wait(0.35f); // past the start's pause, the flight of six cells is in the air
        ASSERT_EQ(window->autoFlyingSources.size(), 1u);
        if (background)
            window->OnAppPause(true);
        else
            window->StopPlayerAutoMerge(false);
        driver.Wait(1);
        EXPECT_EQ(window->autoMergeState, Merge3View::AutoMerge::Activated);
        EXPECT_EQ(window->Board().At(35).token.id, 1);
        EXPECT_EQ(window->Board().At(41).token.id, 1);
        EXPECT_EQ(window->CellAt(35)->mergeIcon->node->Parent(), window->CellAt(35)->parentTransform);
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge3View");
    }
}

// A wheat that a merge spilled is still landing when a pass picks it: its landing cuts the flight short, and the pair
// merges all the same instead of holding the automatic merge up for good.
TEST_F(Merge3Window, AnAutomaticMergeOfAnItemStillLandingMergesAndTheRunEnds) {
    FarmRun().IsMerge3AutoBtnUnlocked = FarmRun().IsMerge3AutoActivated = true;
    FarmRun().Merge3ShowLevel = 5;
    FarmRun().Merge3ShowScore = FarmBoard({{35, "1"}, {41, "1"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->CreateReward(35, window->CellAt(0)->node->Position());
    window->OnClickAutoMergeBtn();
    driver.Wait(2);
    EXPECT_EQ(window->Board().At(41).token.id, 2);
    EXPECT_EQ(window->autoFlying, 0);
    EXPECT_EQ(window->autoMergeState, Merge3View::AutoMerge::Activated);
}

TEST_F(Merge3Window, TheFirstOpeningTeachesTheHarvestTheMergeAndTheGoalByTouch) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, 0);
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    EXPECT_TRUE(GameMgr::isMerge3Guide);
    EXPECT_NE(FarmRun().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << 1), 0) << "marked before it shows";
    driver.Wait(0.5f);
    ASSERT_TRUE(window->guideView);
    // The land, lifted into the guide window, still harvests; the first wheat goes to the sixth empty cell.
    const int sixth = window->Board().EmptyCells(false).at(5);
    window->OnClickBox();
    EXPECT_EQ(window->Board().At(sixth).token.id, 1);
    driver.Wait(1.5f);
    // Only the marked cells take a drop while the tutorial runs.
    EXPECT_FALSE(window->Board().AcceptsDrop(sixth, 35, window->GuideRunning()));
    window->ChangeTwoItem(40, 47);
    driver.Wait(2.5f);
    EXPECT_EQ(window->guideView->guideStep, 3);
    window->guideView->OnBgClick();
    driver.Wait(0.5f);
    EXPECT_FALSE(GameMgr::isMerge3Guide);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_TRUE(window->IsPlayable());
}

// The first step's arrow points at the field itself, coming down to within three tenths of its length of it, where it
// once stopped at the top of the field's much taller tap area, by the timer.
TEST_F(Merge3Window, TheFirstStepsArrowComesDownToTheField) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, 0);
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    driver.Wait(1);
    ASSERT_TRUE(window->guideView);
    const Rect arrow = driver.ScreenRectOf(window->guideView->downArrow);
    const Rect field = driver.ScreenRectOf(window->lands[0]);
    EXPECT_GT(arrow.y, field.y + field.height - 1) << "the arrow stands above the field";
    EXPECT_LT(arrow.y - (field.y + field.height), arrow.height * 0.3f) << "and comes down to it";
}

TEST_F(Merge3Window, AFoodChainsTopShowsItsGuideOnceAndTheGuideHoldsTheAutomaticMerge) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 6));
    FarmRun().Merge3ShowScore = FarmBoard({{35, "26"}, {36, "26"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->ChangeTwoItem(35, 36);
    EXPECT_NE(FarmRun().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << 6), 0);
    driver.Wait(1);
    ASSERT_TRUE(window->guideView);
    EXPECT_TRUE(window->isInGuide);
    window->guideView->OnBgClick();
    driver.Wait(0.5f);
    EXPECT_FALSE(window->isInGuide);
    driver.Wait(0.5f);
    EXPECT_FALSE(window->mask->ActiveSelf()) << "once the sheep has eaten the food the guide fed it";
}

TEST_F(Merge3Window, TheTopWheatGrantsTheBigRewardAtTheMergeThenTheBoxOpensOverHomeAndTheFarmComesBack) {
    FarmRun().Merge3ShowLevel = 12;
    FarmRun().Merge3ShowScore = FarmBoard({{35, "12"}, {36, "12"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    ASSERT_TRUE(window->bigRewardRoot->ActiveSelf());
    EXPECT_EQ(window->contentRect->node->Size().x, window->sliderWidthBeforeReward);
    const int coins = PlayerData::GoldCoin();
    window->ChangeTwoItem(35, 36);
    // Killed now: the reward and its mark are saved with the merge.
    EXPECT_TRUE(FarmRun().Merge3GetBigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
    const Ref<FlyRewardGiftBoxAndOpen> box =
        driver.WaitForWindow("FlyRewardGiftBoxAndOpen", 5).As<FlyRewardGiftBoxAndOpen>();
    driver.WaitForWindowToClose("Merge3View");
    driver.Wait(3);
    box->OnClickGetRewardBtn();
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 10);
    const Ref<Merge3View> back = driver.WaitForWindow("Merge3View").As<Merge3View>();
    EXPECT_NE(back, window);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500) << "the box only shows what the merge granted";
    EXPECT_FALSE(back->bigRewardRoot->ActiveSelf());
    EXPECT_EQ(back->contentRect->node->Size().x, back->sliderWidthAfterReward) << "the strip takes the box's room";
}

TEST_F(Merge3Window, ABigRewardBoxThatNeverArrivesLeavesTheFarmOpenAndClosingAsUsual) {
    const Ref<Merge3View> window = Open();
    window->farm->bigReward = MergeFarm::BigRewardConfig();
    window->isClaimingBigReward = true;
    MergeBigReward::OnBoxArrived(*window, nullptr, "Assets/Res/Effects/Spine/UI/MainScene/RewardBox11");
    EXPECT_FALSE(window->isClaimingBigReward);
    driver.Wait(1);
    int buttonsRedrawn = 0;
    ObserverMgr::addObserver("UpdateActivityBtn_WithoutCheck", Callback<>(Unowned([&] { ++buttonsRedrawn; })));
    window->OnClickClose();
    driver.WaitForWindowToClose("Merge3View");
    EXPECT_EQ(buttonsRedrawn, 1) << "the close's own steps ran";
}

TEST_F(Merge3Window, TheBorderOfTheBigRewardIsPresentedAtTheFirstOpeningOfARunOnly) {
    PrefsU::SetInt("Merge3HeadBorderShown", 0);
    GameMgr::isProfileItemDownloaded = true;
    const Ref<Merge3View> window = Open();
    EXPECT_EQ(window->GetBorderId(), 9);
    EXPECT_TRUE(window->showingHeadBorder);
    EXPECT_TRUE(window->mask->ActiveSelf()) << "the board waits for the border";
    EXPECT_FALSE(window->avatarTrans->ActiveSelf());
    const Ref<ShowHeadBorderAlert> show = driver.WaitForWindow("ShowHeadBorderAlert").As<ShowHeadBorderAlert>();
    EXPECT_EQ(PrefsU::GetInt("Merge3HeadBorderShown"), 1);
    driver.Wait(2);
    show->OnTapBtnClick();
    driver.WaitForWindowToClose("ShowHeadBorderAlert", 5);
    EXPECT_FALSE(window->showingHeadBorder);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_TRUE(window->avatarTrans->ActiveSelf());
    EXPECT_EQ(window->userAvatar->headBorderId, 9) << "the avatar wears the border to be won";
    window->OnClickClose();
    driver.WaitForWindowToClose("Merge3View");
    const Ref<Merge3View> again = Open();
    driver.Wait(1);
    EXPECT_FALSE(again->showingHeadBorder);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(ShowHeadBorderAlert::kKey));
}

TEST_F(Merge3Window, AfterHalfAMinuteTheHandPointsAtAPileOfTopFoodForABareSheep) {
    FarmRun().Merge3ShowScore =
        FarmBoard({{35, "27"}, {36, "27"}, {37, "27"}, {38, "27"}, {39, "27"}, {41, "27"}, {10, "2"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    driver.Wait(20);
    EXPECT_FALSE(window->isPlayingHandTips);
    driver.Wait(12);
    EXPECT_TRUE(window->isPlayingHandTips);
    EXPECT_TRUE(window->hand->ActiveSelf());
    EXPECT_LT(glm::length(window->hand->Position() - window->CellAt(35)->node->Position()), 1.f);
}

// A coin pops out of its cell as it is collected and the farm plays on; the top box shows what it held in the farm's
// reward window. Each is granted once, in the save that empties its cell.
TEST_F(Merge3Window, ACoinPopsOutOfItsCellAndTheTopBoxShowsItsPrizesInTheRewardWindow) {
    FarmRun().Merge3ShowScore = FarmBoard({{35, "14"}, {36, "22"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    const int coins = PlayerData::GoldCoin();
    const int popups = driver.PopupCount();
    for (int tap = 0; tap < 3; ++tap) window->OnCellTap(35);
    driver.Wait(0.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 5) << "item 14's five coins, once";
    EXPECT_EQ(window->Board().At(35).token.id, 0);
    EXPECT_EQ(FarmRun().Merge3ShowScore, window->Board().SaveCells());
    EXPECT_EQ(driver.PopupCount(), popups) << "no window stands between the player and the farm";

    window->OnCellTap(36);
    window->OnCellTap(36);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 105) << "the box's fixed hundred coins with one drawn prize";
    EXPECT_EQ(FarmRun().Merge3ShowScore, window->Board().SaveCells());
    driver.WaitForWindow("FlyRewardMergeActivity");
    EXPECT_TRUE(driver.Shows("Farm Rewards")) << "the farm's own title over what the box held";
}

// A bubble's tip opens just above it. Its advert choice waits grey while no advert has loaded and lights up in the
// open tip once one has; a bubble that allows no advert offers none.
TEST_F(Merge3Window, ABubblesTipOpensAboveItAndItsAdvertChoiceWaitsGreyUntilAnAdvertLoads) {
    const auto bubble = [](int id) {
        return MergeCore::CellToken::Bubble(id, DateTime::FromStamp(TimeU::Now() + 200'000)).ToString();
    };
    FarmRun().Merge3ShowScore = FarmBoard({{35, bubble(7)}, {36, bubble(3)}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->ShowGetTip(36);
    EXPECT_FALSE(window->getTip_adBtn->ActiveSelf() || window->getTip_adBtnGray->ActiveSelf()) << "item 3 allows none";
    window->ShowGetTip(35);
    EXPECT_TRUE(window->getTip_adBtnGray->ActiveSelf());
    EXPECT_FALSE(window->getTip_adBtn->ActiveSelf());
    driver.Step();
    const Vec2 arrow = driver.ScreenPointOf(window->getTipArrow), cell = driver.ScreenPointOf(window->CellAt(35)->node);
    EXPECT_NEAR(arrow.x, cell.x, 1) << "the tip's arrow points at its bubble";
    EXPECT_GT(arrow.y, cell.y);
    EXPECT_LT(arrow.y, cell.y + 150) << "the tip stands just above its bubble";
    EXPECT_GT(driver.ScreenPointOf(window->getTip).y, arrow.y);
    LoadRewardAdvert(driver);
    driver.Step();
    EXPECT_TRUE(window->getTip_adBtn->ActiveSelf());
    EXPECT_FALSE(window->getTip_adBtnGray->ActiveSelf());
}

// The tip's tail hangs from its bubble: its face runs on into the bubble's, where the bubble's rim and shadow once
// crossed the top of a tail drawn beneath it and cut it off.
TEST(Merge3BubbleTip, HangsItsTailFromItsBubbleWithNothingBetween) {
    Driver driver{{.draw = true}};
    ReturnWithTheBoards(driver, {int(ActivityType::Merge3)});
    SaveARunningFarm();
    FarmRun().Merge3ShowScore =
        FarmBoard({{38, MergeCore::CellToken::Bubble(5, DateTime::FromStamp(TimeU::Now() + 200'000)).ToString()}});
    FarmRun().SaveData();
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3View());
    const Ref<Merge3View> window = driver.WaitForWindow("Merge3View").As<Merge3View>();
    window->ShowGetTip(38);
    driver.Wait(1);
    const Bitmap picture = Renderer::Capture();
    // Screen points count up from the bottom, the picture's rows down from the top.
    const auto pixel = [&](int x, int y) { return picture.At(x, picture.height - 1 - y); };
    const Rect tail = driver.ScreenRectOf(window->getTipArrow), bubble = driver.ScreenRectOf(window->getTip);
    const int x = int(tail.Center().x);
    const uint8_t* face = pixel(x, int(tail.Center().y));
    int crossing = 0; // rows of another colour between the tail's middle and the bubble's face below its buttons
    for (int y = int(tail.Center().y); y < int(bubble.y + 45); ++y)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(pixel(x, y)[c]) - int(face[c])) > 12) {
                ++crossing;
                break;
            }
    EXPECT_EQ(crossing, 0);
}

TEST_F(Merge3Window, ABubbleWhoseAdvertIsAskedForCannotRunOutMeanwhileAndABoughtOneCostsItsPriceOnce) {
    LoadRewardAdvert(driver);
    const auto bubble = [](int id, int64_t endMs) {
        return MergeCore::CellToken::Bubble(id, DateTime::FromStamp(endMs)).ToString();
    };
    FarmRun().Merge3ShowScore =
        FarmBoard({{35, bubble(7, TimeU::Now() + 1500)}, {36, bubble(5, TimeU::Now() + 200'000)}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->ShowGetTip(35);
    EXPECT_TRUE(window->getTip_adBtn->ActiveSelf());
    window->OnClickGetTip_AD();
    // Held from the tap on: it outlives its end while the advert is fetched and played.
    EXPECT_TRUE(window->CellAt(35)->isShowAD);
    driver.Wait(3);
    EXPECT_TRUE(window->Board().InBubble(35) || window->Board().At(35).token.ToString() == "7");
    EXPECT_NE(window->Board().At(35).token.id, 14);

    window->ShowGetTip(36);
    const int coins = PlayerData::GoldCoin();
    window->OnClickGetTip_Buy();
    const Ref<MergeWindowView> confirm = driver.WaitForWindow("Merge3WindowView").As<MergeWindowView>();
    EXPECT_TRUE(window->CellAt(36)->isShowTip) << "held while its window is open";
    confirm->OnClickGetPao_buy();
    confirm->OnClickGetPao_buy();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins - 20) << "item 5's price, once";
    EXPECT_FALSE(window->CellAt(36)->isShowTip);
    EXPECT_NE(FarmRun().Merge3ShowScore.find("|5|"), std::string::npos);
}

// Each theme's farm finds its effects in its own folder, and wears its own name.
TEST_F(Merge3Window, EveryThemedFarmHasItsEffectsAndItsName) {
    const std::pair<ActivityTheme, std::string_view> themes[] = {
        {ActivityTheme::None, "Farm Merge"},
        {ActivityTheme::Halloween, "Harvest Moon Farm"},
        {ActivityTheme::Christmas, "Snowy Farm"},
    };
    for (const auto& [theme, name] : themes) {
        SCOPED_TRACE(EnumName(theme));
        FarmRun().activityInfos[int(ActivityType::Merge3)].Theme = int(theme);
        FarmRun().SaveData();
        const Ref<Merge3View> window = Open();
        driver.Wait(0.2f);
        for (const Ref<ObjectPool>& pool :
             {window->coverBreakPool, window->cloudBreakPool, window->createLightPool, window->lightPool})
            EXPECT_TRUE(pool->objectTemplate);
        EXPECT_TRUE(window->woolDrop);
        EXPECT_GT(window->shearableBackEff->ChildCount(), 0);
        EXPECT_TRUE(driver.Shows(name));
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge3View");
    }
}

// The Christmas farm's sleigh goes behind the farm for its second trail and comes back in front, by its animation's
// own events, without jumping; the other farms have no sleigh.
TEST_F(Merge3Window, TheChristmasSleighSwapsItsParentOnItsSecondTrailWithoutJumping) {
    {
        const Ref<Merge3View> plain = Open();
        EXPECT_FALSE(plain->node->GetComponentInChildren<Merge3ChristmasSpine>(true));
        plain->OnCloseBtn();
        driver.WaitForWindowToClose("Merge3View");
    }
    FarmRun().activityInfos[int(ActivityType::Merge3)].Theme = int(ActivityTheme::Christmas);
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    const Ref<Merge3ChristmasSpine> sleigh = window->node->GetComponentInChildren<Merge3ChristmasSpine>();
    ASSERT_TRUE(sleigh);
    const Ref<Node> trans = sleigh->spineTrans;
    const auto parentAndPlaceAround = [&](float seconds) {
        driver.Wait(seconds - 0.05f);
        const Vec3 before = trans->Position();
        driver.Wait(0.1f);
        EXPECT_LT(glm::length(Vec2(trans->Position() - before)), 40.f) << "no jump at " << seconds << " s";
        return trans->Parent();
    };
    EXPECT_EQ(trans->Parent(), sleigh->spineRoot);
    EXPECT_EQ(parentAndPlaceAround(7), sleigh->backRoot);
    EXPECT_EQ(parentAndPlaceAround(7), sleigh->spineRoot) << "back in front at the end of the second trail";
    EXPECT_EQ(parentAndPlaceAround(9), sleigh->backRoot) << "and again on the next round";
}

TEST_F(Merge3Window, TheHalloweenFarmsTopWheatCarriesItsTreatsAndOpensItsOwnWindowOnce) {
    FarmRun().activityInfos[int(ActivityType::Merge3)].Theme = int(ActivityTheme::Halloween);
    FarmRun().Merge3ShowLevel = 12;
    FarmRun().Merge3ShowScore = FarmBoard({{35, "12"}, {36, "12"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    EXPECT_FALSE(window->bigRewardBoxBtn->ActiveInHierarchy()) << "no big reward on this board";
    EXPECT_FALSE(window->showingHeadBorder);
    const int coins = PlayerData::GoldCoin();
    window->ChangeTwoItem(35, 36);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(window->Board().At(36).top.size(), 12u) << "55, four 17s and 38 to 44";
    const Ref<Merge3UnlockMaxAlert> top = driver.WaitForWindow("Merge3UnlockMaxAlert").As<Merge3UnlockMaxAlert>();
    EXPECT_TRUE(FarmRun().Merge3GetBigReward);
    const std::string templatePath = top->alertPath;
    ASSERT_TRUE(ResU::IsCached(templatePath));
    top->OnClose();
    driver.Wait(0.5f);
    EXPECT_NE(FarmRun().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << 8), 0);
    EXPECT_FALSE(ResU::IsCached(templatePath)) << "shown once a run, its template goes at once";
}

TEST_F(Merge3Window, InALaterRunTheAutomaticMergeUnlocksWhenAHarvestsFirstWheatLands) {
    FarmRun().Merge3TotalOpenTimes = 2;
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    EXPECT_FALSE(window->autoBtnParent->ActiveSelf());
    window->OnClickBox();
    driver.Wait(1);
    EXPECT_TRUE(FarmRun().IsMerge3AutoBtnUnlocked);
    EXPECT_TRUE(window->autoBtnParent->ActiveSelf());
}

// A first run left with its fourth field planted and the button still locked (the game killed while the seed flew)
// unlocks it as the farm opens again, as the planting would have: the button grows in and its guide follows.
TEST_F(Merge3Window, AFirstRunReopenedWithFourFieldsUnlocksTheAutomaticMergeWithItsGuide) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 9));
    FarmRun().Merge3TotalOpenTimes = 1;
    FarmRun().Merge3LandNum = MergeFarm::kMaxLands;
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    EXPECT_TRUE(FarmRun().IsMerge3AutoBtnUnlocked);
    EXPECT_TRUE(window->autoBtnParent->ActiveSelf());
    EXPECT_TRUE(Tween::IsTweening(window->autoBtnParent)) << "it grows in";
    driver.Wait(1.5f);
    EXPECT_FLOAT_EQ(window->autoBtnParent->LocalScale().x, 1);
    ASSERT_TRUE(window->guideView);
    EXPECT_EQ(window->guideView->GetCurGuideType(), 9);
}

TEST_F(Merge3Window, TheFirstSeedAndTheFirstFoodEachShowTheirGuideOnce) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 5) & ~(1 << 7));
    FarmRun().Merge3ShowScore = FarmBoard({{35, "37"}, {36, "27"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->OnCellTap(35);
    window->OnCellTap(35);
    EXPECT_NE(FarmRun().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << 5), 0);
    driver.Wait(2);
    ASSERT_TRUE(window->guideView);
    window->guideView->OnBgClick();
    driver.Wait(0.5f);
    window->OnCellTap(36);
    window->OnCellTap(36);
    EXPECT_EQ(FarmRun().Merge3WoolNum, 4);
    EXPECT_NE(FarmRun().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << 7), 0);
}

// Each farm sows, feeds and shears to its own sounds and at its own pace: the Christmas sheep shakes off snow and
// grows its wool a moment later, and both themed farms shear much faster than the plain one.
TEST_F(Merge3Window, EachThemedFarmSowsFeedsAndShearsToItsOwnSoundsAndPace) {
    const struct {
        ActivityTheme theme;
        std::string_view sowing, growing, woolMore;
        float shearing; // seconds from the tap to the falling wool
    } farms[] = {
        {ActivityTheme::None, "MainScene/Farm_sowing", "MainScene/Farm_Crops_grow", "MainScene/Farm_wool_more", 1.2f},
        {ActivityTheme::Halloween, "MainScene/Halloween_Farm_sowing", "MainScene/Halloween_Farm_Crops_grow",
         "MainScene/Halloween_Farm_wool_more", 0.1667f},
        {ActivityTheme::Christmas, "MainScene/Farm_sowing", "MainScene/Farm_Crops_grow",
         "MainScene/Christmas_Farm_wool_more", 0.1167f},
    };
    const auto wool = [](const Ref<Merge3View>& window) {
        int n = 0;
        for (int grid = 0; grid < 49; ++grid) n += window->Board().At(grid).token.id == MergeFarm::kFirstWool;
        return n;
    };
    for (const auto& farm : farms) {
        SCOPED_TRACE(int(farm.theme));
        FarmRun().activityInfos[int(ActivityType::Merge3)].Theme = int(farm.theme);
        FarmRun().Merge3ShowScore = FarmBoard({{35, "37"}, {36, "27"}});
        FarmRun().Merge3LandNum = 1;
        FarmRun().Merge3WoolNum = 0;
        FarmRun().SaveData();
        Audio::ClearHistory();
        const Ref<Merge3View> window = Open();
        window->OnCellTap(35);
        window->OnCellTap(35);
        driver.Wait(1);
        EXPECT_EQ(Audio::TimesPlayed(farm.sowing), 1);
        EXPECT_EQ(Audio::TimesPlayed(farm.growing), 1);
        window->OnCellTap(36);
        window->OnCellTap(36);
        driver.Wait(0.45f);
        const bool christmas = farm.theme == ActivityTheme::Christmas;
        EXPECT_EQ(Audio::TimesPlayed("MainScene/Christmas_Farm_snow_snow"), int(christmas));
        EXPECT_EQ(Audio::TimesPlayed(farm.woolMore), int(!christmas)) << "the Christmas wool comes a moment later";
        driver.Wait(0.5f);
        EXPECT_EQ(Audio::TimesPlayed(farm.woolMore), 1);
        EXPECT_EQ(window->shearableFrontEff->ActiveSelf(), !christmas) << "the Christmas sheep glows once it has eaten";
        driver.Wait(2.5f);
        EXPECT_TRUE(window->shearableFrontEff->ActiveSelf());

        window->OnClickWool();
        driver.Wait(farm.shearing - 0.05f);
        EXPECT_EQ(wool(window), 0);
        driver.Wait(0.1f);
        EXPECT_EQ(wool(window), 4);
        EXPECT_EQ(Audio::TimesPlayed("MainScene/Farm_wool_Smaller"), 0);
        driver.Wait(0.25f);
        EXPECT_EQ(Audio::TimesPlayed("MainScene/Farm_wool_Smaller"), 1) << "as the board is handed back";
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge3View");
    }
}

TEST_F(Merge3Window, TheFirstRewardOfAMergeWaitsForItsLandingThenItsGuideTapsItOnceAndLeavesTheCollectToThePlayer) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 2));
    FarmRun().Merge3ShowLevel = 3;
    FarmRun().Merge3UnlockCloudIdx = 5; // every cloud lifted: the coin may land anywhere
    FarmRun().Merge3ShowScore = FarmBoard({{35, "2"}, {36, "2"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->ChangeTwoItem(35, 36);
    ASSERT_GE(window->rewardGuideItem, 0) << "item 3 drops a coin";
    const int coin = window->rewardGuideItem;
    EXPECT_TRUE(window->mask->ActiveSelf()) << "held while the coin flies";
    driver.Wait(1.5f);
    ASSERT_TRUE(window->guideView);
    EXPECT_EQ(window->guideView->GetCurGuideType(), 2);
    EXPECT_FALSE(window->mask->ActiveSelf());
    window->guideView->OnBgClick();
    EXPECT_EQ(window->guideView->guideSubStep, 2);
    EXPECT_EQ(window->Board().Selected(), coin) << "the guide's tap selects it as the player's would";
    window->guideView->OnBgClick();
    driver.Wait(0.5f);
    EXPECT_FALSE(window->guideView);
    EXPECT_FALSE(window->isInGuide);
    const int coins = PlayerData::GoldCoin();
    window->OnCellTap(coin);
    EXPECT_GT(PlayerData::GoldCoin(), coins) << "the player's own second tap collects it";
}

// The first cloud's seed: the guide holds the board, its two taps plant the seed, and the board is free once the
// seed lands. Without a seed under the cloud the guide is spent and nothing holds the board.
TEST_F(Merge3Window, TheSeedUnderTheFirstCloudIsPlantedThroughItsGuide) {
    for (const bool seed : {true, false}) {
        SCOPED_TRACE(seed ? "a seed under the cloud" : "no seed");
        FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 4));
        FarmRun().Merge3ShowLevel = 2;
        FarmRun().Merge3UnlockCloudIdx = 1;
        FarmRun().Merge3LandNum = 1;
        FarmRun().Merge3ShowScore =
            FarmBoard({{0, "2"}, {1, "3"}, {7, "1"}, {8, seed ? "37" : "5"}, {37, "2"}, {38, "2"}});
        FarmRun().SaveData();
        const Ref<Merge3View> window = Open();
        window->ChangeTwoItem(37, 38);
        driver.Wait(4.5f);
        EXPECT_NE(FarmRun().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << 4), 0);
        if (!seed) {
            EXPECT_FALSE(window->guideView);
            EXPECT_FALSE(window->mask->ActiveSelf());
            EXPECT_TRUE(window->IsPlayable());
            window->OnCloseBtn();
            driver.WaitForWindowToClose("Merge3View");
            continue;
        }
        ASSERT_TRUE(window->guideView);
        EXPECT_EQ(window->guideView->GetCurGuideType(), 4);
        EXPECT_TRUE(window->mask->ActiveSelf()) << "the board waits for the seed";
        window->guideView->OnBgClick();
        EXPECT_EQ(window->Board().Selected(), 8);
        window->guideView->OnBgClick();
        EXPECT_EQ(FarmRun().Merge3LandNum, 2) << "the second tap planted it, in the record at once";
        driver.Wait(1);
        EXPECT_FALSE(window->mask->ActiveSelf());
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge3View");
    }
}

// The merge that lifts the first cloud also drops the first reward: the reward's guide shows first, and the
// seed's guide waits for it to end instead of being lost behind it with the board held for good.
TEST_F(Merge3Window, TheSeedsGuideWaitsForTheFirstRewardsGuideAndTheBoardIsFreedAfterBoth) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 2) & ~(1 << 4));
    FarmRun().Merge3ShowLevel = 2;
    FarmRun().Merge3UnlockCloudIdx = 1;
    FarmRun().Merge3LandNum = 1;
    FarmRun().Merge3ShowScore = FarmBoard({{0, "2"}, {1, "3"}, {7, "1"}, {8, "37"}, {37, "2"}, {38, "2"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->ChangeTwoItem(37, 38);
    ASSERT_GE(window->rewardGuideItem, 0) << "the merge drops a reward";
    driver.Wait(4.5f); // the player reads the reward's tip while the cloud fades
    ASSERT_TRUE(window->guideView);
    EXPECT_EQ(window->guideView->GetCurGuideType(), 2);
    window->guideView->OnBgClick();
    window->guideView->OnBgClick();
    driver.Wait(3);
    ASSERT_TRUE(window->guideView) << "the seed's guide follows";
    EXPECT_EQ(window->guideView->GetCurGuideType(), 4);
    window->guideView->OnBgClick();
    window->guideView->OnBgClick();
    EXPECT_EQ(FarmRun().Merge3LandNum, 2);
    driver.Wait(1.5f);
    EXPECT_FALSE(window->guideView);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_TRUE(window->IsPlayable());
}

TEST_F(Merge3Window, OnlyTheAutomaticMergesButtonEndsItsGuide) {
    FarmRun().SetActivityGuideState(ActivityType::Merge3, ((1 << 10) - 2) & ~(1 << 9));
    FarmRun().Merge3TotalOpenTimes = 2;
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    window->OnClickBox();
    driver.Wait(2);
    ASSERT_TRUE(window->guideView);
    EXPECT_EQ(window->guideView->GetCurGuideType(), 9);
    window->guideView->OnBgClick();
    window->guideView->PassGuide();
    driver.Step();
    ASSERT_TRUE(window->guideView) << "neither the background nor the skip closes it";
    EXPECT_EQ(window->autoMergeInactiveBtn->Parent(), window->guideView->guideRoot) << "the button is lifted";
    window->OnClickAutoMergeBtn();
    driver.Wait(0.5f);
    EXPECT_FALSE(window->guideView);
    EXPECT_EQ(window->autoMergeInactiveBtn->Parent(), window->autoBtnParent) << "and put back";
    EXPECT_TRUE(driver.WaitForWindow("Merge3AutoMergeAlert"));
}

TEST_F(Merge3Window, TheHalloweenFarmsTutorialSpeaksItsOwnWords) {
    FarmRun().activityInfos[int(ActivityType::Merge3)].Theme = int(ActivityTheme::Halloween);
    FarmRun().SetActivityGuideState(ActivityType::Merge3, 0);
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    driver.Wait(0.5f);
    ASSERT_TRUE(window->guideView);
    EXPECT_EQ(window->guideView->tipContent->TextId(), "2018357");
    EXPECT_EQ(MergeU::GetMerge3GuideText("2018193"), "2018359");
    EXPECT_EQ(MergeU::GetMerge3GuideText("2018021"), "2018021") << "a text without a theme of its own";
}

TEST_F(Merge3Window, WithoutBoxesTheFarmOffersTwoForAnAdvertUpToTheDailyCapOrALevel) {
    LoadRewardAdvert(driver);
    FarmRun().Merge3ItemNum = 0;
    FarmRun().SaveData();
    const int cap = ADMgr::mergeAdVo()->Caps;
    PlayerData::SetMerge3AdDailyTimes(cap - 1);
    const Ref<Merge3View> window = Open();
    window->OnClickBox();
    const Ref<Merge3GetBoxTips> tips = driver.WaitForWindow("Merge3GetBoxTips").As<Merge3GetBoxTips>();
    EXPECT_TRUE(tips->adBtn->ActiveSelf());
    EXPECT_FALSE(tips->giftBtn->ActiveSelf()) << "no gift chain runs";
    tips->OnAdBtnClick();
    tips->OnAdBtnClick();
    WatchAdvertToItsEnd(driver);
    // The advert pays once, however often it was tapped: two boxes, and the day's count with them.
    driver.WaitUntil("the boxes", [] { return FarmRun().Merge3ItemNum > 0; }, 10);
    driver.WaitForWindowToClose("Merge3GetBoxTips", 5);
    driver.Wait(1);
    EXPECT_EQ(FarmRun().Merge3ItemNum, 2);
    EXPECT_EQ(window->txtBoxNum->TextStr(), "2") << "the field shows them";
    EXPECT_EQ(PlayerData::Merge3AdDailyTimes(), cap);
    driver.Wait(1);
    Faults::Take();
    UIMgr::Instance()->CloseAllAlert(false, AlertName::Alert_Merge3View());
    driver.Wait(0.5f);

    FarmRun().Merge3ItemNum = 0;
    FarmRun().SaveData();
    window->OnClickBox();
    const Ref<Merge3GetBoxTips> again = driver.WaitForWindow("Merge3GetBoxTips").As<Merge3GetBoxTips>();
    EXPECT_FALSE(again->adBtn->ActiveSelf()) << "the day's adverts are spent";
    EXPECT_FALSE(again->adBtnGray->ActiveSelf());
    again->OnPlayBtnClick();
    driver.WaitForWindow("GameStartAlert");
    EXPECT_TRUE(UIMgr::Instance()->GetAlert(AlertName::Alert_Merge3View())) << "the farm waits under the level";
}

// An ended farm says so a moment after it opens; a running one says so once its end passes while it is open.
TEST_F(Merge3Window, TheFinishedTipShowsOnceTheFarmHasEnded) {
    FarmRun().SetActivityEndTime(ActivityType::Merge3, TimeU::Now() - 1000);
    const Ref<Merge3View> window = Open();
    EXPECT_TRUE(window->isFinished);
    driver.Wait(1);
    EXPECT_TRUE(window->finishTips->isOnShow);
}

TEST_F(Merge3Window, TheFinishedTipShowsWhenTheEndPassesWhileTheFarmIsOpen) {
    FarmRun().SetActivityEndTime(ActivityType::Merge3, TimeU::Now() + 20'000);
    const Ref<Merge3View> window = Open();
    driver.Wait(1);
    EXPECT_FALSE(window->finishTips->isOnShow) << "a running farm shows no finished tip";
    driver.Wait(20);
    EXPECT_TRUE(window->finishTips->isOnShow);
}

// An ended farm's tip hangs from its finished label on every shape of screen: it hides neither that label nor the
// title, as it once did on a phone and a tablet.
class Merge3FinishedTip : public testing::TestWithParam<Vec2Int> {};

TEST_P(Merge3FinishedTip, HangsUnderTheFinishedLabelClearOfTheTitle) {
    Driver driver{{.size = GetParam()}};
    ReturnWithTheBoards(driver, {int(ActivityType::Merge3)});
    SaveARunningFarm();
    FarmRun().SetActivityEndTime(ActivityType::Merge3, TimeU::Now() - 1000);
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3View());
    const Ref<Merge3View> window = driver.WaitForWindow("Merge3View").As<Merge3View>();
    driver.Wait(1);
    ASSERT_TRUE(window->finishTips->isOnShow);
    ASSERT_TRUE(window->txtFinished->ActiveInHierarchy());
    EXPECT_FALSE(driver.ScreenRectOf(window->finishTips->content).Overlaps(driver.ScreenRectOf(window->txtFinished)));
    for (const std::string& problem : driver.LayoutProblems()) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Merge3FinishedTip,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}),
                         [](const testing::TestParamInfo<Vec2Int>& shape) {
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

// Left alone, the farm shows a pair: each item leans towards the other and swells a little, twice, then rests.
TEST_F(Merge3Window, AnIdlePairLeansTowardsEachOtherSwellingTwiceAndComesToRest) {
    FarmRun().Merge3ShowScore = FarmBoard({{35, "2"}, {36, "2"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    ExpectTheIdlePairToLeanAndComeToRest(driver, window->CellAt(35)->mergeIcon->node,
                                         window->CellAt(36)->mergeIcon->node, Merge3View::IdleHintSeconds());
}

// Food offered to a woolly sheep stays where it is: a hand points at the scissors, the sheep's own reminder keeps
// quiet meanwhile, and shearing puts the hand away.
TEST_F(Merge3Window, FoodForAWoollySheepPointsAHandAtTheScissorsUntilItIsShorn) {
    FarmRun().Merge3ShowScore = FarmBoard({{35, "27"}});
    FarmRun().Merge3WoolNum = 4;
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    driver.Tap("Cell35");
    driver.Tap("Cell35");
    driver.Step();
    EXPECT_EQ(window->Board().At(35).token.id, 27);
    EXPECT_TRUE(window->clickSheepHand->ActiveSelf());
    driver.Wait(6);
    EXPECT_FALSE(window->hand->ActiveSelf()) << "one hand at the sheep is enough";
    window->OnClickWool();
    EXPECT_FALSE(window->clickSheepHand->ActiveSelf());
}

// A bare sheep eats its food while the board waits, and hands the board back once it has eaten.
TEST_F(Merge3Window, TheBoardWaitsWhileTheSheepEats) {
    FarmRun().Merge3ShowScore = FarmBoard({{35, "27"}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    driver.Tap("Cell35");
    driver.Tap("Cell35");
    driver.Wait(0.55f);
    EXPECT_EQ(FarmRun().Merge3WoolNum, 4);
    EXPECT_TRUE(window->mask->ActiveSelf()) << "the food has landed and the sheep is eating";
    driver.Wait(0.5f);
    EXPECT_FALSE(window->mask->ActiveSelf());
}

// The item pictures the farm loaded are let go a moment after it closes, and a later opening loads them again.
TEST_F(Merge3Window, TheFarmsItemPicturesAreReleasedWithIt) {
    FarmRun().Merge3ShowScore = FarmBoard({{35, "5"}});
    FarmRun().SaveData();
    const std::string path = ResU::GetLoadSpriteFromAtlasPath("Merge3_remote", Merge3ItemCFG::getVo(5)->Icon);
    Ref<Merge3View> window = Open();
    driver.Wait(0.5f);
    EXPECT_TRUE(ResU::IsCached(path));
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge3View");
    driver.Wait(6);
    EXPECT_FALSE(ResU::IsCached(path));
    window = Open();
    driver.Wait(0.5f);
    EXPECT_TRUE(ResU::IsCached(path));
}

// However a farm bubble ends, it pops: the item swells to 1.2 and settles while the bubble fades for 0.4 s, and then
// the burst shows; the bubble's window shows the item's own picture, named by its number.
TEST_F(Merge3Window, ABubblePopsHoweverItEnds) {
    LoadRewardAdvert(driver);
    PlayerData::SetGoldCoin(1000);
    const std::string bubble = MergeCore::CellToken::Bubble(5, TimeU::DateTimeUtcNow().AddSeconds(200)).ToString();
    FarmRun().Merge3ShowScore = FarmBoard({{35, bubble}, {36, bubble}, {37, bubble}, {38, bubble}});
    FarmRun().SaveData();
    const Ref<Merge3View> window = Open();
    const auto inWindow = [&](int grid, bool buy) {
        window->ShowGetTip(grid);
        buy ? window->OnClickGetTip_Buy() : window->OnClickGetTip_Zhen();
        const Ref<MergeWindowView> confirm = driver.WaitForWindow("Merge3WindowView").As<MergeWindowView>();
        EXPECT_EQ(confirm->imgPaoIcon->GetSprite().Name(), "5") << "the picture named by the item's number";
        buy ? confirm->OnClickGetPao_buy() : confirm->OnClickGetPao_break();
    };
    const struct {
        const char* way;
        int grid;
        std::function<void()> end;
        int leaves;
    } ways[] = {
        {"runs out", 35, [&] { window->OnBubbleRanOut(35); }, 14},
        {"given up", 36, [&] { inWindow(36, false); }, 14},
        {"bought", 37, [&] { inWindow(37, true); }, 5},
        {"freed by an advert", 38,
         [&] {
             window->ShowGetTip(38);
             window->OnClickGetTip_AD();
             WatchAdvertToItsEnd(driver);
             driver.WaitUntil("the advert's end", [&] { return !window->CellAt(38)->isShowAD; }, 30);
         },
         5},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const Ref<Merge3Icon> icon = window->CellAt(way.grid)->mergeIcon;
        ASSERT_TRUE(icon->bubbleEff);
        way.end();
        EXPECT_EQ(window->Board().At(way.grid).token.ToString(), std::to_string(way.leaves));
        EXPECT_TRUE(icon->pao->ActiveSelf()) << "the bubble fades rather than vanishing";
        EXPECT_FALSE(icon->timeObj->ActiveSelf());
        driver.Wait(0.2f);
        EXPECT_GT(icon->node->LocalScale().x, 1.1f);
        EXPECT_LT(icon->pao->GetComponent<Image>()->GetColor().a, 1.f);
        EXPECT_FALSE(icon->bubbleEff->ActiveSelf()) << "the burst waits for the fade";
        driver.Wait(0.25f);
        EXPECT_FALSE(icon->pao->ActiveSelf());
        EXPECT_TRUE(icon->bubbleEff->ActiveSelf()) << "then bursts";
        driver.Wait(1);
        EXPECT_FALSE(icon->bubbleEff->ActiveSelf());
        EXPECT_FLOAT_EQ(icon->node->LocalScale().x, 1);
    }
}
