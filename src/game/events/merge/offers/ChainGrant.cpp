#include "game/events/merge/offers/ChainGrant.h"

#include "engine/core/Format.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/ItemId.h"
#include "game/rewards/RewardU.h"

RewardConfigSet ChainGrant::Cell(const std::string& reward1, const std::string& reward2, int coinTag, CoinLog log) {
    RewardConfigSet result;
    bool granted = false;
    for (const std::string* reward : {&reward1, &reward2}) {
        if (reward->empty()) continue;
        granted = true;
        const RewardConfigSet set = RewardConfigSet::ParseStr(*reward);
        result.MeregeRewardConfigSet(set);
        RewardU::PickReward(set);
        if (log == CoinLog::EachEntry) {
            for (const RewardConfig& entry : set.rewardConfigList)
                if (entry.itemId == int(ItemId::GoldCoin))
                    EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", coinTag, entry.rewardCount));
        } else if (const int coins = RewardU::PeekReward_TotalCoin(set); coins > 0) {
            EventMgr::RuvEvent("Coin_Acquire", "K3", Format("{0}_{1}", coinTag, coins));
        }
    }
    if (granted) {
        ObserverMgr::notifyObserver("Coin_ShowChange");
        ObserverMgr::notifyObserver("Life_ShowReward");
        PlayerData::SaveCoinAndItem();
    }
    result.MergeDuplicate(false);
    return result;
}

std::vector<ActivityType> ChainGrant::SaleBoards(ActivityType buyer) {
    std::vector<ActivityType> boards;
    if (buyer != ActivityType::None) boards.push_back(buyer);
    for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                     ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6})
        if (board != buyer && !PlayerData::GetActivityData().IsActivityClosed(board)) boards.push_back(board);
    return boards;
}
