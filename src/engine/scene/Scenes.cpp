/*
 * Keeps the scenes as direct children of the world node and remembers which one is active. Replace
 * ties the rest together: it lists the old scenes, adds the new one switched off, destroys the old
 * and only then switches the new one on. The permanent scene is left out of that list, so nodes
 * moved there survive.
 */
#include "engine/scene/Scenes.h"

#include "engine/scene/Lifecycle.h"

namespace {

Ref<Node> activeScene;

Ref<Node> PermanentScene() {
    static const Ref<Node> scene = Node::Create("Permanent", Lifecycle::World());
    return scene;
}

std::vector<Ref<Node>> UnloadableScenes() {
    std::vector<Ref<Node>> scenes = Lifecycle::World()->Children();
    // The vector is a separate list, so erasing here leaves the world's children alone.
    std::erase(scenes, PermanentScene());
    return scenes;
}

}

namespace Scenes {

Ref<Node> World() { return Lifecycle::World(); }

Ref<Node> Active() {
    if (!activeScene) activeScene = Node::Create("Untitled", World());
    return activeScene;
}

void SetActive(Ref<Node> scene) { activeScene = scene; }

Ref<Node> Named(std::string_view name) { return World()->Find(name); }

Ref<Node> Of(Ref<Node> node) {
    while (node && node->Parent() != World()) node = node->Parent();
    return node;
}

Ref<Node> Add(std::string_view name, Ref<Node> prototype) {
    const Ref<Node> scene = InstantiateInactive(prototype, World());
    scene->SetName(name);
    return scene;
}

Ref<Node> Replace(std::string_view name, Ref<Node> prototype) {
    // Listed before Add, or the new scene would be destroyed with the old ones.
    const std::vector<Ref<Node>> outgoing = UnloadableScenes();
    const Ref<Node> scene = Add(name, prototype);
    Lifecycle::DestroyNodes(outgoing);
    SetActive(scene);
    scene->SetActive(true);
    return scene;
}

void KeepAcrossScenes(Ref<Node> node) { node->SetParent(PermanentScene()); }

Ref<Node> Find(std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    Ref<Node> found;
    for (const Ref<Node>& scene : World()->ChildSpan()) {
        scene->ForEachInSubtree(false, [&](const Node& node) {
            for (const Ref<Node>& child : node.ChildSpan()) {
                const std::string& name = child->Name();
                if (found || !path.starts_with(name)) continue;
                const std::string_view rest = path.substr(name.size());
                // For "Canvas/Window", a child "Canvas" searches itself for "Window"; a child
                // "Can" leaves "vas/Window", which is no match.
                const Ref<Node> match = rest.empty() ? child : rest[0] == '/' ? child->Find(rest.substr(1)) : nullptr;
                if (match && match->ActiveInHierarchy()) found = match;
            }
        });
    }
    return found;
}

void NotifyAppPause(bool paused) { Lifecycle::NotifyAppPause(paused); }

void NotifyAppQuit() { Lifecycle::NotifyAppQuit(); }

}
