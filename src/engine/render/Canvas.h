// The root of an interface. An outermost canvas covers its camera's view: it sizes its node to the design
// space, 1080 units wide and as tall as the view's shape makes it, and scales it into the world. Its
// drawables are drawn in hierarchy order, all at the canvas's sorting order. A canvas inside another does
// nothing unless it overrides sorting, which lifts its part of the tree out of the order and the masks.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

constexpr float kDesignWidth = 1080;

class Canvas : public Component {
public:
    // The outermost canvas on or above a node, if any.
    static Ref<Canvas> RootOf(const Node& node);
    // Fits every outermost canvas to its view. Runs each frame, and whenever a camera changes.
    static void FitAll();

    // Without a camera the canvas covers the screen, at 100 design units to a world unit.
    Ref<Camera> GetCamera() const { return camera; }
    void SetCamera(Ref<Camera> value);
    // How its contents map to the screen: the outermost canvas's view.
    ScreenView View() const;

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) {
        sortingOrder = order;
        NoteChange();
    }
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) {
        overrideSorting = value;
        NoteChange();
    }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Fit();

    Ref<Camera> camera;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // On a screen too wide to give this height, the design space grows wider instead.
    float minHeight = 0;
    // Whether it was the outermost canvas when the tree was at that version.
    bool outermost = false;
    uint64_t rootFoundIn = 0;

    COMPONENT(Canvas, Component);
};
