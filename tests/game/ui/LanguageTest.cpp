#include "bake/text/TextSources.h"
#include "engine/assets/Assets.h"
#include "engine/core/Frame.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/scene/Template.h"
#include "engine/text/Font.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeShowU.h"
#include "game/core/UnitTexts.h"
#include "game/social/TeamChatCells.h"
#include "game/ui/text/TextLabelEx.h"
#include "services/rules/WireNames.h"

#include <gmock/gmock.h>
#include <unicode/uchar.h>

#include <set>

namespace {

class Languages : public testing::Test {
protected:
    Languages() {
        Node::Create("Fonts")->AddComponent<FontMgr>();
        ProvideTexts(Language::EN, {{"1", "Play"}, {"2", "two\\nlines"}});
        ProvideTexts(Language::RU, {{"1", "Играть"},
                                    {"one", "{0} ход"},
                                    {"few", "{0} хода"},
                                    {"many", "{0} ходов"},
                                    {"blank", ""},
                                    {"forms", "Выиграйте {0} уровень|Выиграйте {0} уровня|Выиграйте {0} уровней"}});
        ProvideTexts(Language::AR, {{"1", "العب"},
                                    {"collect", "ورد <color=red>{0}</color> زر (دار)"},
                                    {"english", "Win {0} levels in a row!"},
                                    {"pot", "وتقاسم {0} عملة"},
                                    {"asks", "يحتاج {0} إلى أرواح"}});
        ProvideTexts(Language::JP, {{"1", "プレイ"}, {"asks", "{0}さんがライフを求めています"}});
    }

    static void ProvideTexts(Language language, const std::map<std::string, std::string>& texts) {
        LanguageTable table;
        for (const auto& [id, text] : texts) table.rows.push_back({id, text, {}});
        Assets::Provide(LanguageTablePath(language), std::make_shared<Blob>(Blob{table.Encode()}));
    }

    static void Speak(Language language) {
        LanguageMgr::SetLanguage(language);
        Frame::StepFrames(6);
        ASSERT_TRUE(LanguageMgr::LanguageReady());
    }

    static Ref<TextLabelEx> MakeLabel() {
        const Ref<Node> node = Node::Create("Label", Node::Create("Parent"));
        node->AddComponent<Label>();
        return node->AddComponent<TextLabelEx>();
    }

    // Each line from left to right, with a # for every Arabic letter.
    static std::vector<std::string> Seen(const Label& label) {
        std::vector<std::string> lines(label.LineCount());
        for (const PlacedCharacter& placed : label.Layout().characters) {
            const char32_t code = placed.cluster.character.code;
            lines[placed.line] += ArabicShaping::IsArabic(code) ? '#' : char(code);
        }
        for (std::string& line : lines) line = std::string(Strings::Trim(line));
        return lines;
    }
};

}

TEST_F(Languages, FirstLaunchFollowsTheDevice) {
    for (const auto& [locale, language] : {std::pair{"pt_BR", Language::PT},
                                           {"zh_CN.UTF-8", Language::ZH},
                                           {"zh-Hant", Language::ZHT},
                                           {"he_IL", Language::EN},
                                           {"", Language::EN}})
        EXPECT_EQ(LanguageOfLocale(locale), language) << locale;

    // A language's own name ("jp", "zht") is no locale: the device that gives it is shown English.
    for (const Language language : PlayableLanguages()) {
        EXPECT_EQ(LanguageOfLocale(LocaleOf(language)), language) << LocaleOf(language);
        EXPECT_TRUE(SpeaksLocale(LocaleOf(language))) << LocaleOf(language);
    }
    for (const char* unspoken : {"jp", "zht", "he_IL", ""}) EXPECT_FALSE(SpeaksLocale(unspoken)) << unspoken;
    EXPECT_TRUE(SpeaksLocale("en_GB"));

    PrefsU::SetInt("language", 99);
    Os::Device().locale = "ja_JP";
    LanguageMgr::Init();
    EXPECT_FALSE(LanguageMgr::LanguageReady());
    Frame::StepFrames(6);
    EXPECT_EQ(LanguageMgr::GetText("1"), "プレイ");
    EXPECT_EQ(PrefsU::GetInt("language"), int(Language::JP));
}

