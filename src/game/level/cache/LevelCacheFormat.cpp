#include "game/level/cache/LevelCacheFormat.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/board/ElementSprite.h"

using namespace CacheData;
using namespace BytesU;

namespace LevelCacheFormat {
namespace {

// What follows a code.
enum class Shape {
    Rejected,
    Plain,
    Hp,
    Special,
    RingBox,
    Clockwork,
    TV,
    Bear,
    BreadMachine,
    PaintCan,
    Dog,
    Chicken,
    SnowCannon,
    Jigsaw,
};

bool IsIn(int code, int first, int last) { return code >= first && code <= last; }

Shape GroundShape(int code) {
    using enum GroundType;
    switch (GroundType(code)) {
    case Glass1:
    case Carpet:
    case Origami:
    case LuckyCloverLeaf:
    case Marble1: return Shape::Plain;
    // The third stage of glass keeps its hits as its siblings do: a resumed board must not lose them.
    case Glass2:
    case Glass3:
    case Marble2: return Shape::Hp;
    default: return Shape::Rejected;
    }
}

Shape FlexShape(int code) {
    using enum FlexElementType;
    if (code == 0) return Shape::Special;
    if (IsIn(code, int(Jewel_Red), int(Jewel_Pink))) return Shape::Plain;
    if (IsAnyOf(FlexElementType(code), Jewel_Rescue1, Jewel_Rescue2, Penguin, Donut1, Biscuit1, CrossCarpet1, Locket1,
                Coin, Ladybug))
        return Shape::Plain;
    // Candlesticks keep their hits at every stage, not only at the last.
    if (IsAnyOf(FlexElementType(code), Donut2, Donut3, Candlestick1, Candlestick2, Candlestick3, Biscuit2, Biscuit3,
                Lamp, Locket2, Locket3, LuckyClover, NutFruit, TopHatFlower, CottonCandyMaker, JigsawPiece, Pizza,
                ChocolateBomb, TeslaBattery))
        return Shape::Hp;
    if (IsIn(code, int(CrossCarpet2), int(CrossCarpet5)) ||
        IsIn(code, int(ClockworkBox_SpecialRow), int(ClockworkBox_SpecialColor)) ||
        IsIn(code, int(TV_Red), int(TV_Pink)))
        return Shape::Hp;
    if (IsAnyOf(FlexElementType(code), RingBox_Open, RingBox_Close)) return Shape::RingBox;
    if (code == int(ClockworkBox)) return Shape::Clockwork;
    if (code == int(TV)) return Shape::TV;
    return Shape::Rejected;
}

Shape BarrierShape(int code) {
    using enum BarrierElementType;
    const auto type = BarrierElementType(code);
    if (IsAnyOf(type, WoodBox1, OwlStatue1, ColorBoxBlue1, ColorBoxGreen1, ColorBoxPink1, ColorBoxRed1, ColorBoxYellow1,
                BowTie1, BowTie6, CandyJar, SmallGummy, VendingMachine, Duck, DuckRoad))
        return Shape::Plain;
    if (IsIn(code, int(WoodBox2), int(WoodBox5)) || IsIn(code, int(OwlStatue2), int(OwlStatue3)) ||
        IsIn(code, int(BedsideTable1), int(BedsideTable3)) || IsIn(code, int(BowTie2), int(BowTie5)) ||
        IsIn(code, int(BowTie7), int(BowTie10)))
        return Shape::Hp;
    if (IsAnyOf(type, ColorBoxBlue2, ColorBoxBlue3, ColorBoxGreen2, ColorBoxGreen3, ColorBoxPink2, ColorBoxPink3,
                ColorBoxRed2, ColorBoxRed3, ColorBoxYellow2, ColorBoxYellow3, KeyCabinet, TopHat, ConveyorToy, Lvy,
                MagicLamp, Slabstone))
        return Shape::Hp;
    if (IsIn(code, int(BearBox1), int(BearBox5))) return Shape::Bear;
    if (IsIn(code, int(DogHouse1), int(DogHouse5))) return Shape::Dog;
    switch (type) {
    case BreadMachine: return Shape::BreadMachine;
    case PaintCan: return Shape::PaintCan;
    case Chicken: return Shape::Chicken;
    case SnowCannon: return Shape::SnowCannon;
    default: return Shape::Rejected;
    }
}

Shape SurroundShape(int code) {
    using enum SurroundType;
    switch (SurroundType(code)) {
    case IceCube1: return Shape::Plain;
    // The third stage of ice keeps its hits as the second does.
    case IceCube2:
    case IceCube3: return Shape::Hp;
    default: return Shape::Rejected;
    }
}

Shape CoverShape(int code) {
    using enum CoverType;
    switch (CoverType(code)) {
    case ChainLock1: return Shape::Plain;
    case ChainLock2: return Shape::Hp;
    default: return Shape::Rejected;
    }
}

// Files before the second version knew no second cotton candy, and read no byte for it.
Shape SkyShape(int code, int version) {
    using enum SkyType;
    switch (SkyType(code)) {
    case Blinds:
    case PicnicCloth:
    case CottonCandy:
    case RoofTile:
    case Vine: return Shape::Plain;
    case Jigsaw: return Shape::Jigsaw;
    case CottonCandy2: return version >= 2 ? Shape::Hp : Shape::Rejected;
    default: return Shape::Rejected;
    }
}

Shape ShapeOf(Layer layer, int code, int version = 2) {
    switch (layer) {
    case Layer::Ground: return GroundShape(code);
    case Layer::Flex: return FlexShape(code);
    case Layer::Special: return Shape::Special;
    case Layer::Barrier: return BarrierShape(code);
    case Layer::Surround: return SurroundShape(code);
    case Layer::Cover: return CoverShape(code);
    case Layer::Sky: return SkyShape(code, version);
    }
    return Shape::Rejected;
}

std::string TypeName(Layer layer, int code) {
    switch (layer) {
    case Layer::Ground: return Format("GroundType 类型:{0}", GroundType(code));
    case Layer::Flex:
    case Layer::Special: return Format("FlexElementType 类型:{0}", FlexElementType(code));
    case Layer::Barrier: return Format("BarrierElementType 类型:{0}", BarrierElementType(code));
    case Layer::Surround: return Format("SurroundType 类型:{0}", SurroundType(code));
    case Layer::Cover: return Format("CoverType 类型:{0}", CoverType(code));
    case Layer::Sky: return Format("SkyType 类型:{0}", SkyType(code));
    }
    return {};
}

void LogRejected(Layer layer, int code) {
    if (code == 0) {
        static constexpr std::string_view kNone[] = {"",
                                                     "",
                                                     "存储有错误的障碍物类型：None",
                                                     "",
                                                     "存储有错误的环绕类型：None",
                                                     "存储有错误的覆盖类型：None",
                                                     "存储有错误的天空类型：None"};
        const std::string_view text = kNone[int(layer)];
        if (!text.empty()) return DebugEx::LogError(text);
    }
    DebugEx::LogError("存储有错误的元素类型：" + TypeName(layer, code) + " ");
}

bool UsesTwoBytes(Layer layer) { return layer == Layer::Flex || layer == Layer::Barrier || layer == Layer::Special; }

template <class T>
const T& As(const ElementRecord* record) {
    static const T kFallback{};
    const T* shaped = dynamic_cast<const T*>(record);
    return shaped ? *shaped : kFallback;
}

int ShowHpOf(const ElementRecord* record) { return record ? record->showHp : 0; }

void WriteExtras(Shape shape, const ElementRecord* record, Buffer& bytes) {
    switch (shape) {
    case Shape::Rejected:
    case Shape::Plain: return;
    case Shape::Hp: return WriteByte(ShowHpOf(record), bytes);
    case Shape::Special: return WriteByte(record ? record->elementType : 0, bytes);
    case Shape::RingBox: return WriteByte(As<ElementData_RingBox>(record).isOpening, bytes);
    case Shape::Clockwork: {
        const auto& box = As<ElementData_ClockworkBox>(record);
        WriteByte((box.special & 0xF) | (ShowHpOf(record) & 0xF) << 4, bytes);
        WriteByte(int(box.genCfg.genConfigs.size()), bytes);
        for (const ClockworkBoxGenConfig& gen : box.genCfg.genConfigs) {
            WriteByte(int(gen.specialType), bytes);
            WriteByte(gen.weights, bytes);
        }
        return;
    }
    case Shape::TV: {
        const auto& tv = As<ElementData_TV>(record);
        WriteByte(ShowHpOf(record), bytes);
        WriteByte(tv.curColor, bytes);
        WriteByte(tv.hasConfig ? 1 : 0, bytes);
        if (!tv.hasConfig) return;
        WriteByte(tv.configHp, bytes);
        return WriteInt32(tv.configControl, bytes);
    }
    case Shape::Bear: WriteByte(ShowHpOf(record), bytes); return WriteByte(As<ElementData_Bear>(record).hasBear, bytes);
    case Shape::BreadMachine: return WriteByte(As<ElementData_Sprite_CannotBreak>(record).isInvalid ? 1 : 0, bytes);
    case Shape::PaintCan: {
        const int color = As<ElementData_PaintCan>(record).paintColor;
        WriteByte(color > 0 ? 1 : 2, bytes);
        if (color > 0) WriteByte(color, bytes);
        return;
    }
    case Shape::Dog: WriteByte(ShowHpOf(record), bytes); return WriteByte(As<ElementData_Dog>(record).hasDog, bytes);
    case Shape::Chicken:
        WriteByte(ShowHpOf(record), bytes);
        WriteByte(As<ElementData_Chicken>(record).isEmpty, bytes);
        return WriteByte(As<ElementData_Chicken>(record).pairId, bytes);
    case Shape::SnowCannon:
        WriteByte(ShowHpOf(record), bytes);
        return WriteByte(As<ElementData_SnowCannon>(record).direction, bytes);
    case Shape::Jigsaw: return WriteByte(As<ElementData_Jigsaw>(record).isFilled, bytes);
    }
}

void ReadExtras(Shape shape, ElementRecord& record, View bytes, int& pos) {
    const auto hp = [&] {
        record.showHp = ReadByte(bytes, pos);
        record.hasHp = true;
    };
    switch (shape) {
    case Shape::Rejected:
    case Shape::Plain: return;
    case Shape::Hp: return hp();
    case Shape::Special: return; // read with the code
    case Shape::RingBox: dynamic_cast<ElementData_RingBox&>(record).isOpening = ReadByte(bytes, pos); return;
    case Shape::Clockwork: {
        auto& box = dynamic_cast<ElementData_ClockworkBox&>(record);
        const int packed = ReadByte(bytes, pos);
        box.special = packed & 0xF;
        box.showHp = packed >> 4;
        box.hasHp = true;
        const int count = ReadByte(bytes, pos);
        box.genCfg.genConfigs.reserve(count);
        for (int i = 0; i < count; ++i) {
            const auto specialType = SpecialElementType(ReadByte(bytes, pos));
            box.genCfg.genConfigs.push_back({specialType, ReadByte(bytes, pos)});
        }
        return;
    }
    case Shape::TV: {
        auto& tv = dynamic_cast<ElementData_TV&>(record);
        hp();
        tv.curColor = ReadByte(bytes, pos);
        tv.hasConfig = ReadByte(bytes, pos) != 0;
        if (!tv.hasConfig) return;
        tv.configHp = ReadByte(bytes, pos);
        tv.configControl = ReadInt32(bytes, pos);
        return;
    }
    case Shape::Bear:
        hp();
        dynamic_cast<ElementData_Bear&>(record).hasBear = ReadByte(bytes, pos);
        return;
    case Shape::BreadMachine:
        dynamic_cast<ElementData_Sprite_CannotBreak&>(record).isInvalid = ReadByte(bytes, pos) != 0;
        return;
    case Shape::PaintCan:
        if (ReadByte(bytes, pos) == 1) dynamic_cast<ElementData_PaintCan&>(record).paintColor = ReadByte(bytes, pos);
        return;
    case Shape::Dog:
        hp();
        dynamic_cast<ElementData_Dog&>(record).hasDog = ReadByte(bytes, pos);
        return;
    case Shape::Chicken: {
        auto& chicken = dynamic_cast<ElementData_Chicken&>(record);
        hp();
        chicken.isEmpty = ReadByte(bytes, pos);
        chicken.pairId = ReadByte(bytes, pos);
        return;
    }
    case Shape::SnowCannon:
        hp();
        dynamic_cast<ElementData_SnowCannon&>(record).direction = ReadByte(bytes, pos);
        return;
    case Shape::Jigsaw: dynamic_cast<ElementData_Jigsaw&>(record).isFilled = ReadByte(bytes, pos); return;
    }
}

std::shared_ptr<ElementRecord> MakeShaped(Layer layer, Shape shape) {
    const bool isSprite = layer == Layer::Flex || layer == Layer::Barrier;
    switch (shape) {
    case Shape::Rejected: return nullptr;
    case Shape::Special: return std::make_shared<ElementData_Other>();
    case Shape::RingBox: return std::make_shared<ElementData_RingBox>();
    case Shape::Clockwork: return std::make_shared<ElementData_ClockworkBox>();
    case Shape::TV: return std::make_shared<ElementData_TV>();
    case Shape::Bear: return std::make_shared<ElementData_Bear>();
    case Shape::BreadMachine: return std::make_shared<ElementData_Sprite_CannotBreak>();
    case Shape::PaintCan: return std::make_shared<ElementData_PaintCan>();
    case Shape::Dog: return std::make_shared<ElementData_Dog>();
    case Shape::Chicken: return std::make_shared<ElementData_Chicken>();
    case Shape::SnowCannon: return std::make_shared<ElementData_SnowCannon>();
    case Shape::Jigsaw: return std::make_shared<ElementData_Jigsaw>();
    case Shape::Plain:
    case Shape::Hp:
        if (isSprite) return std::make_shared<ElementData_Sprite>();
        return std::make_shared<ElementData_Other>();
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ElementRecord> MakeRecord(Layer layer, int code) {
    const Shape shape = ShapeOf(layer, code);
    auto record = MakeShaped(layer, shape);
    if (record) {
        record->elementType = code;
        record->hasHp = shape == Shape::Hp || IsAnyOf(shape, Shape::Clockwork, Shape::TV, Shape::Bear, Shape::Dog,
                                                      Shape::Chicken, Shape::SnowCannon);
    }
    return record;
}

std::shared_ptr<ElementRecord> RecordOf(Layer layer, int code, const ElementSprite& element) {
    auto record = MakeRecord(layer, code);
    if (!record) return nullptr;
    record->elementIndex = element.elementIndex;
    record->showHp = element.showHp();
    element.SaveCacheState(*record);
    return record;
}

void Write(Layer layer, int code, const ElementRecord* record, Buffer& bytes) {
    const Shape shape = ShapeOf(layer, code);
    if (layer == Layer::Special) {
        WriteUInt16(0, bytes);
    } else {
        UsesTwoBytes(layer) ? WriteUInt16(code, bytes) : WriteByte(code, bytes);
    }
    if (shape == Shape::Rejected) {
        DebugEx::LogErrorFormat("新增 {0} 需要拓展处理!", TypeName(layer, code));
        return;
    }
    WriteExtras(shape, record, bytes);
}

std::shared_ptr<ElementRecord> Read(Layer layer, View bytes, int& pos, int elementIndex, int version) {
    int code = UsesTwoBytes(layer) ? ReadUInt16(bytes, pos) : ReadByte(bytes, pos);
    if (layer == Layer::Flex && code == 0) {
        code = ReadByte(bytes, pos);
        if (code == 0) {
            DebugEx::LogError("存储有错误的元素类型：FlexElementType.None SpecialElementType.None");
            return nullptr;
        }
        layer = Layer::Special;
    }
    const Shape shape = ShapeOf(layer, code, version);
    auto record = MakeShaped(layer, shape);
    if (!record) {
        LogRejected(layer, code);
        return nullptr;
    }
    record->elementType = code;
    record->elementIndex = elementIndex;
    ReadExtras(shape, *record, bytes, pos);
    return record;
}

} // namespace LevelCacheFormat
