// Holders of the looks that a view switches between.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

// Shows one of a list of sprites on its node's image.
class ChangeSprite : public Component {
public:
    // An index outside the list is ignored.
    void ChangeImageToIndex(int index, bool isNativesize = false);
    // Enables the image, which keeps its sprite when none has that name.
    void ChangeImageToName(std::string_view name, bool isNativesize = false);

    std::vector<Sprite> SpriteArray;

    COMPONENT(ChangeSprite, Component);
};

class Materails : public Component {
public:
    Material normal;
    Material outline;

    COMPONENT(Materails, Component);
};
