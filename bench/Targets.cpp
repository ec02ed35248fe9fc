// The figures that the game promises, each measured afresh and printed as one table against its target.
#include "Targets.h"

#include "GameFigures.h"

#include "engine/core/Frame.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/render/Canvas.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/config/ConfigMgr.h"
#include "game/home/MainScene.h"
#include "game/level/logic/BoardLogic.h"
#include "lab/LevelPlay.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

namespace {

constexpr Vec2Int kPhoneSize{540, 960};
constexpr double kMb = 1024.0 * 1024.0;

// --- Clocks and meters. ---

// The machine's own clock: the game's real time is simulated while the lab drives it.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The real time at which each frame began, while someone listens.
std::vector<double>* frameStarts = nullptr;

void NoteFrameStart() {
    if (frameStarts) frameStarts->push_back(Seconds());
}
FRAME_STEP(Input, NoteFrameStart);

// With drawing off, the frames still order and batch what they would draw: the work of drawing that falls to the
// processor, without the rasterising that a phone's graphics chip does.
bool measureDrawing = false;

void MeasureDrawing() {
    if (measureDrawing && !Display::Draws()) Renderer::Measure();
}
FRAME_STEP(Draw, MeasureDrawing);

// The real length of each frame run inside `run`.
std::vector<double> FrameTimes(const std::function<void()>& run) {
    std::vector<double> starts;
    frameStarts = &starts;
    run();
    // The last frame ends where the next would begin.
    starts.push_back(Seconds());
    frameStarts = nullptr;
    std::vector<double> lengths;
    for (size_t i = 1; i < starts.size(); ++i) lengths.push_back(starts[i] - starts[i - 1]);
    return lengths;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double Longest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A line of /proc/self/status, in megabytes: "VmRSS" now, "VmHWM" at most so far.
double StatusMb(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':') continue;
        return std::stod(line.substr(key.size() + 1)) / 1024;
    }
    return 0;
}

void KeepToOneCore() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
}

DriverOptions Drawing() { return {.draw = true, .size = kPhoneSize}; }

std::string Figures(std::initializer_list<std::pair<const char*, double>> figures) {
    std::string text;
    for (const auto& [name, value] : figures) text += Format("{0} {1} ", name, value);
    return text;
}

// --- The scenes measured. ---

// The bot playing the full board with everything drawn: pieces falling, specials going off, effects and the screen.
std::string BusyLevelFrame() {
    Driver driver(Drawing());
    Renderer::SetDrawEveryFrame(true);
    OpenFullBoard(driver);
    const std::vector<double> frames = FrameTimes([&] { Bot(driver).Play(15); });
    return Figures({{"meanMs", Mean(frames) * 1000}, {"frames", double(frames.size())}});
}

// The reference: four full-screen layers blended over each other, and nothing else.
std::string BlendedLayersFrame() {
    constexpr int kFrames = 240;
    Display::Open({.mode = DisplayMode::Offscreen, .width = kPhoneSize.x, .height = kPhoneSize.y});
    const Ref<Node> scene = Node::Create("canvas");
    scene->AddComponent<Canvas>();
    for (int layer = 0; layer < 4; ++layer) {
        const Ref<Node> node = Node::Create("layer", scene);
        node->SetSize({1080, 1920});
        const Ref<Image> image = node->AddComponent<Image>();
        image->SetSprite(Sprite::Load("meadow"));
        image->SetColor({1, 1, 1, 0.5f});
    }
    Frame::StepFrames(3);
    const std::vector<double> frames = FrameTimes([&] { Frame::StepFrames(kFrames); });
    DestroyNow(scene);
    Display::Close();
    return Figures({{"meanMs", Mean(frames) * 1000}});
}

std::string BotPlay() {
    KeepToOneCore();
    Driver driver;
    OpenFullBoard(driver);
    const float gameStart = Time::Now();
    const double start = Seconds();
    Bot(driver).Play(100);
    return Figures({{"timesRealTime", (Time::Now() - gameStart) / (Seconds() - start)}});
}

// From nothing to a home screen that takes a touch, drawn as a phone would. A frame faster than the screen's
// sixtieth of a second still lasts that long, so what start-up prescribes is its number of frames at 60 a second.
std::string StartUp() {
    const double start = Seconds();
    double firstFrame = 0;
    std::vector<double> frames = FrameTimes([&] {
        Driver driver(Drawing());
        Renderer::SetDrawEveryFrame(true);
        driver.SaveReturningPlayer(Driver::kSampleLevel);
        firstFrame = Seconds();
        driver.LaunchToHome(Driver::kSampleLevel);
    });
    // LaunchToHome waits a second more once the home screen has settled, and then the driver closes.
    frames.resize(frames.size() - std::min<size_t>(frames.size(), 61));
    double shown = firstFrame - start;
    for (const double frame : frames) shown += std::max(frame, Frame::kFixedStep);
    const double prescribed = double(frames.size()) * Frame::kFixedStep;
    return Figures({{"seconds", shown}, {"prescribed", prescribed}, {"ratio", shown / prescribed}});
}

