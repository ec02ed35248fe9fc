/*
 * Supplies the lists of types the editor offers and finds the atlas picture for a type. The lists
 * are fixed here, and their order is the order in which panels show them. Flex pictures go through
 * a name lookup that replaces a few enumerator names, then load through a callback; specials use
 * their enumerator name directly and are put on an image.
 */
#include "game/editor/EntranceDefaultConfigU.h"

#include "engine/render/Image.h"
#include "game/editor/LEMgr.h"

namespace EntranceDefaultConfigU {

std::vector<FlexElementType> GetFlexTypeList() {
    using enum FlexElementType;
    // The nut comes before the clover, as designers are used to finding it.
    return {Jewel_Random,
            Jewel_Red,
            Jewel_Green,
            Jewel_Blue,
            Jewel_Yellow,
            Jewel_Pink,
            Jewel_Rescue1,
            Jewel_Rescue2,
            Penguin,
            Donut1,
            Donut2,
            Donut3,
            Candlestick3,
            Biscuit1,
            Biscuit2,
            Biscuit3,
            CrossCarpet1,
            CrossCarpet2,
            CrossCarpet3,
            CrossCarpet4,
            CrossCarpet5,
            Lamp,
            Locket1,
            Locket2,
            Locket3,
            NutFruit,
            LuckyClover,
            RingBox_Open,
            RingBox_Close,
            ClockworkBox,
            ClockworkBox_SpecialRow,
            ClockworkBox_SpecialCol,
            ClockworkBox_SpecialBomb,
            ClockworkBox_SpecialPlane,
            ClockworkBox_SpecialColor,
            Coin,
            CottonCandyMaker,
            TV,
            TV_Red,
            TV_Green,
            TV_Blue,
            TV_Yellow,
            TV_Pink,
            Ladybug,
            JigsawPiece,
            Pizza,
            ChocolateBomb};
}

std::vector<SpecialElementType> GetSpecialTypeList() {
    using enum SpecialElementType;
    // The custom, snow and tin can panels all make a row for each of these, so an addition here
    // reaches all three.
    return {SpecialRow, SpecialCol, SpecialBomb, SpecialPlane, SpecialColor};
}

// Unlike the other two lists, this one offers None as a choice.
std::vector<SurroundType> GetSurroundTypeList() {
    return {SurroundType::None, SurroundType::IceCube1, SurroundType::IceCube2};
}

std::string GetSpriteNameByType(FlexElementType type) {
    // These three pieces have atlas names that differ from their enumerators, for example Lamp
    // gives "Lamp2"; the rest go by the enum table.
    switch (type) {
    case FlexElementType::Lamp: return "Lamp2";
    case FlexElementType::LuckyClover: return "LuckyClover2";
    case FlexElementType::NutFruit: return "NutFruit2";
    default: return std::string(EnumTable::Of<FlexElementType>().Name(int(type)));
    }
}

void GetFlexSpriteByType(FlexElementType type, ResU::Loaded<Sprite> callback) {
    ResU::LoadSpriteFromAtlas("EditorFlexElement", GetSpriteNameByType(type),
                              Unowned([callback](const std::string& path, Sprite sprite) {
                                  // An empty callback is accepted too, and then the arriving
                                  // picture is dropped.
                                  if (sprite && callback) callback(path, sprite);
                              }));
}

// The image turns opaque white on arrival; this function does not clear it beforehand.
void ShowSpecialSprite(Ref<Image> image, SpecialElementType type) {
    // The picture's place stays clear until a picture arrives.
    EditorMgr().AddUnloadRes(ResU::LoadElementSpriteFromAtlas(
        image, "EditorFlexElement", EnumName(type), {image, [image] { image->SetColor(Color(1, 1, 1, 1)); }}));
}

} // namespace EntranceDefaultConfigU
