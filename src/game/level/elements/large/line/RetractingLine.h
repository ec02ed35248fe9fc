// An obstacle that lies along a row or a column, from its start cell to its head on the end cell. Each hit pulls its
// body one cell further into the head and gives one cell back to the board, starting at the start cell. The head's own
// cell is given back when the element goes. Its hit points are its cells but the head.
#pragma once

#include "engine/render/Drawable.h"
#include "game/level/elements/large/LargeSprite.h"

struct LineConfig;

class RetractingLine : public LargeSprite, public IFreeGridElement {
public:
    static constexpr float kOnceDeltaT = 0.05f; // the longest step of motion
    static constexpr int kMostStepsPerFrame = 10;

    DirectionType directionType{};
    int headTileIndex = -1;
    int unlockIndex = 0;          // the position in the footprint of the next cell to give back
    int recordUnlockedIndex = -1; // the last position already given back
    bool isBodyMovIng = false;
    float endPosY = 0;
    float curMoveDis = 0;
    float totalMoveDis = 0;
    Vec3 startPos{0};
    int startKey = -1; // its key in the level: the start cell

    void Init(const LargeConfig& config) override;
    using LargeSprite::Init;

    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    // It ends itself once its body has gone in; the board's request to destroy it does nothing.
    void Destroyed() override {}
    bool IsFrameReady() const override { return LargeSprite::IsFrameReady() && !isBodyMovIng; }
    int DifficultyScore() const override { return Hp() * LargeSprite::DifficultyScore(); }
    float RemoveDeleyDropTime() const override { return 0; }
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void RemapFrame(GridIndexMap& shift) override;
    // A saved line: the body where those hits left it, nothing moving and no cell given back.
    void SetHp(int value) override;
    void PlayBeAttackedSound() override {}
    void PlayFakeMoveAnimation() override {}

    bool IsGridWillFree(int elementIndex) override;
    bool IsEndGrid(int tileIndex) const;
    // Registers it on the cells that it still covers; a resumed board calls it in place of the whole footprint.
    void SetAreaElementSprite() override;
    bool RegistersOwnCellsOnResume() const override { return true; }

    int CellCount() const { return static_cast<int>(areaIndexList.size()); }
    // Advances the body by one frame of that length, in steps of at most kOnceDeltaT and at most ten of them.
    void Advance(float frameTime);

protected:
    void OnUpdate() override;

    // The element's own values.
    virtual float Speed() const = 0;           // cells a second
    virtual float ReleaseFraction() const = 0; // of a cell travelled when the next cell is given back
    virtual const char* EarlyEndMessage() const = 0;
    // The board's list of the lines of this kind, by start cell.
    virtual OrderedMap<int, Ref<LargeSprite>>& Listed() const = 0;
    // The start of a cell's travel: a burst at the head and the attack animation.
    virtual void PlayAttack() = 0;
    virtual void PlayStop() = 0;
    // After the last arrival: ends with Destroyed_1.
    virtual void StartEndSequence() = 0;
    virtual void PlayDestroySound() = 0;
    // Where the body stands at creation.
    virtual Vec3 BodyStartPos() const { return Vec3(0, BodyY(showHp()), 0); }
    // Shows the body at `y`, which runs from startPos.y down to BodyY(0) as the body goes in.
    virtual void MoveBody(float y);

    // The element leaves the board and gives back its head cell.
    virtual void Destroyed_1();
    void InitData(const LargeConfig& config);
    virtual void InitView();
    void SetBodyProgress();
    static float BodyY(int hitPoints);

    Ref<Node> stoneBodyObj; // the body that slides into the head
    Ref<Drawable> bodyRender;

private:
    void _UpdateMove(float step);
    void UnlockTileIndexAfterActtacked();

    COMPONENT(RetractingLine, LargeSprite);
};
