/*
 * Parses a phase's sounds from four &-separated strings, matched by position, and follows the
 * loops made from them. Asking which loops are due also moves those on to their next time, so the
 * queries must run in rising time order.
 */
#include "game/story/HGDecorationSounds.h"

#include <gtest/gtest.h>

namespace {

TEST(DecorationSounds, LoopsStartAfterTheirDelayRepeatByTheirIntervalAndStopByName) {
    HGPhaseSounds sounds = HGPhaseSounds::Parse("Birds&Fountain&Wind", "1&0&1", "0.5&0&2", "3&1&4");
    std::vector<LoopSound> loops;
    for (size_t i = 0; i < sounds.names.size(); ++i) HGSoundU::AddLoop(loops, sounds, i, 10);
    ASSERT_EQ(loops.size(), 2u) << "a loop flag of 0 plays once and never loops";
    EXPECT_EQ(loops[0].soundName, "MainScene/Birds");
    // Start plus delay plus one interval: 10 + 0.5 + 3 = 13.5; for Wind 10 + 2 + 4 = 16.
    EXPECT_FLOAT_EQ(loops[0].nextTime, 13.5f);
    EXPECT_FLOAT_EQ(loops[1].nextTime, 16);
    EXPECT_FALSE(HGSoundU::AddLoop(loops, sounds, 7, 10)) << "past the names there is nothing to loop";

    EXPECT_TRUE(HGSoundU::DueLoops(loops, 13.4f).empty());
    EXPECT_EQ(HGSoundU::DueLoops(loops, 13.5f), std::vector<std::string>{"MainScene/Birds"});
    EXPECT_EQ(HGSoundU::DueLoops(loops, 16.4f), std::vector<std::string>{"MainScene/Wind"});
    EXPECT_EQ(HGSoundU::DueLoops(loops, 16.5f), std::vector<std::string>{"MainScene/Birds"})
        << "due again one interval after it played";

    // Wind is stopped, then the empty second name ends the walk, so Birds in third place keeps
    // looping.
    HGSoundU::StopPhase(loops, HGPhaseSounds::Parse("Wind&&Birds", "", "", ""));
    ASSERT_EQ(loops.size(), 1u) << "stopping ends at the first empty name";
    EXPECT_EQ(loops[0].soundName, "MainScene/Birds");
}

}
