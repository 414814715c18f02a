/*
 * Builds a modal card from engine objects and reports the player's choice through a callback. The
 * function at the end wires everything while the root is inactive and then returns at once; the
 * answer comes later from a button, the Escape key or the dialog's destruction. The stored
 * callback doubles as the mark of an open question: whoever answers first takes it away, and later
 * attempts find it empty.
 */
#include "PermissionDialog.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"

namespace {
constexpr Color kPlum = Color::FromRGB(0x4A2F4F);

class PermissionDialog : public MonoBehaviour {
public:
    std::function<void(bool)> answer;

    void Answer(bool granted) {
        if (!answer) return;
        // Taken out and cleared before the call, so a second Answer from inside the callback, or
        // the OnDestroy that follows Destroy, finds nothing to call. The explicit nullptr is
        // needed because a moved-from std::function may still hold something.
        auto a = std::move(answer);
        answer = nullptr;
        a(granted);
        Destroy(gameObject());
    }

protected:
    void Update() override {
        // Goes through Answer like the buttons, so the dialog closes as well.
        if (Input::GetKeyDown("Escape")) Answer(false);
    }
    void OnDestroy() override {
        // Still set only if no one has answered, for example when a scene change removes the
        // dialog. Without this the asker would wait for good.
        if (answer) {
            auto a = std::move(answer);
            answer = nullptr;
            a(false);
        }
    }
};

GameObject* Box(const char* name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->anchoredPosition = pos;
    g->transform()->sizeDelta = size;
    return g;
}

Text* Label(GameObject* g, const char* text, int size, Color color) {
    Text* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // Keeps the text out of pointer hit tests, so a press on a label reaches the image beneath it.
    t->raycastTarget = false;
    return t;
}

Button* PillButton(const char* name, GameObject* parent, glm::vec2 pos, const char* sprite, const char* label) {
    GameObject* g = Box(name, parent, pos, {300, 124});
    Image* img = g->AddComponent<Image>();
    img->SetSprite(sprite);
    img->type = Image::Type::Sliced;
    Button* b = g->AddComponent<Button>();
    // The label box is smaller than the 300 x 124 button and sits 4 units off its middle.
    GameObject* t = Box("Text", g, {0, 4}, {280, 100});
    Label(t, label, 44, Color::white())->fontStyle = FontStyle::Bold;
    return b;
}
}  // namespace

void AskPhotoPermissionDialog(std::function<void(bool granted)> answer) {
    // With no engine there is nowhere to show the question, so it is refused before this function
    // returns.
    if (!Engine::Current()) {
        if (answer) answer(false);
        return;
    }
    GameObject* root = GameObject::Create("PermissionDialog");
    root->SetActive(false);  // wired first, then shown
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every screen and popup

    // The dimmer takes every touch, so nothing under the question can be pressed.
    GameObject* dim = GameObject::Create("Dimmer", root);
    dim->transform()->StretchToParent();
    Image* dimImg = dim->AddComponent<Image>();
    dimImg->color = Color{0, 0, 0, 0.55f};

    GameObject* card = Box("Card", root, {0, 0}, {860, 560});
    Image* cardImg = card->AddComponent<Image>();
    cardImg->SetSprite("ui_panel_cream");
    cardImg->type = Image::Type::Sliced;
    Label(Box("Title", card, {0, 170}, {760, 90}), "保存照片", 56, kPlum)->fontStyle = FontStyle::Bold;
    Text* body = Label(Box("Message", card, {0, 40}, {760, 160}), "允许娃娃工坊把你的作品保存到相册吗？", 40, kPlum);
    body->horizontalOverflow = HorizontalWrapMode::Wrap;

    auto* dialog = root->AddComponent<PermissionDialog>();
    dialog->answer = std::move(answer);
    Ref<PermissionDialog> ref(dialog);
    // The two buttons are 380 units apart and 300 wide, which leaves a gap of 80 between them.
    // Each handler tests ref before using the dialog.
    PillButton("btnDeny", card, {-190, -170}, "ui_button_grey", "不允许")
        ->onClick.AddListener(dialog, [ref] {
            if (ref) ref->Answer(false);
        });
    PillButton("btnAllow", card, {190, -170}, "ui_button_pink", "允许")
        ->onClick.AddListener(dialog, [ref] {
            if (ref) ref->Answer(true);
        });
    root->SetActive(true);
}
