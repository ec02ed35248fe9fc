// The game's named numbers and switches. Those that are not constexpr can be changed from the debug panels.
// Lengths are in the board's world units, times in seconds unless marked.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>

class Curve;
enum class LabelColorType : int;

namespace QVConst {

// Below 1: a development build. 2: a release build. Ask DebugMgr.
inline int kDebugMode = 2;
inline constexpr int kLogLevel = 0;

// One-shot levels have the ids kOneShotStartLevel + 1 to kOneShotStartLevel + kOneShotLevelRange.
inline constexpr int kOneShotStartLevel = 100000;
inline constexpr int kOneShotLevelRange = 200;

inline constexpr int kLifeMaxCount = 5;
inline constexpr int kLifeRefillTime = 1'800'000;           // ms
inline constexpr int kLifeAdRecoverCountDownTime = 300'000; // ms
inline constexpr int kHelpGame_MaxCanPlaySceneId = 11;
inline constexpr int kHelpGame_MaxVideoId = 2;

// The board
inline constexpr int kRowMax = 11;
inline constexpr int kColMax = 9;
inline constexpr int kChesskScreenRow = 11; // of one screen; a board may span several
inline constexpr int kChesskScreenCol = 9;
inline constexpr float kTileSizeX = 1.16f;
inline constexpr float kTileSizeY = 1.16f;
inline constexpr int kScreenHMin = 1728;
inline constexpr float MaxDis = 2.0f;
inline constexpr int kLayerOrderMax = 88888;
inline const Color kFrameColor{0.64f, 0.25f, 0.93f, 1.0f}; // of the rescue board
inline constexpr float ExchangeTime = 2.0f / 15;
inline float SensitivityRate = 0.5f; // the part of a tile after which a drag is a swap
inline constexpr bool ColorAtkGroundIsSpecial = true;
inline constexpr float girlAvatar_Nervous_LimitStep = 3.0f;

// From the top-left cell of a large element to its centre
inline const Vec3 offsetPos_1_2_H{kTileSizeX * 0.5f, 0, 0};
inline const Vec3 offsetPos_1_2_V{0, kTileSizeX * -0.5f, 0};
inline const Vec3 offsetPos_2_2{kTileSizeX * 0.5f, kTileSizeY * -0.5f, 0};
inline const Vec3 offsetPos_3_3{kTileSizeX, -kTileSizeY, 0};

// Falling
inline float kBaseDropSpeedInit = 5.0f;
inline float kBaseDropSpeedMax = 23.2f;
inline float kBaseDropSpeedAccInit = 33.4f;
inline float kBaseDropIntervalDuration = 0.0424f;
inline const float& kDropSpeedInit = kBaseDropSpeedInit;
inline const float& kDropSpeedMax = kBaseDropSpeedMax;
inline const float& kDropSpeedAccInit = kBaseDropSpeedAccInit;
inline const float& kDropIntervalDuration = kBaseDropIntervalDuration;
inline constexpr float kAltDropSpeedInit = 6.2f;
inline constexpr float kAltDropSpeedMax = 18.0f;
inline constexpr float kAltDropSpeedAccInit = 36.0f;
inline constexpr float kAltDropIntervalDuration = 0.055f;
// Whether a piece still on its way into a cell counts for a match. 0: never; 1: in vertical checks, or once it
// fills the cell; anything else: always.
inline int matchWaitMoreGridCount = 1;

// Landing: a bounce and a tilt, each with the range of its size and of its duration
inline bool useLogicDropEndMove = true;
inline float kDropSpeedOneGrid = 6.0f;
inline float minPosOff = 0.02f;
inline float maxPosOff = 0.06f;
inline float minPosOffT = 0.08f;
inline float maxPosOffT = 0.4f;
inline float minRotOff = 0.3f;
inline float maxRotOff = 1.0f;
inline float minRotOffT = 0.3f;
inline float maxRotOffT = 0.3f;
Curve& DropPosCurve();

// The flying plane
inline float kPlaneCircleRadius = 1.74f;
inline float kPlaneSpeed = 11.0f;
inline float kPlaneFlyTime = 0.9f;
inline float kPlaneFlyTimeOffset = 0.2f;
inline bool kPlaneIsKeepSpeed = false;
inline bool kPlaneIsCheckSide = true;
inline constexpr int PlaneCrazyRemainStep = 5;

// Defaults of level data
inline constexpr int BubbleMachineGenBubbleDefaultCount = 5;
inline constexpr int BedsideTableGenJewelDefaultCount = 3;
inline constexpr int GenMidGummyRate_V = 50;

// Sentinels
inline constexpr int kBigInt = 88888888;
inline constexpr int kSmallInt = -88888888;
inline const Vec3 kBigVector3{88888888.0f, 88888888.0f, 88888888.0f};

inline constexpr int NumberHummanRead = 1000; // from here on thousands are grouped
inline constexpr float kFrameTime = 1.0f / 60;

// Level thresholds of the three ways that lead a new player on to the next level
inline constexpr int kUseSuccessOutAutoShowGameStartLv_Help = 4;
inline constexpr int kUseSuccessOutAutoShowGameStartLv_Finger = 5;
inline constexpr int kUseSuccessOutAutoShowGameStartLv_Pop = 5;

inline constexpr bool enableAdmobNative = true;
inline constexpr float LevelPassCoinScale = 0.3f;
inline bool EnableVibrate = false;
// Team, chat and card records count seconds from here, in seconds since 1970.
inline constexpr int64_t BaseTime = 1'748'000'000;

inline bool DebugUserId = false;
inline bool DebugTeam = false;
inline bool DebugUserDataUpload = false;
inline int DebugTeamActivityScore = 0;
inline bool DebugStackTrace = true;

// The background picture of each badge slot, and each badge's index into QVColor::TeamBadgeColors
inline constexpr std::array TeamBadgeBgs{1, 2, 3, 4, 5, 6, 7, 8, 3, 9, 10, 1, 8, 6, 4, 11};
inline constexpr std::array TeamBadgeColors{4, 0, 2, 0, 0, 4, 6, 2, 0, 2, 4, 0, 4, 0, 6, 0, 4, 0, 0, 6, 0, 4, 3, 1, 0,
                                            2, 4, 0, 5, 4, 0, 6, 0, 4, 6, 0, 0, 4, 6, 5, 0, 2, 4, 0, 2, 4, 0, 0, 0, 4,
                                            6, 0, 4, 0, 6, 2, 6, 2, 0, 4, 5, 4, 0, 6, 4, 4, 0, 0, 0, 4, 6, 1, 0, 2, 4,
                                            6, 4, 0, 6, 0, 0, 4, 0, 6, 4, 0, 6, 2, 0, 2, 4, 0, 5, 4, 0, 4, 0, 4, 0, 6};

inline constexpr std::array LevelPassTxtOutlineColors{LabelColorType{43}, LabelColorType{48}, LabelColorType{37}};
// By region
inline constexpr std::array LadderLocalRankBadgeRegionColor{LabelColorType{29}, LabelColorType{2}, LabelColorType{43},
                                                            LabelColorType{7}};
inline constexpr std::array LadderLocalRankBadgeRegionPosY{-70.0f, -70.0f, -74.0f, -76.0f};
inline constexpr std::array LadderLocalRankBadgeRegionPosY_Big{-13.0f, -13.0f, -27.0f, -30.0f};

} // namespace QVConst
