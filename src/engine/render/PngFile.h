// The pictures that the bake writes, read straight into a bitmap: PNG files of eight-bit colour, with or without
// opacity, not interlaced, with nothing that changes how their colours read. Decoding them is most of what a window's
// atlas pages cost before they can be drawn, so this does it in one pass over one block of memory.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace PngFile {

// RGBA pixels, not premultiplied. Nothing when the file is not a PNG of that kind, or is one whose pixels are damaged:
// the general codecs then read it, or refuse it. Any thread.
std::optional<Bitmap> Read(std::string_view file);

// Whether every chunk of a PNG file lies inside it, up to its end chunk. The general codecs take a damaged length for
// a chunk that goes on past the end, and can spend minutes reading nothing before they give up.
bool IsWhole(std::string_view file);

}
