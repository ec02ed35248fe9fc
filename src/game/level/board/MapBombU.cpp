/*
 * Turns an explosion into timed steps of the level's combo queue. A blast first books its targets
 * through PreReduceHp, then walks the cells again and queues a step for each booking, delayed by
 * its distance from the centre, or not at all for a chocolate blast. SquareBlast does this for the
 * two range blasts and BoardBlast for the whole board. The booking pass has to be complete before
 * the queueing pass, which acts on what it finds booked. A closing step is added last, at the
 * greatest delay used.
 */
#include "game/level/board/MapBombU.h"

#include "engine/core/Lists.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/camera/BombWaves.h"
#include "game/core/camera/MainCamera.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/LevelMapU.h"
#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/DelayCallData.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

void BeginBlast() {
    ++GameMgr::totalActivatingComboCount;
    GameMgr::comboCountAddTime = Time::Now();
}

// Puts one blast's steps into the combo queue, and the last behind all the others.
class BlastQueue {
public:
    // The greatest delay starts from 0, so a step with a negative delay, as near the centre of a
    // board blast, never pulls the end before 0.
    void Add(float delay, ComboStep::Any step) {
        lastDelay = std::max(lastDelay, delay);
        ILevelLogic::Instance()->AddQueue_Combo({delay, std::move(step)});
    }
    // Call it after every other Add, since the greatest delay is not final before that.
    // `notBefore` holds the end back when the outermost cells had nothing to hit.
    void End(ComboStep::Any step, float notBefore = 0) { Add(std::max(lastDelay, notBefore), std::move(step)); }

private:
    float lastDelay = 0;
};

// A blast passes through what is collected at an exit.
Ref<ElementSprite> BlastTargetAt(int cell) {
    const Ref<ElementSprite> element = ILevelLogic::Instance()->GetElementSprite(cell);
    return element.Is<IExitCollect>() ? nullptr : element;
}

// A falling piece with nothing over it, which a blast may throw about.
bool IsLoosePiece(Ref<ElementSprite> element) {
    // The piece must not be null. Its layers are looked up at its own index, not at the cell
    // through which the blast found it.
    const int cell = element->elementIndex;
    return element.Is<FlexSprite>() && element->excel->AttackMove == 1 && !CoverSpriteU::IsCover(cell) &&
           !SurroundSpriteU::IsSurround(cell) && !SkySpriteU::IsSky(cell);
}

bool WillBeCollected(Ref<ElementSprite> element) {
    return element.Is<FiveColorSprite>() &&
           (CollectTargetU::isNeedCollect(element->collectType) || MapU::IsNeedCollect(element->collectType));
}

// The frame in which a piece that far from the centre starts to bounce; 0 for one that does not.
int BounceFrame(Vec2Int offset) {
    // Indexed by the columns and rows away from the centre, without sign: an offset of (-2, 1)
    // reads row 2, entry 1, and gives frame 4. The centre and the diagonal at three cells hold 0,
    // as does everything farther out.
    constexpr int kFrames[4][4] = {{0, 1, 3, 5}, {1, 2, 4, 6}, {3, 4, 5, 7}, {5, 6, 7, 0}};
    const Vec2Int away = glm::abs(offset);
    return away.x < 4 && away.y < 4 ? kFrames[away.x][away.y] : 0;
}

// Knocks the piece outwards, shrinks it and hides it, just ahead of its hit. False when it stays as it is.
bool Bounce(Ref<ElementSprite> piece, Vec2Int offset) {
    constexpr float kFrame = QVConst::kFrameTime;
    const int frame = BounceFrame(offset);
    if (frame == 0 || !IsLoosePiece(piece) || WillBeCollected(piece)) return false;

    piece->BombStopAnim();
    const Ref<Node> node = piece->node;
    // A quarter of a tile along each axis. The y part is negated because row offsets grow
    // downwards and world y upwards.
    const Vec3 knock =
        Vec3(glm::sign(offset.x) * QVConst::kTileSizeX, -glm::sign(offset.y) * QVConst::kTileSizeY, 0) / 4.f;
    const float start = frame * kFrame;
    Tween::LocalMove(node, node->LocalPosition() + knock, 8 * kFrame).SetDelay(start);
    Tween::Scale(node, 1.05f, 2 * kFrame).SetDelay(start);
    // The shrinking waits for the eight frames of the knock. A piece with frame 4 moves from frame
    // 4, shrinks from frame 12 and is hidden at frame 15.
    Tween::Scale(node, frame <= 2 ? 0.35f : 0.45f, 3 * kFrame)
        .SetDelay(start + 8 * kFrame)
        .OnComplete({piece, [piece, use = piece->returnToPoolTimes] {
                         // The piece may go back to the pool and be handed out again while the
                         // tween runs. The changed count then keeps its new use from being hidden.
                         if (piece->returnToPoolTimes == use) piece->node->SetActive(false);
                     }});
    return true;
}

