/*
 * Keeps one table of rows that lead from a home button to an event window, and plays any row
 * against the running game. The table is used in two ways. At start-up, rows that open a window
 * and are not marked as shown elsewhere become gallery screens, and callers such as the
 * ended-event screens pick a row from Doors() and play it themselves. Playing a row takes two
 * calls in order: HomeWithEvent launches to home and switches the event open, then OpenWindow taps
 * through to the window.
 */
#include "lab/gallery/EventWindows.h"

#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "lab/Gallery.h"
#include "lab/HomeColumns.h"
#include "lab/Script.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace EventWindows {

namespace {

// Level 80 opens every event below but the new player's gift, which the switchboard gives all the same.
constexpr int kLevel = 80;

// A kind can fill several rows, one for each window it leads to: BalloonRace has its start window
// straight from the button, and its main window through the start window's m_sureBtn. The window
// name has to differ between listed rows, since the gallery screen's name is built from it. The
// array takes its size from the rows, so a new row is listed without any other change.
constexpr std::array kDoors = {
    Door{"BalloonRace", "BalloonRaceBtn", "BalloonRaceStartAlert"},
    Door{"CumulativeWins", "CumulativeWinsBtn", "CumulativeWinsStartAlert"},
    Door{"OneOnOne", "OneOnOneBtn", "OneOnOneAlert"},
    Door{"DreamAdventure", "DreamAdventureBtn", "DreamAdventureJoinAlert"},
    Door{"Mission1", "Mission1Btn", "Mission1MainAlert"},
    Door{"Mission2", "Mission2Btn", "Mission2MainAlert"},
    Door{"BalloonDog", "BalloonDogBtn", "BalloonDogMainAlert"},
    Door{"WeekGift", "WeekGiftBtn", "WeekGiftAlert"},
    Door{"LevelPass", "LevelPassBtn", "LevelPassActivityAlert"},
    Door{"LevelCup", "CupBtn", "LevelCupStartAlert"},
    Door{"LevelCup2", "HamburgerCupBtn", "LevelHamburgerCupStartAlert"},
    Door{"PiggyBank", "PiggyBtn", "PiggyBankMainAlert"},
    Door{"NewbieGift1", "NewbieBtn", "NewbieGiftAlert"},
    Door{"BalloonRace", "BalloonRaceBtn", "BalloonRaceMainAlert", false, "BalloonRaceStartAlert/m_sureBtn"},
    Door{"CumulativeWins", "CumulativeWinsBtn", "CumulativeWinsMainAlert", false, "CumulativeWinsStartAlert/m_sureBtn"},
    Door{"BalloonDog", "BalloonDogBtn", "BalloonDogHelpAlert", false, "BalloonDogMainAlert/helpBtn"},
    Door{"OneOnOne", "OneOnOneBtn", "OneOnOneGuideAlert", false, "OneOnOneAlert/helpBtn"},
    Door{"PiggyBank", "PiggyBtn", "PiggyBankInfoAlert", false, "PiggyBankMainAlert/m_infoBtn"},
    Door{"Mission1", "Mission1Btn", "Mission1HelpAlert", false, "Mission1MainAlert/_helpBtn"},
    Door{"WeekendGift", "WeekendBtn", "WeekendGiftAlert"},
    Door{"Spin", "SpinBtn", "SpinAlert", true},
    Door{"MonthlyGift", "MonthlyGiftBtn", "MonthlyGiftAlert"},
    Door{"MysteriousPalace", "MysteriousPalaceBtn", "MysteriousPalaceMainAlert", true},
    Door{"TeamBattle", "TeamBattleBtn", "TeamBattleStartAlert", true},
    Door{"TeamTreasure", "TeamTreasureBtn", "TeamTreasureStartAlert", true},
    Door{"TeamTournament", "TeamTournamentBtn", "TeamTournamentStartAlert", true},
    Door{"ThreeRowGift", "ThreeRowGiftBtn", "ThreeRowGiftAlert"},
    Door{"EndlessGift", "EndlessGiftBtn", "MergeEndlessGiftAlert"},
    Door{"VerticalEndlessGift", "VerticalEndlessGiftBtn", "VerticalEndlessGiftAlert"},
    // The gift chains of the boards that the rows open for the lab's player, beside their boards.
    Door{"EndlessGift4", "Endless4GiftBtn", "Merge4EndlessGiftAlert"},
    Door{"EndlessGift6", "Endless6GiftBtn", "Merge6EndlessGiftAlert"},
    Door{"VerticalEndlessGift4", "VerticalEndless4GiftBtn", "Vertical4EndlessGiftAlert"},
    Door{"VerticalEndlessGift6", "VerticalEndless6GiftBtn", "Vertical6EndlessGiftAlert"},
    Door{"RemoveAds", "RemoveAdsBtn", "RemoveAdsAlert", true},
    Door{"Rescue24", "RescueBtn", "Rescue24Alert", true},
    // The buttons of the layout table that open no door here, each saying why.
    Door{.kind = "BattlePass", .button = "BattlePassBtn", .none = kTakesNoBackKey},
    Door{.kind = "Merge", .button = "MergeBtn", .none = kTakesNoBackKey},
    Door{.kind = "Merge2", .button = "Merge2Btn", .none = kTakesNoBackKey},
    Door{.kind = "Merge3", .button = "Merge3Btn", .none = kTakesNoBackKey},
    Door{.kind = "Merge4", .button = "Merge4Btn", .none = kTakesNoBackKey},
    Door{.kind = "Merge5", .button = "Merge5Btn", .none = kTakesNoBackKey},
    Door{.kind = "Merge6", .button = "Merge6Btn", .none = kTakesNoBackKey},
    Door{.kind = "CoinChallenge", .button = "CoinChallengeBtn", .none = kSwitchAlone},
    Door{.kind = "NewFriendTask", .button = "NewFriendTaskBtn", .none = kButtonHidden},
    Door{.kind = "NewYearGift", .button = "NewYearBtn", .none = kSwitchAlone},
    Door{.kind = "CardGift", .button = "CardGiftBtn", .none = kSwitchAlone},
    Door{.kind = "EndlessGift2", .button = "Endless2GiftBtn", .none = kSwitchAlone},
    Door{.kind = "EndlessGift3", .button = "Endless3GiftBtn", .none = kSwitchAlone},
    Door{.kind = "EndlessGift5", .button = "Endless5GiftBtn", .none = kSwitchAlone},
    Door{.kind = "VerticalEndlessGift2", .button = "VerticalEndless2GiftBtn", .none = kSwitchAlone},
    Door{.kind = "VerticalEndlessGift3", .button = "VerticalEndless3GiftBtn", .none = kSwitchAlone},
    Door{.kind = "VerticalEndlessGift5", .button = "VerticalEndless5GiftBtn", .none = kSwitchAlone},
};

// The row's index is a template argument, so each row gets a function of its own that needs
// nothing but the driver.
template <size_t I>
void OpenScreen(Driver& driver) {
    HomeWithEvent(driver, kDoors[I]);
    OpenWindow(driver, kDoors[I]);
}

// Folds over the row indices, and the || chain stops before Gallery::Add for a row shown elsewhere
// or one with a reason in `none`. So WeekGift is added as "FromHomeWeekGiftAlert", while Spin and
// BattlePass add nothing. The result exists only to give `listed` a value.
template <size_t... I>
bool ListScreens(std::index_sequence<I...>) {
    ((kDoors[I].elsewhere || !kDoors[I].none.empty() ||
      Gallery::Add("FromHome" + std::string(kDoors[I].window), OpenScreen<I>)),
     ...);
    return true;
}

// Initialising this constant is what runs the registration; nothing reads it afterwards. The table
// is constexpr, so it is ready by then.
[[maybe_unused]] const bool listed = ListScreens(std::make_index_sequence<kDoors.size()>());

}

