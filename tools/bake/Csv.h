// Reads a CSV source: a header row, then rows. Cells may be quoted ("" is a quote) and span lines;
// unquoted ones are trimmed. Blank lines and lines that start with # are skipped.
#pragma once

#include "bake/Step.h"

namespace Bake {

struct CsvRow {
    Place where;
    // As many as the header has: short rows are filled with empty cells.
    std::vector<std::string> cells;
};

struct Csv {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;

    // Throws Bake::Error for an unclosed quote or a row with too many cells.
    static Csv Read(const Source& source);

    // These throw Bake::Error at the row when there is no such column, or no number in it.
    const std::string& Cell(const CsvRow& row, std::string_view column) const;
    float Number(const CsvRow& row, std::string_view column) const;
};

}
