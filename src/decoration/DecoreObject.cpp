#include "decoration/DecoreObject.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/DollUtilities.h"
#include "decoration/DecoreCatalogAssets.h"
#include "decoration/DecoreGestures.h"
#include "decoration/DecoreSceneController.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "ui/SoundController.h"

namespace {

// What an object without a picture (an entry beyond the catalogue) measures, so it can be tapped.
constexpr glm::vec2 kNoPictureSize{240, 240};
constexpr glm::vec2 kCharacterHolderSize{1024, 1024};
constexpr glm::vec3 kCharacterPicturePosition{0, -100, 0};
constexpr float kCharacterPictureScale = 0.9f;

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The object's scale against the world (its own scale times its parents'), signed.
glm::vec2 WorldScale(const RectTransform* t) {
    glm::vec2 s{t->localScale.x, t->localScale.y};
    if (const RectTransform* p = t->parentTransform()) {
        const glm::vec3 parent = p->lossyScale();
        s *= glm::vec2(parent.x, parent.y);
    }
    return s;
}

}  // namespace

// ---- the panel's arrangement -------------------------------------------------------------------

glm::vec2 DecorePanelLayout::HandlePosition(glm::vec2 size, float degrees, float handleRadius, float gap) {
    const float a = glm::radians(degrees);
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    // Where the ray leaves the frame, then out by the handle's own radius.
    const float tx = std::fabs(dir.x) > 1e-4f ? size.x * 0.5f / std::fabs(dir.x) : 1e9f;
    const float ty = std::fabs(dir.y) > 1e-4f ? size.y * 0.5f / std::fabs(dir.y) : 1e9f;
    return dir * (std::min(tx, ty) + handleRadius + gap);
}

void DecorePanelLayout::Layout(glm::vec2 size) {
    const glm::vec2 framed = size + glm::vec2(2 * frameMargin);
    if (RectTransform* f = frame.get()) {
        f->anchoredPosition = {0, 0};
        f->sizeDelta = framed;
    }
    // Round a small object the handles would crowd: they go no nearer the centre than the
    // distance at which the two closest rays hold them apart.
    float minDistance = 0;
    for (size_t i = 0; i < handles.size(); ++i)
        for (size_t j = i + 1; j < handles.size(); ++j) {
            const RectTransform* a = handles[i].rect.get();
            const RectTransform* b = handles[j].rect.get();
            if (!a || !b) continue;
            float apart = std::fabs(std::remainder(handles[i].degrees - handles[j].degrees, 360.0f));
            apart = std::max(apart, 1.0f);
            const float need = std::max(a->sizeDelta.x, b->sizeDelta.x) + handleGap;
            minDistance = std::max(minDistance, need * 0.5f / std::sin(glm::radians(apart) * 0.5f));
        }
    for (const Handle& h : handles) {
        RectTransform* r = h.rect.get();
        if (!r) continue;
        const glm::vec2 own = r->sizeDelta;
        // The handle's centre sits on the ray, its near edge handleGap outside the frame; a handle
        // on a diagonal ray reaches its corner, so its radius is half its diagonal.
        const float radius = 0.5f * std::sqrt(own.x * own.x + own.y * own.y) * 0.75f;
        glm::vec2 at = HandlePosition(framed, h.degrees, radius, handleGap);
        const float length = std::sqrt(at.x * at.x + at.y * at.y);
        if (length < minDistance && length > 0) at *= minDistance / length;
        r->anchoredPosition = at;
    }
}

// ---- life ------------------------------------------------------------------------------------

void DecoreObject::Awake() { SetInitTime(); }

void DecoreObject::SetInitTime() { initTime = static_cast<float>(Time::time) + INIT_GRACE_SECONDS; }

