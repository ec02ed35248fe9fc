/*
 * Reads pictures in groups, shrinks each by box averaging and pastes the group on a grid saved as
 * one PNG. WriteContactSheets cuts the list into runs, ComposeSheet lays out one run, and
 * DrawShrunk fills a cell of it.
 */
#include "lab/ContactSheet.h"

#include "engine/core/Format.h"
#include "engine/render/Bitmap.h"

#include <fstream>
#include <sstream>

namespace {

constexpr int kSheetColumns = 5;
constexpr int kPicturesPerSheet = 10;
constexpr int kThumbnailWidth = 360;
constexpr int kSheetGap = 6;

Bitmap ReadPicture(const std::string& file) {
    return Bitmap::Decode((std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str());
}

// Each pixel is the mean of a square of the picture's.
void DrawShrunk(Bitmap& sheet, int left, int top, const Bitmap& picture, int factor) {
    // Integer division drops the last columns and rows that don't fill a whole square: at factor
    // 3, a picture 1100 wide gives 366 pixels and leaves 2 columns out.
    for (int y = 0; y < picture.height / factor; ++y) {
        for (int x = 0; x < picture.width / factor; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int i = 0; i < factor * factor; ++i)
                    sum += picture.At(x * factor + i % factor, y * factor + i / factor)[channel];
                sheet.At(left + x, top + y)[channel] = sum / (factor * factor);
            }
        }
    }
}

// Needs at least one file. The first picture sets the factor and the cell size for the whole
// sheet, so the others are expected to share its size.
Bitmap ComposeSheet(std::span<const std::string> files) {
    const Bitmap first = ReadPicture(files.front());
    const int factor = std::max(1, first.width / kThumbnailWidth);
    const int cellWidth = first.width / factor + kSheetGap, cellHeight = first.height / factor + kSheetGap;
    const int count = int(files.size());
    // Rows round up: 7 pictures make 5 columns and (7 + 4) / 5 = 2 rows.
    Bitmap sheet(cellWidth * std::min(count, kSheetColumns),
                 cellHeight * ((count + kSheetColumns - 1) / kSheetColumns));
    for (int i = 0; i < count; ++i) {
        DrawShrunk(sheet, i % kSheetColumns * cellWidth, i / kSheetColumns * cellHeight, ReadPicture(files[i]), factor);
    }
    return sheet;
}

}

int WriteContactSheets(const std::vector<std::string>& pictureFiles, const std::string& folder) {
    int sheets = 0;
    // 23 files give sheets of 10, 10 and 3; an empty list writes nothing and returns 0.
    for (std::span<const std::string> rest = pictureFiles; !rest.empty();) {
        const size_t count = std::min<size_t>(rest.size(), kPicturesPerSheet);
        ComposeSheet(rest.first(count)).SavePng(Format("{0}/sheet-{1}.png", folder, ++sheets));
        rest = rest.subspan(count);
    }
    return sheets;
}
