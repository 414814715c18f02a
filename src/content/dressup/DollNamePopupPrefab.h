#pragma once
// The name popup, registered as "Popups/DollNamePopup": both the dress-up screen (naming a doll
// before it is saved) and the home screen (renaming) show it through a lazy holder.
namespace DollNamePopupPrefab {
inline constexpr const char* kResourcePath = "Popups/DollNamePopup";
void Register();
}  // namespace DollNamePopupPrefab
