// Gets a typeface out of an installed font file, in the plain form that the game reads.
#pragma once

#include <string>
#include <string_view>

namespace FontFile {

// Looks among the npm packages, then the system's fonts. Empty when it is in neither.
std::string Locate(std::string_view relativePath);

// Unpacks a compressed file, and takes the face `index` out of a collection. `charsets` cuts it down to some
// characters: legacy encodings ("EUC-KR") and ranges ("25A0-27BF") between spaces; empty keeps all.
std::string Extract(const std::string& path, int index, std::string_view charsets);

}
