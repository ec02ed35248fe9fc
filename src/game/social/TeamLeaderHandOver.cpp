/*
 * Finds who should take over from a leader who has been away too long and carries the change out.
 * ChooseSuccessor only reads the records and returns an id, empty when nobody should take over;
 * HandOver writes the role and then tells the team's chat.
 */
#include "game/social/TeamLeaderHandOver.h"

#include "game/core/DebugEx.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"

#include <algorithm>

namespace TeamLeaderHandOver {

std::string ChooseSuccessor(const TeamData& team, const std::map<std::string, TeamMemberData>& members, int64_t now) {
    std::string leader;
    for (const auto& [id, member] : members)
        if (member.role == TeamRole::Leader) {
            leader = id;
            break;
        }
    if (!leader.empty())
        if (const std::string* text = team.memberDatas.Find(leader)) {
            const TeamMemberActivityData activity(leader, *text);
            // A leader seen exactly kLeaderAwayLimit ago still counts as present. One with no
            // activity entry, or with a time of 0, counts as away.
            if (activity.ActivityTime > 0 && now - activity.ActivityTime <= kLeaderAwayLimit) return {};
        }
    std::vector<const TeamMemberData*> candidates;
    for (const auto& [id, member] : members) {
        if (member.role == TeamRole::Leader || id == leader) continue;
        const std::string* text = team.memberDatas.Find(id);
        // Members without an activity entry or with a score below 1 cannot be chosen.
        if (text && TeamMemberActivityData(id, *text).ActivityScore >= 1) candidates.push_back(&member);
    }
    if (candidates.empty()) return {};
    const auto first = std::ranges::min_element(candidates, [](const TeamMemberData* a, const TeamMemberData* b) {
        const bool aCo = a->role == TeamRole::CoLeader, bCo = b->role == TeamRole::CoLeader;
        if (aCo != bCo) return aCo;
        // Level and keys count as one sum: 120 + 5 beats 124 + 0. The id settles ties, so the same
        // records always give the same successor.
        if (a->lv + a->key != b->lv + b->key) return a->lv + a->key > b->lv + b->key;
        return a->id < b->id;
    });
    return (*first)->id;
}

void HandOver(const std::string& self, Callback<int, const ValueMap&> announced) {
    // One write makes the player leader and the leaders who were away plain members: the team has one leader
    // throughout.
    TeamHelper::CoLeader(self, -1, TeamRole::Leader, Unowned([announced] {
                             // Sent from the role change's callback, so the chat hears of a new
                             // leader only after that write.
                             TeamHelper::SendChatMessage(ChatMessage::ToLeaderTransferredChatStr(PlayerData::NameStr()),
                                                         -1, announced);
                             DebugEx::LogErrorFormat("队长禅让成功，新队长:{0}", PlayerData::NameStr());
                         }),
                         {});
}

}
