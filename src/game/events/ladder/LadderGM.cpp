/*
 * Builds a debug panel whose add buttons and reset button act on the player's saved ladder data.
 * The add handlers meet in one helper that checks the activity's state first; the reset makes no
 * such check and runs whatever the state is.
 */
#include "game/events/ladder/LadderGM.h"

#include "game/events/ladder/LadderData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(RankAlert_GM);
GM_PANEL(RankAlert_GM, "RankAlert_GM");

const GMHandlers& RankAlert_GM::Table() {
    using P = RankAlert_GM;
    static const GMHandlers table = GMTable<P>("天梯")
                                        .Button("AddCount1", &P::OnClick_AddCount1, "道具+1")
                                        .Button("AddCount10", &P::OnClick_AddCount10, "道具+10")
                                        .Button("AddCountN", &P::OnClick_AddCountN, "道具+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置")
                                        .Number("Count", &P::_editLv, "数量", GMTakes::WhenDone);
    return table;
}

void RankAlert_GM::AddLadderItems(int count) {
    if (PlayerData::GetActivityData().GetActivityInfo(ActivityType::LadderTournament).State <= 0) return;
    PlayerData::GetLadderData().AddLadderItemCount_Debug(count);
}

void RankAlert_GM::OnClick_AddCount1() { AddLadderItems(1); }
void RankAlert_GM::OnClick_AddCount10() { AddLadderItems(10); }
// Passes on the number last taken from the Count field. That number starts at 0, so a press before
// any edit passes 0.
void RankAlert_GM::OnClick_AddCountN() { AddLadderItems(_editLv); }
// Its tiers and weeks are paid again.
void RankAlert_GM::OnClick_Reset() {
    PlayerData::ForgetRunsPaid(ActivityType::LadderTournament);
    PlayerData::GetLadderData().Reset();
}
