// Every place the game writes, and each field of it: its kind, its bound and who may write it. A write of a field that
// no declaration names is refused, and so is a value of another kind or past its bound: the rules of each place then
// judge what the fields say together (who drew a place, whether a help adds one).
#pragma once

#include "services/rules/Rules.h"

#include <map>

namespace Rules {

enum class Kind {
    // A whole number, stored as one.
    Whole,
    // A whole number written as decimal digits in a text, as the game keeps some numbers.
    Digits,
    // A text of at most so many characters.
    Text,
    // A text of "_"-joined parts, each declared (Layout).
    Joined,
    // A text of "_"-joined team ids, at most so many.
    Ids,
    // Whatever it holds, kept whole: a player's save, a board the server builds.
    Any,
};

// Who may write a field. The place's own rules say which of several it is for each write.
enum Writer : unsigned {
    kOwner = 1,    // the player the place is under
    kMember = 2,   // a member of the team the place is under
    kOfficer = 4,  // the team's leader or a co-leader
    kMate = 8,     // a team mate of the player the place is under
    kDrawer = 16,  // whoever drew that place of a group
    kJoiner = 32,  // a player who joins or founds the team
    kPlayer = 64,  // any player
    kServer = 128, // the server's jobs alone
};

// What a bound is read from: the game's limits, the clock, the value that the write replaces, and the keys of the
// place ("{issue}" → "2027013").
struct Judging {
    const Limits& limits;
    int64_t now = 0; // seconds since 1970
    const Value* before = nullptr;
    // The team the place belongs to, where it names one: its document as the write leaves it.
    const ValueMap* team = nullptr;
    std::map<std::string, std::string, std::less<>> keys;

    std::string_view Key(std::string_view name) const;
};

struct Range {
    int64_t least = 0;
    int64_t most = 0;
};

struct Bound {
    // As docs/SERVER.md prints it.
    const char* text = "";
    Range (*of)(const Judging&) = nullptr;
    // Where not every number of the range is one: the content's cards.
    bool (*takes)(int64_t value, const Judging&) = nullptr;
};

// A part of a joined text: a whole number, up to `wholes` whole numbers joined by ".", or a team's name.
struct Part {
    const char* name;
    Bound bound;
    int wholes = 1;
    bool isTeamName = false;
    // The fewest digits the game prints it with, zeros first (a team's badge in its group row: "03"); none pads it.
    size_t digits = 0;
};

// How a joined text is laid out: its numbers in order, and a name before or after them that may hold "_" itself.
struct Layout {
    enum class Name { None, Before, After };
    std::vector<Part> parts;
    Name name = Name::None;
    // The fewest of `parts` the text holds; the rest may be left out from the end.
    size_t leastParts = 0;
    // Whether the text ends with "|" and its writer's account.
    bool endsWithAccount = false;
};

struct Declaration {
    // 'd' for the document database, 'r' for the realtime one.
    char database = 'r';
    // The field's place, from the root: a segment in braces ("{team}") stands for any key of that kind, and one that
    // ends with one ("GroupPlayerNum_{band}") for a key that starts so.
    std::string path;
    Kind kind = Kind::Whole;
    // A whole number's range, or the most characters of a text.
    Bound bound;
    unsigned writers = 0;
    const char* what = "";
    Layout layout = {};
};

const std::vector<Declaration>& Declarations();

// The declaration of the field at `path`, with the keys that it names; none where none is declared.
const Declaration* DeclarationOf(char database, const std::vector<std::string>& path, Judging& judging);

// Each field that a write changes, as the declarations see it: its path from the root, with its value before and
// after (null where it goes). A field kept whole is one field.
struct ChangedField {
    std::vector<std::string> path;
    Value before;
    Value after;
};
std::vector<ChangedField> ChangedFields(char database, const DbPath& path, const Value& before, const Value& after);

// Refuses (RuleRefusal) a write that leaves at `path` a field that no declaration names, or a value outside its
// declaration. What it leaves as it was is not judged again, so that a field stored before a bound was set does
// not stop the rest of a write; a removal is judged only by its place.
void CheckDeclared(const RuleSession& session, char database, const DbPath& path, const Value& before,
                   const Value& after, const ValueMap* team = nullptr);
void CheckDeclared(const RuleSession& session, char database, const DbPath& path, const ValueMap& before,
                   const ValueMap& after, const ValueMap* team = nullptr);

// A text as a whole number, strictly: decimal digits with an optional "-", nothing around them, no more than a
// whole number holds, and no zero first unless the game pads it to `padded` digits. "1201.0", "12 ", "01" and twenty
// digits are none.
std::optional<int64_t> StrictWhole(std::string_view text, size_t padded = 0);

// The declarations as docs/SERVER.md lists them: a table of place, kind, bound and writers.
std::string DeclarationsTable();

}
