// Keeps a copy of the log, warnings aside, in numbered files under "CatchLog" in the data folder. Each run starts at
// the next hundred, and only the newest 30 files of earlier runs stay.
#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

class LocalCatchLogMgr final : public Component {
public:
    bool test = true; // logs the file's path at the start
    int maxInfoLen = 10000;

private:
    void OnCreate() override;
    void OnDestroy() override { listener.reset(); }
    // Any thread; the log calls one listener at a time.
    void Append(LogLevel level, std::string_view message);
    std::string Path() const;

    std::string folder;
    int64_t curName = 0;
    int cueInfoLen = 0; // entries in the current file
    std::optional<Log::Listener> listener;

    COMPONENT(LocalCatchLogMgr, Component);
};
