// Anything that occupies a layer of a cell. A kind of element derives from the base of its family and overrides what
// sets it apart.
//
// A hit has two halves. PreReduceHp books it on the topmost layer that can take it and locks the element. Whoever
// got true later unlocks it and lands the hit with Attacked, on the layer that PreReduceHpType names.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/BaseElement.h"
#include "game/level/board/ElementInterfaces.h"

class ElementWatch;
class GridIndexMap;
class SurroundSprite;
struct MatchLine;
namespace CacheData {
struct ElementRecord;
}

ENUM(PreReduceHpType, None, Sky, Cover, Surround, Element);

using ElementList = std::vector<Ref<ElementSprite>>;
using SurroundList = std::vector<Ref<SurroundSprite>>;

// Render layers and orders that the board's views share.
inline constexpr int kBoardLayer = 8;
inline constexpr int kFlightLayer = 13; // seen over the level's screen
inline constexpr int kFlightOrder = 21000;
// A goal flight from a column beyond this one bends the other way.
inline constexpr int kFlightMiddleCol = 5;

class ElementSprite : public BaseElement {
public:
    ElementSprite();
    ~ElementSprite() override;

    // ---- Set in the template ----
    LevelCollectType collectType{}; // the goal it counts for
    bool IsCanClickToActive = false;

    // ---- Place ----
    int obIdx = 0; // in order of creation, for diagnostics
    int elementIndex = 0;
    // Whatever acts on the element later compares this, to see whether it has been used again meanwhile.
    int returnToPoolTimes = 0;
    int Row() const;
    int Col() const;
    // The middle of its cell, in the world.
    Vec3 CellPosition() const;
    virtual bool InMap() const { return inMap; }
    virtual void SetInMap(bool value);

    virtual void Init(int elementIndex);
    virtual void Init_Edit(int elementIndex, Ref<Node> elementObj) {}
    virtual void Clone(Ref<ElementSprite> other);
    // Takes the hit points that a resumed level saved.
    virtual void SetHp(int showHp) {}
    // A saved unfinished level: what the kind keeps beyond its code and shown hit points, in the record of its
    // own shape, and how a resumed board takes that back after Init (by default, the saved hit points).
    virtual void SaveCacheState(CacheData::ElementRecord&) const {}
    virtual void RestoreCacheState(const CacheData::ElementRecord& record);
    virtual void UpdateGameState() {}
    virtual void UpdateSortingOrder() {}
    virtual void RemapFrame(GridIndexMap& shift);
    virtual bool IsFrameReady() const { return IsStatus_Idle() && !IsReparing && !isDropMoving(); }
    virtual void ReleaseData() { MarkAndReturnToPool(); }
    void MarkAndReturnToPool() override;

    // None for an element of another family.
    virtual FlexElementType GetFlexElementType() const { return {}; }
    virtual SpecialElementType GetSpecialElementType() const { return {}; }
    virtual BarrierElementType GetBarrierElementType() const { return {}; }
    bool IsSpecial() const { return GetSpecialElementType() != SpecialElementType::None; }
    bool IsFiveColorBaseElement() const { return IsFiveColor(GetFlexElementType()); }

    // ---- Marks that the level's rules leave on it ----
    MatchLine* hMatchLine = nullptr;
    MatchLine* vMatchLine = nullptr;
    bool isExchanging = false;
    bool isSelected = false;
    bool isMainElementWhenGenSpecial = false;
    bool isFinishRewardElement = false;
    int changeWithElementIndex = -1;
    bool isSpecialCreateByColor = false;
    bool isRandomByColor = false;
    // The cells hit so far by the bombs that one colour ball made, which all share it.
    std::shared_ptr<std::vector<int>> allSpecialBombCreateByColorDestroy;
    bool isInvalid = false; // takes no more hits
    bool IsReparing = false;
    bool isPlaneLock = false;
    int AimingCount = 0; // planes and propellers flying at it

