// The screen that the game is shown on: a window, an off-screen surface, or nothing at all. Until Open
// is called, drawing is off and the screen is 1080 x 1920.
#pragma once

#include <string>

#include "engine/core/Math.h"

enum class DisplayMode { Off, Offscreen, Window };

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Window;
    // Zero: a portrait window that fits the desktop, or else 1080 x 1920.
    int width = 0;
    int height = 0;
    std::string title;
};

namespace Display {

// Throws, with a message fit for the player, when there is no display or no OpenGL ES 3.
void Open(const DisplayOptions& options);
void Close();
DisplayMode Mode();
inline bool Draws() { return Mode() != DisplayMode::Off; }

// The game's picture in pixels. A window of an unsuitable shape shows it between bars.
int Width();
int Height();
inline Vec2 Size() { return Vec2(Width(), Height()); }
void SetSize(int width, int height);
// The part clear of notches, in pixels from the bottom-left corner.
Rect SafeArea();
void SetNotch(int topPixels, int bottomPixels = 0);

// Hands the window's events to Input; call once a frame. While minimised it waits for the next event.
void PumpEvents();
bool Minimised();
bool CloseRequested();

// Shows a frame at every nth refresh of the screen; 0 does not wait for the screen at all.
void SetVSyncCount(int count);
// The most frames a second that the real-time loop should run.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
int RefreshRate();

// For the renderer: where the picture lies in the window, and showing the finished frame.
Rect PictureInWindow();
void Present();

}
