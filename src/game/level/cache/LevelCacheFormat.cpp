/*
 * Converts the element on one layer of a cell to bytes and back, led by a table that gives ranges
 * of type codes a shape, meaning the set of extra bytes that follows the code. AddShape fills the
 * table and has to run before the first lookup, since a code without a row is rejected. Saving
 * goes from RecordOf, which lets the element fill a record, to Write; loading goes through Read,
 * which builds the record and fills it from the bytes. No lengths are stored, so the writing and
 * reading halves must agree byte for byte.
 */
#include "game/level/cache/LevelCacheFormat.h"

#include "engine/core/Fault.h"
#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/board/ElementSprite.h"

#include <algorithm>
#include <vector>

using namespace CacheData;
using namespace BytesU;

namespace LevelCacheFormat {
namespace {

// The table is created on first use, so AddShape also works from static initialisers in other
// source files, whatever order they run in. It is never deleted, so it can still be used while the
// program shuts down.
std::vector<ShapeRow>& Rows() {
    static auto& rows = *new std::vector<ShapeRow>;
    return rows;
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

// The texts for code 0 are indexed by the number of the layer, so their order must follow the
// values of Layer. A layer with no text of its own there gets the general message.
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

// Write and Read both ask this function, which keeps the width of the code the same on both sides.
bool UsesTwoBytes(Layer layer) { return layer == Layer::Flex || layer == Layer::Barrier || layer == Layer::Special; }

// A null record, or one of another type, is replaced by a default one. The number of bytes written
// then still fits the shape, and whatever follows stays readable. The default is static, so the
// returned reference remains valid.
template <class T>
const T& As(const ElementRecord* record) {
    static const T kFallback{};
    const T* shaped = dynamic_cast<const T*>(record);
    return shaped ? *shaped : kFallback;
}

int ShowHpOf(const ElementRecord* record) { return record ? record->showHp : 0; }

// Each case has its mirror in ReadExtras. A change to the order, width or number of bytes here has
// to be made there too, or everything after this element is read from the wrong place.
void WriteExtras(Shape shape, const ElementRecord* record, Buffer& bytes) {
    switch (shape) {
    case Shape::Rejected:
    case Shape::Plain: return;
    case Shape::Hp: return WriteByte(ShowHpOf(record), bytes);
    case Shape::Special: return WriteByte(record ? record->elementType : 0, bytes);
    case Shape::RingBox: return WriteByte(As<ElementData_RingBox>(record).isOpening, bytes);
    case Shape::Clockwork: {
        const auto& box = As<ElementData_ClockworkBox>(record);
        // Special goes in the low four bits and the hit points in the high four. Special 2 with 5
        // hit points gives 2 + 80 = 82, which reads back as 82 & 15 = 2 and 82 >> 4 = 5. Both have
        // to be within 0 to 15.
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
        // Without a config the TV ends after three bytes. With one, a byte and a 32-bit number
        // follow, eight bytes in all.
        if (!tv.hasConfig) return;
        WriteByte(tv.configHp, bytes);
        return WriteInt32(tv.configControl, bytes);
    }
    case Shape::Bear: WriteByte(ShowHpOf(record), bytes); return WriteByte(As<ElementData_Bear>(record).hasBear, bytes);
    case Shape::BreadMachine: return WriteByte(As<ElementData_Sprite_CannotBreak>(record).isInvalid ? 1 : 0, bytes);
    case Shape::PaintCan: {
        const int color = As<ElementData_PaintCan>(record).paintColor;
        // The first byte tells whether a colour follows: 1 means yes, 2 means the can has none and
        // the element ends here.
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

// The casts to a reference throw if the record is not of the type that belongs to the shape, so
// the record has to come from MakeShaped for the same shape. Each read moves pos on, which makes
// the order of the statements part of the format.
void ReadExtras(Shape shape, ElementRecord& record, View bytes, int& pos) {
    const auto hp = [&] {
        // hasHp records that the hit points came from the file, which sets a stored 0 apart from a
        // shape that holds none.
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
            // The type is read in its own statement ahead of the weight, matching the order in
            // which WriteExtras puts them down.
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
        // Any first byte other than 1 leaves paintColor at its default and reads no further.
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

// Plain and Hp have no record type of their own, so the layer decides: flex and barrier get
// ElementData_Sprite, the rest ElementData_Other. Null means that the code cannot be stored, and
// the callers test for it.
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

bool AddShape(const ShapeRow& row) {
    for (const ShapeRow& other : Rows())
        if (other.layer == row.layer && other.first <= row.last && row.first <= other.last)
            Fail("the unfinished-level file is given two shapes for {0}",
                 TypeName(row.layer, std::max(row.first, other.first)));
    Rows().push_back(row);
    // The constant result lets a call stand as the initialiser of a variable.
    return true;
}

// A special element needs no row, and flex code 0 counts as special too. Otherwise the row must
// also be old enough: with since at 5, a file of version 4 gets Rejected. AddShape checks for
// overlaps, so the order of the rows makes no difference.
Shape ShapeOf(Layer layer, int code, int version) {
    if (layer == Layer::Special || (layer == Layer::Flex && code == 0)) return Shape::Special;
    for (const ShapeRow& row : Rows())
        if (row.layer == layer && code >= row.first && code <= row.last)
            return version >= row.since ? row.shape : Shape::Rejected;
    return Shape::Rejected;
}

std::shared_ptr<ElementRecord> MakeRecord(Layer layer, int code) {
    const Shape shape = ShapeOf(layer, code);
    auto record = MakeShaped(layer, shape);
    if (record) {
        record->elementType = code;
        // While saving, ReadExtras does not run, so hasHp is set from the shape here. The shapes
        // named must be the same ones for which ReadExtras sets it.
        record->hasHp = shape == Shape::Hp || IsAnyOf(shape, Shape::Clockwork, Shape::TV, Shape::Bear, Shape::Dog,
                                                      Shape::Chicken, Shape::SnowCannon);
    }
    return record;
}

void ReportUnkeptState(const ElementRecord& record) {
    Fault(
        "the unfinished-level file keeps none of the state that the kind of code {0} saves: the code needs a shape of "
        "its own",
        record.elementType);
}

// SaveCacheState comes last and can replace the values set before it. The record already has the
// type that belongs to the code's shape, so state that this type has no field for cannot be kept.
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
    // A special element is stored as flex code 0 followed by its own type, which WriteExtras adds
    // from the record. Type 5 becomes the bytes 0, 0, 5.
    if (layer == Layer::Special) {
        WriteUInt16(0, bytes);
    } else {
        UsesTwoBytes(layer) ? WriteUInt16(code, bytes) : WriteByte(code, bytes);
    }
    // The code is already written at this point and nothing follows it. Read also stops right
    // after a code it rejects, so the next layer is still found in its place.
    if (shape == Shape::Rejected) {
        DebugEx::LogErrorFormat("新增 {0} 需要拓展处理!", TypeName(layer, code));
        return;
    }
    WriteExtras(shape, record, bytes);
}

// Callers pass Flex for special elements as well. With the bytes 0, 0, 5 the first code is 0, the
// next byte gives type 5, the layer turns into Special, and pos has moved on by three.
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
    // The lookup uses the version passed in, so a code can be rejected for an older file and
    // accepted for a newer one.
    const Shape shape = ShapeOf(layer, code, version);
    auto record = MakeShaped(layer, shape);
    // Null leaves pos just behind the code, with no extra bytes consumed.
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
