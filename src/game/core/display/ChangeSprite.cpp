/*
 * Changes the sprite of the Image on the same node, which must have one, to an entry of
 * SpriteArray.
 */
#include "game/core/display/ChangeSprite.h"

#include "engine/core/Lists.h"
#include "engine/render/Image.h"

FIELDS(ChangeSprite, FIELD(SpriteArray));
FIELDS(Materails, FIELD(normal), FIELD(outline));

void ChangeSprite::ChangeImageToIndex(int index, bool isNativesize) {
    if (!Lists::HasIndex(SpriteArray, index)) return;
    const Ref<Image> image = node->GetComponent<Image>();
    image->SetSprite(SpriteArray[index]);
    // Follows SetSprite, because the native size is that of the current sprite.
    if (isNativesize) image->SetNativeSize();
}

void ChangeSprite::ChangeImageToName(std::string_view name, bool isNativesize) {
    const Ref<Image> image = node->GetComponent<Image>();
    image->SetEnabled(true);
    // If several sprites share the name, the first is used.
    const auto named = std::ranges::find(SpriteArray, name, &Sprite::Name);
    if (named != SpriteArray.end()) image->SetSprite(*named);
    if (isNativesize) image->SetNativeSize();
}
