// The order board's stages through its real window: the serve's smiles fill the stage bar in shares, a filled stage
// opens its box and presents the generator it brings, a box that never loads hands the board back, and the stage
// window lists, sizes, loads and lights its rows.
#include "game/events/merge/gen6/Merge6View.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/events/merge/gen6/Merge6OrderBar.h"
#include "game/events/merge/gen6/Merge6Stage.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/gen6/Merge6Fixture.h"

#include <gtest/gtest.h>

TEST(Merge6StageShow, TheSmileFlightsSharesAddUpToTheServesSmiles) {
    const struct {
        int flights, total;
        std::vector<int> slices;
    } cases[] = {{5, 7, {1, 1, 2, 1, 2}}, {1, 4, {4}}, {3, 2, {0, 1, 1}}, {0, 5, {}}, {2, 0, {0, 0}}};
    for (const auto& c : cases) {
        std::vector<int> slices;
        for (int i = 0; i < int(c.slices.size()); ++i)
            slices.push_back(Merge6StageShow::SliceOf(i, c.flights, c.total));
        EXPECT_EQ(slices, c.slices) << c.flights << " flights of " << c.total;
    }
}

// The serve's smiles replay on the stage bar; the stage they fill opens its gift box over the board, and the
// generator it brought flies onto its cell and presents itself; only then is the serve's presentation settled.
TEST_F(OrderWindow, AFilledStageOpensItsBoxAndItsGeneratorPresentsItself) {
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
    Orders().Merge6StageProgress = 8;
    Orders().SaveData();
    const Ref<Merge6View> window = OpenBoard(driver);
    EXPECT_EQ(window->stageShow->_progressText->TextStr(), "8/10");
    bool settled = false;
    window->stageShow->ServeOrderPresentationSettled = Unowned([&settled] { settled = true; });
    driver.Tap("ServeBtn");
    int teapot = -1;
    for (int grid = 0; grid < MergeOrder::kGridCount; ++grid)
        if (window->Board().At(grid).token.id == 2) teapot = grid;
    ASSERT_GE(teapot, 0) << "the stage set its generator on the board at the tap";
    const Ref<FlyRewardGiftBox> box = driver.WaitForWindow("FlyRewardGiftBox").As<FlyRewardGiftBox>();
    EXPECT_EQ(window->stageShow->DisplayStage(), 2);
    EXPECT_EQ(window->stageShow->_progressText->TextStr(), "0/20");
    EXPECT_FALSE(settled);
    EXPECT_FALSE(window->CellAt(teapot)->_childTransform->ActiveSelf())
        << "the generator shows only as it flies in from the box";
    driver.Wait(2);
    box->OnTapBtnClick();
    driver.Wait(1);
    box->OnTapBtnClick();
    driver.WaitForWindow("Merge6GeneratorUnlockAlert")->OnCloseBtn();
    EXPECT_TRUE(window->CellAt(teapot)->_childTransform->ActiveSelf());
    driver.WaitUntil("the presentation to settle", [&] { return settled; }, 5);
    EXPECT_TRUE(window->stageShow->IsServeOrderPresentationSettled());
    EXPECT_EQ(Orders().Merge6Stage, 2);
}

// A serve that stays inside its stage fills the bar a step for each landing smile, each with the bar's fill sound,
// opens nothing and settles after the last.
TEST_F(OrderWindow, AServeInsideItsStageFillsTheBarAStepASmileWithItsSound) {
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
    const Ref<Merge6View> window = OpenBoard(driver);
    bool settled = false;
    window->stageShow->ServeOrderPresentationSettled = Unowned([&settled] { settled = true; });
    Audio::ClearHistory();
    driver.Tap("ServeBtn");
    driver.WaitUntil("the presentation to settle", [&] { return settled; }, 5);
    EXPECT_EQ(window->stageShow->_progressText->TextStr(), "2/10");
    EXPECT_EQ(Audio::TimesPlayed("Area_Progress_Bar_fill"), 2) << "two smiles flew, a step each";
    EXPECT_FALSE(driver.Window("FlyRewardGiftBox"));
}

