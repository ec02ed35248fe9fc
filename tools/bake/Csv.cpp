/*
 * Parses CSV text into a header and rows, and looks cells up by column name. The scanner consumes
 * a view of the text from the front, and Read alternates SkipToRow and Row until nothing is left.
 * The line count advances with the text, so that errors can point at a row's place.
 */
#include "bake/Csv.h"

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"

namespace Bake {
namespace {

class CsvScanner {
public:
    explicit CsvScanner(const Source& source) : source(source), rest(source.text) { Take("\xEF\xBB\xBF"); }

    // Runs only between rows, so blank lines and # lines inside a quoted cell are kept.
    bool SkipToRow() {
        while (!rest.empty()) {
            const std::string_view text = rest.substr(0, rest.find('\n'));
            if (!text.starts_with('#') && !Strings::Trim(text).empty()) return true;
            rest.remove_prefix(text.size());
            // Adds 0 when the text ends without a line break.
            line += Take("\n");
        }
        return false;
    }

    CsvRow Row() {
        // The place is taken before the cells are read, so a row that spans lines is reported
        // where it starts.
        CsvRow row{source.At(line), {}};
        do {
            // Lets a quote be recognised after spaces.
            while (Take(" ")) {
            }
            row.cells.push_back(Take("\"") ? QuotedCell(row.where) : PlainCell());
        } while (Take(","));
        line += Take("\n");
        return row;
    }

private:
    bool Take(std::string_view text) {
        if (!rest.starts_with(text)) return false;
        rest.remove_prefix(text.size());
        return true;
    }

    std::string PlainCell() {
        // The comma or line break stays in the text, for Row to decide whether another cell
        // follows.
        const std::string_view cell = rest.substr(0, rest.find_first_of(",\n"));
        rest.remove_prefix(cell.size());
        return std::string(Strings::Trim(cell));
    }

    std::string QuotedCell(const Place& where) {
        std::string cell;
        while (true) {
            const size_t quote = rest.find('"');
            if (quote == rest.npos) throw Error(where, "a quote is never closed");
            cell += rest.substr(0, quote);
            rest.remove_prefix(quote + 1);
            // For a""b" the first quote is followed by another, so one is kept and the loop goes
            // on, giving a"b.
            if (!Take("\"")) break;
            cell += '"';
        }
        if (!PlainCell().empty()) throw Error(where, "text follows a closing quote");
        // Row counts only the break that ends the row, so those within the cell are added here.
        line += int(std::ranges::count(cell, '\n'));
        return cell;
    }

    const Source& source;
    std::string_view rest;
    int line = 1;
};

}

Csv Csv::Read(const Source& source) {
    CsvScanner scanner(source);
    if (!scanner.SkipToRow()) throw Error(source.At(1), "the header row is missing");
    Csv csv{scanner.Row().cells, {}};
    while (scanner.SkipToRow()) {
        CsvRow row = scanner.Row();
        if (row.cells.size() > csv.header.size()) {
            throw Error(row.where, Format("{} cells under a header of {}: quote a cell that holds a comma",
                                          row.cells.size(), csv.header.size()));
        }
        // Can only lengthen the row, and so gives every header index a cell.
        row.cells.resize(csv.header.size());
        csv.rows.push_back(std::move(row));
    }
    return csv;
}

const std::string& Csv::Cell(const CsvRow& row, std::string_view column) const {
    const int index = Lists::IndexOf(header, column);
    if (index < 0) throw Error(row.where, Format("the header has no column '{}'", column));
    return row.cells.at(index);
}

float Csv::Number(const CsvRow& row, std::string_view column) const {
    const std::optional<float> number = Strings::ParseFloat(Cell(row, column));
    if (!number) throw Error(row.where, Format("'{}' is not a number, in the column '{}'", Cell(row, column), column));
    return *number;
}

}
