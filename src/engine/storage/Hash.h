// Content hashes.
#pragma once

#include <string>
#include <string_view>

// 64 lower-case hexadecimal digits.
std::string Sha256(std::string_view bytes);
bool IsSha256(std::string_view text);
// `bytes` bytes drawn from the system's entropy, every bit of them, as twice as many lower-case hexadecimal digits:
// for secrets such as session tokens.
std::string RandomHex(int bytes);
