/*
 * Ties three of the gallery's resource paths to the functions that build their objects on request.
 */
#include "content/gallery/GalleryContent.h"

#include "engine/Resources.h"

void RegisterGalleryContent() {
    Resources::Register("Popups/PopupAdVideo", BuildPopupAdVideo);
    Resources::Register("Popups/DO_PopupPhotoPermission", BuildPhotoPermissionPopup);
    Resources::Register("Popups/ScreenshotFX", BuildScreenshotFX);
}
