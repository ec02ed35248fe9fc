#include "lab/RewardBacks.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Control.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/ContentCheck.h"
#include "lab/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace RewardBacks {

namespace {

// How long a player lets a window play before looking for its go-on control again, and how long the screen must stand
// with nothing over it before the play is over.
constexpr int kLook = 15;
constexpr int kQuiet = 480;
constexpr int kLongest = 60 * 60;
// The frames between two moments of a play at which Back is tried, where nothing changed between them.
constexpr int kEvery = 20;
// The one save key that every frame's commit stamps.
constexpr std::string_view kSaveTime = "kDataSaveTime";
constexpr std::string_view kAdvertClose = "advertCloseBtn";
// Two stamps of when (milliseconds or seconds since 1970) are the same moment when the plays' own lengths apart.
constexpr double kStampsFrom = 1e9;
constexpr double kSameMomentMs = 120'000;

// Read once from the sources, before a play's process starts, which then has it at hand.
const std::map<std::string, std::string>& RewardWindows() {
    static const std::map<std::string, std::string> found = ContentCheck::RewardWindows();
    return found;
}

std::string ClassOf(const Ref<BaseAlert>& window) { return std::string(window->GetClass().Name()); }

// The windows a player has before them: the pop-ups, and a level's own windows over its board (the won level's).
std::vector<std::string> Popups() {
    std::vector<std::string> names;
    if (!UIMgr::Instance()) return names;
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
        if (window && (window->uiOrder >= UIOrder::Alert1 || window->uiOrder == UIOrder::SceneLevelAlert))
            names.push_back(window->node->Name());
    return names;
}

std::vector<std::string> OnShow() {
    std::vector<std::string> names;
    if (!UIMgr::Instance()) return names;
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
        if (window && !window->IsClosed()) names.push_back(window->node->Name());
    return names;
}

std::vector<std::string> Numbers(const std::vector<int>& numbers);

// The player of a reward's road: taps the go-on control of the window on top as soon as it is in reach, answers
// the question whether to leave the game by staying, and ends on the home tab once nothing has come for a while.
// With `backAt`, Back is pressed `presses` times at that frame of the play, a frame apart.
class Player {
public:
    Player(Driver& driver, const Road& road, int backAt, int presses, int until)
        : driver(driver), road(road), backAt(backAt), presses(presses), until(until) {}

    Play PlayOn() {
        start = Time::FrameCount();
        shown = OnShow();
        // What stood on screen as the reward was earned is met too: the window whose tap earned it.
        for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
            if (window && !window->IsClosed()) Met(ClassOf(window));
        // The player looks on a grid of frames, so that a Back that took a frame or two of its own leaves the taps
        // after it where the honest play has them.
        int quiet = 0, nextLook = kLook, stuck = 0;
        bool wentHome = false;
        while (Now() < kLongest) {
            Step();
            const std::vector<std::string> popups = Popups();
            quiet = popups.empty() ? quiet + 1 : 0;
            if (quiet >= kQuiet) {
                if (wentHome) break;
                wentHome = true;
                quiet = 0;
                GoHome();
                continue;
            }
            if (Now() < nextLook) continue;
            while (nextLook <= Now()) nextLook += kLook;
            if (popups.empty()) {
                if (road.home && !HomeTab()) StepHome();
                continue;
            }
            stuck = TapOn(popups.back()) ? 0 : stuck + kLook;
            if (stuck > 20 * 60) {
                play.faults.push_back(
                    Format("nothing to tap on {0} at frame {1}\n{2}", popups.back(), Now(), driver.Describe()));
                break;
            }
        }
        play.frames = Now();
        const int standUntil = until == kStandPastItsEnd ? CompareAt(play.frames) : until;
        while (Now() < standUntil) Step();
        Judge();
        return play;
    }

private:
    int Now() const { return Time::FrameCount() - start; }

    void Step() {
        driver.Step();
        Look();
        if (Now() != backAt) return;
        for (int press = 0; press < presses; ++press) {
            if (press > 0) {
                driver.Step();
                Look();
            }
            PressBack();
        }
    }

