// Bakes every .xml file into templates, and every picture, named or written in place in them, into atlases.
#include "bake/art/Atlases.h"
#include "bake/templates/Compiler.h"
#include "bake/text/TextSources.h"
#include "engine/assets/Binary.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Bake {

namespace {

constexpr const char* kInlineArtTopic = "inline art";
constexpr const char* kInlineArtUserTopic = "inline art user";
constexpr const char* kTextUseTopic = "text use";
// 2: every path of a template that writes a picture in place.
constexpr int kNotesVersion = 2;
// The rules by which markup is expanded, for what a change of them refuses or makes anew in unchanged files.
// 1: an element that each repeats and whose own lists in braces repeat every copy again is refused.
constexpr int kExpansionVersion = 1;

bool HoldsMotions(const MarkupLibrary::File& file) {
    return std::string_view(file.document.document_element().name()) == "Motions";
}

void AddTemplate(const CompiledTemplate& compiled, const Source& source, const TemplateMarkup& markup, Output& out) {
    const std::string& path = markup.paths.front();
    const Place where = source.At(markup.root.line);
    out.Asset(path, "template", compiled.plan.Encode(), where);
    for (size_t i = 1; i < markup.paths.size(); ++i) out.Alias(markup.paths[i], path, where);
    for (const auto& [needed, place] : compiled.needs) out.Needs(path, needed, place);
    for (const auto& [id, place] : compiled.textIds) out.Note(kTextUseTopic, id, "", place);
    for (const auto& [art, place] : compiled.art) {
        out.Note(kInlineArtTopic, art.Path(), BinaryWriter().Write(art.size).Raw(art.recipe).bytes, place);
        for (const std::string& user : markup.paths) out.Note(kInlineArtUserTopic, art.Path(), user, place);
    }
}

// Every template of the file gets its say before the job fails.
void BakeFile(Context& bake, TemplateCompiler& compiler, const Source& source,
              const std::vector<TemplateMarkup>& templates, Output& out) {
    std::set<std::pair<int, std::string>> mistakes;
    for (const TemplateMarkup& markup : templates) {
        CompiledTemplate compiled = compiler.Compile(source, markup.root);
        AddTemplate(compiled, source, markup, out);
        mistakes.merge(compiled.mistakes);
    }
    if (mistakes.empty()) return;
    const auto [line, message] = mistakes.extract(mistakes.begin()).value();
    for (const auto& [otherLine, other] : mistakes) bake.Report(source.At(otherLine), other);
    throw Error(source.At(line), message);
}

// The sheets that `template(...)` words of sheet lines give the pictures that templates write in place.
std::map<std::string, std::set<std::string>> SheetsTakingInlineArt(Context& bake, const ArtLibrary& library) {
    std::map<std::string, std::set<std::string>> sheets;
    std::set<const ArtLibrary::TemplateChoice*> matched;
    for (const Product* note : bake.Notes(kInlineArtUserTopic)) {
        const std::string templatePath = note->Bytes();
        for (const ArtLibrary::TemplateChoice& choice : library.TemplateChoices()) {
            if (!choice.Matches(templatePath)) continue;
            sheets[note->name].insert(choice.sheet);
            matched.insert(&choice);
        }
    }
    for (const ArtLibrary::TemplateChoice& choice : library.TemplateChoices())
        if (!matched.contains(&choice))
            bake.Report(choice.where, fmt::format("there is no template '{}'", choice.pattern));
    return sheets;
}

// Every picture's pages are baked once the templates have said what they write in place, so that a sheet line may take
// those too, each stored once on its page however many templates and names draw it. One written in place lies with the
// others of the folder that uses it, or on a common sheet when several folders do, unless a sheet line takes a template
// that draws it.
void BakePictures(Context& bake, ArtLibrary& library) {
    SpriteSheets named = NamedSheets(bake, library), written;
    const std::map<std::string, std::set<std::string>> taken = SheetsTakingInlineArt(bake, library);
    std::map<std::string, std::pair<const Product*, std::string>> uses;
    for (const Product* note : bake.Notes(kInlineArtTopic)) {
        const std::string folder = note->where.file.substr(0, note->where.file.rfind('/'));
        std::string& sheet = uses.emplace(note->name, std::pair(note, folder)).first->second.second;
        if (sheet != folder) sheet = "common";
    }
    for (const auto& [path, use] : uses) {
        const auto& [note, folder] = use;
        std::string sheet = "Inline/" + folder;
        SpriteSheets* kind = &written;
        if (const auto chosen = taken.find(path); chosen != taken.end()) {
            kind = &named;
            if (chosen->second.size() > 1)
                bake.Report(note->where, fmt::format("this picture is drawn by templates of the sheets '{}'",
                                                     fmt::join(chosen->second, "' and '")));
            sheet = *chosen->second.begin();
        }
        const std::string bytes = note->Bytes();
        BinaryReader reader(bytes);
        const int size = reader.Read<int>();
        try {
            (*kind)[sheet].push_back({path, library.Compose(std::string(reader.Rest()), size), note->where});
        } catch (const std::exception& mistake) {
            bake.Report(note->where, mistake.what());
        }
    }
    BakeAtlases(bake, {named, written}, library.OnePageSheets());
}

void CheckTextIds(Context& bake) {
    std::set<std::string> known;
    for (const TextSource& texts : FindTextSources(bake)) {
        if (texts.language != Language::EN) continue;
        for (const TextEntry& entry : ReadTexts(*texts.source)) known.insert(entry.id);
    }
    for (const Product* use : bake.Notes(kTextUseTopic)) {
        if (!known.contains(use->name)) bake.Report(use->where, "no texts/en.csv has the text " + use->name);
    }
}

void BakeTemplates(Context& bake) {
    ArtLibrary art(bake);
    const MarkupLibrary library(bake);
    Key shared(library.Fingerprint(), art.Colours().Fingerprint(), TemplateCompiler::ClassFingerprint(), kNotesVersion,
               kExpansionVersion);
    // A template may name a label style's row, so it is checked again when the rows change.
    for (const Source* styles : bake.Sources("label_styles.csv")) shared.Add(styles);

    ClipBaker clips;
    for (const MarkupLibrary::File& file : library.Files()) {
        if (!HoldsMotions(file)) continue;
        shared.Add(file.source);
        try {
            clips.AddMotions(file.document.document_element());
        } catch (const std::exception& mistake) {
            bake.Report(file.source->At(0), mistake.what());
        }
    }

    TemplateCompiler compiler(art.Colours(), clips, library.TagNames());
    for (const MarkupLibrary::File& file : library.Files()) {
        if (HoldsMotions(file)) continue;
        bake.Job(Key(shared.Material(), file.source),
                 [&](Output& out) { BakeFile(bake, compiler, *file.source, library.Expand(file), out); });
    }
    BakePictures(bake, art);
    CheckTextIds(bake);
}

} // namespace

BAKE_STEP("templates", 7, Order::Templates, BakeTemplates);

} // namespace Bake
