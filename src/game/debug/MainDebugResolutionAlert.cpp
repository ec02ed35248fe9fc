/*
 * Turns a button's caption into a screen size for DebugActionsU::SimulateScreen and passes along a
 * callback that closes the window.
 */
#include "game/debug/MainDebugResolutionAlert.h"

#include "engine/core/Strings.h"
#include "game/debug/DebugActionsU.h"

FIELDS(MainDebugResolutionAlert, HANDLER(OnBtnClick));

void MainDebugResolutionAlert::OnBtnClick(const std::string& caption) {
    // The callback tests this reference, since the window may be gone by then.
    const Ref<MainDebugResolutionAlert> self(this);
    const auto close = [self] {
        if (self) self->OnCloseBtn();
    };
    if (caption == "默认") return DebugActionsU::SimulateScreen(0, 0, close);
    const size_t cross = caption.find('x');
    if (cross == caption.npos) return;
    // "1080x1920" splits at index 4.
    const std::optional<int> width = Strings::ParseInt(std::string_view(caption).substr(0, cross));
    const std::optional<int> height = Strings::ParseInt(std::string_view(caption).substr(cross + 1));
    if (width && height) DebugActionsU::SimulateScreen(*width, *height, close);
}
