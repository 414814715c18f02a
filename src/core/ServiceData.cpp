/*
 * Binds three stored values to their preference keys and defaults.
 */
#include "core/ServiceData.h"

const BoolPref ServiceData::playedGame{ServiceKey::KEY_PLAYED_GAME, false};
const IntPref ServiceData::videoCount{ServiceKey::KEY_VIDEO_COUNT, 0};
const IntPref ServiceData::interCount{ServiceKey::KEY_INTER_COUNT, 0};
