#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/storage/Files.h"
#include "game/config/CardTables.h"
#include "game/config/CfgFiles.h"
#include "game/config/language/Language.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "lab/BannerPass.h"
#include "lab/ContentCheck.h"
#include "lab/Gallery.h"
#include "lab/checks/LevelGoals.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <set>

// A text id that the code names and no content file has is reported where the code names it; a known id, a longer
// number and a file that is not code pass.
TEST(Content, ATextIdNamedInTheCodeThatNoContentFileHasIsReportedWithItsPlace) {
    Driver driver;
    driver.OpenStage();
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "code-texts";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "deep");
    Files::Write((folder / "deep/Window.cpp").string(),
                 "// a window\nSetTextId(\"2001001\");\nSetTextId(\"2999901\"); Format(\"29999011\");\n");
    Files::Write((folder / "Other.h").string(), "\n\n\nconstexpr auto kTitle = \"2999902\";\n");
    Files::Write((folder / "notes.txt").string(), "\"2999903\"\n");
    ContentCheck::ExpectTextsNamedIn(folder.string());
    EXPECT_THAT(
        Faults::Take(),
        testing::ElementsAre(testing::AllOf(testing::HasSubstr("Other.h:4"), testing::HasSubstr("2999902")),
                             testing::AllOf(testing::HasSubstr("deep/Window.cpp:3"), testing::HasSubstr("2999901"))));
}

// A reading of source takes out its comments and empties its character constants, a digit separator and a prefixed
// character constant read as what they are; a text keeps nothing, or what it says without the marks of blocks and
// statements.
TEST(Content, ASourceIsReadWithoutCommentsAndWithItsTextsAsAsked) {
    using ContentCheck::TextsKept;
    struct Case {
        std::string source, nothing, withoutBlockMarks;
    };
    const Case cases[] = {
        {"a(); // b() {\nc();", "a(); \nc();", "a(); \nc();"},
        {"a(/* b(); */ 1);", "a( 1);", "a( 1);"},
        {"Key(\"Open{it};\");", "Key(\"\");", "Key(\"Open it  \");"},
        {"Say(\"a\\\"b\");", "Say(\"\");", "Say(\"ab\");"},
        {"if (c == '{') f();", "if (c == '') f();", "if (c == '') f();"},
        {"t = 60'000; Call();", "t = 60'000; Call();", "t = 60'000; Call();"},
        {"m = 0xFF'FF; Call();", "m = 0xFF'FF; Call();", "m = 0xFF'FF; Call();"},
        {"c == U' '; Call();", "c == U''; Call();", "c == U''; Call();"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentCheck::WithoutComments(c.source, TextsKept::Nothing), c.nothing) << c.source;
        EXPECT_EQ(ContentCheck::WithoutComments(c.source, TextsKept::WithoutBlockMarks), c.withoutBlockMarks)
            << c.source;
    }
}

namespace {

class GalleryScreen : public testing::Test {
public:
    GalleryScreen(std::string name, std::string locale, Vec2Int size)
        : name(std::move(name)), locale(std::move(locale)), size(size) {}

    void TestBody() override {
        Driver driver({.size = size, .language = locale, .banner = true});
        Gallery::Open(driver, name);
        EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
        // What a player sees: the player's own build, without the developer's gear and panels.
        EXPECT_THAT(driver.DevelopersControls(), testing::IsEmpty());
        // The lists' rows are the same in every language: each shape drives them once.
        if (locale == "en") EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty());
        // What a window's opening loads is the same in every language and shape: the phone in English checks it.
        if (locale == "en" && size == Vec2Int{1080, 1920}) {
            EXPECT_THAT(driver.LoadsOutsidePreloads(), testing::IsEmpty());
            // A window is seen over the scene the game shows it over, and what stands between the two with it.
            EXPECT_THAT(driver.WindowsOnABareStage(), testing::IsEmpty());
        }
    }

private:
    std::string name, locale;
    Vec2Int size;
};

// Besides English, the languages whose texts run longest (French, then German, a fifth and a sixth longer than
// English) or are written and broken into lines most unlike it.
constexpr std::pair<const char*, const char*> kGalleryLanguages[] = {
    {"Gallery", "en"},   {"GalleryFR", "fr"}, {"GalleryDE", "de"}, {"GalleryRU", "ru"},
    {"GalleryJP", "ja"}, {"GalleryZH", "zh"}, {"GalleryTH", "th"}, {"GalleryAR", "ar"}};

