// What the reward layers do alike at their ends: the bar refresh, the black background they take away, the border
// window that has its turn, and where the player is led afterwards. Everything here outlives the layer that asks.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/resources/ResQueue.h"

class BaseAlert;
class Image;
class SingleReward;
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

// After a gift box: 2 opens the shop tab, 1 the coin store; otherwise the pop-up queue goes on for the wheel's and the
// cups' boxes, and (`withHelpRewards`) the story hears that its gift has been collected.
void GoOnByReturnType(int returnType, std::string_view boxType, bool withHelpRewards);
// The rewards have flown: the bars refresh, completed decks are announced, then `next`.
void OnFlyRewardEnd(Callback<> next);

// The border window takes over a cell that a layer shows, with the layer's own black background.
void OpenBorderWindow(const ResQueuePtr& queue, int maskType, Ref<Node> cell, Ref<Image> blackBg, Callback<> done);
// A chest's cells open one after another, 0.12 s apart, while `window` lives.
void OpenCellsInTurn(BaseAlert& window, const std::vector<Ref<SingleReward>>& cells);
// A cell shrinks away; with `withParticle` a high-end device also sparkles where it stood.
void ShrinkCell(Ref<SingleReward> cell, float seconds, bool withParticle);
// A border among the cells (the last, if there are several) is kept for its own window; every other cell shrinks
// away in half a second. Answers the border's cell, or null when there is none.
Ref<SingleReward> KeepBorderCell(const std::vector<Ref<SingleReward>>& cells, bool withParticle);
// The border window takes the cell over, with the layer's black background; the routine ends when it is done.
Routine AwaitBorderWindow(Ref<SingleReward> cell, Ref<Image> blackBg);
// After card packs: the set's first border has its window (type 1 mask), then everything else flies, unless it
// vanishes, and `next` follows the flight. `beforeFlight` runs just before the flight window is asked.
void ShowBorderThenFly(const RewardConfigSet& rewards, std::string infoId, bool isRewardsDisappear, Callback<> next,
                       Callback<> beforeFlight = {});

}
