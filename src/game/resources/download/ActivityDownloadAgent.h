// Downloads one live event in one theme. What differs between events is their row of ActivityContent.
#pragma once

#include "game/resources/download/ActivityContent.h"
#include "game/resources/download/BaseDownloadAgent.h"

class BaseActivityDownloadAgent final : public BaseDownloadAgent {
public:
    explicit BaseActivityDownloadAgent(const ActivityContent& content);
    // Null for an event without remote content.
    static std::shared_ptr<BaseActivityDownloadAgent> Create(ActivityType type);

    // Prepares the request; the caller queues the agent. Offline, it answers false at once.
    void DownloadActivity(Callback<bool> callback, ActivityTheme theme);
    void SetActivityTheme(ActivityTheme theme);
    // The theme that the event wears now.
    static ActivityTheme CurrentTheme(ActivityType type);

    bool HasDownloaded() const override;
    void SetDownloadedState() override;
    Routine DownloadAssets() override;
    Routine CheckDownloadAssets() override;

    const ActivityContent& content;

private:
    void DownloadCompleted(bool isAllCompleted) override;
    void SendDowloadEvent(bool isAllCompleted) const;

    ActivityTheme activityTheme = ActivityTheme::None;
};
