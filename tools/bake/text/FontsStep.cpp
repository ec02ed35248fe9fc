// Bakes the typefaces, fonts and label styles of content/kit/fonts, and renders the glyphs that the texts use.
#include "bake/Csv.h"
#include "bake/text/FontFile.h"
#include "bake/text/TextSources.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/text/ArabicShaping.h"
#include "engine/text/Font.h"
#include "engine/text/LabelStyle.h"
#include "engine/text/ShapedText.h"
#include "engine/text/Typeface.h"

#include <map>
#include <mutex>
#include <set>

namespace {

// The two topics carry results from one round of jobs to the next. NoteGlyphs files glyph ids
// under the first for RenderUsedGlyphs, whose jobs file rendered records under the second for
// StoreGlyphs. A note's name must be the typeface's path, because both readers match notes to
// typefaces by it.
const std::string kUsedGlyphsTopic = "used glyphs";
const std::string kGlyphRecordsTopic = "glyph records";
// Glyphs are rendered and cached in this many batches per typeface: a new character re-renders only its own.
constexpr GlyphId kGlyphBatches = 32;
// Numbers, names and prices are in no text table.
constexpr std::string_view kAlwaysBaked =
    "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;=?@[]_ ×∞€£¥";

// Typeface::Encode is given this path and StoreGlyphs later writes the store there, so both must
// build it here. "Fonts/Typefaces/Latin" gives "Fonts/Typefaces/Latin_Glyphs".
std::string GlyphsPathOf(const std::string& typefacePath) { return typefacePath + "_Glyphs"; }

// The baked typefaces, read from the cache only when a job that does run needs them.
class BakedTypeface {
public:
    // `loaded` stays null here; LoadedFont sets it on copies.
    Font::Link link;
    // Set by Run once the typeface jobs are done. Get reads through it without a check, so no job
    // may call Get before that.
    const Bake::Product* product = nullptr;

    // Jobs that ask at the same moment share one decode: the first does it while the others wait.
    // If decoding throws, the next call tries again.
    const std::shared_ptr<Typeface>& Get() {
        std::call_once(once, [this] { typeface = Typeface::Decode(product->Bytes()); });
        return typeface;
    }

private:
    std::once_flag once;
    std::shared_ptr<Typeface> typeface;
};

// Bakes in passes, each built on what the earlier ones left. Later jobs keep `this` or pointers
// into `typefaces`, so the baker has to outlive them and the map must not gain or lose entries
// while they run.
class FontBaker {
public:
    explicit FontBaker(Bake::Context& bake) : bake(bake) {}

    void Run(const Bake::Source& typefaceList, const Bake::Source& fontList) {
        BakeTypefaces(Bake::Csv::Read(typefaceList));
        // The hashes of the baked typefaces are needed below, so their jobs must finish first.
        // After a failure fontPaths stays empty, and the label styles get no aliases.
        if (!bake.Wait()) return;
        // What a text's glyphs depend on besides the text itself: both lists, which decide the
        // order of the chains, and the content of the baked typefaces.
        Bake::Key setup(typefaceList, fontList);
        for (const Bake::Product* asset : bake.Products(Bake::Product::Type::Asset)) {
            const auto found = typefaces.find(asset->name);
            if (found == typefaces.end()) continue;
            found->second.product = asset;
            setup.Add(asset->hash);
        }
        BakeFonts(Bake::Csv::Read(fontList));
        FindUsedGlyphs(setup);
        RenderUsedGlyphs();
        StoreGlyphs();
    }

    std::vector<std::string> fontPaths;

private:
    static std::string TypefacePath(const std::string& name) { return "Fonts/Typefaces/" + name; }

    void BakeTypefaces(const Bake::Csv& csv) {
        for (const Bake::CsvRow& row : csv.rows) {
            const std::string path = TypefacePath(csv.Cell(row, "name"));
            const std::string file = FontFile::Locate(csv.Cell(row, "file"));
            if (file.empty()) throw Bake::Error(row.where, "the font file is not installed: " + csv.Cell(row, "file"));
            const int index = int(csv.Number(row, "index"));
            const int pixels = int(csv.Number(row, "pixels"));
            const std::string charsets = csv.Cell(row, "charsets");
            // The measures go into the link and not into the job's key: they end up in the fonts,
            // so a new scale does not unpack the font file again.
            typefaces[path].link = {path, csv.Number(row, "scale"), csv.Number(row, "tracking"),
                                    csv.Number(row, "raise"), nullptr};
            listed.push_back(path);
            bake.Job(Bake::Key(path, file, double(Files::Size(file)), index, pixels, charsets), [=](Bake::Output& out) {
                out.Asset(path, "typeface",
                          Typeface::Encode(FontFile::Extract(file, index, charsets), pixels, GlyphsPathOf(path)));
            });
        }
    }

