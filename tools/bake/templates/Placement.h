// The attributes that every node understands: its name, place, size and state.
#pragma once

#include "bake/templates/Markup.h"
#include "engine/scene/TemplatePlan.h"

namespace Bake {

const std::vector<std::string>& NodeAttributes();
bool IsNodeAttribute(std::string_view name);

// Whether the author gave it a place, which takes it out of its parent's row or column.
bool IsPlacedByHand(const Markup& node);

// Lengths are written in design pixels; `unit` is what one of them is in the node's space. Throws on a mistake.
TemplatePlan::Placement ReadPlacement(const Markup& node, float unit);

} // namespace Bake
