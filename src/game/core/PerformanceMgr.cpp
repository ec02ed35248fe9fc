/*
 * Ranks the device from its facts and applies the rank to the display. OnCreate collects the
 * facts, DecideLevel turns them into a level, and a preference may replace that level before
 * SetFramePacing and SetRenderResolution read it, so those two come last. Later size changes take
 * another path: ChangeResolution only notes them, and OnLateUpdate applies them.
 */
#include "game/core/PerformanceMgr.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"

#include <thread>

namespace {

// The order counts: a smaller value is a stronger device. The values serve as the level itself,
// are compared with <, and index the widths in SetRenderResolution.
enum Tier { kTierHigh, kTierMidHigh, kTierMidLow, kTierLow };

// IsWeakModelName compares these as whole names, ignoring case, so a longer variant of a name
// needs an entry of its own.
constexpr std::array forceToLowDevices{"LM-K410",
                                       "LGE LG K41S",
                                       "LM-K510",
                                       "LGE K51S",
                                       "SM-T387AA",
                                       "Samsung Galaxy Tab A 8",
                                       "Redmi 7",
                                       "ECNO KG5",
                                       "Tecno TECNO SPARK Go 2022",
                                       "A003SH",
                                       "Sharp AQUOS sense4 basic A003SH",
                                       "RMX2185",
                                       "realme C11",
                                       "Lenovo TB-X306F",
                                       "Lenovo X306F",
                                       "Lenovo Tab M10 HD"};

// Goes from the weakest tier up, and one poor fact is enough to stop at a tier. A screen 1080 wide
// with 4096 MB, 8 processors at 2000 MHz and 1024 MB of graphics memory passes the first three
// checks and stops at mid-high, as 4096 < 4300.
Tier HardwareTier(const DeviceFacts& device) {
    if (device.screenWidth < 551 || device.memoryMb < 2201 || device.processorMhz < 1701 ||
        device.graphicsMemoryMb < 257)
        return kTierLow;
    if (device.screenWidth < 722 || device.memoryMb < 2701 || device.processorMhz < 1901) return kTierMidLow;
    // Four processors mean mid-low however good the rest is. Graphics memory of 257 to 260 MB also
    // ends here; less was already low.
    if (device.processorCount < 5 || device.graphicsMemoryMb < 261) return kTierMidLow;
    if (device.memoryMb < 4300 || device.processorCount < 8 || device.processorMhz < 2000) return kTierMidHigh;
    return device.graphicsMemoryMb < 2048 ? kTierMidHigh : kTierHigh;
}

// One match in either list is enough. DecideLevel asks this for both the model and the name of the
// device.
bool IsWeakModelName(const std::string& name) {
    const auto isName = [&](const char* weak) { return Strings::EqualsIgnoringCase(weak, name); };
    return std::ranges::any_of(forceToLowDevices, isName) || GameMgr::IsNoBannerOnlyNativeDevice(name);
}

bool MentionsAny(std::string_view text, std::span<const char* const> pieces) {
    return std::ranges::any_of(pieces, [&](const char* piece) { return Strings::Contains(text, piece); });
}

// The number of `digits` digits that lies `offset` after the start of `marker`. A marker at the very start does not
// count.
std::optional<int> NumberAfter(const std::string& text, std::string_view marker, size_t offset, size_t digits) {
    // Only the first occurrence of the marker is tried. Text that ends before all the digits gives
    // no number rather than a shorter one.
    const size_t at = text.find(marker);
    if (at == std::string::npos || at < 1 || at + offset + digits > text.size()) return std::nullopt;
    return Strings::ParseInt(text.substr(at + offset, digits));
}

// Expects a name already folded to lower case, as the pieces are written that way. No value means
// no verdict, and DecideLevel then goes on to HasWeakParts.
std::optional<Tier> TierOfOldGraphics(const std::string& gpu) {
    if (Strings::Contains(gpu, "powervr")) {
        // "powervr rogue ge8320" gives 8 and is low. A name without such a number counts as 9,
        // just above the limit, so a missing number never makes a device weak.
        if (NumberAfter(gpu, "ge", 2, 1).value_or(9) <= 8 || Strings::Contains(gpu, " g5")) return kTierLow;
        if (Strings::Contains(gpu, " g6")) return kTierMidLow;
    } else if (Strings::Contains(gpu, "mali")) {
        // Most of these are beginnings of model numbers: "mali-g5" takes in both "mali-g52" and
        // "mali-g57".
        if (MentionsAny(gpu, std::array{"mali-4", "mali-t7", "mali-t8", "mali-g5", "mali-g31"})) return kTierMidLow;
    } else {
        // Names of all other makers come here too, and get no verdict unless a piece matches. The
        // offset 8 is the length of either series text, so the two digits after it are read: 18
        // for a 418, which is below 30. A missing number counts as 30 and is not weak.
        const char* series = Strings::Contains(gpu, "adreno 3") ? "adreno 3" : "adreno 4";
        if (Strings::Contains(gpu, "adreno 505") || NumberAfter(gpu, series, 8, 2).value_or(30) < 30)
            return kTierMidLow;
    }
    return std::nullopt;
}

bool HasWeakParts(const DeviceFacts& device) {
    const auto isGpu = [gpu = Strings::FoldCase(device.graphicsName)](const char* weak) {
        return Strings::Contains(gpu, Strings::FoldCase(weak));
    };
    // The graphics and processor names need only contain a listed piece, while the code name is
    // looked up as an entry. Only the graphics comparison folds case here.
    return std::ranges::any_of(DeviceU::ForceLow_GPUName, isGpu) ||
           Lists::Contains(DeviceU::ForceLow_DeviceName, device.codeName) ||
           MentionsAny(device.processorName, DeviceU::ForceLow_CPUName);
}

// The arguments fill the placeholders by number, so both must change together. The two False
// values are fixed text, not facts of the device.
void LogDevice(int level, const DeviceFacts& device) {
    DebugEx::LogErrorFormat(
        "level:{0} systemMemorySize:{1} processorType:{2} processorCount:{3} processorFrequency:{4} "
        "graphicsDeviceType:{5} graphicsDeviceName:{6} graphicsDeviceVendor:{7} graphicsDeviceVersion:{8} "
        "graphicsMemorySize:{9} graphicsMultiThreaded:False graphicsShaderLevel:{10} graphicsUVStartsAtTop:False ",
        level, device.memoryMb, device.processorName, device.processorCount, device.processorMhz, device.graphicsApi,
        device.graphicsName, device.graphicsVendor, device.graphicsVersion, device.graphicsMemoryMb,
        device.shaderLevel);
}

} // namespace

