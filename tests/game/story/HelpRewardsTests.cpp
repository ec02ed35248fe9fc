#include "engine/core/DateTime.h"
#include "engine/core/Frame.h"
#include "game/config/HomeTables.h"
#include "game/config/StoryTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/follow/Followers.h"
#include "game/events/ActivityMgr.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "lab/Script.h"

#include <gmock/gmock.h>

using testing::UnorderedElementsAre;

namespace {

class StoryGift : public testing::Test {
protected:
    StoryGift() {
        GameMgr::isLoadUserData = true;
        PlayerData::SetHelpSceneId(2);
        HelpRewardCFG::items = {{.Id = 1, .Type = 1, .Reward = "2_100"},
                                {.Id = 2, .Type = 1, .Reward = "2_200"},
                                {.Id = 7, .Type = 2, .Reward = "2_500"}};
    }
    static HelpRewardsData& Gifts() { return PlayerData::GetHelpRewardsData(); }
};

TEST_F(StoryGift, TheTwentiethLevelStartOnALaterDayTriggersTheGiftAndTheClaimMovesOn) {
    HelpRewardsData& gifts = Gifts();
    gifts.state = 1;
    gifts.rewardsTime = TimeU::Now();
    for (int i = 0; i < 25; ++i) HelpRewardsU::EnterLv();
    EXPECT_EQ(gifts.state, 1) << "not on the day the wait began";
    gifts.rewardsTime = TimeU::Now() - 2 * 86'400'000;
    for (int i = 0; i < 19; ++i) HelpRewardsU::EnterLv();
    EXPECT_EQ(gifts.EnterLvTimes, 19);
    HelpRewardsU::EnterLv();
    EXPECT_EQ(gifts.state, 4);
    EXPECT_EQ(gifts.EnterLvTimes, 0);

    ASSERT_TRUE(HelpRewardsU::CheckPlayShow());
    HelpRewardsU::PlayShow();
    EXPECT_EQ(gifts.state, 2);
    EXPECT_EQ(HelpRewardsU::GetCurRewards().ToStr(), "2_100");
    HelpRewardsU::PickedRewards();
    EXPECT_EQ(gifts.state, 3);
    EXPECT_EQ(gifts.rewardsIndex, 1);
    HelpRewardsU::PickedRewards();
    EXPECT_EQ(gifts.rewardsIndex, 1) << "a second claim is refused";
    gifts.rewardsIndex = 2;
    EXPECT_EQ(HelpRewardsU::GetCurRewards().ToStr(), "2_200") << "a gift without its row is the second row's";
}

// A gift falls due once on a calendar day: a clock turned back to a day that had one, or forward to it again, brings
// none, where an honest next day does.
TEST_F(StoryGift, ADayThatHadAGiftBringsNoOtherWhateverTheClockSays) {
    const int64_t day = 86'400'000, first = DateTime(2026, 5, 4, 12).Stamp();
    PlayerData::SetFirstLoginTime(first - 30 * day);
    HelpRewardsData& gifts = Gifts();
    gifts = {.state = 3, .rewardsTime = first - day};
    struct Step {
        const char* what;
        int64_t now;
        bool gift;
    };
    const Step steps[] = {
        {"a day after the last gift", first, true},
        {"the honest next day", first + day, true},
        {"the clock back a day", first + 2 * 3'600'000, false},
        {"forward to the day again", first + day + 3'600'000, false},
        {"a day before the save began", first - 40 * day, false},
        {"the next day after it", first + 2 * day, true},
    };
    for (const Step& step : steps) {
        TimeU::TravelTo(step.now);
        for (int start = 0; start < 20; ++start) HelpRewardsU::EnterLv();
        EXPECT_EQ(gifts.state == 4, step.gift) << step.what;
        if (gifts.state != 4) continue;
        HelpRewardsU::PlayShow();
        HelpRewardsU::PickedRewards();
        EXPECT_EQ(gifts.state, 3) << step.what << ": claimed";
    }
}

TEST_F(StoryGift, NoGiftWaitsInTheFirstRoom) {
    PlayerData::SetHelpSceneId(1);
    Gifts().state = 1;
    Gifts().rewardsTime = 0;
    for (int i = 0; i < 30; ++i) HelpRewardsU::EnterLv();
    EXPECT_EQ(Gifts().state, 1);
}

TEST_F(StoryGift, AGiftIsHandedOverInARoomThatIsFinished) {
    PlayerData::SetHelpSceneId(2);
    GameMgr::HadDownloadedSceneList = {5, 1};
    EXPECT_THAT(HelpRewardsU::GiftSceneCandidates(), UnorderedElementsAre(1));
    PlayerData::SetHelpSceneId(3);
    GameMgr::HadDownloadedSceneList = {};
    EXPECT_THAT(HelpRewardsU::GiftSceneCandidates(), UnorderedElementsAre(1, 2));
}

}

namespace {

// Home with a story gift waiting on its button: the finger over it, once a visit, until it is followed or missed.
class StoryGiftFinger : public testing::Test {
protected:
    StoryGiftFinger() {
        driver.SaveStoryGiftIn(70, 2, 5);
        PlayerData::SetFingerGuideEndMask(0); // a returning player has seen every hint through
        driver.Launch();
        // No pop-up of the visits stands over home at their ends.
        AutoPopupAlertCFG::items.clear();
        ActivityMgr::popupActivityList.clear();
        GameMgr::isBpBuyPopuped = true;
        Arrived();
    }
    // Past the visit's pop-ups, to the queue's end and the finger's moment.
    void Arrived() {
        driver.WaitForHome();
        Script::Run(driver, "dismiss 5");
        driver.Wait(1);
    }
    void VisitAgain() {
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        Arrived();
    }
    bool FingerOverTheGift() const {
        const Ref<MainSceneUI> home = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey);
        return home && home->startBtnFinger && home->startBtnFinger->node->ActiveInHierarchy() &&
               home->startBtnFinger->followParent == home->helpRewardsPoint;
    }
    static bool Ended() { return PlayerData::FingerGuideEndMask() & NewFriendExperienceU::HelpRewardsBtn; }
    static bool Running() { return NewFriendExperienceU::IsInFingerGuideUsing(NewFriendExperienceU::HelpRewardsBtn); }

