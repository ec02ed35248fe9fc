#include "engine/storage/Hash.h"

#include <openssl/sha.h>

namespace {
constexpr std::string_view kHexDigits = "0123456789abcdef";
}

std::string Sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string text(2 * sizeof digest, '0');
    char* next = text.data();
    for (const unsigned char byte : digest) {
        *next++ = kHexDigits[byte >> 4];
        *next++ = kHexDigits[byte & 15];
    }
    return text;
}

bool IsSha256(std::string_view text) {
    return text.size() == 2 * SHA256_DIGEST_LENGTH && text.find_first_not_of(kHexDigits) == std::string_view::npos;
}
