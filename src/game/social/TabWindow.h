// A window that fills a tab of the home screen: made once, then shown and hidden as the player changes tabs.
#pragma once

#include "game/ui/windows/UIMgr.h"

namespace TabWindow {

// The back key on a tab's page leaves it for home, as the home tab does; the page is hidden, kept for the next visit.
void BackKeyGoesHome();

// A window made now hears `opened` once it stands, before it starts.
template <class Window>
void Show(void (*opened)(Ref<Window>) = nullptr) {
    UIMgr& windows = *UIMgr::Instance();
    if (const Ref<Window> open = windows.GetAlert<Window>(Window::kKey)) {
        open->ShowInMain(true);
        open->node->SetAsLastSibling();
        return;
    }
    const AlertOptions options{.uiOrder = UIOrder::SceneUI, .openAnimation = 0, .showBlackBgType = kNoMask};
    if (!opened) return windows.ShowAlert(Window::kKey, options);
    windows.ShowAlert<Window>(Window::kKey, Unowned([opened](Ref<Window> window) { opened(window); }), options);
}

// On a low-end device it is closed instead, and made again next time.
template <class Window>
void Hide(bool close) {
    const Ref<Window> open = UIMgr::Instance()->GetAlert<Window>(Window::kKey);
    if (!open) return;
    if (close)
        UIMgr::Instance()->CloseAlert(open);
    else
        open->ShowInMain(false);
}

}
