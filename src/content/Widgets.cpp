/*
 * Builds the UI's nodes, pictures, labels, buttons and popup shells in code. The creating helpers
 * build on one another: Node places an object, Picture, ColourBox, Icon and Label add a component
 * to it, and the button builders and PopupShell combine those. They return the new object or
 * component, so a caller can keep adjusting it. The layout helpers work on existing objects
 * instead and overwrite their positions, so sizes and pivots must be settled before Row or Column
 * runs.
 */
#include "content/Widgets.h"

#include <set>

namespace build {

namespace {
// The kit pictures that are nine-sliced; the others are drawn whole.
bool Sliced(const char* sprite) {
    // Built once, on the first call. Holding std::string makes the lookup compare the text of a
    // name, not the address of its literal.
    static const std::set<std::string> kSliced = {
        theme::sprite::kButtonGrey,  theme::sprite::kButtonMint,   theme::sprite::kButtonPink,
        theme::sprite::kButtonViolet, theme::sprite::kButtonYellow, theme::sprite::kCell,
        theme::sprite::kCellSelected, theme::sprite::kInputField,  theme::sprite::kPanelCream,
        theme::sprite::kPanelWhite,  theme::sprite::kPopupFrame,   theme::sprite::kRibbon,
        theme::sprite::kProgressFill, theme::sprite::kProgressTrack, theme::sprite::kTabNormal,
        theme::sprite::kTabSelected};
    // The null test must come first, since building a std::string from a null pointer is
    // undefined.
    return sprite && kSliced.count(sprite) > 0;
}
}  // namespace

GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->anchoredPosition = pos;
    go->transform()->sizeDelta = size;
    return go;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->StretchToParent();
    return go;
}

// A null sprite is allowed: SetSprite is skipped and the image stays Simple.
Image* Picture(const std::string& name, GameObject* parent, const char* sprite, glm::vec2 pos, glm::vec2 size,
               bool hitTarget) {
    Image* img = Node(name, parent, pos, size)->AddComponent<Image>();
    if (sprite) img->SetSprite(sprite);
    img->type = Sliced(sprite) ? Image::Type::Sliced : Image::Type::Simple;
    img->raycastTarget = hitTarget;
    return img;
}

Image* ColourBox(const std::string& name, GameObject* parent, Color colour, glm::vec2 pos, glm::vec2 size,
                 bool hitTarget) {
    Image* img = Node(name, parent, pos, size)->AddComponent<Image>();
    img->color = colour;
    img->raycastTarget = hitTarget;
    return img;
}

