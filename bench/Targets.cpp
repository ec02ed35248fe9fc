// The figures that the game promises, each measured afresh and printed as one table against its target.
#include "Targets.h"

#include "Allocations.h"
#include "GameFigures.h"

#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectHeap.h"
#include "engine/core/Strings.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/render/Canvas.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/config/ConfigMgr.h"
#include "game/core/QVConst.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/MainScene.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/EveryEvent.h"
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include <malloc.h>
#include <sched.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <set>
#include <sstream>
#include <stop_token>
#include <thread>

namespace {

constexpr Vec2Int kPhoneSize{540, 960};
// A player far enough on that every event's own start level is behind them, and so its content on the device.
constexpr int kEventsLevel = 200;
constexpr double kMb = 1024.0 * 1024.0;

// Thrown when a figure could not be taken, with the first line of why.
struct Unmeasured {
    std::string why;
};

// --- Clocks and meters. ---

// The machine's own clock: the game's real time is simulated while the lab drives it.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The processor time of the calling thread, which the machine's load moves far less than the clock.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The processor time of every thread of the process: with drawing on, the rasteriser's threads above all.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The real time at which each frame began, while someone listens.
std::vector<double>* frameStarts = nullptr;

// What each frame's own steps took, from its first to the end of its last, while someone listens. What runs between
// frames is left out: the bot choosing its next move and the lab's driver feeding its touch, which a player's finger
// costs the game nothing of.
struct FrameWork {
    std::vector<double> lengths;
    double began = 0;
};
FrameWork* frameWork = nullptr;

// What the frames drew, added up while someone listens: the measures that the machine's load moves least. Processor
// times too are each frame's own, from its first step to the end of its last.
struct DrawnTotals {
    double frames = 0, drawCalls = 0, triangles = 0, overdraw = 0, processor = 0, others = 0;
    double beganProcessor = 0, beganProcess = 0;
};
DrawnTotals* drawnTotals = nullptr;

// The longest frame while a window opens: the frame that asks for it, and every frame until a second after the frame
// on which it appeared. A window asked for in a frame is among the window manager's keys at the start of the next.
// A frame's length is the game's own work in it: the lab's frames are repeatable, so each sleeps at its start until
// the jobs due in it have ended, where a frame in real time goes on and takes their answers on a later frame; that
// sleep is left out. Beside it, the main thread's processor time in that same frame, the longest frame by the clock,
// sleep included, and where the longest frame's work went.
class WindowWatch {
public:
    // The main thread's work in a frame, taken apart.
    struct Split {
        double build = 0, uploads = 0, decodes = 0, layout = 0, draw = 0;

        std::string Text() const {
            return Format("{0:F1} {1:F1} {2:F1} {3:F1} {4:F1}", build * 1000, uploads * 1000, decodes * 1000,
                          layout * 1000, draw * 1000);
        }
    };

    // With `trace`, every frame it covers is noted: "frame N: WORK = build B, uploads U, decodes D, layout L, draw R".
    explicit WindowWatch(bool trace) : trace(trace) {}

    void Note(double now, double processor, double slept) {
        const Ref<UIMgr> windows = UIMgr::Instance();
        if (windows) {
            for (const std::string& key : windows->KeyList()) {
                if (asked.insert(key).second) Cover(key);
            }
            for (const Ref<BaseAlert>& window : windows->AlertList()) {
                if (window && shown.insert(window.Get()).second) Cover(window->uiKey);
            }
        }
        const FrameCosts costs = Frame::CostsSoFar();
        if (frame > 0 && frame - 1 <= coveredUntil) {
            const double length = now - lastStart, work = length - (slept - lastSlept);
            const Split split = SplitOf(costs, slept - lastSlept);
            if (trace)
                traced += Format("frame {0}: {1:F1} ms = build, uploads, decodes, layout, draw {2} ({3})\n", frame - 1,
                                 work * 1000, split.Text(), coveringKey);
            if (work > longest) {
                longest = work;
                longestProcessor = processor - lastProcessor;
                longestKey = coveringKey;
                longestSplit = split;
            }
            longestByClock = std::max(longestByClock, length);
        }
        lastStart = now;
        lastProcessor = processor;
        lastSlept = slept;
        lastCosts = costs;
        ++frame;
    }
    // Whether the frame under way is one that counts, asked in the drawing phase: within a second of a window that
    // showed, or one that asks for a window. One asked after the frame's drawing is missed here, not in the figure.
    bool Covers() const {
        if (frame - 1 <= coveredUntil) return true;
        const Ref<UIMgr> windows = UIMgr::Instance();
        if (!windows) return false;
        for (const std::string& key : windows->KeyList()) {
            if (!asked.contains(key)) return true;
        }
        for (const Ref<BaseAlert>& window : windows->AlertList()) {
            if (window && !shown.contains(window.Get())) return true;
        }
        return false;
    }