void DecoreObject::Start() {
    if (isThumbnail) return;
    m_camera = Camera::main();
    imageDecore = DecoreSceneController::instance;
    if (SoundController* sound = SoundController::instance.get()) sound->AddSoundForButtons(gameObject());

    // A loaded mirrored object starts mirrored, so its first scale step and the next save keep it.
    xFlip = DecoreGestures::FlipOf(transform()->localScale.x);

    GameObject* itemPanel = itemSettingUI.get();
    GameObject* characterPanel = characterSettingUI.get();
    settingUI = isCharacter() ? characterSettingUI : itemSettingUI;
    if (itemPanel && itemPanel != settingUI.get()) itemPanel->SetActive(false);
    if (characterPanel && characterPanel != settingUI.get()) characterPanel->SetActive(false);
    if (GameObject* panel = settingUI.get()) panel->SetActive(showControlPanelOnInit);

    if (GameObject* control = characterControlImage.get()) control->SetActive(isCharacter());
    if (isCharacter()) {
        // A doll is handled only through its control image: its holder covers far more than the doll.
        if (Image* own = GetComponent<Image>()) own->raycastTarget = false;
        if (EventTrigger* relay = GetComponent<EventTrigger>()) relay->setEnabled(false);
    }

    if (InputField* field = inputText.get()) {
        const bool shown = !messageText.empty() || isBubble();
        field->gameObject()->SetActive(shown);
        if (shown) {
            if (!messageText.empty()) field->SetTextWithoutNotify(messageText);
            field->onValueChanged.AddListener(this, [this](std::string text) { OnTextChanged(text); });
            field->onEndEdit.AddListener(this, [this](std::string text) { OnTextEndEdit(text); });
        }
    }
    KeepPanelUpright();
}

void DecoreObject::OnDestroy() {
    if (stepOpen_) CommitStep();
}

bool DecoreObject::panelOpen() const {
    GameObject* panel = settingUI.get();
    return panel && panel->activeSelf();
}

// ---- panel closing ---------------------------------------------------------------------------

void DecoreObject::LateUpdate() {
    if (Input::GetMouseButtonDown(0)) isDragged = false;
    if (Input::GetMouseButtonUp(0)) {
        if (!isSelected && static_cast<float>(Time::time) > initTime)
            if (GameObject* panel = settingUI.get()) panel->SetActive(false);
        isSelected = false;
    }
    LayoutPanel();
    if (Graphic* hint = textHint.get()) {
        const bool shown = messageText.empty() && (panelOpen() || editingText_);
        if (hint->enabled() != shown) hint->setEnabled(shown);
    }
}

void DecoreObject::LayoutPanel() {
    GameObject* panel = settingUI.get();
    if (!panel || !panel->activeSelf()) return;
    const glm::vec2 scale = WorldScale(transform());
    // The area the frame hugs: a doll's control image, an item's own rectangle.
    glm::vec2 size = transform()->sizeDelta;
    if (isCharacter())
        if (GameObject* control = characterControlImage.get()) size = control->transform()->sizeDelta;
    if (scale == laidOutFor_ && size == laidOutSize_) return;
    laidOutFor_ = scale;
    laidOutSize_ = size;
    KeepPanelUpright();
}

void DecoreObject::KeepPanelUpright() {
    RectTransform* t = transform();
    const glm::vec2 scale = WorldScale(t);
    const float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.0f;
    for (GameObject* panel : {itemSettingUI.get(), characterSettingUI.get()}) {
        if (!panel) continue;
        RectTransform* p = panel->transform();
        // Undoes the object's mirror and size: the panel is drawn at canvas scale, never mirrored.
        p->localScale = {1.0f / sx, 1.0f / sy, 1.0f};
        p->localRotation = glm::quat(1, 0, 0, 0);
        glm::vec2 area = t->sizeDelta;
        glm::vec2 centre{0, 0};
        if (isCharacter())
            if (GameObject* control = characterControlImage.get()) {
                area = control->transform()->sizeDelta;
                centre = control->transform()->anchoredPosition;
            }
        p->anchoredPosition = centre;
        if (auto* layout = panel->GetComponent<DecorePanelLayout>())
            layout->Layout({area.x * std::fabs(sx), area.y * std::fabs(sy)});
    }
    // The bubble's text reads left to right on a mirrored bubble.
    if (InputField* field = inputText.get()) {
        RectTransform* f = field->transform();
        f->localScale = {std::fabs(f->localScale.x) * Sign(t->localScale.x), f->localScale.y, 1.0f};
    }
}

// ---- tapping ---------------------------------------------------------------------------------

