#include "engine/render/Renderer.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/GlDevice.h"
#include "engine/render/SceneOrder.h"

namespace {

struct RendererState {
    SceneOrder order{SceneOrder::Purpose::Drawing};
    DrawList list;
    ScreenPainter painter{list};
    DrawStats stats;
    Color background = Color::Hex(0x141A33);
    bool drawEveryFrame = true;
};

RendererState renderer;

const DrawList& BuildDrawList() {
    Canvas::FitAll();
    renderer.list.Reset(Display::Size());
    renderer.order.Collect();
    renderer.order.Paint(renderer.painter);
    // Empties the painter's scratch mesh, which would otherwise hold the textures of the last thing drawn with it.
    renderer.painter.Scratch();
    renderer.list.Finish();
    renderer.stats = renderer.list.Stats();
    return renderer.list;
}

void DrawIfWanted() {
    if (renderer.drawEveryFrame && !Display::Minimised()) Renderer::DrawFrame();
}

}

FRAME_STEP(Draw, DrawIfWanted);

void Renderer::DrawFrame() {
    GlDevice* device = GlDevice::Current();
    if (!device) return;
    if (Display::Mode() == DisplayMode::Offscreen) return device->DrawOffscreen(BuildDrawList(), renderer.background);
    device->DrawToWindow(BuildDrawList(), renderer.background, Display::PictureInWindow().Min());
    Display::Present();
}

Bitmap Renderer::Capture() {
    GlDevice* device = GlDevice::Current();
    if (!device) Fail("No picture can be taken while drawing is off");
    device->DrawOffscreen(BuildDrawList(), renderer.background);
    return device->ReadOffscreen();
}

DrawStats Renderer::Measure() { return BuildDrawList().Stats(); }

const DrawStats& Renderer::Stats() { return renderer.stats; }

void Renderer::SetDrawEveryFrame(bool draw) { renderer.drawEveryFrame = draw; }

void Renderer::SetBackground(Color color) { renderer.background = color; }
