/*
 * Runs the game inside this process and plays it as a finger would, stepping frames itself. The
 * constructor opens the application on its folder, clock and screen; then Launch goes through the
 * game's own launch, or OpenStage sets up the windows, tables and save without it. Waiting goes
 * through WaitUntil, which steps frames until a condition holds, and input is queued and stepped
 * through until the game has consumed it. Pacing and the dealing of boards are kept per process,
 * not per Driver, so one Driver should be alive at a time.
 */
#include "lab/Driver.h"

#include "engine/core/Frame.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/ads/ADMgr.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/FontMgr.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/RoutineU.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/launch/Loading_New.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/BannerPass.h"
#include "lab/OpeningLoads.h"
#include "services/Services.h"
#include "services/consent/ConsentService.h"
#include "services/jobs/EmbeddedJobs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// What WaitForWindow lets pass after a window appears, so that it is not touched while still
// opening.
constexpr float kOpenAnimationTime = 0.3f;
constexpr float kLaunchPatience = 90;

// No loading screen at all counts as none up.
bool IsLoadingScreenUp() { return Loading_New::Instance() && Loading_New::Instance()->node->ActiveSelf(); }

}

namespace {

// This and the three settings below live in functions because the frame steps that read them are
// free functions with no Driver at hand.
bool& IsPaced() {
    static bool isPaced = false;
    return isPaced;
}

double& Pace() {
    static double pace = 1;
    return pace;
}

bool& DealsBoardsByLevel() {
    static bool deals = false;
    return deals;
}

uint64_t& BoardDeal() {
    static uint64_t deal = 0;
    return deal;
}

// As the game leaves for a level, from home or from the level itself to start a try again, before the level's scene
// draws anything from the shared stream: its start steps, its board and every fall after them come from the level
// and its try.
void DealTheLevelsBoard() {
    // Last frame's state, kept so that the seed is set on a change and not on every frame of a
    // level.
    static bool wasInLevel = false, wasLoading = false;
    const bool inLevel = GameMgr::isInLevelScene, loading = GameMgr::isSceneLoading;
    // True on the frame the game goes from outside a level into one, or when a load begins while
    // it is already in one, as for another try.
    const bool leaves = inLevel && (!wasInLevel || (loading && !wasLoading));
    wasLoading = loading;
    // Level 12 at enter count 3 with deal 1 is seeded with 12 + 3000 + 1000000 = 1003012. A
    // negative enter count is raised to 0, as it would wrap around in the unsigned sum.
    if (DealsBoardsByLevel() && leaves)
        Random::SetSeed(uint64_t(GameMgr::LastSelectLevelId()) +
                        1000 * uint64_t(std::max(0, PlayerData::LastPlayLevelEnterCount())) + 1'000'000 * BoardDeal());
    wasInLevel = inLevel;
}
FRAME_STEP(Input, DealTheLevelsBoard);

// Each frame at least its fixed step on the wall, while paced.
void PaceToTheWall() {
    using Clock = std::chrono::steady_clock;
    // Starts at the clock's epoch, so the first paced frame normally counts as late and begins the
    // schedule.
    static Clock::time_point due;
    const Clock::time_point now = Clock::now();
    // A frame more than 100 ms late starts the schedule afresh from now; otherwise a long load
    // would be followed by a rush of frames without any sleep.
    if (!IsPaced() || now > due + std::chrono::milliseconds(100)) {
        due = now +
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Frame::kFixedStep / Pace()));
        return;
    }
    std::this_thread::sleep_until(due);
    // Moves on from the due time and not from now, so small delays are made up and do not add up.
    // With a step of 20 ms, a frame due at 100 that comes at 130 does not sleep, and the next is
    // due at 120.
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Frame::kFixedStep / Pace()));
}
FRAME_STEP(EndOfFrame, PaceToTheWall);

}

