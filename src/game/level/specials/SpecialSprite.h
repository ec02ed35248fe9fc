// The base of the special pieces.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

// How a new special appears: out of a match, or out of nothing.
struct IMergeAnimElement : ElementRole {
    virtual void PlayMergeAnim() = 0;
    virtual void PlayBirthAnim() = 0;
};

class SpecialSprite : public FlexSprite {
public:
    virtual void ActiveSpecial(bool isCreateCarpet, bool attackGroundAndAppend) = 0;
};
