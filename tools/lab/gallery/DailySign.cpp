// The new sign-in of seven days, as it opens on a day it signs: the second day (two rewards, the stamp landing) and
// the seventh (every day uncovered, the big day's three rewards).
#include "lab/Gallery.h"

#include "game/debug/DebugInterface.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/PlayerData.h"

namespace {

void OpenNewSignIn(Driver& driver, int day) {
    driver.LaunchToHome();
    if (day == 7) {
        DebugInterface::Instance().NewDailySign_AddToSix();
    } else {
        PlayerData::GetNewDailySignData().weekSignCount = day - 2;
        DebugInterface::Instance().NewDailySign_Add();
    }
    driver.WaitForWindow("NewDailySignAlert", 10);
    driver.Wait(day == 7 ? 6 : 3); // the seventh day's fireworks die down
}

}

SCREEN(NewDailySignDay2) { OpenNewSignIn(driver, 2); }
SCREEN(NewDailySignDay7) { OpenNewSignIn(driver, 7); }
