#include "lab/WinRateChart.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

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

const Mark& MarkOf(const std::string& difficulty) {
    const auto mark = std::ranges::find(kMarks, difficulty, &Mark::difficulty);
    return mark == kMarks.end() ? kMarks.front() : *mark;
}

constexpr int kPitch = 24, kBar = 16, kLeft = 90, kRight = 30, kTop = 40, kPlotHeight = 400, kBottom = 70;
constexpr int kFontScale = 4; // the pixels of a glyph's dot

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
    return glyph >= '0' && glyph <= '9' ? kDots[glyph - '0'][row] : 0;
}

class Canvas {
public:
    Canvas(int width, int height) : bitmap(width, height) { Fill(0, 0, width, height, kPaper); }

    void Fill(int left, int top, int width, int height, Colour colour, int radius = 0) {
        radius = std::min({radius, (width - 1) / 2, (height - 1) / 2});
        for (int y = std::max(top, 0); y < std::min(top + height, bitmap.height); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + width, bitmap.width); ++x) {
                if (radius > 0 && !InsideRoundedCorners(x - left, y - top, width, height, radius)) continue;
                uint8_t* pixel = bitmap.At(x, y);
                pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = 255;
            }
        }
    }

    // Centred on x, with its top at y.
    void Text(const std::string& text, int x, int y, Colour colour) {
        const int advance = 4 * kFontScale;
        int left = x - (int(text.size()) * advance - kFontScale) / 2;
        for (const char glyph : text) {
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 3; ++column) {
                    if (GlyphRow(glyph, row) & (4 >> column))
                        Fill(left + column * kFontScale, y + row * kFontScale, kFontScale, kFontScale, colour);
                }
            }
            left += advance;
        }
    }

    void Save(const std::string& file) const { bitmap.SavePng(file); }

private:
    static bool InsideRoundedCorners(int x, int y, int width, int height, int radius) {
        const int cx = std::clamp(x, radius, width - 1 - radius), cy = std::clamp(y, radius, height - 1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }

    Bitmap bitmap;
};

void WriteTable(const std::vector<LevelWinRate>& levels, const std::string& file) {
    std::ofstream table(file);
    table << "level,difficulty,moves,plays,wins,win_rate,target_least,target_most\n";
    for (const LevelWinRate& level : levels) {
        const WinRateBand band = TargetBand(std::atoi(level.level.c_str()), level.difficulty, level.introduces);
        table << Format("{0},{1},{2},{3},{4},{5},{6},{7}\n", level.level, level.difficulty, level.moves, level.plays,
                        level.wins, 100 * level.wins / std::max(level.plays, 1), band.least, band.most);
    }
    if (!table) Fail("cannot write {0}", file);
}

}

WinRateBand TargetBand(int level, const std::string& difficulty, bool introduces) {
    if (level >= 1 && level <= 20) return {90, 100};
    if (introduces) return {80, 90};
    if (difficulty == "Hard") return {30, 55};
    if (difficulty == "SuperHard") return {15, 30};
    return {55, 85};
}

void WriteWinRateChart(const std::vector<LevelWinRate>& levels, const std::string& pngFile) {
    const int count = int(levels.size());
    Canvas canvas(kLeft + count * kPitch + kRight, kTop + kPlotHeight + kBottom);
    const auto yOf = [](int percent) { return kTop + kPlotHeight - kPlotHeight * percent / 100; };
    canvas.Fill(kLeft - 12, kTop - 16, count * kPitch + 24, kPlotHeight + 32, kPanel, 18);

    for (int percent = 0; percent <= 100; percent += 25) {
        canvas.Fill(kLeft, yOf(percent), count * kPitch, 2, kGrid);
        canvas.Text(Format("{0}%", percent), kLeft / 2 - 6, yOf(percent) - 10, kInk);
    }
    for (int i = 0; i < count; ++i) {
        const LevelWinRate& level = levels[i];
        const int number = std::atoi(level.level.c_str());
        const Mark& mark = MarkOf(level.difficulty);
        const WinRateBand band = TargetBand(number, level.difficulty, level.introduces);
        const int left = kLeft + i * kPitch;
        canvas.Fill(left, yOf(band.most), kPitch, yOf(band.least) - yOf(band.most),
                    number <= 20 ? kLearningBand : mark.band);
        const int percent = 100 * level.wins / std::max(level.plays, 1);
        const int top = yOf(percent);
        // At least a sliver, so that a level that is never won still shows.
        const int height = std::max(yOf(0) - top, 4);
        canvas.Fill(left + (kPitch - kBar) / 2, yOf(0) - height, kBar, height + 4, mark.bar, kBar / 2);
        canvas.Fill(left, yOf(0), kPitch, 6, kPanel); // squares off the bottom of the bar
        if (number % 5 == 0 || count <= 10) canvas.Text(level.level, left + kPitch / 2, yOf(0) + 24, kInk);
    }
    canvas.Save(pngFile);
    WriteTable(levels, pngFile.ends_with(".png") ? pngFile.substr(0, pngFile.size() - 4) + ".csv" : pngFile + ".csv");
}
