// A full-screen window whose list reaches the foot of the screen keeps the banner's room for a player who meets the
// banner: the list's view stands clear of it and its last row comes whole into a finger's reach.
#include "game/ads/ADMgr.h"
#include "game/level/flow/start/LevelLists.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gmock/gmock.h>

// Named, as the tests of a folder are compiled together.
namespace banner_lists {

struct BannerList {
    const char* key;
    const char* window;
};

constexpr BannerList kLists[] = {
    {"Prefabs/UI/HelpScene/UI/StoryScrollMapAlert", "StoryScrollMapAlert"},
    {LevelSelectView::kKey.data(), "LevelSelectView"},
};

class ListOverTheBanner : public testing::TestWithParam<std::tuple<BannerList, Vec2Int>> {};

TEST_P(ListOverTheBanner, TheListStandsClearOfTheBanner) {
    const auto [list, size] = GetParam();
    Driver driver({.size = size, .banner = true});
    driver.SaveReturningPlayer(70); // banners show from level 60
    driver.OpenStage();
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    UIMgr::Instance()->ShowAlert(list.key);
    driver.WaitForWindow(list.window);
    driver.Wait(1);
    EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ListOverTheBanner,
                         testing::Combine(testing::ValuesIn(kLists),
                                          testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2340},
                                                          Vec2Int{1536, 2048})),
                         [](const auto& info) {
                             const Vec2Int size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).window) + "_" + std::to_string(size.x) + "x" +
                                    std::to_string(size.y);
                         });

} // namespace banner_lists
