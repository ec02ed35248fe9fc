#include "bake/art/Atlases.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>

#include "engine/assets/Binary.h"
#include "engine/render/Atlas.h"

namespace Bake {

namespace {

constexpr int kPainterVersion = 1;
// 2: pages are written small rather than quickly. 3: smaller still, the smallest of several ways of writing them.
constexpr int kPageVersion = 3;
constexpr int kPageSide = 2048;
constexpr int kGutter = 4;                    // round every picture, enough for two mipmap levels
constexpr int kLargestSharedArea = 600 * 600; // anything bigger is a page of its own

// A picture once painted and trimmed, and where it ends up.
struct PaintedPicture {
    PixelArea used;
    const Product* png = nullptr;
    std::string page;
    int x = 0, y = 0;
};

using AtlasPage = std::vector<PaintedPicture*>;

int PixelWidth(const PictureCanvas& canvas) { return static_cast<int>(std::lround(canvas.width * PixelScale(canvas))); }
int PixelHeight(const PictureCanvas& canvas) {
    return static_cast<int>(std::lround(canvas.height * PixelScale(canvas)));
}
bool IsSliced(const PictureCanvas& canvas) { return canvas.slice != decltype(canvas.slice){}; }

std::string PictureId(const Picture& picture) {
    const PictureCanvas& canvas = picture.canvas;
    return fmt::format("{:x} {}x{} {}", picture.drawing.Key(), PixelWidth(canvas), PixelHeight(canvas),
                       IsSliced(canvas));
}

// A blank pixel stays round what is kept, so that its edge is as smooth as it was painted.
PixelArea TrimmedArea(const Raster& raster) {
    const PixelArea used = raster.Bounds();
    const int left = std::max(used.x - 1, 0), top = std::max(used.y - 1, 0);
    return {left, top, std::min(used.x + used.width + 1, raster.Width()) - left,
            std::min(used.y + used.height + 1, raster.Height()) - top};
}

void QueuePainting(Context& bake, const std::string& id, const SpriteOrder& order) {
    bake.Job(Key("picture", kPainterVersion, id), [id, order](Output& out) {
        try {
            const PictureCanvas& canvas = order.picture.canvas;
            const Raster whole =
                order.picture.drawing.Paint(PixelWidth(canvas), PixelHeight(canvas), PixelScale(canvas));
            const PixelArea used =
                IsSliced(canvas) ? PixelArea{0, 0, whole.Width(), whole.Height()} : TrimmedArea(whole);
            out.Note("picture area", id, BinaryWriter().Write(used).bytes);
            out.Note("picture", id, whole.Crop(used).Png());
        } catch (const std::exception& mistake) {
            throw Error(order.where, mistake.what());
        }
    });
}

// Shelves, tallest first.
std::vector<AtlasPage> LayOutPages(std::vector<PaintedPicture*> pictures) {
    std::ranges::stable_sort(pictures, std::greater(),
                             [](const PaintedPicture* picture) { return picture->used.height; });
    std::vector<AtlasPage> pages;
    AtlasPage open;
    int x = 0, y = 0, shelfHeight = 0;
    for (PaintedPicture* picture : pictures) {
        const int width = picture->used.width + 2 * kGutter, height = picture->used.height + 2 * kGutter;
        if (width * height > kLargestSharedArea || std::max(width, height) > kPageSide) {
            picture->x = picture->y = kGutter;
            pages.push_back({picture});
            continue;
        }
        if (x + width > kPageSide) {
            y += std::exchange(shelfHeight, 0);
            x = 0;
        }
        if (y + height > kPageSide) {
            pages.push_back(std::exchange(open, {}));
            x = y = shelfHeight = 0;
        }
        picture->x = x + kGutter;
        picture->y = y + kGutter;
        open.push_back(picture);
        x += width;
        shelfHeight = std::max(shelfHeight, height);
    }
    if (!open.empty()) pages.push_back(open);
    return pages;
}

void QueuePage(Context& bake, const std::string& path, const AtlasPage& page) {
    Key key("page", kPainterVersion, kPageVersion, path);
    std::vector<PaintedPicture> pictures;
    int width = 0, height = 0;
    for (PaintedPicture* picture : page) {
        picture->page = path;
        pictures.push_back(*picture);
        key.Add(picture->png->hash).Add(picture->x).Add(picture->y);
        width = std::max(width, picture->x + picture->used.width + kGutter);
        height = std::max(height, picture->y + picture->used.height + kGutter);
    }
    bake.Job(key, [=](Output& out) {
        Raster raster(width, height);
        for (const PaintedPicture& picture : pictures)
            raster.Paste(Raster::FromPng(picture.png->Bytes()), picture.x, picture.y, kGutter);
        out.Asset(path, "atlas", BinaryWriter().Write(width).Write(height).Raw(raster.Png(true)).bytes);
    });
}

void AddSprite(Output& out, const SpriteOrder& order, const PaintedPicture& painted) {
    const PictureCanvas& canvas = order.picture.canvas;
    const PixelArea& used = painted.used;
    const auto border = [&](size_t side) { return static_cast<float>(canvas.slice[side] * PixelScale(canvas)); };
    const Vec2 size(PixelWidth(canvas), PixelHeight(canvas));
    const Vec2 start(used.x, used.y), spare = size - start - Vec2(used.width, used.height);
    const AtlasEntry entry{.x = static_cast<float>(painted.x),
                           .y = static_cast<float>(painted.y),
                           .width = size.x,
                           .height = size.y,
                           .trim = {start.x, spare.y, spare.x, start.y},
                           .border = {border(0), border(3), border(2), border(1)},
                           .pixelsPerUnit = static_cast<float>(size.x / canvas.size * kDesignUnitsPerWorldUnit)};
    out.Asset(order.path, "sprite", BinaryWriter().Write(entry).bytes, order.where);
    out.Needs(order.path, painted.page, order.where);
}

// Names the pages that a set of sheets shares: the same sheets give the same name in every bake.
std::string SharedFolder(const std::set<std::string>& sheets) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const std::string& sheet : sheets)
        for (const char c : sheet + '\n') hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return fmt::format("{}+{}_{:08x}", sheets.begin()->substr(sheets.begin()->rfind('/') + 1), sheets.size() - 1,
                       static_cast<uint32_t>(hash));
}

} // namespace

