// Components that act on every drawable on and below their node, in the world or on a canvas.
#pragma once

#include "engine/render/Drawable.h"

// Sorts its drawables among themselves by their orders, and the lot as one by its own. Under a canvas
// it keeps its place in the hierarchy order.
class SortingGroup : public Component {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) {
        sortingOrder = order;
        NoteChange();
    }

private:
    int sortingOrder = 0;

    COMPONENT(SortingGroup, Component);
};

// Makes a tree of drawables act as one: it sorts like a SortingGroup, its colour multiplies theirs, and
// its material, properties and mask interaction serve those that have none. Its node's layer is theirs,
// and disabled it hides them.
// Under a canvas they keep their hierarchy order.
class DrawableGroup : public Drawable {
public:
    Rect LocalBounds() const override;

    COMPONENT(DrawableGroup, Drawable);
};

// A tint apart from the drawables' own colours, for clips to animate.
class TintGroup : public Component {
public:
    Color color{1, 1, 1, 1};
    float flash = 0; // 1 turns every shape white

    COMPONENT(TintGroup, Component);
};

// Fades a part of the interface, and switches its input off.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) {
        if (alpha == value) return;
        alpha = value;
        NoteChange();
    }
    // False lets pointers pass through.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) {
        blocksRaycasts = value;
        NoteChange();
    }
    // False leaves the controls below it unresponsive.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoresParentGroups(bool value) {
        ignoreParentGroups = value;
        NoteChange();
    }

    // Whether the groups on and above a node all leave it interactable.
    static bool AllowInteraction(const Node& node);

private:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;

    COMPONENT(CanvasGroup, Component);
};
