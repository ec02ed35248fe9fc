// The card collection: seasons, packs and badges.
#pragma once

#include "game/core/Singleton.h"
#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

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
    static bool HaveCardPackReward(const RewardConfigSet& rewards) {
        return std::ranges::any_of(rewards.rewardConfigList,
                                   [](const RewardConfig& r) { return IsCardPack(r.itemId); });
    }
    static int GetCardPackLevelByItemId(int itemId) { return itemId % 10; }
    // The key of the window that opens packs.
    static std::string GetOpenCardAlertPath();
    // The short line that says what a pack of this level holds.
    static std::string GetCardPackSimpleDesc(int level);
    // The template of a pack's icon with its count.
    static std::string GetCardPackItemWithNumPath();

    void Init();
    void InitDownloadedSeasonList();
    void CheckCardRes();
    void CheckBadgeRes();
    void CheckCardPackReissue();
    void CheckProfileCardData();

    bool CanShowCardMain();
    // Cards that team mates gave, each as head_border_cardId_periodId_name.
    void OnReceiveCard(const std::vector<std::string>& gifts);
    // Whether the season of the card collection has ended.
    bool IsSeasonEnd();
    // The picture of a pack of that level with its count on it.
    static std::string GetCardPackIconWithNumPath(int level);
    // What is given in place of a pack of that level while cards are hidden.
    std::optional<RewardConfig> GetReplaceRewardConfig(int level);
    bool HaveBadge(int badgeId);
    bool IsBadgeDownloaded();
    // The badge that completing the running season's collection gives; 0 while no season runs.
    int GetBadgeIdThisCollect();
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

    // Opens the packs of a reward, one for each unit of their counts, or calls back at once when it holds none.
    void ShowOpenCardPackAlert(const RewardConfigSet& rewards, int openType, Callback<> endCallback = {},
                               bool autoCheckDeckCompleted = true);
    void ShowOpenCardPackAlert(const RewardConfig& reward, int openType);
    // Hands packs of these levels to the pack window that a reward box opened, to open from `startPos`. False when
    // the window is no pack window.
    bool OpenCardPackInRewardBox(Ref<BaseAlert> window, const std::vector<int>& packLevels, Vec3 startPos,
                                 Callback<> endCallback, Callback<> hideFirstPack);
    // Announces decks that packs have completed, and then goes on.
    void CheckCompleteDeckNotify(Callback<> next = {});
    // Offers the cards that team mates sent, when nothing else is on screen.
    void ShowReceiveCard();

private:
    std::vector<RewardConfig> _replaceRewardConfigs;
    bool _isReadingReplacements = false;
};
