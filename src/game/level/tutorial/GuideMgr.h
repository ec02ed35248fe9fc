// Starts the tutorials when their windows and levels come up, chains their steps and remembers which are done.
// A tutorial is the rows of one id in GuideCFG, one row a step; the overlay GuideView shows each step.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/StoryTables.h"

#include <map>
#include <optional>
#include <vector>

namespace GuideMgr {

// The kinds of tutorial, the rows' Type.
inline constexpr int kTypeCommon = 0;
inline constexpr int kTypeTapSpecial = 1;
inline constexpr int kTypeCombineSpecials = 2;
inline constexpr int kTypeActivity = 3;
inline constexpr int kTypeNamed = 4;
// When a tutorial counts as done, the rows' Complete.
inline constexpr int kCompleteAtStart = 0;
inline constexpr int kCompleteOnWin = 3;
inline constexpr int kCompleteOnAction = 4;
// The two scenes that have tutorials of their own.
inline constexpr int kSceneHome = 0;
inline constexpr int kSceneLevel = 1;

inline constexpr std::string_view kGuideViewKey = "Prefabs/UI/CommonUI/Guide/GuideView";

inline bool isEnableGuide = true;
inline bool IsStoryMapGuide = false;
// The second step of the speed button's tutorial is on screen.
inline bool IsInGuide1041_2 = false;
// The cells that the player may touch during the step on screen; empty: any.
inline std::vector<int> guideTiles;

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
bool TriggerSpecialGuide_TempMini(const GuideVo& guide);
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

// The ids that other screens start or test.
inline constexpr int editNameGuideId = 1017;
inline constexpr int teamGuideId = 1018;
inline constexpr int rescueGuideId1 = 1023;
// The rescue scene's tutorials: the first rescue story, how to swap on the first board of the first story, the
// countdown, and the 24-hour rescue.
inline constexpr int rescueGuideId2 = 1024;
inline constexpr int rescueGuideId3 = 1025;
inline constexpr int rescueGuideId4 = 1026;
inline constexpr int rescue24GuideId = 1031;
inline constexpr int superColorStartGuideId = 1032;
// The tutorial that shows the super colour's ring moving.
inline constexpr int superColorMoveGuideId = 1033;
inline constexpr int ladderGuideId = 1039;
inline constexpr int ladderGuideId2 = 1040;
inline constexpr int speedGuideId = 1041;

bool IsEnableGuide();
void SetEnableGuide(bool enable);
bool IsGuideCompleted(int guideId);
// The same test, as the rescue screens ask it.
bool IsGuideFinished(int guideId);
// Starts a tutorial by id, without asking whether it is due.
void ShowGuide(int guideId);
void ResetScene();
// Starts a tutorial that code asks for, and says whether it started.
bool TriggerSpecialGuide(const GuideVo& guide);
bool IsHaveSpecialGuide(const GuideVo& guide);
bool HasSpecialGuide(const GuideVo& guide);
// The overlay reports the end of a step, or a skip that ends the whole tutorial.
void GuideStepComplete(const GuideVo& guide);
void ForceCompleteGuide(const GuideVo& guide);
// Whether the row's level (and window) condition holds now.
bool CheckTrigger(const GuideVo& guide);
// Warms up the window that a tutorial's first step leads into, with the assets that window's own preload names.
void TriggerGuide_PreLoad(const GuideVo& guide);

// A live event's tutorial, by the event's type.
bool IsHaveShowActiviyGuide(int activityType);
bool HasActiviyGuide(int activityType);
bool ShowActiviyGuide(int activityType);
// Opens the overlay on the event's first step and nothing else: no test, and it does not become the running guide.
void JustShowGuideView(int activityType);

// The named tutorials of the home screen's pop-up queue.
bool IsCanShowEditNameGuide();
bool ShowEditNameGuide();
bool IsCanShowTeamGuide();
bool ShowTeamGuide();
bool IsCanShowLadderGuide();
bool ShowLadderGuide();
bool IsCanShowShopSpinGuide();
bool ShowShopSpinGuide();
// The actions that the named tutorials wait for.
void CheckEditNameGuide();
void CheckTeamGuide();
bool CheckLadderGuide();

// The combine tutorial's step for two neighbouring specials on a board of that many rows.
GuideVo CombineStep(GuideVo row, int elementIndex1, int elementIndex2, int boardRows);

// The step on screen; none between tutorials.
const std::optional<GuideVo>& CurrentGuide();
// The tutorials shown in this level that wait for it to be won (or are not shown again in it).
const std::map<int, GuideVo>& LevelFinishGuides();
// The rows that the board tutorials rewrite before they show them.
const std::optional<GuideVo>& UseSpecialItemGuide();
const std::optional<GuideVo>& CombineItemGuide();

}
