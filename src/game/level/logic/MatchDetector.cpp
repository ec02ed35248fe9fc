/*
 * Finds groups of pieces of one colour and tells which special each group makes. The full scan
 * cuts rows and columns into runs, marks every piece with the runs it lies in, combines the runs
 * into straight, crossed and square shapes, and writes these out as MatchInfo records. DetectMatch
 * does the same for the match through a single cell, and MatchU only answers whether there is one.
 * The scan and the single cell search work in static storage that their next call overwrites, so
 * results have to be used or copied before then.
 */
#include "game/level/logic/MatchDetector.h"

#include "engine/core/Lists.h"
#include "game/level/board/MapGridU.h"
#include "game/level/elements/flex/jewel/Jewel.h"

#include <deque>

namespace {

constexpr int kShortestMatch = 3;
constexpr int kRocketRun = 4;
constexpr int kColorBallRun = 5;

// Rows and columns follow the same rules, so these are written once, for an axis and the one across it.
enum MatchAxis { Rows, Columns };

constexpr MatchAxis Across(MatchAxis axis) { return axis == Rows ? Columns : Rows; }
constexpr DirectionType Backwards(MatchAxis axis) { return axis == Rows ? DirectionType::Left : DirectionType::Up; }
constexpr DirectionType Forwards(MatchAxis axis) { return axis == Rows ? DirectionType::Right : DirectionType::Down; }
constexpr MatchType StraightMatch(MatchAxis axis) { return axis == Rows ? MatchType::H : MatchType::V; }

// Returns a reference to the pointer, so the same call reads a piece's run and sets it.
MatchLine*& RunOf(ElementSprite& piece, MatchAxis axis) { return axis == Rows ? piece.hMatchLine : piece.vMatchLine; }

bool HoldsColor(const MapGrid* cell, int color) { return cell && MapGridEx::IsMatchType(cell, color); }

// Asks the cell whether it matches its own piece's colour, so whatever the cell's test rules out
// is ruled out here too. The null checks let callers pass any lookup result.
bool IsFreeToMatch(const MapGrid* cell) {
    return cell && cell->elementSprite && HoldsColor(cell, cell->elementSprite->MatchColorType());
}

// Does not add the piece at `from`, which the caller has put in already. Pieces follow in walking
// order, nearest first, until the first cell that does not hold the colour or the edge of the
// board.
void ExtendRun(MatchLine& run, const MapGrid* from, DirectionType direction, int color) {
    for (const MapGrid* cell = from->Neighbor(direction); HoldsColor(cell, color); cell = cell->Neighbor(direction))
        run.elementSpriteList.push_back(cell->elementSprite);
}

// A match as the runs that it is made of, by axis.
struct MatchShape {
    MatchType type{};
    // Indexed by MatchAxis, null where the shape has no run on that axis. The shape does not own
    // the lines.
    std::array<const MatchLine*, 2> run{};
    std::array<const MatchLine*, 2> squareSide{}; // the run that lies beside the first in a square

    void WriteTo(MatchInfo& match) const {
        match.matchType = type;
        // Lengths come from the main runs alone. A square made of two rows of 2 has hLength 2 and
        // vLength 0, though it holds four pieces.
        match.hLength = run[Rows] ? run[Rows]->Length() : 0;
        match.vLength = run[Columns] ? run[Columns]->Length() : 0;
        for (const MatchLine* line : {run[Rows], run[Columns], squareSide[Rows], squareSide[Columns]}) {
            if (!line) continue;
            for (const Ref<ElementSprite>& piece : line->elementSpriteList) {
                // Two crossing runs share a piece, which must be listed once: runs of 3 and 3 give
                // 5 pieces.
                Lists::AddUnique(match.elementSpriteList, piece);
                // The first plain piece sets the flex type, and later ones leave it as it is.
                if (match.flexType == FlexElementType::None && piece.Is<FiveColorSprite>())
                    match.flexType = piece->GetFlexElementType();
            }
        }
    }
};

class BoardScan {
public:
    // The returned span points into this object's own list, which the next Run refills.
    std::span<const MatchInfo> Run() {
        for (const MapGrid* cell : MapGridU::MapElementGridArr()) {
            // The lines are reused from scan to scan, so a pointer left from the last one would
            // lead to a run that now holds other pieces.
            if (cell->elementSprite) cell->elementSprite->hMatchLine = cell->elementSprite->vMatchLine = nullptr;
        }
        shapes.clear();
        // Runs of both axes have to exist before any shape is looked for, because a shape is
        // judged by what crosses it.
        FindRuns(Rows);
        FindRuns(Columns);
        // Rows go first. TakePair and TakeCross rely on this when they leave out shapes that the
        // rows have already found.
        FindShapes(Rows);
        FindShapes(Columns);

        matches.Clear();
        // Written out last, since a later run can still turn a recorded square into a cross or a
        // straight match into a square.
        for (const MatchShape& shape : shapes) shape.WriteTo(matches.Add());
        return matches.All();
    }

private:
    void FindRuns(MatchAxis axis) {
        runCount[axis] = 0;
        const int lines = axis == Rows ? ElementU::MapRow : ElementU::MapCol;
        const int length = axis == Rows ? ElementU::MapCol : ElementU::MapRow;
        for (int line = 0; line < lines; ++line) {
            for (int at = 0; at < length;) {
                const int index = axis == Rows ? ElementU::GetIndex(line, at) : ElementU::GetIndex(at, line);
                const MapGrid* cell = MapGridU::GetLiveGrid(index);
                // Jumps past the whole run, so a run is entered once, from its first piece. A
                // single piece makes a run of length 1, which still serves as a crossing; other
                // cells are stepped over one at a time.
                at += IsFreeToMatch(cell) && !cell->skySprite ? AddRun(*cell, axis).Length() : 1;
            }
        }
    }