    // Back closes a reward's window only where a tap of the player's could: a reward cut short loses what it was
    // showing, and what should follow it may never come. The one window Back goes to by the windows' own rule (the
    // newest on show that takes it), while one on show over it passes Back over or one is on its way to stand over it
    // (a reward playing out over a board, or about to), closes as its close would: what plays over it is held to that
    // rule itself. Every other reward's window that Back made go sooner was cut short.
    void PressBack() {
        const std::map<std::string, std::string>& rewards = RewardWindows();
        enum Offered { kNoTap, kTap, kBeneathOnePassedOver };
        struct Open {
            std::string name;
            Offered offered;
        };
        std::vector<Open> open;
        const std::vector<Ref<Node>> controls = driver.ReachableControls();
        for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) {
            if (!window || window->IsClosed() || !rewards.contains(ClassOf(window))) continue;
            const bool tappable = std::ranges::any_of(controls, [&](const Ref<Node>& control) {
                const Ref<Control> takes = control->GetComponent<Control>();
                return control->IsChildOf(window->node) && (!takes || takes->Interactable());
            });
            open.push_back({window->node->Name(), tappable                 ? kTap
                                                  : BackIsItsClose(window) ? kBeneathOnePassedOver
                                                                           : kNoTap});
        }
        for (const Open& was : open) play.cutShort.push_back(Format("{0} {1} {2}", Now(), was.name, int(was.offered)));
        driver.PressBack();
        Look();
    }

    void Look() {
        const std::vector<std::string> now = OnShow();
        if (now != shown) play.changes.push_back(Now());
        for (const std::string& name : shown)
            if (std::ranges::find(now, name) == now.end()) play.closes.push_back(Format("{0} {1}", Now(), name));
        shown = now;
        for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
            if (window) Met(ClassOf(window));
    }

    void Met(const std::string& cls) {
        if (std::ranges::find(play.windows, cls) == play.windows.end()) play.windows.push_back(cls);
    }

    // A Back that passed every window by reached home, which asks whether to leave the game: the player stays.
    bool TapOn(const std::string& top) {
        if (top == "LeaveGameAlert") {
            play.taps.push_back(Now());
            driver.PressBack();
            Look();
            return true;
        }
        const Ref<BaseAlert> window = driver.Window(top);
        if (!window) return false;
        std::vector<Ref<Node>> controls = driver.ReachableControls();
        // The developer's panel that a development build hangs on a window is not the player's.
        std::erase_if(controls,
                      [](const Ref<Node>& control) { return control->Path().find("_GM") != std::string::npos; });
        // An advert played over every window (the won level's doubled coins) is watched to its end, its bar full, and
        // closed.
        const auto advert = std::ranges::find_if(controls, [](const Ref<Node>& node) {
            return node->Name() == kAdvertClose &&
                   std::ranges::none_of(UIMgr::Instance()->AlertList(), [&](const Ref<BaseAlert>& window) {
                       return window && node->IsChildOf(window->node);
                   });
        });
        if (advert != controls.end()) {
            const Ref<AdvertSheet> sheet = (*advert)->GetComponentInParent<AdvertSheet>();
            return sheet && !sheet->IsWatched() ? true : TapAt(*advert);
        }
        std::vector<std::string_view> names;
        if (road.claim) names.push_back(road.claim);
        std::ranges::copy(Driver::GoOnControlNames(), std::back_inserter(names));
        // A row of a list repeats its controls: the one that takes the tap is the player's.
        const auto takes = [](const Ref<Node>& node) {
            const Ref<Control> control = node->GetComponent<Control>();
            return !control || control->Interactable();
        };
        for (const std::string_view name : names) {
            std::vector<Ref<Node>> named;
            std::ranges::copy_if(controls, std::back_inserter(named), [&](const Ref<Node>& node) {
                return node->Name() == name && node->IsChildOf(window->node);
            });
            if (named.empty()) continue;
            const auto taking = std::ranges::find_if(named, takes);
            return TapAt(taking != named.end() ? *taking : named.front());
        }
        // One that names none (a tap anywhere on its dark) has its own controls in reach tapped in turn.
        std::vector<Ref<Node>> own;
        std::ranges::copy_if(controls, std::back_inserter(own),
                             [&](const Ref<Node>& node) { return node->IsChildOf(window->node); });
        if (own.empty()) return false;
        return TapAt(own.at(size_t(ownTaps++) % own.size()));
    }