    double longest = 0, longestProcessor = 0, longestByClock = 0;
    std::string longestKey;
    Split longestSplit;
    int windows = 0;
    std::string traced;

private:
    void Cover(const std::string& key) {
        ++windows;
        coveredUntil = std::max(coveredUntil, frame - 1 + kFollowingFrames);
        coveringKey = key;
    }
    // Since the last frame's start: the layout phase, the drawing's (its end included), the pictures sent and the
    // decodes on the main thread; the rest, less the sleep for the workers, is building and running the game.
    Split SplitOf(const FrameCosts& now, double sleptSince) const {
        const auto phase = [&](FramePhase p) { return now.phases[size_t(p)] - lastCosts.phases[size_t(p)]; };
        const auto cost = [&](FrameCost c) { return now.costs[size_t(c)] - lastCosts.costs[size_t(c)]; };
        Split split{.uploads = cost(FrameCost::Upload),
                    .decodes = cost(FrameCost::Decode),
                    .layout = phase(FramePhase::Layout),
                    .draw = phase(FramePhase::Draw) + phase(FramePhase::EndOfFrame)};
        for (size_t p = 0; p < size_t(FramePhase::Count); ++p) split.build += now.phases[p] - lastCosts.phases[p];
        split.build -= split.layout + split.draw + sleptSince;
        return split;
    }
    static constexpr int kFollowingFrames = 60;
    bool trace;
    std::set<std::string> asked;
    std::set<const BaseAlert*> shown;
    int frame = 0, coveredUntil = -1;
    double lastStart = 0, lastProcessor = 0, lastSlept = 0;
    FrameCosts lastCosts;
    std::string coveringKey;
};
WindowWatch* windowWatch = nullptr;

void NoteFrameStart() {
    if (frameStarts) frameStarts->push_back(Seconds());
    if (windowWatch) windowWatch->Note(Seconds(), ThreadSeconds(), MainThread::WaitedSeconds());
}
FRAME_STEP(Input, NoteFrameStart);

void NoteFrameBegins() {
    if (frameWork) frameWork->began = Seconds();
    if (drawnTotals) {
        drawnTotals->beganProcessor = ThreadSeconds();
        drawnTotals->beganProcess = ProcessSeconds();
    }
}

void NoteFrameEnds() {
    if (frameWork) frameWork->lengths.push_back(Seconds() - frameWork->began);
    if (drawnTotals) {
        const double processor = ThreadSeconds() - drawnTotals->beganProcessor;
        const double process = ProcessSeconds() - drawnTotals->beganProcess;
        const DrawStats& drawn = Renderer::Stats();
        drawnTotals->frames += 1;
        drawnTotals->drawCalls += drawn.drawCalls;
        drawnTotals->triangles += drawn.triangles;
        drawnTotals->overdraw += drawn.overdraw;
        drawnTotals->processor += processor;
        drawnTotals->others += process - processor;
    }
}
[[maybe_unused]] const bool framesWatched = (Frame::Watch(NoteFrameBegins, NoteFrameEnds), true);

// While someone listens, the first frame that begins with the home screen ready, counted as FrameTimes counts.
int* homeReadyFrame = nullptr;

void NoteHomeReady() {
    const Ref<MainScene> home = MainScene::Instance();
    if (homeReadyFrame && *homeReadyFrame < 0 && frameStarts && home && home->isReady)
        *homeReadyFrame = int(frameStarts->size()) - 1;
}
FRAME_STEP(Input, NoteHomeReady);

// With drawing off, the frames still order and batch what they would draw: the work of drawing that falls to the
// processor, without the rasterising that a phone's graphics chip does.
bool measureDrawing = false;

void MeasureDrawing() {
    if (measureDrawing && !Display::Draws()) Renderer::Measure();
}
FRAME_STEP(Draw, MeasureDrawing);

// Drawn, the window row fills the pixels only of the frames that it counts. The others (the launch, above all) are
// drawn to one pixel, which still sends their pictures to the card and has its programs made as they come, so that a
// counted frame does only what a player's would.
bool drawOnlyWatched = false;

void ChooseWhatToDraw() {
    if (drawOnlyWatched && windowWatch) GlDevice::FillOnePixel(!windowWatch->Covers());
}
FRAME_STEP(Draw, ChooseWhatToDraw);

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

// The length of each frame run inside `run`, its own steps only.
std::vector<double> FrameWorkTimes(const std::function<void()>& run) {
    FrameWork work;
    frameWork = &work;
    run();
    frameWork = nullptr;
    return work.lengths;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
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

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "larkbloom-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw Unmeasured{"no temporary folder"};
    return pattern;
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
// Under a profiler the software rasteriser is too slow to play it through: BENCH_UNDRAWN=1 plays it with drawing off,
// each frame still ordering and batching what it would draw, so that the game's thread does all but the driver's work.
std::string BusyLevelFrame() {
    const bool undrawn = std::getenv("BENCH_UNDRAWN") != nullptr;
    Driver driver(undrawn ? DriverOptions{.size = kPhoneSize} : Drawing());
    Renderer::SetDrawEveryFrame(!undrawn);
    measureDrawing = undrawn;
    OpenFullBoard(driver);
    DrawnTotals drawn;
    drawnTotals = &drawn;
    const std::vector<double> frames = FrameWorkTimes([&] { Bot(driver).Play(15); });
    drawnTotals = nullptr;
    const double count = std::max(drawn.frames, 1.0);
    return Figures({{"meanMs", Mean(frames) * 1000},
                    {"frames", double(frames.size())},
                    {"drawCalls", drawn.drawCalls / count},
                    {"triangles", drawn.triangles / count},
                    {"overdraw", drawn.overdraw / count},
                    {"processorMs", drawn.processor / count * 1000},
                    {"othersMs", drawn.others / count * 1000}});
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
    DrawnTotals drawn;
    drawnTotals = &drawn;
    const std::vector<double> frames = FrameWorkTimes([&] { Frame::StepFrames(kFrames); });
    drawnTotals = nullptr;
    DestroyNow(scene);
    Display::Close();
    const double count = std::max(drawn.frames, 1.0);
    return Figures({{"meanMs", Mean(frames) * 1000},
                    {"overdraw", drawn.overdraw / count},
                    {"processorMs", drawn.processor / count * 1000},
                    {"othersMs", drawn.others / count * 1000}});
}

// The event boards that fill the screen, drawn: 120 frames of each once it stands, against the same layers.
constexpr int kBoardFrames = 120;

std::string BoardFrame(const std::function<void(Driver&)>& open) {
    Driver driver(Drawing());
    Renderer::SetDrawEveryFrame(true);
    open(driver);
    const std::vector<double> frames = FrameTimes([&] { driver.Step(kBoardFrames); });
    const DrawStats drawn = Renderer::Stats();
    return Figures({{"meanMs", Mean(frames) * 1000},
                    {"drawCalls", double(drawn.drawCalls)},
                    {"overdraw", double(drawn.overdraw)}});
}

std::string MergeBoardFrame() { return BoardFrame(OpenFullMergeBoard); }
std::string TournamentBoardFrame() {
    return BoardFrame([](Driver& driver) { OpenFullTournamentBoard(driver); });
}
std::string CardAlbumFrame() {
    return BoardFrame([](Driver& driver) {
        Gallery::Open(driver, "CardAlbumPage");
        driver.Wait(1);
    });
}

int OpenEventCount() {
    int open = 0;
    for (const ActivityType type : EveryEvent::Kinds()) open += !PlayerData::GetActivityData().IsActivityClosed(type);
    return open;
}

// Every event can be open only at its moment, where the runs that open them start their clocks.
DriverOptions AtEveryEventsMoment(DriverOptions options = {}) {
    options.now = EveryEvent::Moment();
    return options;
}

// A returning player far on, at home, with every live event forced open that can be open beside the others (the
// first round of the rivals). Answers how many are open.
int ReturnWithEveryEvent(Driver& driver, int level = kEventsLevel) {
    driver.LaunchToHome(level);
    EveryEvent::Open(driver);
    driver.Wait(1);
    return OpenEventCount();
}

// A development build adds work of its own that a player's game never does: the call stacks that each board piece
// records of its locks and falls, to say who left it stuck (the console's switch for them), and the diagnostic lines
// on the console. The switchboard's switches hold in the player's own build, which records none; both go anyway for
// the figures that play, which are a player's.
void WithoutDevelopmentDiagnostics() {
    QVConst::DebugStackTrace = false;
    Log::SetConsoleLevel(LogLevel::Silent);
}

// Campaign levels played by the bot to their ends with every event open, each next one entered from the closing
// windows of the last, as the won levels feed every event. Only the bot's play is timed, its thinking included.
std::string BotPlay() {
    constexpr int kLevels = 10;
    KeepToOneCore();
    Driver driver(AtEveryEventsMoment());
    const int open = ReturnWithEveryEvent(driver);
    WithoutDevelopmentDiagnostics();
    double played = 0, taken = 0;
    for (int level = kEventsLevel; level < kEventsLevel + kLevels; ++level) {
        LevelPlay::Enter(driver, level);
        const float gameStart = Time::Now();
        const double start = Seconds();
        Bot(driver).Play();
        played += Time::Now() - gameStart;
        taken += Seconds() - start;
        driver.Wait(3);
    }
    return Figures({{"timesRealTime", played / taken}, {"events", double(open)}});
}

// Before the start-up that is timed: the same player's earlier visit, which opened every event and fetched their
// content into this folder.
std::string PrepareEventsSave(const std::string& folder) {
    Driver driver(AtEveryEventsMoment({.dataFolder = folder}));
    const int open = ReturnWithEveryEvent(driver);
    return Figures({{"events", double(open)}});
}

// The switchboard's switches live in the running game only: the next start sets them again before it launches.
void SwitchEveryEventOpen() {
    QVConst::kDebugMode = 0;
    for (const ActivityType type : EveryEvent::Kinds())
        ActivitySwitchboard::SetSwitch(type, ActivitySwitchboard::kForcedOpen);
}

// From nothing to a home screen that takes a touch, drawn as a phone would, for the player whose save the folder
// holds. A frame faster than the screen's sixtieth of a second still lasts that long, so what start-up prescribes is
// its number of frames at 60 a second.
std::string StartUp(const std::string& folder) {
    const double start = Seconds();
    double firstFrame = 0;
    int open = 0, readyFrame = -1;
    homeReadyFrame = &readyFrame;
    std::vector<double> frames = FrameTimes([&] {
        DriverOptions options = AtEveryEventsMoment(Drawing());
        options.dataFolder = folder;
        Driver driver(options);
        Renderer::SetDrawEveryFrame(true);
        SwitchEveryEventOpen();
        // A development build writes its diagnostic lines to the console, which a player's game does not.
        Log::SetConsoleLevel(LogLevel::Silent);
        firstFrame = Seconds();
        driver.Launch();
        driver.WaitForHome();
        driver.Wait(1);
        open = OpenEventCount();
    });
    homeReadyFrame = nullptr;
    // The wait of a second once the home screen has settled, and then the driver closes.
    frames.resize(frames.size() - std::min<size_t>(frames.size(), 61));
    // What the frames took beyond their sixtieth, up to the home screen's readiness (the time before the first frame
    // with it) and after it, through the launch screen's close.
    double shown = firstFrame - start, longest = 0, overUntilReady = shown, overAfterReady = 0;
    int slow = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const double frame = frames[i];
        shown += std::max(frame, Frame::kFixedStep);
        longest = std::max(longest, frame);
        slow += frame > Frame::kFixedStep;
        const double over = std::max(0.0, frame - Frame::kFixedStep);
        (readyFrame < 0 || int(i) < readyFrame ? overUntilReady : overAfterReady) += over;
    }
    const double prescribed = double(frames.size()) * Frame::kFixedStep;
    return Figures({{"seconds", shown},
                    {"prescribed", prescribed},
                    {"ratio", shown / prescribed},
                    {"events", double(open)},
                    {"beforeFirstMs", (firstFrame - start) * 1000},
                    {"slowFrames", double(slow)},
                    {"longestMs", longest * 1000},
                    {"overUntilReady", overUntilReady},
                    {"overAfterReady", overAfterReady}});
}

// Every screen of the gallery, each as a player reaches it, with the windows that it opens on the way. With drawing
// off the frames are the game's own work, ordering and batching what they would draw; drawn, they include rasterising
// on this machine's processor. Answers "MS WINDOWS KEY CPU CLOCK BUILD UPLOADS DECODES LAYOUT DRAW": the longest
// frame, the windows opened, the slowest one, the main thread's processor time in that frame, the longest frame by
// the clock, the waits for jobs in it, and the longest frame's work taken apart; with BENCH_TRACE, a line for each
// frame it covers after that.
std::string WindowOpenings(const std::string& screen, bool draw) {
    Driver driver(draw ? Drawing() : DriverOptions{});
    Renderer::SetDrawEveryFrame(draw);
    measureDrawing = !draw;
    Frame::SetCosting(true);
    WindowWatch watch(std::getenv("BENCH_TRACE") != nullptr);
    windowWatch = &watch;
    drawOnlyWatched = draw;
    Gallery::Open(driver, screen);
    driver.Wait(1);
    windowWatch = nullptr;
    GlDevice::FillOnePixel(false);
    return Format("{0} {1} {2} {3} {4} {5}\n{6}", watch.longest * 1000, watch.windows,
                  watch.longestKey.empty() ? "-" : watch.longestKey, watch.longestProcessor * 1000,
                  watch.longestByClock * 1000, watch.longestSplit.Text(), watch.traced);
}

// Levels 200 to 1200 in one game with every event open, each played by the bot to its end and the next entered from
// its closing windows. A reading is taken at the same moment of each level, the board standing just after the scene
// change, and after a trim: what the game holds (the blocks of the general heap it has not given back, and the object
// heap's slots that hold an object), the allocator's own count beside it, and the anonymous memory resident. Within
// one level these move by more than a megabyte with the board that is built, so each mark is the median of the
// readings at the five levels that end with it (the campaign ends at level 1200). The game starts a few levels
// earlier, so that the first level read too is entered from the closing windows of the level before it, as the last
// is, and not from the home screen. The heap makes room for the busiest moments of play over the first 200 levels, so
// a leak is judged from level 400 on; the growth from level 200 is printed beside it.
constexpr int kMemoryFrom = 200, kMemorySettled = 400, kMemoryTo = 1200, kMemoryEvery = 200, kMemoryReadings = 5;

// The game's blocks of the general heap, by their usable size as the bench counts them on their way in and out, and
// the object heap's slots that hold an object: both heaps counted alike, by what the game holds of them. Freed blocks
// that the allocator keeps cached for a thread, and the pages either heap keeps resident, are not the game's and do
// not move it; nor does a 64 kB run of the object heap that one surviving object keeps.
double HeldMb() { return double(HeapBytesHeld() + ObjectHeap::Shared().BytesInUse()) / kMb; }

// The allocator's own count of what it handed out, the blocks it mapped apart included: it also counts the freed
// blocks that threads keep cached for reuse, which fill over a long run.
double AllocatorInUseMb() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd + ObjectHeap::Shared().BytesInUse()) / kMb;
}

