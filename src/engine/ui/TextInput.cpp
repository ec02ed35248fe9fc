/*
 * Edits a UTF-8 string by key strokes and draws its caret. Each stroke goes through Apply to a
 * caret move or to Replace, the one place where typing changes the text, which then updates the
 * label and tells the listeners. The caret is a byte offset that must stand at the start of a
 * character, so moves and deletions step over whole characters. Editing lasts only while the node
 * stays selected, which the update checks before it takes any strokes.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/text/Label.h"

FIELDS(TextInput, REQUIRED(label), FIELD(placeholder), FIELD(text), FIELD(characterLimit), FIELD(numeric));

namespace {

constexpr float kCaretWidth = 4;
constexpr float kCaretBlinkSeconds = 1;
constexpr char32_t kDeleteCharacter = 0x7F;

// Every byte of a UTF-8 character after its first has the form 10xxxxxx. Counting the others
// counts characters: "aé" is three bytes, one of them a continuation, so two characters.
bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

int CountCharacters(std::string_view utf8) {
    return int(utf8.size() - std::ranges::count_if(utf8, ContinuesCharacter));
}

bool IsPartOfNumber(char32_t character) {
    return std::u32string_view(U"0123456789-.").find(character) != std::u32string_view::npos;
}

}

void TextInput::SetText(std::string_view value) {
    const std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before) onValueChanged(std::string(text));
}

void TextInput::SetTextWithoutNotify(std::string_view value) {
    std::u32string characters = Strings::DecodeUtf8(value);
    // Cut while decoded, so the limit cannot split a character's bytes.
    if (characterLimit > 0 && int(characters.size()) > characterLimit) characters.resize(characterLimit);
    std::string kept = Strings::EncodeUtf8(characters);
    // The caret stays where it is when a listener writes the same text back.
    if (kept == text) return;
    text = std::move(kept);
    MoveCaret(int(text.size()));
    ShowText();
}

void TextInput::Focus() {
    if (!AcceptsInput()) return;
    // Without the selection, the next update would end the edit at once.
    Pointer::Select(node);
    focused = true;
    MoveCaret(int(text.size()));
}

void TextInput::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Focus();
    // Focus has put the caret at the end; the tap now moves it to the touched character.
    if (focused) MoveCaret(label->OffsetAt(ScreenToLocal(*label->node, event.position)));
}

void TextInput::OnEnable() {
    Control::OnEnable();
    ShowText();
}

void TextInput::OnUpdate() {
    if (focused && (!IsSelected() || !AcceptsInput())) EndEdit();
    for (const KeyStroke& stroke : Input::Strokes()) {
        // Asked anew for each stroke, since Enter or a listener may end the edit partway through
        // the frame.
        if (focused) Apply(stroke);
    }
    if (focused) ShowCaret();
}

void TextInput::OnDisable() {
    Control::OnDisable();
    if (focused) EndEdit();
}

void TextInput::Apply(const KeyStroke& stroke) {
    switch (stroke.key) {
    // At the start of the text both offsets are 0, and Replace does nothing.
    case KeyCode::Backspace: return Replace(OffsetBefore(), caret, "");
    case KeyCode::Delete: return Replace(caret, OffsetAfter(), "");
    case KeyCode::Left: return MoveCaret(OffsetBefore());
    case KeyCode::Right: return MoveCaret(OffsetAfter());
    case KeyCode::Home: return MoveCaret(0);
    case KeyCode::End: return MoveCaret(int(text.size()));
    case KeyCode::Enter:
        onSubmit(std::string(text));
        // A submit listener may already have ended the edit, for example by disabling the field;
        // the end must not be reported twice.
        if (focused) EndEdit();
        return;
    default:
        for (const char32_t character : Strings::DecodeUtf8(stroke.text)) Insert(character);
    }
}

void TextInput::Insert(char32_t character) {
    if (character < U' ' || character == kDeleteCharacter || (numeric && !IsPartOfNumber(character))) return;
    if (characterLimit > 0 && CountCharacters(text) >= characterLimit) return;
    // The validator sees the caret in characters, so the text before it is counted. Its answer is
    // inserted without another check against numeric.
    if (validator.IsAlive())
        character = validator(std::string(text), CountCharacters(text.substr(0, caret)), character);
    if (character != 0) Replace(caret, caret, Strings::EncodeUtf8({&character, 1}));
}

void TextInput::Replace(int from, int to, std::string_view replacement) {
    if (from == to && replacement.empty()) return;
    text.replace(from, to - from, replacement);
    // The caret and the label are brought up to date before the listeners run, so one that sets
    // the text anew starts from a consistent state.
    MoveCaret(from + int(replacement.size()));
    ShowText();
    onValueChanged(std::string(text)); // a copy, since a listener may well correct the text
}

void TextInput::MoveCaret(int offset) {
    caret = Math::Clamp(offset, 0, int(text.size()));
    while (caret > 0 && ContinuesCharacter(text[caret])) --caret;
    // Restarts the blink, so the caret is visible right after each move.
    caretMovedAt = Time::UnscaledNow();
}

void TextInput::EndEdit() {
    // Comes first, so that a listener that disables the field does not end the edit again.
    focused = false;
    if (caretImage) Destroy(caretImage->node);
    caretImage = nullptr;
    // Takes back only the field's own slide, which leaves the label where it was placed.
    if (label) label->node->SetAnchoredPosition(label->node->AnchoredPosition() - Vec2(labelShift, 0));
    labelShift = 0;
    onEndEdit(std::string(text));
}

int TextInput::OffsetBefore() const {
    int offset = std::max(caret - 1, 0);
    while (offset > 0 && ContinuesCharacter(text[offset])) --offset;
    return offset;
}

int TextInput::OffsetAfter() const {
    // Before "é" at offset 0 this starts at 1, and the loop goes on to 2. At the end of the text
    // the string's closing zero byte stops the loop.
    int offset = std::min(caret + 1, int(text.size()));
    while (ContinuesCharacter(text[offset])) ++offset;
    return offset;
}

void TextInput::ShowText() {
    // Typed markup must appear as plain characters.
    label->SetRichText(false);
    label->SetText(text);
    if (placeholder) placeholder->SetEnabled(text.empty());
}

void TextInput::ShowCaret() {
    const Ref<Node> labelNode = label->node;
    if (!caretImage) {
        caretImage = Node::Create("Caret", labelNode)->AddComponent<Image>();
        // Presses on the caret must reach what lies beneath it.
        caretImage->SetRaycastTarget(false);
    }
    const Rect place = label->CaretRect(caret);
    // The text slides only as far as the caret runs past the box. The caret's own width does not move it: at the end
    // of a text that fills the box, the caret stands just inside the box's edge, and the first letter keeps its place.
    const Rect box = labelNode->GetRect();
    // In a box from 0 to 300, a caret at 340 gives a shift of -40. Only the difference from the
    // last slide is applied, so other moves of the label survive.
    const float shift = Math::Clamp(place.x, box.Min().x, box.Max().x) - place.x;
    labelNode->SetAnchoredPosition(labelNode->AnchoredPosition() + Vec2(shift - labelShift, 0));
    labelShift = shift;

    caretImage->node->SetSize({kCaretWidth, place.height});
    // The caret is a child of the label and slides with it, so the box's edges are shifted back
    // into label space: here 42 to 338, which draws the caret at 338.
    const float inside =
        Math::Clamp(place.x, box.Min().x - shift + kCaretWidth / 2, box.Max().x - shift - kCaretWidth / 2);
    caretImage->node->SetLocalPosition({inside, place.Center().y});
    caretImage->SetColor(label->GetColor());
    caretImage->SetEnabled(Math::Repeat(Time::UnscaledNow() - caretMovedAt, kCaretBlinkSeconds) <
                           kCaretBlinkSeconds / 2);
}
