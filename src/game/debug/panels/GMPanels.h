// The GM panels of the home screen, its tool panels, and the panels of the level, the rooms, the settings, the
// ladder and the life store. Each publishes its handlers in its table, from which its template is also made.
#pragma once

#include "game/debug/panels/Base_GM.h"

class Label;
class TextInput;

// The fall of the pieces and the match wait as the game starts with them.
void RestoreDropDefaults();

#define GM_TABLE()                                                                                                     \
    static const GMHandlers& Table();                                                                                  \
    const GMHandlers& Handlers() const override

// The home screen's launcher of the tool panels.
class MainSceneUI_GM final : public Base_GM {
public:
    GM_TABLE();
    void OnClick_DropParam();
    void OnClick_ActivityOpen();
    void OnClick_ChangeTime();
    void OnClick_AutoRunLevel();
    void OnClick_UserData();
    void OnClick_Function();
    void OnClick_Other();
    void OnClick_LevelList();
    void OnClick_CdnTest();
    void OnClick_CloseGM();
    void OnFold();
    void ConfirmCloseGM();
    void CancelCloseGM();

    Ref<Node> _popContent;
    Ref<Node> _closeConfirm;

protected:
    void OnStart() override;

private:
    void CreateCloseConfirm();
    COMPONENT(MainSceneUI_GM, Base_GM);
};

class Function_GM final : public Base_GM {
public:
    GM_TABLE();
    bool InitToogle_OpenEditLevel();
    void OnToggleValue_OpenEditLevel(bool on);
    bool InitToogle_BoosterUnCost();
    void OnToggleValue_BoosterUnCost(bool on);
    bool InitToogle_OpenSuperColor();
    void OnToggleValue_OpenSuperColor(bool on);
    bool InitToogle_NativeAdTest();
    void OnToggleValue_NativeAdTest(bool on);
    bool InitToogle_OpenLowDevice();
    void OnToggleValue_OpenLowDevice(bool on);
    bool InitToogle_OpenSuperLowDevice();
    void OnToggleValue_OpenSuperLowDevice(bool on);
    bool InitToogle_OpenHighDevice();
    void OnToggleValue_OpenHighDevice(bool on);
    bool InitToogle_SimulatorDevice();
    void OnToggleValue_SimulatorDevice(bool on);
    bool InitToogle_CloseGuide();
    void OnToggleValue_CloseGuide(bool on);
    bool InitToogle_RankCanUpload();
    void OnToggleValue_RankCanUpload(bool on);
    bool InitToogle_TeamCanTest();
    void OnToggleValue_TeamCanTest(bool on);

    // -1 off, 0 to 9 the win streak it has, 10 fully on.
    static int SuperColorLevel();
    static void SetSuperColorLevel(int level);

private:
    void RefreshDeviceTier();
    COMPONENT(Function_GM, Base_GM);
};

class Other_GM final : public Base_GM {
public:
    GM_TABLE();
    // "A=>B" makes the sound A play as B, under each of the three sound folders; anything else ends that.
    static void ReplaceSound(std::string_view text);
    // "id=>Priority" gives that event's pop-up that priority, until the list is read from the table again.
    static void ReplacePopupPriority(std::string_view text);
    void OnClick_OldDebug();
    std::string InitInput_AudioReplace() { return {}; }
    void OnInputEnd_AudioReplace(const std::string& text);
    std::string InitInput_ActivityPropertyReplace() { return {}; }
    void OnInputEnd_ActivityPropertyReplace(const std::string& text);
    COMPONENT(Other_GM, Base_GM);
};

// Moves the developer's clock offset by a sum of days, hours, minutes and seconds.
class ChangeTime_GM final : public Base_GM {
public:
    GM_TABLE();
    void Step(std::string_view field, int step);
    void OnClick_ResetInput();
    void OnClick_InputOK();
    void OnClick_ResetTime();
    // The composed amount, in seconds; it may not fit 32 bits.
    int64_t Total() const;

    Ref<Label> _timeTex;

protected:
    void OnUpdate() override;

private:
    int _d = 0, _h = 0, _m = 0, _s = 0;
    COMPONENT(ChangeTime_GM, Base_GM);
};

class UserData_GM final : public Base_GM {
public:
    GM_TABLE();
    std::string InitInput_CurLv();
    void OnInputValue_CurLv(const std::string& text);
    std::string InitInput_MaxLv();
    void OnInputValue_MaxLv(const std::string& text);
    std::string InitInput_CurCoin();
    void OnInputValue_CurCoin(const std::string& text);
    void StepLevel(int change);
    void OnClick_HP_1();
    void OnClick_HP1();
    void OnClick_ClearHP();
    void OnClick_Coin10000();
    void OnClick_ResetNameTimes();
    void OnClick_ClearUserData();

    Ref<TextInput> _curLvInput;
    Ref<TextInput> _curCoinInput;
    Ref<Label> _curHp;

protected:
    void OnStart() override;

private:
    void ShowLives();
    COMPONENT(UserData_GM, Base_GM);
};

