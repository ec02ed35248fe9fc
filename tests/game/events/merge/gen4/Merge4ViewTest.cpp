// The door board through its real window: a merge that unlocks the door sends the key and opens it, entering saves
// the board into the store before the vortex plays, and the mask and the big reward's claim never stay stuck.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ads/ADMgr.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4Handbook.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/KilledGame.h"
#include "tests/game/ads/RewardAdvert.h"
#include "tests/game/events/merge/MergeHelpOnATallScreen.h"
#include "tests/game/events/merge/gen4/Merge4Fixture.h"

#include <gtest/gtest.h>

TEST_F(Merge4Window, TheUnlockingMergeOpensTheDoorAndEnteringSavesTheBoardBeforeTheVortex) {
    const Ref<Merge4View> window = Open(kWithDoor);
    ASSERT_EQ(window->doors.Stage(), 1);
    DragCell(window, 1, 2);
    EXPECT_EQ(DoorsRun().Merge4ShowLevel, 6);
    EXPECT_TRUE(DoorsRun().Merge4NeedOpenDoor) << "saved with the level, before the key flies";
    EXPECT_TRUE(window->mask->ActiveSelf());
    const Ref<Node> key = window->SliderKey();
    ASSERT_NE(key, window->keyObj) << "the animated key, on this device";
    driver.Wait(2.8f);
    EXPECT_EQ(key->GetComponent<Animator>()->CurrentState(), "NeedRotate") << "it spins on its way";
    driver.Wait(2.2f);
    EXPECT_TRUE(window->isDoorOpen);
    EXPECT_FALSE(window->mask->ActiveSelf()) << "the key's flight lifts the mask as it ends";
    EXPECT_EQ(key->GetComponent<Animator>()->CurrentState(), "idle");
    EXPECT_TRUE(key->ActiveInHierarchy()) << "back on the strip at the next door's level";
    EXPECT_TRUE(window->doorOpen->node->ActiveSelf());

    // A kill right after the tap on enter finds the next stage and the old board in the store.
    window->OpenDoor();
    EXPECT_FALSE(DoorsRun().Merge4NeedOpenDoor);
    EXPECT_EQ(window->doors.Stage(), 2);
    EXPECT_EQ(DoorsRun().Merge4RepositoryID.substr(0, 1), "6") << "main items lead the store";
    EXPECT_NE(DoorsRun().Merge4RepositoryID.find("14"), std::string::npos);
    EXPECT_TRUE(window->mask->ActiveSelf()) << "held while the board is swallowed";
    driver.Wait(4);
    EXPECT_FALSE(window->mask->ActiveSelf());
    int shown = 0;
    for (const Ref<Merge4Item>& cell : window->mergeItems) shown += cell->node->ActiveSelf();
    EXPECT_EQ(shown, 36) << "the second stage's six by six";
    EXPECT_TRUE(window->repository->node->ActiveSelf());
}

TEST_F(Merge4Window, ABoardReopenedWithItsDoorWaitingShowsTheOpenDoorAndNoKey) {
    Ref<Merge4View> window = Open(kWithDoor);
    DragCell(window, 1, 2);
    // Closed before the key has landed: the door was saved open with the level.
    driver.Wait(0.5f);
    UIMgr::Instance()->CloseAllAlert(false);
    driver.Wait(1);
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4View());
    window = driver.WaitForWindow("Merge4View").As<Merge4View>();
    driver.Wait(0.5f);
    EXPECT_EQ(window->doors.Stage(), 1) << "the board whose door waits";
    EXPECT_TRUE(window->isDoorOpen);
    EXPECT_TRUE(window->doorOpen->node->ActiveSelf());
    EXPECT_FALSE(window->keyBg->ActiveSelf());
    EXPECT_FALSE(window->mask->ActiveSelf());
}

TEST_F(Merge4Window, AnUnlockLevelOnABoardWithoutADoorLiftsTheMaskItself) {
    const Ref<Merge4View> window = Open(kWithoutDoor);
    DragCell(window, 1, 2);
    EXPECT_TRUE(DoorsRun().Merge4NeedOpenDoor);
    driver.Wait(4);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_TRUE(window->itemCanChange);
    EXPECT_FALSE(window->isPlayingFlyKeyAnim);
}

