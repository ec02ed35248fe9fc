// The recipe language: layers joined by "+", each a source followed by what is done to it. See docs/CONTENT.md.
#pragma once

#include "bake/art/Library.h"

namespace Bake {

struct RecipeCall {
    std::string name;
    std::vector<std::string> arguments;
};

// "rim(4, white)" or a bare "rim".
RecipeCall ParseCall(const std::string& word);

// Whether the name is that of a shape, which no picture may take.
bool IsRecipeWord(const std::string& name);

Drawing ParseRecipe(const std::string& recipe, const PictureCanvas& canvas, ArtLibrary& library);

} // namespace Bake
