// The frame-by-frame trace: what moved, grew, faded or sounded in each frame, so that two builds can be compared
// by running one script on each and setting the outputs side by side.
#include "lab/Script.h"

#include "engine/audio/Audio.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "engine/render/Groups.h"
#include "engine/scene/Scenes.h"

#include <cmath>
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

[[maybe_unused]] const bool traceStepsAdded = Script::AddSteps({
    {"trace FRAMES [NODE]",
     "Step that many frames and print, each frame, the shown nodes (below NODE) that moved, scaled or faded, and the "
     "sounds started",
     Trace},
});

}
