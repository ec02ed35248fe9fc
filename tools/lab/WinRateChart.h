// How often the bot wins each level, as a picture and a table: a bar a level, coloured by its difficulty mark, over
// the band of win rates that the mark stands for.
#pragma once

#include <string>
#include <vector>

struct LevelWinRate {
    std::string level;
    std::string difficulty; // Normal, Hard, SuperHard...
    int moves = 0;          // the level's own limit
    int plays = 0;
    int wins = 0;
    bool gentle = false; // it shows its new kind before it starts, or is a reunion
};

// The win rates that a level should have: the first thirty, a new player's first hour, are for learning, a gentle level
// (one that introduces a kind, or a reunion) sits at the gentle end of the normal band, the rest are as their mark
// says.
inline constexpr int kLearningLevels = 30;
struct WinRateBand {
    int least = 0;
    int most = 100;
};
WinRateBand TargetBand(int level, const std::string& difficulty, bool gentle = false);

// A reunion opens a run with a kind that the player has not met for a long while, and is tuned like an introduction.
// Its file says so in the comments that open it, on a line that begins with the word: "# Reunion: snowmen."
bool IsReunion(const std::string& levelText);

// Writes the PNG, and beside it the same numbers as CSV (the file's name with .csv for .png), a row a level. A long
// campaign is drawn a row of the plot for every two hundred levels, each bar in the place of its level's number.
void WriteWinRateChart(const std::vector<LevelWinRate>& levels, const std::string& pngFile);

// The table beside a chart, read back (nothing if there is no file). Its band tells which levels are gentle.
std::vector<LevelWinRate> ReadWinRateTable(const std::string& csvFile);

// The rows of a chart with those of the levels played again put in place of their old ones, in the order of the
// levels' numbers.
std::vector<LevelWinRate> MergeWinRates(std::vector<LevelWinRate> kept, const std::vector<LevelWinRate>& played);

std::string WinRateTableOf(const std::string& pngFile);
