// The one-time bits of the player's FuncMask that mark the first show and the first press of an advert offer.
#pragma once

#include <string_view>

enum class FuncMask : int {
    FirstRV_Show_FailAd1 = 0x2,
    FirstRV_Click_FailAd1 = 0x4,
    FirstRV_Show_FailAd2 = 0x8,
    FirstRV_Click_FailAd2 = 0x10,
    FirstRV_Show_LvCoinAd = 0x20,
    FirstRV_Click_LvCoinAd = 0x40,
    FirstRV_Show_Pre5 = 0x800,
    FirstRV_Click_Pre5 = 0x1000,
};

namespace FirstTimeAds {

// Sets the bit and answers whether it was clear.
bool Mark(FuncMask bit);
// The first time ever, "Ads_RV_New" for players who began on a version that counts them.
void NoteShown(FuncMask bit, std::string_view placement);
void NoteClicked(FuncMask bit, std::string_view placement);

}
