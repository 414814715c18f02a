#pragma once
// One doll drawn as a stack of 18 picture layers (one per DollItemType) plus the arm picture that
// goes with the skin and the garment. Used wherever a doll is shown: the dress-up screen drives one,
// doll list cells, the loading popup, reward popups and the wardrobe show others.
//
// The layers and the two arm holders are children of the view's object; their sibling order is
// the stack (0 = back-most). The layout (content/DollViewPrefab) puts the arm holders at places 10
// and 14 of the default stack.
//
// The front hair, back hair and eyebrow layers each carry a child picture named "overlay": the
// untinted shine, line art and ornaments of the layer's picture (<picture>_overlay), drawn over the
// tinted base. A child moves, reorders and hides with its layer, so the layer stays one layer for
// every rule of the game.
#include <array>
#include <string>

#include "dressup/CatalogAssets.h"
#include "core/SaveRecords.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MonoBehaviour.h"

class DollImage : public MonoBehaviour {
public:
    static constexpr int LAYER_COUNT = DollConst::CATEGORY_COUNT;

    std::array<Ref<Image>, LAYER_COUNT> listDecoreObjects;  // indexed by DollItemType
    std::array<Ref<Image>, LAYER_COUNT> listOverlays;       // the layers' "overlay" children, where present
    // The catalogue and the arms; the layout points them at the loaded catalogue.
    const DollConfigScriptable* decoreConfig = nullptr;
    const ArmsConfigUIScriptable* armsUIConfig = nullptr;
    Ref<GameObject> armBottomHolder;  // arms drawn behind the garment
    Ref<GameObject> armTopHolder;     // arms drawn over it
    // The selection last applied. The caller's array gets every write the view makes (the out coat
    // and the dress exclude each other); this copy follows it, so nothing here can dangle.
    CategoryArray listItemId = DollDecoreData::DEFAULT_SELECTED_ITEM_ID;

    // Applies a whole doll, then tints the hair (white when hairColor's alpha is 0 or less). With an
    // order, every layer ends exactly at its stored place.
    void UpdateSkinWithData(CategoryArray& listItemIdSelected, const Color& hairColor,
                            const CategoryArray* listOrderIndex = nullptr);
    void UpdateSkinWithData(CategoryArray& listItemIdSelected, const CategoryArray* listOrderIndex = nullptr);
    // Applies category i of the selection.
    void ChangeSpriteItem(CategoryArray& listItemIdSelected, int i);
    // Empties category i (the categories that may not be empty show their item 0).
    void DisableItem(int i);

    // Tints the front and back hair; the brows follow (EyebrowColor).
    void ChangeHairColor(const Color& color);
    Color GetHairColor() const;
    // The brows' tint for a hair tint: the hair as drawn (its cream shade) times the tint, darkened
    // to 60 %, so black hair gets near-black brows and the cream hair a soft taupe.
    static Color EyebrowColor(const Color& hairColor);
    // Name of the untinted companion of a layer picture.
    static std::string OverlayName(const std::string& picture) { return picture + "_overlay"; }
    // The untinted overlay of layer i, for the layers that have one (none otherwise).
    Image* OverlayOf(int i) const;

    void ShowDefaultArm(int skinIndex);
    void HideArm();
    void GenerateArm(int skinIndex, const std::string& armName);
    void ChangeArmColor(int skinIndex, GameObject* arm);
    void RefreshColorCurrentArm(int skinIndex);

    // Skin, front hair, eyes, eyebrows, lips and inside shirt 0, nothing else, white hair; the
    // layer order stays.
    void ResetCharacter();

    // Puts every layer at its stored place (0 = back-most); the other children (the arm holders)
    // keep their relative order in the places left free. Places are clamped into the stack and
    // ties go to the lower category, so a damaged order still gives a whole stack.
    void ApplySortOrder(const CategoryArray& orderIndex);
    // The 18 layers' current places, as a doll record stores them.
    CategoryArray GetSortOrder() const;

    // The arm on show (bottom holder first), or none.
    GameObject* CurrentArm() const;
    // Whether layer i is on show.
    bool IsShowing(int i) const;

    bool CloneInto(GameObject* target) const override;

protected:
    void Awake() override;

private:
    // A copy of a view binds its fields to its own children, found by name, on first use.
    void BindLayout();
    Image* Layer(int i) const;
    bool ShowPicture(int i, int itemId);
    void HideLayer(int i);
    GameObject* FirstArm(GameObject* holder) const;
    GameObject* BuildArm(GameObject* holder, const ArmTemplate& arm);
    const ArmTemplate* FindArm(const std::vector<ArmTemplate>& list, const std::string& name) const;
};
