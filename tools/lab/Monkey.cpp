#include "lab/Monkey.h"

#include "engine/core/Strings.h"
#include "game/level/logic/BoardLogic.h"
#include "lab/MergePlay.h"
#include "services/core/ServiceLink.h"

#include <algorithm>

namespace {

constexpr double kLongestBlock = 30;
// Seconds of game time.
constexpr int kLongestServerOutage = 120;
constexpr size_t kTrailLength = 40;
// Of the screen's width: a little more than a board cell.
constexpr float kSwipeLength = 0.12f;

// A board that takes swaps is in reach, though it has no controls: most swipes on it change nothing that shows.
bool BoardTakesSwaps() {
    const Ref<BoardLogic> board = BoardLogic::Current();
    return board && board->isPlayable() && !board->isChessHided;
}

// The developer's panels, which a development build hangs on its windows (and the switchboard that opens every
// event needs one), the settings' data window that edits the save, and the level's buttons that win it or change its
// speed, are not the player's: they are left alone. The level's win button skips what a won level does for the
// events.
bool IsDevelopersPanel(const Ref<Node>& control) {
    const std::string path = control->Path();
    return path.find("_GM") != std::string::npos || path.find("/testSkipLevelBtn/") != std::string::npos ||
           path.find("/DebugData/") != std::string::npos || path.find("/MainDebugDataAlert/") != std::string::npos;
}

// The About window's way into the account's deletion, and every step of the window that confirms it.
bool IsAccountDeletion(const Ref<Node>& control) {
    const std::string path = control->Path();
    return path.find("/deleteAccountBtn") != std::string::npos || path.starts_with("DeleteAccountAlert/") ||
           path.find("/DeleteAccountAlert/") != std::string::npos;
}

}

void Monkey::Play(double seconds) {
    lastTimeInReach = Time::RealNow();
    for (const double end = Time::RealNow() + seconds; Time::RealNow() < end && Faults::Count() == 0;) {
        Act();
        // The game would have ended here; a player would start it again.
        if (Os::IsQuitting()) Os::CancelQuit();
        driver.Step(chance.Next(4) == 0 ? chance.Next(2) : chance.Next(5, 60));
        if (serverBackAt && Time::RealNow() >= *serverBackAt) BringTheServerBack();
        WatchForBlockedInput();
    }
}

void Monkey::Act() {
    // Only with a board open does this draw on chance: a run that opens none plays as it did without the boards.
    if (boards && MergePlay::BoardOpen(driver) && chance.Next(5) < 3 &&
        MergePlay::Move(driver, chance, [this](std::string move) { Note(move); }))
        return;
    const int roll = chance.Next(1000);
    if (roll < 350) return TapAControl();
    if (roll < 830) return Swipe();
    if (roll < 960) {
        const Vec2 point = AnyPoint();
        if (OnALeftAloneControl(point)) return;
        Note(Format("tap at {0}", point));
        driver.TapAt(point);
    } else if (roll < 990) {
        Note("back");
        driver.PressBack();
    } else if (roll < 996) {
        Note("pause");
        driver.PauseAndResume(chance.Next(3600));
    } else if (roll < 998) {
        ChangeAService();
    } else {
        Note("clock");
        driver.MoveClock(chance.Next(-6, 72) * 3600.0);
    }
}

void Monkey::TapAControl() {
    std::vector<Ref<Node>> controls = driver.ReachableControls();
    std::erase_if(controls, [this](const Ref<Node>& control) { return IsLeftAlone(control); });
    if (controls.empty()) return;
    const Ref<Node> control = controls[chance.Next(controls.size())];
    const Vec2 point = *driver.ReachablePoint(control);
    const int taps = chance.Next(8) == 0 ? 2 : 1;
    Note(Format("tap {0} x{1}", control->Path(), taps));
    for (int i = 0; i < taps; ++i) driver.TapAt(point);
}

// The world outside fails as it will: the network comes and goes, a service turns slow, failing or down, and the
// server is killed and comes back.
void Monkey::ChangeAService() {
    const std::vector<Service> services = EnumValues<Service>();
    const Service service = services[chance.Next(services.size())];
    const int state = chance.Next(server ? 7 : 5);
    if (state == 5 && !serverBackAt) {
        Note("server killed");
        ++serverKills;
        server->kill();
        // An operator or a supervisor starts it again, soon or late.
        serverBackAt = Time::RealNow() + chance.Next(5, kLongestServerOutage);
        return;
    }
    if (state == 6 && serverBackAt) return BringTheServerBack();
    if (state >= 5) return;
    if (state == 0) {
        const bool online = chance.Next(2) == 0;
        Note(online ? "online" : "offline");
        return driver.SetOnline(online);
    }
    static constexpr const char* kStates[] = {"", "ok", "slow", "failing", "offline"};
    Note(Format("{0} {1}", EnumName(service), kStates[state]));
    ServiceLink::Set(
        service, {.delay = state == 2 ? float(chance.Next(1, 30)) : 0.f, .failing = state == 3, .offline = state == 4});
}

void Monkey::BringTheServerBack() {
    Note("server back");
    ++serverReturns;
    serverBackAt.reset();
    server->back();
}

void Monkey::Swipe() {
    const Vec2 from = AnyPoint();
    const Vec2 to = from + Math::DirectionOf(90.f * chance.Next(4)) * kSwipeLength * float(Display::Width());
    Note(Format("drag from {0}", from));
    driver.Drag(from, to, 3);
}

// The game is stuck when, for that long, no control could be touched and the screen has said nothing new.
void Monkey::WatchForBlockedInput() {
    if (Time::RealNow() - lastTimeInReach < kLongestBlock / 4) return;
    if (!driver.ReachableControls().empty() || BoardTakesSwaps()) {
        lastTimeInReach = Time::RealNow();
    } else if (Time::RealNow() - lastTimeInReach > kLongestBlock) {
        const std::string before = driver.Describe();
        // The trail keeps what led here, not the attempts to get out.
        const std::deque<std::string> trail = lastActions;
        const double end = Time::RealNow() + kLongestBlock;
        while (Time::RealNow() < end && driver.Describe() == before) {
            Swipe();
            if (const Vec2 point = AnyPoint(); !OnALeftAloneControl(point)) driver.TapAt(point);
        }
        lastActions = trail;
        if (driver.Describe() == before) Fail("input has been blocked for {0} s", kLongestBlock);
        lastTimeInReach = Time::RealNow();
    }
}

bool Monkey::IsLeftAlone(const Ref<Node>& control) const {
    return IsDevelopersPanel(control) || (keepsAccount && IsAccountDeletion(control));
}

// A tap anywhere may land on what is left alone too, such as the level's win button.
bool Monkey::OnALeftAloneControl(Vec2 point) const {
    return std::ranges::any_of(driver.ReachableControls(), [&](const Ref<Node>& control) {
        return IsLeftAlone(control) && driver.ScreenRectOf(control).Contains(point);
    });
}

Vec2 Monkey::AnyPoint() { return Vec2(chance.Next(Display::Width()), chance.Next(Display::Height())); }

void Monkey::Note(std::string action) {
    ++actionCount;
    lastActions.push_back(Format("{0:F1} s: {1}", Time::RealNow(), action));
    if (lastActions.size() > kTrailLength) lastActions.pop_front();
}

std::string Monkey::Trail() const {
    const std::vector<std::string> actions(lastActions.begin(), lastActions.end());
    return Strings::Join(actions, "\n") + "\n" + driver.Describe();
}
