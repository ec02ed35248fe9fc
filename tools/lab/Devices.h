// One account on several devices: each an install of its own (its data folder, its credential) that plays against a
// server of its own, the servers sharing one database as behind a balancer. A launch is a process of its own, as a
// phone's game is, so that two devices' games never share a static. The account's provider, which on a phone vouches
// that the person signing in on a second device is the one who made the account there, is the lab's part: it tells
// the servers' database that the second install may use the account (`Vouch`), and the game then signs in through its
// own settings and sign-in sheet.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Driver;
class Node;

namespace Devices {

struct Device {
    std::string name;
    std::string folder; // its data folder
    std::string server; // "ws://..." of its own server
};

// The hash of the install's credential, by which every server of the database knows the install; makes the
// credential when the install has none yet, as its first launch would.
std::string InstallOf(const Device& device);

// What the player holds, as one device's save has it once home's pop-ups have passed.
struct Holding {
    std::string account;
    int level = 0;
    int keys = 0;
    // Coins (2), lives (1) and every counted item by its id.
    std::map<int, int> counts;
    // Each product bought, and how often.
    std::map<std::string, int> purchases;
    // Each event's saved progress, without what play moves on its own and the red dots.
    std::map<ActivityType, std::string> events;
    // The records of periods paid (the sign-ins' days, the wheel's periods, the cards' and the team's days, the
    // story gift's days, the days played and those a welcome back paid on), each as its text.
    std::map<std::string, std::string> paid;
    // What the records of the team, the card album and the story gift hold of what the player earned, spent or used
    // up in a day (the day's counts, the team events' scores, the lives sent to the player, the cards and stars, the
    // gift's state and level starts), each as "record field" and its value; and the day's counts that are values of
    // their own (its adverts, levels won and lost), each as "day Name".
    std::map<std::string, std::string> kept;
};
Holding HoldingNow();

// How a turn's game ends: closed once the cloud copy has had time to follow its last change, or killed where it stands
// as the system kills a game (SIGKILL), with what it had committed and nothing more.
enum class End { Closed, Killed };
// A turn of the device at `now`: its game is started on its folder against its server, in a process of its own, and
// plays `turn`. Answers what the player held at the end. A turn whose game fails fails the caller. Its frames are not
// held to the wall's clock: the servers answer within a few of them, well inside what the game waits for an answer.
Holding Play(const Device& device, int64_t now, const std::function<void(Driver&)>& turn, End end = End::Closed);

// Steps of a turn, through the game's own screens.

// Launches, reaches home and walks its pop-ups, taking the day's sign-in where it is offered.
void LaunchAndTakeTheDay(Driver& driver);
// The same at home, in a game that has launched.
void TakeTheDay(Driver& driver);
// Binds the save to the provider's account from the settings: `choice` is the sign-in sheet's row ("addBtn" for a
// new account, "account1" for the first this install may use). Where the account has a cloud save, the cloud's is
// taken and the game starts again on it, to home.
void SignIn(Driver& driver, std::string_view choice);
// The wheel's free spin of the period, when it has one.
void SpinTheWheel(Driver& driver);
// The price button of the coin pack of `product` on the shop's sheet, once the shop has made its card.
Ref<Node> CoinPackButton(Driver& driver, std::string_view product);
// Buys a coin pack of the shop tab, through the store's confirm sheet; then, unless told otherwise, closes the result
// window (which sends the cloud copy) and goes home.
void BuyCoins(Driver& driver, std::string_view product, bool closeTheResult = true);
// Plays the next level from home and wins it, back to home.
void WinALevel(Driver& driver);

// The lines in which one holding parts from another: a count, a purchase, the level or keys, an event's progress, a
// record of paid periods. Empty where they agree.
std::vector<std::string> Differences(const Holding& seen, const Holding& control);

}
