// Every badge a player can win has its row in the badge table, and every picture that row names is among the assets:
// the album's badges, every badge a ladder reward grants and the badge of each ladder tier, or the profile, the badge
// window and the ladder's windows show nothing where the badge should stand.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/config/CardTables.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/kinds/ItemId.h"
#include "game/rewards/RewardU.h"

#include <map>

CONTENT_CHECK(BadgePictures) {
    std::map<int, std::string> badges; // id -> who names it
    for (const BadgeVo& row : BadgeCFG::Rows()) badges.emplace(row.Id, Format("badge {0}", row.Id));
    for (const LadderRewardVo& row : LadderRewardCFG::Rows()) {
        constexpr int kLastTierType = 99;
        if (row.Type <= kLastTierType)
            badges.emplace(GameMgr::LadderTierBadgeStartId + row.Idx - 1,
                           Format("the badge of ladder tier {0}", row.Idx));
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.Reward).rewardConfigList)
            if (reward.itemId == ItemId::Item_ProfileItem &&
                RewardU::GetProfileItemType(reward.rewardCount) == ProfileItemType::Badge)
                badges.emplace(reward.rewardCount, Format("the badge of ladder reward {0}", row.ID));
    }
    for (const auto& [id, user] : badges) {
        const BadgeVo* row = BadgeCFG::getVo(id);
        if (!row) {
            Fault("{0}: the badge table has no row {1}", user, id);
            continue;
        }
        const auto expect = [&](const std::string& path, std::string_view what, bool hasLow) {
            ContentCheck::ExpectAsset(path, Format("the {0} of {1}", what, user));
            constexpr std::string_view kLow = "_low";
            if (hasLow && !path.ends_with(kLow)) ContentCheck::ExpectAsset(path + std::string(kLow), user);
        };
        const bool low = row->HaveLowPath >= 1;
        expect(ItemU::GetBadgeIconPath(id), "icon", low);
        expect(ItemU::GetLargeBadgePath(id), "large picture", low);
        expect(ItemU::GetBadgeIconMaskPath(id), "icon mask", false);
        expect(ItemU::GetBadgeSelectFramePath(id), "selection frame", false);
    }
}
