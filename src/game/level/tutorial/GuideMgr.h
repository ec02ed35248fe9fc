// Starts the tutorials when their windows and levels come up.
#pragma once

#include "engine/scene/Component.h"

namespace GuideMgr {

inline bool isEnableGuide = true;
inline bool IsStoryMapGuide = false;
// The second step of the speed button's tutorial is on screen.
inline bool IsInGuide1041_2 = false;

void InitGuide();
// Has the guides built again from their table.
void ResetGuideCfg();
bool IsInGuide();
// Whether the tutorial on screen has finished appearing, and takes input.
bool IsGuideShowReady();
// Whether the player may touch that cell now.
bool CheckTileGuide(int elementIndex);
bool IsSwapTileGuide();
// The tutorials for tapping and for combining specials. The first answers whether it was shown.
bool ShowSpecialElement(int elementIndex);
bool IsHaveCombineSpecialElementsGuide();
void ShowCombineSpecialElements(int elementIndex1, int elementIndex2);
// The same, in the mini levels that the story room's tasks start.
bool ShowSpecialElement_TempMini(int elementIndex);
bool IsHaveCombineSpecialElementsGuide_TempMini();
void ShowCombineSpecialElements_TempMini(int elementIndex1, int elementIndex2);
// The player is being shown how to swap two specials, so a tap must not fire one.
bool IsInCombineSpecialGuide();
void OpenUI(std::string_view uiName);
void CloseUI(std::string_view uiName);
void LoadLevel();
// Shows the first tutorial that is due on that kind of screen; answers whether one was shown.
bool CheckGuide(int sceneType);
// Shows the speed button's tutorial when it is due; answers whether it was shown.
bool CheckLvSpeedGuide();
// Whether that tutorial is on screen now.
bool IsInGuideById(int guideId);
void FinishLevel(int levelId);
// A mini level of the story room has been won.
void FinishLevel_TempMini();

// The rescue scene's tutorials: the first rescue story, how to swap on the first board of the first story, the
// countdown, and the 24-hour rescue.
inline constexpr int rescueGuideId2 = 1024;
inline constexpr int rescueGuideId3 = 1025;
inline constexpr int rescueGuideId4 = 1026;
inline constexpr int rescue24GuideId = 1031;
bool IsGuideFinished(int guideId);
void ShowGuide(int guideId);
void ResetScene();
// Starts a tutorial that code asks for, and says whether it started.
bool TriggerSpecialGuide(const struct GuideVo& guide);

// The tutorial that shows the super colour's ring moving.
inline int superColorMoveGuideId = 0;
// Offers the tutorial of a live event's entry, by its type.
void ShowActiviyGuide(int activityType);

}
