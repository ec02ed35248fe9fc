// Opens and closes the live events, and hands them what happens in the game.
#pragma once

#include "engine/core/Lists.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Routine.h"
#include "game/events/ActivityType.h"
#include "game/events/mission/MissionData.h"

#include <array>
struct ActivityListVo;

class ActivityMgr {
public:
    // The kinds whose downloaded content depends on their theme.
    static constexpr bool IsActivityTheme(ActivityType type) {
        using enum ActivityType;
        return IsAnyOf(type, BattlePass, WeekendGift, NewYearGift, Merge2, Merge, MonthlyGift, Merge4, Merge5);
    }

    // Set by the remote configuration.
    static inline OrderedMap<ActivityType, int> forceCloseActivitys;

    static void Init();
    static Routine CheckActivityResDownloadState();

    static inline bool IsShowingMissionTips = false;
    static bool IsMissionTipsActivityOpening(int missionId);
    static void DiscardClosedActivityMissionTips(int missionId);
    // Drops the mission tips that wait to be shown.
    static void ClearAllMissionTips();

    // The races whose panels the pre-level window pages.
    static bool HasCWReward();
    static bool IsCumulativeWinsRaceInitialized();
    static bool IsCWRaceFinished();
    static bool HasBRReward();
    static bool IsBalloonRaceRaceInitialized();
    static bool IsBRRaceFinished();

    // The super colour: what the last level added, and what was before it.
    static inline int superColorAddNum = 0;
    static inline int lastSuperColorState = 0;
    static inline int lastSuperColorNum = 0;
    static inline bool superColorLossOfferShown = false;

    static inline bool isLevelFirstFailedToday = false;
    static void CheckDoubleTime();
    static void SetWinningStreakRewards();
    static void SetWinningStreakRewardsByCache();
    // Tells the passes, the collecting events, the new player's tasks and the team events that a level begins.
    static void EnterLevelEvents(bool fromCache);
    // The battle pass and the collecting events look at their time windows again.
    static void ResetBattlePassActivity(bool isInLevel);
    static void CheckCollectActivity(bool isInLevel);

    static void SetNewDay();
    static int GetLevelPassState();
    // Whether the remote configuration has shut the team tournament.
    static bool IsTeamTournamentForceClosed();
    static int GetLevelPassLevel();

    // Hands a finished rescue row to the open events. Answers whether the level pass took keys.
    static bool CollectActivityItems_Rescue();
    // These hear of a won level. CollectActivityItems answers whether the level pass has advanced.
    static void UnlockNewLevel();
    static bool CollectActivityItems();
    static void NotifyPiggyBankSuccess(int coins);
    static void NotifyBalloonDogSuccess();
    static void NotifyCumulativeWinsSuccess();
    static void NotifyBalloonRaceSuccess();
    // And these of a level that is given up.
    static void SuperColorFailure();
    static void NotifyBalloonDogFailed();
    static void NotifyBalloonRaceFailed();

    // The offers that are running, for the windows that show their banners.
    static inline bool isBpTicketActivated = false; // the battle pass is bought
    static inline bool isDoubleTime = false;        // level rewards count twice
    static inline ActivityType newYearType = ActivityType::None;
    static inline ActivityType monthlyGiftType = ActivityType::None;
    static inline ActivityType weekendType = ActivityType::None;
    static bool IsPBFull();
    // The hamburger cup's multiplier, by the streak before the level (1 to 5).
    static constexpr std::array<int, 5> LevelHamburgerMultipleArr{1, 5, 10, 20, 100};

    // Merge items for each merge event; each sets the event's red dot and saves its record.
    static void AddMergeItems(int count);
    static void AddMerge2Items(int count);
    static void AddMerge3Items(int count);
    static void AddMerge4Items(int count);
    static void AddMerge5Items(int count);
    static void AddMerge6Items(int count);

    // The rows of the events that may announce themselves at home, in the order of their pop-ups.
    static inline std::vector<const ActivityListVo*> popupActivityList;
    // Collect-event items won in the last level and not yet counted at home.
    static inline int levelCollectNum = 0;
    // The event's own show rules. Always false while it is closed.
    static bool CheckActivityPopup(ActivityType type, bool isInLevel);
    static void CheckMainSceneMissionTips();
    // The end of the collect event that is not closed, red first; -1 without one.
    static int64_t GetCollectActivityEndTime();
    // The level id of the n-th level of the level pass.
    static int GetLevelPassLevel2(int index);
    // The level pass reads its state again when the home screen has started.
    static void SetLevelPassActivityData();

    static void AddMission1Progress(Mission1Type type, int progress);
    // Shows the mission tip of that mission type when its progress has just moved.
    static void CheckMissionTips(int missionType);
    static void AddMission2Progress(Mission2Type type, int progress);
    static void CreditMissions(Mission1Type first, Mission2Type second, int progress) {
        AddMission1Progress(first, progress);
        AddMission2Progress(second, progress);
    }
};