// Besides the phone that the screens are drawn for, a tablet's 3:4 and the tallest phones.
const std::pair<const char*, Vec2Int> kGalleryShapes[] = {{"GalleryTablet", {1080, 1440}},
                                                          {"GalleryTallPhone", {1080, 2340}}};

// The same screen with the advert banner, whatever its save's level, as a player who is shown the banner meets its
// window: unless what is on show is met only below the banner's level, or the save meets it anyway (then the screens
// above see it in every shape).
class GalleryScreenWithTheBanner : public testing::Test {
public:
    GalleryScreenWithTheBanner(std::string name, Vec2Int size) : name(std::move(name)), size(size) {}

    void TestBody() override {
        Driver driver({.size = size, .banner = true, .bannerAtAnyLevel = true});
        Gallery::Open(driver, name);
        if (BannerPass::SaveMeetsTheBanner()) GTEST_SKIP() << "the screen's own save meets the banner";
        if (const std::optional<std::string> never = BannerPass::NeverMetWithTheBanner()) GTEST_SKIP() << *never;
        EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
        EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty());
    }

private:
    std::string name;
    Vec2Int size;
};

const std::pair<const char*, Vec2Int> kBannerShapes[] = {
    {"GalleryBanner", {1080, 1920}}, {"GalleryBannerTablet", {1080, 1440}}, {"GalleryBannerTallPhone", {1080, 2340}}};

// Set, the gallery's tier also plays every screen in each language the game speaks in each of the three shapes that
// the suites above leave out (`GalleryEveryES`, `GalleryEveryESTablet`, `GalleryEveryKOTablet`...): a text that
// outgrows its room, or runs onto a rim, in one language on one shape is named. 38 suites beside the tier's 13, so
// it is run by hand, after a change of texts or of the controls that hold them.
constexpr const char* kEveryLanguageVariable = "LARKBLOOM_GALLERY_EVERY_LANGUAGE";

void RegisterEveryLanguage(std::set<std::string>& suites) {
    const std::pair<const char*, Vec2Int> shapes[] = {
        {"", {1080, 1920}}, {"Tablet", {1080, 1440}}, {"TallPhone", {1080, 2340}}};
    for (const Language language : PlayableLanguages()) {
        const std::string locale = LocaleOf(language);
        for (const auto& [shape, size] : shapes) {
            const bool covered =
                size == Vec2Int{1080, 1920}
                    ? std::ranges::any_of(kGalleryLanguages, [&](auto l) { return l.second == locale; })
                    : locale == "en";
            if (covered) continue;
            const std::string suite = Format("GalleryEvery{0}{1}", EnumName(language), shape);
            for (const std::string& name : Gallery::Names()) {
                testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                      [name, locale, size] { return new GalleryScreen(name, locale, size); });
            }
            suites.insert(suite);
        }
    }
}

}

// The screens list themselves during static initialisation, so their tests are made from main(), which runs them as
// a tier of their own by their suites.
std::set<std::string> RegisterGalleryTests() {
    std::set<std::string> suites;
    for (const auto& [suite, locale] : kGalleryLanguages) {
        for (const std::string& name : Gallery::Names()) {
            testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [name, locale] { return new GalleryScreen(name, locale, {1080, 1920}); });
        }
    }
    for (const auto& [suite, size] : kGalleryShapes) {
        for (const std::string& name : Gallery::Names()) {
            testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [name, size] { return new GalleryScreen(name, "en", size); });
        }
    }
    for (const auto& [suite, size] : kBannerShapes) {
        for (const std::string& name : Gallery::Names()) {
            testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [name, size] { return new GalleryScreenWithTheBanner(name, size); });
        }
        suites.insert(suite);
    }
    for (const auto& [suite, locale] : kGalleryLanguages) suites.insert(suite);
    for (const auto& [suite, size] : kGalleryShapes) suites.insert(suite);
    if (std::getenv(kEveryLanguageVariable)) RegisterEveryLanguage(suites);
    return suites;
}

