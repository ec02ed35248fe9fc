// What analytics learns at a launch: the device once, the player daily, and their spending weekly.
#include "game/launch/LaunchScene.h"

#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GlobalU.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

namespace {

// Counted in days from the first login: at a difference of 7 nothing is sent yet, at 8 the first
// weekly report can go out.
constexpr int kDaysBeforeWeeklyReports = 8;
constexpr int kReportWeekDay = 5; // Friday
constexpr float kTabletInches = 7;

// `report` sends its events and returns what to remember.
void ReportOnce(std::string_view key, int (*report)()) {
    // A missing key reads as -1, so any stored value from 0 up means the report has been made. A
    // report should therefore return 0 or more if it is to stay sent.
    if (PrefsU::GetInt(key, -1) >= 0) return;
    // Stored before the events go out: a report that fails halfway leaves this 0 behind and is not
    // repeated at the next launch.
    PrefsU::SetInt(key, 0);
    Guard(key, [&] { PrefsU::SetInt(key, report()); });
}

int ReportDeviceTier() {
    constexpr std::array kEvents{"MobileTypeHigh", "MobileTypeMidHigh", "MobileTypeMidLow", "MobileTypeLow"};
    const int level = DeviceU::PerformanceLevel;
    // The cast turns a negative level into a huge number, so one comparison sends levels below 0
    // and above 3 alike to "Other", with the level itself as K1.
    size_t(level) < kEvents.size() ? EventMgr::RuvEvent3(kEvents[level])
                                   : EventMgr::RuvEvent3("MobileTypeOther", "K1", std::to_string(level));
    return level;
}

int ReportTablet() {
    const float dpi = Os::Device().dpi;
    const Vec2 size = Display::Size();
    // Pixels along the diagonal divided by dpi give inches, and the last test rules out long,
    // narrow screens. 1536x2048 at 264 dpi is 2560 / 264 = 9.7 inches, and 18432 < 24576, so it is
    // a pad. 1080x2400 at 400 dpi is 6.6 inches and is not.
    const bool isPad = dpi > 0 && std::hypot(size.x, size.y) / dpi >= kTabletInches && size.y * 9 < size.x * 16;
    EventMgr::RuvEvent3(dpi <= 0 ? "MobileTypeIsUnkownifPadOrNot" : isPad ? "MobileTypeIsPad" : "MobileTypeIsNotPad");
    return isPad;
}

int ReportScreenClass() {
    // The tests run from the tallest down, each relying on those above having failed. A height of
    // exactly 2040 is class 2 with a second event; 1728 misses the strict test of class 3 and
    // lands in class 4, also with a second event.
    const int height = ScreenU::ds_height();
    const auto report = [](int screenClass, std::string_view event, bool isSpecial = false,
                           std::string_view also = {}) {
        EventMgr::RuvEvent3(event);
        if (isSpecial) EventMgr::RuvEvent3(also);
        return screenClass;
    };
    if (height >= 2400) return report(1, "MobileScreen_2400_max");
    if (height >= 2040) return report(2, "MobileScreen_2041_2399", height == 2040, "MobileScreen_2040");
    if (height > 1728) return report(3, "MobileScreen_1728_2040", !DeviceU::IsPad, "MobileScreen_1728_2040_NotPad");
    if (height >= 1440) return report(4, "MobileScreen_1440_1727", height == 1728, "MobileScreen_1728");
    return report(5, "MobileScreen_min_1439");
}

int ReportTextureCompression() {
    const DeviceFacts& device = Os::Device();
    EventMgr::RuvEvent3(device.supportsAstc ? "ASTC_YES" : "ASTC_NO");
    // Memory rounded up to the next half gigabyte and written in tenths: 3000 MB gives 7023 / 1024
    // = 6 halves, so 30; 3100 MB gives 7 halves, so 35.
    if (!device.supportsAstc) EventMgr::RuvEvent3(Format("ASTC_NO_{0}", 5 * ((2 * device.memoryMb + 1023) / 1024)));
    return device.supportsAstc;
}

int ReportLargestTexture() {
    EventMgr::RuvEvent3(Format("MaxTextureSize_{0}", Os::Device().maxTextureSize));
    return Os::Device().maxTextureSize;
}

// The order matters: the tablet answer must be stored before IsPad is read back from it, and
// ReportScreenClass reads IsPad. The read-back happens at every handheld launch, the report only
// once.
void ReportHandheld() {
    ReportOnce("device_isPad", ReportTablet);
    DeviceU::IsPad = PrefsU::GetInt("device_isPad") == 1;
    ReportOnce("mobileScreen", ReportScreenClass);
    ReportOnce("supportsASTC", ReportTextureCompression);
    ReportOnce("maxTextureSize", ReportLargestTexture);
    if (Prefs::GetInt("level_3_bygpu_used") != 0) return;
    // Marked as used whatever the value below is, so a level_3_bygpu set after this launch sends
    // nothing.
    Prefs::SetInt("level_3_bygpu_used", 1);
    if (Prefs::GetInt("level_3_bygpu") > 0) EventMgr::RuvEvent3("Level_3_ByGPU");
}

// From 1; each bound belongs to the tier below it.
int TierOf(double amount, std::initializer_list<double> bounds) {
    return 1 + int(std::ranges::count_if(bounds, [&](double bound) { return amount > bound; }));
}

void ReportPurchases() {
    IapData& purchases = PlayerData::GetIapData();
    if (purchases.totalPurchaseAmount > 0) {
        const bool onlyRemovedAds = purchases.iapRecordDic.size() == 1 && purchases.GetIapPurchaseCount("No_Ads") == 1;
        // An amount of 200 exceeds only the first bound and is tier 2; 1200 exceeds all four and
        // is tier 5.
        const int tier = TierOf(purchases.totalPurchaseAmount, {50, 200, 500, 1000});
        EventMgr::RuvEvent2(onlyRemovedAds ? "NAU" : Format("Paid{0}", tier));
    }
    // The week that closes becomes last week's, and the new week starts from nothing.
    purchases.lastWeekPurchaseAmount = purchases.weekPurchaseAmount;
    purchases.ResetWeeklyRecord();
    if (purchases.lastWeekPurchaseAmount > 0)
        EventMgr::RuvEvent2(Format("WPaid{0}", TierOf(purchases.lastWeekPurchaseAmount, {10, 20, 40, 100, 200})));
}

void CheckWeeklyReportTime() {
    constexpr std::string_view kKey = "kWeeklyEventTime";
    const int64_t now = TimeU::Now();
    const int64_t firstLaunch = PlayerData::FirstLoginTime();
    if (firstLaunch > 0 && TimeU::GetDateDays(now, firstLaunch) < kDaysBeforeWeeklyReports) return;
    const DateTime today = TimeU::DateTimeUtcNow().Date().AddHours(TimeU::kTurnHour);
    // Steps back to the latest Friday, today included. On a Wednesday (3 - 5 + 7) % 7 = 5 days
    // back; on a Friday 0, which before the turn hour puts the start in the future, hence the
    // second test below.
    const int64_t weekStart = today.AddDays(-((today.WeekDay() - kReportWeekDay + 7) % 7)).Stamp();
    // A week reported at a time the clock has not reached was one of a clock turned back since: the week counts from
    // now.
    if (PrefsU::GetLong(kKey) > now) PrefsU::SetLong(kKey, now);
    if (PrefsU::GetLong(kKey) >= weekStart || now < weekStart) return;
    // Saved before anything is sent, so a failure further down cannot send the same week twice.
    PrefsU::SetLong(kKey, now);

    ReportPurchases();
    const int adverts = PlayerData::WeeklyAdCount();
    // No adverts is its own group, Ad0; 1 to 10 give Ad1, 11 gives Ad2 and more than 280 give Ad6.
    EventMgr::RuvEvent2(Format("Ad{0}", adverts <= 0 ? 0 : TierOf(adverts, {10, 70, 140, 210, 280})));
    PlayerData::SetWeeklyAdCount(0);
    EventMgr::RuvEvent2(Format("Coin{0}", TierOf(PlayerData::GoldCoin(), {2000, 5000, 10000, 20000, 50000, 100000})));
}

}

// Must run while Last_Login_Time still holds the previous login, or the day would look already
// reported. The device reports stand before that test because they keep their own record of having
// been sent.
void LaunchScene::SendLoginEvents() {
    FirebaseMgr::SetUserId(false);
    if (GameMgr::isNewPlayer) EventMgr::RuvEvent("New_User_Login");
    ReportOnce("device_type", ReportDeviceTier);
    if (Os::Device().isHandheld) ReportHandheld();
    if (TimeU::isSameDay(GlobalU::Last_Login_Time, TimeU::Now())) return;
    EventMgr::RuvEvent2(PlayerData::isRecharge() ? "Paid" : "Unpaid");
    Guard("the weekly report", CheckWeeklyReportTime);
}
