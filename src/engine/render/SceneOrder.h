// Walks the scenes and lists what they show, back to front, with all that each drawable inherits from above.
// Drawing and hit testing both use it, so what is seen on top is what is hit. It reuses its memory.
// For drawing it keeps what each outermost canvas gave: a canvas in which nothing changed since (no node, component,
// place, look or mesh; Node::ChangedIn) is not walked again, and what its pictures sent is sent again as it was.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Sprite.h"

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
    void Paint(ScreenPainter& painter);
    // Topmost first.
    std::vector<Ref<Graphic>> HitsAt(Vec2 screenPoint) const;
    std::vector<Ref<Drawable>> BackToFront() const;
    // Of the last Collect: the nodes it walked, and the canvases it took as they were.
    int NodesWalked() const { return nodesWalked; }
    int CanvasesKept() const { return canvasesKept; }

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
        int step = kNone; // what it sent when last painted, while it has not changed since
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
        int layer = kNone; // the render layer whose camera it is, if it is one
    };

    struct PlacedSpriteMask {
        const SpriteMask* mask;
        int scope;
        CellRange cells;
    };

    // A value of a component that its owner may write without a word, as it stood when its node was walked.
    struct Watched {
        const Component* component = nullptr;
        int role = 0;
        std::array<float, 7> values{};
        Sprite sprite; // of a sprite mask
    };

    // What a drawable sent when it was last painted: a placed mesh to send again, or else nothing kept (no memo).
    struct PaintStep {
        PaintMemo* memo = nullptr;
        const Mesh* mesh = nullptr;
        const MaterialData* material = nullptr;
        Look look;
    };

    // How long each list was at a moment of the walk.
    struct Marks {
        int scope, entry, clip, cell, spriteMask, view, watched, slice;
    };

    // What the walk of one node on a canvas, and all below it, added to the lists: from `begin` to `end`, with the
    // slices of its descendants after it. While nothing in it changed, nor what it inherits, it is copied, not walked.
    struct Slice {
        const Node* node = nullptr;
        Marks begin{}, end{};
        Inherited incoming;
        ScreenView view; // what its place on the screen was worked out in
        uint32_t worldVersion = 0;
        bool canvasRoot = false; // an outermost canvas
        bool holdsCanvas = false;
    };

    // What each render layer's camera showed, for the slices of the world.
    struct LayerViews {
        std::array<ScreenView, kLayerCount> views{};
        uint32_t seen = 0; // a bit for each layer that a camera shows
        bool anyCamera = false;
        bool operator==(const LayerViews& other) const;
    };

    // Everything one walk lists, kept for the next walk to copy from.
    struct Lists {
        std::vector<Scope> scopes;
        std::vector<Entry> entries;
        std::vector<Clip> clips;
        std::vector<MaskCell> cells;
        std::vector<PlacedSpriteMask> spriteMasks;
        std::vector<View> views;
        std::vector<Watched> watched;
        std::vector<Slice> slices;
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

    // A node on a canvas, or a canvas, with its slice of the last walk: copied from there when nothing in it changed.
    void Visit(Node& node, const Inherited& inherited, int lastSlice);
    void VisitBody(Node& node, const NodeParts& parts, Inherited inherited, int lastSlice);
    void WalkSlice(Node& node, const NodeParts& parts, const Inherited& inherited, int lastSlice);
    bool StillHolds(const Slice& slice, const Node& node, const Inherited& inherited, const ScreenView& view) const;
    void CopySlice(int lastSlice, const Inherited& inherited);
    int LayerView(int layer);
    ScreenView ViewMapping(const Inherited& inherited) const;
    void Watch(const NodeParts& parts);
    Marks MarksNow() const;
    void PaintEntry(const Entry& entry, ScreenPainter& painter) const;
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
    Lists now;
    Lists last;
    std::vector<Scope>& scopes = now.scopes;
    std::vector<Entry>& entries = now.entries;
    std::vector<Clip>& clips = now.clips;
    std::vector<MaskCell>& cells = now.cells;
    std::vector<PlacedSpriteMask>& spriteMasks = now.spriteMasks;
    std::vector<View>& views = now.views;
    std::vector<int> sorted;      // all entries, scope by scope
    std::vector<int> backToFront; // the drawables among them
    std::array<std::optional<int>, kLayerCount> viewOfLayer;
    std::vector<Drawable*> nodeDrawables;
    Mesh maskShape;

    // The last walk's slices by node, and the painted steps of the last frame and of this one.
    std::unordered_map<const Node*, int> lastSliceOf;
    std::vector<PaintStep> steps;
    std::vector<PaintStep> lastSteps;
    uint64_t lastWalkedIn = 0; // the change stamp the last walk closed
    bool copying = false;      // whether the last walk's slices may be copied
    bool copyingWorld = false; // and those in the world, off canvases: no camera changed
    LayerViews layerViews;
    int canvasesEntered = 0;
    Vec2 screenSize{0};
    int nodesWalked = 0;
    int canvasesKept = 0;
};
