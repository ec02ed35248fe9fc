/*
 * Follows the game's tables from CSV rows through the bake's binary files to the row collections
 * that lookups go to. The first tests hand the reader bytes made here, the next ones bake small
 * CSV files, and the last checks the content that ships. The collections are static and a new read
 * replaces their rows, so a test loads what it needs before it looks.
 */
#include "../../bake/TestBake.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigsU.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/ShopTables.h"
#include "game/config/StoryTables.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Runs the bake with the step named "tables" alone, so the errors it returns are that step's.
struct TableBake : TestBake {
    std::vector<std::string> Bake() const {
        std::vector<Bake::Step> steps = Bake::RegisteredSteps();
        std::erase_if(steps, [](const Bake::Step& step) { return step.name != "tables"; });
        return Bake::Run(options, steps).errors;
    }

    // The output is mounted first so that LoadAll finds the fresh tables. A failed ASSERT leaves
    // only this function: the calling test would go on with whatever rows are loaded.
    void BakeAndLoad() const {
        ASSERT_THAT(Bake(), testing::IsEmpty());
        Assets::Mount(options.out);
        CfgFiles::LoadAll();
    }
};

// Cells lie row by row after a four-byte row count. The count is given apart from the cells so
// that a test can declare more rows than it writes, or a negative number.
Blob TextTable(int declared, std::initializer_list<std::string> cells) {
    BytesU::Buffer bytes;
    BytesU::WriteInt32(declared, bytes);
    for (const std::string& cell : cells) TableFile::WriteCell(TableFile::ColumnType::Text, cell, bytes);
    return {{bytes.begin(), bytes.end()}};
}

}

TEST(Tables, ReadTheFileFormatByteForByte) {
    // The row count 1, then "Id" behind its length 2, then -2 with its lowest byte first. 0xC8
    // 0x01 is a text length in groups of seven bits: 72 + (1 << 7) = 200, made up by the 199
    // letters and the 0xFF below. That last byte is not valid UTF-8, so it reads as U+FFFD.
    BytesU::Buffer file{1, 0, 0, 0, 2, 'I', 'd', 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 1, 0, 0, 0xC8, 0x01};
    file.resize(file.size() + 199, 'x');
    file.push_back(0xFF);
    file.resize(file.size() + 9, 0); // two more columns, and a byte that is never read
    AdsCFG::Instance()->Read(file);

    const AdsVo& row = AdsCFG::at("Id");
    EXPECT_EQ(row.ShowLevel, -2);
    EXPECT_FALSE(row.IsRemovale) << "only 1 is true";
    EXPECT_EQ(row.Caps, 256);
    EXPECT_EQ(row.Rewards, std::string(199, 'x') + "\uFFFD");
}

