#pragma once
// The pieces the gallery's builders share: the cells and the slot lists.
#include <glm/vec2.hpp>

class DecorePopup;
class GameObject;

inline constexpr const char* kPhotoCellPath = "DecoreLists/PhotoCell";
inline constexpr const char* kBackgroundCellPath = "DecoreLists/BackgroundCell";
inline constexpr const char* kPhotoSlotListPath = "DecoreLists/PhotoSlotList";
inline constexpr const char* kBackgroundSlotListPath = "DecoreLists/BackgroundSlotList";

void RegisterSlotCells();

// A slot list: its component on `host` (a BackgroundDecorePopup for backgrounds), its scroll view of
// cells and, for photos, the create button filling `area`, in columns when the area is tall and in
// one row when it is low (arranged when the list starts).
DecorePopup* BuildSlotList(GameObject* host, GameObject* area, bool backgrounds);
// "DecoreLists/PhotoSlotList" and "DecoreLists/BackgroundSlotList": a list filling its holder.
GameObject* BuildSlotListPrefab(GameObject* parent, bool backgrounds);
