/*
 * Finds the text files, reads them into entries, and merges English with one translation into a
 * table that can be written as bytes. Each entry carries its place, so that a mistake found as
 * late as the merge can still name its file and line. The merge looks entries up by id through
 * indexes that hold views and pointers into the entry lists, so those lists must not be changed or
 * freed while an index is in use.
 */
#include "bake/text/TextSources.h"

#include "bake/Csv.h"
#include "engine/assets/Binary.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <unordered_map>

namespace {

using TextIndex = std::unordered_map<std::string_view, const TextEntry*>;

TextIndex IndexTexts(const std::vector<TextEntry>& entries) {
    TextIndex index;
    for (const TextEntry& entry : entries) {
        // emplace leaves an existing entry alone, so on a duplicate `first` is the earlier text,
        // and the error can name both places.
        const auto [first, added] = index.emplace(entry.id, &entry);
        if (added) continue;
        const Bake::Place& other = first->second->where;
        throw Bake::Error(entry.where,
                          Format("the text {} is already given at {}:{}", entry.id, other.file, other.line));
    }
    return index;
}

// The highest N among the text's "{N}" items, or -1.
int HighestFormatItem(std::string_view text) {
    // "{0} of {1:N0}" gives the items 0 and 1, so 1. An item that is no number counts as -1 and
    // changes nothing.
    int highest = -1;
    for (size_t brace = text.find('{'); brace != text.npos; brace = text.find('{', brace + 1)) {
        const std::string_view item = text.substr(brace + 1);
        highest = std::max(highest, Strings::ParseInt(item.substr(0, item.find_first_of(":}"))).value_or(-1));
    }
    return highest;
}

bool ShowsFormatItem(std::string_view text, int item) {
    // The character after the number is part of the search, so that item 1 is not found in "{10}".
    // Doubled braces stand for single ones in Format.
    const std::string plain = Format("{{{}}}", item), formatted = Format("{{{}:", item);
    return text.find(plain) != text.npos || text.find(formatted) != text.npos;
}

void WriteTableString(BinaryWriter& writer, std::string_view text) {
    // The length in bytes goes first, seven bits at a time from the lowest, with the high bit set
    // while more follow: 300 is written as AC 02, and an empty text as a single 0.
    size_t length = text.size();
    for (; length >= 0x80; length >>= 7) writer.Write(uint8_t(length | 0x80));
    writer.Write(uint8_t(length)).Raw(text);
}

}

std::vector<TextSource> FindTextSources(const Bake::Context& bake) {
    std::vector<TextSource> found;
    for (const Bake::Source* source : bake.Sources("*/texts/*.csv")) {
        // None stands until a playable language's name in lower case equals the file's stem.
        found.push_back({source, Language::None});
        for (const Language language : PlayableLanguages())
            if (source->Stem() == Strings::ToLower(EnumName(language))) found.back().language = language;
    }
    return found;
}

std::vector<TextEntry> ReadTexts(const Bake::Source& source) {
    Bake::Csv csv = Bake::Csv::Read(source);
    if (csv.header != std::vector<std::string>{"id", "text"})
        throw Bake::Error(source.At(1), "the header must be: id,text");
    std::vector<TextEntry> entries;
    for (Bake::CsvRow& row : csv.rows) {
        if (row.cells[0].empty()) throw Bake::Error(row.where, "a text without an id");
        entries.push_back({std::move(row.cells[0]), std::move(row.cells[1]), std::move(row.where)});
    }
    return entries;
}

LanguageTable LanguageTable::Merge(std::vector<TextEntry> english, const std::vector<TextEntry>& translations) {
    const TextIndex originals = IndexTexts(english);
    const TextIndex translated = IndexTexts(translations);
    for (const TextEntry& translation : translations) {
        const auto original = originals.find(translation.id);
        if (original == originals.end())
            throw Bake::Error(translation.where, Format("the text {} has no English original", translation.id));
        // "One life" may well become "{0} life", so a count is always allowed.
        const int item = HighestFormatItem(translation.text);
        if (item > std::max(HighestFormatItem(original->second->text), 0))
            throw Bake::Error(translation.where, Format("the English text has no {{{}}}", item));
        // The other way round a number would be lost: "1 more spoon" in a language that says it for any count.
        for (int shown = 0; !translation.text.empty() && shown <= HighestFormatItem(original->second->text); ++shown) {
            if (ShowsFormatItem(original->second->text, shown) && !ShowsFormatItem(translation.text, shown))
                throw Bake::Error(translation.where, Format("the translation leaves out the English {{{}}}", shown));
        }
    }

    // `originals` is not used after this move; `translated` points into `translations`, which
    // stays as it is.
    LanguageTable table{std::move(english), {}};
    for (TextEntry& row : table.rows) {
        const auto translation = translated.find(row.id);
        // A missing or empty translation keeps the English text and is listed, unless the English
        // is empty too.
        if (translation != translated.end() && !translation->second->text.empty()) {
            row.text = translation->second->text;
        } else if (!row.text.empty()) {
            table.untranslated.push_back(row.id);
        }
    }
    return table;
}

std::string LanguageTable::Encode() const {
    BinaryWriter writer;
    writer.Count(rows.size());
    for (const TextEntry& row : rows) {
        WriteTableString(writer, row.id);
        WriteTableString(writer, row.text);
    }
    return writer.bytes;
}
