/*
 * Lists the fields by which the release limits and schedule are read.
 */
#include "game/player/MaxLvData.h"

FIELDS(MaxLvData, FIELD(MaxLevel), FIELD(MaxStoryMap), FIELD(OpenTime));
FIELDS(RemoteMaxLvCfg, FIELD(V), FIELD(L), FIELD(S), FIELD(T));
FIELDS(MaxLvJson, FIELD(MaxLvArr));
