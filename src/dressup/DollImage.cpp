/*
 * Dresses a doll made of one Image layer per category and two holders for a separately built arm.
 * UpdateSkinWithData walks the categories, showing or hiding layers through ChangeSpriteItem and
 * DisableItem, then applies a stored draw order and makes sure there is an arm; the hair colour
 * follows. Garments drive the arm: an outcoat or dress brings the arm template that carries its
 * picture name, and taking it off restores the default arm. listItemId mirrors the selection so
 * that later steps know the current skin.
 */
#include "dressup/DollImage.h"

#include <algorithm>
#include <vector>

#include "core/DollItemType.h"
#include "core/DollUtilities.h"
#include "engine/RectTransform.h"

namespace {

constexpr int kOutcoat = static_cast<int>(DollItemType::outcoat);
constexpr int kDress = static_cast<int>(DollItemType::dress);
constexpr int kBackhair = static_cast<int>(DollItemType::backhair);
constexpr int kFronthair = static_cast<int>(DollItemType::fronthair);
constexpr int kWing = static_cast<int>(DollItemType::wing);
constexpr int kSkin = static_cast<int>(DollItemType::skin);
constexpr int kEyebrow = static_cast<int>(DollItemType::eyebrow);

// The shade of the cream the hair is drawn in (ART.md), darkened to 60 %: what the brows show
// under white hair.
constexpr float kBrowR = 0xEB / 255.0f * 0.6f, kBrowG = 0xD3 / 255.0f * 0.6f, kBrowB = 0xB3 / 255.0f * 0.6f;

bool InRange(int i) { return i >= 0 && i < DollImage::LAYER_COUNT; }

// Gathers the images of the object itself and of its whole subtree, parents first. Objects waiting
// to be destroyed are skipped with everything below them.
void CollectImages(GameObject* go, std::vector<Image*>& out) {
    if (!go || go->isPendingDestroy()) return;
    if (Image* img = go->GetComponent<Image>()) out.push_back(img);
    for (int k = 0; k < go->childCount(); ++k) CollectImages(go->GetChild(k), out);
}

}  // namespace

void DollImage::Awake() { BindLayout(); }

// Finds the layers and arm holders by child name and fills only the slots that are still empty, so
// references set beforehand are kept and repeated calls are cheap. The methods that change the
// doll call it first, which lets them work before Awake has run. Overlays come second because each
// is a child of its layer, named "overlay".
void DollImage::BindLayout() {
    GameObject* root = gameObject();
    if (!root) return;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (listDecoreObjects[static_cast<size_t>(i)]) continue;
        if (GameObject* layer = root->Find(DollItemTypeName(i)))
            listDecoreObjects[static_cast<size_t>(i)] = layer->GetComponent<Image>();
    }
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (listOverlays[static_cast<size_t>(i)]) continue;
        Image* layer = Layer(i);
        if (!layer) continue;
        GameObject* go = layer->gameObject();
        for (int k = 0; k < go->childCount(); ++k)
            if (GameObject* child = go->GetChild(k); child && child->name == "overlay")
                listOverlays[static_cast<size_t>(i)] = child->GetComponent<Image>();
    }
    if (!armBottomHolder) armBottomHolder = root->Find("armBottomHolder");
    if (!armTopHolder) armTopHolder = root->Find("armTopHolder");
}

Image* DollImage::Layer(int i) const {
    if (!InRange(i)) return nullptr;
    return listDecoreObjects[static_cast<size_t>(i)].get();
}

Image* DollImage::OverlayOf(int i) const {
    if (!InRange(i)) return nullptr;
    return listOverlays[static_cast<size_t>(i)].get();
}

bool DollImage::IsShowing(int i) const {
    Image* layer = Layer(i);
    return layer && layer->gameObject()->activeSelf();
}

// Returns whether a picture is now showing, which DisableItem uses to decide on hiding the layer.
// Without a layer or a catalogue it returns false and leaves everything as it was.
bool DollImage::ShowPicture(int i, int itemId) {
    Image* layer = Layer(i);
    if (!layer || !decoreConfig) return false;
    const std::string& name = decoreConfig->GetSprite(i, itemId);
    SpritePtr sprite = name.empty() ? nullptr : Sprite::Load(name);
    // A picture that failed to load would draw as a plain white box: show nothing instead.
    layer->sprite = sprite;
    layer->gameObject()->SetActive(sprite != nullptr);
    // The untinted shine and lines go with the picture; a layer without a picture hides both.
    if (Image* overlay = OverlayOf(i)) {
        overlay->sprite = sprite ? Sprite::Load(OverlayName(name)) : nullptr;
        overlay->color = Color::white();
        overlay->gameObject()->SetActive(overlay->sprite != nullptr);
    }
    return sprite != nullptr;
}

