// The kinds that join a board's build do so in a stated order, which a new or renamed hook cannot leave or reorder.
#include "game/level/logic/BoardHooks.h"

#include <gtest/gtest.h>

TEST(BoardHooks, EveryHookHasItsPlaceAndTheBuildRunsThemInIt) {
    EXPECT_EQ(BoardHooks::Unplaced(), std::vector<std::string>{}) << "give each hook its place in BoardHooks.cpp";
    using Names = std::vector<std::string_view>;
    EXPECT_EQ(BoardHooks::NamesOf(BoardStep::Terrain), (Names{"InitMagicBox", "InitConveyor"}));
    EXPECT_EQ(BoardHooks::NamesOf(BoardStep::AreaSky), (Names{"InitBlinds", "InitPicnicCloth"}));
    EXPECT_EQ(BoardHooks::NamesOf(BoardStep::HiddenContents), (Names{"SetBear", "DealDogs", "ApplyPairId"}));
}
