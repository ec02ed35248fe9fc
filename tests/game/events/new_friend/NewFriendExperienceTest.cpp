/*
 * Drives the finger hints and the star repair of NewFriendExperienceU and checks what they leave
 * in the saved prefs, the player data and the mask of running hints. A hint is started with
 * EnterFingerGuide and then closed either by FingerGuideUsed, a success, or by OutFingerGuide, a
 * miss. Misses gather in a stored fail mask until a second one in a row moves the hint to the
 * player's end mask. The tests count on starting from empty state: a miss left over from the first
 * would break the second's final check.
 */
#include "game/events/new_friend/NewFriendExperienceU.h"

#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"

#include <gtest/gtest.h>

namespace NF = NewFriendExperienceU;

namespace {

int FailMask() { return PrefsU::GetInt(NF::kFingerGuideFailMaskKey, 0); }

// The hint has to be started first, because a miss reported for one that is not running counts
// nothing.
void MissOnce(int mask) {
    NF::EnterFingerGuide(mask);
    NF::OutFingerGuide(mask);
}

// At namespace scope so that the captureless observer can reach it and it outlives the test that
// registers it.
int fingerRequests = 0;

}

TEST(NewFriendHints, TwoMissesInARowEndACountedHintForGood) {
    MissOnce(NF::HelpRewardsBtn);
    EXPECT_EQ(FailMask(), NF::HelpRewardsBtn);
    // A success in between starts the count again.
    NF::EnterFingerGuide(NF::HelpRewardsBtn);
    NF::FingerGuideUsed(NF::HelpRewardsBtn);
    EXPECT_EQ(FailMask(), 0);
    MissOnce(NF::HelpRewardsBtn);
    MissOnce(NF::HelpRewardsBtn);
    EXPECT_EQ(PlayerData::FingerGuideEndMask(), NF::HelpRewardsBtn);
    // Ending a hint also clears its miss, so its mark stands in the end mask alone.
    EXPECT_EQ(FailMask(), 0);
    NF::EnterFingerGuide(NF::HelpRewardsBtn);
    EXPECT_EQ(NF::FingerGuideUsingMask, 0) << "an ended hint never starts again";

    // A second report for one showing counts nothing.
    NF::EnterFingerGuide(NF::HelpDecrateBtn);
    NF::OutFingerGuide(NF::HelpDecrateBtn);
    // Were this counted, it would be the second miss in a row: the hint would end and the fail
    // mask would read 0.
    NF::OutFingerGuide(NF::HelpDecrateBtn);
    EXPECT_EQ(FailMask(), NF::HelpDecrateBtn);

    // The event button and the level-11 hint keep no count here.
    for (const int mask : {NF::ActivityBtn_, NF::TempHelp}) {
        MissOnce(mask);
        MissOnce(mask);
    }
    EXPECT_EQ(FailMask(), NF::HelpDecrateBtn);
    EXPECT_EQ(PlayerData::FingerGuideEndMask(), NF::HelpRewardsBtn);
}

TEST(NewFriendHints, ScreensAskWhichRunningHintWins) {
    NF::EnterFingerGuide(NF::TempHelp);
    NF::EnterFingerGuide(NF::HelpDecrateBtn);
    NF::EnterFingerGuide(NF::HelpRewardsBtn);
    NF::EnterFingerGuide(NF::ActivityBtn_);
    // All four hints run here, and the one started last wins neither question.
    EXPECT_EQ(NF::GetShowHelpBtnFingerType(), NF::TempHelp);
    EXPECT_EQ(NF::GetUsingFingerGuideMask(), NF::HelpRewardsBtn);
    NF::FingerGuideUsed(NF::TempHelp);
    NF::FingerGuideUsed(NF::HelpRewardsBtn);
    EXPECT_EQ(NF::GetShowHelpBtnFingerType(), NF::HelpDecrateBtn);
    EXPECT_EQ(NF::GetUsingFingerGuideMask(), NF::ActivityBtn_);
    NF::Reset();
    EXPECT_EQ(NF::GetShowHelpBtnFingerType(), NF::None);
    EXPECT_EQ(FailMask(), 0) << "a level start drops the hints without counting a miss";
}

