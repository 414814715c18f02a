#pragma once
// Shown when a player who refused the gallery permission saves a picture again: why the picture was
// not saved, and a settings button. On the desktop there is no system settings page for it, so the
// button asks the permission question again; a yes closes the popup and the next save goes through.
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Text.h"

class DO_PopupPhotoPermission : public MonoBehaviour {
public:
    static constexpr const char* REQUEST_PHOTO_PERMISSION_TEXT =
        "Unable to Screenshot.\r\nGo to Settings > {0}, then allow the Photos permission";

    Ref<Text> txtMessage;

    // The message with {0} replaced by the app's display name.
    static std::string MessageFor(const std::string& appName);
    void OnSettingsTapped();

protected:
    void Awake() override;
    void OnEnable() override;
};