void DollImage::HideLayer(int i) {
    if (Image* layer = Layer(i)) layer->gameObject()->SetActive(false);
}

void DollImage::UpdateSkinWithData(CategoryArray& listItemIdSelected, const Color& hairColor,
                                   const CategoryArray* listOrderIndex) {
    UpdateSkinWithData(listItemIdSelected, listOrderIndex);
    // A fully transparent colour is treated as no colour chosen and becomes white, which leaves
    // the hair picture untinted.
    ChangeHairColor(hairColor.a <= 0.0f ? Color::white() : hairColor);
}

void DollImage::UpdateSkinWithData(CategoryArray& listItemIdSelected, const CategoryArray* listOrderIndex) {
    BindLayout();
    // Set before the loop because DisableItem reads the skin for the default arm from listItemId,
    // not from the argument.
    listItemId = listItemIdSelected;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        // The out coat comes first and wins over a dress in the same selection.
        if (i == kDress && IsShowing(kOutcoat)) continue;
        if (listItemIdSelected[static_cast<size_t>(i)] == -1) {
            DisableItem(i);
        } else {
            ChangeSpriteItem(listItemIdSelected, i);
        }
    }
    // The stored order is applied last and whole: moving one layer at a time shifts the layers
    // placed before it, and the wing rule above may have moved the back hair.
    if (listOrderIndex) ApplySortOrder(*listOrderIndex);
    // GenerateArm leaves both holders empty when no template carries the garment's name; the bare
    // arm fills in here.
    if (!FirstArm(armBottomHolder.get()) && !FirstArm(armTopHolder.get()))
        ShowDefaultArm(listItemIdSelected[static_cast<size_t>(kSkin)]);
}

// Puts on one item and may write into the caller's selection: choosing an outcoat clears the dress
// there, and the reverse. Callers that must keep their array pass a copy. An itemId past the end
// of the list leaves the layer's picture as it is, while a negative one takes the item off.
void DollImage::ChangeSpriteItem(CategoryArray& listItemIdSelected, int i) {
    BindLayout();
    listItemId = listItemIdSelected;
    if (!InRange(i) || !decoreConfig) return;
    const int item = listItemIdSelected[static_cast<size_t>(i)];
    const ListSpriteData* list = decoreConfig->GetList(i);
    if (!list || item >= list->Count()) return;
    if (item < 0) {
        DisableItem(i);
        return;
    }
    ShowPicture(i, item);
    if (i == kOutcoat || i == kDress) {
        const int other = i == kOutcoat ? kDress : kOutcoat;
        // Both arrays are cleared, so the caller's selection and the doll's own record agree that
        // only one of the two garments is worn.
        listItemIdSelected[static_cast<size_t>(other)] = -1;
        listItemId[static_cast<size_t>(other)] = -1;
        GenerateArm(listItemIdSelected[static_cast<size_t>(kSkin)], list->GetSprite(item));
        // HideLayer and not DisableItem, because the latter would replace the arm just generated
        // with the default one.
        HideLayer(other);
    } else if (i == kWing) {
        // Wings spread behind the whole doll, so the back hair goes behind them.
        if (Image* back = Layer(kBackhair)) back->gameObject()->SetAsFirstSibling();
    }
}

// Categories that may not be empty fall back to item 0 instead of disappearing; their layer is
// hidden only if that picture cannot be shown. Taking off an outcoat or dress also brings back the
// default arm, in the skin held by listItemId.
void DollImage::DisableItem(int i) {
    BindLayout();
    if (!InRange(i)) return;
    if (DollUtilities::isNotAllowNone(i)) {
        if (!ShowPicture(i, 0)) HideLayer(i);
    } else {
        HideLayer(i);
    }
    if (i == kOutcoat || i == kDress) ShowDefaultArm(listItemId[static_cast<size_t>(kSkin)]);
}

void DollImage::ChangeHairColor(const Color& color) {
    BindLayout();
    // The front hair layer doubles as the store of the hair colour: GetHairColor reads it back
    // from there, so it takes the colour unmodified, unlike the brows.
    if (Image* front = Layer(kFronthair)) front->color = color;
    if (Image* back = Layer(kBackhair)) back->color = color;
    if (Image* brows = Layer(kEyebrow)) brows->color = EyebrowColor(color);
}

