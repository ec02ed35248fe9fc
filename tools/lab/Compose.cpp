// It stays whole: one composer, whose reading, drawing and checking of a level each feed the next.
#include "lab/Compose.h"

#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <tuple>

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) Fail("cannot read {0}", file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// "shape NAME: IDEA" followed by its indented rows, for shapes and motifs alike.
template <typename Drawing>
std::vector<Drawing> ReadDrawings(const std::string& file, const std::string& keyword) {
    std::vector<Drawing> drawings;
    const std::vector<std::string> lines = ReadLines(file);
    for (size_t number = 0; number < lines.size(); ++number) {
        const std::string& line = lines[number];
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == ' ') {
            if (drawings.empty()) Fail("{0}:{1}: a row before any {2}", file, number + 1, keyword);
            drawings.back().rows.push_back(Words(line));
            if (drawings.back().rows.back().size() != drawings.back().rows.front().size())
                Fail("{0}:{1}: the rows of a {2} differ in length", file, number + 1, keyword);
            continue;
        }
        const size_t colon = line.find(':');
        if (!line.starts_with(keyword + " ") || colon == std::string::npos)
            Fail("{0}:{1}: expected \"{2} NAME: IDEA\"", file, number + 1, keyword);
        drawings.push_back(
            {Trim(line.substr(keyword.size(), colon - keyword.size())), Trim(line.substr(colon + 1)), {}});
    }
    for (const Drawing& drawing : drawings)
        if (drawing.rows.empty()) Fail("{0}: the {1} {2} has no rows", file, keyword, drawing.name);
    return drawings;
}

// "kind WoodBox: crates | goal WoodBox | cells WoodBox1 WoodBox2"
std::map<std::string, ComposeKind> ReadKinds(const std::string& file) {
    std::map<std::string, ComposeKind> kinds;
    const std::vector<std::string> lines = ReadLines(file);
    for (size_t number = 0; number < lines.size(); ++number) {
        const std::string& line = lines[number];
        if (Trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::istringstream stream(line);
        for (std::string part; std::getline(stream, part, '|');) parts.push_back(Trim(part));
        const size_t colon = parts[0].find(':');
        if (!parts[0].starts_with("kind ") || colon == std::string::npos)
            Fail("{0}:{1}: expected \"kind NAME: NOUN | ...\"", file, number + 1);
        ComposeKind kind{.name = Trim(parts[0].substr(5, colon - 5)), .noun = Trim(parts[0].substr(colon + 1))};
        for (size_t index = 1; index < parts.size(); ++index) {
            std::vector<std::string> words = Words(parts[index]);
            const std::string key = words.empty() ? "" : words[0];
            words.erase(words.begin(), words.begin() + std::min<size_t>(words.size(), 1));
            if (key == "goal" && !words.empty()) {
                kind.goal = Trim(parts[index].substr(4));
            } else if (key == "cells" && !words.empty()) {
                kind.cells = words;
            } else if (key == "group" && !words.empty()) {
                kind.group = words;
            } else if (key == "line" && words.size() == 1) {
                kind.line = words[0];
            } else if (key == "large" && !words.empty()) {
                kind.large = words[0];
                kind.largeWords.assign(words.begin() + 1, words.end());
            } else if (key == "corners" && words.empty()) {
                kind.corners = true;
            } else if (key == "cannons" && words.size() == 1) {
                kind.cannonArea = words[0];
            } else if (key == "holds" && words.size() == 1) {
                kind.holds = words[0];
            } else if (key == "apart" && !words.empty()) {
                kind.apart = words;
            } else if (key == "size" && words.size() == 1 && (words[0] == "2" || words[0] == "3")) {
                kind.size = std::stoi(words[0]);
            } else if (key == "each" && words.size() == 1) {
                kind.each = std::stoi(words[0]);
            } else if (key == "shortest" && words.size() == 1 && std::stoi(words[0]) >= 2) {
                kind.shortest = std::stoi(words[0]);
            } else if (key == "most" && words.size() == 1) {
                kind.most = std::stoi(words[0]);
            } else if ((key == "top" || key == "bottom") && words.size() == 1) {
                kind.edge = key;
                kind.edgePiece = words[0];
            } else if (key == "exits" && words.size() == 1 && (words[0] == "bottom" || words[0] == "top")) {
                kind.exits = words[0];
            } else if (key == "terrain" && words.size() == 1 && words[0] == "portals") {
                kind.terrain = words[0];
            } else if (key == "stand" && words.size() == 1 &&
                       std::set<std::string>{"punch", "gacha", "origami", "train", "toys", "frame"}.contains(
                           words[0])) {
                kind.stand = words[0];
            } else {
                Fail("{0}:{1}: \"{2}\" is not goal, each, most, cells, group, holds, apart, line, shortest, large, "
                     "corners, size, top, bottom, exits, cannons, terrain or stand",
                     file, number + 1, parts[index]);
            }
        }
        const int placements = int(!kind.cells.empty()) + int(!kind.line.empty()) + int(!kind.large.empty()) +
                               int(!kind.edge.empty()) + int(!kind.cannonArea.empty()) + int(!kind.terrain.empty()) +
                               int(!kind.stand.empty());
        if (placements != 1)
            Fail("{0}:{1}: a kind needs one of cells, line, large, top, bottom, cannons, terrain or stand", file,
                 number + 1);
        if (kind.corners && kind.large.empty()) Fail("{0}:{1}: only large objects have corners", file, number + 1);
        if (!kind.cannonArea.empty() && kind.each < 1)
            Fail("{0}:{1}: snow cannons need the glass that each lays for the goal (each N)", file, number + 1);
        if (!kind.group.empty() && kind.cells.empty()) Fail("{0}:{1}: only cells make groups", file, number + 1);
        if (!kind.holds.empty() && kind.cells.empty()) Fail("{0}:{1}: only cells hold others", file, number + 1);
        kinds[kind.name] = kind;
    }
    return kinds;
}

// What the campaign must not repeat: the tiles and the contents of every cell.
struct Board {
    int rows = 0, columns = 0;
    std::vector<bool> holes;
    std::vector<TileConfig> tiles;
    std::vector<ElementConfig> cells;

    static Board Of(const std::string& text) {
        const std::shared_ptr<LevelConfig> level = LevelText::Parse(text);
        Board board{level->mapRow, level->mapCol, {}, level->tileConfigArr, level->elementConfigArr};
        for (const TileConfig& tile : level->tileConfigArr) board.holes.push_back(tile.tileType == TileType::None);
        return board;
    }
    bool SameOutline(const Board& other) const {
        return rows == other.rows && columns == other.columns && holes == other.holes;
    }
    bool SameBoard(const Board& other) const {
        return SameOutline(other) && tiles == other.tiles && cells == other.cells;
    }
};

// Most of the entrances, the top tile of each column, must drop pieces: behind a wall of obstacles across them the
// board runs out of moves while it waits for them to be cleared. So it does behind a wall across the row under them,
// as the pieces left above it lie in a single row, where a swap seldom makes a match: pieces must pass that row in two
// columns at least.
bool EntrancesOpen(const LevelConfig& level) {
    const auto live = [&](int row, int column) {
        return row < level.mapRow && level.tileConfigArr[row * level.mapCol + column].tileType != TileType::None;
    };
    const auto blocked = [&](int row, int column) {
        const ElementConfig& cell = level.elementConfigArr[row * level.mapCol + column];
        return cell.IsBarrierElementType() || cell.surroundType != SurroundType::None ||
               cell.coverType != CoverType::None;
    };
    int columns = 0, shut = 0, through = 0;
    for (int column = 0; column < level.mapCol; ++column) {
        int top = 0;
        while (top < level.mapRow && !live(top, column)) ++top;
        if (top == level.mapRow) continue;
        ++columns;
        shut += blocked(top, column);
        through += !blocked(top, column) && live(top + 1, column) && !blocked(top + 1, column);
    }
    return shut * 2 <= columns && through >= std::min(columns, 2);
}

// A well-spread number for a text, the same on every machine: the place of a draw in the order that the composer
// tries them.
uint64_t DrawOrder(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char letter : text) hash = (hash ^ letter) * 1099511628211ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    return hash ^ (hash >> 33);
}

