/*
 * Ties are joined through two records: the level's BowTieGraph lists, which say which cells belong
 * together, and the board's bowTieGraphLineDic, which maps each drawn graph to its ribbons.
 * DrawLines fills that map and has to run before a ribbon can shake or leave; a tie looks up its
 * own graph lazily through InitGraph. A hit enters at Attacked and goes on either to Flutter,
 * which only animates, or to Destroyed, which takes the group's other ties off the board and
 * schedules DestoryedByOtherBowTie for each. Both spread through Walk, whose step number sets the
 * delay, so ties at the same distance act together. Delayed work on a tie compares
 * returnToPoolTimes, because the pooled object may have been reused meanwhile.
 */
#include "game/level/elements/barrier/bow_tie/BowTie.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Delay.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelLogicU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

#include <deque>
#include <unordered_set>

FIELDS(BowTie,
       REQUIRED(animator).Clips("ButterflyClip_Up", "ButterflyClip_Down", "ButterflyClip_Left", "ButterflyClip_Right"));

namespace {

// Seconds between steps of a wave. Step 0 is the start's direct neighbours, so callers wait (step
// + 1) * 0.1: 0.1 s for them, 0.2 s for the next ring.
constexpr float kWaveStep = 0.1f;
// How long a tie caught in the wave plays "Disappear" before it goes back to its pool. A direct
// neighbour of the broken tie is therefore gone after about 0.1 + 0.334 = 0.434 s.
constexpr float kDisappearTime = 0.334f;
// How long a ribbon stays after its leaving trigger before its pool takes it back.
constexpr float kLineLeaves = 0.5f;
constexpr int kMostSteps = 100;
const std::string kBarrierTemplates = "Assets/Res/Prefabs/Element/Barrier/";

auto& BoardLines() { return ILevelLogic::Instance()->Board().bowTieGraphLineDic; }

// Null when the graph has no node for the cell. The pointer leads into the graph, so it holds only
// while the graph's nodes stay unchanged.
const std::vector<int>* NeighborsOf(const BowTieGraph& graph, int cell) {
    const auto* node = UndirectedGraphU::GetGraphNodeByValue(graph, cell);
    return node ? &node->Neighbors : nullptr;
}

// A breadth-first walk from `start`: `accept` is asked once for each node reached, step by step; the neighbours of
// the accepted ones make the next step.
template <class Accept>
void Walk(const BowTieGraph& graph, int start, Accept accept) {
    // The start counts as visited, so `accept` is never asked about it; callers deal with that
    // cell themselves.
    std::unordered_set<int> visited{start};
    const std::vector<int>* first = NeighborsOf(graph, start);
    std::vector<int> frontier = first ? *first : std::vector<int>{};
    for (int step = 0; !frontier.empty() && step < kMostSteps; ++step) {
        std::vector<int> next;
        for (const int cell : frontier) {
            // Two accepted cells may lead to the same neighbour, which then stands twice in the
            // frontier; the second copy is dropped here.
            if (visited.contains(cell)) continue;
            // A refused cell isn't marked as visited, so it is asked about again if another
            // accepted cell leads to it. An `accept` should therefore change nothing before it
            // refuses.
            if (!accept(cell, step)) continue;
            visited.insert(cell);
            if (const std::vector<int>* more = NeighborsOf(graph, cell))
                next.insert(next.end(), more->begin(), more->end());
        }
        frontier = std::move(next);
    }
}

Ref<BowTie> BowTieAt(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell).As<BowTie>(); }

// Cell numbers joined without a separator: 1 and 23 give "123", as do 12 and 3. Only the pair of
// ids tells the ribbons apart, since the reversed ones are "231" and "312".
std::string LineId(int a, int b) { return std::to_string(a) + std::to_string(b); }

std::string_view LineTemplate(bool skin2) { return skin2 ? "BowTie/BowTieLine2" : "BowTie/BowTieLine"; }

} // namespace

// ---- Ribbons ----

