// One account on two devices: whichever copy of the save a start keeps, a period paid on either device stays paid.
#include "lab/Driver.h"

#include "engine/core/Json.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/shop/SpinData.h"

#include <gmock/gmock.h>

namespace two_devices {

// The end of an event's run that one device settled, an hour before the lab's clock begins.
constexpr int64_t kRanOut = Driver::kEpochMs - TimeU::kMsPerHour;

// What one device paid of the day: its sign-in, its spins' period begun, and an event's run settled.
void PayToday(ValueMap* copy = nullptr) {
    const int64_t now = TimeU::Now();
    const auto [dayStart, dayEnd] = PeriodOf::LocalDay(now);
    DailySignData sign = PlayerData::GetDailySignData();
    sign.paidDays.Pay(now, dayStart, dayEnd);
    sign.lastSignTime = now;
    SpinData spin = PlayerData::GetSpinData();
    spin.periodsBegun.Pay(now, SpinData::PeriodStart(now), SpinData::NextPeriodStart(now));
    SettledRuns settled = PlayerData::GetSettledRuns();
    settled.Note(7, kRanOut);
    if (!copy) {
        PlayerData::SetDailySignData(sign);
        PlayerData::SetSpinData(spin);
        return PlayerData::SetSettledRuns(settled);
    }
    (*copy)["kDailySignData"] = Json::Write(sign);
    (*copy)["kSpinData"] = Json::Write(spin);
    (*copy)["kSettledRuns"] = Json::Write(settled);
}

// This device's save at level 25 and the account's cloud copy, as the other device left it, at `copyLevel`; the day
// paid on `paidHere` or on the other.
void SaveOnTwoDevices(Driver& driver, int copyLevel, bool paidHere) {
    driver.SaveReturningPlayer(25);
    DailySignData sign = PlayerData::GetDailySignData();
    sign.lastSignTime = TimeU::Now() - TimeU::kMsPerDay; // yesterday, on both
    PlayerData::SetDailySignData(sign);
    PlayerServer::LoadData_FromLocal();
    ValueMap copy = PlayerServer::CopySaves();
    copy["kCurrentLevelId"] = copyLevel;
    if (paidHere)
        PayToday();
    else
        PayToday(&copy);
    FirebaseMgr::InitCrashlitics();
    driver.WaitUntil("the cloud", &FirebaseMgr::IsFirestoreReady);
    FirebaseMgr::SaveToServer(PlayerServer::SocialAccountId(), copy, {});
    driver.Wait(0.5f);
}

void ExpectTodayPaid(int level) {
    const int64_t now = TimeU::Now();
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), level) << "the copy that the start keeps";
    EXPECT_FALSE(DailySignU::CanSign(PlayerData::GetDailySignData(), now)) << "the day's sign-in pays once";
    EXPECT_TRUE(PlayerData::GetSpinData().periodsBegun.IsPaid(now));
    EXPECT_EQ(PlayerData::GetSettledRuns().Times(7, kRanOut), 1) << "settled once, on either device";
}

}

using namespace two_devices;

// The other device went further on: its copy replaces this save, which keeps what it paid today.
TEST(TwoDevices, ACopyFurtherOnKeepsWhatThisDevicePaid) {
    Driver driver;
    SaveOnTwoDevices(driver, 30, true);
    driver.Launch();
    ExpectTodayPaid(30);
}

// This save is further on and stays: it takes what the other device paid today, and sent to the copy.
TEST(TwoDevices, ASaveFurtherOnTakesWhatTheOtherDevicePaid) {
    Driver driver;
    SaveOnTwoDevices(driver, 20, false);
    driver.Launch();
    ExpectTodayPaid(25);
}
