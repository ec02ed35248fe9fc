// Which kind of build is running, and the switches that the debug tools set. None of them is saved.
#pragma once

#include "game/core/QVConst.h"

#include <string>

namespace DebugMgr {

inline bool IsDevMode() { return QVConst::kDebugMode < 1; }
inline bool IsReleaseMode() { return QVConst::kDebugMode == 2; }
inline bool IsBetaMode() { return false; }

// A sound named like the first of a pair plays as the second.
inline std::string TestReplaceFromAudio1, TestRreplaceToAudio1;
inline std::string TestReplaceFromAudio2, TestRreplaceToAudio2;
inline std::string TestReplaceFromAudio3, TestRreplaceToAudio3;

inline int TestDoubleWeightColorStep = 0;
inline bool IsSpinDebug = false;
inline bool IsSpinAdDebug = false;
inline int DebugFps = 0; // the target frame rate, when 1 or more
inline bool IsTestWeakInternet = false;
inline bool DebugRuvEvent = false; // development builds send analytics only when set

} // namespace DebugMgr
