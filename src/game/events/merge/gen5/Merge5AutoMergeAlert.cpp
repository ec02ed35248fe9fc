/*
 * Ties the shared activation window to the digging board: the free use is read from and saved in
 * the player's dig record, and an activation is passed on to the board given in Init.
 */
#include "game/events/merge/gen5/Merge5AutoMergeAlert.h"

#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/PlayerData.h"

FIELDS(Merge5AutoMergeAlert);

void Merge5AutoMergeAlert::Init(Ref<Merge5View> board) {
    merge5View = std::move(board);
    Begin();
}

bool Merge5AutoMergeAlert::FreeConsumed() const { return PlayerData::GetMerge5Data().IsAutoMergeFreeConsumed; }

void Merge5AutoMergeAlert::ConsumeFree() {
    Merge5Data& record = PlayerData::GetMerge5Data();
    record.IsAutoMergeFreeConsumed = true;
    record.SaveData();
}

void Merge5AutoMergeAlert::OnActivated() {
    if (merge5View) merge5View->OnAutoMergeActivated();
}
