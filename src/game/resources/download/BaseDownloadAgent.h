// A download agent stands for one piece of remote content: its asset paths, whether it is recorded as present, and how
// to record it. Make a new one for each request, with std::make_shared; ResMgr runs them one at a time.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Routine.h"

ENUM(DownloadState, None = 0, Start = 1, Downloading = 2, Succeeded = 3, Failed = 4);

class BaseDownloadAgent : public std::enable_shared_from_this<BaseDownloadAgent> {
public:
    virtual ~BaseDownloadAgent() = default;

    // In download order.
    const std::vector<std::string>& GetPaths() const { return assetPaths; }
    // It gets true when the content is present, as every answer from outside reaches the game.
    void SetDownloadCallback(Callback<bool> callback);
    DownloadState State() const { return state; }

    virtual bool HasDownloaded() const = 0;
    virtual void SetDownloadedState() = 0;

    // Fetches the paths one by one, records the content if all arrive, and calls back.
    virtual Routine DownloadAssets();
    // Records the content if the download cache holds all of it. Fetches nothing and never calls back.
    virtual Routine CheckDownloadAssets();

    // How long one try may take, in real seconds.
    static float TimeLimit();

protected:
    BaseDownloadAgent(std::string name, std::vector<std::string> paths)
        : name(std::move(name)), assetPaths(std::move(paths)) {}

    virtual void DownloadCompleted(bool isAllCompleted);
    Routine DownloadEveryPath();

    std::string name; // for the log
    std::vector<std::string> assetPaths;
    Callback<bool> downloadCallback;
    DownloadState state = DownloadState::None;

private:
    // Both raise `done` when the path arrives.
    Routine DownloadPath(std::string path);
    Routine TryDownload(std::string key, float timeLimit);

    size_t done = 0;
};
