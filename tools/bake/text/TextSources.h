// The game's texts as they are written: content/<feature>/texts/<language>.csv, with the columns id and text.
#pragma once

#include "bake/Step.h"
#include "game/config/language/Language.h"

struct TextSource {
    const Bake::Source* source;
    Language language;
};

struct TextEntry {
    std::string id;
    std::string text;
    Bake::Place where;
};

// A file that is named after no language has Language::None.
std::vector<TextSource> FindTextSources(const Bake::Context& bake);
std::vector<TextEntry> ReadTexts(const Bake::Source& source);

struct LanguageTable {
    // In the order of the English texts.
    std::vector<TextEntry> rows;
    // The ids that show English for want of a translation.
    std::vector<std::string> untranslated;

    // Throws Bake::Error for an id given twice, a translation without an original, and a translation that asks
    // for a value that its original is not given.
    static LanguageTable Merge(std::vector<TextEntry> english, const std::vector<TextEntry>& translations);
    // As LanguageCFG reads it.
    std::string Encode() const;
};
