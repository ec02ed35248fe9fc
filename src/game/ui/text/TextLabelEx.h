// The game's label. It sits beside a Label and gives it texts by id, the language's font, spacing and direction,
// and outline styles.
#pragma once

#include "engine/text/Label.h"
#include "game/config/language/FontMgr.h"
#include "game/ui/text/CentredStart.h"

// Lets the label on its node swap left and right alignment in Arabic.
class TextLocalizeAlignment final : public Component {
    COMPONENT(TextLocalizeAlignment, Component);
};

class TextLabelEx final : public Component {
public:
    // Added to the node when it has none.
    Ref<Label> TextComponent() const;

    const std::string& TextStr() const { return TextComponent()->Text(); }
    // For numbers and names; with `localize`, for what LanguageMgr answers. A text in Arabic letters counts as
    // localised whichever way it is set, so that every sentence of a window reads from the same side.
    void SetTextStr(std::string_view textStr, bool localize = false);
    void SetTextLocalizeStr(std::string_view textStr) { SetTextStr(textStr, true); }
    // For a label that shows an id's words at one time and the code's own at another: drops the id, which would
    // otherwise win over the text at the next refresh, and sets the text.
    void SetTextOverId(std::string_view textStr, bool localize = false);
    // While a label has an id, that id's text wins over any other. It follows changes of language.
    void SetTextId(std::string id);
    // The id's text with the amounts that the code knows in its placeholders, in order ("Teams open at level {0}"),
    // grouped as every count. It follows changes of language as the id alone does.
    void SetTextId(std::string id, std::vector<int> amounts);
    // Gives every label under `root` that shows the id, as its template set it, those amounts.
    static void FillAmounts(const Ref<Node>& root, std::string_view id, const std::vector<int>& amounts);
    const std::string& TextId() const { return textId; }
    // The last text set on the label while its id showed instead, which is the mistake of setting a text on a label
    // whose template gave it an id; empty when none is hidden.
    const std::string& HiddenText() const { return hiddenText; }
    bool NeedLocalize() const;
    // Set by id or as localised text, as the caller said: a text of the table rather than a name or a number.
    bool IsTableText() const { return _needLocalize || !textId.empty(); }

    float FontSize() const { return TextComponent()->FontSize(); }
    void SetFontSize(float size) { TextComponent()->SetFontSize(size); }
    float PreferredWidth() const { return TextComponent()->PreferredWidth(); }

    void RefreshText();
    void RefreshStyle(bool resetParentLayout = true);
    // Refreshes at once, loading the font if it must.
    void EditToolRefreshStyle();

    // Whether it follows the language: its font, and its id's text.
    bool FontUpdate() const { return fontUpdate; }
    void SetFontUpdate(bool value) { fontUpdate = value; }
    // Keeps the English font from now on.
    void CloseFontChangeToEn();

    // None brings back the Label's own style.
    LabelColorType ColorType() const { return colorType; }
    void SetOutlineColorType(LabelColorType type, bool isForce = false);
    void SetDefaultOutlineColorType(LabelColorType type, bool isForce = false);
    // Shows the style without remembering it.
    void SetEnOutlineColorType(LabelColorType type);

    // The scale, 1 at most, at which the text fits its parent with this padding on each side.
    float CheckLimitScale(float paddingLimit) const;
    void RecordDefaultPosition() { centredStart.Record(*node); }
    void RecoverLeftAlignmentPosition() { centredStart.Recover(*TextComponent()); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    using StyleLoader = void (FontMgr::*)(LabelColorType, FontMgr::StyleCallback);

    void OnChangeLanguage();
    void ApplyCharacterSpacing();
    void ApplyDirection();
    void ApplyTextId(Language shownAs = Language::None);
    void OnFontLoaded(Language requested, const std::shared_ptr<Font>& font);
    bool TryApplyFont(const std::shared_ptr<Font>& font);
    void LoadOutline(LabelColorType type, StyleLoader loader);
    void RefreshParentLayout();

    std::string textId;
    std::vector<int> textAmounts;
    std::string hiddenText;
    bool fontUpdate = true;
    LabelColorType colorType = LabelColorType::None;
    bool _needLocalize = false;

    mutable Ref<Label> label;
    // The language whose font is applied.
    Language language = Language::None;
    std::optional<bool> localizeAlignment;
    Ref<class LayoutGridCenter_ImageText> parentImgTexLayout;
    bool _needSetCharacterSpacing = true;
    bool _isRefreshed = false;
    int outlineRequests = 0;
    CentredStart centredStart;

    COMPONENT(TextLabelEx, Component);
};
