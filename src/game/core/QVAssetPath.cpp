/*
 * Builds folder names and full paths for board elements from the names of their kinds. The folder
 * functions settle the exceptions first and leave the rest to FolderByStem or FolderByStemOrName.
 * GetPrefabFullPath then joins family, folder and name through ElementPath, while the effect
 * functions return a folder alone.
 */
#include "game/core/QVAssetPath.h"

#include "game/core/PathU.h"

#include <algorithm>

namespace {

// The folder of the kinds None and, where a family has one, the random kind.
constexpr char kEditFolder[] = "Edit/";
constexpr char kSpecialsFolder[] = "Total/";

// Most kinds lie in the folder that their name begins with: WoodBox3 in "WoodBox/". The first such stem counts.
template <class Type>
std::string FolderByStem(Type type, std::initializer_list<std::string_view> stems) {
    // Stems are tried in the order listed, so a longer stem must stand before a shorter one that
    // begins it. Without a match the result is empty, which places the template directly in the
    // family's folder.
    const std::string name = PathU::ToStringByCatch(type);
    const auto* stem = std::ranges::find_if(stems, [&](std::string_view each) { return name.starts_with(each); });
    return stem == stems.end() ? "" : std::string(*stem) + "/";
}

// For families where a kind without a listed stem has a folder of its own name, instead of none.
template <class Type>
std::string FolderByStemOrName(Type type, std::initializer_list<std::string_view> stems) {
    const std::string folder = FolderByStem(type, stems);
    return folder.empty() ? PathU::ToStringByCatch(type) + "/" : folder;
}

// WoodBox3 of the family "Barrier" gives "Assets/Res/Prefabs/Element/Barrier/WoodBox/WoodBox3".
// The type of the argument picks the GetPrefabFolder overload, so a new family needs one before it
// can be used here.
template <class Type>
std::string ElementPath(const std::string& family, Type type) {
    return "Assets/Res/Prefabs/Element/" + family + "/" + QVAssetFolder::GetPrefabFolder(type) +
           PathU::ToStringByCatch(type);
}

} // namespace

namespace QVAssetFolder {

std::string GetPrefabFolder(FlexElementType type) {
    using enum FlexElementType;
    // This check and the next must come before the stems, as "Jewel" would match these kinds as
    // well.
    if (type == None || type == Jewel_Random) return kEditFolder;
    if (type == Jewel_Rescue1 || type == Jewel_Rescue2) return "Rescue/";
    return FolderByStem(type, {"Jewel",       "Penguin",      "Donut",       "Candlestick",  "Biscuit",
                               "CrossCarpet", "Lamp",         "Locket",      "LuckyClover",  "NutFruit",
                               "RingBox",     "ClockworkBox", "Coin",        "TopHatFlower", "CottonCandyMaker",
                               "TV",          "Ladybug",      "JigsawPiece", "Pizza",        "ChocolateBomb",
                               "TeslaBattery"});
}

std::string GetPrefabFolder(SpecialElementType) { return kSpecialsFolder; }

// Without the first check, None and Random would each get a folder of their own name.
std::string GetPrefabFolder(BarrierElementType type) {
    if (type == BarrierElementType::None || type == BarrierElementType::Random) return kEditFolder;
    return FolderByStemOrName(
        type, {"WoodBox", "OwlStatue", "BearBox", "ColorBox", "BedsideTable", "BowTie", "DogHouse", "Duck"});
}

// MidGummy shares the folder of BigGummy. The empty stem list gives every other kind a folder
// named after itself.
std::string GetPrefabFolder(LargeElementType type) {
    if (type == LargeElementType::None) return kEditFolder;
    return type == LargeElementType::MidGummy ? "BigGummy/" : FolderByStemOrName(type, {});
}

// Booster_HV has no folder and must leave first, because its name begins with "Booster_H". For the
// same reason "Booster_Hammer" is listed ahead of "Booster_H".
std::string GetPrefabFolder(BoosterType type) {
    if (type == BoosterType::Booster_HV) return "";
    return FolderByStem(type, {"Booster_Hammer", "Booster_H", "Booster_V", "Booster_Exchange"});
}

// A kind that matches no stem lies directly in the family's folder, unlike the barriers.
std::string GetPrefabFolder(GroundType type) {
    return type == GroundType::None ? kEditFolder
                                    : FolderByStem(type, {"Glass", "Carpet", "Origami", "LuckyClover", "Marble"});
}

std::string GetPrefabFolder(SurroundType type) {
    return type == SurroundType::None ? kEditFolder : FolderByStem(type, {"IceCube"});
}
std::string GetPrefabFolder(CoverType type) {
    return type == CoverType::None ? kEditFolder : FolderByStem(type, {"ChainLock"});
}
std::string GetPrefabFolder(SkyType type) {
    // Kinds beginning with "CottonCandy" share one folder; others get one of their own name.
    return type == SkyType::None ? kEditFolder : FolderByStemOrName(type, {"CottonCandy"});
}
std::string GetPrefabFolder(LevelCollectType) { return ""; }
// Apart from None, these templates lie directly in "Append/".
std::string GetPrefabFolder(AppendType type) { return type == AppendType::None ? kEditFolder : ""; }

} // namespace QVAssetFolder

