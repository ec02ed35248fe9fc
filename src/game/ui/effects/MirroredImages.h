// Images whose sprite holds a half or a quarter of the picture, the rest being its mirror images.
#pragma once

#include "engine/render/Image.h"

ENUM(ImageMirrorType, None, Horizontal, Vertical, Quarter);

// In the Simple mode the sprite fills each half. In any other its left (or bottom) border caps both ends, and the
// texels at that border stretch between them.
class ImageEx : public Image {
public:
    ImageEx() { SetMode(SpriteMode::Simple); }

    ImageMirrorType mirrorType = ImageMirrorType::Horizontal;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    void AddHorizontal(Mesh& mesh) const;
    void AddVertical(Mesh& mesh) const;
    void AddQuarters(Mesh& mesh) const;

    COMPONENT(ImageEx, Image);
};

// Beside an Image: mirrors its sprite and slices each copy.
class Image_Mirror_Slice : public ReplaceOnPopulateMesh {
public:
    NESTED_ENUM(MirrorType, None, LeftToRight, LeftUpToAll);
    NESTED_ENUM(SliceType, None, TopBottom, Right, TopBottomRight, BottomRight, LeftRight);

    bool OnPopulateMesh(Mesh& toFill, Graphic& graph) override;
    bool SetNativeSize(Graphic& graph) override;

    MirrorType mirrorType = MirrorType::None;
    SliceType sliceType = SliceType::None;
    float sliceScale = 1;

protected:
    virtual bool ScalesWithHeight() const { return false; }

    COMPONENT(Image_Mirror_Slice, ReplaceOnPopulateMesh);
};

// With the Right slicing, the sprite's trimmed margins above and below scale with the height too.
class Image_Mirror_SliceScaleY : public Image_Mirror_Slice {
protected:
    bool ScalesWithHeight() const override { return sliceType == SliceType::Right; }

    COMPONENT(Image_Mirror_SliceScaleY, Image_Mirror_Slice);
};