// The level of a drawn text, or null if the game would refuse it.
std::shared_ptr<LevelConfig> PlayableLevel(const std::string& text, int number) {
    try {
        std::shared_ptr<LevelConfig> level = LevelText::Parse(text, number);
        LevelText::CheckPlayable(*level);
        return level;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string CellName(int column, int row) { return std::string(1, char('a' + column)) + std::to_string(row + 1); }

// The first and last live rows of a column (npos for a column of holes), and whether no hole lies between them.
bool RunsUnbroken(const ComposeShape& shape, size_t column, size_t& first, size_t& last) {
    std::string tiles;
    for (const auto& row : shape.rows) tiles += row[column] == "_" ? '_' : '.';
    first = tiles.find('.'), last = tiles.rfind('.');
    return first == std::string::npos || tiles.find('_', first) > last;
}

// The mark of a large object's top-left cell, by its size.
char LargeMark(const ComposeKind& kind) { return kind.size == 3 ? 'W' : 'M'; }

// The marks of kinds that a motif holds: 'a', 'b', 'c' (either case), 'M' and 'W'.
std::set<char> MarksOf(const ComposeMotif& motif) {
    std::set<char> marks;
    for (const auto& row : motif.rows) {
        for (const std::string& word : row) {
            if (word == "M" || word == "W") marks.insert(word[0]);
            if (word.size() == 1 && std::string("abcABC").find(word[0]) != std::string::npos)
                marks.insert(char(std::tolower(word[0])));
        }
    }
    return marks;
}

// The statements that join each patch of a kind's cells into a group, side by side counting: "cabinets b2,c2".
void AddGroups(const ComposeKind& kind, std::vector<std::pair<int, int>> cells, std::vector<std::string>& objects) {
    std::ranges::sort(cells);
    while (!cells.empty()) {
        std::vector<std::pair<int, int>> patch{cells.front()};
        cells.erase(cells.begin());
        for (size_t next = 0; next < patch.size(); ++next) {
            const auto [row, column] = patch[next];
            for (auto cell = cells.begin(); cell != cells.end();) {
                if (std::abs(cell->first - row) + std::abs(cell->second - column) != 1) {
                    ++cell;
                    continue;
                }
                patch.push_back(*cell);
                cell = cells.erase(cell);
            }
        }
        std::ranges::sort(patch);
        std::string statement;
        for (const std::string& word : kind.group) statement += word + " ";
        for (size_t index = 0; index < patch.size(); ++index)
            statement += (index ? "," : "") + CellName(patch[index].second, patch[index].first);
        objects.push_back(statement);
    }
}

// The statements of a line kind, one for each upright run of its marks, from the top down to the head at its foot.
// A run shorter than the kind's shortest (a mark alone, at least) makes no line; a run longer than six, whose body
// would not fit, refuses the draw (false).
bool AddLines(const ComposeKind& kind, std::vector<std::pair<int, int>> cells, std::vector<std::string>& objects,
              int& lines) {
    std::ranges::sort(cells,
                      [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    for (size_t start = 0; start < cells.size();) {
        size_t end = start + 1;
        while (end < cells.size() && cells[end].second == cells[start].second &&
               cells[end].first == cells[end - 1].first + 1)
            ++end;
        if (end - start > 6) return false;
        if (end - start >= size_t(kind.shortest)) {
            objects.push_back(kind.line + " " + CellName(cells[start].second, cells[start].first) + "-" +
                              CellName(cells[end - 1].second, cells[end - 1].first));
            ++lines;
        }
        start = end;
    }
    return true;
}

// Whether a motif, drawn from the outline's row `top` down, leaves the outline's row `row` free: no mark of it stands
// there, nor the body of a large object marked above it.
bool MotifLeavesRow(const ComposeMotif& motif, int top, int row) {
    const int at = row - top;
    for (int above = 0; above < 3; ++above) {
        const int motifRow = at - above;
        if (motifRow < 0 || motifRow >= int(motif.rows.size())) continue;
        for (const std::string& word : motif.rows[motifRow]) {
            if (above == 0 && word != ".") return false;
            if ((above == 1 && (word == "M" || word == "W")) || (above == 2 && word == "W")) return false;
        }
    }
    return true;
}

// Lays a terrain kind round the motif. "portals" cuts a drop across the row nearest the middle that the motif leaves
// free, two rows or more from either edge, wherever a cell has cells above and below it, and links each column across
// it, so that the part below is fed from the part above. False where it finds no room (a drop needs three portals).
bool LayTerrain(const ComposeKind&, const ComposeMotif& motif, ComposeShape& shape,
                std::vector<std::string>& statements) {
    ComposeGrid& board = shape.rows;
    const int rows = int(board.size()), columns = int(board[0].size());
    auto live = [&](int row, int column) {
        return row >= 0 && column >= 0 && row < rows && column < columns && board[row][column] != "_";
    };
    const int top = (rows - int(motif.rows.size())) / 2;
    std::vector<int> candidates;
    for (int row = 2; row + 2 < rows; ++row) candidates.push_back(row); // two rows or more on either side
    std::ranges::stable_sort(candidates, {}, [&](int row) { return std::abs(2 * row - (rows - 1)); });
    for (const int row : candidates) {
        if (!MotifLeavesRow(motif, top, row)) continue;
        std::vector<int> crossings;
        for (int column = 0; column < columns; ++column)
            if (live(row - 1, column) && live(row, column) && live(row + 1, column)) crossings.push_back(column);
        if (crossings.size() < 3) continue;
        for (const int column : crossings) {
            board[row][column] = "_";
            statements.push_back("portal " + CellName(column, row - 1) + " " + CellName(column, row + 1));
        }
        return true;
    }
    return false;
}

// Two snow cannons face each other from the ends of a row a third of the way up, where the motif left the cells free
// and the column goes on above and below them, and they aim at the row under the top. False if no row will do.
bool PlaceCannons(const ComposeKind& kind, const ComposeGrid& board, std::vector<std::string>& objects) {
    const int rows = int(board.size()), columns = int(board[0].size());
    const auto live = [&](int row, int column) {
        return row >= 0 && column >= 0 && row < rows && column < columns && board[row][column] != "_";
    };
    int top = 0;
    while (top < rows && std::ranges::count(board[top], std::string("_")) == columns) ++top;
    const int areaRow = top + 1;
    std::vector<int> order;
    for (int row = areaRow + 2; row + 1 < rows; ++row) order.push_back(row);
    const int aim = 2 * (rows - 1) / 3;
    std::ranges::stable_sort(order, {}, [&](int row) { return std::abs(row - aim); });
    for (const int row : order) {
        int left = 0, right = columns - 1;
        while (left < columns && !live(row, left)) ++left;
        while (right > left && !live(row, right)) --right;
        const auto fits = [&](int column) {
            return board[row][column] == "." && live(row - 1, column) && live(row + 1, column);
        };
        if (right - left < 4 || !fits(left) || !fits(right)) continue;
        std::string area;
        for (int column = 0; column < columns; ++column)
            if (board[areaRow][column] == ".") area += (area.empty() ? "" : ",") + CellName(column, areaRow);
        if (std::ranges::count(area, ',') < 2) return false;
        objects.push_back("cannon " + CellName(left, row) + " Right");
        objects.push_back("cannon " + CellName(right, row) + " Left");
        objects.push_back("cannon-area " + area + " " + kind.cannonArea);
        return true;
    }
    return false;
}

// Stands a kind that takes no mark where the motif left the board free, and lists its statements. False if it finds
// no room. Pairs are mirrored: punch boxes at the foot of two columns, punching up through the most obstacles that the
// motif laid there (the inner pair of equals); small capsule machines one in from the sides, on the rows nearest the
// middle, the left one open; paper sheets four by four at the sides, folding in. A train runs along the lowest row
// that is free from side to side, two more cars waiting in its tunnel, and toys fill a belt that loops round the
// motif two cells in from the edge, or one: a toy stands on every cell of its belt, which leaves with the last toy. A
// moving frame, a tray three cells wide, rides to and fro along the foot over gaps cut on either side of it: the bottom
// three rows, or two, must be free from side to side on a board of an odd width, seven cells at least.
bool Stand(const ComposeKind& kind, ComposeGrid& board, std::vector<std::string>& objects) {
    const int rows = int(board.size()), columns = int(board[0].size());
    const auto live = [&](int row, int column) {
        return row >= 0 && column >= 0 && row < rows && column < columns && board[row][column] != "_";
    };
    const auto free = [&](int row, int column, int height = 1, int width = 1) {
        for (int y = row; y < row + height; ++y)
            for (int x = column; x < column + width; ++x)
                if (!live(y, x) || board[y][x] != ".") return false;
        return true;
    };
    // The rows for something `height` tall to start on, its middle nearest the board's first.
    const auto middleOut = [&](int height) {
        std::vector<int> order;
        for (int row = 0; row + height <= rows; ++row) order.push_back(row);
        std::ranges::stable_sort(order, {}, [&](int row) { return std::abs(2 * row + height - rows); });
        return order;
    };
    if (kind.stand == "punch") {
        int best = -1, bestScore = 0;
        for (int column = 0; 2 * column + 1 < columns; ++column) {
            int foot = rows - 1;
            while (foot >= 0 && !live(foot, column)) --foot;
            int mirrorFoot = rows - 1;
            while (mirrorFoot >= 0 && !live(mirrorFoot, columns - 1 - column)) --mirrorFoot;
            if (foot < 1 || foot != mirrorFoot || !free(foot - 1, column, 2) ||
                !free(foot - 1, columns - 1 - column, 2))
                continue;
            int score = 0;
            for (int row = 0; row + 1 < foot; ++row) score += live(row, column) && board[row][column] != ".";
            if (score >= bestScore && score > 0) best = column, bestScore = score;
        }
        if (best < 0) return false;
        int foot = rows - 1;
        while (!live(foot, best)) --foot;
        for (const auto& [column, colour] : {std::pair(best, "r"), std::pair(columns - 1 - best, "b")})
            objects.push_back(Format("punch {0}-{1} {2} 1 10", CellName(column, foot), CellName(column, foot - 1),
                                     std::string(colour)));
        return true;
    }
    if (kind.stand == "gacha" || kind.stand == "origami") {
        const int size = kind.stand == "gacha" ? 1 : 4, height = kind.stand == "gacha" ? 2 : 4;
        std::vector<int> insets{0};
        if (kind.stand == "gacha") {
            insets = {1, 0};
            for (int inset = 2; 2 * (inset + size) < columns; ++inset) insets.push_back(inset);
        }
        if (2 * size >= columns) return false;
        for (const int row : middleOut(height)) {
            for (const int inset : insets) {
                const int right = columns - inset - size;
                if (!free(row, inset, height, size) || !free(row, right, height, size)) continue;
                if (kind.stand == "gacha") {
                    objects.push_back("gacha " + CellName(inset, row) + " open");
                    objects.push_back("gacha " + CellName(right, row));
                } else {
                    objects.push_back("origami " + CellName(inset, row) + " Right");
                    objects.push_back("origami " + CellName(right, row) + " Left");
                }
                return true;
            }
        }
        return false;
    }
    if (kind.stand == "frame") {
        if (columns < 7 || columns % 2 == 0) return false;
        for (const int height : {3, 2}) {
            if (!free(rows - height, 0, height, columns)) continue;
            const int left = columns / 2 - 1;
            for (int row = rows - height; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    if (column < left || column > left + 2) board[row][column] = "_";
            objects.push_back("frame " + CellName(left, rows - height) + "-" + CellName(left + 2, rows - 1) + " Right");
            return true;
        }
        return false;
    }
    if (kind.stand == "train") {
        for (int row = rows - 1; row >= 0; --row) {
            int left = 0, right = columns - 1;
            while (left < columns && !live(row, left)) ++left;
            while (right > left && !live(row, right)) --right;
            if (right - left < 4 || !free(row, left, 1, right - left + 1)) continue;
            objects.push_back("train 2 " + CellName(left, row) + "-" + CellName(right, row));
            return true;
        }
        return false;
    }
    for (const int inset : {2, 1}) { // toys, the smaller loop first
        const int top = inset, bottom = rows - 1 - inset, left = inset, right = columns - 1 - inset;
        if (bottom - top < 2 || right - left < 2) continue;
        std::vector<std::pair<int, int>> ring;
        for (int column = left; column < right; ++column) ring.emplace_back(top, column);
        for (int row = top; row < bottom; ++row) ring.emplace_back(row, right);
        for (int column = right; column > left; --column) ring.emplace_back(bottom, column);
        for (int row = bottom; row > top; --row) ring.emplace_back(row, left);
        // More than sixteen toys, each hit twice, make a level of forty moves and more.
        if (ring.size() > 16 || !std::ranges::all_of(ring, [&](auto cell) { return free(cell.first, cell.second); }))
            continue;
        for (const auto& [row, column] : ring) board[row][column] = kind.name;
        objects.push_back("belt " + CellName(left, top) + "-" + CellName(right, top) + "-" + CellName(right, bottom) +
                          "-" + CellName(left, bottom) + "-" + CellName(left, top));
        return true;
    }
    return false;
}

// Lays the motif over the middle of the shape, and lists the statements of its objects. Empty if some kind would find
// no room.
std::string Draw(const ComposeShape& shape, const ComposeMotif& motif, const std::vector<const ComposeKind*>& cellKinds,
                 const ComposeKind* large, const ComposeKind* cannons, const std::vector<const ComposeKind*>& stands,
                 std::vector<std::string>& objects, std::map<char, int>& placed) {
    const int rows = int(shape.rows.size()), columns = int(shape.rows[0].size());
    if ((columns - int(motif.rows[0].size())) % 2 != 0) return ""; // it would stand off the middle
    const int top = (rows - int(motif.rows.size())) / 2, left = (columns - int(motif.rows[0].size())) / 2;
    ComposeGrid board = shape.rows;
    auto live = [&](int row, int column) {
        return row >= 0 && column >= 0 && row < rows && column < columns && board[row][column] != "_";
    };
    std::map<char, std::vector<std::pair<int, int>>> marked;
    for (int row = 0; row < int(motif.rows.size()); ++row) {
        for (int column = 0; column < int(motif.rows[row].size()); ++column) {
            const std::string& word = motif.rows[row][column];
            const int y = top + row, x = left + column;
            if (word == "." || !live(y, x)) continue;
            const char letter = word.size() == 1 ? word[0] : 0;
            const char lower = char(std::tolower(letter));
            if (letter == 'M' || letter == 'W') {
                const int size = letter == 'W' ? 3 : 2;
                for (int dy = 0; dy < size; ++dy)
                    for (int dx = 0; dx < size; ++dx)
                        if (!live(y + dy, x + dx)) return "";
                std::string statement = large->large + " " + CellName(x, y);
                if (large->corners) statement += "-" + CellName(x + size - 1, y + size - 1);
                for (const std::string& extra : large->largeWords) statement += " " + extra;
                objects.push_back(statement);
                ++placed[letter];
            } else if (lower == 'a' || lower == 'b' || lower == 'c') {
                const ComposeKind& kind = *cellKinds.at(lower - 'a');
                marked[lower].emplace_back(y, x);
                if (kind.line.empty()) board[y][x] = letter == lower ? kind.cells.front() : kind.cells.back();
            } else {
                board[y][x] = word;
            }
        }
    }
    for (size_t index = 0; index < cellKinds.size(); ++index) {
        const char mark = char('a' + index);
        const ComposeKind& kind = *cellKinds[index];
        if (!kind.line.empty()) {
            if (!AddLines(kind, marked[mark], objects, placed[mark])) return "";
        } else {
            placed[mark] = int(marked[mark].size());
            if (!kind.group.empty()) AddGroups(kind, marked[mark], objects);
        }
        if (placed[mark] < 2 || (kind.most > 0 && placed[mark] > kind.most)) return "";
    }
    // A kind that holds another needs a cell for each of it: frames for every puzzle piece.
    for (size_t index = 0; index < cellKinds.size(); ++index) {
        for (size_t other = 0; other < cellKinds.size(); ++other)
            if (cellKinds[other]->name == cellKinds[index]->holds &&
                placed[char('a' + index)] < placed[char('a' + other)])
                return "";
    }
    if (large && placed[LargeMark(*large)] == 0) return "";
    if (cannons && !PlaceCannons(*cannons, board, objects)) return "";
    for (const ComposeKind* kind : stands)
        if (!Stand(*kind, board, objects)) return "";

    // A capital for each long word, its own initial where that is free, so that the rows line up.
    std::map<std::string, std::string> shortNames;
    std::set<char> taken;
    std::string lets;
    for (const auto& row : board) {
        for (const std::string& word : row) {
            if (word.size() == 1 || shortNames.contains(word)) continue;
            char name = char(std::toupper(word[0]));
            for (char next = 'A'; taken.contains(name); ++next) name = next;
            taken.insert(name);
            shortNames[word] = std::string(1, name);
            lets += (lets.empty() ? "let " : "; ") + shortNames[word] + " " + word;
        }
    }
    std::string text = lets.empty() ? "" : lets + "\n";
    text += "board\n";
    for (const auto& row : board) {
        text += " ";
        for (const std::string& word : row) text += " " + (shortNames.contains(word) ? shortNames[word] : word);
        text += "\n";
    }
    return text;
}

// The number that a motif's idea counts its pieces by ("three little diamonds"), 0 for an idea that counts none.
int CountInIdea(const std::string& idea, std::string* phrase = nullptr) {
    static const std::map<std::string, int> numbers = {{"two", 2},  {"three", 3}, {"four", 4},
                                                       {"five", 5}, {"six", 6},   {"eight", 8}};
    const std::vector<std::string> words = Words(idea);
    for (size_t index = 0; index < words.size(); ++index) {
        const auto number = numbers.find(words[index]);
        if (number == numbers.end()) continue;
        if (phrase) *phrase = words[index] + (index + 1 < words.size() ? " " + words[index + 1] : "");
        return number->second;
    }
    return 0;
}

} // namespace

bool BoardShowsWhatTheMotifCounts(const ComposeShape& shape, const ComposeMotif& motif) {
    const int count = CountInIdea(motif.idea);
    if (count == 0) return true;
    const int rows = int(shape.rows.size()), columns = int(shape.rows[0].size());
    const int height = int(motif.rows.size()), width = int(motif.rows[0].size());
    const int top = (rows - height) / 2, left = (columns - width) / 2;
    // A piece is a run of one mark's cells touching at a side or a corner: a kind's weak and strong cells are one mark.
    const auto markOf = [&](int row, int column) {
        const std::string& word = motif.rows[row][column];
        if (word == ".") return std::string();
        return word.size() == 1 && std::string("aAbBcC").find(word[0]) != std::string::npos
                   ? std::string(1, char(std::tolower(word[0])))
                   : word;
    };
    std::map<std::string, std::vector<std::vector<std::pair<int, int>>>> pieces;
    std::vector<std::vector<bool>> seen(height, std::vector<bool>(width, false));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::string mark = markOf(row, column);
            if (mark.empty() || seen[row][column]) continue;
            std::vector<std::pair<int, int>> piece, open = {{row, column}};
            seen[row][column] = true;
            while (!open.empty()) {
                const auto [y, x] = open.back();
                open.pop_back();
                piece.emplace_back(y, x);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int ny = y + dy, nx = x + dx;
                        if (ny < 0 || nx < 0 || ny >= height || nx >= width || seen[ny][nx]) continue;
                        if (markOf(ny, nx) != mark) continue;
                        seen[ny][nx] = true;
                        open.emplace_back(ny, nx);
                    }
            }
            pieces[mark].push_back(piece);
        }
    }
    // The counted mark is the one with as many pieces as the idea says; each of them must keep a third of its cells
    // on the outline at least (a band cut short by a narrow board still reads as a band), or the player sees fewer
    // than the line promises.
    for (const auto& [mark, ofMark] : pieces) {
        if (int(ofMark.size()) != count) continue;
        for (const auto& piece : ofMark) {
            int landed = 0;
            for (const auto& [y, x] : piece) {
                const int row = top + y, column = left + x;
                landed += row >= 0 && column >= 0 && row < rows && column < columns && shape.rows[row][column] != "_";
            }
            if (3 * landed < int(piece.size())) return false;
        }
    }
    return true;
}

std::vector<int> LevelsThatShowLessThanTheySay(const ComposeData& data, const std::map<int, std::string>& campaign) {
    std::vector<int> found;
    for (const auto& [level, text] : campaign) {
        const size_t from = text.find("# Composed from the outline ");
        if (from == std::string::npos) continue;
        char shapeName[64] = {}, motifName[64] = {};
        if (std::sscanf(text.c_str() + from, "# Composed from the outline %63s and the motif %63[^.\n].", shapeName,
                        motifName) != 2)
            continue;
        const auto shape = std::ranges::find(data.shapes, std::string(shapeName), &ComposeShape::name);
        const auto motif = std::ranges::find(data.motifs, std::string(motifName), &ComposeMotif::name);
        if (shape == data.shapes.end() || motif == data.motifs.end()) continue;
        std::string phrase;
        if (CountInIdea(motif->idea, &phrase) == 0) continue;
        // A line mended by hand no longer makes the count; the outline's words before the colon are not the motif's.
        const std::string line = text.substr(0, text.find('\n'));
        if (line.find(phrase, line.find(": ")) == std::string::npos) continue;
        // The board as it stands: a hole where the level has one, whatever the outline drew.
        ComposeShape drawn = *shape;
        const std::shared_ptr<LevelConfig> config = LevelText::Parse(text);
        if (config->mapRow != int(drawn.rows.size()) || config->mapCol != int(drawn.rows[0].size())) continue;
        for (int row = 0; row < config->mapRow; ++row)
            for (int column = 0; column < config->mapCol; ++column)
                if (config->tileConfigArr[row * config->mapCol + column].tileType == TileType::None)
                    drawn.rows[row][column] = "_";
        if (!BoardShowsWhatTheMotifCounts(drawn, *motif)) found.push_back(level);
    }
    return found;
}

namespace {

std::string Idea(const ComposeShape& shape, const ComposeMotif& motif, const std::vector<const ComposeKind*>& kinds,
                 const ComposeKind* large, const std::vector<const ComposeKind*>& edgeKinds, const ComposeKind* cannons,
                 const std::vector<const ComposeKind*>& terrainKinds, const std::vector<const ComposeKind*>& stands) {
    std::string motifIdea = motif.idea;
    auto replace = [&](const std::string& mark, const std::string& noun) {
        for (size_t at; (at = motifIdea.find(mark)) != std::string::npos;) motifIdea.replace(at, mark.size(), noun);
    };
    for (size_t index = 0; index < kinds.size(); ++index)
        replace(std::string("{") + char('a' + index) + "}", kinds[index]->noun);
    if (large) replace("{M}", large->noun);
    return shape.idea + ": " + motifIdea +
           (edgeKinds.empty()
                ? ""
                : ", and " + edgeKinds[0]->noun + (edgeKinds[0]->edge == "top" ? " up above" : " down below")) +
           (cannons ? ", with " + cannons->noun + " at its sides" : "") +
           std::accumulate(
               stands.begin(), stands.end(), std::string(),
               [](const std::string& text, const ComposeKind* kind) { return text + ", with " + kind->noun; }) +
           std::accumulate(
               terrainKinds.begin(), terrainKinds.end(), std::string(),
               [](const std::string& text, const ComposeKind* kind) { return text + ", with " + kind->noun; }) +
           ".";
}

} // namespace

ComposeData ReadComposeData(const std::string& folder) {
    ComposeData data{ReadDrawings<ComposeShape>(folder + "/shapes.txt", "shape"),
                     ReadDrawings<ComposeMotif>(folder + "/motifs.txt", "motif"), ReadKinds(folder + "/kinds.txt")};
    for (const ComposeMotif& motif : data.motifs) {
        for (std::vector<std::string> row : motif.rows) {
            // A large object covers the cells to the right of its mark as well.
            for (size_t column = 0; column + 1 < row.size(); ++column) {
                if (row[column] == "M" && row[column + 1] == ".") row[++column] = "M";
                if (row[column] == "W" && column + 2 < row.size() && row[column + 1] == "." && row[column + 2] == ".") {
                    row[column + 1] = row[column + 2] = "W";
                    column += 2;
                }
            }
            if (!std::ranges::equal(row, std::vector(row.rbegin(), row.rend())))
                Fail("{0}/motifs.txt: the motif {1} is not the same in a mirror", folder, motif.name);
        }
    }
    return data;
}

std::vector<ComposePlan> ReadComposePlan(const std::string& file) {
    std::vector<ComposePlan> plan;
    const std::vector<std::string> lines = ReadLines(file);
    for (size_t number = 0; number < lines.size(); ++number) {
        std::vector<std::string> words = Words(lines[number]);
        if (words.empty() || words[0][0] == '#') continue;
        ComposePlan row;
        if (words.size() < 3 || std::sscanf(words[0].c_str(), "%d", &row.level) != 1)
            Fail("{0}:{1}: expected \"LEVEL MARK KINDS [GOAL]\"", file, number + 1);
        row.difficulty = words[1];
        std::istringstream kinds(words[2]);
        for (std::string kind; std::getline(kinds, kind, ',');) row.kinds.push_back(kind);
        size_t index = 3;
        if (index < words.size() && words[index].starts_with("draw=")) row.draw = std::stoi(words[index++].substr(5));
        for (; index < words.size(); ++index) row.extraGoal += (row.extraGoal.empty() ? "" : " ") + words[index];
        plan.push_back(row);
    }
    return plan;
}

std::string ComposeLevel(const ComposeData& data, const ComposePlan& plan, const std::map<int, std::string>& campaign,
                         uint64_t seed) {
    std::vector<const ComposeKind*> cellKinds, edgeKinds, terrainKinds, stands;
    const ComposeKind *large = nullptr, *cannons = nullptr;
    std::set<char> wanted;
    for (const std::string& name : plan.kinds) {
        const auto kind = data.kinds.find(name);
        if (kind == data.kinds.end()) Fail("level {0}: no kind {1} in kinds.txt", plan.level, name);
        if (!kind->second.cannonArea.empty()) {
            cannons = &kind->second;
        } else if (!kind->second.terrain.empty()) {
            terrainKinds.push_back(&kind->second);
        } else if (!kind->second.stand.empty()) {
            stands.push_back(&kind->second);
        } else if (!kind->second.edge.empty()) {
            edgeKinds.push_back(&kind->second);
        } else if (!kind->second.large.empty()) {
            if (large) Fail("level {0}: two large kinds", plan.level);
            large = &kind->second;
            wanted.insert(LargeMark(*large));
        } else {
            wanted.insert(char('a' + cellKinds.size()));
            cellKinds.push_back(&kind->second);
        }
    }
    for (const std::string& name : plan.kinds)
        for (const std::string& other : data.kinds.at(name).apart)
            if (std::ranges::find(plan.kinds, other) != plan.kinds.end())
                Fail("level {0}: {1} and {2} do not mix", plan.level, name, other);
    if (cellKinds.size() > 3) Fail("level {0}: at most three kinds of cell", plan.level);
    // The cannons stop once the glass of their goal is on the board: any other glass would stop them early.
    if (cannons) {
        const auto laysGlass = [](const std::string& goal) { return goal.find("Glass") != std::string::npos; };
        bool otherGlass = laysGlass(plan.extraGoal);
        for (const std::string& name : plan.kinds)
            otherGlass |= &data.kinds.at(name) != cannons && laysGlass(data.kinds.at(name).goal);
        if (otherGlass) Fail("level {0}: snow cannons lay the glass of their goal, so no other kind may", plan.level);
        if (!edgeKinds.empty())
            Fail("level {0}: snow cannons would stand in the way of {1}", plan.level, edgeKinds[0]->noun);
    }
    // Punch boxes, trains and frames take the foot of the board, which pieces with exits would have to pass.
    for (const ComposeKind* kind : stands)
        if ((kind->stand == "punch" || kind->stand == "train" || kind->stand == "frame") &&
            (!edgeKinds.empty() || (large && !large->exits.empty())))
            Fail("level {0}: {1} would stand in the way of what leaves by the exits", plan.level, kind->noun);

    std::vector<Board> others, neighbours;
    for (const auto& [level, text] : campaign) {
        if (level == plan.level) continue;
        others.push_back(Board::Of(text));
        if (level == plan.level - 1 || level == plan.level + 1) neighbours.push_back(others.back());
    }

    // Every pairing of an outline and a fitting motif, in an order that the seed and the level shuffle. Each pairing's
    // place comes from its own names alone, so an outline or a motif added to the data only adds pairings: the boards
    // that the others give keep their order.
    std::vector<std::tuple<uint64_t, size_t, size_t>> draws;
    for (size_t motif = 0; motif < data.motifs.size(); ++motif) {
        if (MarksOf(data.motifs[motif]) != wanted) continue;
        for (size_t shape = 0; shape < data.shapes.size(); ++shape)
            draws.emplace_back(DrawOrder(Format("{0} {1} {2} {3}", seed, plan.level, data.shapes[shape].name,
                                                data.motifs[motif].name)),
                               shape, motif);
    }
    std::ranges::sort(draws);

    int passed = 0;
    for (const auto& [order, shapeIndex, motifIndex] : draws) {
        ComposeShape shape = data.shapes[shapeIndex];
        const ComposeMotif& motif = data.motifs[motifIndex];
        std::vector<std::string> terrain;
        if (!std::ranges::all_of(terrainKinds,
                                 [&](const ComposeKind* kind) { return LayTerrain(*kind, motif, shape, terrain); }))
            continue;
        std::vector<std::string> objects;
        std::map<char, int> placed;
        const std::string board = Draw(shape, motif, cellKinds, large, cannons, stands, objects, placed);
        if (board.empty()) continue;
        // Its idea would count pieces that fell on the outline's holes.
        if (!BoardShowsWhatTheMotifCounts(shape, motif)) continue;

        std::string goals;
        auto addGoal = [&](const std::string& goal) {
            if (!goal.empty()) goals += (goals.empty() ? "" : "; ") + goal;
        };
        for (size_t index = 0; index < cellKinds.size(); ++index) {
            const ComposeKind& kind = *cellKinds[index];
            addGoal(kind.each > 0 ? Format("{0} {1}", kind.goal, kind.each * placed[char('a' + index)]) : kind.goal);
        }
        for (const ComposeKind* kind : edgeKinds) addGoal(kind->goal);
        for (const ComposeKind* kind : stands) addGoal(kind->goal);
        if (large)
            addGoal(large->each > 0 ? Format("{0} {1}", large->goal, large->each * placed[LargeMark(*large)])
                                    : large->goal);
        if (cannons) addGoal(Format("{0} {1}", cannons->goal, 2 * cannons->each));
        addGoal(plan.extraGoal);
        if (goals.empty()) Fail("level {0}: its kinds are no goal, so the plan must give one", plan.level);

        std::string text = "# " + Idea(shape, motif, cellKinds, large, edgeKinds, cannons, terrainKinds, stands) + "\n";
        text += Format("# Composed from the outline {0} and the motif {1}.\n", shape.name, motif.name);
        text += Format("moves {0}\n", plan.moves);
        if (plan.difficulty != "Normal") text += "difficulty " + plan.difficulty + "\n";
        text += "colors r g b y p\ngoal " + goals + "\n" + board;
        for (const std::string& object : objects) text += object + "\n";
        for (const std::string& statement : terrain) text += statement + "\n";
        bool edgesFit = true;
        for (const ComposeKind* kind : edgeKinds) {
            std::string cells;
            // Only a column without a gap takes the piece all the way to its exit.
            int columns = 0;
            for (size_t column = 1; column < shape.rows[0].size(); column += 2) {
                size_t first = 0, last = 0;
                if (!RunsUnbroken(shape, column, first, last) || first == std::string::npos) continue;
                cells += (cells.empty() ? "" : ",") + CellName(int(column), int(kind->edge == "top" ? first : last));
                ++columns;
            }
            edgesFit &= columns >= 2;
            text += "put " + cells + " " + kind->edgePiece + "\n";
        }
        std::set<std::string> exits;
        for (const ComposeKind* kind : cellKinds) exits.insert(kind->exits);
        for (const ComposeKind* kind : edgeKinds) exits.insert(kind->exits);
        if (large && !large->exits.empty()) {
            // What a large object throws lands anywhere, so every column must run unbroken to its exit.
            exits.insert(large->exits);
            for (size_t column = 0; column < shape.rows[0].size(); ++column) {
                size_t first = 0, last = 0;
                edgesFit &= RunsUnbroken(shape, column, first, last);
            }
        }
        exits.erase("");
        if (exits.contains("bottom")) text += "put bottom Exit\n";
        if (exits.contains("top")) {
            // Under the top tile, which must stay an entrance.
            std::string cells;
            for (size_t column = 0; column < shape.rows[0].size(); ++column) {
                size_t row = 0;
                while (row < shape.rows.size() && shape.rows[row][column] == "_") ++row;
                if (row + 1 < shape.rows.size() && shape.rows[row + 1][column] != "_")
                    cells += (cells.empty() ? "" : ",") + CellName(int(column), int(row + 1));
            }
            text += "put " + cells + " Exit\n";
        }

        if (!edgesFit) continue;
        // A board that the game would refuse is passed over, as one that repeats: an exit at the foot of a column
        // of one cell stands where its pieces enter.
        const std::shared_ptr<LevelConfig> level = PlayableLevel(text, plan.level);
        if (!level) continue;
        const Board drawn = Board::Of(text);
        if (!EntrancesOpen(*level)) continue;
        if (std::ranges::any_of(neighbours, [&](const Board& other) { return other.SameOutline(drawn); })) continue;
        if (std::ranges::any_of(others, [&](const Board& other) { return other.SameBoard(drawn); })) continue;
        if (passed++ < plan.draw) continue;
        return text;
    }
    Fail("level {0}: no outline and motif make a board that the campaign does not have yet", plan.level);
}
