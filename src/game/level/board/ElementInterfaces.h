// What an element can be besides its family. The board finds these with `element.As<IEarnElement>()`, so a new kind
// takes part in a rule by deriving from its interface, and no shared code has to know the kind.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ElementTypes.h"

class ElementSprite;
class MapGrid;

ENUM(ElementEffectType, Match, SideAtk, ColorActive, Combo, Booster, Replace);
ENUM(ElementEffectSubType, None, Combo_Bomb, Combo_PlaneTarget, Combo_PlaneCross, Combo_Rocket, Booster_Hammer,
     Booster_HBooster, Booster_VBooster);
// How the repeated side hits of one clearing on one element are filtered.
ENUM(RemoveDuplicateType, None, Config, ColorAndJewel);
ENUM(GroupDestroyedType, BreakOneDestroyed, BreakAllDestroyed, BreakPartDestroyed);

// How a plane or propeller scores its targets.
struct PropellerAim {
    bool IncludeAiming = false; // count those already flying at a candidate against its hit points
    bool UseOrigamiShowHp = false;
    // The scorer's own aims, which do not count.
    Ref<ElementSprite> ExcludedTarget;
    Ref<ElementSprite> ExcludedGround;
    MapGrid* ExcludedCarpetGrid = nullptr;

    PropellerAim() = default;
    PropellerAim(Ref<ElementSprite> target, Ref<ElementSprite> ground, MapGrid* carpetGrid)
        : IncludeAiming(true), ExcludedTarget(target), ExcludedGround(ground), ExcludedCarpetGrid(carpetGrid) {}
    PropellerAim(const PropellerAim& aim, bool useOrigamiShowHp) : PropellerAim(aim) {
        UseOrigamiShowHp = useOrigamiShowHp;
    }
};

struct ElementRole {
    virtual ~ElementRole() = default;
    // The element that plays the role.
    Ref<ElementSprite> AsElement();
};

// Takes part in colour matches.
struct IMatchElement : ElementRole {
    bool cannotNormalMatch = false; // while a colour ball swapped with it prepares its combo

    virtual int MatchColorType() const = 0;
    virtual bool isLastHp() const = 0;
    // True: in a match that makes a special it takes an ordinary hit instead of merging into it.
    virtual bool IsMatchAtked() const = 0;
    virtual bool CanMergeCombo() const = 0;
    virtual void DestroyGroundAndAppend(int attackedElementIndex, bool isSpecial) = 0;
    Ref<ElementSprite> elementSprite() { return AsElement(); }
};

// Produces the things of a goal without being that goal itself.
struct IEarnElement : ElementRole {
    virtual LevelCollectType earnElementCollectType() const = 0;
};

// A producer that stays on the board, and closes when its goal is covered.
struct ICantBrokenCreatElement : ElementRole {
    virtual void SetIsEnough(bool playAnim) = 0;
};

// Collected on reaching an exit.
struct IExitCollect : ElementRole {
    virtual LevelCollectType CollectType() const = 0;
    virtual int GetPlaneTargetWeightForNextDown(int preIndex, PropellerAim aim) = 0;
    virtual void PlayCollect(Callback<> callback) = 0;
};

// Changes whenever a move is spent.
struct IStepChangeElement : ElementRole {
    virtual void RefreshWhenStep(bool isLeftEndStep) = 0;
    virtual void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) = 0;
};

struct ICalmChangeElement : ElementRole {
    virtual void RefreshAfterCalm() = 0;
};

// Takes in cleared pieces, which fly to it.
struct ICollectElement : ElementRole {
    virtual Vec3 CollectColorToPos() = 0;
    virtual void AddCollectFlying() = 0;
    virtual void RemoveCollectFlying() = 0;
    virtual void PlayHit() = 0;
    virtual void OnCollectTargetDestroyed() = 0;
};

// Thrown onto the board by another element.
struct IThrownElement : ElementRole {
    // For one of two cells: whether it will lie Horizontal or Vertical.
    virtual void InitDir(DirectionType direction) {}
    virtual void PlayFlyEndAnimation() = 0;
};

// May hide a goal's animal, and goes when the last of those has been found.
struct IGoalHideout : ElementRole {
    virtual LevelCollectType Inhabitant() const = 0;
    // It still hides one.
    virtual bool IsInhabited() const { return false; }
    virtual void ClearDestroyed() = 0;
};

struct IGroupElement : ElementRole {
    virtual GroupDestroyedType destroyedType() const = 0;
};

struct ILargeElement : ElementRole {
    virtual bool IsLastBlood(int gridIndex, PropellerAim aim) = 0;
};

struct IFreeGridElement : ElementRole {
    // Whether the hits already booked will free that cell of it.
    virtual bool IsGridWillFree(int elementIndex) = 0;
};

// A ground whose picture joins those of its neighbours.
struct ISplice : ElementRole {
    virtual void Refresh() = 0;
};

// A sky under which pieces go on falling.
struct IUnderDropableSkyElement : ElementRole {
    virtual void PlayMoveBeginDropAnim() = 0;
    virtual void PlayMoveEndDropAnim() = 0;
};

// Skies that react when a neighbouring cell is struck: one of the four, or of all eight.
struct ISide4GridEffectedElement : ElementRole {
    virtual void OnSide4GridEffected(int elementIndex, ElementEffectType effectType, ElementEffectSubType subType) = 0;
};
struct ISideGridEffectedElement : ElementRole {
    virtual void OnSideGridEffected(int elementIndex, ElementEffectType effectType, ElementEffectSubType subType) = 0;
};

// A piece whose first colour the board deals, so that it starts in no match. That is set before Init; 0 is none.
struct IBirthColorElement : ElementRole {
    int birthColor = 0;
};

// Stands at an entrance and brings the new pieces in itself: a magic box.
struct IEntranceView {
    virtual ~IEntranceView() = default;
    virtual void PlayAnimation() = 0;
    virtual void SetBornPositonAndAddFirstMovePoint(Ref<ElementSprite> piece) = 0;
    // A moving frame carries the box with the cell it feeds.
    virtual void RemapFrame(class GridIndexMap& shift) = 0;
    virtual Ref<class Node> View() const = 0;
};

struct IMultiGridsElement : ElementRole {};          // covers several cells
struct ICollectEnoughBrokenElement : ElementRole {}; // breaks once it has collected enough
struct IExitStopDropThrowElement : ElementRole {};   // nothing falls through it towards an exit
struct IExitStopExchangeElement : ElementRole {};
// Takes one side hit from a colour ball swapped with a piece, however many pieces beside it go.
struct IOneColorSideHitElement : ElementRole {};
