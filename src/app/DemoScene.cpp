/*
 * Builds a one-canvas demo screen with a layered doll, a button that steps through the hair
 * colours and a name field that answers with a greeting. Small helpers create an object, place it
 * and add its component; `Build` strings them together and then connects two listeners that change
 * the finished parts. The listeners hold `Ref` handles and test them before use, and the click
 * count lives in shared memory beside them. `Register` ties the building to scene 0.
 */
#include "DemoScene.h"

#include "content/Backdrop.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace demo {
namespace {

constexpr Color kPlum = Color::FromRGB(0x4A2F4F);

// Both anchors sit on one point, so `sizeDelta` is the plain size and `pos` the offset from that
// point of the parent. The title, anchored at {0.5, 1} with y = -170, hangs below the middle of
// the top edge.
GameObject* Rect(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform* t = g->transform();
    t->anchorMin = t->anchorMax = anchor;
    t->anchoredPosition = pos;
    t->sizeDelta = size;
    return g;
}

Text* Label(GameObject* g, const std::string& text, int size, Color color, TextAnchor align) {
    Text* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    // A label must not catch the pointer, or the text on the button would take the press meant for
    // the button under it.
    t->raycastTarget = false;
    return t;
}

// Leaves `raycastTarget` as the component has it; callers switch it off for pictures that are mere
// decoration.
Image* Picture(GameObject* g, const char* sprite, Image::Type type = Image::Type::Simple) {
    Image* i = g->AddComponent<Image>();
    i->SetSprite(sprite);
    i->type = type;
    return i;
}

// A doll from the built layers: every layer shares one canvas, so each one simply fills the doll.
GameObject* Doll(GameObject* parent, Image** hairBack, Image** hairFront) {
    GameObject* doll = Rect("Doll", parent, {0.5f, 0.5f}, {0, 30}, {600, 1100});
    // Shrinks the 600 x 1100 doll to 492 x 902 in the parent's units; the layers, being children,
    // shrink with it and stay aligned.
    doll->transform()->localScale = {0.82f, 0.82f, 1};
    const struct {
        const char* name;
        const char* sprite;
        Color tint;
    } layers[] = {
        {"backhair", "backhair_00", kHairColors[0]}, {"skin", "skin_00", Color::white()},
        {"arm", "arm_arm_default", Color::FromRGB(0xFFE6D5)}, {"pant", "pant_00", Color::white()},
        {"insideshirt", "insideshirt_00", Color::white()}, {"shoe", "shoe_00", Color::white()},
        {"eye", "eye_00", Color::white()}, {"eyebrow", "eyebrow_00", Color::white()},
        {"lip", "lip_00", Color::white()}, {"fronthair", "fronthair_00", kHairColors[0]},
    };
    // The layers are created in list order, from the back hair to the front hair, so a new layer's
    // place in the list matters.
    for (const auto& l : layers) {
        GameObject* g = GameObject::Create(l.name, doll);
        g->transform()->StretchToParent();
        Image* img = Picture(g, l.sprite);
        img->color = l.tint;
        img->raycastTarget = false;
        // Compared as a string, by content, not by address. If a layer is renamed here or in the
        // list, the caller's pointer stays null and the button no longer recolours that hair.
        if (std::string(l.name) == "backhair") *hairBack = img;
        if (std::string(l.name) == "fronthair") *hairFront = img;
    }
    return doll;
}

}  // namespace

