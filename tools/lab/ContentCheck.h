// The checks behind `larkbloom-lab check`: what the bake cannot know, because only the running game does.
// A feature adds its own in checks/<Feature>.cpp, and reports each mistake with Fault():
//
//     CONTENT_CHECK(ItemIcons) { for (...) ContentCheck::ExpectAsset(path, "the icon of an item"); }
#pragma once

#include "engine/core/Ref.h"
#include "game/config/language/Language.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Class;
class Driver;
class Node;

namespace ContentCheck {

bool Add(std::string name, void (*check)());
// On a driver that has not started yet.
void RunAll(Driver& driver);
// One check by its name, for a check that needs no stage. False when there is none of that name.
bool Run(std::string_view name);
// Every check's name, in the order RunAll runs them. None needs a window: the unit tests run each on a stage of its
// own, so the quick loop of edit, build and test names what any of them finds.
std::vector<std::string> CheckNames();

void ExpectAsset(std::string_view path, std::string_view user);
// Reads that language's text table into the language rows (LanguageCFG::Rows), or names it missing and answers false.
bool ReadTextTable(Language language);
// An empty id passes.
void ExpectText(const std::string& id, std::string_view user);

// A row of a language's text files under content/ (each "<code>.csv", its first line the header): where it stands,
// its id and its text, unquoted.
struct TextRow {
    std::string path;
    size_t line = 0;
    std::string id;
    std::string text;
};
// Every row of every text file of that language code ("fr"); a check run outside the project's folder is named.
std::vector<TextRow> TextRowsOf(std::string_view code);
// The C++ sources (.cpp and .h) under `folder`, sorted by path.
std::vector<std::filesystem::path> SourcesIn(const std::string& folder);
// The game's sources as SourcesIn lists them; none, with a fault, when the check is not run from the project's folder.
std::optional<std::vector<std::filesystem::path>> GameSources();
// Those of them whose texts a player reads: not the developers' own tools (the console, the editor, the panels of a
// window) nor the stand-ins for the platform's screens.
std::optional<std::vector<std::filesystem::path>> PlayersTextSources();

// What a reading of C++ source keeps of a text in double quotes: nothing, since a name in a text is no code; or what
// it says, since the keys are texts, but without the marks that would open or end a block or a statement.
enum class TextsKept { Nothing, WithoutBlockMarks };
// `source` without its comments, each character constant emptied and each text as `kept` says. A ' that follows the
// digits of a number separates them, and opens no character constant.
std::string WithoutComments(std::string_view source, TextsKept kept);

// A member that a source defines, read without comments: its name, or none for a class's own body (kept for the
// members it declares where it declares them), its text from its opening brace to its closing one, and what stands
// before that brace since the last statement (the return type and parameters, or the class's name and bases).
struct MemberBody {
    std::string method;
    std::string text;
    std::string head;
};
using MemberBodies = std::map<std::string, std::vector<MemberBody>>;
// Adds every member that `code` (a source as WithoutComments gives it) defines to `bodies`, by its class: each
// `Class::member(...) {...}` met outside a function, and each member defined inside its class's body.
void AddMemberBodies(const std::string& code, MemberBodies& bodies);
// Where the block that opens at `open` ends: its closing brace, or the end of `code`.
size_t BlockEnd(const std::string& code, size_t open);

// A guide that the code names by a constant of its own (step 0), or a step of a guide that a handler of its steps
// (a routine given the step shown, as `int step`) waits for, with the file that names it.
struct GuideReference {
    std::string where;
    int id = 0;
    int step = 0;
    auto operator<=>(const GuideReference&) const = default;
};
// Of the sources given by path. A constant is found by its name in the source itself, then in the header of the same
// name beside it, then among the constants of every source when only one of them holds that name. A constant that the
// sources only ever hand to the saved completion bits, setting or clearing them, is left out.
std::vector<GuideReference> GuideReferences(const std::map<std::string, std::string>& sources);

// Every text id that the sources under `folder` name as a quoted seven-digit number.
void ExpectTextsNamedIn(const std::string& folder);

// What a source hides, counts or marks in the lines just before asking for a window, with neither a `loadFailed` to
// give it back nor a HoldsKey guard: the line of the opening and the held statement.
struct HeldAcrossOpen {
    int line = 0;
    std::string held;
};
std::vector<HeldAcrossOpen> HoldsAcrossOpens(std::string_view source);

// A number that a source puts into a player's text without NumberU, or a word of its own that it puts there.
struct PlayerTextFault {
    int line = 0;
    std::string what;
};
std::vector<PlayerTextFault> PlayerTextFaults(std::string_view source);
// A count that a source reads back from what a label shows and takes for plain digits: compared with the digits of a
// number, or parsed as digits.
std::vector<PlayerTextFault> ShownNumberReads(std::string_view source);
// A player's name or a team's that a source puts into a sentence of the tables without its isolate.
std::vector<PlayerTextFault> NamesInSentences(std::string_view source);
// A text of the tables that a source joins to another piece before a label shows it.
std::vector<PlayerTextFault> JoinedShownTexts(std::string_view source);
// A grant that a source saves in another frame than the write of what earns it: after a routine's wait that follows
// the write, before a wait that the write follows, or in a body run later that writes nothing while its maker wrote.
std::vector<PlayerTextFault> GrantsApartFromTheirSaves(std::string_view source);

// A routine of a window or of an event's manager that no source names beyond its own declaration and definition, of
// the sources given by path.
struct UncalledRoutine {
    std::string owner;
    std::string routine;
    std::string header;
};
std::vector<UncalledRoutine> UncalledRoutines(const std::map<std::string, std::string>& sources);

// The names in the first cell of the rows of the tables of the docs folder `docs` whose heading holds `heading`,
// as the first group of `row` finds them (e.g. `^\| `(\w+)` \|`).
std::set<std::string> NamedInDocTables(const std::string& docs, const std::string& heading, const std::string& row);

// The game's sources without the functions that make a window's key (`std::string Alert_X() { return ...; }`) whose
// every call closes the window it names: such a key is no road in.
std::string WithoutClosingOnlyKeys(const std::string& sources);

// The window classes among `classes` that the game defines in `sources` (one text of them all) and that nothing can
// open: no template of `carried` (the classes the window templates are made of) is of the class or of one made from
// it, and no source adds it to a node.
std::vector<std::string> UnopenedWindowClasses(const std::vector<const Class*>& classes,
                                               const std::set<std::string>& carried, const std::string& sources);

// The overlays of a template file (`<Overlay is="Class" ...>`), by their class: where one stands, and whether any of
// them leaves Back's reach to the default (no `supportEscapeClose` of its own), so that Back closes it.
struct OverlayBack {
    std::string where;
    bool backReaches = false;
};
std::map<std::string, OverlayBack> OverlaysOf(std::string_view xml, const std::string& where);
// Every window of the content's templates whose class is a reward's by its name, or whose code grants, flies or opens
// rewards, with the template that holds it: the windows a reward's road shows.
std::map<std::string, std::string> RewardWindows();

// A window class that hands the home queue on from its own presentation (a timer's call, a routine after a wait),
// which the back key or a button of its template closes first without handing it on: the window, the road that
// closes it, and the late hand-on. `windows` holds each window class with its roads: whether the back key may reach
// any window of it, and the handlers of its templates' buttons.
struct CloseRoads {
    bool backKey = false;
    std::set<std::string> buttonHandlers;
};
struct EarlyClose {
    std::string window;
    std::string road;
    std::string handOn;
};
// `sources` holds the text of each file.
std::vector<EarlyClose> EarlyCloses(const std::vector<std::string>& sources,
                                    const std::map<std::string, CloseRoads>& windows);

// A control's event that a template binds to a handler (onClick="OnClaim"): the template and the node's path, the
// handler without its argument, and the fields that hold the control or its node, as class and field, of each
// component on the way up and of every class it is made from, and the classes of the other components of its node
// that hear the press. Siblings may share a path; `nodeKey` tells the nodes apart.
struct TemplateBinding {
    std::string node;
    std::string handler;
    std::set<std::pair<std::string, std::string>> holders;
    size_t nodeKey = 0;
    std::set<std::string> hearers;
};
// A road by which one tap runs one handler twice: the control (a template's node, or a class and how its code reaches
// the control), the handler, and the road; unresolved where the road runs through a call whose object may be of
// several classes, only some of which take it.
struct DoubleRun {
    std::string control;
    std::string handler;
    std::string road;
    bool unresolved = false;
    // The tap runs the handler and, beside it, another that code added to the same control: a close bound by its
    // window's template and again in code to one that asks first both asks and closes.
    bool beside = false;
};
// Of `sources`, the text of each file, and the templates' bindings.
std::vector<DoubleRun> DoubleRuns(const std::vector<std::string>& sources, const std::vector<TemplateBinding>& bound);

// A lookup by a written-out path (`adBtn->node->Find("SubImage/Img")`) of a class's code that no template holding the
// class answers. `nodes` holds, by class (and each class it is made from), the nodes its templates give to each field
// and, under "", its own nodes, with the template of each. A lookup is tied to them when it is made on the class's own
// node, on a field, on a member set from a field (`adBtn = adBtn_A2;`), or on a name declared as a component of a
// class that templates hold; any other is left alone, and each receiver and path is named once. A path may also be
// named by a constant of `constants` (its name and the one value it has in the sources).
struct LookupNode {
    Ref<Node> node;
    std::string where;
};
using LookupNodes = std::map<std::string, std::map<std::string, std::vector<LookupNode>>>;
struct MissedLookup {
    std::string holder;
    std::string method;
    std::string receiver;
    std::string path;
    std::string where;
};
std::vector<MissedLookup> MissedLookups(const MemberBodies& bodies, const LookupNodes& nodes,
                                        const std::map<std::string, std::string>& constants = {});

// The columns of the content's tables by table ("CardSet") and header, each its cells in row order.
using TableColumns = std::map<std::string, std::map<std::string, std::vector<std::string>>>;
// A formatting call of the sources that fills a placeholder with a name: the texts it can format, the placeholder's
// number, and the texts of the names that can stand there.
struct NameFilling {
    std::set<std::string> patterns;
    int placeholder = 0;
    std::set<std::string> names;
    std::string where; // file:line
};
// Of the sources given by path, with the tables whose columns name the texts that a getter reads from its rows.
std::vector<NameFilling> NameFillings(const std::map<std::string, std::string>& sources, const TableColumns& tables);
// The word that `pattern` says beside its placeholder `index` once it holds `name` and that the name says too ("album"
// of "The {0} album" and "Garden Album"), or empty; in a language written without spaces, the letters that end the
// name and follow it, or that begin it and stand before it.
std::string RepeatedBesideName(std::string_view pattern, int index, std::string_view name, bool unspaced);
// What the word that stands before placeholder `index` of `pattern` asks of `name` and the name does not give, in the
// language of that code ("fr", "it", ...), or empty: a word elided before a vowel or left whole before one ("de
// Album", "d'Saison"), a preposition said apart from the name's own article ("de Le Jardin" for "du Jardin", "di Il
// Giardino"), an article before a name that begins with its own ("the The Garden"), and, where the name would have to
// change its case, a preposition before it ("из {0}", "do {0}", "von {0}"; one that may take the accusative only
// before a name whose accusative differs, "na {0}" with "Sadzonka"). A name that begins with a word of the language
// (one of `commonWords`, those the language writes in small letters) takes its article after a preposition: "de Pass
// saisonnier" for "du Pass saisonnier". A colon, or quotes where the language cites titles so, hold for every name.
std::string DisagreementBesideName(std::string_view language, std::string_view pattern, int index,
                                   std::string_view name, const std::set<std::string>& commonWords);

// A draw from play's stream whose value goes only to looks: where it stands (file:line), the function that makes it,
// the draw as written, and the look it reaches (the call that shows or sounds it).
struct LooksDraw {
    std::string where;
    std::string function;
    std::string draw;
    std::string look;
};
// Of the sources given by path.
std::vector<LooksDraw> LooksDraws(const std::map<std::string, std::string>& sources);

// The parts of a field list marked LEFT_OUT without a reason why the look may go without them, as "Class.field".
std::vector<std::string> UnjudgedLeftOuts(const Class& type);

}

#define CONTENT_CHECK(name)                                                                                            \
    static void Check##name();                                                                                         \
    [[maybe_unused]] static const bool name##CheckIsListed = ContentCheck::Add(#name, Check##name);                    \
    static void Check##name()
