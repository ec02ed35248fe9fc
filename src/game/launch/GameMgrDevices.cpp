// Devices that cannot show every kind of advert.
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/launch/GameMgr.h"

namespace GameMgr {
namespace {

constexpr std::string_view kNoBannerOnlyNativeEqualDevices[] = {"1904",
                                                                "1940",
                                                                "1906",
                                                                "itel a50",
                                                                "x6525",
                                                                "x6525d",
                                                                "infinix-x6525",
                                                                "infinix x6525",
                                                                "infinix-x6525d",
                                                                "infinix x6525d",
                                                                "infinix smart 8",
                                                                "bg6",
                                                                "bg6m",
                                                                "tecno-bg6",
                                                                "tecno bg6",
                                                                "tecno mobile bg6",
                                                                "tecno-bg6m",
                                                                "tecno bg6m",
                                                                "redmi 7",
                                                                "realme 5",
                                                                "realme c11",
                                                                "moto e(7)",
                                                                "motorola moto e(7)",
                                                                "moto g(7) play",
                                                                "malta",
                                                                "malta_reteu",
                                                                "malta_64",
                                                                "moto e13"};
// Matched anywhere in the name.
constexpr std::string_view kNoBannerOnlyNativeAdDevices[] = {
    "x306f",      "x306x",         "x306v",     "x306cd",    "tab m10 hd (2nd gen)",
    "stratus_c8", "stratus c8",    "rmx2185",   "vivo 1904", "vivo 1940",
    "pd1901",     "vivo 1906",     "1906_20",   "xt2052",    "sabahl",
    "xt2345",     "spark go 2024", "bg6-",      "bg6m-",     "a667l",
    "rmx1911",    "rmx1915",       "rmx1919",   "rmx1925",   "rmx1926",
    "rmx1927",    "onclite",       "m1810f6le", "m1810f6lt", "m1810f6lg",
    "m1810f6lh",  "m1810f6li"};

}

bool IsNoBannerOnlyNativeDevice(std::string_view device) {
    const std::string name = Strings::ToLower(device);
    return Lists::Contains(kNoBannerOnlyNativeEqualDevices, name) ||
           std::ranges::any_of(kNoBannerOnlyNativeAdDevices,
                               [&](std::string_view token) { return Strings::Contains(name, token); });
}

}
