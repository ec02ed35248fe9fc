/*
 * Drives the saved story progress through tasks done, rooms unlocked and boxes claimed, then
 * checks the helpers that pick speech lines, size sparkles and lay out the map. The fixture fills
 * the task and chapter tables before it initialises the configuration, and its tests reach one
 * shared record through PlayerData. Order matters within a test, as each call on the record
 * changes what the next one reads. The later tests need no fixture, since their functions work
 * from their arguments alone.
 */
#include "game/config/ConfigMgr.h"
#include "game/config/StoryTables.h"
#include "game/core/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HGPieces.h"
#include "game/story/HGSceneTalk.h"
#include "game/story/HelpGameData.h"
#include "game/story/StoryScrollMapAlert.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The row is keyed by the id as text, so a second call with the same id replaces the first row.
void Task(int id, std::string precedence, int cost = 1, int type = 1) {
    DecorationTaskCFG::items[std::to_string(id)] = {
        .DecorateId = id, .DecoorateType = type, .Precedence = precedence, .CostStarNumberNew = cost};
}

class StoryRecord : public testing::Test {
protected:
    StoryRecord() {
        // Id and SceneId differ for the second chapter on purpose: its tasks are found by 7, as
        // with 7001, while progress counts it as room 2.
        DecorationChapterCFG::items = {{"1", {.Id = 1, .SceneId = 1, .Reward = "2_100"}},
                                       {"2", {.Id = 2, .SceneId = 7, .Reward = ""}}};
        Task(1001, "0", 0);
        Task(1002, "", 1);
        Task(1003, "1001&1002", 2);
        // 1003 needs both ids, but 1004 stops reading at its zero, so the 1003 after it is not
        // required.
        Task(1004, "1001&0&1003", 3);
        Task(1005, "x", 5);
        Task(1900, "0", 0, 4);
        Task(7001, "0", 4);
        ConfigMgr::Instance()->Init();
    }

    static std::vector<int> OpenIds() {
        std::vector<int> ids;
        // The ids keep the list's own order, which ElementsAre then checks along with the
        // contents.
        for (const DecorationTaskVo* task : Record().GetCurrentNeedDecorationConfigList())
            ids.push_back(task->DecorateId);
        return ids;
    }
    static HelpGameData& Record() { return PlayerData::GetHelpGameData(); }
};

TEST_F(StoryRecord, TasksOpenOnceWhatTheyNameBeforeTheirFirstZeroIsDone) {
    HelpGameData& record = Record();
    // 1900 has no precondition either, yet its type 4 keeps it out of the list; 7001 belongs to
    // the other room.
    EXPECT_THAT(OpenIds(), ElementsAre(1001, 1002, 1005)) << "0, empty and no number need nothing";
    record.RecordHadDecoratedId(1001);
    EXPECT_THAT(OpenIds(), ElementsAre(1002, 1004, 1005)) << "1004 asks only for 1001";
    record.RecordHadDecoratedId(1002);
    // Recording an id twice must leave one entry in the list.
    record.RecordHadDecoratedId(1002);
    EXPECT_THAT(record.mHadDecoratedIdList, ElementsAre(1001, 1002));
    EXPECT_THAT(OpenIds(), ElementsAre(1003, 1004, 1005));
    // Each price is held against the whole balance, not a running sum: 1003 costs 2 and 1004 costs
    // 3, so both count with 3 stars although together they cost 5.
    PlayerData::SetStarCount(3);
    EXPECT_EQ(record.GetRedPointCount(), 2) << "1003 and 1004, not 1005";
}

TEST_F(StoryRecord, ARoomIsCompleteWhenEveryTaskButItsTalkersIsDone) {
    HelpGameData& record = Record();
    // -1 asks for the room in play. Its total is 1001 to 1005, without 1900.
    EXPECT_EQ(record.GetScenceTotalDecorationCount(-1), 5);
    EXPECT_FALSE(record.IsCurSceneHadDecoratedFinished(-1));
    for (const int id : {1001, 1002, 1003, 1004, 1005}) record.RecordHadDecoratedId(id);
    EXPECT_TRUE(record.IsCurSceneHadDecoratedFinished(-1));

    // Unlocking empties the done list, so room 1 can no longer be judged by its tasks; it counts
    // as finished because its id is below the current one.
    record.UnlockNewHelpScene();
    EXPECT_EQ(record.mCurrentHelpSceneId, 2);
    EXPECT_THAT(record.mHadDecoratedIdList, ElementsAre());
    EXPECT_EQ(PlayerData::HelpSceneId(), 2) << "saved under its own key too";
    EXPECT_TRUE(record.IsCurSceneHadDecoratedFinished(1)) << "an earlier room";
    EXPECT_FALSE(record.IsCurSceneHadDecoratedFinished(3)) << "a later one";
    EXPECT_EQ(record.GetScenceTotalDecorationCount(-1), 1) << "room 2 is the room of id 7";
}