    const MatchLine& AddRun(const MapGrid& start, MatchAxis axis) {
        // Takes over a line from an earlier scan, with the memory of its list, and adds a new one
        // only when all are in use.
        if (runCount[axis] == runs[axis].size()) runs[axis].emplace_back();
        MatchLine& run = runs[axis][runCount[axis]++];
        run.elementSpriteList.assign(1, start.elementSprite);
        ExtendRun(run, &start, Forwards(axis), start.elementSprite->MatchColorType());
        // These marks are what LongestCrossing and RunBeside follow to get from one run to
        // another.
        for (const Ref<ElementSprite>& piece : run.elementSpriteList) RunOf(*piece, axis) = &run;
        return run;
    }

    void FindShapes(MatchAxis axis) {
        // Take a row of 4 crossed by a column of 3: the row records the cross, and the column is
        // skipped later because a longer run crosses it. With equal lengths both axes get here,
        // and TakeCross keeps the second from being added.
        for (size_t i = 0; i < runCount[axis]; ++i) {
            const MatchLine& run = runs[axis][i];
            const MatchLine* crossing = LongestCrossing(run, axis);
            // A run that a longer one crosses is that one's business.
            if (run.Length() == 1 || (crossing && crossing->Length() > run.Length())) continue;
            if (run.Length() == 2)
                TakePair(run, axis);
            else if (crossing && crossing->Length() >= kShortestMatch)
                TakeCross(run, *crossing, axis);
            else
                TakeStraight(run, axis);
        }
    }

    void TakePair(const MatchLine& pair, MatchAxis axis) {
        const MatchLine* side = RunBeside(pair, 0, axis);
        // A neighbour longer than 3 makes its own match, which the pair does not join.
        if (!side || side->Length() > kShortestMatch) return;
        if (MatchShape* known = Find(&MatchShape::run, axis, side)) {
            // A straight match or a square is replaced, a cross is kept. A column of 3 with a
            // column of 2 beside it is first recorded as straight; the pair then turns it into a
            // square of 5 pieces.
            if (!known->run[Across(axis)]) *known = Square(pair, side, axis);
        } else if (axis == Rows || side->Length() != 2) { // the rows have found every bare square
            shapes.push_back(Square(pair, side, axis));
        }
    }

    void TakeCross(const MatchLine& run, const MatchLine& crossing, MatchAxis axis) {
        MatchShape cross{MatchType::Corss};
        cross.run[axis] = &run;
        cross.run[Across(axis)] = &crossing;
        // The run was the side of a square recorded earlier. The cross takes that entry over, so
        // the run does not end up in two matches.
        if (MatchShape* square = Find(&MatchShape::squareSide, axis, &run))
            *square = cross;
        else if (!Find(&MatchShape::run, axis, &run) && !Find(&MatchShape::run, Across(axis), &crossing))
            shapes.push_back(cross);
    }

    void TakeStraight(const MatchLine& run, MatchAxis axis) {
        // Only runs of exactly 3 can be part of a square here; longer ones stay straight. Two rows
        // of 3 that lie side by side become one square of 6 pieces.
        if (run.Length() == kShortestMatch) {
            // The run already belongs to a square as its side and needs no entry of its own.
            if (Find(&MatchShape::squareSide, axis, &run)) return;
            // The square may lie at either end of the run, with its first two pieces or its last
            // two.
            for (const int first : {0, 1}) {
                const MatchLine* side = RunBeside(run, first, axis);
                if (side && side->Length() == kShortestMatch) return shapes.push_back(Square(run, side, axis));
            }
        }
        shapes.push_back({StraightMatch(axis)});
        shapes.back().run[axis] = &run;
    }

    static MatchShape Square(const MatchLine& run, const MatchLine* side, MatchAxis axis) {
        MatchShape square{MatchType::Tian};
        square.run[axis] = &run;
        square.squareSide[axis] = side;
        return square;
    }

