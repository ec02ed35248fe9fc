// A field that the player types into. It edits while it is selected, and shows its text in a label, which it
// slides to keep the caret in sight: put that label under a mask.
#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Control.h"

class Label;

class TextInput : public Control {
public:
    // Given the text, the caret's place in characters and a typed character; answers what to insert, or 0.
    using Validator = Query<char32_t, const std::string&, int, char32_t>;

    const std::string& Text() const { return text; }
    // Code's text is cut to the limit but not validated.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    Ref<Label> Placeholder() const { return placeholder; }
    // The label that shows what was typed, as the screen draws it.
    Ref<Label> Shown() const { return label; }
    // In characters; 0 for none.
    void SetCharacterLimit(int limit) { characterLimit = limit; }
    void SetValidator(Validator value) { validator = std::move(value); }

    // Starts editing as a tap does. Enter, a press elsewhere and being disabled all end it.
    void Focus();
    bool IsFocused() const { return focused; }

    void OnValueChanged(Callback<const std::string&> listener) { onValueChanged.Add(std::move(listener)); }
    void OnEndEdit(Callback<const std::string&> listener) { onEndEdit.Add(std::move(listener)); }
    // Enter only, ahead of the end of the edit.
    void OnSubmit(Callback<const std::string&> listener) { onSubmit.Add(std::move(listener)); }

    void OnPointerDown(const PointerEvent& event) override;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Apply(const KeyStroke& stroke);
    void Insert(char32_t character);
    void Replace(int from, int to, std::string_view replacement);
    void MoveCaret(int offset);
    void EndEdit();
    int OffsetBefore() const;
    int OffsetAfter() const;
    void ShowText();
    void ShowCaret();

    Ref<Label> label;
    Ref<Label> placeholder;
    std::string text;
    int characterLimit = 0;
    bool numeric = false; // takes digits, a sign and a point only

    Validator validator;
    bool focused = false;
    int caret = 0; // a byte offset
    float caretMovedAt = 0;
    Ref<Image> caretImage;
    float labelShift = 0;

    COMPONENT(TextInput, Control);
};
