// The grounds of one cell: glass, carpet, marble and clover leaves. What clears the piece on a ground hits the ground.
#pragma once

#include "game/level/board/ElementSpliceU.h"

class SpliceTool;

// A ground that is drawn as one shape with its neighbours of the same kind.
class JoinedGround : public GroundSprite, public ISplice {
public:
    void Refresh() override;
    void SetHp(int showHp) override;
    void AddOrder(int order) override;

protected:
    void OnEnable() override;
    void OnSetHidden(bool hide) override;
    // Those of its own class that show at least that many hit points.
    SpliceNeighbors JoinedNeighbors(int leastHp) const;
    // Itself and the grounds round it.
    void RefreshAround() const { ElementSpliceU::Refresh<JoinedGround>(elementIndex); }
    // One hit point less; after the last it leaves the board.
    void LoseLayer();

    Ref<SpliceTool> spliceTool;

    COMPONENT(JoinedGround, GroundSprite);
};

// One to three layers of ice.
class Glass final : public JoinedGround {
public:
    void Refresh() override;
    // The two layers, for a pane that is not on the board yet and knows its neighbours itself.
    void Refresh_1(const SpliceNeighbors& aroundHasGlass);
    void Refresh_2(const SpliceNeighbors& aroundHasGlass);
    SpliceNeighbors GetAroundHasGlass(int layer) const { return JoinedNeighbors(layer); }

    bool IsAttackable() const override { return showHp() > 0; }
    bool Attacked(bool isSpecial) override;
    using JoinedGround::Attacked;
    void PlayBeAttackedSound() override;

protected:
    void OnPreLoad(int count) override;

private:
    Ref<SpliceTool> upperLayer;

    COMPONENT(Glass, JoinedGround);
};

// Spreads under whatever is cleared from it, and stays.
class Carpet final : public JoinedGround {
public:
    int GetPlaneTargetWeight(int, PropellerAim) override { return 0; }

protected:
    void OnPreLoad(int count) override;

    COMPONENT(Carpet, JoinedGround);
};

// One or two layers, of which the upper breaks only under a special.
class Marble final : public JoinedGround {
public:
    bool IsAttackable() const override { return showHp() > 0; }
    bool Attacked(bool isSpecial) override;
    using JoinedGround::Attacked;
    void PlayBeAttackedSound() override;

protected:
    void OnPreLoad(int count) override;

private:
    void Shake();

    COMPONENT(Marble, JoinedGround);
};

// Sown by the lucky clover, and gone with one hit.
class LuckyCloverLeaf final : public GroundSprite {
public:
    void Init(int tileIndex) override;
    bool IsAttackable() const override { return showHp() > 0; }
    bool Attacked(bool isSpecial) override;
    using GroundSprite::Attacked;
    void OnClick() override;
    void PlayBeAttackedSound() override;
    // For a leaf that flies out of the clover, and for the one that takes its place on the cell.
    void PlayGrowAni();
    void PlayIdleAni() { SetAnimating(false); }

protected:
    void OnPreLoad(int count) override;

    COMPONENT(LuckyCloverLeaf, GroundSprite);
};
