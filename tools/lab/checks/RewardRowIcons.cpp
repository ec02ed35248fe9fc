// Every row that shows its reward as one icon (a collect event's stages, the hamburger cup's collect milestones, the
// battle pass) has that icon among the assets: a chest for a row of several rewards, a coin heap, or the item's own
// picture. The cups' places show their chests from the cup window's atlas instead.
#include "lab/ContentCheck.h"

#include "engine/core/Format.h"
#include "game/config/EventTables.h"
#include "game/config/RewardTables.h"
#include "game/rewards/RewardU.h"

CONTENT_CHECK(RewardRowIcons) {
    const auto expect = [](const std::string& path, std::string_view user) {
        if (!path.empty()) ContentCheck::ExpectAsset(path, user);
    };
    for (const StageRewardVo& row : StageRewardCFG::Rows())
        expect(RewardU::GetStageRewardPath(row), Format("the icon of stage reward {0} ({1})", row.Id, row.Reward));
    constexpr int kCollectMilestone = 4;
    for (const FiftyRewardVo& row : FiftyRewardCFG::Rows())
        if (row.Type == kCollectMilestone)
            expect(RewardU::GetLevelCupRewardPath(row), Format("the icon of cup reward {0} ({1})", row.ID, row.Reward));
    for (const BattlePassVo& row : BattlePassCFG::Rows())
        for (const std::string& path : RewardU::GetBpRewardIconPaths(row))
            expect(path, Format("an icon of battle pass level {0}", row.Id));
}
