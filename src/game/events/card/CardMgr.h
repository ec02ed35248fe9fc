// The card album: a seasonal collection. Packs open into cards of one to five stars, cards make decks, the decks of a
// season make its set; duplicates turn into stars, a deck pays as its last card arrives, a whole set pays a big reward
// and a badge and starts the next round of collecting. The player's side is PlayerCardData, saved after every change.
#pragma once

#include "engine/core/OrderedMap.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LabelColorType.h"
#include "game/core/PaidPeriods.h"
#include "game/core/Singleton.h"
#include "game/ui/windows/BaseAlert.h"

struct CardDeckVo;
struct CardPackVo;
struct CardRewardBoxVo;
struct CardSetVo;
struct CardRequest;
struct CardVo;
struct PlayerCardData;
struct ReceiveCardData;
struct TeamMemberData;

struct CardDeckData {
    int Id = 0;
    const CardDeckVo* Vo = nullptr;
    std::vector<int> CardIds;
};

// The odds of one pack level in the running season.
struct CardPackConfig {
    int Id = 0;
    int Level = 0;
    int CardNum = 0;
    OrderedMap<int, int> ProbabilityDic;                   // star level -> percent, in the order written
    std::optional<OrderedMap<int, int>> SpecialDicIn4Star; // level 4: pity step 3..5 -> percent
    int SpecialIn5Star = 0;                                // level 5: percent for a deck's last card
};

class CardMgr : public SingletonClass<CardMgr> {
public:
    struct SeasonTimeData {
        int PeriodId = 0;
        int64_t StartTimeStamp = 0;
        int64_t EndTimeStamp = 0;
    };

    static constexpr std::string_view kOpenCardPackAlertKey = "Prefabs_remote/UI/Card/Common/OpenCardPackAlert";
    static constexpr std::string_view kReceiveCardAlertKey = "Prefabs_remote/UI/Card/Common/ReceiveCardAlert";

    // The app version that ran before an update.
    static inline std::string _oldVersion;
    static void RecordOldVersion(const std::string& version) { _oldVersion = version; }
    // Forgets which card content was downloaded.
    static void ResetResFlag();

    // --- Seasons and the record ---

    void Init();
    void ParseOpenInfo();
    int CalcSeasonId();
    int GetSeasonId();
    void SetSeasonId(int seasonId) { _curSeasonId = seasonId; }
    int GetPeriodId(int seasonId);
    // 0 when the season has no period.
    int GetCurPeriodId();
    int64_t GetStartTimeStamp();
    int64_t GetEndTimeStamp();
    int GetPlayerDataSeasonId();
    bool IsPlayerCardDataValid();
    bool IsPlayerCardDataMapValid();
    bool IsDownloaded(int periodId);
    bool IsReachOpenLevel();
    int GetUnlockLevel() const { return _unlockLevel; }
    bool IsSeasonOpen();
    // Whether the album is shown to the player: every screen, reward and event that offers it asks this.
    bool CanShowCardMain();
    // Whether the record belongs to a past season.
    bool IsSeasonEnd();
    bool IsNeedUpdate() { return GetSeasonId() < 1; }
    bool CanOpenStartNotifyAlert();
    bool CanOpenEndNotifyAlert();
    void InitPlayerData();
    void PruneInvalidPeriodReceiveCards();
    // Starts the record afresh in the album's season; lifetime totals, badges and an owed set reward stay.
    void UpdatePlayerSeasonData();
    void ResetSendTimes();
    void ResetRequestTimes();
    // Moves the album to the season running now. The record it replaces, and the packs it empties, are kept until
    // the next settling, for a clock that stood ahead when it ran.
    void Settle();
    // The album a settling made while the clock stood ahead replaced, taken back now that the clock has come back:
    // the player goes on in the season they were in, with its cards, stars and packs. What the seasons met ahead
    // added for good (the totals, the badges, an owed set reward, the days whose gifts were given) stays.
    void TakeBackAlbumLetGoAhead();
    // The running season whose start notice and free pack a clock that stood ahead showed starts without them.
    void StartSeasonStartedAhead();
    void ResetAllDatas();
    void ClearPackItems();

