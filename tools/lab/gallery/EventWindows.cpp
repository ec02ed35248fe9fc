#include "lab/gallery/EventWindows.h"

#include "lab/Gallery.h"
#include "lab/Script.h"

#include <array>
#include <string>
#include <utility>

namespace EventWindows {

namespace {

// Level 80 opens every event below but the new player's gift, which the switchboard gives all the same.
constexpr int kLevel = 80;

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
    Door{"WeekendGift", "WeekendBtn", "WeekendGiftAlert", true},
    Door{"Spin", "SpinBtn", "SpinAlert", true},
    Door{"MonthlyGift", "MonthlyGiftBtn", "MonthlyGiftAlert", true},
    Door{"MysteriousPalace", "MysteriousPalaceBtn", "MysteriousPalaceMainAlert", true},
    Door{"TeamBattle", "TeamBattleBtn", "TeamBattleStartAlert", true},
    Door{"TeamTreasure", "TeamTreasureBtn", "TeamTreasureStartAlert", true},
    Door{"TeamTournament", "TeamTournamentBtn", "TeamTournamentStartAlert", true},
};

template <size_t I>
void OpenScreen(Driver& driver) {
    HomeWithEvent(driver, kDoors[I]);
    OpenWindow(driver, kDoors[I]);
}

template <size_t... I>
bool ListScreens(std::index_sequence<I...>) {
    ((kDoors[I].elsewhere || Gallery::Add("FromHome" + std::string(kDoors[I].window), OpenScreen<I>)), ...);
    return true;
}

[[maybe_unused]] const bool listed = ListScreens(std::make_index_sequence<kDoors.size()>());

}

std::span<const Door> Doors() { return kDoors; }

void HomeWithEvent(Driver& driver, const Door& door) {
    driver.LaunchToHome(kLevel);
    Script::Run(driver, "dismiss 5; event open " + std::string(door.kind) + "; wait 3");
}

void OpenWindow(Driver& driver, const Door& door) {
    driver.Tap("MainSceneUI/" + std::string(door.button));
    if (!door.through.empty()) {
        const std::string_view first = door.through.substr(0, door.through.find('/'));
        driver.WaitForWindow(first);
        driver.Wait(1);
        driver.Tap(door.through);
    }
    driver.WaitForWindow(door.window);
    driver.Wait(1);
}

}
