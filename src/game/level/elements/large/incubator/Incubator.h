// A box of penguin eggs behind a door, of two by two cells. Hits break the door, then the eggs; the last throws up to
// three penguins onto the board, to the cells that the level marks for them or else to plain gems from the top.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

class Incubator final : public LargeSprite, public IEarnElement {
public:
    static constexpr int kPenguins = 3;

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::Penguin; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void OnClick() override;
    void SetHp(int showHp) override;

    // The cells that its penguins go to, at most three, from what the board offers now.
    std::vector<int> PickPenguinCells() const;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

    COMPONENT(Incubator, LargeSprite);
};

// ---- In the level editor ----
namespace IncubatorU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
// The marks of the cells it sends its chicks to, and of those it leaves alone; always shown.
void UpdateTargetArea_Edit();
} // namespace IncubatorU