TEST_F(Languages, SavedChoiceWinsOverTheDevice) {
    PrefsU::SetInt("language", int(Language::EN));
    Os::Device().locale = "ja_JP";
    LanguageMgr::Init();
    Frame::StepFrames(6);
    EXPECT_EQ(LanguageMgr::GetText("2"), "two\nlines");
    EXPECT_EQ(LanguageMgr::GetText("404"), "404");
}

TEST_F(Languages, OnlyTheLastOfTwoQuickChangesReachesTheLabels) {
    Speak(Language::EN);
    const Ref<TextLabelEx> label = MakeLabel();
    label->SetTextId("1");
    label->SetTextStr("the id wins");
    Frame::Step();
    EXPECT_EQ(label->TextStr(), "Play");
    EXPECT_EQ(label->TextComponent()->CharacterSpacing(), -4);

    static int changes = 0;
    ObserverMgr::addObserver("LanguageChange", [] { ++changes; });
    LanguageMgr::SetLanguage(Language::RU);
    Speak(Language::JP);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label->TextStr(), "プレイ");
    EXPECT_EQ(label->TextComponent()->GetFont()->Name(), "JP");
    EXPECT_EQ(label->TextComponent()->CharacterSpacing(), 0);
}

TEST_F(Languages, RussianHasThreePluralForms) {
    Speak(Language::RU);
    for (const char* expected : {"1 ход", "2 хода", "5 ходов", "11 ходов", "12 хода", "21 ход", "0 ходов"})
        EXPECT_EQ(LanguageMgr::GetFormatTextByCount(std::atoi(expected), "one", "few", "many"), expected);
    EXPECT_EQ(LanguageMgr::GetFormatTextByCount(2, "one", "blank", "many"), "2 ход");
}

// A counted text may hold its forms in one row; a row of fewer forms than the rule tells apart takes its last.
TEST_F(Languages, ACountedTextTakesTheFormOfItsCountFromItsRow) {
    Speak(Language::RU);
    const std::pair<int, const char*> cases[] = {{1, "Выиграйте 1 уровень"},       {3, "Выиграйте 3 уровня"},
                                                 {5, "Выиграйте 5 уровней"},       {21, "Выиграйте 21 уровень"},
                                                 {12, "Выиграйте 12 уровней"},     {111, "Выиграйте 111 уровней"},
                                                 {1000, "Выиграйте 1 000 уровней"}};
    for (const auto& [count, expected] : cases) EXPECT_EQ(LanguageMgr::GetCountText("forms", count), expected);
    EXPECT_EQ(LanguageMgr::GetCountText("one", 5), "5 ход") << "a row of one form is every form";
    using LanguageMgr::CountedForm;
    EXPECT_EQ(CountedForm("a|b", 5, Language::RU), "b");
    EXPECT_EQ(CountedForm("a|b", 1, Language::EN), "a");
    EXPECT_EQ(CountedForm("a|b", 2, Language::EN), "b");
    EXPECT_EQ(CountedForm("a|b|c", 7, Language::JP), "a");
    EXPECT_EQ(CountedForm("a|b|c", 12, Language::PL), "c");
    // Arabic's row: the singular, the dual, the plural of 3 to 10 and the singular accusative of 11 to 99, in the
    // last two digits.
    std::string arabic;
    for (const int count : {0, 1, 2, 3, 10, 11, 99, 100, 102, 103, 110, 111, 1002, 1011})
        arabic += CountedForm("o|d|p|a", count, Language::AR);
    EXPECT_EQ(arabic, "oodppaaooppaoa");
    EXPECT_EQ(LanguageMgr::RowForms(Language::AR), 4);
    EXPECT_EQ(LanguageMgr::RowForms(Language::RU), 3);
    EXPECT_EQ(LanguageMgr::RowForms(Language::EN), 2);
}