void DecoreObject::OnTapped() {
    isSelected = true;
    if (isScale) return;
    if (GameObject* panel = settingUI.get()) panel->SetActive(true);
    gameObject()->SetAsLastSibling();
    if (!isDragged)
        if (InputField* field = inputText.get(); field && field->gameObject()->activeInHierarchy()) {
            BeginStep();
            editingText_ = true;
            textAtEditStart_ = messageText;
            field->ActivateInputField();
        }
}

void DecoreObject::OnDeselect() {
    if (GameObject* panel = settingUI.get()) panel->SetActive(false);
}

// ---- dragging --------------------------------------------------------------------------------

glm::vec2 DecoreObject::PointerNow() const {
    const glm::vec3 p = Input::mousePosition();
    return {p.x, p.y};
}

glm::vec2 DecoreObject::PointerPressed() const {
    if (EventSystem* events = EventSystem::current())
        if (const PointerEventData* press = events->pointer(0)) return press->pressPosition;
    return PointerNow();
}

glm::vec3 DecoreObject::ScreenPositionOfObject() const {
    const Camera* camera = m_camera ? m_camera : Camera::main();
    return DollUtilities::GetScreenPosition(*camera, transform()->position());
}

// The grab is where the finger went down, not where the drag was recognised a few pixels on, so
// the grabbed point stays under the finger.
void DecoreObject::OnStartDragging() { StartDraggingAt(PointerPressed()); }
void DecoreObject::OnDragged() { DragTo(PointerNow()); }

void DecoreObject::StartDraggingAt(glm::vec2 pointer) {
    if (isScale) return;
    const glm::vec3 here = ScreenPositionOfObject();
    distance = glm::vec3(pointer, 0) - here;
    if (InputField* field = inputText.get()) field->DeactivateInputField();
    BeginStep();
}

void DecoreObject::DragTo(glm::vec2 pointer) {
    if (isScale) return;
    const Camera* camera = m_camera ? m_camera : Camera::main();
    const glm::vec3 world = DollUtilities::GetWorldPosition(*camera, glm::vec3(pointer, 0) - distance);
    // Only x and y follow the pointer; the object stays on the photo's plane.
    RectTransform* t = transform();
    t->SetPosition({world.x, world.y, t->position().z});
    MarkChanged();
    isDragged = true;
}

void DecoreObject::OnEndDragging() { CommitStep(); }

// ---- scaling ---------------------------------------------------------------------------------

void DecoreObject::OnBeginScale() { BeginScaleAt(PointerNow()); }
void DecoreObject::OnScale() { ScaleTo(PointerNow()); }

void DecoreObject::BeginScaleAt(glm::vec2 pointer) {
    isScale = true;
    isSelected = true;  // working the handles keeps the panel open
    const glm::vec3 centre = ScreenPositionOfObject();
    minScalePosition = glm::vec3(DecoreGestures::MinScalePosition(pointer, {centre.x, centre.y},
                                                                  transform()->localScale.x),
                                 0);
    BeginStep();
}

void DecoreObject::ScaleTo(glm::vec2 pointer) {
    isSelected = true;
    if (auto s = DecoreGestures::ScaleAt({minScalePosition.x, minScalePosition.y}, pointer)) SetUniformScale(*s);
    MarkChanged();
}

void DecoreObject::OnScaleEnd() {
    isScale = false;
    isSelected = true;
    CommitStep();
}

void DecoreObject::SetUniformScale(float s) {
    transform()->localScale = {DecoreGestures::SignedScale(s, xFlip), s, 1.0f};
    KeepPanelUpright();
}

// ---- rotating and mirroring ------------------------------------------------------------------

void DecoreObject::OnBeginRotate() {
    isSelected = true;
    BeginStep();
}

void DecoreObject::OnRotate() { RotateTowards(PointerNow()); }

void DecoreObject::RotateTowards(glm::vec2 pointer) {
    isSelected = true;
    const Camera* camera = m_camera ? m_camera : Camera::main();
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(pointer, 0));
    const glm::vec3 centre = transform()->position();
    const float angle = DecoreGestures::RotationDegrees({world.x, world.y}, {centre.x, centre.y});
    transform()->localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    MarkChanged();
}

void DecoreObject::OnRotateEnd() {
    isSelected = true;
    CommitStep();
}

