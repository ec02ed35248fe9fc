// The price drop an offer window plays when its pack goes on sale: the full price fades and is struck through, the
// moving price swells and flies onto the sale price, then the discount pops in while the buy button starts to glow.
// Every part may be missing from a window's prefab; what is missing is skipped.
#pragma once

#include "engine/scene/Routine.h"

#include <string_view>

class Animator;
class CanvasGroup;
class Image;
class Node;

struct SaleDrop {
    Ref<CanvasGroup> movingPrice, fullPrice, salePrice, discount;
    Ref<Image> strikeLine;
    Ref<Node> lineFx, buyGlowFx;
    // Played as the moving price appears; empty for none.
    std::string_view sound;
    // A sale tag that swings in as the discount settles, and its effects, shown on devices that can afford them.
    Ref<Animator> tag;
    Ref<Node> tagBackFx, tagFrontFx;
};

Routine PlaySaleDrop(SaleDrop drop);
