#include "engine/core/Fault.h"
#include "game/level/flow/GameStartAlert.h"

FIELDS(GameStartAlert);
void GameStartAlert::PreLoad(ResQueue&, std::shared_ptr<LevelConfig>, bool, bool) { NOT_BUILT(); }
void GameStartAlert::Init(std::shared_ptr<LevelConfig>, bool, bool, bool, bool, bool) { NOT_BUILT(); }

