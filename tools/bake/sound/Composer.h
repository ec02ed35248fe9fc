// Renders definitions: every layer is brought to one loudness before it is mixed, and so is the
// result, so that `gain` and `level` mean the same whatever is played.
#pragma once

#include <map>

#include "bake/sound/Score.h"
#include "bake/sound/Signal.h"

namespace Sounds {

using Recipes = std::map<std::string, Definition, std::less<>>;

bool IsBuiltInSource(std::string_view name);

// Throws a ScoreError for a mistake in the definition's own lines. Plays nothing.
void CheckDefinition(const Definition& sound, const Recipes& recipes);

// The text of the definition and of every recipe under it: all that its samples depend on.
std::string Fingerprint(const Definition& sound, const Recipes& recipes);

// The definition and the recipes must have been checked.
Signal Compose(const Definition& sound, const Recipes& recipes);

} // namespace Sounds