// The square round a cell. Offsets from its centre are columns and rows.
class SquareBlast {
public:
    SquareBlast(int centre, int range, bool removeCorners, bool carpet)
        : centre(ElementU::GetCol(centre), ElementU::GetRow(centre)), range(range), removeCorners(removeCorners),
          carpet(carpet) {}

    BlastQueue queue;

    // Column by column, each from the top: `visit(cell, offset)` for the board's cells within `reach`.
    template <class Visit>
    void ForEachCell(int reach, Visit visit) const {
        for (int col = -reach; col <= reach; ++col)
            for (int row = -reach; row <= reach; ++row)
                if (const int cell = ElementU::GetIndex(centre.y + row, centre.x + col); cell >= 0)
                    visit(cell, Vec2Int(col, row));
    }

    static bool IsCorner(Vec2Int offset, int reach) { return glm::abs(offset) == Vec2Int(reach); }
    // Rings are square: (2, -1) and (2, 2) both lie in ring 2.
    static int Ring(Vec2Int offset) { return std::max(std::abs(offset.x), std::abs(offset.y)); }
    bool Covers(Vec2Int offset) const { return Ring(offset) <= range && !(removeCorners && IsCorner(offset, range)); }

    // Has to run before the first QueueHit, which finds only what is booked here. The drop wait is
    // set on all covered cells, also on those where no element can be booked.
    void Reserve(Ref<ElementSprite> attacker, float dropWait) {
        ForEachCell(range, [&](int cell, Vec2Int offset) {
            if (!Covers(offset)) return;
            if (dropWait > 0) MapGridU::SetDropTime(cell, Time::Now() + dropWait);
            ReserveCell(cell, attacker);
        });
    }

    bool IsReserved(Ref<ElementSprite> element) const { return Lists::Contains(reserved, element); }

    // False when the blast has nothing to hit there.
    bool QueueHit(int cell, float delay, Vec2Int offset, bool bounces) {
        if (ComboStep::BombHit* hit = hits.Find(cell)) {
            // The flag is set before the hit is copied into the queue, since a later change to the
            // map entry would not reach the queued step. Without `bounces` no tween is started.
            hit->hidden = bounces && Bounce(hit->piece, offset);
            queue.Add(delay, *hit);
            return true;
        }
        if (!Lists::Contains(layerCells, cell)) return false;
        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        // One sky can be found at several cells. It is hit from the first of them, and the others
        // still answer true, so that BombRange does not nudge what lies there.
        if (!sky)
            queue.Add(delay, ComboStep::EmptyCellHit{cell, carpet});
        else if (Lists::AddUnique(skiesHit, sky))
            queue.Add(delay, ComboStep::SkyHit{sky, sky->returnToPoolTimes});
        return true;
    }

private:
    void ReserveCell(int cell, Ref<ElementSprite> attacker) {
        const Ref<ElementSprite> element = BlastTargetAt(cell);
        if (!element) return layerCells.push_back(cell);
        // A large element of this kind takes one hit from the blast, however many of its cells are
        // covered: after the first booking its other cells stop at the IsReserved test below. A
        // large element of another kind is booked again for each covered cell.
        const Ref<LargeSprite> hitOnce = element->isAtkRemoveDuplicate() ? element.As<LargeSprite>() : nullptr;
        // A cell that a sibling has claimed gets nothing from this blast, not even a hit on its
        // layers.
        if (!ClaimAmongSiblings(attacker, cell, hitOnce)) return;
        if (hitOnce && IsReserved(element)) return;
        // When the element refuses the booking, the hit goes on to the cell's layers, provided the
        // element lets it through to the ground.
        if (!Book(cell, element) && !hitOnce && element->IsCanEffectGround()) layerCells.push_back(cell);
    }

    // The bombs that one colour ball has made hit each cell once between them.
    static bool ClaimAmongSiblings(Ref<ElementSprite> attacker, int cell, Ref<LargeSprite> hitOnce) {
        if (!attacker || !attacker->isSpecialCreateByColor || !attacker->allSpecialBombCreateByColorDestroy)
            return true;
        std::vector<int>& claimed = *attacker->allSpecialBombCreateByColorDestroy;
        if (!Lists::AddUnique(claimed, cell)) return false;
        // Claims the whole area of the large element, so that a sibling which covers other cells
        // of it does not hit it a second time.
        if (hitOnce) Lists::Append(claimed, hitOnce->areaIndexList);
        return true;
    }

