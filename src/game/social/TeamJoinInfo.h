// The team tab while the player is in no team: a list of recommended teams or those found by name, and a form that
// makes a new team for 100 coins.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Delay.h"
#include "game/social/TeamRecords.h"

class ButtonEx;
class TeamBadge;
class TextInput;
class TextLabelEx;

// One team of the list.
class TeamInfoCell final : public Component {
public:
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, teamMemberTxt, requireTxt;
    Ref<ButtonEx> viewBtn, viewGrayBtn, clickBtn;
    int curTeamId = -1;

    void SetData(const TeamRecommendationData& team, const std::vector<std::string>& applied);
    void OnViewBtnClick();
    void OnViewGrayBtnClick();
    void OnClick();

    COMPONENT(TeamInfoCell, Component);
};

class TeamJoinInfo final : public Component {
public:
    static constexpr int kCreateCost = 100;
    static constexpr int kMaxTeams = 50;
    static constexpr int kLevelStep = 50;

    Ref<ButtonEx> joinBtn, createBtn;
    Ref<Node> joinSelectObj, createSelectObj, joinContent, createContent;
    Ref<TextInput> teamInput;
    Ref<ButtonEx> searchBtn, cancelSearchBtn, showSuggestBtn;
    Ref<Node> recommendationObj, noResultObj, listContent, cellTemplate;
    Ref<TeamBadge> teamBadge;
    Ref<ButtonEx> chooseBadgeBtn, teamTypeReduceBtn, teamTypeAddBtn, requiredLvReduceBtn, requiredLvAddBtn,
        createTeamBtn;
    Ref<TextInput> teamNameInput, teamDescInput;
    Ref<TextLabelEx> selectTeamTypeTxt, selectRequiresLvTxt;
    Ref<Node> loadingObj;

    int curBadge = 1;
    std::string curTeamName;
    std::string curTeanDesc;
    int curTeamType = 1;
    int curTeamRequireLv = 0;
    int curTeamRequireKey = 0;
    bool isShowSearch = false;
    std::vector<TeamRecommendationData> teamRecommendationDatas;
    std::vector<std::string> applyList;
    bool isCreateOpSuccess = false;

    void InitView();
    void ShowTeamList(bool isSearch);
    // The banner went away: the list takes its room.
    void OnRemoveAds();
    void RefreshBadge(int selectBadge);
    // What the name field takes: ASCII letters and digits.
    static bool IsNameCharacter(char32_t c);
    static bool IsDescCharacter(char32_t c);
    // The fields' filters, a character at a time, and their check of the whole text after each change.
    char32_t ValidateAlphanumericInput(const std::string& text, int charIndex, char32_t addedChar);
    char32_t ValidateAlphanumericInput_Desc(const std::string& text, int charIndex, char32_t addedChar);
    void CheckInput(const std::string& newText);
    void CheckInput_Desc(const std::string& newText);

    void OnJoinTabClick();
    void OnCreateTabClick();
    void OnSearchBtnClick();
    void OnCancelSearchBtnClick();
    void OnSuggestBtnClick();
    void OnBadgeBtnClick();
    void OnRequiredLvBtnClick();
    void OnRequiredLvReduceBtnClick();
    void OnTypeAddBtnClick();
    void OnTypeReduceBtnClick();
    void OnCreateTeamBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowLoading();
    void HideLoading();
    void OnSuggestBack(const TeamRecommendationListData* listData);
    void OnSearchBack(const std::vector<TeamRankData_DB>* teams);
    void ShowNoResult();
    void OnTeamApply();
    void OnCreateTeam(bool isSuccess);
    void OnCreateTimeout();
    void ShowFormLabels();
    void ReadApplied();

    std::vector<Ref<TeamInfoCell>> cells;
    DelayHandle createTimeout;

    COMPONENT(TeamJoinInfo, Component);
};
