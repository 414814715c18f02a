/*
 * Flips the saved-picture resolution flag on each tap, then redraws the switch from that same
 * flag.
 */
#include "decoration/HighResolutionSwitch.h"

#include "core/DollUtilities.h"

void HighResolutionSwitch::OnTapped() {
    DollUtilities::saveHighResolution = !DollUtilities::saveHighResolution;
    Refresh();
}

void HighResolutionSwitch::Refresh() {
    if (Image* image = imgSwitch.get()) image->sprite = DollUtilities::saveHighResolution ? sprtOn : sprtOff;
}
