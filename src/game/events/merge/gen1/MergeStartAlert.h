// The first two boards' small windows at home: the start window of an event's first pop-up, which leads into the
// board, and the count-down of its second, to the event's end.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <cstdint>
#include <string>

class ResQueue;
class TextLabelEx;

// What the start and count-down windows of a board wear above their text: the board's animated header, loaded beside
// the window, or a still picture in its place on a weak device and in a look that has no header.
struct MergeStartHeader {
    // The header's template for the board in its current look; empty when the look has none.
    static std::string Path(ActivityType board);
    // Whether the still picture shows in place of the header.
    static bool ShowsStill(ActivityType board);
    // Starts loading the header, counted on `queue` when there is one.
    static void Preload(ActivityType board, ResQueue* queue);
    // Shows the still picture or the header in `window`; the header's template goes with the window.
    static void Dress(BaseAlert& window, ActivityType board, const Ref<Node>& still, const Ref<Node>& headerRoot);
};

class MergeStartAlert : public BaseAlert, public IActivityAutoPopAlert {
public:
    ActivityType boardType{};

    Ref<Node> staticImgGo; // the still picture
    Ref<Node> headerRoot;  // where the animated header goes

    ActivityType activityType() const override { return boardType; }
    static void Preload(ActivityType board, ResQueue* queue) { MergeStartHeader::Preload(board, queue); }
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
    Ref<Node> staticImgGo;
    Ref<Node> headerRoot;
    ActivityType boardType{};
    bool isCdStart = false;
    int64_t endTime = 1691668800000;
    int64_t curTime = 0;

    static void Preload(ActivityType board, ResQueue* queue) { MergeStartHeader::Preload(board, queue); }
    void Init();
    void SetEndTime(int64_t end);
    void UpdateTime(int64_t remainTime);
    void UpdateLabel();
    void ClickClose();
    void OnEscape() override { ClickClose(); }
    // Hours, minutes and seconds of the time left, each of at least two digits.
    static std::string TimeText(int64_t remainMs);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    COMPONENT(MergeCountDownAlert, BaseAlert);
};

// Before leaving the board of an ended event with boxes left: a warning, and the way out on confirming. It names what
// its own board collects, whichever other board is also on the device.
class MergeQuitTipsAlert : public BaseAlert {
public:
    Ref<TextLabelEx> _txtPaoInfo;
    Callback<> _quitCallback;
    ActivityType boardType = ActivityType::Merge2;

    void SetQuitCallback(Callback<> quitCallback) { _quitCallback = std::move(quitCallback); }
    void OnClickConfirmBtn();

protected:
    void OnStart() override;

private:
    COMPONENT(MergeQuitTipsAlert, BaseAlert);
};
