// Giving a spare card to a team mate: the list of mates with a name search, the question before it goes, and the hint
// for a player without a team.
#pragma once

#include "game/social/TeamMemberData.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class ResQueue;
class RingList;
class SimpleCardItem;
class TextInput;
class TextLabelEx;
class UserAvatar;
class UserName;

class SendCardCell final : public RingCell {
public:
    void Refresh() override;
    void OnClickSendBtn();

    Ref<UserAvatar> _avatar;
    Ref<UserName> _userName;
    Ref<ButtonEx> _sendBtn;
    int _sendCardId = 0;
    TeamMemberData _teamMemberData;
    const std::vector<TeamMemberData>* _teamMemberDatas = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(SendCardCell, RingCell);
};

class SendCardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/SendCardAlert";

    // The mates without the player, under the current or the old account.
    void Init(int sendCardId, const std::vector<TeamMemberData>& teamMemberDatas);
    // The mates whose name holds the text, case ignored; the text is taken as it stands.
    void OnInputValueChanged(const std::string& text);
    void OnClickClearBtn();
    const std::vector<TeamMemberData>& Shown() const { return _tempTeamMemberDatas; }

    Ref<TextInput> _inputField;
    Ref<ButtonEx> _clearSearchBtn, _closeBtn;
    Ref<RingList> _ringList;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitRingList(const std::vector<TeamMemberData>& list);

    int _sendCardId = 0;
    std::vector<TeamMemberData> _teamMemberDatas, _tempTeamMemberDatas;

    COMPONENT(SendCardAlert, BaseAlert);
};

class SendCardConfirmAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/SendCardConfirmAlert";

    static void Preload(int cardId, ResQueue& queue);
    void Init(int cardId, const TeamMemberData& member, Callback<> onConfirm, bool isInTeamChat);
    void OnClickConfirmBtn();

    Ref<ButtonEx> _closeBtn, _confirmBtn;
    Ref<SimpleCardItem> _simpleCardItem;
    Ref<UserAvatar> _avatar;
    Ref<TextLabelEx> _nameText, _descText;
    Ref<UserName> _userName;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _cardId = 0;
    TeamMemberData _teamMemberData;
    Callback<> _onConfirmCallback;
    bool _isInTeamChat = false;

    COMPONENT(SendCardConfirmAlert, BaseAlert);
};

class SendCardJoinAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/SendCardJoinAlert";

    void OnClickJoinBtn();

    Ref<ButtonEx> _closeBtn, _joinBtn;

protected:
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(SendCardJoinAlert, BaseAlert);
};
