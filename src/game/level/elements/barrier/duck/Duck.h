// A duck road: a channel of water drawn across the board, straight or with right-angle turns, with a duck at each end.
// The two ducks share one pool of hit points, the number of road cells between them. Each hit sends the duck that was
// hit one cell along the road towards the other, taking up the road piece there; when they meet, both break and each
// counts for the goal.
#pragma once

#include "engine/scene/Delay.h"
#include "game/core/DirectionType.h"
#include "game/level/elements/barrier/BarrierSprite.h"
#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"

#include <memory>
#include <span>
#include <vector>

class Drawable;
class Duck;
class GridIndexMap;
class Skeleton;
class SpriteRenderer;

// One road of the level and its two ducks, while the level runs.
class DuckGroup {
public:
    // `list` holds the road's points: its first cell, every turn and its last cell. It is the level's own list, so a
    // moving frame that shifts the road in the level shifts it here too.
    DuckGroup(std::shared_ptr<const std::vector<int>> list, int groupIdx);

    int groupIdx() const { return _groupIdx; }
    std::span<const int> Points() const { return _list ? std::span<const int>(*_list) : std::span<const int>(); }
    // Every cell of the road, from its first point to its last.
    const std::vector<int>& AreaList() const { return _elementIndexList; }
    int PositionOf(int cell) const;
    Duck* StartDuck() const { return _startDuck.Get(); }
    Duck* EndDuck() const { return _endDuck.Get(); }

    // The first duck waits for the second; with both, the hit points are the road cells between them.
    void AddDuck(Duck* duck);
    // Once the hit points are spent and both ducks stand, both break together.
    void CheckBreakAll();
    void PlayParticle(const char* particle) const;
    // A point of the road after its first: the ducks turn there.
    bool CheckIsCorner(int elementIndex) const;
    void RemapFrame(GridIndexMap& shift);
    void Dispose();

    int showHp = 0;
    int Hp = 0;

private:
    int _groupIdx = -1;
    std::shared_ptr<const std::vector<int>> _list;
    std::vector<int> _elementIndexList;
    Ref<Duck> _unknownDuck, _startDuck, _endDuck;
    Vec3 _brokenPos{};
};

class Duck final : public BarrierSprite, public IGroupElement, public ILargeElement, public ITeslaHitShake {
public:
    Ref<Node> _root;
    Ref<Node> _model;                     // the body, turned to the way it swims
    Ref<Node> _model_line1, _model_line2; // the wake, stretched on straight steps
    Ref<Skeleton> _duck;
    Ref<Node> _rippleCcontent;

    static constexpr float StartMoveWait = 0.12f;
    static constexpr float MoveGridT = 8 / 60.0f;

    int Hp() const override;
    void StoreHp(int value) override;
    int showHp() const override;
    void StoreShowHp(int value) override;
    // While one duck of the pair holds a booked hit, the pool's two numbers differ for the other too.
    bool IgnoreCheckHpState() const override;

    void AddOrder(int order) override;
    bool IsFrameReady() const override;
    void Init(int tileIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void OnSetHidden(bool hide) override;
    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakPartDestroyed; }
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;
    // A Tesla's bolt shakes only a duck that stands.
    Ref<Node> GetTeslaHitShakeTransform(int gridIndex) override;
    void StopTeslaHitShake(int gridIndex) override;

    DuckGroup* Group() const { return _group; }
    bool End() const { return !_isMoving && _waitingCount <= 0; }
    bool IsStart() const { return _isStartOrEnd; }
    DirectionType Facing() const { return _showDir; }
    void InitView(bool isStartOrEnd);
    void AddWaitingCount() { ++_waitingCount; }
    void PlayBreak();
    void SetToNextGrid(float f);
    // Advances the walk; false once there is nothing more to do this frame.
    bool Update_Duck(float deltaTime);

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPreLoad(int count) override;

private:
    int NextCell() const;
    void StartWalk();
    void EndWalk();
    void Move(float p);
    void OneStepEnd();
    void ShowDir(DirectionType dir);
    void PlayIdle();
    void PlayOnce(const char* clip);
    void PlayClick();
    void FlipFor(DirectionType dir);
    void SetWake(float scaleY);
    void ReturnEffects();

    DuckGroup* _group = nullptr;
    bool _isStartOrEnd = false;
    DirectionType _lastDir = DirectionType::None, _showDir = DirectionType::None;
    int _waitingCount = 0;
    bool _isMoving = false;
    float _moveT = 0;
    bool _moveGridSeted = false;
    bool _movingNextGridIsCorner = false;
    int _moveHolding = 0;
    float _willmoveT = 0;
    int _lastCell = -1;
    DelayHandle _delayIdle;
    Ref<Node> _particle1, _endParticle;
    std::vector<Ref<Drawable>> _orderRenders;

    COMPONENT(Duck, BarrierSprite);
};

// A cell of the road between the ducks: a straight run of water or a turn. It takes no hits.
class DuckRoad final : public BarrierSprite,
                       public IGroupElement,
                       public IExitStopDropThrowElement,
                       public IExitStopExchangeElement {
public:
    Ref<Node> _line;
    Ref<SpriteRenderer> _corner;

    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakPartDestroyed; }
    int DifficultyScore() const override;
    void Init(int tileIndex) override;
    bool IgnoreAddWidget(PropellerAim) const override { return true; }

    void PlayDisappearLiner();
    void PlayDisappearCorner(float delay);
    void Sweep();

protected:
    void OnEnable() override;

private:
    void FlipCorner(bool flipX, bool flipY);

    DuckGroup* _group = nullptr;

    COMPONENT(DuckRoad, BarrierSprite);
};

namespace DuckU {
// ---- In the level editor ----
// A road from a drag: a new one, or the one that ends at the start cell carried on.
void Add_Edit(int startIndex, int endIndex);
// The road through the cell, with random pieces in its place.
void Remove_Edit(int elementIndex);
// The running level's roads, built afresh for every board, fresh or resumed.
void RefreshAllDuckGroup();
// The first road whose points hold the cell, or one of whose runs longer than two cells does; -1 for none.
int FindRoad(const std::vector<std::vector<int>>& roads, int cell);
} // namespace DuckU