// The last stage's box that cannot be read lets the board go: its mask lifts, it is no longer claiming, and it
// closes as usual.
TEST_F(OrderWindow, ALastStageBoxThatNeverLoadsHandsTheBoardBack) {
    OpenEvent(driver, Cells({{0, "1"}, {8, "102"}}), FirstOrders());
    Orders().Merge6Stage = ActivityMgr::GetMerge6MaxStage();
    Orders().Merge6StageProgress = ActivityMgr::GetMerge6StageRewardVo(Orders().Merge6Stage)->NeedProgress - 2;
    Orders().SaveData();
    for (int figure = 3; figure <= 7; ++figure)
        Assets::Provide(PathU::GetResPath(Format("Assets/Res/Effects/Spine/UI/MainScene/GiftBox{0}", figure)),
                        std::make_shared<int>(0));
    const Ref<Merge6View> window = OpenBoard(driver);
    driver.Tap("ServeBtn");
    driver.Wait(3);
    EXPECT_EQ(Orders().OrderCompleteTimes, 1);
    EXPECT_FALSE(window->isClaimingLastStageReward);
    EXPECT_FALSE(window->mask->ActiveSelf());
    Faults::Take();
    driver.Tap("closeBtn");
    driver.WaitForWindowToClose("Merge6View");
}

// The stage window lists every stage from the highest down, the last one in its own block while it is to win, and
// ticks the completed ones.
TEST_F(OrderWindow, TheStageWindowListsTheStagesFromTheHighestWithTheCompletedOnesTicked) {
    const Ref<Merge6StageAlert> stages = OpenStageWindowAtTheThirdStage();
    const int max = ActivityMgr::GetMerge6MaxStage();
    EXPECT_TRUE(stages->_lastStageBlock->ActiveSelf());
    EXPECT_EQ(stages->_lastStageRewardItem->StageIcon()->_stageText->TextStr(), std::to_string(max));
    EXPECT_EQ(stages->_ringList->Size(), max - 1) << "the last stage stands in its block";
    // The block heads the list and scrolls with it; the first row starts below it.
    const Ref<Node> content = stages->_ringList->GetScrollRect()->Content();
    EXPECT_EQ(stages->_lastStageBlock->Parent(), content);
    ASSERT_TRUE(stages->_ringList->GetItemCacheInfo(0));
    EXPECT_FLOAT_EQ(stages->_ringList->GetItemCacheInfo(0)->startY, -330);
    const float blockTop = stages->_lastStageBlock->AnchoredPosition().y;
    EXPECT_LE(blockTop, 0);
    EXPECT_GE(blockTop - stages->_lastStageBlock->Size().y, -330) << "the block fits above the first row";
    EXPECT_EQ(stages->_ringList->CurrentShowIndex(), max - 3 - 1) << "opened at the stage being filled";
    const auto glows = [](const Ref<Merge6StageRewardItem>& row) {
        const Ref<Merge6StageIcon>& icon = row->_stageIcon;
        return icon->_stageBackLightBind->ActiveSelf() || icon->_backLightImg->node->ActiveSelf();
    };
    const std::vector<Ref<Merge6StageRewardItem>> shown = stages->Rows();
    ASSERT_FALSE(shown.empty());
    bool sawCurrent = false;
    for (const Ref<Merge6StageRewardItem>& row : shown) {
        EXPECT_EQ(row->Stage(), max - 1 - row->ScrollDataIndex()) << "from the highest down";
        EXPECT_EQ(row->_checkGo->ActiveSelf(), row->Stage() < 3) << row->Stage();
        EXPECT_EQ(glows(row), row->Stage() == 3) << row->Stage();
        sawCurrent = sawCurrent || row->Stage() == 3;
        // A strong device shows the particle glow alone.
        EXPECT_FALSE(row->_stageIcon->_backLightImg->node->ActiveSelf()) << row->Stage();
    }
    EXPECT_TRUE(sawCurrent);

    // Rows that come and go as the list moves keep as many reward lines as their stage grants.
    stages->_ringList->SkipToIndex(0);
    driver.Step(2);
    stages->_ringList->SkipToLast();
    driver.Step(2);
    for (const Ref<Merge6StageRewardItem>& row : stages->Rows()) {
        int lines = 0;
        for (const Ref<Node>& child : row->_rewardRoot->Children()) lines += child->ActiveSelf() ? 1 : 0;
        const Merge6StageRewardVo* vo = ActivityMgr::GetMerge6StageRewardVo(row->Stage());
        ASSERT_TRUE(vo);
        EXPECT_EQ(lines, int(RewardConfigSet::ParseStr(vo->Rewards).rewardConfigList.size())) << row->Stage();
    }
}

