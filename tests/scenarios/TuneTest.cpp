// The tool that sets move limits by play: it finds a limit in the band of the level's mark and writes only that into
// the file, and it leaves a level alone whose board, not its limit, is at fault.
#include "lab/Tune.h"
#include "lab/PlayRecord.h"
#include "lab/WinRateChart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tune {

// Past the levels that are drawn, so that it introduces nothing.
constexpr int kLevel = 1199;

// `mark` goes before the board and `objects` after it, a line each.
std::string Level(const std::string& goal, const std::string& mark = "", const std::string& objects = "") {
    return "# A small square of five colours.\nmoves 30\n" + mark + "colors r g b y p\ngoal " + goal +
           "\nboard\n"
           "  . . . . . .\n"
           "  . . . . . .\n"
           "  . . . . . .\n"
           "  . . . . . .\n"
           "  . . . . . .\n"
           "  . . . . . .\n" +
           objects;
}

class Tune : public testing::Test {
protected:
    void SetUp() override {
        // Tests run side by side, each in a process of its own.
        std::filesystem::create_directories(options.folder);
        options.needsPlays = 12;
        options.plays = 6;
        options.generousMoves = 40;
        options.jobs = 2;
    }
    void TearDown() override { std::filesystem::remove_all(options.folder); }

    std::string File() const { return options.folder + "/1199.level"; }
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
    std::string Read() const {
        std::ostringstream text;
        text << std::ifstream(File()).rdbuf();
        return text.str();
    }
    TunedLevel TuneIt() const {
        const std::vector<TunedLevel> tuned = TuneLevels({kLevel - 1, kLevel}, options);
        EXPECT_EQ(tuned.size(), 1u) << "a level without a file is left out";
        return tuned.empty() ? TunedLevel{} : tuned.front();
    }

    TuneOptions options{.folder = testing::TempDir() + "/tune-" + std::to_string(getpid())};
};

TEST_F(Tune, SettlesALimitInTheBandOfItsMarkAndWritesOnlyThatIntoTheFile) {
    const std::string level = Level("r 36");
    Write(level);
    const TunedLevel tuned = TuneIt();
    EXPECT_EQ(tuned.level, kLevel);
    EXPECT_EQ(tuned.mark, "Normal");
    EXPECT_EQ(tuned.verdict, "tuned") << tuned.needs;
    ASSERT_GE(tuned.moves, 10);
    const WinRateBand band = TargetBand(kLevel, "Normal");
    const int mean = (tuned.firstSet + tuned.secondSet + 1) / 2;
    EXPECT_TRUE(tuned.inBand);
    EXPECT_GE(mean, band.least);
    EXPECT_LE(mean, band.most);
    EXPECT_EQ(Read(), WithMoves(level, tuned.moves));
    EXPECT_NE(Read().find("\nmoves " + std::to_string(tuned.moves) + "\ncolors"), std::string::npos) << Read();

    // The generous limit stands in for the file's own, so the tuned file tunes to the same.
    const TunedLevel again = TuneIt();
    EXPECT_EQ(again.moves, tuned.moves);
    EXPECT_EQ(again.firstSet, tuned.firstSet);
    EXPECT_EQ(again.secondSet, tuned.secondSet);
    EXPECT_EQ(again.needs, tuned.needs);
}

// A reunion is a normal level to the game; its file's comments tell the tuner to hold it to the gentle band.
TEST_F(Tune, HoldsAReunionToTheBandOfAnIntroduction) {
    Write("# Reunion: a square of five colours.\n" + Level("r 36"));
    const TunedLevel tuned = TuneIt();
    EXPECT_EQ(tuned.mark, "reunion");
    const WinRateBand band = TargetBand(kLevel, "Normal", true);
    const int mean = (tuned.firstSet + tuned.secondSet + 1) / 2;
    EXPECT_TRUE(tuned.inBand) << tuned.verdict;
    EXPECT_GE(mean, band.least);
    EXPECT_LE(mean, band.most);
}

