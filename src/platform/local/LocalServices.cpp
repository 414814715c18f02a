#include "platform/local/LocalServices.h"

#include <filesystem>

#include "platform/local/GatedServices.h"

namespace platform {

std::string FileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (c <= 0x20 || c == '%' || c == '#' || c == '?' || c >= 0x7F) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::unique_ptr<LocalServices> LocalServices::Install(const LocalServicesOptions& options, std::string* error) {
    std::unique_ptr<LocalServices> s(new LocalServices());
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    s->eventLog_ = EventLog::Open((std::filesystem::path(options.dataDir) / "events.jsonl").string(), options.clock,
                                  error);
    if (!s->eventLog_) return nullptr;
    s->events_ = std::make_unique<LocalEventServices>(*s->eventLog_);

    s->url_ = options.remoteConfigUrl.empty() ? FileUrl(options.defaultRemoteDocument) : options.remoteConfigUrl;
    s->remoteConfig_ = MakeCurlRemoteConfig(s->url_);
    if (options.gate) s->remoteConfig_ = GateRemoteConfig(std::move(s->remoteConfig_), *options.gate);
    s->previousRemote_ = CurrentRemoteConfig();
    SetCurrentRemoteConfig(s->remoteConfig_.get());

    // The saves answer through the gate like the other services; the player's permission answer is
    // kept beside the store, as a phone keeps it for the app.
    s->gallery_ = std::make_unique<PictureFolderGallery>(
        DefaultPicturesFolder(options.dataDirGiven ? options.dataDir : std::string()), options.photoPermission,
        options.askPhotoPermission, options.post, options.gate,
        (std::filesystem::path(options.dataDir) / "photo-permission").string());
    s->previousGallery_ = CurrentGallery();
    SetCurrentGallery(s->gallery_.get());

    // Through a gate the opener's answer goes to the gate from the opener's own thread.
    s->share_ = std::make_unique<ShareCommand>(CacheFolder(options.dataDirGiven ? options.dataDir : std::string()),
                                               options.gate ? PostToMainThread() : options.post);
    if (options.gate) s->gatedShare_ = GateShare(*s->share_, *options.gate);
    s->previousShare_ = CurrentShare();
    SetCurrentShare(s->gatedShare_ ? s->gatedShare_.get() : static_cast<ShareService*>(s->share_.get()));

    s->previousAds_ = CurrentAdNetwork();
    if (options.ads) {
        s->ads_ = std::make_unique<TestAdNetwork>(*options.ads, options.post, options.gate);
        SetCurrentAdNetwork(s->ads_.get());
    }
    return s;
}

LocalServices::~LocalServices() {
    if (ads_) SetCurrentAdNetwork(previousAds_);
    ads_.reset();
    SetCurrentShare(previousShare_);
    SetCurrentGallery(previousGallery_);
    SetCurrentRemoteConfig(previousRemote_);
    // The remote service stops its worker before the event services it may report to go away.
    remoteConfig_.reset();
    events_.reset();
}

}  // namespace platform
