#pragma once
// Stored state of the service layer: the first-open flag and the ad counters.
#include "core/DataKeyname.h"
#include "core/PrefProperty.h"

class ServiceData {
public:
    static const BoolPref playedGame;
    static const IntPref videoCount;
    static const IntPref interCount;
};