const BowTieLine* BowTieGraphLine::GetLine(std::string_view id1, std::string_view id2) const {
    // Matches in either direction, so a ribbon recorded from a to b is also found from b to a. The
    // pointer returned leads into lineList and is good only until that list changes.
    for (const BowTieLine& line : lineList)
        if ((line.id1 == id1 && line.id2 == id2) || (line.id1 == id2 && line.id2 == id1)) return &line;
    return nullptr;
}

// The ids are rebuilt from the moved cells because GetLine searches by them; with the old ids a
// flutter would no longer find this ribbon.
void BowTieLine::RemapFrame(GridIndexMap& shift) {
    startIndex = shift.Get(startIndex);
    endIndex = shift.Get(endIndex);
    id1 = LineId(startIndex, endIndex);
    id2 = LineId(endIndex, startIndex);
}

void BowTieGraphLine::RemoveLine(const BowTieLine& line) {
    // Compares addresses, not contents: the argument must be an element of this very list, and a
    // copy of one removes nothing.
    std::erase_if(lineList, [&](const BowTieLine& each) { return &each == &line; });
}

namespace BowTieU {

std::shared_ptr<BowTieGraphLine> LinesOf(const std::shared_ptr<BowTieGraph>& graph) {
    if (!graph) return nullptr;
    return BoardLines().ValueOr(graph);
}

// Goes on only through cells in the start's row or column, so an aligned cell that is reached
// solely by a detour outside them is left out. For a row A-B-C hit at A, it collects B, then B's
// neighbours A and C: the start itself can be in the result.
std::vector<int> GetAllInLineNodes(const BowTieGraph& graph, int elementIndex) {
    const int row = ElementU::GetRow(elementIndex), col = ElementU::GetCol(elementIndex);
    const auto inLine = [row, col](int cell) { return ElementU::GetRow(cell) == row || ElementU::GetCol(cell) == col; };
    std::vector<int> collected;
    const auto collect = [&](int cell) {
        if (const std::vector<int>* neighbours = NeighborsOf(graph, cell))
            for (const int next : *neighbours)
                if (inLine(next) && std::ranges::find(collected, next) == collected.end()) collected.push_back(next);
    };
    // Walk skips the start, so its neighbours are gathered here first.
    collect(elementIndex);
    Walk(graph, elementIndex, [&](int cell, int) {
        if (!inLine(cell)) return false;
        collect(cell);
        return true;
    });
    return collected;
}

void AttackGraphNodeToNeighborsLine(const BowTieGraphLine& graphLine, int graphNode, const std::vector<int>& listNode) {
    const BowTieGraph* graph = nullptr;
    // The ribbon record doesn't know its graph, so the graph is found by searching the board's map
    // for this record. A delayed flutter whose record has since left the map ends here.
    for (const auto& [key, lines] : BoardLines())
        if (lines.get() == &graphLine) graph = key.get();
    if (!graph) return;
    const std::vector<int>* neighbours = NeighborsOf(*graph, graphNode);
    if (!neighbours) return;
    for (const int next : *neighbours) {
        if (std::ranges::find(listNode, next) == listNode.end()) continue;
        // A ribbon already removed with a broken tie has no line any more, and the flutter doesn't
        // cross there.
        const BowTieLine* line = graphLine.GetLine(LineId(graphNode, next), LineId(next, graphNode));
        if (!line || !ElementU::IsNear4(graphNode, next)) continue;
        const int dRow = ElementU::GetRow(next) - ElementU::GetRow(graphNode);
        const int dCol = ElementU::GetCol(next) - ElementU::GetCol(graphNode);
        const char* clip = dRow < 0   ? "ButterflyClip_Up"
                           : dRow > 0 ? "ButterflyClip_Down"
                           : dCol < 0 ? "ButterflyClip_Left"
                                      : "ButterflyClip_Right";
        if (const Ref<BowTie> tie = BowTieAt(next)) tie->animator->Play(clip);
        // Upright ribbons are the same picture turned by 90 degrees, which makes its right end
        // point up. One trigger thus serves both up and right, the other both down and left.
        if (line->lineAni) line->lineAni->SetTrigger(dRow < 0 || dCol > 0 ? "ShakeRight" : "ShakeLeft");
    }
}

// Drops the records at once and lets the pictures leave on their own time. When the tie at the
// other end goes later in the wave, it no longer finds the shared ribbon, so each is animated and
// returned once.
void RemoveGraphNodeToNeighborsLine(BowTieGraphLine& graphLine, int graphNode) {
    for (size_t i = 0; i < graphLine.lineList.size();) {
        BowTieLine& line = graphLine.lineList[i];
        const bool touches = line.startIndex == graphNode || line.endIndex == graphNode;
        if (!touches) {
            ++i;
            continue;
        }
        // The leaving animation is chosen by where the other end lies as seen from `graphNode`,
        // with the same up-or-right pairing as the shake.
        const int other = line.startIndex == graphNode ? line.endIndex : line.startIndex;
        if (line.lineAni && ElementU::IsNear4(graphNode, other)) {
            const bool upOrRight = ElementU::GetRow(other) < ElementU::GetRow(graphNode) ||
                                   ElementU::GetCol(other) > ElementU::GetCol(graphNode);
            line.lineAni->SetTrigger(upOrRight ? "DisappearRight" : "DisappearLeft");
        }
        if (const Ref<Node> ribbon = line.lineObj) {
            const std::string path = kBarrierTemplates;
            // The closure holds the ribbon itself, as the record is erased below before the delay
            // ends. The skin is read from the ribbon's name, because the record doesn't store it
            // and the tie may be gone.
            Delay(ribbon, kLineLeaves, {ribbon, [ribbon, skin2 = line.lineObj->Name().find('2') != std::string::npos] {
                                            const Ref<ObjectPool> pool = TilePool::Instance()->GetCommonPool(
                                                kBarrierTemplates, LineTemplate(skin2));
                                            if (pool) pool->ReturnObject(ribbon);
                                        }});
        }
        // The index stays put after an erase, since the next line has moved into this place.
        graphLine.lineList.erase(graphLine.lineList.begin() + ptrdiff_t(i));
    }
}

void DrawLines() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    auto& lines = BoardLines();
    lines.clear();
    for (const std::shared_ptr<BowTieGraph>& graph : level->levelConfig->bowTieGraphList) {
        // Only the group's first cell is tested; if it holds no bow tie, the whole group gets no
        // entry, and LinesOf then finds nothing for it.
        if (!graph || graph->Nodes.empty() || !BowTieAt(graph->Nodes.front().Data)) continue;
        auto record = std::make_shared<BowTieGraphLine>();
        for (const auto& node : graph->Nodes) {
            const Ref<BowTie> start = BowTieAt(node.Data);
            for (const int next : node.Neighbors) {
                const std::string id1 = LineId(node.Data, next), id2 = LineId(next, node.Data);
                // An edge listed by both of its cells is met twice, once from each end; the second
                // meeting is skipped, so it gets one ribbon.
                if (record->Contain(id1, id2)) continue;
                BowTieLine line{node.Data, next, id1, id2, {}, {}};
                // The ribbon takes the skin of the tie it is first met from; a cell without a tie
                // gives the first skin.
                const bool skin2 = start && start->IsSkin2();
                if (const Ref<ObjectPool> pool =
                        TilePool::Instance()->GetCommonPool(kBarrierTemplates, LineTemplate(skin2)))
                    line.lineObj = pool->ApplyObject(true);
                if (line.lineObj) {
                    line.lineAni = line.lineObj->GetComponentInChildren<Animator>(true);
                    // Halfway between the two cells' positions.
                    line.lineObj->SetPosition((level->getTilePosition(node.Data) + level->getTilePosition(next)) /
                                              2.0f);
                    const bool upright = ElementU::GetCol(node.Data) == ElementU::GetCol(next);
                    line.lineObj->SetLocalEulerAngles(Vec3(0, 0, upright ? 90 : 0));
                }
                // Recorded even when the pool gave no picture, which is why users of a line test
                // lineObj and lineAni.
                record->lineList.push_back(std::move(line));
            }
        }
        lines[graph] = record;
    }
}

