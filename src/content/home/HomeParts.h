#pragma once
// The feature buttons of the home screen's top bar (the photo editor's top bar).
class DecoreSceneController;
class GameObject;
class MainButtonBridge;
class MainPopupBridge;

namespace home {

// The feature buttons in rows from the top-left of `bar`, each hidden while its popup is not
// built. The gallery and paint buttons go through the photo editor, which asks first when the
// photo has changes. Returns the height they take.
float BuildFeatureButtons(GameObject* bar, MainButtonBridge* buttons, MainPopupBridge* bridge,
                          DecoreSceneController* scene);

}  // namespace home
