// The binary level file: a version, a header, then the sections of LevelSections.cpp without tags or lengths.
#include "engine/storage/BytesU.h"
#include "game/level/data/LevelSections.h"

namespace LevelFile {
namespace {

// Reads the level front to back through one cursor, `position`, which moves on with each number
// read. The header comes first because its version decides which sections and columns follow. With
// no tags in the file, a width or an order that differs from BinaryLevelWriter would shift
// whatever comes after it.
class BinaryLevelReader {
public:
    BinaryLevelReader(BytesU::View bytes, LevelConfig& level) : bytes(bytes), level(level) {}

    void Read() {
        Within("header", nullptr, [&] { ReadHeader(); });
        for (const Section& section : Sections()) {
            if (!section.IsIn(version)) continue;
            // An optional section may be absent at the end of the file, so bytes that stop exactly
            // here make a whole level. If even one byte is left, the section is read and has to be
            // complete.
            if (section.optional && position == std::ssize(bytes)) break;
            Within(section.keyword, section.ifCutShort, [&] { ReadSection(section); });
        }
        CheckFootprints(level);
        CheckCodes(level);
        Complete(level);
    }

private:
    // Puts the place in front of a refusal, and turns a read past the end into one. `ifCutShort`
    // may be null, and then the general wording is used.
    static void Within(std::string_view place, const char* ifCutShort, auto read) {
        try {
            read();
        } catch (const std::out_of_range&) {
            Refuse("{0}: {1}", place, ifCutShort ? ifCutShort : "the file ends too early");
        } catch (const LevelFormatError& error) {
            Refuse("{0}: {1}", place, error.what());
        }
    }

    int Number(Width width) {
        switch (width) {
        case Width::Byte: return BytesU::ReadByte(bytes, position);
        case Width::Int16: return BytesU::ReadInt16(bytes, position);
        case Width::UInt16: return BytesU::ReadUInt16(bytes, position);
        default: return BytesU::ReadInt32(bytes, position);
        }
    }

    // A column newer than the file takes no bytes and gets its fallback, so the cursor stays where
    // it is. For a list the number read is its length, and the entries follow: bare values where
    // the item has one column, rows otherwise.
    Datum Field(const Column& column) {
        if (version < column.sinceVersion) return *column.fallback;
        const int number = Number(column.width);
        if (column.notation == Notation::Cell && number < 0) Refuse("{0} {1} is off the board", column.name, number);
        if (column.notation != Notation::List) return number;
        if (number < 0) Refuse("a list has {0} entries", number);
        Datum list;
        for (int i = 0; i < number; ++i)
            list.items.push_back(column.item.size() == 1 ? Field(column.item[0]) : Fields(column.item));
        return list;
    }

    Datum Fields(const std::vector<Column>& columns) {
        Datum row;
        for (const Column& column : columns) row.items.push_back(Field(column));
        return row;
    }

    void ReadHeader() {
        version = Number(Width::Int32);
        if (version < 0 || version > LevelConfig::version) Refuse("unknown version {0}", version);
        level.levelDifficultyType = LevelDifficultyType(Number(Width::Byte));
        level.stepLimit = Number(Width::Int16);
        level.useStartPropsRoundNumber = Number(Width::Byte);
        level.freePropId = Number(Width::Int16);
        // The rows are read in a statement of their own because C++ leaves the order of evaluating
        // arguments open; with both reads inside the call, rows and columns could change places.
        const int rows = Number(Width::Byte);
        StartBoard(level, rows, Number(Width::Byte));
    }

    void ReadCells() {
        for (int cell = 0; cell < level.mapGridCount(); ++cell) {
            // Bit 0 stands for the first of CellFields, so a mask of 5 (binary 101) is followed by
            // the first and the third code. A clear bit leaves what the cell already holds.
            int mask = Number(Width::UInt16);
            for (const CellField& field : CellFields()) {
                if (mask & 1) field.set(level.tileConfigArr[cell], level.elementConfigArr[cell], Number(field.width));
                mask >>= 1;
            }
        }
    }

    void ReadSection(const Section& section) {
        using enum Section::Shape;
        if (section.shape == Board) return ReadCells();
        // A one-row section has no count in the file. The count of wide rows takes two bytes and
        // reaches 65535; otherwise it takes one byte and reaches 255.
        const int count = section.shape == OneRow ? 1 : Number(section.shape == WideRows ? Width::UInt16 : Width::Byte);
        for (int i = 0; i < count; ++i) section.Take(level, Fields(section.columns), section.refusesRepeats);
    }

    BytesU::View bytes;
    LevelConfig& level;
    int position = 0;
    int version = 0;
};

// Writes the current version alone, so unlike the reader it puts out columns without looking at
// `sinceVersion`. Write moves the buffer out at its end, so a writer serves for one call.
class BinaryLevelWriter {
public:
    explicit BinaryLevelWriter(LevelConfig& level) : level(level) {}

