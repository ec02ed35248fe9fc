/*
 * Keeps a label's text, font, direction and outline in step with the current language. The setters
 * store an id or a text and go through RefreshStyle, which applies the text at once when the right
 * font is in place and otherwise requests the font and stops; OnFontLoaded then finishes the work.
 * The field language names the font last applied and changes only once that font has arrived,
 * which is how an unfinished change is noticed. Outline requests run apart from this and are
 * numbered, so that the newest one decides.
 */
#include "game/ui/text/TextLabelEx.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/ui/widgets/CenteredRows.h"

FIELDS(TextLocalizeAlignment);
FIELDS(TextLabelEx, FIELD(textId), FIELD(fontUpdate), FIELD(colorType), CLONED(_needLocalize));

namespace {

constexpr float kFixedFontCharacterSpacing = -4;

TextAlignment AlignedToSide(TextAlignment alignment, bool right) {
    using enum TextAlignment;
    for (const auto& [leftTwin, rightTwin] : {std::pair{TopLeft, TopRight}, {Left, Right}, {BottomLeft, BottomRight}})
        if (alignment == leftTwin || alignment == rightTwin) return right ? rightTwin : leftTwin;
    return alignment;
}

}

Ref<Label> TextLabelEx::TextComponent() const {
    if (!label) label = node->GetOrAddComponent<Label>();
    return label;
}

void TextLabelEx::OnCreate() {
    if (!textId.empty()) RefreshStyle();
}

void TextLabelEx::OnStart() {
    ObserverMgr::addObserver(LanguageMgr::kLanguageChange, {this, &TextLabelEx::OnChangeLanguage});
    if (const auto parent = node->Parent()) parentImgTexLayout = parent->GetComponent<LayoutGridCenter_ImageText>();
    // A refresh made before the start may still be waiting for its font; language then still
    // differs and the font is requested again.
    if (!_isRefreshed || (fontUpdate && language != LanguageMgr::GetLanguage())) RefreshStyle();
    // Refreshes made before the start had no parent layout to tell, so it is told here.
    RefreshParentLayout();
}

void TextLabelEx::OnChangeLanguage() {
    _needSetCharacterSpacing = true;
    if (fontUpdate) RefreshStyle();
}

void TextLabelEx::SetTextStr(std::string_view textStr, bool localize) {
    // The id wins over a text set: one that its template gave the label hides whatever the code writes.
    hiddenText = !textId.empty() && textStr != LanguageMgr::GetText(textId) ? std::string(textStr) : std::string();
    // Set before the refresh, because ApplyDirection reads it through NeedLocalize.
    _needLocalize = localize;
    TextComponent()->SetText(textStr);
    RefreshStyle();
}

void TextLabelEx::SetTextOverId(std::string_view textStr, bool localize) {
    // The id goes first, or SetTextStr would take the new text for a hidden one and the refresh
    // would put the id's text back.
    textId.clear();
    textAmounts.clear();
    SetTextStr(textStr, localize);
}

void TextLabelEx::SetTextId(std::string id) { SetTextId(std::move(id), {}); }

void TextLabelEx::FillAmounts(const Ref<Node>& root, std::string_view id, const std::vector<int>& amounts) {
    if (!root) return;
    for (const Ref<TextLabelEx>& label : root->GetComponentsInChildren<TextLabelEx>(true))
        if (label->TextId() == id) label->SetTextId(std::string(id), amounts);
}

void TextLabelEx::SetTextId(std::string id, std::vector<int> amounts) {
    hiddenText.clear();
    textId = std::move(id);
    textAmounts = std::move(amounts);
    RefreshStyle();
}

void TextLabelEx::RefreshText() {
    // RefreshStyle may stop to wait for a font, so the id's text is put up first.
    ApplyTextId();
    RefreshStyle();
}

void TextLabelEx::RefreshStyle(bool resetParentLayout) {
    if (!Exists()) return;
    // A label that keeps its font gets no font callback, which is where the others take their outline.
    if (!std::exchange(_isRefreshed, true) && !fontUpdate) SetOutlineColorType(colorType, true);
    ApplyCharacterSpacing();
    if (const auto fonts = FontMgr::Instance(); fonts && fontUpdate) {
        const Language current = LanguageMgr::GetLanguage();
        if (language != current) {
            fonts->GetFontAsset(
                current, {this, [this, current](const std::shared_ptr<Font>& font) { OnFontLoaded(current, font); }},
                false);
            // Text, direction and parent layout are left to OnFontLoaded, which refreshes the
            // layout whatever resetParentLayout says.
            return;
        }
        ApplyDirection();
    }
    ApplyTextId();
    if (resetParentLayout) RefreshParentLayout();
}

void TextLabelEx::EditToolRefreshStyle() {
    const Language current = LanguageMgr::GetLanguage();
    if (const auto fonts = FontMgr::Instance(); fonts && fontUpdate && language != current)
        return OnFontLoaded(current, fonts->GetFontAsset(current, false));
    ApplyTextId();
    RefreshParentLayout();
}

void TextLabelEx::ApplyCharacterSpacing() {
    // The order matters: while an outline type is set the flag is not used up, so the spacing is
    // still applied by a refresh once the type is back to None.
    if (colorType != LabelColorType::None || !std::exchange(_needSetCharacterSpacing, false)) return;
    const auto set = LanguageMgr::languageSetDic.find(LanguageMgr::GetLanguage());
    const float languageSpacing = set == LanguageMgr::languageSetDic.end() ? 0 : set->second.charactorSpace;
    TextComponent()->SetCharacterSpacing(fontUpdate ? languageSpacing : kFixedFontCharacterSpacing);
}

