/*
 * Refreshes a label's text, colour and language settings and, when asked, rebuilds its text as a
 * row of separately placed runs. The setters lead to RefreshStyle, which calls RefreshFixed; that
 * removes the old row and adds a fresh row component. The component's OnStart then hides the
 * label, splits its text, clones the node once per run, and measures, scales and places the
 * clones. These steps share itemWidthList and autoScale, so the children must be made, then
 * measured, then placed.
 */
#include "game/ui/text/TextEx.h"

#include "engine/text/Font.h"
#include "engine/tween/Tween.h"
#include "game/config/language/FontMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/StrU.h"
#include "game/ui/widgets/CenteredRows.h"

FIELDS(TextEx, FIELD(textId), FIELD(colorType), FIELD(fontUpdate), FIELD(numAndLetterFixedFont), FIELD(numFixedFont),
       FIELD(easyLeftAlignment), FIELD(languageNoSpaceIgnoreBestFit));
FIELDS(Text_NumFixedFont, FIELD(space));
FIELDS(Text_NumAndLetterFixedFont);
FIELDS(Text_NumFixedFont_Child);

namespace {

constexpr float kRefixDelay = 0.01f;
constexpr float kEmptyRunWidth = 0.001f;
// A language's `ascent` is given for a font of this size; the usual one needs no shift.
constexpr float kAscentFontSize = 16;
constexpr float kUsualAscent = 14;

Tween FadeOutline(Ref<DropOutline> outline, float from, float to, float seconds) {
    const auto setAlpha = [outline](float alpha) { outline->SetEffectColor(outline->EffectColor().WithAlpha(alpha)); };
    setAlpha(from);
    return Tween::Float(from, to, seconds, {outline, setAlpha});
}

float BaselineShift(const Label& run) {
    if (!FontMgr::Instance()) return 0;
    const float ascent = LanguageMgr::languageSetDic.at(FontMgr::GetLanguage(run.GetFont()->Name())).ascent;
    // For an ascent of 18 at font size 32 this gives (18 - 14) / 2 * 32 / 16 = 4, and an ascent of
    // 14 gives 0.
    return (ascent - kUsualAscent) / 2 * run.FontSize() / kAscentFontSize;
}

}

void TextEx::OnStart() {
    RecordDefaultPosition();
    RefreshStyle();
}

void TextEx::OnRectChanged() {
    Label::OnRectChanged();
    if (hasFixed && (numAndLetterFixedFont || numFixedFont)) Delay(kRefixDelay, {this, &TextEx::RefreshFixed});
}

void TextEx::SetTextStr(std::string_view textStr) {
    SetText(textStr);
    RefreshStyle();
}

void TextEx::SetTextId(std::string id) {
    textId = std::move(id);
    RefreshStyle();
}

void TextEx::RefreshStyle() {
    if (!textId.empty()) {
        SetText(LanguageMgr::GetText(textId));
        SetRightToLeft(LanguageMgr::GetLanguage() == Language::AR);
    }
    // The language is noted inside FollowLanguage, so a refresh that finds no FontMgr leaves the
    // change pending for a later one.
    if (fontUpdate && language != LanguageMgr::GetLanguage() && FontMgr::Instance()) FollowLanguage();
    if (colorType != TextColorType::None) SetColor(ColorU::GetColorByType(colorType));
    // The runs are clones of this node, so text and colour must be final before they are made; the
    // row in the parent comes after.
    RefreshFixed();
    if (const auto parent = node->Parent()) {
        if (const auto row = parent->GetComponent<LayoutGridCenter_ImageText>()) row->RefreshAndSetPosition();
    }
    if (easyLeftAlignment) RecoverLeftAlignmentPosition();
}

void TextEx::FollowLanguage() {
    language = LanguageMgr::GetLanguage();
    // Taken once, before the first scaling, so that changes of language do not compound: two
    // passes at a scale of 1.5 both give 1.8 from an original 1.2, not 2.7 the second time.
    if (!original) original = Original{LineSpacing(), AutoSize()};
    SetLineSpacing(LanguageMgr::languageLineSpaceScale * original->oriLineSpace);
    if (languageNoSpaceIgnoreBestFit) SetAutoSize(original->oriBestFit && !LanguageMgr::languageNoSpace);
}

void TextEx::RefreshFixed() {
    hasFixed = true;
    if (!numAndLetterFixedFont && !numFixedFont) return;
    // The old row component goes, and so do its children. A new one starts with autoScale at 1 and
    // runs OnStart again, which is what splits the current text.
    if (const auto row = node->GetComponent<Text_NumFixedFont>()) DestroyNow(row);
    // Backwards, because destroying a child shifts the indices of those after it.
    for (int i = node->ChildCount() - 1; i >= 0; --i)
        if (node->Child(i)->GetComponent<Text_NumFixedFont_Child>()) DestroyNow(node->Child(i));
    if (numAndLetterFixedFont) {
        node->AddComponent<Text_NumAndLetterFixedFont>();
    } else {
        node->AddComponent<Text_NumFixedFont>();
    }
}

