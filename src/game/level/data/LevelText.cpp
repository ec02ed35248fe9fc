/*
 * Turns the text form of a level into a LevelConfig and back. Reading splits the text into
 * statements, drops those of other variants, runs the symbols first, the board second and the rest
 * as written, then checks the level and fills in what the text left unsaid. Writing omits much of
 * what the reader would supply by itself, so a default changed on one side needs the same change
 * on the other. Most statements take their columns from the LevelFile sections, which both sides
 * walk in the same order.
 */
#include "game/level/data/LevelText.h"

#include "engine/core/Strings.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/data/LevelSections.h"

namespace LevelText {
namespace {

using LevelFile::Column;
using LevelFile::Datum;
using LevelFile::Notation;
using LevelFile::Refuse;
using Words = std::vector<std::string>;

// A letter's position is the code of its colour, so r is 1 and p is 5, and the length, 6, is the
// base in which a Colors column packs its digits. Moving a letter changes what existing texts
// mean.
constexpr std::string_view kColorLetters = ".rgbyp"; // by code, from "any"

// The board's words that every level knows.
const OrderedMap<std::string, std::string> kSymbols = {
    {"r", "Jewel_Red"},  {"g", "Jewel_Green"},  {"b", "Jewel_Blue"},   {"y", "Jewel_Yellow"},
    {"p", "Jewel_Pink"}, {"?", "Jewel_Random"}, {"o", "None"},         {"-", "SpecialRow"},
    {"|", "SpecialCol"}, {"*", "SpecialBomb"},  {">", "SpecialPlane"}, {"@", "SpecialColor"},
};

struct Line {
    int number = 0;
    Words words;
};

// The statement and each row of its grid keep their own line numbers, so a mistake inside a board
// can point at the row and not at the word "board".
struct Statement : Line {
    std::string variants; // those it applies to; empty for all
    std::string keyword;
    std::vector<Line> grid; // the indented lines below it
};

// Comments and blank lines are dropped only after they are counted, so the numbers match the text.
// "AB: moves 20" gives the variants "AB:", the keyword "moves" and the one word "20".
std::vector<Statement> SplitStatements(std::string_view text) {
    std::vector<Statement> statements;
    int number = 0;
    for (const std::string& raw : Strings::Split(text, '\n')) {
        Line line{++number, Strings::Words(raw.substr(0, raw.find('#')))};
        if (line.words.empty()) continue;
        // The line has at least one word here, so front() is valid. Only a space marks a row that
        // belongs to the statement above, and an indented line with nothing above it starts a
        // statement itself.
        if (raw.front() == ' ' && !statements.empty()) {
            statements.back().grid.push_back(std::move(line));
            continue;
        }
        Statement& statement = statements.emplace_back(std::move(line));
        Words& words = statement.words;
        // A lone word that ends in a colon stays where it is and becomes the keyword, so there is
        // still a word left to take below.
        if (words.size() > 1 && words.front().ends_with(':')) {
            statement.variants = words.front();
            words.erase(words.begin());
        }
        statement.keyword = words.front();
        words.erase(words.begin());
    }
    return statements;
}

template <NamedEnum E>
bool SetByName(E& code, std::string_view name) {
    // The code stays as it was when no member has the name, which lets PutByName try one field
    // after another on the same cell.
    const auto& members = EnumTable::Of<E>().Members();
    const auto member = std::ranges::find(members, name, &EnumTable::Member::name);
    if (member != members.end()) code = E(member->value);
    return member != members.end();
}

// Resets the fields of which a cell uses one at a time. The layers, the index and the bubble count
// stay, so a new object can go under a layer that is already there.
void ClearElement(ElementConfig& cell) {
    cell.flexType = {};
    cell.specialType = {};
    cell.barrierType = {};
    cell.largeType = {};
}

// The four kinds of element exclude one another; the layers and the tile do not.
bool PutByName(TileConfig& tile, ElementConfig& cell, std::string_view name) {
    // The name is tried on a cleared copy, because the cell must keep its element if the name
    // turns out to be a layer or a tile. A name found in several enumerations goes to the first
    // one tested. Large types are not among them: they are set from the footprints in
    // MarkLargeElements.
    ElementConfig alone = cell;
    ClearElement(alone);
    if (SetByName(alone.flexType, name) || SetByName(alone.specialType, name) || SetByName(alone.barrierType, name)) {
        cell = alone;
        return true;
    }
    return SetByName(tile.tileType, name) || SetByName(cell.groundType, name) || SetByName(cell.surroundType, name) ||
           SetByName(cell.coverType, name) || SetByName(cell.skyType, name) || SetByName(cell.appendType, name);
}

// Builds one level from its statements. `line` follows the statement or board row in hand, so a
// LevelFormatError thrown anywhere below Read leaves as a Mistake with that line.
class TextLevelReader {
public:
    explicit TextLevelReader(LevelConfig& level) : level(level) {}

