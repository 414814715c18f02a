#pragma once
// The popups of the UI shell, by resource path: "Popups/SettingPopup" (sound and music switches,
// language, rating) and "Popups/LanguageSelectPopup" (the list of languages with their flags).
class GameObject;

void RegisterShellPopups();
GameObject* BuildSettingPopup(GameObject* parent);
GameObject* BuildLanguageSelectPopup(GameObject* parent);
