#pragma once
// A motion sensor: one float per named channel. No device of this system offers one.
#include "engine/input/InputArrays.h"
#include "engine/input/InputInterface.h"

class SixAxisInterface : public InputInterface {
public:
    explicit SixAxisInterface(InputDevice* owner) : InputInterface(owner, IID_SixAxisInterface) {}

    bool IsActive() override { return false; }
    void Reset() override;
    const FixedArray<String>* GetDescriptors() const { return &descriptors; }
    // The second argument is accepted and not used.
    void GetValues(FixedArray<float>& out, uint32_t unused);
    const TypeInfoRecord* GetTypeInfo() const override;

    FixedArray<String> descriptors;
    FixedArray<float> values;
};