    BytesU::Buffer Write() {
        CheckFootprints(level);
        CheckCodes(level);
        WriteHeader();
        for (const Section& section : Sections()) {
            try {
                if (section.IsIn(LevelConfig::version)) WriteSection(section);
            } catch (const LevelFormatError& error) {
                Refuse("{0}: {1}", section.keyword, error.what());
            }
        }
        return std::move(bytes);
    }

private:
    void Number(Width width, int value, const char* what) {
        // Checked before writing, so that 256 as a byte is refused instead of being cut to 0. An
        // unsigned 16-bit value can then go through WriteInt16, since 65535 and -1 have the same
        // two bytes.
        const bool fits = width == Width::Byte     ? std::in_range<uint8_t>(value)
                          : width == Width::Int16  ? std::in_range<int16_t>(value)
                          : width == Width::UInt16 ? std::in_range<uint16_t>(value)
                                                   : true;
        if (!fits) Refuse("the file has no room for {0} as {1}", value, what);
        if (width == Width::Byte)
            BytesU::WriteByte(value, bytes);
        else if (width == Width::Int32)
            BytesU::WriteInt32(value, bytes);
        else
            BytesU::WriteInt16(value, bytes);
    }

    void Field(const Column& column, const Datum& datum) {
        if (column.notation == Notation::RuleKey) return RuleKey(datum.number);
        if (column.notation != Notation::List) return Number(column.width, datum.number, column.name);
        Number(column.width, int(datum.items.size()), "the length of a list");
        for (const Datum& item : datum.items)
            column.item.size() == 1 ? Field(column.item[0], item) : Fields(column.item, item);
    }

    void Fields(const std::vector<Column>& columns, const Datum& row) {
        for (size_t i = 0; i < columns.size(); ++i) Field(columns[i], row.Field(i));
    }

    void RuleKey(int key) {
        // One byte of the key is stored, so 1 and 257 would come back as the same key. The second
        // of them is refused.
        if (!ruleKeys.insert(uint8_t(key)).second) Refuse("the key {0} ends in the same byte as another", key);
        BytesU::WriteByte(key, bytes);
    }

    void WriteHeader() {
        Number(Width::Int32, LevelConfig::version, "the version");
        Number(Width::Byte, int(level.levelDifficultyType), "the difficulty");
        Number(Width::Int16, level.stepLimit, "the move limit");
        Number(Width::Byte, level.useStartPropsRoundNumber, "the move of the start items");
        Number(Width::Int16, level.freePropId, "the free item");
        Number(Width::Byte, level.mapRow, "the number of rows");
        Number(Width::Byte, level.mapCol, "the number of columns");
    }

    void WriteCell(TileConfig tile, const ElementConfig& element) {
        // `tile` is a copy, so putting Down for a missing direction affects the file and not the
        // level.
        for (DirectionType* gravity : {&tile.moveFromDirection, &tile.moveToDirection})
            if (*gravity == DirectionType::None) *gravity = DirectionType::Down;
        const std::span<const CellField> fields = CellFields();
        int mask = 0;
        // The mask stands in the file before the codes it announces, hence two passes over the
        // fields. A bit beyond the sixteenth would be refused by the UInt16 check.
        for (size_t bit = 0; bit < fields.size(); ++bit)
            mask |= int(fields[bit].get(tile, element) != fields[bit].absent) << bit;
        Number(Width::UInt16, mask, "a mask");
        for (size_t bit = 0; bit < fields.size(); ++bit)
            if (mask >> bit & 1) Number(fields[bit].width, fields[bit].get(tile, element), "a code");
    }

    void WriteSection(const Section& section) {
        using enum Section::Shape;
        if (section.shape == Board) {
            for (int cell = 0; cell < level.mapGridCount(); ++cell)
                WriteCell(level.tileConfigArr.at(cell), level.elementConfigArr.at(cell));
            return;
        }
        const std::vector<Datum> rows = section.rows(level);
        if (section.shape != OneRow)
            Number(section.shape == WideRows ? Width::UInt16 : Width::Byte, int(rows.size()), "the number of entries");
        // Keys have to differ within a section, not between sections, so the set starts afresh
        // here.
        ruleKeys.clear();
        for (const Datum& row : rows) {
            section.Check(level, row);
            Fields(section.columns, row);
        }
    }

    LevelConfig& level;
    BytesU::Buffer bytes;
    std::set<uint8_t> ruleKeys;
};

}
}

std::shared_ptr<LevelConfig> LevelConfig::LoadLevelConfig(std::span<const uint8_t> bytes, int levelId) {
    return LevelFile::ReadOrRefuse(levelId, [&](LevelConfig& level) { level.ReadFromBytes(bytes); });
}

void LevelConfig::ReadFromBytes(std::span<const uint8_t> bytes) { LevelFile::BinaryLevelReader(bytes, *this).Read(); }

bool LevelConfig::FileHoldsBoard(int64_t rows, int64_t cols) {
    // The last cell's index has to fit in a signed 16-bit number: 128 by 255 ends at 32639 and
    // passes, 129 by 255 ends at 32894 and does not. The sides are limited to 255 first, so the
    // product cannot overflow.
    return rows > 0 && cols > 0 && std::in_range<uint8_t>(rows) && std::in_range<uint8_t>(cols) &&
           std::in_range<int16_t>(rows * cols - 1);
}

std::vector<uint8_t> LevelConfig::SaveToBytes() { return LevelFile::BinaryLevelWriter(*this).Write(); }
