#include "bake/TestBake.h"
#include "engine/core/Strings.h"
#include "game/config/LevelTables.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/TimeShowU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/level/flow/end/UnlockElementAlert.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/Workers.h"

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

// A counted text holds as many forms as its language tells apart, and no text writes out an amount of its own.
TEST_F(Translations, ACountedTextHoldsItsLanguagesFormsAndNoAmountOfItsOwn) {
    Write("home/texts/en.csv", "id,text\n1,Win {0} levels\n2,\"Share 10,000 coins\"\n3,Share {0} coins\n");
    for (const Language language : PlayableLanguages()) {
        const std::string code = Strings::ToLower(EnumName(language));
        if (language == Language::EN) continue;
        const bool russian = language == Language::RU;
        Write("home/texts/" + code + ".csv",
              russian ? "id,text\n1,{0} уровень|{0} уровня\n2,a\n3,{0} монету|{0} монеты|{0} монет\n"
                      : "id,text\n1,{0} a\n2,b\n3,{0} c\n");
    }
    const auto& steps = Bake::RegisteredSteps();
    ASSERT_THAT(Bake::Run(options, {*std::ranges::find(steps, "texts", &Bake::Step::name)}).errors, IsEmpty());
    Assets::Mount(options.out);
    ASSERT_TRUE(ContentCheck::Run("CountedTexts"));
    EXPECT_THAT(Faults::Take(),
                ElementsAre(testing::HasSubstr("EN text 2 writes the amount 10,000"),
                            testing::HasSubstr("RU text 1 holds 2 forms where its language counts in 3")));
}

// A text that the code or a window shows writes no amount under a thousand either, where a number of a name is let by:
// 1, the number that tells apart a series of texts, one joined to a word, and in a language that writes its words
// together whatever English writes as a name. A text that only a table names is the table's reader's.
TEST_F(Translations, AShownTextWritesNoAmountUnderAThousandButANameMayHoldANumber) {
    // Ids that the game's code and windows show, and one that none does.
    Write("home/texts/en.csv", "id,text\n2004501,Teams open at level 21.\n2004511,Play the 24-hour rescue\n"
                               "2004533,Collect 1 paw\n2004601,Round 2\n2004863,Round 3\n2004568,Win {0} of 3\n"
                               "9000001,Win 5 levels\n");
    for (const Language language : PlayableLanguages()) {
        const std::string code = Strings::ToLower(EnumName(language));
        if (language == Language::EN) continue;
        const bool japanese = language == Language::JP;
        Write("home/texts/" + code + ".csv", japanese
                                                 ? "id,text\n2004501,レベル21で\n2004511,24時間\n2004568,3回中{0}回\n"
                                                 : "id,text\n2004501,a\n2004511,b\n2004568,{0} c\n");
    }
    const auto& steps = Bake::RegisteredSteps();
    ASSERT_THAT(Bake::Run(options, {*std::ranges::find(steps, "texts", &Bake::Step::name)}).errors, IsEmpty());
    Assets::Mount(options.out);
    ASSERT_TRUE(ContentCheck::Run("CountedTexts"));
    EXPECT_THAT(Faults::Take(),
                testing::UnorderedElementsAre(testing::HasSubstr("EN text 2004501 writes the amount 21"),
                                              testing::HasSubstr("EN text 2004568 writes the amount 3"),
                                              testing::HasSubstr("JP text 2004501 writes the amount 21"),
                                              testing::HasSubstr("JP text 2004568 writes the amount 3")));
}

// The gallery shows one element's introduction; the others have texts of every length, in every language.
TEST(TranslatedWindows, EveryElementIntroductionFitsInEveryLanguage) {
    Driver driver;
    driver.SaveReturningPlayer(48);
    driver.OpenStage();
    std::vector<std::string> problems;
    for (const Language language : PlayableLanguages()) {
        LanguageMgr::SetLanguage(language);
        driver.Wait(0.2f);
        ASSERT_TRUE(LanguageMgr::LanguageReady()) << EnumName(language);
        for (const ElementalGuidanceVo& row : ElementalGuidanceCFG::Rows()) {
            UIMgr::Instance()->ShowAlert<UnlockElementAlert>(
                UnlockElementAlert::kKey, Unowned([&](Ref<UnlockElementAlert> intro) { intro->CreateWithCfg(row); }),
                {.showBlackBgType = kNoMask});
            driver.WaitForWindow("UnlockElementAlert", 3);
            driver.Wait(1);
            for (const std::string& problem : driver.LayoutProblems())
                problems.push_back(Format("{0}, level {1}: {2}", EnumName(language), row.LV, problem));
            UIMgr::Instance()->CloseAlert(UnlockElementAlert::kKey);
            driver.WaitForWindowToClose("UnlockElementAlert", 3);
        }
    }
    EXPECT_THAT(problems, IsEmpty());
}