// The process's anonymous memory that is resident: the heaps, the object runs and the blocks mapped apart.
double AnonymousMb() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.starts_with("Anonymous:")) return std::stod(line.substr(10)) / 1024;
    return 0;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Memory() {
    Driver driver(AtEveryEventsMoment());
    const int first = kMemoryFrom - kMemoryReadings;
    const int open = ReturnWithEveryEvent(driver, first);
    WithoutDevelopmentDiagnostics();
    const double peakOpen = StatusMb("VmHWM");
    // The readings around each mark, and the peak so far when play reaches the mark.
    std::map<int, std::vector<double>> held, allocator, anonymous;
    std::map<int, double> peakAt;
    const bool eachLevel = std::getenv("BENCH_EACH") != nullptr;
    const int stopAt = std::getenv("BENCH_MEMORY_STOP") ? std::atoi(std::getenv("BENCH_MEMORY_STOP")) : -1;
    // Play can go on past the campaign's end, the levels from 401 played again: to show where the growth stops, and
    // for a heap profiler to compare one board as it stands after 400 levels and after 1200.
    const char* until = std::getenv("BENCH_MEMORY_UNTIL");
    const int last = std::max({kMemoryTo, stopAt, until ? std::atoi(until) : 0});
    if (eachLevel) std::fprintf(stderr, "LEVEL HELD HEAP MAPPED OBJECTS RUNS LIVE ANONYMOUS\n");
    for (int played = first; played <= last; ++played) {
        const int level =
            played <= kMemoryTo ? played : kMemorySettled + 1 + (played - kMemoryTo - 1) % (kMemoryTo - kMemorySettled);
        LevelPlay::Enter(driver, level);
        const int mark = (played + kMemoryReadings - 1) / kMemoryEvery * kMemoryEvery;
        const bool read = mark >= kMemoryFrom && played <= mark && mark - played < kMemoryReadings;
        if (read || eachLevel) {
            ObjectHeap::Shared().Trim();
            malloc_trim(0);
        }
        if (read) {
            held[mark].push_back(HeldMb());
            allocator[mark].push_back(AllocatorInUseMb());
            anonymous[mark].push_back(AnonymousMb());
            if (played == mark) peakAt[mark] = StatusMb("VmHWM");
        }
        if (eachLevel) {
            const struct mallinfo2 heap = mallinfo2();
            const ObjectHeap& objects = ObjectHeap::Shared();
            std::fprintf(stderr, "%d %.3f %.3f %.3f %.3f %.3f %zu %.2f\n", played, HeapBytesHeld() / kMb,
                         heap.uordblks / kMb, heap.hblkhd / kMb, objects.BytesInUse() / kMb,
                         objects.MappedBytes() / kMb, objects.LiveObjects(), AnonymousMb());
        }
        // The heap as it stands at this level, for a heap profiler to compare with another level's.
        if (played == stopAt) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        Bot(driver).Play();
        driver.Wait(3);
    }
    const auto growth = [](std::map<int, std::vector<double>>& readings, int from) {
        return (Median(readings[kMemoryTo]) - Median(readings[from])) / Median(readings[from]) * 100;
    };
    std::string text = Figures({{"peakMb", StatusMb("VmHWM")},
                                {"peakOpenMb", peakOpen},
                                {"growthPercent", growth(held, kMemorySettled)},
                                {"growthFromStartPercent", growth(held, kMemoryFrom)},
                                {"allocatorGrowthPercent", growth(allocator, kMemorySettled)},
                                {"anonymousGrowthPercent", growth(anonymous, kMemorySettled)},
                                {"events", double(open)}});
    for (const auto& [mark, readings] : held)
        text += Format("heldAt{0} {1} allocatorAt{0} {2} anonymousAt{0} {3} peakAt{0} {4} ", mark, Median(readings),
                       Median(allocator[mark]), Median(anonymous[mark]), peakAt[mark]);
    return text;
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
    // In the bench's own process, for a heap profiler to follow.
    if (std::getenv("BENCH_IN_PROCESS")) {
        std::istringstream figures(measure());
        for (std::string name; figures >> name;) figures >> counters[name];
        return counters;
    }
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

Counters Run(const std::function<std::string()>& measure) {
    std::string why;
    Counters counters = RunAlone(measure, why);
    if (!why.empty()) throw Unmeasured{why};
    return counters;
}

// The server's figures, from one run of tools/server-bench --figures for both of its rows.
std::optional<Counters> serverFigures;

Counters ServerFigures() {
    std::optional<Counters>& figures = serverFigures;
    if (figures) return *figures;
    const std::string script = Os::ExecutableFolder() + "/../../tools/server-bench --figures";
    FILE* run = popen(script.c_str(), "r");
    if (!run) throw Unmeasured{"cannot run tools/server-bench"};
    std::string text;
    for (char chunk[4096]; const size_t read = std::fread(chunk, 1, sizeof chunk, run);) text.append(chunk, read);
    const int status = pclose(run);
    Counters read;
    std::istringstream lines(text);
    for (std::string name; lines >> name;) lines >> read[name];
    if (status != 0 || !read.contains("pgbench") || read.at("pgbench") <= 0)
        throw Unmeasured{"tools/server-bench --figures failed"};
    return *(figures = read);
}

// The longest frame on opening a window over every screen of the gallery. Its figures count only on a quiet machine,
// and its own games must not make the load: drawing off, a game keeps about one core busy, so three run side by
// side; drawn, the rasteriser's threads keep several busy while it draws, so one at a time.
struct Opening {
    double ms = 0, byClock = 0;
    std::string where;
    int windows = 0, screens = 0;
    std::string failed;
};

Opening LongestOpening(bool draw) {
    const int jobs = draw ? 1 : 3;
    std::vector<std::string> screens = Gallery::Names();
    // Some screens alone, to take their openings apart: BENCH_SCREEN=CardAlbumPage,CoinShop.
    if (const char* only = std::getenv("BENCH_SCREEN")) screens = Strings::Split(only, ',');
    // Each screen's figure on the error stream as it comes, "MS WINDOWS KEY CPU CLOCK", to find the next worst:
    // BENCH_EACH=1.
    const bool each = std::getenv("BENCH_EACH") != nullptr;
    Opening longest{.screens = int(screens.size())};
    RunInWorkers(
        int(screens.size()), jobs, [&](int task) { return WindowOpenings(screens[size_t(task)], draw); },
        [&](int task, const WorkerResult& result) {
            const std::string& screen = screens[size_t(task)];
            std::istringstream figures(result.text);
            double ms = 0, cpu = 0, byClock = 0;
            int windows = 0;
            std::string key;
            if (each)
                std::fprintf(stderr, "%s %s: %s\n", draw ? "drawn" : "off", screen.c_str(),
                             result.succeeded ? result.text.c_str() : "failed");
            if (!result.succeeded || !(figures >> ms >> windows >> key >> cpu >> byClock)) {
                longest.failed += " " + screen;
                return;
            }
            longest.windows += windows;
            longest.byClock = std::max(longest.byClock, byClock);
            if (ms <= longest.ms) return;
            longest.ms = ms;
            longest.where = Format("{0} in {1}", key.substr(key.rfind('/') + 1), screen);
        });
    return longest;
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"frame", "busy level frame at 540x960, against 4 blended layers", "at most 1.5x",
         [] {
             const Counters level = Run(BusyLevelFrame), floor = Run(BlendedLayersFrame);
             const double busy = level.at("meanMs"), layers = floor.at("meanMs");
             return Reading{Format("{0:F2} ms / {1:F2} ms = {2:F2}x (a frame: {3:F1} draw calls, {4:F0} triangles, "
                                   "{5:F2} screens shaded against {6:F2}; processor time, {7:F2} ms of the game's "
                                   "thread against {8:F2}, {9:F2} ms of the others, which rasterise, against {10:F2})",
                                   busy, layers, busy / layers, level.at("drawCalls"), level.at("triangles"),
                                   level.at("overdraw"), floor.at("overdraw"), level.at("processorMs"),
                                   floor.at("processorMs"), level.at("othersMs"), floor.at("othersMs")),
                            busy / layers <= 1.5};
         }},
        {"boards", "full merge board, tournament board, card album, drawn, against the same", "at most 2x",
         [] {
             const Counters merge = Run(MergeBoardFrame), tournament = Run(TournamentBoardFrame),
                            album = Run(CardAlbumFrame);
             const double layers = Run(BlendedLayersFrame).at("meanMs");
             const double worst = std::max({merge.at("meanMs"), tournament.at("meanMs"), album.at("meanMs")}) / layers;
             return Reading{Format("{0:F1}; {1:F1}; {2:F1} ms / {3:F1} ms = {4:F2}x at most (screens shaded: {5:F1}; "
                                   "{6:F1}; {7:F1})",
                                   merge.at("meanMs"), tournament.at("meanMs"), album.at("meanMs"), layers, worst,
                                   merge.at("overdraw"), tournament.at("overdraw"), album.at("overdraw")),
                            worst <= 2};
         }},
        {"bot", "bot play with drawing off and every event open, one core", "at least 150x",
         [] {
             const Counters bot = Run(BotPlay);
             return Reading{Format("{0:F0}x real time ({1:F0} events open)", bot.at("timesRealTime"), bot.at("events")),
                            bot.at("timesRealTime") >= 150};
         }},
        {"start", "start to a usable home screen, every event open, against its own waits", "at most 1.25x",
         [] {
             const std::string folder = FreshFolder();
             const double prepared = Run([&] { return PrepareEventsSave(folder); }).at("events");
             const Counters start = Run([&] { return StartUp(folder); });
             std::filesystem::remove_all(folder);
             return Reading{Format("{0:F2} s / {1:F2} s = {2:F2}x ({3:F0} events open, {4:F0} before; {5:F0} frames "
                                   "over 1/60 s, the longest {6:F0} ms; beyond the waits {7:F2} s until the home "
                                   "screen was ready, {8:F2} s after)",
                                   start.at("seconds"), start.at("prescribed"), start.at("ratio"), start.at("events"),
                                   prepared, start.at("slowFrames"), start.at("longestMs"), start.at("overUntilReady"),
                                   start.at("overAfterReady")),
                            start.at("ratio") <= 1.25};
         }},
        {"open", "longest frame on opening any window, drawing off; drawn", "under 50 ms; under 150 ms",
         [] {
             const Opening work = LongestOpening(false), drawn = LongestOpening(true);
             std::string measured = Format(
                 "{0:F1} ms ({1}); {2:F0} ms ({3}); {4} windows on {5} screens; by the clock, with the waits "
                 "for jobs due: {6:F1} ms; {7:F0} ms",
                 work.ms, work.where, drawn.ms, drawn.where, work.windows, work.screens, work.byClock, drawn.byClock);
             if (!work.failed.empty() || !drawn.failed.empty())
                 measured += Format("; not reached: {0}{1}", work.failed, drawn.failed);
             return Reading{measured, work.ms < 50 && drawn.ms < 150 && work.failed.empty() && drawn.failed.empty()};
         }},
        {"memory",
         "memory, drawing off: the peak; the heap the game holds after a trim, its growth from level 400 to 1200 (and "
         "from "
         "200), events open",
         "under 150 MB; under 1 %",
         [] {
             const Counters memory = Run(Memory);
             std::string held, allocator, anonymous, peaks;
             for (int mark = kMemoryFrom; memory.contains(Format("heldAt{0}", mark)); mark += kMemoryEvery) {
                 const char* comma = mark == kMemoryFrom ? "" : ", ";
                 held += Format("{0}{1:F2}", comma, memory.at(Format("heldAt{0}", mark)));
                 allocator += Format("{0}{1:F2}", comma, memory.at(Format("allocatorAt{0}", mark)));
                 anonymous += Format("{0}{1:F1}", comma, memory.at(Format("anonymousAt{0}", mark)));
                 peaks += Format("{0}{1:F0}", comma, memory.at(Format("peakAt{0}", mark)));
             }
             return Reading{
                 Format("{0:F0} MB ({1:F0} MB once the events were open; {2} MB by every 200th level); {3:F2} % from "
                        "level {4}, {5:F2} % from {6} ({7} MB held, each the median of the {8} levels ending at "
                        "every 200th; the allocator's count with its caches {9} MB, {10:F2} % from {4}; anonymous "
                        "memory {11} MB, {12:F1} % from {4}; {13:F0} events open)",
                        memory.at("peakMb"), memory.at("peakOpenMb"), peaks, memory.at("growthPercent"), kMemorySettled,
                        memory.at("growthFromStartPercent"), kMemoryFrom, held, kMemoryReadings, allocator,
                        memory.at("allocatorGrowthPercent"), anonymous, memory.at("anonymousGrowthPercent"),
                        memory.at("events")),
                 memory.at("peakMb") < 150 && memory.at("growthPercent") < 1};
         }},
        {"textures", "texture memory in a level; baked content packed", "under 128 MB; under 80 MB",
         [] {
             const double textures = Run(TextureMemory).at("mb"), packed = PackedContentMb();
             return Reading{Format("{0:F0} MB; {1:F1} MB", textures, packed), textures < 128 && packed < 80};
         }},
        // The server's short run (tools/server-bench --figures): 10,000 games held at their own pace, each acting
        // once a second, then two servers on one database carrying 20,000 such games between them, 2,000 games
        // acting as fast as they are answered, and pgbench on the same cluster right after; its figures come as
        // "name value" lines.
        {"server",
         "the server: connections held; committed writes against pgbench; p99 of 10,000 games acting once a second; "
         "two servers on one database: 20,000 games held, their p99",
         "10,000; at least 1/2; under 50 ms; 20,000, under 50 ms",
         [] {
             Counters figures = ServerFigures();
             const double held = figures["connections"], ratio = figures["committed"] / figures.at("pgbench");
             return Reading{Format("{0:F0}; {1:F0} / {2:F0} = {3:F2}; {4:F1} ms; {5:F0}, {6:F1} ms ({7:F0} failures, "
                                   "load {8:F1})",
                                   held, figures["committed"], figures["pgbench"], ratio, figures["p99"],
                                   figures["pairConnections"], figures["pairP99"],
                                   figures["failures"] + figures["pairFailures"], figures["loadavg"]),
                            held >= 10000 && figures["failures"] == 0 && ratio >= 1.0 / 2 && figures["p99"] < 50 &&
                                // the centile of the games at play, not of a few answers after a late start
                                figures["playing"] >= figures["requests"] / 2 && figures["pairConnections"] >= 20000 &&
                                figures["pairFailures"] == 0 && figures["pairP99"] < 50};
         }},
        // The same run's hostile games: the 10,000 beside forgers, flooders, a game that never reads and 15,000
        // sockets that never start a session, more than the server's open files.
        {"server-hostile",
         "the server under attack: games held and answered; forgeries taken; floods and a never-reading game closed; "
         "idle sockets closed",
         "every game, no failure; none; all; every one",
         [] {
             Counters figures = ServerFigures();
             const bool isHeld =
                 figures["hostileGames"] > 0 && figures["hostileConnections"] == figures["hostileGames"];
             return Reading{
                 Format(
                     "{0:F0} of {1:F0}, {2:F0} failures, p99 {3:F0} ms; {4:F0} of {5:F0}; {6:F0} of 5 and {7:F0} of 1; "
                     "{8:F0} of {9:F0} connections closed; {10:F0} MB at most",
                     figures["hostileConnections"], figures["hostileGames"], figures["hostileFailures"],
                     figures["hostileP99"], figures["forgedTaken"], figures["forgedTaken"] + figures["forgedRefused"],
                     figures["floodsClosed"], figures["neverReadersClosed"], figures["idleClosed"],
                     figures["idleConnected"], figures["hostileMemoryMb"]),
                 isHeld && figures["hostileFailures"] == 0 && figures["forgedTaken"] == 0 &&
                     figures["forgedRefused"] > 0 && figures["floodsClosed"] == 5 &&
                     figures["neverReadersClosed"] == 1 && figures["idleClosed"] > 0};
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

// The machine's one-minute load average.
double LoadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// The load while a row is taken, read every two seconds. A figure taken at a load of kBusyLoad or more is
// the machine's, not the game's: it is printed, and decides nothing.
class LoadWatch {
public:
    static constexpr double kBusyLoad = 4;

    LoadWatch() : least(LoadAverage()), most(least) {
        reader = std::jthread([this](std::stop_token stop) {
            std::mutex wait;
            std::condition_variable_any wake;
            std::unique_lock lock(wait);
            while (!wake.wait_for(lock, stop, std::chrono::seconds(2), [] { return false; }) && !stop.stop_requested())
                Note(LoadAverage());
        });
    }
    // Stops reading, with the load at the end.
    void Finish() {
        reader = {};
        Note(LoadAverage());
    }
    std::string Text() const { return Format("load {0:F1} to {1:F1}", least, most); }
    bool IsBusy() const { return most >= kBusyLoad; }

private:
    void Note(double load) {
        const std::lock_guard hold(guard);
        least = std::min(least, load);
        most = std::max(most, load);
    }
    mutable std::mutex guard;
    double least, most;
    std::jthread reader;
};

}

int PrintTargets(std::string_view only, int takes) {
    std::vector<std::array<std::string, 4>> rows;
    int missed = 0;
    const std::vector<Target> targets = Targets();
    for (size_t first = 0; first < targets.size();) {
        // A key names its row and the rows after it that it begins ("server" and "server-hostile"): one run measures
        // them all, so they are taken together.
        const std::string_view lead = targets[first].key;
        size_t end = first + 1;
        while (end < targets.size() && std::string_view(targets[end].key).starts_with(lead) &&
               std::string_view(targets[end].key).substr(lead.size()).starts_with('-'))
            ++end;
        for (int take = 1; take <= takes; ++take) {
            serverFigures.reset();
            std::vector<std::pair<const Target*, Reading>> readings;
            LoadWatch load;
            for (size_t i = first; i < end; ++i) {
                const Target& target = targets[i];
                const std::string_view key = target.key;
                if (!only.empty() && key != only &&
                    !(key.starts_with(only) && key.substr(only.size()).starts_with('-')))
                    continue;
                Reading reading;
                try {
                    reading = target.read();
                } catch (const Unmeasured& failure) {
                    reading.measured = "could not measure: " + failure.why.substr(0, 60);
                }
                readings.emplace_back(&target, reading);
            }
            load.Finish();
            for (auto& [target, reading] : readings) {
                missed += !reading.met;
                reading.measured += "; " + load.Text();
                std::string verdict = reading.met ? "pass" : "FAIL";
                if (load.IsBusy()) verdict += ", decides nothing (under load)";
                const std::string what =
                    takes > 1 ? Format("{0} (take {1} of {2})", target->what, take, takes) : target->what;
                rows.push_back({what, target->target, reading.measured, verdict});
                std::fprintf(stderr, "%s: %s (%s)\n", target->key, reading.measured.c_str(), verdict.c_str());
            }
            if (readings.empty()) break;
        }
        first = end;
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
