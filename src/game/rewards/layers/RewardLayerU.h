// What the reward layers do alike at their ends: the bar refresh, the black background they take away, the border
// window that has its turn, and where the player is led afterwards. Everything here outlives the layer that asks.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/rewards/RewardConfig.h"

class Image;
class Skeleton;

namespace RewardLayerU {

// The layers count their waits in frames of a sixtieth of a second.
constexpr float Frames(int n) { return float(n) / 60; }

// Plays a box's clip when the box has one, and answers its length; a plain picture of a box answers 0.
float PlayClip(Ref<Skeleton> box, std::string_view clip, bool loop = false);

// "Coin_ShowChange", "Life_ShowChange", "Item_Change" and "Star_ShowChange", so that every counter shows the truth.
void RefreshBars();
// Takes the top black background away, fading it. Answers whether there was one.
bool FadeOutTopBlackBg();
// Holds the home screen's taps while rewards fly to it; the home screen lets go by itself.
void ForbidHomeClicks();

// The home screen's shop tab, and the story's end of its gift.
void OpenShopTab();
void FinishHelpRewards();
void HelpRewardsBoxFlyEnd();

// After a gift box: 2 opens the shop tab, 1 the coin store; otherwise the pop-up queue goes on for the wheel's and the
// cups' boxes, and (`withHelpRewards`) the story hears that its gift has been collected.
void GoOnByReturnType(int returnType, std::string_view boxType, bool withHelpRewards);
// The rewards have flown: the bars refresh, completed decks are announced, then `next`.
void OnFlyRewardEnd(Callback<> next);

// The border window takes over a cell that a layer shows, with the layer's own black background.
void OpenBorderWindow(const ResQueuePtr& queue, int maskType, Ref<Node> cell, Ref<Image> blackBg, Callback<> done);
// After card packs: the set's first border has its window (type 1 mask), then everything else flies, unless it
// vanishes, and `next` follows the flight. `beforeFlight` runs just before the flight window is asked.
void ShowBorderThenFly(const RewardConfigSet& rewards, std::string infoId, bool isRewardsDisappear, Callback<> next,
                       Callback<> beforeFlight = {});

}
