// What the cells of both gift chains share: the lock that a waiting cell shakes, and the sale step. Only the current
// cell can be taken: a free one is granted at the tap, a paid one is bought through the store, whose completed sale
// grants it (the store hands the sale to the chain), and a paid cell whose pack the store does not sell refuses the
// tap, saying it is not for sale now; so does a paid cell once its board's run has ended. The cell plays its taking
// once its own product's sale has gone through.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ActivityType.h"

#include <string_view>

class Animator;
class ButtonEx;
class Payload;
struct IapProduct;
struct SaleFor;

class ChainCell : public Component {
public:
    Ref<ButtonEx> buyBtn;
    Ref<Animator> unlockObj;
    IapProduct* iapProduct = nullptr;
    int buyFlag = 0; // 0 idle, 1 the buy was pressed, 2 granted

    // The hits of a lock opening and of a claim, which a window may load before it opens.
    static constexpr std::string_view kUnlockFx = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Hit";
    static constexpr std::string_view kClaimFx = "Assets/Res/Effects/Particle/UI/MainScene/MergeEndlessParticle_Hit";

    void OnBuyClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

    // What each chain tells its cells.
    virtual bool IsCurrent() const = 0;
    // The product the cell's row names, empty for a free cell; null without a row.
    virtual const std::string* RowProduct() const = 0;
    virtual std::string_view ChainName() const = 0;
    // Grants the free current cell.
    virtual void GrantFree() = 0;
    // The grant has begun: the window masks itself.
    virtual void OnTaking() = 0;
    // Plays the taking; `afterSale` when the store's sale notice brought it.
    virtual void PlayTaken(bool afterSale) = 0;
    // Whether the chain has moved past this cell, so that a sale notice is this cell's own.
    virtual bool WasGranted() const { return true; }
    // What the store is asked for: this chain's board and the cell it stands on, which the sale carries to its grant.
    virtual SaleFor SaleOfCell() const = 0;
    // The board the chain sells for: once its run has ended a paid cell is sold no more, as what it brings is for that
    // run. A free cell is still taken (an ended board pays its chain's free cells all the same).
    virtual ActivityType Board() const = 0;

    // Puts a hit effect that arrived where `at` stands, and says whether one did; one that could not be loaded is
    // let go at once.
    static bool PlaceEffect(const std::string& path, const Ref<Node>& made, const Ref<Node>& at);
    // The lock's canvas over the other cells while it opens, and back among them.
    static void RaiseLock(const Ref<Node>& lock, bool raised);
    // The lock on `lock` opens, raised, with its sounds; a device that is not low-end first shows the lock's hit where
    // the lock stands.
    void OpenLock(const Ref<Node>& lock);
    // The claim's hit where `mark` stands, and its sound; a low-end device has the sound alone, and an effect that
    // never arrives takes its sound with it.
    void ShowEffect(const Ref<Node>& mark);
    // An effect the cell put up is let go with what holds the cell.
    virtual void Keep(const std::string& path) = 0;

private:
    bool IsTheProductOf(const Payload& payload) const;
    void OnBuySuccess_Rewards(const Payload& payload);
    void OnBuySuccess(const Payload& payload);
    bool listening = false;

    COMPONENT(ChainCell, Component);
};
