// Small views of card packs in reward lists and tips: a pack icon with its count, which explains the pack when
// tapped; the button of a tip's pack line; and a plain pack icon.
#pragma once

#include "game/resources/AutoUnloadRes.h"

class ButtonEx;
class Image;
class TextLabelEx;

class CardPackItemWithNum final : public ResAutoUnloadComponent {
public:
    void Init(int itemId, bool showTips, Callback<> loadCallback = {});

    Ref<Image> _packImg;
    Ref<ButtonEx> _button;
    Ref<TextLabelEx> _text;
    Ref<Node> _tipsGo;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    int _level = 1;

    COMPONENT(CardPackItemWithNum, ResAutoUnloadComponent);
};

class CardPackTxtTips final : public Component {
public:
    void SetPackLevel(int level) { _packLevel = level; }

    Ref<ButtonEx> _cardPackTipsBtn;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    int _packLevel = 1;

    COMPONENT(CardPackTxtTips, Component);
};

class CardPackItem final : public ResAutoUnloadComponent {
public:
    void Init(int itemId);

    Ref<Image> _packImg;

private:
    int _level = 1;

    COMPONENT(CardPackItem, ResAutoUnloadComponent);
};
