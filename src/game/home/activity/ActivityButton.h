// The frame of an event's entry button on the home screen. On its first Init it loads the event's node (plainly or in
// the event's theme) into itself; the node shows what the event has to say. A click passes only with a connection
// where the event needs one, and never while the home screen is locked or a window is on its way.
//
// A button of the home screen's columns loads its node first once the column has let it show: with every event open
// most of them are hidden by the column's cap, and the home's arrival frame would wait on their pictures. A button the
// cap hides loads its node on the next frame all the same, and its event's setup runs as the node arrives: that setup
// is where several events settle an ended period or open the next one, which must not wait for the button to show.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/resources/AutoUnloadRes.h"

#include <optional>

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
    // The extra object that the button's template gives it, which a button shows or hides beside its node: none where
    // the node that the button loaded stands in for it, so that hiding the extra object never hides the node.
    Ref<Node> ExtraObject() const;
    ActivityType activityType = ActivityType::None;
    ActivityTheme activityTheme = ActivityTheme::None;
    std::string activityBtnPath;
    bool isInited = false;
    bool needInternet = false;
    bool showOutline = false;
    float refreshT = 0;
    Ref<Node> outlineObj;
    // Set on the buttons of the home screen's columns, before their first Init.
    bool loadsNodeOnceShown = false;
    // The column it stands in, true for the left one: a win's items jump into it from the middle of the screen,
    // whatever its node's own side.
    std::optional<bool> inLeftColumn;

    // The first call sets the button up and calls back once its node has arrived; later calls only call back, but for
    // one in another look whose node is another, which then takes the place of the one drawn and calls back once it
    // has arrived. A node set up by InitWithNode stays whatever the look.
    void Init(ActivityType type, ActivityTheme theme, Callback<> callback = {});
    // The same for an event whose node lives at a path of its own.
    void InitWithNode(ActivityType type, ActivityTheme theme, std::string path, Callback<> callback = {});
    void AddClickListener(Callback<> action);
    void RemoveClickListener(const Callback<>& action);
    // Loads the nodes of the column buttons that were initialised and are shown now, in the order of their Init. The
    // columns call it once their cap has run. The next frame of any shown button loads the rest, the shown first.
    static void LoadShownNodes();

protected:
    void OnUpdate() override;

private:
    void OnClick();
    bool WatchesConnection() const;
    void LoadNode(Callback<> callback);
    static void LoadWaitingNodes(bool hiddenToo);
    void OnNodeArrived(Ref<Node> made, Callback<> callback);
    // Takes the node it loaded away, so that the next Init loads another.
    void LetGoOfNode();

    Event<> callback;
    // The node it loaded into itself.
    Ref<Node> loadedNode;
    // The callback of the first Init, while the node waits for the button to show.
    std::optional<Callback<>> nodeWaiting;
    static inline std::vector<Ref<ActivityButton>> waitingToShow;

    COMPONENT(ActivityButton, UnLoadResComponent);
};
