// Components that keep the text on their node within bounds, or out of sight.
#pragma once

#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

// Cuts a text that is wider than its label, and marks the cut with a suffix.
class TextEllipsis final : public Component {
public:
    void SetText(std::string_view str);
    void SetTextSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    float GetEllipsisWidth() const;
    // The longest start of `text` that is no wider than maxWidth.
    std::string TruncateText(std::string_view text, float maxWidth) const;

private:
    Ref<Label> Text() const;

    // The Label on its own node unless the template names another.
    Ref<Label> m_text;
    std::string m_suffix = "...";

    COMPONENT(TextEllipsis, Component);
};

// Hides the label for as long as it shows a placeholder.
class TextHideEx final : public Component {
public:
    std::string hideString;

protected:
    void OnUpdate() override;

    COMPONENT(TextHideEx, Component);
};

// Caps the size that layouts give a label.
class TextMaxSizeFilter final : public LayoutSource {
public:
    LayoutWish Wish(LayoutAxis axis) const override;
    // Among equals the larger wish would win, and the label's own is never the smaller.
    int LayoutPriority() const override { return 1; }

    float m_maxWidth = 0;
    float m_maxHeight = 0;
    Ref<Label> m_text;

    COMPONENT(TextMaxSizeFilter, LayoutSource);
};

// Caps only the width.
class TextMaxPreferredWidth final : public LayoutSource {
public:
    LayoutWish Wish(LayoutAxis axis) const override;
    int LayoutPriority() const override { return 1; }

    float maxWidth = 260;

    COMPONENT(TextMaxPreferredWidth, LayoutSource);
};
