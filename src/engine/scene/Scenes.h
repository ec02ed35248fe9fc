// The loaded scenes. A scene is a node directly under the world; destroying that node unloads it.
#pragma once

#include "engine/scene/Node.h"

namespace Scenes {

// The parent of every scene, for walks over all that exists.
Ref<Node> World();

// Where nodes without a parent are made. An empty scene is made when there is none.
Ref<Node> Active();
void SetActive(Ref<Node> scene);
// The loaded scene of that name.
Ref<Node> Named(std::string_view name);
// The scene that the node is in; none for a prototype.
Ref<Node> Of(Ref<Node> node);

// A copy of `prototype` beside the other scenes, switched off: no hook runs until it is switched on.
Ref<Node> Add(std::string_view name, Ref<Node> prototype);
// Unloads every scene at once, then makes a copy of `prototype` the active one and switches it on.
Ref<Node> Replace(std::string_view name, Ref<Node> prototype);

// Moves the node to a scene that is never unloaded.
void KeepAcrossScenes(Ref<Node> node);

// An active node anywhere, by its name or by a path such as "Canvas/Window/BG" that starts at any depth.
Ref<Node> Find(std::string_view path);

template <class T>
std::vector<Ref<T>> FindAll(bool includeInactive = false) {
    return World()->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
Ref<T> FindFirst(bool includeInactive = false) {
    return World()->GetComponentInChildren<T>(includeInactive);
}

// Runs the application hooks of every active component.
void NotifyAppPause(bool paused);
void NotifyAppQuit();

}
