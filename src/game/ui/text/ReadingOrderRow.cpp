/*
 * Reverses the LayoutGroup on its node when the language is AR, once at the start and again
 * whenever kLanguageChange is sent.
 */
#include "game/ui/text/ReadingOrderRow.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"

FIELDS(ReadingOrderRow);

void ReadingOrderRow::OnStart() {
    ObserverMgr::addObserver(LanguageMgr::kLanguageChange, {this, &ReadingOrderRow::Apply});
    Apply();
}

void ReadingOrderRow::Apply() {
    // Sets both directions, so leaving AR restores the order.
    if (const Ref<LayoutGroup> row = node->GetComponent<LayoutGroup>())
        row->SetReversed(LanguageMgr::GetLanguage() == Language::AR);
}
