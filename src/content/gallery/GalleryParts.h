#pragma once
// The pieces the gallery's builders share: the cells and the slot lists.
#include <glm/vec2.hpp>

class DecorePopup;
class GameObject;

inline constexpr const char* kPhotoCellPath = "DecoreLists/PhotoCell";
inline constexpr const char* kBackgroundCellPath = "DecoreLists/BackgroundCell";
inline constexpr const char* kPhotoCellRowPath = "DecoreLists/PhotoCellRow";
inline constexpr const char* kBackgroundCellRowPath = "DecoreLists/BackgroundCellRow";
// The editor's tabs 4 and 5 show these pages.
inline constexpr const char* kPhotoSlotListPath = "ImageDecoreScrolls/ImageDecore_4_scrollview";
inline constexpr const char* kBackgroundSlotListPath = "ImageDecoreScrolls/ImageDecore_5_scrollview";

void RegisterSlotCells();

// A slot list: its component on `host` (a BackgroundDecorePopup for backgrounds), its scroll view of
// cells and, for photos, the create button filling `area`, in columns when the area is tall and in
// one row when it is low (arranged when the list starts).
DecorePopup* BuildSlotList(GameObject* host, GameObject* area, bool backgrounds);
// The pages of the editor's tabs 4 and 5: a list filling its holder.
GameObject* BuildSlotListPrefab(GameObject* parent, bool backgrounds);