// Multiplies the hair colour by the dark cream: white hair gives about (0.55, 0.50, 0.42) and
// black hair stays black. Alpha is always 1.
Color DollImage::EyebrowColor(const Color& hairColor) {
    return Color(hairColor.r * kBrowR, hairColor.g * kBrowG, hairColor.b * kBrowB, 1.0f);
}

Color DollImage::GetHairColor() const {
    Image* front = Layer(kFronthair);
    return front ? front->color : Color::white();
}

GameObject* DollImage::FirstArm(GameObject* holder) const {
    if (!holder) return nullptr;
    for (int k = 0; k < holder->childCount(); ++k) {
        GameObject* arm = holder->GetChild(k);
        // A destroyed arm stays a child until the end of the frame; it no longer counts.
        if (arm && !arm->isPendingDestroy()) return arm;
    }
    return nullptr;
}

// The bottom holder is asked first; GenerateArm and ShowDefaultArm clear both holders before
// building, so at most one arm from them is live.
GameObject* DollImage::CurrentArm() const {
    if (GameObject* arm = FirstArm(armBottomHolder.get())) return arm;
    return FirstArm(armTopHolder.get());
}

void DollImage::HideArm() {
    BindLayout();
    // Goes through every child of both holders, not just the first arm, so nothing is left behind
    // when the next arm is built.
    for (GameObject* holder : {armBottomHolder.get(), armTopHolder.get()}) {
        if (!holder) continue;
        for (int k = 0; k < holder->childCount(); ++k) {
            GameObject* arm = holder->GetChild(k);
            if (!arm || arm->isPendingDestroy()) continue;
            arm->SetActive(false);  // gone from the picture now, not at the end of the frame
            Destroy(arm);
        }
    }
}

// Builds an object named after the template with one child per part. The parts are listed back to
// front and created in that order, so later ones draw over earlier ones. The child names matter:
// ChangeArmColor uses them to tell skin from cloth.
GameObject* DollImage::BuildArm(GameObject* holder, const ArmTemplate& arm) {
    if (!holder) return nullptr;
    GameObject* root = GameObject::Create(arm.name, holder);
    root->transform()->StretchToParent();
    for (const std::string& part : arm.parts) {
        GameObject* piece = GameObject::Create(ArmsConfigUIScriptable::PartObjectName(arm.name, part), root);
        piece->transform()->StretchToParent();
        Image* img = piece->AddComponent<Image>();
        // The arm is only a picture; as a raycast target it would catch taps meant for what lies
        // beneath it.
        img->raycastTarget = false;
        img->sprite = Sprite::Load(part);
        // A part whose picture did not load stays hidden, for otherwise it would draw as a white
        // box.
        if (!img->sprite) piece->SetActive(false);
    }
    return root;
}

void DollImage::ShowDefaultArm(int skinIndex) {
    BindLayout();
    // The old arm goes before the templates are checked, so without any bottom template the doll
    // ends up with no arm.
    HideArm();
    if (!armsUIConfig || armsUIConfig->listArmsBottom.empty()) return;
    if (GameObject* arm = BuildArm(armBottomHolder.get(), armsUIConfig->listArmsBottom.front()))
        ChangeArmColor(skinIndex, arm);
}

const ArmTemplate* DollImage::FindArm(const std::vector<ArmTemplate>& list, const std::string& name) const {
    const ArmTemplate* found = nullptr;
    for (const ArmTemplate& t : list)
        if (t.name == name) found = &t;  // the last match wins
    return found;
}

// Looks the garment's picture name up among the bottom arms first, then among the top arms, and
// the list that matches decides the holder. With no match the old arm is still gone and none
// replaces it.
void DollImage::GenerateArm(int skinIndex, const std::string& armName) {
    BindLayout();
    HideArm();
    if (!armsUIConfig) return;
    GameObject* arm = nullptr;
    if (const ArmTemplate* t = FindArm(armsUIConfig->listArmsBottom, armName))
        arm = BuildArm(armBottomHolder.get(), *t);
    else if (const ArmTemplate* top = FindArm(armsUIConfig->listArmsTop, armName))
        arm = BuildArm(armTopHolder.get(), *top);
    if (arm) ChangeArmColor(skinIndex, arm);
}

