// Gives every declared picture the game's paths that its `in` line names. Its pages are baked with the templates'
// pictures (templates/TemplatesStep.cpp), since a `sheet` line may take pictures written in place in templates.
#include "bake/art/Library.h"

namespace Bake {

namespace {

void BakeArt(Context& bake) {
    ArtLibrary library(bake);
    for (const auto& [name, entry] : library.Entries()) {
        if (!entry.IsBaked()) continue;
        for (const std::string& path : entry.paths) bake.Direct().Alias(path, "Art/" + name, entry.where);
    }
}

} // namespace

BAKE_STEP("art", 2, Order::Art, BakeArt);

} // namespace Bake
