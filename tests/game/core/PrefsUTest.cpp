// The game's door to the preference store: a key holds one value, and every read of it, in this run or after a
// restart, meets what the store holds. A text kept aside for a key a whole number has since overwritten would answer
// this run otherwise than the next.
#include "game/core/PrefsU.h"

#include "engine/core/Frame.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <utility>

TEST(PrefsU, AKeyAnswersWhatTheStoreHoldsInThisRunAndTheNext) {
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(PrefsU::GetInt("PrefsUTest.missing", 5), 5);
    EXPECT_EQ(PrefsU::GetInt("PrefsUTest.missing", 7), 5) << "a missing key keeps the default of its first read";
    PrefsU::SetLong("PrefsUTest.long", 1'700'000'000'000);
    EXPECT_EQ(PrefsU::GetString("PrefsUTest.long"), "1700000000000");
    EXPECT_EQ(PrefsU::GetLong("PrefsUTest.long"), 1'700'000'000'000);

    PrefsU::SetString("PrefsUTest.key", "text");
    PrefsU::SetInt("PrefsUTest.key", 3);
    const auto reads = [] {
        return std::pair(PrefsU::GetString("PrefsUTest.key", "none"), PrefsU::GetInt("PrefsUTest.key"));
    };
    const auto thisRun = reads();
    EXPECT_EQ(thisRun, std::pair(std::string("none"), 3)) << "the text was written over";
    Frame::Step();
    Prefs::Open(Os::DataFolder());
    EXPECT_EQ(reads(), thisRun) << "the next run reads the key as this one did";

    PrefsU::DeleteKey("PrefsUTest.key");
    EXPECT_FALSE(PrefsU::HasKey("PrefsUTest.key"));
    EXPECT_EQ(PrefsU::GetInt("PrefsUTest.key", 9), 9);
}
