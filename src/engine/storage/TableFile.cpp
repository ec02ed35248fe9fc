/*
 * Turns cells given as text into table bytes and reads such bytes back into objects. The field
 * list of the row's class is the whole description of the layout: neither names nor types are
 * stored, so cells have to be written in the order that ColumnsOf gives and ReadRow walks. A
 * change to that list calls for tables written anew.
 */
#include "engine/storage/TableFile.h"

#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/core/Strings.h"

#include <bit>

namespace TableFile {
namespace {

constexpr int kGroupBits = 7;
constexpr int kGroupMask = 0x7F;
constexpr int kMoreFollows = 0x80;
constexpr int kMaxGroups = 5;

ColumnType TypeOf(const Field& field) {
    const std::type_info& type = field.type->TypeId();
    if (type == typeid(int)) return ColumnType::Int;
    if (type == typeid(std::string)) return ColumnType::Text;
    if (type == typeid(float)) return ColumnType::Float;
    if (type == typeid(bool)) return ColumnType::Bool;
    Fail("the column {0} is not an int, a float, a bool or a string", field.name);
}

// The length goes out lowest group first, with the high bit set on each byte that another follows.
// Length 300 becomes 0xAC (44 with the high bit), then 0x02.
void WriteText(std::string_view text, BytesU::Buffer& bytes) {
    int length = static_cast<int>(text.size());
    for (; length > kGroupMask; length >>= kGroupBits) BytesU::WriteByte(length | kMoreFollows, bytes);
    BytesU::WriteByte(length, bytes);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Gives the four bytes of a cell as an int, so that a float takes the same path as the rest: "1"
// is 1 in an Int column but 0x3F800000 in a Float one. Zero bits also stand for 0.0 and false,
// which lets one early return serve an empty cell of each type.
std::optional<int> NumberBits(ColumnType type, std::string_view text) {
    if (text.empty()) return 0;
    if (type == ColumnType::Float) {
        const std::optional<float> number = Strings::ParseFloat(text);
        return number ? std::optional(std::bit_cast<int>(*number)) : std::nullopt;
    }
    if (type == ColumnType::Bool && text != "0" && text != "1") return std::nullopt;
    return Strings::ParseInt(text);
}

}

std::vector<Column> ColumnsOf(const Class& rowClass) {
    std::vector<Column> columns;
    for (const Field& field : rowClass.Entries()) columns.push_back({field.name, TypeOf(field)});
    return columns;
}

// When the text does not parse, nothing is appended, so the buffer still ends at the previous
// cell.
bool WriteCell(ColumnType type, std::string_view text, BytesU::Buffer& bytes) {
    if (type == ColumnType::Text) {
        WriteText(text, bytes);
        return true;
    }
    const std::optional<int> bits = NumberBits(type, text);
    if (bits) BytesU::WriteInt32(*bits, bytes);
    return bits.has_value();
}

// The row must be an object of rowClass, as cells are written through untyped addresses, and the
// class needs at least one field to serve as key.
std::string Reader::ReadRow(const Class& rowClass, void* row) {
    for (const Field& field : rowClass.Entries()) {
        void* cell = field.address(row);
        switch (TypeOf(field)) {
        case ColumnType::Int: *static_cast<int*>(cell) = ReadInt(); break;
        case ColumnType::Float: *static_cast<float*>(cell) = std::bit_cast<float>(ReadInt()); break;
        case ColumnType::Bool: *static_cast<bool*>(cell) = ReadInt() == 1; break;
        case ColumnType::Text: *static_cast<std::string*>(cell) = ReadText(); break;
        }
    }
    const Field& key = rowClass.Entries().front();
    return key.type->Print(key.address(row));
}

std::string Reader::ReadText() {
    int length = 0;
    // Five groups hold 35 bits, enough for an int. A fifth byte that still announces another ends
    // the loop and reaches Fail.
    for (int group = 0; group < kMaxGroups; ++group) {
        const int byte = BytesU::ReadByte(bytes, position);
        length |= (byte & kGroupMask) << (kGroupBits * group);
        if (byte & kMoreFollows) continue;
        const Bytes read = BytesU::ReadBytes(bytes, position, length);
        const std::string text(read.begin(), read.end());
        // ASCII is already valid UTF-8, so only other texts take the round trip through code
        // points.
        const bool isAscii = std::ranges::all_of(read, [](uint8_t each) { return each < 0x80; });
        return isAscii ? text : Strings::EncodeUtf8(Strings::DecodeUtf8(text));
    }
    Fail("the length of a text does not decode");
}

}
