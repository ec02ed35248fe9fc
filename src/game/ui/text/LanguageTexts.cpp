/*
 * Fits single texts to the language. UiTextEx checks the font at every SetText, while
 * LanguageTextEx and FixUITextCS do their work once, in OnStart, and do not follow a later change
 * of language.
 */
#include "game/ui/text/LanguageTexts.h"

#include "game/config/language/LanguageMgr.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(UiTextEx);
FIELDS(TextExData, FIELD(Language), FIELD(IsAutoSize), FIELD(AutoSizeMin), FIELD(AutoSizeMax), FIELD(CharacterSpacing),
       FIELD(WordSpacing), FIELD(LineSpacing), FIELD(ParagraphSpacing));
FIELDS(LanguageTextEx, FIELD(_datas));
FIELDS(FixUITextCS, FIELD(text), FIELD(tashkeel), FIELD(hinduNumbers));

void UiTextEx::SetText(std::string_view value) {
    Label::SetText(value);
    const auto fonts = FontMgr::Instance();
    // The language begins as None, so the first text fetches a font; later ones do so only if the
    // language has changed.
    if (!fonts || language == LanguageMgr::GetLanguage()) return;
    const auto apply = [this](const std::shared_ptr<Font>& loaded) {
        // Noted only once the font is there, so a text set before that asks again.
        language = LanguageMgr::GetLanguage();
        SetFont(loaded);
    };
    fonts->GetFontAsset(LanguageMgr::GetLanguage(), {this, apply}, false);
}

void LanguageTextEx::OnStart() {
    constexpr float kSmallestSpacing = 0.1f;
    const auto data = std::ranges::find(_datas, LanguageMgr::GetLanguage(), &TextExData::Language);
    const Ref<Label> label = node->GetComponent<Label>();
    // A language that is not listed leaves the label as it was.
    if (data == _datas.end() || !label) return;

    label->SetAutoSize(data->IsAutoSize);
    if (data->IsAutoSize) {
        label->SetMinFontSize(data->AutoSizeMin);
        label->SetMaxFontSize(data->AutoSizeMax);
    }
    // A character spacing nearer to 0 than 0.1 keeps the label's own, whereas a 0 in the three
    // spacings below is written.
    if (std::abs(data->CharacterSpacing) >= kSmallestSpacing) label->SetCharacterSpacing(data->CharacterSpacing);
    label->SetWordSpacing(data->WordSpacing);
    label->SetLineSpacing(data->LineSpacing);
    label->SetParagraphSpacing(data->ParagraphSpacing);
}

void FixUITextCS::OnStart() {
    const std::string shaped =
        LanguageMgr::ShapeArabic(text, {tashkeel, hinduNumbers}, LanguageMgr::TagSpelling::Forwards);
    node->GetComponent<TextLabelEx>()->SetTextStr(shaped, true);
}