// The reward lines take their widths by what the stage grants: a card pack among three rewards is a wide line with
// the row padded on the right, other lines 175 wide; the last stage's profile item shows larger. No stage of the table
// grants these kinds, so the test gives them to three stages for its own run.
TEST_F(OrderWindow, TheStageRewardLinesTakeTheirWidthsByKindAndTheLastStagesProfileItemShowsLarger) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const int max = ActivityMgr::GetMerge6MaxStage();
    ASSERT_GE(max, 3);
    struct Granted {
        int stage;
        std::string rewards;
    };
    const std::vector<Granted> given = {{max, "2_400|51_5"}, {max - 1, "2_250|1002_1"}, {max - 2, "2_200|1002_1"}};
    std::vector<std::string> kept;
    for (const Granted& stage : given) {
        kept.push_back(Merge6StageRewardCFG::getVo(stage.stage)->Rewards);
        Merge6StageRewardCFG::getVo(stage.stage)->Rewards = stage.rewards;
    }
    struct Restore {
        const std::vector<Granted>& given;
        const std::vector<std::string>& kept;
        ~Restore() {
            for (size_t i = 0; i < given.size(); ++i) Merge6StageRewardCFG::getVo(given[i].stage)->Rewards = kept[i];
        }
    } restore{given, kept};
    Orders().Merge6Stage = max - 2;
    Orders().SaveData();
    OpenBoard(driver);
    driver.Tap("StageBtn");
    const Ref<Merge6StageAlert> stages = driver.WaitForWindow("Merge6StageAlert").As<Merge6StageAlert>();
    driver.Step(2);

    const auto shownLines = [](const Ref<Node>& root) {
        std::vector<Ref<Node>> lines;
        for (const Ref<Node>& child : root->Children())
            if (child->ActiveSelf()) lines.push_back(child);
        return lines;
    };
    // Outside an album season a card pack in a reward string is given as something else, so the row of the pack
    // is handed its set as the album would read it.
    for (const Ref<Merge6StageRewardItem>& row : stages->Rows())
        if (row->Stage() == max - 1) {
            RewardConfigSet withPack;
            withPack.rewardConfigList = {{2, 250}, {ItemIds::Item_CardPack1, 1}, {1002, 1}};
            ShowMerge6StageRewards(withPack, row->_oneRewardTips, row->_rewardRoot, row->_layoutGroup);
        }
    driver.Step(2);
    int checked = 0;
    for (const Ref<Merge6StageRewardItem>& row : stages->Rows()) {
        if (row->Stage() != max - 1 && row->Stage() != max - 2) continue;
        SCOPED_TRACE(Format("stage {0}", row->Stage()));
        ++checked;
        const std::vector<Ref<Node>> lines = shownLines(row->_rewardRoot);
        const bool withPack = row->Stage() == max - 1;
        ASSERT_EQ(lines.size(), withPack ? 3u : 2u);
        for (const Ref<Node>& line : lines) {
            const bool pack = CardMgr::IsCardPack(line->GetComponent<OneRewardTip>()->rewardCfg->itemId);
            EXPECT_FLOAT_EQ(line->Size().x, pack ? 500 : 175);
        }
        EXPECT_FLOAT_EQ(row->_layoutGroup->Padding().right, withPack ? 10 : 0);
    }
    EXPECT_EQ(checked, 2);

    const std::vector<Ref<Node>> last = shownLines(stages->_lastStageRewardItem->_rewardRoot);
    ASSERT_EQ(last.size(), 2u);
    for (const Ref<Node>& line : last) {
        const bool profile = line->GetComponent<OneRewardTip>()->rewardCfg->itemId == ItemIds::Item_ProfileItem;
        EXPECT_FLOAT_EQ(line->LocalScale().x, profile ? 1.35f : 1);
    }
}

