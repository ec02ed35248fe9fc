/*
 * Collects the declared pictures from the recipe and SVG sources and builds them on request. The
 * constructor reads all sources first and only then shares pictures out among sheets, since a
 * sheet line may name a picture from another source. Mistakes found while reading are reported
 * with their place, and reading goes on; those found while building are thrown. Find keeps what it
 * has built, and Build may come back to Find for the picture that a recipe starts with.
 */
#include "bake/art/Library.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <pugixml.hpp>
#include <sstream>

#include "bake/art/Recipe.h"

namespace Bake {

namespace {

// Applies the words from left to right on top of the measurements the canvas already has.
void ApplyHeading(const std::string& heading, PictureCanvas& canvas) {
    for (const std::string& word : Notation::Split(heading, ' ')) {
        const auto [name, arguments] = ParseCall(word);
        if (name == "slice" && (arguments.size() == 1 || arguments.size() == 2 || arguments.size() == 4)) {
            // Goes round the given numbers until four sides are set: slice(8) gives 8 everywhere,
            // and slice(8,4) gives 8, 4, 8, 4.
            for (size_t side = 0; side < 4; ++side)
                canvas.slice[side] = Notation::Number(arguments[side % arguments.size()]);
        } else if (name == "res" && arguments.size() == 1) {
            canvas.resolution = Notation::Number(arguments[0]);
        } else if (const size_t by = word.find('x'); by != std::string::npos) {
            // Replaces the whole canvas, so a slice or res must come after it to count. "200x100
            // 50" is 200 by 100 units with a size of 50; without the 50 the size would be 200.
            canvas = {Notation::Number(word.substr(0, by)), Notation::Number(word.substr(by + 1))};
            canvas.size = canvas.width;
        } else {
            canvas.size = Notation::Number(word);
        }
    }
    // Checked only after the last word, so that the words are judged together with what was
    // inherited.
    if (canvas.size < 1 || canvas.width <= 0 || canvas.height <= 0) throw std::runtime_error("a picture needs a size");
}

// "c" or "c=green": a parameter may have a default.
Notation::Variables BindParameters(const ArtLibrary::Entry& entry, const std::vector<std::string>& arguments) {
    Notation::Variables variables;
    bool complete = arguments.size() <= entry.parameters.size();
    for (size_t n = 0; n < entry.parameters.size(); ++n) {
        const std::string& parameter = entry.parameters[n];
        const size_t equals = parameter.find('=');
        complete = complete && (n < arguments.size() || equals != std::string::npos);
        // For "c=green" the name is c, and green is used when no argument is given. A parameter
        // without a default gets its own name for a value here, but the check after the loop then
        // throws.
        variables[parameter.substr(0, equals)] = n < arguments.size() ? arguments[n] : parameter.substr(equals + 1);
    }
    if (!complete)
        throw std::runtime_error(fmt::format("expected {}({})", entry.name, fmt::join(entry.parameters, ", ")));
    return variables;
}

} // namespace

// A picture can be baked on its own only if it can be made without arguments. A leading underscore
// keeps a picture as a part for others.
bool ArtLibrary::Entry::IsBaked() const {
    const auto hasDefault = [](const std::string& parameter) { return parameter.find('=') != std::string::npos; };
    return !name.starts_with('_') && std::ranges::all_of(parameters, hasDefault);
}

ArtLibrary::ArtLibrary(Context& bake)
    : emoji(LARKBLOOM_NODE_MODULES "/@iconify-json/fluent-emoji/icons.json", bake.ScratchFolder()) {
    // Recipes go first, so when an SVG has the same name as a recipe, it is the SVG that gets
    // reported.
    for (const Source* source : bake.Sources("*.art")) ReadRecipes(bake, *source);
    for (const Source* source : bake.Sources("*.svg")) {
        Entry entry;
        entry.name = source->Stem();
        // The entry keeps only a pointer, so the source has to outlive this library.
        entry.svg = source;
        entry.where = source->At(1);
        try {
            Add(entry);
        } catch (const std::exception& mistake) {
            bake.Report(entry.where, mistake.what());
        }
    }
    ChooseSheets(bake);
}

void ArtLibrary::ChooseSheets(Context& bake) {
    for (const SheetLine& line : sheetLines) {
        onePageSheets.insert(line.sheet);
        for (const std::string& picture : line.pictures) {
            if (picture.starts_with("template(")) {
                // Cuts off the 9 characters of "template(" and the last one: "template(Atlas/a)"
                // has 17, which leaves 7 for the path. A bare "template(" gives an empty path and
                // is reported.
                const std::string path = picture.substr(9, picture.size() - 10);
                if (!picture.ends_with(')') || path.empty() || path.find_first_of("() ") != std::string::npos)
                    bake.Report(line.where, "expected 'template(path)'");
                else
                    templateChoices.push_back({path, line.sheet, line.where});
                continue;
            }
            const bool isPrefix = picture.ends_with('*');
            const std::string stem = isPrefix ? picture.substr(0, picture.size() - 1) : picture;
            int taken = 0;
            // Names with the same beginning stand together in the sorted entries, so the search
            // starts at the first and stops at the first that does not fit. Without a star, only
            // the exact name fits.
            for (auto entry = entries.lower_bound(stem); entry != entries.end(); ++entry) {
                if (isPrefix ? !entry->first.starts_with(stem) : entry->first != stem) break;
                // Pictures that are not baked do not count as taken, so a line that finds nothing
                // else is reported.
                if (!entry->second.IsBaked()) continue;
                ++taken;
                // The first sheet to claim a picture keeps it. Naming the picture again for that
                // same sheet is no mistake.
                const auto [chosen, isNew] = chosenSheets.try_emplace(entry->first, line.sheet);
                if (!isNew && chosen->second != line.sheet)
                    bake.Report(line.where,
                                fmt::format("'{}' is on the sheet '{}' already", entry->first, chosen->second));
            }
            if (taken == 0) bake.Report(line.where, fmt::format("there is no picture '{}'", picture));
        }
    }
}

bool ArtLibrary::TemplateChoice::Matches(const std::string& templatePath) const {
    const std::string full = FullPath(pattern);
    return full.ends_with('*') ? templatePath.starts_with(std::string_view(full).substr(0, full.size() - 1))
                               : templatePath == full;
}

// Null when no sheet line chose the picture.
const std::string* ArtLibrary::ChosenSheet(const std::string& name) const {
    const auto found = chosenSheets.find(name);
    return found == chosenSheets.end() ? nullptr : &found->second;
}

// A line that starts with a blank goes on from the one before it.
void ArtLibrary::ReadRecipes(Context& bake, const Source& source) {
    // Each statement with the number of its first line, which is where mistakes are reported even
    // if they sit on a continued line.
    std::vector<std::pair<int, std::string>> statements;
    std::istringstream lines(source.text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string text = Notation::Trim(line);
        // A "#" counts as a comment only when a blank or nothing follows, so text such as "#fff"
        // at the start of a line is kept. Comments and empty lines do not end a statement.
        if (text.empty() || text == "#" || text.starts_with("# ")) continue;
        // Looks at the untrimmed line, and only a space counts as the blank.
        if (line[0] == ' ' && !statements.empty())
            statements.back().second += " " + text;
        else
            statements.emplace_back(number, text);
    }
    // Handed from one statement to the next, so a size or folder holds until it is changed or the
    // source ends.
    Reading reading;
    for (const auto& [line, text] : statements) {
        reading.where = source.At(line);
        try {
            ReadLine(text, reading);
        } catch (const std::exception& mistake) {
            bake.Report(reading.where, mistake.what());
        }
    }
}

void ArtLibrary::ReadLine(const std::string& line, Reading& reading) {
    // Without a blank the whole line is the keyword and the rest is empty.
    const size_t blank = std::min(line.find(' '), line.size());
    const std::string keyword = line.substr(0, blank), rest = Notation::Trim(line.substr(blank));
    if (keyword == "colour") {
        const auto words = Notation::Split(rest, ' ');
        palette.Define(words.at(0), {words.begin() + 1, words.end()});
    } else if (keyword == "size") {
        // A bare "size" goes back to 0, which Build takes as no usual size.
        reading.usualSize = rest.empty() ? 0 : Notation::Number(rest);
    } else if (keyword == "in") {
        reading.folders.clear();
        for (const std::string& folder : Notation::Split(rest, ' ')) {
            // The count is raised to at least 1, so a word without alternatives is still taken
            // once.
            for (size_t n = 0; n < std::max<size_t>(Notation::CountAlternatives(folder), 1); ++n) {
                reading.folders.push_back(FullPath(Notation::PickAlternative(folder, n)));
            }
        }
    } else if (keyword == "sheet") {
        const size_t colon = rest.find(':');
        if (colon == std::string::npos || Notation::Trim(rest.substr(0, colon)).empty())
            throw std::runtime_error("expected 'sheet name: picture...'");
        SheetLine sheet{Notation::Trim(rest.substr(0, colon)), {}, reading.where};
        for (const std::string& word : Notation::Split(Notation::Trim(rest.substr(colon + 1)), ' ')) {
            for (size_t n = 0; n < std::max<size_t>(Notation::CountAlternatives(word), 1); ++n)
                sheet.pictures.push_back(Notation::PickAlternative(word, n));
        }
        // Only stored for now; ChooseSheets resolves the names when all pictures are known.
        sheetLines.push_back(std::move(sheet));
    } else if (keyword == "for") {
        const size_t colon = rest.find(": ");
        if (colon == std::string::npos) throw std::runtime_error("expected 'for name=list: picture = recipe'");
        // Each round goes through ReadLine again, so the part after the colon can be any
        // statement, even another "for".
        for (const auto& round : Notation::Rounds(rest.substr(0, colon))) {
            ReadLine(Notation::Substitute(Notation::Trim(rest.substr(colon + 1)), round), reading);
        }
    } else {
        const size_t count = std::max<size_t>(Notation::CountAlternatives(line), 1);
        // Picks from the whole line at once, so the same n serves the name and the recipe.
        for (size_t n = 0; n < count; ++n) Declare(Notation::PickAlternative(line, n), reading);
    }
}

void ArtLibrary::Declare(const std::string& line, const Reading& reading) {
    const auto sides = Notation::Split(line, '=');
    if (sides.size() != 2 || sides[0].empty()) throw std::runtime_error("expected 'name = recipe'");
    // The first word is the name with its parameters, and the rest of the left side is the
    // heading: "badge(c) 200x100 = star" declares badge with the parameter c and the heading
    // 200x100.
    const std::string first = Notation::Split(sides[0], ' ')[0];
    const auto [name, parameters] = ParseCall(first);
    Entry entry{name,    {},           parameters, sides[0].substr(first.size()), sides[1], reading.usualSize,
                nullptr, reading.where};
    if (IsRecipeWord(name)) throw std::runtime_error(fmt::format("'{}' is a word of the recipe language", name));
    if (!reading.folders.empty() && entry.IsBaked()) {
        // After "in Atlas/Shop", coin is known as Shop/coin and has the path
        // Assets/ResourcesAssets/Textures/Atlas/Shop/coin. Further folders add paths, but the
        // first alone gives the name. Pictures that are not baked keep their bare name and get no
        // path.
        entry.name = reading.folders[0].substr(reading.folders[0].rfind('/') + 1) + "/" + name;
        for (const std::string& folder : reading.folders) entry.paths.push_back(folder + "/" + name);
    }
    Add(std::move(entry));
}

void ArtLibrary::Add(Entry entry) {
    if (const auto other = entries.find(entry.name); other != entries.end()) {
        throw std::runtime_error(fmt::format("'{}' is already declared at {}:{}", entry.name, other->second.where.file,
                                             other->second.where.line));
    }
    entries[entry.name] = entry;
}

const Picture& ArtLibrary::Find(const std::string& name, const std::vector<std::string>& arguments) {
    constexpr int kDeepestNesting = 40;
    // The arguments are part of the key, so each combination is built separately and then kept.
    const std::string call = fmt::format("{}({})", name, fmt::join(arguments, ","));
    if (const auto done = built.find(call); done != built.end()) return done->second;

    const auto entry = entries.find(name);
    if (entry == entries.end()) {
        std::vector<std::string> known;
        for (const auto& [other, ignored] : entries) known.push_back(other);
        throw std::runtime_error(fmt::format("there is no picture '{}'{}", name, Notation::Suggestion(name, known)));
    }
    if (depth > kDeepestNesting) throw std::runtime_error(fmt::format("'{}' is made of itself", name));
    ++depth;
    // A shared pointer runs its deleter even when it holds null, so the depth goes down again on
    // return and when Build throws.
    const std::shared_ptr<void> leave(nullptr, [this](void*) { --depth; });
    // The right side is evaluated first, so a build that throws leaves no empty picture behind.
    return built[call] = Build(entry->second, arguments);
}

// Builds a recipe that was never declared, with or without a heading before an equals sign. The
// result is not kept.
Picture ArtLibrary::Compose(const std::string& recipe, double size) {
    Entry entry;
    entry.recipe = recipe;
    entry.usualSize = size;
    if (const auto sides = Notation::Split(recipe, '='); sides.size() == 2) {
        entry.heading = sides[0];
        entry.recipe = sides[1];
    }
    return Build(entry, {});
}

Picture ArtLibrary::Build(const Entry& entry, const std::vector<std::string>& arguments) {
    // Done for SVG files too, which have no parameters, so passing them an argument throws.
    const Notation::Variables variables = BindParameters(entry, arguments);
    if (entry.svg != nullptr) return BuildSvg(*entry.svg);
    const std::string recipe = Notation::Substitute(entry.recipe, variables);
    // Measurements come in rising order of weight: the inherited canvas, the usual size, then the
    // heading. The usual size is applied only to a canvas of the standard square units, so a
    // variation of a 200 by 100 picture keeps the size it inherited.
    PictureCanvas canvas = InheritedCanvas(recipe).value_or(PictureCanvas{});
    const bool plainSquare =
        canvas.width == PictureCanvas::kSquareUnits && canvas.height == PictureCanvas::kSquareUnits;
    if (entry.usualSize > 0 && plainSquare) canvas.size = entry.usualSize;
    ApplyHeading(Notation::Substitute(entry.heading, variables), canvas);
    return {canvas, ParseRecipe(recipe, canvas, *this)};
}

// A recipe that starts with another picture, left where it is, is a variation of it and takes its measurements.
std::optional<PictureCanvas> ArtLibrary::InheritedCanvas(const std::string& recipe) {
    const auto words = Notation::Split(recipe, ' ');
    if (words.empty()) return std::nullopt;
    for (const std::string& word : words) {
        // Only words up to the first "+" or "|" matter. "coin + star at(10,10)" takes the canvas
        // of coin, but "coin at(10,10) + star" does not, since coin itself has been moved.
        if (word == "+" || word == "|") break;
        if (word.starts_with("at(")) return std::nullopt;
    }
    const auto [name, arguments] = ParseCall(words[0]);
    // This builds the named picture in full, and Find keeps it for later use.
    return entries.contains(name) ? std::optional(Find(name, arguments).canvas) : std::nullopt;
}

Picture ArtLibrary::BuildSvg(const Source& source) const {
    pugi::xml_document document;
    if (const auto parsed = document.load_string(source.text.c_str()); !parsed) {
        throw Error(source.AtOffset(parsed.offset), parsed.description());
    }
    const pugi::xml_node root = document.document_element();
    const auto viewBox = Notation::Split(root.attribute("viewBox").value(), ' ');
    if (viewBox.size() != 4) throw Error(source.At(1), "the picture needs a viewBox");
    PictureCanvas canvas{Notation::Number(viewBox[2]), Notation::Number(viewBox[3])};
    // The width attribute sets only the size: a viewBox of "0 0 64 32" with a width of 128 is 64
    // by 32 units with a size of 128. Without the attribute the size is the viewBox width.
    canvas.size = root.attribute("width").as_double(canvas.width);
    // The text is fetched through a reference when the drawing needs it, so the source must
    // outlive the drawing.
    return {canvas, Drawing::Svg(source.hash, [&source] { return source.text; }, canvas.width, canvas.height)};
}

// A full path comes back unchanged, so expanding a path twice does no harm.
std::string ArtLibrary::FullPath(const std::string& path) {
    if (path.starts_with("Atlas/")) return "Assets/ResourcesAssets/Textures/" + path;
    if (path.starts_with("NotAtlas/")) return "Assets/Res/Textures/" + path;
    return path.starts_with("Assets/") ? path : "Assets/Res/" + path;
}

} // namespace Bake
