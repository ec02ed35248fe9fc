// What the digging board pays, through its real window: gems fill the stages and the tap that completes one pays
// once, the stage window and chest, the last stage's box over home, the pass's shovels, and an ended board's
// closing that settles the period once.
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PathU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen5/Merge5AutoMergeAlert.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5Handbook.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen5/Merge5Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "tests/game/events/merge/gen5/Merge5Fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <tuple>

namespace {

using namespace MergeDig;

}

TEST_F(DigWindow, TwoTapsOnAGemFillTheStageAndTheTapThatCompletesItPaysOnce) {
    // The first stage needs 30; a top red gem brings 20 and a top blue one 30.
    Dug().Merge5RewardTotalProgress = 20;
    Dug().Merge5ShowScore = Site({{8, "44"}, {0, "133"}});
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    const int coins = PlayerData::GoldCoin();
    TapCell(8);
    TapCell(8);
    driver.Step();
    EXPECT_EQ(Dug().Merge5RewardTotalProgress, 40);
    EXPECT_TRUE(window->Board().At(8).token.IsEmpty());
    const Merge5StageRewardVo* first = ActivityMgr::GetMerge5StageRewardVo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    // The bar waits for the gem's pieces: a top gem breaks into nine, and the first to land fills the stage.
    driver.Wait(0.3f);
    EXPECT_EQ(window->progress->rateText->TextStr(), "20/30");
    EXPECT_EQ(window->redGemPool->node->ChildCount(), 9);
    EXPECT_EQ(window->itemBreakPool->node->ChildCount(), DeviceU::IsHighDevice() ? 1 : 0)
        << "the gem breaks in a flash";
    const int fills = Audio::TimesPlayed("Area_Progress_Bar_fill");
    driver.Wait(3);
    EXPECT_EQ(window->stageText->TextStr(), "2");
    EXPECT_EQ(window->progress->rateText->TextStr(), "10/40");
    EXPECT_EQ(Audio::TimesPlayed("Area_Progress_Bar_fill"), fills + 2)
        << "the game's bar fills, twice: 20 to 30, 0 to 10";
}

// The top box's prizes show in the board's own look of the merge reward window, and a completed stage's box opens
// over the board. Neither takes Back, which goes on to the board beneath as its close: the board closes and what was
// paid plays out over home, once.
class DigRewardOverTheBoard : public DigWindow, public testing::WithParamInterface<std::pair<int, std::string_view>> {};

TEST_P(DigRewardOverTheBoard, PassesBackToTheBoardBeneath) {
    const auto [cell, over] = GetParam();
    // The board's lessons are behind the player, whose Back they would hold.
    PlayerData::GetActivityData().SetActivityGuideState(ActivityType::Merge5, -1);
    PlayerData::GetActivityData().SaveData();
    Dug().Merge5RewardTotalProgress = 20;
    Dug().Merge5ShowScore = Site({{8, "44"}, {9, "34"}, {0, "133"}});
    Dug().SaveData();
    Open();
    TapCell(cell);
    TapCell(cell);
    driver.WaitForWindow(over, 5);
    if (over == "FlyRewardMergeActivity") {
        const Ref<FlyRewardMergeActivity> layer = driver.Window(over).As<FlyRewardMergeActivity>();
        EXPECT_EQ(layer->CellType(), SingleRewardType::Merge5);
        EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018262")));
    }
    const int coins = PlayerData::GoldCoin();
    driver.PressBack();
    driver.WaitForWindowToClose("Merge5View", 2);
    EXPECT_TRUE(driver.Window(over)) << "it plays on over home";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
}

INSTANTIATE_TEST_SUITE_P(TopBoxAndStageBox, DigRewardOverTheBoard,
                         testing::Values(std::pair{9, std::string_view("FlyRewardMergeActivity")},
                                         std::pair{8, std::string_view("FlyRewardGiftBoxAndOpen")}));