    void Read(std::vector<Statement> statements) {
        // Everything else needs the board, and the board needs its symbols.
        const auto rank = [](const Statement& statement) {
            return statement.keyword == "let" ? 0 : statement.keyword == "board" ? 1 : 2;
        };
        // The sort must be stable, since order within a rank has meaning: a later "put" or "layer"
        // overrides an earlier one on the same cell. Because symbols go first, a "let" may stand
        // below the board that uses it.
        std::ranges::stable_sort(statements, {}, rank);
        try {
            for (const Statement& statement : statements) Run(statement);
            line = 0;
            Finish();
        } catch (const LevelFormatError& error) {
            throw Mistake(line, error.what());
        }
    }

private:
    // ---- Statements ----

    void Run(const Statement& statement) {
        line = statement.number;
        const std::string& keyword = statement.keyword;
        if (keyword == "board") return Board(statement.grid);
        // Cell names and sets need the size of the board. Only "let" may do without one, as it
        // runs before the board does.
        if (keyword != "let") RequireBoard();
        if (keyword == "layer") return Paint(statement.grid);
        if (!statement.grid.empty()) Refuse("only a board or a layer has indented rows below it");
        // The words are joined and split again at semicolons, so one line can hold several rows:
        // "goal r 10; b 5" runs RunRow twice with the keyword "goal", once for "r 10" and once for
        // "b 5".
        for (const std::string& row : Strings::Split(Strings::Join(statement.words, " "), ';'))
            RunRow(keyword, Strings::Words(row));
    }

    void RunRow(const std::string& keyword, const Words& words) {
        // The keywords tested here come before the lookup of sections, so a section of the same
        // name would not be reached from the text. Any other section is read from its columns and
        // needs no branch of its own.
        if (keyword == "let")
            symbols[Expect(words, 2)[0]] = words[1];
        else if (keyword == "moves")
            level.stepLimit = Number(Expect(words, 1)[0]);
        else if (keyword == "difficulty")
            level.levelDifficultyType = Named<LevelDifficultyType>(Expect(words, 1)[0]);
        else if (keyword == "items-at")
            level.useStartPropsRoundNumber = Number(Expect(words, 1)[0]);
        else if (keyword == "free-item")
            level.freePropId = Number(Expect(words, 1)[0]);
        else if (keyword == "colors")
            Colors(words);
        else if (keyword == "put")
            PutAll(Expect(words, 2));
        else if (keyword == "gravity")
            Gravity(Expect(words, 2));
        else if (keyword == "bubbles")
            Bubbles(Expect(words, 2));
        else if (keyword == "bowties")
            BowTies(Cells(Expect(words, 1)[0]));
        else if (const LevelFile::Section* section = LevelFile::FindSection(keyword))
            AddRows(*section, words);
        else
            Refuse("unknown statement '{0}'", keyword);
    }

    void RequireBoard() const {
        if (level.mapGridCount() == 0) Refuse("the level has no board");
    }

    void Board(const std::vector<Line>& rows) {
        if (rows.empty()) Refuse("the rows of the board go below it, indented");
        // The first row sets the width, and Paint then refuses any row that differs from it.
        LevelFile::StartBoard(level, int(rows.size()), int(rows[0].words.size()));
        // Each cell starts as a normal tile with a random piece, which is what "." then leaves in
        // place. CellWord relies on this when it leaves a random piece unsaid.
        for (int cell = 0; cell < level.mapGridCount(); ++cell) {
            level.tileConfigArr[cell].tileType = TileType::Normal;
            level.elementConfigArr[cell] = ElementConfig::createRandomFlex(cell);
        }
        Paint(rows);
    }

    // Serves both the board and each "layer", which must have the full size of the board. A layer
    // adds to what the cells hold, so its "." means no change.
    void Paint(const std::vector<Line>& rows) {
        if (std::ssize(rows) != level.mapRow) Refuse("the board has {0} rows, not {1}", level.mapRow, rows.size());
        int cell = 0;
        for (const Line& row : rows) {
            line = row.number;
            if (std::ssize(row.words) != level.mapCol)
                Refuse("the board has {0} columns, not {1}", level.mapCol, row.words.size());
            for (const std::string& word : row.words) Put(cell++, word);
        }
    }

    // Words joined by "+" are put on the cell one after another, and a symbol may itself stand for
    // such a sum. At depth 8 a symbol is no longer replaced but taken as a plain name, so one
    // defined by itself ends in a refusal and not in endless recursion.
    void Put(int cell, const std::string& things, int depth = 0) {
        constexpr int kMaxSymbolDepth = 8;
        for (const std::string& thing : Strings::Split(things, '+')) {
            if (thing == ".") continue;
            // A hole loses its piece, its layers and its bubble count, because the element is made
            // anew with nothing but its index. The directions of the tile stay.
            if (thing == "_") {
                level.tileConfigArr[cell].tileType = TileType::None;
                level.elementConfigArr[cell] = {.elementIndex = cell};
            } else if (symbols.contains(thing) && depth < kMaxSymbolDepth) {
                Put(cell, symbols.at(thing), depth + 1);
            } else if (!PutByName(level.tileConfigArr[cell], level.elementConfigArr[cell], thing)) {
                Refuse("nothing is called '{0}'", thing);
            }
        }
    }

    void PutAll(const Words& words) {
        // Holes in the range are passed over, so a rectangle or path may cross them without
        // filling them.
        for (const int cell : Cells(words[0]))
            if (!level.IsBare(cell)) Put(cell, words[1]);
    }

