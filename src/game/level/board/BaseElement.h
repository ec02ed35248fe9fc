// The root of every view on the board: its row of the element table, its hit points and its pictures.
// Elements are pooled, so whatever belongs to one use is reset in OnEnable.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/config/LevelTables.h"
#include "game/core/DirectionType.h"

class Animator;
class Drawable;
class SpriteRenderer;

class BaseElement : public Component {
public:
    // ---- Set in the template ----
    std::string voId;            // its row of ElementCFG
    std::vector<Sprite> sprites; // one for each hit point, from the last
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Drawable> meshRenderer; // a skeleton or a group, sorted together with the sprite
    Ref<Animator> animator;
    Ref<Node> spine;
    bool isCanPlayFakeMove = true;

    ElementVo* excel = nullptr; // the shared row, or an inert one of its own
    bool emptyExcel = false;
    bool isDestory = false; // back in its pool, or destroyed
    bool LockSwap = false;
    int InstanceID() const { return int(GetObjectId().slot); }

    // ---- Hit points. A hit is booked on Hp at once, and reaches showHp when it lands. ----
    virtual int Hp() const { return hp; }
    virtual void StoreHp(int value) { hp = value; }
    virtual int showHp() const { return shownHp; }
    virtual void StoreShowHp(int value) { shownHp = value; }
    virtual void ReduceHp() { StoreHp(Hp() - 1); }
    virtual void ReduceShowHp() { StoreShowHp(showHp() - 1); }
    int GetMaxHp() const { return excel->Hp; }

    // ---- What its row allows ----
    virtual int MatchColorType() const { return 0; }
    virtual bool IsDropable() const { return excel->isDropable == 1; }
    virtual bool IsCanBeAttack() const { return excel->isCanBeAttack == 1; }
    virtual bool IsCanBeSide() const { return excel->isCanBeSide == 1; }
    virtual bool isSideAtkRemoveDuplicate() const { return excel->DestroySideRemoveDuplicate != 0; }
    virtual bool isAtkRemoveDuplicate() const { return excel->EffectAttackRemoveDuplicate != 0; }
    bool IsMatchable() const { return excel->isMatchable == 1; }
    bool IsCanDestroy() const { return excel->isCanDestroy == 1; }
    bool IsCanSide() const { return excel->isCanSide == 1; } // a match of it hits its neighbours
    bool IsAttackCanSide() const { return excel->isAttackCanSide == 1; }
    bool IsCanEffectGround() const { return excel->isCanEffectGround == 1; }
    bool IsExchangeable() const { return excel->isExchangeable == 1 && !LockSwap; }
    bool IsSpecialElementType() const { return excel->Type == 2; }

    // ---- Looks ----
    virtual void UpdateElementSprite();
    virtual void PlayAnimation(std::string_view name);
    // By ClipId; a state that the element lacks is ignored.
    virtual void PlayAnimation(int hash);
    virtual void PlayAnimationFromStart(int hash);
    // The shake of a piece that cannot be swapped.
    virtual void PlayFakeMoveAnimation();
    virtual void PlayBeAttackedSound() {}
    // Shows only as much of it as has come through the edge of the cell at `position`, moving in `direct`.
    virtual void FillIn(Vec3 position, DirectionType direct, float offsetLen);
    virtual void SetLight(bool light, bool isColor, float value);
    // Ends a light or a reveal.
    virtual void ResetSpriteRenderer();

    // ---- Sorting order. Every change is relative to the template's order. ----
    int orderChanged = 0;
    virtual void AddOrder(int order);
    virtual int atkedAddOrder() const { return 800; }
    virtual void OnClickAddOrder() { AddOrder(kClickOrder); }
    virtual void OnClickEndReduceOrder() { AddOrder(-kClickOrder); }
    // Raised once, until that long after the last call.
    void AddAndReduceOrder_OnAtk(float delayTime);
    void AddAndReduceOrder_OnClick(float delayTime);
    void CancleAtkAddOrder() { atkedDelayCall.Complete(); }
    void CancleClickAddOrder() { clickDelayCall.Complete(); }

    // A second call before the next use does nothing.
    virtual void MarkAndReturnToPool();

    // How log lines name it.
    std::string Describe() const;

protected:
    static constexpr int kClickOrder = 2000;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ResetSpriteRenderer(); }
    void OnDestroy() override;

    // Looks `voId` up again.
    void BindRow();
    // The moving frame that is carrying the element just now, or -1.
    virtual int CarryingFrame() const { return -1; }
    // The sprite renderer, then its companions.
    template <class Visit>
    void ForEachRenderer(Visit visit) const {
        if (spriteRenderer) visit(spriteRenderer);
        for (const Ref<SpriteRenderer>& companion : companions)
            if (companion) visit(companion);
    }

    // Further pictures, such as a shadow, that are revealed, faded in and reset together with the sprite.
    std::vector<Ref<SpriteRenderer>> companions;
    bool fadeFlag = false; // a fade has taken the sprite over, so a reveal leaves it alone

private:
    Routine StartSpriteFill(Vec3 position, DirectionType direct);

    int hp = 0;
    int shownHp = 0;
    std::unique_ptr<ElementVo> ownRow;
    DelayHandle atkedDelayCall;
    DelayHandle clickDelayCall;
    Tween refusalShake;

    COMPONENT(BaseElement, Component);
};
