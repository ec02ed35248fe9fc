#include "engine/core/Fault.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamMemberData.h"

void TeamHelper::UpdateUserData(bool, bool) { NOT_BUILT(); }
void TeamHelper::AddFreeLives(Callback<>) { NOT_BUILT(); }
void TeamHelper::AddFreeCards() { NOT_BUILT(); }
void PlayerTeamData::CheckTeamActivityTime() { NOT_BUILT(); }
void PlayerTeamData::AddPassLvCount(int, int, int, int) { NOT_BUILT(); }
void TeamHelper::GetTeamInfo(int) { NOT_BUILT(); }
FIELDS(TeamBadge);
void TeamBadge::Init(int) { NOT_BUILT(); }
FIELDS(TeamInfoAlert);
void TeamInfoAlert::Show(int, bool) { NOT_BUILT(); }
TeamMemberData::TeamMemberData(const std::string& memberId, const std::string&) : id(memberId) { NOT_BUILT(); }
std::string TeamMemberData::ToServerString() const {
    NOT_BUILT();
    return {};
}
