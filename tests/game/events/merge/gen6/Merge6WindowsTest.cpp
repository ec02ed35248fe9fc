// The order board's small windows through their templates: the new generator's window pictures the generator and
// its first foods, and however it is closed the stage display hears of it once.
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/core/AlertName.h"
#include "game/core/TimeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

class GeneratorUnlock : public testing::TestWithParam<ActivityTheme> {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        ActivityData& events = PlayerData::GetActivityData();
        events.OpenActivity(ActivityType::Merge6, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        events.SetActivityTheme(ActivityType::Merge6, GetParam());
        events.SaveData();
    }

    Driver driver;
    int closed = 0;
    Callback<> countClose = Unowned([this] { ++closed; });
};

std::string ShownName(const Ref<Image>& image) { return image->GetSprite().Name(); }

}

TEST_P(GeneratorUnlock, ShowsTheGeneratorAndItsFirstFoodsAndClosingTwiceHandsOnOnce) {
    Merge6GeneratorUnlockAlert::Open(3, countClose);
    const Ref<Merge6GeneratorUnlockAlert> window =
        driver.WaitForWindow("Merge6GeneratorUnlockAlert").As<Merge6GeneratorUnlockAlert>();
    EXPECT_EQ(ShownName(window->_generatorIconImg), "generator3");
    ASSERT_EQ(window->FoodIconImgs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ShownName(window->FoodIconImgs[i]), "food30" + std::to_string(i + 1));

    // The button, then the back key in the same frame, while it closes.
    window->OnCloseBtn();
    window->OnEscape();
    driver.WaitForWindowToClose("Merge6GeneratorUnlockAlert");
    EXPECT_EQ(closed, 1);
}

// The stage display waits for the presentation to end before the pass guide that follows an order: a window that never
// came, or a second that was refused while the first loaded, ends it as a closing does.
TEST_P(GeneratorUnlock, AWindowThatNeverOpensHandsOnOnceAsWell) {
    const std::string key = AlertName::Alert_Merge6GeneratorUnlock();
    Merge6GeneratorUnlockAlert::Open(3, countClose);
    ASSERT_FALSE(UIMgr::Instance()->GetAlert(key)) << "still loading";
    Merge6GeneratorUnlockAlert::Open(3, countClose);
    EXPECT_EQ(closed, 1) << "the refused one at once";
    UIMgr::Instance()->CloseAlert(key);
    driver.Wait(1);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(key));
    EXPECT_EQ(closed, 2);
}

INSTANTIATE_TEST_SUITE_P(Looks, GeneratorUnlock, testing::Values(ActivityTheme::None, ActivityTheme::Dessert));

TEST(Merge6GeneratorUnlock, AGeneratorWithoutFoodsOpensNothingAndImagesPastTheIdsKeepTheirPictures) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    int closed = 0;
    Merge6GeneratorUnlockAlert::Open(21, Unowned([&] { ++closed; })); // a coin: no chain
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(AlertName::Alert_Merge6GeneratorUnlock()));

    // Five pictures and three foods, one of them missing: only the known ones change.
    const Ref<Node> node = Node::Create("Window");
    const Ref<Merge6GeneratorUnlockAlert> window = node->AddComponent<Merge6GeneratorUnlockAlert>();
    for (int i = 0; i < 5; ++i) window->FoodIconImgs.push_back(Node::Create("Food", node)->AddComponent<Image>());
    window->Init(1, {101, 0, 103}, {});
    driver.Step();
    EXPECT_EQ(ShownName(window->FoodIconImgs[0]), "food101");
    EXPECT_EQ(ShownName(window->FoodIconImgs[2]), "food103");
    for (const size_t i : {1u, 3u, 4u}) EXPECT_FALSE(window->FoodIconImgs[i]->GetSprite()) << i;
}

TEST(Merge6Help, TheBannersRoomIsMadeOnlyWhereTheScreenLessItsNotchKeepsTheBannerScreensHeight) {
    const struct {
        int height;
        bool banner;
        int notch;
        float spacing, rise;
    } layouts[] = {
        {2160, true, 0, 50, 0},           // 2160 - 140 falls short of 2080: the door board would have risen
        {2300, true, 0, 62.5f, 140},      // 79.17 less 16.67
        {2300, true, 100, 950.f / 12, 0}, // the notch takes the room
        {2300, false, 0, 950.f / 12, 0},  {2400, true, 0, 100, 0},
    };
    for (const auto& c : layouts) {
        const MergeHelpAlert::Layout layout = MergeHelpAlert::OrdersLayoutFor(c.height, c.banner, c.notch);
        EXPECT_NEAR(layout.spacing, c.spacing, 1e-3) << c.height << " " << c.banner << " " << c.notch;
        EXPECT_FLOAT_EQ(layout.bottomRise, c.rise) << c.height << " " << c.banner << " " << c.notch;
    }
}

TEST(Merge6Help, ThePagesPopInUnderAMaskThatHoldsOffTheBackKeyAndClosingBringsTheBoardBack) {
    Driver driver;
    driver.SaveReturningPlayer(60);
    driver.OpenStage();
    PlayerData::GetActivityData().SetActivityTheme(ActivityType::Merge6, ActivityTheme::Dessert);
    int boardShown = 0;
    MergeHelpAlert::PreLoad();
    UIMgr::Instance()->ShowAlert<Merge6HelpAlert>(
        AlertName::Alert_Merge6HelpView(),
        Unowned([&](Ref<Merge6HelpAlert> help) { help->ShowNormal(Unowned([&] { ++boardShown; })); }),
        {.openAnimation = 1});
    const Ref<Merge6HelpAlert> help = driver.WaitForWindow("Merge6HelpAlert").As<Merge6HelpAlert>();
    ASSERT_EQ(help->aniObjs.size(), 4u);
    help->OnEscape();
    EXPECT_EQ(boardShown, 0);
    driver.Wait(1.5f);
    EXPECT_FALSE(help->mask->ActiveSelf());
    for (const Ref<Node>& page : help->aniObjs) EXPECT_FLOAT_EQ(page->LocalScale().x, 1);
    driver.PressBack();
    driver.WaitForWindowToClose("Merge6HelpAlert");
    EXPECT_EQ(boardShown, 1);
}
