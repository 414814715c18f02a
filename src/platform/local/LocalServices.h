#pragma once
// The desktop's outside services, set up once by the app and installed as the current ones: the
// event log behind analytics, attribution and the social SDK, the remote configuration over
// libcurl, the picture-folder gallery, the share command and, when asked for, the local test ad
// network. Removed again (the previous ones restored) when this goes away.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics.h"
#include "platform/answer_gate.h"
#include "platform/gallery.h"
#include "platform/local/TestAdNetwork.h"
#include "platform/remote_config.h"
#include "platform/share.h"

namespace platform {

struct LocalServicesOptions {
    std::string dataDir;          // where events.jsonl goes
    bool dataDirGiven = false;    // --data-dir: pictures go to <dataDir>/Pictures
    // --remote-config: "" for the default document, "none" for no service, else a URL.
    std::string remoteConfigUrl;
    std::string defaultRemoteDocument;  // path of the shipped document
    PhotoPermissionMode photoPermission = PhotoPermissionMode::Ask;
    std::function<void(std::function<void(bool)>)> askPhotoPermission;  // the window's dialog
    std::function<double()> clock;  // the frame clock, for event times; called from any thread
    PostToMainThread post;          // the main-thread dispatcher
    // When set, the remote configuration, the share command and the ad network answer through it
    // (repeatable runs).
    AnswerGate* gate = nullptr;
    // The test ad network's settings; none: no ad network.
    std::optional<TestAdSettings> ads;
};

// "file://" and the path, with the characters a URL cannot hold escaped.
std::string FileUrl(const std::string& path);

class LocalServices {
public:
    // None when the event log cannot be opened (`error` says why).
    static std::unique_ptr<LocalServices> Install(const LocalServicesOptions& options, std::string* error = nullptr);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    EventLog& eventLog() { return *eventLog_; }
    RemoteConfigService* remoteConfig() { return remoteConfig_.get(); }
    PictureFolderGallery& gallery() { return *gallery_; }
    ShareCommand& share() { return *share_; }
    TestAdNetwork* ads() { return ads_.get(); }
    const std::string& remoteConfigUrl() const { return url_; }

private:
    LocalServices() = default;
    std::unique_ptr<EventLog> eventLog_;
    std::unique_ptr<LocalEventServices> events_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<PictureFolderGallery> gallery_;
    std::unique_ptr<ShareCommand> share_;
    std::unique_ptr<ShareService> gatedShare_;
    std::unique_ptr<TestAdNetwork> ads_;
    std::string url_;
    RemoteConfigService* previousRemote_ = nullptr;
    Gallery* previousGallery_ = nullptr;
    ShareService* previousShare_ = nullptr;
    AdNetwork* previousAds_ = nullptr;
};

}  // namespace platform