// Rows marked `elsewhere` stay in, so a caller can still find Rescue24Alert here although the
// gallery does not list it again. The filtered copy is built on the first call and kept in a
// static, which keeps the returned span valid for later use.
std::span<const Door> Doors() {
    static const std::vector<Door> opening = [] {
        std::vector<Door> doors;
        for (const Door& door : kDoors)
            if (door.none.empty()) doors.push_back(door);
        return doors;
    }();
    return opening;
}

std::span<const Door> AllDoors() { return kDoors; }

void HomeWithEvent(Driver& driver, const Door& door) {
    // The events whose buttons keep their places before this one's open as their content comes; they stay closed.
    const std::optional<ActivityType> kind = ParseEnum<ActivityType>(door.kind);
    // The kind is needed both as an enum value, to make room in the column, and as text, for the
    // script below. A misspelt name has to stop here, because the next step dereferences the
    // parsed value.
    if (!kind) Fail("{0} is no kind of event", door.kind);
    if (const std::vector<ActivityType> open = HomeColumns::LaunchToHomeWithRoomFor(driver, kLevel, {*kind});
        !open.empty())
        Fail("{0} stayed open above {1}", open.front(), door.button);
    // Pop-ups are dismissed before the event is switched on. For the WeekGift row the middle
    // command reads "event open WeekGift".
    Script::Run(driver, "dismiss 5; event open " + std::string(door.kind) + "; wait 3");
}

// Expects home as HomeWithEvent leaves it, with the row's button there to tap.
void OpenWindow(Driver& driver, const Door& door) {
    driver.Tap("MainSceneUI/" + std::string(door.button));
    if (!door.through.empty()) {
        // For "OneOnOneAlert/helpBtn" this gives "OneOnOneAlert", the window to wait for before
        // its control can be tapped. The tap itself takes the whole path.
        const std::string_view first = door.through.substr(0, door.through.find('/'));
        driver.WaitForWindow(first);
        driver.Wait(1);
        driver.Tap(door.through);
    }
    // Both routes end here: `window` is the button's own window, or the second one when `through`
    // led on.
    driver.WaitForWindow(door.window);
    driver.Wait(1);
}

}
