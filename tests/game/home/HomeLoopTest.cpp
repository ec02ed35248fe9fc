// The whole road by real taps: home, the pre-level window, a won level, and home again with its coins landing.
#include "HomeVisit.h"

#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/home/bars/ResourceBars.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "lab/bot/Bot.h"

#include <set>

namespace {

// Plays one round trip from home through a won level and back, sampling the coin bar at each poll
// while the winnings fly in, so that its start, its counting and the pop-ups' waiting can all be
// checked afterwards.
class HomeLoop : public HomeVisit {};

TEST_F(HomeLoop, AWonLevelBringsItsCoinsHomeToTheBarBeforeThePopUps) {
    // Owed rewards are free of the limit, so this one opens on the way back.
    popups = {{.type = PopupEntryType::HelpGameGuide}};
    SaveAtSecondRoom(3);
    Launch();
    driver.WaitForWindow("Window")->OnCloseBtn();
    driver.WaitUntil("the walk to end", [] { return GameMgr::PopAlertOver; });

    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("playButton");
    driver.WaitForScene("LevelScene", 30);
    EXPECT_EQ(Bot(driver).Play(), BotOutcome::Won);
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", 40).As<LevelSucessAlert>();
    const int coinsWon = GameMgr::lastLevelHadGetCoinCount;
    ASSERT_GT(coinsWon, 0);
    journal.clear();
    driver.Tap(won->IsAdvertOffered() ? "continueSmallBtn_A2" : "continueBtn", 10);
    driver.WaitForScene("MainScene", 30);

    driver.WaitUntil("the home screen", [] { return scene() && scene()->mainSceneUI && scene()->isReady; });
    // The saved total already includes the winnings here, while the bar still has to count up to
    // it.
    const std::string real = NumberU::GetHumenReadStr(PlayerData::GoldCoin());
    std::set<std::string> shown;
    bool openedEarly = false;
    driver.WaitUntil("the coins to land", [&] {
        shown.insert(screen()->coinBar->ShownText());
        // Latches, so a pop-up seen at one poll before the coins land still fails the test later.
        openedEarly = openedEarly || (GameMgr::isNeedFlyCoinOrStar && !Shown().empty());
        return !GameMgr::isNeedFlyCoinOrStar;
    });
    EXPECT_TRUE(shown.contains(NumberU::GetHumenReadStr(PlayerData::GoldCoin() - coinsWon)));
    // More than two distinct texts means at least one besides the totals without and with the
    // winnings: the bar counted up rather than jumped.
    EXPECT_GT(shown.size(), 2u);
    EXPECT_EQ(screen()->coinBar->ShownText(), real);
    EXPECT_FALSE(openedEarly);
    driver.WaitForWindow("Window");
    // The save began at level 3, and the win moved it on by one.
    EXPECT_EQ(driver.TextOf("startBtn"), "Level 4");
}

}