class LevelSceneUI_GM final : public Base_GM {
public:
    GM_TABLE();
    bool logWarning() const override { return false; }
    std::string InitInput_Drop_Wait();
    void OnInputValue_Drop_Wait(const std::string& text);
    std::string InitInput_Drop_StartSpeed();
    void OnInputValue_Drop_StartSpeed(const std::string& text);
    std::string InitInput_Drop_MaxSpeed();
    void OnInputValue_Drop_MaxSpeed(const std::string& text);
    std::string InitInput_Drop_AddSpeed();
    void OnInputValue_Drop_AddSpeed(const std::string& text);
    std::string InitInput_Drop_Interval();
    void OnInputValue_Drop_Interval(const std::string& text);
    std::string InitInput_TimeScale();
    void OnInputValue_TimeScale(const std::string& text);
    void OnClick_Drop_Default();
    void OnClick_ReduceTimeScale();
    void OnClick_AddTimeScale();
    void OnClick_VibatorTest();
    void OnClick_ShakeTest();
    void OnClick_Win();
    void OnClick_ShackDebug();
    void OnClick_DeviceTest();
    bool InitToogle_GM_Toggle_UI();
    void OnToggleValue_GM_Toggle_UI(bool on);

private:
    std::string FieldText(std::string_view name) const;
    void StepTimeScale(float step);
    COMPONENT(LevelSceneUI_GM, Base_GM);
};

// The decoration scene's panel and the rescue scene's share their controls; only the former has the help rewards
// and a way home.
class HelpSceneUI_GM : public Base_GM {
public:
    GM_TABLE();
    void OnClick_Star_1000() { ChangeStars(-1000); }
    void OnClick_Star1000() { ChangeStars(1000); }
    void OnClick_Scene_First() { StepScene(-100000); }
    void OnClick_Scene_10() { StepScene(-10); }
    void OnClick_Scene_1() { StepScene(-1); }
    void OnClick_Scene1() { StepScene(1); }
    void OnClick_Scene10() { StepScene(10); }
    void OnClick_Scene_End() { StepScene(100000); }
    void OnClick_HelpRwards_10() { ChangeHelpRewards(-10); }
    void OnClick_HelpRwards_1() { ChangeHelpRewards(-1); }
    void OnClick_HelpRwards1() { ChangeHelpRewards(1); }
    void OnClick_HelpRwards10() { ChangeHelpRewards(10); }
    void OnClick_ReduceTimeScale() { StepTimeScale(-0.1f); }
    void OnClick_AddTimeScale() { StepTimeScale(0.1f); }
    virtual void OnClick_BackMainScene();
    std::string InitInput_Star();
    void OnInputEnd_Star(const std::string& text);
    std::string InitInput_Scene();
    void OnInputEnd_Scene(const std::string& text);
    std::string InitInput_Scene_Max();
    void OnInputEnd_Scene_Max(const std::string& text);
    std::string InitInput_HelpRwards();
    void OnInputEnd_HelpRwards(const std::string& text);
    std::string InitInput_TimeScale();
    void OnInputValue_TimeScale(const std::string& text);

protected:
    void ChangeStars(int change);
    void StepScene(int change);
    void ChangeHelpRewards(int change);
    void StepTimeScale(float step);
    COMPONENT(HelpSceneUI_GM, Base_GM);
};

class RescueSceneUI_GM final : public HelpSceneUI_GM {
public:
    GM_TABLE();
    void OnClick_BackMainScene() override { Close(); }
    COMPONENT(RescueSceneUI_GM, HelpSceneUI_GM);
};

class SettingAlert_GM final : public Base_GM {
public:
    GM_TABLE();
    std::string InitInput_CopyFrom() { return {}; }
    void OnInputEnd_CopyFrom(const std::string& text);
    std::string InitInput_CopyTo() { return {}; }
    void OnInputEnd_CopyTo(const std::string& text);
    void OnClick_Copy();

    std::string _copyFromAccountId, _copyToAccountId;
    COMPONENT(SettingAlert_GM, Base_GM);
};

class LifeStoreAlert_GM final : public Base_GM {
public:
    GM_TABLE();

private:
    int _editCount = 0;
    COMPONENT(LifeStoreAlert_GM, Base_GM);
};

// Sets the automatic player going over a range, one level or a list, and opens the first level's window.
class AutoRunLevel_GM final : public Base_GM {
public:
    GM_TABLE();
    std::string InitInput_MinDuration();
    void OnInputValue_MinDuration(const std::string& text);
    std::string InitInput_MaxDuration();
    void OnInputValue_MaxDuration(const std::string& text);
    std::string InitInput_AutoListLevel();
    void OnInputValue_AutoListLevel(const std::string& text);
    bool InitToogle_ValidMatch();
    void OnToggleValue_ValidMatch(bool on);
    bool InitToogle_NewElement();
    void OnToggleValue_NewElement(bool on);
    void OnClick_AutoLevelUp();
    void OnClick_AutoRepeatLevel();
    void OnClick_AutoListLevel();
    void OnClick_StopRun();

private:
    int _runSpeed = 1, _startLv = 1, _endLv = 4300, _repeatTimes = 1, _inputCycleLv = 1;
    float _minDuration = 0.1f, _maxDuration = 0.5f;
    bool _isValidMatch = true, _isNewElementLv = false;
    std::string _inuptListStr;
    COMPONENT(AutoRunLevel_GM, Base_GM);
};

// The fall of the pieces, and the match wait, while the game runs.
class DropParam_GM final : public Base_GM {
public:
    GM_TABLE();
    std::string InitInput_Wait();
    void OnInputValue_Wait(const std::string& text);
    std::string InitInput_StartSpeed();
    void OnInputValue_StartSpeed(const std::string& text);
    std::string InitInput_MaxSpeed();
    void OnInputValue_MaxSpeed(const std::string& text);
    std::string InitInput_AddSpeed();
    void OnInputValue_AddSpeed(const std::string& text);
    std::string InitInput_Interval();
    void OnInputValue_Interval(const std::string& text);
    void OnClick_Reset();
    COMPONENT(DropParam_GM, Base_GM);
};
