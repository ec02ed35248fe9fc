// The sections of a level, each described once: its columns, and how its rows leave and enter a LevelConfig.
// The binary file, the text form and the JSON form are three readings of this one description.
#pragma once

#include "game/level/data/LevelConfig.h"

#include <functional>
#include <optional>
#include <string_view>

namespace LevelFile {

template <class T>
concept Scalar = std::is_integral_v<T> || std::is_enum_v<T>;

// A number, a list, or a row with a datum for each column.
struct Datum {
    int number = 0;
    std::vector<Datum> items;

    Datum() = default;
    template <Scalar T>
    Datum(T value) : number(static_cast<int>(value)) {}
    template <class T>
    Datum(const std::vector<T>& list) : items(list.begin(), list.end()) {}

    template <Scalar T>
    operator T() const {
        return static_cast<T>(number);
    }
    const Datum& Field(size_t column) const { return items.at(column); }
    template <Scalar T = int>
    std::vector<T> Numbers() const {
        std::vector<T> numbers;
        for (const Datum& item : items) numbers.push_back(static_cast<T>(item.number));
        return numbers;
    }
};

template <class... Fields>
Datum Row(const Fields&... fields) {
    Datum row;
    (row.items.emplace_back(fields), ...);
    return row;
}

enum class Width { Byte, Int16, UInt16, Int32 };
enum class Notation {
    Number,
    Cell,
    CellOrOutside, // or -1
    Name,          // of an enumeration
    Flag,          // in text, the name of the column or nothing
    Colors,        // base-6 digits; in text, the letters of the colours
    RuleKey,       // the binary file keeps only its low byte
    List,
};

struct Column {
    // What the text form gives for a column that it leaves to the section to work out.
    static constexpr int kDerived = -1;

    const char* name;
    Width width; // of the value, or of a list's count
    Notation notation = Notation::Number;
    const EnumTable* names = nullptr;
    std::vector<Column> item = {};    // a list's items: plain values with one column, rows with more
    std::optional<int> fallback = {}; // when the text form or an older file leaves it out
    bool derived = false;
    int sinceVersion = 0;

    bool IsCell() const { return notation == Notation::Cell || notation == Notation::CellOrOutside; }
    Column Or(Datum value) const;
    Column Derived() const;
    Column Since(int version) const;
};

struct Section {
    enum class Shape {
        Rows,     // a count byte, then the rows
        WideRows, // the same with a 16-bit count
        OneRow,
        Board, // a record for every cell, which each form lays out in its own way
    };

    std::string_view keyword; // its name in the text form and in messages
    std::vector<Column> columns;
    std::function<std::vector<Datum>(LevelConfig&)> rows; // those worth storing
    std::function<void(LevelConfig&, const Datum&)> add;
    std::function<size_t(const LevelConfig&)> size; // of what the level holds, stored or not

    Shape shape = Shape::Rows;
    bool refusesRepeats = false; // a second row for a key is a mistake, rather than a replacement
    bool optional = false;       // a file may end just before it
    int sinceVersion = 0;
    int untilVersion = LevelConfig::version;
    const char* ifCutShort = nullptr;
    // What a row must hold beyond its cells, refused alike by every reader and every writer, so that nothing is
    // saved that cannot be loaded again.
    std::function<void(const Datum&)> rule;

    bool IsIn(int version) const { return version >= sinceVersion && version <= untilVersion; }
    // Adds a row that has been read, after checking it.
    void Take(LevelConfig& level, const Datum& row, bool refuseRepeats) const;
    // Its cells against the board, and its rule.
    void Check(const LevelConfig& level, const Datum& row) const;
    void CheckRule(const Datum& row) const {
        if (rule) rule(row);
    }
};

// In file order. The file has no tags or lengths, so new sections can only go at the end.
const std::vector<Section>& Sections();
// Null for an unknown keyword.
const Section* FindSection(std::string_view keyword, int version = LevelConfig::version);

// The stored fields of a cell, in the order of their bits in its presence mask.
struct CellField {
    Width width;
    int absent;
    int (*get)(const TileConfig&, const ElementConfig&);
    void (*set)(TileConfig&, ElementConfig&, int);
    const char* jsonKey; // of a layer that the JSON form holds as plain row strings
    // Whether the board has anything to put in the cell for a code; null for a layer whose odd codes it passes over.
    bool (*known)(int) = nullptr;
};
std::span<const CellField> CellFields();

// Gives a level that has been read what no form stores: spare goal slots and the colours without a stated weight.
void Complete(LevelConfig& level);
// Throws when an object reaches over the edge of the board.
void CheckFootprints(const LevelConfig& level);
// Throws when the level names a kind that nothing is, which no board could be built or won with: a difficulty, a goal,
// or a piece, an obstacle or a layer in a cell.
void CheckCodes(const LevelConfig& level);
// Checks the size, then makes the board.
void StartBoard(LevelConfig& level, int rows, int cols);
// Runs `read` on a new level, and leaves the size of the board in play as it was. Null, with the reason in the log,
// when that fails.
std::shared_ptr<LevelConfig> ReadOrRefuse(int levelId, const std::function<void(LevelConfig&)>& read);

template <class... Args>
[[noreturn]] void Refuse(std::string_view pattern, const Args&... args) {
    throw LevelFormatError(Format(pattern, args...));
}

}
