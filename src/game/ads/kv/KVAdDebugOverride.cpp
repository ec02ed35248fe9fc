/*
 * Keeps a switch and a price for each target in preferences, and puts that price in place of the
 * real one when an advert has loaded. The setters and IsEnabled need development mode, so a stored
 * override has no effect outside it. ApplyLoaded is where the stored settings reach the adverts.
 */
#include "game/ads/kv/KVAdDebugOverride.h"

#include "engine/core/Strings.h"
#include "game/ads/kv/KVLog.h"
#include "game/core/DebugMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/ui/messages/TipMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace KVAdDebugOverride {

namespace {

constexpr float kDefaultOverrideUsd = 0.3f;
constexpr double kNativeTestFloor = 0.01;

// Away from the level editor, whose pool of notices is its own, the note floats up as a tip.
void Announce(std::string_view notice) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) return tips->ShowNotice(notice);
    if (const auto windows = UIMgr::Instance()) windows->ShowTip(std::string(notice), 0, 250);
}

// The keys contain the enumerator's name, so renaming a target loses its stored settings.
std::string EnabledKey(Target target) { return "KvDebug_Enabled_" + EnumName(target); }
std::string UsdKey(Target target) { return "KvDebug_Usd_" + EnumName(target); }

}

bool IsEnabled(Target target) { return DebugMgr::IsDevMode() && PrefsU::GetInt(EnabledKey(target)) > 0; }

void Toggle(Target target) {
    if (!DebugMgr::IsDevMode()) return;
    const bool switchingOn = !IsEnabled(target);
    PrefsU::SetInt(EnabledKey(target), switchingOn);
    // SetUsd accepts 0, so a stored 0 is replaced by 0.3 on switching on. A price not stored yet
    // already reads as 0.3.
    if (switchingOn && GetUsd(target) <= 0) SetUsd(target, kDefaultOverrideUsd);
    Announce(GetButtonLabel(target));
}

// The price is kept as a float: read back as the number typed, not as the float's nearest double (0.3 would come
// back as 0.300000011921).
double GetUsd(Target target) {
    const float stored = PrefsU::GetFloat(UsdKey(target), kDefaultOverrideUsd);
    return Strings::ParseDouble(StringEx::ToStringFloatCash(stored)).value_or(stored);
}

void SetUsd(Target target, double usd) {
    // NaN passes the test for negatives, since comparing it gives false, and is caught by
    // isfinite.
    if (!DebugMgr::IsDevMode() || usd < 0 || !std::isfinite(usd)) return;
    PrefsU::SetFloat(UsdKey(target), float(usd));
    // Setting a price also switches the override on, with no Toggle needed.
    PrefsU::SetInt(EnabledKey(target), 1);
    Announce(Format("{0} 已设为 {1:0.####} USD（已开启覆盖）", GetTargetLabel(target), usd));
}

bool TrySetUsdFromString(Target target, std::string_view raw) {
    const std::optional<double> usd = Strings::ParseDouble(raw);
    usd ? SetUsd(target, *usd) : Announce("报价格式无效，请输入数字（如 0.3 或 2.5）");
    // Tells whether the text was a number, not whether the price was kept: "-1" gives true
    // although SetUsd ignores it.
    return usd.has_value();
}

std::string GetTargetLabel(Target target) {
    return std::array{"RV Native", "插屏 Native", "RV KV", "插屏 KV"}.at(int(target));
}

std::string GetButtonLabel(Target target) {
    return GetTargetLabel(target) + (IsEnabled(target) ? Format("\n开 {0:0.####} USD", GetUsd(target)) : "\n关");
}

bool IsNativeTest() { return PrefsU::GetInt("AdmobNativeTest") > 0; }

AdPrice ApplyLoaded(Target target, AdPrice value) {
    if (IsEnabled(target)) {
        // Twelve decimals keep a price such as 0.00001, which the four decimals of the button
        // label would show as 0.
        const AdPrice replaced =
            LoadedAdValue::Parse(FormatNumber(GetUsd(target), "0.############"), "USD", "estimated");
        KVLog::Write(Format("[KVGroup][Debug] 覆盖{0}加载报价：{1} -> {2}", GetTargetLabel(target), value, replaced));
        return replaced;
    }
    // Relies on the native targets coming first in the enum. An override has already returned
    // above, so the test floor serves only native adverts that have no price or a price of 0.
    const bool isUnpricedNative = target <= Target::IntNative && (!value || value->Value == 0);
    return isUnpricedNative && IsNativeTest() ? LoadedAdValue::FromFloorEcpm(kNativeTestFloor, "estimated") : value;
}

}
