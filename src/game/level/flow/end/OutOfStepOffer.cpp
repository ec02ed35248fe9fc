/*
 * Works out what the out-of-moves window can offer: the purchase row and its discount, whether
 * adverts come into question and how many moves one gives, and which banners stand below. Nothing
 * is stored here; the answers are drawn from the tables, the player's data and the running events
 * at the moment of the call, so two calls can differ when those change in between. The banner
 * paths are built from each event's current theme, and the order in which the offers are tried
 * decides which ones get a place.
 */
#include "game/level/flow/end/OutOfStepOffer.h"

#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/StringEx.h"
#include "game/events/ActivityMgr.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"

#include <algorithm>
#include <charconv>

namespace OutOfStepOffer {
namespace {

constexpr std::string_view kRemote = "Assets/Res/Prefabs_remote/UI/";

ActivityTheme ThemeOf(ActivityType type) { return EndU::Events().GetActivityTheme(type); }

// The folder carries the theme and the prefab's name stays the same: NewYearGift_Spring and
// NewYearBanner give Assets/Res/Prefabs_remote/UI/NewYearGift_Spring/NewYearBanner.
std::string Themed(std::string_view folder, std::string_view name) {
    return Format("{0}{1}/{2}", kRemote, folder, name);
}

// An offer whose tier on sale is running and has a row of its own, over the content of its first tier, which every
// tier shares.
bool IsGiftRunning(ActivityType running, ActivityType kind) {
    return running != ActivityType::None && GameMgr::IsActivityDownloaded(kind) &&
           EndU::Events().IsActivityOpening(running) && ActivityListCFG::getVo(int(running));
}

std::string NewYearBanner() {
    using enum ActivityTheme;
    const ActivityTheme theme = ThemeOf(ActivityType::NewYearGift);
    for (auto [t, name] : {std::pair{BlackFriday, "BlackFriday"},
                           {Anniversary, "Anniversary"},
                           {SummerCamp, "SummerCamp"},
                           {Spring, "Spring"}})
        if (theme == t) return Themed(Format("NewYearGift_{0}", name), "NewYearBanner");
    // A theme without a folder in the list above falls back to the plain banner.
    return Themed("NewYearGift", "NewYearBanner");
}

std::string MonthlyBanner() {
    using enum ActivityTheme;
    const ActivityTheme theme = ThemeOf(ActivityType::MonthlyGift);
    for (auto [t, name] : {std::pair{Halloween, "Halloween"},
                           {Christmas, "Christmas"},
                           {ValentineDay, "ValentineDay"},
                           {Easter, "Easter"},
                           {Anniversary, "Anniversary"},
                           {SummerCamp, "SummerCamp"},
                           {Snow, "Snow"},
                           {Spring, "Spring"},
                           {Autumn, "Autumn"},
                           {Delicacy, "Delicacy"},
                           {IceCream, "IceCream"},
                           {Candy, "Candy"}})
        if (theme == t) return Themed(Format("MonthlyGift_{0}", name), "MonthlyBanner");
    // Unlike the other gifts this one has no plain banner to fall back on. The empty path makes
    // BannerPaths pass the offer over, even though it is running.
    return {};
}

std::string WeekendBanner() {
    using enum ActivityTheme;
    const ActivityTheme theme = ThemeOf(ActivityType::WeekendGift);
    for (auto [t, name] :
         {std::pair{Carnival, "Carnival"}, {Anniversary, "Anniversary"}, {Spring, "Spring"}, {Autumn, "Autumn"}})
        if (theme == t) return Themed(Format("WeekendGift_{0}", name), "WeekendBanner");
    return Themed("WeekendGift", "WeekendBanner");
}

std::string BattlePassBanner() {
    using enum ActivityTheme;
    const ActivityTheme theme = ThemeOf(ActivityType::BattlePass);
    // The folder's name is not always the theme's: ThanksgivingDay leads to
    // BattlePass_Thanksgiving, which is why the names are written out in pairs.
    for (auto [t, name] : {std::pair{Halloween, "Halloween"},
                           {ThanksgivingDay, "Thanksgiving"},
                           {Christmas, "Christmas"},
                           {ValentineDay, "ValentineDay"},
                           {Easter, "Easter"},
                           {Anniversary, "Anniversary"},
                           {SummerCamp, "SummerCamp"}})
        if (theme == t) return Themed(Format("BattlePass_{0}", name), "OutOfStep_BattlePass");
    return Themed("BattlePass", "OutOfStep_BattlePass");
}

bool IsInState(ActivityType type, std::initializer_list<int> excluded) {
    const int state = EndU::Events().GetActivityInfo(type).State;
    return std::ranges::find(excluded, state) == excluded.end();
}

}

// Goes by the version the player first logged in with, not the one running now, so an update does
// not change the answer.
bool CanDiscountVersion() { return GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "1.4.0"); }

