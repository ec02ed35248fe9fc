// The delayed-release queue: a path that ResU was asked to release goes five seconds of game time later, so that a
// window which is closed and opened again finds its assets still there.
#pragma once

#include "game/core/Singleton.h"

class ResUnloadMgr final : public ComponentSingleton<ResUnloadMgr> {
public:
    // A path that is queued already keeps its time.
    void AddUnload(const std::string& realPath);
    void RemoveUnload(const std::string& realPath);
    void UnloadAll();

private:
    struct Waiting {
        std::string path;
        float dueTime = 0;
    };

    void OnUpdate() override;
    void UnloadFirst();

    std::vector<Waiting> waiting; // in order of due time

    COMPONENT(ResUnloadMgr, Component);
};
