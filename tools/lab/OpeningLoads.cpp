#include "lab/OpeningLoads.h"

#include "lab/Script.h"

#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Frame.h"
#include "engine/core/Strings.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// A second of frames after the frame on which a window appeared.
constexpr int kOpeningFrames = 60;

struct OpeningWatch {
    std::set<std::string> asked;
    // The windows in the window manager's list at the last frame, and at this one: a window in it now and not then
    // has appeared, though it was made where a closed one stood. Two lists kept in turn, so no frame allocates.
    std::vector<const BaseAlert*> shown, shownNow;
    int frame = 0, coveredUntil = -1;
    std::string coveringKey;
    // What the frame that runs now decoded: whose opening it belongs to is known at the next frame's start, when a
    // window asked for in it has joined the window manager's keys.
    std::vector<std::string> thisFrame;
    std::vector<std::string> found;
    std::set<std::string> seen;
};
OpeningWatch* openingWatch = nullptr;

void CoverOpening(OpeningWatch& w, const std::string& key) {
    w.coveredUntil = std::max(w.coveredUntil, w.frame - 1 + kOpeningFrames);
    w.coveringKey = key;
}

void NoteOpenings() {
    if (!openingWatch) return;
    OpeningWatch& w = *openingWatch;
    if (const Ref<UIMgr> windows = UIMgr::Instance()) {
        for (const std::string& key : windows->KeyList())
            if (w.asked.insert(key).second) CoverOpening(w, key);
        w.shownNow.clear();
        for (const Ref<BaseAlert>& window : windows->AlertList()) {
            if (!window) continue;
            w.shownNow.push_back(window.Get());
            if (std::ranges::find(w.shown, window.Get()) == w.shown.end()) CoverOpening(w, window->uiKey);
        }
        std::swap(w.shown, w.shownNow);
    }
    if (w.frame > 0 && w.frame - 1 <= w.coveredUntil) {
        for (std::string& decode : w.thisFrame) {
            std::string entry = w.coveringKey + ": " + decode;
            if (w.seen.insert(entry).second) w.found.push_back(std::move(entry));
        }
    }
    w.thisFrame.clear();
    ++w.frame;
}
FRAME_STEP(Input, NoteOpenings);

} // namespace

namespace OpeningLoads {

void Watch() {
    Stop();
    openingWatch = new OpeningWatch;
    Assets::WatchDecodesInPlace([](std::string_view path, const std::vector<std::string>& decoded) {
        // The lab's own loads, between frames, are no window's.
        if (openingWatch && Frame::IsRunning())
            openingWatch->thisFrame.push_back(Format("{0} (decoding {1})", path, Strings::Join(decoded, ", ")));
    });
}

void Stop() {
    Assets::WatchDecodesInPlace({});
    delete std::exchange(openingWatch, nullptr);
}

std::vector<std::string> Found() {
    if (!openingWatch) return {};
    // What the frame that runs now decoded counts as the next frame's start would count it.
    std::vector<std::string> found = openingWatch->found;
    if (openingWatch->frame > 0 && openingWatch->frame - 1 <= openingWatch->coveredUntil)
        for (const std::string& decode : openingWatch->thisFrame) {
            std::string entry = openingWatch->coveringKey + ": " + decode;
            if (!openingWatch->seen.contains(entry) && std::ranges::find(found, entry) == found.end())
                found.push_back(std::move(entry));
        }
    return found;
}

}

namespace {

[[maybe_unused]] const bool openingLoadStepsAdded = Script::AddSteps({
    {"opening-loads",
     "Print each window whose opening so far decoded on the main thread what its preload had not brought, with the "
     "path loaded",
     [](Driver& driver, Script::Args) {
         for (const std::string& found : driver.LoadsOutsidePreloads()) std::printf("%s\n", found.c_str());
     }},
});

}