// Opening the shop from the home screen, and then a level. With drawing off the frames are the game's own work, which
// includes decoding nothing; drawn, they include rasterising on this machine's processor.
std::string Openings(bool draw) {
    Driver driver(draw ? Drawing() : DriverOptions{});
    Renderer::SetDrawEveryFrame(draw);
    measureDrawing = !draw;
    driver.LaunchToHome(Driver::kSampleLevel);
    const double window = Longest(FrameTimes([&] {
        driver.Tap("ShopTab/Hit");
        driver.Wait(1);
    }));
    driver.PressBack();
    driver.Wait(2);
    const double level = Longest(FrameTimes([&] {
        LevelPlay::Enter(driver, Driver::kSampleLevel);
        driver.Wait(1);
    }));
    return Figures({{"windowMs", window * 1000}, {"levelMs", level * 1000}});
}

// Levels 20 to 200 in one game, each played by the bot to its end and the next entered from its closing windows.
// The growth compares the same moment of two levels: the board standing, just after the scene change. The game starts
// a level earlier, so that level 20 too is entered from the closing windows of the level before it, as level 200 is,
// and not from the home screen.
std::string Memory() {
    constexpr int kFrom = 20, kTo = 200;
    Driver driver;
    driver.LaunchToHome(kFrom - 1);
    double atFrom = 0, atTo = 0;
    for (int level = kFrom - 1; level <= kTo; ++level) {
        LevelPlay::Enter(driver, level);
        if (level == kFrom) atFrom = StatusMb("VmRSS");
        if (level == kTo) atTo = StatusMb("VmRSS");
        Bot(driver).Play();
        driver.Wait(3);
    }
    return Figures({{"peakMb", StatusMb("VmHWM")}, {"growthPercent", (atTo - atFrom) / atFrom * 100}});
}

std::string TextureMemory() {
    Driver driver(Drawing());
    Renderer::SetDrawEveryFrame(true);
    driver.LaunchToHome(Driver::kSampleLevel);
    LevelPlay::Enter(driver, Driver::kSampleLevel);
    Bot(driver).Play(10);
    return Figures({{"mb", double(GlDevice::TextureBytes()) / kMb}});
}

// The baked content beside the game, less what is downloaded later.
double PackedContentMb() {
    namespace fs = std::filesystem;
    const fs::path folder = Os::ExecutableFolder() + "/content";
    uintmax_t bytes = 0;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->is_directory() && entry->path().filename() == "cdn")
            entry.disable_recursion_pending();
        else if (entry->is_regular_file())
            bytes += entry->file_size();
    }
    return double(bytes) / kMb;
}

// Written by tools/build-times: a line "test SECONDS JOBS WHEN" and one for "release".
std::optional<std::pair<double, std::string>> BuildSeconds(std::string_view build) {
    std::ifstream file(Os::ExecutableFolder() + "/../build-times.txt");
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string name, jobs, when;
        double seconds = 0;
        if (words >> name >> seconds >> jobs >> when && name == build)
            return std::pair(seconds, Format("-j{0} at {1}", jobs, when));
    }
    return std::nullopt;
}

// --- The table. ---

using Counters = std::map<std::string, double>;

Counters RunAlone(const std::function<std::string()>& measure, std::string& failure) {
    Counters counters;
    RunInWorkers(
        1, 1, [&](int) { return measure(); },
        [&](int, const WorkerResult& result) {
            if (!result.succeeded) {
                failure = result.text.substr(0, result.text.find('\n'));
                return;
            }
            std::istringstream figures(result.text);
            for (std::string name; figures >> name;) figures >> counters[name];
        });
    return counters;
}

// What a figure reads: the counters of its workers, all in this one run; and whether it meets its target.
struct Reading {
    std::string measured;
    bool met = false;
};

struct Target {
    const char* key;
    const char* what;
    const char* target;
    std::function<Reading()> read;
};

// Thrown when a worker failed, with the first line of why.
struct Unmeasured {
    std::string why;
};