    bool TapAt(const Ref<Node>& control) {
        play.taps.push_back(Now());
        driver.Tap(control);
        Look();
        return true;
    }

    std::optional<Vec2> HomeTab() const {
        const Ref<Node> home = driver.Find("HomeTab/Hit");
        return home ? driver.ReachablePoint(home) : std::nullopt;
    }

    void GoHome() {
        const std::optional<Vec2> at = HomeTab();
        if (!at) return;
        driver.TapAt(*at);
        Look();
    }

    void StepHome() {
        const int from = Now();
        if (!road.home(driver)) return;
        play.taps.push_back(from);
        play.home.push_back(from);
        play.home.push_back(Now());
        Look();
    }

    void Judge() {
        if (const std::vector<std::string> left = Popups(); !left.empty())
            play.faults.push_back(Format("left on screen at frame {0}, taps at {1}: {2}\n{3}", play.frames,
                                         Strings::Join(Numbers(play.taps), " "), Strings::Join(left, " "),
                                         driver.Describe()));
        if (UIMgr::Instance()->PeekCurrentBlackBg() && Popups().empty())
            play.faults.push_back(
                Format("a dark backdrop stands over the screen with no window over it\n{0}", driver.Describe()));
        const Ref<Node> tab = driver.Find("HomeTab/Hit");
        if (!tab || !driver.ReachablePoint(tab))
            play.faults.push_back(Format("the tab bar takes no tap\n{0}", driver.Describe()));
        for (const std::string& key : Prefs::Keys())
            if (key != kSaveTime) play.saved[key] = Prefs::GetText(key).value_or("");
    }

    Driver& driver;
    const Road& road;
    const int backAt, presses, until;
    int start = 0, ownTaps = 0;
    std::vector<std::string> shown;
    Play play;
};

void WriteList(std::ostringstream& out, const std::vector<std::string>& list) {
    out << list.size() << '\n';
    for (const std::string& each : list) out << each.size() << ' ' << each << '\n';
}

std::vector<std::string> ReadList(std::istringstream& in) {
    size_t count = 0;
    in >> count;
    std::vector<std::string> list;
    for (size_t i = 0; i < count; ++i) {
        size_t size = 0;
        in >> size;
        in.get();
        std::string each(size, '\0');
        in.read(each.data(), std::streamsize(size));
        list.push_back(std::move(each));
    }
    return list;
}

std::vector<std::string> Numbers(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    for (const int each : numbers) texts.push_back(std::to_string(each));
    return texts;
}

std::vector<int> Numbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    for (const std::string& each : texts) numbers.push_back(std::stoi(each));
    return numbers;
}

std::string Written(const Play& play) {
    std::ostringstream out;
    WriteList(out, Numbers(play.taps));
    WriteList(out, Numbers(play.changes));
    WriteList(out, {std::to_string(play.frames)});
    WriteList(out, play.windows);
    WriteList(out, play.faults);
    WriteList(out, play.closes);
    WriteList(out, play.cutShort);
    std::vector<std::string> saved;
    for (const auto& [key, value] : play.saved) {
        saved.push_back(key);
        saved.push_back(value);
    }
    WriteList(out, saved);
    WriteList(out, Numbers(play.home));
    return out.str();
}

Play Read(const std::string& text) {
    std::istringstream in(text);
    Play play;
    play.taps = Numbers(ReadList(in));
    play.changes = Numbers(ReadList(in));
    const std::vector<std::string> frames = ReadList(in);
    play.frames = frames.empty() ? 0 : std::stoi(frames.front());
    play.windows = ReadList(in);
    play.faults = ReadList(in);
    play.closes = ReadList(in);
    play.cutShort = ReadList(in);
    const std::vector<std::string> saved = ReadList(in);
    for (size_t i = 0; i + 1 < saved.size(); i += 2) play.saved[saved[i]] = saved[i + 1];
    play.home = Numbers(ReadList(in));
    return play;
}

// A value as the numbers in it and the text between them.
struct Parts {
    std::vector<std::string> texts;
    std::vector<double> numbers;
};

