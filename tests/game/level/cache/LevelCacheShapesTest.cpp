#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "game/core/QVAssetPath.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/cache/LevelCacheFormat.h"

#include <gmock/gmock.h>

namespace {

using Layer = LevelCacheFormat::Layer;

// The codes of a layer that have a template of their own, and so can stand on a board, and that the unfinished-level
// file does not keep: such an element is written as its code alone and read back as an empty layer. The editor's
// placeholders (none, a random colour or barrier) are drawn into real codes before a board is built.
template <class Type>
std::vector<std::string> UnkeptCodes(Layer layer) {
    std::vector<std::string> unkept;
    for (const Type type : EnumValues<Type>()) {
        if (QVAssetFolder::GetPrefabFolder(type) == "Edit/") continue;
        if (!Assets::Exists(QVAssetPath::GetPrefabFullPath(type))) continue;
        if (!LevelCacheFormat::MakeRecord(layer, int(type))) unkept.push_back(std::string(EnumName(type)));
    }
    return unkept;
}

}

TEST(LevelCacheShapes, EveryCodeWithATemplateIsKeptByTheUnfinishedLevelFile) {
    EXPECT_THAT(UnkeptCodes<FlexElementType>(Layer::Flex), testing::IsEmpty());
    EXPECT_THAT(UnkeptCodes<BarrierElementType>(Layer::Barrier), testing::IsEmpty());
    EXPECT_THAT(UnkeptCodes<GroundType>(Layer::Ground), testing::IsEmpty());
    EXPECT_THAT(UnkeptCodes<SurroundType>(Layer::Surround), testing::IsEmpty());
    EXPECT_THAT(UnkeptCodes<CoverType>(Layer::Cover), testing::IsEmpty());
    EXPECT_THAT(UnkeptCodes<SkyType>(Layer::Sky), testing::IsEmpty());
}
