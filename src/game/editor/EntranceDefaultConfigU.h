// What an entrance may drop, in the order the editor's panels list it, and the editor's picture of each piece.
#pragma once

#include <string>
#include <vector>

#include "game/core/kinds/ElementTypes.h"
#include "game/resources/ResU.h"

class Image;

namespace EntranceDefaultConfigU {

// Each call gives a new list, which the caller may change.
std::vector<FlexElementType> GetFlexTypeList();
std::vector<SpecialElementType> GetSpecialTypeList();
std::vector<SurroundType> GetSurroundTypeList();

std::string GetSpriteNameByType(FlexElementType type);
// Loads the piece's picture from the editor's atlas; the callback is not called when there is none. The path is
// not kept for release: a caller that wants it released registers it.
void GetFlexSpriteByType(FlexElementType type, ResU::Loaded<Sprite> callback);

// Puts the special's picture from the editor's atlas on the image, and registers its path for release when the
// editor closes.
void ShowSpecialSprite(Ref<Image> image, SpecialElementType type);

} // namespace EntranceDefaultConfigU