// An opened box shows what it held in the door board's own look of the merge reward window, the board under it. The
// window takes no Back, which goes on to the board beneath as its close: the board closes, the prizes play on over
// home, and the tap that goes on closes them.
TEST_F(Merge4Window, AnOpenedBoxShowsItsPrizesInTheBoardsLookAndBackClosesTheBoardBeneath) {
    const Ref<Merge4View> window = Open("31|5|5|0|14|0|18|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    const int coins = PlayerData::GoldCoin();
    window->OnCellTap(6);
    window->OnCellTap(6);
    EXPECT_GE(PlayerData::GoldCoin(), coins + 10) << "the box's fixed coins, granted as it opens";
    EXPECT_TRUE(window->Board().At(6).token.IsEmpty());
    const Ref<FlyRewardMergeActivity> layer =
        driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    EXPECT_EQ(layer->Generation(), ActivityType::Merge4);
    EXPECT_EQ(layer->CellType(), SingleRewardType::Merge4);
    const int granted = PlayerData::GoldCoin();
    driver.Wait(0.5f);
    driver.PressBack();
    driver.WaitForWindowToClose("Merge4View", 2);
    EXPECT_TRUE(driver.Window("FlyRewardMergeActivity")) << "the prizes play on over home";
    driver.Wait(1);
    driver.Tap("FlyRewardMergeActivity/getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardMergeActivity", 2);
    EXPECT_EQ(PlayerData::GoldCoin(), granted) << "granted once, as the box opened";
}

TEST_F(Merge4Window, ABigRewardBoxThatNeverArrivesEndsTheClaimSoClosingStillSettles) {
    const Ref<Merge4View> window = Open(kWithoutDoor);
    Assets::FailNextLoad(PathU::GetResPath("Assets/Res/Effects/Spine/UI/MainScene/RewardBox10"));
    window->ClaimBigReward();
    ASSERT_TRUE(window->isClaimingBigReward);
    driver.Wait(0.5f);
    EXPECT_FALSE(Faults::Take().empty()) << "the failed load is reported";
    EXPECT_FALSE(window->isClaimingBigReward);
    // An ended event's board, closed now, is settled and emptied in the same frame.
    window->isFinished = true;
    DoorsRun().SetActivityEndTime(ActivityType::Merge4, TimeU::Now() - 1000);
    window->OnCloseBtn();
    EXPECT_TRUE(DoorsRun().IsActivityClosed(ActivityType::Merge4));
    EXPECT_EQ(DoorsRun().Merge4ShowScore, "");
}

TEST_F(Merge4Window, AFullBoardWithoutMergesShowsTheEmptyStoreAndTheDraggingHand) {
    const Ref<Merge4View> window =
        Open("31|13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|18|19|20|21|23_0_1|24_0_1|25_0_1|26_0_1|27_0_1|28_0_1|29_0_1|"
             "30_0_1|32_0_1|33_0_1|34_0_1|35_0_1|36_0_1|12_0_1");
    driver.Wait(1);
    EXPECT_TRUE(window->repository->node->ActiveSelf());
    EXPECT_FALSE(window->adRoot->ActiveSelf());
    EXPECT_EQ(window->activeHandHint, Merge4View::HandHint::Deadlock);
    EXPECT_EQ(window->deadlockGuideItem, 1);
    EXPECT_TRUE(window->hand->ActiveSelf());
    EXPECT_EQ(window->handSkeleton->CurrentName(), "point") << "the hand taps as it drags";
    // Stored by a drag, the item goes without a sound of its own, and the hint goes with the deadlock.
    Audio::ClearHistory();
    driver.Drag(driver.ScreenPointOf(window->CellAt(1)->node), driver.ScreenPointOf(window->repository->node));
    driver.Wait(0.5f);
    EXPECT_EQ(window->doors.Storage().Count(), 1);
    EXPECT_EQ(Audio::TimesPlayed("Prop_Get"), 0);
    EXPECT_NE(window->activeHandHint, Merge4View::HandHint::Deadlock);
    EXPECT_TRUE(window->handSkeleton->CurrentName().empty());
}

// Until the store's own guide has shown how, the board's hand never drags on a deadlock.
TEST_F(Merge4Window, TheDraggingHandWaitsForTheStoresGuide) {
    const Ref<Merge4View> window =
        Open("31|13|1_0_1|2_0_1|3_0_1|4_0_1|5_0_1|18|19|20|21|23_0_1|24_0_1|25_0_1|26_0_1|27_0_1|28_0_1|29_0_1|"
             "30_0_1|32_0_1|33_0_1|34_0_1|35_0_1|36_0_1|12_0_1");
    driver.Wait(1);
    ASSERT_EQ(window->activeHandHint, Merge4View::HandHint::Deadlock);
    window->StopDeadlockHandHint();
    DoorsRun().SetActivityGuideState(ActivityType::Merge4, ~(1 << MergeDoors::kDeadlockRepositoryGuide));
    window->RefreshDeadlockHandHint();
    EXPECT_NE(window->activeHandHint, Merge4View::HandHint::Deadlock);
    EXPECT_FALSE(window->hand->ActiveSelf());
}

// The big reward's box opens over home with the board closed beneath it. It takes no Back, as no reward layer does, so
// Back reaches home and asks whether to leave; a second Back answers it, and the box still takes its tap and hands the
// board back.
TEST_F(Merge4Window, BackOverTheBigRewardsBoxAsksToLeaveAndTheBoxStillHandsTheBoardBack) {
    const Ref<Merge4View> window = Open(kWithoutDoor);
    window->ClaimBigReward();
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    driver.WaitForWindowToClose("Merge4View", 2);
    driver.Wait(3);
    driver.PressBack();
    driver.WaitForWindow("LeaveGameAlert");
    EXPECT_TRUE(driver.Window("FlyRewardGiftBoxAndOpen"));
    driver.PressBack();
    driver.WaitForWindowToClose("LeaveGameAlert");
    driver.Tap("FlyRewardGiftBoxAndOpen/getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 6);
    EXPECT_TRUE(driver.WaitForWindow("Merge4View")) << "the board comes back";
}

// The frame of the big reward is left out of the parsed reward until the profile items have arrived: a run's board
// shows it only once they are there.
TEST_F(Merge4Window, TheBigRewardsFrameIsPresentedAtTheFirstOpeningOfARunOnlyAndTheAvatarWearsIt) {
    PrefsU::SetInt("Merge4HeadBorderShown", 0);
    GameMgr::isProfileItemDownloaded = true;
    const Ref<Merge4View> window = Open(kWithoutDoor);
    EXPECT_TRUE(window->showingHeadBorder);
    EXPECT_TRUE(window->mask->ActiveSelf()) << "the board waits for the frame";
    EXPECT_FALSE(window->avatarTrans->ActiveSelf());
    const Ref<ShowHeadBorderAlert> show = driver.WaitForWindow("ShowHeadBorderAlert").As<ShowHeadBorderAlert>();
    ASSERT_TRUE(show);
    EXPECT_EQ(PrefsU::GetInt("Merge4HeadBorderShown"), 1);
    driver.Wait(2);
    show->OnTapBtnClick();
    driver.WaitForWindowToClose("ShowHeadBorderAlert", 5);
    EXPECT_FALSE(window->showingHeadBorder);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_TRUE(window->avatarTrans->ActiveSelf());
    EXPECT_EQ(window->userAvatar->headBorderId, 10) << "the avatar wears the frame to be won";
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge4View");
    const Ref<Merge4View> again = Open(kWithoutDoor);
    driver.Wait(1);
    EXPECT_FALSE(again->showingHeadBorder);
    EXPECT_FALSE(again->mask->ActiveSelf());
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(ShowHeadBorderAlert::kKey));
    GameMgr::isProfileItemDownloaded = false;
}

// The bubble tip stays on the board: over an outer column it leans inwards, and its arrow always points at the cell.
TEST_F(Merge4Window, TheBubbleTipsArrowPointsAtItsCellAndTheTipLeansInOverTheOuterColumns) {
    const std::string bubble = MergeCore::CellToken::Bubble(6, TimeU::DateTimeUtcNow().AddSeconds(600)).ToString();
    const Ref<Merge4View> window =
        Open("31|5|5|0|14|" + bubble + "|0|" + bubble + "|0|" + bubble + "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    const struct {
        int grid;
        float lean; // where the tip's middle stands from its cell: right, none, left
    } cells[] = {{5, 1}, {7, 0}, {9, -1}};
    for (const auto& c : cells) {
        window->OnCellTap(c.grid);
        ASSERT_TRUE(window->getTip->ActiveSelf()) << c.grid;
        // All in the tip's own units.
        const Ref<Node> space = window->getTip->Parent();
        const Vec3 cell = space->InverseTransformPoint(window->CellAt(c.grid)->node->Position());
        const Vec3 arrow = space->InverseTransformPoint(window->getTipArrow->Position());
        const Vec3 tip = window->getTip->LocalPosition();
        EXPECT_NEAR(arrow.x, cell.x, 1.f) << c.grid;
        EXPECT_GT(arrow.y, cell.y) << c.grid;
        EXPECT_GT(tip.y, arrow.y) << c.grid;
        if (c.lean == 0)
            EXPECT_NEAR(tip.x, cell.x, 1.f) << c.grid;
        else
            EXPECT_GT((tip.x - cell.x) * c.lean, 100.f) << c.grid;
        window->OnClickCloseGetTip();
    }
}

TEST_F(Merge4Window, OutOfBoxesThePlayButtonTakesThePlayerToTheNextLevelOverTheBoard) {
    DoorsRun().Merge4ItemNum = 1;
    const Ref<Merge4View> window = Open(kWithoutDoor);
    EXPECT_FALSE(window->playBtn->ActiveSelf()) << "a box left to open";
    driver.Tap(window->boxBtn);
    driver.Wait(1);
    ASSERT_EQ(DoorsRun().Merge4ItemNum, 0);
    ASSERT_TRUE(window->playBtn->ActiveSelf());
    driver.Tap(window->playBtn->GetComponentInChildren<Button>()->node);
    driver.WaitForWindow("GameStartAlert");
    EXPECT_TRUE(UIMgr::Instance()->GetAlert(AlertName::Alert_Merge4View())) << "the board stays beneath";
    // Once the event is over the button goes with the box button.
    DoorsRun().SetActivityEndTime(ActivityType::Merge4, TimeU::Now() - 1000);
    window->UpdateBoxBtn();
    EXPECT_FALSE(window->playBtn->ActiveSelf());
    EXPECT_FALSE(window->boxBtn->ActiveSelf());
}

// A bubble that runs out bursts: its item swells and settles while the bubble fades, and nothing of it stays.
// Hidden, the board lands every tween of the game still running and runs its end: nothing finishes into it later.
TEST_F(Merge4Window, HidingTheBoardLandsEveryTweenOfTheGame) {
    const Ref<Merge4View> window = Open("31|5|5|0|14|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    bool ended = false;
    Tween::Float(0, 1, 30, Unowned([](float) {})).OnComplete(Unowned([&ended] { ended = true; }));
    window->node->SetActive(false);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Merge4Window, ABubbleThatRunsOutFadesAwayWithABurstAndLeavesACoin) {
    const std::string bubble = MergeCore::CellToken::Bubble(6, TimeU::DateTimeUtcNow().AddSeconds(600)).ToString();
    const Ref<Merge4View> window = Open("31|5|5|0|14|" + bubble + "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    const Ref<Merge4Icon> icon = window->CellAt(5)->mergeIcon;
    window->OnBubbleRanOut(5);
    EXPECT_EQ(window->Board().At(5).token.ToString(), "14");
    EXPECT_TRUE(icon->pao->ActiveSelf()) << "the bubble fades rather than vanishing";
    EXPECT_FALSE(icon->timeObj->ActiveSelf());
    driver.Wait(0.2f);
    EXPECT_GT(icon->node->LocalScale().x, 1.1f);
    EXPECT_LT(icon->pao->GetComponent<Image>()->GetColor().a, 1.f);
    driver.Wait(0.25f);
    EXPECT_TRUE(icon->bubbleEff->ActiveSelf()) << "the burst once the bubble has faded";
    driver.Wait(1);
    EXPECT_FALSE(icon->pao->ActiveSelf());
    EXPECT_FALSE(icon->bubbleEff->ActiveSelf());
    EXPECT_FLOAT_EQ(icon->node->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(icon->pao->GetComponent<Image>()->GetColor().a, 1) << "ready for the next bubble";
}

TEST(Merge4Help, ABannerBelowAShortScreenRaisesTheRulesAndClosesTheirGaps) {
    const struct {
        int height;
        bool banner;
        float spacing, rise;
    } layouts[] = {{2400, true, 100, 0}, {2160, false, 50, 0}, {2160, true, 10, 140}, {1920, true, -80, 140}};
    for (const auto& c : layouts) {
        const MergeHelpAlert::Layout layout = MergeHelpAlert::DoorsLayoutFor(c.height, c.banner);
        EXPECT_FLOAT_EQ(layout.spacing, c.spacing) << c.height << " " << c.banner;
        EXPECT_FLOAT_EQ(layout.bottomRise, c.rise) << c.height << " " << c.banner;
    }
}

// While a dragged item hovers over its twin, that cell wears the merge hint's two lights; leaving it rings the first
// out and gives both back, and the merge itself puts the hint out at once, the cell keeping its first light hidden.
TEST_F(Merge4Window, TheMergeHintLightsTheTwinUnderADraggedItemAndGoesOutAtTheMerge) {
    const Ref<Merge4View> window = Open(kWithDoor);
    const auto at = [&](int grid) { return driver.ScreenPointOf(window->CellAt(grid)->node); };
    const auto clip = [](const Ref<Node>& light) {
        const Ref<Skeleton> skeleton = light ? light->GetComponent<Skeleton>() : nullptr;
        return skeleton ? skeleton->CurrentName() : std::string();
    };
    driver.Hold(at(1), at(2));
    EXPECT_EQ(window->inLight.Lit(), 2);
    EXPECT_EQ(clip(window->inLight.Light1(2)), "dragLightStart");
    EXPECT_EQ(clip(window->inLight.Light2(2)), "dragHighLight");
    driver.Wait(0.8f);
    EXPECT_EQ(clip(window->inLight.Light2(2)), "dragLightIdle");

    driver.Hold({}, at(3)); // an empty cell: no merge there
    EXPECT_EQ(window->inLight.Lit(), -1);
    EXPECT_EQ(clip(window->inLight.Light1(2)), "dragLightEnd");
    EXPECT_FALSE(window->inLight.Light2(2));
    driver.Wait(0.5f);
    EXPECT_FALSE(window->inLight.Light1(2)) << "back in the pool once rung out";

    driver.Hold({}, at(2));
    EXPECT_EQ(window->inLight.Lit(), 2);
    driver.Release();
    ASSERT_EQ(window->Board().At(2).token.id, 6);
    EXPECT_EQ(window->inLight.Lit(), -1);
    ASSERT_TRUE(window->inLight.Light1(2));
    EXPECT_FALSE(window->inLight.Light1(2)->ActiveSelf()) << "no ring left over the new item";
}

// The board sells its endless gift chain, and in the tower's days the tower in its place, each opened from here.
TEST_F(Merge4Window, TheGiftChainOnSaleIsTheEndlessOneOrTheTowerWhileItRuns) {
    Ref<Merge4View> window = Open(kWithDoor);
    EXPECT_TRUE(window->endlessBtn->ActiveSelf());
    EXPECT_FALSE(window->vEndlessBtn->ActiveSelf());
    driver.Tap(window->endlessBtn);
    driver.WaitForWindow("Merge4EndlessGiftAlert");
    UIMgr::Instance()->CloseAllAlert();
    driver.Wait(0.5f);

    DoorsRun().OpenActivity(ActivityType::VerticalEndlessGift4, TimeU::Now() + int64_t{24} * 3600 * 1000);
    DoorsRun().SaveData();
    window = Open(kWithDoor);
    EXPECT_FALSE(window->endlessBtn->ActiveSelf());
    ASSERT_TRUE(window->vEndlessBtn->ActiveSelf());
    driver.Tap(window->vEndlessBtn);
    driver.WaitForWindow("Vertical4EndlessGiftAlert");
}

// The handbook counts what the board has found and lights its dot while something is new. Each found coin's cell
// pays 5 coins on its first tap; the chain's last one looked at, its reward entries turn claimable a second later,
// and the claim pays once, dimming them under their ticks.
TEST_F(Merge4Window, TheHandbookPaysFiveCoinsAFoundItemAndAChainsRewardOnce) {
    DoorsRun().Merge4Handbook = "";
    const Ref<Merge4View> window = Open(kWithDoor);
    for (const int coin : {14, 15, 16, 17}) ActivityMgr::UpdateMerge4Handbook(coin, 1);
    window->UpdateHandbookNum();
    EXPECT_EQ(window->handbookTxt->TextStr(), "5/30") << "item 1 and the four coins";
    EXPECT_TRUE(window->handbookRedpoint->ActiveSelf());

    // What the chains' rewards show is loaded before the book opens, and released with it.
    const std::string packPicture = CardMgr::GetCardPackItemWithNumPath();
    ASSERT_FALSE(ResU::IsCached(packPicture));
    window->OnHandbookBtnClick();
    const Ref<Merge4HandBookAlert> book = driver.WaitForWindow("Merge4HandbookAlert").As<Merge4HandBookAlert>();
    EXPECT_TRUE(ResU::IsCached(packPicture));
    driver.Wait(0.5f);
    Ref<MergeHandbookArea> coins;
    for (const Ref<MergeHandbookArea>& area : book->areas)
        if (area->showType == int(Merge4ItemType::Coin)) coins = area;
    ASSERT_TRUE(coins);
    const std::vector<Ref<Merge4HandbookCell>> cells =
        coins->layoutGroup->GetComponentsInChildren<Merge4HandbookCell>(false);
    ASSERT_EQ(cells.size(), 4u);
    const auto clip = [](const Ref<Merge4HandbookCell>& cell) {
        return cell->spine->Current() ? cell->spine->Current()->Name() : std::string();
    };
    ASSERT_TRUE(cells[0]->spine->node->ActiveSelf()) << "a found item's skeleton";
    EXPECT_EQ(clip(cells[0]), "idle");
    const int before = PlayerData::GoldCoin();
    for (const Ref<Merge4HandbookCell>& cell : cells) {
        cell->OnClickBtn();
        cell->OnClickBtn();
    }
    EXPECT_EQ(PlayerData::GoldCoin(), before + 4 * 5);
    EXPECT_EQ(clip(cells[0]), "idle") << "the skeleton answers a moment later";
    driver.Wait(0.25f);
    EXPECT_EQ(clip(cells[0]), "click");
    EXPECT_NE(DoorsRun().Merge4Handbook.find("17_2"), std::string::npos) << "saved with the coins";
    EXPECT_EQ(coins->GetState(), 1);
    const Ref<Merge4HandbookOneReward> entry =
        coins->handbookRewardsRoot->GetComponentInChildren<Merge4HandbookOneReward>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->oneRewardTip->rewardIcon->GetSprite().Name(), "Icon_CoinMore") << "coins show as a heap";
    EXPECT_TRUE(book->mask->ActiveSelf()) << "held while the chain's reward comes alive";
    driver.Wait(1.2f);
    EXPECT_TRUE(entry->claimArea->ActiveSelf());

    coins->OnClickHandbookRewardBtn();
    coins->OnClickHandbookRewardBtn();
    EXPECT_EQ(PlayerData::GoldCoin(), before + 4 * 5 + 60);
    EXPECT_TRUE(ActivityMgr::IsClaimedMerge4HandbookReward(Merge4ItemType::Coin));
    driver.Wait(1.5f);
    EXPECT_EQ(coins->GetState(), 2);
    EXPECT_TRUE(entry->checkTrans->ActiveSelf());
    EXPECT_FLOAT_EQ(entry->canvasGroup->Alpha(), 0.4f);
    book->OnCloseBtn();
    driver.WaitForWindowToClose("Merge4HandbookAlert");
    EXPECT_TRUE(window->handbookRedpoint->ActiveSelf()) << "item 1 is still new";
    driver.Wait(6);
    EXPECT_FALSE(ResU::IsCached(packPicture)) << "released with the book";
}

// With nothing new, the dot lights for any chain's waiting reward the book offers, the coins' as the boxes', and goes
// out once it is claimed.
TEST_F(Merge4Window, TheHandbooksDotLightsForEveryWaitingRewardTheBookOffers) {
    DoorsRun().Merge4Handbook = "";
    const Ref<Merge4View> window = Open(kWithDoor);
    ActivityMgr::UpdateMerge4Handbook(1, 2);
    window->UpdateHandbookNum();
    EXPECT_FALSE(window->handbookRedpoint->ActiveSelf()) << "nothing new and no chain found in full";
    for (const int coin : {14, 15, 16, 17}) ActivityMgr::UpdateMerge4Handbook(coin, 2);
    window->UpdateHandbookNum();
    EXPECT_TRUE(window->handbookRedpoint->ActiveSelf()) << "the coins' reward";
    ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType::Coin);
    window->UpdateHandbookNum();
    EXPECT_FALSE(window->handbookRedpoint->ActiveSelf()) << "the coins' reward claimed";
    for (const int box : {18, 19, 20, 21, 22}) ActivityMgr::UpdateMerge4Handbook(box, 2);
    window->UpdateHandbookNum();
    EXPECT_TRUE(window->handbookRedpoint->ActiveSelf()) << "the boxes' reward";
}

// A chain opened in full with its reward unclaimed draws the book's hand to that reward's button as it opens, the
// coins' as any named chain's.
TEST_F(Merge4Window, TheHandbooksHandPointsAtTheCoinsWaitingReward) {
    DoorsRun().Merge4Handbook = "";
    const Ref<Merge4View> window = Open(kWithDoor);
    for (const int coin : {14, 15, 16, 17}) ActivityMgr::UpdateMerge4Handbook(coin, 2);
    window->OnHandbookBtnClick();
    const Ref<Merge4HandBookAlert> book = driver.WaitForWindow("Merge4HandbookAlert").As<Merge4HandBookAlert>();
    driver.Wait(2);
    Ref<MergeHandbookArea> coins;
    for (const Ref<MergeHandbookArea>& area : book->areas)
        if (area->showType == int(Merge4ItemType::Coin)) coins = area;
    ASSERT_TRUE(coins);
    ASSERT_TRUE(book->hand->ActiveSelf());
    EXPECT_TRUE(driver.ScreenRectOf(book->hand).Overlaps(driver.ScreenRectOf(coins->handbookRewardBtn)));
}

namespace {

// The door board as a launch opens it, on the driver's device and screen.
Ref<Merge4View> OpenDoorsOn(Driver& driver, int guideState, int level, std::string_view board = {},
                            ActivityTheme theme = ActivityTheme::None) {
    driver.SaveReturningPlayer(60);
    ActivityData& data = DoorsRun();
    data.activityInfos[int(ActivityType::Merge4)].Id = int(ActivityType::Merge4);
    data.OpenActivity(ActivityType::Merge4, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge4, guideState);
    if (theme != ActivityTheme::None) data.SetActivityTheme(ActivityType::Merge4, theme);
    data.Merge4ShowLevel = level;
    data.Merge4ShowScore = board;
    data.SaveData();
    PrefsU::SetInt("Merge4HeadBorderShown", 1);
    PrefsU::SetInt("Merge4MultipleGuideShown", 1);
    driver.LaunchToHome(60); // the launch tells the device's class
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge4));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4View());
    const Ref<Merge4View> window = driver.WaitForWindow("Merge4View").As<Merge4View>();
    driver.Wait(0.5f);
    return window;
}