// The stage window lists the highest stage on top, the last one in its own block while it is still to win, and
// opens at the stage being filled; once every stage is done the last one joins the list, ticked.
TEST_F(DigWindow, TheStageWindowPutsTheLastStageOnTopUntilItIsWon) {
    int total = 0;
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) total += row.NeedProgress;
    const int last = ActivityMgr::GetMerge5MaxStage();
    const auto stagesListed = [](const Ref<Merge5StageAlert>& window) {
        std::vector<int> stages;
        for (const Ref<Merge5StageCell>& cell : window->list->GetComponentsInChildren<Merge5StageCell>(false))
            stages.push_back(std::stoi(cell->stageText->TextStr()));
        return stages;
    };
    for (const int progress : {0, total}) {
        Dug().Merge5RewardTotalProgress = progress;
        Dug().SaveData();
        const Ref<Merge5View> board = Open();
        driver.Tap("StageBtn");
        const Ref<Merge5StageAlert> window = driver.WaitForWindow("Merge5StageAlert").As<Merge5StageAlert>();
        driver.Wait(0.5f);
        const std::vector<int> stages = stagesListed(window);
        ASSERT_FALSE(stages.empty());
        if (progress == 0) {
            EXPECT_TRUE(window->lastStageRow->node->ActiveSelf());
            EXPECT_EQ(window->lastStageRow->stageText->TextStr(), std::to_string(last));
            EXPECT_EQ(stages.front(), last - 1);
            EXPECT_NEAR(window->scroll->VerticalNormalizedPosition(), 0, 1e-3) << "stage 1 is being filled";
            EXPECT_TRUE(window->list->GetComponentsInChildren<Merge5StageCell>(false).back()->currentObj->ActiveSelf());
            EXPECT_EQ(window->lastStageRow->stageText->ColorType(), LabelColorType::Outline43_Purple7)
                << "a stage still to win wears the purple outline";
        } else {
            EXPECT_FALSE(window->lastStageRow->node->ActiveSelf());
            EXPECT_EQ(stages.front(), last);
            for (const Ref<Merge5StageCell>& cell : window->list->GetComponentsInChildren<Merge5StageCell>(false)) {
                EXPECT_TRUE(cell->doneObj->ActiveSelf());
                EXPECT_EQ(cell->stageText->ColorType(), LabelColorType::Outline1_ButtonTextOutline_Green);
            }
            EXPECT_NEAR(window->scroll->VerticalNormalizedPosition(), Merge5StageAlert::kHighestScroll, 1e-3);
        }
        EXPECT_EQ(stages.back(), 1);
        window->OnCloseBtn();
        board->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
}

// The stage chest's tip lists what the current stage holds; a second tap closes it.
TEST_F(DigWindow, TheStageChestsTipShowsWhatItHoldsAndTheLastStagesBoxOpensOverHomeThenTheBoardReturns) {
    Ref<Merge5View> window = Open();
    driver.Tap(window->stageRewardBoxBtn);
    driver.Step();
    EXPECT_TRUE(window->stageRewardTip->isOnShow);
    driver.Tap(window->stageRewardBoxBtn);
    driver.Step();
    EXPECT_FALSE(window->stageRewardTip->isOnShow);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("Merge5View");

    // A gem that finishes the last stage: its box opens over home, the board closes behind it without settling.
    OneGemFromTheLastStage();
    window = Open();
    const int coins = PlayerData::GoldCoin();
    TapCell(4);
    TapCell(4);
    driver.Step();
    EXPECT_TRUE(ActivityMgr::IsMerge5CompleteAllStage());
    EXPECT_GT(PlayerData::GoldCoin(), coins) << "paid with the tap";
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    driver.WaitForWindowToClose("Merge5View");
    driver.Wait(1.4f);
    driver.Tap("getRewardBtn");
    driver.Wait(1);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 6);
    // The board is back, its chest open for good.
    window = driver.WaitForWindow("Merge5View").As<Merge5View>();
    EXPECT_FALSE(window->stageRewardBoxBtn->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(window->isClaimingLastStageReward);
    EXPECT_FALSE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5));
}

