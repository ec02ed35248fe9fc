// The rules of the snow cannon that the bot's play of the showcase does not pin down: how many balls a volley takes,
// where they go, that every ball's promise of glass is kept or given back, and how a cannon faces and closes.
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/snow_cannon/Snowball.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace snow_cannon_rules {

const char* const kBoard = "moves 20\nboard\n b g y p b\n g y p b g\n y p b g y\n p b g y p\n b g y p b\n";

Ref<SnowCannon> OpenCannon(Driver& driver, const std::string& extra) {
    LevelPlay::Open(driver, LevelText::Parse(std::string(kBoard) + "cannon a5 Right\n" + extra));
    LevelPlay::WaitUntilCalm(driver);
    return ILevelLogic::Instance()->GetElementSprite(4, 0, true).As<SnowCannon>();
}

void Hit(const Ref<SnowCannon>& cannon) {
    ASSERT_TRUE(cannon->PreReduceHp(false));
    cannon->RemoveLock();
    cannon->Attacked(cannon->elementIndex, false, 0, false, false);
}

struct NeedCase {
    const char* goal;
    int balls;
};

class SnowCannonVolley : public testing::TestWithParam<NeedCase> {};

// A volley takes no more balls than the glass goal still needs, and three without a glass goal.
TEST_P(SnowCannonVolley, TakesNoMoreBallsThanTheGoalNeeds) {
    Driver driver;
    ASSERT_TRUE(OpenCannon(driver, std::string("goal ") + GetParam().goal + "\n"));
    const std::vector<int> targets = SnowCannonU::GetTargetList();
    EXPECT_EQ(int(targets.size()), GetParam().balls);
    EXPECT_EQ(SnowCannonU::PendingGlassCount(), GetParam().balls);
    for (const int cell : targets) EXPECT_TRUE(SnowCannonU::IsTargetTileLock(cell));
    // A second volley in the same turn aims elsewhere.
    for (const int cell : SnowCannonU::GetTargetList()) EXPECT_EQ(std::ranges::count(targets, cell), 0) << cell;
}

INSTANTIATE_TEST_SUITE_P(, SnowCannonVolley,
                         testing::Values(NeedCase{"Glass 1", 1}, NeedCase{"Glass 2", 2}, NeedCase{"r 10", 3}));

// Volleys aim at the first area, then the second, then the other open cells, then cells of pieces that cannot fall (a
// crate, even one inside the first area), and the except area last, in board order. Each volley's cells are reserved,
// so volley after volley walks the board in that order.
TEST(SnowCannon, VolleysTakeTheAreasInTheirOrderAndTheExceptAreaLast) {
    Driver driver;
    ASSERT_TRUE(OpenCannon(driver, "goal r 10\nput c3,b1 WoodBox1\ncannon-area b1,c1,d1 FirstArea\n"
                                   "cannon-area e1,a2 SecondArea\ncannon-area b2,a1 ExceptArea\n"));
    std::vector<int> order;
    for (int volley = 0; volley < 10; ++volley)
        for (const int cell : SnowCannonU::GetTargetList()) order.push_back(cell);
    const auto at = [](const char* cells) {
        std::vector<int> list;
        for (const char* c = cells; *c; c += 3) list.push_back(ElementU::GetIndex(c[1] - '1', c[0] - 'a'));
        std::ranges::sort(list);
        return list;
    };
    const auto part = [&](size_t from, size_t count) {
        std::vector<int> cells(order.begin() + ptrdiff_t(from), order.begin() + ptrdiff_t(from + count));
        std::ranges::sort(cells);
        return cells;
    };
    ASSERT_EQ(order.size(), 24u) << "every cell but the cannon's";
    EXPECT_EQ(part(0, 2), at("c1 d1 ")) << "the first area's open cells";
    EXPECT_EQ(part(2, 2), at("e1 a2 ")) << "then the second area's";
    EXPECT_EQ(part(20, 2), at("b1 c3 ")) << "the crates after every other open cell";
    EXPECT_EQ(std::vector<int>(order.begin() + 22, order.end()), at("a1 b2 ")) << "the except area last, in order";
}

// The only cell left to aim at holds a top hat, which glass cannot grow under: the ball lands, lays nothing, and its
// promise and its reservation are given back, so that the cannons do not close with the goal out of reach.
TEST(SnowCannon, ABallThatCanLayNoGlassGivesItsPromiseBack) {
    Driver driver;
    const Ref<SnowCannon> cannon =
        OpenCannon(driver, "goal Glass 30\nput a1-e1,a2-b2,d2-e2,a3-e4,b5-e5 Glass1\nput c2 TopHat\n");
    ASSERT_TRUE(cannon);
    for (int hit = 0; hit < 3; ++hit) Hit(cannon);
    EXPECT_EQ(SnowCannonU::PendingGlassCount(), 1);
    EXPECT_TRUE(SnowCannonU::IsTargetTileLock(ElementU::GetIndex(1, 2)));
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(SnowCannonU::PendingGlassCount(), 0);
    EXPECT_FALSE(SnowCannonU::IsTargetTileLock(ElementU::GetIndex(1, 2)));
    EXPECT_FALSE(cannon->isInvalid);
    EXPECT_EQ(cannon->showHp(), SnowCannon::FullHp);
}

// Glass grew on a ball's cell while it flew: the ball's glass replaces it, and its promise is kept all the same.
TEST(SnowCannon, ABallLandingOnGlassKeepsItsPromise) {
    Driver driver;
    const Ref<SnowCannon> cannon = OpenCannon(driver, "goal Glass 30\n");
    const std::vector<int> targets = SnowCannonU::GetTargetList();
    ASSERT_EQ(targets.size(), 3u);
    ObserverMgr::notifyObserver("CreateGlassByList", std::vector<int>{targets[0]}, std::optional<bool>(true));
    ASSERT_TRUE(GroundSpriteU::IsGlass(targets[0]));
    SnowCannonU::CreateGlassOnLanding(targets[0], cannon->node);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(SnowCannonU::PendingGlassCount(), 2);
    EXPECT_FALSE(SnowCannonU::IsTargetTileLock(targets[0]));
    EXPECT_TRUE(GroundSpriteU::IsGlass(targets[0]));
}

// Once the glass of the goal is all on the board, collected or on its way, the volley's end closes the cannon.
TEST(SnowCannon, ClosesWhenTheGoalsGlassIsAccountedFor) {
    Driver driver;
    const Ref<SnowCannon> cannon = OpenCannon(driver, "goal Glass 3\n");
    for (int hit = 0; hit < 3; ++hit) Hit(cannon);
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(SnowCannonU::GetGlassOnBoardCount(), 3);
    EXPECT_TRUE(cannon->isInvalid);
    EXPECT_EQ(cannon->showHp(), 0);
    EXPECT_FALSE(cannon->PreReduceHp(false)) << "a closed cannon takes no more hits";
}

// A tap while the cannon fires leaves its volley to end, and the cannon is ready again with its three hits.
TEST(SnowCannon, ATapWhileItFiresLetsItReload) {
    Driver driver;
    const Ref<SnowCannon> cannon = OpenCannon(driver, "goal Glass 30\n");
    for (int hit = 0; hit < 3; ++hit) Hit(cannon);
    driver.Step(6);
    cannon->OnClick();
    LevelPlay::WaitUntilCalm(driver);
    EXPECT_EQ(cannon->showHp(), SnowCannon::FullHp);
    EXPECT_EQ(cannon->Hp(), SnowCannon::FullHp);
    EXPECT_EQ(SnowCannonU::GetGlassOnBoardCount(), 3);
}

// All the glass of the goal already lies on the board: a fresh level leaves the cannon open until it runs out of hits,
// while the same board resumed from the cache starts it closed, facing the way it was saved.
TEST(SnowCannon, AResumedBoardWhoseGlassIsAccountedForStartsItClosed) {
    Driver driver;
    const Ref<SnowCannon> fresh = OpenCannon(driver, "goal Glass 3\nput b1-d1 Glass1\n");
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->isInvalid);
    LevelResume::SaveAndWait(driver);
    std::shared_ptr<LevelCacheData> record;
    ASSERT_EQ(LevelCacheData::CachedLevelUseable(record), LevelCacheDataType::All);
    GameMgr::FromCacheLevel = true;
    GameMgr::CacheData = record;
    GameMgr::UseCacheLevelType = LevelCacheDataType::All;
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
    driver.Step(2);
    LevelResume::WaitForResumedBoard(driver);
    const Ref<SnowCannon> resumed = ILevelLogic::Instance()->GetElementSprite(4, 0, true).As<SnowCannon>();
    ASSERT_TRUE(resumed);
    EXPECT_TRUE(resumed->isInvalid);
    EXPECT_EQ(resumed->showHp(), 0);
    EXPECT_EQ(resumed->Direction(), 1);
}

