// Devices that cannot show every kind of advert.
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"

namespace GameMgr {
namespace {

// Compared with the whole name, since short entries such as "1904" would also be found inside
// unrelated names. Only the device's name is case-folded, so entries here and in the lists below
// must be written in lower case.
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
// These lose banners only. IsDeviceListed looks for each entry anywhere in the model or the
// device's name.
constexpr std::string_view NoBannerDevice[] = {"sm-j410g",
                                               "sm-j410f",
                                               "samsung galaxy j4 core",
                                               "nokia 2.1",
                                               "shv43",
                                               "sharp aquos sense2 shv43",
                                               "a003sh",
                                               "sharp aquos sense4 basic a003sh"};
// Separate from the banner list: a device such as "nokia 2.1" stands in both and loses both kinds.
constexpr std::string_view NoIntertitialDevice[] = {"x306f", "sm-j410g", "sm-j410f", "samsung galaxy j4 core",
                                                    "nokia 2.1"};
// These go without interstitials in some launches only.
constexpr std::string_view NoIntertitialPercentDevice[] = {"rmx2185", "realme c11"};
// Drawn anew at each start, so the same device may show interstitials in one launch and not in the
// next.
constexpr float kNoInterstitialChance = 0.5f;
// A device with 1799 MB gets no banners; one with exactly 1800 MB keeps them.
constexpr int kLeastBannerMemoryMb = 1800;

// Sends one report and remembers it in the preferences, so later matches, in this launch or
// another, send nothing. While the services are not ready it returns before the mark is set, which
// leaves the report to a later call.
void ReportDeviceBlockOnce(std::string_view sourceKey, std::string_view matchedName) {
    constexpr std::string_view kKey = "kDeviceBlockReported_2";
    if (!FirebaseMgr::IsReady() || PrefsU::GetInt(kKey) >= 1) return;
    PrefsU::SetInt(kKey, 1);
    // Removes the entry under the earlier key, which is no longer read here.
    PrefsU::DeleteKey("kDeviceBlockReported");
    EventMgr::RuvEvent4("DeviceBlock", {{"hitSource", std::string(sourceKey)},
                                        {"matchedName", std::string(matchedName)},
                                        {"model", Os::Device().model},
                                        {"deviceName", Os::Device().name}});
}

// Whether the model, or else the device's name, holds an entry. A match is reported.
bool IsDeviceListed(std::span<const std::string_view> list) {
    // The model is tried against the whole list before the name is looked at, so a model that
    // matches the last entry wins over a name that matches the first. The search ends at the first
    // match.
    for (const auto& [source, name] : {std::pair{"model", Os::Device().model}, {"deviceName", Os::Device().name}}) {
        for (const std::string_view entry : list) {
            if (!Strings::Contains(Strings::FoldCase(name), entry)) continue;
            DebugEx::LogErrorFormat("Adverts are limited by the {0} {1}", source, entry);
            ReportDeviceBlockOnce(source, entry);
            return true;
        }
    }
    return false;
}

}

// Works out at start which adverts this device can show. The steps only ever switch the two kinds
// of advert off, never back on, so a later step cannot undo an earlier one.
void InitDeviceAdSettings() {
    // Stands before the check for missing names, so that the memory limit also applies to a device
    // that reports neither model nor code name.
    if (Os::Device().memoryMb < kLeastBannerMemoryMb) DeviceCanShowBanner = false;
    const std::string model = Strings::FoldCase(Os::Device().model);
    const std::string device = Strings::FoldCase(Os::Device().codeName);
    DebugEx::LogErrorFormat("MODEL: {0} DEVICE: {1} name: {2}", model, device, Os::Device().name);
    // With both of these empty, the lists are not consulted, not even by the device's name.
    if (model.empty() && device.empty()) return;

    // Tests the model and the code name, while IsDeviceListed tests the model and the device's
    // name. An empty string matches no entry, so one missing value does no harm.
    if (IsNoBannerOnlyNativeDevice(model) || IsNoBannerOnlyNativeDevice(device)) {
        DebugEx::LogErrorFormat("指定设备屏蔽Banner且只播放Native广告 MODEL: “{0}” DEVICE: “{1}”", model, device);
        DeviceCanShowBanner = false;
        IsOnlyNativeAdDevice = true;
        // Comes before the list checks below, so when the services are ready this match takes the
        // single report.
        ReportDeviceBlockOnce("model", model.empty() ? device : model);
    }
    // The flag is tested first because IsDeviceListed logs and reports; a device that has already
    // lost its banners is not looked up again.
    if (DeviceCanShowBanner && IsDeviceListed(NoBannerDevice)) DeviceCanShowBanner = false;
    if (IsDeviceListed(NoIntertitialDevice)) DeviceCanShowIntertitial = false;
    // The lookup runs before the draw, so a listed device is logged and may be reported even when
    // the draw lets it keep interstitials.
    if (IsDeviceListed(NoIntertitialPercentDevice) && Random::Value() < kNoInterstitialChance)
        DeviceCanShowIntertitial = false;
}

// Folds the case itself, so callers may pass a name as the system gives it. "1904" matches as a
// whole name and "vivo 1904" through the second list, while "x19041" matches neither.
bool IsNoBannerOnlyNativeDevice(std::string_view device) {
    const std::string name = Strings::FoldCase(device);
    return Lists::Contains(kNoBannerOnlyNativeEqualDevices, name) ||
           std::ranges::any_of(kNoBannerOnlyNativeAdDevices,
                               [&](std::string_view token) { return Strings::Contains(name, token); });
}

}
