/*
 * Polls the current screen keyboard every frame and mirrors its text and placeholder into the
 * labels, touching the bar only when visibility changes.
 */
#include "game/ui/widgets/KeyboardLine.h"

#include "engine/input/ScreenKeyboard.h"
#include "engine/text/Label.h"

FIELDS(KeyboardLine, REQUIRED(bar), REQUIRED(text), REQUIRED(placeholder));

void KeyboardLine::OnStart() { bar->SetActive(false); }

void KeyboardLine::OnUpdate() {
    const std::shared_ptr<ScreenKeyboard> keyboard = ScreenKeyboard::Current();
    const bool up = keyboard && keyboard->IsVisible();
    if (bar->ActiveSelf() != up) bar->SetActive(up);
    if (!up) return;
    // What is typed is shown as it stands, never read for tags.
    text->SetRichText(false);
    // Set only on a difference, so an unchanged label is not written every frame.
    if (text->Text() != keyboard->Text()) text->SetText(keyboard->Text());
    if (placeholder->Text() != keyboard->Options().placeholder) placeholder->SetText(keyboard->Options().placeholder);
    placeholder->node->SetActive(keyboard->Text().empty());
}