// Every count from 0 to 200 in each language: o, f and m are the one, few and many forms. A language's first twenty
// counts are written out, and every later ten counts follow the second pattern; where the third pattern is given,
// counts 100 to 119 follow it (Polish says 101 as it says 5, and 112 as it says 12).
// A count reads grouped in threes from 1000 on wherever the code puts it, in a counted text as in a pattern of its own;
// a level stays one word, as the text passed a number by itself has it.
TEST_F(Languages, CountsAreGroupedAndLevelsStayWhole) {
    Speak(Language::RU);
    EXPECT_EQ(LanguageMgr::GetFormatTextByCount(12500, "one", "few", "many"), "12 500 ходов");
    EXPECT_EQ(LanguageMgr::GetCountText("one", 1001), "1 001 ход");
    EXPECT_EQ(LanguageMgr::GetFormatText("one", 1200), "1200 ход");
    EXPECT_EQ(NumberU::FormatCounts("x{0} {1}/{2} {3}", 2500, NumberU::GetPlainStr(1200), 999, 1.5f),
              "x2 500 1200/999 1.5");
    EXPECT_EQ(NumberU::FormatCounts("{0}", int64_t(1569124)), "1 569 124");
    EXPECT_EQ(NumberU::GetHumenReadStr(1000), "1 000");
}

TEST_F(Languages, EachLanguageCountsByItsOwnRule) {
    using enum Language;
    using enum LanguageMgr::PluralForm;
    const struct {
        std::vector<Language> languages;
        std::string_view firstTwenty, eachLaterTen, fromHundred = {};
    } rules[] = {
        {{ZH, ZHT, JP, KO, VI, ID, TH}, "oooooooooooooooooooo", "oooooooooo"},
        {{EN, DE, ES, PT, IT, FR}, "foffffffffffffffffff", "ffffffffff"},
        {{PL}, "mofffmmmmmmmmmmmmmmm", "mmfffmmmmm", "mmfffmmmmmmmmmmmmmmm"},
        {{RU}, "mofffmmmmmmmfffmmmmm", "mofffmmmmm"},
        {{AR}, "oofffmmmmmoooooooooo", "oooooooooo"},
    };
    std::set<Language> covered;
    for (const auto& [languages, firstTwenty, eachLaterTen, fromHundred] : rules) {
        for (const Language language : languages) {
            covered.insert(language);
            std::string seen;
            for (int count = 0; count <= 200; ++count) {
                const LanguageMgr::PluralForm form = LanguageMgr::PluralFormOf(count, language);
                seen += form == One ? 'o' : form == Few ? 'f' : 'm';
            }
            std::string expected(firstTwenty);
            while (expected.size() <= 200)
                expected += expected.size() == 100 && !fromHundred.empty() ? fromHundred : eachLaterTen;
            EXPECT_EQ(seen, expected.substr(0, 201)) << EnumName(language);
        }
    }
    EXPECT_EQ(covered.size(), PlayableLanguages().size());
}