    std::vector<const CardVo*> GetCards();
    int GetAllCardCount();
    std::vector<CardDeckData> GetCurSeasonDecks();
    int GetCurSeasonDeckCount();
    CardDeckData GetCurSeasonDeckData(int deckId);
    int GetDeckIdByIndex(int index);
    int GetDeckCardCount(int deckId);
    // The set row of the current round of collecting; after the last row, the last again.
    const CardSetVo* GetCardSetVo();
    const CardVo* GetCardVo(int cardId);
    const CardDeckVo* GetCardDeckVo(int deckId);
    const std::vector<const CardSetVo*>& GetCurSeasonSets();

    // --- Collecting ---

    // Every card that enters the album comes through here: a duplicate adds stars, the last card of a deck pays the
    // deck at once, the last card of the set records the set's reward as owed.
    void CollectOneCard(int cardId);
    void AddStar(int count);
    void AddCollectDeckTimes();
    // Takes one copy away; never the last.
    void RemoveCard(int cardId);
    void RecordBigReward();
    void CollectCurBadge();
    void CollectBadge(int badgeId);
    // Ends a round of collecting: the cards go, the stars stay.
    void SettleOneCollect();
    void SetCardShowInOpen(int cardId, bool isShow);
    void SetCardShowInDeckAlert(int cardId, bool isShow);
    void CacheCompleteDeckIds(const std::vector<int>& deckIds);
    void ClearCacheCompleteDeckIds() { _tempShowCompleteDeckIds.clear(); }
    const std::vector<int>& CachedCompleteDeckIds() const { return _tempShowCompleteDeckIds; }

    bool HaveCard(int cardId);
    int GetCollectCardCount(int cardId);
    int GetCurCollectCardCount();
    bool IsCollectAllCardsThisTime();
    int GetStarCount();
    int GetCollectTimes();
    bool HaveNextCollect();
    int GetCurProgressInDeck(int deckId);
    bool IsDeckCompleted(int deckId);
    int GetCompleteDeckCount();
    std::vector<const CardVo*> GetLackCardsInDeck(int deckId);
    std::vector<int> GetOwnCardIdsThisDeck(int deckId);
    int GetNormalNotHaveCardCountInDeck(int deckId);
    int GetNewCountInDeck(int deckId);
    bool IsCardShowInOpen(int cardId);
    bool IsCardShowInDeckAlert(int cardId);
    bool IsSpecialCard(int cardId);
    static bool IsSpecialCard(const CardVo* card);
    int GetCompleteDeckIdThisTime(int cardId);
    std::vector<int> GetCompleteDeckIdsThisTime(const std::vector<const CardVo*>& cards);
    std::vector<int> GetCompleteDeckIdsThisTime(const std::vector<int>& cardIds);
    const CardVo* GetLastNewCardInDeck(int deckId, const std::vector<const CardVo*>* excludeCardList);
    const CardVo* GetLastNewCardInDecks(const std::vector<const CardVo*>* excludeCardList);
    static const CardVo* GetRandomCard(const std::vector<const CardVo*>& cards);
    std::optional<RewardConfig> GetDeckRewards(int deckId);
    std::optional<RewardConfigSet> GetSetRewards();
    bool HaveBigRewardClaim();
    std::string GetCoinBigRewardCountStr();
    std::string GetItemBigRewardCountStr();
    // The badge that completing the current set gives; 0 without one.
    int GetBadgeIdThisCollect();
    std::string GetCurCardSetThemeName();
    // The same name as the table holds it, without the shaping for display.
    std::string GetCurCardSetThemeName_WithoutLocation();
    std::string GetCardSetThemeNameByBadgeId(int badgeId);
    std::string GetDeckName(int deckId);
    bool IsCompleteDeckNotify();
    std::string GetDeckCompleteNotifyAlertPath();
    // Announces the decks that were completed since the last notice, and then goes on; false when there were none.
    bool CheckCompleteDeckNotify(Callback<> endCallback = {});

    // --- Star boxes ---

