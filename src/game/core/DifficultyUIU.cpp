/*
 * Picks the sprite names and label styles for a level's difficulty out of parallel four-entry
 * tables. Most getters first pass the type through Shown, which applies the level pass, and then
 * through EntryFor, which turns it into a table position. The only outside state is
 * GameMgr::IsInLevelPass, read anew on each call, so the same type can give another name once that
 * flag changes.
 */
#include "game/core/DifficultyUIU.h"

#include "game/core/GameMgr.h"

#include <array>

namespace DifficultyUIU {
namespace {

// Normal, Hard, SuperHard, OneShot.
using Names = std::array<const char*, 4>;
using Styles = std::array<LabelColorType, 4>;

// EntryFor finds an entry by its position alone, so in this table and those below, swapping two
// names would dress one difficulty as another without any error.
constexpr Names alertBGNameList{"AlertBg", "AlertBg_Hard", "AlertBg_SuperHard", "AlertBg_OneShot"};
constexpr Names titleName_1Line{"Title", "Title_Hard", "Title_SuperHard", "Title_OneShot"};
constexpr Names titleName_2Line{"Title", "Title_Hard2", "Title_SuperHard2", "Title_OneShot2"};
constexpr Names startGameBtnName{"StartGameBtn_Normal", "StartGameBtn_Hard", "StartGameBtn_SuperHard",
                                 "StartGameBtn_OneShot"};
constexpr Names outOfStepTipsBGNameList{"NoStepBg_Normal", "NoStep_Hard", "NoStep_SuperHard", "NoStep_Onece"};
constexpr Names outOfStepBGNameList{"OutOfStepAlert_BG_Normal", "OutOfStepAlert_BG_Hard", "OutOfStepAlert_BG_SuperHard",
                                    "OutOfStepAlert_BG_OneShot"};
// OneShot has no background of its own here and repeats the normal one; the fourth entry must
// stay, or the array would end in a null pointer.
constexpr Names winningStreakBGNameList{"normalBg", "hardBg", "superHardBg", "normalBg"};
constexpr Names bannerLineNameList{"Bottom2_Normal", "Bottom2_Hard", "Bottom2_SuperHard", "Bottom2_OneShot"};
constexpr Styles colorTitleNameType{
    LabelColorType::Outline6_AlertTitleOutline_Normal, LabelColorType::Outline12_AlertTitleOutline_Hard,
    LabelColorType::Outline14_AlertTitleOutline_SuperHard, LabelColorType::Outline13_AlertTitleOutline_OneShot};
constexpr Styles colorLoadingType{
    LabelColorType::Outline35_LoadingText_Normal, LabelColorType::Outline36_LoadingText_Hard,
    LabelColorType::Outline37_LoadingText_SuperHard, LabelColorType::Outline38_LoadingText_OneShot};

template <class T>
T EntryFor(const std::array<T, 4>& table, LevelDifficultyType type) {
    // Type 2 gives index 1, the second entry. Type 0 wraps round to the largest size_t, so the one
    // comparison below catches it together with types above 4, and both get the first entry.
    const size_t index = size_t(type) - 1;
    return table[index < table.size() ? index : 0];
}

}

// Only Normal changes. Coin and rescue levels keep their type even in the level pass and so still
// fall back to the Normal entries. Applying this twice gives the same result as once.
LevelDifficultyType Shown(LevelDifficultyType type) {
    return type == LevelDifficultyType::Normal && GameMgr::IsInLevelPass ? LevelDifficultyType::Hard : type;
}

std::string GetBGName(LevelDifficultyType type) { return EntryFor(alertBGNameList, Shown(type)); }

std::string GetTitleName_1Line(LevelDifficultyType type) { return EntryFor(titleName_1Line, Shown(type)); }

std::string GetTitleName_2Line(LevelDifficultyType type) {
    // A level that only looks hard has no second line to say so.
    return Shown(type) == type ? EntryFor(titleName_2Line, type) : GetTitleName_1Line(type);
}

std::string GetStartGameButtonName(LevelDifficultyType type) { return EntryFor(startGameBtnName, type); }

std::string GetOutOfStepTipsBGName(LevelDifficultyType type) { return EntryFor(outOfStepTipsBGNameList, Shown(type)); }

std::string GetOutOfStepBGName(LevelDifficultyType type) { return EntryFor(outOfStepBGNameList, Shown(type)); }

std::string GetWSBGName(LevelDifficultyType type) { return EntryFor(winningStreakBGNameList, Shown(type)); }

std::string GetBannerLineBGName(LevelDifficultyType type) { return EntryFor(bannerLineNameList, Shown(type)); }

LabelColorType GetTitleTextColorType(LevelDifficultyType type) { return EntryFor(colorTitleNameType, Shown(type)); }

LabelColorType GetLoadingColorType(LevelDifficultyType type) { return EntryFor(colorLoadingType, Shown(type)); }

}