// Started from the file's own limit, it counts no needs: a limit in the band stands as it is, one a little off moves.
TEST_F(Tune, StartsFromTheFilesOwnLimitWhenAsked) {
    Write(Level("r 36"));
    const TunedLevel tuned = TuneIt();
    ASSERT_TRUE(tuned.inBand) << tuned.verdict;
    options.fromOwnLimit = true;
    const TunedLevel kept = TuneIt();
    EXPECT_EQ(kept.verdict, "tuned");
    EXPECT_EQ(kept.needs, "");
    EXPECT_EQ(kept.moves, tuned.moves);
    EXPECT_EQ(kept.firstSet, tuned.firstSet);
    EXPECT_EQ(kept.secondSet, tuned.secondSet);

    Write(WithMoves(Read(), tuned.moves + 3));
    const TunedLevel lowered = TuneIt();
    EXPECT_EQ(lowered.mark, "Normal");
    EXPECT_TRUE(lowered.inBand) << lowered.verdict;
    EXPECT_LT(lowered.moves, tuned.moves + 3);
    EXPECT_NE(Read().find("\nmoves " + std::to_string(lowered.moves) + "\n"), std::string::npos) << Read();
}

TEST_F(Tune, ReportsALevelThatNoLimitCanMendAndLeavesItsFileAlone) {
    const struct {
        const char *goal, *mark, *objects, *verdict;
    } cases[] = {
        {"r 400", "", "", "board problem: nine tenths not won in 40 moves"},
        {"r 4", "", "", "over too soon: needs under 10 moves"},
        // It is won when its moves run out, however few coins were cleared.
        {"Coin 4", "difficulty Coin\n", "put b2,e2,b5,e5 Coin\n",
         "a coin level is won whatever its limit: set it by hand"},
    };
    for (const auto& c : cases) {
        const std::string level = Level(c.goal, c.mark, c.objects);
        Write(level);
        const TunedLevel tuned = TuneIt();
        EXPECT_EQ(tuned.verdict, c.verdict) << c.goal << " needs " << tuned.needs;
        EXPECT_EQ(tuned.moves, 0) << c.goal;
        EXPECT_EQ(Read(), level) << c.goal;
    }
}

TEST(TuneFile, SetsTheMainLimitAndKeepsEverythingElse) {
    const struct {
        const char* text;
        const char* tuned;
    } cases[] = {
        {"# Crates.\nmoves 24  # tight\nB: moves 26\n", "# Crates.\nmoves 17  # tight\nB: moves 26\n"},
        {"# Crates.\n# Two lines.\ncolors r g\nB: moves 26\n",
         "# Crates.\n# Two lines.\nmoves 17\ncolors r g\nB: moves 26\n"},
        {"# Only a comment", "# Only a comment\nmoves 17\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithMoves(c.text, 17), c.tuned) << c.text;
}

}

// A player starts at each play in the order of the seeds and plays on until a win: the middle of their counts of tries.
TEST(PlayRecord, CountsTheTriesToAWinAtTheMedian) {
    for (const auto& [outcomes, tries] : std::vector<std::pair<std::string, int>>{
             {"WWWW", 1}, {"WWLL", 2}, {"WLLL", 3}, {"LLLLLLLW", 5}, {"LLLL", 0}, {"LWLW", 2}}) {
        LevelRecord record;
        // They come back in any order; a play that stuck is no win.
        for (int play = int(outcomes.size()) - 1; play >= 0; --play) {
            const bool won = outcomes[size_t(play)] == 'W';
            record.Note({won ? "Won 10 5 20 Normal 0 0" : "Lost 20 0 20 Normal 0 0", true, 0}, "7", uint64_t(play + 1));
        }
        EXPECT_EQ(record.MedianTries(), tries) << outcomes;
    }
}
