// The console's clock shift, and what simulates another device: its tier, network, vibration, screen and input.
#include "game/debug/DebugInterface.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/camera/FitCamera.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugSwitches.h"
#include "game/player/DebugSetting.h"
#include "game/ui/messages/TipMgr.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <array>

namespace {

using namespace DebugActionsU;

constexpr int kMinute = 60, kHour = 3600, kDay = 86400;
constexpr int kFpsMax = 120;
constexpr float kSensitivityMin = 0.35f, kSensitivityMax = 0.5f;
constexpr std::array<const char*, 4> kTierNames{"高端", "中高端", "中低端", "低端"};

// A tier outside 0 to 3 gets the label for unknown, so the four-entry array is never indexed past
// its ends.
std::string TierName(int tier) { return tier >= 0 && tier < 4 ? kTierNames[tier] : "未知"; }

}

namespace DebugSwitches {

// The one way in for every shift made here, single steps and typed sums alike. It returns true
// only when TimeU accepts the shift. A release build refuses without a word, while a shift out of
// range is refused with a tip.
bool ShiftClock(int64_t seconds) {
    if (DebugMgr::IsReleaseMode()) return false;
    if (TimeU::AddDevTime(seconds)) return true;
    Tip("时间超出范围！");
    return false;
}

}

// ---- The clock

void DebugInterface::ChangeTime_AddSecond() { DebugSwitches::ShiftClock(1); }
void DebugInterface::ChangeTime_AddMinute() { DebugSwitches::ShiftClock(kMinute); }
void DebugInterface::ChangeTime_AddHour() { DebugSwitches::ShiftClock(kHour); }
void DebugInterface::ChangeTime_AddDay() { DebugSwitches::ShiftClock(kDay); }
void DebugInterface::ChangeTime_RemoveSecond() { DebugSwitches::ShiftClock(-1); }
void DebugInterface::ChangeTime_RemoveMinute() { DebugSwitches::ShiftClock(-kMinute); }
void DebugInterface::ChangeTime_RemoveHour() { DebugSwitches::ShiftClock(-kHour); }
void DebugInterface::ChangeTime_RemoveDay() { DebugSwitches::ShiftClock(-kDay); }

// Seconds, minutes, hours and days. The sum is taken in 64 bits, so that a total too large for the offset is refused
// rather than wrapped round into a shift the other way.
void DebugInterface::ChangeTime_Free(const DebugArguments& texts) {
    // The order must match the order of the prompts, because a field's index picks both its
    // multiplier and its error text.
    constexpr std::array<std::pair<int, const char*>, 4> units{
        {{1, "秒 格式错误！"}, {kMinute, "分 格式错误！"}, {kHour, "时 格式错误！"}, {kDay, "天 格式错误！"}}};
    int64_t total = 0;
    // Set by a typed value other than zero, not by the sum. With 60 seconds and -1 minute the
    // total is 0 but the input still counts as given, whereas blanks and zeros alone ask for a
    // time.
    bool any = false;
    for (size_t i = 0; i < units.size(); ++i) {
        const std::string_view text = FieldOf(texts, i);
        if (text.empty()) continue;
        const std::optional<int> value = Strings::ParseInt(text);
        // One malformed field ends the action before the clock is touched, so the good fields
        // ahead of it have no effect either.
        if (!value) return Tip(units[i].second);
        any |= *value != 0;
        // The value is widened before it is multiplied. 30000 days make 2592000000 seconds, more
        // than a 32-bit int holds. For ordinary input, 30 seconds and 1 minute add up to 90.
        total += int64_t(*value) * units[i].first;
    }
    if (!any) return Tip("请输入时间！");
    DebugSwitches::ShiftClock(total);
}

void DebugInterface::ChangeTime_Reset() { TimeU::ResetDevTime(); }

void DebugInterface::ChangeTime_ServerTimeSwitch() {
    // Whatever is zero or below counts as off, the same test as the label's, and the switch itself
    // writes only 0 or 1.
    PrefsU::SetInt("reqServerTime", PrefsU::GetInt("reqServerTime") <= 0 ? 1 : 0);
}

std::string DebugInterface::GetNameChangeTime_ServerTimeSwitch() const {
    return PrefsU::GetInt("reqServerTime") > 0 ? "拉取服务器时间\n开启" : "拉取服务器时间\n关闭";
}

// ---- The device

void DebugInterface::DebugMobileLv(int tier) {
    // The tier is changed before ClearCatch is called, so that nothing worked out after the call
    // can still see the old tier.
    DeviceU::PerformanceLevel = tier;
    PathU::ClearCatch();
}

std::string DebugInterface::GetNameDebugMobileLv(int tier) const {
    // Returning here also keeps the mark for the current tier off a button whose tier is out of
    // range, even if the running tier has that same value.
    if (tier < 0 || tier > 3) return "未知";
    return TierName(tier) + (DeviceU::PerformanceLevel == tier ? "\n当前是" : "");
}

// The running tier changes at each press, but the stored key is only toggled. With tier 1 stored,
// pressing tier 3 deletes the key, and a second press stores 3.
void DebugInterface::DebugMobileLv_Always(int tier) {
    DeviceU::PerformanceLevel = tier;
    if (Prefs::HasKey("DebugMobileLv_Always"))
        Prefs::DeleteKey("DebugMobileLv_Always");
    else
        Prefs::SetInt("DebugMobileLv_Always", tier);
    PathU::ClearCatch();
}