// The last stage's reward window refused (another reward window stands open): the claim ends, and closing the
// ended board still settles the event.
TEST_F(DigWindow, ALastStageWhoseRewardWindowIsRefusedStillLetsTheEndedBoardSettle) {
    Dug().Merge5ItemNum = 0;
    OneGemFromTheLastStage();
    driver.MoveClock(4 * 24 * 3600);
    const Ref<Merge5View> window = Open();
    ASSERT_TRUE(window->isFinished);
    UIMgr::Instance()->ShowAlert(std::string(FlyRewardGiftBoxAndOpen::kKey));
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen");
    window->OnCellTap(4); // the open window covers the board
    window->OnCellTap(4);
    driver.Wait(2);
    EXPECT_TRUE(ActivityMgr::IsMerge5CompleteAllStage());
    EXPECT_FALSE(window->isClaimingLastStageReward);
    window->OnCloseBtn();
    driver.Step();
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5)) << "settled as it closed";
}

// The last stage's box whose load fails ends the claim: the input mask goes and an ended board still settles.
TEST_F(DigWindow, ALastStageWhoseBoxFailsToLoadStillLetsTheEndedBoardSettle) {
    Dug().Merge5ItemNum = 0;
    OneGemFromTheLastStage();
    driver.MoveClock(4 * 24 * 3600);
    const Ref<Merge5View> window = Open();
    Assets::FailNextLoad(PathU::GetResPath("Assets/Res/Effects/Spine/UI/MainScene/" +
                                           Merge5StageRewardCFG::Rows().back().RewardBoxName));
    TapCell(4);
    TapCell(4);
    driver.Wait(2);
    EXPECT_FALSE(Faults::Take().empty()) << "the failed load is reported";
    EXPECT_TRUE(ActivityMgr::IsMerge5CompleteAllStage());
    EXPECT_FALSE(window->isClaimingLastStageReward);
    EXPECT_FALSE(window->mask->ActiveSelf());
    EXPECT_FALSE(driver.Window("FlyRewardGiftBoxAndOpen"));
    window->OnCloseBtn();
    driver.Step();
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5)) << "settled as it closed";
}

TEST_F(DigWindow, APassLevelReachedPaysItsShovelsOnceFromThePassWindow) {
    Dug().Merge5ShowLevel = 3; // levels 1 and 2 of the pass are complete
    Dug().SaveData();
    const Ref<Merge5View> window = Open();
    ASSERT_TRUE(window->passRedPoint);
    EXPECT_TRUE(window->passRedPoint->ActiveSelf());
    driver.Tap("passEntryBtn");
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    const int shovels = Dug().Merge5ItemNum;
    driver.Tap("PassLevel1/freeClaimBtn");
    driver.Step();
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + Merge5PassCFG::getVo(1)->FreeRewardCount);
    // Its shovels pop out of the cell as "+N".
    const Ref<MergePassTokenItem> popped = pass->rewardTokenPool->node->GetComponentInChildren<MergePassTokenItem>();
    ASSERT_TRUE(popped);
    EXPECT_EQ(popped->numText->TextStr(), Format("+{0}", Merge5PassCFG::getVo(1)->FreeRewardCount));
    EXPECT_TRUE(Dug().IsClaimPassReward(1, true));
    // The paid track waits for the pass; the claimed free one is gone.
    EXPECT_FALSE(driver.Find("PassLevel1/freeClaimBtn"));
    EXPECT_TRUE(driver.Find("PassLevel1/freeClaimed"));
    EXPECT_FALSE(driver.Find("PassLevel1/paidClaimBtn"));
    // The board's count follows as the pass closes.
    driver.PressBack();
    driver.WaitForWindowToClose("Merge5PassAlert");
    EXPECT_EQ(window->shovelNum->TextStr(), std::to_string(shovels + Merge5PassCFG::getVo(1)->FreeRewardCount));
}

