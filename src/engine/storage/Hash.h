// Content hashes.
#pragma once

#include <string>
#include <string_view>

// 64 lower-case hexadecimal digits.
std::string Sha256(std::string_view bytes);
bool IsSha256(std::string_view text);