    void Gravity(const Words& words) {
        // The first word is where pieces come from and the last is where they go. "gravity a1
        // Left" splits into one word, which then serves for both.
        const Words directions = Strings::Split(words[1], '/');
        for (const int cell : Cells(words[0])) {
            level.tileConfigArr[cell].moveFromDirection = Named<DirectionType>(directions.front());
            level.tileConfigArr[cell].moveToDirection = Named<DirectionType>(directions.back());
        }
    }

    void Bubbles(const Words& words) {
        for (const int cell : Cells(words[0]))
            level.elementConfigArr[cell].BubbleMachineGenBubbleCount = Number(words[1]);
    }

    void Colors(const Words& words) {
        // Starting from 0 means that a colour not named here does not drop: the statement gives
        // the whole set and adds nothing to an earlier one. "colors r g/3" gives colour 1 the
        // shared weight, colour 2 the weight 3 and the others 0.
        level.colorWeightDic = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        for (const std::string& word : words) {
            const Words parts = Strings::Split(word, '/');
            // Letters pass through the symbols first, so r becomes Jewel_Red. A word that is no
            // symbol is tried as it stands, so the full name works too.
            const auto color = Named<FlexElementType>(symbols.ValueOr(parts[0], parts[0]));
            level.colorWeightDic[int(color)] = parts.size() > 1 ? Number(parts[1]) : LevelConfig::kSharedWeight;
        }
    }

    // One group, tied wherever two of its cells lie side by side.
    void BowTies(const std::vector<int>& cells) {
        auto graph = std::make_shared<UndirectedGraph<int>>();
        // Each node looks for its own neighbours, so a tie is listed at both of its ends. With a1,
        // b1 and d1, the first two name each other and d1 has no neighbours.
        for (const int cell : cells) {
            auto& node = graph->Nodes.emplace_back(cell);
            std::ranges::copy_if(cells, std::back_inserter(node.Neighbors),
                                 [&](int other) { return ElementU::IsNear4(cell, other); });
        }
        level.bowTieGraphList.push_back(graph);
    }

    // A row that starts with a single cell may start with several, and then stands for one row each.
    void AddRows(const LevelFile::Section& section, Words words) {
        const std::vector<Column>& columns = section.columns;
        // A first column that is derived has no word to spread, and where two cell columns stand
        // together "a1-c3" means one pair of corners and not nine cells.
        const bool startsWithOneCell =
            columns[0].IsCell() && !columns[0].derived && (columns.size() == 1 || !columns[1].IsCell());
        if (!startsWithOneCell || words.empty()) return section.Take(level, Fields(columns, words), true);
        for (const int cell : Cells(words[0])) {
            // Each cell goes back in as a name and the row is read afresh, so "a1,b1" followed by
            // other words gives two rows that differ only in their cell.
            words[0] = CellName(level, cell);
            section.Take(level, Fields(columns, words), true);
        }
    }

    // ---- Words ----

    static const Words& Expect(const Words& words, size_t count) {
        // Callers index straight into the result, so a wrong number of words has to stop here.
        if (words.size() != count) Refuse("{0} words are expected here, not {1}", count, words.size());
        return words;
    }

    static int Number(const std::string& word) {
        const std::optional<int> number = Strings::ParseInt(word);
        if (!number) Refuse("'{0}' is not a number", word);
        return *number;
    }

    template <NamedEnum E>
    static E Named(const std::string& word) {
        E code{};
        if (!SetByName(code, word)) Refuse("'{0}' is not known here", word);
        return code;
    }

    // Gives nothing for a word that does not look like a cell, so Fields can offer it to the next
    // column, but refuses one that looks like a cell and lies off the board. "c4" is column 2 and
    // row 3, counted from 0.
    std::optional<int> Cell(std::string_view word) const {
        if (word.size() < 2 || word[0] < 'a' || word[0] > 'z') return std::nullopt;
        const std::optional<int> row = Strings::ParseInt(word.substr(1));
        if (!row) return std::nullopt;
        const int cell = level.GetElementIndex(*row - 1, word[0] - 'a', true);
        if (cell < 0) Refuse("{0} is off the board", word);
        return cell;
    }

    // The first or the last tile of each column.
    std::vector<int> EdgeTiles(bool top) const {
        // Runs through the columns from left to right and takes one cell from each. A column made
        // up of holes gives none, so the result can be shorter than the board is wide.
        std::vector<int> cells;
        for (int col = 0; col < level.mapCol; ++col) {
            for (int depth = 0; depth < level.mapRow; ++depth) {
                // From the bottom, depth 0 is the last row, so the same loop walks upwards.
                const int cell = level.GetElementIndex(top ? depth : level.mapRow - 1 - depth, col);
                if (level.IsBare(cell)) continue;
                cells.push_back(cell);
                break;
            }
        }
        return cells;
    }