Driver::Driver(const DriverOptions& options) {
    // A locale the game does not speak shows English: a run asked for another language would look at English and
    // find nothing amiss.
    if (!options.language.empty() && !SpeaksLocale(options.language))
        throw std::invalid_argument(
            Format("the game speaks no language of the locale \"{0}\", and would show English", options.language));
    Faults::EnableStackTraces();
    // Starts before the application opens and stops after it has closed, so the whole run lies
    // between the two.
    OpeningLoads::Watch();
    // The clock is set before the application opens, so that nothing in the opening reads another
    // time.
    WallClock::Simulate(options.now.value_or(kEpochMs), options.zoneOffsetMs);
    // The world starts empty, without the starter players and the jobs, unless a script asks for them.
    EmbeddedJobs::Enabled() = false;
    Application::Open(
        {.dataFolder = options.dataFolder,
         .display = {options.draw ? DisplayMode::Offscreen : DisplayMode::Off, options.size.x, options.size.y},
         .tier = options.tier,
         .seed = options.seed});
    Os::Device().locale = options.language;
    // A game begins unquit, whatever the game before it in this process asked for.
    Os::CancelQuit();
    Display::SetNotch(options.notch);
    // Frames are stepped without each being drawn; the picture methods ask the renderer for a
    // capture when they need one.
    Renderer::SetDrawEveryFrame(false);
    if (!options.askConsent && !Services::Get().consent->CanRequestAds()) LocalConsent::Record(true);
    // Pacing needs a named server as well as the option, so the server has to be set before the
    // Driver is built.
    IsPaced() = options.paceWithAServer && !Services::Get().settings.server.empty();
    // The floor keeps the division in PaceToTheWall away from zero and from negative paces. A pace
    // of 2 halves the time a frame takes on the wall.
    Pace() = std::max(options.pace, 0.01);
    // A shared server bounds what the game stamps by its own clock, as a device's agrees with it: played against
    // one, the game's clock is the wall's unless the run names another time.
    if (IsPaced() && !options.now)
        WallClock::Simulate(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count(),
            options.zoneOffsetMs);
    // Set for each Driver anew, since these outlive the one before it and the destructor leaves
    // them as they are.
    DealsBoardsByLevel() = options.boardsByLevel;
    BoardDeal() = options.boardDeal;
    // Taken up by OpenStage; Launch does not look at it.
    startsAdverts = options.banner;
    if (options.bannerAtAnyLevel) BannerPass::Begin();
}

Driver::~Driver() {
    // Switched off first, so that frames stepped while closing are not held to the wall's clock.
    IsPaced() = false;
    BannerPass::End();
    Application::Close();
    OpeningLoads::Stop();
}

std::vector<std::string> Driver::LoadsOutsidePreloads() const { return OpeningLoads::Found(); }

// A window that the launch asks for over its picture waits for the player, and so does the launch.
void Driver::Launch() {
    Application::Launch();
    WaitUntil(
        "the launch screen to close",
        [] {
            const Ref<UIMgr> windows = UIMgr::Instance();
            // The second half ends the wait when a window stands on the launch canvas: the launch
            // would not close before it is answered, and waiting on would only run into the
            // timeout.
            return GameMgr::LaunchScene_Closed || (windows && windows->canvas_Launch->node->ChildCount() > 0);
        },
        kLaunchPatience);
    Step();
}

// Does by hand, in order, what the screens rely on: the stage, the tables, the font, the language,
// then the save. Use it in place of Launch.
void Driver::OpenStage() {
    DebugEx::SetLogLevel(DebugEx::kLevelSilent);
    // Kept across scenes, or the first change of scene would take the windows' stage away.
    Scenes::KeepAcrossScenes(Instantiate(Template::Load("Assets/Res/Prefabs/WindowStage")));
    CfgFiles::LoadAll();
    FontMgr::Instance()->LoadDefaultLabelFont({});
    WaitUntil("the default font", [] { return FontMgr::Instance()->IsLabelFontDefaultLoaded(); });
    LanguageMgr::Init();
    WaitUntil("the language", &LanguageMgr::LanguageReady);
    LoadSave();
    // Comes after the save, because the banner depends on the player's highest unlocked level.
    if (startsAdverts) StartAdverts();
}

void Driver::StartAdverts() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads) return;
    BannerPass::LeaveOutTheLevel();
    // A player below the banner's level meets none: the stage stays as it was, adverts unread.
    const AdsVo* banner = AdsCFG::getVo("AdsBanner");
    if (!banner || PlayerData::MaxUnlockLevelId() < banner->ShowLevel) return;
    // The launch reads the placements and asks whether the banner may show before the first scene.
    ads->PreInit();
    ads->CheckBannerAd();
    // Asked only after CheckBannerAd. When no banner may show, the method returns here and so does
    // not wait for one that will not come.
    if (!ads->isCanShowBanner()) return;
    ads->InitAd(false);
    WaitUntil("the advert banner", [&ads] { return ads->isBannerShowed(); }, 10);
    Wait(0.2f);
}

// Starts the adverts unless they already run, without StartAdverts' tests of level and banner and
// without waiting for a banner.
void Driver::KeepAdvertsRunning() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || ads->IsInited()) return;
    ads->PreInit();
    ads->InitAd(false);
}

