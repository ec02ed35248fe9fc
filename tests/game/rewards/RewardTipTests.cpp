/*
 * Tests the reward pop-ups, the reward cells and the tips that list a chest's content, partly as
 * plain arithmetic and partly in a running game stage. The stage tests build a Driver and open the
 * stage or the home screen first, then instantiate prefabs under UIMgr's alert canvas, let game
 * time pass and read the components back. Rewards are written as text, an item id and a number
 * joined by an underscore, with a bar between rewards. Observers count what a pop-up announces,
 * and Faults::Take() collects the faults that the deliberately awkward cases may report.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/OneReward.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/OneRewardPopAlert.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/rewards/tips/PopRewards.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// The path is relative to the MainScene prefabs. The stage has to be open before the call, because
// the new node is hung under UIMgr's alert canvas. T is asked of the prefab's root node, not of
// its children.
template <class T>
Ref<T> Make(std::string_view path) {
    return Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/" + std::string(path)),
                       UIMgr::Instance()->canvas_Alert1->node)
        ->GetComponent<T>();
}

}

// A plain row asked for five places gives only three, and a row of four with columns 200 apart
// starts at -(4 - 1) * 200 / 2 = -300. In the box of four the columns stand at -100 and 100, and
// the rows are 100 apart with the lower one at the given 50, which puts the upper one at 150. The
// upper row comes first in the list.
TEST(RewardPopUps, PatternsAndTheirPullBackOntoTheScreen) {
    using enum PopRewards::Pattern;
    EXPECT_EQ(PopRewards::Positions(Row, 5, 100, 200, 0).size(), 3u);
    EXPECT_EQ(PopRewards::Positions(RowOfFour, 5, 100, 200, 0)[0], Vec3(-300, 0, 0));
    EXPECT_EQ(PopRewards::Positions(Box, 4, 100, 200, 50),
              (std::vector<Vec3>{{-100, 150, 0}, {100, 150, 0}, {-100, 50, 0}, {100, 50, 0}}));
    // The lists hold the left and the right edges of the cells, and the result is how far they
    // stick out: negative past the left, positive past the right, zero when all fit. In the second
    // case both sides stick out, -30 on the left and 1130 - 1080 = 50 on the right, and the right
    // side wins.
    EXPECT_EQ(PopRewards::Overflow({-30, 200}, {100, 400}, 1080), -30);
    EXPECT_EQ(PopRewards::Overflow({-30, 900}, {100, 1130}, 1080), 50);
    EXPECT_EQ(PopRewards::Overflow({10}, {100}, 1080), 0);
    EXPECT_EQ(OneRewardPopAlert::AreaHeights(1920), Vec2(712, -650));
    EXPECT_EQ(OneRewardPopAlert::AreaHeights(2600), Vec2(722, -815));
}

// A row of pop-ups at the screen's edge is pulled back onto it whole, on a screen whose pixels are not the layout's
// units (a small phone's are fewer, a tablet's more).
TEST(RewardPopUps, ARowAtTheEdgeIsPulledWhollyOntoTheScreen) {
    Driver driver({.size = {720, 1280}});
    driver.OpenStage();
    for (const Vec2Int size : {Vec2Int{720, 1280}, Vec2Int{1536, 2048}}) {
        driver.Resize(size);
        const Ref<Camera> camera = UIMgr::Instance()->uiCamera;
        const Ref<Node> layer = UIMgr::Instance()->canvas_Alert1->node;
        // Ten pixels from either side leaves no room for half a row of three, so the pop-up has to
        // move whichever side it is asked for.
        for (const float x : {10.f, float(size.x) - 10}) {
            const Vec3 at = camera->ScreenToWorldPoint({x, float(size.y) / 2});
            RewardU::PopUpRewards(RewardConfigSet::ParseStr("2_5|11_2|3_1"), layer, at, 100, 200);
            // The pop-up is measured after a second of game time, not in the frame that asked for
            // it.
            driver.Wait(1);
            const std::vector<Ref<PopRewards>> popUps = layer->GetComponentsInChildren<PopRewards>();
            ASSERT_FALSE(popUps.empty());
            const Ref<PopRewards> popUp = popUps.back();
            // Half the safe width on each side of a cell's centre gives the cell's edges. They are
            // carried from the pop-up's local space through the world to screen pixels, so the
            // check holds whatever the scale between layout units and pixels.
            const float half = OneRewardTip::GetSafeWidth() * 0.5f;
            float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
            for (const Ref<OneRewardTip>& cell : popUp->node->GetComponentsInChildren<OneRewardTip>()) {
                // This x is the cell's place inside the pop-up and hides the outer x, the pixel
                // the pop-up was asked for. The messages after the loop use the outer one.
                const float x = cell->node->LocalPosition().x;
                left = std::min(left, camera->WorldToScreenPoint(popUp->node->TransformPoint({x - half, 0, 0})).x);
                right = std::max(right, camera->WorldToScreenPoint(popUp->node->TransformPoint({x + half, 0, 0})).x);
            }
            EXPECT_GE(left, -1) << size.x << " at " << x;
            EXPECT_LE(right, float(size.x) + 1) << size.x << " at " << x;
            // Being on the screen is not enough: a row thrown to the middle would pass the two
            // checks above. One edge must therefore lie within two pixels of the screen's side.
            EXPECT_TRUE(left < 2 || right > float(size.x) - 2) << "pulled just onto it, " << size.x << " at " << x;
            // The next round reads the pop-ups under the same layer, so each one is removed once
            // it has been measured.
            Destroy(popUp->node);
        }
    }
}

// Coins show a bare number, other items an x before it, and a single item shows no number at all.
// The number in 51_2004 is not shown as a count either. Every one of these cells still has to
// answer its caller.
TEST(RewardPopUps, EveryLineCellAnswersItsCallerOnceAndShowsItsCount) {
    Driver driver;
    driver.OpenStage();
    const struct {
        const char* reward;
        const char* count;
    } cases[] = {{"2_5", "5"}, {"11_1", ""}, {"11_3", "x3"}, {"51_2004", ""}, {"77_2", "x2"}};
    for (const auto& [reward, count] : cases) {
        int answers = 0;
        const Ref<OneRewardTip> cell = Make<OneRewardTip>("Reward/OneRewardTip");
        // The callback adds to a counter that lives for one round of the loop, so the answer has
        // to come within the wait below. The wait also leaves time for a second, unwanted answer
        // to show up in the count.
        cell->Init(*RewardConfig::ParseStr(reward), -1, true, Unowned([&answers] { ++answers; }));
        driver.Wait(0.2f);
        EXPECT_EQ(answers, 1) << reward;
        EXPECT_EQ(cell->countText->TextStr(), count) << reward;
    }
}

// A card pack's cell shows the pack with the tip mark its caller asks for, answers once its picture is in, and a pooled
// cell keeps one pack child: reset, it hides it; asked again, it shows it again; asked for coins, it shows none.
TEST(RewardPopUps, APooledLineCellReusesItsCardPackAndHidesItWhenReset) {
    Driver driver;
    driver.LaunchToHome(40);
    const Ref<OneRewardTip> cell = Make<OneRewardTip>("Reward/OneRewardTip");
    // With true the search takes in hidden children, so packs() counts every pack the cell has
    // ever built and kept. Without it shownPacks() counts just the active ones. The two together
    // tell a pack that is hidden from one that was never made or was made twice.
    const auto packs = [&] { return cell->node->GetComponentsInChildren<CardPackItemWithNum>(true); };
    const auto shownPacks = [&] { return cell->node->GetComponentsInChildren<CardPackItemWithNum>().size(); };
    for (const bool tipMark : {true, false}) {
        int answers = 0;
        cell->Init(*RewardConfig::ParseStr("62_1"), -1, true, Unowned([&answers] { ++answers; }), tipMark);
        driver.WaitUntil("the pack's picture", [&] { return answers > 0; }, 3);
        // The wait above ends at the first answer. These extra 0.2 seconds would let a second one
        // arrive before the count is checked.
        driver.Wait(0.2f);
        EXPECT_EQ(answers, 1) << tipMark;
        ASSERT_EQ(packs().size(), 1u) << "one pack child, reused";
        EXPECT_EQ(shownPacks(), 1u);
        // The mark is compared only if the pack has one: without a mark object both sides are
        // false and the check passes. With one, it must be active exactly when the caller asked
        // for it.
        EXPECT_EQ(packs()[0]->_tipsGo && packs()[0]->_tipsGo->ActiveSelf(), tipMark && packs()[0]->_tipsGo);
        cell->ResetForPool();
        EXPECT_EQ(shownPacks(), 0u) << "reset for the pool, the pack hides";
    }
    // The same cell goes on to coins after its pack was hidden by the reset, so this also shows
    // that the ordinary icon comes back once a pack has been in its place.
    cell->Init(*RewardConfig::ParseStr("2_5"));
    EXPECT_EQ(shownPacks(), 0u) << "coins show no pack";
    EXPECT_TRUE(cell->rewardIcon->node->ActiveSelf());
}

// SetData() takes an item id, a count and a time in seconds. Lives show a bare 5 where a booster
// shows x3, and with a time given the cell shows that instead: 5400 seconds read 1.5h and 1800
// read 30m. The steps share one cell, so their order matters: the last check finds the 30m that
// the booster before it left behind.
TEST(RewardPopUps, TheOneRewardCellShowsLivesBoostersAndCoinsItsOwnWay) {
    Driver driver;
    driver.OpenStage();
    const Ref<OneReward> cell = Make<OneReward>("Reward/OneReward");
    cell->SetData(ItemId::Life, 5, 0);
    EXPECT_EQ(cell->lifeNumText->TextStr(), "5");
    cell->SetData(ItemId::Life, 0, 5400);
    EXPECT_TRUE(cell->itemEndlessObj->ActiveSelf());
    EXPECT_EQ(cell->itemTimeText->TextStr(), "1.5h");
    cell->SetData(ItemId::Item_StartBomb, 3, 0);
    EXPECT_EQ(cell->itemNumText->TextStr(), "x3");
    cell->SetData(ItemId::Item_StartBomb, 0, 1800);
    EXPECT_FALSE(cell->itemNumText->node->ActiveSelf());
    EXPECT_EQ(cell->itemTimeText->TextStr(), "30m");
    cell->SetData(ItemId::Item_CardPack1, 1, 0);
    EXPECT_EQ(cell->itemTimeText->TextStr(), "30m") << "an item it does not show leaves the cell as it was";
}

TEST(RewardTipRows, RowsOfTheChestTipAndItsEvents) {
    // Writes each cell as its row number followed by a plus if another cell comes after it in that
    // row, or a space if it ends the row. GetContainerIndex() returns the plus and hands back the
    // row through its last argument; the 3 is the number of rows.
    const auto rows = [](int total, int threshold, int perRow) {
        std::string shown;
        for (int i = 0; i < total; ++i) {
            int row = 0;
            const bool plus = RewardBoxContentTip::GetContainerIndex(i, total, threshold, perRow, 3, row);
            shown += std::to_string(row) + (plus ? "+" : " ");
        }
        return shown;
    };
    EXPECT_EQ(rows(3, 4, 6), "0+0+0 ");
    // Five cells would fit a row of six, but they are above the threshold of four and so are split
    // three and two. Thirteen are too many for two rows of six and fill 6, 6 and 1.
    EXPECT_EQ(rows(5, 4, 6), "0+0+0 1+1 ");
    EXPECT_EQ(rows(13, 4, 6), "0+0+0+0+0+0 1+1+1+1+1+1 2 ");
    EXPECT_EQ(rows(5, 3, 5), "0+0+0 1+1 ") << "with a profile item the limits are one lower";
    // Three rows of six hold 18 cells at two characters each, so the text from character 36 on
    // belongs to cells 19 and 20. Their row is -1.
    EXPECT_EQ(rows(20, 4, 6).substr(36), "-1 -1 ") << "cells past the last row are not placed";

    // Only the plane event is opened here, so its icon must be the only one in the list. The
    // record is indexed by the number of the activity type.
    PlayerData::GetActivityData().activityInfos[int(ActivityType::CollectPlane)].State = ActivityInfo::kOpen;
    EXPECT_EQ(DoubleRewardContentTip::RunningEventIcons(), std::vector<std::string>{"Icon_SpecialPlane"});
}

TEST(ContentTips, TheArrowPointsAndTheBodySitsByDirectionAndAnAutoShownTipHidesItself) {
    Driver driver;
    driver.OpenStage();
    const Ref<TxtContentTip> tip = Make<TxtContentTip>("Tips/ContentTips/TxtContentTip");
    // For LeftUp the arrow below the body is shown, and for UpLeft the one at its left. Init() is
    // called again on the same tip, so it has to set the arrows and the body anew each time.
    tip->InitWithText("Hello", DirectionType::LeftUp, {});
    EXPECT_EQ(tip->node->Pivot(), Vec2(0, 0));
    EXPECT_TRUE(tip->downArrow->ActiveSelf() && !tip->upArrow->ActiveSelf());
    EXPECT_FLOAT_EQ(tip->downArrow->AnchoredPosition().x, -80);
    EXPECT_FLOAT_EQ(tip->content->AnchoredPosition().x, -100);
    tip->Init(DirectionType::UpLeft);
    EXPECT_TRUE(tip->leftArrow->ActiveSelf());
    EXPECT_FLOAT_EQ(tip->content->AnchoredPosition().x, 2.5f);

    // The tip is still up after 2.9 seconds and gone by 3.2. Show() is then watched for 4 seconds,
    // longer than that, so a hiding timer left over from AutoShow() would be noticed.
    tip->AutoShow({});
    driver.Wait(2.9f);
    EXPECT_TRUE(tip->isOnShow);
    driver.Wait(0.3f);
    EXPECT_FALSE(tip->isOnShow);
    tip->Show();
    driver.Wait(4);
    EXPECT_TRUE(tip->isOnShow) << "only an auto-shown tip hides by itself";

    // Returns the distance to add, so its sign is the opposite of what PopRewards::Overflow()
    // gives: a left edge at -40 asks for +40, and a right edge at 1130 on a width of 1080 asks for
    // -50.
    EXPECT_FLOAT_EQ(TxtContentTip::ShiftInside(-40, 300, 0, 1080), 40);
    EXPECT_FLOAT_EQ(TxtContentTip::ShiftInside(900, 1130, 0, 1080), -50);
    EXPECT_FLOAT_EQ(TxtContentTip::ShiftInside(10, 300, 0, 1080), 0);
}

TEST(RewardPopUps, ABoxPopUpTellsTheBarsOfEachRewardJustBeforeItRises) {
    Driver driver;
    driver.OpenStage();
    // The counters are static so that the observers can reach them without capturing anything.
    static int coins = 0, lives = 0, items = 0;
    ObserverMgr::addObserver("Coin_ShowChange", [] { ++coins; });
    ObserverMgr::addObserver("Life_ShowChange", [] { ++lives; });
    ObserverMgr::addObserver("Item_Change", [] { ++items; });
    const Ref<Node> layer = UIMgr::Instance()->canvas_Alert1->node;
    // Without a layer the call returns an empty text and must announce nothing. The totals at the
    // end prove that: a notice from here would push one of them to two.
    EXPECT_EQ(RewardU::PopUpBoxRewards(RewardConfigSet::ParseStr("2_5|1_1|11_2"), {}, Vec3(0), 100, 200, 0), "");
    RewardU::PopUpBoxRewards(RewardConfigSet::ParseStr("2_5|1_1|11_2"), layer, Vec3(0), 100, 200, 0);
    driver.Wait(0.1f);
    // The rewards rise one after another. After 0.1 seconds just one of the three notices has gone
    // out, and after 1.1 seconds each has gone out once.
    EXPECT_EQ(coins + lives + items, 1);
    driver.Wait(1);
    EXPECT_EQ(std::tuple(coins, lives, items), std::tuple(1, 1, 1));
}

TEST(RewardPopUps, APassPopUpThatNeverComesTakesItsMaskAwayAllTheSame) {
    Driver driver;
    driver.OpenStage();
    static int shown = 0, hidden = 0;
    ObserverMgr::addObserver("ShowBattlePassMask", [] { ++shown; });
    ObserverMgr::addObserver("HideBattlePassMask", [] { ++hidden; });
    // An empty blob takes the place of the pop-up's prefab, so the pop-up cannot be built. It has
    // to be provided before PopUpRewards() asks for that path. The mask must still be shown once
    // and hidden once, or it would stay over the screen.
    Assets::Provide(std::string(RewardU::kPopRewardsPath), std::make_shared<Blob>());
    RewardU::PopUpRewards("2_5|11_2", UIMgr::Instance()->canvas_Alert1->node, Vec3(0), 100, 200);
    driver.Wait(0.5f);
    Faults::Take();
    EXPECT_EQ(std::pair(shown, hidden), std::pair(1, 1));
}

TEST(RewardTipRows, AChestTipShowsOnlyTheNewSetAfterAnOverfullOne) {
    Driver driver;
    driver.OpenStage();
    const Ref<RewardBoxContentTip> tip =
        Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Tips/ContentTips/RewardBoxContentTip"),
                    UIMgr::Instance()->canvas_Alert1->node)
            ->GetComponent<RewardBoxContentTip>();
    std::vector<std::string> many;
    // Forty rewards are far more than the 18 places that three rows of six give in the row test
    // above. Their counts run from 1 to 40, so no two are alike.
    for (int i = 0; i < 40; ++i) many.push_back("2_" + std::to_string(i + 1));
    tip->Init(RewardConfigSet::ParseStr(Strings::Join(many, "|")), true, DirectionType::Up, {});
    driver.Wait(0.5f);
    Faults::Take();
    tip->Init(RewardConfigSet::ParseStr("3_5|11_2"), true, DirectionType::Up, {});
    driver.Wait(0.5f);
    int shown = 0;
    // The search leaves out hidden cells, so cells kept from the first set do no harm as long as
    // they are hidden. Any still showing would raise the count above two.
    for (const Ref<OneRewardTip>& cell : tip->node->GetComponentsInChildren<OneRewardTip>()) shown += bool(cell);
    EXPECT_EQ(shown, 2);
}

// Every window that names what its chest holds ("The winner's box holds:", "Reach {0} for:", the tickets still
// missing) gets the words drawn in its tip, above the rewards; an empty one leaves no blank line.
TEST(RewardTipRows, AWindowsChestTipDrawsTheDescriptionItSetsAndNoneUntilThen) {
    Driver driver;
    driver.OpenStage();
    for (const char* path :
         {"Prefabs_remote/UI/BalloonRace/BalloonRaceMainAlert",
          "Prefabs_remote/UI/CumulativeWins/CumulativeWinsMainAlert", "Prefabs/UI/CommonUI/Rank/RankAlert",
          "Prefabs_remote/UI/TeamTreasure/TeamTreasureAlert", "Prefabs_remote/UI/TeamTournament/TeamTournamentAlert",
          "Prefabs_remote/UI/Mission/Mission1/Mission1MainAlert",
          "Prefabs_remote/UI/Mission/Mission2/Mission2MainAlert", "Prefabs/UI/MainScene/Spin/SpinAlert"}) {
        const Ref<Node> window =
            Instantiate(Template::Load("Assets/Res/" + std::string(path)), UIMgr::Instance()->canvas_Alert1->node);
        // Hidden tips are included, because a window built straight from its prefab has not opened
        // any of them.
        const std::vector<Ref<RewardBoxContentTip>> tips = window->GetComponentsInChildren<RewardBoxContentTip>(true);
        EXPECT_FALSE(tips.empty()) << path;
        for (const Ref<RewardBoxContentTip>& tip : tips) {
            ASSERT_TRUE(tip->descTxt) << path << ": a chest tip with nowhere to say what the chest is";
            ASSERT_TRUE(tip->descTxtPos) << path;
            // A text that is hidden may hold anything; one that can be seen must not be blank.
            EXPECT_TRUE(!tip->descTxt->node->ActiveInHierarchy() || !tip->descTxt->TextStr().empty()) << path;
            tip->SetDescTxt("Erreiche Diamant-Liga für:");
            // ActiveSelf() is used because the tip around the text may itself still be hidden.
            // SetDescTxt() answers for the text and its place, not for what they hang under.
            EXPECT_TRUE(tip->descTxt->node->ActiveSelf() && tip->descTxtPos->ActiveSelf()) << path;
            EXPECT_TRUE(tip->descTxt->node->IsChildOf(tip->node)) << path;
            tip->SetDescTxt("");
            EXPECT_FALSE(tip->descTxtPos->ActiveSelf()) << path;
        }
        Destroy(window);
    }
    Faults::Take();
}

// A chest's tip marks each pack it lists as one that explains itself at a tap. The mark stands on the tip's light
// bubble, so a bare white sign there is lost on it: its middle must show ink that stands out from its own ground.
TEST(RewardTipRows, AChestTipsPackShowsAMarkThatStandsOutFromTheBubble) {
    // Drawing is switched on because the check reads real pixels from the captured screen.
    Driver driver{{.draw = true}};
    driver.LaunchToHome(40); // the packs come with the album's content
    const Ref<RewardBoxContentTip> tip =
        Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Tips/ContentTips/RewardBoxContentTip"),
                    UIMgr::Instance()->canvas_Alert1->node)
            ->GetComponent<RewardBoxContentTip>();
    tip->Init(RewardConfigSet::ParseStr("61_1|2_500"), true, DirectionType::Up, {});
    driver.Wait(1);
    const std::vector<Ref<CardPackItemWithNum>> packs = tip->node->GetComponentsInChildren<CardPackItemWithNum>();
    ASSERT_EQ(packs.size(), 1u);
    const Ref<Node> mark = packs[0]->node->Find("Tips");
    ASSERT_TRUE(mark && mark->ActiveInHierarchy()) << "the tip's pack offers no explanation";

    const Bitmap screen = Renderer::Capture();
    const Rect at = driver.ScreenRectOf(mark);
    // Gives the relative luminance of an sRGB pixel, from 0 for black to 1 for white. Each channel
    // is first made linear and then weighted, green the most and blue the least, since contrast is
    // defined on light and not on the stored bytes.
    const auto luminance = [](const uint8_t* pixel) {
        float sum = 0;
        for (const auto& [channel, weight] : {std::pair(0, 0.2126f), {1, 0.7152f}, {2, 0.0722f}}) {
            const float c = pixel[channel] / 255.f;
            sum += weight * (c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
        }
        return sum;
    };
    // Each starts at the far end so that the first pixel replaces it. If the mark lay wholly off
    // the screen, no pixel would count and the ratio would be 0.05 / 1.05, which fails the check.
    float darkest = 1, lightest = 0;
    // The middle half of the mark, clear of the pack's picture beside it.
    for (int y = int(at.y + at.height / 4); y < int(at.y + at.height * 3 / 4); ++y)
        for (int x = int(at.x + at.width / 4); x < int(at.x + at.width * 3 / 4); ++x) {
            if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) continue;
            // Screen points count up from the bottom, the picture's rows down from the top.
            const float l = luminance(screen.At(x, screen.height - 1 - y));
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    // This is the contrast ratio of WCAG, which runs from 1 to 21. If the lightest pixel is pure
    // white, the darkest may have a luminance of at most 0.3, as 1.05 / 0.35 = 3.
    EXPECT_GE((lightest + 0.05f) / (darkest + 0.05f), 3) << "the pack's mark is lost on the bubble";
}
