/*
 * Opens a window or an off-screen surface with an OpenGL ES context through SDL, and keeps the
 * rectangle that the game's picture fills. Open closes what was there, starts video, makes the
 * window and context and then starts the GL device; Close undoes this in reverse. With a window,
 * PumpEvents passes on the events and refits the picture to the window's shape; otherwise SetSize
 * sets the picture directly. All of it shares one state, whose mode is set only once opening has
 * succeeded.
 */
#include "engine/os/Display.h"

#include "engine/core/Fault.h"
#include "engine/os/WindowInput.h"
#include "engine/render/GlDevice.h"

#include <SDL.h>

namespace {

// Width over height. The game is laid out for everything from a tall phone to a tablet.
constexpr float kNarrowestAspect = 9.f / 22;
constexpr float kWidestAspect = 3.f / 4;
constexpr float kDefaultAspect = 9.f / 16;
constexpr float kShareOfDesktop = 0.9f;
constexpr Vec2Int kSmallestWindow{270, 480};
// The longest sleep in one PumpEvents, so the loop still comes round when no event does.
constexpr int kMinimisedWaitMs = 250;
constexpr int kUsualRefreshRate = 60;

// Close puts back these defaults, the notch and frame rate included. Open begins with Close, so
// set those after it.
struct DisplayState {
    DisplayMode mode = DisplayMode::Off;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Rect picture{0, 0, 1080, 1920};
    int notchTop = 0;
    int notchBottom = 0;
    int targetFrameRate = 60;
    bool minimised = false;
    bool closeRequested = false;
};

DisplayState display;

// The reason is copied first, because the SDL calls in Close may replace it. Close also clears
// away whatever was half opened.
[[noreturn]] void FailToOpenDisplay(std::string_view what) {
    const std::string reason = SDL_GetError();
    Display::Close();
    Fail("{0} ({1})", what, reason);
}

// The hints come before the video subsystem starts, which is when SDL picks its driver.
void StartVideo(DisplayMode mode) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that gives the window focus also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (mode == DisplayMode::Offscreen) {
        // Override priority wins even over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Nobody reads events off screen, so an interrupt must end the process as usual.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    const char* noDesktop = "There is no desktop to open a window on";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpenDisplay(noDesktop);
    // Left to itself, SDL falls back on a window that nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named by hint or environment is let through, since it was asked for.
    if (mode == DisplayMode::Window && (driver == "offscreen" || driver == "dummy") &&
        !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // SDL itself succeeded here, so the reason that FailToOpenDisplay reads has to be
        // supplied.
        SDL_SetError("neither X11 nor Wayland answers");
        FailToOpenDisplay(noDesktop);
    }
}

// A desktop of 1920 x 1080 gives a height of 1080 * 0.9 = 972 and a width of about 547. On a
// narrow desktop the width sets the limit instead. The rectangle's initial values serve when SDL
// cannot tell the bounds.
Vec2Int WindowSizeFor(const DisplayOptions& options) {
    if (options.mode == DisplayMode::Offscreen) return {1, 1};
    if (options.width > 0 && options.height > 0) return {options.width, options.height};
    SDL_Rect desktop{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const float height = std::min<float>(desktop.h, desktop.w / kDefaultAspect) * kShareOfDesktop;
    return {height * kDefaultAspect, height};
}

// SDL reads these attributes when it creates the window and context, so they must be set before
// both.
void CreateGlWindow(const DisplayOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    const Vec2Int size = WindowSizeFor(options);
    display.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (display.window) display.context = SDL_GL_CreateContext(display.window);
    // One check covers both failures: without a window the context stays null too.
    if (!display.context) FailToOpenDisplay("The game needs OpenGL ES 3, which the graphics driver does not offer");
}

Vec2 WindowPixels() {
    Vec2Int size;
    SDL_GL_GetDrawableSize(display.window, &size.x, &size.y);
    // At least one pixel each way, so that neither the picture nor a scale made from it comes out
    // empty.
    return glm::max(Vec2(size), Vec2(1));
}

// Cuts the window down to the allowed shapes and centres the rest on whole pixels. A window of
// 1920 x 1080 is too wide: the picture gets 1080 * 3/4 = 810 pixels and starts at x = 555. One of
// 400 x 1200 is too tall: the picture is 978 high and starts at y = 111.
void FitPictureToWindow() {
    const Vec2 window = WindowPixels();
    const Vec2 size = glm::ceil(glm::min(window, Vec2(window.y * kWidestAspect, window.x / kNarrowestAspect)));
    const Vec2 corner = glm::floor((window - size) / 2.f);
    display.picture = Rect::FromCorners(corner, corner + size);
}

// Events count in points from the top left, which on a HiDPI desktop are not pixels.
WindowInput::Placement PlacementOfPicture() {
    Vec2Int points;
    SDL_GetWindowSize(display.window, &points.x, &points.y);
    const Vec2 pixels = WindowPixels();
    const Vec2 scale = pixels / glm::max(Vec2(points), Vec2(1));
    // A factor and an offset, with y turned over. At 800 x 600 points and 1600 x 1200 pixels the
    // picture starts at x = 350, so the factor is (2, -2) and the offset (-350, 1200): the point
    // (400, 100) becomes (450, 1000).
    return {{scale.x, -scale.y}, Vec2(0, pixels.y) - display.picture.Min()};
}

}

void Display::Open(const DisplayOptions& options) {
    Close();
    if (options.mode != DisplayMode::Off) {
        StartVideo(options.mode);
        CreateGlWindow(options);
        GlDevice::Start();
    }
    // SetSize and SetVSyncCount go by this mode, so it is set before them. Off screen, a size of
    // zero makes SetSize return at once and leaves the default 1080 x 1920.
    display.mode = options.mode;
    if (options.mode != DisplayMode::Window) return SetSize(options.width, options.height);
    SDL_SetWindowMinimumSize(display.window, kSmallestWindow.x, kSmallestWindow.y);
    SetVSyncCount(1);
    FitPictureToWindow();
}

// Works from any stage of opening, as FailToOpenDisplay needs. The GL device stops first, while
// its context still exists.
void Display::Close() {
    GlDevice::Stop();
    if (display.context) SDL_GL_DeleteContext(display.context);
    if (display.window) SDL_DestroyWindow(display.window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    display = {};
}

DisplayMode Display::Mode() { return display.mode; }

int Display::Width() { return static_cast<int>(display.picture.width); }

int Display::Height() { return static_cast<int>(display.picture.height); }

// In a window the size is only asked for and the picture is fitted to what the window has. At one
// pixel per point, 1000 x 1000 gives a picture 750 wide.
void Display::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (display.mode == DisplayMode::Window) {
        SDL_SetWindowSize(display.window, width, height);
        FitPictureToWindow();
    } else {
        display.picture = Rect::FromCorners({0, 0}, {width, height});
    }
}

// With 1080 x 1920 and notches of 100 above and 40 below, y runs from 40 to 1820.
Rect Display::SafeArea() { return Rect::FromCorners({0, display.notchBottom}, {Width(), Height() - display.notchTop}); }

void Display::SetNotch(int topPixels, int bottomPixels) {
    display.notchTop = topPixels;
    display.notchBottom = bottomPixels;
}

void Display::PumpEvents() {
    if (display.mode != DisplayMode::Window) return;
    // Given no place to put the event, SDL leaves it in the queue for the loop below.
    if (display.minimised) SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) display.closeRequested = true;
        WindowInput::Feed(event, PlacementOfPicture());
    }
    display.minimised = (SDL_GetWindowFlags(display.window) & SDL_WINDOW_MINIMIZED) != 0;
    // Comes after the events, since a resize may have been among them.
    FitPictureToWindow();
}

bool Display::Minimised() { return display.minimised; }

bool Display::CloseRequested() { return display.closeRequested; }

void Display::SetVSyncCount(int count) {
    if (display.mode == DisplayMode::Window) SDL_GL_SetSwapInterval(count);
}

int Display::TargetFrameRate() { return display.targetFrameRate; }

void Display::SetTargetFrameRate(int framesPerSecond) { display.targetFrameRate = framesPerSecond; }

int Display::RefreshRate() {
    SDL_DisplayMode mode{};
    if (display.mode == DisplayMode::Window)
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(display.window), &mode);
    // SDL gives 0 for an unknown rate, and without a window the mode stays zeroed; both count as
    // 60.
    return mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate;
}

Rect Display::PictureInWindow() { return display.picture; }

void Display::Present() { SDL_GL_SwapWindow(display.window); }