    // The boxes that the current set offers for stars, in the order shown; empty without a set.
    std::vector<std::string> GetCardRewardBoxIds();
    const CardRewardBoxVo* GetCardRewardBoxVo(const std::string& id);
    // Some box of the current set costs no more stars than the player holds.
    bool CanExchangeAnyBoxReward();

    // --- Packs ---

    static bool IsCardPack(int itemId) { return IsCardPackItem(itemId); }
    static bool HaveCardPackReward(const RewardConfigSet& rewards) {
        return std::ranges::any_of(rewards.rewardConfigList,
                                   [](const RewardConfig& r) { return IsCardPack(r.itemId); });
    }
    static int GetCardPackLevelByItemId(int itemId) { return IsCardPack(itemId) ? itemId % 10 : 1; }
    static int GetItemIdByCardPackLevel(int level) { return std::clamp(level, 1, 5) + 60; }
    static std::vector<int> GetCardPacksInConfigSet(const RewardConfigSet& rewards);
    void CostCardPackItem(int level);
    const std::vector<const CardPackVo*>* GetCardPacks();
    const CardPackVo* GetCardPackVo(int level);
    const CardPackVo* GetCardPackVoByItemId(int itemId);
    const CardPackConfig* GetCardPackConfig(int level);
    std::string GetTitle(int level);
    // The short line that says what a pack of this level holds.
    static std::string GetCardPackSimpleDesc(int level);
    std::string GetCardPackDetailDesc(int level);
    void OpenCardPackDetailAlert(int level);
    std::string GetCardPackIconPath(int level);
    // The picture of a pack of that level with its count on it.
    static std::string GetCardPackIconWithNumPath(int level);
    // The template of a pack's icon with its count.
    static std::string GetCardPackItemWithNumPath();
    // What is given in place of a pack of that level while cards are hidden.
    std::optional<RewardConfig> GetReplaceRewardConfig(int level);

    // Takes one pack of the level from the inventory and draws its cards, highest first. Drawing does not collect.
    std::vector<const CardVo*> OpenCardPackByLevel(int level, bool isFirst);
    std::vector<const CardVo*> GetNewCards(const std::vector<const CardVo*>& cards);
    bool HaveNewCard(const std::vector<const CardVo*>& cards, const std::vector<const CardVo*>* newCardList);
    static void SortCardsByLevel(std::vector<const CardVo*>& cards);
    static void ParseCardPackProbabilityConfig(std::string_view text, OrderedMap<int, int>& into);
    static std::optional<OrderedMap<int, int>> Parse4StarCardPackSpecialConfig(std::string_view text);

    // The key of the window that opens packs.
    static std::string GetOpenCardAlertPath() { return std::string(kOpenCardPackAlertKey); }
    // Opens the packs of a reward, one for each unit of their counts, or calls back at once when it holds none.
    void ShowOpenCardPackAlert(const RewardConfigSet& rewards, int showBlackBg, Callback<> endCallback = {},
                               bool autoCheckDeckCompleted = true);
    void ShowOpenCardPackAlert(const RewardConfig& reward, int showBlackBg);
    void ShowOpenCardPackAlert(const std::vector<int>& packLevels, int showBlackBg, Callback<> endCallback,
                               const std::string& title, bool autoCheckDeckCompleted);
    // Hands packs of these levels to the pack window that a reward box opened, to open from `startPos`. False when
    // the window is no pack window.
    bool OpenCardPackInRewardBox(Ref<BaseAlert> window, const std::vector<int>& packLevels, Vec3 startPos,
                                 Callback<> endCallback, Callback<> hideFirstPack);

    // --- Content and downloads ---

    void InitDownloadedSeasonList();
    bool IsDownloadedCurSeasonRes() { return IsDownloaded(GetCurPeriodId()); }
    void SetDownloaded(int periodId);
    void SaveDownloadedPeriodList();
    bool CanDownloadRes();
    void CheckCardRes();
    bool CanDownloadBadgeRes();
    void CheckBadgeRes();
    bool IsBadgeDownloaded();
    void SetBadgeDownloaded();
    // Packs left in the inventory when the game stopped are opened into the album at the next start.
    void CheckCardPackReissue();
    void CheckProfileCardData();
    bool HaveBadge(int badgeId);
    int GetCurBadgeId();
    int GetBadgeCountThisSeason();
    bool HaveBadgeThisCollect() { return GetBadgeIdThisCollect() >= 1; }
    bool IsBadgeShowInMain() { return HaveBadgeThisCollect(); }
    // The name and the mask of the current set's badge; empty without one.
    std::string GetCurBadgeName();
    std::string GetCurBadgeIconMaskPath();
    void SaveDownloadedBadges();
    // Releases every badge picture at once, when the home screen's tab bar goes.
    void UnloadAllBadgeRes();

