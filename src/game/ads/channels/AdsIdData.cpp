/*
 * Turns each string of network initials into an ordered list of units, one per letter: 'Y' means
 * Yandex, any other letter BIGO. The second full-screen letter, B, gives BIGO with
 * "waterfall.rewarded.2" or "waterfall.interstitial.2".
 */
#include "game/ads/channels/AdsIdData.h"

#include "engine/core/Format.h"

namespace {

// The network of each entry, by its initial.
constexpr std::string_view kFullScreenNetworks = "YBYBYYBYBYBYBYYBYBYY";
// Reordering letters pairs the numbered unit names with other networks.
constexpr std::string_view kBannerNetworks = "YYBYYBYBYBYBYYBYY";

std::vector<RecordAdsIdData> NumberedUnits(std::string_view kind, std::string_view networks) {
    std::vector<RecordAdsIdData> units;
    for (const char network : networks) {
        // The size is read before the push, so numbering starts at 1.
        units.push_back({network == 'Y' ? AdsChannel::Yandex : AdsChannel::BIGO,
                         Format("waterfall.{0}.{1}", kind, units.size() + 1)});
    }
    return units;
}

}

std::vector<RecordAdsIdData> AdsIdData::RVAdsIds() { return NumberedUnits("rewarded", kFullScreenNetworks); }
std::vector<RecordAdsIdData> AdsIdData::InterstitialAdsIds() {
    return NumberedUnits("interstitial", kFullScreenNetworks);
}
std::vector<RecordAdsIdData> AdsIdData::BannerAdsIds() { return NumberedUnits("banner", kBannerNetworks); }
