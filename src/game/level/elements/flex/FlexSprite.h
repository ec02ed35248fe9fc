// The base of every element that falls and can be swapped: plain pieces, specials and falling obstacles.
#pragma once

#include "game/level/board/ElementSprite.h"

class FlexSprite : public ElementSprite {
public:
    FlexElementType flexType{};

    // The row of ElementCFG that scores the difficulty of that code, or "".
    static std::string GetFlexElementTypeCfgKey(FlexElementType flexElementType);

    FlexElementType GetFlexElementType() const override { return flexType; }
    // These wake the animator, which an idle clip may have switched off.
    void PlayAnimation(std::string_view name) override;
    void PlayAnimation(int hash) override;
    void UpdateGameState() override;
    void OnClick() override;
    Routine ColorFade();

protected:
    void OnCreate() override;
    void OnEnable() override;
    // Ends any fade or tint.
    void ResetColor();

    COMPONENT(FlexSprite, ElementSprite);
};