FIELDS(PerformanceMgr);

// Names on the weak lists force the lowest tier whatever the hardware. The later checks can only
// keep or lower the tier that the hardware gave.
int PerformanceMgr::DecideLevel(const DeviceFacts& device) {
    const Tier tier = HardwareTier(device);
    if (tier == kTierLow || IsWeakModelName(device.model) || GameMgr::IsNoBannerOnlyNativeDevice(device.codeName) ||
        IsWeakModelName(device.name))
        return kTierLow;
    // The graphics and parts checks below are only for the two upper tiers, so a mid-low device is
    // not lowered further by its graphics.
    if (tier == kTierMidLow) return tier;

    // Graphics memory below 2048 already rules out the high tier, so the verdict by graphics name
    // only ever replaces mid-high.
    const bool modestMemory = device.graphicsMemoryMb < 2048 && device.memoryMb <= 4096;
    if (const auto byGpu = modestMemory ? TierOfOldGraphics(Strings::FoldCase(device.graphicsName)) : std::nullopt) {
        // Written only while it still reads 0, which spares the store a write at each start. Low
        // and mid-low verdicts both set it.
        if (Prefs::GetInt("level_3_bygpu") == 0) Prefs::SetInt("level_3_bygpu", 1);
        return *byGpu;
    }
    // Weak parts lower a device to mid-low, never to low.
    return HasWeakParts(device) ? kTierMidLow : tier;
}

