// Reading unfinished-level files of both versions, built here byte by byte.
#include "engine/storage/BytesU.h"
#include "game/level/cache/LevelCacheData.h"

#include <gtest/gtest.h>

using namespace BytesU;

namespace {

// A file of one level whose board is two cells: a red piece on glass of two hits, and a cell with nothing.
struct FileBuilder {
    int version = 2;
    bool debug = false;
    int skyOfFirstCell = 0; // none
    // The lists are written from index 0, so 20 ends with the hives and the tesla entry at index
    // 22 needs at least 23.
    int lists = 25;         // how many of the lists at the end it holds
    bool frameTail = true;
    bool skyHp = true; // an older writer kept none for the second cotton candy
    // Build appends here and never clears it, so each builder can make only one file.
    Buffer bytes;

    // Stands at each place where a debug file holds a text, and writes nothing otherwise.
    void Text() {
        if (debug) WriteStringUTF8("note", bytes);
    }

    // The order and width of these writes are the format itself: one value too many or too few
    // shifts everything read after it. The version changes just its own number and the scene byte,
    // so a caller who wants an older file must also set the lists, tail and sky fields.
    Buffer Build() {
        WriteUInt16(version, bytes);
        WriteString("2.34.0", bytes);
        WriteByte(0, bytes);
        WriteUInt16(12, bytes);
        WriteByte(debug ? 1 : 0, bytes);
        Text();
        WriteByte(0, bytes); // start flags
        WriteByteArr_ByteLen(std::vector{21, 22}, bytes);
        WriteByteArr_ByteLen(std::vector<int>{}, bytes);
        if (version == 2) WriteByte(0, bytes); // in the scene
        Text();
        // Only the fourth of the nine fields is not zero, so a reader that is one byte off does
        // not find 7 in usedStep.
        for (int field = 0; field < 9; ++field) WriteByte(field == 3 ? 7 : 0, bytes); // seven moves used
        WriteByte(0, bytes);
        WriteUInt16(0, bytes);
        for (int field = 0; field < 5; ++field) WriteByte(0, bytes);
        WriteByte(1, bytes); // one goal
        WriteUInt16(2, bytes);
        WriteUInt16(5, bytes);
        WriteByte(0, bytes); // presets
        WriteByte(0, bytes); // count controls
        WriteByte(0, bytes); // bedside tables
        WriteByte(0, bytes); // top hats
        Text();
        WriteByte(2, bytes); // cells
        Text();
        // The flags come to 7 for a cell with ground and a piece, or 135 with a sky as well; a
        // cell of 0 is read back as null.
        WriteByte(1 | 2 | 4 | (skyOfFirstCell ? 128 : 0), bytes);
        Text();
        WriteByte(2, bytes); // Glass2
        WriteByte(2, bytes); // two hits
        Text();
        WriteUInt16(1, bytes); // a red piece
        // These three slots hold no data here, yet each still has its debug text.
        for (int slot = 0; slot < 3; ++slot) Text();
        Text();
        if (skyOfFirstCell) {
            WriteByte(skyOfFirstCell, bytes);
            if (skyOfFirstCell == 11 && skyHp) WriteByte(3, bytes);
        }
        Text();
        WriteByte(0, bytes); // the second cell is empty
        Text();
        Text();
        // A count of 0 is a whole empty list, which is read as present; a list whose count byte is
        // not in the file is read as null.
        for (int list = 0; list < lists; ++list) {
            const bool isTesla = list == 22;
            WriteByte(isTesla ? 1 : 0, bytes);
            if (isTesla) {
                WriteByte(9, bytes);
                WriteUInt16(40, bytes);
                WriteByte(1, bytes);
            }
            Text();
        }
        // The tail is six bytes: 2 + 1 + 2 + 1. The 6 comes back as the startIndex of the first
        // state.
        if (frameTail) {
            WriteUInt16(1, bytes);
            WriteByte(1, bytes);
            WriteInt16(6, bytes);
            WriteByte(2, bytes);
        }
        return bytes;
    }
};

// The four steps share one position and must run in file order. The check at the end catches bytes
// left unread, so each test that reads through here also proves the length. It is an EXPECT
// because an ASSERT cannot be used in a function that returns a value.
LevelCacheData Read(const Buffer& bytes) {
    LevelCacheData record;
    int position = 0;
    record.ReadHeadLine(bytes, position);
    record.ReadStartData(bytes, position);
    record.ReadNoneEnterSceneState(bytes, position);
    record.ReadLevel(bytes, position);
    EXPECT_EQ(position, int(bytes.size()));
    return record;
}

TEST(LevelCacheRead, ASecondVersionFileReadsWholeAndTheSameWithItsDebugTexts) {
    for (const bool debug : {false, true}) {
        FileBuilder file{.debug = debug};
        const LevelCacheData record = Read(file.Build());
        EXPECT_EQ(record.readLevel, 12);
        EXPECT_EQ(record.startItemIdArr, (std::vector{21, 22}));
        EXPECT_EQ(record.usedStep, 7);
        ASSERT_EQ(record.levelGoalArr.size(), 1u);
        EXPECT_EQ(record.levelGoalArr[0].alreadyCollectCount, 5);
        ASSERT_EQ(record.elementArr.size(), 2u);
        // The asserts stop the test before a null record is dereferenced below.
        ASSERT_TRUE(record.elementArr[0] && record.elementArr[0]->ground && record.elementArr[0]->flex);
        EXPECT_EQ(record.elementArr[0]->ground->showHp, 2);
        EXPECT_EQ(record.elementArr[0]->flex->elementType, 1);
        EXPECT_FALSE(record.elementArr[1]);
        ASSERT_TRUE(record.teslaArr && record.teslaArr->size() == 1);
        EXPECT_EQ(record.teslaArr->at(0)->needCollectCount, 40);
        ASSERT_TRUE(record.frameCache);
        EXPECT_TRUE(record.frameCache->pending);
        EXPECT_EQ(record.frameCache->states.at(0).startIndex, 6);
    }
}

TEST(LevelCacheRead, AFirstVersionFileHasNoEntryStateLateListsOrFrames) {
    FileBuilder full{.version = 1, .lists = 20, .frameTail = false};
    const LevelCacheData withHives = Read(full.Build());
    EXPECT_EQ(withHives.noneEnterSceneState, NoneEnterSceneStateType::InScene);
    EXPECT_TRUE(withHives.hiveArr);
    EXPECT_FALSE(withHives.teslaArr);
    EXPECT_FALSE(withHives.frameCache);

    // One list fewer takes away the hives' count byte, so the array is null and not empty.
    FileBuilder shorter{.version = 1, .lists = 19, .frameTail = false};
    EXPECT_FALSE(Read(shorter.Build()).hiveArr);
}

TEST(LevelCacheRead, TheSecondCottonCandyKeepsItsHitsOnlyInTheSecondVersion) {
    FileBuilder second{.skyOfFirstCell = 11};
    const auto sky = Read(second.Build()).elementArr[0]->sky;
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->showHp, 3);