GameObject* Build() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    AudioSource* sfx = canvas->AddComponent<AudioSource>(AudioSource::Role::Effects);
    AudioSource* music = canvas->AddComponent<AudioSource>(AudioSource::Role::Music);
    music->clip = AudioClip{"music_home"};
    music->loop = true;
    music->playOnAwake = true;

    GameObject* bg = GameObject::Create("Background", canvas);
    bg->transform()->StretchToParent();
    Backdrop::Add(bg);
    // Tested because the object need not carry an Image of its own after the backdrop is added.
    if (auto* picture = bg->GetComponent<Image>()) picture->raycastTarget = false;

    Label(Rect("Title", canvas, {0.5f, 1}, {0, -170}, {960, 150}), "娃娃工坊", 104, kPlum, TextAnchor::MiddleCenter)
        ->fontStyle = FontStyle::Bold;
    Text* welcome = Label(Rect("lblWelcome", canvas, {0.5f, 1}, {0, -290}, {900, 70}),
                          "欢迎来到娃娃工坊！今天想给娃娃穿什么？", 40, kPlum, TextAnchor::MiddleCenter);
    // The welcome line may shrink from 40 down to 28 to fit its 900 x 70 box.
    welcome->resizeTextForBestFit = true;
    welcome->resizeTextMinSize = 28;
    welcome->resizeTextMaxSize = 40;

    Image* hairBack = nullptr;
    Image* hairFront = nullptr;
    Doll(canvas, &hairBack, &hairFront);

    // The colour chip: a white card with the current hair colour in it.
    GameObject* card = Rect("ChipCard", canvas, {0.5f, 0}, {-300, 350}, {150, 150});
    Picture(card, "ui_panel_white", Image::Type::Sliced)->raycastTarget = false;
    // 96 inside the 150 card leaves a white border of 27 on each side.
    GameObject* chip = Rect("Swatch", card, {0.5f, 0.5f}, {0, 0}, {96, 96});
    Image* swatch = chip->AddComponent<Image>();
    // The same entry the hair layers start with, so chip and doll agree before the first click.
    swatch->color = kHairColors[0];
    swatch->raycastTarget = false;

    GameObject* btn = Rect("btnDemo", canvas, {0.5f, 0}, {110, 350}, {460, 140});
    // The button's picture keeps its pointer target, unlike the card's: it is the surface that
    // takes the press.
    Picture(btn, "ui_button_pink", Image::Type::Sliced);
    Button* button = btn->AddComponent<Button>();
    Label(Rect("Text", btn, {0.5f, 0.5f}, {0, 6}, {420, 100}), "换发色", 52, Color::white(), TextAnchor::MiddleCenter)
        ->fontStyle = FontStyle::Bold;

    Text* count = Label(Rect("lblCount", canvas, {0.5f, 0}, {110, 250}, {460, 60}), "还没有换过发色", 34, kPlum,
                        TextAnchor::MiddleCenter);

    GameObject* fieldGo = Rect("inputName", canvas, {0.5f, 0}, {0, 150}, {760, 110});
    Picture(fieldGo, "ui_input_field", Image::Type::Sliced);
    InputField* field = fieldGo->AddComponent<InputField>();
    field->characterLimit = 8;
    GameObject* textGo = GameObject::Create("Text", fieldGo);
    textGo->transform()->StretchToParent();
    // On a stretched object the size is relative to the parent: 760 x 110 becomes 688 x 90, a
    // margin of 36 at the sides and 10 above and below.
    textGo->transform()->sizeDelta = {-72, -20};
    Text* fieldText = Label(textGo, "", 44, kPlum, TextAnchor::MiddleLeft);
    GameObject* phGo = GameObject::Create("Placeholder", fieldGo);
    phGo->transform()->StretchToParent();
    // The same box as the typed text, so the hint stands exactly where the typing will begin.
    phGo->transform()->sizeDelta = {-72, -20};
    // The plum of the other labels at 45 percent opacity, written out as fractions.
    Text* placeholder = Label(phGo, "给娃娃起个名字", 44, Color{0.29f, 0.18f, 0.31f, 0.45f}, TextAnchor::MiddleLeft);
    field->textComponent = Ref<Text>(fieldText);
    field->placeholder = Ref<Graphic>(placeholder);

    Text* name = Label(Rect("lblName", canvas, {0.5f, 0}, {0, 60}, {760, 60}), "", 36, kPlum, TextAnchor::MiddleCenter);

    // Wrapped for the listeners, which run long after this function has returned.
    Ref<Image> refBack(hairBack), refFront(hairFront), refSwatch(swatch);
    Ref<Text> refCount(count), refName(name);
    Ref<AudioSource> refSfx(sfx);
    // Shared because the listener's own captures are const and copies of it must count together.
    // Each build starts again at 0.
    auto clicks = std::make_shared<int>(0);
    button->onClick.AddListener(button, [=] {
        ++*clicks;
        // The first click shows entry 1, since entry 0 is already on the doll; after as many
        // clicks as there are colours the remainder is 0 and the cycle restarts. The list must not
        // be empty.
        Color c = kHairColors[size_t(*clicks) % kHairColors.size()];
        if (refBack) refBack->color = c;
        if (refFront) refFront->color = c;
        if (refSwatch) refSwatch->color = c;
        if (refCount) refCount->text = "已换 " + std::to_string(*clicks) + " 次发色";
        if (refSfx) refSfx->PlayOneShot(AudioClip{"click"});
    });
    field->onValueChanged.AddListener(field, [=](const std::string& v) {
        // An emptied field clears the greeting instead of greeting nobody.
        if (refName) refName->text = v.empty() ? "" : "你好，" + v + "！";
    });
    return canvas;
}

void Register(Engine& engine) {
    // The returned canvas is not needed here: it was created without a parent.
    engine.RegisterScene(0, [] { Build(); });
}

}  // namespace demo
