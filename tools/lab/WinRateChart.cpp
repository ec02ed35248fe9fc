/*
 * Draws win rates as a bar chart and keeps the same figures in a table beside it.
 * `WriteWinRateChart` gives each level a place, paints panels, grid, target bands and bars onto a
 * `Canvas`, saves the picture, then has `WriteTable` write the rows. `ReadWinRateTable` reads
 * those rows back, and `MergeWinRates` joins them with fresh results, so the output of one run can
 * feed the next. `TargetBand` ties these together: it sets the band behind a bar, is written to
 * the table, and is consulted again on reading to recover whether a level was gentle.
 */
#include "lab/WinRateChart.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Colour {
    uint8_t r, g, b;
};

constexpr Colour kPaper{255, 248, 236};
constexpr Colour kPanel{255, 255, 255};
constexpr Colour kGrid{232, 224, 210};
constexpr Colour kInk{94, 72, 56};

struct Mark {
    const char* difficulty;
    Colour bar, band;
};
// The colours of the level screen's top bar for each mark.
constexpr std::array kMarks{
    Mark{"Normal", {62, 84, 163}, {214, 224, 248}},
    Mark{"Hard", {138, 79, 208}, {232, 218, 248}},
    Mark{"SuperHard", {224, 80, 90}, {250, 218, 220}},
};
constexpr Colour kLearningBand{214, 240, 214};

// Names are compared by their text. A difficulty without a mark of its own, such as Coin, gets the
// first entry's colours, those of Normal.
const Mark& MarkOf(const std::string& difficulty) {
    const auto mark = std::ranges::find(kMarks, difficulty, &Mark::difficulty);
    return mark == kMarks.end() ? kMarks.front() : *mark;
}

// Margins round each row's plot. The left one holds the percentages and the bottom one the level
// numbers, so a larger text scale may need more room here.
constexpr int kLeft = 90, kRight = 30, kTop = 40, kBottom = 70;
constexpr int kRowLevels = 200; // a row of the plot, when the levels reach past one
constexpr int kWideUpTo = 60;   // the levels that a single row draws with wide bars

// Digits and the per cent sign, three dots wide and five high, a row a number from the top, high bit left.
int GlyphRow(char glyph, int row) {
    static constexpr std::array<std::array<int, 5>, 11> kDots{{
        {7, 5, 5, 5, 7},
        {2, 6, 2, 2, 7},
        {7, 1, 7, 4, 7},
        {7, 1, 7, 1, 7},
        {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7},
        {7, 4, 7, 5, 7},
        {7, 1, 2, 2, 2},
        {7, 5, 7, 5, 7},
        {7, 5, 7, 1, 7},
        {5, 1, 2, 4, 5},
    }};
    if (glyph == '%') return kDots[10][row];
    // Any other character has no dots, so it leaves a blank as wide as a digit.
    return glyph >= '0' && glyph <= '9' ? kDots[glyph - '0'][row] : 0;
}

class Canvas {
public:
    Canvas(int width, int height) : bitmap(width, height) { Fill(0, 0, width, height, kPaper); }

    void Fill(int left, int top, int width, int height, Colour colour, int radius = 0) {
        // Keeps the radius at or below half the shape, since `std::clamp` in
        // `InsideRoundedCorners` needs its lower bound not to pass its upper one. A bar 16 wide
        // that asks for 8 gets (16 - 1) / 2 = 7.
        radius = std::min({radius, (width - 1) / 2, (height - 1) / 2});
        // Clipped to the bitmap, so a shape may hang over an edge. The corner test still takes
        // coordinates from the unclipped shape, which keeps its outline unchanged.
        for (int y = std::max(top, 0); y < std::min(top + height, bitmap.height); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + width, bitmap.width); ++x) {
                if (radius > 0 && !InsideRoundedCorners(x - left, y - top, width, height, radius)) continue;
                uint8_t* pixel = bitmap.At(x, y);
                pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = 255;
            }
        }
    }

    // Centred on x, with its top at y.
    void Text(const std::string& text, int x, int y, Colour colour, int scale = 4) {
        const int advance = 4 * scale; // scale: the pixels of a glyph's dot
        // A glyph is three dots wide plus a gap of one, and the gap after the last glyph is not
        // counted. "50%" at scale 4 takes 3 * 16 - 4 = 44 pixels, so it starts 22 to the left of
        // x.
        int left = x - (int(text.size()) * advance - scale) / 2;
        for (const char glyph : text) {
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 3; ++column) {
                    // Column 0 tests the bit worth 4, the leftmost dot.
                    if (GlyphRow(glyph, row) & (4 >> column))
                        Fill(left + column * scale, y + row * scale, scale, scale, colour);
                }
            }
            left += advance;
        }
    }

    void Save(const std::string& file) const { bitmap.SavePng(file); }

