/*
 * Converts the real screen into a design space 1080 wide and derives layout values from the
 * resulting height. Nearly everything reads that height through ds_heightAfterDebug, so a forced
 * height reshapes scales, banner rules and the tablet test together. Shrink factors come from
 * straight-line interpolation between reference heights, and two of them are kept until the height
 * changes. The banner helpers convert between canvas units and the units of a node that a fitter
 * may have scaled.
 */
#include "game/core/ScreenU.h"

#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/player/DebugSetting.h"
#include "services/adverts/AdNetwork.h"

namespace ScreenU {
namespace {

constexpr int kShortestPhone = 1919;
constexpr float kNotchShare = 0.7f;

// A window can change its shape, so a scale remembers the height that it was worked out for.
struct KeptScale {
    // Not positive until a scale is first kept, which makes the first read count as stale.
    float value = -1;
    int height = 0;

    bool IsStale() const { return value <= 0 || height != ds_heightAfterDebug(); }
    void Keep(float scale) { *this = {scale, ds_heightAfterDebug()}; }
};

KeptScale padMapScale;
KeptScale padActivityScale;

float Height() { return static_cast<float>(ds_heightAfterDebug()); }
int ForcedHeight() { return DebugMgr::IsDevMode() ? DebugSetting::debugScreenHeight : 0; }
bool IsLevelInBannerBand() {
    // Both bounds are exclusive: at exactly 1728 or 2040 the level is outside the band.
    return GameMgr::isInLevelScene && Height() > NoBannerSize.y && Height() < ShowBannerSize.y;
}
bool CanShowBanner() { return AdHooks::bannerMayShow(); }

float TabletFactor() {
    if (!IsLevelInBannerBand() || !DeviceU::IsPad) return 1;
    // Halfway, at 1824, this gives 0.915. Above 1920 the second line starts again from 0.88, so
    // the factor steps down there instead of running on from 0.90.
    if (Height() <= DesignSize.y) return getPadAutoScale(0.93f, 0.90f, NoBannerSize.y, DesignSize.y);
    return getPadAutoScale(0.88f, 0.90f, DesignSize.y, ShowBannerSize.y);
}

float ActivityScale() {
    if (!CanShowBanner()) return getPadAutoScale(0.86f, 1, 1920, 2099);
    // With a banner the scale climbs from 0.8 to 0.86 by 2099, then from 0.86 to 1 between 2100
    // and 2299. Without one it reaches 1 at 2099 already.
    return Height() > 2100 ? getPadAutoScale(0.86f, 1, 2100, 2299) : getPadAutoScale(0.8f, 0.86f, 1920, 2099);
}

} // namespace

int ds_height() {
    const int width = static_cast<int>(Display::Size().x);
    // Multiplies before dividing to keep the integer result exact: 1440 x 2560 gives 2560 * 1080 /
    // 1440 = 1920. A width of zero yields 0 rather than a division by zero.
    return width == 0 ? 0 : static_cast<int>(Display::Size().y) * ds_weight() / width;
}

int ds_heightAfterDebug() { return ForcedHeight() > 0 ? ForcedHeight() : ds_height(); }

int GetDSValue(float valueReal) {
    const float width = static_cast<float>(Display::Size().x);
    return width == 0 ? 0 : static_cast<int>(valueReal * ds_weight() / width);
}

// One world unit is 100 design pixels, so 1920 gives 19.2; shorter screens than 1728 still see
// 17.28.
float GetCameraSizeY() { return std::max<float>(Height(), QVConst::kScreenHMin) / 100; }

bool IsPadDevice() { return Height() < kShortestPhone || (IsLevelInBannerBand() && DeviceU::IsPad); }

bool IsEnoughShowBanner() {
    const bool isBoardFullHeight = GameMgr::levelRowCount == QVConst::kChesskScreenRow;
    // False only for a board of full height in the band on a device that is not a tablet, and only
    // while the switch is on.
    return !(useBanner_1728_2040 && IsLevelInBannerBand() && isBoardFullHeight && !DeviceU::IsPad);
}

float BannerRoom(float room, const Node& fitted) {
    const Ref<Canvas> canvas = Canvas::RootOf(fitted);
    const float screenScale = canvas ? canvas->node->WorldScale().y : 1;
    const float scale = screenScale > 0 ? fitted.WorldScale().y / screenScale : 1;
    if (scale <= 0 || scale >= 1) return room;
    // `room` already holds the banner at full scale. Inside content shrunk to 0.8 the banner takes
    // 1 / 0.8 = 1.25 of its height, so a quarter of that height is added.
    return room + float(Advert::kBannerHeight) * (1 / scale - 1);
}

float TabBarBannerRise(const Node& fitted) { return CanShowBanner() ? BannerRoom(kTabBarBannerRise, fitted) : 0; }

void RaiseOverBanner(Node& content, float room) {
    // The offset is measured in the parent's units, so the parent's scale decides the room. Each
    // call adds to the current offset, so repeating it raises the edge again.
    if (const Ref<Node> parent = content.Parent())
        content.SetOffsetMin(content.OffsetMin() + Vec2(0, BannerRoom(room, *parent)));
}

void LiftClearOfBanner(Node& part, float gap) {
    const Ref<Canvas> canvas = Canvas::RootOf(part);
    if (!CanShowBanner() || !canvas || !part.Parent()) return;
    // The measurements below read world rectangles, so pending layout has to be settled first.
    Layout::Rebuild(*canvas->node);
    const float unit = canvas->node->WorldScale().y, parentUnit = part.Parent()->WorldScale().y;
    if (unit <= 0 || parentUnit <= 0) return;
    const float foot = (part.WorldRect().y - canvas->node->WorldRect().y) / unit;
    const float lift = float(Advert::kBannerHeight) + gap - foot;
    // The lift is in canvas units, while the anchored position is in the parent's. With a canvas
    // scale of 0.01 and a parent scale of 0.008, a lift of 40 becomes 50.
    if (lift > 0) part.SetAnchoredPosition(part.AnchoredPosition() + Vec2(0, lift * unit / parentUnit));
}

std::optional<float> BannerTop(const Node& part) {
    const Ref<Canvas> canvas = Canvas::RootOf(part);
    if (!CanShowBanner() || !canvas) return std::nullopt;
    return canvas->node->WorldRect().y + float(Advert::kBannerHeight) * canvas->node->WorldScale().y;
}

int GetNotchHeight() {
    // A forced height below 1919 imitates a tablet, so it reports no notch, even when a debug
    // notch is set.
    if (ForcedHeight() >= 1 && ForcedHeight() < kShortestPhone) return 0;
    if (DebugMgr::IsDevMode() && DebugSetting::debugLiuhai > 0) return DebugSetting::debugLiuhai;
    const float topInset = static_cast<float>(Display::Size().y) - Display::SafeArea().Max().y;
    // Only 70% of the inset is kept: 100 pixels on a screen 1440 wide become 75 design pixels,
    // then 52.
    return static_cast<int>(static_cast<float>(GetDSValue(std::max(topInset, 0.0f))) * kNotchShare);
}

float getPadMapScale_Camera(bool force) {
    // Staleness looks at the height alone. After a change in banner permission or on entering or
    // leaving a level, the old scale stays until a forced call or ResetPadScale.
    if (force || padMapScale.IsStale())
        padMapScale.Keep(getPadAutoScale(CanShowBanner() ? 0.82f : 0.86f, 1) * TabletFactor());
    return padMapScale.value;
}

float getPadActivityScale(bool force) {
    if (force || padActivityScale.IsStale()) {
        // Returned without being kept, so the first call after the adverts have started works out
        // the real scale.
        if (!AdHooks::started()) return 0.92f;
        padActivityScale.Keep(ActivityScale());
    }
    return padActivityScale.value;
}

void ResetPadScale() {
    getPadMapScale_Camera(true);
    getPadActivityScale(true);
}

float getPadAutoScale(float v1728, float v1920, float minH, float maxH) {
    if (Height() < minH) return v1728;
    if (Height() > maxH) return v1920;
    // maxH must lie above minH. From 0.8 to 1 over 1728 to 1928, a height of 1828 gives 0.9.
    return (v1920 - v1728) * (Height() - minH) / (maxH - minH) + v1728;
}

float GetFloatByDSHeight(float value1440, float value1920, float value2400) {
    // The sentinel makes the value flat above 1919. Otherwise 100 at 1920 and 200 at 2400 give
    // about 150 at 2160.
    if (std::abs(value2400 - kSameAs1920) < 0.01f) value2400 = value1920;
    if (Height() < kShortestPhone) return getPadAutoScale(value1440, value1920, 1440, kShortestPhone);
    return getPadAutoScale(value1920, value2400, kShortestPhone, BestSize.y);
}

} // namespace ScreenU
