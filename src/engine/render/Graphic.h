// A drawable that fills its node's rectangle and can be hit by pointers: the base of images and labels.
// Its mesh is kept, and rebuilt only after something has changed.
#pragma once

#include "engine/render/Drawable.h"

class Graphic : public Drawable {
public:
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // Whether a point in local space hits it. Masks and groups are GraphicsAt's concern.
    virtual bool Hits(Vec2 localPoint) const;

    // The size that layouts give it, or a negative number when it has no wish.
    virtual float PreferredWidth() const { return -1; }
    virtual float PreferredHeight() const { return -1; }

    // Gives the node this size, no longer stretched with its parent.
    void SetFixedSize(Vec2 size);

    void SetMeshDirty() {
        meshDirty = true;
        NoteChange();
    }
    // The mesh as it is drawn, with the node's mesh effects applied.
    const Mesh& GetMesh();
    void Draw(Painter& painter) override;
    void OnFieldsChanged() override { SetMeshDirty(); }

    // The layout system's ear for changes of preferred size.
    static inline void (*onPreferredSizeChanged)(Node& node) = nullptr;

protected:
    // Fills an empty mesh in local space, with GetColor() in its vertices.
    virtual void BuildMesh(Mesh&) {}
    void PreferredSizeChanged();
    // Sets a field that the mesh depends on, and says whether it changed.
    template <class T>
    bool Change(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        SetMeshDirty();
        return true;
    }

    bool raycastTarget = true;

private:
    Mesh mesh;
    uint32_t meshVersion = 0;
    PaintMemo placed;
    Rect meshRect;
    Color meshColor;
    bool meshDirty = true;

    COMPONENT(Graphic, Drawable);
};

// Changes the mesh of the graphic on its node. Effects apply in component order.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;
    void OnFieldsChanged() override { SetMeshDirty(); }

protected:
    void OnEnable() override { SetMeshDirty(); }
    void OnDisable() override { SetMeshDirty(); }
    void SetMeshDirty();

    COMPONENT(MeshEffect, Component);
};

// A tinted copy of the graphic behind it.
class DropShadow : public MeshEffect {
public:
    Color EffectColor() const { return effectColor; }
    void SetEffectColor(Color value);
    void SetEffectDistance(Vec2 value);
    void ModifyMesh(Mesh& mesh) override;

protected:
    void AddCopiesBehind(Mesh& mesh, std::initializer_list<Vec2> offsets) const;

    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};

    COMPONENT(DropShadow, MeshEffect);
};

// Four such copies, one towards each corner.
class DropOutline : public DropShadow {
public:
    void ModifyMesh(Mesh& mesh) override;

    COMPONENT(DropOutline, DropShadow);
};
