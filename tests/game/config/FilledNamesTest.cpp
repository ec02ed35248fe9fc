#include "engine/core/Fault.h"
#include "lab/ContentCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A name beside its placeholder repeats a word of the text around it in the ways that the languages show it: the
// same word, the same with an ending or as the head of a compound, and, written without spaces, the name's last
// letters followed by the same letters. A name that shares no word beside its placeholder, or shares one further
// off, passes.
TEST(FilledNames, ANameThatRepeatsAWordBesideItsPlaceholderIsNamed) {
    struct Case {
        const char* pattern;
        const char* name;
        bool unspaced;
        const char* repeated;
    };
    const Case cases[] = {
        {"The {0} album has ended. A new album is coming!", "Garden Album", false, "album"},
        {"L'album {0} est terminé.", "Album du jardin", false, "album"},
        {"Альбом «{0}» завершён.", "Садовый альбом", false, "Альбом"},
        {"Zbierz karty z albumu {0}, aby zdobyć odznakę!", "Album ogrodu", false, "albumu"},
        {"{0} 앨범이 끝났어요.", "정원 앨범", false, "앨범이"},
        {"Das Album {0} ist zu Ende.", "Gartenalbum", false, "Album"},
        {"{0}相冊已結束。", "花園相冊", true, "相冊"},
        {"อัลบั้ม {0} จบแล้ว", "อัลบั้มสวน", true, "อัลบั้ม"},
        {"{1}: the {0} album ends", "Garden Album", false, "album"},
        // Nothing doubled.
        {"{0} has ended. A new album is coming!", "Garden Album", false, ""},
        {"Collect every card of {0} to win a badge!", "Garden Album", false, ""},
        {"Complete {0} to win this badge!", "Art", false, ""},
        {"The {0} season has ended", "Artist Album", false, ""},
        {"{0}已結束。新的相冊即將到來！", "花園相冊", true, ""},
        {"{1} album {0}", "Garden", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentCheck::RepeatedBesideName(c.pattern, 0, c.name, c.unspaced), c.repeated)
            << c.pattern << " with " << c.name;
}

// The fillings are followed from a formatting call to the texts it formats, through a parameter that its callers
// give as quoted ids, and to the names a getter can return: the column of the table whose rows it reads, the ids it
// returns, and a local that holds a getter's answer. A player's own name fills nothing from the content.
TEST(FilledNames, AFormattingCallIsFollowedToItsTextsAndItsNames) {
    const std::map<std::string, std::string> sources = {
        {"src/game/Card.cpp", "std::string CardMgr::ThemeName() {\n"
                              "    const CardSetVo* set = GetSetVo();\n"
                              "    return set ? LanguageMgr::GetText(set->Name) : std::string();\n"
                              "}\n"},
        {"src/game/Notice.cpp", "namespace {\n"
                                "std::string ThemeText(const char* textId) {\n"
                                "    return LanguageMgr::GetFormatText(textId, {CardMgr::Instance()->ThemeName()});\n"
                                "}\n"
                                "}\n"
                                "void Start::Refresh() { _desc->SetText(ThemeText(\"2004805\")); }\n"
                                "void End::Refresh() { _desc->SetText(ThemeText(\"2004809\")); }\n"},
        {"src/game/Tier.cpp", "std::string TierName(int tier) {\n"
                              "    if (tier < 2) return LanguageMgr::GetText(\"2005401\");\n"
                              "    return LanguageMgr::GetText(\"2005426\");\n"
                              "}\n"
                              "void Up::Show() {\n"
                              "    const std::string name = TierName(_tier);\n"
                              "    _desc->SetText(LanguageMgr::GetFormatText(kUpText, {NumberU::Str(3), name}));\n"
                              "    _title->SetText(LanguageMgr::GetFormatText(\"2004822\", {member.name}));\n"
                              "    _count->SetText(LanguageMgr::GetFormatText(\"2001001\", level));\n"
                              "}\n"
                              "constexpr const char* kUpText = \"2005430\";\n"},
    };
    const ContentCheck::TableColumns tables = {
        {"CardSet", {{"Id", {"10011", "10021"}}, {"Name", {"2009141", "2009142"}}}},
        {"Badge", {{"Name", {"2009999"}}}},
    };
    std::vector<std::string> found;
    for (const ContentCheck::NameFilling& filling : ContentCheck::NameFillings(sources, tables)) {
        std::string line = filling.where + " {" + std::to_string(filling.placeholder) + "}";
        for (const std::string& id : filling.patterns) line += " " + id;
        line += " <-";
        for (const std::string& id : filling.names) line += " " + id;
        found.push_back(line);
    }
    EXPECT_THAT(found, ElementsAre("src/game/Notice.cpp:3 {0} 2004805 2004809 <- 2009141 2009142",
                                   "src/game/Tier.cpp:7 {1} 2005430 <- 2005401 2005426"));
}

// Every text of the content that the code fills with a name, in every language, with every name that can go there.
TEST(FilledNames, TheShippedTextsSayNoWordOfTheirNamesTwice) {
    ASSERT_TRUE(ContentCheck::Run("FilledNames"));
    EXPECT_THAT(Faults::Take(), IsEmpty());
}
