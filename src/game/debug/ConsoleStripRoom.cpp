/*
 * On each late update, moves the console's strip by the gap between its centre and this node's,
 * after noting its own place once; disabling puts it back.
 */
#include "game/debug/ConsoleStripRoom.h"

#include "engine/render/Camera.h"
#include "game/debug/GMMgr.h"

#include <cmath>

FIELDS(ConsoleStripRoom);

Ref<Node> ConsoleStripRoom::Strip() { return GMMgr::gmObject ? GMMgr::gmObject->Find("Strip") : nullptr; }

void ConsoleStripRoom::OnLateUpdate() {
    const Ref<Node> strip = Strip();
    if (!strip) return;
    // A strip not seen before needs its own home noted before it is first moved.
    if (strip != moved) {
        moved = strip;
        home = strip->AnchoredPosition();
    }
    // The two may stand on canvases of different scales: they meet on the screen.
    const Rect room = node->WorldRect();
    const Vec2 onScreen = ScreenView::Of(*node).ToScreen(Vec3(room.Center(), 0));
    const Vec3 target = ScreenView::Of(*strip).ToWorld(onScreen);
    const Vec2 centre = strip->WorldRect().Center();
    const Vec3 step(target.x - centre.x, target.y - centre.y, 0);
    if (std::abs(step.x) + std::abs(step.y) > 1e-4f) strip->SetPosition(strip->Position() + step);
}

void ConsoleStripRoom::OnDisable() {
    // A strip that is no longer the console's own is left where it is.
    if (moved && moved == Strip()) moved->SetAnchoredPosition(home);
    moved = {};
}
