/*
 * Defines the records whose addresses identify the input object families. A const object at
 * namespace scope is private to its source file by default, so these definitions need the header's
 * extern declarations before them to be visible elsewhere.
 */
#include "engine/input/InputTypeInfo.h"

const TypeInfoRecord InputDeviceTypeInfo = {"InputDevice", 0};
const TypeInfoRecord InputManagerTypeInfo = {"InputManager", 0};
const TypeInfoRecord ButtonsInterfaceTypeInfo = {"ButtonsInterface", 0};
const TypeInfoRecord AxesInterfaceTypeInfo = {"AxesInterface", 0};
const TypeInfoRecord PointerInterfaceTypeInfo = {"PointerInterface", 0};
const TypeInfoRecord CharInterfaceTypeInfo = {"CharInterface", 0};
const TypeInfoRecord OSKInterfaceTypeInfo = {"OSKInterface", 0};
const TypeInfoRecord ForceFeedbackInterfaceTypeInfo = {"ForceFeedbackInterface", 0};
const TypeInfoRecord SixAxisInterfaceTypeInfo = {"SixAxisInterface", 0};
const TypeInfoRecord TouchInterfaceTypeInfo = {"TouchInterface", 0};
