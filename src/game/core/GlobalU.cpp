/*
 * Walks the subtree depth first, adding the grey component to each node that lacks one, even when
 * the grey is being removed.
 */
#include "game/core/GlobalU.h"

#include "engine/ui/Button.h"
#include "game/core/display/GreyShow.h"

void GlobalU::GreyShow(Ref<Node> go, bool b) {
    const Ref<::GreyShow> grey = go->GetOrAddComponent<::GreyShow>();
    b ? grey->ShowGrey() : grey->RemoveGrey();
    if (const Ref<Button> button = go->GetComponent<Button>()) button->SetInteractable(!b);
    for (const Ref<Node>& child : go->Children()) GreyShow(child, b);
}