// The outline stays clear for the first four fifths and fades in over the last: with 0.5 seconds,
// a wait of 0.4 and a fade of 0.1.
void TextEx::FadeIn_Outline(float fadeInTime) {
    for (const Ref<DropOutline>& outline : node->GetComponentsInChildren<DropOutline>())
        FadeOutline(outline, 0, 1, 0.2f * fadeInTime).SetDelay(0.8f * fadeInTime);
}

void TextEx::FadeOut_Outline(float fadeOutTime) {
    for (const Ref<DropOutline>& outline : node->GetComponentsInChildren<DropOutline>())
        FadeOutline(outline, 1, 0, 0.1f * fadeOutTime);
}

void Text_NumFixedFont::OnStart() {
    const Ref<TextEx> text = node->GetComponent<TextEx>();
    if (!text) return;
    text->SetEnabled(false);
    const std::vector<std::string> runs = SplitIntoRuns(text->Text());
    float totalWidth = 0;
    ResetChildren(runs);
    SetNewChildren(*text, runs, totalWidth);
    CaculateScale(*text, node->GetRect().width, totalWidth);
}

void Text_NumFixedFont::ResetChildren(const std::vector<std::string>& runs) {
    subTextGoList.clear();
    for (size_t i = 0; i < runs.size(); ++i) {
        // The clones join this node only in SetNewChildren, or each later clone would hold copies
        // of the earlier ones.
        const Ref<Node> clone = Instantiate(node);
        // The clone copies this component too; left there, its OnStart would split the run and
        // clone again without end.
        DestroyNow(clone->GetComponent<Text_NumFixedFont>());
        clone->AddComponent<Text_NumFixedFont_Child>();
        const Ref<TextEx> text = clone->GetComponent<TextEx>();
        // With the id, each run would show the whole text again.
        text->textId.clear();
        // With both fixed-font flags off, the clone's own RefreshStyle does not build a row inside
        // the run.
        text->fontUpdate = text->numFixedFont = text->numAndLetterFixedFont = text->easyLeftAlignment = false;
        text->SetEnabled(true);
        subTextGoList.push_back(clone);
    }
}

void Text_NumFixedFont::SetNewChildren(const TextEx& text, const std::vector<std::string>& runs, float& totalWidth) {
    itemWidthList.clear();
    totalWidth = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        Node& child = *subTextGoList.at(i);
        child.SetName(Format("text{}", i));
        child.SetParent(node, false);
        child.SetLocalAngle(0);
        Label& run = *child.GetComponent<Label>();
        run.SetText(runs[i]);
        if (!KeepsDefaultFont(runs[i])) run.SetFont(text.GetFont());
        const float width = run.PreferredWidth();
        // getPosition answers with centres, so the pivot has to be the middle.
        child.SetPivot(Vec2(0.5f));
        child.SetSize({width, node->GetRect().height});
        itemWidthList.push_back(width);
        totalWidth += width;
    }
}

void Text_NumFixedFont::CaculateScale(const TextEx& text, float parentWidth, float totalWidth) {
    if (parentWidth < totalWidth) autoScale = parentWidth / totalWidth;
    // -1 left, 0 centred, 1 right.
    const int side = int(text.Alignment()) % 3 - 1;
    // The free width is halved because this is the position of the row's centre: 100 of text in
    // 160 moves it 30 to the left or right.
    const Vec2 centre = node->GetRect().Center() + Vec2(float(side) * (parentWidth - totalWidth * autoScale) / 2, 0);
    for (int i = 0; i < int(subTextGoList.size()); ++i) {
        const Ref<Node> child = subTextGoList[i];
        if (!child) return DebugEx::LogError("Text_NumFixedFont subTextGoList[i] == null");
        const Ref<Label> run = child->GetComponent<Label>();
        if (!run) DebugEx::LogError("Text_NumFixedFont subText == null");
        child->SetLocalScale(Vec3(autoScale, autoScale, 1));
        child->SetLocalPosition(
            Vec3(centre.x + getPosition(i), centre.y + (run ? BaselineShift(*run) : 0), node->LocalPosition().z));
    }
}

float Text_NumFixedFont::getPosition(int index) const {
    float rowWidth = 0;
    float centre = 0;
    int placed = 0;
    for (int i = 0; i < int(itemWidthList.size()); ++i) {
        const float width = itemWidthList[i] * autoScale;
        if (itemWidthList[i] <= kEmptyRunWidth) continue;
        const float gap = placed++ > 0 ? space : 0;
        rowWidth += gap * autoScale + width;
        if (i <= index) centre += gap + (i == index ? width / 2 : width);
    }
    // With widths 40 and 60, no space and scale 1, the row is 100 wide, and the centres are 20 -
    // 50 = -30 and 70 - 50 = 20.
    return (index < int(itemWidthList.size()) ? centre : 0) - rowWidth / 2;
}

std::vector<std::string> Text_NumFixedFont::SplitIntoRuns(std::string_view text) const {
    return StrU::SplitByNumber(text);
}

bool Text_NumFixedFont::KeepsDefaultFont(std::string_view run) const { return StrU::IsAllNumber(run); }

std::vector<std::string> Text_NumAndLetterFixedFont::SplitIntoRuns(std::string_view text) const {
    return StrU::SplitByNumberAndLetter(text);
}

bool Text_NumAndLetterFixedFont::KeepsDefaultFont(std::string_view run) const {
    return StrU::IsAllNumberAndLetter(run);
}
