// The agents of the remote content that is no live event.
#pragma once

#include "game/resources/download/BaseDownloadAgent.h"

// Content whose record is one preference.
class FlaggedDownloadAgent : public BaseDownloadAgent {
public:
    bool HasDownloaded() const override;
    void SetDownloadedState() override;
    // Forgets the record, and makes it again if the download cache holds the paths as they are listed.
    void ResetRecord();

protected:
    FlaggedDownloadAgent(std::string name, const char* flag, std::vector<std::string> paths)
        : BaseDownloadAgent(std::move(name), std::move(paths)), flag(flag) {}

private:
    const char* flag;
};

struct LowBorderDownloadAgent final : FlaggedDownloadAgent {
    static constexpr const char* kFlag = "kHadDownloadedLowBorderItems";
    LowBorderDownloadAgent();
};

struct MilestoneDownloadAgent final : FlaggedDownloadAgent {
    static constexpr const char* kFlag = "kHadDownloadedMilestone";
    MilestoneDownloadAgent();
};

// Avatars, head borders and name styles.
struct ProfileItemDownloadAgent final : BaseDownloadAgent {
    ProfileItemDownloadAgent();
    bool HasDownloaded() const override;
    void SetDownloadedState() override;

    // The avatar that a decoration chapter brings; empty for the early chapters.
    static std::string AvatarOfChapter(int chapterId);
};

class RescueDownloadAgent final : public BaseDownloadAgent {
public:
    explicit RescueDownloadAgent(int id);
    bool HasDownloaded() const override;
    void SetDownloadedState() override;

private:
    int id;
};

// The animation of the decoration gift.
struct HelpRewardsDownloadAgent final : BaseDownloadAgent {
    HelpRewardsDownloadAgent();
    bool HasDownloaded() const override;
    void SetDownloadedState() override;
};

// The current card season, with what all seasons share. It is recorded by period.
struct CardDownloadAgent final : BaseDownloadAgent {
    CardDownloadAgent();
    bool HasDownloaded() const override;
    void SetDownloadedState() override;
};

// The album badges of all seasons.
struct BadgeDownloadAgent final : BaseDownloadAgent {
    BadgeDownloadAgent();
    bool HasDownloaded() const override;
    void SetDownloadedState() override;
};
