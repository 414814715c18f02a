#pragma once
// The pieces scene 2's builder is made of: the feature buttons of the top bar, the photo card and
// the doll tab of the bottom bar.
class GameObject;
class HomePhotoCard;
class MainButtonBridge;
class MainPopupBridge;
class TabScrollDoll;

namespace home {

// The feature buttons in rows from the top-left of `bar`, each hidden while its popup is not
// built. Returns the height they take.
float BuildFeatureButtons(GameObject* bar, MainButtonBridge* buttons, MainPopupBridge* bridge);

// The photo card and its save button, centred between `top` and `bottom` (canvas y).
HomePhotoCard* BuildPhotoCard(GameObject* parent, float top, float bottom);
// The card's notices of a saved or unsaved photo, under `canvas`.
void BuildPhotoNotices(GameObject* canvas, HomePhotoCard* card);

// The bottom bar: the doll list over the tab strip. Returns the list.
TabScrollDoll* BuildDollTab(GameObject* parent);
// The doll list's own popups (the name popup's holder and the delete confirmation), under `canvas`.
void BuildDollListPopups(GameObject* canvas, TabScrollDoll* list);
// Height of the bottom bar.
float DollTabHeight();

// Registers the doll cell the list is built from.
void RegisterDollCell();

}  // namespace home
