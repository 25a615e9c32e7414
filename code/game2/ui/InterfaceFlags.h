#pragma once
// Interface values that scripts set and other game code reads: the weapon-change display's state (read by
// the weapon stand and the weapon-change menu; the scripts test it for 0 and 10) and the finishing-blow
// icon's wait (read by the player's battle icon). Main thread only.
#include <cstdint>

struct InterfaceFlags {
    static constexpr int32_t kWeaponChangeReset = -1;
    static int32_t weaponChangeShow;
    static uint8_t finishingBlowIconWait;
};

// The weapon-change state back to -1: false when it is -1 already.
bool ResetWeaponChangeShow();