// A goal counts what its board holds, makes or drops: frost that no cell holds and no snowman lays, a colour that never
// falls, or a piece that no entrance drops is named; the same goals on boards that have them pass.
TEST(Content, AGoalOfWhatTheBoardNeverHoldsIsNamed) {
    Driver driver;
    driver.OpenStage();
    constexpr const char* kPlain = "board\n  Enter Enter Enter\n  . . .\n  . . .\n";
    constexpr const char* kFrosted = "let F .+Glass1\nboard\n  Enter Enter Enter\n  F . F\n  . . .\n";
    struct Case {
        const char* level;
        const char* board;
        std::vector<LevelCollectType> off;
    };
    for (const auto& [settings, board, off] : std::vector<Case>{
             {"goal Glass 24", kPlain, {LevelCollectType::Glass}},
             {"colors r b y\ngoal g 12", kPlain, {LevelCollectType::JewelGreen}},
             {"goal Donut 5", kPlain, {LevelCollectType::Donut}},
             {"goal r 12; Glass 3", kPlain, {LevelCollectType::Glass}},
             {"goal g 24", kPlain, {}},
             {"goal Glass", kFrosted, {}},
             {"goal Donut 5\nchance a1 Donut1/30", kPlain, {}},
         }) {
        const std::shared_ptr<LevelConfig> level = LevelText::Parse(std::string(settings) + "\n" + board);
        EXPECT_EQ(GoalsOffTheBoard(*level), off) << settings;
    }
}

// A number that reaches a player's text without NumberU, or a word that the code writes there itself, is named by its
// line; text ids, keys, paths, comments and NumberU's own forms pass.
TEST(Content, ANumberOrAWordThatTheCodePutsIntoAPlayersTextIsNamed) {
    constexpr const char* kSource = R"(label->SetTextStr(std::to_string(coins));
label->SetTextStr(Format("x{0}", count));
label->SetTextStr(NumberU::FormatCounts("x{0}", count));
label->SetTextLocalizeStr(LanguageMgr::GetText(std::to_string(2004202 + place)));
label->SetTextStr("60% OFF");
label->SetTextStr(GetData(cloud, "kGoldCoin"));
const std::string path = Format("Assets/Res/{0}", key);
ShowTip(LanguageMgr::GetFormatText("2001001", {StringEx::ToStringIntCach(n)}));
label->SetTextStr(NumberU::GetPlainStr(level) + "/" + NumberU::GetHumenReadStr(n));
// label->SetTextStr(std::to_string(n));
Delay(node, 1, {this, [this, n] { label->SetTextStr("+" + std::to_string(n)); }});
label->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {n}));
name->SetTextStr(opponent ? opponent->Name : "Player");
)";
    std::vector<int> lines;
    for (const ContentCheck::PlayerTextFault& fault : ContentCheck::PlayerTextFaults(kSource))
        lines.push_back(fault.line);
    EXPECT_THAT(lines, testing::ElementsAre(1, 2, 5, 8, 11));
}

// A player's name or a team's put into a sentence of the tables is named by its line unless it is isolated; a tier's
// or an event's name, and a name shown on its own, pass.
TEST(Content, APlayersNameInASentenceWithoutItsIsolateIsNamed) {
    constexpr const char* kSource = R"(text = LanguageMgr::GetFormatText("2004550", {member.name, actor});
text = LanguageMgr::GetFormatText("2004550", {TeamText::NameInSentence(member.name)});
label->SetTextStr(TeamText::NameOr(row.name));
tip = LanguageMgr::GetFormatText("2005432", {ActivityMgr::GetLadderTierNameById(tier)});
tip = LanguageMgr::GetCountText("2004827", n, PlayerData::NameStr());
// LanguageMgr::GetFormatText("2004827", {member.name});
desc = LanguageMgr::GetFormatText("2004822", {RichText::Isolate(TeamText::NameOr(_playerName))});
)";
    std::vector<int> lines;
    for (const ContentCheck::PlayerTextFault& fault : ContentCheck::NamesInSentences(kSource))
        lines.push_back(fault.line);
    EXPECT_THAT(lines, testing::ElementsAre(1, 5));
}

