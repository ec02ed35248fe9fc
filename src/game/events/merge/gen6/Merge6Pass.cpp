// The order board's pass: a level for so many served orders, paid in energy.
// It stays apart from the digging board's: what a level needs, its texts, its token and its notice are this pass's own;
// the track, the window and the claims are the boards' shared pass.
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/player/PlayerData.h"

namespace {

class OrderPass final : public RecordPassTrack<Merge6Data, &PlayerData::GetMerge6Data> {
public:
    OrderPass() {
        event = ActivityType::Merge6;
        analyticsEvent = "MergeOrderBP";
        notReachedTipId = "2018335";
        autoPopTipId = "2018336";
        needTextId = "2018337";
        effectPrefix = "Merge6";
        tokenName = "Merge6EnergyItem";
        claimedNotice = "Merge6_RefreshEnergy";
        closedNotice = "Merge6_RefreshPassState";
        windowKey = &AlertName::Alert_Merge6Pass;
        arrangeMaskSeconds = 0.2f;
    }
    std::vector<MergePassLevel> Levels() const override {
        std::vector<MergePassLevel> levels;
        for (int level = 1; const Merge6PassVo* row = Merge6PassCFG::getVo(level); ++level)
            levels.push_back({.Level = row->Level,
                              .Need = row->CompleteOrderCount,
                              .FreeRewardCount = row->FreeRewardCount,
                              .PaidRewardCount = row->PaidRewardCount});
        return levels;
    }
    int ItemCount() const override { return Record().Merge6ItemNum; }
    int Progress() const override { return Record().OrderCompleteTimes; }

private:
    static Merge6Data& Record() { return PlayerData::GetMerge6Data(); }
};

}

const MergePassTrack& Merge6PassTrack() {
    static const OrderPass pass;
    return pass;
}