// The stage button loads the window's icons before it shows: every stage's reward icons, the album's pack line and
// the box glow, all of them released when the window goes. A profile border is loaded for the window but kept.
TEST_F(OrderWindow, TheStageWindowLoadsItsIconsBeforeItShowsAndReleasesThemWhenItCloses) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const int max = ActivityMgr::GetMerge6MaxStage();
    Merge6StageRewardVo* last = Merge6StageRewardCFG::getVo(max);
    const std::string kept = last->Rewards;
    struct Restore {
        Merge6StageRewardVo* row;
        const std::string& rewards;
        ~Restore() { row->Rewards = rewards; }
    } restore{last, kept};
    last->Rewards = "2_400|51_1005";
    OpenBoard(driver);

    const std::string glow = ResU::GetLoadAssetPath<Template>(
        "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge6) + "/StageBackLight");
    const std::string packLine = ResU::GetLoadAssetPath<Template>(CardMgr::GetCardPackItemWithNumPath());
    const std::string coins = ResU::GetLoadAssetPath<Sprite>(ResU::GetLoadItemIdSpritePath(2, 400));
    const std::string border = ResU::GetLoadAssetPath<Sprite>(ResU::GetHeadBorderPath(5));
    ASSERT_FALSE(ResU::IsCached(glow)) << "nothing else holds the glow";

    driver.Tap("StageBtn");
    const Ref<Merge6StageAlert> stages = driver.WaitForWindow("Merge6StageAlert").As<Merge6StageAlert>();
    driver.Step(2);
    const std::vector<std::string>& listed = Merge6StageAlert::PreloadedPaths();
    for (const std::string& path : {glow, packLine, coins}) {
        EXPECT_NE(std::ranges::find(listed, path), listed.end()) << path;
        EXPECT_TRUE(ResU::IsCached(path)) << path;
    }
    EXPECT_TRUE(ResU::IsCached(border));
    EXPECT_EQ(std::ranges::find(listed, border), listed.end()) << "the border is not the window's to release";
    for (const Merge6StageRewardVo& row : Merge6StageRewardCFG::Rows())
        if (row.Rewards.find("1003_1") != std::string::npos) {
            const std::string generator = ResU::GetLoadAssetPath<Sprite>(ResU::GetLoadItemIdSpritePath(1003, 1));
            EXPECT_NE(std::ranges::find(listed, generator), listed.end()) << generator;
        }

    stages->OnCloseBtn();
    driver.Wait(6);
    EXPECT_FALSE(driver.Find("Merge6StageAlert"));
    EXPECT_TRUE(Merge6StageAlert::PreloadedPaths().empty());
    EXPECT_FALSE(ResU::IsCached(glow)) << "released with the window";
    EXPECT_FALSE(ResU::IsCached(packLine));
}

