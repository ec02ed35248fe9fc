// The GLSL sources, put together for the needs of a batch.
#pragma once

#include <string>

#include "engine/render/Material.h"

namespace Shaders {

// A ripple has died away once its time, multiplied by its speed, reaches this.
constexpr float kRippleEnd = 2;
// How far it has spread by then, in multiples of its radius.
constexpr float kRippleReach = 3;

std::string VertexSource();
// `features` is a set of ShaderFeature bits.
std::string FragmentSource(Shading shading, int slots, unsigned features);

}