void DecoreObject::OnFlip() {
    isSelected = true;
    BeginStep();
    xFlip = -xFlip;
    RectTransform* t = transform();
    t->localScale = {DecoreGestures::SignedScale(t->localScale.x, xFlip), t->localScale.y, 1.0f};
    // The panel takes the flipped object's mirror back, so it keeps its look and stays centred.
    KeepPanelUpright();
    MarkChanged();
    CommitStep();
}

void DecoreObject::OnDeleteTapped() {
    BeginStep();
    // Out of the photo at once: the save and the undo step taken now no longer see it.
    gameObject()->SetActive(false);
    MarkChanged();
    CommitStep();
    Destroy(gameObject());
}

// ---- the bubble's text -------------------------------------------------------------------------

void DecoreObject::OnTextChanged(const std::string& text) {
    if (text == messageText) return;
    messageText = text;
    MarkChanged();
}

void DecoreObject::OnTextEndEdit(const std::string& text) {
    OnTextChanged(text);
    if (editingText_) {
        editingText_ = false;
        CommitStep();
    }
}

// ---- the scene's changed flag and steps ----------------------------------------------------------

void DecoreObject::MarkChanged() {
    if (DecoreSceneController* scene = imageDecore.get()) scene->hasChangeData = true;
}

void DecoreObject::BeginStep() {
    if (stepOpen_) return;
    DecoreSceneController* scene = imageDecore ? imageDecore.get() : DecoreSceneController::instance.get();
    if (!scene) return;
    stepOpen_ = true;
    scene->BeginStep();
}

void DecoreObject::CommitStep() {
    if (!stepOpen_) return;
    stepOpen_ = false;
    DecoreSceneController* scene = imageDecore ? imageDecore.get() : DecoreSceneController::instance.get();
    if (scene) scene->CommitStep();
}

// ---- pictures ----------------------------------------------------------------------------------

void DecoreObject::ShowItemPicture(const DecoreItemConfigScriptable* config) {
    Image* image = GetComponent<Image>();
    if (!image) return;
    const std::string& name = config ? config->GetSprite(decoreId, itemId) : std::string();
    image->sprite = name.empty() ? nullptr : Sprite::Load(name);
    if (image->sprite) {
        image->color = Color::white();
        image->SetNativeSize();
    } else {
        // Kept, so that a save writes the record back unchanged; nothing to show, still tappable
        // (a hit needs no colour here, and a clear picture is not drawn at all).
        image->color = Color(1, 1, 1, 0);
        transform()->sizeDelta = kNoPictureSize;
    }
}

void DecoreObject::ShowCharacterPicture(const GameObject* dollView) {
    if (dollView) {
        GameObject* copy = Instantiate(dollView, gameObject());
        if (copy) {
            copy->name = "characterImage";
            copy->SetActive(true);
            RectTransform* c = copy->transform();
            c->anchorMin = c->anchorMax = {0.5f, 0.5f};
            c->SetLocalPosition(kCharacterPicturePosition);
            c->localScale = {kCharacterPictureScale, kCharacterPictureScale, 1};
            c->localRotation = glm::quat(1, 0, 0, 0);
            copy->SetAsFirstSibling();
        }
    }
    // The holder itself shows nothing: clear, so it costs no drawing (touches go to the control
    // image, which is clear too).
    if (Image* image = GetComponent<Image>()) {
        image->sprite = nullptr;
        image->color = Color(0, 0, 0, 0);
    }
    transform()->sizeDelta = kCharacterHolderSize;
}

void DecoreObject::MakeThumbnail() {
    isThumbnail = true;
    for (GameObject* g : {itemSettingUI.get(), characterSettingUI.get(), characterControlImage.get()})
        if (g) g->SetActive(false);
    if (Image* own = GetComponent<Image>()) own->raycastTarget = false;
    if (EventTrigger* relay = GetComponent<EventTrigger>()) relay->setEnabled(false);
    if (Graphic* hint = textHint.get()) hint->setEnabled(false);
    if (InputField* field = inputText.get()) {
        const bool shown = !messageText.empty();
        field->SetTextWithoutNotify(messageText);
        field->readOnly = true;
        field->setEnabled(false);
        field->gameObject()->SetActive(shown);
        if (Text* label = field->textComponent.get()) label->text = messageText;
    }
    KeepPanelUpright();
    setEnabled(false);
}
