// The steps that need no knowledge of any one feature. Points are fractions of the screen from its top left.
#include "lab/Gallery.h"
#include "lab/Popups.h"
#include "lab/Script.h"

#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/Control.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>

namespace {

using Script::Args;
using Script::Number;

Vec2 PointAt(Args args, size_t index) {
    return Vec2(Number(args, index), 1 - Number(args, index + 1)) * Display::Size();
}

float Timeout(Args args, size_t index) { return Number(args, index, Driver::kPatience); }

// The value as the save holds it, whatever its type: a real beyond an int, or a count below the wallet's floor, is
// printed as it stands, not as a reading of it would take it.
std::string SavedValue(const std::string& key) {
    if (!Prefs::HasKey(key)) return "(none)";
    return Prefs::GetText(key).value_or("null");
}

void ExpectSaved(Driver&, Args args) {
    if (SavedValue(args[0]) != args[1]) Fail("it is {0}", SavedValue(args[0]));
}

void DragBetweenNodes(Driver& driver, Args args) {
    driver.WaitUntil(args[0], [&] { return driver.Find(args[0]) && driver.Find(args[1]); });
    driver.Drag(driver.ScreenPointOf(driver.Find(args[0])), driver.ScreenPointOf(driver.Find(args[1])));
}

void HoldBetweenNodes(Driver& driver, Args args) {
    driver.WaitUntil(args[0], [&] { return driver.Find(args[0]) && driver.Find(args[1]); });
    driver.Hold(driver.ScreenPointOf(driver.Find(args[0])), driver.ScreenPointOf(driver.Find(args[1])));
}

void PrintSubtree(Ref<Node> node, int depth) {
    std::string line = std::string(depth * 2, ' ') + node->Name();
    for (const Ref<Component>& component : node->ComponentSpan())
        line += Format(" [{0}]", component->GetClass().Name());
    if (!node->ActiveSelf()) return void(std::puts((line + " off").c_str()));
    std::puts(Format("{0} at {1} size {2}", line, node->LocalPosition(), node->Size()).c_str());
    for (const Ref<Node>& child : node->ChildSpan()) PrintSubtree(child, depth + 1);
}

void MoveClockTo(Driver& driver, Args args) {
    const std::optional<int64_t> target = TimeU::ClockTarget(args[0], TimeU::Now());
    if (!target) Fail("{0} is no clock move: +3d, -2h, 08:00 or 2026-03-01T07:59:00Z", args[0]);
    driver.SetClock(*target);
}

// A pop-up that takes no back key, such as a reward to be tapped on: the back key would pass it over and ask to leave
// the game behind it, so the player taps its own go-on control instead; one that names none ("Tap to continue" over a
// new item, a season's walk through its pass) has the controls it holds in reach tapped in turn, the `tried`th at this
// try. False when it has none in reach.
bool TapOnPast(Driver& driver, const Ref<BaseAlert>& window, size_t tried) {
    const std::vector<Ref<Node>> controls = driver.ReachableControls();
    for (const std::string_view name : Driver::GoOnControlNames()) {
        const auto control = std::ranges::find_if(
            controls, [&](const Ref<Node>& node) { return node->Name() == name && node->IsChildOf(window->node); });
        if (control == controls.end()) continue;
        driver.Tap(*control);
        return true;
    }
    std::vector<Ref<Node>> own;
    std::ranges::copy_if(controls, std::back_inserter(own),
                         [&](const Ref<Node>& node) { return node->IsChildOf(window->node); });
    if (own.empty()) return false;
    driver.Tap(own.at(tried % own.size()));
    return true;
}

// What a window reads: its shown words, and which of its controls take a press.
std::string Reading(const Ref<BaseAlert>& window) {
    std::string reading;
    if (!window) return reading;
    for (const Ref<Label>& label : window->node->GetComponentsInChildren<Label>())
        if (label->IsActiveAndEnabled() && label->Alpha() > 0) reading += label->Text() + "\n";
    for (const Ref<Control>& control : window->node->GetComponentsInChildren<Control>())
        if (control->IsActiveAndEnabled()) reading += control->Interactable() ? '+' : '-';
    return reading;
}

// Waits until a window that has opened reads as it will stand: a window that plays its news in (a count that runs
// up, a button that comes alive) is looked at once its words and controls have stood still a moment.
void WaitUntilItSettles(Driver& driver, const std::string& name) {
    constexpr float kOpening = 1.5f, kStill = 0.5f, kLongest = 6, kLook = 0.1f;
    driver.Wait(kOpening);
    std::string before = Reading(driver.Window(name));
    for (float waited = 0, still = 0; still < kStill && waited < kLongest; waited += kLook) {
        driver.Wait(kLook);
        const std::string now = Reading(driver.Window(name));
        still = now == before ? still + kLook : 0;
        before = now;
    }
}

// Presses back on each pop-up that comes, as a player who wants none of them would, until none has come for a while
// (see WalkThePopups), and plays each tutorial step on the way as it asks; fails when they are still coming after the
// time given. Each pop-up and step is named as it goes; with `pictures`, each is also looked at once it reads as it
// will stand: saved as PICTURES-N-NAME.png, with what the layout check finds on it.
void WalkAwayFromPopups(Driver& driver, float patience, const std::string& pictures) {
    std::string pressed; // the pop-up that the last press was for
    int backs = 0;       // the back presses it has had
    size_t taps = 0;     // and the taps on its own controls
    int seen = 0;        // the pop-ups looked at
    // A pop-up that a back press opened over the one pressed (a board's "Leave the board?"), by the one under it.
    std::map<std::string, std::string> openedOver;
    // Those whose back key went back to the one under them, which asks again: the question is answered by its own
    // controls in turn, as a player looking for the way out would, until one of them leaves.
    std::map<std::string, size_t> questions;
    WalkThePopups(
        driver, patience,
        [&](const std::string& top) {
            if (top != pressed && !pressed.empty()) {
                const std::vector<std::string> open = driver.PopupNames();
                if (std::ranges::find(open, pressed) != open.end() && open.back() == top)
                    openedOver.try_emplace(top, pressed);
                else if (const auto over = openedOver.find(pressed); over != openedOver.end() && over->second == top)
                    questions.try_emplace(pressed, 0);
            }
            if (const auto question = questions.find(top); question != questions.end()) {
                if (top != pressed) std::printf("answered %s\n", top.c_str());
                pressed = top;
                const Ref<BaseAlert> window = driver.Window(top);
                const std::vector<Ref<Node>> controls = driver.ReachableControls();
                std::vector<Ref<Node>> own;
                std::ranges::copy_if(controls, std::back_inserter(own),
                                     [&](const Ref<Node>& node) { return window && node->IsChildOf(window->node); });
                if (!own.empty()) driver.Tap(own.at(question->second++ % own.size()));
                return false;
            }
            if (top != pressed) {
                std::printf("dismissed %s\n", top.c_str());
                backs = 0;
                taps = 0;
                if (!pictures.empty()) {
                    WaitUntilItSettles(driver, top);
                    driver.SavePicture(Format("{0}-{1}-{2}.png", pictures, ++seen, top));
                    for (const std::string& problem : driver.LayoutProblems())
                        std::printf("layout: %s\n", problem.c_str());
                    // It may have gone by itself meanwhile (a flight), and a back key then would be home's.
                    const std::vector<std::string> now = driver.PopupNames();
                    if (now.empty() || now.back() != top) {
                        pressed = top;
                        return false;
                    }
                }
            }
            pressed = top;
            const Ref<BaseAlert> window = driver.Window(top);
            // Its button may still be on its way in: the next look tries again. A pop-up still there after two backs
            // ignores the key (a card pack waits to be opened), and is tapped on past as well.
            if (window && (!window->supportEscapeClose || backs >= 2)) {
                if (TapOnPast(driver, window, taps)) ++taps;
                return false;
            }
            driver.PressBack();
            ++backs;
            return false;
        },
        [&](const std::string& step) {
            std::printf("walked %s\n", step.c_str());
            if (pictures.empty()) return;
            driver.Wait(0.5f); // its tip has popped in
            std::string name = step;
            std::ranges::replace(name, ' ', '-');
            driver.SavePicture(Format("{0}-{1}-{2}.png", pictures, ++seen, name));
            for (const std::string& problem : driver.LayoutProblems()) std::printf("layout: %s\n", problem.c_str());
        });
}

const bool commonStepsAdded = Script::AddSteps({
    {"launch", "Start the game, and wait for the launch screen to close, or for a window that the launch asks for",
     [](Driver& d, Args) { d.Launch(); }},
    {"kill",
     "Kill the game where it stands, as the system does (SIGKILL): nothing more runs or is saved; a drive with the "
     "same "
     "--data-dir then starts from what was saved",
     [](Driver&, Args) {
         std::fflush(nullptr);
         std::raise(SIGKILL);
     }},
    {"open KEY", "Start at a screen of the gallery", [](Driver& d, Args a) { Gallery::Open(d, a[0]); }},
    {"tap NODE [SECONDS]", "Tap it once a touch can reach it", [](Driver& d, Args a) { d.Tap(a[0], Timeout(a, 1)); }},
    {"tap-if NODE [SECONDS]", "Tap it if a touch can reach it within that time (2 s), and go on either way",
     [](Driver& d, Args a) {
         const float timeout = a.size() > 1 ? float(Number(a, 1)) : 2.f;
         for (float waited = 0; waited < timeout; waited += 0.1f) {
             if (const Ref<Node> found = d.Find(a[0]); found && d.ReachablePoint(found)) return d.Tap(found);
             d.Wait(0.1f);
         }
     }},
    {"tap-at X Y", "Tap a point", [](Driver& d, Args a) { d.TapAt(PointAt(a, 0)); }},
    {"drag NODE NODE", "Drag from one node to another", DragBetweenNodes},
    {"drag-at X Y X Y", "Drag between two points", [](Driver& d, Args a) { d.Drag(PointAt(a, 0), PointAt(a, 2)); }},
    {"drag-hold NODE NODE", "Drag from one node to another and keep the finger down there (again: on from where it is)",
     HoldBetweenNodes},
    {"lift", "Lift the finger that a drag-hold keeps down", [](Driver& d, Args) { d.Release(); }},
    {"back", "Press the back key", [](Driver& d, Args) { d.PressBack(); }},
    {"dismiss [SECONDS]",
     "Press back on every pop-up that comes, and play each tutorial step on the way as it asks, until none has come "
     "for two seconds",
     [](Driver& d, Args a) { WalkAwayFromPopups(d, Timeout(a, 0), ""); }},
    {"look-dismiss PICTURES [SECONDS]",
     "As dismiss, and save a picture of each pop-up once its words and controls have stood still (PICTURES-1-NAME.png, "
     "...), printing "
     "what the layout check finds on it",
     [](Driver& d, Args a) { WalkAwayFromPopups(d, Timeout(a, 1), a[0]); }},
    {"enter", "Press Enter: the phone's keyboard sends what was typed", [](Driver& d, Args) { d.PressEnter(); }},
    {"type TEXT", "Type into the field that has the focus", [](Driver& d, Args a) { d.Type(a[0]); }},
    {"erase [COUNT]", "Delete that many characters (all, up to 32) from the end of the field that has the focus",
     [](Driver& d, Args a) { d.Erase(a.empty() ? 32 : int(Number(a, 0))); }},
    {"wait SECONDS", "Let game time pass", [](Driver& d, Args a) { d.Wait(Number(a, 0)); }},
    {"window NAME [SECONDS]", "Wait for a window", [](Driver& d, Args a) { d.WaitForWindow(a[0], Timeout(a, 1)); }},
    {"closed NAME [SECONDS]", "Wait for it to close",
     [](Driver& d, Args a) { d.WaitForWindowToClose(a[0], Timeout(a, 1)); }},
    {"scene NAME [SECONDS]", "Wait for a scene", [](Driver& d, Args a) { d.WaitForScene(a[0], Timeout(a, 1)); }},
    {"text TEXT [SECONDS]", "Wait for a text to show",
     [](Driver& d, Args a) { d.WaitUntil("that text", [&] { return d.Shows(a[0]); }, Timeout(a, 1)); }},
    {"clock WHEN",
     "Move the game's clock: +3d, -2h, +1d12h, +90s; 08:00 (the next time it shows that, UTC); or a "
     "UTC moment such as 2026-03-01T07:59:00Z",
     MoveClockTo},
    {"now", "Print the game's clock", [](Driver&, Args) { std::puts(TimeU::UtcStampText(TimeU::Now()).c_str()); }},
    {"pause [MINUTES]", "Go to the background and return",
     [](Driver& d, Args a) { d.PauseAndResume(Number(a, 0) * 60); }},
    {"resize WxH", "Give the game's window another shape, as a player drags its corner: resize 700x930",
     [](Driver& d, Args a) {
         Vec2Int size;
         if (!FromText(Strings::Replace(a[0], "x", " "), size) || size.x < 1 || size.y < 1)
             Fail("resize takes WIDTHxHEIGHT, not {0}", a[0]);
         d.Resize(size);
     }},
    {"offline", "Cut the network", [](Driver& d, Args) { d.SetOnline(false); }},
    {"online", "Restore it", [](Driver& d, Args) { d.SetOnline(true); }},
    {"shot FILE", "Save a picture", [](Driver& d, Args a) { d.SavePicture(a[0]); }},
    {"remember", "Keep the screen as it is, before a window or menu opens",
     [](Driver& d, Args) { d.RememberScreen(); }},
    {"unchanged [SHARE]", "Fail unless the screen is as remembered, but for that share of pixels (0.06)",
     [](Driver& d, Args a) { d.ExpectScreenAsRemembered(Number(a, 0, 0.06f)); }},
    {"print", "Print the windows, controls and texts", [](Driver& d, Args) { std::puts(d.Describe().c_str()); }},
    {"layout", "Print what the layout check finds on the screen, as the shot verb reports it, a line each",
     [](Driver& d, Args) {
         for (const std::string& problem : d.LayoutProblems()) std::printf("layout: %s\n", problem.c_str());
     }},
    {"tree [NODE]", "Print the nodes",
     [](Driver& d, Args a) { PrintSubtree(a.empty() ? Scenes::World() : d.Find(a[0]), 0); }},
    {"saved KEY", "Print a saved value", [](Driver&, Args a) { std::puts(SavedValue(a[0]).c_str()); }},
    {"expect KEY VALUE", "Fail unless the saved value is this", ExpectSaved},
});

}
