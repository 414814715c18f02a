#include "content/dressup/DollNamePopupPrefab.h"

#include "content/Widgets.h"
#include "dressup/DollNamePopup.h"
#include "engine/InputField.h"
#include "engine/Resources.h"

namespace {

// The text field: the kit's field picture, the typed text and a placeholder.
InputField* NameField(GameObject* parent, glm::vec2 pos) {
    Image* box = build::Picture("inputName", parent, theme::sprite::kInputField, pos, theme::kInputSize, true);
    const glm::vec2 inner = theme::kInputSize - glm::vec2{2 * theme::kPadding, 2 * theme::kGapSmall};
    Text* text = build::Label("Text", box->gameObject(), "", theme::kBodyLeft, {0, 0}, inner);
    text->supportRichText = false;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    Text* hint = build::Label("Placeholder", box->gameObject(), "输入名字", theme::kCaption, {0, 0}, inner);
    hint->alignment = TextAnchor::MiddleLeft;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = Ref<Text>(text);
    field->placeholder = Ref<Graphic>(hint);
    // Far more than a name may have: the popup says when it is too long, the field only stops a flood.
    field->characterLimit = 64;
    return field;
}

GameObject* Build(GameObject* parent) {
    const glm::vec2 size = theme::home::kNamePopup;
    build::PopupOptions options;
    options.title = "娃娃的名字";
    options.size = size;
    build::PopupParts shell = build::PopupShell("DollNamePopup", parent, options);
    GameObject* content = shell.content;

    // From the top of the frame's panel down: the hint, the field, the message; save at the bottom.
    const float top = size.y * 0.5f - theme::home::kPopupHeader;
    const float width = size.x - 2 * theme::kPadding;
    const float lineHeight = 50;
    build::Label("txtHint", content, "最多 12 个字", theme::kCaption, {0, top - lineHeight * 0.5f}, {width, lineHeight});
    const float fieldY = top - lineHeight - theme::kGapSmall - theme::kInputSize.y * 0.5f;
    InputField* field = NameField(content, {0, fieldY});
    const float statusY = fieldY - theme::kInputSize.y * 0.5f - theme::kGap - lineHeight * 0.5f;
    Text* status = build::Label("txtStatus", content, "", theme::kWarningText, {0, statusY}, {width, lineHeight});
    Button* save = build::TextButton("btnSave", content, theme::kPrimaryButton, "保存",
                                     {0, -size.y * 0.5f + theme::kPadding + theme::kPrimaryButton.size.y * 0.5f});

    auto* popup = shell.root->AddComponent<DollNamePopup>();
    popup->inputName = Ref<InputField>(field);
    popup->txtStatus = Ref<Text>(status);
    popup->btnSave = Ref<Button>(save);
    build::Bind(save, popup, &DollNamePopup::StartSaving);
    return shell.root;
}

}  // namespace

void DollNamePopupPrefab::Register() { Resources::Register(kResourcePath, [](GameObject* parent) { return Build(parent); }); }
