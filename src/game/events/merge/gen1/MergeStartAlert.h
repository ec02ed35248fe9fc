// The first two boards' small windows at home: the start window of an event's first pop-up, which leads into the
// board, and the count-down of its second, to the event's end.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <cstdint>

class TextLabelEx;

class MergeStartAlert : public BaseAlert, public IActivityAutoPopAlert {
public:
    ActivityType boardType{};

    ActivityType activityType() const override { return boardType; }
    void OnClose();
    void OnSureBtnClick();
    void OnEscape() override { OnClose(); }

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    COMPONENT(MergeStartAlert, BaseAlert);
};

class MergeCountDownAlert : public BaseAlert {
public:
    Ref<TextLabelEx> cdTxt;
    Ref<TextLabelEx> cdTxt1, cdTxt2, cdTxt3;
    ActivityType boardType{};
    bool isCdStart = false;
    int64_t endTime = 1691668800000;
    int64_t curTime = 0;

    void Init();
    void SetEndTime(int64_t end);
    void UpdateTime(int64_t remainTime);
    void UpdateLabel();
    void ClickClose();
    void OnEscape() override { ClickClose(); }
    // Hours, minutes and seconds of the time left, each of at least two digits.
    static std::string TimeText(int64_t remainMs);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    COMPONENT(MergeCountDownAlert, BaseAlert);
};

// Before leaving the board of an ended event with boxes left: a warning, and the way out on confirming.
class MergeQuitTipsAlert : public BaseAlert {
public:
    Ref<TextLabelEx> _txtPaoInfo;
    Callback<> _quitCallback;

    void SetQuitCallback(Callback<> quitCallback) { _quitCallback = std::move(quitCallback); }
    void OnClickConfirmBtn();

protected:
    void OnStart() override;

private:
    COMPONENT(MergeQuitTipsAlert, BaseAlert);
};
