#include "engine/storage/Hash.h"

#include <openssl/sha.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
constexpr std::string_view kHexDigits = "0123456789abcdef";
}

namespace {

std::string HexOf(const unsigned char* bytes, size_t count) {
    std::string text(2 * count, '0');
    char* next = text.data();
    for (size_t at = 0; at < count; ++at) {
        *next++ = kHexDigits[bytes[at] >> 4];
        *next++ = kHexDigits[bytes[at] & 15];
    }
    return text;
}

}

std::string Sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return HexOf(digest, sizeof digest);
}

std::string RandomHex(int bytes) {
    std::random_device entropy;
    std::vector<unsigned char> drawn(size_t(std::max(bytes, 0)));
    for (size_t at = 0; at < drawn.size(); at += sizeof(unsigned)) {
        const unsigned word = entropy();
        for (size_t byte = 0; byte < sizeof word && at + byte < drawn.size(); ++byte)
            drawn[at + byte] = static_cast<unsigned char>(word >> (8 * byte));
    }
    return HexOf(drawn.data(), drawn.size());
}

bool IsSha256(std::string_view text) {
    return text.size() == 2 * SHA256_DIGEST_LENGTH && text.find_first_not_of(kHexDigits) == std::string_view::npos;
}
