// Bakes every declared picture: those of one .art file, or the .svg files of one folder, share an atlas, unless a
// `sheet` line puts them on a sheet of its own.
#include "bake/art/Atlases.h"

namespace Bake {

namespace {

void BakeArt(Context& bake) {
    ArtLibrary library(bake);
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
        for (const std::string& path : entry.paths) bake.Direct().Alias(path, "Art/" + name, entry.where);
    }
    BakeAtlases(bake, sheets, library.OnePageSheets());
}

} // namespace

BAKE_STEP("art", 1, Order::Art, BakeArt);

} // namespace Bake