    // "a1", the rectangle "a1-c3", the path "a1-a4-d4", or one of the named sets.
    std::vector<int> CellRange(const std::string& range) const {
        if (range == "top" || range == "bottom") return EdgeTiles(range == "top");
        std::vector<int> cells;
        if (range == "all") {
            for (int cell = 0; cell < level.mapGridCount(); ++cell)
                if (!level.IsBare(cell)) cells.push_back(cell);
            return cells;
        }
        std::vector<int> corners;
        for (const std::string& word : Strings::Split(range, '-')) {
            const std::optional<int> corner = Cell(word);
            if (!corner) Refuse("'{0}' is not a cell", word);
            corners.push_back(*corner);
        }
        // Two corners in one row or column count as a path with a single leg. A slanted leg is
        // allowed only when there are just two corners, and then means the rectangle between them;
        // in a longer path it is refused.
        for (size_t leg = 1; leg < corners.size(); ++leg) {
            if (ElementU::GetDirection4(corners[leg - 1], corners[leg]) != DirectionType::None) continue;
            if (corners.size() > 2) Refuse("the path {0} must run along rows and columns", range);
            ElementU::GetAreaBetweenTwoIndex(corners[0], corners[1], cells);
            return cells;
        }
        return corners.size() == 1 ? corners : CellsAlongPath(corners);
    }

    std::vector<int> Cells(const std::string& word) const {
        // The ranges follow one another as written, and a cell named by two of them appears twice.
        std::vector<int> cells;
        for (const std::string& range : Strings::Split(word, ','))
            std::ranges::copy(CellRange(range), std::back_inserter(cells));
        return cells;
    }

    std::optional<Datum> Code(const EnumTable& names, const std::string& word) const {
        // The word itself is tried before what it stands for as a symbol, so a member's own name
        // wins over a symbol with the same spelling.
        for (const std::string& name : {word, symbols.ValueOr(word)})
            for (const EnumTable::Member& member : names.Members())
                if (member.name == name) return member.value;
        // A plain piece stands for its goal too.
        const size_t color = word.size() == 1 ? kColorLetters.find(word[0], 1) : word.npos;
        // The search begins at position 1, which leaves out "." and gives 3 for b. Comparing the
        // addresses of the tables keeps this to columns of goals, whose codes 1 to 5 are those of
        // the colours.
        if (&names == &EnumTable::Of<LevelCollectType>() && color != word.npos) return int(color);
        return std::nullopt;
    }

    static std::optional<Datum> Programme(const std::string& word) {
        constexpr size_t kMaxColors = 10;
        if (word.size() > kMaxColors || word.find_first_not_of(kColorLetters) != word.npos) return std::nullopt;
        // Letters are taken from last to first, so the first ends up as the lowest digit: "rg"
        // gives 2 * 6 + 1 = 13. Dots at the end only add zeros at the top and leave the number the
        // same. Ten digits in base 6 stay below 60,466,176 and fit an int.
        int digits = 0;
        for (auto letter = word.rbegin(); letter != word.rend(); ++letter)
            digits = digits * int(kColorLetters.size()) + int(kColorLetters.find(*letter));
        return digits;
    }

    std::optional<Datum> List(const Column& column, const std::string& word) const {
        // A plain number is not taken as a list, so an optional list column can be left out before
        // a column of numbers.
        if (Strings::ParseInt(word)) return std::nullopt;
        // A list of cells accepts what Cells does, ranges and named sets included, and not just
        // names with commas between them.
        if (column.item.size() == 1 && column.item[0].IsCell()) return Cells(word);
        Datum list;
        for (const std::string& item : Strings::Split(word, ',')) {
            // An item is read as a small row with "/" between its fields, by the same rules for
            // defaults. With a single column the row is unwrapped, so the list holds the plain
            // values.
            const Datum row = Fields(column.item, Strings::Split(item, '/'));
            list.items.push_back(column.item.size() == 1 ? row.Field(0) : row);
        }
        return list;
    }

    // Nothing when the word is not of the column's kind.
    std::optional<Datum> Field(const Column& column, const std::string& word) const {
        switch (column.notation) {
        case Notation::CellOrOutside: return word == "outside" ? -1 : Cell(word);
        case Notation::Cell: return Cell(word);
        case Notation::Name: return Code(*column.names, word);
        // A flag is on because its name is there. When the word is something else, the column
        // takes its fallback and the word waits for the next one.
        case Notation::Flag: return word == column.name ? std::optional<Datum>(true) : std::nullopt;
        case Notation::Colors: return Programme(word);
        case Notation::List: return List(column, word);
        default: return Strings::ParseInt(word);
        }
    }

    // A column with a default is skipped when the next word is not of its kind.
    Datum Fields(const std::vector<Column>& columns, Words words) const {
        Datum row;
        size_t next = 0;
        for (const Column& column : columns) {
            std::optional<Datum> field;
            if (!column.derived && next < words.size()) {
                // The split waits until a cell column is about to be read, so a dash in a word for
                // another kind of column, such as a path or a negative number, is left whole. It
                // changes `words`, which is why that is taken by value.
                if (column.IsCell()) SplitCorners(words, next);
                field = Field(column, words[next]);
            }
            // A missing word is an error only for a column without a fallback. Derived columns
            // take no word, so they need a fallback as well.
            if (!field && !column.fallback) {
                Refuse("{0} is expected{1}", column.name, next < words.size() ? ", not '" + words[next] + "'" : "");
            }
            // Moves on only if the word was used. In "goal r 10" the r is no kind of goal, so the
            // kind takes its default and r is offered again to the column after it.
            next += field.has_value();
            row.items.push_back(field.value_or(Datum(column.fallback.value_or(0))));
        }
        // A misspelt optional word fits no column and is still here at the end, so this is where
        // it gets reported.
        if (next < words.size()) Refuse("'{0}' is not understood here", words[next]);
        return row;
    }

