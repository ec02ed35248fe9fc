// The digging board's two lists: the pass, whose levels open as the main chain climbs and pay shovels on the free
// track (and on the paid one once the pass is bought), and the stages that the gems fill.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;
class Image;
class OneRewardTip;
class Payload;
class ScrollView;
class TxtContentTip;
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
    Ref<ScrollView> scroll;
    // Holds every tap while the window claims by itself.
    Ref<Node> inputMask;
    Ref<TxtContentTip> finishTip;
    Callback<> closed;

    static constexpr float kAutoClaimStartDelay = 0.4f;
    static constexpr float kAutoClaimStepDelay = 0.45f;
    static constexpr float kAutoClaimScrollDuration = 0.3f;

    // Opens over the board; `onClosed` redraws what the claims changed. Opened by the board of an ended dig
    // (`isAutoPop`), it says so; whenever the dig has ended with rewards waiting, it claims them row by row.
    static void Open(Callback<> onClosed, bool isAutoPop = false);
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
    // The back key waits while the window claims by itself.
    void OnEscape() override;
    bool IsAutoClaiming() const { return autoClaiming; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void StopListening();
    void StartAutoClaim();
    void ContinueAutoClaim();
    void ScrollThenClaim(int rowCount);
    void FinishAutoClaim();
    bool RowCanClaim(size_t row) const;
    // The first row from `from` on with a reward to claim; the row count when none.
    size_t NextClaimableRow(size_t from) const;

    std::vector<Ref<Merge5PassCell>> cells;
    bool autoClaiming = false;
    size_t autoClaimRow = 0;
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
