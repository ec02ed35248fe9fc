// The farm board's life in the event manager: the repair of an old save, its art fetched ahead of time, the first
// merge event of a player opened as the second board instead, an opening with a fresh farm and five boxes, the
// leftovers noted when its run is over, and the closing with its offers and an empty farm.
#pragma once

struct ActivityData;

namespace MergeFarm {

// The farm of a new or closed run: level 1, no big reward, empty cells, stores and handbook, one land, a bare sheep,
// the first cloud next, `items` boxes.
void ResetFarm(ActivityData& data, int items);
// The console's full farm while the event runs: level 11 with the clouds up to the sixth lifted, one land, a bare
// sheep, and wheat, wool, food and seeds each a merge from their next step. The stored items stay.
void FillWithEveryItem(ActivityData& data);
// The farm as if it had never run: its event and offers closed with its guide state, an empty farm with no boxes,
// today's openings and adverts cleared. The caller saves.
void CloseAndClearFarm(ActivityData& data);
// The opening of a run: the red dot, its keys cleared, a free automatic merge given up if it was left unused, a fresh
// farm with five boxes, its offer counts cleared, one more run counted.
void StartFarmRun(ActivityData& data);
// The automatic merge as if never unlocked, a free activation left unused given up. Memory only.
void ForgetAutoMerge(ActivityData& data);

// The hooks of the corridor's table.
void CheckFarm();
void FreshFarm();

}