Parts PartsOf(const std::string& value) {
    Parts parts;
    std::string text;
    for (size_t i = 0; i < value.size();) {
        const char c = value[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < value.size() && (std::isdigit(static_cast<unsigned char>(value[end])) || value[end] == '.'))
                ++end;
            parts.texts.push_back(std::exchange(text, {}));
            parts.numbers.push_back(std::strtod(value.substr(i, end - i).c_str(), nullptr));
            i = end;
        } else {
            text += c;
            ++i;
        }
    }
    parts.texts.push_back(text);
    return parts;
}

bool SameMoment(double a, double b) {
    if (a == b) return true;
    if (a < kStampsFrom || b < kStampsFrom) return false;
    // Seconds or milliseconds, each by its own size.
    const double apart = std::abs(a - b);
    return a >= 1e12 ? apart <= kSameMomentMs : apart <= kSameMomentMs / 1000;
}

// An id drawn anew by each game (the account's) names nobody's progress.
std::string WithoutIds(const std::string& value) {
    static const std::regex kId("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_replace(value, kId, "<id>");
}

bool Alike(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const Parts one = PartsOf(WithoutIds(a)), two = PartsOf(WithoutIds(b));
    if (one.texts != two.texts || one.numbers.size() != two.numbers.size()) return false;
    for (size_t i = 0; i < one.numbers.size(); ++i)
        if (!SameMoment(one.numbers[i], two.numbers[i])) return false;
    return true;
}

// What the device has fetched, as the game records it on arrival. A download that a check every few seconds starts
// comes a check later in a play that reached home a frame or two later, and may still be on its way when the plays are
// compared: the same downloads, one play further along, are alike.
bool IsDownloadRecord(std::string_view key) { return key.find("HadDownloaded") != std::string_view::npos; }

bool FurtherAlong(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    return longer.starts_with(shorter) &&
           (shorter.empty() || longer.size() == shorter.size() || longer[shorter.size()] == '_');
}

// Where two values part, with a little of what comes before.
std::string Excerpt(const std::string& value, size_t at) {
    constexpr size_t kBefore = 80, kAfter = 60;
    const size_t from = at > kBefore ? at - kBefore : 0;
    return (from > 0 ? "..." : "") + value.substr(from, kBefore + kAfter) +
           (from + kBefore + kAfter < value.size() ? "..." : "");
}

std::string Difference(const std::string& key, const std::string& a, const std::string& b) {
    const auto [one, two] = std::ranges::mismatch(a, b);
    const size_t at = size_t(one - a.begin());
    return Format("{0}: {1} / {2}", key, Excerpt(a, at), Excerpt(b, at));
}

}

std::vector<std::string> Shows(const Road& road) {
    std::vector<std::string> shows = Strings::Split(road.shows, ' ');
    std::erase(shows, "");
    return shows;
}

std::vector<std::string> RewardWindowsMet(const Play& play) {
    std::vector<std::string> met;
    std::ranges::copy_if(play.windows, std::back_inserter(met),
                         [](const std::string& cls) { return RewardWindows().contains(cls); });
    return met;
}

Play PlayRoad(const Road& road, int backAt, int presses, int until) {
    DriverOptions options;
    if (road.now) options.now = road.now;
    Driver driver(options);
    road.reach(driver);
    // The window whose tap earns is on the road too, though it may go with the tap.
    std::vector<std::string> earnedOn;
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
        if (window && !window->IsClosed()) earnedOn.push_back(ClassOf(window));
    road.earn(driver);
    Play play = Player(driver, road, backAt, presses, until).PlayOn();
    for (const std::string& cls : earnedOn)
        if (std::ranges::find(play.windows, cls) == play.windows.end()) play.windows.push_back(cls);
    return play;
}

Play PlayApart(const Road& road, int backAt, int presses, int until) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string file = folder + "/play.txt";
    RewardWindows();
    const int ended = InAnotherProcess([&] {
        Play play;
        try {
            play = PlayRoad(road, backAt, presses, until);
        } catch (const std::exception& error) {
            play.faults.push_back(Format("the play failed: {0}", error.what()));
        }
        Files::Write(file, Written(play), Files::Sync::Fast);
    });
    std::optional<std::string> text = Files::Read(file);
    Play play = text ? Read(*text) : Play{};
    if (ended != 0 || !text) play.faults.push_back(Format("the play's process ended with {0}", ended));
    return play;
}

