// Every text is written in every language. The bake shows a missing translation in English and lists its id in
// Untranslated/<language>.txt beside the baked content; here each such list is a mistake.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/language/Language.h"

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
}
