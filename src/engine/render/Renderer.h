// Draws the scenes. The frame loop does so by itself whenever the display draws.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

struct DrawStats {
    int drawCalls = 0;
    int meshes = 0;
    int triangles = 0;
    // The textures that the batches read, each once: atlas pages, glyph pages, masks.
    int pages = 0;
    float overdraw = 0; // screens' worth of pixels shaded
    // Meshes sent again as their drawables placed them on the screen before, since nothing that shapes them changed.
    int keptMeshes = 0;
    // The backdrop went to the card before the scenes were walked, as the last frame drew it.
    bool backdropAhead = false;
    // Nodes the walk of the scenes went through, and outermost canvases taken as the last frame left them, unwalked.
    int nodesWalked = 0;
    int canvasesKept = 0;
};

namespace Renderer {

// Draws the scenes as they stand, to the window or off screen.
void DrawFrame();
// Draws them and returns the picture. Throws while drawing is off.
Bitmap Capture();
// Orders and batches them without drawing, which needs no display.
DrawStats Measure();
// Of the last frame drawn, captured or measured.
const DrawStats& Stats();

// False leaves drawing to DrawFrame and Capture: for runs that only want a picture now and then.
void SetDrawEveryFrame(bool draw);
void SetBackground(Color color);

}
