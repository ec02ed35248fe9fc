// A tip's text near the top of the screen, kept clear of the notch and, where it shows, the advert banner.
#pragma once

#include "engine/scene/Component.h"

class TextLabelEx;

class CardUnlockTopTips final : public Component {
public:
    // Places the text for the screen's design height, the banner and the notch.
    void UpdateUILayout();
    static float TextYFor(float h, bool banner, float notch);

    Ref<TextLabelEx> descTxt;

protected:
    void OnStart() override { UpdateUILayout(); }

private:
    COMPONENT(CardUnlockTopTips, Component);
};
