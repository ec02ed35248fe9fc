// Small steps that matches, hits and the combo queue share.
#pragma once

#include "game/level/board/ElementSprite.h"

class FiveColorSprite;

namespace CellHits {

// A cover or a surround takes the hits that are meant for the cell's element.
bool IsShielded(int cell);
// That, or a sky.
bool HasLayerOver(int cell);
// The cover, or else the surround.
void HitShield(int cell, bool isSpecial);
// Gives back the hit point of a hit that was booked on the element and landed on a sky.
void RepairHp(ElementSprite& element, int cell, std::string_view logText);

// Whether a goal, or an object on the board, collects it.
bool IsWanted(const ElementSprite& element);
// Missing unless it is a coloured piece that nothing collects.
Ref<FiveColorSprite> AsUnwantedPiece(Ref<ElementSprite> element);

// A later step that is skipped once the element has gone back to its pool.
template <class Step>
Callback<> InThisUse(Ref<ElementSprite> element, Step step) {
    return {element, [element, step, use = element->returnToPoolTimes] {
                if (element->returnToPoolTimes == use) step();
            }};
}

}
