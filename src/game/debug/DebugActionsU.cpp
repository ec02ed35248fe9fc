#include "game/debug/DebugActionsU.h"

#include "game/ui/messages/TipMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace DebugActionsU {

void Notice(std::string_view text) {
    if (const auto tips = TipMgr::Instance()) tips->ShowNotice(text);
}

void Tip(std::string text) {
    if (const auto windows = UIMgr::Instance()) windows->ShowTip(std::move(text), 0, 250);
}

}