    void BakeFonts(const Bake::Csv& csv) {
        for (const Bake::CsvRow& row : csv.rows) {
            const std::optional<Language> language = ParseEnum<Language>(csv.Cell(row, "language"));
            if (!language) throw Bake::Error(row.where, "there is no such language");
            const std::string path = LanguageFontPath(*language);
            const Font font(EnumName(*language), csv.Number(row, "lineHeight"),
                            Chain(csv.Cell(row, "first"), row.where));
            bake.Direct().Asset(path, "font", font.Encode(), row.where);
            bake.Direct().Needs(path, font.Links().at(0).path, row.where);
            fonts.emplace(path, font);
            fontPaths.push_back(path);
        }
        bake.Direct().Alias(std::string(Font::kFallbackPath), LanguageFontPath(Language::EN));
        // LoadedFont looks fonts up with at(), so a playable language without a row is caught
        // here, not inside a job.
        for (const Language language : PlayableLanguages())
            if (!fonts.contains(LanguageFontPath(language)))
                throw Bake::Error({"kit/fonts/fonts.csv"}, "no font for " + EnumName(language));
    }

    // Every font ends with all the other typefaces, because players' names come in any script.
    std::vector<Font::Link> Chain(const std::string& first, const Bake::Place& where) const {
        // The row's own choice comes first, then the rest in list order. With Arabic, Korean and
        // Latin listed, a `first` of "Latin" gives Latin, Arabic, Korean.
        std::vector<std::string> order;
        for (const std::string& name : Strings::Words(first)) order.push_back(TypefacePath(name));
        for (const std::string& path : listed) Lists::AddUnique(order, path);

        std::vector<Font::Link> links;
        for (const std::string& path : order) {
            // Only a name from `first` can fail here, since BakeTypefaces enters each listed path
            // in the map too.
            if (!typefaces.contains(path)) throw Bake::Error(where, "there is no typeface " + path);
            links.push_back(typefaces.at(path).link);
        }
        return links;
    }

    Font LoadedFont(Language language) {
        const Font& font = fonts.at(LanguageFontPath(language));
        // A copy, because several jobs may read `fonts` at once and its links must stay unloaded.
        std::vector<Font::Link> links = font.Links();
        for (Font::Link& link : links) link.loaded = typefaces.at(link.path).Get();
        return {font.Name(), font.LineHeight(), std::move(links)};
    }

    void NoteGlyphs(Bake::Output& out, Language language, const std::vector<TextEntry>& entries) {
        const Font font = LoadedFont(language);
        // Keyed by address, which matches the links because the shaped glyphs point at the faces
        // loaded into this same font.
        std::map<const Typeface*, std::set<GlyphId>> used;
        for (const TextEntry& entry : entries) {
            std::u32string shown = Strings::DecodeUtf8(entry.text);
            // The glyphs must be those of the text as it is displayed, which for Arabic differs
            // from the text as it is written.
            if (language == Language::AR) shown = ArabicShaping::ToDisplayOrder(shown);
            const ShapedText shaped = ShapedText::Shape(Strings::EncodeUtf8(shown), font);
            if (!shaped.missing.empty())
                throw Bake::Error(entry.where, "no typeface has " + Strings::EncodeUtf8(shaped.missing));
            for (const ShapedGlyph& glyph : shaped.glyphs) used[glyph.face].insert(glyph.id);
        }
        // Follows the links and not `used`, whose order by address can change from run to run. The
        // sets are sorted, so the same glyphs give the same bytes whatever the order of the texts.
        for (const Font::Link& link : font.Links()) {
            const std::set<GlyphId>& glyphs = used[link.loaded.get()];
            if (!glyphs.empty())
                out.Note(kUsedGlyphsTopic, link.path,
                         BinaryWriter().Write(std::vector(glyphs.begin(), glyphs.end())).bytes);
        }
    }

    void FindUsedGlyphs(const Bake::Key& setup) {
        bake.Job(Bake::Key(setup.Material(), kAlwaysBaked),
                 [this](Bake::Output& out) { NoteGlyphs(out, Language::EN, {{"", std::string(kAlwaysBaked), {}}}); });
        // One job per text file, so that an edit shapes that file's texts again and leaves the
        // others cached.
        for (const TextSource& text : FindTextSources(bake)) {
            bake.Job(Bake::Key(setup.Material(), text.source),
                     [this, text](Bake::Output& out) { NoteGlyphs(out, text.language, ReadTexts(*text.source)); });
        }
    }

