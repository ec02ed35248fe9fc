// One member of a team, as the team's record stores it: role_head[.badge][.region]_border[.style]_lv_key_helps_name.
#pragma once

#include "game/social/TeamRole.h"

#include <string>

struct TeamMemberData {
    std::string id; // account id, database form
    TeamRole role = TeamRole::None;
    std::string name;
    int headIconId = 0;
    int headBorderId = 0;
    int nameStyleId = 0;
    int badgeId = 0;
    int region = 0;
    int lv = 0;
    int key = 0;
    int helps = 0; // helps given this week

    TeamMemberData() = default;
    // Fewer than seven fields set only the id.
    TeamMemberData(const std::string& memberId, const std::string& wire);
    std::string ToServerString() const;
    // The player's own entry shows the player as now: name, picture, frame, name style and badge,
    void TakePlayersProfile();
    // and with them the highest level and the level-pass keys.
    void TakePlayersState();
};
