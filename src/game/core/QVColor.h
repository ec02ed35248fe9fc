// Named colours of texts and outlines.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <map>

namespace QVColor {

// The channels are red, green and blue, each from 0 to 255. Alert texts, alert title outlines and
// banner texts each come in the same four variants, so a new variant needs a colour in all three
// groups.
inline constexpr Color AlertText_Normal = Color::Bytes(30, 80, 150);
inline constexpr Color AlertText_Hard = Color::Bytes(100, 60, 180);
inline constexpr Color AlertText_SuperHard = Color::Bytes(170, 30, 90);
inline constexpr Color AlertText_OneShot = Color::Bytes(180, 50, 40);
inline constexpr Color AlertTitleOutline_Normal = Color::Bytes(30, 90, 190);
inline constexpr Color AlertTitleOutline_Hard = Color::Bytes(110, 20, 210);
inline constexpr Color AlertTitleOutline_SuperHard = Color::Bytes(150, 0, 60);
inline constexpr Color AlertTitleOutline_OneShot = Color::Bytes(200, 30, 0);
// Outlines for button texts, named by colour: Green, for instance, has only its green channel set.
inline constexpr Color ButtonTextOutline_Green = Color::Bytes(0, 140, 0);
inline constexpr Color ButtonTextOutline_Purple = Color::Bytes(140, 30, 240);
inline constexpr Color ButtonTextOutline_Red = Color::Bytes(160, 0, 0);
inline constexpr Color ButtonTextOutline_Yellow = Color::Bytes(200, 80, 0);
inline constexpr Color ButtonTextOutline_Gray = Color::Bytes(90, 90, 90);
inline constexpr Color CoinText_Yellow = Color::Bytes(160, 50, 0);
inline constexpr Color BannerText_Normal = Color::Bytes(20, 100, 220);
inline constexpr Color BannerText_Hard = Color::Bytes(100, 10, 190);
// Has the same value as AlertTitleOutline_SuperHard, but is a separate constant: changing one
// leaves the other as it is.
inline constexpr Color BannerText_SuperHard = Color::Bytes(150, 0, 60);
inline constexpr Color BannerText_OneShot = Color::Bytes(220, 60, 10);
inline constexpr Color DiscountDest1 = Color::Bytes(180, 60, 0);
// Equal to ButtonTextOutline_Red at present, yet not tied to it.
inline constexpr Color DiscountDest2 = Color::Bytes(160, 0, 0);
inline constexpr Color ProductItemType_RegularCombinationDesc = Color::Bytes(30, 60, 170);
inline constexpr Color ProductItemType_SpecialOfferDesc = Color::Bytes(160, 20, 150);
inline constexpr Color DailyTitleOutline = Color::Bytes(200, 80, 10);
// Four outlines numbered from 1, not from 0.
inline constexpr Color DailyBoxOutline1 = Color::Bytes(80, 120, 0);
inline constexpr Color DailyBoxOutline2 = Color::Bytes(10, 120, 190);
inline constexpr Color DailyBoxOutline3 = Color::Bytes(160, 30, 70);
inline constexpr Color DailyBoxOutline4 = Color::Bytes(110, 30, 200);
// One outline for each of the seven days, also numbered from 1. Each is a constant of its own, so
// code has to choose by name and cannot index them.
inline constexpr Color DailyDay1Outline = Color::Bytes(200, 40, 0);
inline constexpr Color DailyDay2Outline = Color::Bytes(10, 130, 210);
inline constexpr Color DailyDay3Outline = Color::Bytes(200, 80, 20);
inline constexpr Color DailyDay4Outline = Color::Bytes(10, 140, 20);
inline constexpr Color DailyDay5Outline = Color::Bytes(200, 40, 50);
inline constexpr Color DailyDay6Outline = Color::Bytes(30, 80, 200);
inline constexpr Color DailyDay7Outline = Color::Bytes(130, 0, 230);
inline constexpr Color SpinProgressOutline_On = Color::Bytes(210, 100, 0);

// The size follows from the list, seven at present, with valid indexes 0 to 6. Insert a colour
// only at the end, or the index of those behind it shifts.
inline constexpr std::array TeamBadgeColors{
    Color::Bytes(255, 255, 255), Color::Bytes(250, 90, 190), Color::Bytes(70, 255, 255), Color::Bytes(130, 30, 255),
    Color::Bytes(255, 240, 30),  Color::Bytes(70, 220, 50),  Color::Bytes(0, 0, 0)};

// The top and bottom of the gradient on a head border's reward text, by profile item id
inline const std::map<int, Color> HeadBorderUpColor{{1008, Color::Bytes(250, 240, 255)}};
// Holds the same ids as HeadBorderUpColor, and a new id belongs in both for a full gradient. Being
// const, the maps have no operator[]: use find, or at, which throws for an id that is not listed.
inline const std::map<int, Color> HeadBorderDownColor{{1008, Color::Bytes(220, 170, 255)}};

} // namespace QVColor