    // "a1-c3" fills two columns.
    static void SplitCorners(Words& words, size_t at) {
        const size_t dash = words[at].find('-');
        if (dash == std::string::npos) return;
        // The second corner is copied out before the first is cut, as both come from one string.
        // The row grows by a word, which the next column finds in its place.
        words.insert(words.begin() + at + 1, words[at].substr(dash + 1));
        words[at].resize(dash);
    }

    // ---- What goes without saying ----

    void Finish() {
        // The order matters. Footprints are checked before the marks use their cells as indices,
        // large objects are marked before the barriers that must not overlap them, and the missing
        // settings and goal counts come after the marks, because they depend on what finally
        // stands on the board.
        RequireBoard();
        LevelFile::CheckFootprints(level);
        LevelFile::CheckCodes(level);
        MarkLargeElements();
        MarkBarriers();
        MarkTerrain();
        AddMissingSettings();
        CountGoals();
        LevelFile::Complete(level);
    }

    ElementConfig& Claim(int cell) {
        // An object replaces the piece that the board had there, but it cannot stand on a hole.
        // The test comes first, so a refused cell is not changed.
        if (level.IsBare(cell)) Refuse("an object stands on the hole {0}", CellName(level, cell));
        ClearElement(level.elementConfigArr[cell]);
        return level.elementConfigArr[cell];
    }

    void MarkLargeElements() {
        for (const AreaConfig* footprint : level.Footprints()) {
            // An area that is not a large object gives null in the cast and is passed over here.
            const auto* large = dynamic_cast<const LargeConfig*>(footprint);
            if (!large || large->Type() == LargeElementType::None) continue;
            for (const int cell : large->areaIndexList) {
                // The type has to be read before Claim, which clears it. Only two trains may share
                // a cell, as their tracks can cross; any other pair is refused.
                const LargeElementType before = level.elementConfigArr[cell].largeType;
                const bool crossing = before == LargeElementType::Train && large->Type() == before;
                if (before != LargeElementType::None && !crossing)
                    Refuse("two objects share {0}", CellName(level, cell));
                Claim(cell).largeType = large->Type();
            }
        }
    }

    void Mark(const std::vector<int>& cells, BarrierElementType type) {
        for (const int cell : cells) {
            // Only overlap with a large object is refused. A barrier may replace another barrier,
            // and the ducks below depend on that.
            if (level.elementConfigArr[cell].IsLargeElementType())
                Refuse("two objects share {0}", CellName(level, cell));
            Claim(cell).barrierType = type;
        }
    }

    void MarkBarriers() {
        using enum BarrierElementType;
        for (const auto& [pot, plant] : level.lvyConfigDic) Mark(plant->areaIndexList, Lvy);
        for (const auto& [corner, slab] : level.slabstoneDic) Mark(slab->areaIndexList, Slabstone);
        for (const auto& lamp : level.magicLampList) Mark(lamp->areaIndexList, MagicLamp);
        for (const std::vector<int>& group : level.keyCabinetList) Mark(group, KeyCabinet);
        for (const std::vector<int>& road : level.duckGroupList) {
            Mark(CellsAlongPath(road), DuckRoad);
            // The two ends were just marked as road, so this call must come second for the ducks
            // to remain.
            Mark({road.front(), road.back()}, Duck);
        }
        Mark(level.chickenConfigDic.Keys(), Chicken);
        Mark(level.snowCannonDirectionDic.Keys(), SnowCannon);
    }

    void MarkTerrain() {
        for (const JigsawGroup& group : level.jigsawGroupList)
            for (const int cell : group.list) level.elementConfigArr[cell].skyType = SkyType::Jigsaw;
        // Routes are applied before the search for entrances, so that the search sees the tiles as
        // the routes leave them.
        for (const auto& [start, route] : level.tileDirectionDic) route->updateTileConfig(level);
        // A single entrance named anywhere turns the default off for the whole board, so a text
        // that names one must name them all.
        if (std::ranges::count(level.tileConfigArr, TileType::Enter, &TileConfig::tileType) == 0) {
            for (const int cell : DefaultEntrances(level)) {
                TileType& tile = level.tileConfigArr[cell].tileType;
                // A tile is an entrance or an exit, never both: its column would get no new pieces and run dry.
                if (tile == TileType::Exit)
                    Refuse("{0} is an exit on the top of its column, where new pieces enter: move the exit, or name "
                           "the entrances with Enter",
                           CellName(level, cell));
                if (tile == TileType::Normal) tile = TileType::Enter;
            }
        }
        // Comes after the entrances, so a magic box wins over one laid on its tile.
        // EntrancesAreTheTop allows for this when it compares the two sets.
        for (const int cell : level.magicBoxConfigDic.Keys()) level.tileConfigArr[cell].tileType = TileType::MagicBox;
    }