    void RenderUsedGlyphs() {
        // The sets merge what different texts share. Glyphs 5, 37 and 69 fall in batch 5 of 32; a
        // new glyph 70 falls in batch 6, so the key of batch 5 stays the same.
        std::map<std::pair<std::string, GlyphId>, std::set<GlyphId>> batches;
        for (const Bake::Product* note : bake.Notes(kUsedGlyphsTopic)) {
            const std::string bytes = note->Bytes();
            for (const GlyphId glyph : BinaryReader(bytes).List<GlyphId>())
                batches[{note->name, glyph % kGlyphBatches}].insert(glyph);
        }
        for (const auto& [batch, members] : batches) {
            // The address holds, because a std::map does not move its entries.
            BakedTypeface* face = &typefaces.at(batch.first);
            const std::vector<GlyphId> glyphs(members.begin(), members.end());
            // The key needs just the typeface's hash; the typeface itself is decoded by Get inside
            // the job, so a cached batch costs no decoding.
            bake.Job(Bake::Key(GlyphImage::kEncoding, face->product->hash, glyphs), [face, glyphs](Bake::Output& out) {
                GlyphRasterizer rasterizer(face->Get()->File(), face->Get()->PixelsPerEm());
                std::string records;
                for (const GlyphId glyph : glyphs) records += GlyphStore::Record(glyph, rasterizer.Render(glyph));
                out.Note(kGlyphRecordsTopic, face->link.path, records);
            });
        }
    }

    void StoreGlyphs() {
        const std::vector<const Bake::Product*> allBatches = bake.Notes(kGlyphRecordsTopic);
        // A typeface that no text uses still gets a store, an empty one, because its baked form
        // names that path.
        for (const std::string& path : listed) {
            Bake::Key key(path);
            std::vector<const Bake::Product*> batches;
            for (const Bake::Product* batch : allBatches) {
                if (batch->name != path) continue;
                batches.push_back(batch);
                key.Add(batch->hash);
            }
            bake.Job(key, [path, batches](Bake::Output& out) {
                // Records are in order of glyph id within a batch but not across the store: of the
                // glyphs 5, 6 and 37, batch 5 puts 5 and 37 side by side.
                std::string store;
                for (const Bake::Product* batch : batches) store += batch->Bytes();
                out.Asset(GlyphsPathOf(path), "bytes", store);
            });
        }
    }

    Bake::Context& bake;
    std::map<std::string, BakedTypeface> typefaces;
    // The typefaces' paths in the order of their list, which the map, sorted by path, does not
    // keep. Chain relies on it.
    std::vector<std::string> listed;
    std::map<std::string, Font> fonts;
};

// A row's other cells become "column=value" words. Every font has every style, under its own path.
void BakeLabelStyles(Bake::Context& bake, const Bake::Csv& csv, const std::vector<std::string>& fontPaths) {
    for (const Bake::CsvRow& row : csv.rows) {
        std::vector<std::string> words;
        // Column 0 is the style's name. Under the header name,size,bold a row "Title,40," becomes
        // "size=40", as empty cells are left out.
        for (size_t column = 1; column < csv.header.size(); ++column)
            if (!row.cells[column].empty()) words.push_back(csv.header[column] + "=" + row.cells[column]);
        const std::string text = Strings::Join(words, " ");
        const std::string& name = row.cells[0];
        const std::string path = std::string(LabelStyle::kFolder) + name;
        try {
            // Templates that name the row are checked against this very row.
            Assets::Provide(path, std::make_shared<LabelStyle>(LabelStyle::Parse(text)));
        } catch (const std::invalid_argument& mistake) {
            bake.Report(row.where, mistake.what());
        }
        bake.Direct().Asset(path, "label_style", text, row.where);
        // The style is baked once, and each font reaches it by an alias such as the font's path
        // followed by "_Title".
        for (const std::string& font : fontPaths) bake.Direct().Alias(font + "_" + name, path, row.where);
    }
}

void BakeFontsAndStyles(Bake::Context& bake) {
    const Bake::Source* typefaces = bake.Find("kit/fonts/typefaces.csv");
    const Bake::Source* fonts = bake.Find("kit/fonts/fonts.csv");
    FontBaker baker(bake);
    // Declared after the baker and so run before the baker is destroyed, even when an exception
    // leaves this function: queued jobs still point into it.
    const ScopeExit outliveJobs([&] { bake.Wait(); });
    if (typefaces && fonts) baker.Run(*typefaces, *fonts);
    for (const Bake::Source* styles : bake.Sources("label_styles.csv"))
        BakeLabelStyles(bake, Bake::Csv::Read(*styles), baker.fontPaths);
}

}

BAKE_STEP("fonts", 1, Bake::Order::Texts, BakeFontsAndStyles);