// The door board on a device of each class.
class Merge4Looks : public testing::TestWithParam<DeviceClass> {
protected:
    Ref<Merge4View> Open() { return OpenDoorsOn(driver, -1, 6); }
    Driver driver{{.tier = GetParam()}};
};

}

// On a screen whose shape scales the board unlike the guide window, the box button lifted out for the first step
// comes back at its own size.
TEST(Merge4TutorialOnAWideScreen, TheBoxButtonComesBackAtItsOwnSize) {
    Driver driver{{.size = {1536, 2048}}};
    const Ref<Merge4View> window = OpenDoorsOn(driver, 0, 1, kTutorialBoard);
    driver.WaitForWindow("Merge4GuideAlert");
    driver.Tap(window->boxBtn);
    driver.Wait(0.2f);
    EXPECT_EQ(window->boxBtn->LocalScale(), Vec3(1));
}

TEST(Merge4TutorialOnAWideScreen, TheBoxButtonComesBackAtItsOwnSizeWhenTheTutorialIsSkipped) {
    Driver driver{{.size = {1536, 2048}}};
    const Ref<Merge4View> window = OpenDoorsOn(driver, 0, 1, kTutorialBoard);
    driver.WaitForWindow("Merge4GuideAlert").As<Merge4GuideAlert>()->PassGuide();
    driver.Wait(0.5f);
    EXPECT_EQ(window->boxBtn->LocalScale(), Vec3(1));
}

