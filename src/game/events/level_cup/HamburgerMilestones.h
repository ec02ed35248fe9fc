// The hamburger cup's milestones: which the account has paid in the running cup.
#pragma once

namespace HamburgerMilestones {

// Milestone row `index` of the running hamburger cup was paid, on this device or on the account's other one (its note
// comes in with its copy, kept with the cup's end).
bool Paid(int index);

}
