#pragma once
// The ten background slots (tab 5): the same list over the background templates. A photo save
// never rebuilds it; only the background records it shows do.
#include "decoration/DecorePopup.h"

class BackgroundDecorePopup : public DecorePopup {
public:
    bool HasNewImageData() override { return false; }
    void SetNoNewImageData() override {}
    std::vector<ImageDecoreDataPtr> GetListData() override;
    bool ShowsPhotos() const override { return false; }
};
