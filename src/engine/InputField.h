#pragma once
// A single-line text field. A click activates it: the device's text input starts (the on-screen
// keyboard or the input method), typed text goes in at the caret, the input method's composition
// shows underlined at the caret until it is committed, and the editing keys work (Backspace, Delete,
// Left, Right, Home, End). Return, Escape, a press elsewhere, or DeactivateInputField end the
// editing: text input stops and onEndEdit hears the text. characterLimit counts characters (0: no
// limit). The text is shown through textComponent (never as rich text) and the placeholder shows
// while it is empty; text wider than the field scrolls to keep the caret in view.
#include <string>

#include "Selectable.h"
#include "UIEvent.h"

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    InputField() : Selectable(kAfterChildren | kClipsObject) {}

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool readOnly = false;
    Color caretColor{0.29f, 0.18f, 0.31f, 1};
    float caretWidth = 3;          // canvas units
    float caretBlinkRate = 0.85f;  // blinks a second
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);  // cut to the limit; listeners hear of a change
    void SetTextWithoutNotify(const std::string& value);
    const std::string& compositionString() const { return composition_; }
    int caretPosition() const;  // in characters
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;
    void OnTextInput(const std::string& utf8) override;
    void OnTextEditing(const std::string& utf8, int cursor) override;
    void OnEditKey(const std::string& key) override;
    void DrawOverChildren(DrawContext& ctx) override;
    const GameObject* clippedObject() const override;
    bool CloneInto(GameObject* target) const override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Set(const std::string& value, bool notify);
    void Insert(const std::string& utf8);
    void SyncDisplay();
    void KeepCaretInView();
    std::string Limit(const std::string& s, size_t room) const;

    std::string text_;
    std::string composition_;
    size_t caret_ = 0;  // byte offset, on a character boundary
    bool focused_ = false;
    float blinkStart_ = 0;
};
