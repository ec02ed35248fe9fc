/*
 * Turns price texts, paid micros and floors into immutable shared values, and decides which of
 * them can be placed among floors. Numeric inputs are formatted as text and go through Parse, so
 * one set of checks settles whether a price is missing, invalid or valid. The KVLayerPrice helpers
 * then build on TryToLayerMicros, which accepts only valid US dollar amounts. They return the
 * given pointer or null, never a changed price.
 */
#include "game/ads/kv/LoadedAdValue.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace {

constexpr std::string_view kPricePicture = "0.############";

std::string OrMissing(std::string_view text) { return std::string(text.empty() ? "<缺失>" : text); }

std::string PrecisionLabel(std::string_view precision) {
    if (Strings::EqualsIgnoringCase(precision, "estimated")) return "预估";
    if (Strings::EqualsIgnoringCase(precision, "publisher_provided")) return "发布商提供";
    if (Strings::EqualsIgnoringCase(precision, "precise")) return "精确";
    return OrMissing(precision);
}

}

AdPrice LoadedAdValue::Parse(std::string_view rawValue, std::string_view currency, std::string_view precision) {
    const auto value = std::make_shared<LoadedAdValue>();
    value->RawValue = Strings::Trim(rawValue);
    value->Currency = Strings::Trim(currency);
    value->Precision = Strings::Trim(precision);
    const std::optional<double> number = Strings::ParseDouble(value->RawValue);
    // State keeps its default, Missing, when either text is blank, even if the number itself
    // parses.
    if (value->RawValue.empty() || value->Currency.empty()) {
        value->Error = "value=" + OrMissing(value->RawValue) + "，currency=" + OrMissing(value->Currency);
    } else if (number && *number >= 0) {
        value->State = LoadedAdValueState::Valid;
        value->Value = *number;
    } else {
        value->State = LoadedAdValueState::Invalid;
        value->Error = "value=" + value->RawValue;
    }
    return value;
}

AdPrice LoadedAdValue::FromPaidMicros(int64_t micros, std::string_view currency, std::string_view precision) {
    // 2,500,000 micros become 2.5 units.
    return Parse(FormatNumber(double(micros) / kMicrosPerUnit, kPricePicture), currency, precision);
}

AdPrice LoadedAdValue::FromFloorEcpm(double floorEcpm, std::string_view precision) {
    // A floor of 2.5 dollars per thousand becomes 0.0025 for one impression.
    return Parse(FormatNumber(floorEcpm / 1000, kPricePicture), "USD", precision);
}

std::string LoadedAdValue::Format(const AdPrice& value) { return value ? value->LogValue() : "不可用"; }

std::optional<int64_t> LoadedAdValue::TryToLayerMicros(double scale) const {
    const double micros = Value * scale;
    // Checked before rounding, because llround has no defined result beyond the int64_t range. NaN
    // fails these comparisons too. With the default scale, 0.0025 gives 2500.
    const bool fits = scale > 0 && micros >= 0 && micros < 0x1p63;
    return IsValid() && Strings::EqualsIgnoringCase(Currency, "USD") && fits ? std::optional(std::llround(micros))
                                                                             : std::nullopt;
}

std::string LoadedAdValue::LogValue() const {
    if (IsValid()) return FormatNumber(Value, kPricePicture) + " " + Currency + "，精度=" + PrecisionLabel(Precision);
    return (State == LoadedAdValueState::Missing ? "缺失（" : "无效（") + Error + "）";
}

namespace KVLayerPrice {

bool IsLayerable(const AdPrice& value) { return value && value->TryToLayerMicros(); }

// The test is on Value, not on rounded micros: 0.0000001 dollars counts as positive although it
// rounds to 0 micros.
AdPrice AsPositiveLayerable(const AdPrice& value) { return IsLayerable(value) && value->Value > 0 ? value : nullptr; }

AdPrice PaidOrLoaded(const AdPrice& onPaid, const AdPrice& loaded) {
    // A paid price of zero gives way to the load price, which may itself be zero; callers needing
    // a positive one must filter the result.
    if (AsPositiveLayerable(onPaid)) return onPaid;
    return IsLayerable(loaded) ? loaded : nullptr;
}

}
