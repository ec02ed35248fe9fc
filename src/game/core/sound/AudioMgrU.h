// Which music each scene plays, and the feedback of the settings' switches. Every track starts afresh.
#pragma once

#include <array>
#include <string_view>

namespace AudioMgrU {

inline constexpr std::array<std::string_view, 4> LevelBGMs = {"LevelScene/BGM_InLevel01", "LevelScene/BGM_InLevel03",
                                                              "LevelScene/BGM_InLevel02",
                                                              "LevelScene/BGM_InLevel_Christmas"};
inline constexpr std::array<std::string_view, 2> RescueLevelBGMs = {"LevelScene/Save_BGM1", "LevelScene/Save_BGM2"};

void PlayBGM_InLevelScene();
void PlayBGM_InMainScene();
void PlayBGM_InLevelPass();
void PlayBGM_InRescueLevelScene();
void PlayBGM_InStoryDecorate();
void PlayBGM_InHelpSceneOrMain();
void PlayBGM_ContinueBgMusic();

void PlayToggleClickSound();
void PlaySettingVibrate();

}