std::vector<int> MomentsOf(const Play& honest) {
    std::set<int> moments{0, 1, 2};
    for (const int change : honest.changes)
        for (const int at : {change - 1, change, change + 1}) moments.insert(at);
    for (const int tap : honest.taps)
        for (const int at : {tap - 1, tap + 1}) moments.insert(at);
    for (int at = 0; at < honest.frames; at += kEvery) moments.insert(at);
    std::vector<int> list;
    // Up to the play's last tap or change: after it the screen only stands.
    const int last =
        std::max(honest.changes.empty() ? 0 : honest.changes.back(), honest.taps.empty() ? 0 : honest.taps.back());
    // The road's way home is not the reward's: the player's own taps there are no moment of it.
    const auto onTheWayHome = [&](int at) {
        for (size_t i = 0; i + 1 < honest.home.size(); i += 2)
            if (at > honest.home[i] && at <= honest.home[i + 1]) return true;
        return false;
    };
    for (const int at : moments)
        if (at >= 0 && at <= last + 1 && !onTheWayHome(at)) list.push_back(at);
    return list;
}

namespace {

// The first frame from `from` on at which the play saw the window go.
std::optional<int> WentAt(const Play& play, const std::string& name, int from) {
    for (const std::string& close : play.closes) {
        std::istringstream in(close);
        int at = 0;
        std::string went;
        in >> at >> went;
        if (went == name && at >= from) return at;
    }
    return std::nullopt;
}

}

bool BackIsItsClose(const Ref<BaseAlert>& window) {
    const UIMgr& windows = *UIMgr::Instance();
    if (!window || window != windows.BackKeyTaker() || window->AwaitsAnswer()) return false;
    if (windows.AWindowIsOnItsWay()) return true;
    const std::vector<Ref<BaseAlert>>& list = windows.AlertList();
    const auto at = std::ranges::find(list, window);
    return std::any_of(at == list.end() ? at : std::next(at), list.end(), [](const Ref<BaseAlert>& over) {
        return over && !over->IsClosed() && over->node->ActiveSelf();
    });
}

std::vector<std::string> CutShort(const Play& honest, const Play& play) {
    // A press takes a frame or two, and a look of the player's that falls in them comes after it: a tap may then land
    // a look later or sooner than the honest play's. A reward cut short goes sooner by more than that.
    constexpr int kPressFrames = 3;
    constexpr int kSlack = kPressFrames + kLook;
    std::vector<std::string> cut;
    // A window that a later press of the same play found offering its tap took that press as its tap.
    const auto tapped = [&](const std::string& name) {
        return std::ranges::any_of(play.cutShort, [&](const std::string& each) {
            std::istringstream in(each);
            int frame = 0, offered = 0;
            std::string went;
            in >> frame >> went >> offered;
            return went == name && offered;
        });
    };
    for (const std::string& each : play.cutShort) {
        std::istringstream in(each);
        int frame = 0, offered = 0;
        std::string name;
        in >> frame >> name >> offered;
        if (offered || tapped(name)) continue;
        const std::optional<int> went = WentAt(play, name, frame), honestWent = WentAt(honest, name, frame);
        if (went && (!honestWent || *went < *honestWent - kSlack))
            cut.push_back(
                Format("Back cut {0} short where no tap could: it went at frame {1}, in the honest play at {2}", name,
                       *went, honestWent ? std::to_string(*honestWent) : "none"));
    }
    return cut;
}

std::vector<std::string> SaveDifferences(const Play& honest, const Play& other) {
    std::vector<std::string> differences;
    for (const auto& [key, value] : honest.saved) {
        const auto found = other.saved.find(key);
        const std::string& kept = found == other.saved.end() ? "" : found->second;
        if (IsDownloadRecord(key) && FurtherAlong(value, kept)) continue;
        if (found == other.saved.end()) {
            differences.push_back(Format("{0}: {1} / missing", key, value));
        } else if (!Alike(value, found->second)) {
            differences.push_back(Difference(key, value, found->second));
        }
    }
    for (const auto& [key, value] : other.saved)
        if (!honest.saved.contains(key) && !(IsDownloadRecord(key) && FurtherAlong("", value)))
            differences.push_back(Format("{0}: missing / {1}", key, value));
    return differences;
}

}
