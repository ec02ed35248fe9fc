// Every screen of the game, each opened with believable data. A feature lists its own in gallery/<Feature>.cpp:
//
//     SCREEN(LifeStoreAlert) {
//         Gallery::Open(driver, "home");
//         driver.Tap("lifeBar");
//         driver.WaitForWindow("LifeStoreAlert");
//     }
#pragma once

#include "lab/Driver.h"

namespace Gallery {

using Opener = void (*)(Driver& driver);
// For the keys "name:argument", such as "level:12". They are not part of the whole gallery.
using FamilyOpener = void (*)(Driver& driver, const std::string& argument);

// The download that brings the card faces, for the screens of a player whose earlier visits fetched the album.
inline constexpr std::string_view kCardFacesDownload = "card";

bool Add(std::string name, Opener open);
bool AddFamily(std::string name, FamilyOpener open);
std::vector<std::string> Names();

// On a driver that has not started yet. A key that names no screen is taken as the end of a template's path, which
// is then shown as it was authored.
void Open(Driver& driver, const std::string& key);

}

#define SCREEN(name)                                                                                                   \
    static void Open##name##Screen(Driver& driver);                                                                    \
    [[maybe_unused]] static const bool name##ScreenIsListed = Gallery::Add(#name, Open##name##Screen);                 \
    static void Open##name##Screen(Driver& driver)
