// The screen in design space: always 1080 wide, and as high as its shape makes it (1920 for 9:16, 1440 for 3:4).
#pragma once

#include "engine/core/Math.h"
#include "game/core/QVConst.h"

#include <optional>

class Node;

namespace ScreenU {

inline const Vec2 BestSize{1080, 2400};
inline const Vec2 DesignSize{1080, 1920};
// Between these two heights a banner crowds the board.
inline const Vec2 ShowBannerSize{1080, 2040};
inline const Vec2 NoBannerSize{1080, 1728};
inline bool useBanner_1728_2040 = true;

inline constexpr float ScaledTileSizeX = QVConst::kTileSizeX;
inline constexpr float ScaledTileSizeY = QVConst::kTileSizeY;

constexpr int ds_weight() { return 1080; }
int ds_height();
// The same, unless a development build forces a height. Everything below uses this one.
int ds_heightAfterDebug();
// Screen pixels to design pixels.
int GetDSValue(float valueReal);
// The height that the board's camera sees, in world units.
float GetCameraSizeY();
bool IsPadDevice();
bool IsEnoughShowBanner();
// The room to keep for the banner at the foot of what is laid out inside `fitted`: `room` on the design screen. On a
// screen shorter than the design, a fitter shrinks the tab bar and the tabs' pages while the banner keeps its height,
// so the room grows by what the shrinking takes from the banner.
float BannerRoom(float room, const Node& fitted);
// The tab bar at the foot of home rises this far over the banner on the design screen.
constexpr float kTabBarBannerRise = 154;
// What the tab bar rises by while the banner may show, in the units of what is laid out inside `fitted`, and 0 while it
// may not: the tabs' pages stand on the bar, so their foot rises with it.
float TabBarBannerRise(const Node& fitted);
// Raises the lower edge of `content` by the banner's room (above) within its parent, when it has one.
void RaiseOverBanner(Node& content, float room);
// While the banner may show, raises `part` (a line at the foot of a page, "Tap to continue") until its foot stands
// `gap` design pixels above the banner, wherever a fitter has put it; a part already clear of it stays.
void LiftClearOfBanner(Node& part, float gap = 20);
// While the banner may show, the height in the world of its top edge on the canvas that `part` is drawn on.
std::optional<float> BannerTop(const Node& part);
// The unsafe band at the top, in design pixels.
int GetNotchHeight();
constexpr int GetIosBottomLineHeight() { return 0; }

// How much the board and the event screens shrink on short screens. Kept until forced, reset or the shape changes.
constexpr float getPadMapScale(bool = false) { return 1; }
float getPadMapScale_Camera(bool force = false);
float getPadActivityScale(bool force = false);
void ResetPadScale();

// v1728 up to the height minH, v1920 from maxH, and the straight line between.
float getPadAutoScale(float v1728, float v1920, float minH = 1728, float maxH = 1919);

inline constexpr float kSameAs1920 = 888888;
// A layout value between those for the three reference heights.
float GetFloatByDSHeight(float value1440, float value1920, float value2400 = kSameAs1920);

} // namespace ScreenU