// The rows' boxes are lent by the window's pool: a row scrolled away hands its box back and a refilled row takes one,
// which shows its own stage's box in its own place however it was used before, and stays over its row as it moves.
TEST_F(OrderWindow, TheStageRowsBoxesComeFromOnePoolAndStayOverTheirRows) {
    const Ref<Merge6StageAlert> stages = OpenStageWindowAtTheThirdStage();
    const auto liveIcons = [&] {
        int live = 0;
        for (const Ref<Node>& child : stages->_stageIconPool->node->Children()) live += child->ActiveSelf() ? 1 : 0;
        return live;
    };
    const auto checkRows = [&] {
        const std::vector<Ref<Merge6StageRewardItem>> rows = stages->Rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(liveIcons(), int(rows.size())) << "one lent box a row in use";
        for (const Ref<Merge6StageRewardItem>& row : rows) {
            SCOPED_TRACE(Format("stage {0}", row->Stage()));
            const Ref<Merge6StageIcon> icon = row->StageIcon();
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->node->Parent(), stages->_stageIconPool->node) << "in the layer, not in the row";
            EXPECT_EQ(icon->_stageText->TextStr(), std::to_string(row->Stage()));
            const Vec2 at = driver.ScreenPointOf(icon->node), anchor = driver.ScreenPointOf(row->_stageIconPos);
            EXPECT_NEAR(at.x, anchor.x, 1);
            EXPECT_NEAR(at.y, anchor.y, 1);
            // A completed stage's box is open at the open place; the others closed at their own box's place.
            const bool completed = ActivityMgr::IsMerge6CompleteThisStage(row->Stage());
            const Merge6StageRewardVo* vo = ActivityMgr::GetMerge6StageRewardVo(row->Stage());
            const Vec2 place = completed ? icon->_stageOpenPos
                                         : (icon->_stagePos.empty() ? icon->_giftBoxImg->node->AnchoredPosition()
                                                                    : icon->_stagePos[size_t(vo->GiftBoxIdx - 1)]);
            EXPECT_EQ(icon->_giftBoxImg->node->AnchoredPosition(), place);
        }
    };
    checkRows();
    // Far up and back down: rows go and come, their boxes with them.
    stages->_ringList->SkipToIndex(0);
    driver.Step(2);
    checkRows();
    stages->_ringList->SkipToLast();
    driver.Step(2);
    checkRows();
    // While the list glides, the boxes keep over their rows.
    stages->_ringList->MoveToIndex(0);
    driver.Step(3);
    checkRows();
}

// A weak device keeps the particle glow on the stage being filled and adds the picture, fading in behind it.
TEST_F(OrderWindow, OnAWeakDeviceTheStageBeingFilledGlowsAndGetsThePictureToo) {
    DeviceU::PerformanceLevel = 2;
    struct Strong {
        ~Strong() { DeviceU::PerformanceLevel = 0; }
    } strongAgain;
    ASSERT_TRUE(DeviceU::IsLowDevice());
    const Ref<Merge6StageAlert> stages = OpenStageWindowAtTheThirdStage();
    bool sawCurrent = false;
    for (const Ref<Merge6StageRewardItem>& row : stages->Rows()) {
        const Ref<Merge6StageIcon>& icon = row->_stageIcon;
        const bool current = row->Stage() == 3;
        sawCurrent = sawCurrent || current;
        EXPECT_EQ(icon->_stageBackLightBind->ActiveSelf(), current) << row->Stage();
        EXPECT_EQ(icon->_backLightImg->node->ActiveSelf(), current) << row->Stage();
        if (current) EXPECT_LT(icon->_backLightImg->Alpha(), 1) << "the picture fades in";
    }
    EXPECT_TRUE(sawCurrent);
}