BOARD_HOOK(Joins, DrawLines);

void RemapFrame(GridIndexMap& shift) {
    for (const auto& [graph, lines] : BoardLines())
        for (BowTieLine& line : lines->lineList) line.RemapFrame(shift);
}

// Each ribbon rides with the cell it starts from.
void AttachFrameVisuals() {
    for (const auto& [graph, lines] : BoardLines())
        for (const BowTieLine& line : lines->lineList)
            if (line.lineObj) MovingFrameU::Attach(line.lineObj, line.startIndex);
}

} // namespace BowTieU

// ---- The bow tie ----

void BowTie::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    // A single tie needs no ribbon, and a chain of n ties needs n - 1: four ties preload three
    // ribbons.
    if (count <= 1) return;
    FxPool::Instance()->SetBarrierParticlePool(BreakParticle(), count);
    TilePool::Instance()->SetCommonPool(kBarrierTemplates, LineTemplate(IsSkin2()), count - 1);
}

std::string_view BowTie::BreakParticle() const {
    return IsSkin2() ? "BowTie/BowTieParticle_Break2" : "BowTie/BowTieParticle_Break";
}

void BowTie::MarkAndReturnToPool() {
    BarrierSprite::MarkAndReturnToPool();
    // Otherwise a reused tie would go on refusing hits, as Attacked ignores one that is being
    // cleared.
    isInClearing = false;
}

