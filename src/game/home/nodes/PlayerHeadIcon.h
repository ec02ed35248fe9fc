// Small display parts of entry buttons and list rows, each driven by its owner through one reference.
#pragma once

#include "game/resources/AutoUnloadRes.h"

class ButtonEx;
class Image;
class Text_Time;
class TextLabelEx;
class Label;

// A countdown or a message, in one place.
class MessageNode final : public Component {
public:
    void SetEndTime(int64_t endT, Callback<> callback, Callback<> update = {});
    void SetEndTime_AllowOverTime(int64_t endT, Callback<> callback, Callback<> update = {});
    void SetMsgId(const std::string& msgId);
    void SetMsg(std::string_view msg, bool localize);
    void SetTimeText();
    void SetMsgText();

    Ref<Text_Time> timeTex;
    Ref<TextLabelEx> msgTex;

    COMPONENT(MessageNode, Component);
};

// A progress gauge: a radial arc that turns as it fills, or a plain bar.
class ProcessNode final : public Component {
public:
    NESTED_ENUM(ProgressType, None = 0, Circle = 1, Line = 2);

    void SetProgressTxt(int current, int total);
    void SetProgress(int current, int total, float progressAnimTime, Callback<> callback = {});
    // 0 sets it at once; below 0 it moves over 0.5 s; above 0 over that many seconds.
    void SetProgress(float progress, float progressAnimTime, Callback<> callback = {});
    static float GetRangeAngle(float showAngle);
    // Moves a gauge's image to `progress` (at most 1); at full, onFull runs once the gauge is there, through a delayed
    // call of `owner`. A line bar has no completion.
    static void MoveGauge(Ref<Image> image, ProgressType type, int totalAngle, float progress, float progressAnimTime,
                          Ref<Node> owner, Callback<> onFull);

    ProgressType progressType = ProgressType::None;
    Ref<Image> progressImage;
    int totalAngle = 270;
    Ref<Label> progressText;

    COMPONENT(ProcessNode, Component);
};

class ReferenceNode final : public Component {
public:
    void SetShow(int index, bool show);

    std::vector<Ref<Node>> referObjs;

    COMPONENT(ReferenceNode, Component);
};

// Calls back as time passes, and once when it reaches the end.
class TimeNode final : public Component {
public:
    void SetEndTime_AllowOverTime(int64_t endTime, float updateFrequence, Callback<> endCallback,
                                  Callback<> updateCallback = {});

private:
    void OnUpdate() override;

    int64_t endTime = 0;
    Callback<> updateCallback;
    Callback<> endCallback;
    float updateFrequence = 0;
    int lastFrameCount = -1;
    float t = 0;

    COMPONENT(TimeNode, Component);
};

// The player's portrait with its border.
class PlayerHeadIcon final : public ResAutoUnloadComponent {
public:
    void Init(int headId, int boardId);
    void Init(std::string_view headId, std::string_view boardId);
    void AddClickListener(Callback<> callback);
    void RemoveClickListener();

    Ref<ButtonEx> headBtn;
    Ref<Image> headIconImg;
    Ref<Image> headBorderImg;

private:
    void LoadInto(Ref<Image> image, const std::string& path);

    COMPONENT(PlayerHeadIcon, ResAutoUnloadComponent);
};
