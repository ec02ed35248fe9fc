/*
 * Builds levels from text and from bytes written by hand, and checks that the byte, JSON and text
 * forms agree and that the same values are refused on the way in and out. The tests start from the
 * level with every section, from a small parsed board, or from a few header bytes followed by
 * zeros for the empty sections. A refused load returns null and tells its reason only to the log,
 * so tests that want the reason attach a listener. A refused save throws LevelFormatError. The
 * console level and ElementU's map size are state shared beyond one test.
 */
#include "EverySection.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/level/data/LevelSections.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Cells = std::vector<int>;

// The left side is taken by value, so a chain of additions appends to a copy and leaves named
// pieces such as core as they were.
Bytes operator+(Bytes bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// The parentheses matter: braces would ask for a list of two bytes instead of count zeros.
Bytes Zeros(size_t count) { return Bytes(count, 0); }

// A board of 2 rows and 3 columns, all holes, written by hand up to the end of its cells.
Bytes FileUpToCells(uint8_t version) { return Bytes{version, 0, 0, 0, 0, 25, 0, 0, 0xFF, 0xFF, 2, 3} + Zeros(3 + 12); }

// The empty sections from the spawn lists to the conveyors, from the cloths to the counters, and from the balloon
// boxes to the key cabinets.
const size_t kBeforeBlinds = 16, kBeforeAreas = 14, kBeforeTrains = 7;

std::shared_ptr<LevelConfig> Load(const Bytes& bytes) { return LevelConfig::LoadLevelConfig(bytes, 7); }

}

// Equal bytes after a second save show that loading lost nothing which saving writes, but not that
// either side understood it rightly. The samples further down therefore compare decoded values
// with numbers worked out from the statements.
TEST(LevelFile, EverySectionSavesLoadsAndSavesToTheSameBytes) {
    const Bytes saved = LevelWithEverySection()->SaveToBytes();
    const auto level = Load(saved);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->SaveToBytes(), saved);
    // A section without a rows function has nothing to list and is passed over.
    for (const LevelFile::Section& section : LevelFile::Sections())
        if (section.rows) EXPECT_FALSE(section.rows(*level).empty()) << section.keyword;

    // From "colors r/30 g b/25": 1 and 3 keep their weights, 2 is named without one and gets -1,
    // and 4 and 5 are not named and get 0.
    EXPECT_EQ(level->colorWeightDic, (OrderedMap<int, int>{{1, 30}, {3, 25}, {4, 0}, {5, 0}, {2, -1}}));
    EXPECT_EQ(level->levelTargetConfig.levelTargetList.size(), 4u);
    // Written m5-m2, the column keeps that order, from m5 at 4 * 16 + 12 = 76 upwards in steps of
    // 16 to m2 at 28.
    EXPECT_EQ(level->stoneColumnDic.at(76)->areaIndexList, (Cells{76, 60, 44, 28}));
    // Written c3-a2, the cells run column by column from the starting corner: 34 and 18 in c, 33
    // and 17 in b, 32 and 16 in a.
    EXPECT_EQ(level->blindsDic.at(34)->areaIndexList, (Cells{34, 18, 33, 17, 32, 16}));
    EXPECT_EQ(level->trainConfigDic.at(112)->cornerIndexList, (Cells{112, 116, 132}));
    // The statement says f13-e12, yet the slab is filed under its upper left cell e12, 11 * 16 + 4
    // = 180, and ends at f13, 12 * 16 + 5 = 197.
    EXPECT_EQ(level->slabstoneDic.at(180)->EndElementIndex, 197);
    // "r.p" is packed in steps of six: r is 1, the dot adds 0 * 6 and p adds 5 * 36, 181 in all.
    EXPECT_EQ(level->tvConfigDic.at(252)->controledColor, 1 + 5 * 36);
    EXPECT_EQ(level->punchBoxConfigDic.at(117)->collectCount, 17);
    EXPECT_EQ(level->gachaConfigDic.at(186)->areaIndexList.size(), 6u);
    // The conveyor is written back to its start, so its last point must lead to d14, 13 * 16 + 3 =
    // 211.
    EXPECT_EQ(level->conveyorDic.at(211)->linkedPointIndexList.back().NextPoint->elementIndex, 211);
}