TEST(SnowCannon, FacesTheWayTheLevelSays) {
    Driver driver;
    const Ref<SnowCannon> cannon = OpenCannon(driver, "goal Glass 3\n");
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->Direction(), 1);
    EXPECT_LT(cannon->_root->LocalScale().x, 0);
}

// A 3-unit straight drop takes half a second at the usual speed; the ball is largest late in its flight.
TEST(Snowball, FliesItsArcAtASteadySpeed) {
    Driver driver;
    OpenCannon(driver, "goal Glass 3\n");
    const Ref<Node> ball = FxPool::Instance()->GetBarrierParticlePool("SnowCannon/Snowball")->ApplyObject(true);
    const Ref<Snowball> flight = ball->GetComponent<Snowball>();
    ASSERT_TRUE(flight);
    bool landed = false;
    flight->Launch(Vec3(0, 3, 0), Vec3(0, 0, 0), 0, 2, Unowned([&landed] { landed = true; }));
    EXPECT_TRUE(flight->IsFlying());
    EXPECT_GT(flight->CurveLength(), 3.0f);
    driver.Step(int(flight->FlyDuration() * 60 * 0.8f));
    EXPECT_GT(flight->_scaleRoot->LocalScale().x, 0.8f);
    EXPECT_FALSE(landed);
    driver.Step(20);
    EXPECT_TRUE(landed);
    EXPECT_FALSE(flight->IsFlying());
}

// Balls of one row draw in blocks of their own that follow one another: a ball and its two trails take three orders.
TEST(Snowball, BallsOfARowTakeTheNextOrdersOfItsBlock) {
    Driver driver;
    OpenCannon(driver, "goal Glass 3\n");
    const Ref<ObjectPool> pool = FxPool::Instance()->GetBarrierParticlePool("SnowCannon/Snowball");
    Ref<Snowball> fourth;
    for (int ball = 0; ball < 4; ++ball) {
        fourth = pool->ApplyObject(true)->GetComponent<Snowball>();
        ASSERT_EQ(fourth->_trailFxArray.size(), 2u);
        fourth->Launch(Vec3(0, 3, 0), Vec3(1, 0, 0), 1, 8, {});
    }
    EXPECT_EQ(fourth->_snowballSpriteRenderer->SortingOrder(), Snowball::_startOrder + 8 * 100 + 9);
    EXPECT_EQ(Snowball::NextOrderOfRow(8), 12);
}

} // namespace snow_cannon_rules
