// The placed-object template of the photo editor: the object's picture (its own touch target),
// the speech bubble's text field, a doll's touch area, and two control panels (one for items, one
// for dolls) with the scale handle, the rotate handle at 130 degrees, mirror, delete and close.
#include "content/Widgets.h"
#include "content/home/PhotoEditorParts.h"
#include "decoration/DecoreObject.h"
#include "engine/EventTrigger.h"
#include "engine/InputField.h"
#include "engine/Resources.h"

namespace home {

namespace {

// The drags and taps of the object (or of a doll's touch area) go to its gestures.
void BindGestures(EventTrigger* relay, DecoreObject* object) {
    relay->onPointerDown.AddListener(object, [object](PointerEventData&) { object->isDragged = false; });
    relay->onPointerClick.AddListener(object, [object](PointerEventData&) { object->OnTapped(); });
    relay->onBeginDrag.AddListener(object, [object](PointerEventData&) { object->OnStartDragging(); });
    relay->onDrag.AddListener(object, [object](PointerEventData&) { object->OnDragged(); });
    relay->onEndDrag.AddListener(object, [object](PointerEventData&) { object->OnEndDragging(); });
}

// A thin line along one side of the frame (anchored, so it follows the frame's size).
void FrameEdge(GameObject* frame, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    Image* line = build::ColourBox(name, frame, theme::editor::kPanelLineColour, {0, 0}, size);
    RectTransform* t = line->transform();
    t->anchorMin = anchorMin;
    t->anchorMax = anchorMax;
    t->anchoredPosition = {0, 0};
}

GameObject* BuildPanel(const char* name, GameObject* object, DecoreObject* decore) {
    using namespace theme::editor;
    GameObject* panel = build::Node(name, object, {0, 0}, {0, 0});
    auto* layout = panel->AddComponent<DecorePanelLayout>();
    layout->frameMargin = kPanelMargin;

    GameObject* frame = build::Node("frame", panel, {0, 0}, {100, 100});
    FrameEdge(frame, "top", {0, 1}, {1, 1}, {0, kPanelLine});
    FrameEdge(frame, "bottom", {0, 0}, {1, 0}, {0, kPanelLine});
    FrameEdge(frame, "left", {0, 0}, {0, 1}, {kPanelLine, 0});
    FrameEdge(frame, "right", {1, 0}, {1, 1}, {kPanelLine, 0});
    layout->frame = frame->transform();

    // The handles: drags on the scale and rotate handles, taps on the others.
    Button* scale = build::RoundButton("OnScale", panel, sprite::kScale, {0, 0}, kHandle);
    auto* scaleDrag = scale->gameObject()->AddComponent<EventTrigger>();
    scaleDrag->onBeginDrag.AddListener(decore, [decore](PointerEventData&) { decore->OnBeginScale(); });
    scaleDrag->onDrag.AddListener(decore, [decore](PointerEventData&) { decore->OnScale(); });
    scaleDrag->onEndDrag.AddListener(decore, [decore](PointerEventData&) { decore->OnScaleEnd(); });

    Button* rotate = build::RoundButton("OnRotate", panel, sprite::kRotate, {0, 0}, kHandle);
    auto* rotateDrag = rotate->gameObject()->AddComponent<EventTrigger>();
    rotateDrag->onBeginDrag.AddListener(decore, [decore](PointerEventData&) { decore->OnBeginRotate(); });
    rotateDrag->onDrag.AddListener(decore, [decore](PointerEventData&) { decore->OnRotate(); });
    rotateDrag->onEndDrag.AddListener(decore, [decore](PointerEventData&) { decore->OnRotateEnd(); });

    Button* flip = build::RoundButton("OnFlip", panel, sprite::kFlip, {0, 0}, kHandle);
    build::Bind(flip, decore, &DecoreObject::OnFlip);
    Button* remove = build::RoundButton("OnDeleteTapped", panel, sprite::kDelete, {0, 0}, kHandle);
    build::Bind(remove, decore, &DecoreObject::OnDeleteTapped);
    Button* close = build::RoundButton("OnDeselect", panel, sprite::kClose, {0, 0}, kHandle);
    build::Bind(close, decore, &DecoreObject::OnDeselect);

    layout->handles = {{scale->transform(), kScaleHandleDegrees},
                       {rotate->transform(), kRotateHandleDegrees},
                       {flip->transform(), kFlipHandleDegrees},
                       {remove->transform(), kDeleteHandleDegrees},
                       {close->transform(), kCloseHandleDegrees}};
    panel->SetActive(false);
    return panel;
}

GameObject* BuildDecoreObject(GameObject* parent) {
    using namespace theme::editor;
    // The picture comes with the entry; until then the object is an empty, tappable square.
    Image* picture = build::ColourBox("DecoreObject", parent, Color::white(), {0, 0}, {240, 240}, true);
    GameObject* go = picture->gameObject();
    auto* decore = go->AddComponent<DecoreObject>();
    BindGestures(go->AddComponent<EventTrigger>(), decore);

    // The bubble's text, in the bubble's upper part (its tail hangs below). It takes no touch of
    // its own: a tap on the bubble opens it, a drag moves the bubble.
    GameObject* textBox = GameObject::Create("inputText", go);
    RectTransform* t = textBox->transform();
    t->anchorMin = {0.5f - kBubbleTextWidth * 0.5f, 0.5f + kBubbleTextY - kBubbleTextHeight * 0.5f};
    t->anchorMax = {0.5f + kBubbleTextWidth * 0.5f, 0.5f + kBubbleTextY + kBubbleTextHeight * 0.5f};
    t->sizeDelta = {0, 0};
    auto* field = textBox->AddComponent<InputField>();
    Text* text = build::Label("Text", textBox, "", kBubbleText, {0, 0}, {0, 0});
    text->transform()->StretchToParent();
    text->supportRichText = false;
    // A longer text gets smaller rather than running out of the bubble.
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = kBubbleText.size;
    text->resizeTextMinSize = kBubbleTextMin;
    Text* hint = build::Label("Placeholder", textBox, "点我写字", kBubbleText, {0, 0}, {0, 0});
    hint->transform()->StretchToParent();
    hint->color = theme::kInkSoft;
    hint->color.a = 0.7f;
    field->textComponent = text;
    // The hint is the object's to show: only while the bubble is being worked on, never in a picture.
    decore->textHint = hint;
    field->characterLimit = kBubbleTextLimit;
    textBox->SetActive(false);
    decore->inputText = field;

    // A doll is handled through this area over its picture (its holder is far larger).
    Image* control = build::ColourBox("characterControlImage", go, Color(1, 1, 1, 0), kDollControlAt, kDollControl, true);
    BindGestures(control->gameObject()->AddComponent<EventTrigger>(), decore);
    control->gameObject()->SetActive(false);
    decore->characterControlImage = control->gameObject();

    decore->itemSettingUI = BuildPanel("itemSettingUI", go, decore);
    decore->characterSettingUI = BuildPanel("characterSettingUI", go, decore);
    return go;
}

}  // namespace

void RegisterDecoreObject() {
    Resources::Register(kDecoreObjectTemplatePath, [](GameObject* parent) { return BuildDecoreObject(parent); });
}

}  // namespace home