// Pins the bytes themselves. A round trip would still pass if reader and writer changed together,
// while files already stored would stop loading.
TEST(LevelFile, LaysOutItsBytesAsStoredFilesHaveThem) {
    const auto level =
        LevelText::Parse("board\n _ _ _\n _ _ r+IceCube2+ChainLock1\nmoves 25\nportal a1 c2\ngoal Bear 300");
    const Bytes header = {3, 0, 0, 0, 1, 25, 0, 0, 0xFF, 0xFF, 2, 3};
    // One goal, with its numbers stored low byte first: 300 is 0x012C and so appears as 0x2C, 1.
    const Bytes goal = {1, 1, 0x3D, 1, 0x2C, 1};
    const Bytes lastCell = {0x09, 0x03, 2, 1, 0, 2, 1}; // the surround comes before the cover
    // One portal from a1, cell 0, to c2, which on three columns is cell 1 * 3 + 2 = 5, each in two
    // bytes.
    const Bytes portal = {1, 0, 0, 5, 0};
    // A hole takes two zero bytes, so Zeros(10) is the five holes before the last cell. The nine
    // zeros, the portals' count and the six zeros after the portal add up to the 16 of
    // kBeforeBlinds.
    EXPECT_EQ(level->SaveToBytes(), header + Zeros(2) + goal + Zeros(10) + lastCell + Zeros(9) + portal +
                                        Zeros(6 + 1 + kBeforeAreas + 5 + kBeforeTrains + 25 + 4));
}

// Puts the same blinds, bedside area and train into files of versions 0, 1 and 2, which differ in
// what surrounds them. Version 0 has no layer byte in a train, and versions 0 and 1 have no fifth
// list of areas, not even a zero count for it.
TEST(LevelFile, OlderVersionsLoad) {
    const Bytes blinds = {1, 2, 0, 0, 0};
    // The first list is empty, the second holds cell 4 with area type 1, and the last two are
    // empty.
    const Bytes fourAreas = {0, 1, 4, 0, 1, 0, 0};
    const auto file = [&](uint8_t version, const Bytes& fifthArea, const Bytes& layer, const Bytes& rest) {
        return FileUpToCells(version) + Zeros(kBeforeBlinds) + blinds + Zeros(kBeforeAreas) + fourAreas + fifthArea +
               Zeros(kBeforeTrains) + Bytes{1, 3, 0, 6, 0} + layer + Bytes{2, 3, 0, 5, 0} + Zeros(2) + rest;
    };
    // The first two files end in two 9s and must load all the same with the automatic goal count
    // off. In the third the last byte is 5, and the flag must read as on.
    const std::shared_ptr<LevelConfig> levels[] = {
        Load(file(0, {}, {}, {9, 9})),
        Load(file(1, {}, {2}, {9, 9})),
        Load(file(2, {1, 5, 0, 2}, {2}, Zeros(3) + Bytes{5})),
    };
    for (int version = 0; version < 3; ++version) {
        const auto& level = levels[version];
        ASSERT_TRUE(level) << version;
        EXPECT_EQ(level->levelDifficultyType, LevelDifficultyType::Normal);
        EXPECT_EQ(level->blindsDic.at(2)->Direction, DirectionType::Left);
        EXPECT_EQ(level->bedsideTableTargetAreaDic.at(4).areaType, TargetAreaType::SecondArea);
        EXPECT_EQ(level->trainConfigDic.at(3)->hideLen, 6);
        EXPECT_EQ(level->trainConfigDic.at(3)->layer, version == 0 ? 0 : 2);
        EXPECT_EQ(level->topHatTargetAreaDic.size(), version == 2 ? 1u : 0u);
        EXPECT_EQ(level->autoCaculateGoalCount, version == 2);
        // Whatever version was read, a save writes version 3.
        EXPECT_EQ(level->SaveToBytes()[0], 3);
    }
}

