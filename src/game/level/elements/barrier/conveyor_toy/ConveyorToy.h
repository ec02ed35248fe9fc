// A conveyor toy: a boxed toy that rides its belt one cell further after every move. The first hit opens the box, the
// second smashes the toy, which still rides and holds its cell; once every toy of a belt is smashed, they all leave
// with the belt.
#pragma once

#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/barrier/BarrierSprite.h"

class Animator;
class SpriteRenderer;
class ToyConveyorBelt;

// Every frame, copies a node tree's places onto its own, child by child: the toy's double at the belt's entrance.
class LocalTreeFollow final : public Component {
public:
    Ref<Node> followTo;
    std::string ignore;

protected:
    void OnLateUpdate() override;

private:
    static void Follow(Node& from, Node& to, const std::string& ignore);

    COMPONENT(LocalTreeFollow, Component);
};

class ConveyorToy final : public BarrierSprite, public IStepChangeElement, public IGroupElement, public ILargeElement {
public:
    Ref<Node> box, toy;
    Ref<Animator> boxAnim, toyAnim;
    std::vector<Ref<SpriteRenderer>> dirLineArr; // the arrows under the toy: up, down, left, right
    std::vector<Ref<SpriteRenderer>> layerArr;   // drawn above the board's other barriers while it wraps round
    int groupIdx = -1;                           // its belt in the level, or -1 when it stands on none

    void StoreHp(int) override {}
    void StoreShowHp(int value) override;
    void SetLockCount(int value) override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    bool IsFrameReady() const override { return BarrierSprite::IsFrameReady() && !isOnBeltMoving; }
    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakAllDestroyed; }

    void Init(int tileIndex) override;
    void SetHp(int savedShowHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;
    void OnClick() override;

    void RefreshWhenStep(bool) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;

    void RefreshGroudShowToDir(DirectionType fromDir, float alpha);
    void Shake();
    void DestoryByGroup();
    bool IsRiding() const { return isOnBeltMoving; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPreLoad(int count) override;

private:
    const ToyConveyorBelt* Belt() const;
    void UpdateParts();
    void RunMove();
    void FinishWrap();
    void SetLayerOrders(int first);
    Vec3 LocalAt(int cell) const;
    void PlaceLocal(const Ref<Node>& target, Vec3 local) const;

    DirectionType recordShowGroundDir = DirectionType::None;
    bool isOnBeltMoving = false, isOnBeltEnd = false, isNextOnBeltEnd = false;
    bool isOnBeltMoveGridChanged = false, isOnBeltMoveShaked = false;
    int onBeltMoveStartIndex = -1, onBeltNextIndex = -1;
    float onBeltMoveT = 0, randomShakeStartT = 0;
    DirectionType onBeltNextGridMoveDir = DirectionType::None;
    DirectionType onBeltMoveOutDir = DirectionType::None, onBeltMoveInDir = DirectionType::None;
    Ref<Node> cloneObj; // the toy's double, coming in at the entrance while the toy leaves by the exit

    COMPONENT(ConveyorToy, BarrierSprite);
};

namespace ConveyorToyU {
void ShakeAllConveyorToyByGroup(int groupIdx);
void CheckAllConveyorToyDestroyByGroup(int groupIdx, float delay);
bool CheckLastConveyorToyByGroup(int groupIdx);
} // namespace ConveyorToyU
