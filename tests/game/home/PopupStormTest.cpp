// Many of the game's own pop-ups due on one home visit, one of them broken: whatever the player presses, the walk
// reaches its end and the home screen takes touches again.
#include "lab/Driver.h"
#include "lab/Workers.h"

#include "engine/storage/Files.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

constexpr std::string_view kReturnRewardKey = "Prefabs/UI/MainScene/ReturnReward/ReturnRewardAlert";

class PopupStorm : public testing::Test {
protected:
    // At level 14, which unlocks the arrow, with a compensation mail waiting.
    void ArriveWithEverythingDue(bool returning) {
        driver.LaunchToHome(14);
        driver.WaitUntil("the first walk to end", [] { return GameMgr::PopAlertOver; });
        PlayerData::SetMaxUnlockLevelItemLevelId(13);
        PlayerData::SetMaxUnlockItemRewardLevelId(13);
        PlayerData::SetMailStr("1|2_150|11_2");
        // A return reward whose window cannot be made: it holds the other pop-ups back, then fails.
        if (returning) {
            GameMgr::ReturnPhase = 1;
            Assets::Provide(Format("Assets/Res/{0}", kReturnRewardKey), std::make_shared<Blob>());
        }
        GameMgr::PopAlertOver = false;
        arrows = PlayerData::GetItemData().GetItemInfo(12).itemCount;
        coins = PlayerData::GoldCoin();
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
    }

    // Presses what the player would, one way or another, until the walk ends.
    void PressThrough(const std::function<void(int)>& press) {
        for (int i = 0; i < 200 && !GameMgr::PopAlertOver; ++i) {
            for (const std::string_view name : {"MailAlert", "FlyRewardActivity"})
                if (driver.Window(name)) seen.insert(std::string(name));
            press(i);
            driver.Wait(0.5f);
        }
        Faults::Take();
        ASSERT_TRUE(GameMgr::PopAlertOver) << driver.Describe();
        const Ref<MainScene> scene = MainScene::Instance();
        ASSERT_TRUE(scene && scene->mainSceneUI);
        EXPECT_FALSE(scene->mainSceneUI->IsForbidClick());
        EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg());
        EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(12).itemCount, arrows + 3) << "the arrow of level 14, once";
        // The mail is collected with its coins, or kept for the next visit.
        const bool collected = PlayerData::MailStr().empty();
        EXPECT_EQ(PlayerData::GoldCoin(), coins + (collected ? 150 : 0));
        // The start button answers: the pre-level window opens.
        driver.Tap("startBtn");
        driver.WaitForWindow("GameStartAlert");
    }

    Driver driver;
    int arrows = 0;
    int coins = 0;
    std::set<std::string> seen;
};

TEST_F(PopupStorm, BackKeysAndTapsInTheMiddleEndTheWalk) {
    ArriveWithEverythingDue(true);
    PressThrough([&](int i) {
        if (i % 3 == 2) return driver.TapAt({540, 960});
        driver.PressBack();
        // Some windows keep their back key for the button they show.
        if (const std::optional<Vec2> point = driver.ReachablePoint(driver.Find("getBtn")))
            if (i % 6 == 5) driver.TapAt(*point);
    });
    EXPECT_EQ(seen, (std::set<std::string>{"MailAlert", "FlyRewardActivity"}));
}

TEST_F(PopupStorm, EveryControlInReachPressedTwiceInTurnEndsTheWalkPastABrokenWindow) {
    // Not a window: the booster's own presentation cannot be made either.
    Assets::Provide(Format("Assets/Res/{0}", FlyRewardActivity::kKey), std::make_shared<Blob>());
    ArriveWithEverythingDue(true);
    PressThrough([&](int i) {
        const std::vector<Ref<Node>> controls = driver.ReachableControls();
        if (controls.empty()) return driver.PressBack();
        // Twice, two frames apart, as a hurried thumb does.
        if (const std::optional<Vec2> point = driver.ReachablePoint(controls[size_t(i) % controls.size()])) {
            driver.TapAt(*point);
            driver.Step(2);
            driver.TapAt(*point);
        }
    });
    EXPECT_EQ(seen, std::set<std::string>{"MailAlert"});
}

// The booster that a level unlocks is owed from the moment the visit finds it due until its window has granted it.
TEST(BoosterGift, AKillBeforeItsWindowOpensLeavesItOwed) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string beforeFile = folder + "/before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(60);
        Driver driver({.dataFolder = folder});
        driver.SaveAtSecondRoom(14);
        PlayerData::SetMaxUnlockLevelItemLevelId(13);
        PlayerData::SetMaxUnlockItemRewardLevelId(13);
        std::ofstream(beforeFile) << PlayerData::GetItemData().GetItemInfo(12).itemCount;
        driver.Launch();
        driver.WaitUntil("the visit to find the gift due",
                         [] { return PlayerData::MaxUnlockLevelItemLevelId() == 14; });
        driver.Step();
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int before = 0;
    std::ifstream(beforeFile) >> before;

    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.WaitForWindow("FlyRewardActivity");
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(12).itemCount, before + 3);
}

}
