// The subject of the player's mail to us; its address and our web pages are settings of the deployment.
#pragma once

#include <string_view>

namespace SupportLinks {

inline constexpr std::string_view kMailSubject = "Larkbloom";

}
