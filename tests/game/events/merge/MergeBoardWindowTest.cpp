// What the farm, the door board, the digging board and the order board do alike through their shared board window,
// each board played through its own real window.
#include "game/events/merge/MergeBoardWindow.h"
#include "engine/animation/Skeleton.h"
#include "engine/os/Display.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/events/merge/gen5/Merge5Dig.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen6/Merge6Life.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/MergeCells.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

void OpenEvent(ActivityType type, int guideState) {
    ActivityMgr::Init();
    GameMgr::HadDownloadedActivityList = {int(type)};
    ActivityData& data = PlayerData::GetActivityData();
    data.activityInfos[int(type)].Id = int(type);
    data.OpenActivity(type, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityGuideState(type, guideState); // the tutorials are behind the player
    data.SaveData();
}

using CellItems = std::initializer_list<std::pair<int, std::string>>;

// Each board with the items given, all its other cells empty; and with a bubble of item `id` at cell `grid`, ending
// at `end`.
void FarmWith(CellItems items) {
    OpenEvent(ActivityType::Merge3, (1 << 10) - 2);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge3ItemNum = 10;
    data.Merge3ShowLevel = 1;
    data.Merge3LandNum = 1;
    data.Merge3UnlockCloudIdx = 1;
    data.Merge3ShowScore = MergeCells::SavedCells(49, items);
    data.SaveData();
    PrefsU::SetInt("Merge3HeadBorderShown", 1);
}

void FarmWithBubble(int grid, int id, DateTime end) {
    FarmWith({{grid, MergeCore::CellToken::Bubble(id, end).ToString()}});
}

void DoorBoardWith(CellItems items) {
    OpenEvent(ActivityType::Merge4, -1);
    ActivityData& data = PlayerData::GetActivityData();
    data.Merge4ItemNum = 10;
    data.Merge4ShowLevel = 5;
    data.Merge4ShowScore = MergeCells::SavedCells(25, items);
    data.SaveData();
    PrefsU::SetInt("Merge4HeadBorderShown", 1);
    PrefsU::SetInt("Merge4MultipleGuideShown", 1);
}

void DoorBoardWithBubble(int grid, int id, DateTime end) {
    DoorBoardWith({{0, "31"}, {grid, MergeCore::CellToken::Bubble(id, end).ToString()}});
}

void DigWith(CellItems items) {
    OpenEvent(ActivityType::Merge5, 2);
    MergeDig::StartPeriod();
    Merge5Data& dig = PlayerData::GetMerge5Data();
    dig.Merge5ShowScore = MergeCells::SavedCells(MergeDig::kGridCount, items);
    dig.SaveData();
}

void DigWithBubble(int grid, int id, DateTime end) {
    DigWith({{0, "133"}, {grid, MergeCore::CellToken::Bubble(id, end).ToString()}});
}

void OrderBoardWith(CellItems items) {
    OpenEvent(ActivityType::Merge6, 2);
    MergeOrder::StartPeriod();
    Merge6Data& orders = PlayerData::GetMerge6Data();
    orders.Merge6ShowScore = MergeCells::SavedCells(MergeOrder::kGridCount, items);
    orders.SaveData();
}

void OrderBoardWithBubble(int grid, int id, DateTime end) {
    OrderBoardWith({{0, "1"}, {grid, MergeCore::CellToken::Bubble(id, end).ToString()}});
}

// Each board with a bubble of item `id` at both ends of the row that `grid` starts, its width given.
void FarmWithOuterBubbles(int grid, int id, DateTime end) {
    const std::string bubble = MergeCore::CellToken::Bubble(id, end).ToString();
    FarmWith({{grid, bubble}, {grid + 6, bubble}});
}

void DoorBoardWithOuterBubbles(int grid, int id, DateTime end) {
    const std::string bubble = MergeCore::CellToken::Bubble(id, end).ToString();
    DoorBoardWith({{0, "31"}, {grid, bubble}, {grid + 4, bubble}});
}

void DigWithOuterBubbles(int grid, int id, DateTime end) {
    const std::string bubble = MergeCore::CellToken::Bubble(id, end).ToString();
    DigWith({{0, "133"}, {grid, bubble}, {grid + MergeDig::kGridWidth - 1, bubble}});
}

void OrderBoardWithOuterBubbles(int grid, int id, DateTime end) {
    const std::string bubble = MergeCore::CellToken::Bubble(id, end).ToString();
    OrderBoardWith({{0, "1"}, {grid, bubble}, {grid + MergeOrder::kGridWidth - 1, bubble}});
}

// Each board with three equal items `id` side by side from cell `grid`.
template <void (*With)(CellItems)>
void WithThree(int grid, int id, DateTime) {
    const std::string item = std::to_string(id);
    With({{grid, item}, {grid + 1, item}, {grid + 2, item}});
}

// A window is waited for by its own name, the last part of its key.
std::string WindowName(const std::string& key) { return key.substr(key.rfind('/') + 1); }

// Too few coins for the bubble: the coin shop takes the board's place, and once it closes the board is back, opened
// afresh with the board's own animation, its bubble as it was.
template <class View>
void ShopForTooFewCoinsAndBack(Driver& driver, int grid, int id, DateTime end, bool reopensAnimated) {
    const std::string key = View::kRow.boardAlert(), bubble = View::kRow.bubbleAlert();
    UIMgr::Instance()->ShowAlert(key);
    const Ref<View> window = driver.WaitForWindow(WindowName(key)).template As<View>();
    driver.Wait(0.5f);
    ASSERT_TRUE(View::ItemRow(id));
    const int coins = View::ItemRow(id)->Cost - 1;
    PlayerData::SetGoldCoin(coins);
    window->ShowGetTip(grid);
    window->OnClickGetTip_Buy();
    driver.Tap(driver.WaitForWindow(WindowName(bubble)).template As<MergeWindowView>()->txtPaoBuyBtn);
    const Ref<CoinStoreAlert> shop = driver.WaitForWindow("CoinStoreAlert").As<CoinStoreAlert>();
    driver.WaitForWindowToClose(WindowName(key));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    shop->OnCloseBtn();
    // Caught in the frame it appears, before its opening animation, if any, is over.
    driver.WaitUntil("the board back", [&] { return bool(driver.Window(WindowName(key))); });
    const Ref<View> back = driver.Window(WindowName(key)).template As<View>();
    EXPECT_NE(back, window);
    EXPECT_EQ(Tween::IsTweening(back->GetStartAnimationRoot()), reopensAnimated);
    ASSERT_TRUE(back->Board().InBubble(grid));
    EXPECT_EQ(back->Board().At(grid).token.BubbleEnd(), end);
}

// The bubble's picture over an item, on the boards whose visuals share the one base and on the order board's own.
template <class Icon>
Ref<Node> BubbleOf(const Ref<Icon>& icon) {
    if constexpr (requires { icon->pao; })
        return icon->pao;
    else
        return icon->_bubbleObj->node;
}

// Given up in its window, a bubble pops: it fades for 0.4 s over the item's swell rather than vanishing.
template <class View>
void GivenUpAndPopped(Driver& driver, int grid, int, DateTime, bool) {
    const std::string key = View::kRow.boardAlert();
    UIMgr::Instance()->ShowAlert(key);
    const Ref<View> window = driver.WaitForWindow(WindowName(key)).template As<View>();
    driver.Wait(0.5f);
    const auto icon = window->CellAt(grid)->mergeIcon;
    ASSERT_TRUE(BubbleOf(icon)->ActiveSelf());
    window->ShowGetTip(grid);
    window->OnClickGetTip_Zhen();
    driver.Tap(
        driver.WaitForWindow(WindowName(View::kRow.bubbleAlert())).template As<MergeWindowView>()->txtPaoBreakBtn);
    driver.Step();
    EXPECT_FALSE(window->Board().InBubble(grid));
    EXPECT_TRUE(BubbleOf(icon)->ActiveSelf()) << "the bubble fades rather than vanishing";
    driver.Wait(0.2f);
    EXPECT_GT(icon->node->LocalScale().x, 1.1f) << "the item swells";
    driver.Wait(0.4f);
    EXPECT_FALSE(BubbleOf(icon)->ActiveSelf());
    EXPECT_FLOAT_EQ(icon->node->LocalScale().x, 1);
}

// The bubble's advert. Refused, another advert having come up in front in the moment before it, it leaves the bubble,
// the music and the board's sounds as they were. Watched, with the board's close tapped as the advert's screen goes,
// it frees the bubble on the board, which stays for the advert's answer.
template <class View>
void FreedByAdvert(Driver& driver, int grid, int, DateTime, bool) {
    const std::string key = View::kRow.boardAlert();
    UIMgr::Instance()->ShowAlert(key);
    const Ref<View> window = driver.WaitForWindow(WindowName(key)).template As<View>();
    LoadRewardAdvert(driver);
    driver.Wait(0.5f);
    constexpr std::string_view kLoop = "MainScene/Bubble_Unfold";
    AudioMgr::PlaySound(kLoop, true, true, 0, true);
    window->ShowGetTip(grid);
    window->OnClickGetTip_AD();
    ASSERT_TRUE(ADMgr::Instance()->ShowVideoAd(Unowned([](bool) {})));
    driver.Wait(0.5f);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    EXPECT_TRUE(AudioMgr::IsSoundPlaying(kLoop));
    EXPECT_TRUE(window->Board().InBubble(grid));
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);

    window->ShowGetTip(grid);
    window->OnClickGetTip_AD();
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Tap(driver.Find(WindowName(key) + "/closeBtn"));
    driver.Wait(1);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Board().InBubble(grid));
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
}