namespace {

// Opens a screen of the gallery in each language the game ships, a game each, and gathers what `look` finds amiss.
std::vector<std::string> InEveryLanguage(const std::string& screen,
                                         const std::function<std::vector<std::string>(Driver&)>& look) {
    const std::vector<Language> languages = PlayableLanguages();
    const auto code = [&](int task) { return LocaleOf(languages[task]); };
    std::vector<std::string> problems;
    RunInWorkers(
        int(languages.size()), 2,
        [&](int task) {
            Driver driver({.language = code(task)});
            Gallery::Open(driver, screen);
            return Strings::Join(look(driver), "\n");
        },
        [&](int task, const WorkerResult& result) {
            if (!result.succeeded || !result.text.empty()) problems.push_back(code(task) + ": " + result.text);
        });
    return problems;
}

}

// The pre-level window with the ring of wins in a row beside it, which stands near the screen's edge with its caption
// under it, and the page below it that sells the lost ball back, whose words stand between its ribbon and its button:
// every text keeps on the screen and in its place.
TEST(TranslatedWindows, ThePreLevelWindowItsRingAndItsRefillPageFitInEveryLanguage) {
    for (const char* screen : {"GameStartAlert", "GameStartAlertRefillBanner"})
        EXPECT_THAT(InEveryLanguage(screen, [](Driver& driver) { return driver.LayoutProblems(); }), IsEmpty())
            << screen;
}

// The monthly gift's line under its title takes two lines in the longer languages, and stands clear of the countdown
// below it.
TEST(TranslatedWindows, TheMonthlyGiftsLineStandsClearOfItsCountdownInEveryLanguage) {
    EXPECT_THAT(InEveryLanguage("FromHomeMonthlyGiftAlert",
                                [](Driver& driver) {
                                    const Rect line = driver.ScreenRectOf(driver.Find("MonthlyGiftAlert/Subtitle"));
                                    const Rect timer = driver.ScreenRectOf(driver.Find("MonthlyGiftAlert/_cdTxt"));
                                    return line.Overlaps(timer) ? std::vector<std::string>{"over the countdown"}
                                                                : std::vector<std::string>{};
                                }),
                IsEmpty());
}

// A level's small badge ("LV.12", on the level's avatar and a locked booster) shortens the word its language says for
// a level elsewhere ("Level 12" on the level's start window): its letters come in that word's order.
TEST(TranslatedWindows, ALevelsBadgeShortensTheWordOfItsLanguageForALevel) {
    Driver driver;
    const auto letters = [](const std::string& text) {
        std::u32string kept;
        for (const char32_t c : Strings::DecodeUtf8(Strings::FoldCase(Strings::Replace(text, "{0}", ""))))
            if (c != U' ' && c != U'.') kept.push_back(c);
        return kept;
    };
    std::vector<std::string> unlike;
    for (const Language language : PlayableLanguages()) {
        LanguageMgr::SetLanguage(language);
        driver.Wait(0.2f);
        ASSERT_TRUE(LanguageMgr::LanguageReady()) << EnumName(language);
        const std::string badge = UnitTexts::Pattern(UnitTexts::kLevelShort);
        const std::string title = LanguageMgr::GetTextWithoutLocation("1002001");
        const std::u32string word = letters(title);
        bool follows = true;
        size_t next = 0;
        for (const char32_t c : letters(badge)) {
            const size_t found = word.find(c, next);
            follows = follows && found != word.npos;
            next = found + 1;
        }
        if (!follows) unlike.push_back(Format("{0}: \"{1}\" beside \"{2}\"", EnumName(language), badge, title));
    }
    EXPECT_THAT(unlike, IsEmpty());
}

// Arabic says a count of days in four ways: the singular after 1 (and 0 and 100, as the hundreds say it), the dual
// after 2, the plural from 3 to 10 and the singular accusative from 11 to 99. Every countdown that shows days says
// them so with the shipped texts: the days alone, the days of a long remaining time, and a countdown's days form.
TEST(TranslatedWindows, ArabicDaysTakeTheFormOfTheirCount) {
    Driver driver;
    LanguageMgr::SetLanguage(Language::AR);
    driver.Wait(0.2f);
    ASSERT_TRUE(LanguageMgr::LanguageReady());
    const Ref<Node> node = Node::Create("Countdown");
    node->AddComponent<Label>();
    const Ref<Text_TimeCountdown> countdown = node->AddComponent<Text_TimeCountdown>();
    countdown->overShowDay = 1;
    const std::pair<int, const char*> cases[] = {{0, "{0} يوم"},   {1, "{0} يوم"},    {2, "{0} يومان"},
                                                 {3, "{0} أيام"},  {10, "{0} أيام"},  {11, "{0} يومًا"},
                                                 {100, "{0} يوم"}, {103, "{0} أيام"}, {111, "{0} يومًا"}};
    for (const auto& [days, form] : cases) {
        const auto said = [&](const std::string& count) { return LanguageMgr::GetLanguageShow(Format(form, count)); };
        EXPECT_EQ(TimeShowU::Days(days), said(std::to_string(days))) << days;
        if (days > 0) EXPECT_EQ(TimeShowU::GetTime(days * 86'400LL, ShowTimeStyle::Style3), said(std::to_string(days)));
        if (days == 0) continue;
        countdown->SetEndTime(TimeU::Now() + days * 86'400'000LL + 60'000);
        EXPECT_EQ(node->GetComponent<Label>()->Text(), said(Format("{0:D2}", days))) << days;
    }
}
