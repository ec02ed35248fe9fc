// Where the player reaches us: the support mail and the pages of our web site.
#pragma once

#include <string_view>

namespace SupportLinks {

inline constexpr std::string_view kSupportMail = "support@larkbloom.example";
inline constexpr std::string_view kMailSubject = "Larkbloom";

}