    // The first of the longest.
    static const MatchLine* LongestCrossing(const MatchLine& run, MatchAxis axis) {
        const MatchLine* longest = nullptr;
        for (const Ref<ElementSprite>& piece : run.elementSpriteList) {
            const MatchLine* crossing = RunOf(*piece, Across(axis));
            if (crossing && (!longest || crossing->Length() > longest->Length())) longest = crossing;
        }
        return longest;
    }

    // The parallel run with which the piece at `first` and the next one make a square.
    static const MatchLine* RunBeside(const MatchLine& run, int first, MatchAxis axis) {
        const auto besidePiece = [&](int at) -> const MatchLine* {
            const Ref<ElementSprite>& piece = run.elementSpriteList.at(at);
            const MatchLine* rung = RunOf(*piece, Across(axis));
            // A rung of exactly 2 has one other piece, so the neighbour is found without asking on
            // which side it lies.
            if (!rung || rung->Length() != 2) return nullptr;
            return RunOf(*rung->elementSpriteList[rung->elementSpriteList[0] == piece ? 1 : 0], axis);
        };
        const MatchLine* side = besidePiece(first);
        // Both pieces must lead to the same parallel run. If neither has one, both are null and so
        // is the result. The run needs a piece at `first + 1`.
        return side == besidePiece(first + 1) ? side : nullptr;
    }

    // The result points into `shapes` and is good only until the next shape is added.
    MatchShape* Find(std::array<const MatchLine*, 2> MatchShape::* role, MatchAxis axis, const MatchLine* run) {
        const auto found =
            std::ranges::find_if(shapes, [&](const MatchShape& shape) { return (shape.*role)[axis] == run; });
        return found == shapes.end() ? nullptr : &*found;
    }

    std::array<std::deque<MatchLine>, 2> runs; // pieces point at them, so they must not move
    // How many lines of each axis this scan uses. Those beyond are left from earlier scans and
    // hold old pieces.
    std::array<size_t, 2> runCount{};
    std::vector<MatchShape> shapes;
    MatchList matches;
};

// The cell's own piece comes first.
const MatchLine& RunThrough(const MapGrid& cell, MatchAxis axis) {
    // One line for each axis, so a row and a column can be held together. A second call for the
    // same axis overwrites the first result.
    static std::array<MatchLine, 2> runs;
    MatchLine& run = runs[axis];
    run.elementSpriteList.assign(1, cell.elementSprite);
    for (const DirectionType direction : {Backwards(axis), Forwards(axis)})
        ExtendRun(run, &cell, direction, cell.elementSprite->MatchColorType());
    return run;
}

// A piece of the colour that lies beside both runs of a cell, off the cell itself.
Ref<ElementSprite> FourthOfSquare(const MatchLine& row, const MatchLine& column, int color) {
    const auto isBesideRow = [&](const MapGrid& cell) {
        return std::any_of(row.elementSpriteList.begin() + 1, row.elementSpriteList.end(), [&](const auto& piece) {
            return piece->Col() == cell.col && std::abs(piece->Row() - cell.row) == 1;
        });
    };
    // Skips the first entry, the cell's own piece. For a cell at row 2, column 2, with matching
    // pieces at (2,3) and (3,2), the right neighbour of (3,2) is (3,3); it lies directly below
    // (2,3), so it is the fourth.
    for (const Ref<ElementSprite>& piece : std::span(column.elementSpriteList).subspan(1)) {
        const MapGrid* cell = MapGridU::GetMapGrid(piece->elementIndex);
        for (const MapGrid* beside : {cell->leftGrid(), cell->rightGrid()}) {
            if (beside && beside->elementSprite.Is<FlexSprite>() && beside->elementSprite->MatchColorType() == color &&
                isBesideRow(*beside))
                return beside->elementSprite;
        }
    }
    return {};
}

// Stops at the first proof. When a jewel is required, three pieces without one do not end the
// search: a jewel as the fourth still makes it true. The cell must hold a piece, which HasMatch
// checks beforehand.
bool HasRun(const MapGrid* cell, MatchAxis axis, bool needHasJewel) {
    constexpr int kReach = 3;
    const int color = cell->elementSprite->MatchColorType();
    bool counts = !needHasJewel || cell->elementSprite.Is<Jewel>();
    int length = 1;
    for (const DirectionType direction : {Backwards(axis), Forwards(axis)}) {
        const MapGrid* next = cell->Neighbor(direction);
        for (int step = 0; step < kReach && HoldsColor(next, color); ++step, next = next->Neighbor(direction)) {
            counts = counts || next->elementSprite.Is<Jewel>();
            if (++length >= kShortestMatch && counts) return true;
        }
    }
    return false;
}

}

