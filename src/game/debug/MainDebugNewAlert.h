// The console's menu browser: one level of the menu at a time, a button a child; an entry that takes texts shows its
// fields and an ensure button. Scaled game time stops while it is open.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <stack>
#include <vector>

class ButtonEx;
class DictionaryNode;
class TextInput;

class MainDebugNewAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugNewAlert";

    void UpdateCurrent();
    void OnSelectNode(DictionaryNode* node);
    void ExecuteSelectedNode(DictionaryNode* node);
    void OnEnsureBtnClick();
    std::string GetParameter(int index) const;
    void OnReturnBtnClick();
    void OnReturn2BtnClick();
    void CloseBaseAlert() override;

    DictionaryNode* Current() const { return m_current; }
    bool IsEnteringArguments() const;
    // The list's buttons, in order, and the argument fields now shown.
    const std::vector<Ref<ButtonEx>>& Buttons() const { return m_btnList; }
    const std::vector<Ref<TextInput>>& Fields() const { return m_activeInputField; }

    Ref<Node> m_buttonTemplate;
    Ref<Node> m_buttonContainer;
    Ref<ButtonEx> m_returnBtn;
    Ref<Node> m_parameterContainer;
    Ref<ButtonEx> m_ensureBtn;
    Ref<Node> tipsTex;
    Ref<ButtonEx> m_closeBtn;
    Ref<TextInput> m_inputFieldTemplate;

protected:
    void OnStart() override;

private:
    Ref<ButtonEx> GetOrCreateBtn();
    Ref<TextInput> GetOrCreateInputField();
    void ListParent();

    DictionaryNode* m_current = nullptr;
    std::stack<Ref<ButtonEx>, std::vector<Ref<ButtonEx>>> m_btnPool;
    std::vector<Ref<ButtonEx>> m_btnList;
    std::stack<Ref<TextInput>, std::vector<Ref<TextInput>>> m_inputFieldPool;
    std::vector<Ref<TextInput>> m_activeInputField;

    COMPONENT(MainDebugNewAlert, BaseAlert);
};
