// The vertical gift chain in the game: what its closed board still owes, handed out with the board's leftovers.
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/ChainTitles.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// The title of the window that hands out the free cells left, by board and theme.
std::string LeftoverTitleId(ActivityType board) {
    using enum ActivityTheme;
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(board);
    switch (board) {
    case ActivityType::Merge2:
        if (theme == Christmas) return "2011015";
        if (theme == Anniversary) return "2011011";
        if (theme == SummerCamp) return "2011013";
        return "2011006";
    case ActivityType::Merge5: return theme == SummerCamp ? "2018316" : "2018265";
    case ActivityType::Merge: return "2011006";
    default: {
        const std::string_view id = ChainTitles::UnclaimedVerticalId(board);
        return id.empty() ? "2011006" : std::string(id);
    }
    }
}

}

bool ActivityMgr::GetNotGainedVerticalEndlessGifts(ActivityType type) {
    const VerticalChain::Generation* g = VerticalChain::GenerationOf(type);
    if (!g) return false;
    // Granted and the step moved in this frame, before the window shows them.
    const RewardConfigSet granted = VerticalChain::GrantLeftover(*g);
    if (granted.Count() == 0) return false;
    MergeU::ShowFlyRewardMerge(granted, 0, 1, LeftoverTitleId(g->board), "2012026", {}, false, false);
    return true;
}
