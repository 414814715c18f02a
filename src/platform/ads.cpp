/*
 * Keeps two process-wide pointers, each null at first and held in a function-local static that its
 * getter and setter reach through a returned reference. Neither object is owned or locked here, so
 * whoever installs one clears it before destroying it.
 */
#include "platform/ads.h"

namespace platform {

namespace {
AdNetwork*& Network() {
    static AdNetwork* network = nullptr;
    return network;
}
AdPresenter*& Presenter() {
    static AdPresenter* presenter = nullptr;
    return presenter;
}
}  // namespace

const char* AdValuePrecisionName(AdValuePrecision precision) {
    switch (precision) {
        case AdValuePrecision::Unknown: return "Unknown";
        case AdValuePrecision::Estimated: return "Estimated";
        case AdValuePrecision::PublisherProvided: return "PublisherProvided";
        case AdValuePrecision::Precise: return "Precise";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

AdNetwork* CurrentAdNetwork() { return Network(); }
void SetCurrentAdNetwork(AdNetwork* network) { Network() = network; }

AdPresenter* CurrentAdPresenter() { return Presenter(); }
void SetCurrentAdPresenter(AdPresenter* presenter) { Presenter() = presenter; }

}  // namespace platform
