/*
 * Measures labels to cut a text to its width, hide a placeholder, or report a capped preferred
 * size to layouts. TextEllipsis measures through the label that Text finds, so its width and
 * truncation methods need one to exist.
 */
#include "game/ui/text/TextFitting.h"

#include "engine/core/Strings.h"

FIELDS(TextEllipsis, FIELD(m_text), FIELD(m_suffix));
FIELDS(TextHideEx, FIELD(hideString));
FIELDS(TextMaxSizeFilter, FIELD(m_maxWidth), FIELD(m_maxHeight), FIELD(m_text));
FIELDS(TextMaxPreferredWidth, FIELD(maxWidth));

Ref<Label> TextEllipsis::Text() const { return m_text ? m_text : node->GetComponent<Label>(); }

void TextEllipsis::SetText(std::string_view str) {
    const Ref<Label> label = Text();
    if (!label) return;
    const float width = label->node->GetRect().width;
    if (label->PreferredSize(str).x <= width) return label->SetText(str);
    // If the suffix alone is wider than the label, the kept start is empty and only the suffix
    // shows.
    label->SetText(TruncateText(str, width - GetEllipsisWidth()) + m_suffix);
}

float TextEllipsis::GetEllipsisWidth() const { return Text()->PreferredSize(m_suffix).x; }

std::string TextEllipsis::TruncateText(std::string_view text, float maxWidth) const {
    size_t kept = 0;
    // kept moves on only after a prefix has passed the test, so the break leaves it at the last
    // one that fitted, on a whole code point.
    for (std::string_view rest = text; !rest.empty(); kept = text.size() - rest.size()) {
        Strings::TakeCodePoint(rest);
        if (Text()->PreferredSize(text.substr(0, text.size() - rest.size())).x > maxWidth) break;
    }
    return std::string(text.substr(0, kept));
}

void TextHideEx::OnUpdate() {
    if (const Ref<Label> label = node->GetComponent<Label>()) label->SetEnabled(label->Text() != hideString);
}

LayoutWish TextMaxSizeFilter::Wish(LayoutAxis axis) const {
    if (!m_text) return {0, 0, 0};
    const float preferred = axis == kHorizontal ? std::min(m_text->PreferredWidth(), m_maxWidth)
                                                : std::min(m_text->PreferredHeight(), m_maxHeight);
    return {.preferred = preferred};
}

LayoutWish TextMaxPreferredWidth::Wish(LayoutAxis axis) const {
    const Ref<Label> label = node->GetComponent<Label>();
    const float width = label && axis == kHorizontal ? label->PreferredWidth() : 0;
    // A width of 300 under a cap of 260 gives 260; the vertical axis and a missing label give -1.
    return {.preferred = width > 0 ? std::min(width, maxWidth) : -1};
}
