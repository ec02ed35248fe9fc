// The end of every bake: the catalogue is made from the steps' products, and the baked folder brought up to date.
#pragma once

#include "bake/Step.h"

namespace Bake {

// Applies the *.catalogue rules, checks every path, and turns assets into files: packed data, bundles, the resource
// index and the catalogue.
void BakeCatalogue(Context& bake);

// Writes the files that changed and removes those that an earlier bake left. Returns how many it wrote.
int Install(const std::vector<const Product*>& files, const std::string& folder);

} // namespace Bake
