// The scene's bookkeeping: who starts, who updates and what is being destroyed. For the scene's own use.
#pragma once

#include "engine/scene/Component.h"

class Lifecycle {
public:
    // The parent of all scenes, and of all prototypes.
    static Ref<Node> World();
    static Ref<Node> Limbo();
    static void NoteHierarchyChange();

    static void OnEnabled(Component& component);
    static void RunStartHooks();
    static void RunUpdateHooks(bool late);
    static void NotifyAppPause(bool paused);
    static void NotifyAppQuit();

    static void DestroyLater(Ref<Object> object);
    static void DestroyNodes(std::span<const Ref<Node>> roots);
    static void DestroyComponent(Component& component);
    static void FinishDestruction();

private:
    static void Disable(Component& component);
    static void Bury(Component& component);
    static std::vector<Ref<Component>> ActiveComponents();
};
