#include "bake/art/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "bake/art/Library.h"
#include "engine/storage/Files.h"

namespace Bake {

namespace {

constexpr int kSheetWidth = 1500, kCaptionHeight = 18, kLargestCell = 500, kSmallestCell = 125, kCellMargin = 4;
constexpr size_t kPaintingThreads = 4;

using NamedPicture = std::pair<std::string, Picture>;

void Choose(ArtLibrary& library, const std::string& choice, std::vector<NamedPicture>& chosen) {
    std::vector<const ArtLibrary::Entry*> declared;
    for (const auto& [name, entry] : library.Entries()) {
        const std::string file = "content/" + entry.where.file;
        const bool named = choice.ends_with('/') ? file.find(choice) != std::string::npos
                                                 : file.ends_with(choice) && choice.find('.') != std::string::npos;
        if (named && entry.IsBaked()) declared.push_back(&entry);
    }
    std::ranges::stable_sort(declared, {},
                             [](const auto* entry) { return std::pair(entry->where.file, entry->where.line); });
    for (const auto* entry : declared) {
        try {
            chosen.emplace_back(entry->name, library.Find(entry->name));
        } catch (const std::runtime_error& mistake) {
            throw Error(entry->where, mistake.what());
        }
    }
    for (size_t n = 0; declared.empty() && n < std::max<size_t>(Notation::CountAlternatives(choice), 1); ++n) {
        const std::string recipe = Notation::PickAlternative(choice, n);
        chosen.emplace_back(recipe, library.Compose(recipe, 0));
    }
}

// Half board blue, half paper: the two grounds that most art must stand out on.
Raster PaintCell(const NamedPicture& named, int side) {
    Raster cell(side, side + kCaptionHeight);
    const Raster::Context owner = cell.Draw();
    cairo_t* pen = owner.get();
    const int inner = side - 2 * kCellMargin;
    cairo_set_source_rgb(pen, 0.99, 0.93, 0.8);
    cairo_paint(pen);
    cairo_set_source_rgb(pen, 0.22, 0.3, 0.6);
    cairo_rectangle(pen, 0, 0, side, side * 0.5);
    cairo_fill(pen);

    const PictureCanvas& canvas = named.second.canvas;
    const double scale = inner / std::max(canvas.width, canvas.height);
    const Raster picture = named.second.drawing.Paint(static_cast<int>(canvas.width * scale),
                                                      static_cast<int>(canvas.height * scale), scale);
    picture.PaintOn(pen, std::floor((side - picture.Width()) / 2.0), std::floor((side - picture.Height()) / 2.0));

    cairo_set_source_rgb(pen, 0, 0, 0);
    cairo_set_font_size(pen, kCaptionHeight - 6);
    cairo_move_to(pen, kCellMargin, side + kCaptionHeight - 6);
    cairo_show_text(pen, named.first.substr(named.first.rfind('/') + 1).c_str());
    return cell;
}

std::string ContactSheetPng(Context& bake, const std::vector<std::string>& choices) {
    ArtLibrary library(bake);
    std::vector<NamedPicture> chosen;
    for (const std::string& choice : choices) Choose(library, choice, chosen);

    const auto count = static_cast<int>(chosen.size());
    const int side =
        std::clamp(kSheetWidth / static_cast<int>(std::ceil(std::sqrt(count * 1.8))), kSmallestCell, kLargestCell);
    const int columns = std::min(kSheetWidth / side, count), rowHeight = side + kCaptionHeight;
    Raster sheet(columns * side, (count + columns - 1) / columns * rowHeight);
    std::vector<std::future<void>> painters;
    for (size_t first = 0; first < kPaintingThreads; ++first) {
        painters.push_back(std::async(std::launch::async, [&, first] {
            for (size_t n = first; n < chosen.size(); n += kPaintingThreads) {
                sheet.Paste(PaintCell(chosen[n], side), static_cast<int>(n) % columns * side,
                            static_cast<int>(n) / columns * rowHeight, 0);
            }
        }));
    }
    for (auto& painter : painters) painter.get();
    return sheet.Png();
}

} // namespace

Step ContactSheetStep(std::vector<std::string> choices, std::string pngFile) {
    return {"sheet", 1, Order::Art, [=](Context& bake) {
                Files::Write(pngFile, ContactSheetPng(bake, choices), Files::Sync::Fast, Files::Reach::Everyone);
            }};
}

} // namespace Bake