// A cell that cannot pay says why, and a second tap on it closes its tip; the list opens on the first reward that
// waits, further down than the first screen.
TEST_F(DigWindow, ThePassTellsWhyACellCannotPayAndOpensOnTheFirstRewardThatWaits) {
    Dug().Merge5ShowLevel = 11; // levels 1 to 10 reached
    for (int level = 1; level <= 8; ++level) Dug().ClaimPassReward(level, true);
    Dug().SaveData();
    Open();
    driver.Tap("passEntryBtn");
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    driver.Step();
    EXPECT_LT(pass->scroll->VerticalNormalizedPosition(), 1.0f) << "level 9 waits below the first screen";
    EXPECT_TRUE(driver.ReachablePoint(driver.Find("PassLevel9/freeClaimBtn")));
    EXPECT_TRUE(pass->txtTime->node->ActiveSelf());
    EXPECT_FALSE(pass->txtFinished->ActiveSelf());

    const int shovels = Dug().Merge5ItemNum;
    const std::string title = LanguageMgr::GetTextWithoutLocation("2018373");
    driver.Tap("PassLevel9/paidItem");
    driver.Step();
    EXPECT_TRUE(pass->contentTip->isOnShow);
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetFormatText("2018328", {title})));
    driver.Tap("PassLevel9/paidItem");
    driver.Step();
    EXPECT_FALSE(pass->contentTip->isOnShow) << "a second tap closes it";
    driver.Tap("PassLevel11/freeItem");
    driver.Step();
    EXPECT_TRUE(driver.Shows(LanguageMgr::GetText("2018340"))) << "a level still to reach";
    EXPECT_EQ(Dug().Merge5ItemNum, shovels);
    EXPECT_FALSE(Dug().IsClaimPassReward(9, false));
}

TEST_F(DigWindow, AnEndedBoardOpensItsPassWhichClaimsWhatWaitsRowByRowWhileHoldingTaps) {
    Dug().Merge5ShowLevel = 3; // levels 1 and 2 reached
    Dug().IsUnlockPass = true;
    Dug().SaveData();
    Dug().ClaimPassReward(1, true); // only level 1's paid reward waits on the first row
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMerge5Activity(false);
    ASSERT_EQ(Dug().GetUnclaimedPassRewardSlotCount(), 3);
    const int shovels = Dug().Merge5ItemNum;
    const Merge5PassVo& one = *Merge5PassCFG::getVo(1);
    const Merge5PassVo& two = *Merge5PassCFG::getVo(2);
    Open();
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    EXPECT_TRUE(pass->finishTip->node->ActiveSelf()) << "it says the dig is over";
    EXPECT_TRUE(pass->txtFinished->ActiveSelf());
    EXPECT_TRUE(pass->inputMask->ActiveSelf());
    EXPECT_EQ(Dug().Merge5ItemNum, shovels) << "nothing before the start delay";

    driver.Wait(MergePassAlert::kAutoClaimStartDelay + 0.05f);
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + one.PaidRewardCount);
    EXPECT_FALSE(Dug().IsClaimPassReward(2, true)) << "the next row waits its step";
    driver.PressBack();
    driver.Step();
    EXPECT_TRUE(driver.Window("Merge5PassAlert")) << "the back key waits too";

    driver.Wait(MergePassAlert::kAutoClaimStepDelay + MergePassAlert::kAutoClaimScrollDuration + 0.1f);
    EXPECT_EQ(Dug().Merge5ItemNum, shovels + one.PaidRewardCount + two.FreeRewardCount + two.PaidRewardCount);
    EXPECT_EQ(Dug().GetUnclaimedPassRewardSlotCount(), 0);
    driver.Wait(MergePassAlert::kAutoClaimStepDelay + 0.05f);
    EXPECT_FALSE(pass->IsAutoClaiming());
    EXPECT_FALSE(pass->inputMask->ActiveSelf());
    driver.PressBack();
    driver.WaitForWindowToClose("Merge5PassAlert");
}