bool TextLabelEx::NeedLocalize() const { return IsTableText() || ArabicShaping::HoldsArabic(TextStr()); }

void TextLabelEx::ApplyDirection() {
    if (!localizeAlignment) localizeAlignment = bool(node->GetComponent<TextLocalizeAlignment>());
    // This goes by the font that is applied, not by LanguageMgr, so OnFontLoaded sets language
    // before it calls here.
    const bool arabic = language == Language::AR;
    const Ref<Label> text = TextComponent();
    text->SetRightToLeft(arabic && NeedLocalize());
    // Outside Arabic, a localised label marked with TextLocalizeAlignment goes to the left even if
    // its template had it on the right.
    if (NeedLocalize() && *localizeAlignment) text->SetAlignment(AlignedToSide(text->Alignment(), arabic));
}

void TextLabelEx::ApplyTextId(Language shownAs) {
    if (textId.empty()) return;
    if (textAmounts.empty()) return TextComponent()->SetText(LanguageMgr::GetText(textId, shownAs));
    // The arguments only view their texts, so the texts are kept until the line is made.
    std::vector<std::string> shown;
    shown.reserve(textAmounts.size());
    for (const int amount : textAmounts) shown.push_back(NumberU::GetHumenReadStr(amount));
    const std::vector<FormatArg> amounts(shown.begin(), shown.end());
    TextComponent()->SetText(
        LanguageMgr::GetLanguageShow(FormatList(LanguageMgr::GetTextWithoutLocation(textId), amounts), {}, shownAs));
}

void TextLabelEx::OnFontLoaded(Language requested, const std::shared_ptr<Font>& font) {
    // An answer for a language that has been left since is dropped. A missing font leaves language
    // as it was, so the next refresh that follows the language asks again.
    if (requested != LanguageMgr::GetLanguage() || !TryApplyFont(font)) return;
    language = requested;
    // Forced, because the type has not changed and would otherwise end the call without loading
    // the outline again.
    SetOutlineColorType(colorType, true);
    ApplyDirection();
    ApplyTextId();
    RefreshParentLayout();
}

bool TextLabelEx::TryApplyFont(const std::shared_ptr<Font>& font) {
    if (!font) {
        Log::Error("[TextLabelEx] Invalid font or material: object={0}, textId={1}, language={2}", node->Name(), textId,
                   LanguageMgr::GetLanguage());
        return false;
    }
    TextComponent()->SetFont(font);
    return true;
}

void TextLabelEx::CloseFontChangeToEn() {
    // Turned off first, so that a refresh during the wait does not ask for the language's font.
    fontUpdate = false;
    const auto fonts = FontMgr::Instance();
    if (language == Language::EN || !fonts) return;
    fonts->GetEnFontAsset({this, [this](const std::shared_ptr<Font>& font) {
                               if (!TryApplyFont(font)) return;
                               language = Language::EN;
                               SetEnOutlineColorType(colorType);
                               // The id's text is about to lose its right-to-left form.
                               if (!textId.empty()) TextComponent()->SetRightToLeft(false);
                               ApplyTextId(Language::EN);
                               RefreshParentLayout();
                           }});
}

void TextLabelEx::SetOutlineColorType(LabelColorType type, bool isForce) {
    if (std::exchange(colorType, type) == type && !isForce) return;
    LoadOutline(type, fontUpdate ? &FontMgr::GetOutlineMaterial : &FontMgr::GetEnOutlineMaterial);
}

void TextLabelEx::SetDefaultOutlineColorType(LabelColorType type, bool isForce) {
    if (std::exchange(colorType, type) == type && !isForce) return;
    // The type is remembered, but the next font change loads it again through SetOutlineColorType,
    // so the default material lasts until then at most.
    LoadOutline(type, &FontMgr::GetDefaultOutlineMaterial);
}

void TextLabelEx::SetEnOutlineColorType(LabelColorType type) { LoadOutline(type, &FontMgr::GetEnOutlineMaterial); }

void TextLabelEx::LoadOutline(LabelColorType type, StyleLoader loader) {
    // A cached style answers at once, and must not be overwritten by an earlier request that took longer.
    const int request = ++outlineRequests;
    const auto fonts = FontMgr::Instance();
    // None has taken a number as well, so a style still on its way cannot cover the Label's own
    // afterwards.
    if (type == LabelColorType::None) return TextComponent()->SetStyleOverride(nullptr);
    if (!fonts) return;
    (*fonts.*loader)(type, {this, [this, request](const std::shared_ptr<LabelStyle>& style) {
                                if (style && request == outlineRequests) TextComponent()->SetStyleOverride(style);
                            }});
}

void TextLabelEx::RefreshParentLayout() {
    if (parentImgTexLayout && node->Parent()) parentImgTexLayout->RefreshAndSetPosition();
}

float TextLabelEx::CheckLimitScale(float paddingLimit) const {
    const auto parent = node->Parent();
    if (!parent || parent->GetRect().width == 0) return 1;

    const std::array widths{PreferredWidth(), node->SizeDelta().x, Layout::PreferredWidth(*node)};
    // Starting from the largest leaves a positive value whenever one of the widths is positive,
    // and the loop then lowers it without stopping at zeros or negatives.
    float narrowest = std::ranges::max(widths);
    for (const float width : widths)
        if (width > 0) narrowest = std::min(narrowest, width);
    const float room = parent->GetRect().width - 2 * paddingLimit;
    // Widths of 300, 0 and 240 in a parent of 220 with padding 10 leave a room of 200 and give 200
    // / 240, about 0.83.
    return narrowest > room && narrowest > 0 ? room / narrowest : 1;
}
