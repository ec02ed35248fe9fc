// Moves bundle requests between the two content networks and their two folders, unless the bundle provider does its own
// falling back (BundleProvider::UseCachedBundleFiles).
#pragma once

#include "game/core/Singleton.h"

#include <string>

class RemotePathU final : public SingletonClass<RemotePathU> {
public:
    void OnInstance() override;
    static std::string TransformURL(const std::string& url);

    // After a failed download: the other network from now on.
    void TogglePath();
    // Development builds only. Both flip a switch and return its new state.
    bool ChangeToReleasePath();
    bool ChangeToAlibabaPath();
    void ResetChangePath();

    static inline bool togglePath = false;
    static inline bool toggleToRelease = false;
    static inline bool isTestAlibabaCloud = false;
};