    void AddMissingSettings() {
        for (const ElementConfig& cell : level.elementConfigArr) {
            // A box that the text gave a kind keeps it. The writer leaves random ones unsaid and
            // counts on this step to bring them back.
            if (cell.IsBearBox()) level.bearBoxGenTypeConfigDic.TryAdd(cell.elementIndex, RandomGenType::Random);
            if (cell.IsDogHouse()) level.dogHouseGenTypeConfigDic.TryAdd(cell.elementIndex, RandomGenType::Random);
        }
    }

    void CountGoals() {
        for (LevelTarget& goal : level.levelTargetConfig.levelTargetList) {
            if (goal.collectCount != Column::kDerived) continue;
            std::optional<int> count = LevelGoalU::CountArea(level, goal.collectType);
            if (!count) count = LevelGoalU::CountObjects(level, goal.collectType);
            // Only an empty result means that the goal cannot be counted. A count of 0 is a result
            // and is kept.
            if (!count) Refuse("the goal {0} needs a count", goal.collectType);
            goal.collectCount = *count;
        }
    }

    LevelConfig& level;
    int line = 0;
    // Each reader has its own copy, so a "let" in one level does not reach the next.
    OrderedMap<std::string, std::string> symbols = kSymbols;
};

// ---- Writing ----

class TextLevelWriter {
public:
    // The level is not const because Section::rows takes one that can be changed.
    explicit TextLevelWriter(LevelConfig& level) : level(level) {}

    // The text gathers in `out`, which is not emptied first, so a writer serves for one call.
    std::string Write() {
        out += Format("moves {0}\n", level.stepLimit);
        if (level.levelDifficultyType != LevelDifficultyType::Normal)
            out += "difficulty " + EnumName(level.levelDifficultyType) + "\n";
        if (level.useStartPropsRoundNumber != 0) out += Format("items-at {0}\n", level.useStartPropsRoundNumber);
        // Compared with a newly made level, because that is what the reader starts from when the
        // line is absent.
        if (level.freePropId != LevelConfig().freePropId) out += Format("free-item {0}\n", level.freePropId);
        Colors();
        Goals();
        Board();
        CellSettings();
        LevelConfig fresh;
        for (const LevelFile::Section& section : LevelFile::Sections()) {
            if (section.shape == LevelFile::Section::Shape::Board || section.keyword == "goal") continue;
            if (LevelFile::FindSection(section.keyword) != &section) continue; // of an older file
            if (section.keyword == "bowtie-graph") {
                BowTies();
                continue;
            }
            // A setting of the level as a whole that a new level also has goes unsaid, as the reader assumes it.
            const std::string unsaid = section.shape == LevelFile::Section::Shape::OneRow
                                           ? Strings::Join(Lines(section, fresh), "")
                                           : std::string();
            // For sections with many rows `unsaid` is empty and matches nothing, as each line ends
            // in a newline. For a single row the whole line is compared, so one changed field is
            // enough to write it.
            for (const std::string& line : Lines(section, level))
                if (line != unsaid) out += line;
        }
        return out;
    }

private:
    std::vector<std::string> Lines(const LevelFile::Section& section, LevelConfig& of) const {
        std::vector<std::string> lines;
        for (const Datum& row : section.rows(of)) {
            section.CheckRule(row);
            if (section.keyword == "weight" && row.Field(0).number <= int(kColorLetters.size())) continue;
            // The reader gives every bear box and dog house left unsaid a random one.
            if ((section.keyword == "bear" || section.keyword == "dog") &&
                row.Field(1).number == int(RandomGenType::Random))
                continue;
            lines.push_back(std::string(section.keyword) + Fields(section.columns, row) + "\n");
        }
        return lines;
    }

    // The five colours by their letters; the others, a rescue level's, have rows of the weight section.
    void Colors() {
        std::string colors;
        for (int color = 1; color < int(kColorLetters.size()); ++color) {
            // A colour that is missing and one with weight 0 are both left out, since the reader
            // starts every colour at 0.
            const int weight = level.colorWeightDic.ValueOr(color, 0);
            if (weight == 0) continue;
            colors += ' ';
            colors += kColorLetters[color];
            if (weight != LevelConfig::kSharedWeight) colors += Format("/{0}", weight);
        }
        if (colors.empty()) Refuse("a level drops at least one colour");
        out += "colors" + colors + "\n";
    }

