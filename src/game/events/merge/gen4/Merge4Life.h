// The door board's life in the event manager: its art fetched ahead of time, a player's first merge event opened as
// the second board instead, an opening with a fresh board and five boxes, the leftovers noted when its run is over,
// and the closing with its offers and an empty board. A run themed for the anniversary closes at once.
#pragma once

struct ActivityData;

namespace MergeDoors {

// The board, stores and handbook of a closed run, the run and its two gift chains closed, and the door's guide due
// again for the next run. Memory only: the caller saves.
void ResetDoors(ActivityData& data);
// The opening of a run: the red dot, its keys cleared, the multiplier back to x1, a fresh board with five boxes, its
// offer counts cleared, one more run counted.
void StartDoorsRun(ActivityData& data);
// The board of a new run: level 1, no big reward, empty cells, stores and handbook, no door waiting, `boxes` boxes.
// Memory only.
void FreshBoard(ActivityData& data, int boxes);

// The hooks of the corridor's table.
void CheckDoors();
void FreshDoors();

}
