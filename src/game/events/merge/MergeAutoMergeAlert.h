// The window that activates a board's automatic merge for the rest of its run: free the very first time a player
// meets it, afterwards for a watched advert or coins. Each board says where it keeps its flags and who to tell.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <string_view>

class MergeAutoMergeAlert : public BaseAlert {
public:
    static constexpr int kAutoMergeGoldCost = 500;

    Ref<Node> freeBtn, adBtn, grayAdBtn, buyBtn;
    Ref<Node> handTrans;

    void RefreshBtnsVisible();
    void OnClickFreeBtn();
    void OnClickAdBtn();
    void OnClickGrayAdBtn();
    void OnClickBuyBtn();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Shows the buttons and, once on a device, the hand over the way to pay.
    void Begin();
    void OnRewardVideoEnd(bool isSuccess);
    void ApplyActivatedAndClose(std::string_view activateWay);

    // The player's one free activation, kept for good in the board's record.
    virtual bool FreeConsumed() const = 0;
    virtual void ConsumeFree() = 0;
    // The board's analytics event, and the preference that marks the hand as shown.
    virtual std::string_view EventName() const = 0;
    virtual std::string_view HandShownKey() const = 0;
    // The board learns that its automatic merge is active.
    virtual void OnActivated() = 0;
    // The board whose run the activation serves: an ended run sells it no more, by coins or by an advert.
    virtual ActivityType Board() const = 0;
    bool PaidWaysOpen() const;

    COMPONENT(MergeAutoMergeAlert, BaseAlert);
};