const BuyStepDiscountVo* Discount() {
    if (!CanDiscountVersion()) return nullptr;
    // Rows are numbered from 1 and follow the discounts already used: none used asks for row 1,
    // two used for row 3. Callers take a null as no discount and show the ordinary price.
    return BuyStepDiscountCFG::getVo(PlayerData::BuyStepDiscountTimes() + 1);
}

const BuyStepVo& PurchaseRow() {
    const int rows = int(BuyStepCFG::items.size());
    // A reference is returned, so there has to be a row to refer to.
    if (rows < 1) Fail("BuyStepCFG has no rows");
    // Purchases beyond the table keep to its last row: with 5 rows, index 0 gives row 1, and index
    // 7 is held at 4 and gives row 5.
    const int index = std::min(LevelSceneMgr::CurCoinAddStepIndex(), rows - 1);
    return BuyStepCFG::at(index + 1);
}

bool MayOfferAdverts() {
    // Once moves have been added in this level, adverts are no longer offered in it.
    if (LevelSceneMgr::totalAddStepCount() >= 1) return false;
    const AdsVo* first = ADMgr::failLevelAdVo1();
    if (!first || !ADMgr::failLevelAdVo2()) return false;
    // A new player sees adverts here only once the first discount has been used.
    if (CanDiscountVersion() && PlayerData::BuyStepDiscountTimes() < 1) return false;
    DebugEx::LogErrorFormat(
        "failTimes {0} dailyTimes:{1} AdVo1.Caps:{2} MaxUnlockLevelId:{3} ShowLevel:{4} LevelPlayCount:{5}",
        LevelSceneMgr::totalAddStepCount(), PlayerData::LevelFailAdDailyTimes(), first->Caps,
        PlayerData::MaxUnlockLevelId(), first->ShowLevel, PlayerData::MaxUnlockLevelPlayCount());
    if (PlayerData::LevelFailAdDailyTimes() >= first->Caps) return false;
    if (PlayerData::MaxUnlockLevelId() < first->ShowLevel) return false;
    // The row asks for a number of plays of the highest unlocked level before adverts appear; in
    // the level pass that wait is dropped to 0.
    const int threshold = GameMgr::IsInLevelPass ? 0 : first->Vaule;
    return PlayerData::MaxUnlockLevelPlayCount() >= threshold;
}

int AdvertMoves(const AdsVo& row, int fallback) {
    const std::vector<std::string> parts = StringEx::SplitString(row.Rewards, '_');
    if (parts.size() < 2) return fallback;
    int moves = fallback;
    // The moves are the second part, so a text like 7_5 gives 5. If that part does not begin with
    // a number, or the number does not fit an int, from_chars leaves moves untouched and the
    // fallback is returned.
    std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), moves);
    return moves;
}

std::vector<std::string> BannerPaths() {
    std::vector<std::string> taken;
    const auto take = [&taken](const std::string& path) {
        // Drops empty paths and whatever comes after the places are full, so the order of the
        // calls below is the order of preference, with the battle pass last.
        if (!path.empty() && int(taken.size()) < OutOfStepAlert::kMostBanners) taken.push_back(path);
    };
    if (IsGiftRunning(ActivityMgr::newYearType, ActivityType::NewYearGift)) take(NewYearBanner());
    if (IsGiftRunning(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift)) take(MonthlyBanner());
    if (IsInState(ActivityType::CoinChallenge, {0}) && GameMgr::IsActivityDownloaded(ActivityType::CoinChallenge) &&
        EndU::Events().coinChallengeState < 2)
        take(Format("{0}CoinChallenge/CoinChallengeBanner", kRemote));
    // The piggy bank is shown only when it is full, and its states 0 and 2 both rule it out.
    if (IsInState(ActivityType::PiggyBank, {0, 2}) && GameMgr::IsActivityDownloaded(ActivityType::PiggyBank) &&
        ActivityMgr::IsPBFull())
        take(Format("{0}PiggyBank/PiggyBankBanner", kRemote));
    if (IsGiftRunning(ActivityMgr::weekendType, ActivityType::WeekendGift)) take(WeekendBanner());
    if (IsInState(ActivityType::BattlePass, {0}) && !ActivityMgr::isBpTicketActivated) take(BattlePassBanner());
    return taken;
}

}