TEST_F(DigWindow, ClosingAnEndedBoardAsksFirstThenSettlesThePeriodOnceWithThePassShovels) {
    Dug().Merge5ShowLevel = 3;
    Dug().Merge5ItemNum = 3;
    Dug().Merge5ShowScore = Site({{4, "24"}, {0, "133"}});
    Dug().SaveData();
    // The second board runs beside it, its content here: it comes first among the boards that name what they collect.
    PlayerData::GetActivityData().OpenActivity(ActivityType::Merge2, TimeU::Now() + int64_t{9} * 24 * 3600 * 1000);
    PlayerData::GetActivityData().SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMerge5Activity(false);
    const int unclaimed = Dug().GetUnclaimedPassRewardItemNum();
    ASSERT_GT(unclaimed, 0);
    const Ref<Merge5View> window = Open();
    EXPECT_TRUE(window->isFinished);
    const int coins = PlayerData::GoldCoin();
    window->OnClickClose();
    const Ref<MergeQuitTipsAlert> tips = driver.WaitForWindow("Merge5QuitTipsAlert").As<MergeQuitTipsAlert>();
    driver.Step();
    EXPECT_EQ(tips->_txtPaoInfo->TextStr(),
              LanguageMgr::GetFormatText("2018295", {MergeU::GetMergeItemName(ActivityType::Merge5, {}, false)}))
        << "the warning names the shovels left, though the second board's boxes are on the device too";
    EXPECT_FALSE(window->IsClosed());
    tips->OnClickConfirmBtn();
    driver.Step();
    EXPECT_FALSE(window) << "confirmed, the board closes";
    // Closed with its offers, the record empty; the coin on the board paid, the shovels left and the pass's
    // unclaimed ones kept for the booster.
    EXPECT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5));
    EXPECT_EQ(Dug().Merge5ItemNum, 0);
    EXPECT_EQ(Dug().Merge5ShowScore.value_or(""), "");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge5).passItemNum, 0);
    EXPECT_EQ(MergeGen::LeftoversOf(ActivityType::Merge5).boxRewardShowNum, 3 + unclaimed);
    // A second closing finds nothing left to pay.
    ActivityMgr::CheckMerge5Activity(true);
    EXPECT_FALSE(ActivityMgr::ShowPreMerge5Rewards({}));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
}

