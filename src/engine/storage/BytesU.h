// Little-endian numbers, short texts and short lists, as level files and the unfinished-level cache store them.
// Writers append to `bytes`. Readers advance `pos`, and throw std::out_of_range past the end of the data.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BytesU {

using Buffer = std::vector<uint8_t>;
using View = std::span<const uint8_t>;

// The narrow writers keep the low bits of `value`.
void WriteByte(int value, Buffer& bytes);
void WriteInt16(int value, Buffer& bytes);
void WriteUInt16(int value, Buffer& bytes);
void WriteInt32(int value, Buffer& bytes);

// A count byte, then the content. More than 255 bytes or entries throw std::length_error and write nothing.
void WriteString(std::string_view value, Buffer& bytes); // a character outside ASCII becomes '?'
void WriteStringUTF8(std::string_view value, Buffer& bytes);
void WriteByteArr_ByteLen(std::span<const int> values, Buffer& bytes);

View ReadBytes(View bytes, int& pos, int count);
uint8_t ReadByte(View bytes, int& pos);
int16_t ReadInt16(View bytes, int& pos);
uint16_t ReadUInt16(View bytes, int& pos);
int32_t ReadInt32(View bytes, int& pos);
std::string ReadString(View bytes, int& pos);
std::string ReadStringUTF8(View bytes, int& pos);
std::vector<int> ReadByteArr_ByteLen(View bytes, int& pos);

} // namespace BytesU
