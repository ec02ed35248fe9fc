// The frame of an event's entry button on the home screen. On its first Init it loads the event's node (plainly or in
// the event's theme) into itself; the node shows what the event has to say. A click passes only with a connection
// where the event needs one, and never while the home screen is locked or a window is on its way.
#pragma once

#include "game/events/ActivityType.h"
#include "game/resources/AutoUnloadRes.h"

class ActivityNode;
class ButtonEx;

class ActivityButton final : public UnLoadResComponent {
public:
    // The node that an event's button loads; empty for an event without one.
    static std::string NodePath(ActivityType type, ActivityTheme theme);

    Ref<ButtonEx> activityBtn;
    Ref<Node> nodeRoot;
    Ref<ActivityNode> activityNode;
    Ref<Node> btnObj;
    ActivityType activityType = ActivityType::None;
    ActivityTheme activityTheme = ActivityTheme::None;
    std::string activityBtnPath;
    bool isInited = false;
    bool needInternet = false;
    bool showOutline = false;
    float refreshT = 0;
    Ref<Node> outlineObj;

    // The first call sets the button up and calls back once its node has arrived; later calls only call back.
    void Init(ActivityType type, ActivityTheme theme, Callback<> callback = {});
    // The same for an event whose node lives at a path of its own.
    void InitWithNode(ActivityType type, ActivityTheme theme, std::string path, Callback<> callback = {});
    void AddClickListener(Callback<> action);
    void RemoveClickListener(const Callback<>& action);

protected:
    void OnUpdate() override;

private:
    void OnClick();
    bool WatchesConnection() const;
    void OnNodeArrived(Ref<Node> made, Callback<> callback);

    Event<> callback;

    COMPONENT(ActivityButton, UnLoadResComponent);
};