TEST(LevelFile, EndsOnlyWhereASectionIsOptional) {
    Log::SetConsoleLevel(LogLevel::Silent);
    const Bytes whole = LevelWithEverySection()->SaveToBytes();
    int loaded = 0;
    // The length stays below the full size, so the whole file is not among those counted.
    for (size_t length = 0; length < whole.size(); ++length)
        loaded += Load(Bytes(whole.begin(), whole.begin() + length)) != nullptr;
    // A cut is accepted just where an optional part would begin, so 24 + 1 + 1 = 26. Another
    // optional section at the end changes this number.
    EXPECT_EQ(loaded, 26); // before each of the 24 newer sections, the lamp makers' areas and the frames' walls
}

// A damaged file may be refused or may load as some other level; both are fine. What loads must
// keep its footprints on the board, because code that uses them indexes cells by these numbers.
TEST(LevelFile, SurvivesAnyDamagedByte) {
    Log::SetConsoleLevel(LogLevel::Silent);
    const Bytes whole = LevelWithEverySection()->SaveToBytes();
    // The first 60 bytes and those past 1300 are tried one by one and the long middle in steps of
    // 25, which keeps the test short. The step is odd, so the middle too meets both kinds of
    // damage.
    for (size_t at = 0; at < whole.size(); at += at < 60 || at > 1300 ? 1 : 25) {
        Bytes damaged = whole;
        // Odd places have all eight bits turned over, even places just two.
        damaged[at] ^= at % 2 ? 0xFF : 0x41;
        if (const auto level = Load(damaged))
            for (const AreaConfig* footprint : level->Footprints())
                for (const int cell : footprint->areaIndexList) ASSERT_TRUE(level->IsOnBoard(cell)) << at;
    }
}

TEST(LevelFile, RefusesAnInconsistentFileAndSaysWhy) {
    // Everything up to the trains, with all sections empty. What a case appends is therefore read
    // as the trains first, then the booths.
    const Bytes core = FileUpToCells(3) + Zeros(kBeforeBlinds + 1 + kBeforeAreas + 5 + kBeforeTrains);
    // The board has six cells, 0 to 5, so a booth on 6 is just off it, while one on 2 starts on
    // the board but in its last column. The train has a single corner where two are the least. In
    // the last case 0x2C, 0x01 is 300.
    const std::pair<Bytes, std::string> cases[] = {
        {FileUpToCells(4), "unknown version 4"},
        {Bytes{3, 0, 0, 0, 1, 9, 0, 0, 0, 0, 255, 255}, "255 rows"},
        {core + Bytes{1, 0, 0, 0, 0, 0, 1, 0, 0}, "配置Train错误:cornerCount<2"},
        {core + Bytes{0, 1, 6, 0}, "booth: cell 6 is off the board"},
        {core + Bytes{0, 1, 2, 0}, "over the edge"},
        {core + Zeros(4) + Bytes{2, 1, 0, 3, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0}, "tv: cell 1 is given twice"},
        {core + Zeros(25) + Bytes{3, 0} + Zeros(14), "移动边框配置数据不完整。"},
        {FileUpToCells(3) + Zeros(kBeforeBlinds + 12) + Bytes{1, 1, 0, 0, 1, 1, 0}, "not in its group"},
        {FileUpToCells(3) + Zeros(kBeforeBlinds + 1) + Bytes{1, 0, 0, 4, 0, 1, 0, 0x2C, 0x01, 1} +
             Zeros(kBeforeAreas - 1 + 5 + kBeforeTrains),
         "cell 0 must ask for 1 to 255 pieces, not 300"},
    };
    Log::SetConsoleLevel(LogLevel::Silent);
    // The plain core must load, otherwise the cases built on it might be refused for a reason of
    // its own.
    ASSERT_TRUE(Load(core));
    // A size that none of these files has. It is set after the good load, so whatever that load
    // did to the size is overwritten, and a refused load must leave the 9 columns standing.
    ElementU::SetMapSize(11, 9);
    for (const auto& [bytes, reason] : cases) {
        std::string logged;
        // Declared after logged and so destroyed before it, which matters because the lambda holds
        // a reference to that string. The listener gets the lines even though the console is
        // silent.
        const Log::Listener listener([&](LogLevel, std::string_view line) { logged += line; });
        EXPECT_FALSE(Load(bytes)) << reason;
        EXPECT_NE(logged.find(reason), std::string::npos) << logged;
        EXPECT_EQ(ElementU::MapCol, 9);
    }
}

