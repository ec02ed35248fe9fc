// The sky layers that the level editor paints over a rectangle of cells.
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/level/elements/layers/CottonCandy.h"
#include "game/level/elements/layers/RoofTile.h"
#include "game/level/elements/layers/Vine.h"

namespace {

// The two corner cells travel as plain indices, and the rectangle between them is worked out by
// GetAreaBetweenTwoIndex.
std::vector<int> SkyArea(int startIndex, int endIndex) {
    std::vector<int> area;
    ElementU::GetAreaBetweenTwoIndex(startIndex, endIndex, area, false);
    return area;
}

// UpdateSkyLayer has to follow SetSkyType, since the drawing is brought up to date from the types
// just set.
void PaintSky(int startIndex, int endIndex, SkyType type) {
    EditorU::SetSkyType(SkyArea(startIndex, endIndex), type);
    EditorU::UpdateSkyLayer();
}

} // namespace

void CottonCandyU::Add_Edit(SkyType skyType, int startIndex, int endIndex) { PaintSky(startIndex, endIndex, skyType); }
// Taking the candy off is painting SkyType::None. The same call serves roof tiles and vines, so no
// remover checks which kind of sky it is clearing.
void CottonCandyU::Remove_Edit(int startIndex, int endIndex) { PaintSky(startIndex, endIndex, SkyType::None); }
void RoofTileU::Add_EditRange(int startIndex, int endIndex) { PaintSky(startIndex, endIndex, SkyType::RoofTile); }
void RoofTileU::Remove_Edit(int startIndex, int endIndex) { PaintSky(startIndex, endIndex, SkyType::None); }
void VineU::Add_EditRange(int startIndex, int endIndex) { PaintSky(startIndex, endIndex, SkyType::Vine); }
void VineU::Remove_Edit(int startIndex, int endIndex) { PaintSky(startIndex, endIndex, SkyType::None); }
