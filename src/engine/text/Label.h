// Shows a text in its node's rectangle, on a canvas or in the world. It is shaped and laid out on demand
// and only after a change, so every query is up to date and none needs drawing to be on.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelStyle.h"
#include "engine/text/TextLayout.h"

#include <limits>

class Font;

class Label : public Graphic {
public:
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    const std::string& Text() const { return text; }
    virtual void SetText(std::string_view value);
    // Whether tags are read (see RichText.h). Switch it off for what players write.
    bool IsRichText() const { return richText; }
    void SetRichText(bool value) { ChangeShape(richText, value); }
    // For a text that is already ordered from right to left. Plain Arabic needs no switch.
    bool IsRightToLeft() const { return rightToLeft; }
    void SetRightToLeft(bool value) { ChangeShape(rightToLeft, value); }
    // Font::Default() until one is set.
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> value) { ChangeShape(font, value); }

    // In the node's own units. With auto-size on, the size that was chosen.
    float FontSize() const { return autoSize ? Layout().fontSize : fontSize; }
    void SetFontSize(float value) { ChangeShape(fontSize, value); }
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value) { ChangeLayout(autoSize, value); }
    float MinFontSize() const { return minFontSize; }
    void SetMinFontSize(float value) { ChangeLayout(minFontSize, value); }
    // The size that auto-size starts from: the font size unless one is set.
    float MaxFontSize() const { return maxFontSize > 0 ? maxFontSize : fontSize; }
    void SetMaxFontSize(float value) { ChangeLayout(maxFontSize, value); }

    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { ChangeLayout(alignment, value); }
    bool Wraps() const { return wrap; }
    void SetWrap(bool value) { ChangeLayout(wrap, value); }
    TextOverflow Overflow() const { return overflow; }
    void SetOverflow(TextOverflow value) { ChangeLayout(overflow, value); }
    const Insets& Margin() const { return margin; }
    void SetMargin(Insets value) { ChangeLayout(margin, value); }
    // Spacings are extra room, in hundredths of the font size.
    float CharacterSpacing() const { return characterSpacing; }
    void SetCharacterSpacing(float value) { ChangeLayout(characterSpacing, value); }
    float WordSpacing() const { return wordSpacing; }
    void SetWordSpacing(float value) { ChangeLayout(wordSpacing, value); }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { ChangeLayout(lineSpacing, value); }
    float ParagraphSpacing() const { return paragraphSpacing; }
    void SetParagraphSpacing(float value) { ChangeLayout(paragraphSpacing, value); }

    // The style in force.
    const LabelStyle& Style() const { return styleOverride ? *styleOverride : style; }
    void SetStyle(LabelStyle value);
    // Stands in for the label's own style, until it is set to null.
    void SetStyleOverride(std::shared_ptr<const LabelStyle> value);
    // The style's gradient until one is set.
    TextGradient Gradient() const { return gradient.value_or(TextGradient::Vertical(Style().top, Style().bottom)); }
    void SetGradient(std::optional<TextGradient> value);

    // Types a text out without moving its lines: only the first `count` characters are drawn.
    void SetVisibleCharacters(int count);
    int VisibleCharacters() const { return visibleCharacters; }
    // Tags are not characters; a letter with its marks is one.
    int CharacterCount() const { return int(Shaped().clusters.size()); }

    // On one line per paragraph; and wrapped to the node's width, or to another. Margins included.
    float PreferredWidth() const override { return Measure(Shaped(), 0).x; }
    float PreferredHeight() const override;
    Vec2 PreferredSize(float width) const { return Measure(Shaped(), width); }
    // What `other` would take in this label, wrapped to `width` when that is positive.
    Vec2 PreferredSize(std::string_view other, float width = 0) const { return Measure(Shape(other), width); }

    // Every line and character, in local space.
    const TextLayout& Layout() const;
    int LineCount() const { return text.empty() ? 0 : int(Layout().lines.size()); }
    bool Overflows() const { return Layout().overflows; }
    // Offsets are bytes of Text().
    Rect CaretRect(int offset) const { return Layout().CaretRect(offset); }
    int OffsetAt(Vec2 localPoint) const { return Layout().OffsetAt(localPoint); }
    // Where the letters' faces are drawn, a box a glyph, in local space: no outline, shadow or mesh effect.
    std::vector<Rect> InkBoxes() const;
    // The characters of the text that no typeface has.
    const std::u32string& MissingCharacters() const { return Shaped().missing; }
    // For mesh effects: the vertices before this one are shadows and outlines.
    int FirstFaceVertex() const { return firstFaceVertex; }

    Rect LocalBounds() const override;
    void OnFieldsChanged() override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    template <class T>
    void ChangeLayout(T& member, const T& value) {
        if (member == value) return;
        member = value;
        InvalidateLayout();
    }
    template <class T>
    void ChangeShape(T& member, const T& value) {
        if (member != value) isShaped = false;
        ChangeLayout(member, value);
    }
    void InvalidateLayout();
    RichText::Options ShapeOptions() const { return {richText, rightToLeft, fontSize}; }
    ShapedText Shape(std::string_view source) const;
    const ShapedText& Shaped() const;
    TextSettings Settings() const;
    Vec2 Measure(const ShapedText& measured, float width) const;

    std::string text;
    bool richText = true;
    bool rightToLeft = false;
    std::shared_ptr<Font> font;
    float fontSize = TextSettings().fontSize;
    bool autoSize = false;
    float minFontSize = TextSettings().minFontSize;
    float maxFontSize = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    Insets margin;
    float characterSpacing = 0;
    float wordSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;
    LabelStyle style;
    std::shared_ptr<const LabelStyle> styleOverride;
    std::optional<TextGradient> gradient;
    int visibleCharacters = kAllCharacters;

    // Shaped again in place when the text changes, so that its lists keep their room.
    mutable ShapedText shaped;
    mutable bool isShaped = false;
    mutable std::string shapedText;
    mutable RichText::Options shapedOptions;
    // Keeps the typefaces of `shaped` alive.
    mutable std::shared_ptr<Font> shapedWith;
    mutable std::optional<TextLayout> layout;
    mutable Rect layoutBox;
    mutable TextSettings layoutSettings;
    int firstFaceVertex = 0;

    COMPONENT(Label, Graphic);
};
