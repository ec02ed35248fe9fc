// The recurring gift of the decoration story.
#pragma once

namespace HelpRewardsU {

// Forgets that the gift scene's character was downloaded.
void ResetDowload();

}
