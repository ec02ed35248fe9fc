// Bow ties of one to five hits, tied into groups by ribbons between neighbouring cells. A hit that leaves one standing
// sends a flutter along the ribbons of its row and column; the hit that finishes one breaks its whole group, the rest
// leaving in a wave along the ribbons, each counting for the goal.
#pragma once

#include "game/core/UndirectedGraph.h"
#include "game/level/elements/barrier/BarrierSprite.h"

#include <memory>

class Animator;
class GridIndexMap;

// One ribbon between two cells of a group.
struct BowTieLine {
    int startIndex = 0;
    int endIndex = 0;
    std::string id1; // start then end, in decimal
    std::string id2; // end then start
    Ref<Node> lineObj;
    Ref<Animator> lineAni;

    // Follows the cells that a frame's slide has moved.
    void RemapFrame(GridIndexMap& shift);
};

// The ribbons of one group.
class BowTieGraphLine {
public:
    std::vector<BowTieLine> lineList;

    bool Contain(std::string_view id1, std::string_view id2) const { return GetLine(id1, id2) != nullptr; }
    const BowTieLine* GetLine(std::string_view id1, std::string_view id2) const;
    void RemoveLine(const BowTieLine& line);
};

using BowTieGraph = UndirectedGraph<int>;

class BowTie final : public BarrierSprite, public IGroupElement, public ILargeElement {
public:
    void MarkAndReturnToPool() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int showHp) override;
    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakOneDestroyed; }
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;

    void InitGraph();
    void DestoryedByOtherBowTie(std::shared_ptr<BowTieGraphLine> graphLine, int waitVisitNeighbor);
    bool IsInClearing() const { return isInClearing; }
    bool IsSkin2() const { return barrierType >= BarrierElementType::BowTie6; }

protected:
    void OnPreLoad(int count) override;
    bool IgnoreCheckHpState() const override { return isInClearing; }

private:
    void Flutter();
    std::string_view BreakParticle() const;

    bool isInClearing = false;
    std::shared_ptr<BowTieGraph> currentGraph;

    COMPONENT(BowTie, BarrierSprite);
};

namespace BowTieU {

// The lines of every group that the running level has drawn.
std::shared_ptr<BowTieGraphLine> LinesOf(const std::shared_ptr<BowTieGraph>& graph);
// The cells of the group in the row or the column of `elementIndex` that ribbons reach from it.
std::vector<int> GetAllInLineNodes(const BowTieGraph& currentGraph, int elementIndex);
// The flutter from `graphNode` to those of its neighbours in `listNode`.
void AttackGraphNodeToNeighborsLine(const BowTieGraphLine& graphLine, int graphNode, const std::vector<int>& listNode);
void RemoveGraphNodeToNeighborsLine(BowTieGraphLine& graphLine, int graphNode);
// Draws the ribbons of every group whose first cell holds a bow tie: at the start of a level, and on its resume.
void DrawLines();
// The ribbons follow a frame's slide: their cells now, and their pictures riding along with the frame.
void RemapFrame(GridIndexMap& shift);
void AttachFrameVisuals();

// ---- In the level editor ----
// Shows the points of the line being drawn and the strokes between them.
void DrawTmpPoint_Editor();
// Makes the line drawn a group, which takes in every group it shares a cell with.
void AddBowTieLineDone();
// Draws the ribbons of every group of the edited level again.
void UpdateLineSprite_Edit();

}
