// The dig board's pass entry: its state by what waits, and its pictures by the device.

#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen5/Merge5Life.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/events/merge/MergeBoardsAtHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class DigPassEntry : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ReturnWithTheBoards(driver, {int(ActivityType::Merge5)});
        ActivityData& events = PlayerData::GetActivityData();
        events.OpenActivity(ActivityType::Merge5, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
        // Every guide is behind the player, the pass's among them.
        events.SetActivityGuideState(ActivityType::Merge5, 0x1FE);
        events.SaveData();
        MergeDig::StartPeriod();
        level = DeviceU::PerformanceLevel;
        DeviceU::PerformanceLevel = GetParam();
    }
    void TearDown() override { DeviceU::PerformanceLevel = level; }

    Ref<Merge5View> OpenAtLevel(int showLevel) {
        PlayerData::GetMerge5Data().Merge5ShowLevel = showLevel;
        PlayerData::GetMerge5Data().SaveData();
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View());
        return driver.WaitForWindow("Merge5View").As<Merge5View>();
    }
    static int Shown(const std::vector<Ref<Node>>& nodes) {
        int shown = 0;
        for (const Ref<Node>& node : nodes) shown += node->ActiveInHierarchy();
        return shown;
    }

    Driver driver;
    int level = 0;
};

}

// Nothing waiting shows the normal entry, a reached level the claim entry; either is animated on a strong device and
// a still picture on a weak one, never both.
TEST_P(DigPassEntry, TheEntryShowsWhatWaitsAnimatedOrStillByTheDevice) {
    const bool still = DeviceU::IsLowDevice();
    for (const int showLevel : {1, 2}) {
        const Ref<Merge5View> window = OpenAtLevel(showLevel);
        const bool waits = showLevel == 2;
        ASSERT_EQ(PlayerData::GetMerge5Data().GetUnclaimedPassRewardSlotCount() > 0, waits);
        EXPECT_EQ(window->passClaimObj->ActiveSelf(), waits) << showLevel;
        EXPECT_EQ(window->passNormalObj->ActiveSelf(), !waits) << showLevel;
        EXPECT_EQ(Shown(window->passStaticImgs), still ? 1 : 0) << showLevel;
        EXPECT_EQ(Shown(window->passEntryAnims), still ? 0 : 1) << showLevel;
        window->OnCloseBtn();
        driver.WaitForWindowToClose("Merge5View");
    }
}

INSTANTIATE_TEST_SUITE_P(, DigPassEntry, testing::Values(0, 2));

// What a strong device loads for the entry is the entry's own figure in each look: the look's scroll swaying on
// "idle", not a stand-in.
TEST(DigPassEntryFigure, TheDownloadedFigureIsTheLooksOwnSwayingScroll) {
    Driver driver;
    for (const auto& [folder, ui] :
         {std::pair{"Merge5", "Merge5UI_remote"}, std::pair{"Merge5_SummerCamp", "Merge5UI_SummerCamp_remote"}}) {
        const std::string path = std::string("Assets/Res/Prefabs_remote/UI/") + folder + "/PassEntrySpine";
        const Template made = ResU::LoadAsset<Template>(path);
        ASSERT_TRUE(made) << path;
        const Ref<Node> figure = Instantiate(made);
        const Ref<Skeleton> skeleton = figure->GetComponent<Skeleton>();
        ASSERT_TRUE(skeleton) << path;
        EXPECT_EQ(skeleton->StartingClip(), "idle") << path;
        const Ref<Node> body = figure->Find("body");
        ASSERT_TRUE(body) << path;
        EXPECT_THAT(ToText(body->GetComponent<Image>()->GetSprite()), testing::Eq("Art/" + std::string(ui) + "/pass"))
            << path;
        DestroyNow(figure);
    }
}