TEST(Tables, KeepTheFirstOfTwoKeysAndStopAtTheEndOfTheData) {
    // Two cells make a row, so 7 comes twice and 9 lacks its text. The second 7 and the unfinished
    // row are both dropped.
    const auto result =
        LanguageCFG::Instance()->Read(TextTable(2'000'000'000, {"7", "a\\nb", "7", "again", "8", "c", "9"}).Bytes());
    EXPECT_TRUE(result.isCutShort);
    EXPECT_THAT(LanguageCFG::items.Keys(), ElementsAre("7", "8"));
    EXPECT_EQ(LanguageCFG::at(7).Content, "a\nb");
    EXPECT_FALSE(LanguageCFG::getVo("07"));

    // A negative count reads as an empty table, not as one cut short, and the rows of the read
    // before are gone.
    EXPECT_FALSE(LanguageCFG::Instance()->Read(TextTable(-1, {}).Bytes()).isCutShort);
    EXPECT_TRUE(LanguageCFG::items.empty());
}

TEST(Tables, AMissingOrShortFileFailsByName) {
    CfgFiles::Init();
    // Two bytes cannot hold even the row count.
    const Blob stub{"ab"};
    EXPECT_THAT([] { CfgFiles::ReadTable("Guide", nullptr); }, testing::ThrowsMessage<GameError>(HasSubstr("Guide")));
    EXPECT_THAT([&] { CfgFiles::ReadTable("Item", &stub); }, testing::ThrowsMessage<GameError>(HasSubstr("Item")));
}

TEST(Tables, AVariantReplacesItsBaseOnlyWhenIntact) {
    CfgFiles::Init();
    const Blob base = TextTable(1, {"a", "1"}), repeated = TextTable(2, {"b", "2", "b", "3"}),
               good = TextTable(1, {"c", "4"});
    CfgFiles::ReadTable("Parameter", &base);
    CfgFiles::ReadVariant("Parameter", "ParameterB", nullptr);
    // A variant that holds a key twice is refused whole: not even its first row gets in. An intact
    // one takes the place of the base's rows instead of joining them, so "a" is gone once "c" is
    // read.
    CfgFiles::ReadVariant("Parameter", "ParameterB", &repeated);
    EXPECT_THAT(ParameterCFG::items.Keys(), ElementsAre("a"));
    CfgFiles::ReadVariant("Parameter", "ParameterB", &good);
    EXPECT_THAT(ParameterCFG::items.Keys(), ElementsAre("c"));
}

TEST(TableBake, JoinsTheRowsOfEveryFeature) {
    const TableBake bake;
    // The range stands for a row per id, but a fallback yields to a plain row: b has 2, so only 1
    // and 3 are added, after the plain rows.
    bake.Write("a/tables/Item.fallback.csv", "Id,Name\n1..3,shut\n");
    bake.Write("b/tables/Item.csv", "Name,Id,CostNum\n\"a, b\",002,-5\n");
    bake.Write("c/deep/tables/Item.csv", "Id,Name\n9," + std::string(300, 'x'));
    // Unlike Item, Guide may repeat an id: both rows stay and are reached by position.
    bake.Write("c/tables/Guide.csv", "Id,ArrowX\n1,0.5\n1,\n");
    bake.Write("c/tables/ElementalGuidance.csv", "LV\n4\n");
    bake.Write("c/tables/ElementalGuidanceC.csv", "LV\n5\n");
    bake.BakeAndLoad();

    EXPECT_THAT(ItemCFG::items.Keys(), ElementsAre("2", "9", "1", "3"));
    EXPECT_EQ(ItemCFG::at(2).Name, "a, b");
    EXPECT_EQ(ItemCFG::at(2).CostNum, -5);
    EXPECT_EQ(ItemCFG::at(9).Name.size(), 300u);
    ASSERT_EQ(GuideCFG::items.size(), 2u);
    EXPECT_EQ(GuideCFG::items[0].ArrowX, 0.5f);
    EXPECT_THAT(ElementalGuidanceBCFG::items.Keys(), ElementsAre("4"));
    EXPECT_THAT(ElementalGuidanceCCFG::items.Keys(), ElementsAre("5"));
}

TEST(TableBake, ReportsEveryMistakeWithItsPlace) {
    const TableBake bake;
    bake.Write("a/tables/Item.csv", "Id,CostNum\n1,cheap\n\n2,5\nten,5\n");
    bake.Write("b/tables/Item.csv", "Id\n2\n");
    bake.Write("c/tables/Item.csv", "Id,Cost\n");
    bake.Write("c/tables/ItemCFG.csv", "Id\n");
    EXPECT_THAT(bake.Bake(),
                testing::UnorderedElementsAre(testing::ContainsRegex("a/tables/Item.csv:2.*CostNum.*cheap"),
                                              testing::ContainsRegex("a/tables/Item.csv:5.*ten"),
                                              testing::ContainsRegex("b/tables/Item.csv:2.*a/tables/Item.csv:4"),
                                              testing::ContainsRegex("c/tables/Item.csv.*no column \"Cost\""),
                                              HasSubstr("no table ItemCFG")));
}

TEST(ShippedTables, HoldTheRowsThatTheGameCannotRunWithout) {
    CfgFiles::LoadAll();
    for (int event = 1; event <= 79; ++event) EXPECT_TRUE(ActivityListCFG::getVo(event)) << event;
    for (int difficulty = 1; difficulty <= 6; ++difficulty) EXPECT_GE(LevelRewardCFG::at(difficulty).Stars, 1);
    // Looking up 1 to the number of rows also proves that the keys run without a gap.
    for (int count = 1; count <= std::ssize(BuyStepCFG::items); ++count) EXPECT_GT(BuyStepCFG::at(count).Steps, 0);
    EXPECT_TRUE(std::ranges::is_sorted(FailAddStepCFG::items, {}, &FailAddStepVo::StepsNum));
    for (const char* forced : {"AdsBanner", "AdsLevelPassPopup", "AdsLevelFailPopup"})
        EXPECT_GT(AdsCFG::at(forced).ShowLevel, 30);
    EXPECT_EQ(AdsCFG::items.size(), 11u);
    EXPECT_EQ(AdsCFG::at("AdsLevelCoins").Vaule, 2) << "the advert always doubles, whatever the window says";

    // The element test groups move these two rows to levels 12 and 15.
    EXPECT_TRUE(ConfigsU::GetUnlockItemVoByItemId(ItemId::Item_Hammer) &&
                ConfigsU::GetUnlockItemVoByItemId(ItemId::Item_Row));
    // Both levels must be free, or a moved row would meet one already there.
    EXPECT_FALSE(UnlockItemCFG::getVo(12) || UnlockItemCFG::getVo(15));
    EXPECT_GE(ConfigParseU::ParseNewPlayerDefaultData(ItemId::GoldCoin), BuyStepCFG::at(1).Price);
    EXPECT_EQ(ConfigParseU::ParseNewPlayerDefaultData(ItemId::Item_Hammer), 0);
}
