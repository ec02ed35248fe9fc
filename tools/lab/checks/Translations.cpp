// Every text is written in every language. The bake shows a missing translation in English and lists its id in
// Untranslated/<language>.txt beside the baked content; here each such list is a mistake, and so is a text of a
// language not written in Latin letters that is still its English words (a copy of the English file, say): a name
// of one word ("Google", "OK") may stand as it is, a phrase may not.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/StoryTables.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"
#include "game/resources/ResU.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>

namespace {

constexpr Language kNotInLatinLetters[] = {Language::RU, Language::ZH, Language::ZHT, Language::JP,
                                           Language::KO, Language::AR, Language::TH};

std::map<std::string, std::string> TextsOf(Language language) {
    std::map<std::string, std::string> texts;
    if (!ContentCheck::ReadTextTable(language)) return texts;
    for (const LanguageVo& row : LanguageCFG::Rows()) texts[row.Id] = row.Content;
    return texts;
}

}

CONTENT_CHECK(Translations) {
    for (const Language language : PlayableLanguages()) {
        if (language == Language::EN) continue;
        const std::string code = Strings::ToLower(EnumName(language));
        const std::optional<std::string> list = Files::Read(Assets::Folder() + "/Untranslated/" + code + ".txt");
        if (!list) continue;
        const std::vector<std::string> ids = Strings::Words(*list);
        if (!ids.empty())
            Fault("{0} shows these texts in English, for want of a translation: {1}", code, Strings::Join(ids, " "));
    }
    static const std::regex kTwoLatinWords(R"([A-Za-z]{2,}[^A-Za-z{}]+[A-Za-z]{2,})");
    const std::map<std::string, std::string> english = TextsOf(Language::EN);
    for (const Language language : kNotInLatinLetters) {
        std::vector<std::string> left;
        for (const auto& [id, text] : TextsOf(language))
            if (const auto in = english.find(id);
                in != english.end() && in->second == text && std::regex_search(text, kTwoLatinWords))
                left.push_back(id);
        if (!left.empty())
            Fault("{0} shows these texts in their English words, in the files of its language: {1} (write them in "
                  "{0} in texts/{2}.csv of their folders)",
                  EnumName(language), Strings::Join(left, " "), Strings::ToLower(EnumName(language)));
    }
    // The texts of the language on show come back.
    if (const auto table = ResU::LoadAsset<Blob>(LanguageTablePath(LanguageMgr::GetLanguage())))
        LanguageCFG::Instance()->Read(table->Bytes());
}