    std::string GetCurSeasonPrefabPath();
    std::string GetDeckThemePath(int deckId);
    std::string GetCardFrontNoAtlasPath(int cardId);
    // The atlas that holds the card's small front, which a team chat's request shows.
    std::string GetCardFrontAtlasPath(int cardId);
    // The "+n" tag over a duplicate card, in its deck's colour; empty for an unknown card.
    std::string GetCardTagPath(int cardId);
    // The atlas of the frames, stars and tags that every season's cards share.
    static std::string GetCardAtlasPath() { return "Common_Card_remote"; }
    std::string GetProgressRewardBoxIconName();
    std::string GetSeasonAlertPath(std::string_view name);
    std::string GetDeckAlertPath() { return GetSeasonAlertPath("DeckAlert"); }
    std::string GetCardStartNotifyAlertPath() { return GetSeasonAlertPath("CardStartNotifyAlert"); }
    std::string GetCardEndNotifyAlertPath() { return GetSeasonAlertPath("CardEndNotifyAlert"); }
    std::string GetExchangeBoxRewardAlertPath() { return GetSeasonAlertPath("CardExchangeRewardBoxAlert"); }
    std::string GetRequestCardWithSelectionAlertPath() { return GetSeasonAlertPath("RequestCardWithSelectionAlert"); }
    std::string GetTeamChatCardItemPath(bool isMe);
    // The two banners of a deck's row in the request window; empty for an unknown deck.
    std::string GetRequestCardBannerPath(int deckId);
    std::string GetRequestCardInnerBannerPath(int deckId);
    // The outline of a card's labels: its deck's.
    LabelColorType GetLabelColorType(int cardId);
    static std::string GetCardHelpAlertPath() { return "Prefabs_remote/UI/Card/Common/CardHelpAlert"; }
    static std::string GetCardMainShowBadgeAlertPath() {
        return "Prefabs_remote/UI/Card/Common/CardMainShowBadgeAlert";
    }

    // Opens the start notice of the season or of its next round; its free pack is granted as it opens, unless the
    // set window that ended the round granted it already.
    void OpenCardStartNotifyAlert(Callback<> callback, Callback<> endCallback, Callback<const std::string&> loadFailed,
                                  bool usePopSkipBlack, bool fromAutoPopupQueue, bool packGranted = false);
    // The free pack of the next round, granted with the end of the round so that a game stopped before its notice
    // still gets it (the next start opens it): whether it was granted.
    bool GrantNextRoundPack();
    // What the start notice's opening records: the record starts the season when it has none, and the album shows.
    void OnStartNotifyOpened();

    // The album's three tutorials.
    static constexpr int kGuideFirstPack = 1020;
    static constexpr int kGuideAlbum = 1021;
    static constexpr int kGuideDecks = 1022;
    bool CanShowGuide1();
    void ShowGuide1();
    bool CanShowGuide2();
    void ShowGuide2();
    bool CanShowGuide3();
    void ShowGuide3();

    // --- Team mates ---

    // Cards that team mates gave, each as head_border_cardId_periodId_name.
    void OnReceiveCard(const std::vector<std::string>& gifts);
    // Offers the cards that team mates sent, when nothing else is on screen.
    void ShowReceiveCard();

