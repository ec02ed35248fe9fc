/*
 * Finds the head border in a board's big reward and decides whether its window is still due. What
 * differs between boards comes from the row: its preference, event type and function pointers.
 * PreLoad queues the border's picture and, only if NeedShowHeadBorder agrees, the window.
 */
#include "game/events/merge/MergeBigReward.h"

#include "engine/core/Strings.h"
#include "game/config/PlayerTables.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

namespace MergeBigReward {

std::optional<RewardConfig> BorderReward(const RewardConfigSet& set) {
    // Only a profile item is a border: a count between 1000 and 1999 of any other item is just a count.
    for (const RewardConfig& reward : set.rewardConfigList)
        if (RewardU::IsProfileBorder(reward)) return reward;
    return std::nullopt;
}

bool NeedShowHeadBorder(const MergeBigRewardRow& row, int64_t nowMs) {
    if (PrefsU::GetInt(row.headBorderShownPref, 0) > 0 || row.granted()) return false;
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(row.type);
    // The end is exclusive: at exactly EndTime the run is over.
    if (info.State == ActivityInfo::kClosed || nowMs >= info.EndTime) return false;
    const std::optional<RewardConfigSet> config = row.config();
    return config && BorderReward(*config);
}

void PreLoad(const MergeBigRewardRow& row, ResQueue* queue) {
    if (const std::optional<RewardConfigSet> config = row.config()) {
        for (const RewardConfig& reward : config->rewardConfigList) {
            if (!RewardU::IsProfileBorder(reward)) continue;
            // For a profile item rewardCount is the item's id, not an amount, so it serves as the
            // table key.
            const ProfileItemsVo* item = ProfileItemsCFG::getVo(reward.rewardCount);
            if (!item) continue;
            const std::vector<std::string> window = Strings::Split(item->ValidTime, ',');
            if (window.size() < 2 || !MergeU::IsShowMergeBorder(row.type, window[0], window[1])) continue;
            const std::string path = ResU::GetHeadBorderPath(RewardU::GetProfileItemResId(reward.rewardCount));
            ResQueueU::Preload<Template>(queue, path);
            // One picture is enough; borders skipped above let the search go on.
            break;
        }
    }
    // shared_from_this needs a queue already owned by a shared pointer; a null queue is passed on
    // as an empty one.
    if (NeedShowHeadBorder(row, TimeU::Now()) && UIMgr::Instance())
        UIMgr::Instance()->PreLoadUI(ShowHeadBorderAlert::kKey, queue ? queue->shared_from_this() : ResQueuePtr());
}

}
