// A box beside an entrance that pushes the new pieces into its cell from the side it stands on, and shows on its face
// the specials and elements that may come out of it.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/editor/EditModes.h"
#include "game/level/board/ElementInterfaces.h"

class Animator;
class GridIndexMap;
struct EntranceGenConfig;

class MagicBox : public Component, public IEntranceView {
public:
    // The box feeds `tileIndex`, its pieces moving into it towards `direction`.
    void Init(int tileIndex, DirectionType direction);
    int TileIndex() const { return tileIndex; }
    DirectionType direction = DirectionType::None;

    // At most three small pictures, the specials first.
    void SetGenElementIcon(const std::vector<EntranceGenConfig>& entranceConfigList);

    void PlayAnimation() override;
    void SetBornPositonAndAddFirstMovePoint(Ref<ElementSprite> elementSprite) override;
    void RemapFrame(GridIndexMap& shift) override;
    Ref<Node> View() const override { return node; }

private:
    Ref<Animator> animator;
    Ref<Node> genElementIconTrans;
    Ref<Node> scaleTrans;
    int tileIndex = -1;
    bool isPlayingFogEffect = false; // one birth cloud for spawns close together

    COMPONENT(MagicBox, Component);
};

namespace MagicBoxU {

// Sets the box on the side of its cell that its pieces come from, turned to face the cell.
void setMagicBoxTrans(Ref<Node> magicBoxTrans, DirectionType direction, bool isEditor = false);
void setMagicBoxTrans_Editor(Ref<Node> magicBoxTrans, DirectionType direction);

// ---- In the level editor ----
inline constexpr char kMagicBoxPath[] = "Assets/Res/Prefabs/Element/Terrain/MagicBox/MagicBox";
// Makes the box's own cell, beside the cell it feeds, a hole; false when the board has no such cell.
bool setGridNone_Editor(int magicBoxTileIndex, EditThirdMagicBoxType magicBoxType);
DirectionType getDirectionType_Editor(EditThirdMagicBoxType editType);
// Every box of the edited level, drawn again.
void UpdateSprite_Edit();

// What a box shows on its face for these spawn settings: the specials (rows standing for columns), then the elements
// that have a chance (a clockwork box with a special standing for the plain one), three in all.
struct Icons {
    std::vector<SpecialElementType> specials;
    std::vector<FlexElementType> flexes;
};
Icons ChooseIcons(const std::vector<EntranceGenConfig>& entranceConfigList);

}
