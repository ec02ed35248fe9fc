// The "tap to continue" line under the pages of a window shows once the window waits for the tap, so that a player
// is never left looking at a page without knowing how to leave it.
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

struct TapHint {
    const char* key;
    const char* textId;
    // For a window whose opener starts its pages, what the opener calls.
    void (*start)(const Ref<BaseAlert>&) = nullptr;
};

void StartMissionHelp(const Ref<BaseAlert>& window) { window.As<MissionHelpAlert>()->ShowNormal(nullptr); }
void StartPassGuide(const Ref<BaseAlert>& window) { window.As<BattlePassGuideAlert>()->ShowNormal(nullptr, false); }
void StartDuelGuide(const Ref<BaseAlert>& window) { window.As<OneOnOneGuideAlert>()->ShowNormal(nullptr); }

std::string WindowName(std::string_view key) { return std::string(key.substr(key.rfind('/') + 1)); }

class TapHints : public testing::TestWithParam<TapHint> {};

}

TEST_P(TapHints, ShowOnceTheWindowWaitsForTheTap) {
    Driver driver;
    driver.LaunchToHome(40);
    GameMgr::ReturnPhase = 1; // the welcome back only opens for an absence
    UIMgr::Instance()->ShowAlert(GetParam().key);
    const Ref<BaseAlert> window = driver.WaitForWindow(WindowName(GetParam().key));
    if (GetParam().start) GetParam().start(window);
    const std::string hint = LanguageMgr::GetText(GetParam().textId);
    driver.WaitUntil("the tap hint", [&] { return driver.Shows(hint); }, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TapHints,
    testing::Values(TapHint{"Prefabs/UI/MainScene/ReturnReward/ReturnRewardAlert", "1002022"},
                    TapHint{"Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceHelpAlert", "2004108"},
                    TapHint{"Prefabs_remote/UI/MysteriousPalace/MysteriousPalaceGetPickAlert", "2004108"},
                    TapHint{"Prefabs_remote/UI/Mission/Mission1/Mission1HelpAlert", "1002022", &StartMissionHelp},
                    TapHint{"Prefabs_remote/UI/Mission/Mission2/Mission2HelpAlert", "1002022", &StartMissionHelp},
                    TapHint{"Prefabs_remote/UI/PiggyBank/PiggyBankInfoAlert", "2006010"},
                    TapHint{"Prefabs_remote/UI/BalloonDog/BalloonDogHelpAlert", "2004108"},
                    TapHint{"Prefabs_remote/UI/BattlePass/BattlePassGuideAlert", "2012013", &StartPassGuide},
                    TapHint{"Prefabs_remote/UI/BalloonRace/BalloonRaceHelpAlert", "1002013"},
                    TapHint{"Prefabs_remote/UI/OneOnOne/OneOnOneGuideAlert", "1002013", &StartDuelGuide}),
    [](const testing::TestParamInfo<TapHint>& info) { return WindowName(info.param.key); });
