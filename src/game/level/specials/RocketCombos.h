// A rocket on its own, and the cross of two.
#pragma once

#include "game/level/specials/Combo.h"

class SpecialRowCol_B;
namespace ComboStep {
struct HalfLine;
}

// The two halves fly off at once. A frame later the hits along the line are booked, and the level's queue lands them
// cell by cell.
class RowCol_BAndJewelCombo final : public Combo {
public:
    // The elements booked so far. Rockets that share it hit an element of several cells once between them.
    std::shared_ptr<ElementList> bombComboRemoveDuplicateList = std::make_shared<ElementList>();

    // Fires a new rocket that the board does not hold. From cell -1 it flies and clears nothing.
    static void Launch(SpecialElementType type, int cell, Vec3 position, bool isCreateCarpet,
                       std::shared_ptr<ElementList> alreadyHit = nullptr);

    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

private:
    struct Arm {
        DirectionType direction{};
        Ref<Node> fly;
        std::shared_ptr<ComboStep::HalfLine> line;
        bool stopped = false; // by an obstacle in its last cell
    };

    void StartFlight(Arm& arm, DirectionType direction, std::string_view effect) const;
    Routine DelayCalcAndClear();
    void WalkArm(Arm& arm, int firstCell, float holdTime, ElementList& skiesMet);
    Piece BookPiece(Arm& arm, int cell);
    void ScheduleStop(const Arm& arm, int distance) const;
    void StartClear_New();

    bool HorV = false; // along a row
    Ref<SpecialRowCol_B> specialRowCol;
    int centre = -1;
    Arm forward;  // right or down
    Arm backward; // the rocket's own cell, then left or up
};

class TwoRowCol_BCombo final : public Combo {
public:
    void PlayExchangeSoundByType_B() override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
};
