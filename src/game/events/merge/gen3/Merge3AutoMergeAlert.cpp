/*
 * Ties the shared automatic merge alert to the farm: Init stores the board before Begin runs, the
 * free use is kept in the activity record, and activation is passed on to the board.
 */
#include "game/events/merge/gen3/Merge3AutoMergeAlert.h"

#include "game/events/merge/gen3/Merge3View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(Merge3AutoMergeAlert);

void Merge3AutoMergeAlert::Init(Ref<Merge3View> board) {
    merge3View = std::move(board);
    Begin();
}

bool Merge3AutoMergeAlert::FreeConsumed() const { return PlayerData::GetActivityData().IsMerge3AutoFreeConsumed; }

void Merge3AutoMergeAlert::ConsumeFree() {
    ActivityData& data = PlayerData::GetActivityData();
    data.IsMerge3AutoFreeConsumed = true;
    data.SaveData();
}

void Merge3AutoMergeAlert::OnActivated() {
    if (merge3View) merge3View->OnAutoMergeActivated();
}
