// The state that all modules share for the length of a run. Nothing here is saved. Float times are game time.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Time.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/player/MaxLvData.h"

class LevelCacheData;
class MaterialProperties;

// How far the start of a level has gone.
ENUM(GameStartStage, Start, UnlockElementEnd, PreAdd5StepEnd, GuideEnd, StartItemEnd, WinningStreakItemEnd);

// How much of an unfinished level can be resumed.
ENUM(LevelCacheDataType, None, All, StartOnly);

// One bit for each test. None is always set in a player's state.
ENUM(ABTestGroup, None = 1, NewHelpScene1Test = 16, PropellerB = 32, Is_Use_CachedBundleFiles = 64, Test_ElementB = 256,
     Test_ElementC = 512, Is_Use_KVGroup_10 = 1024, Rescue24TestB = 16777216, Rescue24TestC = 33554432);

// The dates between which an event has a seasonal look.
struct ActivityThemeTime {
    int Id = 0;
    ActivityTheme Theme = ActivityTheme::None;
    std::string StartTime;
    std::string EndTime;
};

namespace GameMgr {

// Scene, launch and run
inline bool isLaunchProgressFinish = false; // the launch progress reached its end
inline bool LaunchScene_Closed = false;     // the launch screen has closed
inline bool isInLevelScene = false;         // the level or the rescue scene is being entered or shown
inline bool IsRescueLevel = false;          // the running level is a rescue-mode level (scene "RescueScene")
inline bool isSceneLoading = false;         // a scene load is in progress; windows are not opened meanwhile
inline std::string lastSceneName;           // name of the scene that was left by the last scene change
inline int levelRowCount = 11;              // row count of the level being loaded (banner room test)
inline bool isNewPlayer = false;            // this install started without a save
inline bool isLoadUserData = false;         // the saved player data has been loaded this run
inline bool isServerGeted = false;          // the cloud save was fetched or settled in this run
inline bool isVersionUpdate = false;        // the installed version differs from the version of the saved data
inline bool isReturnPlayer = false;         // the difficulty scores judged the player a returning player
inline int ReturnPhase = 0;                 // days away: 1 over 14, 2 over 30, 3 over 60
inline bool LaunchIgnoreFirstPop = false;   // skip the first round of home pop-ups
inline bool IsUS = false;                   // the player counts as located in the United States
inline bool IsRussia = false;               // the advert system chose its Russian-market network set
inline bool isRequringLogin = false;        // a sign-in is under way, so going to the background pauses nothing
inline float requringLoginResultTime = 0;   // nor does it for 2 s after this game time

// Level selection and level start
inline int lastSelectLevelId = 0;                         // read it through LastSelectLevelId
inline int lastSelectRescueLevelId = 0;                   // rescue level chosen to play
inline int lastSelectRescueId = 0;                        // rescue story scene chosen to play
inline bool isLevelPass = false;                          // the chosen level is started from the level-pass event
inline bool isLinkCointStore = false;                     // the coin shop is open because coins ran short
inline bool IsInLevelPass = false;                        // the running level belongs to the level-pass event
inline bool IsEnterLevelPass = false;                     // the home screen is showing the level-pass scene
inline bool isSuperColor = false;                         // the level being entered starts with the super colour
inline GameStartStage startStage = GameStartStage::Start; // how far the level-start sequence has gone
inline std::vector<int> sucessBuyStartItemIdList;         // pre-level boosters bought or chosen for the next level
inline std::vector<int> gameStartSelectItemIdList;        // pre-level boosters ticked in the pre-level window
inline bool unlockedNextLevelId = false;                  // the last level unlocked the next
inline bool FromCacheLevel = false; // the level is being started from the saved unfinished-level cache
inline LevelCacheDataType UseCacheLevelType = LevelCacheDataType::None; // how much of the cache to use
inline std::shared_ptr<LevelCacheData> CacheData;                       // the unfinished-level record being resumed
inline int beforeLevelIntAdNums = 0; // interstitials seen today when the board was built

// Board activity
inline int totalActivatingComboCount = 0;   // specials and combos still in flight
inline Time::Moment comboCountAddTime = 0;  // game-clock time of the last change of that count
inline int totalActivatingCakeCount = 0;    // large cake or TNT explosions in progress
inline Time::Moment cakeBrokenEndTime = 0;  // game-clock time at which the current cake explosion ends
inline int AnimCollectingCount = 0;         // collection animations of jars and machines still running
inline float ColorActiveCount = 0;          // colour-clearer effects in progress
inline Time::Moment ColorActiveTime = 0;    // game-clock time the last colour-clearer effect began
inline Time::Moment noMatchExchangTime = 0; // game-clock time of the last reshuffle of a board without moves
inline LevelCollectType LastOneGoalType = LevelCollectType::None; // kind of the last open goal
// The shared look of the plain pieces, made by the first board of a scene; dropped when the scene ends.
inline std::shared_ptr<MaterialProperties> FlexOriPropertyBlock;

// Per-level counters
inline int clearRedJewelCountInOneLevel = 0;    // red jewels cleared in this level
inline int generatePlaneCountInOneLevel = 0;    // planes created in this level
inline int oneOnOneEnergyCountInOneLevel = 0;   // energy earned for the one-on-one race in this level
inline bool isHadUsedBoosterInOneLevel = false; // an in-level booster was used in this level

// Home-screen presentation and pop-up bookkeeping
inline int currShowGoldCoinValue = 0;         // what the coin bar shows: it lags while coins fly
inline bool recordLastGameSuccess = false;    // the last level was won; the home pop-up queue consumes it
inline bool gameStartPoped = false;           // the pre-level window has been shown since the last home entry
inline bool isNeedFlyCoinOrStar = false;      // the home screen owes a coin or star flight to the top bar
inline int lastLevelHadGetCoinCount = 0;      // coins won in the last level, for the home flight and the win window
inline int lastLifeCount = -1;                // before the last level
inline int64_t lastLifeEndlessTime = -1;      // before the last level
inline int64_t lastDoubleEndlessTime = -1;    // before the last level
inline int levelPassRecordIdx = 0;            // before the last level
inline bool hasFirstLoginRewardsShow = false; // the reward for binding an account waits to be shown
inline bool isNeedShowHelpMail = false;       // the decoration scene asks the home screen to show its mail pop-up
inline float helpRewardsCD = 0;               // cool-down end of the decoration help rewards
inline bool isBpBuyPopuped = false;           // the battle-pass purchase pop-up has been shown this run
inline bool hasGuide = false;                 // a tutorial was shown on this home entry
inline bool hasActivityOpen = false;          // an event window was opened on this home entry
inline bool hasPopAlert = false;              // an automatic pop-up was shown on this home entry
inline bool PopAlertOver = false;             // the automatic home pop-ups of this home entry have all been shown

// Battle pass and merge guides
inline int isInLevelSceneBuyBPEndEarnSteps = 5; // extra moves for buying the pass when out of moves
inline int isInLevelSceneBuyBPEarnSteps = 5;    // and those that its offer shows
inline bool isBpGuide = false;                  // the battle-pass window's first-use guide is running
inline bool isMergeGuide = false;
inline bool isMerge2Guide = false;
inline bool isMerge3Guide = false;
inline bool isMerge4Guide = false;
inline bool isMerge5Guide = false;
inline bool isMerge6Guide = false;

// Level limits
inline int local_maxLevelId = 200;                // highest level the installed content offers
inline int local_maxLevelId_real = 200;           // highest level the installed content really holds
inline int local_helpGame_MaxCanPlaySceneId = 11; // highest decoration scene the installed content offers
inline int helpGame_MaxSceneId = 0;               // of the installed release schedule; 0 until it is read
inline std::optional<MaxLvData> curMaxLvData;     // the remote level limit now in force
inline std::optional<MaxLvData> nextMaxLvData;    // the next remote level limit, not yet open
inline std::optional<MaxLvJson> maxLvJson;        // the last remote level-limit table received

// Downloaded content
inline std::vector<int> HadDownloadedSceneList;    // decoration scene ids whose assets are on the device
inline std::vector<int> HadDownloadedRescueList;   // rescue scene ids whose assets are on the device
inline std::vector<int> HadDownloadedActivityList; // type + theme * 10000
inline bool isProfileItemDownloaded = false;       // the profile-item assets are on the device
inline bool isPlayerHeadDownloaded = false;
inline bool isPlayerHeadBorderDownloaded = false;
inline bool isPlayerNameStyleDownloaded = false;
inline OrderedMap<ActivityType, ActivityThemeTime> activityThemeTimeDic; // the theme windows that are open now

// Adverts
inline bool DeviceCanShowBanner = true;      // banners may be shown on this device
inline bool DeviceCanShowIntertitial = true; // interstitials may be shown on this device
inline bool IsOnlyNativeAdDevice = false;    // this device shows native adverts in place of full-screen ones
inline float InitAdTime = 0;                 // game-clock time at which the advert system finished initialising

// A/B tests
inline OrderedMap<int, std::string> abTestVersionMap; // test mask to the app version that introduced the test
inline OrderedMap<int, bool> AbtestInitedDic;         // test masks already assigned this run

// Teams and the ladder
inline constexpr int LIVES_REQUEST_CD = 4;            // hours between two life requests
inline constexpr int LadderMaxId = 26;                // the top tier
inline int LadderKeepMaxTierCount = 100;              // items a week that keep the top tier
inline constexpr int LadderGlobalBadgeStartId = 3601; // profile item ids
inline constexpr int LadderLocalBadgeStartId = 3611;
inline constexpr int LadderTierBadgeStartId = 3621;

// Nothing sets these two.
inline bool IsShowGamePause = false;
inline bool isPlayingFirstLaunch = false;

// The engine's time scale is the product of the play tester's factor and the debug menu's.
void SetGameTimeScale(float scale);
void SetEditTimeScale(float scale);
// Whether a developer's own time scale wins over the level speed.
void MarkDebugTimeScale();
void ClearDebugTimeScale();
// The player's level speed: 1, 2 or 3.
void SetLvSpeed(int lvSpeed);
void OutLvSpeed();

inline bool IsUseCacheLevelContent() { return FromCacheLevel && UseCacheLevelType == LevelCacheDataType::All; }
// The highest unlocked level while none is chosen.
int LastSelectLevelId();
// The lives that a season of the pass adds to the most a player holds while it runs.
inline constexpr int kPassExtraLives = 3;
int LifeMaxCount();

// What keeps the board busy. Each gives up after a while, in case a count was never lowered.
bool isCakeBombing();
// Forgets what the last board had running, as either kind of level begins.
void ResetBoardBusyCounts();
// The frame rate of a board on this device; a development build may choose its own.
int LevelFrameRate();
bool hasActivingCombo();
bool hasColorActive();
bool isNoMatchExchanging();

// The installed limits, or the released ones where those are higher.
int maxLevelId();
int maxLevelId_real();
int helpGame_MaxCanPlaySceneId();
// Bounds a scene id by the last chapter that this device can show.
int ClampDebugHelpSceneId(int sceneId);

// Whether the player is on the test's B side.
bool IsInABTest(ABTestGroup group);
bool IsInLevelABTest(int level);
// The folder of the player's level variants; empty outside the test.
std::string GetLevelABTestFold(int level);
// The tables, in the player's variant.
std::string GetNewFriendTaskConfigName();
std::string GetElementGuidanceConfigName();
bool IsJoinInABTest(ABTestGroup group);
void JoinInABTest(ABTestGroup mask);
void SetABTestA(ABTestGroup mask);
void SetABTestB(ABTestGroup mask);
void RemoveABTest(ABTestGroup mask);
// Joins on one side.
void EditorDebugJoinABTest(ABTestGroup mask, bool isB);
// Reads the remote values, and draws a new player's test. At launch, and after each fetch.
void InitABTestGroups();
// Applies the remote switches.
void InitRemotwABTestGroup();
// Keeps a switch for the next launch. After each activation of the remote configuration.
void ABTestGroups_OnRemote();

// Nothing until the remote configuration has been fetched, or when it lacks the key.
std::optional<std::string> FetchedRemoteValue(std::string_view key);
void ReadRemoteValues();
// The group of the battle pass's last offer, by country.
bool IsBpBuyGroupA();

// Finds the open windows of "<type>^<theme>,<start>,<end>|...;...". Empty: the text that was saved.
void CheckActivityTheme(std::string_view themes = {});
// The look the calendar gave the kind at the moment `at`: None outside its windows.
ActivityTheme ThemeAt(ActivityType type, int64_t at);
// Sets ReturnPhase.
void CheckReturnPlayer();
// Keeps the schedule, and applies the highest of its releases that is open.
void UpdateRemoteUnlockLv(std::optional<MaxLvJson> releases);
// Notes the values from which the home bars will animate.
void RecordItemNumber();
// The coins that the first binding of a save to an account brings.
inline constexpr int kBindAccountCoins = 100;
void PickBindAccountRewards();
// The same reward where its coins went into a save before that save was written over this phone's, with the mark
// that they were paid: counted as gained, flown home and reported, and not granted again.
void PickBindAccountRewardsPaidIntoTheSave();

// The preferences that record what is on the device.
inline constexpr char kSceneListKey[] = "HadDownloadedSceneList";
inline constexpr char kRescueListKey[] = "kHadDownloadedRescueList";
inline constexpr char kActivityListKey[] = "HadDownloadedActivityList";
inline constexpr char kProfileItemsKey[] = "kHadDownloadedProfileItems";
// Saved with the new version that an update's launch records, until the decoration screen has looked at whether the
// room shown is the current one: a launch killed before it gets there still owes the player that look.
inline constexpr char kRoomCheckOwedKey[] = "UpdateRoomCheckOwed";

// Each Init reads its saved list; with isInit a Set leaves the saving to its caller.
void InitDownloadScenes();
void InitDownloadRescue();
void InitDownloadActivities();
void InitDownloadProfileItems();
void SetDownloadScene(int id, bool isInit = false);
void SetDownloadRescue(int id, bool isInit = false);
// A negative theme stands for that of the event's open window.
void SetDownloadActivity(ActivityType type, int theme, bool isInit = false);
void SaveHadDownloadedSceneList();
void SaveHadDownloadedRescueList();
void SaveHadDownloadedActivityList();
bool IsSceneDownloaded(int id);
bool IsRescueDownloaded(int id);
bool IsAllSceneDownloaded();
// Without a theme, in the look that the player's run of the event has.
bool IsActivityDownloaded(ActivityType type);
bool IsActivityDownloaded(ActivityType type, ActivityTheme theme);
// The scene itself or, while it is not downloaded, the last one before it that is. Below 1: the current scene.
int GetShowSceneId(int id = -1);

// Switches off the kinds of advert that this device cannot show.
void InitDeviceAdSettings();
// Whether a model or code name is that of a device too weak for banners and full-screen adverts.
bool IsNoBannerOnlyNativeDevice(std::string_view device);

// The numeric parts of a version.
std::vector<int> GetVersionInt(std::string_view version);
// Whether version1 is version2 or later. A missing part counts as -1.
bool CheckVersions(std::string_view version1, std::string_view version2);

}