// A bubble whose tip is open waits: it runs out once the tip closes. A second cell's tip opened over the first lets the
// first go, as a door entered does with the tip on show: the bubble ran out on the open board as it should, where it
// stood at its end for good and counted among the board's bubbles.
template <class View>
void LetGoByTheTipsNextCell(Driver& driver, int grid, int, DateTime end, bool) {
    if (!View::kRow.bubbleWaitsAtTip) GTEST_SKIP() << "this board's bubbles do not wait at their tip";
    const std::string key = View::kRow.boardAlert();
    UIMgr::Instance()->ShowAlert(key);
    const Ref<View> window = driver.WaitForWindow(WindowName(key)).template As<View>();
    driver.Wait(0.5f);
    window->ShowGetTip(grid);
    window->ShowGetTip(grid == 0 ? 1 : 0);
    window->OnClickCloseGetTip();
    EXPECT_FALSE(window->CellAt(grid)->isShowTip);
    driver.SetClock(end.Stamp() + 2000);
    driver.Wait(2);
    EXPECT_FALSE(window->Board().InBubble(grid)) << "the bubble ran out on the open board";
}

// A finger held over an equal item lights it with both layers of the drop highlight: the first opens, the second
// flares and fades in, then glows on. Let go there, the items merge and the highlight goes out without its closing,
// the cell keeping its first layer for the next time; held over an item it cannot merge with, nothing lights.
template <class View>
void LitWhileDraggedOver(Driver& driver, int grid, int id, DateTime, bool) {
    const std::string key = View::kRow.boardAlert();
    UIMgr::Instance()->ShowAlert(key);
    const Ref<View> window = driver.WaitForWindow(WindowName(key)).template As<View>();
    driver.Wait(0.5f);
    const auto playing = [](const Ref<Node>& light) {
        const Ref<Skeleton> skeleton = light ? light->GetComponent<Skeleton>() : nullptr;
        return skeleton && skeleton->Current() ? skeleton->Current()->Name() : std::string();
    };
    const auto at = [&](int cell) { return driver.ScreenPointOf(window->CellAt(cell)->node); };
    const int target = grid + 1;
    driver.Hold(at(grid), at(target));
    ASSERT_EQ(window->inLight.Lit(), target);
    const Ref<Node> first = window->inLight.Light1(target), second = window->inLight.Light2(target);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->ActiveSelf() && second->ActiveSelf());
    EXPECT_LT(glm::distance(first->Position(), window->CellAt(target)->node->Position()), 0.01f);
    EXPECT_EQ(playing(first), "dragLightStart");
    EXPECT_EQ(playing(second), "dragHighLight");
    const Ref<CanvasGroup> glow = second->GetComponent<CanvasGroup>();
    ASSERT_TRUE(glow);
    EXPECT_LT(glow->Alpha(), 0.1f) << "the second layer fades in after a pause";
    driver.Wait(0.7f);
    EXPECT_NEAR(glow->Alpha(), 1, 0.01f);
    EXPECT_EQ(playing(second), "dragLightIdle");

    driver.Release();
    driver.Wait(0.1f);
    EXPECT_NE(window->Board().At(target).token.id, id) << "merged";
    EXPECT_EQ(window->inLight.Lit(), -1);
    EXPECT_EQ(window->inLight.Light1(target), first);
    EXPECT_FALSE(first->ActiveSelf()) << "no closing left over the new item";
    EXPECT_FALSE(window->inLight.Light2(target));

    driver.Wait(0.5f);
    driver.Hold(at(grid + 2), at(target));
    EXPECT_EQ(window->inLight.Lit(), -1) << "unequal items do not light";
    driver.Release();
}