// A code of a kind that nothing is would leave the board unbuildable or unwinnable: an origami folds in one of four
// orders, a colour box has three pictures, a cloth and a goal show what they collect, a difficulty gives the level its
// frame and every piece, obstacle and layer is made from its code. The readers refuse such a code beside the codes that
// are, and no writer stores it.
TEST(LevelFile, RefusesCodesThatNoBoardCouldBuild) {
    using Set = void (*)(LevelConfig&, int);
    // One code under test. Set is a plain function pointer, so the lambdas given for it can
    // capture nothing.
    struct Case {
        const char* reason;
        Set set;
        int width;                // of the code in the file
        int honest, other;        // two codes that differ at the code's place
        std::vector<int> unknown; // stored there
    };
    // 32767 is the most that a signed code of two bytes can hold.
    constexpr int kNoSuchCode = INT16_MAX;
    const Set fold = [](LevelConfig& level, int code) {
        level.origamiDic.front().second->direction = DirectionType(code);
    };
    // Cell 20 is a5 on the five columns of the board below, 4 * 5 + 0, where the colour box is
    // drawn.
    const Set picture = [](LevelConfig& level, int code) { level.colorBoxGenTypeConfigDic[20] = ColorBoxHpType(code); };
    const Set cloth = [](LevelConfig& level, int code) {
        level.picnicClothDic.front().second->collectType = LevelCollectType(code);
    };
    const Set goal = [](LevelConfig& level, int code) {
        level.levelTargetConfig.levelTargetList[0] = {LevelTargetType::Collect, LevelCollectType(code), 9};
    };
    const Set difficulty = [](LevelConfig& level, int code) { level.levelDifficultyType = LevelDifficultyType(code); };
    // This and the next four setters each change one field of one cell: 6 is b2, 7 is c2, 8 is d2,
    // 11 is b3 and 12 is c3.
    const Set flex = [](LevelConfig& level, int code) { level.elementConfigArr[6].flexType = FlexElementType(code); };
    const Set barrier = [](LevelConfig& level, int code) {
        level.elementConfigArr[7].barrierType = BarrierElementType(code);
    };
    const Set ground = [](LevelConfig& level, int code) { level.elementConfigArr[8].groundType = GroundType(code); };
    const Set ice = [](LevelConfig& level, int code) { level.elementConfigArr[11].surroundType = SurroundType(code); };
    const Set sky = [](LevelConfig& level, int code) { level.elementConfigArr[12].skyType = SkyType(code); };
    constexpr int kWoodBox1 = int(BarrierElementType::WoodBox1);
    const char* const kNoKind = "a kind of thing that nothing is";
    const Case cases[] = {
        {"must fold Up, Down, Left or Right", fold, 1, 1, 3, {0, 9}},
        {"has no picture 4", picture, 1, 1, 2, {4}},
        {"collects no known thing", cloth, 2, 1, 2, {kNoSuchCode}},
        {"a goal asks for", goal, 2, 1, 2, {kNoSuchCode}},
        {"the difficulty 200", difficulty, 1, 1, 2, {200}},
        {kNoKind, flex, 2, 1, 2, {kNoSuchCode}},
        {kNoKind, barrier, 2, kWoodBox1, kWoodBox1 + 1, {kNoSuchCode}},
        {kNoKind, ground, 1, 1, 2, {200}},
        {kNoKind, ice, 1, 1, 2, {200}},
        {kNoKind, sky, 1, 1, 2, {200}},
    };
    // Parses a new level for each code, so no case sees the change made by another.
    const auto level = [](const Case& each, int code) {
        auto made = LevelText::Parse("board\n . . . . .\n . . . . .\n . . . . .\n . . . . .\n ColorBoxRed3 . . . .\n"
                                     "origami a1 Up\npicnic e1-e2 r 10\ncolorbox a5 One");
        each.set(*made, code);
        return made;
    };
    Log::SetConsoleLevel(LogLevel::Silent);
    for (const Case& each : cases) {
        const Bytes honest = level(each, each.honest)->SaveToBytes();
        const Bytes other = level(each, each.other)->SaveToBytes();
        ASSERT_TRUE(Load(honest) && Load(other)) << each.reason;
        // The two files differ only in the code, so the first differing byte is where it is
        // stored, and the test needs no offsets of its own. The code is stored low byte first, so
        // the two codes must differ in their low byte, as 1 and 2 do; otherwise the place found
        // would be one too far.
        const size_t at = std::ranges::mismatch(honest, other).in1 - honest.begin();
        for (const int code : each.unknown) {
            Bytes damaged = honest;
            // Writes the code over the old one, low byte first: 32767 becomes 0xFF, 0x7F.
            for (int byte = 0; byte < each.width; ++byte) damaged.at(at + byte) = uint8_t(code >> (8 * byte));
            std::string logged;
            const Log::Listener listener([&](LogLevel, std::string_view line) { logged += line; });
            EXPECT_FALSE(Load(damaged)) << each.reason << " " << code;
            EXPECT_NE(logged.find(each.reason), std::string::npos) << logged;
            // The same code set in memory must stop both writers, so that neither produces what
            // the reader has just refused.
            const auto unknown = level(each, code);
            EXPECT_THROW(unknown->SaveToBytes(), LevelFormatError) << each.reason;
            EXPECT_THROW(unknown->SaveLevelConfig(), LevelFormatError) << each.reason;
        }
    }
    // The JSON form's rows, of colour-box pictures and of pieces, as well.
    const std::string json = Json::Print(level(cases[1], 1)->SaveLevelConfig());
    // The undamaged text must load, so that the refusals below come from the replaced row alone.
    EXPECT_TRUE(LevelConfig::LoadLevelConfig(*Json::Parse(json), 1));
    for (const auto& [row, damaged] :
         {std::pair{R"("1,,,,,")", R"("4,,,,,")"}, {R"("FlexConfig":[")", R"("FlexConfig":["32767,,,,)"}}) {
        std::string text = json;
        // If the row is spelled differently one day, find returns npos and replace throws, so the
        // test cannot pass without having damaged anything.
        text.replace(text.find(row), std::string_view(row).size(), damaged);
        EXPECT_FALSE(LevelConfig::LoadLevelConfig(*Json::Parse(text), 1)) << damaged;
    }
}

TEST(LevelFile, RefusesToSaveWhatItWouldLose) {
    // Each change goes beyond what can be stored. 40000 is above 32767, 256 portals do not fit a
    // count of one byte, and cell 256 is one past the last of 16 * 16 cells.
    const std::function<void(LevelConfig&)> changes[] = {
        [](LevelConfig& level) { level.stepLimit = 40000; },
        [](LevelConfig& level) { level.portalConfigList.resize(256); },
        [](LevelConfig& level) { level.keyCabinetList[0].push_back(256); },
        [](LevelConfig& level) { level.clockworkBoxConfigDic.front().second->genConfigs.pop_back(); },
        [](LevelConfig& level) {
            // The settings are those of group 0, which save well, so only the id is at fault:
            // 100096 is more than two bytes hold.
            level.addEntrance_CustomChanceConfigByGroupId(100096, level.getEntrance_CustomChanceConfig_ByGroupId(0));
        },
        [](LevelConfig& level) {
            level.CreateBoard(20, 16);
            // Cells 256 and 257 lie within 20 * 16 = 320, so the edge of the board is no reason to
            // refuse them.
            level.blindsDic[256] = std::make_shared<BlindsConfig>(256, 257, true);
        },
    };
    for (const auto& change : changes) {
        const auto level = LevelWithEverySection();
        change(*level);
        // The loop variable refers into the array, so the difference of addresses is the index of
        // the change that failed.
        EXPECT_THROW(level->SaveToBytes(), LevelFormatError) << &change - changes;
    }
}

TEST(LevelJson, KeepsTheOlderKindsAndDropsTheNewer) {
    const auto level = LevelWithEverySection();
    const Value json = level->SaveLevelConfig();
    const auto read = LevelConfig::LoadLevelConfig(*Json::Parse(Json::Print(json)), 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->SaveLevelConfig(), json);
    EXPECT_EQ(read->tileConfigArr, level->tileConfigArr);
    EXPECT_EQ(read->elementConfigArr, level->elementConfigArr);
    for (const LevelFile::Section& section : LevelFile::Sections()) {
        // What JSON carries is the sections that are not optional, without the two named areas,
        // and of the optional ones the lamps. The others must come back empty rather than half
        // filled.
        const bool carried = section.keyword == "lamps" || (!section.optional && section.keyword != "tophat-area" &&
                                                            section.keyword != "cannon-area");
        if (section.size && section.keyword != "recount")
            EXPECT_EQ(section.size(*read), carried ? section.size(*level) : 0) << section.keyword;
    }

    // Exact spellings from the statements of the level. Tiles are stored as row * 1000 + column,
    // so "tape i4-l4" gives 3008 for i4 and 3011 for l4, with the start at l4. A wall on the
    // outside of a2, tile 1000, has -1 for its other side.
    const std::pair<const char*, const char*> stored[] = {
        {"tapeMeasureDic", R"([{"EndIndex":3008,"StartIndex":3011}])"},
        {"obstructConfigList", R"([{"boundIndex":"0_1","obstructType":1},{"boundIndex":"-1_1000","obstructType":1}])"},
        {"customEntrancePresetConfigDic",
         R"([{"Key":0,"Value":{"entranceList":[3,4],"presetElementConfigList":[{"1":3,"surround":2},{"1000004":1,"surround":0}]}}])"},
        {"ModuleConfigDic", R"({"bearBoxGenBearCount":1,"colorBoxGenBearCount":2})"},
    };
    for (const auto& [key, text] : stored) EXPECT_EQ(Json::Print(json.Member(key)), text);
    EXPECT_EQ(json.Member("colorBoxGenTypeConfigDic").AsList()[2].AsText(), ",,2" + std::string(14, ','));
}

TEST(LevelJson, ReadsOlderSpellingsAndRefusesBrokenObjects) {
    // A board of two rows and two columns with the row count given as text, to which each check
    // adds its own members.
    const auto load = [](const std::string& more) {
        return LevelConfig::LoadLevelConfig(*Json::Parse(R"({"mapRow":"2","mapCol":2,"tileConfigs":["","0,"],
            "levelGoalConfig":{"levelGoalList":[{"goalType":"LevelGoalType_Collect","collectType":"LevelCollectType_BearBox"}]},)" +
                                                         more + "}"),
                                            1);
    };
    const auto level = load(R"("colorWeight":{"Jewel_Red":40,"9":50},"magicLampList":[[1,1001],{"type":2},7])");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelTargetConfig.levelTargetList[0].collectType, LevelCollectType::Bear);
    // Key 9 is no base colour and is dropped, and the colours that the object leaves out get -1.
    EXPECT_EQ(level->colorWeightDic.Values(), (Cells{40, -1, -1, -1, -1}));
    EXPECT_FALSE(level->elementConfigArr[2].IsFlexType());
    ASSERT_EQ(level->magicLampList.size(), 1u);
    // The pair [1,1001] names tiles: 1001 is row 1, column 1, which is cell 1 * 2 + 1 = 3. The
    // other two entries are no such lists and are skipped.
    EXPECT_EQ(level->magicLampList[0]->areaIndexList, (Cells{1, 3}));

    // A row of bear-box settings needs a field for each bear box that it holds and for no other cell.
    const auto bears = [&](const char* rows) {
        // Puts bear boxes on cells 0 and 3, the first column of one row and the second of the
        // next.
        return load(R"("BarrierConfig":["311,","0,312"],)" + std::string(rows));
    };
    // Row "1" has the one field that cell 0 needs. Row "2," has two: the 2 belongs to cell 2,
    // which has no bear box and is ignored, and the empty one is that of cell 3, which gets no
    // setting.
    const auto short_ = bears(R"("bearBoxGenTypeConfigDic":["1","2,"])");
    ASSERT_TRUE(short_);
    EXPECT_EQ(short_->bearBoxGenTypeConfigDic.Values(), (std::vector{RandomGenType::Yes}));
    ASSERT_TRUE(bears(R"("bearBoxGenTypeConfigDic":["",",1"])"));

    Log::SetConsoleLevel(LogLevel::Silent);
    EXPECT_FALSE(bears(R"("bearBoxGenTypeConfigDic":["1","1"])")) << "no field for the second row's bear box";
    for (const char* broken : {R"("FlexConfig":[""])", R"("SkyConfig":["1",""])", R"("tntConfigDic":[{},{}])",
                               R"("photoConfigDic":[{"Key":1}])", R"("hamsterConfigList":[2])", R"("blindsDic":4)"})
        EXPECT_FALSE(load(broken)) << broken;
}

