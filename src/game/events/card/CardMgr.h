// The card collection: seasons, packs and badges.
#pragma once

#include "game/core/Singleton.h"
#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

struct CardDeckVo;
struct CardVo;
struct ReceiveCardData;
struct TeamMemberData;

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

    // Giving and asking for cards in the team. Gifts are counted per day (the day turns at 08:00 UTC), requests
    // refill 24 hours after the one that used them up.
    int GetDailyRemainSendTimes();
    bool CanResetSendTimes();
    // The season is open, gifts are left, and the player holds a spare copy of this ordinary card.
    bool CanSendCard(int cardId);
    int GetDailyMaxSendTimes();
    void ConsumeSendTimes();
    bool CanRequestCard();
    void UpdateRequestState();
    // When the next request becomes possible, in ms; 0 while requests are left.
    int64_t GetNextRequestTime();
    void ConsumeRequestTimes();
    // The player's team mates, without the player. `loadFailed` tells a team that could not be read from no team
    // at all; both come with no list.
    void GetTeamMemberDatas(Callback<const std::vector<TeamMemberData>*, bool> callback);
    // Gives a spare copy to a team mate, from the chat's request bubble or from the card detail window.
    void SendCardInTeamChat(int cardId, const TeamMemberData& member);
    void SendCardInCardDetail(int cardId, const TeamMemberData& member);
    void SendCard(int cardId, const TeamMemberData& member);
    void OnSendCardSuccess(int cardId);
    // Reads one gift as a team mate's game wrote it; false for anything that is not a gift of this season.
    bool TryBuildReceiveCardDataFromFirebaseStr(const std::string& gift, std::vector<int>& cardIds,
                                                ReceiveCardData& data);
    // Puts up to `maxCount` of the pending gifts into the album, oldest first, and says which were new.
    std::vector<ReceiveCardData> ApplyPendingReceiveCards(int maxCount);
    void OnReceiveCardAlertClosed();
    void OnReceiveCardShowLoadFailed(const std::string& path);
    // Asks the team for a card the player lacks.
    void RequestCard(int cardId);
    void OnRequestCardSuccess(bool success, int cardId);

private:
    std::vector<RewardConfig> _replaceRewardConfigs;
    bool _isReadingReplacements = false;
};
