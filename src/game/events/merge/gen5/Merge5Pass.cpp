// The digging board's pass: a level a row, reached as the main chain climbs, paid in shovels.
// It stays apart from the order board's: what a level needs, its texts, its token and its notice are this pass's own;
// the track, the window and the claims are the boards' shared pass.
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/player/PlayerData.h"

namespace {

class DigPass final : public RecordPassTrack<Merge5Data, &PlayerData::GetMerge5Data> {
public:
    DigPass() {
        event = ActivityType::Merge5;
        analyticsEvent = "MergeDigBP";
        notReachedTipId = "2018340";
        autoPopTipId = "2018341";
        effectPrefix = "Merge5";
        tokenName = "Merge5ShovelItem";
        closedNotice = "Merge5_RefreshShovelNum";
        windowKey = &AlertName::Alert_Merge5Pass;
        // The pass guide takes its reward once the window has popped open and its list stands.
        arrangeMaskSeconds = 0.2f;
    }
    std::vector<MergePassLevel> Levels() const override {
        std::vector<MergePassLevel> levels;
        for (int level = 1; const Merge5PassVo* row = Merge5PassCFG::getVo(level); ++level)
            levels.push_back({.Level = row->Level,
                              .Need = row->NeedItemLevel,
                              .FreeRewardCount = row->FreeRewardCount,
                              .PaidRewardCount = row->PaidRewardCount,
                              .Icon = row->Icon});
        return levels;
    }
    int ItemCount() const override { return Record().Merge5ItemNum; }

private:
    static Merge5Data& Record() { return PlayerData::GetMerge5Data(); }
};

}

const MergePassTrack& Merge5PassTrack() {
    static const DigPass pass;
    return pass;
}