SpriteSheets NamedSheets(Context& bake, ArtLibrary& library) {
    SpriteSheets sheets;
    for (const auto& [name, entry] : library.Entries()) {
        if (!entry.IsBaked()) continue;
        const std::string& file = entry.where.file;
        const std::string* chosen = library.ChosenSheet(name);
        const std::string sheet = chosen                 ? *chosen
                                  : entry.svg != nullptr ? entry.svg->Folder()
                                                         : file.substr(0, file.rfind('.'));
        try {
            sheets[sheet].push_back({"Art/" + name, library.Find(name), entry.where});
        } catch (const std::exception& mistake) {
            bake.Report(entry.where, mistake.what());
        }
    }
    return sheets;
}

double PixelScale(const PictureCanvas& canvas) {
    // Small pictures are often shown enlarged: as rewards, in flight, on a tablet.
    constexpr double kSmallSize = 160, kSmallResolution = 1.5;
    const double usual = canvas.size <= kSmallSize && !IsSliced(canvas) ? kSmallResolution : 1;
    return canvas.size / canvas.width * (canvas.resolution > 0 ? canvas.resolution : usual);
}

void BakeAtlases(Context& bake, const std::vector<SpriteSheets>& kinds, const std::set<std::string>& onePage) {
    SpriteSheets sheets;
    std::map<std::string, size_t> kindOf;
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        for (const auto& [name, orders] : kinds[kind]) {
            kindOf.emplace(name, kind);
            std::ranges::copy(orders, std::back_inserter(sheets[name]));
        }
    }
    std::set<std::string> queued;
    for (const auto& [name, orders] : sheets) {
        for (const SpriteOrder& order : orders) {
            if (const std::string id = PictureId(order.picture); queued.insert(id).second)
                QueuePainting(bake, id, order);
        }
    }
    std::map<std::string, PaintedPicture> painted;
    for (const Product* note : bake.Notes("picture")) painted[note->name].png = note;
    for (const Product* note : bake.Notes("picture area"))
        painted[note->name].used = BinaryReader(note->Bytes()).Read<PixelArea>();

    // A picture that stands on several sheets is stored once. A sheet that must stay one page keeps its pictures, as
    // it draws from that page alone, and the other sheets of every kind cut them from it too; any other is stored on
    // pages shared by exactly the sheets of one kind that draw it. The catalogue puts a page with the one bundle that
    // all its users are in, or else among the packed content, so every sheet still reaches it.
    std::map<std::string, std::string> onePageHome;
    for (const auto& [name, orders] : sheets)
        if (onePage.contains(name))
            for (const SpriteOrder& order : orders) onePageHome.try_emplace(PictureId(order.picture), name);
    std::map<std::pair<size_t, std::string>, std::set<std::string>> sheetsOf;
    for (const auto& [name, orders] : sheets)
        if (!onePage.contains(name))
            for (const SpriteOrder& order : orders) sheetsOf[{kindOf.at(name), PictureId(order.picture)}].insert(name);
    const auto sharedBy = [&](const std::string& sheet, const std::string& id) -> const std::set<std::string>* {
        const auto found = sheetsOf.find({kindOf.at(sheet), id});
        return !onePage.contains(sheet) && !onePageHome.contains(id) && found != sheetsOf.end() &&
                       found->second.size() > 1
                   ? &found->second
                   : nullptr;
    };
    // The one-page sheet that holds a picture for another sheet, or none.
    const auto heldBy = [&](const std::string& sheet, const std::string& id) -> const std::string* {
        const auto found = onePageHome.find(id);
        return !onePage.contains(sheet) && found != onePageHome.end() ? &found->second : nullptr;
    };

    struct PageSet {
        std::map<std::string, PaintedPicture> members;
        std::vector<PaintedPicture*> distinct;
        std::string folder;
        const SpriteOrder* first = nullptr;

        void Add(const std::string& id, const PaintedPicture& picture) {
            if (const auto [at, isNew] = members.try_emplace(id, picture); isNew) distinct.push_back(&at->second);
        }
    };
    std::map<std::string, PageSet> own;
    std::map<std::set<std::string>, PageSet> shared;
    for (const auto& [name, orders] : sheets) {
        PageSet& pages = own[name];
        pages.folder = "Atlases/" + name;
        pages.first = orders.empty() ? nullptr : &orders.front();
        for (const SpriteOrder& order : orders) {
            const std::string id = PictureId(order.picture);
            const auto found = painted.find(id);
            if (found == painted.end() || heldBy(name, id)) continue;
            const std::set<std::string>* users = sharedBy(name, id);
            PageSet& into = users ? shared[*users] : pages;
            if (users && !into.first) {
                into.folder = "Atlases/Shared/" + SharedFolder(*users);
                into.first = &order;
            }
            into.Add(id, found->second);
        }
    }
    const auto lay = [&](const std::string& name, PageSet& pages) {
        int number = 0;
        const std::vector<AtlasPage> laid = LayOutPages(pages.distinct);
        if (laid.size() > 1 && onePage.contains(name))
            bake.Report(
                pages.first->where,
                fmt::format("the sheet '{}' needs {} pages, where its pictures must share one", name, laid.size()));
        for (const AtlasPage& page : laid) QueuePage(bake, fmt::format("{}/{}", pages.folder, ++number), page);
    };
    for (auto& [name, pages] : own) lay(name, pages);
    for (auto& [users, pages] : shared) lay({}, pages);

    for (const auto& [name, orders] : sheets) {
        for (const SpriteOrder& order : orders) {
            const std::string id = PictureId(order.picture);
            const std::set<std::string>* users = sharedBy(name, id);
            const std::string* holder = heldBy(name, id);
            const PageSet& pages = holder ? own.at(*holder) : users ? shared.at(*users) : own.at(name);
            if (const auto found = pages.members.find(id); found != pages.members.end())
                AddSprite(bake.Direct(), order, found->second);
        }
    }
}

} // namespace Bake
