/*
 * Gives the saving, deleting and usability members of LevelCacheData bodies that only invoke
 * NOT_BUILT, with None as the usability check's return value.
 */
#include "engine/core/Fault.h"
#include "game/level/cache/LevelCacheData.h"

void LevelCacheData::ForceSave() { NOT_BUILT(); }
void LevelCacheData::Delet() { NOT_BUILT(); }
LevelCacheDataType LevelCacheData::CachedLevelUseable(std::shared_ptr<LevelCacheData>&) {
    NOT_BUILT();
    return LevelCacheDataType::None;
}
void LevelCacheData::Save() { NOT_BUILT(); }
void LevelCacheData::OnCalm() { NOT_BUILT(); }
void LevelCacheData::TickLaterSave() { NOT_BUILT(); }
void LevelCacheData::ForcePreSave() { NOT_BUILT(); }
