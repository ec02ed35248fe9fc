// A magician's top hat that never breaks. When its hits run out it throws up to three flowers onto the board, each
// taking the place of what stood there, and is ready again with three hits. Once enough flowers for the goal have
// been thrown, every top hat closes for good.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class TopHat final : public BarrierSprite, public ICantBrokenCreatElement {
public:
    Ref<Node> particleContent; // holds the particle of its hit state
    FlexElementType flexType{};
    int genJewelCount = 0; // flowers a throw takes at most
    bool isActive = false; // a throw is under way
    Ref<Node> port;        // where the flowers leave from
    std::vector<Ref<Drawable>> renderList;

    void ReduceHp() override;
    void AddOrder(int order) override;
    void PlayBeAttackedSound() override;
    void Init(int tileIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int savedShowHp) override;
    void SetIsEnough(bool playAnim) override;
    void PlayClose() { PlayClose(0, 0, true); }
    void PlayClose(float startTime, float normalizedTime, bool changeParticleState);

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void PlayParticle(int state);
    void CreatFlower();
    std::vector<int> GetGenList();
    void ThrowFlower(int i, int target);
    void Play(std::string_view clip, float normalizedTime = 0);

    int _particleState = 0;
    Ref<Node> _lastParticle;
    bool closedByThrow = false;

    COMPONENT(TopHat, BarrierSprite);
};

namespace TopHatU {
// Flowers still to throw for the goal: 999 with no flower goal.
int NeedCollectCount();
bool IsEnoughToCollect(int withCount);
void SetAllTopHatEnough();
void LockTargetAreaTile(const std::vector<int>& cells);
void UnLockTargetTile(int cell);
bool IsTargetTileLock(int cell);

// ---- In the level editor ----
// Draws the marks of the level's target cells again, as they were shown or hidden.
void UpdateTargetArea_Edit();
// Shows the marks while the top hat's row is shown.
void SetTargetAreaEnable_Edit(bool enable);
}
