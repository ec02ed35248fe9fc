// The card collection: seasons, packs and badges.
#pragma once

#include "game/core/Singleton.h"
#include "game/rewards/RewardConfig.h"

struct CardDeckVo;
struct CardVo;

struct CardDeckData {
    int Id = 0;
    const CardDeckVo* Vo = nullptr;
    std::vector<int> CardIds;
};

class CardMgr : public SingletonClass<CardMgr> {
public:
    // The app version that ran before an update.
    static inline std::string _oldVersion;
    // Forgets which card content was downloaded.
    static void ResetResFlag();
    static bool IsCardPack(int itemId) { return itemId >= ItemId::Item_CardPack1 && itemId <= ItemId::Item_CardPack5; }

    void Init();
    void InitDownloadedSeasonList();
    void CheckCardRes();
    void CheckBadgeRes();
    void CheckCardPackReissue();
    void CheckProfileCardData();

    bool CanShowCardMain();
    // What is given in place of a pack of that level while cards are hidden.
    std::optional<RewardConfig> GetReplaceRewardConfig(int level);
    bool HaveBadge(int badgeId);
    bool IsBadgeDownloaded();
    void SetBadgeDownloaded();
    bool IsDownloaded(int periodId);
    void SetDownloaded(int periodId);

    int GetSeasonId();
    // 0 when the season has no period.
    int GetCurPeriodId();
    std::vector<const CardVo*> GetCards();
    std::vector<CardDeckData> GetCurSeasonDecks();
    std::string GetDeckThemePath(int deckId);
    std::string GetCardPackIconPath(int level);

private:
    std::vector<RewardConfig> _replaceRewardConfigs;
};