TEST_F(StoryRecord, TheCompletionBoxIsGrantedOnceAndNotForNothing) {
    HelpGameData& record = Record();
    EXPECT_TRUE(record.TryPickCurSceneGrandRewardData());
    EXPECT_EQ(record.mHadGetFinishBoxSceneId, 1);
    EXPECT_FALSE(record.TryPickCurSceneGrandRewardData());
    record.UnlockNewHelpScene();
    GameMgr::isProfileItemDownloaded = false;
    record.mCurrentHelpSceneId = 5;
    // With the mark back at 0, the last check shows that a refused claim leaves it untouched.
    record.mHadGetFinishBoxSceneId = 0;
    EXPECT_FALSE(record.TryPickCurSceneGrandRewardData()) << "an unknown chapter beyond the packed rooms has no box";
    EXPECT_EQ(record.mHadGetFinishBoxSceneId, 0);
}

TEST_F(StoryRecord, TheCachedBoxIsRebuiltOnlyWhenForcedOrAfterAReset) {
    HelpGameData& record = Record();
    const RewardConfigSet first = record.GetScenceRewardConfigSet(false);
    EXPECT_THAT(first.ToStr(), testing::StartsWith("2_100"));
    // The table changes beneath the cached set, so an unchanged answer proves that the row was not
    // read again.
    DecorationChapterCFG::items.at("1").Reward = "2_999";
    EXPECT_EQ(record.GetScenceRewardConfigSet(false).ToStr(), first.ToStr());
    record.ResetSceneRewardSet();
    EXPECT_THAT(record.GetScenceRewardConfigSet(false).ToStr(), testing::StartsWith("2_999"));
}

TEST_F(StoryRecord, FinishingARoomAssignsRatherThanRaises) {
    HelpGameData& record = Record();
    record.FinishHelpGameScene(5);
    // The lower id comes second: a maximum would keep 5, an assignment leaves 3.
    record.FinishHelpGameScene(3);
    EXPECT_EQ(record.mMaxFinishHelpSceneId, 3);
}

TEST(StoryBubbles, ALineNeverFollowsItself) {
    int last = 0;
    // A single line has no alternative, so it may repeat itself.
    EXPECT_EQ(HGSceneTalk::PickLine(1, 0), 0);
    // From 0 the picks run 1, 0, 1, 0.
    for (int i = 0; i < 4; ++i) last = HGSceneTalk::PickLine(2, last);
    EXPECT_EQ(last, 0) << "two lines take turns, starting with the second";
    for (int i = 0; i < 200; ++i) {
        const int next = HGSceneTalk::PickLine(4, last);
        ASSERT_NE(next, last);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, 4);
        last = next;
    }
}

TEST(StoryPieces, TheSparkleOfAPieceGrowsWithItsAreaWithinItsBand) {
    struct Case {
        float area;
        bool skeleton, low, all;
        int count;
        float size;
    };
    // Setting only the last flag halves 35 to 18, rounded up, and in the last two rows 100 falls
    // to 50. Size follows the area alone here, from 0.5 through 0.7 to 0.9.
    for (const Case c : {Case{125, false, false, false, 35, 0.7f},
                         {125, false, false, true, 18, 0.7f},
                         {0, true, true, true, 10, 0.5f},
                         {5000, false, false, false, 100, 0.9f},
                         {5000, true, true, false, 50, 0.9f}}) {
        SCOPED_TRACE(c.area);
        const HGPieceU::Sparkles sparkles = HGPieceU::DoneSparkles(c.area, c.skeleton, c.low, c.all);
        EXPECT_EQ(sparkles.count, c.count);
        EXPECT_FLOAT_EQ(sparkles.startSize, c.size);
    }
}

}

namespace {

TEST(StoryMap, RowsRunFromComingSoonDownToTheFirstRoomAndOpenAtTheRoomInPlay) {
    // Starts true so that the false expected below must have been written by the call.
    bool firstLock = true;
    EXPECT_THAT(StoryScrollMapAlert::SceneIdsOf(5, false, 10, firstLock),
                ElementsAre(-1, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1));
    EXPECT_FALSE(firstLock);
    // The coming-soon row takes index 0 and room 10 index 1, so room 5 stands at 10 - 5 + 1 = 6.
    EXPECT_EQ(StoryScrollMapAlert::SelectIndexOf(5, false, 10, false), 6) << "room 5";
    EXPECT_EQ(StoryScrollMapAlert::SelectIndexOf(5, true, 10, true), 5)
        << "room 6, once 5 is done and its unlock shown";
    EXPECT_THAT(StoryScrollMapAlert::SceneIdsOf(1, true, 3, firstLock), ElementsAre(-1, 3, 2, 1, 0));
    EXPECT_TRUE(firstLock) << "the first room just finished: a spacer row and no dragging";
    // Room 1 is finished but its unlock has not been shown, so the map stays on it: 10 - 1 + 1 =
    // 10.
    EXPECT_EQ(StoryScrollMapAlert::SelectIndexOf(1, true, 10, false), 10) << "room 1";
}

}