void Driver::LoadSave() {
    ConfigMgr::Instance()->Init();
    PlayerServer::Init();
    // The save is loaded by a routine that needs frames to advance, so WaitUntil steps them until
    // the handle tells that it has ended.
    const RoutineHandle loading = RoutineU::StartRoutine(PlayerData::FirstInit());
    WaitUntil("the save", [&] { return !loading; });
}

void Driver::Step(int frames) { Frame::StepFrames(frames); }

void Driver::Wait(float seconds) { Frame::StepSeconds(seconds); }

// The condition is tested before any frame is stepped, so one that already holds costs nothing,
// and before the deadline, so one met on the last frame still counts. The time is the real one,
// untouched by MoveClock. On failure the message carries a description of the screen.
void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, float timeout) {
    for (const double end = Time::RealNow() + timeout; !condition(); Frame::Step()) {
        if (Time::RealNow() >= end) Fail("waited {0} s for {1}\n{2}", timeout, what, Describe());
    }
}

Ref<BaseAlert> Driver::WaitForWindow(std::string_view name, float timeout) {
    WaitUntil(Format("the window {0}", name), [&] { return bool(Window(name)); }, timeout);
    // Looked up before the pause, so what is returned is the window that appeared, even if it
    // closes meanwhile.
    const Ref<BaseAlert> window = Window(name);
    Wait(kOpenAnimationTime);
    return window;
}

void Driver::WaitForWindowToClose(std::string_view name, float timeout) {
    WaitUntil(Format("the window {0} to close", name), [&] { return !Window(name); }, timeout);
}

void Driver::WaitForScene(std::string_view name, float timeout) {
    const auto isShowing = [&] {
        // The name alone is not enough: the scene may already be active while it is still loading
        // or covered by the loading screen.
        return Scenes::Active()->Name() == name && !SceneMgr::isSceneLoading && !IsLoadingScreenUp();
    };
    WaitUntil(Format("the scene {0}", name), isShowing, timeout);
}

bool Driver::IsHomePresented() {
    const Ref<MainScene> scene = MainScene::Instance();
    // Beyond the scene being ready, its opening animation must have played.
    return scene && scene->isReady && scene->mainSceneUI && scene->mainSceneUI->animIsPlayed;
}

void Driver::WaitForHome(float timeout) { WaitUntil("the home screen to be presented", &IsHomePresented, timeout); }

// Moves the game's clock by an amount, where SetClock goes to a given moment. Neither steps a
// frame, so the game meets the new time at its next step.
void Driver::MoveClock(double seconds) { TimeU::Travel(std::llround(seconds * TimeU::kMsPerSecond)); }

void Driver::SetClock(int64_t stamp) { TimeU::TravelTo(stamp); }

namespace {

// A finger aims at a page that has come to rest: pages that have just turned by themselves take no tap yet.
bool OnRestingPages(const Ref<Node>& node) {
    // Climbs through every parent, so with one pager inside another both have to be at rest.
    for (Ref<Node> up = node; up; up = up->Parent())
        if (const Ref<PageView> pages = up->GetComponent<PageView>(); pages && !pages->TakesTaps()) return false;
    return true;
}

}

// The node is looked up anew each frame, as it may not exist yet or may be replaced while waiting.
// No frame passes between the last test and the tap, so the point is still there to be read.
void Driver::Tap(std::string_view node, float timeout) {
    WaitUntil(
        Format("{0} to be in reach", node),
        [&] { return ReachablePoint(Find(node)).has_value() && OnRestingPages(Find(node)); }, timeout);
    TapAt(*ReachablePoint(Find(node)));
}

// Follows this very node and does not look it up again. It must not be null, as its path is read
// for the message before the wait begins.
void Driver::Tap(Ref<Node> node, float timeout) {
    WaitUntil(
        Format("{0} to be in reach", node->Path()),
        [&] { return ReachablePoint(node).has_value() && OnRestingPages(node); }, timeout);
    TapAt(*ReachablePoint(node));
}

void Driver::TapAt(Vec2 point) {
    InputFeed::Tap(point);
    FeedUntilDrained();
}

void Driver::Drag(Vec2 from, Vec2 to, int frames) {
    InputFeed::PointerDown(from);
    FeedUntilDrained();
    // The way is cut into equal moves: with 4 frames the finger stands at 0.25, 0.5, 0.75 and 1 of
    // it. Each is consumed before the next is queued, so the game sees a path and not a jump.
    for (int frame = 1; frame <= frames; ++frame) {
        InputFeed::PointerMove(Math::Lerp(from, to, float(frame) / frames));
        FeedUntilDrained();
    }
    InputFeed::PointerUp(to);
    FeedUntilDrained();
}