    // Giving and asking for cards in the team. Gifts are counted per day (the day turns at 08:00 UTC), requests
    // refill 24 hours after the one that used them up.
    int GetDailyRemainSendTimes();
    // Once for each of the game's days: a clock turned back to a day whose gifts were given out, or forward to it
    // again, gives none, nor does a day before the save's first.
    bool CanResetSendTimes();
    // The game's days whose gifts were given out.
    PaidPeriods SendDays();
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
    // `asked` is the time of the request the card answers (ms), 0 for a card not asked for.
    void SendCardInTeamChat(int cardId, const TeamMemberData& member, int64_t asked = 0);
    void SendCardInCardDetail(int cardId, const TeamMemberData& member);
    void SendCard(int cardId, const TeamMemberData& member, int64_t asked = 0);
    // The same, `tapped` by the player in this run (its arrival shows the tip), or finished from before.
    void GiveCard(int cardId, const TeamMemberData& member, int64_t asked, bool tapped);
    void OnSendCardSuccess(int cardId);
    // A card given to a mate is kept in the save from the tap that gives it until it is known to be in the mate's
    // mailbox: first as a help whose request is being closed, then as the card on its way.
    void NoteCardHelp(const std::string& member, int cardId, int64_t asked);
    void ForgetCardHelp(const std::string& member, int64_t asked);
    // Finishes the gifts kept from before, after a read of the team's card requests.
    void FinishPendingGifts(int teamId, const std::vector<CardRequest>& requests);
    // Settles the gifts kept for a team the player is no longer in: a card that never went in comes back.
    void SettleGiftsOfTeamsLeft();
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

    // The card gift offer follows the album's progress: it opens in the season's last five days for a player who
    // holds half of its cards but not all, pauses while every card is held, and closes with the album.
    bool IsCardGiftCanOpen();
    void CheckCardGiftActivity(bool isFinished);
    bool IsCardGiftResReady();
    bool IsCardGiftCollectProgressReached();
    bool IsCardGiftSeasonRemainWithinDays(int remainDays);
    int64_t GetCardGiftEndTime();
    std::string GetCardGiftAlertPath();

    std::vector<int> HadDownloadedSeasonList;

protected:
    void OnInstance() override;

private:
    PlayerCardData& Record();
    void InitCardSets();
    void InitCardDeckMap();
    void InitCardMap();
    void InitCardPackMap();
    CardDeckData ParseCardDeckVo(const CardDeckVo& row);
    const std::vector<const CardVo*>* CardsOfLevel(int level);

    int GetCardLevelByPackConfig(const CardPackConfig& config);
    const CardVo* GetRandomNoRepeatCardByLevel(int level, const std::vector<const CardVo*>& excludeCardList);
    const CardVo* GetRandomNoRepeatCardByLevelInFirstDeck();
    std::vector<const CardVo*> GetAllNewCards();
    const CardVo* GetOneNewCard(const std::vector<const CardVo*>& newCardList,
                                const std::vector<const CardVo*>& excludeCardList);
    const CardVo* GetRandomCardAbove2Level();
    const CardVo* GetRandomNewSpecialCard();
    bool HaveSpecialCard(const std::vector<const CardVo*>& cards, const std::vector<const CardVo*>& newCardList);
    void SetNoNewCardTimes(const std::vector<const CardVo*>& cards, const std::vector<const CardVo*>& newCardList);
    static void ReplaceMinLevelCard(std::vector<const CardVo*>& cards, const CardVo* replaceCard);
    std::vector<const CardVo*> TryOpenCardPackGM(int level);

    OrderedMap<int, SeasonTimeData> _seasonTimes;
    OrderedMap<int, std::vector<const CardSetVo*>> _season2CardSets;
    OrderedMap<int, std::vector<CardDeckData>> _season2Decks;
    OrderedMap<int, std::vector<const CardVo*>> _season2Cards;
    OrderedMap<int, std::vector<const CardPackVo*>> _season2CardPacks;
    OrderedMap<int, std::vector<const CardVo*>> _level2Cards;
    OrderedMap<int, CardPackConfig> _level2CardPackConfigs;
    std::vector<int> _tempShowCompleteDeckIds;
    std::vector<RewardConfig> _replaceRewardConfigs;
    bool _isReadingReplacements = false;
    int _curSeasonId = 0;
    int _unlockLevel = 0;
    bool _isShowReceiveCard = false;
    OrderedMap<int, int> _season2PeriodMap;
};