    // ---- State ----
    // Pending actions that involve it. While there is one, it neither matches, swaps nor starts to fall.
    virtual int LockCount() const { return lockCount; }
    virtual void SetLockCount(int value);
    void AddLock(int count = 1) { SetLockCount(LockCount() + count); }
    void RemoveLock() { AddLock(-1); }
    // A lock that is still held after that long is released by force.
    void AddLockProtectTime(float time);
    Time::Moment protectLockTime = 0;
    // Being swapped, or falling.
    virtual bool IsMoving() const { return isMoving; }
    virtual void SetIsMoving(bool value);
    void SetExchanging(bool changing);
    void SetMatchCD(float t) { matchCooldown = std::max(matchCooldown, t); }
    bool IsStatus_Idle() const { return LockCount() <= 0 && !IsMoving() && !isExchanging; }
    bool IsMatchableState() const { return matchCooldown <= 0 && IsStatus_Idle(); }
    bool IsCanExchangeStatus() const { return !isSelected && LockCount() <= 0 && IsExchangeable(); }

    // ---- Hits (ElementSpriteHits.cpp) ----
    ::PreReduceHpType PreReduceHpType{};
    bool PreReduceHp(bool isSide);
    bool PreCheckCanReduceHp(bool isSide) const;
    virtual bool IsCanbePreAttackState(bool isSide) const { return !isInvalid && (Hp() >= 1 || Hp() == -1); }
    virtual bool IsCanbeAttackState() const { return !isInvalid && showHp() > 0; }
    void StoreHp(int value) override;
    void StoreShowHp(int value) override;

