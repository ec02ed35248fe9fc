// Small components that adapt one text to the language.
#pragma once

#include "engine/text/Label.h"
#include "game/config/language/Language.h"

// A Label that fetches the language's font whenever its text is set.
class UiTextEx final : public Label {
public:
    void SetText(std::string_view value) override;

private:
    Language language = Language::None;

    COMPONENT(UiTextEx, Label);
};

struct TextExData {
    ::Language Language = ::Language::None;
    bool IsAutoSize = false;
    float AutoSizeMin = 0;
    float AutoSizeMax = 0;
    float CharacterSpacing = 0;
    float WordSpacing = 0;
    float LineSpacing = 0;
    float ParagraphSpacing = 0;

    RECORD(TextExData);
};

// Gives the label on its node the sizes and spacings listed for the language, once, when it starts.
class LanguageTextEx final : public Component {
public:
    std::vector<TextExData> _datas;

protected:
    void OnStart() override;

    COMPONENT(LanguageTextEx, Component);
};

// Shows one fixed Arabic text in the TextLabelEx on its node.
class FixUITextCS final : public Component {
public:
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

protected:
    void OnStart() override;

    COMPONENT(FixUITextCS, Component);
};
