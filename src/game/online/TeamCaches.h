// The backend's local caches of teams and of other players' profiles.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"

#include <optional>
#include <string>

struct TeamData {
    int id = -1;
    std::string name;
    int badge = -1;
    int teamType = 0;                                 // 0: joining needs approval
    OrderedMap<std::string, std::string> members;     // member id: member wire string, changed in place
    OrderedMap<std::string, std::string> memberDatas; // member id: activity text
};

class TeamLocalData {
public:
    // Null when absent and, unless forced, when older than the team cache age.
    TeamData* GetCurTeamData(int teamId, bool isForce);
};

class TeamAndPlayerInfoData {
public:
    // The cached part of a player's save; none when absent or older than the user-data refresh time.
    std::optional<ValueMap> GetPlayerProfileData(const std::string& playerId);
    // Stamped with now.
    void SetPlayerProfileData(const std::string& playerId, const ValueMap& record);
};

namespace FirebaseDbMgr {

TeamLocalData& teamLocalData();
TeamAndPlayerInfoData& teamAndPlayerInfoData();

}