void DollImage::ChangeArmColor(int skinIndex, GameObject* arm) {
    if (!arm || !armsUIConfig) return;
    // A skin outside the list, such as -1, leaves the parts in the colour they have.
    if (skinIndex < 0 || skinIndex >= static_cast<int>(armsUIConfig->listSkinColors.size())) return;
    const Color& skin = armsUIConfig->listSkinColors[static_cast<size_t>(skinIndex)];
    std::vector<Image*> images;
    CollectImages(arm, images);
    for (Image* img : images)
        if (img->gameObject()->name != "NotArm") img->color = skin;
}

// Recolours the live arm in place after a skin change, with no need to rebuild it.
void DollImage::RefreshColorCurrentArm(int skinIndex) {
    BindLayout();
    ChangeArmColor(skinIndex, FirstArm(armBottomHolder.get()));
    ChangeArmColor(skinIndex, FirstArm(armTopHolder.get()));
}

void DollImage::ResetCharacter() {
    CategoryArray reset;
    // Six basic categories go to item 0 and the rest to -1, with white hair. No order is passed,
    // so the layers keep their present stacking.
    reset.fill(-1);
    for (DollItemType t : {DollItemType::skin, DollItemType::fronthair, DollItemType::eye, DollItemType::eyebrow,
                           DollItemType::lip, DollItemType::insideshirt})
        reset[static_cast<size_t>(t)] = 0;
    UpdateSkinWithData(reset, Color::white());
}

// Restores a stored stacking as a whole. The stored numbers are sibling indexes that also count
// the arm holders, so the layers alone leave gaps, and the other children fill those in their
// present order.
void DollImage::ApplySortOrder(const CategoryArray& orderIndex) {
    BindLayout();
    GameObject* root = gameObject();
    if (!root) return;
    const int n = root->childCount();

    std::vector<int> layers;  // categories whose layer is a child of this view
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (Image* l = Layer(i); l && l->gameObject()->parent() == root) layers.push_back(i);
    // A stable sort keeps layers with equal stored places in category order, so the result does
    // not vary between calls.
    std::stable_sort(layers.begin(), layers.end(), [&](int a, int b) {
        return orderIndex[static_cast<size_t>(a)] < orderIndex[static_cast<size_t>(b)];
    });
    std::vector<GameObject*> others;  // arm holders and anything else, in their present order
    for (int k = 0; k < n; ++k) {
        GameObject* child = root->GetChild(k);
        bool isLayer = false;
        for (int i : layers) isLayer = isLayer || Layer(i)->gameObject() == child;
        if (!isLayer) others.push_back(child);
    }

    // Fill the places front to back: a layer takes its stored place, the others fill the gaps.
    std::vector<GameObject*> stack;
    size_t nextLayer = 0, nextOther = 0;
    // Layers A at 0 and B at 2 with others X and Y give A, X, B, Y: B is not due at place 1, so X
    // fills it. Once the others run out, layers are taken early. Layers and others together number
    // n, so neither list is overrun.
    for (int place = 0; place < n; ++place) {
        const bool layerDue = nextLayer < layers.size() &&
                              orderIndex[static_cast<size_t>(layers[nextLayer])] <= place;
        if (layerDue || nextOther >= others.size())
            stack.push_back(Layer(layers[nextLayer++])->gameObject());
        else
            stack.push_back(others[nextOther++]);
    }
    // Places are assigned in ascending order: each child moves down from a later position, so the
    // ones already placed stay where they are.
    for (int place = 0; place < n; ++place) stack[static_cast<size_t>(place)]->SetSiblingIndex(place);
}

// Gives each layer's sibling index, the form ApplySortOrder takes back, or -1 for a category
// without a layer.
CategoryArray DollImage::GetSortOrder() const {
    CategoryArray order{};
    for (int i = 0; i < LAYER_COUNT; ++i) {
        Image* l = Layer(i);
        order[static_cast<size_t>(i)] = l ? l->gameObject()->GetSiblingIndex() : -1;
    }
    return order;
}

// Copies the configuration and the worn items, but no pictures or objects. The target needs
// children with the same names as this doll's, because BindLayout finds them by name. listItemId
// comes along so that the copy knows its skin when an arm has to be rebuilt.
bool DollImage::CloneInto(GameObject* target) const {
    auto* copy = target->AddComponent<DollImage>();
    copy->decoreConfig = decoreConfig;
    copy->armsUIConfig = armsUIConfig;
    copy->listItemId = listItemId;
    // The layers and holders are bound to the copy's own children when it is first used.
    return true;
}
