// Zip files, as bundles use them.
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
// Nothing when the file or the member is missing or damaged.
std::optional<std::string> ReadMember(const std::string& file, const std::string& name);

} // namespace Zip
