// A bedside table of three drawers that never breaks. Each hit empties a drawer; the hit that empties the last one
// throws up to three pink gems onto the board, and the table fills up again. Once the tables have thrown as many gems
// as the level wants, every one of them closes for good.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

#include <optional>
#include <vector>

class BedsideTable final : public BarrierSprite, public ICantBrokenCreatElement {
public:
    NESTED_ENUM(State, idle1, idle2, idle3, active, close);

    ColorType colorType = ColorType::Pink;
    int genJewelCount = 3;

    State GetState() const { return state; }
    void SetState(State value) { state = value; }

    void ReduceHp() override;
    void PlayBeAttackedSound() override;
    bool IsCanbePreAttackState(bool isSide) const override;
    void Init(int tileIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int showHp) override;
    void SetIsEnough(bool playAnim) override;

    // The cells that this production throws into, already booked: none when no gem is wanted, and empty when gems
    // are wanted but no cell can take one.
    std::optional<std::vector<int>> GetGenList();
    void PlayCreat();

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    FlexElementType GemKind() const { return FlexElementType(int(colorType) + 1); }
    void ThrowGem(int i, int target);
    void LoadGemPicture();

    State state = State::idle1;
    std::vector<int> finallyTargetList;
    Sprite gemPicture; // the pink goal icon, for the shadows

    COMPONENT(BedsideTable, BarrierSprite);
};

// What the tables of a level share: how many gems they have thrown, and the cells their gems are flying to.
namespace BedsideTableU {

bool IsEnoughToCollect(ColorType colorType, int willCreatCount);
void SetAllBedsideTableState(ColorType colorType);
int NeedCollectCount(ColorType colorType);
void LockTargetAreaTile(const std::vector<int>& areaIndexList);
void UnLockTargetTile(int tileIndex);
bool IsTargetTileLock(int tileIndex);

// ---- In the level editor ----
// Draws the marks of the level's target cells again, as they were shown or hidden.
void UpdateTargetArea_Edit();
// Shows the marks while the bedside table's row is shown.
void SetTargetAreaEnable_Edit(bool enable);
// A table taken off the board: its record goes, and the mark that kept its own cell out of its targets.
void RemoveConfig_Edit(int tileIndex);

}