// Like Drag, but the finger stays down until Release. While one is already down, the given start
// is ignored.
void Driver::Hold(Vec2 from, Vec2 to, int frames) {
    // A finger already down moves on from where it is.
    if (held) {
        from = *held;
    } else {
        InputFeed::PointerDown(from);
        FeedUntilDrained();
    }
    for (int frame = 1; frame <= frames; ++frame) {
        InputFeed::PointerMove(Math::Lerp(from, to, float(frame) / frames));
        FeedUntilDrained();
    }
    held = to;
}

void Driver::Release() {
    if (!held) return;
    InputFeed::PointerUp(*held);
    held.reset();
    FeedUntilDrained();
}

void Driver::PressBack() {
    InputFeed::PressKey(KeyCode::Back);
    FeedUntilDrained();
}

void Driver::PressEnter() {
    InputFeed::PressKey(KeyCode::Enter);
    FeedUntilDrained();
}

void Driver::Erase(int characters) {
    // Puts the cursor behind the text first, since Backspace removes what stands before it.
    InputFeed::PressKey(KeyCode::End);
    for (int i = 0; i < characters; ++i) InputFeed::PressKey(KeyCode::Backspace);
    FeedUntilDrained();
}

void Driver::Type(std::string_view text) {
    InputFeed::Text(std::string(text));
    FeedUntilDrained();
}

// Lets the input methods return only when the game has taken their events, so a caller can look at
// the result at once.
void Driver::FeedUntilDrained() {
    while (!InputFeed::IsDrained()) Frame::Step();
}

void Driver::SetOnline(bool online) {
    // The value is copied into the hook, which is called long after this method has returned.
    Os::Hooks().isReachable = [online] { return online; };
}

void Driver::Resize(Vec2Int size) {
    Display::SetSize(size.x, size.y);
    Step();
}

void Driver::PauseAndResume(double secondsAway) {
    Scenes::NotifyAppPause(true);
    // The clock moves between the two notices, so the game finds the time already gone when it
    // resumes.
    MoveClock(secondsAway);
    Scenes::NotifyAppPause(false);
    Step();
}

// The first window of that name in the list's order, or an empty reference, which
// WaitForWindowToClose relies on.
Ref<BaseAlert> Driver::Window(std::string_view name) const {
    if (!UIMgr::Instance()) return {};
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) {
        if (window && window->node->Name() == name) return window;
    }
    return {};
}

void Driver::SavePicture(const std::string& path) { Renderer::Capture().SavePng(path); }

void Driver::RememberScreen() { remembered = Renderer::Capture(); }

Driver::ScreenChange Driver::ChangeSinceRemembered() const {
    if (remembered.pixels.empty()) throw std::runtime_error("no screen was remembered");
    const Bitmap now = Renderer::Capture();
    // Pixels are compared by their index, which means the same place only in pictures of one size.
    if (now.width != remembered.width || now.height != remembered.height)
        throw std::runtime_error("the screen changed its size");
    constexpr int kMarkedChange = 64;
    double before = 0, after = 0;
    size_t changed = 0;
    const size_t count = size_t(now.width) * now.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* was = &remembered.pixels[i * 4];
        const uint8_t* is = &now.pixels[i * 4];
        int most = 0;
        // Four bytes make a pixel; only the first three are compared, and alpha is left out.
        for (int c = 0; c < 3; ++c) {
            before += was[c];
            after += is[c];
            most = std::max(most, std::abs(int(is[c]) - int(was[c])));
        }
        // Adds one for a pixel in which some channel moved by 64 or more; smaller shifts show in
        // the brightness alone.
        changed += most >= kMarkedChange;
    }
    // The largest sum a picture can reach, so brightness runs from -1 to 1. If 5 of 100 pixels
    // turn from black to white, it changes by 0.05, and the changed share is 0.05 too.
    const double scale = 3.0 * 255 * double(count);
    return {.brightness = float((after - before) / scale), .changedShare = float(double(changed) / double(count))};
}

std::string Driver::ScreenChange::Describe() const {
    return Format("brightness changed by {0:0.000}, {1:0.0}% of the pixels changed", brightness, changedShare * 100);
}

void Driver::ExpectScreenAsRemembered(float changedShare) const {
    constexpr float kBrightnessDrift = 0.03f;
    const ScreenChange change = ChangeSinceRemembered();
    // Either limit is enough to fail: a brightness change of 0.05 throws even if the changed share
    // is within what the caller allows.
    if (std::abs(change.brightness) > kBrightnessDrift || change.changedShare > changedShare)
        throw std::runtime_error("the screen is not as it was: " + change.Describe());
}