    virtual void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                          bool isMatched);
    // A match beside it.
    virtual void SideAttacked(int atkedElementIndex, int matchColorType);
    virtual void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) {
        SideAttacked(atkedElementIndex, matchColorType);
    }
    virtual void OnPreSideRealAttackedElement(int atkedElementIndex, int matchColorType) {}
    // Just before the hit of a line clear.
    virtual void OnHitByRowCol() {}
    // Hits its own neighbours. The lists, which may be null, hold those that this clearing has hit already.
    virtual void AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList,
                            int matchColorType, RemoveDuplicateType removeDuplicateType) {}
    // Takes every hit point it has left.
    virtual void Breaked(int atkedElementIndex);
    virtual void Destroyed();
    virtual void Collected();
    virtual float CollectedScale() const { return 0.62f; }
    // Offers it to the objects on the board that collect its kind.
    bool CheckIsCollectedByElement();
    virtual bool UseBaseRemoveDeleyDropTime() const { return true; }
    // How long its cell stays empty after it.
    virtual float RemoveDeleyDropTime() const { return 0; }

    // ---- As a target ----
    virtual int GetWeightHp(PropellerAim aim) const;
    virtual int GetPlaneTargetWeight(int targetIndex, PropellerAim aim);
    virtual bool IgnoreAddWidget(PropellerAim aim) const { return false; }
    virtual int LastCollectAddWeight() const { return 2000; }
    virtual int DifficultyScore() const { return RowForHp(Hp()).DifficultyScore; }
    int GetWeightAimingCount(PropellerAim aim) const;
    bool IsMovingLockDead(PropellerAim aim) const;

    // ---- Falling (ElementSpriteFalling.cpp) ----
    float speed = 0;
    DirectionType dropEndDir{}; // the last diagonal of this fall
    int dropingToIndex = -1;
    int nextDropToIndex = -1;     // queued behind it
    SurroundList dropBindObjList; // the surrounds that fall with it
    virtual bool isDropMoving() const { return dropMoving; }
    virtual void SetIsDropMoving(bool value) { dropMoving = value; }
    virtual bool stateCanDrop() const { return true; }
    bool IsCanDropStatus() const;
    // The caller sets IsMoving first. At the start of a fall a list, even an empty one, replaces the bound surrounds.
    void AddTargetMovePoint(int targetElementIndex, bool isOblique, const SurroundList* newBindObjList);
    void AddTargetMovePointKeepBind(int targetElementIndex) { AddTargetMovePoint(targetElementIndex, false, nullptr); }
    void SetBirthBind(Ref<SurroundSprite> surround);
    // Asks the level for the next cell.
    void CheckMove();
    virtual void MoveBegin();
    virtual void OnDropingToIndexChanged();
    virtual void DropEndShakeMove();
    virtual void PlayMoveBeginAnim() {}
    virtual void PlayMoveEndAnim();
    void StopMoveTweenAnim();

    // ---- Touch ----
    int pressCount = 0;
    int clickElementIndex = 0;
    void PressDown() { OnPressDown(); }
    void PressHold() { OnPressHold(); }
    void PressUp(int index);
    void TouchClick(int downIndex);
    virtual void OnClick();
    virtual void WillSwapTo(int elementIndex2) {}
    void ShowSwapScale(bool start, int layer, float scale, float exchangeTime);

    // ---- Looks ----
    bool isHidden() const { return hidden; }
    void SetHidden(bool hide);
    // Hides it under a sky that nothing falls beneath.
    virtual void InitSkyCoverHidden();
    virtual void PlayEntrence(float fadeInTime);
    virtual void BirthStopAnim() { SetAnimating(false); }
    virtual void BirthRecoverAnim() { SetAnimating(true); }
    virtual void BombStopAnim() { SetAnimating(false); }
    virtual void BombRecoverAnim() { SetAnimating(true); }
    virtual void ColorStopAnim() { SetAnimating(false); }
    virtual void ColorRecoverAnim() { SetAnimating(true); }

    // Readies the pools that `count` of this kind will need. It also works on a template's prototype.
    void PreLoad(int count);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    int CarryingFrame() const override;

    virtual void OnPressDown() {}
    virtual void OnPressHold() {}
    virtual void OnPressUp() {}
    virtual void OnSetHidden(bool hide) { node->SetLocalScale(hide ? 0 : 1); }
    virtual void OnPreLoad(int count) {}
    virtual void PreLoadCollect(int count);

    // For specials: whether a tap may fire it now, firing it (false when it has no such combo), and whether it swells
    // in a swap.
    virtual bool CanActivateByClick() const { return true; }
    virtual bool ActivateByClick() { return false; }
    virtual bool ScalesWhenSwapped() const { return true; }

    // True exempts it from having Hp put back to showHp whenever it holds no lock.
    virtual bool IgnoreCheckHpState() const { return false; }
    virtual void OnAfterLockOutTime();
    virtual void OnAfterLockOutTimeTopLayer();
    // Development builds: reports a booked hit that never landed.
    virtual void DebugHp();

    // The row of its stage with that many hit points, or else its own.
    const ElementVo& RowForHp(int hitPoints) const;
    // Destroyed, then Collected if its goal is still open.
    void DestroyAndCollect();
    void CollectIfNeeded();
    // Loads a template that the element will make during play; the running level releases it when it ends.
    static void LoadForLevel(std::string_view path);
    // For the start of Attacked: true, and logged, when it has no hit point left to lose.
    bool RefusesSpentHit() const;
    // When it breaks for good: a rescue level turns that into energy.
    void SendRescueEnergy() const;
    // Counts one piece for its goal where it stands, the goal refreshing without its hit; false without such a goal.
    bool CountGoalInPlace() const;
    void SetAnimating(bool animating);
    void FadeIn(float fadeInTime);
    // Takes it out of the cells that it was falling to.
    void AbandonFall();

    Ref<Node> dropAnimRoot; // the child "root", which bounces and tilts

private:
    void UpdateDebug();
    void UpdateLocks();
    void Click(int index);
    ::PreReduceHpType LayerThatTakesHit(bool isSide, bool booking) const;

    void UpdateFall(float deltaTime);
    void StepFall(float deltaTime);
    float MoveTowardsTarget(float distance);
    bool ArriveAtTarget();
    void MoveEnd();
    void BounceStraight();
    void BounceTilted(float side);
    void EndBounce();
    Vec3 LocalPositionOf(int cell) const;
    void BindSurrounds(const SurroundList& surrounds);

    int lockCount = 0;
    float matchCooldown = 0;
    bool inMap = false;
    bool isMoving = false;
    bool dropMoving = false;
    bool hidden = false;
    Tween dropSequence;
    std::unique_ptr<ElementWatch> watch; // development builds only

    COMPONENT(ElementSprite, BaseElement);
};
