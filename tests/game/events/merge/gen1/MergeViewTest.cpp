// The first two merge boards through their real windows: what a merge grants and saves at once, what a reopened
// board keeps, and what the closing of an ended board pays.
// It stays whole: its cases open the boards through the one fixture at its top and read the record it saves.
#include "game/events/merge/gen1/MergeView.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/audio/Audio.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Files.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeLevelStrip.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/MergeCells.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gtest/gtest.h>

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }

// Cells of 25, all `rest` but those given.
std::string Cells(std::initializer_list<std::pair<int, std::string>> items, std::string rest = "0") {
    return MergeCells::SavedCells(25, items, rest);
}

// A board on a stage of its own, for a screen unlike the fixture's: its event open, its tutorial behind the player.
Ref<MergeBoxBoard> OpenOnOwnStage(Driver& driver, ActivityType type) {
    ReturnWithTheBoards(driver, {int(type)});
    Record().OpenActivity(type, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    Record().SetActivityGuideState(type, 3);
    Record().SaveData();
    const bool second = type == ActivityType::Merge2;
    UIMgr::Instance()->ShowAlert(second ? AlertName::Alert_Merge2View() : AlertName::Alert_MergeView());
    return driver.WaitForWindow(second ? "Merge2View" : "MergeView").As<MergeBoxBoard>();
}

std::string BubbleToken(int id, int64_t endMs) {
    return MergeCore::CellToken::Bubble(id, DateTime::FromStamp(endMs)).ToString();
}

class MergeBoardWindow : public testing::Test {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge)}, 1000);
        ActivityData& data = Record();
        data.OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        data.SetActivityGuideState(ActivityType::Merge, 3); // the first opening's steps are behind the player
        data.MergeItemNum = 10;
        data.SaveData();
    }

    Ref<MergeView> Open() {
        UIMgr::Instance()->ShowAlert(AlertName::Alert_MergeView());
        return driver.WaitForWindow("MergeView").As<MergeView>();
    }

    Driver driver;
};

}

