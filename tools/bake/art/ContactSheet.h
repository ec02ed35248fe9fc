// A page of chosen pictures with their names, for looking at art without running the game.
#pragma once

#include "bake/Step.h"

namespace Bake {

// Each choice is a recipe (":owl rim", "coin"), or the end of the path of an .art or .svg file or of a folder.
Step ContactSheetStep(std::vector<std::string> choices, std::string pngFile);

} // namespace Bake