// On a 4:3 screen under a banner the rules' spacing is -80: the panels still stand clear of each other, their text
// whole, in either look.
class Merge4HelpOnAWideScreen : public testing::TestWithParam<ActivityTheme> {};

TEST_P(Merge4HelpOnAWideScreen, TheRulesPanelsDoNotCoverEachOtherUnderABanner) {
    Driver driver{{.size = {1536, 2048}}};
    OpenDoorsOn(driver, -1, 5, {}, GetParam());
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    driver.Tap("Merge4View/helpBtn");
    const auto help = driver.WaitForWindow("Merge4HelpAlert").As<MergeHelpAlert>();
    driver.Wait(2);
    ASSERT_EQ(help->aniObjs.size(), 4u);
    for (size_t i = 0; i + 1 < help->aniObjs.size(); ++i) {
        const Rect a = driver.ScreenRectOf(help->aniObjs[i]), b = driver.ScreenRectOf(help->aniObjs[i + 1]);
        const float overlap = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
        EXPECT_LE(overlap, 1) << "panels " << i << " and " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, Merge4HelpOnAWideScreen,
                         testing::Values(ActivityTheme::None, ActivityTheme::ThanksgivingDay));

TEST(Merge4HelpOnATallScreen, ThePromptToTapStandsClearOfTheBanner) {
    Driver driver{{.size = {1080, 2400}, .notch = 90}};
    OpenDoorsOn(driver, -1, 5);
    ExpectThePromptToTapClearOfTheBanner(driver, "Merge4View", "Merge4HelpAlert");
}

// The last stage's board, seven cells wide, stands whole on the screen with a margin at each side in every shape: a
// tall phone, which has the height for it at full size, has not the width.
class Merge4WidestBoard : public testing::TestWithParam<Vec2Int> {};

TEST_P(Merge4WidestBoard, StandsWholeOnTheScreenWithAMarginAtEachSide) {
    Driver driver{{.size = GetParam()}};
    const Ref<Merge4View> window = OpenDoorsOn(driver, -1, 12);
    ASSERT_EQ(window->doors.Width(), 7);
    const Rect frame = driver.ScreenRectOf(window->gridBg);
    const float screen = float(GetParam().x), margin = screen * 0.01f;
    EXPECT_GE(frame.x, margin) << "the board's left edge";
    EXPECT_LE(frame.Max().x, screen - margin) << "the board's right edge";
    for (const int grid : {0, 6, 42, 48}) {
        const Rect cell = driver.ScreenRectOf(window->CellAt(grid)->node);
        EXPECT_GE(cell.x, 0) << grid;
        EXPECT_LE(cell.Max().x, screen) << grid;
    }
    EXPECT_GE(MergeDoors::WidestScale(6), 1.0f) << "the stages before stand at full size where the height allows";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Merge4WidestBoard,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

// A board dragged to another shape, by the game's window or with the book open over it, takes the size a board
// opened on that shape has: a phone's shrunk board grows back on a tall one, a tall one's shrinks to fit a phone,
// and the last stage's width keeps it within the sides everywhere.
struct ShapeChange {
    int level;
    Vec2Int from, to;
    bool bookOver;
};

class Merge4BoardOnANewShape : public testing::TestWithParam<ShapeChange> {};

TEST_P(Merge4BoardOnANewShape, TakesTheSizeABoardOpenedThereHas) {
    const auto [level, from, to, bookOver] = GetParam();
    Driver driver{{.size = to}};
    Ref<Merge4View> window = OpenDoorsOn(driver, -1, level);
    const Rect fresh = driver.ScreenRectOf(window->gridBg);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge4View", 2);
    driver.Resize(from);
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4View());
    window = driver.WaitForWindow("Merge4View").As<Merge4View>();
    driver.Wait(0.5f);
    if (bookOver) {
        window->OnHandbookBtnClick();
        driver.WaitForWindow("Merge4HandbookAlert");
    }
    driver.Resize(to);
    driver.Wait(0.5f);
    if (bookOver) {
        driver.Window("Merge4HandbookAlert")->OnCloseBtn();
        driver.WaitForWindowToClose("Merge4HandbookAlert");
    }
    const Rect board = driver.ScreenRectOf(window->gridBg);
    EXPECT_NEAR(board.width, fresh.width, 1.f);
    EXPECT_NEAR(board.height, fresh.height, 1.f);
    EXPECT_NEAR(board.y, fresh.y, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Merge4BoardOnANewShape,
                         testing::Values(ShapeChange{6, {1080, 1920}, {1080, 2400}, false},
                                         ShapeChange{6, {1080, 2400}, {1080, 1920}, true},
                                         ShapeChange{6, {1536, 2048}, {1080, 2400}, true},
                                         ShapeChange{6, {1080, 2400}, {1536, 2048}, false},
                                         ShapeChange{12, {1080, 1920}, {1080, 2400}, true},
                                         ShapeChange{12, {1080, 2400}, {1536, 2048}, false}));

// The dogs play below the board unless the device is a low one, where their still picture stands in; the gift
// chain's button and the multiplier's two lights (plain look) come alive only on a high one.
TEST_P(Merge4Looks, WhatComesAliveFollowsTheDevice) {
    const Ref<Merge4View> window = Open();
    const bool low = GetParam() == DeviceClass::Low, high = GetParam() == DeviceClass::High;
    EXPECT_EQ(window->bgAnim->ActiveSelf(), !low) << "the background's life";
    EXPECT_TRUE(window->bgAnim->GetComponentInChildren<Skeleton>(true));
    EXPECT_EQ(window->dogsStatic->ActiveSelf(), low);
    EXPECT_EQ(window->dogsRoot->ChildCount() > 0, !low);
    EXPECT_EQ(window->endlessStatic->ActiveSelf(), !high);
    EXPECT_EQ(window->endlessBtn->GetComponentInChildren<Skeleton>(true) != nullptr, high);
    EXPECT_EQ(window->SliderKey() != window->keyObj, high) << "the strip's key is animated";
    // Its backing, three buttons and their tips, between the two lights on a high device.
    EXPECT_EQ(window->multipleBg->ChildCount(), high ? 7 : 5);
}

INSTANTIATE_TEST_SUITE_P(Devices, Merge4Looks, testing::Values(DeviceClass::High, DeviceClass::Low));

// A kill while the top main item's level flies to the strip, before its gift box opens: the big reward was paid by the
// merge that made the item, with its mark in the same save, so the next launch has it once and reopening the board
// pays nothing more.
TEST(DoorKills, AKillBeforeTheBigRewardsBoxOpensPaysItOnce) {
    KilledGame killed;
    const auto openBoard = [](Driver& driver) {
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge4)};
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4View());
        return driver.WaitForWindow("Merge4View").As<Merge4View>();
    };
    ASSERT_TRUE(killed.Play([&](Driver& driver) {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        ActivityMgr::Init();
        ActivityData& data = DoorsRun();
        data.activityInfos[int(ActivityType::Merge4)].Id = int(ActivityType::Merge4);
        data.OpenActivity(ActivityType::Merge4, TimeU::Now() + int64_t{2} * 24 * 3600 * 1000);
        data.SetActivityGuideState(ActivityType::Merge4, -1);
        // The last stage, 7 x 7, with two main items of level 12 side by side.
        data.Merge4ShowLevel = 12;
        std::string cells = "0|12|12";
        for (int grid = 3; grid < 49; ++grid) cells += "|0";
        data.Merge4ShowScore = cells;
        data.SaveData();
        PrefsU::SetInt("Merge4HeadBorderShown", 1);
        PrefsU::SetInt("Merge4MultipleGuideShown", 1);
        PlayerData::SetGoldCoin(1000);
        PlayerData::SaveCoinAndItem();
        const Ref<Merge4View> window = openBoard(driver);
        driver.Wait(0.5f);
        driver.Drag(driver.ScreenPointOf(window->CellAt(1)->node), driver.ScreenPointOf(window->CellAt(2)->node));
        driver.Wait(0.4f); // the level's icon is on its way to the strip
    }));
    Driver& driver = killed.Launch();
    EXPECT_TRUE(DoorsRun().Merge4GetBigReward);
    EXPECT_EQ(DoorsRun().Merge4ShowLevel, 13);
    EXPECT_EQ(PlayerData::GoldCoin(), 1500);
    const Ref<Merge4View> window = openBoard(driver);
    driver.Wait(3);
    EXPECT_EQ(window->doors.Board().At(2).token.id, 13);
    EXPECT_FALSE(window->isClaimingBigReward);
    EXPECT_EQ(PlayerData::GoldCoin(), 1500) << "reopening pays nothing more";
}

