// Every picture that the content declares, in .art files (one recipe a line) and .svg files. See docs/CONTENT.md.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bake/Notation.h"
#include "bake/Step.h"
#include "bake/art/Emoji.h"

namespace Bake {

// How a picture is measured.
struct PictureCanvas {
    static constexpr double kSquareUnits = 100, kUsualSize = 128;

    double width = kSquareUnits, height = kSquareUnits; // in the units of its recipe
    double size = kUsualSize;                           // its width in the game, in design pixels
    double resolution = 0;                              // texture pixels to a design pixel; 0 chooses by size
    std::array<double, 4> slice{};                      // nine-slice borders: left, top, right, bottom
};

struct Picture {
    PictureCanvas canvas;
    Drawing drawing;
};

class ArtLibrary {
public:
    struct Entry {
        std::string name;               // "owl", or "Common_Icon/Icon_Life" under an `in` line
        std::vector<std::string> paths; // where the game asks for it, besides "Art/<name>"
        std::vector<std::string> parameters;
        std::string heading; // what stands between the name and the "="
        std::string recipe;
        double usualSize = 0; // from the last `size` line
        const Source* svg = nullptr;
        Place where;

        // Those that need arguments, and those named _like_this, are only ingredients.
        bool IsBaked() const;
    };

    // Mistakes are reported to the bake.
    explicit ArtLibrary(Context& bake);

    const std::map<std::string, Entry>& Entries() const { return entries; }
    // The sheet that a `sheet` line put a picture on, or nothing: then its file's, or its folder's for an .svg.
    const std::string* ChosenSheet(const std::string& name) const;
    // The sheets that `sheet` lines name, each of which must fit on one page.
    const std::set<std::string>& OnePageSheets() const { return onePageSheets; }
    // `template(PATH)` on a sheet line: the pictures written in place in the templates of that path (which may end in
    // `*`), in the tags they use as well, go on the sheet.
    struct TemplateChoice {
        std::string pattern;
        std::string sheet;
        Place where;

        bool Matches(const std::string& templatePath) const;
    };
    const std::vector<TemplateChoice>& TemplateChoices() const { return templateChoices; }
    const Palette& Colours() const { return palette; }
    EmojiSet& Emoji() { return emoji; }

    // These throw on a mistake.
    const Picture& Find(const std::string& name, const std::vector<std::string>& arguments = {});
    // A recipe written in place, as templates do.
    Picture Compose(const std::string& recipe, double size);

    // "Atlas/X" and "NotAtlas/X" are short for the game's two texture folders.
    static std::string FullPath(const std::string& path);

private:
    struct Reading {
        Place where;
        std::vector<std::string> folders;
        double usualSize = 0;
    };

    // `sheet NAME: PICTURE...`, where a picture may end in `*` to take every name that begins so, and `template(PATH)`
    // takes what templates write in place.
    struct SheetLine {
        std::string sheet;
        std::vector<std::string> pictures;
        Place where;
    };

    void ReadRecipes(Context& bake, const Source& source);
    void ChooseSheets(Context& bake);
    void ReadLine(const std::string& line, Reading& reading);
    void Declare(const std::string& line, const Reading& reading);
    void Add(Entry entry);
    Picture Build(const Entry& entry, const std::vector<std::string>& arguments);
    Picture BuildSvg(const Source& source) const;
    std::optional<PictureCanvas> InheritedCanvas(const std::string& recipe);

    Palette palette;
    EmojiSet emoji;
    std::map<std::string, Entry> entries;
    std::vector<SheetLine> sheetLines;
    std::map<std::string, std::string> chosenSheets;
    std::set<std::string> onePageSheets;
    std::vector<TemplateChoice> templateChoices;
    std::map<std::string, Picture> built;
    int depth = 0;
};

} // namespace Bake
