// One member of a team, as the team's record stores it.
#pragma once

#include "game/social/TeamRole.h"

#include <string>

struct TeamMemberData {
    std::string id;
    TeamRole role = TeamRole::None;
    std::string name;
    int headIconId = 0;
    int headBorderId = 0;
    int nameStyleId = 0;
    int badgeId = 0;
    int lv = 0;
    int key = 0;

    TeamMemberData(const std::string& memberId, const std::string& wire);
    std::string ToServerString() const;
};