TEST(NewFriendHints, TheDecorationAndGiftHintsComeWhenDue) {
    // With this hint ended, level 12 has nothing to offer, while level 11 still gives TempHelp.
    PlayerData::SetFingerGuideEndMask(NF::HelpDecrateBtn);
    PlayerData::SetMaxUnlockLevelId(11);
    EXPECT_EQ(NF::CheckDecorateGuide(), NF::TempHelp) << "at level 11 even when the other has ended";
    EXPECT_TRUE(NF::IsInFingerGuideUsing(NF::TempHelp));
    PlayerData::SetMaxUnlockLevelId(12);
    EXPECT_EQ(NF::CheckDecorateGuide(), NF::None);

    HelpRewardsData& gift = PlayerData::GetHelpRewardsData();
    gift.state = 4;
    EXPECT_EQ(NF::PeekFingerGuide(false), NF::None);
    EXPECT_EQ(NF::PeekFingerGuide(true), NF::HelpRewardsBtn);
    gift.state = 2;
    EXPECT_EQ(NF::TryShowFingerGuide(), NF::HelpRewardsBtn);
    EXPECT_TRUE(NF::IsInFingerGuideUsing(NF::HelpRewardsBtn));
}

TEST(NewFriendHints, TheStartButtonFingerIsDecidedOnceForEachLevelStart) {
    ObserverMgr::addObserver("MainSceneUI_ShowGameStartFinger", [] { ++fingerRequests; });
    const struct {
        int level;
        bool won;
        int guided;
        int requests;
    } cases[] = {
        {2, false, NF::None, 0}, {3, false, NF::None, 1}, {4, false, NF::None, 1},          {5, false, NF::None, 0},
        {3, true, NF::None, 0},  {4, true, NF::None, 1},  {4, true, NF::HelpRewardsBtn, 0},
    };
    for (const auto& c : cases) {
        // Opens the decision again; without it only the first case would be decided.
        NF::Reset();
        fingerRequests = 0;
        PlayerData::SetMaxUnlockLevelId(c.level);
        NF::CheckGameStartGuideFinger(c.won, c.guided);
        // Alone, this call would ask for the finger at level 3. The case {3, true} still expects
        // 0, so a first decision against the finger holds too.
        NF::CheckGameStartGuideFinger(false, NF::None);
        EXPECT_EQ(fingerRequests, c.requests) << c.level << " " << c.won;
    }
}

TEST(NewFriendStars, OlderSavesGetTheirStarsBackOnce) {
    const struct {
        std::string version;
        int level, scene;
        std::vector<int> decorated;
        int stars;
    } cases[] = {
        {"2.17.0", 30, 7, {}, 0},                                                            // too new
        {"2.16.9", 1, 7, {}, 0},                                                             // a new account
        {"2.16.9", 30, 7, {}, 10},  {"2.16.9", 30, 17, {}, 0}, {"2.16.9", 30, 1, {1001}, 0}, // only the free first task
        {"2.16.9", 30, 16, {}, 10},
    };
    for (const auto& c : cases) {
        // Clears the mark that an earlier case's repair left, which would stop this one.
        PlayerData::SetFuncMask(0);
        PlayerData::SetFirstLoginVersion(c.version);
        PlayerData::SetMaxUnlockLevelId(c.level);
        PlayerData::SetHelpSceneId(c.scene);
        PlayerData::GetHelpGameData().mHadDecoratedIdList = c.decorated;
        PlayerData::SetStarCount(5);
        NF::RepairNewbiTestStar();
        // The second repair must add nothing: a paid case ends at 5 + 10 = 15, not 25.
        NF::RepairNewbiTestStar();
        EXPECT_EQ(PlayerData::StarCount(), 5 + c.stars) << c.version << " scene " << c.scene;
        // The mark is set even where no stars were due.
        EXPECT_EQ(PlayerData::FuncMask() & NF::kNewFriendExperienceStarFixed, NF::kNewFriendExperienceStarFixed);
    }
}
