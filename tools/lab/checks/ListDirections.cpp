// A recycling list lays its rows out along its own movement and turns its scroll view to that direction as it starts,
// whatever the template said of the view. So a list that a template draws across (its view scrolling sideways, its
// rows as wide as tall cards) and leaves at the default movement stacks its rows down a box that holds one and a bit:
// the last chance's rewards stood in a column at the left of the offer. The template's view and the list's movement
// have to agree.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/lists/VariableRingList.h"

namespace {

void ExpectAgrees(const std::string& path, Node& node, ListMovement movement) {
    const Ref<ScrollView> view = node.GetComponent<ScrollView>();
    if (!view || view->Horizontal() == view->Vertical()) return;
    const bool across = view->Horizontal();
    if (across == (movement == ListMovement::Horizontal)) return;
    Fault("{0}: the list {1} scrolls {2} in its template but moves {3}: give it mMovement=\"{4}\"", path, node.Path(),
          across ? "across" : "down", across ? "down" : "across", across ? "Horizontal" : "Vertical");
}

}

CONTENT_CHECK(ListDirections) {
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [&](Node& node) {
                if (const Ref<RingList> list = node.GetComponent<RingList>()) ExpectAgrees(path, node, list->mMovement);
                if (const Ref<VariableRingList> list = node.GetComponent<VariableRingList>())
                    ExpectAgrees(path, node, list->mMovement);
            });
            DestroyNow(copy);
        });
    }
}
