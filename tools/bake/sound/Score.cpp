/*
 * Cuts the text of a `.sounds` file into statements and turns them into definitions made of
 * layers. DefinitionParser takes one statement at a time: an indented one continues the latest
 * definition, a folder line sets a prefix for the names after it, and the rest open a definition.
 * Statements split into layers at ';' and layers into words, which ReadWord and ReadOption store
 * through two tables of member pointers and ranges. The first mistake throws a ScoreError with the
 * line of the statement at fault, so there is no partial result.
 */
#include "bake/sound/Score.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>

namespace Sounds {
namespace {

constexpr std::string_view kBlanks = " \t\r";

struct LayerOption {
    float Layer::* member;
    float least;
    float most;
};

// The members are optional, so a sound that leaves an option out can be told from one that sets it
// to zero.
struct SoundOption {
    std::optional<float> Definition::* member;
    float least;
    float most;
};

// Both ends of a range are allowed. Some defaults lie outside theirs and can only be had by
// leaving the option out: `cut` starts at 0 but accepts no less than 0.01, and `to` starts at 0
// but accepts no less than 1.
const std::map<std::string_view, LayerOption> kLayerOptions = {
    {"at", {&Layer::at, 0, 30}},
    {"gain", {&Layer::gain, -60, 24}},
    {"pan", {&Layer::pan, -1, 1}},
    {"speed", {&Layer::speed, 0.1f, 10}},
    {"cut", {&Layer::cut, 0.01f, 30}},
    {"repeat", {&Layer::repeat, 1, 200}},
    {"every", {&Layer::every, 0, 10}},
    {"rise", {&Layer::rise, -24, 24}},
    {"fade", {&Layer::fade, -24, 24}},
    {"scatter", {&Layer::scatter, 0, 24}},
    {"len", {&Layer::length, 0.002f, 30}},
    {"attack", {&Layer::attack, 0.0002f, 30}},
    {"decay", {&Layer::decay, 0, 20}},
    {"focus", {&Layer::focus, 0.3f, 60}},
    {"bright", {&Layer::bright, 0, 0.95f}},
    {"wobble", {&Layer::wobble, 0, 24}},
    {"rate", {&Layer::rate, 0, 400}},
    {"flutter", {&Layer::flutter, 0, 1}},
    {"step", {&Layer::step, 0.01f, 5}},
    {"oct", {&Layer::octave, 1, 7}},
    {"from", {&Layer::firstBar, 1, 200}},
    {"to", {&Layer::lastBar, 1, 200}},
};

const std::map<std::string_view, SoundOption> kSoundOptions = {
    {"level", {&Definition::level, -40, 12}}, {"room", {&Definition::room, 0, 1}},
    {"loop", {&Definition::loop, 0.05f, 60}}, {"bpm", {&Definition::bpm, 30, 300}},
    {"bar", {&Definition::barSteps, 2, 16}},  {"swing", {&Definition::swing, 0, 0.5f}},
};

std::string_view Stripped(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// On a match the blanks after the prefix go too. Otherwise `text` stays as it was, so callers can
// try one prefix after another.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text = Stripped(text.substr(prefix.size()));
    return true;
}

// A '#' inside a word is a sharp.
std::string_view WithoutComment(std::string_view line) {
    return line.starts_with('#') ? std::string_view() : line.substr(0, line.find(" #"));
}

// Serves a single Parse call, which moves the definitions out and leaves the line counters where
// they ended.
class DefinitionParser {
public:
    std::vector<Definition> Parse(std::string_view text) {
        for (std::string_view statement = TakeStatement(text); !statement.empty(); statement = TakeStatement(text)) {
            if (kBlanks.find(statement.front()) != std::string_view::npos) {
                if (definitions.empty()) Reject("an indented line must continue a definition");
                ReadLayers(statement);
            } else if (TakePrefix(statement, "folder ")) {
                folder = std::string(statement) + "/";
            } else {
                ReadDefinition(statement);
            }
        }
        // Checked after the last statement, since an indented line may still add layers to a
        // definition that opened with none.
        for (const Definition& definition : definitions) {
            if (definition.layers.empty()) throw ScoreError(definition.line, definition.name + " has nothing to play");
        }
        return std::move(definitions);
    }

private:
    [[noreturn]] void Reject(const std::string& message) const { throw ScoreError(line, message); }

    // The next line that says something, together with the lines over which its brackets stay open.
    std::string_view TakeStatement(std::string_view& text) {
        // The result is a view of `statementText`, so it holds only until the next call. An empty
        // result means that the text is used up.
        statementText.clear();
        while (!text.empty()) {
            const std::string_view next = text.substr(0, text.find('\n'));
            // The last line may lack a newline, so the step over it is limited to what is left.
            text.remove_prefix(std::min(next.size() + 1, text.size()));
            ++linesRead;
            if (Stripped(WithoutComment(next)).empty()) continue;
            if (statementText.empty()) line = linesRead;
            // The blank stands in for the newline. Without it the last word of a line would merge
            // with the first word of the next.
            statementText.append(WithoutComment(next)).append(" ");
            if (std::ranges::count(statementText, '[') <= std::ranges::count(statementText, ']')) return statementText;
        }
        if (!statementText.empty()) Reject("'[' is never closed");
        return {};
    }

