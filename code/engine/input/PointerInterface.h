#pragma once
// A pointer: per channel {change since the manager's last update, absolute value}. Never reports itself
// active: moving the pointer alone does not select a device.
#include "engine/input/InputArrays.h"
#include "engine/input/InputDescriptors.h"
#include "engine/input/InputInterface.h"

class PointerInterface : public InputInterface {
public:
    explicit PointerInterface(InputDevice* owner) : InputInterface(owner, IID_PointerInterface) {}

    bool IsActive() override { return false; }
    void Reset() override;
    const FixedArray<String>* GetDescriptors() const { return &descriptors; }
    void GetValues(FixedArray<ValuePair>& out);
    const TypeInfoRecord* GetTypeInfo() const override;

    FixedArray<String> descriptors;
    FixedArray<ValuePair> values;
};