    // One line of goals, each as short as the reader takes it: a collected piece by its letter, the kind Collect
    // unsaid, and no count where the board gives the same.
    void Goals() {
        const LevelFile::Section* section = LevelFile::FindSection("goal");
        if (!section) return;
        const EnumTable& kinds = EnumTable::Of<LevelTargetType>();
        const EnumTable& things = EnumTable::Of<LevelCollectType>();
        std::vector<std::string> goals;
        for (const Datum& row : section->rows(level)) {
            const int kind = row.Field(0).number, thing = row.Field(1).number, count = row.Field(2).number;
            std::string thingWord = NameOf(things, thing);
            // The reader tries the first word as a kind before it tries it as a thing. A thing
            // that shares its name with a kind would be misread if it stood first, so its kind is
            // then written out.
            const bool takenForAKind = std::ranges::any_of(
                kinds.Members(), [&](const EnumTable::Member& member) { return member.name == thingWord; });
            const bool collected = kind == int(LevelTargetType::Collect) && !takenForAKind;
            std::vector<std::string> words;
            if (!collected) words.push_back(NameOf(kinds, kind));
            if (collected && thing >= 1 && thing < int(kColorLetters.size()))
                thingWord = kColorLetters.substr(thing, 1);
            words.push_back(thingWord);
            std::optional<int> onBoard = LevelGoalU::CountArea(level, LevelCollectType(thing));
            if (!onBoard) onBoard = LevelGoalU::CountObjects(level, LevelCollectType(thing));
            // An empty `onBoard` differs from any number, so a goal that the board cannot count
            // always has its count written, unless that count is itself the derived mark.
            if (count != Column::kDerived && onBoard != count) words.push_back(std::to_string(count));
            goals.push_back(Strings::Join(words, " "));
        }
        if (!goals.empty()) out += "goal " + Strings::Join(goals, "; ") + "\n";
    }

    // The reader lays the default entrances when the board names none; a board whose entrances are just those is
    // written without them.
    bool EntrancesAreTheTop() const {
        std::vector<int> entrances;
        for (int cell = 0; cell < level.mapGridCount(); ++cell)
            if (level.tileConfigArr[cell].tileType == TileType::Enter) entrances.push_back(cell);
        std::vector<int> laid = DefaultEntrances(level);
        // A magic box takes the place of the entrance laid on its tile.
        std::erase_if(laid, [&](int cell) { return level.tileConfigArr[cell].tileType == TileType::MagicBox; });
        // The lists are compared in order, with `entrances` by rising index. One entrance more or
        // less than the default set means that all of them are written.
        return !entrances.empty() && entrances == laid;
    }

    void Board() {
        // Must be set before the first CellWord, which reads it for every entrance.
        topEntrancesUnsaid = EntrancesAreTheTop();
        out += "board\n";
        for (int row = 0; row < level.mapRow; ++row) {
            // This space is the indent by which SplitStatements knows that the row belongs to the
            // board.
            out += ' ';
            for (int col = 0; col < level.mapCol; ++col) out += ' ' + CellWord(row * level.mapCol + col);
            out += '\n';
        }
    }

    std::string CellWord(int index) const {
        const TileConfig& tile = level.tileConfigArr[index];
        const ElementConfig& cell = level.elementConfigArr[index];
        // Nothing else is written for a hole, as the reader empties its cell on "_" anyway.
        if (tile.tileType == TileType::None) return "_";
        // The element comes first, then the tile, then the layers. A cell with no piece at all is
        // written as "o", the symbol for None, because "." would bring back a random piece.
        std::vector<std::string> things;
        // Large objects are placed by their statements over whatever the board has there.
        if (cell.specialType != SpecialElementType::None)
            things.push_back(Short(EnumName(cell.specialType)));
        else if (cell.barrierType != BarrierElementType::None)
            things.push_back(EnumName(cell.barrierType));
        else if (cell.largeType == LargeElementType::None && cell.flexType != FlexElementType::Jewel_Random)
            things.push_back(Short(EnumName(cell.flexType)));
        if (tile.tileType != TileType::Normal && !(topEntrancesUnsaid && tile.tileType == TileType::Enter))
            things.push_back(EnumName(tile.tileType));
        // The zero value of a layer's enumeration means that the cell does not have that layer.
        const auto layer = [&]<class E>(E type) {
            if (type != E{}) things.push_back(EnumName(type));
        };
        layer(cell.groundType);
        layer(cell.surroundType);
        layer(cell.coverType);
        layer(cell.skyType);
        layer(cell.appendType);
        return things.empty() ? "." : Strings::Join(things, "+");
    }

    // The board's own symbol for a piece, where it has one.
    std::string Short(const std::string& name) const {
        // Searches the built-in symbols only: those a text defined with "let" are not kept in the
        // level, so their meaning is written out in full.
        for (const auto& [symbol, thing] : kSymbols)
            if (thing == name) return symbol;
        return name;
    }

    void CellSettings() {
        // Each cell that differs from the default gets a line of its own; cells with equal
        // settings are not gathered into ranges.
        for (int cell = 0; cell < level.mapGridCount(); ++cell) {
            const TileConfig& tile = level.tileConfigArr[cell];
            if (tile.tileType == TileType::None) continue;
            if (tile.moveFromDirection != DirectionType::Down || tile.moveToDirection != DirectionType::Down)
                out += Format("gravity {0} {1}/{2}\n", CellName(level, cell), EnumName(tile.moveFromDirection),
                              EnumName(tile.moveToDirection));
            const int bubbles = level.elementConfigArr[cell].BubbleMachineGenBubbleCount;
            if (bubbles != QVConst::BubbleMachineGenBubbleDefaultCount)
                out += Format("bubbles {0} {1}\n", CellName(level, cell), bubbles);
        }
    }

