// Zip files, as bundles use them, and the plain deflated files that the game packs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Zip {

// Members by name. The same members always give the same bytes.
std::string Pack(const std::map<std::string, std::string>& members);
// True when the archive is sound and no member's name could lead out of a folder.
bool IsSafe(std::string_view archive);
// Nothing when the file or the member is missing or damaged. Any thread. The few archives read from last stay open,
// one copy of each for the whole process, until their file is written anew or removed.
std::optional<std::string> ReadMember(const std::string& file, const std::string& name);

// Bytes squeezed as tightly as deflate goes. The same bytes always give the same result.
std::string Deflate(std::string_view bytes);
// Nothing when `deflated` is damaged, cut short or would unpack to more than `limit` bytes.
std::optional<std::string> Inflate(std::string_view deflated, size_t limit = size_t{1} << 28);

} // namespace Zip