TEST_F(OrderWindow, WithEveryStageCompleteTheStageWindowHasNoBlockAndNoGlow) {
    OpenEvent(driver, Cells({{0, "1"}}), FirstOrders());
    const int max = ActivityMgr::GetMerge6MaxStage();
    Orders().Merge6Stage = max + 1;
    Orders().SaveData();
    OpenBoard(driver);
    driver.Tap("StageBtn");
    const Ref<Merge6StageAlert> stages = driver.WaitForWindow("Merge6StageAlert").As<Merge6StageAlert>();
    driver.Step(2);
    ASSERT_TRUE(ActivityMgr::IsMerge6CompleteAllStage());
    EXPECT_FALSE(stages->_lastStageBlock->ActiveSelf());
    EXPECT_EQ(stages->_ringList->Size(), max);
    ASSERT_TRUE(stages->_ringList->GetItemCacheInfo(0));
    EXPECT_FLOAT_EQ(stages->_ringList->GetItemCacheInfo(0)->startY, 0) << "no room kept for a hidden block";
    EXPECT_EQ(stages->_ringList->CurrentShowIndex(), 0);
    for (const Ref<Merge6StageRewardItem>& row : stages->Rows()) {
        EXPECT_EQ(row->Stage(), max - row->ScrollDataIndex());
        EXPECT_TRUE(row->_checkGo->ActiveSelf());
        EXPECT_FALSE(row->_stageIcon->_stageBackLightBind->ActiveSelf() ||
                     row->_stageIcon->_backLightImg->node->ActiveSelf());
    }
}

// A serve that completes the last stage and runs on through two endless segments shows the last stage's box first and
// then one endless reward after another, each once and never two over each other; all of it was paid at the serve.
TEST_F(OrderWindow, TheLastStagesBoxAndTheEndlessRewardsItRunsIntoShowOneAfterAnother) {
    ::Merge6OrderData made = TableOrder(0, 0);
    made.IsExtraGenerated = true;
    made.ExtraOrderNeedIds = "110";
    OpenEvent(driver, Cells({{0, "1"}, {8, "110"}}), {made, TableOrder(2, 1), TableOrder(3, 2)});
    const int max = ActivityMgr::GetMerge6MaxStage();
    Orders().Merge6Stage = max;
    Orders().Merge6StageProgress = ActivityMgr::GetMerge6StageRewardVo(max)->NeedProgress - 2;
    Orders().SaveData();
    OpenBoard(driver);
    const int smiles = MergeOrder::ComputeBoardGeneratedOrderRewards({110}).smile;
    ASSERT_GE(smiles - 2, 2 * Merge6StageShow::kInfiniteStageNeedProgress) << "the serve runs through two segments";
    driver.Tap("ServeBtn");
    const auto coinsPaid = PlayerData::GoldCoin();
    EXPECT_EQ(Orders().Merge6Stage, max + 1);
    EXPECT_EQ(Orders().Merge6StageProgress, (smiles - 2) % Merge6StageShow::kInfiniteStageNeedProgress);

    std::vector<std::string> shown;
    Ref<BaseAlert> current;
    float openFor = 0;
    for (int frame = 0; frame < 60 * 30 && shown.size() < 3 + 1; ++frame) {
        driver.Step();
        const Ref<BaseAlert> box = driver.Window("FlyRewardGiftBox");
        const Ref<BaseAlert> endless = driver.Window("FlyRewardCollectActivity");
        ASSERT_FALSE(box && endless) << "two reward windows over each other, after " << Strings::Join(shown, ", ");
        const Ref<BaseAlert> open = box ? box : endless;
        if (endless && !shown.empty() && shown.back() != "FlyRewardCollectActivity") {
            const auto& windows = UIMgr::Instance()->AlertList();
            const auto board = std::ranges::find(windows, driver.Window("Merge6View"));
            EXPECT_LT(board, std::ranges::find(windows, endless)) << "the reopened board stands under the reward";
        }
        if (open != current) {
            current = open;
            openFor = 0;
            if (open) shown.push_back(open->node->Name());
        } else if (open && (openFor += 1.0f / 60) > 1.5f) {
            if (const Ref<FlyRewardGiftBox> layer = open.As<FlyRewardGiftBox>())
                layer->OnTapBtnClick();
            else
                open.As<FlyRewardCollectActivity>()->OnTapBtnClick();
            openFor = 1.0f;
        }
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"FlyRewardGiftBox", "FlyRewardCollectActivity", "FlyRewardCollectActivity"}));
    driver.WaitForWindow("Merge6View");
    EXPECT_EQ(PlayerData::GoldCoin(), coinsPaid) << "the windows only show what the serve paid";
}