// A timer's units are its language's: the table's forms, the days counted by the language's rule.
TEST_F(Languages, TimersTakeTheirUnitsFromTheLanguage) {
    using namespace UnitTexts;
    const auto id = [](const Unit& unit) { return std::string(unit.id); };
    ProvideTexts(
        Language::KO,
        {{id(kDaysHours), "{0}일 {1}시간"}, {id(kOneDay), "{0}일"}, {id(kHours), "{0}시간"}, {id(kDecimalMark), "."}});
    ProvideTexts(Language::RU, {{id(kHoursMinutes), "{0} ч {1} мин"},
                                {id(kOneDay), "{0} день"},
                                {id(kDays), "{0} дня"},
                                {id(kManyDays), "{0} дней"},
                                {id(kDecimalMark), ","},
                                {id(kMinutes), "{0} мин"},
                                {id(kHours), "{0} ч"},
                                {id(kCountdownDays), "{0} дн."}});
    const int64_t day = 86'400;
    Speak(Language::KO);
    EXPECT_EQ(TimeShowU::GetTime(day + 3 * 3600, ShowTimeStyle::Style3), "1일 3시간");
    EXPECT_EQ(TimeShowU::GetTime(2 * day, ShowTimeStyle::Style3), "2일");
    EXPECT_EQ(TimeShowU::RewardLength(5400), "1.5시간");
    EXPECT_EQ(TimeShowU::GetTime(59, ShowTimeStyle::Style3), "00:00:59");

    Speak(Language::RU);
    EXPECT_EQ(TimeShowU::GetTime(3660, ShowTimeStyle::Style2), "1 ч 1 мин");
    EXPECT_EQ(TimeShowU::GetTime(day, ShowTimeStyle::Style3), "1 день");
    EXPECT_EQ(TimeShowU::GetTime(3 * day, ShowTimeStyle::Style3), "3 дня");
    EXPECT_EQ(TimeShowU::GetTime(5 * day, ShowTimeStyle::Style3), "5 дней");
    EXPECT_EQ(TimeShowU::RewardLength(5400), "1,5 ч");
    EXPECT_EQ(TimeShowU::RewardLength(1800), "30 мин");
    EXPECT_EQ(TimeShowU::RewardLength(2 * 3600 + 1800), "2,5 ч");
    // A unit that the table lacks falls back on its English form.
    EXPECT_EQ(TimeShowU::GetTime(day + 3600, ShowTimeStyle::Style3), "1d 1h");
}

TEST_F(Languages, ArabicIsReorderedOnceAndWrapsFromTheTop) {
    Speak(Language::AR);
    EXPECT_EQ(LanguageMgr::GetText("404x"), "x404");
    EXPECT_EQ(LanguageMgr::GetLanguageShow("", "..."), "");
    EXPECT_THAT(LanguageMgr::GetFormatText("collect", 25), testing::HasSubstr("<der=roloc>52<roloc/>"));

    const Ref<TextLabelEx> label = MakeLabel();
    Label& text = *label->TextComponent();
    text.SetWrap(true);
    label->SetTextLocalizeStr(LanguageMgr::GetFormatText("collect", 25));
    label->node->SetWidth(text.PreferredWidth() * 0.7f);
    // Shaping mirrors the brackets of a right-to-left run.
    EXPECT_THAT(Seen(text), testing::ElementsAre("## 25 ###", ")###("));

    label->SetTextLocalizeStr(LanguageMgr::GetFormatText("english", 10));
    label->node->SetWidth(text.PreferredWidth() * 0.62f);
    EXPECT_THAT(Seen(text), testing::ElementsAre("Win 10 levels", "in a row!"));

    label->SetTextStr("1,250");
    EXPECT_THAT(Seen(text), testing::ElementsAre("1,250"));
}

TEST_F(Languages, MarkedLabelsMirrorTheirAlignmentInArabic) {
    const Ref<TextLabelEx> label = MakeLabel();
    label->node->AddComponent<TextLocalizeAlignment>();
    label->TextComponent()->SetAlignment(TextAlignment::TopLeft);
    label->SetTextId("1");
    Speak(Language::AR);
    EXPECT_EQ(label->TextComponent()->Alignment(), TextAlignment::TopRight);
    Speak(Language::EN);
    EXPECT_EQ(label->TextComponent()->Alignment(), TextAlignment::TopLeft);
    EXPECT_FALSE(label->TextComponent()->IsRightToLeft());
}

