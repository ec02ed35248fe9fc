// The digging event's shovels as the rest of the game hands them out and the board spends them.
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/player/PlayerData.h"

void ActivityMgr::AddMerge5Items(int count) {
    if (count > 0) SetMerge5RedPoint(true);
    Merge5Data& data = PlayerData::GetMerge5Data();
    data.Merge5ItemNum += count;
    data.SaveData();
}