    bool Book(int cell, Ref<ElementSprite> element) {
        const Ref<SkySprite> sky = SkySpriteU::GetSky(element->elementIndex);
        // Booking can use up a lock of the sky instead of reaching the piece alone. Only the lock
        // count shows this here, so it is read before PreReduceHp and compared after it.
        const int skyLocks = sky ? sky->LockCount() : 0;
        if (!element->PreReduceHp(false)) return false;

        ComboStep::BombHit& hit = hits[cell];
        // The pool count is stored with the reference, because a pooled piece can be in another
        // use by the time the delayed step runs.
        hit = {.cell = cell, .piece = element, .piecePoolCount = element->returnToPoolTimes, .carpet = carpet};
        if (sky && sky->LockCount() != skyLocks) {
            hit.sky = sky;
            hit.skyPoolCount = sky->returnToPoolTimes;
        }
        reserved.push_back(element);
        return true;
    }

    Vec2Int centre;
    int range;
    bool removeCorners;
    bool carpet;
    OrderedMap<int, ComboStep::BombHit> hits; // by cell
    ElementList reserved;
    std::vector<int> layerCells; // where the hit goes to the layers
    std::vector<Ref<SkySprite>> skiesHit;
};

// Inside the range the delay grows with the straight distance: 0.1 at the centre, 0.2 beside it,
// 0.3 two cells away. The corners of the range and the rings outside it share one fixed delay,
// about 0.13.
float SpreadDelay(Vec2Int offset, int range) {
    constexpr float kBesideCentre = 0.2f, kPerCell = 0.1f, kOutside = 2.0f / 15;
    if (SquareBlast::Ring(offset) > range || SquareBlast::IsCorner(offset, range)) return kOutside;
    return kBesideCentre + kPerCell * (glm::length(Vec2(offset)) - 1);
}

struct BoardBlast {
    static constexpr float kWaveSpeed = 20; // world units a second
    static constexpr float kCakeWaveSpeed = 34;

    Vec3 origin;
    bool carpet;
    bool isCake;

    void Run(Ref<ElementSprite> attacker) const {
        Delay(attacker ? attacker->node : ILevelLogic::Instance()->node, 0.05f, &MainCamera::Shake3_D2);
        ElementList reserved = ReserveAll();
        BlastQueue queue;
        // The steps for empty cells share this list and keep it alive, as they run after this
        // method has returned.
        const auto skies = std::make_shared<ElementList>();
        for (int col = 0; col < ElementU::MapCol; ++col) {
            for (int row = 0; row < ElementU::MapRow; ++row) {
                const int cell = ElementU::GetIndex(row, col);
                const Ref<ElementSprite> element = BlastTargetAt(cell);
                if (!element)
                    queue.Add(DelayAt(ILevelLogic::Instance()->getTilePosition(cell), kWaveSpeed),
                              ComboStep::EmptyCellHit{cell, carpet, skies});
                else if (Lists::Remove(reserved, element))
                    QueueHit(queue, cell, element);
            }
        }
        isCake ? queue.End(ComboStep::CakeEnd{}) : queue.End(ComboStep::ComboEnd{});
    }

private:
    static ElementList ReserveAll() {
        ElementList seen, reserved;
        for (int cell = 0; cell < ElementU::MapGridCount; ++cell) {
            const Ref<ElementSprite> element = BlastTargetAt(cell);
            // `seen` also holds the elements that refused, so PreReduceHp is called once for an
            // element, whatever number of cells it fills.
            if (element && Lists::AddUnique(seen, element) && element->PreReduceHp(false)) reserved.push_back(element);
        }
        return reserved;
    }

    // The wave starts 0.9 units out: at speed 20 a cell 2.9 units away is reached after 0.1
    // seconds, and one nearer than 0.9 gets a negative delay.
    float DelayAt(Vec3 position, float speed) const { return (glm::length(Vec2(position - origin)) - 0.9f) / speed; }

    void QueueHit(BlastQueue& queue, int cell, Ref<ElementSprite> element) const {
        // Measured from where the element stands now, not from its cell. Only elements get the
        // cake's faster wave; empty cells keep the normal speed for both blasts.
        const float delay = DelayAt(element->node->Position(), isCake ? kCakeWaveSpeed : kWaveSpeed);
        if (element.Is<LargeSprite>()) return queue.Add(delay, ComboStep::PieceHit{cell, element, carpet});
        if (!isCake && IsLoosePiece(element)) ThrowOutwards(element, delay);
        queue.Add(delay, ComboStep::BombCoveredHit{cell, element, carpet, !isCake});
    }

