// The tutorials.
#pragma once

namespace GuideMgr {

// The player is being shown how to swap two specials, so a tap must not fire one.
bool IsInCombineSpecialGuide();

}
