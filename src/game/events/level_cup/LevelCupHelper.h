// The player's side of the two cups: what a won level adds to the player's cup count and rank.
#pragma once

namespace LevelCupHelper {
// Adds the cups of a won level and sends the own row, joining the group first when there is no group id yet.
void AddMyCup(int cupNum);
bool IsJoining();
void OnJoinCupSuccess();
void OnJoinCupFailed();
}

namespace LevelHamburgerCupHelper {
void AddMyCup(int cupNum);
bool IsJoining();
void OnJoinCupSuccess();
void OnJoinCupFailed();
}