void BowTie::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void BowTie::InitGraph() {
    // The first graph found is kept. A tie in no group stays at null and searches again on each
    // call, so callers must test currentGraph.
    if (currentGraph) return;
    for (const std::shared_ptr<BowTieGraph>& graph : ILevelLogic::Instance()->levelConfig->bowTieGraphList)
        if (graph && UndirectedGraphU::CheckGraphContainValue(*graph, elementIndex)) {
            currentGraph = graph;
            return;
        }
}

// Along the ribbons of its row and column, a step every tenth of a second.
void BowTie::Flutter() {
    InitGraph();
    const std::shared_ptr<BowTieGraphLine> lines = BowTieU::LinesOf(currentGraph);
    if (!lines) return;
    const std::vector<int> inLine = BowTieU::GetAllInLineNodes(*currentGraph, elementIndex);
    // The tie's own neighbours move at once; the walk then passes the flutter on from each of them
    // after 0.1 s, from the next ones after 0.2 s.
    BowTieU::AttackGraphNodeToNeighborsLine(*lines, elementIndex, inLine);
    Walk(*currentGraph, elementIndex, [&](int cell, int step) {
        if (std::ranges::find(inLine, cell) == inLine.end()) return false;
        Delay((step + 1) * kWaveStep,
              {lines, [lines, cell, inLine] { BowTieU::AttackGraphNodeToNeighborsLine(*lines, cell, inLine); }});
        return true;
    });
}

void BowTie::Attacked(int, bool, float, bool, bool) {
    // A tie already taken by its group's wave must not react again, or it would be broken and
    // counted a second time.
    if (RefusesSpentHit() || isInClearing) return;
    AddAndReduceOrder_OnAtk(0.5f);
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        UpdateElementSprite();
        Flutter();
    } else {
        // Read before Destroyed, which gives the tie up; the observer still needs the place where
        // it stood.
        const Vec3 position = node->Position();
        Destroyed();
        CollectIfNeeded();
        ObserverMgr::notifyObserver("Rescue_Element_Energy", 1, position);
    }
    PlayBeAttackedSound();
}

