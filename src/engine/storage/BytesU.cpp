/*
 * Packs numbers, texts and lists into a byte buffer and reads them back through a moving position.
 * Numbers go through one pair of helpers that handle the lowest byte first, and texts and lists
 * through another pair that puts a count byte in front. Every read ends in ReadBytes, the one
 * place that checks bounds and advances the position.
 */
#include "engine/storage/BytesU.h"

#include <algorithm>
#include <stdexcept>

namespace BytesU {
namespace {

constexpr size_t kMaxCount = 255;

void WriteLowBytes(int value, int count, Buffer& bytes) {
    // With a count of 2, 0x1234 is stored as 0x34, 0x12.
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t ReadLowBytes(View bytes, int& pos, int count) {
    const View read = ReadBytes(bytes, pos, count);
    uint32_t value = 0;
    // Widened to unsigned before the shift, so a high top byte never lands in the sign bit of an
    // int.
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(read[i]) << (8 * i);
    return value;
}

template <class Range>
void WriteCounted(const Range& values, Buffer& bytes) {
    // Checked before the first push, so a refused value leaves the buffer unchanged.
    if (values.size() > kMaxCount) {
        throw std::length_error(std::to_string(values.size()) + " entries do not fit a count byte");
    }
    bytes.push_back(static_cast<uint8_t>(values.size()));
    // An entry keeps its low eight bits: 300 is stored as 44.
    for (const auto value : values) bytes.push_back(static_cast<uint8_t>(value));
}

View ReadCounted(View bytes, int& pos) {
    const int count = ReadByte(bytes, pos);
    return ReadBytes(bytes, pos, count);
}

bool IsBeyondAscii(char c) { return (c & 0x80) != 0; }
bool ContinuesCharacter(char c) { return (c & 0xC0) == 0x80; }

} // namespace

void WriteByte(int value, Buffer& bytes) { WriteLowBytes(value, 1, bytes); }
void WriteInt16(int value, Buffer& bytes) { WriteLowBytes(value, 2, bytes); }
void WriteUInt16(int value, Buffer& bytes) { WriteLowBytes(value, 2, bytes); }
void WriteInt32(int value, Buffer& bytes) { WriteLowBytes(value, 4, bytes); }

void WriteString(std::string_view value, Buffer& bytes) {
    std::string ascii(value);
    // Dropping the continuation bytes first leaves one lead byte per UTF-8 character, so a
    // two-byte letter becomes one '?', not two.
    std::erase_if(ascii, ContinuesCharacter);
    std::ranges::replace_if(ascii, IsBeyondAscii, '?');
    WriteCounted(ascii, bytes);
}

void WriteStringUTF8(std::string_view value, Buffer& bytes) { WriteCounted(value, bytes); }
void WriteByteArr_ByteLen(std::span<const int> values, Buffer& bytes) { WriteCounted(values, bytes); }

View ReadBytes(View bytes, int& pos, int count) {
    // Added as size_t, so a large count cannot overflow int and slip past the check. A failed read
    // leaves pos where it was.
    if (pos < 0 || count < 0 || static_cast<size_t>(pos) + static_cast<size_t>(count) > bytes.size()) {
        throw std::out_of_range("the data ends before byte " + std::to_string(int64_t{pos} + count));
    }
    const View read = bytes.subspan(pos, count);
    pos += count;
    return read;
}

uint8_t ReadByte(View bytes, int& pos) { return ReadBytes(bytes, pos, 1)[0]; }
// The cast brings the sign back: bytes 0xFF, 0xFF read as 65535 and become -1.
int16_t ReadInt16(View bytes, int& pos) { return static_cast<int16_t>(ReadLowBytes(bytes, pos, 2)); }
uint16_t ReadUInt16(View bytes, int& pos) { return static_cast<uint16_t>(ReadLowBytes(bytes, pos, 2)); }
int32_t ReadInt32(View bytes, int& pos) { return static_cast<int32_t>(ReadLowBytes(bytes, pos, 4)); }

std::string ReadString(View bytes, int& pos) {
    std::string text = ReadStringUTF8(bytes, pos);
    std::ranges::replace_if(text, IsBeyondAscii, '?');
    return text;
}

std::string ReadStringUTF8(View bytes, int& pos) {
    const View read = ReadCounted(bytes, pos);
    return {read.begin(), read.end()};
}

std::vector<int> ReadByteArr_ByteLen(View bytes, int& pos) {
    const View read = ReadCounted(bytes, pos);
    // Entries come back as 0 to 255, so a -1 that was written reads as 255.
    return {read.begin(), read.end()};
}

} // namespace BytesU
