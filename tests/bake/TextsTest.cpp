/*
 * Checks how the language tables are read from CSV and merged with English, and how mistakes in
 * them are reported.
 */
#include "bake/text/TextSources.h"
#include "engine/core/Format.h"

#include <gmock/gmock.h>

namespace {

LanguageTable MergeTexts(const std::string& english, const std::string& german) {
    return LanguageTable::Merge(ReadTexts({"en.csv", "id,text\n" + english, ""}),
                                ReadTexts({"de.csv", "id,text\n" + german, ""}));
}

}

TEST(BakeTexts, FillsMissingTranslationsWithEnglish) {
    // Rows keep the English order, though the German file starts with 3. Text 1 has an empty
    // translation and text 2 has none; both get the English text and are listed as untranslated.
    const LanguageTable table =
        MergeTexts("# greetings\n1,Hello\r\n\n2,\"Yes, \"\"please\"\"\"\n3,Bye", "3,Tschüss\n1,\n");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].text, "Hello");
    EXPECT_EQ(table.rows[1].text, "Yes, \"please\"");
    EXPECT_EQ(table.rows[2].text, "Tschüss");
    EXPECT_THAT(table.untranslated, testing::ElementsAre("1", "2"));
}

TEST(BakeTexts, NamesTheFileAndLineOfAMistake) {
    const struct {
        std::string english, german, report;
    } cases[] = {
        {"1,\"two\nlines\"\n1,Again", "", "en.csv:4: the text 1 is already given at en.csv:2"},
        {"1,Hi", "2,Hallo", "de.csv:2: the text 2 has no English original"},
        {"1,{0} lives", "1,{1} Leben", "de.csv:2: the English text has no {1}"},
        {"1,{0} more spoons to open it", "1,Noch 1 Löffel", "de.csv:2: the translation leaves out the English {0}"},
        {"1,Yes, please", "", "en.csv:2: 3 cells"},
        {"1,Hi\n2,\"Open", "", "en.csv:3: a quote"},
    };
    for (const auto& [english, german, report] : cases) {
        try {
            MergeTexts(english, german);
            ADD_FAILURE() << report;
        } catch (const Bake::Error& error) {
            EXPECT_THAT(Format("{}:{}: {}", error.where.file, error.where.line, error.what()),
                        testing::StartsWith(report));
        }
    }
}
