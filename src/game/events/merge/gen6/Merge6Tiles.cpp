/*
 * Draws two parts of a board cell: the tile beneath it and the cover over it. The tile swaps
 * sprites on one image and fades the highlight in; the cover switches its layers or plays its
 * figure, and bounces on a tap. Tweens are targeted at the component's node, so a later call can
 * finish one still running before it starts from a settled look.
 */
#include "game/events/merge/gen6/Merge6Tiles.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

FIELDS(Merge6GridBgCell, FIELD(_image), FIELD(_cellSprites), FIELD(_normalVariant));
FIELDS(Merge6Cover, FIELD(_img1Go), FIELD(_img2Go), FIELD(_spine));

namespace {

constexpr float kHighlightFade = 0.2f;
constexpr float kBounceScale = 0.85f;
constexpr float kBounceHalf = 0.1f;

}

void Merge6GridBgCell::OnCreate() { Picture(); }

Ref<Image> Merge6GridBgCell::Picture() {
    if (!_image) _image = node->GetComponent<Image>();
    return _image;
}

void Merge6GridBgCell::SetNormalVariant(int variant) {
    Tween::CompleteAll(node);
    _normalVariant = variant == 0 || variant == 1 ? variant : 0;
    ApplyNormalSprite();
}

void Merge6GridBgCell::ApplyNormalSprite() {
    const Ref<Image> image = Picture();
    // With fewer than two sprites the image keeps its picture; SetNormalVariant holds the index to
    // 0 or 1.
    if (!image || _cellSprites.size() < 2) return;
    if (const Sprite& sprite = _cellSprites[size_t(_normalVariant)]) image->SetSprite(sprite);
}

void Merge6GridBgCell::SetSubmitHighlighted(bool on) {
    const Ref<Image> image = Picture();
    if (!image || _cellSprites.size() < 3) return;
    const Sprite& highlight = _cellSprites[2];
    // Switching off leaves a running fade alone: it ends at full alpha under the chequer sprite.
    if (!on || !highlight) {
        ApplyNormalSprite();
        return;
    }
    // A repeated call while lit must not restart the fade from clear.
    if (image->GetSprite() == highlight) return;
    Tween::CompleteAll(node);
    image->SetColor({1, 1, 1, 0});
    image->SetSprite(highlight);
    Tween::Fade(image, 1, kHighlightFade).SetTarget(node);
}

void Merge6Cover::SetState(int state) {
    // The same state again returns here, so the figure's animation does not start over.
    if (state == _curState) return;
    if (_spine) {
        _spine->node->SetActive(state >= 1);
        if (state >= 1) _spine->Play(state == 1 ? "idle1" : "idle2", false);
    } else if (state <= 1) {
        if (_img1Go) _img1Go->SetActive(state == 1);
        if (_img2Go) _img2Go->SetActive(false);
    } else {
        if (_img2Go) _img2Go->SetActive(true);
        if (_img1Go) _img1Go->SetActive(false);
    }
    _curState = state;
}

void Merge6Cover::OnClick() {
    // Finishing a running bounce first makes the scale read below the resting one. From 1 the node
    // goes to 0.85 and back; read midway at 0.9, it would settle at 0.9 and shrink with quick
    // taps.
    Tween::CompleteAll(node, true);
    const float scale = node->LocalScale().x;
    Tween::Sequence()
        .Append(Tween::Scale(node, scale * kBounceScale, kBounceHalf))
        .Append(Tween::Scale(node, scale, kBounceHalf))
        .SetTarget(node);
}
