// Two small views of the order board: the chequered tile under each cell, which lights while an order that wants the
// item above it can be served, and the cover over a cell with its two layers, which bounces when the cell is tapped.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <vector>

class Image;
class Skeleton;

class Merge6GridBgCell final : public Component {
public:
    // --- Linked in the template. ---
    Ref<Image> _image;                // when left unset, the image on the tile's own node
    std::vector<Sprite> _cellSprites; // the two chequer sprites, then the serve highlight
    int _normalVariant = 0;

    // The tile in line r and column c of the board takes (r + c) mod 2.
    static constexpr int VariantAt(int line, int column) { return (line + column) % 2; }
    // Any variant other than 0 or 1 is 0.
    void SetNormalVariant(int variant);
    void ApplyNormalSprite();
    // On, the highlight fades in over 0.2 s; off, the chequer sprite returns at once.
    void SetSubmitHighlighted(bool on);

protected:
    void OnCreate() override;

private:
    Ref<Image> Picture();

    COMPONENT(Merge6GridBgCell, Component);
};

class Merge6Cover final : public Component {
public:
    // --- Linked in the template: the two pictures, or a figure that plays "idle1" and "idle2" in their place. ---
    Ref<Node> _img1Go;
    Ref<Node> _img2Go;
    Ref<Skeleton> _spine;

    int State() const { return _curState; }
    // 0 shows nothing, 1 the first layer, 2 or more the second.
    void SetState(int state);
    // A tap on the covered cell that did nothing to its item.
    void OnClick();

private:
    int _curState = 0;

    COMPONENT(Merge6Cover, Component);
};
