#pragma once
// The few helpers every screen builder is written with: objects placed in their parent, pictures
// of the UI kit, labels and buttons in the theme's styles, buttons bound to a component's method,
// rows and columns, anchoring to the top or bottom of the screen, and the standard popup shell.
// A builder creates, wires and binds; it decides nothing.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/Theme.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/AnimationPopup.h"

namespace build {

// An empty object centred at `pos` in its parent, `size` big.
GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 100});
// An empty object filling its parent.
GameObject* Fill(const std::string& name, GameObject* parent);

// A picture of the UI kit (sliced where the kit says it stretches). No hit target unless asked.
Image* Picture(const std::string& name, GameObject* parent, const char* sprite, glm::vec2 pos, glm::vec2 size,
               bool hitTarget = false);
// A plain coloured box.
Image* ColourBox(const std::string& name, GameObject* parent, Color colour, glm::vec2 pos, glm::vec2 size,
                 bool hitTarget = false);
// A picture drawn at its own proportions inside `box` (icons, item pictures).
Image* Icon(const std::string& name, GameObject* parent, const std::string& sprite, glm::vec2 pos, glm::vec2 box);

Text* Label(const std::string& name, GameObject* parent, const std::string& text, const theme::TextStyle& style,
            glm::vec2 pos, glm::vec2 box);

// A pill button with a caption.
Button* TextButton(const std::string& name, GameObject* parent, const theme::ButtonStyle& style,
                   const std::string& caption, glm::vec2 pos);
// A round button with an icon (and an optional caption under the icon).
Button* RoundButton(const std::string& name, GameObject* parent, const std::string& icon, glm::vec2 pos,
                    glm::vec2 size = theme::kRoundButton, const std::string& caption = "");
// A button made of one picture (close, back).
Button* PictureButton(const std::string& name, GameObject* parent, const char* sprite, glm::vec2 pos, glm::vec2 size);

// Binds a click to a method of a component; the call is dropped once the component is gone.
template <class T>
void Bind(Button* button, T* target, void (T::*method)()) {
    if (!button || !target) return;
    button->onClick.AddListener(target, [target, method] { (target->*method)(); });
}
template <class T, class A>
void Bind(Button* button, T* target, void (T::*method)(A), std::decay_t<A> arg) {
    if (!button || !target) return;
    button->onClick.AddListener(target, [target, method, arg] { (target->*method)(arg); });
}
// Binds a click to a plain action of the screen (hiding a popup, showing one): no game rule.
void OnClick(Button* button, Object* owner, std::function<void()> fn);

// Anchoring: the object keeps its size and sits `offset` units inside the parent's top (bottom)
// edge, centred horizontally at x.
void AnchorTop(GameObject* go, float offset, float x = 0);
void AnchorBottom(GameObject* go, float offset, float x = 0);
// Stretches across the parent's width at its top (bottom), `height` tall.
void TopStrip(GameObject* go, float height);
void BottomStrip(GameObject* go, float height);

// Places the objects side by side, centred on (x, y), `gap` apart, by their own widths.
void Row(const std::vector<GameObject*>& items, float y, float gap, float x = 0);
// Places the objects under each other from `top` down, centred at x, `gap` apart.
void Column(const std::vector<GameObject*>& items, float top, float gap, float x = 0);

// The standard popup: a full-screen dimmer that takes every touch, a framed content panel with a
// ribbon title and a close button bound to OnHide. The root is left hidden.
struct PopupParts {
    GameObject* root = nullptr;
    GameObject* content = nullptr;  // the frame; children go here
    AnimationPopup* popup = nullptr;
    Text* title = nullptr;          // none without a title
    Button* close = nullptr;        // none without a close button
};
struct PopupOptions {
    std::string title;
    glm::vec2 size = theme::kPopupFrame;
    PopupAnimationType animation = PopupAnimationType::scale;
    bool closeButton = true;
    bool interOnShow = false;
};
PopupParts PopupShell(const std::string& name, GameObject* parent, const PopupOptions& options);

}  // namespace build
