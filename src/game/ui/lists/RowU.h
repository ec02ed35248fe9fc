// What the rows of the game's lists share: a label's colour, and the pop-up panel of a row that closes at once or on
// a tap elsewhere.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ButtonEx;
class Node;
class TextLabelEx;

namespace RowU {

// Colours a label's text; a row without that label is left as it is.
void Paint(const Ref<TextLabelEx>& label, Color color);
// Closes a row's panel at once, stopping its opening or closing.
void HidePanel(const Ref<Node>& panel);
// Every frame while the panel shows: a press on anything but the row or the panel's button closes it.
void CloseOnTapElsewhere(const Ref<Node>& panel, const Ref<ButtonEx>& row, const Ref<ButtonEx>& button);

}
