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
    // The last frame's backdrop, and its textures, which may have gone since.
    DrawList backdrop;
    std::vector<std::weak_ptr<Texture>> backdropTextures;
};

RendererState renderer;

const DrawList& BuildDrawList();

// The card rasterises a screen-filling backdrop while the scenes are walked and the rest is listed, on the guess that
// it is as the last frame drew it. The guess is checked once the frame is listed, and a wrong one drawn over anew.
bool SendBackdropAhead(GlDevice& device, bool offscreen, Vec2 origin) {
    if (!renderer.backdrop.StartsWithBackdrop() || renderer.backdrop.screenSize != Display::Size()) return false;
    std::vector<std::shared_ptr<Texture>> held;
    for (const std::weak_ptr<Texture>& texture : renderer.backdropTextures) {
        held.push_back(texture.lock());
        if (!held.back()) return false;
    }
    device.DrawAhead(renderer.backdrop, renderer.background, origin, offscreen);
    return true;
}

void KeepBackdrop(const DrawList& list) {
    renderer.backdropTextures.clear();
    if (!list.StartsWithBackdrop()) return renderer.backdrop.Reset(list.screenSize);
    renderer.backdrop.KeepFirstBatchOf(list);
    const Batch& first = renderer.backdrop.batches[0];
    for (int i = 0; i < first.textureCount; i++)
        renderer.backdropTextures.push_back(first.textures[i]->weak_from_this());
    if (first.mask) renderer.backdropTextures.push_back(first.mask->weak_from_this());
    for (const std::weak_ptr<Texture>& texture : renderer.backdropTextures)
        if (texture.expired()) return renderer.backdrop.Reset(list.screenSize);
}

// Draws the frame to the display's window or off screen.
void Draw(GlDevice& device, bool offscreen) {
    const Vec2 origin = offscreen ? Vec2(0) : Display::PictureInWindow().Min();
    const bool sentAhead = SendBackdropAhead(device, offscreen, origin);
    const DrawList& list = BuildDrawList();
    const bool ahead = sentAhead && list.FirstBatchIsThatOf(renderer.backdrop);
    renderer.stats.backdropAhead = ahead;
    if (offscreen)
        device.DrawOffscreen(list, renderer.background, ahead);
    else
        device.DrawToWindow(list, renderer.background, origin, ahead);
    KeepBackdrop(list);
}

const DrawList& BuildDrawList() {
    Canvas::FitAll();
    renderer.list.Reset(Display::Size());
    renderer.order.Collect();
    renderer.order.Paint(renderer.painter);
    // Empties the painter's scratch mesh, which would otherwise hold the textures of the last thing drawn with it.
    renderer.painter.Scratch();
    renderer.list.Finish();
    renderer.stats = renderer.list.Stats();
    renderer.stats.nodesWalked = renderer.order.NodesWalked();
    renderer.stats.canvasesKept = renderer.order.CanvasesKept();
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
    const bool offscreen = Display::Mode() == DisplayMode::Offscreen;
    Draw(*device, offscreen);
    if (!offscreen) Display::Present();
}

Bitmap Renderer::Capture() {
    GlDevice* device = GlDevice::Current();
    if (!device) Fail("No picture can be taken while drawing is off");
    Draw(*device, true);
    return device->ReadOffscreen();
}

DrawStats Renderer::Measure() {
    BuildDrawList();
    return renderer.stats;
}

const DrawStats& Renderer::Stats() { return renderer.stats; }

void Renderer::SetDrawEveryFrame(bool draw) { renderer.drawEveryFrame = draw; }

void Renderer::SetBackground(Color color) { renderer.background = color; }
