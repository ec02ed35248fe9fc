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

// The word before a placeholder agrees with the name that fills it, in each language's way: French and Italian
// elide before a vowel and only there, a preposition joins the name's own article, no article stands before one,
// a preposition before a name that begins with a word of the language asks for its article, and in Russian,
// Polish and German a preposition asks for a case the name is not given in (the accusative only where it differs).
// A colon or a noun before the name holds for every name, and quotes where the language cites titles so.
TEST(FilledNames, AWordBeforeItsPlaceholderThatDisagreesWithTheNameIsNamed) {
    struct Case {
        const char* language;
        const char* pattern;
        const char* name;
        const char* disagreement; // the start of what is said, or empty
    };
    const std::set<std::string> common = {"album", "álbum", "pass", "sfida", "boosters", "potenciadores", "chave"};
    const Case cases[] = {
        {"fr", "Un cadeau de {0}", "Aurore", "\"de\" before \"Aurore\": it is \"d'\""},
        {"fr", "Toutes les cartes de {0}", "Album du jardin", "\"de\" before \"Album du jardin\": the name begins"},
        {"fr", "Toutes les cartes d'{0}", "Semis I", "\"d'\" before \"Semis I\": elided before a consonant"},
        {"fr", "Un cadeau de {0}", "Le Jardin", "\"de\" before \"Le Jardin\": it joins the name's article into \"du\""},
        {"fr", "Un cadeau à {0}", "Les Roses", "\"à\" before \"Les Roses\": it joins the name's article into \"aux\""},
        {"fr", "Un cadeau du {0}", "Pass saisonnier", ""},
        {"fr", "Un cadeau de {0}", "Pass saisonnier", "\"de\" before \"Pass saisonnier\": the name begins with"},
        {"fr", "Toutes les cartes de « {0} »", "Album du jardin", ""},
        {"fr", "Toutes les cartes d'{0}", "Halloween", ""},
        {"it", "Sei salito a {0}!", "Il Giardino",
         "\"a\" before \"Il Giardino\": it joins the name's article into \"al\""},
        {"it", "Hai ottenuto la {0}!", "Ala d'oro", "\"la\" before \"Ala d'oro\": it is \"l'\""},
        {"it", "Le carte di {0}", "Album del giardino", "\"di\" before \"Album del giardino\": the name begins with"},
        {"it", "Le carte dell'{0}", "Album del giardino", ""},
        {"it", "I premi di {0}", "Larkbloom", ""},
        {"es", "Llega a {0}", "El Jardín", "\"a\" before \"El Jardín\": it joins the name's article into \"al\""},
        {"es", "Las cartas de «{0}»", "Álbum del jardín", ""},
        {"es", "Se han convertido en {0}", "potenciadores", ""},
        {"pt", "As cartas de {0}", "O Jardim", "\"de\" before \"O Jardim\": it joins the name's article into \"do\""},
        {"pt", "Você ganhou a {0}!", "Chave de rubi", ""},
        {"en", "A gift from the {0}", "The Garden Pass", "\"the\" before \"The Garden Pass\": the name says its own"},
        {"en", "A gift from the {0}", "Garden Pass", ""},
        {"de", "Alle Karten von {0}", "Gartenalbum", "\"von\" before \"Gartenalbum\": the name would take another"},
        {"de", "Alle Karten von „{0}“", "Gartenalbum", ""},
        {"de", "Du hast den {0} erhalten", "Der Schlüssel", "\"den\" before \"Der Schlüssel\": the name says its own"},
        {"ru", "Подарок из «{0}»", "Сезонный пропуск", "\"из\" before \"Сезонный пропуск\": the name would take"},
        {"ru", "Награды за {0}", "Монетный вызов", ""},
        {"ru", "Награды за {0}", "Пасхальная неделя", "\"за\" before \"Пасхальная неделя\": the name would take"},
        {"ru", "{0}: подарок для всей команды", "Сезонный пропуск", ""},
        {"ru", "Подарок из сезона «{0}»", "Сезонный пропуск", ""},
        {"pl", "Awansujesz na {0}!", "Sadzonka I", "\"na\" before \"Sadzonka I\": the name would take"},
        {"pl", "Zamieniono na {0}", "wzmacniacze", ""},
        {"pl", "Awansujesz na szczebel {0}!", "Sadzonka I", ""},
        {"ko", "{0}에서 선물", "시즌 패스", ""},
    };
    for (const Case& c : cases) {
        const std::string said = ContentCheck::DisagreementBesideName(c.language, c.pattern, 0, c.name, common);
        if (*c.disagreement)
            EXPECT_THAT(said, testing::StartsWith(c.disagreement)) << c.language << ": " << c.pattern;
        else
            EXPECT_EQ(said, "") << c.language << ": " << c.pattern << " with " << c.name;
    }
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