    void ReadDefinition(std::string_view statement) {
        Definition& definition = definitions.emplace_back();
        definition.line = line;
        if (TakePrefix(statement, "recipe ")) definition.kind = Definition::Kind::Recipe;
        if (TakePrefix(statement, "music ")) definition.kind = Definition::Kind::Music;

        // The blank tells this '=' from an option's: in "hit = noise gain=-3" the first one
        // matches and the second does not.
        const size_t equals = statement.find(" =");
        if (equals == std::string_view::npos) Reject("expected: Name = what to play");
        const std::string name(Stripped(statement.substr(0, equals)));
        // In the folder "ui", "click" becomes "ui/click", while "menu/open" and the names of
        // recipes stay as written.
        const bool inFolder = definition.kind != Definition::Kind::Recipe && name.find('/') == std::string::npos;
        definition.name = inFolder ? folder + name : name;
        ReadLayers(statement.substr(equals + 2));
    }

    void ReadLayers(std::string_view text) {
        definitions.back().text.append(text).append("\n");
        // A ';' between brackets splits as well. It leaves a piece whose '[' has no end, which
        // ReadLayer rejects.
        for (const std::string_view layer : Pieces(text, ";")) ReadLayer(layer);
    }

    void ReadLayer(std::string_view text) {
        Layer layer;
        layer.line = line;
        std::string words(text);
        if (const size_t open = text.find('['); open != std::string_view::npos) {
            const size_t close = text.find(']', open);
            if (close == std::string_view::npos) Reject("'[' is never closed");
            layer.notes = text.substr(open + 1, close - open - 1);
            // `words` began as a copy of `text`, so the same positions fit both.
            words.replace(open, close - open + 1, " ");
        }
        for (const std::string_view word : Pieces(words, kBlanks)) ReadWord(word, layer);

        // Chords belong to the whole sound, and a later set replaces an earlier one. A piece of
        // nothing but options, such as "level=-6", has no source and adds no layer, though its
        // sound options are stored by now.
        if (layer.source == "chords") {
            definitions.back().chords = layer.notes;
        } else if (!layer.source.empty()) {
            definitions.back().layers.push_back(std::move(layer));
        } else if (!layer.notes.empty()) {
            Reject("notes need an instrument");
        }
    }

    void ReadWord(std::string_view word, Layer& layer) {
        if (const size_t equals = word.find('='); equals != std::string_view::npos) {
            ReadOption(word.substr(0, equals), word.substr(equals + 1), layer);
        } else if (word.front() == '+' || word.front() == '-') {
            layer.pitch = Number("pitch", word, -48, 48);
        } else if (word == "reverse") {
            layer.reverse = true;
        } else if (layer.source.empty()) {
            layer.source = word;
        } else {
            Reject(fmt::format("'{}' after '{}': put ';' between layers", word, layer.source));
        }
    }

    void ReadOption(std::string_view name, std::string_view value, Layer& layer) {
        if (name == "hz") {
            // "hz=200>800" appends 200 and then 800.
            for (const std::string_view stop : Pieces(value, ">")) layer.hertz.push_back(Number(name, stop, 20, 16000));
        } else if (const auto own = kLayerOptions.find(name); own != kLayerOptions.end()) {
            layer.*own->second.member = Number(name, value, own->second.least, own->second.most);
        } else if (const auto whole = kSoundOptions.find(name); whole != kSoundOptions.end()) {
            definitions.back().*whole->second.member = Number(name, value, whole->second.least, whole->second.most);
        } else {
            Reject(fmt::format("unknown option '{}'", name));
        }
    }

    // from_chars takes a minus but no plus, hence the prefix. The number must fill the text, so
    // "3dB" and an empty value fail. The range test is negated so that a NaN, which compares false
    // with everything, is refused too.
    float Number(std::string_view name, std::string_view text, float least, float most) const {
        TakePrefix(text, "+");
        float value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !(value >= least && value <= most)) {
            Reject(fmt::format("{} must be a number from {} to {}, not '{}'", name, least, most, text));
        }
        return value;
    }

    std::vector<Definition> definitions;
    std::string folder;
    std::string statementText;
    int linesRead = 0;
    int line = 0;
};

} // namespace

std::vector<Definition> ParseDefinitions(std::string_view text) { return DefinitionParser().Parse(text); }

// The pieces are views of `text` and live no longer than it does. At the last piece `end` is npos:
// substr then stops at the end of the text, and the next search finds nothing, which ends the
// loop.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t first = text.find_first_not_of(separators); first != std::string_view::npos;) {
        const size_t end = text.find_first_of(separators, first);
        pieces.push_back(text.substr(first, end - first));
        first = text.find_first_not_of(separators, end);
    }
    return pieces;
}

} // namespace Sounds
