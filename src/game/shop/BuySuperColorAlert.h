// Sells the super colour ball back for coins after it was lost in a level: the ball is active again at once and the
// win-streak box is full. The window is offered once for each loss, at a retry or at home; at home the ball and the
// box then fly to the start button.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CoinBar;
class Image;

namespace BuySuperColorU {

inline constexpr int kPrice = 1900;
inline constexpr std::string_view kWinStreakFolder = "WinningStreak";

// The streak box's picture, which depends on the player's test group, and its shadow.
std::string BoxSpriteName();
inline constexpr std::string_view kBoxShadowName = "shadow3";

bool HasEnoughGold(int price);
// Opens the coin shop over whatever asked.
void OpenCoinStore();
// Charges and switches the ball on, with the streak box full, in one save; refuses a price it cannot pay.
bool PurchaseRecovery(int price);

}

class BuySuperColorAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/SuperColor/BuySuperColorAlert";
    static constexpr int BuyPrice = BuySuperColorU::kPrice;
    static constexpr std::string_view RewardAppearEffect =
        "Assets/Res/Effects/Particle/UI/MainScene/ChestBoosterEmitLight";

    // `onClosed` runs once, after the window has closed.
    void Init(bool playRewardFly, Callback<> onClosed);
    // What the home queue's opener runs when the window closes.
    static Callback<> ContinuePopupQueue();
    void OnCloseBtn() override;
    void AfterClose() override;
    bool IsRewardFlying() const { return _rewardFlyInProgress; }

    Ref<ButtonEx> _closeBtn;
    Ref<ButtonEx> _buyBtn;
    Ref<Node> _superColorPos;
    Ref<Node> _winSteakPos;
    Ref<CoinBar> _coinBar;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBuy();
    void OnCoinChange();
    void LoadFlightAssets(Callback<> eachDone);
    void OnFlightReady();
    void HideContent();
    void FlyRewards();
    void FlyIcon(std::string path, Ref<Node> from, Ref<Node> to, float sizeFactor, float effectScale);
    void OnIconDone(bool arrived);
    Routine SlideCoinBarIn();
    std::string BoxSpritePath() const;

    bool _playRewardFly = false;
    Callback<> _onClosed;
    bool _purchaseStarted = false;
    bool _rewardFlyInProgress = false;
    bool _rewardViewHidden = false;
    Ref<Node> _rewardBlackBg;
    int pendingFlightAssets = 0;
    int iconsToReport = 0;
    bool anyArrived = false;
    Ref<Node> flightTarget;

    COMPONENT(BuySuperColorAlert, BaseAlert);
};