namespace QVAssetPath {

std::string GetPrefabFullPath(FlexElementType type) { return ElementPath("Flex", type); }
// Templates of this family carry the ending "_B" after the kind's name.
std::string GetPrefabFullPath(SpecialElementType type) { return ElementPath("Special", type) + "_B"; }
std::string GetPrefabFullPath(BarrierElementType type) { return ElementPath("Barrier", type); }
std::string GetPrefabFullPath(LargeElementType type) { return ElementPath("Large", type); }
std::string GetPrefabFullPath(GroundType type) { return ElementPath("Ground", type); }
std::string GetPrefabFullPath(SurroundType type) { return ElementPath("Surround", type); }
std::string GetPrefabFullPath(CoverType type) { return ElementPath("Cover", type); }
std::string GetPrefabFullPath(SkyType type) { return ElementPath("Sky", type); }
std::string GetPrefabFullPath(AppendType type) { return ElementPath("Append", type); }

} // namespace QVAssetPath

namespace QVEffectFolder {

// The five-colour check comes first and sends all such kinds to one folder, whatever their names.
std::string GetParticleEffectFolder(FlexElementType type) {
    if (IsFiveColor(type)) return "Jewel/";
    if (type == FlexElementType::ClockworkBox) return "ClockworkBox/";
    return FolderByStem(type, {"Biscuit", "Lamp", "Locket", "LuckyClover", "NutFruit", "RingBox", "Coin",
                               "CottonCandyMaker", "TV", "JigsawPiece", "TeslaBattery"});
}

std::string GetParticleEffectFolder(SpecialElementType) { return kSpecialsFolder; }

// This list differs from the one for templates: a name beginning with "DogHouse" has a template
// folder but gets an empty effect folder. An addition to one list does not reach the other.
std::string GetParticleEffectFolder(BarrierElementType type) {
    return FolderByStem(type, {"WoodBox", "OwlStatue", "BearBox", "BreadMachine", "ColorBox", "BedsideTable",
                               "KeyCabinet", "TopHat", "PaintCan", "MagicLamp"});
}

std::string GetParticleEffectFolder(SurroundType type) { return FolderByStem(type, {"IceCube"}); }
std::string GetParticleEffectFolder(CoverType type) { return FolderByStem(type, {"ChainLock"}); }

// LuckyCloverLeaf has its effects in "Clover/", though its template lies in "LuckyClover/". No
// other kind with that stem gets a folder here.
std::string GetSpineEffectFolder(GroundType type) {
    return type == GroundType::LuckyCloverLeaf ? "Clover/" : FolderByStem(type, {"Glass", "Carpet", "Origami"});
}

} // namespace QVEffectFolder
