/*
 * Defines the shared interface values; the weapon-change state starts at its reset value, so an
 * immediate reset returns false.
 */
#include "game2/ui/InterfaceFlags.h"

int32_t InterfaceFlags::weaponChangeShow = InterfaceFlags::kWeaponChangeReset;
uint8_t InterfaceFlags::finishingBlowIconWait = 0;

bool ResetWeaponChangeShow()
{
    if (InterfaceFlags::weaponChangeShow == InterfaceFlags::kWeaponChangeReset)
        return false;
    InterfaceFlags::weaponChangeShow = InterfaceFlags::kWeaponChangeReset;
    return true;
}
