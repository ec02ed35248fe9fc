// What a won level brings an event jumps into the event's button at home as a picture of its own (the rescue's paws,
// the piggy bank's coins): a button whose jump has no picture to show draws each as a white square.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/home/activity/ActivityNode.h"

CONTENT_CHECK(EntryJumps) {
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [&](Node& node) {
                const Ref<ActivityNode> entry = node.GetComponent<ActivityNode>();
                if (!entry || !entry->jumpObj) return;
                entry->jumpObj->ForEachInSubtree(true, [&](Node& part) {
                    const Ref<Image> image = part.GetComponent<Image>();
                    if (image && !image->GetSprite())
                        Fault("{0}: the picture that jumps into the button ({1}) has nothing to show", path,
                              part.Name());
                });
            });
            DestroyNow(copy);
        });
    }
}