    // The text ties every two cells of a group that lie side by side, which is how the game ties them.
    void BowTies() {
        for (const auto& graph : level.bowTieGraphList) {
            std::vector<std::string> cells;
            for (const auto& node : graph->Nodes) cells.push_back(CellName(level, node.Data));
            if (!cells.empty()) out += "bowties " + Strings::Join(cells, ",") + "\n";
        }
    }

    // Derived columns are left to the reader, and so are trailing ones at their default.
    std::string Fields(const std::vector<Column>& columns, const Datum& row) const {
        size_t end = columns.size();
        // Only the end of a row may be cut. A default in the middle is written, since the word
        // after it could otherwise be taken for that column. The test for items matters because a
        // filled list still has the number 0, which could equal the fallback.
        while (end > 0 && (columns[end - 1].derived || (columns[end - 1].fallback && row.Field(end - 1).items.empty() &&
                                                        row.Field(end - 1).number == *columns[end - 1].fallback)))
            --end;
        std::string words;
        for (size_t i = 0; i < end; ++i) {
            if (columns[i].derived) continue;
            const std::string word = Field(columns[i], row.Field(i));
            // A flag that is off gives an empty word, which must not leave a stray space.
            if (!word.empty()) words += ' ' + word;
        }
        return words;
    }

    std::string Field(const Column& column, const Datum& datum) const {
        // Each case writes what the reader's Field accepts for the same notation, so a new
        // notation needs a case in both.
        switch (column.notation) {
        case Notation::CellOrOutside:
            if (datum.number == -1) return "outside";
            [[fallthrough]];
        case Notation::Cell: return CellName(level, datum.number);
        case Notation::Name: return NameOf(*column.names, datum.number);
        case Notation::Flag: return datum.number != 0 ? column.name : "";
        case Notation::Colors: return Programme(datum.number);
        case Notation::List: return List(column, datum);
        default: return std::to_string(datum.number);
        }
    }

    static std::string NameOf(const EnumTable& names, int value) {
        for (const EnumTable::Member& member : names.Members())
            if (member.value == value) return member.name;
        // A code without a name could not be read back, so the whole write stops here and no
        // partial text is returned.
        Refuse("{0} has no name to write", value);
    }

    // The first letter is the lowest digit.
    static std::string Programme(int digits) {
        std::string letters;
        const int base = int(kColorLetters.size());
        // The loop runs at least once, so 0 gives "." and not an empty word. 13 gives r, then 13 /
        // 6 = 2 gives g.
        do {
            letters += kColorLetters[digits % base];
            digits /= base;
        } while (digits > 0);
        return letters;
    }

    std::string List(const Column& column, const Datum& list) const {
        std::vector<std::string> items;
        for (const Datum& item : list.items) {
            if (column.item.size() == 1) {
                items.push_back(Field(column.item[0], item));
                continue;
            }
            std::vector<std::string> fields;
            for (size_t i = 0; i < column.item.size(); ++i) fields.push_back(Field(column.item[i], item.Field(i)));
            items.push_back(Strings::Join(fields, "/"));
        }
        // An empty word would drop out of the row, and the reader would then take the next word
        // for this column.
        if (items.empty()) Refuse("an empty list of {0} cannot be written", column.name);
        return Strings::Join(items, ",");
    }

    LevelConfig& level;
    std::string out;
    bool topEntrancesUnsaid = false;
};

}

std::string Write(LevelConfig& level) { return TextLevelWriter(level).Write(); }

std::shared_ptr<LevelConfig> Parse(std::string_view text, int levelId, char variant) {
    std::vector<Statement> statements = SplitStatements(text);
    // Prefixes are checked before any statement is dropped, so a wrong one is reported whichever
    // variant is asked for. The colon is in the set because it is kept as part of the prefix.
    for (const Statement& statement : statements)
        if (statement.variants.find_first_not_of("ABC:") != std::string::npos)
            throw Mistake(statement.number, "the variants are A, B and C");
    // A statement without a prefix belongs to every variant. "AB:" is dropped when C is asked for.
    std::erase_if(statements, [&](const Statement& statement) {
        return !statement.variants.empty() && statement.variants.find(variant) == std::string::npos;
    });
    auto level = std::make_shared<LevelConfig>();
    level->levelId = levelId;
    TextLevelReader(*level).Read(std::move(statements));
    return level;
}

// True when some statement is marked for just one of `variant` and the main variant, so that the
// two would read differently. A statement marked for both, or for neither, makes no difference
// between them.
bool HasVariant(std::string_view text, char variant) {
    return std::ranges::any_of(SplitStatements(text), [&](const Statement& statement) {
        return (statement.variants.find(variant) == std::string::npos) !=
               (statement.variants.find(kMainVariant) == std::string::npos);
    });
}

std::string CellName(const LevelConfig& level, int elementIndex) {
    // The reverse of the reader's Cell: on a board 9 columns wide, index 20 is column 2 and row 2
    // from 0, and gives "c3". The board must have its size by now, as a width of 0 would divide by
    // zero.
    return char('a' + elementIndex % level.mapCol) + std::to_string(elementIndex / level.mapCol + 1);
}

}