namespace {

// What a period's opening and the settling of an ended one write into each field of the record: a value, or the
// field as it stood (none), or one more than it stood (the opening's count of periods).
struct FieldReset {
    std::optional<Value> opening, settling;
    bool countsUp = false;
};

// Every field of the record set to what no reset writes: numbers 7, flags on, texts "7".
Merge5Data Dirty(const Merge5Data& from) {
    Value value = Json::ToValue(from);
    for (auto& [name, field] : value.AsMap()) {
        if (field.IsBool())
            field = true;
        else if (field.IsNumber())
            field = 7;
        else if (field.IsNull() || field.IsText())
            field = "7";
    }
    Merge5Data dirty = *Json::FromValue<Merge5Data>(value);
    dirty.IsAutoMergeFreeConsumed = false; // unlocked and never taken: a reset forfeits it
    return dirty;
}

void ExpectReset(const Merge5Data& before, const Merge5Data& after, bool opening) {
    const std::map<std::string, FieldReset> table = {
        {"Merge5ShowLevel", {1, 1}},
        {"Merge5SaveID", {"", ""}},
        {"Merge5RepositoryID", {"", ""}},
        {"Merge5ItemNum", {5, 0}},
        {"Merge5ShowScore", {"", ""}},
        {"Merge5Handbook", {"", ""}},
        {"Merge5HandbookRewardClaimFlag", {0, 0}},
        {"Merge5MaxBubbleNum", {0, 0}},
        {"Merge5EndlessGiftCount", {}},
        {"Vertical5EndlessGiftStep", {}},
        {"Merge5RewardTotalProgress", {0, 0}},
        {"Merge5TotalOpenTimes", {.countsUp = true}},
        {"Merge5Depth", {0, 0}},
        {"FreePassRewardClaimFlag", {0, 0}},
        {"PaidPassRewardClaimFlag", {0, 0}},
        {"IsUnlockPass", {false, false}},
        {"IsAutoMergeActivated", {false, false}},
        {"IsAutoMergeBtnUnlocked", {false, false}},
        {"IsAutoMergeFreeConsumed", {true, true}},
        // The gift pack's purchases start again with the next period, as every board's do.
        {"MergeGiftBuyTimes", {0, std::nullopt}},
    };
    const Value was = Json::ToValue(before), is = Json::ToValue(after);
    for (const auto& [name, field] : is.AsMap()) {
        SCOPED_TRACE(name + (opening ? " at the opening" : " at the settling"));
        const auto row = table.find(name);
        ASSERT_NE(row, table.end()) << "a field the reset table does not name";
        const Value& old = *was.AsMap().Find(name);
        const std::optional<Value>& written = opening ? row->second.opening : row->second.settling;
        if (row->second.countsUp && opening)
            EXPECT_GT(field.AsInteger(), old.AsInteger());
        else if (written)
            EXPECT_EQ(Json::Print(field), Json::Print(*written));
        else
            EXPECT_EQ(Json::Print(field), Json::Print(old)) << "kept";
    }
}

}

// A period's opening and the settling of an ended period write each field of the record as its table gives it,
// every field of the record counted.
TEST_F(DigWindow, APeriodsOpeningAndItsSettlingResetEachFieldOfTheRecordAsItsTableGives) {
    const Merge5Data opened = Dirty(Dug());
    PlayerData::SetMerge5Data(opened);
    Dug().SaveData();
    MergeDig::StartPeriod();
    ExpectReset(opened, Dug(), true);

    const Merge5Data ending = Dirty(Dug());
    PlayerData::SetMerge5Data(ending);
    Dug().SaveData();
    driver.MoveClock(4 * 24 * 3600);
    ActivityMgr::CheckMerge5Activity(false);
    ActivityMgr::CheckMerge5Activity(true);
    ASSERT_TRUE(PlayerData::GetActivityData().IsActivityClosed(ActivityType::Merge5));
    ExpectReset(ending, Dug(), false);
}

// A tablet fits the pass window to its height, smaller than on a phone: a cell's tip stands at the window's size,
// between its title and the cell, and covers no letter of the title. (The gallery's dig at its first main level;
// the merge reaches the pass's first level.)
TEST(DigPassOnATablet, ACellsTipStandsAtTheWindowsSizeClearOfItsTitle) {
    Driver driver{{.draw = true, .size = {1536, 2048}, .banner = true}};
    Gallery::Open(driver, "DigBoardGems");
    driver.WaitForWindow("Merge5View").As<Merge5View>()->ChangeTwoItem(20, 21);
    driver.Wait(3);
    driver.Tap("passEntryBtn");
    const Ref<MergePassAlert> pass = driver.WaitForWindow("Merge5PassAlert").As<MergePassAlert>();
    driver.Wait(1);
    const std::string title = LanguageMgr::GetTextWithoutLocation("2018373");
    for (const std::string_view cell : {"PassLevel1/paidItem", "PassLevel2/freeItem"}) {
        driver.Tap(cell);
        driver.Wait(0.5f); // the tip has grown to its size
        ASSERT_TRUE(pass->contentTip->isOnShow) << cell;
        for (const std::string& problem : driver.LayoutProblems())
            EXPECT_EQ(problem.find(title), std::string::npos) << cell << ": " << problem;
        driver.Tap(cell);
        driver.Step();
    }
}
