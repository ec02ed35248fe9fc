/*
 * Sets a window title either by text id or by a ready string that overrides the id.
 */
#include "game/ui/windows/AlertTitle.h"

#include "game/ui/text/TextLabelEx.h"

FIELDS(AlertTitle, REQUIRED(txtTitle));

void AlertTitle::UpdateTitle_TextId(std::string_view textId) { txtTitle->SetTextId(std::string(textId)); }

void AlertTitle::UpdateTitle_TextStr(std::string_view textStr) { txtTitle->SetTextOverId(textStr, true); }