private:
    static bool InsideRoundedCorners(int x, int y, int width, int height, int radius) {
        // The nearest point of the rectangle left when the radius is taken off each side. Along
        // the straight edges at least one of the differences is 0, so only corner pixels can be
        // farther away than the radius. With width and height 16 and radius 7, pixel (0, 0) gives
        // 49 + 49 = 98, more than 49, and stays unpainted.
        const int cx = std::clamp(x, radius, width - 1 - radius), cy = std::clamp(y, radius, height - 1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }

    Bitmap bitmap;
};

void WriteTable(const std::vector<LevelWinRate>& levels, const std::string& file) {
    std::ofstream table(file);
    // `ReadWinRateTable` takes cells by position and insists on eight, so a change of columns here
    // has to be made there too.
    table << "level,difficulty,moves,plays,wins,win_rate,target_least,target_most\n";
    for (const LevelWinRate& level : levels) {
        const WinRateBand band = TargetBand(std::atoi(level.level.c_str()), level.difficulty, level.gentle);
        table << Format("{0},{1},{2},{3},{4},{5},{6},{7}\n", level.level, level.difficulty, level.moves, level.plays,
                        level.wins, 100 * level.wins / std::max(level.plays, 1), band.least, band.most);
    }
    // A stream that could not be opened stays failed, so one check after the rows covers the
    // opening as well.
    if (!table) Fail("cannot write {0}", file);
}

}

// The order of the tests decides. The learning levels come before everything, and gentle comes
// before the marks, so a gentle Hard level 45 gets 80 to 90 and not 30 to 55. A level without a
// number arrives as 0 and skips the learning band. Normal and unknown names fall through to the
// last line.
WinRateBand TargetBand(int level, const std::string& difficulty, bool gentle) {
    if (level >= 1 && level <= kLearningLevels) return {90, 100};
    // A coin level is won when its moves run out, whatever the player did.
    if (difficulty == "Coin") return {100, 100};
    if (gentle) return {80, 90};
    if (difficulty == "Hard") return {30, 55};
    if (difficulty == "SuperHard") return {15, 30};
    return {55, 85};
}

// Where each bar stands: a level's number is its place, so that a level missing from the campaign leaves a gap; a
// level without a number (a showcase) comes after the last.
std::vector<int> PlacesOf(const std::vector<LevelWinRate>& levels) {
    int last = 0;
    for (const LevelWinRate& level : levels) last = std::max(last, std::atoi(level.level.c_str()));
    std::vector<int> places;
    for (const LevelWinRate& level : levels) {
        const int number = std::atoi(level.level.c_str());
        // `atoi` gives 0 for text that does not start with a number. Levels "12", "showcase" and
        // "15" get the places 12, 16 and 15. Two entries with the same number share a place.
        places.push_back(number > 0 ? number : ++last);
    }
    return places;
}

void WriteWinRateChart(const std::vector<LevelWinRate>& levels, const std::string& pngFile) {
    const std::vector<int> places = PlacesOf(levels);
    // With no levels both ends are 1, which still gives a chart of one empty column.
    const int lowest = places.empty() ? 1 : std::ranges::min(places);
    const int highest = places.empty() ? 1 : std::ranges::max(places);
    // One row from the first level when they fit in it, else rows of two hundred from a round number.
    const bool oneRow = highest - lowest < kRowLevels;
    // For levels 250 to 610, first is 249 / 200 * 200 + 1 = 201 and there are 409 / 200 + 1 = 3
    // rows. Level 610 then has slot 409, which is row 2, column 9.
    const int first = oneRow ? lowest : (lowest - 1) / kRowLevels * kRowLevels + 1;
    const int columns = oneRow ? highest - lowest + 1 : kRowLevels;
    const int rows = oneRow ? 1 : (highest - first) / kRowLevels + 1;
    const bool wide = oneRow && columns <= kWideUpTo;
    const int pitch = wide ? 24 : 8, bar = wide ? 16 : 6, plotHeight = rows == 1 ? 400 : 240;
    const int rowHeight = kTop + plotHeight + kBottom;
    Canvas canvas(kLeft + columns * pitch + kRight, rows * rowHeight);

    // Panels and grid go down before any level, because later fills simply overwrite earlier
    // pixels. In the same way each level paints its band before its bar.
    for (int row = 0; row < rows; ++row) {
        const int top = row * rowHeight + kTop;
        canvas.Fill(kLeft - 12, top - 16, columns * pitch + 24, plotHeight + 32, kPanel, 18);
        for (int percent = 0; percent <= 100; percent += 25) {
            const int y = top + plotHeight - plotHeight * percent / 100;
            canvas.Fill(kLeft, y, columns * pitch, 2, kGrid);
            canvas.Text(Format("{0}%", percent), kLeft / 2 - 6, y - 10, kInk);
        }
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelWinRate& level = levels[i];
        const int number = std::atoi(level.level.c_str());
        const int slot = places[i] - first, row = slot / columns, left = kLeft + slot % columns * pitch;
        const int base = row * rowHeight + kTop + plotHeight;
        // Height grows upwards while y grows downwards. With a plot 400 high, a band of 55 to 85
        // runs from base - 340 to base - 220.
        const auto yOf = [&](int percent) { return base - plotHeight * percent / 100; };
        const Mark& mark = MarkOf(level.difficulty);
        const WinRateBand band = TargetBand(number, level.difficulty, level.gentle);
        canvas.Fill(left, yOf(band.most), pitch, yOf(band.least) - yOf(band.most),
                    number >= 1 && number <= kLearningLevels ? kLearningBand : mark.band);
        // Whole per cent, rounded down: 2 wins of 3 give 66. A level with no plays is divided by 1
        // and shows 0.
        const int percent = 100 * level.wins / std::max(level.plays, 1);
        // At least a sliver, so that a level that is never won still shows.
        const int height = std::max(base - yOf(percent), 4);
        canvas.Fill(left + (pitch - bar) / 2, base - height, bar, height + 4, mark.bar, bar / 2);
        canvas.Fill(left, base, pitch, 6, kPanel); // squares off the bottom of the bar
        // Bars too narrow for a label each are numbered by tens, wide ones by fives unless there
        // are ten levels or fewer. A level without a number counts as 0 and passes either test,
        // though only the digits in its name have dots to draw.
        if (wide ? number % 5 == 0 || levels.size() <= 10 : number % 10 == 0)
            canvas.Text(level.level, left + pitch / 2, base + 24, kInk, wide ? 4 : 3);
    }
    canvas.Save(pngFile);
    WriteTable(levels, WinRateTableOf(pngFile));
}

