// How often the online features refresh, and which of them are open. The remote configuration may change each.
#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>

// The player's row in the level pass's leaderboard.
struct LevelPassRankData {
    std::string accountId;
    std::string rankId;
    std::string name;
    int keyCount = 0;
    int avatar = 0;
    int headBorder = 0;
    int nameStyle = 0;
    int badge = 0;
    int64_t keyTime = 0;
    int region = -1;
};

namespace FirebaseDbMgr {

inline bool isOpenListen = false; // ranks are listened to, not polled
inline bool isCloseTeamChat = false;
inline bool isRealTimeChat = true;
inline bool isOpenCupViewProfile = true;
inline int CupDataVersion = 5;

// Seconds between refreshes of the two cups' ranks: 3 for the top places, 2 for the middle, 1 for the rest.
inline int updateCd_1 = 3600, updateCd_2 = 300, updateCd_3 = 120;
inline int updateCd2_1 = 3600, updateCd2_2 = 300, updateCd2_3 = 120;

// Milliseconds.
inline int updateTeamDataCd = 14'400'000;
inline int updateTeamChatCd = 30'000;
inline int updateCurTeamDataCd = 600'000;
inline int updateUserDataCd = 14'400'000;
inline int updateRankCd = 14'400'000;
inline int updateTeamRecommendationCd = 1'800'000;
inline int updateTeamRequestCd = 300'000;
inline int updateUserApplyCd = 1'800'000;

// The advert revenue, in dollars, at which a player's first week is reported.
inline double ADValueThreshold_D7 = 50;

// What a won level writes to the backend; nothing waits for the answers.
void FirstAddPlayerLevelPassToServer(const std::string& name, int keyCount, DateTime passEndUtc);
void SavePlayerLevelPassData(const LevelPassRankData& row);
void SaveTeamBattleData();
void SaveTeamTournamentData();

}
