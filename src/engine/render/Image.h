// Pictures in the interface: a sprite over the node's rectangle, or a bare texture.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/SpriteMesh.h"

#include <optional>

// Takes over the mesh and the native size of the image that refers to it. Answering false leaves
// the job to the image.
class ReplaceOnPopulateMesh : public Component {
public:
    virtual bool OnPopulateMesh(Mesh& toFill, Graphic& graph) = 0;
    virtual bool SetNativeSize(Graphic&) { return false; }

protected:
    // Offers itself to an image on its node that has no replacer yet.
    void OnCreate() override;

    COMPONENT(ReplaceOnPopulateMesh, Component);
};

// Without a sprite it is a rectangle of plain colour.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value);
    // Shown in place of the sprite while it is set, as a pressed button does.
    void SetOverrideSprite(Sprite value);
    const Sprite& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // Sliced, the default, is the same as Simple for a sprite without a border.
    SpriteMode Mode() const { return mode; }
    void SetMode(SpriteMode value);
    void SetPreserveAspect(bool value);
    // Scales the border, and the tiles. At 0 the picture is scaled to the node's height and stretched only across.
    void SetSliceScale(float value);

    // These apply in the Filled mode. A filled sprite with a border is sliced as well.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true);

    // Pointers pass through pixels less opaque than this.
    void SetAlphaHitThreshold(float threshold) { alphaHitThreshold = threshold; }

    // Gives the node the sprite's own size.
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    bool Hits(Vec2 localPoint) const override;
    // How opaque the picture is at a point in local space, its colour's alpha included: 0 off the picture.
    float OpacityAt(Vec2 localPoint) const;
    // The colour drawn at a point in local space, tint and opacity included: clear off the picture.
    Color ColorAt(Vec2 localPoint) const;
    // The nine-slice border as drawn, in local units: none for a picture that is not sliced.
    Insets DrawnBorder() const;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    friend class ReplaceOnPopulateMesh;

    Rect PictureRect() const;
    float UnitsPerPixel() const;
    // The sprite's texture coordinate under a point of its picture as drawn (sliced, tiled or filled): none off it.
    std::optional<Vec2> SpriteUvAt(Vec2 localPoint) const;
    // The sprite's own opacity at a point of its picture, 0 off it.
    float SpriteAlphaAt(Vec2 localPoint) const;
    void AddPicture(Mesh& mesh) const;
    Vec2 PreferredSize() const;

    Sprite sprite;
    Sprite overrideSprite;
    SpriteMode mode = SpriteMode::Sliced;
    bool preserveAspect = false;
    float sliceScale = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;
    float alphaHitThreshold = 0;
    Ref<ReplaceOnPopulateMesh> m_ReplaceOnPopulateMesh;

    COMPONENT(Image, Graphic);
};

// A texture made at run time, such as a screenshot.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> value);
    void SetUvRect(const Rect& value);
    void SetNativeSize();

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    COMPONENT(RawImage, Graphic);
};
