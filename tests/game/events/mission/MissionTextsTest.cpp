// The missions' words in every language the game ships, read from the game's own tables.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/config/CfgFiles.h"
#include "game/config/MissionTables.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/mission/MissionU.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Whether the script of the text's first letter writes capitals, and whether that letter is one.
struct FirstLetter {
    bool cased = false, upper = false;
};

FirstLetter FirstLetterOf(std::string_view text) {
    if (text.empty()) return {};
    const char32_t letter = Strings::TakeCodePoint(text);
    const UChar32 code = UChar32(letter);
    return {.cased = u_toupper(code) != u_tolower(code), .upper = bool(u_isupper(code))};
}

std::vector<int> Targets(const MissionVo& row) {
    std::vector<int> targets;
    for (const std::string& part : Strings::Split(row.StageTargetCount, '_'))
        if (const auto target = Strings::ParseInt(part)) targets.push_back(*target);
    return targets;
}

}

// A merge board's mission names the board's item, a label beside the count: the boards' items are written alike in
// each language (a script with capitals gives each its capital, as the game's other item labels have it), and a
// language whose nouns take their form from the number before them puts no count straight before the label, which
// could only have one form for every target. Each target of each stage reads in full, the count in it.
TEST(MissionTexts, EveryMergeMissionNamesItsBoardsItemAsALabelInEveryLanguageAtEveryTarget) {
    Driver driver;
    CfgFiles::LoadAll();
    int rows = 0;
    for (const Language language : PlayableLanguages()) {
        LanguageMgr::SetLanguage(language);
        driver.WaitUntil("the texts", [] { return LanguageMgr::LanguageReady(); });
        const bool countedNouns = LanguageMgr::RowForms(language) > 2;
        std::set<bool> capitals;
        for (const MissionVo& row : MissionCFG::Rows()) {
            const ActivityType board{row.ActivityId};
            if (!MergeU::IsMergeActivity(board)) continue;
            ++rows;
            const std::string item = MergeU::GetMergeItemName(board, ActivityTheme::None, false);
            const FirstLetter first = FirstLetterOf(item);
            if (first.cased) capitals.insert(first.upper);
            const std::vector<int> targets = Targets(row);
            ASSERT_FALSE(targets.empty()) << row.Id;
            for (const int target : targets) {
                SCOPED_TRACE(Format("mission {0}, language {1}, target {2}", row.Id, int(language), target));
                EXPECT_TRUE(target >= 2 || !row.MissionDesc1.empty()) << "a label is no singular";
                const std::string count = std::to_string(target);
                for (const MissionU::TextKind kind : {MissionU::TextKind::Desc, MissionU::TextKind::Tips}) {
                    const std::string text =
                        MissionU::MissionText(row, kind, target, MissionU::HaveSingularAndPlural());
                    EXPECT_EQ(text.find('{'), std::string::npos) << text;
                    // Arabic comes out joined and laid from the right, its words no longer as the table holds them.
                    if (language != Language::AR) {
                        EXPECT_NE(text.find(item), std::string::npos) << text;
                        EXPECT_NE(text.find(count), std::string::npos) << text;
                    }
                    // The description takes the count and the label as {0} {1}, the tip as {1} {2}.
                    const bool desc = kind == MissionU::TextKind::Desc;
                    const std::string pattern =
                        LanguageMgr::GetTextWithoutLocation(desc ? row.MissionDesc : row.MissionTips);
                    if (countedNouns)
                        EXPECT_EQ(pattern.find(desc ? "{0} {1}" : "{1} {2}"), std::string::npos) << pattern;
                }
            }
        }
        EXPECT_LE(capitals.size(), 1u) << "the boards' items of language " << int(language) << " are written alike";
        if (!capitals.empty()) EXPECT_TRUE(*capitals.begin()) << "language " << int(language);
    }
    EXPECT_GT(rows, 0);
}