// A bubble's tip over the first or the last column leans inwards: wholly on the screen, its arrow between the tip and
// the bubble, pointing at the bubble's cell.
template <class View>
void TipOnScreenOverTheOuterColumns(Driver& driver, int, int, DateTime, bool) {
    const std::string key = View::kRow.boardAlert();
    UIMgr::Instance()->ShowAlert(key);
    const Ref<View> window = driver.WaitForWindow(WindowName(key)).template As<View>();
    driver.Wait(1);
    const float screenWidth = float(Display::Width());
    int bubbles = 0;
    for (int grid = 0; grid < window->Board().Size(); ++grid) {
        if (!window->Board().InBubble(grid)) continue;
        ++bubbles;
        window->ShowGetTip(grid);
        driver.Step();
        const Rect tip = driver.ScreenRectOf(window->getTip), arrow = driver.ScreenRectOf(window->getTipArrow);
        const Rect cell = driver.ScreenRectOf(window->CellAt(grid)->node);
        EXPECT_GE(tip.x, 0) << grid;
        EXPECT_LE(tip.Max().x, screenWidth) << grid;
        ASSERT_TRUE(window->getTipArrow->ActiveInHierarchy()) << grid;
        EXPECT_GT(arrow.Center().x, cell.x) << grid;
        EXPECT_LT(arrow.Center().x, cell.Max().x) << grid;
        EXPECT_GT(arrow.Center().y, cell.Center().y) << grid;
        EXPECT_LT(arrow.Center().y, tip.Center().y) << grid;
        EXPECT_GT(std::abs(tip.Center().x - cell.Center().x), 100.f) << grid << ": the tip leans inwards";
        window->OnClickCloseGetTip();
    }
    EXPECT_EQ(bubbles, 2);
}

