// Where the templates and effects of board elements lie: a folder per family, in it a folder per kind, and in that a
// template named after the kind. A folder ends in "/", or is empty when the kind has none.
#pragma once

#include "game/core/kinds/BoosterType.h"
#include "game/core/kinds/ElementTypes.h"

#include <string>

namespace QVAssetFolder {

std::string GetPrefabFolder(FlexElementType type);
std::string GetPrefabFolder(SpecialElementType type);
std::string GetPrefabFolder(BarrierElementType type);
std::string GetPrefabFolder(LargeElementType type);
std::string GetPrefabFolder(BoosterType type);
std::string GetPrefabFolder(GroundType type);
std::string GetPrefabFolder(SurroundType type);
std::string GetPrefabFolder(CoverType type);
std::string GetPrefabFolder(SkyType type);
std::string GetPrefabFolder(LevelCollectType type);
std::string GetPrefabFolder(AppendType type);

} // namespace QVAssetFolder

namespace QVAssetPath {

inline constexpr char SingleRewardPrefab[] = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
inline constexpr char PopRewards[] = "Assets/Res/Prefabs/UI/MainScene/Reward/PopRewards";
inline constexpr char OneRewardTip2[] = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip2";

std::string GetPrefabFullPath(FlexElementType type);
std::string GetPrefabFullPath(SpecialElementType type);
std::string GetPrefabFullPath(BarrierElementType type);
std::string GetPrefabFullPath(LargeElementType type);
std::string GetPrefabFullPath(GroundType type);
std::string GetPrefabFullPath(SurroundType type);
std::string GetPrefabFullPath(CoverType type);
std::string GetPrefabFullPath(SkyType type);
std::string GetPrefabFullPath(AppendType type);

} // namespace QVAssetPath

namespace QVEffectFolder {

std::string GetParticleEffectFolder(FlexElementType type);
std::string GetParticleEffectFolder(SpecialElementType type);
std::string GetParticleEffectFolder(BarrierElementType type);
std::string GetParticleEffectFolder(SurroundType type);
std::string GetParticleEffectFolder(CoverType type);
std::string GetSpineEffectFolder(GroundType type);

} // namespace QVEffectFolder
