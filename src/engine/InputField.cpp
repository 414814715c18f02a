/*
 * Edits one line of UTF-8 text and shows it through a Text component. The input handlers act only
 * while the field is focused; they change the text, the composition or the caret, and SyncDisplay
 * then copies the result to the component. LateUpdate repeats that copy and scrolls the caret into
 * view. Activation takes the selection and starts text input; deactivation undoes both and reports
 * through onEndEdit. The caret is a byte offset used directly for inserting and erasing, so every
 * change must leave it on a character boundary.
 */
#include "InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Camera.h"
#include "Drawing.h"
#include "GameObject.h"
#include "Screen.h"
#include "Sprite.h"
#include "Text.h"
#include "Time.h"

namespace {

// Counts code points, not bytes: a two-byte letter counts once.
size_t CountChars(const std::string& s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) platform::NextCodePoint(s, pos);
    return n;
}

// Steps back over continuation bytes (10xxxxxx) to the first byte of the character. For a
// three-byte character that ends at 5 it passes 4 and 3 and returns 2.
size_t PrevBoundary(const std::string& s, size_t pos) {
    if (pos == 0) return 0;
    size_t p = pos - 1;
    while (p > 0 && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80) --p;
    return p;
}

size_t NextBoundary(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    platform::NextCodePoint(s, pos);
    return pos;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    SyncDisplay();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    SyncDisplay();
    KeepCaretInView();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

int InputField::caretPosition() const { return int(CountChars(text_.substr(0, caret_))); }

// room is in characters and is looked at only when characterLimit is positive, so callers may pass
// 0 when there is no limit.
std::string InputField::Limit(const std::string& s, size_t room) const {
    // Only printable characters: a single line has no breaks or control codes.
    std::string out;
    size_t count = 0;
    for (size_t pos = 0; pos < s.size();) {
        size_t start = pos;
        char32_t c = platform::NextCodePoint(s, pos);
        // Skipped characters take up no room. 0xFFFD is the Unicode replacement character, so one
        // that was really in the text is dropped as well.
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;
        if (characterLimit > 0 && count >= room) break;
        out.append(s, start, pos - start);
        ++count;
    }
    return out;
}

void InputField::Set(const std::string& value, bool notify) {
    std::string v = Limit(value, characterLimit > 0 ? size_t(characterLimit) : 0);
    // Compares after filtering, so a value that differs only in dropped characters notifies
    // nobody.
    if (v == text_) return;
    text_ = v;
    // The old offset may lie past the end of the new text or inside one of its characters, so it
    // is pulled in and then moved back to a boundary.
    caret_ = std::min(caret_, text_.size());
    while (caret_ > 0 && caret_ < text_.size() && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
    SyncDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Set(value, true); }

void InputField::SetTextWithoutNotify(const std::string& value) { Set(value, false); }

void InputField::Insert(const std::string& utf8) {
    size_t room = 0;
    if (characterLimit > 0) {
        size_t have = CountChars(text_);
        // With a limit of 10 and 8 characters present, room is 2 and a longer paste is cut to its
        // first 2 printable characters.
        if (have >= size_t(characterLimit)) return;
        room = size_t(characterLimit) - have;
    }
    std::string add = Limit(utf8, room);
    if (add.empty()) return;
    text_.insert(caret_, add);
    caret_ += add.size();
    // Restarting the blink shows the caret at once after an edit.
    blinkStart_ = Time::unscaledTime;
    SyncDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || readOnly) return;
    // Set before the selection changes: if selecting this object calls OnSelect, the check above
    // ends that second activation.
    focused_ = true;
    caret_ = text_.size();
    composition_.clear();
    blinkStart_ = Time::unscaledTime;
    if (EventSystem* es = EventSystem::current()) {
        es->SetSelectedGameObject(gameObject());
        es->StartTextInput();
        // Where the candidate window of an input method should go.
        glm::vec3 c[4];
        transform()->GetWorldCorners(c);
        Camera* cam = Camera::main();
        glm::vec3 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        // Rounds outwards so that the whole-pixel rectangle covers the field.
        int x0 = int(std::floor(std::min(a.x, b.x))), y0 = int(std::floor(std::min(a.y, b.y)));
        es->SetTextInputRect(platform::RectI{x0, y0, int(std::ceil(std::max(a.x, b.x))) - x0,
                                             int(std::ceil(std::max(a.y, b.y))) - y0});
    }
    SyncDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a deselect event caused by the selection change below returns early and
    // onEndEdit fires once.
    focused_ = false;
    composition_.clear();
    if (EventSystem* es = EventSystem::current()) {
        es->StopTextInput();
        // Another object may already have taken the selection, and that one must keep it.
        if (es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
    SyncDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    // The committed text takes the place of the composition; leaving it would show both.
    composition_.clear();
    Insert(utf8);
}

void InputField::OnTextEditing(const std::string& utf8, int) {
    if (!focused_) return;
    composition_ = utf8;
    blinkStart_ = Time::unscaledTime;
    SyncDisplay();
}

void InputField::OnEditKey(const std::string& key) {
    if (!focused_) return;
    std::string k = Lower(key);
    // Escape ends editing just as Return does: the text typed so far stays.
    if (k == "return" || k == "keypad enter" || k == "enter" || k == "escape") {
        DeactivateInputField();
        return;
    }
    if (!composition_.empty()) return;  // the input method is using the keys
    bool changed = false;
    if (k == "backspace") {
        if (caret_ > 0) {
            size_t p = PrevBoundary(text_, caret_);
            // Removes all bytes of the character before the caret, not just one.
            text_.erase(p, caret_ - p);
            caret_ = p;
            changed = true;
        }
    } else if (k == "delete") {
        if (caret_ < text_.size()) {
            text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
            changed = true;
        }
    } else if (k == "left") {
        caret_ = PrevBoundary(text_, caret_);
    } else if (k == "right") {
        caret_ = NextBoundary(text_, caret_);
    } else if (k == "home") {
        caret_ = 0;
    } else if (k == "end") {
        caret_ = text_.size();
    } else {
        return;
    }
    blinkStart_ = Time::unscaledTime;
    SyncDisplay();
    if (changed) onValueChanged.Invoke(text_);
}

void InputField::SyncDisplay() {
    std::string shown = text_;
    // The composition is only shown, not stored, so text() and the character limit ignore it until
    // it is committed.
    if (focused_ && !composition_.empty()) shown.insert(std::min(caret_, shown.size()), composition_);
    if (Text* t = textComponent.get()) {
        t->text = shown;
        t->supportRichText = false;  // what the player types is shown as typed
        t->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line, scrolled
    }
    // Tests the shown text, so the placeholder disappears as soon as a composition begins.
    if (Graphic* p = placeholder.get()) p->setEnabled(shown.empty());
}

void InputField::KeepCaretInView() {
    Text* t = textComponent.get();
    platform::Renderer* r = Graphics::renderer();
    if (!t || !r) return;
    // Out of focus, the text goes back to showing its beginning.
    if (!focused_) {
        t->scrollOffset = {0, 0};
        return;
    }
    float ppu = Camera::main()->PixelsPerUnit(Screen::height);
    Rect area = t->transform()->rect();
    t->EnsureLayout(*r, ppu, area);
    glm::vec2 bottom;
    float h;
    if (!t->CaretAt(*r, caret_ + composition_.size(), &bottom, &h)) return;
    float shift = 0;
    // Positions already include the current scroll, so shift is a correction to it. With the right
    // edge at 200, caretWidth 3 and the caret at 210, shift is -13 and an offset of -20 becomes
    // -33.
    if (bottom.x > area.xMax() - caretWidth) shift = area.xMax() - caretWidth - bottom.x;
    else if (bottom.x < area.x) shift = area.x - bottom.x;
    float offset = std::min(0.0f, t->scrollOffset.x + shift);
    // Never leave empty room on the right while part of the text is hidden on the left.
    glm::vec2 end;
    if (offset < 0 && t->CaretAt(*r, t->shownText().size(), &end, &h)) {
        // Where the text will end after the shift. If that leaves 5 units free on the right, an
        // offset of -30 goes back to -25, but not beyond 0.
        float endX = end.x + shift;
        float room = area.xMax() - caretWidth - endX;
        if (room > 0) offset = std::min(0.0f, offset + room);
    }
    t->scrollOffset.x = offset;
}

const GameObject* InputField::clippedObject() const {
    Text* t = textComponent.get();
    return t ? t->gameObject() : nullptr;
}

void InputField::DrawOverChildren(DrawContext& ctx) {
    Text* t = textComponent.get();
    if (!focused_ || !t || !t->gameObject()->activeInHierarchy()) return;
    t->EnsureLayout(ctx.renderer, ctx.pixelsPerUnit, t->transform()->rect());
    // The caret is measured in the text component's space, so the matrix is swapped for these
    // quads and has to be restored before anything else is drawn.
    glm::mat4 saved = ctx.localToPixels;
    ctx.localToPixels = ctx.worldToPixels * t->transform()->localToWorldMatrix();
    Color c = caretColor;
    if (!composition_.empty()) {
        // The composition is underlined from where it starts to where it ends.
        glm::vec2 a, b;
        float h;
        if (t->CaretAt(ctx.renderer, caret_, &a, &h) && t->CaretAt(ctx.renderer, caret_ + composition_.size(), &b, &h))
            ctx.AddQuad(nullptr, Rect{a.x, a.y - 2, std::max(1.0f, b.x - a.x), 3}, {0, 0}, {1, 1}, c);
    }
    float period = caretBlinkRate > 0 ? 1.0f / caretBlinkRate : 0;
    // Visible in the first half of each period: at 0.85 blinks a second, about 0.59 of every 1.18
    // seconds. A rate of zero or less keeps the caret on.
    bool on = period <= 0 || std::fmod(Time::unscaledTime - blinkStart_, period) < period * 0.5f;
    glm::vec2 bottom;
    float h;
    if (on && t->CaretAt(ctx.renderer, caret_ + composition_.size(), &bottom, &h))
        ctx.AddQuad(nullptr, Rect{bottom.x, bottom.y, caretWidth, h}, {0, 0}, {1, 1}, c);
    ctx.localToPixels = saved;
}

bool InputField::CloneInto(GameObject* target) const {
    auto* f = target->AddComponent<InputField>();
    CopySelectableTo(f);
    f->characterLimit = characterLimit;
    f->readOnly = readOnly;
    f->caretColor = caretColor;
    // Written directly instead of through Set, so copying calls no listener.
    f->text_ = text_;
    return true;
}
