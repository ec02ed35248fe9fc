// The dog house's chase, which the bot's play never steers: where a hit sends the dog, when it is found, and the
// houses that go once the last dog needed has been found.
#include "game/level/elements/barrier/dog_house/DogHouse.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

// Named, as the scenarios are compiled together.
namespace dog_house {

// Row 1: a dog in a1 beside the empty b1, and a lone dog in d1. Row 3: two dogs side by side, with no room to run.
constexpr const char* kYard =
    "moves 20\ngoal Dog 2\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n"
    "put a1 DogHouse1\nput b1 DogHouse1\nput d1 DogHouse2\nput a3 DogHouse2\nput b3 DogHouse2\n"
    "dog a1 Yes\ndog b1 No\ndog d1 Yes\ndog a3 Yes\ndog b3 Yes";

Ref<DogHouse> HouseAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<DogHouse>(); }

void Hit(Driver& driver, const Ref<DogHouse>& house) {
    ASSERT_TRUE(house->PreReduceHp(false));
    house->RemoveLock();
    house->Attacked(house->elementIndex, true, 0, true, false);
    driver.Wait(1.5f);
}

int DogsFound() { return LevelSceneMgr::getAlreadyCollectCount(LevelCollectType::Dog); }

TEST(DogHouse, TheDogRunsNextDoorUntilItIsCorneredAndTheLastDogNeededClearsTheRest) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kYard));
    constexpr int a1 = 0, b1 = 1, d1 = 3, a3 = 8, b3 = 9;
    for (const int cell : {a1, d1, a3, b3}) ASSERT_TRUE(HouseAt(cell) && HouseAt(cell)->HasDog()) << cell;
    ASSERT_FALSE(HouseAt(b1)->HasDog());

    // A neighbour that has a dog of its own takes in no other: the dog stays and its house loses a layer.
    Hit(driver, HouseAt(a3));
    EXPECT_TRUE(HouseAt(a3)->HasDog());
    EXPECT_TRUE(HouseAt(b3)->HasDog());
    EXPECT_EQ(HouseAt(a3)->showHp(), 1);

    // The last layer of a1 goes while b1 stands empty: the dog runs there, the house falls behind it, nothing counts.
    Hit(driver, HouseAt(a1));
    EXPECT_FALSE(HouseAt(a1));
    ASSERT_TRUE(HouseAt(b1));
    EXPECT_TRUE(HouseAt(b1)->HasDog());
    EXPECT_EQ(DogsFound(), 0);

    // Now it has nowhere to go.
    Hit(driver, HouseAt(b1));
    EXPECT_FALSE(HouseAt(b1));
    EXPECT_EQ(DogsFound(), 1);

    // A lone dog sits out the first hit and is found with the second, the last the goal needs: the rest clear.
    Hit(driver, HouseAt(d1));
    EXPECT_TRUE(HouseAt(d1)->HasDog());
    EXPECT_EQ(DogsFound(), 1);
    Hit(driver, HouseAt(d1));
    EXPECT_EQ(DogsFound(), 2);
    for (const int cell : {d1, a3, b3}) EXPECT_FALSE(HouseAt(cell)) << cell;
}

// A house that is clearing after the goal takes no more hits.
TEST(DogHouse, AClearingHouseIgnoresHits) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kYard));
    const Ref<DogHouse> house = HouseAt(8);
    house->ClearDestroyed();
    house->Attacked(house->elementIndex, true, 0, true, false);
    EXPECT_EQ(house->showHp(), 2);
    driver.Wait(0.5f);
    EXPECT_FALSE(HouseAt(8));
    EXPECT_EQ(DogsFound(), 0);
}

} // namespace dog_house
