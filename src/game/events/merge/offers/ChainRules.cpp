#include "game/events/merge/offers/ChainRules.h"

#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace ChainRules {

void Check(const Sale& sale) {
    ActivityData& data = PlayerData::GetActivityData();
    // A chain that a clock set ahead opened, ended by the launch back: no chain of a run the clock has reached, so it
    // closes, whether its board was let go with it or runs, and opens again where its window holds.
    if (MergeGen::TakeRunEndedAhead(data, {sale.chain})) {
        data.SetActivityState(sale.chain, ActivityInfo::kClosed);
        data.SaveData();
    }
    const ActivityInfo board = data.GetActivityInfo(sale.board);
    if (board.State == ActivityInfo::kClosed) return;
    const auto open = [&](int64_t end) {
        data.OpenActivity(sale.chain, end);
        sale.opened();
        data.SaveData();
    };
    const int forced = ActivitySwitchboard::SwitchOf(sale.chain);
    if (forced < 0) {
        if (data.IsActivityClosed(sale.chain))
            open(std::min(board.EndTime, ActivitySwitchboard::GetForceOpenEndTime()));
        return;
    }
    if (forced == 0 && sale.inWindow(board.EndTime - TimeU::Now())) {
        if (!GameMgr::IsActivityDownloaded(sale.board, ActivityTheme{board.Theme})) return;
        if (board.State != ActivityInfo::kOpen || !data.IsActivityClosed(sale.chain)) return;
        return open(sale.endOf(board.EndTime));
    }
    if (data.IsActivityClosed(sale.chain)) return;
    data.SetActivityState(sale.chain, ActivityInfo::kClosed);
    data.SaveData();
}

}
