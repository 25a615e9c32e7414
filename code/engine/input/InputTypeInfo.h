#pragma once
// One record per family of input objects. GetTypeInfo returns the family's record, so two objects are of
// one family exactly when their records have the same address.
#include <cstdint>

struct TypeInfoRecord {
    const char* name;
    uint32_t reserved;
};

extern const TypeInfoRecord InputDeviceTypeInfo;
extern const TypeInfoRecord InputManagerTypeInfo;
extern const TypeInfoRecord ButtonsInterfaceTypeInfo;
extern const TypeInfoRecord AxesInterfaceTypeInfo;
extern const TypeInfoRecord PointerInterfaceTypeInfo;
extern const TypeInfoRecord CharInterfaceTypeInfo;
extern const TypeInfoRecord OSKInterfaceTypeInfo;
extern const TypeInfoRecord ForceFeedbackInterfaceTypeInfo;
extern const TypeInfoRecord SixAxisInterfaceTypeInfo;
extern const TypeInfoRecord TouchInterfaceTypeInfo;
