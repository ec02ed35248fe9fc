#include "engine/storage/Hash.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <random>
#include <stdexcept>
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

// The method is looked up once: the library's one-call digest looks it up again at every call, under a lock that
// all threads share, and that was half of the time of a token's hash.
std::string Sha256(std::string_view bytes) {
    static EVP_MD* const kMethod = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!kMethod || !EVP_Digest(bytes.data(), bytes.size(), digest, &size, kMethod, nullptr))
        throw std::runtime_error("SHA-256 is not available");
    return HexOf(digest, size);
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
