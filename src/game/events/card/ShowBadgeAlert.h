// A badge up close: what it is, how it is won, and the button that puts it on.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CardLargeBadge;
class ResQueue;
class TextLabelEx;
class Text_Time;
class UserSettingAlert;

class ShowBadgeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/ShowBadgeAlert";

    static void Preload(int badgeId, ResQueue& queue);
    // The editor, when it opened the window, takes the badge that is put on.
    void Init(int badgeId, Ref<UserSettingAlert> editor, Callback<> onClose);
    void OnClickEquipBtn();
    void OnCloseBtn() override;
    Ref<Node> GetStartAnimationRoot() override { return rootObj ? rootObj : node; }
    // Where the buttons stand on a screen of this design height.
    static float ButtonsY(float designHeight);

    Ref<CardLargeBadge> _largeBadge;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<Node> _equipBtnBg;
    Ref<Node> _unequipBtnBg;
    Ref<Node> _inactiveEquipBtnBg;
    Ref<ButtonEx> _equipBtn;
    Ref<ButtonEx> _closeBtn;
    Ref<Node> _cdObj;
    Ref<Text_Time> _cdTime;
    Ref<Node> _btnsObj;
    Ref<Node> _equipBtnObj;
    Ref<ButtonEx> _smallEquipBtn;
    Ref<ButtonEx> _smallSkipBtn;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetUIPosition();
    void UnloadRes();

    int _badgeId = 0;
    Ref<UserSettingAlert> _userSettingAlert;
    Callback<> _callback;
    static inline std::vector<std::string> _unloadResPaths;

    COMPONENT(ShowBadgeAlert, BaseAlert);
};
