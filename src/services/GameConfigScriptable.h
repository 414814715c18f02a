#pragma once
// The service configuration: ad identifiers and test switch, the built-in pacing values (updated in
// place by remote configuration) and the cross-promotion list, which nothing reads.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "services/RemoteConfigRecords.h"

struct AdsConfigID {
    std::string androidID;
    std::string iosID;
    const std::string& GetID() const { return androidID; }
    void SetID(const std::string& id) { androidID = id; }
};

struct AdsConfigData {
    // Test identifiers instead of the configured ones; also switches the debug log on.
    bool enableTestID = true;
    glm::vec4 bannerBackgroundColor{0, 0, 0, 1};
    std::string admobAppID;
    AdsConfigID bannerId;
    AdsConfigID interId;
    AdsConfigID rewardedId;
    AdsConfigID rewardedInterId;
    AdsConfigID nativeId;
};

struct ServiceCrossProduct {
    std::string productName;
    std::string productID;
    std::string videoClip;
};

struct CrossPromotionConfigData {
    std::vector<ServiceCrossProduct> listProducts;
};

struct GameConfigScriptable {
    AdsConfigData adsConfig;
    RemoteConfigData remoteConfig;
    CrossPromotionConfigData crossPromotionConfigData;
};