std::string DebugInterface::GetNameDebugMobileLv_Always(int tier) const {
    // Running and stored tiers are shown side by side, since they can differ. On the button for
    // tier 1, with 1 running and 2 stored, the label is "当前 中高端" with "中低端(持久化)" below it.
    std::string label = DeviceU::PerformanceLevel == tier ? "当前" : "";
    label += " " + TierName(tier);
    if (Prefs::HasKey("DebugMobileLv_Always")) {
        const int stored = Prefs::GetInt("DebugMobileLv_Always");
        label += stored >= 0 && stored < 4 ? "\n" + TierName(stored) + "(持久化)" : " 未知(持久化)";
    }
    return label;
}

void DebugInterface::DebugMobileWeakInternet() {
    // Subtracting from 1 turns a stored 0 into 1 and a stored 1 into 0. The stored value and the
    // flag in DebugMgr are set together, and the label reads the stored one.
    const int weak = 1 - Prefs::GetInt("WeakInternet");
    Prefs::SetInt("WeakInternet", weak);
    DebugMgr::IsTestWeakInternet = weak > 0;
}

std::string DebugInterface::GetNameDebugMobileWeakInternet() const {
    return Prefs::GetInt("WeakInternet") > 0 ? "弱网测试\n开启" : "弱网测试\n关闭";
}

void DebugInterface::DebugVibrate() { QVConst::EnableVibrate = !QVConst::EnableVibrate; }

std::string DebugInterface::GetNameDebugVibrate() const {
    return QVConst::EnableVibrate ? "手机震动调试\n（开）" : "手机震动调试\n（关）";
}

void DebugInterface::SimulatorDebug() { DebugSwitches::logViewerSimulator = !DebugSwitches::logViewerSimulator; }

std::string DebugInterface::GetNameSimulatorDebug() const {
    return DebugSwitches::logViewerSimulator ? "当前是模拟器" : "当前不是模拟器";
}

// Whether the class that the asset system reads by name is still there.
void DebugInterface::TestTypeDebug() {
    const Class* type = Class::Find("R");
    DebugEx::LogErrorFormat("R type found: {0}", type ? "True" : "False");
    // The field can be asked for only when the class was found, as type is null otherwise.
    if (type) DebugEx::LogErrorFormat("R.P3 found: {0}", type->FindField(nullptr, "P3") ? "True" : "False");
}

void DebugInterface::TestSensitivityRate(const std::string& text) {
    const std::optional<float> rate = Strings::ParseFloat(text);
    if (!rate) return Notice("交换操作灵敏度修改失败！");
    // Both ends of the range are accepted, and a refused value leaves the old rate in force. The
    // bounds are written out again in this message and in the button's label, so a change to the
    // constants has to reach those texts too.
    if (*rate < kSensitivityMin || *rate > kSensitivityMax) return Notice("交换操作灵敏度修改失败！ 要求0.35-0.5");
    QVConst::SensitivityRate = *rate;
    Notice("交换操作灵敏度修改成功！");
}

std::string DebugInterface::GetNameTestSensitivityRate() const {
    return Format("交换操作灵敏度\n{0}（0.35-0.5）", QVConst::SensitivityRate);
}

void DebugInterface::DebugFps(const std::string& text) {
    if (const std::optional<int> fps = Strings::ParseInt(text)) DebugMgr::DebugFps = *fps;
}

void DebugInterface::DebugFps_Reduce10() {
    // The step stops at zero: 5 becomes 0, not -5.
    DebugMgr::DebugFps = std::max(DebugMgr::DebugFps - 10, 0);
    Notice("FPS:" + std::to_string(DebugMgr::DebugFps));
}

void DebugInterface::DebugFps_Add10() {
    // The step stops at kFpsMax, so 115 becomes 120.
    DebugMgr::DebugFps = std::min(DebugMgr::DebugFps + 10, kFpsMax);
    Notice("FPS:" + std::to_string(DebugMgr::DebugFps));
}

void DebugInterface::DebugRuvEvent() { DebugMgr::DebugRuvEvent = !DebugMgr::DebugRuvEvent; }

std::string DebugInterface::GetDebugRuvEventName() const {
    // The first literal is made a std::string because two plain character pointers cannot be
    // added.
    return std::string("Firebase上报\n") + (DebugMgr::DebugRuvEvent ? "(开)" : "(关)");
}

// ---- The screen

void DebugInterface::PadDebug() { DeviceU::IsPad = !DeviceU::IsPad; }
std::string DebugInterface::GetNamePadDebug() const { return DeviceU::IsPad ? "当前是Pad" : "当前不是Pad"; }

void DebugInterface::ChangeDebugLiuhai(const DebugArguments& texts) {
    const std::string_view text = FieldOf(texts, 0);
    if (text.empty()) return;
    const std::optional<int> height = Strings::ParseInt(text);
    if (!height) return Notice("留海屏修改失败！");
    // Heights start at 1. A smaller number is dropped without a notice, as an empty field is, and
    // the setting keeps its value.
    if (*height < 1) return;
    DebugSetting::debugLiuhai = *height;
    Notice("留海屏修改成功！");
}

// "HxW", or back to the real screen.
void DebugInterface::TestResolution(std::string_view text) {
    // Compared first, because this text holds no 'x' and would be dropped by the search below.
    if (text == "恢复默认") return SimulateScreen(0, 0);
    const size_t cross = text.find('x');
    if (cross == text.npos) return;
    const std::optional<int> height = Strings::ParseInt(text.substr(0, cross));
    const std::optional<int> width = Strings::ParseInt(text.substr(cross + 1));
    // The text gives the height first but the call takes the width first. "1920x1080" is read as
    // height 1920 and width 1080 and becomes SimulateScreen(1080, 1920). If either half does not
    // parse, the screen is left alone.
    if (height && width) SimulateScreen(*width, *height);
}
