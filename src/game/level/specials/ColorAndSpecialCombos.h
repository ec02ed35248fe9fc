// A colour ball swapped with a bomb, a plane or a rocket: every piece of one colour (of two, for the super ball) turns
// into that special, and then they all fire.
#pragma once

#include "game/level/specials/ColorCombos.h"

class ColorAndSpecialCombo : public ColorRayCombo {
public:
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

protected:
    // What a struck piece becomes.
    virtual SpecialElementType DrawType() const { return partner->GetSpecialElementType(); }
    // Takes in the special of the combo's own cell, and a struck piece that could not be turned.
    virtual void AddFirst(Piece special) { newTiles.emplace_back(special); }
    virtual void AddUnturned(Piece piece) { newTiles.emplace_back(piece); }
    // Sets them all off, and ends the combo.
    virtual Routine StartClear() = 0;

    // Ends a target's wait: it stands still, unlit, at its own order. Missing if it has gone meanwhile.
    Piece Release(const Target& target) const;
    static void Fire(Piece special, bool carpet);
    // Clears a piece that could not be turned, hitting its neighbours.
    static void ClearUnturned(Piece piece);
    // For the two swapped pieces, which the board no longer holds.
    void Retire(Piece piece) const;

    Piece partner;                // the special that the ball was swapped with
    std::vector<Target> newTiles; // in the order of making
    // Bombs that share it hit each cell once between them.
    const std::shared_ptr<std::vector<int>> allColorWrappedBombDestroy = std::make_shared<std::vector<int>>();

private:
    Routine StartAttack() override;
    bool IsNewTarget(Piece piece) const override;
    void Strike(Piece piece) override;
    void OnRayArrived(const Target& target);
    Piece MakeSpecial(SpecialElementType type, int cell) const;

    std::vector<int> struckCells;
    int endIndex = -1; // the combo's own cell
};

// The bombs go off from the last made to the first, a few in each frame.
class Color_BAndBomb_BCombo : public ColorAndSpecialCombo {
public:
    Color_BAndBomb_BCombo() { waitsForRefusals = true; }

protected:
    Routine FireBombs(int maxBombsPerFrame);
    // For each entry of `newTiles`, bomb or not.
    virtual void SetOff(Piece tile);

private:
    Routine StartClear() override;
};

// Every bomb goes off twice.
class SuperColor_BAndBomb_BCombo final : public Color_BAndBomb_BCombo {
    bool IsSuper() const override { return true; }
    Routine StartClear() override;
    void SetOff(Piece tile) override;
    Routine DelayedSecondExplode(Target tile);

    // The record of the first explosions.
    const std::shared_ptr<std::vector<int>> firstWaveCells = std::make_shared<std::vector<int>>();
    int pendingSecondExplode = 0;
};

// The planes take off row by row from the top, and some of them pick their targets at random.
class Color_BAndPlane_BCombo : public ColorAndSpecialCombo {
public:
    Color_BAndPlane_BCombo();

private:
    void AddFirst(Piece special) override;
    void AddUnturned(Piece piece) override { oldTiles.emplace_back(piece); }
    Routine StartClear() override;
    void ClearOldTile(Piece piece) const;
    void SetRandomTarget();
    void TakeOff(const Target& target) const;

    std::optional<Target> newTile; // the plane of the combo's own cell
    std::vector<Target> oldTiles;
};

class SuperColor_BAndPlane_BCombo final : public Color_BAndPlane_BCombo {
    bool IsSuper() const override { return true; }
};

// The rockets point either way at random, and fire in the order in which they were made.
class Color_BAndRowCol_BCombo : public ColorAndSpecialCombo {
public:
    Color_BAndRowCol_BCombo() { waitsForRefusals = true; }

private:
    SpecialElementType DrawType() const override;
    Routine StartClear() override;
};

class SuperColor_BAndRowCol_BCombo final : public Color_BAndRowCol_BCombo {
    bool IsSuper() const override { return true; }
};