const DriverOptions kNotchedPhone{.size = {1080, 2400}, .notch = 80};

// On a phone with a notch, the board's title bar stands below it: its close button is wholly on the free screen, as
// far below the notch as its template puts it below the content's top.
template <class View>
void ClearOfTheNotch(Driver& driver, int, int, DateTime, bool) {
    const std::string key = View::kRow.boardAlert();
    UIMgr::Instance()->ShowAlert(key);
    driver.WaitForWindow(WindowName(key));
    driver.Wait(1);
    const Ref<Node> close = driver.Find(WindowName(key) + "/closeBtn");
    ASSERT_TRUE(close);
    // The game's notch in its own units, which on this screen are its pixels.
    const float notch = float(ScreenU::GetNotchHeight());
    ASSERT_GT(notch, 0);
    ASSERT_EQ(ScreenU::ds_height(), kNotchedPhone.size.y);
    // Its own margin from the content's top, not a sliver of it: the content's top is lowered by the notch.
    constexpr float kMargin = 12;
    EXPECT_LE(driver.ScreenRectOf(close).Max().y, float(kNotchedPhone.size.y) - notch - kMargin)
        << "the close button's top edge stands " << float(kNotchedPhone.size.y) - driver.ScreenRectOf(close).Max().y
        << " below the screen's top, the notch takes " << notch;
}

