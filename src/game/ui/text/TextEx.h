// The label of the older windows: a Label with a text id and a colour type, that can give each run of digits a
// place of its own.
#pragma once

#include "engine/text/Label.h"
#include "game/config/language/Language.h"
#include "game/core/ColorU.h"
#include "game/ui/text/CentredStart.h"

class TextEx final : public Label {
public:
    const std::string& TextStr() const { return Text(); }
    void SetTextStr(std::string_view textStr);
    void SetTextId(std::string id);
    void RefreshText() { RefreshStyle(); }
    void RefreshStyle();
    int GetLineCount() const { return LineCount(); }

    void RecordDefaultPosition() { centredStart.Record(*node); }
    void RecoverLeftAlignmentPosition() { centredStart.Recover(*this); }
    // These fade the DropOutline effects at and below its node.
    void FadeIn_Outline(float fadeInTime);
    void FadeOut_Outline(float fadeOutTime);

    std::string textId;
    TextColorType colorType = TextColorType::None;
    bool fontUpdate = true;
    bool numAndLetterFixedFont = false;
    bool numFixedFont = false;
    bool easyLeftAlignment = false;
    bool languageNoSpaceIgnoreBestFit = false;

protected:
    void OnStart() override;
    void OnRectChanged() override;

private:
    struct Original {
        float oriLineSpace;
        bool oriBestFit;
    };

    void FollowLanguage();
    void RefreshFixed();

    Language language = Language::None;
    std::optional<Original> original;
    bool hasFixed = false;
    CentredStart centredStart;

    COMPONENT(TextEx, Label);
};

// Hides the TextEx on its node and shows its text as a row of children, one for each run of digits and each run of
// other characters, so that changing digits do not shake the rest.
class Text_NumFixedFont : public Component {
public:
    void ResetChildren(const std::vector<std::string>& runs);
    void SetNewChildren(const TextEx& text, const std::vector<std::string>& runs, float& totalWidth);
    void CaculateScale(const TextEx& text, float parentWidth, float totalWidth);
    // The centre of a child, from the centre of the row.
    float getPosition(int index) const;

    float space = 0;

protected:
    void OnStart() override;
    virtual std::vector<std::string> SplitIntoRuns(std::string_view text) const;
    virtual bool KeepsDefaultFont(std::string_view run) const;

private:
    std::vector<Ref<Node>> subTextGoList;
    std::vector<float> itemWidthList;
    float autoScale = 1;

    COMPONENT(Text_NumFixedFont, Component);
};

// The same, with Latin letters counted as digits.
class Text_NumAndLetterFixedFont final : public Text_NumFixedFont {
    std::vector<std::string> SplitIntoRuns(std::string_view text) const override;
    bool KeepsDefaultFont(std::string_view run) const override;

    COMPONENT(Text_NumAndLetterFixedFont, Text_NumFixedFont);
};

class Text_NumFixedFont_Child final : public Component {
    COMPONENT(Text_NumFixedFont_Child, Component);
};
