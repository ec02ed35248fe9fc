// The outline and shadow styles that code gives to labels. Each is a row of content/kit/label_styles.csv.
#pragma once

#include "engine/core/Enum.h"

// Numbers the label styles that FontMgr loads: it joins a font's path and one of these values into
// the path of a style, so the same value leads to a different asset for each font. None stands for
// no style and is answered with null without loading. The Outline values run from 1 to 62 and
// carry their number in their name, which should stay in step when one is added. After 62 the
// numbers jump to 90 to 93 and then 100, so go through them with EnumValues, as
// FontMgr::UnloadOutlineMaterials does, and not by counting.
ENUM(LabelColorType, None = 0, Outline1_ButtonTextOutline_Green = 1, Outline2_AlertText_Normal = 2,
     Outline3_DiscountDest1 = 3, Outline4_ButtonTextOutline_Yellow = 4, Outline5_ProductItemType_SpecialOfferDesc = 5,
     Outline6_AlertTitleOutline_Normal = 6, Outline7_ButtonTextOutline_Red = 7, Outline8_ButtonTextOutline_Gray = 8,
     Outline9_ButtonTextOutline_Purple = 9, Outline10_AlertText_Hard = 10, Outline11_AlertText_SuperHard = 11,
     Outline12_AlertTitleOutline_Hard = 12, Outline13_AlertTitleOutline_OneShot = 13,
     Outline14_AlertTitleOutline_SuperHard = 14, Outline15_Purple4 = 15, Outline16_Red3 = 16, Outline17_Purple5 = 17,
     Outline18_White = 18, Outline19_Black = 19, Outline20_Brown = 20, Outline21_CoinText_Yellow = 21,
     Outline22_Green2 = 22, Outline23_Blue5 = 23, Outline24_Red5 = 24, Outline25_Green3 = 25, Outline26_Red6 = 26,
     Outline27_Blue6 = 27, Outline28_Red7 = 28, Outline29_Green4 = 29, Outline30_Pink = 30,
     Outline31_SpinProgressOutline_On = 31, Outline32_Blue7 = 32, Outline33_ProductItemType_RegularCombinationDesc = 33,
     Outline34_AlertText_OneShot = 34, Outline35_LoadingText_Normal = 35, Outline36_LoadingText_Hard = 36,
     Outline37_LoadingText_SuperHard = 37, Outline38_LoadingText_OneShot = 38, Outline39_Blue8 = 39,
     Outline40_Blue9 = 40, Outline41_Green5 = 41, Outline42_Purple6 = 42, Outline43_Purple7 = 43,
     Outline44_Underlay_Yellow = 44, Outline45_Underlay_Yellow2 = 45, Outline46_Underlay_Pink = 46,
     Outline47_Green6 = 47, Outline48_Green7 = 48, Outline49_YellowLight = 49, Outline50_BrownDeep = 50,
     Outline51_Green8 = 51, Outline52_Pink2 = 52, Outline53_Pink_Overlay = 53, Outline54_Orange = 54,
     Outline55_White = 55, Outline56_BlueDeep = 56, Outline57_BlueDeep2 = 57, Outline58_BlueDeep3 = 58,
     Outline59_Underlay_White = 59, Outline60_Green9 = 60, Outline61_WineRed = 61, Outline62_DarkBrown = 62,
     TeamTitle_Bg1 = 90, TeamTitle_Bg2 = 91, TeamTitle_Bg3 = 92, Title6Rainbow = 93, Shadow = 100);
