// The frame-by-frame trace: what moved, grew, faded or sounded in each frame, so that two builds can be compared
// by running one script on each and setting the outputs side by side. The frame sums do the same for the pictures.
#include "lab/Script.h"

#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "engine/render/Groups.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

namespace {

using Script::Args;

std::string Rounded(float value) { return Format("{0}", std::round(value * 100) / 100); }

// One line a node shown in the hierarchy: its place in the world, its scale and how opaque it is.
void TraceLines(const Ref<Node>& node, const std::string& path, std::map<std::string, std::string>& lines) {
    if (!node->ActiveInHierarchy()) return;
    const Vec3 at = node->Position();
    const Vec3 scale = node->LocalScale();
    std::string line =
        Format("at {0},{1} scale {2},{3}", Rounded(at.x), Rounded(at.y), Rounded(scale.x), Rounded(scale.y));
    if (const Ref<Drawable> drawable = node->GetComponent<Drawable>()) line += " alpha " + Rounded(drawable->Alpha());
    if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) line += " group " + Rounded(group->Alpha());
    lines[path] = std::move(line);
    int index = 0;
    for (const Ref<Node>& child : node->ChildSpan())
        TraceLines(child, Format("{0}/{1}#{2}", path, child->Name(), index++), lines);
}

std::map<std::string, std::string> TraceOf(const Ref<Node>& root) {
    std::map<std::string, std::string> lines;
    TraceLines(root, root->Name(), lines);
    return lines;
}

// Steps the frames and prints, each frame, the lines that changed since the one before and the sounds it started.
void Trace(Driver& driver, Args args) {
    const int frames = static_cast<int>(Script::Number(args, 0));
    const auto rootOf = [&] { return args.size() > 1 ? driver.Find(args[1]) : Scenes::World(); };
    // The sounds of the steps since the last trace (a tap's own frames) come first.
    static int tracedUpTo = 0;
    for (const Audio::Played& played : Audio::History())
        if (played.frame > tracedUpTo) std::printf("0 sound %.*s\n", int(played.path.size()), played.path.data());
    std::map<std::string, std::string> before = rootOf() ? TraceOf(rootOf()) : std::map<std::string, std::string>{};
    for (const auto& [path, line] : before) std::printf("0 %s %s\n", path.c_str(), line.c_str());
    for (int frame = 1; frame <= frames; ++frame) {
        driver.Step();
        const int now = Time::FrameCount();
        for (const Audio::Played& played : Audio::History())
            if (played.frame == now) std::printf("%d sound %.*s\n", frame, int(played.path.size()), played.path.data());
        const Ref<Node> root = rootOf();
        std::map<std::string, std::string> after = root ? TraceOf(root) : std::map<std::string, std::string>{};
        for (const auto& [path, line] : after)
            if (const auto was = before.find(path); was == before.end() || was->second != line)
                std::printf("%d %s %s\n", frame, path.c_str(), line.c_str());
        for (const auto& [path, line] : before)
            if (!after.contains(path)) std::printf("%d %s gone\n", frame, path.c_str());
        before = std::move(after);
    }
    tracedUpTo = Time::FrameCount();
    std::fflush(stdout);
}

// While on, each frame is drawn and its picture summed into a file, a line a frame, and those of the frames asked for
// are saved as pictures.
struct FrameSums {
    std::FILE* file = nullptr;
    int frame = 0;
    std::string folder;
    int first = 0, last = -1;
};

FrameSums& Sums() {
    static FrameSums sums;
    return sums;
}

void SumFrame() {
    FrameSums& sums = Sums();
    if (!sums.file) return;
    ++sums.frame;
    const Bitmap picture = Renderer::Capture();
    uint64_t sum = 14695981039346656037ull;
    for (const uint8_t byte : picture.pixels) sum = (sum ^ byte) * 1099511628211ull;
    std::fprintf(sums.file, "%d %016llx\n", sums.frame, static_cast<unsigned long long>(sum));
    std::fflush(sums.file);
    if (!sums.folder.empty() && sums.frame >= sums.first && sums.frame <= sums.last)
        picture.SavePng(Format("{0}/{1}.png", sums.folder, sums.frame));
}
FRAME_STEP(Draw, SumFrame);

void StartFrameSums(Driver&, Args args) {
    FrameSums& sums = Sums();
    if (sums.file) std::fclose(std::exchange(sums.file, nullptr));
    if (args[0] == "off") return;
    sums = {};
    sums.file = std::fopen(args[0].c_str(), "w");
    if (!sums.file) Fail("cannot write {0}", args[0]);
    if (args.size() > 1) {
        sums.folder = args[1];
        sums.first = static_cast<int>(Script::Number(args, 2, 1));
        sums.last = static_cast<int>(Script::Number(args, 3, 1e9f));
    }
}

[[maybe_unused]] const bool traceStepsAdded = Script::AddSteps({
    {"trace FRAMES [NODE]",
     "Step that many frames and print, each frame, the shown nodes (below NODE) that moved, scaled or faded, and the "
     "sounds started",
     Trace},
    {"frame-sums FILE|off [FOLDER [FIRST [LAST]]]",
     "From now on draw every frame and write a sum of its picture to FILE, a line a frame; save the pictures of "
     "frames FIRST to LAST, counted from here, in FOLDER; off stops it",
     StartFrameSums},
});

}
