#include "content/dressup/DressUpScreen.h"

#include "content/SceneCommon.h"
#include "core/DollConst.h"
#include "flow/GameManagerData.h"

void BuildDressUpScene() {
    GameObject* root = BuildPlaceholderScene("CharacterScene", "换装",
                                             {{"OnBackTapped", "返回主页", [] { ToScene(ScreenType::home); }}});
    if (GameManagerData* manager = GameManagerData::instance.get())
        AddDollView(root, manager->selectedCharacter(), {0, 130}, 0.95f);
}