// Whichever call sets it, a text in Arabic letters reads from the right, and a grouped count within it stays one
// number: "10 000", never its groups the other way round.
TEST_F(Languages, ArabicReadsFromTheRightHoweverItIsSetAndKeepsItsCountsWhole) {
    const Ref<TextLabelEx> label = MakeLabel();
    label->node->AddComponent<TextLocalizeAlignment>();
    label->TextComponent()->SetAlignment(TextAlignment::TopLeft);
    Speak(Language::AR);
    label->SetTextStr(LanguageMgr::GetCountText("pot", 10000));
    EXPECT_TRUE(label->TextComponent()->IsRightToLeft());
    EXPECT_EQ(label->TextComponent()->Alignment(), TextAlignment::TopRight);
    const std::string seen = Seen(*label->TextComponent()).at(0);
    ASSERT_NE(seen.find("000"), std::string::npos) << seen;
    EXPECT_LT(seen.find("10"), seen.find("000")) << seen;

    label->SetTextStr("1 250");
    EXPECT_FALSE(label->TextComponent()->IsRightToLeft()) << "a number alone reads from the left";
    EXPECT_EQ(label->TextComponent()->Alignment(), TextAlignment::TopRight) << "and keeps its place";
}

// A name set inside a sentence keeps its own direction: a Latin name with its mark reads as written in Arabic, and an
// Arabic name that starts with a number reads from the right in Japanese.
TEST_F(Languages, APlayersTextInASentenceKeepsItsOwnDirection) {
    const Ref<TextLabelEx> label = MakeLabel();
    Speak(Language::AR);
    label->SetTextLocalizeStr(LanguageMgr::GetFormatText("asks", {RichText::Isolate("Bo!")}));
    EXPECT_THAT(Seen(*label->TextComponent()).at(0), testing::HasSubstr(" Bo! "));

    Speak(Language::JP);
    label->SetTextLocalizeStr(LanguageMgr::GetFormatText("asks", {RichText::Isolate("7 مريم")}));
    EXPECT_THAT(Seen(*label->TextComponent()).at(0), testing::StartsWith("#### 7"));
}

// What a label draws of another player's name, from the left, is what the name rules read from the left, in every
// language: a name stored behind a direction mark draws without it, a right-to-left run beside Latin letters turns
// round as the rules read it, and a Latin name that holds an Arabic digit or mark is not turned round in Arabic.
TEST_F(Languages, ANameIsDrawnAsTheNameRulesReadIt) {
    const auto fromTheLeft = [](const std::vector<RichText::Character>& characters) {
        std::u32string codes;
        for (const RichText::Character& character : characters) {
            const auto type = u_charType(UChar32(character.code));
            if (type != U_NON_SPACING_MARK && type != U_FORMAT_CHAR) codes += character.code;
        }
        return Strings::EncodeUtf8(codes);
    };
    const Ref<TextLabelEx> label = MakeLabel();
    for (const Language language : {Language::EN, Language::AR}) {
        Speak(language);
        for (const char* name :
             {"Ben", "\u202EneB", "\u202Dtwo\u202C", "Ben\u2066x\u2069", "\u200FBen", "Be\u2800n", "\u05E1B", "B\u05E1",
              "\u05D1\u05DF", "\u0645\u0631\u064A\u0645 7", "7 \u0645\u0631\u064A\u0645", "Bo!", "Ben\u0663",
              "Ben\u064B", "(\u05D1)", "Zo\u00EB"}) {
            TeamText::ShowName(label, name);
            std::vector<RichText::Character> drawn;
            for (const PlacedCharacter& placed : label->TextComponent()->Layout().characters) {
                RichText::Character character = placed.cluster.character;
                // Shaping mirrors a right-to-left run's brackets.
                if (character.level % 2 == 1) character.code = u_charMirror(UChar32(character.code));
                drawn.push_back(character);
            }
            EXPECT_EQ(fromTheLeft(drawn), fromTheLeft(RichText::DrawnFromTheLeft(WireNames::ShownName(name))))
                << name << " in " << int(language);
        }
    }
}

