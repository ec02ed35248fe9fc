// Gathers the texts of all features into one table per language. What is not translated yet shows in English,
// and is listed in Untranslated/<language>.txt in the baked folder.
#include "bake/text/TextSources.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"

namespace {

using SourceList = std::vector<const Bake::Source*>;

// QueueLanguageTable's jobs leave their counts under this topic, and CountUntranslated gathers
// them into one warning.
constexpr std::string_view kUntranslatedTopic = "untranslated";

SourceList SourcesIn(const std::vector<TextSource>& sources, Language language) {
    SourceList list;
    for (const TextSource& text : sources)
        if (text.language == language) list.push_back(text.source);
    return list;
}

// The files are joined before the merge, so an id must be unique across all features, not just
// within its file. The order of the English sources becomes the order of the table's rows.
std::vector<TextEntry> ReadAllTexts(const SourceList& sources) {
    std::vector<TextEntry> entries;
    for (const Bake::Source* source : sources) Lists::Append(entries, ReadTexts(*source));
    return entries;
}

void QueueLanguageTable(Bake::Context& bake, Language language, const SourceList& english,
                        const SourceList& translations) {
    const std::string code = Strings::ToLower(EnumName(language));
    // The English sources are in every language's key, because a changed original alters the
    // checks and the fallback. The lists are captured by value, as the caller's own may be gone
    // when the job runs.
    bake.Job(Bake::Key(code, english, translations), [=](Bake::Output& out) {
        const LanguageTable table = LanguageTable::Merge(ReadAllTexts(english), ReadAllTexts(translations));
        out.Asset(LanguageTablePath(language), "bytes", table.Encode());
        // English is merged with no translations, so its own texts all count as untranslated and
        // must not be reported.
        if (language == Language::EN || table.untranslated.empty()) return;
        out.File("Untranslated/" + code + ".txt", Strings::Join(table.untranslated, "\n") + "\n");
        // The count travels in the note's name, such as "fr 12", and CountUntranslated reads
        // nothing else.
        out.Note(std::string(kUntranslatedTopic), Format("{} {}", code, table.untranslated.size()));
    });
}

void CountUntranslated(Bake::Context& bake) {
    std::vector<std::string> counts;
    for (const Bake::Product* note : bake.Notes(kUntranslatedTopic)) counts.push_back(note->name);
    if (counts.empty()) return;
    bake.Job(Bake::Key(counts),
             [counts](Bake::Output& out) { out.Warn({"texts"}, "shown in English: " + Strings::Join(counts, ", ")); });
}

void BakeTexts(Bake::Context& bake) {
    const std::vector<TextSource> sources = FindTextSources(bake);
    for (const Bake::Source* stray : SourcesIn(sources, Language::None))
        bake.Report(stray->At(0), "name it after a language: en ru zh zht de es pt it fr pl jp ko ar vi id th");

    // English goes first and alone, so that a mistake in it is reported once, not sixteen times.
    const SourceList english = SourcesIn(sources, Language::EN);
    QueueLanguageTable(bake, Language::EN, english, {});
    // The other tables read the same English files, so they are not queued when these fail.
    if (!bake.Wait()) return;
    for (const Language language : PlayableLanguages())
        if (language != Language::EN) QueueLanguageTable(bake, language, english, SourcesIn(sources, language));
    CountUntranslated(bake);
}

}

BAKE_STEP("texts", 1, Bake::Order::Texts, BakeTexts);
