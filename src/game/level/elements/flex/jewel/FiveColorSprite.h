// A coloured piece: it matches, hits its neighbours when it does, merges into specials and flies to its goal.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class MapGrid;

class FiveColorSprite : public FlexSprite, public IMatchElement {
public:
    static constexpr float kLit = 1.1f;

    Ref<Node> lightObj; // the glow of a colour ball's target
    Ref<SpriteRenderer> shadowObj;
    Ref<Node> disappearParticleObj;        // a pooled effect, handed back with the piece
    bool isSpecialHitByColorCombo = false; // its last hit does not lock the cell

    int MatchColorType() const override { return excel->MatchColorType; }
    bool isLastHp() const override { return true; }
    bool IsMatchAtked() const override { return false; }
    bool CanMergeCombo() const override { return true; }
    // A negative index means its own cell.
    void DestroyGroundAndAppend(int attackedTileIndex, bool isSpecial) override;

    void Init(int tileIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList, int matchColorType,
                    RemoveDuplicateType removeDuplicateType) override;
    void Breaked(int atkedElementIndex) override;
    void Destroyed() override;
    // The piece itself flies to its goal, and counts at once.
    virtual void Collected(bool leftOrRight);
    using FlexSprite::Collected;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;

    // It holds its cell itself, from the moment it breaks.
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 1.0f / 15; }

    // Hides and shatters it, unless a layer over it takes the hit. A matched one shrinks first.
    void MatchDestroyedParticle(int index, bool isMatch);
    virtual void PlayBreak();
    // Slides it `distance` out of its cell.
    void MatchMoveScaleRotateHide(DirectionType direct, float distance, float time, float endScale, float endRotate);
    void PlayAnimationByHash(int aimhash);
    void SetLight(bool light, bool isColor, float value) override;

    // Copies that never stand in a cell: one that fades in to be collected, and one that plays the merge.
    Ref<FiveColorSprite> GetNewAppearToCollect();
    Ref<FiveColorSprite> GetNewToMerge();
    void MergeEndReset() { SetOrderAndLayer(-1, kBoardLayer); }
    void InitOrder();

    // Its own clips do the landing.
    void OnDropingToIndexChanged() override {}
    void DropEndShakeMove() override {}
    void PlayMoveBeginAnim() override;
    void PlayMoveEndAnim() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPreLoad(int count) override;
    // After a hit that was not part of a match.
    virtual void CountForEvents();
    // Logged when a side hit comes from a piece whose cell cannot be found.
    virtual std::string_view LostSideLog() const { return "未知位置的五色元素旁消出错！{0}"; }
    // Takes it out of its cell for its flight to the goal; the cell stays locked until it has lifted clear.
    void LeaveCellForGoal(float delay, std::string_view lostLog = "五色元素受击时已经不在地图中！{0} {1}");

private:
    void ShowGlow(bool glowing);
    void SetOrderAndLayer(int order, int layer);
    void PlayWithSurrounds(int state);
    void Finish();
    void HitNeighbor(const MapGrid& grid, ElementList* hitElements, ElementList* hitSkies, RemoveDuplicateType filter);
    Ref<FiveColorSprite> TakeCopy() const;

    bool lighting = false;

    COMPONENT(FiveColorSprite, FlexSprite);
};