struct BubbleShopCase {
    const char* board;
    void (*prepare)(int grid, int id, DateTime end);
    void (*play)(Driver&, int grid, int id, DateTime end, bool reopensAnimated);
    int grid, id;
    bool reopensAnimated;
    friend void PrintTo(const BubbleShopCase& c, std::ostream* out) { *out << c.board; }
};

// Every board with its bubble, each played by `plays`'s play for its view. The door board comes back without the
// opening animation, the others with it.
template <class Plays>
std::vector<BubbleShopCase> EveryBoard(Plays plays) {
    return {
        {"Farm", &FarmWithBubble, plays.template operator()<Merge3View>(), 35, 2, true},
        {"DoorBoard", &DoorBoardWithBubble, plays.template operator()<Merge4View>(), 5, 6, false},
        {"DiggingBoard", &DigWithBubble, plays.template operator()<Merge5View>(), 20, 2, true},
        {"OrderBoard", &OrderBoardWithBubble, plays.template operator()<Merge6View>(), 6, 103, true}
    };
}

// The board's advert buttons on show (its lit one and its grey one).
int AdvertButtonsShown(const Driver& driver, const std::string& window) {
    int shown = 0;
    for (const char* name : {"adBtn", "adBtnGray", "adGrayBtn"}) shown += bool(driver.Find(window + "/" + name));
    return shown;
}

// A board left open as its run ends takes its advert button away as it notices the end, as the board opened after
// it never shows it: it stood on, lit, and a press on it did nothing, since an ended run sells nothing more.
template <class View>
void AdvertButtonGoesWithTheEnd(Driver& driver, int, int, DateTime, bool) {
    const std::string key = View::kRow.boardAlert();
    LoadRewardAdvert(driver);
    UIMgr::Instance()->ShowAlert(key);
    driver.WaitForWindow(WindowName(key));
    driver.Wait(1);
    if (AdvertButtonsShown(driver, WindowName(key)) == 0) GTEST_SKIP() << "no advert button on this board";
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(View::kRow.type).EndTime + 60'000);
    driver.Wait(2);
    ASSERT_TRUE(driver.Window(WindowName(key)));
    EXPECT_EQ(AdvertButtonsShown(driver, WindowName(key)), 0);
}

// Every board with three equal items in a row, each played by `plays`'s play for its view.
template <class Plays>
std::vector<BubbleShopCase> EveryBoardWithThree(Plays plays) {
    return {
        {"Farm", &WithThree<&FarmWith>, plays.template operator()<Merge3View>(), 35, 2, true},
        {"DoorBoard", &WithThree<&DoorBoardWith>, plays.template operator()<Merge4View>(), 5, 2, false},
        {"DiggingBoard", &WithThree<&DigWith>, plays.template operator()<Merge5View>(), 20, 2, true},
        {"OrderBoard", &WithThree<&OrderBoardWith>, plays.template operator()<Merge6View>(), 6, 103, true}
    };
}

std::string BoardName(const testing::TestParamInfo<BubbleShopCase>& info) { return info.param.board; }

// A returning player on the stage, the case's board holding a bubble for 200 seconds more, then the case's play.
void PlayCase(Driver& driver, const BubbleShopCase& c) {
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    const DateTime end = TimeU::DateTimeUtcNow().AddSeconds(200);
    c.prepare(c.grid, c.id, end);
    c.play(driver, c.grid, c.id, end, c.reopensAnimated);
}

class MergeBoardWindows : public testing::TestWithParam<BubbleShopCase> {
protected:
    Driver driver;
};

class MergeBoardsEndingABubble : public MergeBoardWindows {};

class MergeBoardsUnderANotch : public testing::TestWithParam<BubbleShopCase> {
protected:
    Driver driver{kNotchedPhone};
};

}

