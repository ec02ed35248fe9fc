// The binary form of a config table: an int32 row count, then each row's fields in the order of its field list.
// Numbers and flags take four little-endian bytes. A text is its length in 7-bit groups, then its UTF-8.
#pragma once

#include "engine/storage/BytesU.h"

class Class;

namespace TableFile {

using Bytes = BytesU::View;

enum class ColumnType { Int, Float, Bool, Text };

struct Column {
    std::string_view name;
    ColumnType type;
};

std::vector<Column> ColumnsOf(const Class& rowClass);

// Appends a cell that is given as text; an empty one is the type's zero. False when the text does not fit the type.
bool WriteCell(ColumnType type, std::string_view text, BytesU::Buffer& bytes);

// Throws std::out_of_range at the end of the data, and GameError for a length that does not decode.
class Reader {
public:
    explicit Reader(Bytes bytes) : bytes(bytes) {}

    int ReadInt() { return BytesU::ReadInt32(bytes, position); }
    // Fills an object of that class, and returns its first column as text.
    std::string ReadRow(const Class& rowClass, void* row);
    // Whether every byte has been read: a table read with a row shape other than its own ends elsewhere.
    bool IsAtEnd() const { return size_t(position) == bytes.size(); }

private:
    std::string ReadText();

    Bytes bytes;
    int position = 0;
};

}
