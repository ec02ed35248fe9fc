/*
 * Recolours row labels and closes row panels, keeping no state between calls.
 */
#include "game/ui/lists/RowU.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

namespace RowU {

void Paint(const Ref<TextLabelEx>& label, Color color) {
    if (label) label->TextComponent()->SetColor(color);
}

void HidePanel(const Ref<Node>& panel) {
    if (!panel) return;
    // Stopped before hiding, so a running tween cannot go on changing the hidden panel.
    Tween::KillAll(panel);
    panel->SetActive(false);
}

void CloseOnTapElsewhere(const Ref<Node>& panel, const Ref<ButtonEx>& row, const Ref<ButtonEx>& button) {
    if (!panel || !panel->ActiveSelf() || !Input::PointerPressed()) return;
    const Ref<Node> selected = Pointer::Selected();
    // Only the row and the button are spared; a press that selects nothing closes the panel too.
    if (selected && ((row && selected == row->node) || (button && selected == button->node))) return;
    HidePanel(panel);
}

}
