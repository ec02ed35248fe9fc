// The windows in which the player names themself: the first name is free, one later change is confirmed first.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <array>

class TextInput;
class TextLabelEx;

class NameSettingAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/NameSettingAlert";
    // The widest name, where a Latin-1 character counts 1 and any other 2.
    static constexpr int kNameLimit = 12;
    static constexpr int kShortestName = 3;
    // The tips of the refusals, each in words of its own: too short, unkind, a team mate's.
    static constexpr const char* kTooShortTip = "2004511";
    static constexpr const char* kUnkindTip = "2002040";
    static constexpr const char* kNameTakenTip = "2002044";
    // A direction mark, a blank sign or a line break, which would show mates another name than the one compared.
    static constexpr const char* kHiddenSignTip = "2002045";
    // A sign that none of the game's typefaces has, such as an emoji: the name would show as boxes.
    static constexpr const char* kUndrawnSignTip = "2002046";
    static constexpr std::array kRefusalTips = {kTooShortTip, kUnkindTip, kNameTakenTip, kHiddenSignTip,
                                                kUndrawnSignTip};

    Ref<Node> btnClose;
    Ref<Node> btnSave;
    Ref<TextLabelEx> titleTxt;
    Ref<TextLabelEx> descTxt;
    Ref<TextInput> inputName;
    bool isNameChanged = false;

    void OnSaveData();
    void OnClickClose();
    void OnCloseBtn() override;
    void OnInputName(const std::string& text);
    void Tips(const std::string& msg);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    COMPONENT(NameSettingAlert, BaseAlert);
};

class NameChangeConfirmAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/NameChangeConfirmAlert";

    Ref<Node> _btnClose;
    Ref<Node> _btnSave;
    Ref<TextLabelEx> _newNameTxt;
    std::string _newName;
    bool _isNameChanged = false;

    void Init(const std::string& newName);
    void OnSaveData() { ChangeNewName(); }
    void ChangeNewName();

private:
    void OnDestroy() override;

    COMPONENT(NameChangeConfirmAlert, BaseAlert);
};
