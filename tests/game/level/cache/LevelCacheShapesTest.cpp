#include "engine/assets/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/QVAssetPath.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/elements/barrier/dog_house/DogHouse.h"

#include <gmock/gmock.h>

#include <typeinfo>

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

// What goes wrong when the kind of each code of a layer that has a template is saved from its template and read back:
// the kind saves state that the code's shape does not keep (named by the error it logs), or the file reads back
// other than it wrote.
template <class Type>
std::vector<std::string> StateNotKept(Layer layer) {
    std::vector<std::string> wrong;
    for (const Type type : EnumValues<Type>()) {
        const std::string path = QVAssetPath::GetPrefabFullPath(type);
        if (QVAssetFolder::GetPrefabFolder(type) == "Edit/" || !Assets::Exists(path)) continue;
        const Ref<Node> root = Template::Load(path).Root();
        const Ref<ElementSprite> element = root ? root->GetComponent<ElementSprite>() : nullptr;
        const std::string name(EnumName(type));
        if (!element) continue;
        const auto record = LevelCacheFormat::RecordOf(layer, int(type), *element);
        for (const std::string& fault : Faults::Take()) wrong.push_back(name + ": " + fault);
        if (!record) continue; // named by the test above
        BytesU::Buffer bytes;
        LevelCacheFormat::Write(layer, int(type), record.get(), bytes);
        int pos = 0;
        const auto back = LevelCacheFormat::Read(layer, bytes, pos, record->elementIndex, 2);
        BytesU::Buffer again;
        if (back) LevelCacheFormat::Write(layer, int(type), back.get(), again);
        const CacheData::ElementRecord& saved = *record;
        const CacheData::ElementRecord* read = back.get();
        const bool sameKind = read && typeid(*read) == typeid(saved);
        if (!sameKind || pos != int(bytes.size()) || again != bytes)
            wrong.push_back(name + " is read back other than it was written");
    }
    return wrong;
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

// Each kind saves its state into the record of its own shape (LevelCacheFormat::KeptState): a kind that keeps state
// and whose codes have a plain or hit-point shape would be resumed without it.
TEST(LevelCacheShapes, EveryKindWithATemplateKeepsWhatItSavesThroughTheUnfinishedLevelFile) {
    EXPECT_THAT(StateNotKept<FlexElementType>(Layer::Flex), testing::IsEmpty());
    EXPECT_THAT(StateNotKept<BarrierElementType>(Layer::Barrier), testing::IsEmpty());
    EXPECT_THAT(StateNotKept<GroundType>(Layer::Ground), testing::IsEmpty());
    EXPECT_THAT(StateNotKept<SurroundType>(Layer::Surround), testing::IsEmpty());
    EXPECT_THAT(StateNotKept<CoverType>(Layer::Cover), testing::IsEmpty());
    EXPECT_THAT(StateNotKept<SkyType>(Layer::Sky), testing::IsEmpty());
}

TEST(LevelCacheShapes, AKindThatKeepsStateUnderAPlainShapeIsNamed) {
    // A dog house standing where the file keeps the code alone: whether its dog is home would be lost.
    const Ref<DogHouse> house = Node::Create("DogHouse")->AddComponent<DogHouse>();
    EXPECT_TRUE(LevelCacheFormat::RecordOf(Layer::Barrier, int(BarrierElementType::WoodBox1), *house));
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("keeps none of the state")));
}
