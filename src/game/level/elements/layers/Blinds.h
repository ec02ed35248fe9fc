// Window blinds over a rectangle of cells. Each hit rolls them up by one line, from the free end towards the rail.
#pragma once

#include "game/level/board/layers/LayerSprites.h"

struct BlindsConfig;
class SpriteMask;

// Its hit points are the lines that it still covers. It is laid out hanging down, and turned as a whole.
class Blinds final : public SkySprite, public IMultiGridsElement, public ILargeElement {
public:
    // Hangs the level's blinds of that start cell: whole, or with the lines that a saved board had left.
    static Ref<Blinds> Place(int startIndex, std::optional<int> savedLines = {});
    void Init(const BlindsConfig& blindsConfig);
    // Its picture in the level editor shows the cells under its slats.
    void SetEditShow();
    using SkySprite::Init;
    void SetHp(int showHp) override;
    void RemapFrame(GridIndexMap& shift) override;
    // The cells still covered, line by line from the rail.
    const std::vector<int>& AreaElementIndexList() const { return areaElementIndexList; }

    void Attacked() override;
    using SkySprite::Attacked;
    void Breaked(int) override { BreakOnce(); }
    void OnClick() override;
    void PlayBeAttackedSound() override;
    int DifficultyScore() const override { return Hp() * SkySprite::DifficultyScore(); }
    bool IsLastBlood(int, PropellerAim aim) override { return GetMaxHp() >= 2 && GetWeightHp(aim) == 1; }

protected:
    void OnPreLoad(int count) override;

private:
    void InitPostion();
    void ScatterStars();
    void CreatStar(int line, int position, bool isMini);
    void UpdatePostion(bool force);
    void ReleaseLine(const std::vector<int>& cells);
    void BreakRail(const std::vector<int>& cells);

    Ref<Node> root;
    Ref<SpriteRenderer> _topSingle; // the rail of blinds one cell wide
    Ref<Node> _topCombine;          // and of wider ones, in two halves
    Ref<SpriteRenderer> _top_L, _top_R;
    Ref<SpriteMask> mask;
    Ref<Node> mainBodyRoot; // slides up under the rail
    Ref<Animator> bodyAnimator;
    Ref<SpriteRenderer> slats, endBar, shadow;
    Ref<Node> star; // copied

    std::vector<Ref<Node>> stars;
    std::vector<int> areaElementIndexList;
    DirectionType direct{};
    int width = 1; // cells in a line
    int maxHp = 1;
    int playingCount = 0; // lines that are hit, and still in the list

    COMPONENT(Blinds, SkySprite);
};

// ---- In the level editor ----
namespace BlindsU {
// Blinds over the rectangle of two cells, hanging from a rail along a row or down a column; refused with a notice where
// blinds start already.
void Add_Edit_Hor(int startIndex, int endIndex);
void Add_Edit_Ver(int startIndex, int endIndex);
void UpdateSprite_Edit();
} // namespace BlindsU