    void ThrowOutwards(Ref<ElementSprite> piece, float delay) const {
        piece->BombStopAnim();
        const Vec2 away(piece->node->Position() - origin);
        const float distance = glm::length(away);
        // At the origin there is no direction to push in, and the division below would fail.
        // Elsewhere the push weakens with distance: 0.5 units at distance 3.
        if (distance < 0.00001f) return;
        const Vec3 push(away / distance * (1.5f / distance), 0);
        Tween::LocalMove(piece->node, piece->node->LocalPosition() + push, 0.05f).SetDelay(std::max(delay, 0.f));
    }
};

}

namespace MapBombU {

void BombRange(Vec3 position, int tileIndex, Ref<ElementSprite> attacker, int Range, bool isCreateCarpet,
               bool removeConer, float bombDropTime, BombType bombType, const BombRipple& ripple) {
    constexpr int kPushedRings = 2;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    BeginBlast();
    const bool ripples = ripple.showShader && !DeviceU::IsLowDevice();
    if (ripples) {
        // The ripple is captured by value, since the caller's object may be gone when the delayed
        // call runs.
        Delay(ripple.shaderDelay, {level, [position, ripple] {
                                       BombWavesControll::Instance()->ShowWaves(position, ripple.raduis,
                                                                                ripple.shakeSize, ripple.waveSpeed, 2);
                                   }});
    }

    SquareBlast blast(tileIndex, Range, removeConer, isCreateCarpet);
    blast.Reserve(attacker, bombDropTime);
    // Goes two rings beyond the booked square, so all bookings are queued and the pieces around
    // them can be nudged.
    blast.ForEachCell(Range + kPushedRings, [&](int cell, Vec2Int offset) {
        if (SquareBlast::IsCorner(offset, Range + kPushedRings)) return;
        const float delay = bombType == BombType::Chocolate ? 0 : SpreadDelay(offset, Range);
        // QueueHit must be evaluated first, because it does the queueing. Without ripples nothing
        // more happens to a cell that has no hit.
        if (blast.QueueHit(cell, delay, offset, ripples) || !ripples) return;

        const Ref<ElementSprite> bystander = level->GetElementSprite(cell);
        // A large element can reach out of the square while it is booked inside it, so being
        // reserved is tested for the element and not for the cell.
        if (!bystander || blast.IsReserved(bystander) || bystander->excel->AttackMove != 1) return;
        if (bystander->IsMoving() || bystander->isExchanging) return;
        blast.queue.Add(delay, ComboStep::Nudge{bystander, level->getTilePosition(cell) - position});
    });
    blast.queue.End(ComboStep::ComboEnd{});
}

void BombRange_New_B(Vec3, int tileIndex, Ref<ElementSprite> attacker, int Range, bool isCreateCarpet, bool removeConer,
                     float bombDropTime) {
    BeginBlast();
    SquareBlast blast(tileIndex, Range, removeConer, isCreateCarpet);
    blast.Reserve(attacker, bombDropTime);
    blast.ForEachCell(Range, [&](int cell, Vec2Int offset) {
        blast.QueueHit(cell, SquareBlast::Ring(offset) * QVConst::kFrameTime, offset, false);
    });
    // The end waits for the time of the outermost ring even if that ring is empty: with a range of
    // 2, two frames.
    blast.queue.End(ComboStep::ComboEnd{}, Range * QVConst::kFrameTime);
}

void BombAll(int, int, Vec3 startPos, Ref<ElementSprite> attackTile, bool isCreateCarpet, bool showBomb) {
    BeginBlast();
    if (showBomb) FxPool::PlayAt(FxPool::Instance()->GetSpecialParticlePool("Total/DoubleColorExplode"), startPos);
    if (DeviceU::IsHighDevice()) BombWavesControll::Instance()->ShowWaves(startPos, 0.3f, 0.3f, 1, 4);
    BoardBlast{startPos, isCreateCarpet, false}.Run(attackTile);
}

void BombAllByCake(Vec3 startPos, Ref<ElementSprite> attackTile, bool isCreateCarpet, bool showBomb) {
    if (showBomb) FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool("TNT/CakeParticle_RibbonsBomb"), startPos);
    const int centre = LevelMapU::GetElementIndexByWorldPos(startPos);
    // The waves start from the middle of the cell under the cake, or from the given point when
    // that is off the board. The ribbons above play at the exact point.
    const Vec3 origin = centre < 0 ? startPos : ILevelLogic::Instance()->getTilePosition(centre);
    BoardBlast{origin, isCreateCarpet, true}.Run(attackTile);
}

}
