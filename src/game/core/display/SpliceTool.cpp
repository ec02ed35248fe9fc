/*
 * Turns the neighbours of a cell into sprites for its corners. SetData reads each corner as the
 * four cells that meet there, the cell itself always set. SetCorner packs them into a number,
 * which CornerPiece keeps as the sprite index, reduces to a lone piece, or rejects because another
 * cell draws there. Lines are set corner by corner with a separate bend, and the jigsaw uses a
 * similar sum for one sprite.
 */
#include "game/core/display/SpliceTool.h"

#include "engine/core/Lists.h"
#include "game/core/QVConst.h"

FIELDS(SpliceTool, FIELD(spritesArr), FIELD(renderLU), FIELD(renderUR), FIELD(renderDL), FIELD(renderRD),
       FIELD(flipArr), FIELD(flipYArr), FIELD(RotateZArr), FIELD(useCornerPos));
FIELDS(LineSpliceTool, FIELD(lineCornerArr), FIELD(lineCornerRenderLU), FIELD(lineCornerRenderUR),
       FIELD(lineCornerRenderDL), FIELD(lineCornerRenderRD), FIELD(lineCornerFlipArr), FIELD(lineCornerFlipYArr),
       FIELD(lineCornerRotateZArr));
FIELDS(JigsawTool, FIELD(spritesArr), FIELD(sprite));

namespace {

constexpr int kUpperLeftCell = 8, kUpperRightCell = 4, kLowerLeftCell = 2, kLowerRightCell = 1;

// None when a neighbour draws this corner. Cells that touch only diagonally each draw their own.
std::optional<int> CornerPiece(int pattern, DirectionType corner) {
    const auto has = [pattern](int cells) { return (pattern & cells) == cells; };
    // Pattern 6 is two cells that touch only at a point, so each draws a lone piece: 4 for the
    // upper right cell, 2 for the lower left.
    const auto unlessDiagonal = [pattern](int self, int opposite) {
        return pattern == (self | opposite) ? self : pattern;
    };
    // The corner tells which of the four is this cell: at LeftUp it is the lower right one. The
    // upper left cell draws first, then upper right, lower left and lower right, so pattern 7 is
    // drawn by the upper right cell alone.
    switch (corner) {
    case DirectionType::LeftUp:
        if (has(kUpperRightCell) || has(kLowerLeftCell)) return std::nullopt;
        return unlessDiagonal(kLowerRightCell, kUpperLeftCell);
    case DirectionType::RightUp:
        // The upper right cell by itself is only a diagonal touch; it takes over the drawing when
        // the lower right one links the two.
        if (has(kUpperRightCell | kLowerRightCell) || has(kUpperLeftCell)) return std::nullopt;
        return unlessDiagonal(kLowerLeftCell, kUpperRightCell);
    case DirectionType::LeftDown:
        if (has(kUpperLeftCell)) return std::nullopt;
        return unlessDiagonal(kUpperRightCell, kLowerLeftCell);
    // Only RightDown gets here, as SetCorner returns early for straight directions. The cell is
    // then the upper left one and draws every time.
    default: return unlessDiagonal(kUpperLeftCell, kLowerRightCell);
    }
}

void ShowPiece(SpriteRenderer& renderer, int index, const std::vector<Sprite>& sprites, const std::deque<bool>& flipX,
               const std::deque<bool>& flipY, const std::deque<bool>& turned) {
    renderer.node->SetActive(true);
    renderer.SetSprite(sprites.at(index));
    if (Lists::HasIndex(flipX, index)) renderer.SetFlipX(flipX[index]);
    if (Lists::HasIndex(flipY, index)) renderer.SetFlipY(flipY[index]);
    if (Lists::HasIndex(turned, index)) renderer.node->SetLocalAngle(turned[index] ? 90 : 0);
}

}

void SpliceTool::SetData(bool l, bool lu, bool u, bool ur, bool r, bool rd, bool d, bool dl) {
    SetCorner(lu, u, l, true, DirectionType::LeftUp);
    SetCorner(u, ur, true, r, DirectionType::RightUp);
    SetCorner(l, true, dl, d, DirectionType::LeftDown);
    SetCorner(true, r, d, rd, DirectionType::RightDown);
}

Ref<SpriteRenderer> SpliceTool::RendererOf(DirectionType corner) const {
    switch (corner) {
    case DirectionType::LeftUp: return renderLU;
    case DirectionType::RightUp: return renderUR;
    case DirectionType::LeftDown: return renderDL;
    case DirectionType::RightDown: return renderRD;
    default: return nullptr;
    }
}

void SpliceTool::SetCorner(bool upperLeft, bool upperRight, bool lowerLeft, bool lowerRight, DirectionType corner) {
    const Ref<SpriteRenderer> renderer = RendererOf(corner);
    if (!renderer) return;
    const int pattern = upperLeft * kUpperLeftCell + upperRight * kUpperRightCell + lowerLeft * kLowerLeftCell +
                        lowerRight * kLowerRightCell;
    if (const std::optional<int> piece = CornerPiece(pattern, corner))
        ShowPiece(*renderer, *piece, spritesArr, flipArr, flipYArr, RotateZArr);
    else
        renderer->node->SetActive(false);
    if (useCornerPos) return;
    // Has to follow ShowPiece, which may have just changed the flip. Only patterns 13, 14 and 15
    // can shift.
    const bool shifted = upperLeft && upperRight && (lowerLeft || lowerRight) && renderer->FlipX();
    renderer->node->SetLocalPosition(Vec3(shifted ? QVConst::kTileSizeX : 0, 0, 0));
}

void LineSpliceTool::SetCornerData(bool lu, bool ur, bool dl, bool rd, DirectionType cornerDir) {
    // SetCorner would draw piece 15 at RightDown, so a full block of four is hidden here instead.
    if (lu && ur && dl && rd)
        HideCorner(cornerDir);
    else
        SetCorner(lu, ur, dl, rd, cornerDir);
}

void LineSpliceTool::HideCorner(DirectionType cornerDir) {
    if (const Ref<SpriteRenderer> renderer = RendererOf(cornerDir)) renderer->node->SetActive(false);
}

void LineSpliceTool::SetLineCornerSprite(DirectionType lineCornerDir) {
    if (lineCornerDir < DirectionType::Up || lineCornerDir > DirectionType::Right)
        return lineCornerRenderRD->node->SetActive(false);
    ShowPiece(*lineCornerRenderRD, static_cast<int>(lineCornerDir) - 1, lineCornerArr, lineCornerFlipArr,
              lineCornerFlipYArr, lineCornerRotateZArr);
}

void JigsawTool::SetData(bool l, bool u, bool r, bool d) {
    // Left and right alone give 8 + 2 = 10. The sums run from 0 to 15, and `at` throws where the
    // sprite is missing.
    if (sprite) sprite->SetSprite(spritesArr.at(8 * l + 4 * u + 2 * r + d));
}
