// The second channel's advert units, in the order in which they are tried.
#pragma once

#include "services/adverts/AdNetwork.h"

ENUM(AdsChannel, Yandex, BIGO);

struct RecordAdsIdData {
    AdsChannel channel = AdsChannel::Yandex;
    // The unit's name in the settings, such as "waterfall.rewarded.7".
    std::string AdsId;
};

namespace AdsIdData {

std::vector<RecordAdsIdData> RVAdsIds();
std::vector<RecordAdsIdData> InterstitialAdsIds();
std::vector<RecordAdsIdData> BannerAdsIds();

}
