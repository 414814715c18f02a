#pragma once
// The photo gallery's screens, by resource path: the gallery popup "Popups/DecorePopup", the slot
// lists of the editor's tabs 4 and 5 ("ImageDecoreScrolls/ImageDecore_4_scrollview" and "_5_",
// each filling the holder it is made in), their cells, the photo preview "Popups/PreviewPhotoPopup",
// the flash after a picture "Popups/ScreenshotFX", the share popup "Popups/SharePopup", the
// permission popup "Popups/DO_PopupPhotoPermission" and the video question "Popups/PopupAdVideo".
class GameObject;

void RegisterGalleryContent();

GameObject* BuildPopupAdVideo(GameObject* parent);
GameObject* BuildPhotoPermissionPopup(GameObject* parent);
GameObject* BuildScreenshotFX(GameObject* parent);