    Driver driver;
};

}

// A tap on any other button hides the finger and counts a miss; the next visit points again, and a second miss ends
// it for good: no visit after points at the gift, which still waits on its button.
TEST_F(StoryGiftFinger, GoesAtATapElsewhereAndEndsAtTheSecondMiss) {
    ASSERT_TRUE(FingerOverTheGift());
    EXPECT_TRUE(Running());
    driver.Tap("MainSceneUI/StarBar");
    driver.Wait(0.5f);
    EXPECT_FALSE(FingerOverTheGift()) << "the first tap elsewhere";
    EXPECT_FALSE(Running());
    EXPECT_FALSE(Ended()) << "one miss";

    VisitAgain();
    ASSERT_TRUE(FingerOverTheGift()) << "the next visit";
    driver.Tap("MainSceneUI/StarBar");
    driver.Wait(0.5f);
    EXPECT_FALSE(FingerOverTheGift());
    EXPECT_TRUE(Ended()) << "the second miss";

    VisitAgain();
    EXPECT_FALSE(FingerOverTheGift());
    EXPECT_EQ(PlayerData::GetHelpRewardsData().state, 2);
    EXPECT_TRUE(driver.Find("HelpRewardsBtn(Clone)"));
}

// Followed, the finger goes and its misses are forgotten: a miss on a later visit is a first one again.
TEST_F(StoryGiftFinger, FollowedItForgetsAMissBefore) {
    driver.Tap("MainSceneUI/StarBar");
    driver.Wait(0.5f);
    VisitAgain();
    ASSERT_TRUE(FingerOverTheGift());
    driver.Tap("HelpRewardsBtn(Clone)");
    driver.Wait(0.5f);
    EXPECT_FALSE(FingerOverTheGift());
    EXPECT_FALSE(Running());
    EXPECT_FALSE(Ended());
    EXPECT_EQ(PrefsU::GetInt(NewFriendExperienceU::kFingerGuideFailMaskKey, 0) & NewFriendExperienceU::HelpRewardsBtn,
              0);
}

// A box still ahead on the gift scene's bar hangs a bubble under it: the gifts it waits for in its language's own
// plural form, and a line for each reward it holds.
TEST(StoryGiftBar, ABoxAheadCountsItsGiftsInTheLanguagesFormAndShowsWhatItHolds) {
    Driver driver({.language = "pl"});
    Gallery::Open(driver, "StoryGiftScene");
    struct Case {
        int claimed;
        const char* box;
        const char* says;
    };
    for (const Case& c : {Case{14, "Box15", "Jeszcze 1 prezent "}, Case{3, "Box15", "Jeszcze 12 prezentów"},
                          Case{8, "Box30", "Jeszcze 22 prezenty"}}) {
        PlayerData::GetHelpRewardsData().totalGetTimes = c.claimed;
        driver.Tap(c.box);
        driver.Wait(0.4f);
        const Ref<Node> bubble = driver.Find("_tipsPage");
        ASSERT_TRUE(bubble);
        EXPECT_THAT(driver.TextOf("_tipsPage"), testing::HasSubstr(c.says)) << c.box << " after " << c.claimed;
        int lines = 0;
        bubble->ForEachInSubtree(false, [&](const Node& each) { lines += bool(each.GetComponent<OneRewardTip>()); });
        const int step = std::stoi(std::string(c.box).substr(3));
        const auto row = std::ranges::find_if(HelpRewardCFG::Rows(),
                                              [&](const HelpRewardVo& r) { return r.Type == 2 && r.Id == step; });
        ASSERT_NE(row, HelpRewardCFG::Rows().end());
        EXPECT_EQ(lines, RewardConfigSet::ParseStr(row->Reward).Count()) << c.box;
        driver.Tap(c.box); // closed again, for the next
        driver.Wait(0.4f);
    }
}

// Each box of the bar answers a tap on its middle, in every shape: the info button beside the last one keeps clear of
// it, so that a finger on the box asks what the box holds and does not open the bar's rules.
TEST(StoryGiftBar, EveryBoxAnswersATapOnItsMiddle) {
    Driver driver;
    Gallery::Open(driver, "StoryGiftScene");
    PlayerData::GetHelpRewardsData().totalGetTimes = 0;
    for (const Vec2Int size : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}}) {
        driver.Resize(size);
        driver.Wait(0.2f);
        for (const char* box : {"Box7", "Box15", "Box22", "Box30"}) {
            const Ref<Node> face = driver.Find(std::string(box) + "/Box");
            ASSERT_TRUE(face) << box;
            driver.TapAt(driver.ScreenPointOf(face));
            driver.Wait(0.4f);
            ASSERT_FALSE(UIMgr::Instance()->HasAlert1()) << box << " in " << size.x << "x" << size.y << ": the rules";
            EXPECT_TRUE(driver.Find("_tipsPage")->GetComponent<TipsRewardsPage>()->isOnShow()) << box;
            driver.Tap(box); // closed again, for the next
            driver.Wait(0.4f);
        }
    }
}