// Blank lines are skipped, and the first line that is neither blank nor a comment ends the search,
// so a mention further down the level has no effect.
bool IsReunion(const std::string& levelText) {
    std::istringstream lines(levelText);
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text = Strings::Trim(line);
        if (text.empty()) continue;
        if (!text.starts_with('#')) return false; // past the opening comments
        const std::string_view comment = Strings::Trim(text.substr(1));
        // 7 is the length of the word. The character after it must not be a letter, so "Reunion:
        // snowmen" counts and "Reunions" does not. The cast is there because `isalpha` is
        // undefined for negative values, which a plain char can hold.
        if (comment.starts_with("Reunion") && (comment.size() == 7 || !std::isalpha(uint8_t(comment[7])))) return true;
    }
    return false;
}

// "chart.png" becomes "chart.csv". Any other name keeps its ending, and the match is
// case-sensitive, so "chart.PNG" becomes "chart.PNG.csv".
std::string WinRateTableOf(const std::string& pngFile) {
    return pngFile.ends_with(".png") ? pngFile.substr(0, pngFile.size() - 4) + ".csv" : pngFile + ".csv";
}

std::vector<LevelWinRate> ReadWinRateTable(const std::string& csvFile) {
    std::vector<LevelWinRate> levels;
    if (!std::filesystem::exists(csvFile)) return levels;
    std::ifstream table(csvFile);
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        const std::vector<std::string> cells = Strings::Split(line, ',');
        if (cells.size() != 8) Fail("{0}: not a row of a win-rate table: {1}", csvFile, line);
        LevelWinRate level{cells[0], cells[1], std::atoi(cells[2].c_str()), std::atoi(cells[3].c_str()),
                           std::atoi(cells[4].c_str())};
        const int number = std::atoi(level.level.c_str());
        // The table has no column for gentle, so it is inferred from the least rate: it must fit
        // the gentle band and not the ordinary one. Hard level 45 with a least of 80 is gentle, as
        // the ordinary band starts at 30. Learning and Coin levels have the same band either way
        // and come back as not gentle. Changing the numbers in `TargetBand` therefore changes how
        // older tables are read.
        level.gentle = number > 20 && TargetBand(number, level.difficulty, true).least == std::atoi(cells[6].c_str()) &&
                       TargetBand(number, level.difficulty, false).least != std::atoi(cells[6].c_str());
        levels.push_back(level);
    }
    return levels;
}

std::vector<LevelWinRate> MergeWinRates(std::vector<LevelWinRate> kept, const std::vector<LevelWinRate>& played) {
    // Levels are matched by their text, not their number, so "7" and "07" would both stay.
    std::erase_if(kept, [&](const LevelWinRate& old) {
        return std::ranges::any_of(played, [&](const LevelWinRate& again) { return again.level == old.level; });
    });
    kept.insert(kept.end(), played.begin(), played.end());
    // Must follow the insertion, since places run parallel to the joined list. Keeping 1, 2, 5 and
    // playing 2, 3 again gives 1, 5, 2, 3 here, and the sort turns that into 1, 2, 3, 5. Indexes
    // are sorted so that each can look up its place.
    const std::vector<int> places = PlacesOf(kept);
    std::vector<size_t> order(kept.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, {}, [&](size_t i) { return places[i]; });
    std::vector<LevelWinRate> merged;
    for (const size_t i : order) merged.push_back(kept[i]);
    return merged;
}
