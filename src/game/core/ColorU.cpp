/*
 * Maps two enumerations to the colour constants of QVColor, each through a switch that keeps no
 * state. A text colour type is matched case by case, while a level's difficulty first passes
 * through DifficultyUIU::Shown, so banner text follows the same rule as the sprites chosen there.
 * Both switches end in a default, so a value without a case still yields a colour.
 */
#include "game/core/ColorU.h"

#include "game/core/DifficultyUIU.h"
#include "game/core/QVColor.h"

Color ColorU::GetColorByType(TextColorType colorType) {
    switch (colorType) {
    case TextColorType::AlertText_Normal: return QVColor::AlertText_Normal;
    case TextColorType::AlertText_Hard: return QVColor::AlertText_Hard;
    case TextColorType::AlertText_SuperHard: return QVColor::AlertText_SuperHard;
    case TextColorType::AlertText_OneShot: return QVColor::AlertText_OneShot;
    case TextColorType::AlertTitleOutline_Normal: return QVColor::AlertTitleOutline_Normal;
    case TextColorType::AlertTitleOutline_Hard: return QVColor::AlertTitleOutline_Hard;
    case TextColorType::AlertTitleOutline_SuperHard: return QVColor::AlertTitleOutline_SuperHard;
    case TextColorType::AlertTitleOutline_OneShot: return QVColor::AlertTitleOutline_OneShot;
    case TextColorType::ButtonTextOutline_Green: return QVColor::ButtonTextOutline_Green;
    case TextColorType::ButtonTextOutline_Purple: return QVColor::ButtonTextOutline_Purple;
    case TextColorType::ButtonTextOutline_Red: return QVColor::ButtonTextOutline_Red;
    case TextColorType::ButtonTextOutline_Yellow: return QVColor::ButtonTextOutline_Yellow;
    case TextColorType::ButtonTextOutline_Gray: return QVColor::ButtonTextOutline_Gray;
    case TextColorType::CoinText_Yellow: return QVColor::CoinText_Yellow;
    case TextColorType::DailyTitleOutline: return QVColor::DailyTitleOutline;
    case TextColorType::DailyBoxOutline1: return QVColor::DailyBoxOutline1;
    case TextColorType::DailyBoxOutline2: return QVColor::DailyBoxOutline2;
    case TextColorType::DailyBoxOutline3: return QVColor::DailyBoxOutline3;
    case TextColorType::DailyBoxOutline4: return QVColor::DailyBoxOutline4;
    case TextColorType::DailyDay1Outline: return QVColor::DailyDay1Outline;
    case TextColorType::DailyDay2Outline: return QVColor::DailyDay2Outline;
    case TextColorType::DailyDay3Outline: return QVColor::DailyDay3Outline;
    case TextColorType::DailyDay4Outline: return QVColor::DailyDay4Outline;
    case TextColorType::DailyDay5Outline: return QVColor::DailyDay5Outline;
    case TextColorType::DailyDay6Outline: return QVColor::DailyDay6Outline;
    case TextColorType::DailyDay7Outline: return QVColor::DailyDay7Outline;
    // Catches not only None but also numbers that name no enumerator, such as 7, which lies
    // between AlertText_OneShot (4) and AlertTitleOutline_Normal (11). A new enumerator that gets
    // no case above comes out white too, without an error at run time.
    default: return Color::White();
    }
}

Color ColorU::GetBannerTextColor(LevelDifficultyType type) {
    // In the level pass Shown turns Normal into Hard, so the text becomes BannerText_Hard.
    // Switching on the raw type would put normal text on the hard line sprite that
    // GetBannerLineBGName picks then.
    switch (DifficultyUIU::Shown(type)) {
    case LevelDifficultyType::Hard: return QVColor::BannerText_Hard;
    case LevelDifficultyType::SuperHard: return QVColor::BannerText_SuperHard;
    case LevelDifficultyType::OneShot: return QVColor::BannerText_OneShot;
    // Normal has no case of its own and lands here with the remaining difficulties, just as
    // EntryFor in DifficultyUIU falls back to the Normal entry.
    default: return QVColor::BannerText_Normal;
    }
}
