// Walks the scenes and lists what they show, back to front, with all that each drawable inherits from above.
// Drawing and hit testing both use it, so what is seen on top is what is hit. It reuses its memory.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/ScreenPainter.h"

class Canvas;
class CanvasGroup;
class Drawable;
class Graphic;
class ImageMask;
class RectMask;
class SortingGroup;
class SpriteMask;
class TintGroup;

class SceneOrder {
public:
    // For pointers only raycast targets are listed, whatever their opacity, and no mesh is built.
    enum class Purpose { Drawing, Pointers };

    explicit SceneOrder(Purpose purpose) : purpose(purpose) {}

    void Collect();
    void Paint(ScreenPainter& painter) const;
    // Topmost first.
    std::vector<Ref<Graphic>> HitsAt(Vec2 screenPoint) const;
    std::vector<Ref<Drawable>> BackToFront() const;

private:
    static constexpr int kNone = -1;
    static constexpr int kWorld = 0; // the outermost scope
    static constexpr int kLayerCount = 32;

    // A canvas, a group or the world: a list of entries that are sorted among themselves.
    struct Scope {
        int entry = kNone; // what stands for it in the scope around it
        bool inHierarchyOrder = false;
        int firstSorted = 0;
        int count = 0;
    };

    struct CellRange {
        int first = 0;
        int count = kNone; // no mask at all
    };

    // What a node passes down to its children.
    struct Inherited {
        int scope = kWorld;
        int view = kNone; // each drawable's layer decides
        int clip = kNone;
        CellRange imageMask;
        const Drawable* group = nullptr;
        Color tint;
        float groupAlpha = 1;
        float flash = 0;
        bool onCanvas = false;
        bool takesPointers = true;
    };

    // A drawable, or else an inner scope.
    struct Entry {
        Drawable* drawable = nullptr;
        int innerScope = kNone;
        int order = 0;
        float depth = 0;
        Affine toScreen;
        Inherited inherited;
    };

    struct Clip {
        MaskCell cell;
        int outer = kNone;
    };

    struct View {
        ScreenView mapping;
        Affine toScreen;
        bool coversScreen = true;
        MaskCell edge;
    };

    struct PlacedSpriteMask {
        const SpriteMask* mask;
        int scope;
        CellRange cells;
    };

    // The enabled components of one node that matter here, its drawables aside.
    struct NodeParts {
        Canvas* canvas = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        TintGroup* tintGroup = nullptr;
        SortingGroup* sortingGroup = nullptr;
        Drawable* drawableGroup = nullptr;
        Graphic* graphic = nullptr;
        RectMask* rectMask = nullptr;
        ImageMask* imageMask = nullptr;
        SpriteMask* spriteMask = nullptr;
        bool unmasked = false;
        bool hidden = false;
    };

    void Visit(Node& node, Inherited inherited);
    NodeParts PartsOf(Node& node);
    void EnterCanvas(Node& node, const Canvas& canvas, Inherited& inherited);
    void EnterScope(Node& node, int order, bool inHierarchyOrder, Inherited& inherited);
    void AddDrawable(Node& node, Drawable& drawable, Inherited inherited);
    void AddMasks(Node& node, const NodeParts& parts, Inherited& inherited);
    CellRange AddCells(const Mesh& mesh, const Affine& toScreen);
    int AddView(const ScreenView& mapping);
    int ViewOf(const Node& node, const Inherited& inherited);
    void Sort();
    void Flatten(int scope);

    void PreparePaint(const Entry& entry, PaintState& state) const;
    void GatherSpriteMasks(const Entry& entry, PaintState& state) const;
    void GatherCells(CellRange range, PaintState& state) const;
    bool IsHit(const Entry& entry, Vec2 screenPoint) const;

    Purpose purpose;
    std::vector<Scope> scopes;
    std::vector<Entry> entries;
    std::vector<int> sorted;      // all entries, scope by scope
    std::vector<int> backToFront; // the drawables among them
    std::vector<Clip> clips;
    std::vector<MaskCell> cells;
    std::vector<PlacedSpriteMask> spriteMasks;
    std::vector<View> views;
    std::array<std::optional<int>, kLayerCount> viewOfLayer;
    std::vector<Drawable*> nodeDrawables;
    Mesh maskShape;
};
