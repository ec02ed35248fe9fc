// The super colour ball's windows: its progress towards the next charge, and the explanation of how it works.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/language/Language.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <vector>

class Animator;
class ButtonEx;
class ColumnLayout;
class CyclePlayParticle;
class Skeleton;
class TextLabelEx;

class SuperColorAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/SuperColor/SuperColorAlert";
    static constexpr float kStepWidth = 73.7f;

    ActivityType activityType() const override { return ActivityType::SuperColor; }
    void SetProgress(int len);
    // The text id of the description in that language for `left` wins still to win, in that number's form.
    static std::string DescTextId(int left, Language language);

    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> infoBtn;
    Ref<ButtonEx> sureBtn;
    Ref<Node> progressTrans;
    std::vector<Ref<Node>> passedLine;
    Ref<TextLabelEx> descTxt;
    Ref<CyclePlayParticle> particle;
    Ref<Skeleton> spine;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void OnInfo();
    void OnPlay();
    void OnClose();

    COMPONENT(SuperColorAlert, BaseAlert);
};

class SuperColorInfoAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/SuperColor/SuperColorInfoAlert";

    void Init(Ref<BaseAlert> alert) { openAlert = alert; }
    void OnEscape() override;
    void OnCloseBtn() override;
    // The gap between the panels on a screen of that design height.
    static float Spacing(int designHeight);

    std::vector<float> aniDelays;
    std::vector<Ref<Node>> aniObjs;
    Ref<Animator> tapToContinue;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask;
    Ref<ColumnLayout> laytouGroup;
    Ref<TextLabelEx> desc1Tex;
    Ref<BaseAlert> openAlert;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    COMPONENT(SuperColorInfoAlert, BaseAlert);
};
