/*
 * Turns the two pieces of a swap into the combo that they make. GetCombo_B sorts each piece into a
 * PairKind, finds the row of kPairRules for the two kinds and calls that row's maker with the
 * pieces. A pair without a row, such as two plain pieces, gives null, and so does a ball with a
 * partner that it cannot take. The lookup leans on the order of PairKind, since it compares the
 * smaller kind with `one` and the larger with `other`.
 */
#include "game/level/specials/BombCombos.h"
#include "game/level/specials/ColorAndSpecialCombos.h"
#include "game/level/specials/RocketCombos.h"
#include "game/level/specials/TwoColorCombos.h"
#include "game/level/specials/plane/PlaneCombos.h"

namespace {

// A pair is looked up with the earlier kind first.
enum class PairKind { Ball, Homing, Bomb, Rocket, Plain, Fixed };

using ComboMaker = std::shared_ptr<Combo> (*)(Combo::Piece, Combo::Piece);

template <class Kind>
std::shared_ptr<Combo> MakeCombo(Combo::Piece first, Combo::Piece second) {
    return Combo::Make<Kind>(first, second);
}

struct PairRule {
    PairKind one, other;
    bool hitTileNeedMove;
    ComboMaker make;
    ComboMaker makeSuper = nullptr; // when every ball of the pair is a super one
};

// A row must not have `one` later in PairKind than `other`, or the lookup never reaches it: a
// Rocket (3) dragged onto a Bomb (2) is sought as {Bomb, Rocket}. Fixed stands in no row, which
// keeps such pieces from combining.
constexpr PairRule kPairRules[] = {
    {PairKind::Ball, PairKind::Ball, false, MakeCombo<TwoColor_BCombo>, MakeCombo<TwoSuperColor_BCombo>},
    {PairKind::Ball, PairKind::Homing, false, MakeCombo<Color_BAndPlane_BCombo>,
     MakeCombo<SuperColor_BAndPlane_BCombo>},
    {PairKind::Ball, PairKind::Bomb, false, MakeCombo<Color_BAndBomb_BCombo>, MakeCombo<SuperColor_BAndBomb_BCombo>},
    {PairKind::Ball, PairKind::Rocket, false, MakeCombo<Color_BAndRowCol_BCombo>,
     MakeCombo<SuperColor_BAndRowCol_BCombo>},
    {PairKind::Ball, PairKind::Plain, true, MakeCombo<Color_BAndJewelCombo>, MakeCombo<SuperColor_BAndJewelCombo>},
    {PairKind::Homing, PairKind::Homing, false, MakeCombo<TwoPlane_BCombo>},
    {PairKind::Homing, PairKind::Bomb, false, MakeCombo<Plane_BAndBomb_BCombo>},
    {PairKind::Homing, PairKind::Rocket, false, MakeCombo<Plane_BAndRowCol_BCombo>},
    {PairKind::Homing, PairKind::Plain, true, MakeCombo<Plane_BAndJewelCombo>},
    {PairKind::Bomb, PairKind::Bomb, true, MakeCombo<TwoBomb_BCombo>},
    {PairKind::Bomb, PairKind::Rocket, true, MakeCombo<Bomb_BAndRowCol_BCombo>},
    {PairKind::Bomb, PairKind::Plain, true, MakeCombo<Bomb_BAndJewelCombo>},
    {PairKind::Rocket, PairKind::Rocket, false, MakeCombo<TwoRowCol_BCombo>},
    {PairKind::Rocket, PairKind::Plain, true, MakeCombo<RowCol_BAndJewelCombo>},
};

// An empty cell counts as a plain piece.
PairKind PairKindOf(Combo::Piece piece) {
    if (!piece) return PairKind::Plain;
    switch (piece->GetSpecialElementType()) {
    case SpecialElementType::SpecialColor: return PairKind::Ball;
    case SpecialElementType::SpecialPlane: return PairKind::Homing;
    case SpecialElementType::SpecialBomb: return PairKind::Bomb;
    case SpecialElementType::SpecialRow:
    case SpecialElementType::SpecialCol: return PairKind::Rocket;
    default: return piece.Is<FlexSprite>() ? PairKind::Plain : PairKind::Fixed;
    }
}

// Refuses a piece that has no match colour, one whose colour is above kLastColor, and one whose
// colour MatchTypes already lists. An empty cell is accepted.
bool CanBallTake(Combo::Piece partner) {
    constexpr int kLastColor = 6;
    if (!partner) return true;
    const std::vector<int>& taken = SpecialColor_B::MatchTypes();
    return partner.Is<IMatchElement>() && partner->MatchColorType() <= kLastColor &&
           std::ranges::find(taken, partner->MatchColorType()) == taken.end();
}

bool IsOrdinaryBall(Combo::Piece piece) { return piece.Is<SpecialColor_B>() && !piece.Is<SuperSpecialColor_B>(); }

}

std::shared_ptr<Combo> ComboDetector::GetCombo_B(Ref<ElementSprite> elementSprite1, Ref<ElementSprite> elementSprite2) {
    const PairKind first = PairKindOf(elementSprite1), second = PairKindOf(elementSprite2);
    const auto rule = std::ranges::find_if(kPairRules, [&](const PairRule& each) {
        return each.one == std::min(first, second) && each.other == std::max(first, second);
    });
    if (rule == std::end(kPairRules)) return nullptr;
    if (rule->other == PairKind::Plain) {
        // The pieces change places whichever of them was dragged, so the special may end up as A
        // or as B, and a combo has to search both, as Combo::Find does. A ball's pair keeps the
        // order of the drag.
        if (rule->one != PairKind::Ball)
            std::swap(elementSprite1, elementSprite2);
        else if (!CanBallTake(first == PairKind::Ball ? elementSprite2 : elementSprite1))
            return nullptr;
    }
    // A jewel or an empty cell is no ordinary ball and so does not stand in the way: a super ball
    // with a jewel gets makeSuper, but a super ball with an ordinary one gets make.
    const bool isSuper = rule->makeSuper && !IsOrdinaryBall(elementSprite1) && !IsOrdinaryBall(elementSprite2);
    const std::shared_ptr<Combo> combo = (isSuper ? rule->makeSuper : rule->make)(elementSprite1, elementSprite2);
    combo->hitTileNeedMove = rule->hitTileNeedMove;
    return combo;
}
