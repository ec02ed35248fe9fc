// What one advert is worth: the price quoted when it loaded, or the revenue reported after it was shown.
#pragma once

#include "engine/core/Enum.h"

#include <memory>

ENUM(LoadedAdValueState, Missing, Invalid, Valid);

struct LoadedAdValue;
// Null for no price at all.
using AdPrice = std::shared_ptr<const LoadedAdValue>;

struct LoadedAdValue {
    static constexpr double kMicrosPerUnit = 1'000'000;

    // Never null. Blank texts count as absent.
    static AdPrice Parse(std::string_view rawValue, std::string_view currency, std::string_view precision);
    static AdPrice FromPaidMicros(int64_t micros, std::string_view currency, std::string_view precision);
    // A floor is in US dollars for a thousand impressions.
    static AdPrice FromFloorEcpm(double floorEcpm, std::string_view precision);
    static std::string Format(const AdPrice& value);

    bool IsValid() const { return State == LoadedAdValueState::Valid; }
    // Millionths of a US dollar. Nothing for another currency, which no floor table can place.
    std::optional<int64_t> TryToLayerMicros(double scale = kMicrosPerUnit) const;
    std::string LogValue() const;

    LoadedAdValueState State = LoadedAdValueState::Missing;
    double Value = 0; // of one impression
    std::string RawValue;
    std::string Currency;
    std::string Precision;
    std::string Error;
};

inline std::string ToText(const AdPrice& value) { return LoadedAdValue::Format(value); }

// The rules that choose the price round which a window of floors is placed.
namespace KVLayerPrice {

bool IsLayerable(const AdPrice& value);
AdPrice AsPositiveLayerable(const AdPrice& value);
AdPrice PaidOrLoaded(const AdPrice& onPaid, const AdPrice& loaded);

}