Counters Run(const std::function<std::string()>& measure) {
    std::string why;
    Counters counters = RunAlone(measure, why);
    if (!why.empty()) throw Unmeasured{why};
    return counters;
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"frame", "busy level frame at 540x960, against 4 blended layers", "at most 2x",
         [] {
             const double busy = Run(BusyLevelFrame).at("meanMs"), layers = Run(BlendedLayersFrame).at("meanMs");
             return Reading{Format("{0:F2} ms / {1:F2} ms = {2:F2}x", busy, layers, busy / layers), busy / layers <= 2};
         }},
        {"bot", "bot play with drawing off, one core", "at least 150x",
         [] {
             const double times = Run(BotPlay).at("timesRealTime");
             return Reading{Format("{0:F0}x real time", times), times >= 150};
         }},
        {"start", "start to a usable home screen, against its own waits", "at most 1.25x",
         [] {
             const Counters start = Run(StartUp);
             return Reading{Format("{0:F2} s / {1:F2} s = {2:F2}x", start.at("seconds"), start.at("prescribed"),
                                   start.at("ratio")),
                            start.at("ratio") <= 1.25};
         }},
        {"open", "longest frame on opening a window; a level", "under 50 ms",
         [] {
             const Counters work = Run([] { return Openings(false); }), drawn = Run([] { return Openings(true); });
             return Reading{Format("{0:F1} ms; {1:F1} ms (drawn here: {2:F0}; {3:F0})", work.at("windowMs"),
                                   work.at("levelMs"), drawn.at("windowMs"), drawn.at("levelMs")),
                            std::max(work.at("windowMs"), work.at("levelMs")) < 50};
         }},
        {"memory", "memory, drawing off; its growth from level 20 to 200", "under 150 MB; under 5 %",
         [] {
             const Counters memory = Run(Memory);
             return Reading{Format("{0:F0} MB; {1:F1} %", memory.at("peakMb"), memory.at("growthPercent")),
                            memory.at("peakMb") < 150 && memory.at("growthPercent") < 5};
         }},
        {"textures", "texture memory in a level; baked content packed", "under 128 MB; under 80 MB",
         [] {
             const double textures = Run(TextureMemory).at("mb"), packed = PackedContentMb();
             return Reading{Format("{0:F0} MB; {1:F1} MB", textures, packed), textures < 128 && packed < 80};
         }},
        // The server's short run (tools/server-bench --figures): 10,000 games held at their own pace, 2,000 acting
        // as fast as they are answered, and pgbench on the same cluster right after; its figures come as "name value"
        // lines.
        {"server", "the server: connections held; committed writes against pgbench; p99 at the games' pace",
         "10,000; at least 1/3; under 50 ms",
         [] {
             const std::string script = Os::ExecutableFolder() + "/../../tools/server-bench --figures";
             FILE* run = popen(script.c_str(), "r");
             if (!run) throw Unmeasured{"cannot run tools/server-bench"};
             Counters figures;
             std::string text;
             for (char chunk[4096]; const size_t read = std::fread(chunk, 1, sizeof chunk, run);)
                 text.append(chunk, read);
             const int status = pclose(run);
             std::istringstream lines(text);
             for (std::string name; lines >> name;) lines >> figures[name];
             if (status != 0 || !figures.contains("pgbench") || figures.at("pgbench") <= 0)
                 throw Unmeasured{"tools/server-bench --figures failed"};
             const double held = figures["connections"], ratio = figures["committed"] / figures.at("pgbench");
             return Reading{Format("{0:F0}; {1:F0} / {2:F0} = {3:F2}; {4:F1} ms ({5:F0} failures, load {6:F1})", held,
                                   figures["committed"], figures["pgbench"], ratio, figures["p99"], figures["failures"],
                                   figures["loadavg"]),
                            held >= 10000 && figures["failures"] == 0 && ratio >= 1.0 / 3 && figures["p99"] < 50 &&
                                // the centile of the games at play, not of a few answers after a late start
                                figures["playing"] >= figures["requests"] / 2};
         }},
        {"build", "clean test build; clean optimised build, no cache", "under 6 min each on 8 cores",
         [] {
             const auto test = BuildSeconds("test"), release = BuildSeconds("release");
             if (!test || !release) return Reading{"not measured: run tools/build-times", false};
             return Reading{
                 Format("{0:F1} min; {1:F1} min ({2})", test->first / 60, release->first / 60, release->second),
                 test->first < 360 && release->first < 360};
         }},
    };
    return targets;
}

}

int PrintTargets(std::string_view only) {
    std::vector<std::array<std::string, 4>> rows;
    int missed = 0;
    for (const Target& target : Targets()) {
        if (!only.empty() && only != target.key) continue;
        Reading reading;
        try {
            reading = target.read();
        } catch (const Unmeasured& failure) {
            reading.measured = "could not measure: " + failure.why.substr(0, 60);
        }
        missed += !reading.met;
        rows.push_back({target.what, target.target, reading.measured, reading.met ? "pass" : "FAIL"});
        std::fprintf(stderr, "%s: %s\n", target.key, reading.measured.c_str());
    }

    std::array<size_t, 4> widths{};
    for (const auto& row : rows)
        for (size_t column = 0; column < 4; ++column) widths[column] = std::max(widths[column], row[column].size());
    const auto line = [&](const std::array<std::string, 4>& cells) {
        std::string text = "|";
        for (size_t column = 0; column < 4; ++column)
            text += " " + cells[column] + std::string(widths[column] - cells[column].size(), ' ') + " |";
        std::puts(text.c_str());
    };
    std::puts("");
    line({"what", "target", "measured", ""});
    line({std::string(widths[0], '-'), std::string(widths[1], '-'), std::string(widths[2], '-'),
          std::string(widths[3], '-')});
    for (const auto& row : rows) line(row);
    std::fflush(stdout);
    return missed;
}
