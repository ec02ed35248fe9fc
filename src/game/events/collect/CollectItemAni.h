// One marker that rises from the board: R+3 where red gloves were cleared, P+1 where a plane was made, +3 for a step of
// the one-on-one race, or a live count on a colour clearer while it works. Pooled: it goes back when it has shown.
#pragma once

#include "engine/scene/Component.h"
#include "game/events/ActivityMgr.h"

#include <string>

class Animator;
class Label;
class TextLabelEx;

class CollectItemAni final : public Component {
public:
    Ref<Label> numText;
    Ref<Label> numBgText;
    Ref<TextLabelEx> numText2;
    Ref<Animator> animator;
    int collectNum = 0;

    // The marker's text, "R+12", and its outline glyph code, "lacd".
    static std::string MarkerName(CollectActivityType collectType);
    static std::string BgCode(const std::string& name, int num);

    void SetData(CollectActivityType collectType, int num);
    void SetOneOnOneStepData(int num);
    void SetOneOnOneActiveData(int num);
    void SetOneOnOneAddNum(int num);
    void SetOneOnOneHide();
    void Hide();

protected:
    void OnCreate() override;

private:
    void SetMarkerText(const std::string& text);
    void OnStateCompleted(const std::string& state);
    // A collect or step marker goes back to its pool when its "active" has played; a live one waits for its hide.
    bool returnsAfterActive = false;

    COMPONENT(CollectItemAni, Component);
};
