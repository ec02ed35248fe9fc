// Bakes the config tables. Every <feature>/tables/<Name>.csv of one name is joined into one table.
#include "bake/Csv.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/CfgFiles.h"

#include <map>

namespace {

// The rows of <Name>.fallback.csv count only for keys that no other file gives.
constexpr std::string_view kFallbackSuffix = ".fallback";
constexpr int kMaxKeyRange = 100'000;

// An A/B variant without files of its own repeats its base table.
const std::map<std::string, std::string> kBaseOfVariant = {
    {"ElementalGuidanceB", "ElementalGuidance"},
    {"ElementalGuidanceC", "ElementalGuidance"},
    {"NewFriendTaskB", "NewFriendTask"},
    {"NewFriendTaskC", "NewFriendTask"},
};

class TableBuilder {
public:
    TableBuilder(Bake::Context& bake, const BaseCFG& table)
        : bake(bake), columns(table.Columns()), isKeyed(table.IsKeyed()) {}

    void AddFile(const Bake::Source& source) {
        const bool isFallback = source.Stem().ends_with(kFallbackSuffix);
        Reporting([&] {
            const Bake::Csv csv = Bake::Csv::Read(source);
            CheckHeader(csv.header, source);
            for (const Bake::CsvRow& row : csv.rows) Reporting([&] { AddLine(csv.header, row, isFallback); });
        });
    }

    BytesU::Buffer Bytes() const {
        BytesU::Buffer bytes;
        BytesU::WriteInt32(rowCount, bytes);
        Lists::Append(bytes, rows);
        return bytes;
    }

private:
    template <class Action>
    void Reporting(Action action) {
        try {
            action();
        } catch (const Bake::Error& error) {
            bake.Report(error.where, error.what());
        }
    }

    void CheckHeader(const std::vector<std::string>& header, const Bake::Source& source) const {
        const Bake::Place where = source.At(0);
        std::vector<std::string> names;
        for (const TableFile::Column& column : columns) names.emplace_back(column.name);
        for (const std::string& name : header) {
            if (!Lists::Contains(names, name)) {
                throw Bake::Error(
                    where, Format("there is no column \"{0}\"; the columns are {1}", name, Strings::Join(names, ", ")));
            }
            if (std::ranges::count(header, name) > 1)
                throw Bake::Error(where, Format("the column {0} comes twice", name));
        }
    }

    void AddLine(const std::vector<std::string>& header, const Bake::CsvRow& line, bool isFallback) {
        std::vector<std::string> cells;
        for (const TableFile::Column& column : columns) {
            const int position = Lists::IndexOf(header, column.name);
            cells.push_back(position < 0 ? "" : line.cells[position]);
        }
        for (const std::string& key : KeysOf(cells[0], line.where)) {
            if (isKeyed && !keys.TryAdd(key, line.where)) {
                if (isFallback) continue;
                const Bake::Place& first = keys.at(key);
                throw Bake::Error(line.where, Format("the key {0} is taken by {1}:{2}", key, first.file, first.line));
            }
            cells[0] = key;
            AddRow(cells, line.where);
        }
    }

    // A number in the first column may be a range, "21..60", which repeats the row.
    std::vector<std::string> KeysOf(const std::string& cell, const Bake::Place& where) const {
        if (cell.empty()) throw Bake::Error(where, Format("the row has no {0}", columns[0].name));
        if (columns[0].type != TableFile::ColumnType::Int) return {cell};
        const size_t dots = cell.find("..");
        const std::optional<int> first = Strings::ParseInt(cell.substr(0, dots));
        const std::optional<int> last = dots == cell.npos ? first : Strings::ParseInt(cell.substr(dots + 2));
        if (!first || !last || *last < *first || int64_t{*last} - *first > kMaxKeyRange) {
            throw Bake::Error(where,
                              Format("{0}: \"{1}\" is neither a whole number nor a range", columns[0].name, cell));
        }
        std::vector<std::string> range;
        for (int64_t key = *first; key <= *last; ++key) range.push_back(std::to_string(key));
        return range;
    }

    void AddRow(const std::vector<std::string>& cells, const Bake::Place& where) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (TableFile::WriteCell(columns[i].type, cells[i], rows)) continue;
            constexpr const char* kWanted[] = {"a whole number", "a number", "0 or 1"};
            throw Bake::Error(
                where, Format("{0}: \"{1}\" is not {2}", columns[i].name, cells[i], kWanted[int(columns[i].type)]));
        }
        ++rowCount;
    }

    Bake::Context& bake;
    std::vector<TableFile::Column> columns;
    bool isKeyed;
    OrderedMap<std::string, Bake::Place> keys;
    BytesU::Buffer rows;
    int rowCount = 0;
};

// By path, with the fallback files last.
std::map<std::string, std::vector<const Bake::Source*>> SourcesByTable(Bake::Context& bake) {
    std::vector<const Bake::Source*> sources = bake.Sources("*/tables/*.csv");
    std::ranges::stable_partition(
        sources, [](const Bake::Source* source) { return !source->Stem().ends_with(kFallbackSuffix); });
    std::map<std::string, std::vector<const Bake::Source*>> byTable;
    for (const Bake::Source* source : sources) {
        const std::string name = Strings::Replace(source->Stem(), kFallbackSuffix, "");
        if (CfgFiles::files.contains(name) && name != CfgFiles::kLanguage)
            byTable[name].push_back(source);
        else
            bake.Report(source->At(0), Format("there is no table {0}: the file of ItemCFG is Item.csv", name));
    }
    for (const auto& [variant, base] : kBaseOfVariant) {
        if (byTable.contains(base)) byTable.try_emplace(variant, byTable[base]);
    }
    return byTable;
}

void BakeTables(Bake::Context& bake) {
    CfgFiles::Init();
    auto sources = SourcesByTable(bake);
    for (const auto& [name, table] : CfgFiles::files) {
        if (name == CfgFiles::kLanguage) continue;
        TableBuilder builder(bake, *table);
        for (const Bake::Source* source : sources[name]) builder.AddFile(*source);
        bake.Direct().Asset(CfgFiles::PathOf(name), "bytes", builder.Bytes());
    }
}

}

BAKE_STEP("tables", 1, Bake::Order::Data, BakeTables);
