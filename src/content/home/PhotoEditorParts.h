#pragma once
// The pieces the photo editor's screen (scene 2) is made of, each in its own file: the framed
// photo, the placed-object template, the tools beside the photo, the tab bar with its pages, and
// the editor's questions and notices.
#include <vector>

#include <glm/vec2.hpp>

class BackgroundEditSetupUI;
class DecoreSceneController;
class GameObject;
class MainButtonBridge;
class MainPopupBridge;
class PhotoDecoreController;

namespace home {

// The framed photo inside `area` (a rectangle of `size` centred at `centre` in its parent):
// decoreHolder (what a picture is taken of), its backgroundImage and decoreView. Wires them on the
// controller.
void BuildPhotoFrame(GameObject* parent, glm::vec2 centre, glm::vec2 size, DecoreSceneController* scene);

// The tools in a column each side of the photo (undo, redo, clear, colour; save, picture, share,
// dress-up, new photo), and the background-editing buttons. The controls that lead out of the
// scene go into `leading`, the background-editing ones into `editing`.
void BuildSideTools(GameObject* parent, float top, float bottom, float photoWidth, DecoreSceneController* scene,
                    std::vector<GameObject*>& leading, std::vector<GameObject*>& editing);

// The bottom bar: the tab strip over the open page. Returns the tab bar; the doll tab is put into
// `leading` (it has no place in background editing).
PhotoDecoreController* BuildTabBar(GameObject* parent, std::vector<GameObject*>& leading);
// Height of the bottom bar.
float TabBarHeight();

// The editor's questions (save before leaving, before the gallery, when leaving background
// editing; the clear / delete question), its notices and the background colour picker.
void BuildEditorPopups(GameObject* canvas, DecoreSceneController* scene);

// Registers the placed-object template, the pages of the tabs and the doll cell.
void RegisterDecoreObject();
void RegisterPickerPages();
void RegisterDollPage();

}  // namespace home
