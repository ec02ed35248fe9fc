/*
 * Sets the height of a tip's text from the screen's design height, the notch and whether a banner
 * can show.
 */
#include "game/events/card/CardUnlockTopTips.h"

#include "engine/scene/Node.h"
#include "game/ads/ADMgr.h"
#include "game/core/ScreenU.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(CardUnlockTopTips, REQUIRED(descTxt));

float CardUnlockTopTips::TextYFor(float h, bool banner, float notch) {
    constexpr float kTop = 2400 - 100, kLow = 1920;
    if (h >= kTop) return banner ? -108 : -138;
    if (h <= kLow) return banner ? -55 : -80;
    // Between the two limits the offset slides with t: a height of 2110 without a banner gives t =
    // 0.5 and -109. With a banner, a fifth of the notch is added.
    const float t = (h - kLow) / (kTop - kLow);
    return banner ? 0.2f * notch - 53 * t - 55 : -58 * t - 80;
}

void CardUnlockTopTips::UpdateUILayout() {
    const bool banner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    const float y = TextYFor(float(ScreenU::ds_height()), banner, float(ScreenU::GetNotchHeight()));
    descTxt->node->SetAnchoredPosition({0, y});
}