// A text of the tables joined to another piece before a label shows it is named by its line (in Arabic each piece is
// laid out on its own, so the line reads them in the wrong order); a text whose numbers sit in its placeholders, a
// sum inside a placeholder's number and a piece of the code's own joined to nothing shown pass.
TEST(Content, ATextOfTheTablesJoinedToAnotherPieceIsNamed) {
    constexpr const char* kSource =
        R"(label->SetTextStr(UnitTexts::Say(UnitTexts::kMinutes, {5}) + " " + Say(kHours, {1}));
label->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004550", {NumberU::GetHumenReadStr(n + 1)}));
label->SetTextStr(NumberU::GetPlainStr(level) + "/" + NumberU::GetHumenReadStr(n));
UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2001001") + "!");
// label->SetTextStr(LanguageMgr::GetText("1") + "x");
label->SetTextStr(Format("{0} {1}", LanguageMgr::GetText("1"), count));
)";
    std::vector<int> lines;
    for (const ContentCheck::PlayerTextFault& fault : ContentCheck::JoinedShownTexts(kSource))
        lines.push_back(fault.line);
    EXPECT_THAT(lines, testing::ElementsAre(1, 4));
}

// A count read back from a label and taken for plain digits is named by its line: from 1000 on the label shows "2 450",
// which equals no "2450" and parses as 2. Numbers compared as numbers, a count read with NumberU, a typed field and
// comments pass.
TEST(Content, AShownCountTakenForPlainDigitsIsNamed) {
    constexpr const char* kSource =
        R"(if (coinBar->ShownText() != StringEx::ToStringIntCach(PlayerData::GoldCoin())) add();
if (bar->ShownCount() != PlayerData::GoldCoin()) add();
const bool same = std::to_string(coins) == label->TextStr();
const int levelId = std::stoi(txt->TextComponent()->Text());
const bool done = NumberU::ReadHumenStr(label->TextStr()) == coins;
// if (label->TextStr() == std::to_string(n)) return;
if (typed != field->Text() && Strings::ParseInt(field->Text())) send();
label->SetTextStr(n == 1 ? NumberU::GetPlainStr(level) : "");
)";
    std::vector<int> lines;
    for (const ContentCheck::PlayerTextFault& fault : ContentCheck::ShownNumberReads(kSource))
        lines.push_back(fault.line);
    EXPECT_THAT(lines, testing::ElementsAre(1, 3, 4));
}

// Every badge a player can win, the ladder's tier and rank badges among them, has its row and all that row's pictures.
TEST(Content, EveryBadgeAPlayerCanWinHasItsPictures) {
    CfgFiles::LoadAll();
    ASSERT_FALSE(BadgeCFG::Rows().empty());
    ASSERT_TRUE(ContentCheck::Run("BadgePictures"));
    EXPECT_THAT(Faults::Take(), testing::IsEmpty());
}

// A grant that a kill can part from the write of what earns it is named by its line: after a routine's wait that
// follows the claim's save, before a wait that the claim's save follows, and in a later body that writes nothing
// while its maker saved the claim. A grant beside its write, before or after the wait, and a later body that writes
// its own claim pass.
TEST(Content, AGrantSavedInAnotherFrameThanWhatEarnsItIsNamed) {
    constexpr const char* kSource = R"(Routine Box::Open() {
    Data().claimed = true;
    Data().SaveData();
    co_await Seconds(1);
    RewardU::PickReward(rewards);
}
Routine Box::Pay() {
    RewardU::PickReward(rewards);
    co_await Seconds(1);
    Data().SaveData();
}
void Box::OnTap() {
    Data().SaveData();
    DelayedCall(1, {this, [this] { RewardU::PickReward(rewards); }});
}
Routine Box::Claim() {
    RewardU::PickReward(rewards);
    Data().SaveData();
    co_await Seconds(1);
    Show();
}
void Box::OnFree() {
    Show();
    After(1.0f, [rewards] {
        RewardU::PickReward(rewards);
        GiftPack::RecordClaim(g, true);
    });
}
)";
    std::vector<int> lines;
    for (const ContentCheck::PlayerTextFault& fault : ContentCheck::GrantsApartFromTheirSaves(kSource))
        lines.push_back(fault.line);
    EXPECT_THAT(lines, testing::ElementsAre(5, 8, 14));
}