// Never a hit target, so an icon laid over a button leaves the touch to the button's own image.
Image* Icon(const std::string& name, GameObject* parent, const std::string& sprite, glm::vec2 pos, glm::vec2 box) {
    Image* img = Node(name, parent, pos, box)->AddComponent<Image>();
    img->SetSprite(sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, const theme::TextStyle& style,
            glm::vec2 pos, glm::vec2 box) {
    Text* t = Node(name, parent, pos, box)->AddComponent<Text>();
    t->text = text;
    t->fontSize = style.size;
    t->color = style.color;
    t->fontStyle = style.style;
    t->alignment = style.align;
    t->raycastTarget = false;
    return t;
}

Button* TextButton(const std::string& name, GameObject* parent, const theme::ButtonStyle& style,
                   const std::string& caption, glm::vec2 pos) {
    Image* img = Picture(name, parent, style.sprite, pos, style.size, true);
    Button* b = img->gameObject()->AddComponent<Button>();
    // The caption sits a little above the centre: the pill's darker bottom edge is part of its box.
    Text* t = Label("Text", img->gameObject(), caption, style.text, {0, 4}, {style.size.x - 40, style.size.y - 20});
    // A long translation shrinks instead of spilling out. On kPrimaryButton the caption has a 480
    // x 130 box and may go from 46 down to 28.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = style.text.size;
    t->resizeTextMinSize = 28;
    return b;
}

Button* RoundButton(const std::string& name, GameObject* parent, const std::string& icon, glm::vec2 pos,
                    glm::vec2 size, const std::string& caption) {
    Image* img = Picture(name, parent, theme::sprite::kButtonRound, pos, size, true);
    Button* b = img->gameObject()->AddComponent<Button>();
    // Sized from the height alone: a 150 button gets a 96 icon. With a caption the icon shrinks to
    // 81.6 and moves up 15, while the 40-high caption is centred 45 below the middle, so the two
    // just meet.
    const float iconSide = size.y * 0.64f;
    if (caption.empty()) {
        Icon("icon", img->gameObject(), icon, {0, 2}, {iconSide, iconSide});
    } else {
        Icon("icon", img->gameObject(), icon, {0, size.y * 0.1f}, {iconSide * 0.85f, iconSide * 0.85f});
        Text* t = Label("Text", img->gameObject(), caption, theme::kSmall, {0, -size.y * 0.3f}, {size.x + 40, 40});
        t->color = theme::kInk;
    }
    return b;
}

Button* PictureButton(const std::string& name, GameObject* parent, const char* sprite, glm::vec2 pos, glm::vec2 size) {
    Image* img = Picture(name, parent, sprite, pos, size, true);
    img->preserveAspect = true;
    return img->gameObject()->AddComponent<Button>();
}

void OnClick(Button* button, Object* owner, std::function<void()> fn) {
    // An empty function is dropped here, because calling an empty std::function throws.
    if (!button || !fn) return;
    if (owner) button->onClick.AddListener(owner, std::move(fn));
    else button->onClick.AddListener(std::move(fn));
}

// With the pivot on the top edge, offset is the gap between the parent's top and the object's top,
// whatever its height. y grows upwards, hence the minus.
void AnchorTop(GameObject* go, float offset, float x) {
    RectTransform* t = go->transform();
    t->anchorMin = t->anchorMax = {0.5f, 1.0f};
    t->pivot = {0.5f, 1.0f};
    t->anchoredPosition = {x, -offset};
}

void AnchorBottom(GameObject* go, float offset, float x) {
    RectTransform* t = go->transform();
    t->anchorMin = t->anchorMax = {0.5f, 0.0f};
    t->pivot = {0.5f, 0.0f};
    t->anchoredPosition = {x, offset};
}

// The anchors span the parent's width, so sizeDelta.x is an addition to that width and 0 means
// exactly as wide. Row would therefore read such a strip as having no width.
void TopStrip(GameObject* go, float height) {
    RectTransform* t = go->transform();
    t->anchorMin = {0, 1};
    t->anchorMax = {1, 1};
    t->pivot = {0.5f, 1};
    t->sizeDelta = {0, height};
    t->anchoredPosition = {0, 0};
}

void BottomStrip(GameObject* go, float height) {
    RectTransform* t = go->transform();
    t->anchorMin = {0, 0};
    t->anchorMax = {1, 0};
    t->pivot = {0.5f, 0};
    t->sizeDelta = {0, height};
    t->anchoredPosition = {0, 0};
}

// Centres the whole row on x. Two 400-wide items with a gap of 24 total 824, so left starts at
// -412 and centre pivots land at -212 and 212. Items must not be null.
void Row(const std::vector<GameObject*>& items, float y, float gap, float x) {
    float total = 0;
    for (GameObject* g : items) total += g->transform()->sizeDelta.x;
    // The empty case is kept out because size() - 1 is unsigned and would wrap to a huge number.
    if (!items.empty()) total += gap * float(items.size() - 1);
    float left = x - total * 0.5f;
    for (GameObject* g : items) {
        RectTransform* t = g->transform();
        const float w = t->sizeDelta.x;
        t->anchoredPosition = {left + w * t->pivot.x, y};
        left += w + gap;
    }
}

// Unlike Row, this doesn't centre: top is the first item's upper edge and the rest follow
// downwards. From 300, two 150-high items with a gap of 24 and centre pivots land at 225 and 51.
void Column(const std::vector<GameObject*>& items, float top, float gap, float x) {
    float y = top;
    for (GameObject* g : items) {
        RectTransform* t = g->transform();
        const float h = t->sizeDelta.y;
        t->anchoredPosition = {x, y - h * (1 - t->pivot.y)};
        y -= h + gap;
    }
}

PopupParts PopupShell(const std::string& name, GameObject* parent, const PopupOptions& o) {
    PopupParts p;
    p.root = Fill(name, parent);
    // The dimmer is a hit target: nothing under an open popup gets a touch.
    Image* dim = ColourBox("background", p.root, theme::kDimmer, {0, 0}, {0, 0}, true);
    // Replaces the zero size given above, so the dimmer covers the whole root.
    dim->transform()->StretchToParent();
    Image* frame = Picture("content", p.root, theme::sprite::kPopupFrame, {0, 0}, o.size, true);
    p.content = frame->gameObject();
    if (!o.title.empty()) {
        // The ribbon's centre lies 10 below the frame's top edge, so 75 of its 170 height stands
        // out above the frame.
        GameObject* ribbon =
            Picture("ribbon", p.content, theme::sprite::kRibbon, {0, o.size.y * 0.5f - 10}, theme::kRibbonSize)
                ->gameObject();
        p.title = Label("txtTitle", ribbon, o.title, theme::kPopupTitle, {0, 14}, {theme::kRibbonSize.x - 120, 110});
        p.title->resizeTextForBestFit = true;
        p.title->resizeTextMaxSize = theme::kPopupTitle.size;
        p.title->resizeTextMinSize = 32;
    }
    p.popup = p.root->AddComponent<AnimationPopup>();
    p.popup->background = Ref<Image>(dim);
    p.popup->content = Ref<RectTransform>(p.content->transform());
    p.popup->animationType = o.animation;
    p.popup->backgroundEndAlpha = theme::kDimmerAlpha;
    p.popup->showInterOnShow = o.interOnShow;
    if (o.closeButton) {
        // On a 900 x 720 frame this is (410, 320); the 130-wide button then overhangs the corner
        // by 25 each way.
        const glm::vec2 corner{o.size.x * 0.5f - 40, o.size.y * 0.5f - 40};
        p.close = PictureButton("btnClose", p.content, theme::sprite::kClose, corner, theme::kCloseButton);
        // Needs p.popup, so the close button is made after the popup component is added.
        Bind(p.close, p.popup, &AnimationPopup::OnHide);
    }
    // Handed back inactive, so the caller can fill p.content before the popup is shown.
    p.root->SetActive(false);
    return p;
}

}  // namespace build
