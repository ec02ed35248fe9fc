// The digging board's two lists: the pass, whose levels open as the main chain climbs and pay shovels on the free
// track (and on the paid one once the pass is bought), and the stages that the gems fill.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;
class Image;
class OneRewardTip;
class Payload;
struct IapProduct;

// One level of the pass: the item it waits for and its two rewards, each claimed once.
class Merge5PassCell final : public Component {
public:
    Ref<TextLabelEx> levelText;
    Ref<Image> needIcon;
    Ref<TextLabelEx> freeNum, paidNum;
    Ref<Node> freeClaimBtn, freeClaimed, freeLocked;
    Ref<Node> paidClaimBtn, paidClaimed, paidLocked;
    int level = 0;
    Callback<int, bool> claim;

    void Draw(const std::string& atlas);
    void OnClickFree();
    void OnClickPaid();

private:
    COMPONENT(Merge5PassCell, Component);
};

class Merge5PassAlert final : public BaseAlert {
public:
    Ref<Node> list;
    Ref<Merge5PassCell> cellPrefab;
    Ref<TextLabelEx> shovelNum;
    // The bottom bar: what the paid track gives, and its price until it is bought.
    Ref<Node> bottomLayout;
    Ref<TextLabelEx> bottomDesc;
    Ref<Node> buyRoot;
    Ref<ButtonEx> buyBtn;
    Ref<TextLabelEx> priceTxt;
    Ref<Node> checkMark;
    Callback<> closed;

    // Opens over the board; `onClosed` redraws what the claims changed.
    static void Open(Callback<> onClosed);
    void Build();
    void Redraw();
    // A complete level's reward, once: its shovels are saved with the claim.
    void Claim(int level, bool isFree);
    void RefreshBottom();
    // Starts the sale of the pass; the store unlocks the paid track in the frame the sale completes.
    void OnBuyBtnClick();
    // A completed sale of the pass, once its result is closed: every paid cell unlocks at once.
    void OnPaySuccess(const Payload& payload);
    void OnClose();
    void OnEscape() override { OnClose(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void StopListening();

    std::vector<Ref<Merge5PassCell>> cells;
    IapProduct* product = nullptr;
    bool listening = false;

    COMPONENT(Merge5PassAlert, BaseAlert);
};

// One stage: the progress it needs, what it grants and whether it is done.
class Merge5StageCell final : public Component {
public:
    Ref<TextLabelEx> stageText;
    Ref<TextLabelEx> needText;
    Ref<Node> rewardsRoot;
    Ref<OneRewardTip> rewardPrefab;
    Ref<Node> doneObj;
    Ref<Node> currentObj;

    COMPONENT(Merge5StageCell, Component);
};

class Merge5StageAlert final : public BaseAlert {
public:
    Ref<Node> list;
    Ref<Merge5StageCell> cellPrefab;

    static void Open();
    void Build();
    void OnClose();
    void OnEscape() override { OnClose(); }

private:
    COMPONENT(Merge5StageAlert, BaseAlert);
};