namespace {

const DataFolder::Entry& kSimulatorMark = DataFolder::Declare({
    .path = "IsSimulator.txt",
    .holds = "nothing: a developer's mark that the device is a simulator, whose processors then all count",
    .writer = "a developer, by hand; never the game",
    .maxBytes = 4096,
    .missing = "the device's tier as its facts give it",
    .damaged = "its contents are never read: what is no plain file is set aside, and counts as missing",
    .unwritable = "nothing changes: the game only looks for it",
});

}

// The simulator check has to precede DecideLevel, because it changes the processor count that the
// tier depends on.
void PerformanceMgr::OnCreate() {
    ComponentSingleton::OnCreate();
    DeviceFacts device = Os::Device();
    isSimulator = DataFolder::ClearPlace(kSimulatorMark, Os::DataFolder() + "/IsSimulator.txt").obstacle ==
                  DataFolder::Obstacle::None;
    // The standard lets this answer 0 when the count is unknown; HardwareTier then sees fewer than
    // 5 processors.
    if (isSimulator) device.processorCount = int(std::thread::hardware_concurrency());
    level = DecideLevel(device);
    if (DebugMgr::IsDevMode()) LogDevice(level, device);

    // A stored preference wins over the decided level, which is only the default. The log above
    // therefore shows the decision, not the override. As level is a reference, the assignment also
    // changes DeviceU::PerformanceLevel.
    level = Prefs::GetInt("DebugMobileLv_Always", level);
    Os::KeepScreenAwake(true);
    // Needs both an upper tier and the memory: a mid-high device with 3000 MB stays at 0.
    qualityLevel = level < kTierMidLow && device.memoryMb > 3072 ? 2 : 0;
    SetFramePacing();
    SetRenderResolution();
}

// Reads the final level. A debug frame rate of at least 1 replaces the target of 120 or 60 in
// developer mode, but leaves the vsync count as the level sets it.
void PerformanceMgr::SetFramePacing() const {
    Display::SetVSyncCount(level == kTierHigh ? 1 : level == kTierMidHigh ? 0 : 2);
    const bool forced = DebugMgr::IsDevMode() && DebugMgr::DebugFps >= 1;
    Display::SetTargetFrameRate(forced ? DebugMgr::DebugFps : level == kTierHigh ? 120 : 60);
}

void PerformanceMgr::SetRenderResolution() const {
    if (DebugMgr::IsDevMode()) {
        const Rect safe = Display::SafeArea();
        DebugEx::LogErrorFormat("初始分辨率:{0} {1}", Display::Width(), Display::Height());
        DebugEx::LogErrorFormat("屏幕安全分辨率 SafeArea:{0}", Format("(x:{0}, y:{1}, width:{2}, height:{3})", safe.x,
                                                                      safe.y, safe.width, safe.height));
    }
    // Indexed by level. Only the width of the high tier can be changed by preference.
    const std::array widths{PrefsU::GetInt("RecordScreenW", 2160), 1080, 720, 540};
    // The size is only ever reduced. An overridden level outside the array or a stored width below
    // 1 keeps the present size, and a display width of 0 leaves here before the division below.
    if (!Lists::HasIndex(widths, level) || widths[level] < 1 || widths[level] >= Display::Width()) return;
    // Keeps the proportions: at level 2, a display of 1080 by 2400 becomes 720 by 1600.
    Display::SetSize(widths[level], Display::Height() * widths[level] / Display::Width());
}

// Only notes the request. A second call before OnLateUpdate replaces the first, and a size below 1
// cancels it.
void PerformanceMgr::ChangeResolution(int width, int height) {
    pendingWidth = width;
    pendingHeight = height;
}

// Taking the values resets them to 0, so each request is applied once. Both sides must be at least
// 1.
void PerformanceMgr::OnLateUpdate() {
    if (pendingWidth >= 1 && pendingHeight >= 1)
        Display::SetSize(std::exchange(pendingWidth, 0), std::exchange(pendingHeight, 0));
}
