// The level pass's small windows: the celebration of a new key level, which moves the home background on to the next
// stage as it closes, and the how-to-play page of the leaderboard, whose items pop in one after another.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class LevelPassMainAlert;
class LevelPassRankCell;
class TextLabelEx;

class LevelPassUpgradeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelPass/LevelPassUpgradeAlert";

    Ref<TextLabelEx> _titleTxt, _descTxt1, _descTxt2;
    Ref<Image> _keyImg;
    Ref<ButtonEx> _closeBtn;
    Ref<LevelPassRankCell> _myRankItemOld, _myRankItemNew;
    Ref<Node> _rankItemMask;
    Ref<CanvasGroup> _keyLightEff;
    Ref<Node> _keyEff1, _keyEff2, _rankItemEff, _moveItemEff;
    Ref<Animator> _tapToContinueAni;
    Vec3 _keyEndPos{0};

    // From the world position of the collect bar's key.
    void Init(Vec3 startPos);
    void OnCloseBtn() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Routine Appear();
    RoutineHandle _appearRoutine;
    COMPONENT(LevelPassUpgradeAlert, BaseAlert);
};

class LevelPassHelpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelPass/LevelPassHelpAlert";

    Ref<Node> laytouGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask;
    Ref<Animator> tapToContinue;
    Ref<Node> topObj, centerObj, bottomObj;
    std::vector<Ref<Node>> aniObjs;
    Ref<LevelPassMainAlert> levelPassView;

    void ShowNormal(Ref<LevelPassMainAlert> view);
    void OnCloseBtn() override;
    void OnEscape() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    COMPONENT(LevelPassHelpAlert, BaseAlert);
};