// The cell, the position and the particle name are read first, because the base class gives up
// this tie. The remaining ties break whatever hits they have left: with 3, 1 and 5 showing,
// finishing the middle one also clears the 3 and the 5.
void BowTie::Destroyed() {
    const int cell = elementIndex;
    const Vec3 at = CellPosition();
    const std::string_view particle = BreakParticle();
    BarrierSprite::Destroyed();
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(particle), at);
    InitGraph();
    if (!currentGraph) return;
    // Lets go of the graph, so that this object looks for a new one when it is used again.
    const std::shared_ptr<BowTieGraph> graph = std::exchange(currentGraph, nullptr);
    const std::shared_ptr<BowTieGraphLine> lines = BowTieU::LinesOf(graph);
    if (lines) BowTieU::RemoveGraphNodeToNeighborsLine(*lines, cell);
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    Walk(*graph, cell, [&](int other, int step) {
        const Ref<BowTie> tie = BowTieAt(other);
        // Empty cells, spent ties and ties already clearing are refused, and the walk doesn't
        // continue through them.
        if (!tie || tie->showHp() < 1 || tie->isInClearing) return false;
        tie->isSelected = true;
        // Marked now, not when the wave arrives, so that hits during the wait are ignored and a
        // second walk doesn't schedule the tie twice.
        tie->isInClearing = true;
        LevelLogicU::LockOneTile(other, TileLockType::ClearElement);
        // The tie leaves the board's grid at once, while its picture stays until its turn. The
        // tile lock covers the cell in between, and DestoryedByOtherBowTie releases it.
        level->SetElementSprite(other, nullptr, false);
        MapGridU::SetDropTime(other, Time::Now() + RemoveDeleyDropTime());
        const int uses = tie->returnToPoolTimes;
        Delay((step + 1) * kWaveStep, {tie, [tie, lines, other, uses] {
                                           if (tie->returnToPoolTimes == uses)
                                               tie->DestoryedByOtherBowTie(lines, other);
                                       }});
        return true;
    });
}

// Runs when the wave reaches this tie. The cell comes as an argument because the tie has already
// been taken out of the grid.
void BowTie::DestoryedByOtherBowTie(std::shared_ptr<BowTieGraphLine> graphLine, int waitVisitNeighbor) {
    const int cell = waitVisitNeighbor;
    if (showHp() <= 0) return LevelLogicU::UnLockOneTile(cell, TileLockType::ClearElement);
    animator->Play("Disappear");
    const int uses = returnToPoolTimes;
    Delay(node, kDisappearTime, {this, [this, graphLine, cell, uses] {
                                     if (returnToPoolTimes != uses) return;
                                     AudioMgr::PlaySound("LevelScene/SFX_Elements_BowEliminate");
                                     isSelected = false;
                                     LevelLogicU::UnLockOneTile(cell, TileLockType::ClearElement);
                                     const Vec3 at = ILevelLogic::Instance()->getTilePosition(cell);
                                     // The particle's name and the goal count depend on what this
                                     // tie is, so both are settled before it returns to the pool.
                                     const std::string_view particle = BreakParticle();
                                     const bool wanted = CollectTargetU::isNeedCollect(collectType);
                                     if (wanted) Collected();
                                     MarkAndReturnToPool();
                                     FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(particle), at);
                                     if (graphLine) BowTieU::RemoveGraphNodeToNeighborsLine(*graphLine, cell);
                                 }});
}

// Steers propellers to the group's weakest tie: with weights of 3, 1 and 2 only the tie at 1 can
// be chosen, and the others answer -1. Equal ties don't rule each other out. One tie being cleared
// rules out the whole group.
int BowTie::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    InitGraph();
    if (currentGraph) {
        const int h = GetWeightHp(aim);
        bool refused = false;
        Walk(*currentGraph, elementIndex, [&](int cell, int) {
            if (const Ref<BowTie> tie = BowTieAt(cell); tie && (tie->isInClearing || tie->GetWeightHp(aim) < h))
                refused = true;
            // Accepts every cell, even one without a tie, so that the comparison reaches past
            // gaps.
            return true;
        });
        if (refused) return -1;
    }
    return BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
}

bool BowTie::IsLastBlood(int, PropellerAim aim) { return excel->Hp >= 1 && GetWeightHp(aim) == 1; }

void BowTie::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_BowClick");
    animator->Play("ButterflyClip_Left");
    Flutter();
}

void BowTie::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/SFX_Elements_BowDown"); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::BowTie1, BarrierElementType::BowTie6);
// BowTie1 and BowTie6, the lowest kind of each skin, have the plain shape; the four kinds above
// them in each skin use the Hp one.
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Hp, BarrierElementType::BowTie2, BarrierElementType::BowTie5);
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Hp, BarrierElementType::BowTie7, BarrierElementType::BowTie10);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 70, .code = int(BarrierElementType::BowTie5)});
