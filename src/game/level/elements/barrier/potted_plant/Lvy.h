// A potted plant: a line of cells from a flowerpot to the tip of its trunk, one node (`Lvy`) per cell, each with its
// own hit points. A node that loses its last one takes every node beyond it in a quick cascade, and the one before it
// becomes the new tip. The goal counts pots: a plant counts when its pot goes.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class Skeleton;
struct LvyConfig;

// One of a node's five looks: pot, trunk, turn, tip, or pot alone.
class LvyItem final : public Component {
public:
    Ref<Skeleton> _skeletonBack;
    Ref<Skeleton> _skeletonFront;
    Ref<Node> _trunkMid;               // the bare trunk, shown alone at the last hit point
    std::vector<Ref<Node>> _corners;   // the turn's two ways round
    std::vector<Ref<Node>> _midSkins;  // the trunk's two looks on low-tier devices
    std::vector<Ref<Node>> _lowStates; // on low-tier devices, the look for each number of hit points, from one

    void SetDirection(DirectionType direction);
    // The rotation and the way round of a turn, from the ways in and out.
    void SetCorner(DirectionType entry, DirectionType exit);
    void SetHpState(int hp);
    void SetSkin(std::string_view skin);
    void PlayAttackedAnim(int hp);
    void PlayClickAnim(int hp, Vec3 smokeAt);
    void SetFrontOrder(int order);

private:
    Ref<Skeleton> Front() const;
    Ref<Node> Trunk() const;
    int corner = -1;

    COMPONENT(LvyItem, Component);
};

class Lvy final : public BarrierSprite, public IGroupElement, public ILargeElement {
public:
    Ref<LvyItem> _singleLvy, _topLvy, _middleLvy, _bottomLvy, _cornerLvy;

    void Init(const std::shared_ptr<LvyConfig>& config, int elementIndex, int index);
    void SwitchToTopLvy(bool needParticle);
    void DestroyedByOtherLvy();
    void PlayAttackedAnim();
    bool AtPot() const { return _curLvyItem && (_curLvyItem == _bottomLvy || _curLvyItem == _singleLvy); }
    bool IsInClearing() const { return _isInClearing; }
    int Index() const { return _index; }

    void MarkAndReturnToPool() override;
    void PlayBeAttackedSound() override;
    void Init(int elementIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int savedShowHp) override;
    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakPartDestroyed; }
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    int GetPreIndex(int cell) const;
    int GetNextIndex(int cell) const;
    DirectionType GetDirection() const;
    DirectionType GetTopDirection() const;
    void InitLvy();
    void Show(Ref<LvyItem> item);
    void FindBehindNodesAndDestroy();
    void PlayBreakEffect(int hp) const;
    // The node of the line on that cell that still stands: not spent, clearing or gone.
    static Ref<Lvy> LiveNodeAt(int cell);

    std::shared_ptr<LvyConfig> _config;
    int _index = 0;
    Ref<LvyItem> _curLvyItem;
    bool _isInClearing = false;

    COMPONENT(Lvy, BarrierSprite);
};

namespace LvyU {
// The running level's line that lists the cell, and the cell's place in it.
bool TryGetLvyConfig(int elementIndex, std::shared_ptr<LvyConfig>& config, int& index);

// ---- In the level editor ----
// A line from the pot to the tip along a row or a column, or the line whose tip is `startIndex` carried on.
void Add_Edit(int startIndex, int endIndex);
// The line that holds the cell, whole.
void Remove_Edit(int elementIndex);
// Draws the nodes of every line again.
void UpdateSprite_Edit();
}
