// What the one-on-one race's views share: the energies last shown, the bar between blue and red, the draw of the
// opponent and the two ways to join, and the claim of a won match.
#pragma once

#include "engine/core/Lists.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

struct PlayerNameVo;
struct RewardConfigSet;
class Image;
class TextLabelEx;

namespace OneOnOneView {

// The energies the views last showed, and whether the window has shown its first-open tip in this race.
inline constexpr char KPlayerEnergyCount[] = "kOneOnOneEnergyCount";
inline constexpr char KRobotEnergyCount[] = "kOneOnOneRobotEnergyCount";
inline constexpr char KOpen1v1Times[] = "kOpen1v1Times";
// An hour of unlimited lives for joining.
inline constexpr char kJoinReward[] = "1_0_3600";

// Shown values: the last shown, defaulting to the saved energies.
int ShownBlue();
int ShownRed();
// The opponent's energy to show now: offline the opponent stands still at what was last shown.
int CurrentRed();
// Stores what is now shown.
void SaveShown(int blue, int red);

// The lead of blue over red, -0.6 to 0.6; 0 while neither has any.
float Lead(int blue, int red);
// The bar drawn for a lead: the blue part's width and the red number's left-bottom offset.
float BlueWidth(float lead);
float RedNumberX(float lead);

// The parts that both the window and the banner draw the bar with.
struct Bar {
    Ref<Node> blueFill;   // the blue part, its width the lead
    Ref<Node> redNumRect; // the red number, moved with the lead
    Ref<TextLabelEx> blueNum, redNum;
    Ref<Node> blueCrown, redCrown;

    void DrawLead(float lead) const;
    void Draw(int blue, int red) const;
};

// The player's name, or "Player" without one.
std::string PlayerName();
// An opponent from the name table, never one with the player's own name; nothing when a drawn row is missing.
std::optional<int> DrawOpponent();
const PlayerNameVo* Opponent();

// Joins the race against a drawn opponent, now before the end. The hour of lives is granted at once (the banner's
// way) or kept for the window's start sequence to grant. False when nothing happened.
bool Join(bool grantNow);
// Whether the match is over with the player ahead or level, and so can be claimed.
bool CanClaim();
// Settles a won match and grants the prize, once. False when there was nothing to claim.
bool ClaimWin(const RewardConfigSet& prize);
// Settles a lost match. False when there was no lost match.
bool Continue();
// The prize of a won match, or nothing when the game has none set.
std::optional<RewardConfigSet> Prize();

}