TEST_F(Languages, TheLatestOutlineStyleWinsAndEveryStyleExists) {
    Speak(Language::JP);
    for (const LabelColorType type : EnumValues<LabelColorType>())
        EXPECT_EQ(Assets::Exists(Format("{}_{}", LanguageFontPath(Language::JP), type)), type != LabelColorType::None)
            << EnumName(type);

    const Ref<TextLabelEx> label = MakeLabel();
    label->TextComponent()->SetStyle(LabelStyle::Parse("outline=#123456"));
    label->SetOutlineColorType(LabelColorType::Outline18_White);
    Frame::StepFrames(3);
    label->SetOutlineColorType(LabelColorType::Outline19_Black);
    label->SetOutlineColorType(LabelColorType::Outline18_White);
    Frame::StepFrames(3);
    EXPECT_EQ(label->TextComponent()->Style().outline, Color::White());
    label->SetOutlineColorType(LabelColorType::None);
    EXPECT_EQ(label->TextComponent()->Style().outline, Color::Hex(0x123456));
}

TEST_F(Languages, CheckLimitScaleFitsTheTextIntoItsParent) {
    const Ref<TextLabelEx> label = MakeLabel();
    label->SetTextStr("A rather long title");
    EXPECT_EQ(label->CheckLimitScale(80), 1);
    label->node->Parent()->SetWidth(label->PreferredWidth() / 2 + 160);
    EXPECT_NEAR(label->CheckLimitScale(80), 0.5, 0.001);
    EXPECT_EQ(label->CheckLimitScale(-200), 1);
}

namespace {

// A translated paragraph that the kit sets to the left starts on the right in Arabic; a number stays where it was.
TEST_F(Languages, KitLabelsSetToTheLeftStartOnTheRightInArabic) {
    const Ref<Node> window =
        Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/RemoveAds/RemoveAdsHelpAlert"));
    std::vector<Ref<TextLabelEx>> labels;
    for (const Ref<TextLabelEx>& label : window->GetComponentsInChildren<TextLabelEx>(true))
        if (label->TextComponent()->Alignment() == TextAlignment::Left) labels.push_back(label);
    ASSERT_THAT(labels, testing::SizeIs(3));
    labels[0]->SetTextId("1");
    labels[1]->SetTextId("");
    labels[1]->SetTextStr("12");
    Speak(Language::AR);
    EXPECT_EQ(labels[0]->TextComponent()->Alignment(), TextAlignment::Right);
    EXPECT_EQ(labels[1]->TextComponent()->Alignment(), TextAlignment::Left);
    Speak(Language::EN);
    EXPECT_EQ(labels[0]->TextComponent()->Alignment(), TextAlignment::Left);
}

} // namespace

namespace {

// A time or an age is put together from its units' texts; in Arabic it reads from the right like every sentence,
// whether its label follows the language's font or keeps its own, as a countdown does.
TEST_F(Languages, ArabicTimesReadFromTheRight) {
    using namespace UnitTexts;
    ProvideTexts(Language::AR,
                 {{std::string(kDaysHours.id), "{0} ي {1} س"}, {std::string(kSecondsAgo.id), "قبل {0} ث"}});
    Speak(Language::AR);
    for (const bool followsFont : {true, false}) {
        const Ref<TextLabelEx> label = MakeLabel();
        label->SetFontUpdate(followsFont);
        label->SetTextStr(TimeShowU::GetTime(86'400 + 23 * 3600, ShowTimeStyle::Style3));
        EXPECT_THAT(Seen(*label->TextComponent()), testing::ElementsAre("# 23 # 1")) << followsFont;
        label->SetTextStr(Say(kSecondsAgo, {0}));
        EXPECT_THAT(Seen(*label->TextComponent()), testing::ElementsAre("# 0 ###")) << followsFont;
    }
}

} // namespace
