/*
 * Walks a tree of debug entries held by DebugConfig. UpdateCurrent lists the children of m_current
 * as buttons, and a tap either goes down a level or runs the entry. An entry without parameters
 * runs at once; one with parameters stays in m_current while its fields are filled, until the
 * ensure button runs it. ListParent then returns to the menu the entry came from. Buttons and
 * fields are hidden and pooled rather than destroyed, and nodes are held as plain pointers, so the
 * tree has to outlive the window.
 */
#include "game/debug/MainDebugNewAlert.h"

#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugMenu.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(MainDebugNewAlert, REQUIRED(m_buttonTemplate), REQUIRED(m_buttonContainer), REQUIRED(m_returnBtn),
       REQUIRED(m_parameterContainer), REQUIRED(m_ensureBtn),
       LEFT_OUT(tipsTex, "the menu browser never reads or writes its tips label"), REQUIRED(m_closeBtn),
       REQUIRED(m_inputFieldTemplate));

namespace {

// Room reserved up front, not a limit: a longer menu merely makes the vector grow.
constexpr size_t kButtonRoom = 64;
constexpr size_t kFieldRoom = 4;

}

// In place of the common start: no tutorial, GM button or level speed for this window.
void MainDebugNewAlert::OnStart() {
    // CloseBaseAlert sets the scale back to 1; a way of closing that bypassed it would leave the
    // game's scaled time stopped.
    GameMgr::SetEditTimeScale(0);
    m_returnBtn->OnClick({this, &MainDebugNewAlert::OnReturnBtnClick});
    m_closeBtn->OnClick({this, &MainDebugNewAlert::OnCloseBtn});
    m_ensureBtn->OnClick({this, &MainDebugNewAlert::OnEnsureBtnClick});
    m_parameterContainer->SetActive(false);
    // The templates serve only as sources for copies, so they stay hidden; each copy is activated
    // when it is put to use.
    m_buttonTemplate->SetActive(false);
    m_inputFieldTemplate->node->SetActive(false);
    m_btnList.reserve(kButtonRoom);
    m_activeInputField.reserve(kFieldRoom);
    m_current = &DebugConfig::Instance().Root();
    UpdateCurrent();
}

void MainDebugNewAlert::CloseBaseAlert() {
    GameMgr::SetEditTimeScale(1);
    BaseAlert::CloseBaseAlert();
}

// The panel's own active flag is the state, so showing or hiding it is all that switches what the
// return button does.
bool MainDebugNewAlert::IsEnteringArguments() const { return m_parameterContainer->ActiveSelf(); }

void MainDebugNewAlert::UpdateCurrent() {
    // Old buttons go back to the pool before new ones are taken. Going from a menu of 8 to one of
    // 5 reuses five of them and leaves three hidden.
    for (const Ref<ButtonEx>& button : m_btnList) {
        button->node->SetActive(false);
        m_btnPool.push(button);
    }
    m_btnList.clear();
    for (DictionaryNode* child : m_current->GetChildren()) {
        const Ref<ButtonEx> button = GetOrCreateBtn();
        button->node->SetParent(m_buttonContainer, false);
        // A pooled button keeps its old place among its siblings; moving each one last in turn
        // makes the display follow the order of the children.
        button->node->SetAsLastSibling();
        button->node->SetActive(true);
        // A reused button still carries the handler of its former entry, and without this a tap
        // would run both.
        button->onClick.Clear();
        button->OnClick({this, [this, child] { OnSelectNode(child); }});
        button->SetInteractable(child->Available());
        if (const auto label = button->node->GetComponentInChildren<Label>(true)) label->SetText(child->Name());
        m_btnList.push_back(button);
    }
}

void MainDebugNewAlert::OnSelectNode(DictionaryNode* node) {
    // Set for executable entries too: OnEnsureBtnClick reads the entry from here, and ListParent
    // climbs from it.
    m_current = node;
    if (node->Executable())
        ExecuteSelectedNode(node);
    else
        UpdateCurrent();
}

void MainDebugNewAlert::ExecuteSelectedNode(DictionaryNode* node) {
    if (const auto* action = dynamic_cast<DictionaryNodeNoParam*>(node)) {
        // Error() lets the entry report the failure, and the exception then still travels on to
        // the caller.
        try {
            action->Invoke();
        } catch (...) {
            action->Error();
            throw;
        }
        ListParent();
        return;
    }
    const auto* entry = dynamic_cast<DictionaryNodeArrParam*>(node);
    if (!entry) return DebugEx::LogError(std::string("存在未实现的GM节点类型:") + typeid(*node).name());
    for (const Ref<TextInput>& field : m_activeInputField) {
        field->node->SetActive(false);
        m_inputFieldPool.push(field);
    }
    m_activeInputField.clear();
    for (int i = 0; i < entry->ParameterCount(); ++i) {
        const Ref<TextInput> field = GetOrCreateInputField();
        field->node->SetActive(true);
        // A pooled field still holds what was typed for an earlier entry.
        field->SetTextWithoutNotify("");
        if (const auto prompt = field->Placeholder()) prompt->SetText(entry->GetPlaceHolder(i));
        field->node->SetAsLastSibling();
        m_activeInputField.push_back(field);
    }
    // The fields were each moved last, so the button has to follow them to stay below.
    m_ensureBtn->node->SetAsLastSibling();
    m_parameterContainer->SetActive(true);
}

void MainDebugNewAlert::OnEnsureBtnClick() {
    const auto* entry = dynamic_cast<DictionaryNodeArrParam*>(m_current);
    if (!entry) return DebugActionsU::Tip("调试节点不是参数型节点！找程序检查定义错误！");
    DebugArguments texts;
    for (int i = 0; i < entry->ParameterCount(); ++i) texts.push_back(GetParameter(i));
    entry->Invoke(texts);
    m_parameterContainer->SetActive(false);
    ListParent();
}

// An index without a field gives an empty text instead of a failure.
std::string MainDebugNewAlert::GetParameter(int index) const {
    return index >= 0 && index < int(m_activeInputField.size()) ? m_activeInputField.at(index)->Text() : "";
}

// Leaves the argument panel if it is open, closes the window at the root, and otherwise goes up
// one level.
void MainDebugNewAlert::OnReturnBtnClick() {
    if (IsEnteringArguments()) return OnReturn2BtnClick();
    if (!m_current->Parent()) return OnCloseBtn();
    ListParent();
}

void MainDebugNewAlert::OnReturn2BtnClick() {
    m_parameterContainer->SetActive(false);
    ListParent();
}

// After running entry C of menu B, m_current moves from C to B, so B is listed again. The root has
// no parent and is simply relisted.
void MainDebugNewAlert::ListParent() {
    if (m_current->Parent()) m_current = m_current->Parent();
    UpdateCurrent();
}

Ref<ButtonEx> MainDebugNewAlert::GetOrCreateBtn() {
    if (!m_btnPool.empty()) {
        const Ref<ButtonEx> button = m_btnPool.top();
        m_btnPool.pop();
        return button;
    }
    return Instantiate(m_buttonTemplate, {})->GetComponent<ButtonEx>();
}

Ref<TextInput> MainDebugNewAlert::GetOrCreateInputField() {
    if (!m_inputFieldPool.empty()) {
        const Ref<TextInput> field = m_inputFieldPool.top();
        m_inputFieldPool.pop();
        return field;
    }
    // Created directly under the panel, unlike the buttons, whose parent is set by UpdateCurrent.
    return Instantiate(m_inputFieldTemplate->node, m_parameterContainer)->GetComponent<TextInput>();
}
