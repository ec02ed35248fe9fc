/*
 * Checks how ResU resolves sprite paths and what its sprite loaders report back. The path tests
 * change state held by ItemCFG, PlayerData, DeviceU and GameMgr between calls and then ask again,
 * so the order of their lines matters. The loader test hands Assets a made-up sprite and needs no
 * frame to pass.
 */
#include "engine/render/Image.h"
#include "game/config/ShopTables.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/resources/ResourceReports.h"

#include <gmock/gmock.h>

using testing::EndsWith;

TEST(ResUSprites, ShowsTheSpriteOrSaysThatItCouldNot) {
    Assets::Provide("Assets/Res/Textures/NotAtlas/Shop/Banner",
                    std::make_shared<SpriteData>(SpriteData{.size = {300, 80}}));
    const Ref<Image> image = Node::Create("banner")->AddComponent<Image>();
    int shown = 0;
    const std::string path = ResU::LoadSpriteFromNotAtlas(image, "Shop", "Banner", Unowned([&] { ++shown; }), true);
    EXPECT_EQ(image->node->Size(), Vec2(300, 80));

    std::vector<bool> answers;
    const auto answer = Unowned([&](bool ok) { answers.push_back(ok); });
    // An empty path never calls back: `shown` counts only the load above and is still 1 at the
    // end.
    ResU::LoadSpriteFromPath(image, "", Unowned([&] { ++shown; }));
    ResU::LoadSpriteFromPath2(image, path, answer);
    DestroyNow(image);
    // The image is gone by now, so the path that answered true a moment ago answers false. The
    // caller hears back either way.
    ResU::LoadSpriteFromPath2(image, path, answer);
    EXPECT_EQ(shown, 1);
    EXPECT_THAT(answers, testing::ElementsAre(true, false));
}

TEST(ResUSprites, IconPathsFollowTierGroupAndItem) {
    // Has to come before the rows are added: an item without its row in ItemCFG::items has an
    // empty path.
    EXPECT_EQ(ResU::GetLoadItemSpritePath(ItemId::Item_Col, 1, true), "");
    for (const char* id : {"13", "24"}) ItemCFG::items.Add(id, {});
    EXPECT_THAT(ResU::GetLoadItemSpritePath(ItemId::Item_Col, 1, true), EndsWith("/Atlas/Common_Icon/Icon_ItemCannon"));
    EXPECT_THAT(ResU::GetLoadItemSpritePath(ItemId::Item_StartPlane, 1, false),
                EndsWith("/NotAtlas/Common_IconBig/IconBig_SpecialPlane"));
    EXPECT_THAT(ResU::GetLoadItemIdSpritePath(ItemId::Item_ProfileItem, 3), EndsWith("/HeadUI_HeadIcon/3"));
    EXPECT_EQ(ResU::GetLoadItemIdSpritePath(ItemId::Item_ProfileItem, 1003), "");

    PlayerData::SetAbTestJoin(int(ABTestGroup::PropellerB));
    PlayerData::SetAbTestState(int(ABTestGroup::PropellerB));
    // Level 3 sends Element_Special to its _superlow folder and leaves Common_Icon where it is.
    DeviceU::PerformanceLevel = 3;
    EXPECT_THAT(ResU::GetLoadItemIdSpritePath(ItemId::Item_StartPlane),
                EndsWith("/NotAtlas/Common_Icon/Icon_SpecialPropeller"));
    EXPECT_THAT(ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_SpecialPlane"),
                EndsWith("/Common_Icon/Icon_SpecialPropeller"));
    EXPECT_THAT(ResU::GetLoadSpriteFromAtlasPath("Element_Special", "Bomb"),
                EndsWith("/Element_Special_superlow/Bomb"));
}

TEST(ResUSprites, RemoteProfileItemsShowTheDefaultUntilTheyAreOnTheDevice) {
    EXPECT_THAT(ResU::GetHeadBorderPath(8), EndsWith("/Prefabs/UI/ProfileItems/HeadBorder/Border8"));
    EXPECT_THAT(ResU::GetHeadBorderPath(9), EndsWith("/Border0"));
    PlayerData::SetHeadBorderId(9);
    // This flag covers only the border the player wears: with 9 worn, 9 turns remote while 10
    // still falls back to Border0.
    GameMgr::isPlayerHeadBorderDownloaded = true;
    EXPECT_THAT(ResU::GetHeadBorderPath(9), EndsWith("/Prefabs_remote/ProfileItems/HeadBorder/Border9"));
    EXPECT_THAT(ResU::GetHeadBorderPath(10), EndsWith("/Border0"));
    EXPECT_THAT(ResU::GetHeadIconPath(14), EndsWith("/HeadUI_HeadIcon/0"));
    GameMgr::isProfileItemDownloaded = true;
    EXPECT_THAT(ResU::GetHeadIconPath(14), EndsWith("/HeadIcon_remote/14"));
}

TEST(ResUSprites, AReportNamesTheCodeThatAsked) {
    // The second line of the trace comes from this source_location. TestBody is the method
    // googletest makes of a TEST, so taking the location inside a helper would change the expected
    // text.
    const ResU::SpriteLoadFailedException report("Failed!", "Icon", std::source_location::current());
    EXPECT_STREQ(report.what(), "Failed! Path:Icon");
    EXPECT_THAT(report.stackTrace,
                testing::StartsWith("  at ResU.SyntheticSpriteLoadFailure ()\n  at ResUSpritesTest.TestBody () (at "));
}