    // The first version knew no such sky, so its file holds no hit points for it: it is dropped and nothing skipped.
    FileBuilder first{.version = 1, .skyOfFirstCell = 11, .lists = 19, .frameTail = false, .skyHp = false};
    EXPECT_FALSE(Read(first.Build()).elementArr[0]->sky);
}

// Three cases are kept apart: no tail bytes give a null cache, a tail of zeros gives a cache
// without states, and a tail that breaks off throws.
TEST(LevelCacheRead, AnEmptyFrameTailIsNoFramesAndAShortOneFailsTheRead) {
    FileBuilder noFrames{.frameTail = false};
    Buffer bytes = noFrames.Build();
    EXPECT_FALSE(Read(bytes).frameCache);

    // The same buffer is extended, so these three bytes are the only difference from the file just
    // read.
    WriteUInt16(0, bytes);
    WriteByte(0, bytes);
    const LevelCacheData empty = Read(bytes);
    ASSERT_TRUE(empty.frameCache);
    EXPECT_TRUE(empty.frameCache->states.empty());

    FileBuilder shortTail{};
    Buffer cut = shortTail.Build();
    // Drops the last byte of the only frame state, leaving five of the tail's six.
    cut.pop_back();
    LevelCacheData record;
    int position = 0;
    record.ReadHeadLine(cut, position);
    record.ReadStartData(cut, position);
    record.ReadNoneEnterSceneState(cut, position);
    // The earlier steps run outside the try, so only an exception from ReadLevel can satisfy the
    // test.
    try {
        record.ReadLevel(cut, position);
        FAIL() << "a short frame tail was read";
    } catch (const std::out_of_range& error) {
        // Standard containers throw out_of_range too, so the exact text shows that the frame
        // reader raised it.
        EXPECT_STREQ(error.what(), "移动边框存档数据不完整。");
    }
}

} // namespace
