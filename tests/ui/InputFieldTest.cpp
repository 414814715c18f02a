/*
 * Checks a one-line text field from gaining focus to the end of editing. FieldWorld builds the
 * field with its text and placeholder and records its two events; the tests then tap, type, press
 * keys or compose, and look at the field's text, the shown text, the events and the device's text
 * input. Typing goes in while the field has focus, so it has to be tapped or activated first. The
 * field's centre is at (540, 960) in tap coordinates.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace {

// The logs outlive the world: a field still editing when the world goes ends its editing then.
struct FieldLogs {
    std::vector<std::string> changes, ends;
};

// FieldLogs stands before UiWorld because bases are destroyed in reverse order: a listener called
// while the world goes down still finds both vectors alive.
struct FieldWorld : FieldLogs, UiWorld {
    InputField* field;
    Text* text;
    Text* placeholder;

    FieldWorld() {
        GameObject* go = Panel("inputName", canvas, {0, 0}, {600, 100});
        field = go->AddComponent<InputField>();
        GameObject* t = GameObject::Create("Text", go);
        t->transform()->StretchToParent();
        text = t->AddComponent<Text>();
        text->alignment = TextAnchor::MiddleLeft;
        GameObject* p = GameObject::Create("Placeholder", go);
        p->transform()->StretchToParent();
        placeholder = p->AddComponent<Text>();
        placeholder->text = "名字";
        field->textComponent = Ref<Text>(text);
        field->placeholder = Ref<Graphic>(placeholder);
        // The listeners hold this, so a FieldWorld has to stay where it was built; a copy would
        // still log into the first one.
        field->onValueChanged.AddListener([this](std::string v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](std::string v) { ends.push_back(v); });
        Step();
    }
};

TEST(InputField, ATapStartsTextInputAndTypingGoesIn) {
    FieldWorld w;
    EXPECT_FALSE(w.field->isFocused());
    w.Type("ignored");  // not focused yet
    EXPECT_EQ(w.field->text(), "");
    w.Tap(540, 960);
    EXPECT_TRUE(w.field->isFocused());
    EXPECT_EQ(w.device->textStarts, 1);
    EXPECT_TRUE(w.device->IsTextInputActive());
    // The 600 x 100 field around (540, 960) starts at 540 - 300 = 240 and 960 - 50 = 910.
    EXPECT_EQ(w.device->textRect, (platform::RectI{240, 910, 600, 100})) << "the candidate window goes by the field";
    w.Type("小");
    w.Type("花ab");
    EXPECT_EQ(w.field->text(), "小花ab");
    EXPECT_EQ(w.text->text, "小花ab");
    EXPECT_FALSE(w.placeholder->enabled());
    // One entry for each Type call, not for each character, and none for what was typed before the
    // tap.
    EXPECT_EQ(w.changes, (std::vector<std::string>{"小", "小花ab"}));
}

TEST(InputField, CompositionShowsAtTheCaretUntilCommitted) {
    FieldWorld w;
    w.field->SetText("ab");
    w.Tap(540, 960);
    // The tap left the caret at the end, after b.
    w.Key("Left");  // caret between a and b
    w.Compose("ni");
    EXPECT_EQ(w.text->text, "anib") << "the composition is shown where it will go";
    EXPECT_EQ(w.field->text(), "ab") << "but it is not text yet";
    EXPECT_EQ(w.field->compositionString(), "ni");
    w.Key("Backspace");  // the input method owns the keys while composing
    EXPECT_EQ(w.field->text(), "ab");
    // An empty composition takes the shown letters away again; the finished character then comes
    // in as ordinary typing at the same caret.
    w.Compose("");
    w.Type("你");
    EXPECT_EQ(w.field->text(), "a你b");
    EXPECT_EQ(w.text->text, "a你b");
    // Counted in characters: a and 你 make 2, though they take four bytes in UTF-8.
    EXPECT_EQ(w.field->caretPosition(), 2);
}

TEST(InputField, PlaceholderShowsWhileNothingIsThere) {
    FieldWorld w;
    EXPECT_TRUE(w.placeholder->enabled());
    w.Tap(540, 960);
    w.Compose("x");
    EXPECT_FALSE(w.placeholder->enabled()) << "a composition counts as something shown";
    w.Compose("");
    EXPECT_TRUE(w.placeholder->enabled());
}

TEST(InputField, EditingKeysWorkOnWholeCharacters) {
    FieldWorld w;
    w.field->SetText("娃娃工坊");
    w.Tap(540, 960);
    w.Key("Backspace");
    EXPECT_EQ(w.field->text(), "娃娃工");
    w.Key("Home");
    w.Key("Delete");
    EXPECT_EQ(w.field->text(), "娃工");
    // Moves past one whole character of three bytes, so the ! lands between two characters and
    // does not split one.
    w.Key("Right");
    w.Type("!");
    EXPECT_EQ(w.field->text(), "娃!工");
    w.Key("End");
    w.Type("?");
    EXPECT_EQ(w.field->text(), "娃!工?");
    w.Key("Home");
    w.Key("Backspace");  // nothing before the caret
    EXPECT_EQ(w.field->text(), "娃!工?");
}

TEST(InputField, CharacterLimitCountsCharactersNotBytes) {
    FieldWorld w;
    w.field->characterLimit = 4;
    w.Tap(540, 960);
    w.Type("娃娃");
    // Two places are left for three characters: the first two go in and the last is dropped,
    // rather than the whole input being refused.
    w.Type("工坊好");
    EXPECT_EQ(w.field->text(), "娃娃工坊");
    w.Type("x");
    EXPECT_EQ(w.field->text(), "娃娃工坊");
    // Text set from code is cut to the limit as well.
    w.field->SetText("abcdef");
    EXPECT_EQ(w.field->text(), "abcd");
}

TEST(InputField, OnlyOneLineOfPrintableText) {
    FieldWorld w;
    w.Tap(540, 960);
    // The line break, tab and delete character are dropped and the letters around them stay. \x7f
    // stands last because a hex escape would take in any hex digits after it.
    w.Type("a\nb\tc\x7f");
    EXPECT_EQ(w.field->text(), "abc");
}

TEST(InputField, ReturnEndsTheEditing) {
    FieldWorld w;
    w.Tap(540, 960);
    w.Type("Mia");
    w.Key("Return");
    EXPECT_FALSE(w.field->isFocused());
    EXPECT_EQ(w.ends, (std::vector<std::string>{"Mia"}));
    EXPECT_EQ(w.device->textStops, 1);
    EXPECT_FALSE(w.device->IsTextInputActive());
    w.Type("more");
    EXPECT_EQ(w.field->text(), "Mia");
}

TEST(InputField, PressingElsewhereEndsTheEditing) {
    FieldWorld w;
    GameObject* other = Panel("btnOk", w.canvas, {0, 400}, {200, 100});
    int clicks = 0;
    other->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    w.Step();
    w.Tap(540, 960);
    w.Type("Lu");
    // The button sits 400 above the field, and y grows upwards in tap coordinates.
    w.Tap(540, 960 + 400);
    EXPECT_FALSE(w.field->isFocused());
    EXPECT_EQ(w.ends, (std::vector<std::string>{"Lu"}));
    EXPECT_EQ(clicks, 1) << "the press that ends the editing still does its own work";
    w.Tap(540, 960);  // back into the field, then a tap on it again keeps it
    w.Tap(540, 960);
    EXPECT_TRUE(w.field->isFocused());
    // Still the one entry from before: a tap on the focused field must not report its text as
    // finished.
    EXPECT_EQ(w.ends.size(), 1u);
}

TEST(InputField, ActivateAndDeactivateFromCode) {
    FieldWorld w;
    w.field->ActivateInputField();
    EXPECT_TRUE(w.field->isFocused());
    EXPECT_EQ(w.device->textStarts, 1);
    w.Type("x");
    w.field->DeactivateInputField();
    EXPECT_EQ(w.ends, (std::vector<std::string>{"x"}));
    // With no editing left to end, there is no second event and no second stop of the text input.
    w.field->DeactivateInputField();  // twice is once
    EXPECT_EQ(w.ends.size(), 1u);
    EXPECT_EQ(w.device->textStops, 1);
    w.field->interactable = false;
    w.field->ActivateInputField();
    EXPECT_FALSE(w.field->isFocused()) << "a switched-off field does not open the keyboard";
}

TEST(InputField, HidingTheFieldEndsTheEditing) {
    FieldWorld w;
    w.Tap(540, 960);
    w.field->gameObject()->SetActive(false);
    // No Step comes before this: switching the object off has to end the editing at once, or the
    // device would keep its text input open for a hidden field.
    EXPECT_FALSE(w.device->IsTextInputActive());
    EXPECT_EQ(w.ends.size(), 1u);
}

TEST(InputField, LongTextScrollsToKeepTheCaretInside) {
    FieldWorld w;
    w.Tap(540, 960);
    w.Type(std::string(60, 'w'));  // far wider than the 600 units of the field
    w.Step();
    // A negative offset moves the text to the left, which brings its end into view.
    EXPECT_LT(w.text->scrollOffset.x, 0);
    glm::vec2 caret;
    float h;
    // The caret is measured from the middle of the 600 wide field, so its edges are at -300 and
    // 300.
    w.text->EnsureLayout(w.host->renderer(), 1, w.text->transform()->rect());
    ASSERT_TRUE(w.text->CaretAt(w.host->renderer(), w.text->shownText().size(), &caret, &h));
    EXPECT_LE(caret.x, 300 + 1e-3) << "the caret is at the field's right edge, not beyond";
    // Guards against scrolling too far: the caret has to stay near the right edge.
    EXPECT_GT(caret.x, 250);
    w.Key("Home");
    w.Step();
    ASSERT_TRUE(w.text->CaretAt(w.host->renderer(), 0, &caret, &h));
    // Home has to scroll the text back, or its start would stay hidden to the left of the field.
    EXPECT_GE(caret.x, -300 - 1e-3);
}

}  // namespace