// The order decides. A square gives a plane whatever its lengths, and a cross with an arm of 5
// gives a colour ball and not a bomb. A straight row of 4 gives SpecialCol, a straight column of 4
// SpecialRow, and a run of 3 nothing.
SpecialElementType MatchInfo::Special() const {
    using enum SpecialElementType;
    if (matchType == MatchType::Tian) return SpecialPlane;
    if (std::max(hLength, vLength) >= kColorBallRun) return SpecialColor;
    if (matchType == MatchType::Corss) return SpecialBomb;
    if (RunLength() < kRocketRun) return None;
    return matchType == MatchType::H ? SpecialCol : SpecialRow;
}

MatchInfo& MatchList::Add() {
    if (count == records.size()) records.emplace_back();
    MatchInfo& match = records[count++];
    // Sets every other field back to its default while the list is moved through, so that a reused
    // record keeps the list's memory. The pieces in it are cleared right after.
    match = {.elementSpriteList = ElementList(std::move(match.elementSpriteList))};
    match.elementSpriteList.clear();
    return match;
}

std::span<const MatchInfo> CorssMatchDetector::DetectMatches() {
    static BoardScan scan;
    return scan.Run();
}

void CorssMatchDetector::DetectMatch(int tileIndex, MatchList& matches) {
    // Adds at most one match to the list, and nothing if the cell takes part in none.
    const MapGrid* cell = MapGridU::GetLiveGrid(tileIndex);
    // Any plain piece, the rescue story's gems among them, may complete a match.
    if (!IsFreeToMatch(cell) || !cell->elementSprite.Is<FiveColorSprite>()) return;
    const MatchLine& row = RunThrough(*cell, Rows);
    const MatchLine& column = RunThrough(*cell, Columns);
    const int longer = std::max(row.Length(), column.Length());

    // Starts out as a cross, which holds if both runs have at least 3. Otherwise the block below
    // settles the type.
    MatchShape shape{MatchType::Corss, {&row, &column}};
    Ref<ElementSprite> fourth;
    if (std::min(row.Length(), column.Length()) < kShortestMatch) {
        // A run of 4 or more outranks a square, so a fourth piece is looked for only below that
        // length.
        if (longer < kRocketRun) fourth = FourthOfSquare(row, column, cell->elementSprite->MatchColorType());
        if (!fourth && longer < kShortestMatch) return;
        // With equal lengths the row is taken.
        const MatchAxis axis = row.Length() == longer ? Rows : Columns;
        shape.type = fourth ? MatchType::Tian : StraightMatch(axis);
        // A straight match drops the shorter run, so that a lone neighbour of the same colour
        // across it is not matched too. A square keeps both: runs of 2 and 2 give three pieces,
        // and the fourth completes it.
        if (!fourth) shape.run[Across(axis)] = nullptr;
    }

    MatchInfo& match = matches.Add();
    shape.WriteTo(match);
    // Added by hand because it lies on neither run.
    if (fourth) match.elementSpriteList.push_back(fourth);
    match.moveTile = cell->elementSprite;
    match.moveX = cell->col;
    match.moveY = cell->row;
}

// Accepts a null cell and answers false. The three checks it calls read the cell's piece straight
// away, so they need a cell that passes IsFreeToMatch.
bool MatchU::HasMatch(const MapGrid* cell, bool needHasJewel) {
    return IsFreeToMatch(cell) && (HasHorizontalMatch(cell, needHasJewel) || HasVerticalMatch(cell, needHasJewel) ||
                                   HasTianMatch(cell, needHasJewel));
}

bool MatchU::HasHorizontalMatch(const MapGrid* cell, bool needHasJewel) { return HasRun(cell, Rows, needHasJewel); }

bool MatchU::HasVerticalMatch(const MapGrid* cell, bool needHasJewel) { return HasRun(cell, Columns, needHasJewel); }

bool MatchU::HasTianMatch(const MapGrid* cell, bool needHasJewel) {
    const int color = cell->elementSprite->MatchColorType();
    const auto matches = [&](const MapGrid* corner) { return HoldsColor(corner, color); };
    const auto isJewel = [](const MapGrid* corner) { return corner->elementSprite.Is<Jewel>(); };
    // The two sides and two directions cover the four squares that the cell can be a corner of.
    for (const MapGrid* beside : {cell->rightGrid(), cell->leftGrid()}) {
        if (!matches(beside)) continue;
        for (const DirectionType direction : {DirectionType::Down, DirectionType::Up}) {
            const MapGrid* first = cell->Neighbor(direction);
            const MapGrid* second = beside->Neighbor(direction);
            // The corners are compared first, which also rules out null cells before isJewel reads
            // their pieces.
            if (matches(first) && matches(second) &&
                (!needHasJewel || std::ranges::any_of(std::array{cell, beside, first, second}, isJewel)))
                return true;
        }
    }
    return false;
}
