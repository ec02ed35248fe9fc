// A speech bubble inside a story room, at a character or a thing that talks. It speaks one of its own lines when
// tapped, a decoration's line after that one has been placed, and hides again after two seconds.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "game/config/HelpGameConfig.h"

class Animator;
class TextLabelEx;

// Passes a press on to a decorate button that lies under the bubble.
class HGSceneTalkButton final : public Component, public PressHandler {
public:
    Callback<> clickAction;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool PassEvent(const PointerEvent& event, void (PressHandler::*message)(const PointerEvent&)) const;

    COMPONENT(HGSceneTalkButton, Component);
};

class HGSceneTalk final : public Component {
public:
    int decorationid = 0; // whose task row holds this bubble's lines; its key in the room's bubbles
    Ref<HGSceneTalkButton> clickBtn;

    void onBtnClicked();
    void TalkContent(const std::string& contentId);
    void OutsideTalkContent(const std::string& contentId) { TalkContent(contentId); }
    void ShowSpecialContent(const std::string& dialogTxt, float autoHideDelay);
    void HideDialog();
    void RefreshTalkBubbleLayout();
    void OnChangeLanguage();
    bool IsShowing() const { return isShowing; }
    // The next line to say, never the same twice running.
    static int PickLine(int count, int lastIdx);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnOtherTalk(int speaker);
    void Say(const std::string& contentId, float autoHideDelay);

    bool isLeft = true;
    HelpGameDecorateType decorateType = HelpGameDecorateType::None;
    int sceneId = 0;
    Ref<TextLabelEx> content;
    Ref<Animator> animator;
    Ref<Node> root;
    Ref<Node> bottom;
    const DecorationTaskVo* vo = nullptr;
    std::vector<std::string> dialogs;
    DelayHandle showTween;
    bool isShowing = false;
    int lastIdx = 0;
    bool isSpecialShow = false;

    COMPONENT(HGSceneTalk, Component);
};
