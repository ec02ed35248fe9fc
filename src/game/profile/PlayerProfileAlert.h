// The profile card of one player: avatar, name, team, level and a block of numbers. The player's own card comes from
// the local save at once and has the way into the editor; another player's fills itself from that player's cloud save,
// or, where that save is theirs alone (on a shared server), from their public record.
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Delay.h"
#include "game/ui/windows/BaseAlert.h"

class Image;
class ResQueue;
class TeamBadge;
class TextLabelEx;
class UserAvatar;
class UserName;

// What the card of another player is opened with. Only the id, the badge, the level, the team, the keys and the
// first-try wins change what it shows; the save supplies the rest.
struct PlayerProfileArgs {
    std::string playerId;
    std::string playerName;
    int headIconId = -1;
    int boardId = -1;
    int nameStyleId = 0;
    int badgeId = 0;
    int lv = -1;
    int teamId = -1;
    std::string teamName;
    int teamBadge = -1;
    int key = 0;
    bool isTeamDataChange = false;
    bool hasPlayerData = false;
    int firstWinCount = -1;
};

class PlayerProfileAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/PlayerProfileAlert";
    // How long another player's save may take.
    static constexpr float kLoadTimeoutSeconds = 10;

    bool isMyProfile = false;
    int teamId = -1;
    std::string curPlayerId;
    bool isLoadingProfile = false;
    DelayHandle loadProfileTimeout;
    std::vector<std::string> infoKeyList;
    ValueMap tmpInfos;

    Ref<Node> topBg, topBg_LevelPass;
    Ref<TextLabelEx> titleTxt;
    Ref<Node> content, topContent, bgRect, scrollMask, scrollBg, scrollRect;
    Ref<Node> closeBtn, editBtn, teamBtn;
    Ref<UserAvatar> playerAvatar;
    Ref<UserName> playeName;
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, lvNumTxt, firstWinStatsTxt, helpsMadeStatsTxt, helpsReceivedStatsTxt,
        highestWinStatsTxt, daysSignedStatsTxt, storiesCompeletedStatsTxt, totalKeyStatsTxt, highestKeyStatsTxt,
        leaguesWonStatsTxt, levelPassLvTxt, levelPassLvNumTxt, levelPassLvKeyTxt, cardSetStatsText, cardDeckStatsText;
    Ref<Image> highestWinStatsImg, highestKeyStatsImg, levelPassLvBgImg, levelPassLvKeyBgImg, levelPassLvKeyImg;
    Ref<Node> loadingObj, levelPassStatsObj, lvBgObj, lvNumObj, levelPassLvBgObj, levelPassLvNumObj;

    // The player's own card.
    static void Show(int openAnimation, int showBlackBgType);
    // Another player's.
    static void Show(const PlayerProfileArgs& args);

    void InitView();
    void InitView(const PlayerProfileArgs& args);
    void RefreshProfile();
    void StopLoadingProfile();
    static std::string GetData(const ValueMap& saves, std::string_view key);
    void RefreshHighestWinStats(int count);
    void ShowLvInfo(int lvNum, int keyNum, int totalKeyNum);
    void ShowMyInfo();
    void ShowInfo(const ValueMap& record, const PlayerProfileArgs& args);
    void ShowInfo_NoServerData();
    void OnEditBtnClick();
    void OnTeamBtnClick();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void PreClose() override;
    void SetUIPosition();
    void OnServerAnswer(bool success, const ValueMap& record, const PlayerProfileArgs& args);
    void ShowStoriesCompleted(const ValueMap& saves);
    void ShowDaysSigned(const ValueMap& saves);
    void ShowCards(const ValueMap& saves);
    // The total and the current keys of the save's level pass.
    std::pair<int, int> ShowLevelPass(const ValueMap& saves, int key);
    void RefreshTeamMember(const ValueMap& saves, const PlayerProfileArgs& args, int shownLevel, int keys, int badge);

    COMPONENT(PlayerProfileAlert, BaseAlert);
};
