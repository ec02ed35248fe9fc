/*
 * Plugs the door board into the shared handbook window through a table of functions: item rows
 * come from the Merge4ItemCFG templates, while found and claimed states are read from and written
 * to ActivityMgr. Preload fills a static list of picture paths and OnDestroy gives that list back
 * for release, so the two must stay paired.
 */
#include "game/events/merge/gen4/Merge4Handbook.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/MergeTables.h"
#include "game/core/PrefsU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"

FIELDS(Merge4HandBookAlert);

// --- The window. ---

namespace {

// The shared window deals in plain int chain types; each entry that needs one wraps it in
// Merge4ItemType before asking the manager. Collecting an entry writes state 2, while the board's
// red dot looks for state 1.
const MergeHandbookBook kDoorsBook{
    .ids = &MergeHandbookTable::Ids<Merge4ItemCFG>,
    .state = &MergeHandbookTable::State<ActivityMgr::merge4HandbookDataDic>,
    .isTop = &MergeHandbookTable::IsTop<Merge4ItemCFG>,
    .icon = &MergeHandbookTable::Icon<Merge4ItemCFG>,
    .atlas = [] { return MergeU::GetMergeAtlasName(ActivityType::Merge4); },
    .collect = [](int id) { ActivityMgr::UpdateMerge4Handbook(id, 2); },
    .claimed = [](int type) { return ActivityMgr::IsClaimedMerge4HandbookReward(Merge4ItemType{type}); },
    .allCollected = [](int type) { return ActivityMgr::IsClaimMerge4HandbookCells(Merge4ItemType{type}); },
    .reward = [](int type) { return ActivityMgr::GetMerge4HandbookRewardConfigSet(Merge4ItemType{type}); },
    .setClaimed = [](int type) { ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType{type}); },
    .onlyUnclaimed =
        [](int& type) {
            // The chain is copied out even when the answer is false, so a caller must test the
            // result before using `type`.
            Merge4ItemType found{};
            const bool any = ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(found);
            type = int(found);
            return any;
        },
    .firstClaimHint = "Merge4HandbookRewardClick",
    .board = ActivityType::Merge4,
};

}

const MergeHandbookBook& Merge4HandBookAlert::Book() const { return kDoorsBook; }

// Static because Preload runs without a window instance.
std::vector<std::string> Merge4HandBookAlert::unloadResPaths;

void Merge4HandBookAlert::Preload(ResQueue* queue) {
    PreloadHandbookRewards(queue, MergeHandbookTable::Rewards<Merge4ItemCFG>(), unloadResPaths);
}

// Releases the reward pictures before the base class tears the window down.
void Merge4HandBookAlert::OnDestroy() {
    ReleaseHandbookRewards(unloadResPaths);
    MergeHandBookAlert::OnDestroy();
}