// The big reward that the account's other device reached comes with its copy's notes: the top item reached here marks
// it, and pays nothing more.
TEST_F(MergeBoardWindow, TheTopItemReachedAfterTheOtherDevicePaidItsBigRewardPaysNothingMore) {
    Record().MergeShowLevel = 10;
    Record().MergeShowScore = Cells({{3, "10"}, {4, "10"}});
    Record().SaveData();
    PlayerData::NoteRunPaid(ActivityType::Merge, "2_500", MergeU::kTopItemPart);
    const Ref<MergeView> window = Open();
    const int coins = PlayerData::GoldCoin();
    window->ChangeTwoItem(3, 4);
    driver.Step();
    EXPECT_TRUE(Record().MergeGetBigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
}

TEST_F(MergeBoardWindow, TheMergeThatMakesTheTopItemGrantsTheBigRewardAndMarksItAtOnce) {
    Record().MergeShowLevel = 10;
    Record().MergeShowScore = Cells({{3, "10"}, {4, "10"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const int coins = PlayerData::GoldCoin();
    window->ChangeTwoItem(3, 4);
    driver.Step();
    // Killed now, the game has the big reward, knows it has it, and holds the top item.
    EXPECT_TRUE(Record().MergeGetBigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
    // Noted with its run, so that the account's other device, which may reach the top item apart, is paid once.
    EXPECT_TRUE(PlayerData::GetSettledRuns().PaidFor(
        int(ActivityType::Merge), Record().GetActivityInfo(ActivityType::Merge).EndTime, MergeU::kTopItemPart));
    EXPECT_EQ(Record().MergeShowLevel, 11);
    EXPECT_EQ(window->board->At(4).token.id, 11);
    EXPECT_EQ(Record().MergeShowScore, window->board->SaveCells());
    // The page and the chest only show it.
    driver.WaitForWindow("MergeNewItem").As<MergeNewItem>()->OnCloseBtn();
    driver.Wait(6);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500);
}

// The halo on the strip stands on the level reached, not where the strip's icons stood before it was laid out.
TEST_F(MergeBoardWindow, TheStripsHaloMarksTheLevelReached) {
    Record().MergeShowLevel = 2;
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const float pitch = window->levelIcons[2]->node->Position().x - window->levelIcons[1]->node->Position().x;
    ASSERT_GT(pitch, 0) << "the strip is laid out";
    EXPECT_NEAR(window->levelLit->Position().x, window->levelIcons[1]->node->Position().x, pitch / 10);
}

// A new level: the strip's fill runs on to the middle of its icon after a moment, then the icon turns in lit and
// sparkles.
TEST_F(MergeBoardWindow, TheStripFillsToANewLevelAndItsIconTurnsIn) {
    Record().MergeShowLevel = 3;
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const float atThree = window->sliderFill->FillAmount();
    EXPECT_NEAR(atThree, 2.5f / 11, 0.01f) << "to the middle of the third of eleven icons";
    Record().MergeShowLevel = 4;
    window->AdvanceStrip();
    driver.Wait(0.15f);
    EXPECT_EQ(window->sliderFill->FillAmount(), atThree) << "the fill waits a moment";
    driver.Wait(0.7f);
    EXPECT_NEAR(window->sliderFill->FillAmount(), 3.5f / 11, 0.01f);
    driver.Wait(0.8f);
    EXPECT_TRUE(window->sliderEff->ActiveSelf());
    EXPECT_NEAR(window->sliderEff->Position().x, window->levelIcons[3]->node->Position().x, 1);
    EXPECT_EQ(window->levelIcons[3]->GetColor(), MergeLevelStrip::kLevelReached);
}

TEST_F(MergeBoardWindow, AReopenedBoardKeepsItsItemsStoresAndBubbleTimeAndPopsWhatRanOut) {
    const int64_t now = TimeU::Now();
    // A full board: the stored items wait for a free cell.
    Record().MergeShowScore =
        Cells({{0, "3"}, {1, BubbleToken(7, now + 120'000)}, {2, BubbleToken(5, now - 1000)}}, "1");
    Record().MergeSaveID = "0_13,17";
    Record().SaveData();
    Ref<MergeView> window = Open();
    EXPECT_TRUE(window->board->InBubble(1));
    EXPECT_EQ(window->board->At(2).token.id, 13) << "a bubble that ran out while the board was closed leaves a coin";
    EXPECT_EQ(window->board->LiveBubbles(), 1);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("MergeView");
    window = Open();
    EXPECT_EQ(window->board->At(0).stored, (std::vector<int>{13, 17}));
    EXPECT_TRUE(window->board->InBubble(1));
    EXPECT_EQ(window->board->At(1).token.BubbleEnd(), DateTime::FromStamp(now + 120'000));
    // Its count-down runs out in its time, and leaves the first coin.
    driver.Wait(121);
    EXPECT_FALSE(window->board->InBubble(1));
    EXPECT_EQ(window->board->At(1).token.id, 13);
}

TEST_F(MergeBoardWindow, ABubbleWhoseAdvertIsAskedForCannotRunOutMeanwhile) {
    LoadRewardAdvert(driver);
    Record().MergeShowScore = Cells({{1, BubbleToken(7, TimeU::Now() + 1500)}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->ShowGetTip(1);
    window->OnClickGetTip_AD();
    // Held from the tap on: it outlives its end while the advert is fetched and played.
    EXPECT_TRUE(window->CellAt(1)->isShowAD);
    driver.Wait(3);
    EXPECT_TRUE(window->board->InBubble(1));
}

// The tip's advert choice waits grey until an advert has loaded, and the advert frees the bubble it was asked for,
// also when its tip was closed in the moment before the advert came up.
TEST_F(MergeBoardWindow, ABubblesAdvertChoiceLightsWhenAnAdvertLoadsAndFreesItsBubbleOnce) {
    Record().MergeShowScore =
        Cells({{1, BubbleToken(7, TimeU::Now() + 200'000)}, {2, BubbleToken(3, TimeU::Now() + 200'000)}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->ShowGetTip(2);
    EXPECT_FALSE(window->getTip_adBtn->ActiveSelf() || window->getTip_adBtnGray->ActiveSelf()) << "item 3 allows none";
    window->ShowGetTip(1);
    EXPECT_TRUE(window->getTip_adBtnGray->ActiveSelf());
    EXPECT_FALSE(window->getTip_adBtn->ActiveSelf());
    LoadRewardAdvert(driver);
    driver.Step();
    EXPECT_TRUE(window->getTip_adBtn->ActiveSelf());
    EXPECT_FALSE(window->getTip_adBtnGray->ActiveSelf());

    window->OnClickGetTip_AD();
    window->OnClickCloseGetTip();
    window->OnLookAdEnd2(true);
    EXPECT_TRUE(Record().MergeShowScore.starts_with("0|7|")) << "freed in the record at once";
    EXPECT_FALSE(window->CellAt(1)->isShowAD);
    EXPECT_FALSE(window->board->InBubble(1));
    EXPECT_TRUE(window->board->InBubble(2));
    window->OnLookAdEnd2(true);
    EXPECT_TRUE(window->board->InBubble(2)) << "one advert frees one bubble";
}

// A reminder pops over the advert button soon after opening, stays three seconds and comes back every 24 seconds,
// until the day's adverts are used up.
TEST_F(MergeBoardWindow, TheAdvertReminderComesSoonAfterOpeningThenEveryTwentyFourSeconds) {
    LoadRewardAdvert(driver);
    const Ref<MergeView> window = Open();
    driver.WaitUntil("the first reminder", [&] { return window->adTipShowCount > 0; }, 1.2f);
    EXPECT_TRUE(window->isShowAdTip);
    EXPECT_EQ(window->adTipShowCount, 1);
    driver.Wait(3.3f);
    EXPECT_FALSE(window->isShowAdTip);
    EXPECT_FLOAT_EQ(window->adTip->LocalScale().x, 0);
    driver.Wait(19);
    EXPECT_EQ(window->adTipShowCount, 1);
    driver.Wait(2.5f);
    EXPECT_EQ(window->adTipShowCount, 2);

    PlayerData::SetMergeAdDailyTimes(ADMgr::mergeAdVo()->Caps);
    window->RefreshAdBtn();
    EXPECT_FALSE(window->saveBtn->ActiveSelf() || window->saveBtnGray->ActiveSelf());
    driver.Wait(30);
    EXPECT_EQ(window->adTipShowCount, 2) << "none once the day's adverts are used up";
}

// Left open as its run ends, the board takes its advert button away with the end, though this board has no finish
// tip to show: the button stood on, lit, and its presses did nothing.
TEST_F(MergeBoardWindow, TheAdvertButtonGoesWithTheEndUnderTheOpenBoard) {
    LoadRewardAdvert(driver);
    const Ref<MergeView> window = Open();
    driver.Wait(1);
    ASSERT_TRUE(window->saveBtn->ActiveSelf());
    driver.SetClock(Record().GetActivityInfo(ActivityType::Merge).EndTime + 60'000);
    driver.Wait(2);
    EXPECT_FALSE(window->saveBtn->ActiveSelf() || window->saveBtnGray->ActiveSelf()) << "an ended run sells no boxes";
}

TEST_F(MergeBoardWindow, ABoughtBubbleCostsItsPriceOnceAndFreesItsItem) {
    const int64_t now = TimeU::Now();
    Record().MergeShowScore = Cells({{1, BubbleToken(7, now + 200'000)}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->ShowGetTip(1);
    window->OnClickGetTip_Buy();
    const Ref<MergeWindowView> confirm = driver.WaitForWindow("MergeWindowView").As<MergeWindowView>();
    const int coins = PlayerData::GoldCoin();
    confirm->OnClickGetPao_buy();
    confirm->OnClickGetPao_buy();
    driver.Step();
    EXPECT_EQ(PlayerData::GoldCoin(), coins - 40) << "item 7's price, once";
    EXPECT_EQ(Record().MergeShowScore, Cells({{1, "7"}}));
}

// Too few coins for a bubble: the coin shop takes the board's place, and the board is back when the shop closes,
// its bubble as it was.
TEST_F(MergeBoardWindow, TooFewCoinsForABubbleGoToTheShopAndBackToTheBoard) {
    const int64_t end = TimeU::Now() + 200'000;
    Record().MergeShowScore = Cells({{1, BubbleToken(7, end)}});
    Record().SaveData();
    PlayerData::SetGoldCoin(39);
    const Ref<MergeView> window = Open();
    window->ShowGetTip(1);
    window->OnClickGetTip_Buy();
    driver.WaitForWindow("MergeWindowView").As<MergeWindowView>()->OnClickGetPao_buy();
    const Ref<CoinStoreAlert> shop = driver.WaitForWindow("CoinStoreAlert").As<CoinStoreAlert>();
    driver.WaitForWindowToClose("MergeView");
    EXPECT_EQ(PlayerData::GoldCoin(), 39);
    shop->OnCloseBtn();
    const Ref<MergeView> back = driver.WaitForWindow("MergeView").As<MergeView>();
    EXPECT_NE(back, window);
    EXPECT_TRUE(back->board->InBubble(1));
    EXPECT_EQ(back->board->At(1).token.BubbleEnd(), DateTime::FromStamp(end));
}

// A bubble that ends pops: the item swells and settles while the bubble fades away; the coin it leaves stays.
TEST_F(MergeBoardWindow, ABrokenBubblePopsAndLeavesItsCoin) {
    Record().MergeShowScore = Cells({{1, BubbleToken(7, TimeU::Now() + 200'000)}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const Ref<MergeIcon> visual = window->CellAt(1)->mergeIcon;
    window->OnBubbleBroken(1);
    EXPECT_EQ(Record().MergeShowScore, Cells({{1, "13"}})) << "saved with the break";
    EXPECT_TRUE(visual->pao->ActiveSelf()) << "the bubble fades rather than vanishing";
    EXPECT_FALSE(visual->timeObj->ActiveSelf());
    driver.Wait(0.15f);
    EXPECT_GT(visual->node->LocalScale().x, 1.1f);
    driver.Wait(0.5f);
    EXPECT_FALSE(visual->pao->ActiveSelf());
    EXPECT_EQ(visual->node->LocalScale(), Vec3(1));
    EXPECT_TRUE(visual->node->ActiveSelf());
}

// The last box: a moment later the play button grows where the box button shrinks, and it opens the next level's
// start window over the board.
TEST_F(MergeBoardWindow, AfterTheLastBoxThePlayButtonGrowsAndStartsALevelOverTheBoard) {
    Record().MergeItemNum = 1;
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->OnClickBox();
    EXPECT_EQ(Record().MergeItemNum, 0);
    EXPECT_EQ(window->boxBtn->LocalScale().x, 1) << "not at once";
    EXPECT_EQ(window->playBtn->LocalScale().x, 0);
    driver.Wait(1.6f);
    EXPECT_EQ(window->boxBtn->LocalScale().x, 0);
    EXPECT_EQ(window->playBtn->LocalScale().x, 1);
    window->OnClickPlay();
    driver.WaitForWindow("GameStartAlert");
    EXPECT_FALSE(window->IsClosed()) << "the board waits beneath";
}

// The last gift item of a board whose event has ended and whose boxes are spent brings neither button back.
TEST_F(MergeBoardWindow, TheLastGiftItemOfAnEndedEventBringsBackNoButton) {
    Record().MergeItemNum = 0;
    Record().MergeGiftCount = 1;
    Record().MergeShowLevel = 9;
    Record().MergeShowScore = Cells({{0, "3"}}, "3"); // full: the gift waits on its button
    Record().SaveData();
    const Ref<MergeView> window = Open();
    driver.MoveClock(4 * 24 * 3600);
    window->isFinished = true; // as if opened after the end
    window->board->Clear(5);
    window->OnClickGiftItem();
    EXPECT_EQ(Record().MergeGiftCount, 0);
    driver.Wait(1.6f);
    EXPECT_EQ(window->itemBtn->LocalScale().x, 0);
    EXPECT_EQ(window->playBtn->LocalScale().x, 0);
    EXPECT_EQ(window->boxBtn->LocalScale().x, 0);
}

// A bubble's tip over any column of the board stays on the screen, its arrow pointing down at the bubble.
TEST_F(MergeBoardWindow, ABubblesTipOverAnyColumnStaysOnTheScreenPointingAtIt) {
    const int64_t end = TimeU::Now() + 200'000;
    Record().MergeShowScore = Cells({{10, BubbleToken(7, end)},
                                     {11, BubbleToken(7, end)},
                                     {12, BubbleToken(7, end)},
                                     {13, BubbleToken(7, end)},
                                     {14, BubbleToken(7, end)}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    for (int cell = 10; cell <= 14; ++cell) {
        window->ShowGetTip(cell);
        driver.Wait(0.3f);
        const Rect tip = driver.ScreenRectOf(window->getTip->content);
        EXPECT_GE(tip.x, 0) << cell;
        EXPECT_LE(tip.x + tip.width, 1080) << cell;
        ASSERT_TRUE(window->getTip->downArrow->ActiveInHierarchy()) << cell;
        EXPECT_FALSE(window->getTip->upArrow->ActiveSelf() || window->getTip->leftArrow->ActiveSelf()) << cell;
        const Rect arrow = driver.ScreenRectOf(window->getTip->downArrow);
        const Rect bubble = driver.ScreenRectOf(window->CellAt(cell)->node);
        EXPECT_GT(arrow.Center().x, bubble.x) << cell;
        EXPECT_LT(arrow.Center().x, bubble.x + bubble.width) << cell;
        const float toBubble = bubble.Center().y - arrow.Center().y, toTip = tip.Center().y - arrow.Center().y;
        EXPECT_LT(toBubble * toTip, 0) << cell << ": the arrow stands between the bubble and the tip's body";
        window->OnClickCloseGetTip();
        EXPECT_FALSE(window->getTip->isOnShow);
    }
}

// A collected coin's label swells, then rises and fades; an opened gift shows what it gave in the merge boards'
// reward window.
TEST_F(MergeBoardWindow, ACoinsLabelRisesAndFadesAndAnOpenedGiftShowsItsRewards) {
    Record().MergeShowScore = Cells({{2, "14"}, {3, "21"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const int coins = PlayerData::GoldCoin();
    window->OnCellTap(2);
    window->OnCellTap(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 15);
    driver.Wait(0.9f);
    const Ref<CanvasGroup> label = window->tranFlyReward->GetComponent<CanvasGroup>();
    ASSERT_TRUE(label);
    EXPECT_LT(label->Alpha(), 0.7f) << "fading as it rises";
    driver.Wait(0.5f);
    EXPECT_FALSE(window->tranFlyReward->ActiveSelf());
    window->OnCellTap(3);
    window->OnCellTap(3);
    EXPECT_EQ(window->board->At(3).token.id, 0);
    driver.WaitForWindow("FlyRewardMergeActivity");
}

// A tapped gift shows what it holds over itself, leaning away from the board's edge, until the next touch; a gift
// below the top of its chain shows it again on its second tap, and the top one opens.
TEST_F(MergeBoardWindow, ATappedGiftShowsWhatItHoldsUntilTheNextTouch) {
    Record().MergeShowScore = Cells({{0, "18"}, {2, "21"}, {4, "14"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    driver.Wait(0.5f);
    driver.Tap(window->CellAt(0)->node);
    driver.Wait(0.2f);
    ASSERT_TRUE(window->rewardBoxTip->isOnShow);
    EXPECT_EQ(window->rewardBoxTip->directionType, DirectionType::LeftUp);
    const float above =
        driver.ScreenPointOf(window->rewardBoxTip->node).y - driver.ScreenPointOf(window->CellAt(0)->node).y;
    EXPECT_GT(std::abs(above), 40) << "over the gift, not on it";
    driver.Tap(window->CellAt(0)->node);
    driver.Wait(0.2f);
    EXPECT_TRUE(window->rewardBoxTip->isOnShow) << "a gift that cannot open yet shows it again";
    EXPECT_EQ(window->board->At(0).token.id, 18);
    driver.Tap(window->CellAt(4)->node);
    driver.Wait(0.2f);
    EXPECT_FALSE(window->rewardBoxTip->isOnShow) << "another touch hides it";

    driver.Tap(window->CellAt(2)->node);
    driver.Wait(0.2f);
    EXPECT_EQ(window->rewardBoxTip->directionType, DirectionType::Up);
    driver.Tap(window->CellAt(2)->node);
    driver.Wait(0.2f);
    EXPECT_FALSE(window->rewardBoxTip->isOnShow);
    EXPECT_EQ(window->board->At(2).token.id, 0) << "the top gift opens";
}

// The drop highlight moves with the drag from one mergeable cell to the next, the one left closing with its
// animation; a merge puts it out at once and the cell keeps its first layer for the next time.
TEST_F(MergeBoardWindow, TheDropHighlightOpensClosesAndGoesOutAtAMerge) {
    Record().MergeShowScore = Cells({{0, "3"}, {1, "3"}, {2, "3"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const auto playing = [](const Ref<Node>& light) {
        const Ref<Skeleton> skeleton = light ? light->GetComponent<Skeleton>() : nullptr;
        return skeleton && skeleton->Current() ? skeleton->Current()->Name() : std::string();
    };
    window->ShowItemLight(1, true);
    ASSERT_TRUE(window->inLight.Light1(1) && window->inLight.Light2(1));
    EXPECT_EQ(playing(window->inLight.Light1(1)), "dragLightStart");
    EXPECT_EQ(playing(window->inLight.Light2(1)), "dragHighLight");
    const Ref<CanvasGroup> glow = window->inLight.Light2(1)->GetComponent<CanvasGroup>();
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->Alpha(), 0) << "the second layer fades in";
    driver.Wait(0.7f);
    EXPECT_NEAR(glow->Alpha(), 1, 0.01f);
    EXPECT_EQ(playing(window->inLight.Light2(1)), "dragLightIdle");

    window->ShowItemLight(2, true);
    EXPECT_EQ(window->inLight.Lit(), 2);
    EXPECT_EQ(playing(window->inLight.Light1(1)), "dragLightEnd");
    EXPECT_FALSE(window->inLight.Light2(1));
    driver.Wait(0.5f);
    EXPECT_FALSE(window->inLight.Light1(1)) << "back in the pool once closed";
    window->ShowItemLight(-1, false);

    // A real drag of cell 0 onto cell 1 merges there: no closing animation is left over the new item.
    driver.Wait(0.5f);
    driver.Drag(driver.ScreenPointOf(window->CellAt(0)->node), driver.ScreenPointOf(window->CellAt(1)->node));
    driver.Wait(0.1f);
    ASSERT_EQ(window->board->At(1).token.id, 4);
    const Ref<Node> kept = window->inLight.Light1(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->ActiveSelf());
    window->ShowItemLight(1, true);
    EXPECT_EQ(window->inLight.Light1(1), kept) << "the cell's first layer is used again";
    EXPECT_TRUE(kept->ActiveSelf());
}

// A themed board wears the plain one's template under its theme's name and background.
TEST_F(MergeBoardWindow, AThemedBoardBearsItsThemesNameAndBackground) {
    Record().SetActivityTheme(ActivityType::Merge, ActivityTheme::Halloween);
    Record().SaveData();
    const Ref<MergeView> window = Open();
    EXPECT_EQ(window->txtTitle->TextStr(), LanguageMgr::GetText("2018026"));
    const Ref<Image> background = window->bgObj->GetComponent<Image>();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetSprite(),
              Sprite::Load(ResU::GetLoadSpriteFromNotAtlasPath("MergeUI_Halloween_remote", "AlertBg2")));
    // A tablet's curtain over the top is the theme's, in the dusk of its sky, not the plain garden's green.
    const Ref<Image> curtain = window->topCurtain->GetComponent<Image>();
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->GetSprite(),
              Sprite::Load(ResU::GetLoadSpriteFromNotAtlasPath("MergeUI_Halloween_remote", "curtain")));
    EXPECT_NE(curtain->GetSprite(), Sprite::Load(ResU::GetLoadSpriteFromNotAtlasPath("MergeUI_remote", "curtain")));
}

// The new level's page takes the back key and taps only once its prompt to tap has shown, after its titles and glow.
TEST_F(MergeBoardWindow, TheNewLevelsPageTakesTheBackKeyOnceItsPromptShows) {
    Record().MergeShowLevel = 3;
    Record().MergeShowScore = Cells({{3, "3"}, {4, "3"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->ChangeTwoItem(3, 4);
    const Ref<MergeNewItem> page = driver.WaitForWindow("MergeNewItem").As<MergeNewItem>();
    driver.Wait(0.1f);
    page->OnClickNewPage();
    EXPECT_FALSE(page->IsClosed()) << "a tap waits for the page too";
    EXPECT_FALSE(page->newPageEff->ActiveSelf()) << "the glow comes after the titles";
    driver.WaitUntil("the prompt", [&] { return page->tapToContinue->ActiveSelf(); }, 3);
    EXPECT_NEAR(page->txtNewPageTile2->node->LocalScale().x, 1, 0.01f);
    EXPECT_TRUE(page->newPageEff->ActiveSelf());
    page->OnEscape();
    EXPECT_FALSE(page->IsClosed()) << "the prompt is still coming in";
    driver.Wait(0.3f);
    page->OnEscape();
    EXPECT_TRUE(page->IsClosed());
}

TEST_F(MergeBoardWindow, ClosingAnEndedBoardPaysWhatItHeldOnceInThatFrame) {
    Record().MergeShowScore = Cells({{0, "14"}, {1, "13"}});
    Record().MergeItemNum = 3;
    Record().SaveData();
    const Ref<MergeView> window = Open();
    driver.MoveClock(4 * 24 * 3600);
    window->OnCloseBtn(); // opened before the end: the leftovers wait for the next closing of an ended board
    driver.WaitForWindowToClose("MergeView");
    EXPECT_EQ(Record().MergeShowScore, Cells({{0, "14"}, {1, "13"}}));
    ActivityMgr::CheckMergeActivity(false);
    const int coins = PlayerData::GoldCoin();
    const Ref<MergeView> ended = Open();
    ended->OnCloseBtn();
    ended->OnCloseBtn();
    driver.Step();
    // Killed now, the game has the coins and the booster, and the board is gone with its event.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 20);
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::Merge));
    EXPECT_EQ(Record().MergeShowScore, "");
    EXPECT_EQ(Record().MergeItemNum, 0);
}

// What an ended board held shows in the merge reward layer of its own look, under the event's title and the line
// that says why; the boxes left unspent follow as the booster they became, and then the pop-ups go on.
TEST_F(MergeBoardWindow, AnEndedBoardsLeftoversShowInItsRewardLayerAndItsBoxesAfter) {
    Record().MergeShowScore = Cells({{0, "14"}, {1, "13"}});
    Record().MergeItemNum = 3;
    Record().SaveData();
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMergeActivity(false);
    const Ref<MergeView> ended = Open();
    ended->OnCloseBtn();
    Ref<FlyRewardMergeActivity> layer = driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Generation(), ActivityType::Merge);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2012026")));
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018018")));
    driver.Wait(2);
    ASSERT_FALSE(layer->Cells().empty());
    EXPECT_EQ(layer->Cells()[0]->CurRewardType(), SingleRewardType::Merge);
    driver.Tap("getRewardBtn");
    driver.WaitUntil("the leftovers to fly home", [&] { return !layer; }, 5);
    layer = driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->node->FindDescendant("title")->GetComponent<TextLabelEx>()->TextStr(),
              LanguageMgr::GetText("1002025"));
    driver.Wait(3.5f);
    ASSERT_EQ(layer->Cells().size(), 1u);
    EXPECT_EQ(layer->Cells()[0]->itemId, 21);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardMergeActivity", 5);
}

// The board's own reward layer may still be up as the ended board closes (boxes an advert brought): what it held
// shows once that layer has gone, and the pop-ups go on after it.
TEST_F(MergeBoardWindow, AnEndedBoardsLeftoversWaitForTheRewardLayerAlreadyUp) {
    Record().MergeShowScore = Cells({{0, "14"}, {1, "13"}});
    Record().SaveData();
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMergeActivity(false);
    const Ref<MergeView> ended = Open();
    const RewardConfigSet boxes = RewardConfigSet::ParseStr("41_2");
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(std::string(FlyRewardMergeActivity::kKey),
                                                         Unowned([boxes](Ref<FlyRewardMergeActivity> layer) {
                                                             if (layer) layer->ShowRewardLayer(boxes, "", "", false);
                                                         }),
                                                         {.openAnimation = 0});
    Ref<FlyRewardMergeActivity> first = driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    ended->OnCloseBtn();
    driver.Wait(2);
    bool wentOn = false;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", Callback<>(Unowned([&wentOn] { wentOn = true; })));
    driver.Tap("getRewardBtn");
    driver.WaitUntil("the first layer to close", [&] { return !first; }, 5);
    const Ref<FlyRewardMergeActivity> leftovers =
        driver.WaitForWindow("FlyRewardMergeActivity", 5).As<FlyRewardMergeActivity>();
    ASSERT_TRUE(leftovers);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2012026")));
    // The leftovers, then the boxes left unspent.
    for (int layers = 0; layers < 2 && driver.Window("FlyRewardMergeActivity"); ++layers) {
        driver.Wait(3.5f);
        driver.Tap("getRewardBtn");
        driver.Wait(4);
    }
    EXPECT_FALSE(driver.Window("FlyRewardMergeActivity"));
    EXPECT_TRUE(wentOn);
}

TEST(MergeCountDown, ShowsTheHoursMinutesAndSecondsLeft) {
    const std::pair<int64_t, std::string_view> cases[] = {
        {3'725'000, "01:02:05"}, {59'999, "00:00:59"},    {0, "00:00:00"},
        {3'600'000, "01:00:00"}, {3'599'500, "00:59:59"}, {int64_t{125} * 3'600'000, "125:00:00"}};
    for (const auto& [left, text] : cases) EXPECT_EQ(MergeCountDownAlert::TimeText(left), text) << left;
}

// The second board says its event has ended: at an opening after the end, and within moments of the end passing
// while it is open; the first board has no such tip.
TEST_F(MergeBoardWindow, TheSecondBoardSaysWhenItsEventHasEnded) {
    ActivityData& data = Record();
    data.OpenActivity(ActivityType::Merge2, TimeU::Now() + 20'000);
    data.SetActivityGuideState(ActivityType::Merge2, 3);
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    const Ref<MergeView> first = Open();
    EXPECT_FALSE(first->finishTips);
    first->OnCloseBtn();
    driver.WaitForWindowToClose("MergeView");
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    Ref<Merge2View> window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    driver.Wait(1);
    ASSERT_TRUE(window->finishTips);
    EXPECT_FALSE(window->finishTips->isOnShow) << "a running board shows no end";
    driver.Wait(20);
    EXPECT_TRUE(window->finishTips->isOnShow);
    const std::string said = window->finishTips->node->GetComponentInChildren<TextLabelEx>()->TextStr();
    EXPECT_EQ(said.find("{0}"), std::string::npos);
    // The garden is on the device too: the farmyard names itself, not the first board it finds.
    EXPECT_EQ(said, LanguageMgr::GetFormatText(
                        "2018299", {MergeU::GetMergeThemeName(ActivityType::Merge2, ActivityTheme::None, false)}));
    EXPECT_EQ(said.find(MergeU::GetMergeThemeName(ActivityType::Merge, ActivityTheme::None, false)), std::string::npos);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge2View");

    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    driver.Wait(1);
    EXPECT_TRUE(window->finishTips->isOnShow) << "opened after the end";
    Record().SetActivityState(ActivityType::Merge2, ActivityInfo::kClosed);
    Record().SaveData();
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge2View");
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    driver.Wait(1);
    EXPECT_EQ(window->finishTips->node->GetComponentInChildren<TextLabelEx>()->TextStr(), said)
        << "closed, it still names itself";
}

TEST_F(MergeBoardWindow, TheSecondBoardWarnsBeforeAnEndedEventIsLeftWithBoxes) {
    ActivityData& data = Record();
    data.OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{24} * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge2, 3);
    data.Merge2ItemNum = 4;
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    driver.MoveClock(2 * 24 * 3600);
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    const Ref<Merge2View> window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    window->OnClickClose();
    const Ref<MergeQuitTipsAlert> tips = driver.WaitForWindow("Merge2QuitTipsAlert").As<MergeQuitTipsAlert>();
    driver.Step();
    EXPECT_EQ(tips->_txtPaoInfo->TextStr(),
              LanguageMgr::GetFormatText("2018295", {MergeU::GetCurrentMergeItemName(false)}))
        << "the warning names what is left";
    EXPECT_FALSE(window->IsClosed());
    tips->OnClickConfirmBtn();
    driver.Step();
    EXPECT_FALSE(window) << "confirmed, the board closes";
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::Merge2));
    EXPECT_EQ(Record().Merge2ItemNum, 0) << "the boxes left became the booster";
}

TEST_F(MergeBoardWindow, AWatchedAdvertGivesTwoBoxesAndCountsEvenWithTheBoardGone) {
    const int boxes = Record().MergeItemNum;
    MergeBoxBoard::OnLookAdEnd(ActivityType::Merge, false);
    EXPECT_EQ(Record().MergeItemNum, boxes) << "a skipped advert gives nothing";
    EXPECT_EQ(PlayerData::MergeAdDailyTimes(), 0);
    MergeBoxBoard::OnLookAdEnd(ActivityType::Merge, true);
    driver.Step();
    EXPECT_EQ(Record().MergeItemNum, boxes + 2);
    EXPECT_EQ(PlayerData::MergeAdDailyTimes(), 1);
    EXPECT_FALSE(driver.Window("FlyRewardMergeActivity")) << "nothing is drawn for a board that is gone";
    // On an open board the two boxes also show in the merge reward window.
    Open();
    MergeBoxBoard::OnLookAdEnd(ActivityType::Merge, true);
    driver.WaitForWindow("FlyRewardMergeActivity");
    driver.Wait(1.5f);
    const Ref<Node> shown = driver.Find("FlyRewardMergeActivity/rewardBoxLayer");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ChildCount(), 1) << "the two boxes show as one reward";
    EXPECT_EQ(Record().MergeItemNum, boxes + 4);
    EXPECT_EQ(PlayerData::MergeAdDailyTimes(), 2);
}

// Out of boxes, an advert's two boxes swap the play button for the box button, in half a second.
TEST_F(MergeBoardWindow, AnAdvertsBoxesOnAnEmptyHandSwapThePlayButtonForTheBoxButton) {
    Record().MergeItemNum = 0;
    Record().SaveData();
    const Ref<MergeView> window = Open();
    ASSERT_EQ(window->playBtn->LocalScale().x, 1);
    MergeBoxBoard::OnLookAdEnd(ActivityType::Merge, true);
    driver.Wait(0.25f);
    EXPECT_GT(window->boxBtn->LocalScale().x, 0.1f);
    EXPECT_LT(window->boxBtn->LocalScale().x, 0.9f) << "growing";
    EXPECT_GT(window->playBtn->LocalScale().x, 0.1f) << "shrinking";
    driver.Wait(0.4f);
    EXPECT_EQ(window->boxBtn->LocalScale().x, 1);
    EXPECT_EQ(window->playBtn->LocalScale().x, 0);
    EXPECT_EQ(Record().MergeItemNum, 2);
}

TEST(MergeHelp, SpacesItsPanelsForTheScreenAndPopsThemInTurn) {
    const struct {
        int height;
        bool banner;
        float spacing, rise;
    } layouts[] = {
        {1920, false, 40, 0}, {2160, false, 90, 0}, {2160, true, 80, 120}, {2400, true, 120, 0}, {1700, true, 30, 120}};
    for (const auto& c : layouts) {
        const MergeHelpAlert::Layout layout = MergeHelpAlert::LayoutFor(c.height, c.banner);
        EXPECT_FLOAT_EQ(layout.spacing, c.spacing) << c.height << " " << c.banner;
        EXPECT_FLOAT_EQ(layout.bottomRise, c.rise) << c.height << " " << c.banner;
    }
    const auto pauses = [](size_t panels) {
        std::vector<float> out;
        for (size_t i = 0; i < panels; ++i) out.push_back(MergeHelpAlert::PauseBefore(i, panels));
        return out;
    };
    EXPECT_EQ(pauses(2), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(pauses(3), (std::vector<float>{0.1f, 0.1f, 0.3f}));
    EXPECT_EQ(pauses(4), (std::vector<float>{0.1f, 0.1f, 0.3f, 0.2f}));
}

TEST_F(MergeBoardWindow, TheHelpWindowHidesTheBoardAndGivesItBackWhenClosed) {
    const Ref<MergeView> window = Open();
    window->OnClickHelp();
    const Ref<MergeHelpAlert> help = driver.WaitForWindow("MergeHelpAlert").As<MergeHelpAlert>();
    EXPECT_FALSE(window->rootObj->ActiveSelf());
    help->OnEscape();
    driver.Step();
    EXPECT_FALSE(help->IsClosed()) << "the back key waits for the panels";
    driver.Wait(2);
    help->OnEscape();
    driver.Step();
    EXPECT_FALSE(help);
    EXPECT_TRUE(window->rootObj->ActiveSelf());
    EXPECT_FALSE(window->IsClosed());
}

TEST_F(MergeBoardWindow, TheFirstOpeningTeachesTheBoxTheMergeAndTheGoalInTheGuideWindow) {
    Record().SetActivityGuideState(ActivityType::Merge, 0);
    Record().SaveData();
    const Ref<MergeView> window = Open();
    EXPECT_TRUE(GameMgr::isMergeGuide);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).GuideState, 1) << "saved as it starts";
    const Ref<MergeGuideAlert> guide = driver.WaitForWindow("MergeGuideAlert").As<MergeGuideAlert>();
    ASSERT_TRUE(guide);
    const Ref<Node> cells = window->itemPos->Parent();
    const Ref<Node> cellsParent = cells->Parent();
    const int cellsIndex = cells->SiblingIndex();
    EXPECT_EQ(window->boxBtn->Parent(), guide->guideRoot) << "the box button is lifted above the overlay";
    guide->OnBgClick();
    driver.Step();
    EXPECT_FALSE(guide->IsClosed()) << "a tap beside the box does nothing";

    window->OnClickBox();
    window->OnClickBox(); // a second tap drops a second item but does not start the second step again
    EXPECT_EQ(guide->finishedGuideStep, 1);
    driver.Wait(1);
    EXPECT_EQ(guide->guideStep, 2);
    EXPECT_EQ(cells->Parent(), guide->gridRoot);
    EXPECT_EQ(window->board->At(17).token.id, 1) << "the tutorial's drop lands beside the first item";

    window->ChangeTwoItem(16, 17);
    EXPECT_EQ(guide->finishedGuideStep, 2);
    EXPECT_EQ(cells->Parent(), cellsParent);
    EXPECT_EQ(cells->SiblingIndex(), cellsIndex) << "what drew above the cells still does";
    const Ref<MergeNewItem> page = driver.WaitForWindow("MergeNewItem").As<MergeNewItem>();
    driver.Wait(2);
    page->OnCloseBtn();
    driver.Wait(4);
    EXPECT_EQ(guide->guideStep, 3);
    guide->OnBgClick();
    driver.Step();
    EXPECT_FALSE(guide);
    EXPECT_FALSE(GameMgr::isMergeGuide);
    EXPECT_FALSE(window->Mask->ActiveSelf());
    EXPECT_FALSE(window->isGuide);
    EXPECT_EQ(window->levelIcons.back()->node->Parent(), window->levelIcons.front()->node->Parent());
}

TEST_F(MergeBoardWindow, TheFirstOpeningIsCountedAsSeenAndAsTheTutorialsStart) {
    FirebaseMgr::InitCrashlitics();
    driver.Step(5);
    const std::string log = Os::DataFolder() + "/services/analytics.jsonl";
    Files::Remove(log);
    Record().SetActivityGuideState(ActivityType::Merge, 0);
    Record().SaveData();
    Open();
    int opened = 0;
    for (const std::string& line : Strings::Words(Files::Read(log).value_or(""), "\n"))
        if (line.find(R"("event":"Merge")") != std::string::npos && line.find("Item_1") != std::string::npos) ++opened;
    EXPECT_EQ(opened, 2);
}

TEST_F(MergeBoardWindow, GiftItemsPlacedOnOpeningLeaveTheGiftButtonOnlyWhatFoundNoRoom) {
    const struct {
        std::string cells;
        int left;
    } cases[] = {{Cells({{0, "1"}}), 0}, {Cells({{0, "0"}}, "1"), 2}};
    for (const auto& c : cases) {
        Record().MergeShowLevel = 8;
        Record().MergeGiftCount = 3;
        Record().MergeShowScore = c.cells;
        Record().SaveData();
        const Ref<MergeView> window = Open();
        EXPECT_EQ(Record().MergeGiftCount, c.left);
        EXPECT_EQ(window->itemBtn->LocalScale().x, c.left > 0 ? 1.f : 0.f) << c.left;
        EXPECT_EQ(window->boxBtn->LocalScale().x, c.left > 0 ? 0.f : 1.f) << c.left;
        if (c.left > 0) EXPECT_EQ(window->txtItemNum->TextStr(), std::to_string(c.left));
        window->OnCloseBtn();
        driver.Wait(1);
    }
}

// A gift item placed on opening grows in its cell, swells past its size and settles, then flashes.
TEST_F(MergeBoardWindow, AGiftItemPlacedOnOpeningGrowsInItsCell) {
    Record().MergeShowLevel = 8;
    Record().MergeGiftCount = 1;
    Record().MergeShowScore = Cells({{7, "0"}}, "3");
    Record().SaveData();
    const Ref<MergeView> window = Open();
    ASSERT_EQ(window->board->At(7).token.id, 8);
    const Ref<Node> visual = window->CellAt(7)->mergeIcon->node;
    float most = 0;
    for (int frame = 0; frame < 66; ++frame) {
        driver.Step();
        most = std::max(most, visual->LocalScale().x);
    }
    EXPECT_GT(most, 1.15f);
    EXPECT_EQ(visual->LocalScale(), Vec3(1));
    int flashes = 0;
    for (int i = 0; i < window->createLightPool->node->ChildCount(); ++i)
        flashes += window->createLightPool->node->Child(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(flashes, 1);
}

// A reward that flies into its cell grows there as it lands, with the landing's flash; the swell of a merge is for
// the merged item alone.
TEST_F(MergeBoardWindow, ARewardFlownIntoItsCellLandsWithoutAMergesSwell) {
    Record().MergeShowScore = Cells({{3, "11"}, {9, "0"}}, "1");
    Record().MergeSaveID = "3_+13";
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->OnCellTap(3);
    window->OnCellTap(3);
    ASSERT_EQ(window->board->At(9).token.id, 13);
    const Ref<Node> visual = window->CellAt(9)->mergeIcon->node;
    const auto flashed = [&window] {
        for (int i = 0; i < window->createLightPool->node->ChildCount(); ++i)
            if (window->createLightPool->node->Child(i)->ActiveSelf()) return true;
        return false;
    };
    int frames = 0;
    for (; frames < 120 && !flashed(); ++frames) driver.Step();
    ASSERT_TRUE(flashed()) << "it lands with the landing's flash";
    float farthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        farthest = std::max(farthest, std::abs(visual->LocalScale().x - 1));
        driver.Step();
    }
    EXPECT_LT(farthest, 0.05f);
    EXPECT_EQ(visual->LocalScale(), Vec3(1));
}

TEST(MergeTalk, NeverSaysTheSameLineTwiceRunning) {
    const struct {
        int drawn, last, lines, next;
    } cases[] = {{0, -1, 3, 0}, {1, 1, 3, 2}, {2, 2, 3, 0}, {2, 1, 3, 2}, {0, 0, 1, 0}, {0, -1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MergeBoxBoard::NextTalkIndex(c.drawn, c.last, c.lines), c.next) << c.drawn << " " << c.last;
}

// The talk bubble stands highest on tall screens, comes down across the middle band and stays low below it; a notch
// lowers it by its own height.
TEST(MergeTalk, TheBubbleComesDownOnShorterScreensAndBelowANotch) {
    const struct {
        int generation, height, notch;
        Vec2 at;
    } cases[] = {
        {1, 2400, 0, {150, -50}},   {1, 2160, 0, {150, -95}}, {1, 1920, 0, {150, -140}}, {1, 1600, 0, {150, -140}},
        {1, 2400, 80, {150, -130}}, {2, 2400, 0, {160, -60}}, {2, 2160, 0, {160, -120}}, {2, 1800, 30, {160, -210}},
    };
    for (const auto& c : cases) {
        const Vec2 at = MergeBoxBoard::TalkBubbleAt(c.generation, c.height, c.notch);
        EXPECT_NEAR(at.x, c.at.x, 0.01f) << c.generation << " at " << c.height;
        EXPECT_NEAR(at.y, c.at.y, 0.01f) << c.generation << " at " << c.height << " notch " << c.notch;
    }
}

TEST_F(MergeBoardWindow, SnowBreaksWhereAMergeWearsALayerAway) {
    ActivityData& data = Record();
    data.OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{24} * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge2, 3);
    std::vector<std::string> cells(30, "0_0_0");
    cells[0] = "4_0_0";
    cells[1] = "4_0_0";
    cells[2] = "6_0_2"; // two layers beside the merge
    cells[6] = "6_0_1"; // one layer below it stays
    const std::string text = Strings::Join(cells, "|");
    data.Merge2ShowScore = text;
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    const Ref<Merge2View> window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    ASSERT_TRUE(window->snowBreakPool && window->snowBreakPool->objectTemplate) << "the plain theme's break effect";
    // What a cell shows: the single layer's look, how many of the two layers' three looks, the tile's two shades.
    const auto looks = [&window](int grid) {
        const Ref<MergeItem> cell = window->CellAt(grid);
        const int thick = int(cell->snow->img2_1->node->ActiveSelf()) + int(cell->snow->img2_2->node->ActiveSelf()) +
                          int(cell->snow->img2_3->node->ActiveSelf());
        return std::tuple(cell->snow->img1->node->ActiveSelf(), thick, cell->snowBg->bgImg1->ActiveSelf(),
                          cell->snowBg->bgImg2->ActiveSelf());
    };
    EXPECT_EQ(looks(2), std::tuple(false, 1, false, true)) << "two layers wear one of their three looks";
    EXPECT_EQ(looks(6), std::tuple(true, 0, true, false));
    EXPECT_EQ(looks(3), std::tuple(false, 0, false, false));
    window->ChangeTwoItem(0, 1);
    EXPECT_EQ(window->board->At(2).cover, 1);
    EXPECT_EQ(window->board->At(6).cover, 1);
    EXPECT_EQ(looks(2), std::tuple(true, 0, true, false)) << "the thinned cell shows a single layer";
    EXPECT_EQ(window->snowBreakPool->node->ChildCount(), 1) << "one break, at the thinned cell";
    EXPECT_NEAR(glm::length(window->snowBreakPool->node->Child(0)->Position() - window->CellAt(2)->node->Position()), 0,
                0.01f);
}

// The Christmas farmyard draws its snow with a skeleton: it shows a layer by its clip, and a tap wobbles it.
TEST_F(MergeBoardWindow, TheChristmasSnowIsASkeletonThatWobblesWhenTapped) {
    ActivityData& data = Record();
    data.OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{24} * 3600 * 1000);
    data.SetActivityTheme(ActivityType::Merge2, ActivityTheme::Christmas);
    data.SetActivityGuideState(ActivityType::Merge2, 3);
    std::vector<std::string> cells(30, "0");
    cells[0] = "6_0_2";
    cells[1] = "6_0_1";
    const std::string text = Strings::Join(cells, "|");
    data.Merge2ShowScore = text;
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    const Ref<Merge2View> window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    for (const int grid : {0, 1, 2}) {
        const Ref<Merge2Snow> snow = window->CellAt(grid)->snow;
        ASSERT_TRUE(snow->spine) << "the theme's own snow";
        EXPECT_EQ(snow->spine->node->ActiveSelf(), grid < 2);
        EXPECT_FALSE(snow->img1->node->ActiveSelf() || snow->img2_1->node->ActiveSelf());
    }
    ASSERT_TRUE(window->CellAt(0)->snow->spine->Current());
    EXPECT_EQ(window->CellAt(0)->snow->spine->Current()->Name(), "idle2");
    EXPECT_EQ(window->CellAt(1)->snow->spine->Current()->Name(), "idle1");
    window->OnCellTap(0);
    EXPECT_EQ(window->CellAt(0)->snow->spine->Current()->Name(), "Click2");
}

// The multiplier waits for fifteen cells free of snow; the merge that clears the fifteenth unlocks it there and then.
TEST_F(MergeBoardWindow, TheMergeThatClearsTheFifteenthCellOfSnowUnlocksTheMultiplier) {
    ActivityData& data = Record();
    data.OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{24} * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge2, 3);
    data.Merge2ShowLevel = 5;
    data.Merge2ItemNum = 30;
    data.Merge2Multiple = -1;
    std::vector<std::string> cells(30, "6_0_2");
    for (int grid = 16; grid < 30; ++grid) cells[size_t(grid)] = "0"; // fourteen free cells
    cells[16] = "4";
    cells[11] = "4_0_1"; // one layer over a 4, above it
    const std::string text = Strings::Join(cells, "|");
    data.Merge2ShowScore = text;
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge2View());
    const Ref<Merge2View> window = driver.WaitForWindow("Merge2View").As<Merge2View>();
    ASSERT_EQ(window->GetUnlockedGridCount(), 14);
    ASSERT_EQ(Record().Merge2Multiple, -1) << "fourteen free cells are not enough";
    ASSERT_EQ(window->multipleBtn->LocalScale().x, 0);
    window->ChangeTwoItem(16, 11);
    EXPECT_EQ(window->GetUnlockedGridCount(), 15);
    EXPECT_EQ(Record().Merge2Multiple, 1);
    driver.Wait(1);
    EXPECT_EQ(window->multipleBtn->LocalScale().x, 1);
    const Ref<Merge2GuideAlert> guide = driver.Window("Merge2GuideAlert").As<Merge2GuideAlert>();
    ASSERT_TRUE(guide) << "the multiplier is taught as it appears";
    const Rect tip = driver.ScreenRectOf(guide->tipBg), button = driver.ScreenRectOf(window->multipleBtn);
    EXPECT_TRUE(Rect(0, 0, 1080, 1920).Contains(tip.Center())) << "its tip on the screen, not below the button";
    EXPECT_GT(std::abs(tip.Center().y - button.Center().y), button.height / 2) << "beside the button, not over it";
}

TEST_F(MergeBoardWindow, AMergesFirstRewardAndAChainsTopAreEachShownOnceInTurn) {
    Record().SetActivityGuideState(ActivityType::Merge, 1);
    Record().MergeShowLevel = 3;
    Record().MergeShowScore = Cells({{0, "2"}, {1, "2"}, {5, "15"}, {6, "15"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    window->ChangeTwoItem(0, 1); // a tulip again: no new level, and its coin spills
    ASSERT_GE(window->rewardGuideItem, 0);
    const int rewardCell = window->rewardGuideItem;
    const Ref<MergeGuideAlert> guide = driver.WaitForWindow("MergeGuideAlert").As<MergeGuideAlert>();
    ASSERT_TRUE(guide);
    driver.Wait(0.5f);
    EXPECT_EQ(guide->guideType, 1);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).GuideState, 2);
    EXPECT_EQ(window->CellAt(rewardCell)->mergeIcon->node->Parent(), guide->guideRoot);
    guide->OnBgClick();
    driver.Step();
    EXPECT_FALSE(guide);
    EXPECT_EQ(window->CellAt(rewardCell)->mergeIcon->node->Parent(), window->CellAt(rewardCell)->parentTransform);

    window->ChangeTwoItem(5, 6); // the coin chain's top
    const Ref<MergeGuideAlert> top = driver.WaitForWindow("MergeGuideAlert").As<MergeGuideAlert>();
    ASSERT_TRUE(top);
    driver.Wait(0.5f);
    EXPECT_EQ(top->guideType, 2);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).GuideState, 3);
    top->OnBgClick();
    driver.Step();
    EXPECT_FALSE(window->isGuide);
}

// On a screen with a notch the corners' buttons stand below it; the board's template puts them 80 below the top.
TEST(MergeBoardLayout, TheCloseAndHelpButtonsStandBelowANotch) {
    Driver driver(DriverOptions{.notch = 90});
    const Ref<MergeBoxBoard> window = OpenOnOwnStage(driver, ActivityType::Merge);
    const float notch = float(ScreenU::GetNotchHeight());
    ASSERT_GT(notch, 0);
    EXPECT_EQ(window->closeBtn->AnchoredPosition().y, -80 - notch);
    EXPECT_EQ(window->helpBtn->AnchoredPosition().y, -80 - notch);
}

// The board's two blocks by the screen's design height: the template's own on a tall screen (a banner's room below
// it when one may show), stretched past the screen's edges on shorter ones, where the banner goes; the second
// board's cells draw smaller on short screens and beside a banner.
TEST(MergeBoardLayout, TheBlocksSpreadByTheScreensHeightAndTheBanner) {
    struct Case {
        int generation, height;
        bool banner;
        float top, bottom, scale;
        bool hidesBanner;
    };
    // A template whose blocks stand 30 below the top and 40 above the bottom: a short screen moves the top edge
    // from the bottom's offset.
    constexpr float kDesignTop = -30, kDesignBottom = 40;
    const Case cases[] = {
        {2, 2400, false, -30, 40, 1, false},      {2, 2400, true, -30, 104, 0.96f, false},
        {2, 2220, false, 110, -5, 0.95f, false},  {2, 2220, true, 150, 87, 0.912f, false},
        {2, 1980, false, 210, -100, 0.91f, true}, {2, 2040, true, 160, -100, 0.8832f, true},
        {2, 1920, true, 220, -100, 0.9f, true},   {1, 1440, false, 220, -100, 1, true},
        {1, 2400, true, -30, 104, 1, false},
    };
    for (const Case& c : cases) {
        const MergeBoxBoard::ScreenLayout layout = MergeBoxBoard::LayoutFor(c.generation, c.height, c.banner);
        SCOPED_TRACE(testing::Message() << "generation " << c.generation << " at " << c.height
                                        << (c.banner ? " with a banner" : ""));
        EXPECT_NEAR(layout.top.Apply(kDesignTop, kDesignBottom), c.top, 0.01f);
        EXPECT_NEAR(layout.bottom.Apply(kDesignBottom, kDesignBottom), c.bottom, 0.01f);
        EXPECT_NEAR(layout.cellScale, c.scale, 0.001f);
        EXPECT_EQ(layout.hideBanner, c.hidesBanner);
    }
}

// However tall the screen, the buttons stand near its foot, whole, and the cells above them.
class MergeBoardOnScreen : public testing::TestWithParam<Vec2Int> {};

TEST_P(MergeBoardOnScreen, TheButtonsStandAtTheScreensFootBelowTheCells) {
    const Vec2Int size = GetParam();
    Driver driver(DriverOptions{.size = size});
    const Ref<MergeBoxBoard> window = OpenOnOwnStage(driver, ActivityType::Merge2);
    driver.Wait(0.5f);
    const Rect box = driver.ScreenRectOf(window->boxBtn);
    const Rect cells = driver.ScreenRectOf(window->itemPos);
    const float height = float(size.y);
    EXPECT_GE(box.Min().y, 0);
    EXPECT_LE(box.Max().y, height);
    const float fromClose = std::abs(driver.ScreenPointOf(window->closeBtn).y - box.Center().y);
    EXPECT_GT(fromClose, 0.8f * height) << "the buttons hang at the foot, not where the cells' rows end";
    const bool apart = box.Max().y <= cells.Min().y || cells.Max().y <= box.Min().y;
    EXPECT_TRUE(apart) << "the buttons never cover the cells";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MergeBoardOnScreen,
                         testing::Values(Vec2Int(1080, 2400), Vec2Int(1080, 1920), Vec2Int(1536, 2048)));

// The board's gift button opens the chain on sale: the tower while it runs, the endless chain otherwise; it
// shakes every ten seconds.
TEST_F(MergeBoardWindow, TheGiftButtonOpensTheChainOnSaleAndShakesNowAndThen) {
    Ref<MergeView> window = Open();
    EXPECT_TRUE(window->endlessBtn->ActiveSelf());
    EXPECT_FALSE(window->vEndlessBtn->ActiveSelf());
    driver.Wait(8);
    EXPECT_NE(window->giftBtn->CurrentState(), "active");
    driver.WaitUntil("the button shakes", [&window] { return window->giftBtn->CurrentState() == "active"; }, 3);
    driver.Tap(window->endlessBtn);
    EXPECT_TRUE(driver.WaitForWindow("MergeEndlessGiftAlert"));
    UIMgr::Instance()->CloseAllAlert();
    driver.Wait(1);

    Record().OpenActivity(ActivityType::VerticalEndlessGift, TimeU::Now() + int64_t{24} * 3600 * 1000);
    Record().SaveData();
    window = Open();
    EXPECT_FALSE(window->endlessBtn->ActiveSelf());
    ASSERT_TRUE(window->vEndlessBtn->ActiveSelf());
    driver.Tap(window->vEndlessBtn);
    EXPECT_TRUE(driver.WaitForWindow("VerticalEndlessGiftAlert"));
}

namespace {

// Every draw answers the same index, or the last one there is.
class SameDraw final : public MergeCore::RandomSource {
public:
    explicit SameDraw(int index) : index(index) {}
    int Range(int min, int end) override { return std::min(min + index, end - 1); }

private:
    int index;
};

}

// The idle hint points only at what a finger can use: the top item first, even under a layer of snow; a main
// item's pair always has a free half to drag, its other half may lie under one layer; smaller coins and gifts pair
// only when both lie free.
TEST_F(MergeBoardWindow, TheIdleHintPointsOnlyAtWhatAFingerCanUse) {
    using Hint = MergeBoxBoard::IdleHint;
    const int64_t later = TimeU::Now() + 120'000;
    struct Case {
        int generation;
        std::vector<std::pair<int, std::string>> cells;
        std::vector<Hint> hints; // what the draws may give; empty: no hint
    };
    const Case cases[] = {
        {1, {{3, "5"}, {9, "5"}, {20, "11"}}, {{.point = 20}}},
        {2, {{3, "5_0_0"}, {9, "5_0_0"}, {20, "12_0_1"}}, {{.point = 20}}},
        {2, {{4, "3_0_1"}, {6, "3_0_0"}, {8, "3_0_1"}}, {{.a = 6, .b = 4}, {.a = 6, .b = 8}}},
        {2, {{4, "3_0_1"}, {8, "3_0_1"}}, {}},
        {2, {{4, "14_0_1"}, {8, "14_0_0"}}, {}},
        {2, {{4, "14_0_0"}, {8, "14_0_0"}, {9, "17_0_1"}}, {{.a = 4, .b = 8}, {.a = 8, .b = 4}}},
        {1, {{2, "16"}, {7, "13"}, {8, "13"}}, {{.point = 2}}},
        {1, {{2, "16"}, {7, "4"}, {8, "4"}}, {{.a = 7, .b = 8}, {.a = 8, .b = 7}}},
        {1, {{3, BubbleToken(11, later)}, {7, "12"}, {8, "12"}, {9, "22"}}, {}},
    };
    for (const Case& c : cases) {
        const BoxBoardKind& kind = c.generation == 2 ? Merge2View::Kind() : MergeView::Kind();
        const MergeCore::MergeTraits& traits = MergeCore::TraitsOf(c.generation);
        const int size = traits.width * traits.height;
        std::vector<std::string> tokens(size_t(size), c.generation == 2 ? "0_0_0" : "0");
        for (const auto& [grid, token] : c.cells) tokens.at(size_t(grid)) = token;
        MergeCore::Board board(traits, *kind.rows, size);
        board.Load(Strings::Join(tokens, "|"), "", TimeU::DateTimeUtcNow());
        const std::string where = "generation " + std::to_string(c.generation) + ", " + c.cells.front().second;
        for (int draw = 0; draw < 3; ++draw) {
            SameDraw random(draw);
            const Hint hint = MergeBoxBoard::ChooseIdleHint(board, kind, random);
            if (c.hints.empty()) {
                EXPECT_TRUE(hint.point < 0 && hint.a < 0) << where;
                continue;
            }
            const bool expected = std::ranges::any_of(
                c.hints, [&](const Hint& h) { return h.point == hint.point && h.a == hint.a && h.b == hint.b; });
            EXPECT_TRUE(expected) << where << ": " << hint.point << " " << hint.a << " " << hint.b;
        }
    }
}

// A coin or gift merge sounds by the new item's place in its chain; the second board's chains start an id later
// and make their first sound from their second item on.
TEST_F(MergeBoardWindow, ACoinOrGiftMergeSoundsByItsPlaceInItsChain) {
    struct Case {
        int generation;
        int merged; // the two items' id
        std::string_view sound;
    };
    const Case cases[] = {{1, 13, "Prop_Merge2"}, {1, 20, "Prop_Merge5"}, {2, 14, "Prop_Merge1"},
                          {2, 16, "Prop_Merge3"}, {2, 18, "Prop_Merge1"}, {2, 21, "Prop_Merge4"}};
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    Record().OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    Record().SetActivityGuideState(ActivityType::Merge2, 3);
    for (const Case& c : cases) {
        const bool second = c.generation == 2;
        std::vector<std::string> cells(second ? 30 : 25, second ? "0_0_0" : "0");
        cells[3] = cells[4] = std::to_string(c.merged) + (second ? "_0_0" : "");
        (second ? Record().Merge2ShowScore : Record().MergeShowScore) = Strings::Join(cells, "|");
        Record().SaveData();
        UIMgr::Instance()->ShowAlert(second ? AlertName::Alert_Merge2View() : AlertName::Alert_MergeView());
        const std::string name = second ? "Merge2View" : "MergeView";
        const Ref<MergeBoxBoard> window = driver.WaitForWindow(name).As<MergeBoxBoard>();
        Audio::ClearHistory();
        window->ChangeTwoItem(3, 4);
        driver.Step();
        EXPECT_EQ(window->board->At(4).token.id, c.merged + 1);
        for (const std::string_view sound : {"Prop_Merge1", "Prop_Merge2", "Prop_Merge3", "Prop_Merge4", "Prop_Merge5"})
            EXPECT_EQ(Audio::TimesPlayed(sound), sound == c.sound ? 1 : 0) << name << " " << c.merged << " " << sound;
        window->OnCloseBtn();
        driver.WaitForWindowToClose(name);
    }
}

// A merge that spills rewards flashes on its cell; each item that lands, a spilled coin or a box's item, flashes
// where it lands.
TEST_F(MergeBoardWindow, ARewardingMergeAndEveryLandingFlashInTheirCells) {
    Record().MergeShowLevel = 5;
    Record().MergeShowScore = Cells({{3, "2"}, {4, "2"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const auto shown = [](const Ref<ObjectPool>& pool) {
        int flashes = 0;
        for (int i = 0; i < pool->node->ChildCount(); ++i) flashes += pool->node->Child(i)->ActiveSelf() ? 1 : 0;
        return flashes;
    };
    window->ChangeTwoItem(3, 4);
    driver.Step();
    EXPECT_EQ(shown(window->lightPool), 1) << "the merge that spills a coin";
    EXPECT_EQ(shown(window->createLightPool), 0) << "the coin is still on its way";
    driver.Wait(1);
    EXPECT_EQ(shown(window->createLightPool), 1) << "the coin has landed";
    driver.Wait(2);
    ASSERT_EQ(shown(window->createLightPool), 0) << "back in the pool";
    window->OnClickBox();
    driver.Wait(1.2f);
    EXPECT_EQ(shown(window->createLightPool), 1) << "the box's item has landed";
}

// The idle hint's nudge leans, wobbles and comes back twice, a breath apart.
TEST_F(MergeBoardWindow, TheIdleHintsNudgeRunsTwice) {
    Record().MergeShowScore = Cells({{3, "4"}, {4, "4"}});
    Record().SaveData();
    const Ref<MergeView> window = Open();
    const Ref<Node> visual = window->CellAt(3)->mergeIcon->node;
    window->Nudge(3, window->CellAt(4)->node->Position());
    // A round swells the item from its size to 1.1 and brings it back.
    int rounds = 0;
    bool swollen = false;
    for (int frame = 0; frame < 150; ++frame) {
        driver.Step();
        const float scale = visual->LocalScale().x;
        if (scale > 1.09f) swollen = true;
        if (swollen && scale < 1.001f) {
            ++rounds;
            swollen = false;
        }
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(visual->LocalPosition(), Vec3(0));
    EXPECT_EQ(visual->LocalScale(), Vec3(1));
}

// The chest over either board's scene shows what the big reward holds, in the reward tip, and the next touch lets
// it go.
class MergeBigChest : public testing::TestWithParam<ActivityType> {};

TEST_P(MergeBigChest, ShowsItsRewardsUntilTheNextTouch) {
    {
        const ActivityType type = GetParam();
        Driver driver;
        const Ref<MergeBoxBoard> window = OpenOnOwnStage(driver, type);
        driver.Wait(0.5f);
        driver.Tap("upBoxBtn");
        driver.Wait(0.5f);
        ASSERT_TRUE(window->bigRewardTip->isOnShow) << int(type);
        std::vector<std::string> shown;
        window->bigRewardTip->node->ForEachInSubtree(false, [&](Node& node) {
            if (const Ref<TextLabelEx> label = node.GetComponent<TextLabelEx>()) shown.push_back(label->TextStr());
        });
        ASSERT_GE(window->bigRewardCfgSet.Count(), 2) << int(type);
        EXPECT_GE(shown.size(), size_t(window->bigRewardCfgSet.Count())) << int(type) << ": a cell for each reward";
        const std::string coins = std::to_string(window->bigRewardCfgSet.rewardConfigList[0].rewardCount);
        EXPECT_NE(std::find(shown.begin(), shown.end(), coins), shown.end()) << int(type) << ": the coins " << coins;
        driver.Tap(window->CellAt(0)->node);
        driver.Wait(0.3f);
        EXPECT_FALSE(window->bigRewardTip->isOnShow) << int(type);
    }
}

INSTANTIATE_TEST_SUITE_P(BothBoards, MergeBigChest, testing::Values(ActivityType::Merge, ActivityType::Merge2));

// On a phone, a tall phone and a tablet the tip stands beside the chest with its arrow on it, so that the chest it
// speaks of still shows, wholly on the screen, and nothing of the board draws over the rewards it lists.
class MergeBigChestTip : public testing::TestWithParam<std::tuple<ActivityType, Vec2Int>> {};

// A rectangle on the screen, its y growing up the screen.
Rect OnScreen(const Driver& driver, const Ref<Node>& node) {
    const Rect r = driver.ScreenRectOf(node);
    return Rect::FromCorners({std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height)},
                             {std::max(r.x, r.x + r.width), std::max(r.y, r.y + r.height)});
}

TEST_P(MergeBigChestTip, PointsAtTheChestItTellsOf) {
    const auto [type, size] = GetParam();
    Driver driver({.size = size});
    const Ref<MergeBoxBoard> window = OpenOnOwnStage(driver, type);
    driver.Wait(0.5f);
    driver.Tap("upBoxBtn");
    driver.Wait(0.5f);
    ASSERT_TRUE(window->bigRewardTip->isOnShow);
    const Rect chest = OnScreen(driver, window->rewardBoxRoot->Parent());
    const Rect bubble = OnScreen(driver, window->bigRewardTip->content);
    const Rect arrow = OnScreen(driver, window->bigRewardTip->upArrow);
    EXPECT_TRUE(window->bigRewardTip->upArrow->ActiveInHierarchy());
    EXPECT_FALSE(bubble.Overlaps(chest)) << "the tip hides the chest";
    const Vec2 screen = Display::Size();
    EXPECT_TRUE(bubble.x >= 0 && bubble.y >= 0 && bubble.x + bubble.width <= screen.x &&
                bubble.y + bubble.height <= screen.y)
        << "the tip runs off the screen";
    const Vec2 point(arrow.Center().x, arrow.y + arrow.height);
    EXPECT_TRUE(point.x > chest.x && point.x < chest.x + chest.width) << "the arrow is beside the chest";
    EXPECT_NEAR(point.y, chest.y, 40) << "the arrow stops short of the chest's foot";
    // Nothing of the board is drawn over the bubble.
    const std::vector<Ref<Drawable>> drawn = DrawnBackToFront();
    const auto tip = std::ranges::find_if(
        drawn, [&](const Ref<Drawable>& d) { return d->node->IsChildOf(window->bigRewardTip->node); });
    ASSERT_NE(tip, drawn.end());
    for (auto later = tip; later != drawn.end(); ++later) {
        const Ref<Node> part = (*later)->node;
        if (part->IsChildOf(window->bigRewardTip->node) || !part->IsChildOf(window->node)) continue;
        EXPECT_FALSE(OnScreen(driver, part).Overlaps(bubble)) << part->Path() << " is drawn over the tip";
    }
}

INSTANTIATE_TEST_SUITE_P(BothBoardsThreeShapes, MergeBigChestTip,
                         testing::Combine(testing::Values(ActivityType::Merge, ActivityType::Merge2),
                                          testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400},
                                                          Vec2Int{1536, 2048})));

// The board's advert for boxes, refused because another advert came up in front in the moment before it: the music
// comes back, nothing is paid or counted, and the button may be tried again.
TEST_F(MergeBoardWindow, ARefusedBoxesAdvertGivesTheMusicBack) {
    const Ref<MergeView> window = Open();
    LoadRewardAdvert(driver);
    const int boxes = Record().MergeItemNum;
    window->OnClickSave();
    EXPECT_NEAR(AudioMgr::MusicVolume(), 0, 1e-3);
    ASSERT_TRUE(ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {})));
    driver.Wait(0.5f);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    EXPECT_EQ(Record().MergeItemNum, boxes);
    EXPECT_EQ(PlayerData::MergeAdDailyTimes(), 0);
}
