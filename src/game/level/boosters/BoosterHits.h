// What the hammer and the line boosters share when they hit a cell.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/level/board/ElementInterfaces.h"

class ElementSprite;
class FiveColorSprite;

namespace BoosterHits {

// A level with a carpet goal lets every booster hit lay carpet.
bool HasCarpetGoal();
// A plain piece that no goal counts shatters with its particle before its hit; none for anything else.
Ref<FiveColorSprite> UnneededPiece(const Ref<ElementSprite>& element);
void TellNeighbours(int cell, ElementEffectSubType subtype);
// The hammer locked the sky of its cell when it started, and lays carpet only for a carpet goal. A line booster locks
// each sky as it hits it, and lays carpet from the first cell of its sweep that may take it on.
enum class Rule { Hammer, Line };
// A cell without an element that was booked: its sky, else its cover or surround, else carpet and ground take the hit.
void HitWithoutElement(int cell, Rule rule, bool& carpet);
// The piece in the cell is pushed a little that way and back, unless it is busy or a large one.
void Nudge(int cell, Vec3 direction);
// The cell takes no new piece before then.
void HoldRefill(int cell, Time::Moment until);

} // namespace BoosterHits