// A number that a reader refuses is refused by the writers first, in the same words: the editor saves no level that
// will not load. Every number of every section is tried at the ends of what its field holds.
TEST(LevelFile, NoWriterSavesANumberThatTheReaderRefuses) {
    const auto level = LevelWithEverySection();
    // Gives the message of a refusal, or an empty text when the attempt went through. Any other
    // exception is let out and fails the test.
    const auto refusal = [](auto attempt) -> std::string {
        try {
            attempt();
        } catch (const LevelFormatError& error) {
            return error.what();
        }
        return "";
    };
    for (const LevelFile::Section& section : LevelFile::Sections()) {
        if (!section.rows) continue;
        for (const LevelFile::Datum& stored : section.rows(*level)) {
            for (size_t column = 0; column < section.columns.size(); ++column) {
                const LevelFile::Column& kind = section.columns[column];
                if (kind.notation != LevelFile::Notation::Number) continue;
                const bool isByte = kind.width == LevelFile::Width::Byte;
                // A byte is tried at 0 and 255, a wider field at -32768 and 32767.
                for (const int end : {isByte ? 0 : int(INT16_MIN), isByte ? int(UINT8_MAX) : int(INT16_MAX)}) {
                    LevelFile::Datum row = stored;
                    row.items.at(column) = end;
                    // Take writes into the level it is given, so each attempt needs a new one.
                    auto scratch = LevelWithEverySection();
                    const std::string read = refusal([&] { section.Take(*scratch, row, false); });
                    // The rule is checked in one direction: where the reader accepts, the writer
                    // may still be stricter.
                    if (read.empty()) continue;
                    EXPECT_EQ(refusal([&] { section.Check(*level, row); }), read)
                        << section.keyword << " " << kind.name << " " << end;
                }
            }
        }
    }
    // 256 is at neither end of a field, so the loops above do not try it. It goes through the
    // three whole writers rather than the check of one row.
    level->picnicClothDic.begin()->second->collectCount = 256;
    for (const auto& save : std::initializer_list<std::function<void()>>{
             [&] { level->SaveToBytes(); }, [&] { LevelText::Write(*level); }, [&] { level->SaveLevelConfig(); }}) {
        EXPECT_NE(refusal(save).find("must ask for 1 to 255 pieces, not 256"), std::string::npos);
    }
}
