#include "bake/TestBake.h"
#include "game/config/language/Language.h"
#include "lab/ContentCheck.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Translations : testing::Test, TestBake {
    // Two texts, written in every language but German, which has the first alone until it is completed.
    void Bake(bool germanComplete) const {
        Write("home/texts/en.csv", "id,text\n1,Play\n2,Shop\n");
        for (const Language language : PlayableLanguages()) {
            const std::string code = Strings::ToLower(EnumName(language));
            if (language == Language::EN) continue;
            const bool partial = language == Language::DE && !germanComplete;
            Write("home/texts/" + code + ".csv", partial ? "id,text\n1,Spielen\n" : "id,text\n1,a\n2,b\n");
        }
        const auto& steps = Bake::RegisteredSteps();
        const auto texts = std::ranges::find(steps, "texts", &Bake::Step::name);
        ASSERT_NE(texts, steps.end());
        ASSERT_THAT(Bake::Run(options, {*texts}).errors, IsEmpty());
        Assets::Mount(options.out);
    }
};

}

TEST_F(Translations, AnyTextThatShowsInEnglishIsAMistakeOfItsLanguage) {
    Bake(false);
    ASSERT_TRUE(ContentCheck::Run("Translations"));
    EXPECT_THAT(Faults::Take(), ElementsAre(testing::HasSubstr("de shows these texts in English, for want of a "
                                                               "translation: 2")));

    Bake(true);
    ContentCheck::Run("Translations");
    EXPECT_THAT(Faults::Take(), IsEmpty());
}