TEST_P(MergeBoardWindows, TooFewCoinsForABubbleGoToTheShopAndBackToTheBoard) { PlayCase(driver, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardWindows,
                         testing::ValuesIn(EveryBoard([]<class View> { return &ShopForTooFewCoinsAndBack<View>; })),
                         BoardName);

TEST_P(MergeBoardsEndingABubble, ABubbleGivenUpPops) { PlayCase(driver, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsEndingABubble,
                         testing::ValuesIn(EveryBoard([]<class View> { return &GivenUpAndPopped<View>; })), BoardName);

class MergeBoardsFreeingABubbleByAdvert : public MergeBoardWindows {};

TEST_P(MergeBoardsFreeingABubbleByAdvert, ARefusedAdvertLeavesItAndAWatchedOneFreesItThoughTheCloseCameFirst) {
    PlayCase(driver, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsFreeingABubbleByAdvert,
                         testing::ValuesIn(EveryBoard([]<class View> { return &FreedByAdvert<View>; })), BoardName);

TEST_P(MergeBoardsUnderANotch, TheCloseButtonStandsBelowTheNotch) { PlayCase(driver, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsUnderANotch,
                         testing::ValuesIn(EveryBoard([]<class View> { return &ClearOfTheNotch<View>; })), BoardName);

class MergeBoardsDropLight : public MergeBoardWindows {};

TEST_P(MergeBoardsDropLight, ADraggedItemLightsTheEqualItemItHoversAndAMergePutsItOut) { PlayCase(driver, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsDropLight,
                         testing::ValuesIn(EveryBoardWithThree([]<class View> { return &LitWhileDraggedOver<View>; })),
                         BoardName);

class MergeBoardsBubbleTip : public MergeBoardWindows {};

TEST_P(MergeBoardsBubbleTip, ABubbleRunsOutOnceItsTipIsOpenedOverAnotherCellAndClosed) { PlayCase(driver, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsBubbleTip,
                         testing::ValuesIn(EveryBoard([]<class View> { return &LetGoByTheTipsNextCell<View>; })),
                         BoardName);

struct TipShapeCase {
    BubbleShopCase board;
    Vec2Int size;
    friend void PrintTo(const TipShapeCase& c, std::ostream* out) {
        *out << c.board.board << " " << c.size.x << "x" << c.size.y;
    }
};

// Every board in the phone's, the tall phone's and the tablet's shape.
std::vector<TipShapeCase> EveryBoardInEveryShape() {
    const std::vector<BubbleShopCase> boards = {
        {"Farm", &FarmWithOuterBubbles, &TipOnScreenOverTheOuterColumns<Merge3View>, 35, 2, true},
        {"DoorBoard", &DoorBoardWithOuterBubbles, &TipOnScreenOverTheOuterColumns<Merge4View>, 5, 6, false},
        {"DiggingBoard", &DigWithOuterBubbles, &TipOnScreenOverTheOuterColumns<Merge5View>, 18, 2, true},
        {"OrderBoard", &OrderBoardWithOuterBubbles, &TipOnScreenOverTheOuterColumns<Merge6View>, 6, 103, true}};
    std::vector<TipShapeCase> cases;
    for (const BubbleShopCase& board : boards)
        for (const Vec2Int size : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}})
            cases.push_back({board, size});
    return cases;
}

class MergeBoardsTipOverTheEdge : public testing::TestWithParam<TipShapeCase> {
protected:
    Driver driver{{.size = GetParam().size}};
};

class MergeBoardsEnding : public MergeBoardWindows {};

TEST_P(MergeBoardsEnding, TheAdvertButtonGoesWithTheEndUnderTheOpenBoard) { PlayCase(driver, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsEnding,
                         testing::ValuesIn(EveryBoard([]<class View> { return &AdvertButtonGoesWithTheEnd<View>; })),
                         BoardName);

TEST_P(MergeBoardsTipOverTheEdge, ABubblesTipOverAnOuterColumnLeansOntoTheScreenItsArrowOnTheCell) {
    PlayCase(driver, GetParam().board);
}

INSTANTIATE_TEST_SUITE_P(Boards, MergeBoardsTipOverTheEdge, testing::ValuesIn(EveryBoardInEveryShape()),
                         [](const testing::TestParamInfo<TipShapeCase>& info) {
                             return std::string(info.param.board.board) + std::to_string(info.param.size.x) + "x" +
                                    std::to_string(info.param.size.y);
                         });

// A board dragged to another shape by the game's window takes the place a board opened on that shape has: a phone's
// board grows back on a tall screen and a tall one's fits a phone, its banner's room with it, and the banner shows or
// hides as it would there.
struct BoardShapeChange {
    const char* screen;
    const char* window;
    ActivityType type;
    Vec2Int from, to;
};

void PrintTo(const BoardShapeChange& change, std::ostream* out) {
    *out << change.window << " " << change.from.x << "x" << change.from.y << " to " << change.to.x << "x"
         << change.to.y;
}

class MergeBoardOnANewShape : public testing::TestWithParam<BoardShapeChange> {};

TEST_P(MergeBoardOnANewShape, StandsAsABoardOpenedThere) {
    const BoardShapeChange& change = GetParam();
    Driver driver{{.size = change.to, .banner = true}};
    Gallery::Open(driver, change.screen);
    const auto blocks = [&driver, &change] {
        const Ref<BaseAlert> board = driver.Window(change.window);
        std::vector<Rect> rects;
        for (const char* name : {"topContent", "bottomContent", "viewContentRect", "viewContentRect2", "itemContent"})
            if (const Ref<Node> block = board ? board->node->FindDescendant(name) : nullptr)
                rects.push_back(driver.ScreenRectOf(block));
        return rects;
    };
    const std::vector<Rect> fresh = blocks();
    ASSERT_FALSE(fresh.empty());
    const auto banner = [] {
        const Ref<ADMgr> ads = ADMgr::Instance();
        return ads && ads->isBannerShowed() && !ads->isBannerHidden();
    };
    driver.Wait(3); // the banner comes up a moment after the board
    const bool freshBanner = banner();
    while (UIMgr::Instance()->AlertList().size() > 1 || driver.Window(change.window)) {
        const Ref<BaseAlert> top = UIMgr::Instance()->AlertList().back();
        top->OnCloseBtn();
        driver.Wait(1.5f);
        if (!driver.Window(change.window)) break;
    }
    driver.Resize(change.from);
    MergeEntry::OpenBoard(change.type);
    driver.WaitForWindow(change.window);
    driver.Wait(1);
    driver.Resize(change.to);
    driver.Wait(0.5f);
    const std::vector<Rect> moved = blocks();
    EXPECT_EQ(banner(), freshBanner) << "the advert banner as on a board opened there";
    ASSERT_EQ(moved.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(moved[i].y, fresh[i].y, 1.f);
        EXPECT_NEAR(moved[i].height, fresh[i].height, 1.f);
        EXPECT_NEAR(moved[i].width, fresh[i].width, 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, MergeBoardOnANewShape,
    testing::Values(
        BoardShapeChange{"GardenBoardTopItem", "MergeView", ActivityType::Merge, {1080, 2400}, {1080, 1920}},
        BoardShapeChange{"GardenBoardTopItem", "MergeView", ActivityType::Merge, {1080, 1920}, {1080, 2400}},
        BoardShapeChange{"FarmBoard", "Merge3View", ActivityType::Merge3, {1080, 2400}, {1080, 1920}},
        BoardShapeChange{"FarmBoard", "Merge3View", ActivityType::Merge3, {1080, 1920}, {1080, 2400}},
        BoardShapeChange{"DigBoardGems", "Merge5View", ActivityType::Merge5, {1080, 2400}, {1536, 2048}},
        BoardShapeChange{"OrderBoard", "Merge6View", ActivityType::Merge6, {1536, 2048}, {1080, 2400}},
        BoardShapeChange{"OrderBoard", "Merge6View", ActivityType::Merge6, {1080, 2400}, {1080, 1920}}));