// The board's advert for boxes, refused because another advert came up in front in the moment before it: the music
// comes back, the board's sounds play on, nothing is paid or counted, and the button may be tried again.
TEST_F(Merge4Window, ARefusedBoxesAdvertGivesTheMusicBack) {
    const Ref<Merge4View> window = Open(kWithoutDoor);
    LoadRewardAdvert(driver);
    window->RefreshAdBtn();
    ASSERT_TRUE(window->adBtn->ActiveInHierarchy());
    const int boxes = DoorsRun().Merge4ItemNum;
    constexpr std::string_view kLoop = "MainScene/Bubble_Unfold";
    AudioMgr::PlaySound(kLoop, true, true, 0, true);
    window->OnClickAd();
    EXPECT_NEAR(AudioMgr::MusicVolume(), 0, 1e-3);
    ASSERT_TRUE(ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {})));
    driver.Wait(0.5f);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    EXPECT_TRUE(AudioMgr::IsSoundPlaying(kLoop));
    EXPECT_EQ(DoorsRun().Merge4ItemNum, boxes);
    EXPECT_EQ(PlayerData::Merge4AdDailyTimes(), 0);
}

// The strip is filled to the middle of the icon of the highest level made, and every level's icon, the top one too,
// stands on the strip.
TEST_F(Merge4Window, TheStripFillsToTheIconOfTheLevelMadeAndHoldsEveryLevel) {
    for (const int level : {1, 5, 12}) {
        SCOPED_TRACE(level);
        DoorsRun().Merge4ShowLevel = level;
        const Ref<Merge4View> window = Open(kWithoutDoor);
        const Ref<Node> fill = window->sliderFill->node;
        const float fillWidth = fill->Size().x;
        const float fillEnd = fill->Parent()->LocalPosition().x + fill->LocalPosition().x - fillWidth / 2 +
                              window->sliderFill->FillAmount() * fillWidth;
        const float pitch =
            window->levelIcons[1]->node->LocalPosition().x - window->levelIcons[0]->node->LocalPosition().x;
        EXPECT_NEAR(fillEnd, window->levelIcons[size_t(level - 1)]->node->LocalPosition().x, pitch / 4);
        const Ref<Node> top = window->levelIcons.back()->node;
        EXPECT_LE(top->LocalPosition().x + top->Size().x / 2, window->sliderContent->Size().x);
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge4View");
    }
}
